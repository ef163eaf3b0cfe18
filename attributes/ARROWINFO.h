// An arrow with its dimension parameters, as the point-name, line-arrangement and
// land-number conditions draw it. Travels in archives as its 65-byte image.
#pragma once
#include "attributes/DIMPARAM.h"
#include "win32/WinTypes.h"

struct ARROWINFO {
  BYTE Byte1;
  BYTE Byte2;
  BYTE Byte3;
  BYTE Byte4;
  DWORD Value1;
  BYTE Byte5;
  LONG ArrowKind;
  double ArrowSize;
  DWORD Value2;
  DIMPARAM DimParam;

  ARROWINFO();
  ~ARROWINFO() {}
  void Init();

  BOOL operator==(ARROWINFO other) const;
  BOOL operator!=(ARROWINFO other) const { return !(*this == other); }

  static constexpr UINT ImageSize = 65;
  void GetImage(BYTE* out) const;
  void SetImage(const BYTE* in);
  // Byte for byte over the stored image, as the sets that hold an arrow compare it.
  BOOL SameImage(const ARROWINFO& other) const;
};
