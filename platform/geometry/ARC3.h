// A circular arc given by three points: first point, a point it passes through, last point.
// The points stay as given; centre, radius and angles follow from them.
#pragma once

#include "geometry/PT.h"
#include "geometry/RECTX.h"
#include "win32/WinTypes.h"

class ARC3 {
 public:
  ARC3() = default;
  ARC3(const PT& p1, const PT& p2, const PT& p3) { Pt(p1, p2, p3); }
  // rebuilds the arc through three new points
  void Pt(const PT& p1, const PT& p2, const PT& p3);

  // three distinct points that are not on one line
  BOOL IsOK() const { return m_ok; }
  const PT& P1() const { return m_p[0]; }
  const PT& P2() const { return m_p[1]; }
  const PT& P3() const { return m_p[2]; }
  const PT& Cp() const { return m_cp; }
  double R() const { return m_r; }
  // whether the arc runs from its first to its last point in the positive direction
  BOOL IsPositive() const { return m_pos; }

  // The angles of the arc taken in the positive direction: it sweeps from th1 to th2, so th1
  // is the angle of the first point when the arc runs positive and of the last point otherwise.
  // Radians in [0, 2π); degrees when deg is not 0.
  double th1(int deg = 0) const;
  double th2(int deg = 0) const;
  // the swept angle, in (0, 2π)
  double Sweep() const { return m_sweep; }
  double Length() const { return m_r * m_sweep; }

  // whether an angle about the centre lies within the sweep
  BOOL InSweep(double ang) const;
  // the bounding rectangle of the arc itself
  RECTX GetRect() const;
  // distance from p to the arc
  double Dst(const PT& p) const;

 private:
  PT m_p[3];
  PT m_cp;
  double m_r = 0.0;
  double m_th1 = 0.0;
  double m_sweep = 0.0;
  bool m_pos = true;
  bool m_ok = false;
};
