// The arrow at the end of a line condition. Travels in archives as its 12-byte image.
#pragma once
#include "win32/WinTypes.h"

struct ARROWLNINFO {
  LONG ArrowKind;
  double ArrowSize;

  ARROWLNINFO();
  ~ARROWLNINFO() {}
  void Init();

  BOOL operator==(ARROWLNINFO other) const;
  BOOL operator!=(ARROWLNINFO other) const { return !(*this == other); }

  static constexpr UINT ImageSize = 12;
  void GetImage(BYTE* out) const;
  void SetImage(const BYTE* in);
};
