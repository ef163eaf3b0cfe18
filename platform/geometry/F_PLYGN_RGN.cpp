/*
 * Clips against a polygon by intersecting the line with a list of edges built once from the held
 * copy; the base class then sorts the crossings and asks PtIn which stretches are inside.
 */
#include "geometry/F_PLYGN_RGN.h"

#include <cmath>

#include "geometry/ARC3.h"
#include "geometry/CRCL.h"
#include "geometry/GeoFunc.h"

F_PLYGN_RGN::F_PLYGN_RGN(const POLY& poly) : m_poly(poly) { m_poly.GetEdges(m_edges, TRUE); }

int F_PLYGN_RGN::PtIn(const PT& p) const { return PtInPolygon(p, m_poly); }

void F_PLYGN_RGN::CrsParams(const LN& ln, std::vector<double>& ts) const {
  const double dx = ln.ep.x - ln.sp.x, dy = ln.ep.y - ln.sp.y;
  const double len2 = dx * dx + dy * dy;
  auto param = [&](const PT& q) { return ((q.x - ln.sp.x) * dx + (q.y - ln.sp.y) * dy) / len2; };
  for (const auto& e : m_edges) {
    PT q[2];
    if (e.arc) {
      const ARC3 arc(e.a, e.m, e.b);
      if (arc.IsOK()) {
        const int k = GetCrs(CRCL(arc.Cp(), arc.R()), ln, q);
        for (int i = 0; i < k && i < 2; ++i)
          if (arc.InSweep(std::atan2(q[i].y - arc.Cp().y, q[i].x - arc.Cp().x))) ts.push_back(param(q[i]));
        continue;
      }
    }
    // Straight edges come here, and so do arc edges whose three points give no valid arc, which
    // count as their chord.
    const int k = GetCrsPt(ln, LN(e.a, e.b), q[0]);
    if (k == 1) {
      ts.push_back(param(q[0]));
    } else if (k == GEO_CRS_SAME) {
      // along an edge: its ends bound the stretch
      ts.push_back(param(e.a));
      ts.push_back(param(e.b));
    }
  }
}
