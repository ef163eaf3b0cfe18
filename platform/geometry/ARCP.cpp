/*
 * Reduces both arc classes to centre, start angle and sweep; an invalid arc leaves the defaults,
 * with zero radius and sweep.
 */
#include "geometry/ARCP.h"

#include <cmath>

#include "geometry/ARC.h"
#include "geometry/ARC3.h"

ARCP::ARCP(const ARC3& a) {
  if (!a.IsOK()) return;
  cp = a.Cp();
  r = a.R();
  th = a.th1();
  sweep = a.Sweep();
  // A negative arc is stored from its last point, so the heights swap too.
  z1 = a.IsPositive() ? a.P1().z : a.P3().z;
  z2 = a.IsPositive() ? a.P3().z : a.P1().z;
}

ARCP::ARCP(const ARC& a) : ARCP(a.ToArc3()) {}

PT ARCP::Sp(double off) const { return PT(cp.x + (r + off) * std::cos(th), cp.y + (r + off) * std::sin(th), z1); }

PT ARCP::Ep(double off) const {
  return PT(cp.x + (r + off) * std::cos(th + sweep), cp.y + (r + off) * std::sin(th + sweep), z2);
}

PT ARCP::Pt(double t) const { return PT(cp.x + r * std::cos(th + t), cp.y + r * std::sin(th + t), PT_NONE); }
