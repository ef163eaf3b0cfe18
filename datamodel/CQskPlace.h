// Figure information of an area-computation table: where the computation's table is placed.
// Stored in an element's figure block as its 46 bytes (packed, little-endian).
#pragma once

#include "geometry/PT.h"
#include "win32/WinTypes.h"

namespace SvyCadFig {

class CQskPlace {
 public:
  static constexpr DWORD STORE_SIZE = 46;

  CQskPlace() { Init(); }
  // all 0, the point without height (third coordinate 1e-16)
  void Init();
  void ToBytes(BYTE out[STORE_SIZE]) const;
  void FromBytes(const BYTE in[STORE_SIZE]);

  bool operator==(const CQskPlace& o) const;
  bool operator!=(const CQskPlace& o) const { return !(*this == o); }

  WORD m_w1;
  PT m_pt;
  DWORD m_dw1;
  WORD m_w2;
  WORD m_w3;
  WORD m_w4;
  WORD m_w5;
  double m_d1;
};

}  // namespace SvyCadFig
