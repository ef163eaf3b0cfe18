// An arc dimension with its two arrows, as the inner-angle text draws it.
// Travels in archives as its 48-byte image.
#pragma once
#include "win32/WinTypes.h"

struct ARCDIMINFO {
  BYTE Byte1;
  BYTE Byte2;
  BYTE Byte3;
  BYTE Byte4;
  DWORD Value1;
  LONG ArrowKind1;
  double ArrowSize1;
  LONG ArrowKind2;
  double ArrowSize2;
  double Value2;
  double Value3;

  ARCDIMINFO();
  ~ARCDIMINFO() {}
  void Init();

  BOOL operator==(ARCDIMINFO other) const;
  BOOL operator!=(ARCDIMINFO other) const { return !(*this == other); }

  static constexpr UINT ImageSize = 48;
  void GetImage(BYTE* out) const;
  void SetImage(const BYTE* in);
};
