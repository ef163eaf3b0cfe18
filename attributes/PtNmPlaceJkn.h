// One candidate placement of a point name (12 bytes in archives).
#pragma once
#include "win32/WinTypes.h"

// A plain value of three words. Default construction zeroes them through Init, so none starts
// indeterminate, and equality needs all three to match.
struct PtNmPlaceJkn {
  DWORD PlcNo;
  DWORD PlcSw;
  DWORD PlcVal;

  PtNmPlaceJkn() { Init(); }
  PtNmPlaceJkn(DWORD no, DWORD sw, DWORD val) : PlcNo(no), PlcSw(sw), PlcVal(val) {}
  void Init() { PlcNo = PlcSw = PlcVal = 0; }
  void Copy(const PtNmPlaceJkn& o) {
    PlcNo = o.PlcNo;
    PlcSw = o.PlcSw;
    PlcVal = o.PlcVal;
  }

  BOOL operator==(const PtNmPlaceJkn& o) const { return PlcNo == o.PlcNo && PlcSw == o.PlcSw && PlcVal == o.PlcVal; }
  BOOL operator!=(const PtNmPlaceJkn& o) const { return !(*this == o); }
};
