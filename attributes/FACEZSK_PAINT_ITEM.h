// One paint item of a face classification: the code, its colour and fill pattern,
// a paint value and a hatch of up to four line families. The same record travels in
// the drawing-style archive and in the paint-item files.
#pragma once
#include "win32/WinTypes.h"

class CArchive;

struct FACEZSKPAINT_DATA {
  DWORD Value = 0;
  double Rate = 100.0;
};

// A hatch base point. Only x and y are stored, so a point of x and y alone keeps a
// stored item equal to itself when it is read back.
struct FACEZSKHATCH_PT {
  double x = 0.0;
  double y = 0.0;
  friend bool operator==(const FACEZSKHATCH_PT& a, const FACEZSKHATCH_PT& b) { return a.x == b.x && a.y == b.y; }
  friend bool operator!=(const FACEZSKHATCH_PT& a, const FACEZSKHATCH_PT& b) { return !(a == b); }
};

struct FACEZSKHATCH_DATA {
  static constexpr int FamilyCount = 4;
  WORD Value = 0;
  DWORD LineCount = 0;
  FACEZSKHATCH_PT BasePoint[FamilyCount];
  double Pitch[FamilyCount] = {5.0, 5.0, 5.0, 5.0};
  double Angle[FamilyCount] = {};  // radians
  BYTE LineColor[FamilyCount] = {};
  BYTE Extra1[FamilyCount] = {};
  BYTE Extra2[FamilyCount] = {};
};

struct FACEZSK_PAINT_ITEM {
  WORD Code = 0;
  BYTE Color = 0;
  BYTE Pattern = 0;
  FACEZSKPAINT_DATA Paint;
  FACEZSKHATCH_DATA Hatch;
  WORD LayerNo = 0;

  // Field by field, doubles exactly.
  bool operator==(const FACEZSK_PAINT_ITEM& o) const;
  bool operator!=(const FACEZSK_PAINT_ITEM& o) const { return !(*this == o); }

  // Stores the whole record; loads the form the version had: the code, colour and
  // pattern alone below 130, everything but the layer below 140. What an old form
  // lacks takes the defaults.
  void Serialize(CArchive& ar, unsigned long version);
  static constexpr UINT ImageSize = 164;
  static UINT StoredSize(unsigned long version);

  // Turns the fill pattern of files older than hatches into its hatch; patterns
  // without one (0, 1 and unknown values) change nothing.
  void HatchFromPattern();
};
