// Figure information of a parcel-division attribute: a number and seven bytes. Stored in an
// element's figure block as its 11 bytes (little-endian).
#pragma once

#include "win32/WinTypes.h"

namespace SvyCadFig {

class CCbnBunZoku {
 public:
  static constexpr DWORD STORE_SIZE = 11;

  CCbnBunZoku() { Init(); }
  // the number and the bytes 0
  void Init();
  void ToBytes(BYTE out[STORE_SIZE]) const;
  void FromBytes(const BYTE in[STORE_SIZE]);

  bool operator==(const CCbnBunZoku& o) const;
  bool operator!=(const CCbnBunZoku& o) const { return !(*this == o); }

  DWORD m_dw1;
  BYTE m_b[7];
};

}  // namespace SvyCadFig
