// One attribute switch of the attribute texts of a face: three words the drawing
// programs give meaning. Archived as its three words, 12 bytes, with no schema.
#pragma once
#include "win32/WinTypes.h"

class CArchive;

struct FACEZSK_ATTR_SW {
  DWORD Value1;
  DWORD Value2;
  DWORD Value3;

  FACEZSK_ATTR_SW() { Init(); }
  void Init() { Value1 = Value2 = Value3 = 0; }

  BOOL operator==(const FACEZSK_ATTR_SW& o) const {
    return Value1 == o.Value1 && Value2 == o.Value2 && Value3 == o.Value3;
  }
  BOOL operator!=(const FACEZSK_ATTR_SW& o) const { return !(*this == o); }

  void Serialize(CArchive& ar);
  static constexpr UINT ArchiveSize = 12;
};
