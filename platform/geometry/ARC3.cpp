/*
 * Finds the circle through three points and keeps the arc as a start angle plus a positive sweep,
 * whichever way the points run. Pt computes all of this, and the angle, bounds and distance
 * queries rest on it. Both GetRect and Dst ask InSweep which parts of the full circle belong to
 * the arc.
 */
#include "geometry/ARC3.h"

#include <algorithm>
#include <cmath>

#include "geometry/GeoFunc.h"

void ARC3::Pt(const PT& p1, const PT& p2, const PT& p3) {
  m_p[0] = p1;
  m_p[1] = p2;
  m_p[2] = p3;
  m_ok = false;
  m_cp = PT::None();
  m_r = 0.0;
  m_th1 = m_sweep = 0.0;
  const double bx = p2.x - p1.x, by = p2.y - p1.y;
  const double cx = p3.x - p1.x, cy = p3.y - p1.y;
  const double cross = bx * cy - by * cx;
  const double scale = std::max({std::hypot(bx, by), std::hypot(cx, cy), std::hypot(p3.x - p2.x, p3.y - p2.y)});
  if (!std::isfinite(cross) || !(scale > GEO_EPS_LEN)) return;
  if (std::hypot(bx, by) <= GEO_EPS_LEN || std::hypot(cx, cy) <= GEO_EPS_LEN ||
      std::hypot(p3.x - p2.x, p3.y - p2.y) <= GEO_EPS_LEN)
    return;
  if (std::fabs(cross) <= GEO_EPS_NOISE * scale * scale) return;  // on one line
  // centre relative to p1, from |c|² = 2 c·b and |c|² = 2 c·c
  const double b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
  // For (0,0), (1,1), (2,0) cross is -2, so the centre is (1,0) with radius 1; the negative cross
  // makes the sweep start at the last point.
  const double ux = (cy * b2 - by * c2) / (2.0 * cross);
  const double uy = (bx * c2 - cx * b2) / (2.0 * cross);
  m_cp = PT(p1.x + ux, p1.y + uy, PT_NONE);
  m_r = std::hypot(ux, uy);
  if (!std::isfinite(m_r)) return;
  m_pos = cross > 0.0;
  const double a1 = f_c_angle(std::atan2(p1.y - m_cp.y, p1.x - m_cp.x));
  const double a3 = f_c_angle(std::atan2(p3.y - m_cp.y, p3.x - m_cp.x));
  m_th1 = m_pos ? a1 : a3;
  m_sweep = f_c_angle(m_pos ? a3 - a1 : a1 - a3);
  m_ok = m_sweep > 0.0;
}

double ARC3::th1(int deg) const { return deg ? RadToDeg(m_th1) : m_th1; }

double ARC3::th2(int deg) const {
  const double a = f_c_angle(m_th1 + m_sweep);
  return deg ? RadToDeg(a) : a;
}

BOOL ARC3::InSweep(double ang) const {
  if (!m_ok) return FALSE;
  const double d = f_c_angle(ang - m_th1);
  // The second test accepts an angle just before the start, which wraps to nearly 2π.
  return d <= m_sweep + GEO_EPS_ANG || d >= 2.0 * f_pi - GEO_EPS_ANG;
}

RECTX ARC3::GetRect() const {
  if (!m_ok) return RECTX::Empty();
  RECTX r = RECTX::Empty();
  r |= m_p[0];
  r |= m_p[2];
  // Besides its ends, an arc can only reach an extreme at 0, 90, 180 or 270 degrees.
  for (int k = 0; k < 4; ++k) {
    const double a = k * f_pi / 2.0;
    if (InSweep(a)) r |= PT(m_cp.x + m_r * std::cos(a), m_cp.y + m_r * std::sin(a), PT_NONE);
  }
  return r;
}

double ARC3::Dst(const PT& p) const {
  if (!m_ok) return std::min(p.Dist(m_p[0]), p.Dist(m_p[2]));
  const double a = std::atan2(p.y - m_cp.y, p.x - m_cp.x);
  // The centre itself has no direction, so it falls through to the end points, which lie at the
  // radius anyway.
  if (m_cp.Dist(p) > 0.0 && InSweep(a)) return std::fabs(m_cp.Dist(p) - m_r);
  return std::min(p.Dist(m_p[0]), p.Dist(m_p[2]));
}
