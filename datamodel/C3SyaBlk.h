// Figure information of a three-party block: three groups of 3, 4 and 5 numbers. Stored in
// an element's figure block as its 48 bytes (little-endian).
#pragma once

#include "win32/WinTypes.h"

namespace SvyCadFig {

class C3SyaBlk {
 public:
  static constexpr DWORD STORE_SIZE = 48;

  C3SyaBlk() { Init(); }
  // every number all ones
  void Init();
  void ToBytes(BYTE out[STORE_SIZE]) const;
  void FromBytes(const BYTE in[STORE_SIZE]);

  bool operator==(const C3SyaBlk& o) const;
  bool operator!=(const C3SyaBlk& o) const { return !(*this == o); }

  DWORD m_dw1[3];
  DWORD m_dw2[4];
  DWORD m_dw3[5];
};

}  // namespace SvyCadFig
