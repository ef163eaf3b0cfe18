// The rounding conditions of a drawing style. Besides its headed archive it has a
// raw record file holding its 68-byte image in declared order.
#pragma once
#include "win32/WinTypes.h"

class CArchive;

// One rounding item: two 16-bit halves, the first in the low two bytes.
struct SVYCAD_ROUNDITEM {
  WORD First;
  WORD Second;
  BOOL operator==(const SVYCAD_ROUNDITEM& o) const { return First == o.First && Second == o.Second; }
  BOOL operator!=(const SVYCAD_ROUNDITEM& o) const { return !(*this == o); }
};

struct SVYCAD_ROUNDJKN {
  DWORD Value1;
  DWORD Value2;
  BYTE Switch1;
  SVYCAD_ROUNDITEM Item1;
  SVYCAD_ROUNDITEM Item2;
  SVYCAD_ROUNDITEM Item3;
  SVYCAD_ROUNDITEM Item4;
  SVYCAD_ROUNDITEM Item5;
  SVYCAD_ROUNDITEM Item6;
  DWORD Value3;
  SVYCAD_ROUNDITEM Item7;
  SVYCAD_ROUNDITEM Item8;
  SVYCAD_ROUNDITEM Item9;
  SVYCAD_ROUNDITEM Item10;
  SVYCAD_ROUNDITEM Item11;
  SVYCAD_ROUNDITEM Item12;
  SVYCAD_ROUNDITEM Item13;
  BYTE Switch2;
  WORD m_wSchema;

  SVYCAD_ROUNDJKN();
  ~SVYCAD_ROUNDJKN() {}
  SVYCAD_ROUNDJKN(const SVYCAD_ROUNDJKN& other) { Copy(other); }
  SVYCAD_ROUNDJKN& operator=(const SVYCAD_ROUNDJKN& other);
  void Init();
  void Copy(const SVYCAD_ROUNDJKN& other);

  // Every field but the schema member.
  BOOL operator==(const SVYCAD_ROUNDJKN& other) const;
  BOOL operator!=(const SVYCAD_ROUNDJKN& other) const { return !(*this == other); }

  void Serialize(CArchive& ar);

  // The raw record file: 1 when all 68 bytes were read or written, else 0.
  int Read(const char* path);
  int Write(const char* path);

  static constexpr UINT ImageSize = 68;
  void GetImage(BYTE* out) const;
  // Takes the whole fields that the first len bytes hold; returns how many bytes they were.
  UINT SetImage(const BYTE* in, UINT len);
};
