/*
 * Splits a stored size into mode and bare size, testing the highest range first: 250 gives mode 2
 * and leaves 50.
 */
#include "documents/TamrelApi_PzAdjustExSize.h"

int TamrelApi_PzGetAdjustExSize(int* value) {
  if (!value) return 0;
  const int v = *value;
  if (v > 300) return -1;
  if (v > 200) {
    *value = v - 200;
    return 2;
  }
  if (v > 100) {
    *value = v - 100;
    return 1;
  }
  return 0;
}
