// A line segment of the geometry library: start and end point.
#pragma once

#include "geometry/PT.h"
#include "win32/WinTypes.h"

struct RECTX;

struct LN {
  PT sp;
  PT ep;
  LN() = default;
  LN(const PT& a, const PT& b) : sp(a), ep(b) {}
  LN(double x1, double y1, double x2, double y2) : sp(x1, y1, PT_NONE), ep(x2, y2, PT_NONE) {}

  double Length() const { return sp.Dist(ep); }
  // direction from sp to ep in [0, 2π), the bearing on a survey sheet (see PT.h)
  double GetAng() const;
  PT MidPt() const;
  // the point at t along the line (0 at sp, 1 at ep); z interpolated when both ends have one
  PT PtAt(double t) const;
  // the sorted rectangle of the two end points
  RECTX GetRect() const;
  // distance from p to the nearest point of the segment, and that point when asked for
  double Dst(const PT& p, PT* nearest = nullptr) const;
  // the crossing point of two segments (see GetCrsPt in GeoFunc.h)
  int GetCrsPt(const LN& other, PT& p) const;

  friend bool operator==(const LN& a, const LN& b) { return a.sp == b.sp && a.ep == b.ep; }
  friend bool operator!=(const LN& a, const LN& b) { return !(a == b); }
};
