// The land-number flags a sheet record keeps. Archived as its four fields, 13 bytes,
// with no schema.
#pragma once
#include "win32/WinTypes.h"

class CArchive;

struct FACEZSK_TIBAN_FLAG {
  DWORD Value1;
  BYTE Value2;
  DWORD Value3;
  DWORD Value4;

  // Defaults of its own, so that a flag record made anywhere starts the same.
  FACEZSK_TIBAN_FLAG() { Init(); }
  void Init() {
    Value1 = 1;
    Value2 = 0;
    Value3 = 0;
    Value4 = 1;
  }

  BOOL operator==(const FACEZSK_TIBAN_FLAG& o) const {
    return Value1 == o.Value1 && Value2 == o.Value2 && Value3 == o.Value3 && Value4 == o.Value4;
  }
  BOOL operator!=(const FACEZSK_TIBAN_FLAG& o) const { return !(*this == o); }

  void Serialize(CArchive& ar);
  static constexpr UINT ArchiveSize = 13;
};
