// Five dimension parameters of an arrow record; 40 bytes in its owner's image.
#pragma once
#include "win32/WinTypes.h"

struct DIMPARAM {
  double Param1;
  double Param2;
  double Param3;
  double Param4;
  double Param5;

  DIMPARAM();
  ~DIMPARAM() {}
  void Init();

  BOOL operator==(DIMPARAM other) const;
  BOOL operator!=(DIMPARAM other) const { return !(*this == other); }

  static constexpr UINT ImageSize = 40;
};
