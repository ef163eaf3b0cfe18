// A circular arc between two points with a radius and a direction.
//
// dir TRUE: the arc runs from sp to ep in the positive direction about its centre (+x towards
// +y, clockwise on a survey sheet); FALSE: the other way. minor TRUE takes the arc of at most
// half a circle, FALSE the larger one. An arc is valid (IsOK) when the radius is above zero,
// the points differ and lie no further apart than the diameter.
#pragma once

#include "geometry/ARC3.h"
#include "geometry/PT.h"
#include "geometry/RECTX.h"
#include "win32/WinTypes.h"

struct CRCL;

class ARC {
 public:
  ARC() = default;
  ARC(const PT& sp, const PT& ep, double r, bool dir, bool minor) { Set(sp, ep, r, dir, minor); }
  void Set(const PT& sp, const PT& ep, double r, bool dir, bool minor);

  BOOL IsOK() const { return m_ok; }
  const PT& Sp() const { return m_sp; }
  const PT& Ep() const { return m_ep; }
  double R() const { return m_r; }
  BOOL Dir() const { return m_dir; }
  BOOL IsMinor() const { return m_minor; }
  // the centre of the circle
  const PT& Cp() const { return m_cp; }
  double Sweep() const { return m_sweep; }
  double Length() const { return m_r * m_sweep; }

  // the two end points
  void Get2Pt(PT& p1, PT& p2) const {
    p1 = m_sp;
    p2 = m_ep;
  }
  // the middle point of the arc itself (halfway along it), the through point of its
  // three-point form; z is the ends' mean when both have one
  PT GetCenterPt() const;
  // the arc as first point, middle point, last point
  ARC3 ToArc3() const;
  RECTX GetRect() const;
  double Dst(const PT& p) const;
  // crossings with the outline of a circle (see GetCrs in GeoFunc.h)
  int GetCrs(const CRCL& c, PT* pts = nullptr) const;

 private:
  PT m_sp;
  PT m_ep;
  PT m_cp;
  double m_r = 0.0;
  double m_start = 0.0;  // angle where the positive sweep begins
  double m_sweep = 0.0;
  bool m_dir = true;
  bool m_minor = true;
  bool m_ok = false;
};
