// An arrow type kept by the triangle-area drawing. Nothing here reads its fields:
// it is copied, compared and stored as its 24-byte image.
#pragma once
#include "win32/WinTypes.h"

struct ARROWTYPE {
  double Param[3];

  ARROWTYPE() { Init(); }
  void Init() {
    Param[0] = 0.5;
    Param[1] = 1.0;
    Param[2] = 0.5;
  }

  // Byte for byte, so a NaN equals itself.
  BOOL operator==(const ARROWTYPE& other) const;
  BOOL operator!=(const ARROWTYPE& other) const { return !(*this == other); }

  static constexpr UINT ImageSize = 24;
  void GetImage(BYTE* out) const;
  void SetImage(const BYTE* in);
};
