// A text decoration kept by the triangle-area drawing. Nothing here reads its fields:
// it is copied, compared and stored as its 88-byte image.
#pragma once
#include "win32/WinTypes.h"

struct STRDECOTYPE {
  DWORD Value[4];
  double Param[9];

  STRDECOTYPE() { Init(); }
  void Init();

  // Byte for byte, so a NaN equals itself and 0.0 differs from -0.0.
  BOOL operator==(const STRDECOTYPE& other) const;
  BOOL operator!=(const STRDECOTYPE& other) const { return !(*this == other); }

  static constexpr UINT ImageSize = 88;
  void GetImage(BYTE* out) const;
  void SetImage(const BYTE* in);
};
