// Little-endian images of the figure value classes, field by field, whatever the compiler's
// layout of the class.
#pragma once

#include <cstring>

#include "geometry/PT.h"
#include "win32/WinTypes.h"

namespace SvyCadFig {

// The pointer moves past each value as it is written and no end is kept, so the caller must supply
// room for the whole image: 24 bytes for one Pt.
class FigOut {
 public:
  explicit FigOut(BYTE* p) : m_p(p) {}
  void U16(WORD v) {
    *m_p++ = (BYTE)v;
    *m_p++ = (BYTE)(v >> 8);
  }
  void U32(DWORD v) {
    U16((WORD)v);
    U16((WORD)(v >> 16));
  }
  void F64(double d) {
    ULONGLONG u;
    // Copying the bits keeps the double exact; the shifts in U32 and U16 then fix the byte order.
    std::memcpy(&u, &d, 8);
    U32((DWORD)u);
    U32((DWORD)(u >> 32));
  }
  void Pt(const PT& p) {
    F64(p.x);
    F64(p.y);
    F64(p.z);
  }

 private:
  BYTE* m_p;
};

class FigIn {
 public:
  explicit FigIn(const BYTE* p) : m_p(p) {}
  WORD U16() {
    WORD v = (WORD)(m_p[0] | (m_p[1] << 8));
    m_p += 2;
    return v;
  }
  DWORD U32() {
    DWORD lo = U16();
    return lo | ((DWORD)U16() << 16);
  }
  double F64() {
    ULONGLONG lo = U32();
    ULONGLONG u = lo | ((ULONGLONG)U32() << 32);
    double d;
    std::memcpy(&d, &u, 8);
    return d;
  }
  PT Pt() {
    // Separate declarators read x, y and z in that order; as constructor arguments their order
    // would be unspecified.
    double x = F64(), y = F64(), z = F64();
    return PT(x, y, z);
  }

 private:
  const BYTE* m_p;
};

}  // namespace SvyCadFig
