// The parametric form of an arc: centre, radius, start angle and sweep. It always runs in the
// positive direction (+x towards +y; counter-clockwise in a plot with y up, clockwise on a
// survey sheet) from its start point to its end point.
#pragma once

#include "geometry/PT.h"

class ARC;
class ARC3;

struct ARCP {
  PT cp;
  double r = 0.0;
  double th = 0.0;      // start angle
  double sweep = 0.0;   // swept angle, >= 0
  double z1 = PT_NONE;  // third coordinate of the start and end points
  double z2 = PT_NONE;

  ARCP() = default;
  ARCP(const PT& c, double radius, double start, double sw) : cp(c), r(radius), th(start), sweep(sw) {}
  explicit ARCP(const ARC3& a);
  explicit ARCP(const ARC& a);

  // the start and end points, on the concentric arc off outwards (0: the arc itself)
  PT Sp(double off = 0.0) const;
  PT Ep(double off = 0.0) const;
  // the point t radians past the start
  PT Pt(double t) const;
};
