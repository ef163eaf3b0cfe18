/*
 * Places an arc's centre from its two ends, a radius and two flags, then answers bounds and
 * distance queries through the three-point form. Set stores a positive sweep, GetCenterPt takes
 * the point halfway along it, and ToArc3 passes that on to GetRect and Dst. An arc that failed in
 * Set gives empty results or distances to its ends.
 */
#include "geometry/ARC.h"

#include <cmath>

#include "geometry/CRCL.h"
#include "geometry/GeoFunc.h"

void ARC::Set(const PT& sp, const PT& ep, double r, bool dir, bool minor) {
  m_sp = sp;
  m_ep = ep;
  m_r = r;
  m_dir = dir;
  m_minor = minor;
  m_ok = false;
  m_cp = PT::None();
  m_start = m_sweep = 0.0;
  const double dx = ep.x - sp.x, dy = ep.y - sp.y;
  const double d = std::hypot(dx, dy);
  if (!std::isfinite(d) || !std::isfinite(r) || !(r > 0.0) || d <= GEO_EPS_LEN) return;
  const double h = d / 2.0;
  double k2 = r * r - h * h;
  if (k2 < 0.0) {
    if (h - r > r * GEO_EPS_REL + GEO_EPS_LEN) return;  // further apart than the diameter
    // A half chord longer than r only by rounding counts as a half circle, centred on the chord.
    k2 = 0.0;
  }
  const double k = std::sqrt(k2);
  // normal of the chord, the chord turned by +90 degrees
  const double nx = -dy / d, ny = dx / d;
  // From (0,0) to (2,0) with r = √2, both flags true give s = 1 and centre (1,1); changing one
  // flag gives (1,-1).
  const double s = (dir ? 1.0 : -1.0) * (minor ? 1.0 : -1.0);
  m_cp = PT(sp.x + dx / 2.0 + s * k * nx, sp.y + dy / 2.0 + s * k * ny, PT_NONE);
  const double a1 = f_c_angle(std::atan2(sp.y - m_cp.y, sp.x - m_cp.x));
  const double a2 = f_c_angle(std::atan2(ep.y - m_cp.y, ep.x - m_cp.x));
  m_start = dir ? a1 : a2;
  m_sweep = f_c_angle(dir ? a2 - a1 : a1 - a2);
  m_ok = m_sweep > 0.0;
}

PT ARC::GetCenterPt() const {
  if (!m_ok) return PT::None();
  const double a = m_start + m_sweep / 2.0;
  const double z = (m_sp.HasZ() && m_ep.HasZ()) ? (m_sp.z + m_ep.z) / 2.0 : PT_NONE;
  return PT(m_cp.x + m_r * std::cos(a), m_cp.y + m_r * std::sin(a), z);
}

ARC3 ARC::ToArc3() const {
  if (!m_ok) return ARC3();
  return ARC3(m_sp, GetCenterPt(), m_ep);
}

RECTX ARC::GetRect() const { return m_ok ? ToArc3().GetRect() : RECTX::Empty(); }

double ARC::Dst(const PT& p) const {
  if (!m_ok) return std::fmin(p.Dist(m_sp), p.Dist(m_ep));
  return ToArc3().Dst(p);
}

int ARC::GetCrs(const CRCL& c, PT* pts) const { return ::GetCrs(c, *this, pts); }
