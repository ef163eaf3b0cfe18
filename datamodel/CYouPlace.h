// Figure information of a summary table: where it is placed. Stored in an element's figure
// block as its 48 bytes (packed, little-endian).
#pragma once

#include "geometry/PT.h"
#include "win32/WinTypes.h"

namespace SvyCadFig {

class CYouPlace {
 public:
  static constexpr DWORD STORE_SIZE = 48;

  CYouPlace() { Init(); }
  // all 0, the point without height (third coordinate 1e-16)
  void Init();
  void ToBytes(BYTE out[STORE_SIZE]) const;
  void FromBytes(const BYTE in[STORE_SIZE]);

  bool operator==(const CYouPlace& o) const;
  bool operator!=(const CYouPlace& o) const { return !(*this == o); }

  WORD m_w1;
  PT m_pt;
  DWORD m_dw1;
  DWORD m_dw2;
  DWORD m_dw3;
  WORD m_w2;
  double m_d1;
};

}  // namespace SvyCadFig
