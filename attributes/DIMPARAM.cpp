/*
 * Gives the record its five defaults at construction and compares by exact double equality, so a
 * NaN field makes a record unequal to itself.
 */
#include "attributes/DIMPARAM.h"

DIMPARAM::DIMPARAM() { Init(); }

void DIMPARAM::Init() {
  Param1 = 0.75;
  Param2 = 0.5;
  Param3 = 0.75;
  Param4 = 0.3;
  Param5 = 1.0;
}

BOOL DIMPARAM::operator==(DIMPARAM other) const {
  return Param1 == other.Param1 && Param2 == other.Param2 && Param3 == other.Param3 && Param4 == other.Param4 &&
         Param5 == other.Param5;
}
