// A circle of the geometry library: centre and radius.
#pragma once

#include "geometry/PT.h"
#include "geometry/RECTX.h"
#include "win32/WinTypes.h"

struct CRCL {
  PT cp;
  double r = 0.0;
  CRCL() = default;
  CRCL(const PT& c, double radius) : cp(c), r(radius) {}

  // a circle with a finite centre and a finite radius above zero
  BOOL IsOK() const;
  // the square centre ± radius
  RECTX GetRect() const;
  // distance from p to the outline
  double Dst(const PT& p) const;
  // whether p lies in the closed disc
  BOOL PtIn(const PT& p) const;
  // the point of the outline at angle ang
  PT PtAt(double ang) const;

  friend bool operator==(const CRCL& a, const CRCL& b) { return a.cp == b.cp && a.r == b.r; }
  friend bool operator!=(const CRCL& a, const CRCL& b) { return !(a == b); }
};
