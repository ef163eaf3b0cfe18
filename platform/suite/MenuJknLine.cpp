/*
 * Reads a menu condition file record by record: ReadMenuJknLine passes over short and comment
 * lines and turns the numeric fields into numbers with MenuJknNumber.
 */
#include "suite/MenuJknLine.h"

#include <climits>

#include "suite/CSVCLASS.h"

int MenuJknNumber(const char* p) {
  if (!p) return 0;
  while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\v' || *p == '\f') ++p;
  bool neg = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  long long v = 0;
  // Digits stop being added once v is above 2147483648, so v stays below 21474836490 and cannot
  // overflow before the clamp.
  for (; *p >= '0' && *p <= '9'; ++p)
    if (v <= (long long)INT_MAX + 1) v = v * 10 + (*p - '0');
  if (neg) v = -v;
  if (v > INT_MAX) v = INT_MAX;
  if (v < INT_MIN) v = INT_MIN;
  return (int)v;
}

BOOL ReadMenuJknLine(CSVCLASS& csv, MenuJknLine& line) {
  while (csv.ReadLine()) {
    if (csv.GetCount() < 3) continue;
    CString kind = csv.GetData(1);
    if (kind.GetLength() > 0 && kind[0] == '/') continue;
    // Keeps the low byte only: 257 becomes 1 and -1 becomes 255.
    line.nKind = MenuJknNumber(kind) & 0xFF;
    line.strCaption = csv.GetText(2);
    line.nValue = MenuJknNumber(csv.GetData(3));
    return TRUE;
  }
  return FALSE;
}
