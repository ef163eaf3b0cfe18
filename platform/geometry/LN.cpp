/*
 * Measures a segment by a parameter t running from 0 at sp to 1 at ep; Dst and MidPt both get
 * their point from PtAt.
 */
#include "geometry/LN.h"

#include <algorithm>

#include "geometry/GeoFunc.h"
#include "geometry/RECTX.h"

double LN::GetAng() const { return LN_GetAng(*this); }

PT LN::MidPt() const { return PtAt(0.5); }

PT LN::PtAt(double t) const {
  const double z = (sp.HasZ() && ep.HasZ()) ? sp.z + (ep.z - sp.z) * t : PT_NONE;
  return PT(sp.x + (ep.x - sp.x) * t, sp.y + (ep.y - sp.y) * t, z);
}

RECTX LN::GetRect() const {
  return RECTX(std::min(sp.x, ep.x), std::min(sp.y, ep.y), std::max(sp.x, ep.x), std::max(sp.y, ep.y));
}

double LN::Dst(const PT& p, PT* nearest) const {
  const double dx = ep.x - sp.x, dy = ep.y - sp.y;
  const double len2 = dx * dx + dy * dy;
  double t = 0.0;
  // Clamping holds the foot of the perpendicular to the segment; with no length, t stays 0 and the
  // point is sp.
  if (len2 > 0.0) t = std::clamp(((p.x - sp.x) * dx + (p.y - sp.y) * dy) / len2, 0.0, 1.0);
  const PT q = PtAt(t);
  if (nearest) *nearest = q;
  return q.Dist(p);
}

int LN::GetCrsPt(const LN& other, PT& p) const { return ::GetCrsPt(*this, other, p); }
