/*
 * Answers two questions about figures: whether one comes within a radius of a point, and whether
 * one lies in a search polygon. The distance functions refuse bad input, measure, and leave the
 * radius comparison to Within. The polygon functions turn the figure into straight and arc Pieces
 * and pass them to InPolygon. That routine cuts the pieces where they meet the polygon's sides and
 * samples the cuts and the stretches between them with PtInPolygon. Nothing is kept between calls.
 */
#include "dem/Dem_Dst.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/GeoFunc.h"

namespace {

// The negated comparison also turns away a NaN radius, and a refused distance leaves dst
// untouched. Equality counts as a hit, so radius 0 still finds a figure that passes exactly
// through the point.
BOOL Within(double d, double r, double* dst) {
  if (!std::isfinite(d) || !(d <= r)) return FALSE;
  if (dst) *dst = d;
  return TRUE;
}

bool Finite(const PT& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

double Cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

// One side of a figure or of the search polygon: a straight piece from a to b, or an arc about c
// from a (angle th0) sweeping sw radians (signed) to b.
struct Piece {
  bool arc = false;
  PT a, b, c;
  double r = 0.0, th0 = 0.0, sw = 0.0;

  PT At(double u) const {
    if (!arc) return PT(a.x + (b.x - a.x) * u, a.y + (b.y - a.y) * u);
    const double th = th0 + sw * u;
    return PT(c.x + r * std::cos(th), c.y + r * std::sin(th));
  }
  // the parameter of a point of the piece's line or circle (0 at a, 1 at b)
  double Param(const PT& q) const {
    // The foot of the perpendicular from q, as a fraction of the length. A piece of no length
    // yields 0, which lets a single vertex pass through InPolygon as a line from itself to itself.
    if (!arc) {
      const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
      return l2 > 0 ? ((q.x - a.x) * dx + (q.y - a.y) * dy) / l2 : 0.0;
    }
    // The angle is taken in the direction of the sweep, so clockwise arcs are negated first. With
    // th0 = 0 and sw = -pi/2, a point at angle -pi/4 turns into +pi/4 and gives the parameter 0.5.
    double d = std::atan2(q.y - c.y, q.x - c.x) - th0;
    d = f_c_angle(sw >= 0 ? d : -d);
    // a point just before the start reads as a whole turn on
    if (d > 2 * f_pi - GEO_EPS_ANG) d = 0.0;
    return d / std::fabs(sw);
  }
  // The size of the coordinates involved. Crossings widens its tolerance by it, because rounding
  // error grows with distance from the origin.
  double Scale() const {
    return arc ? r + std::max(std::fabs(c.x), std::fabs(c.y))
               : std::max({std::fabs(a.x), std::fabs(a.y), std::fabs(b.x), std::fabs(b.y), a.Dist(b)});
  }
};

Piece LinePiece(const PT& a, const PT& b) {
  Piece p;
  p.a = a;
  p.b = b;
  return p;
}

bool ArcPiece(const ARC3& arc, Piece& p) {
  if (!arc.IsOK()) return false;
  p.arc = true;
  p.a = arc.P1();
  p.b = arc.P3();
  p.c = arc.Cp();
  p.r = arc.R();
  p.th0 = std::atan2(p.a.y - p.c.y, p.a.x - p.c.x);
  // The sign of sw carries the direction; At and Param both depend on it.
  p.sw = arc.IsPositive() ? arc.Sweep() : -arc.Sweep();
  return true;
}

void PiecesOf(const POLY& poly, BOOL closed, std::vector<Piece>& out) {
  std::vector<POLY_EDGE> edges;
  poly.GetEdges(edges, closed);
  for (const POLY_EDGE& e : edges) {
    Piece p;
    // An arc edge whose three points form no usable arc falls through to its straight chord, so
    // the outline keeps no gap there.
    if (e.arc && ArcPiece(ARC3(e.a, e.m, e.b), p)) {
      out.push_back(p);
      continue;
    }
    out.push_back(LinePiece(e.a, e.b));
  }
}

// points where the line through a piece meets a circle
int LineCircle(const Piece& ln, const PT& c, double r, PT q[2]) {
  // Puts a + t(b - a) into the circle's equation and solves A t² + B t + C = 0. For a line from
  // (-2,0) to (2,0) and the unit circle at the origin, A = 16, B = -16, C = 3, so t is 0.25 and
  // 0.75 and the points are (-1,0) and (1,0). The points may lie beyond the ends of the piece; the
  // caller filters them.
  const double dx = ln.b.x - ln.a.x, dy = ln.b.y - ln.a.y;
  const double A = dx * dx + dy * dy;
  if (!(A > 0)) return 0;
  const double fx = ln.a.x - c.x, fy = ln.a.y - c.y;
  const double B = 2 * (fx * dx + fy * dy), C = fx * fx + fy * fy - r * r;
  double disc = B * B - 4 * A * C;
  // At a tangent, rounding can push the discriminant just below zero. Such a value is raised to 0
  // instead of losing the touching point.
  if (disc < -GEO_EPS_NOISE * B * B) return 0;
  disc = std::max(disc, 0.0);
  const double s = std::sqrt(disc);
  q[0] = PT(ln.a.x + dx * (-B - s) / (2 * A), ln.a.y + dy * (-B - s) / (2 * A));
  q[1] = PT(ln.a.x + dx * (-B + s) / (2 * A), ln.a.y + dy * (-B + s) / (2 * A));
  return s == 0 ? 1 : 2;
}

int CircleCircle(const PT& c1, double r1, const PT& c2, double r2, PT q[2]) {
  const double d = c1.Dist(c2);
  const double eps = GEO_EPS_NOISE * (r1 + r2);
  // Circles with a common centre give no points, even when they coincide. Overlapping arcs get
  // their cuts from the piece ends that Crossings takes first.
  if (!(d > 0) || d > r1 + r2 + eps || d < std::fabs(r1 - r2) - eps) return 0;
  // a is the distance from c1 along the centre line to the common chord, and h is half that chord.
  // For radii 5 and 5 with centres (0,0) and (6,0), a = 3 and h = 4, giving (3,4) and (3,-4).
  const double a = (r1 * r1 - r2 * r2 + d * d) / (2 * d);
  const double h = std::sqrt(std::max(r1 * r1 - a * a, 0.0));
  const double ux = (c2.x - c1.x) / d, uy = (c2.y - c1.y) / d;
  const PT m(c1.x + a * ux, c1.y + a * uy);
  q[0] = PT(m.x - h * uy, m.y + h * ux);
  q[1] = PT(m.x + h * uy, m.y - h * ux);
  return h == 0 ? 1 : 2;
}

bool OnPiece(const Piece& p, const PT& q, double eps) {
  const double u = p.Param(q);
  // The parameter window is a little wider than 0 to 1, and the clamp then measures from the
  // nearest end, so the length tolerance eps makes the final decision.
  if (u < -GEO_EPS_REL || u > 1 + GEO_EPS_REL) return false;
  return p.At(std::clamp(u, 0.0, 1.0)).Dist(q) <= eps;
}

// the parameters along f where it meets g
void Crossings(const Piece& f, const Piece& g, std::vector<double>& us) {
  const double eps = GEO_EPS_LEN * std::max({1.0, f.Scale(), g.Scale()});
  auto take = [&](const PT& q) {
    if (OnPiece(f, q, eps) && OnPiece(g, q, eps)) us.push_back(std::clamp(f.Param(q), 0.0, 1.0));
  };
  // ends of g that lie on f (pieces on each other, touching ends)
  take(g.a);
  take(g.b);
  PT q[2];
  if (!f.arc && !g.arc) {
    const double d1x = f.b.x - f.a.x, d1y = f.b.y - f.a.y, d2x = g.b.x - g.a.x, d2y = g.b.y - g.a.y;
    const double den = Cross(d1x, d1y, d2x, d2y);
    // The test is relative to both lengths, so short sides are not mistaken for parallel ones.
    // Parallel pieces have no single crossing; where they overlap, the ends of g taken above are
    // the cuts.
    if (std::fabs(den) > 1e-15 * std::hypot(d1x, d1y) * std::hypot(d2x, d2y)) {
      const double wx = g.a.x - f.a.x, wy = g.a.y - f.a.y;
      // For f from (0,0) to (4,0) and g from (1,-1) to (1,1), den = 8 and the numerator is 2, so t
      // = 0.25 and the crossing is (1,0).
      const double t = Cross(wx, wy, d2x, d2y) / den;
      take(PT(f.a.x + d1x * t, f.a.y + d1y * t));
    }
    return;
  }
  int n;
  if (!f.arc) n = LineCircle(f, g.c, g.r, q);
  else if (!g.arc) n = LineCircle(g, f.c, f.r, q);
  else n = CircleCircle(f.c, f.r, g.c, g.r, q);
  for (int i = 0; i < n; i++) take(q[i]);
}

// Whether the pieces lie in the polygon: all of them (any false) or some of them (any true).
BOOL InPolygon(const std::vector<Piece>& fig, const POLY& pgn, bool any) {
  if (pgn.GetNum() < 3 || fig.empty()) return FALSE;
  std::vector<Piece> bnd;
  PiecesOf(pgn, TRUE, bnd);
  std::vector<double> us;
  for (const Piece& f : fig) {
    if (!Finite(f.a) || !Finite(f.b)) return FALSE;
    // Seeding with 0 and 1 makes both ends of the piece cuts as well, so the stretches between
    // cuts cover it completely even when it meets no side.
    us.assign({0.0, 1.0});
    for (const Piece& g : bnd) Crossings(f, g, us);
    std::sort(us.begin(), us.end());
    us.erase(std::unique(us.begin(), us.end()), us.end());
    // between two crossings the piece is wholly on one side
    for (size_t i = 0; i < us.size(); i++) {
      const bool in = PtInPolygon(f.At(us[i]), pgn) != 0;
      if (any && in) return TRUE;
      if (!any && !in) return FALSE;
      if (i + 1 == us.size()) break;
      // The midpoint is needed because the cuts themselves can all pass. A line across the notch
      // of a U-shaped polygon has both ends inside and its crossings on the outline; only the
      // middle of the notch shows that it leaves.
      const bool midIn = PtInPolygon(f.At((us[i] + us[i + 1]) * 0.5), pgn) != 0;
      if (any && midIn) return TRUE;
      if (!any && !midIn) return FALSE;
    }
  }
  // Reaching this point means that no sample settled the question: nothing was found inside, or
  // nothing was found outside.
  return any ? FALSE : TRUE;
}

}  // namespace

BOOL Dem_LnDst(const PT& p, double r, const LN& ln, double* dst) {
  if (!Finite(p) || !Finite(ln.sp) || !Finite(ln.ep)) return FALSE;
  return Within(ln.Dst(p), r, dst);
}

BOOL Dem_ArcDst(const PT& p, double r, const ARC& arc, double* dst) {
  if (!arc.IsOK() || !Finite(p)) return FALSE;
  return Within(arc.Dst(p), r, dst);
}

BOOL Dem_ArcDst(const PT& p, double r, const ARC3& arc, double* dst) {
  if (!arc.IsOK() || !Finite(p)) return FALSE;
  return Within(arc.Dst(p), r, dst);
}

BOOL Dem_CrclDst(const PT& p, double r, const CRCL& c, double* dst, int disc) {
  if (!c.IsOK() || !Finite(p)) return FALSE;
  const double fromCentre = c.cp.Dist(p);
  // With radius 5 and a point 3 from the centre, the outline is 2 away, while a filled disc gives
  // 0.
  const double d = (disc && fromCentre <= c.r) ? 0.0 : std::fabs(fromCentre - c.r);
  return Within(d, r, dst);
}

BOOL Dem_ClthDst(const PT& p, double r, const Clothoid& c, double* dst) {
  if (!c.IsOK() || !Finite(p)) return FALSE;
  return Within(c.Dst(p), r, dst);
}

BOOL Dem_PolyDst(const PT& p, double r, const POLY& poly, int closed, double* dst) {
  if (poly.GetNum() == 0 || !Finite(p)) return FALSE;
  std::vector<Piece> pieces;
  PiecesOf(poly, closed, pieces);
  double best;
  if (pieces.empty()) {
    // Without any side the first vertex is measured as a point.
    best = poly[0].Dist(p);
  } else {
    best = 1e300;
    for (const Piece& s : pieces) {
      double d;
      if (s.arc) {
        const double a = std::atan2(p.y - s.c.y, p.x - s.c.x) - s.th0;
        const double u = f_c_angle(s.sw >= 0 ? a : -a);
        // Within the sweep the nearest point lies on the ray from the centre; outside it, it is
        // one of the ends. A point just before the start reads as almost a whole turn and takes
        // the end distance, which is practically the same there.
        d = u <= std::fabs(s.sw) ? std::fabs(s.c.Dist(p) - s.r) : std::min(p.Dist(s.a), p.Dist(s.b));
      } else {
        d = LN(s.a, s.b).Dst(p);
      }
      if (d < best) best = d;
    }
  }
  return Within(best, r, dst);
}

BOOL Dem_LnInPlygn(const LN& ln, const POLY& pgn, int crs) {
  return InPolygon({LinePiece(ln.sp, ln.ep)}, pgn, crs != 0);
}

BOOL Dem_ArcInPlygn(const ARC3& arc, const POLY& pgn, int crs) {
  Piece p;
  if (!ArcPiece(arc, p)) return FALSE;
  return InPolygon({p}, pgn, crs != 0);
}

BOOL Dem_CrclInPlygn(const CRCL& c, const POLY& pgn, int crs) {
  if (!c.IsOK()) return FALSE;
  Piece a, b;
  // A three-point arc cannot describe a full turn, so the circle becomes an upper and a lower half
  // that share their ends.
  if (!ArcPiece(ARC3(PT(c.cp.x + c.r, c.cp.y), PT(c.cp.x, c.cp.y + c.r), PT(c.cp.x - c.r, c.cp.y)), a) ||
      !ArcPiece(ARC3(PT(c.cp.x - c.r, c.cp.y), PT(c.cp.x, c.cp.y - c.r), PT(c.cp.x + c.r, c.cp.y)), b))
    return FALSE;
  return InPolygon({a, b}, pgn, crs != 0);
}

BOOL Dem_ClthInPlygn(const Clothoid& c, const POLY& pgn, int crs) {
  if (!c.IsOK()) return FALSE;
  POLY p;
  // The value passed grows with the curve: a length of 200 gives 0.002, and short curves stop at
  // 1e-6.
  if (!c.ToPoly(p, std::max(1e-6, c.Length() * 1e-5))) return FALSE;
  std::vector<Piece> pieces;
  PiecesOf(p, FALSE, pieces);
  return InPolygon(pieces, pgn, crs != 0);
}

BOOL Dem_PolyInPlygnPlyln(const POLY& poly, const POLY& pgn, int closed, int crs) {
  if (poly.GetNum() == 0) return FALSE;
  std::vector<Piece> pieces;
  PiecesOf(poly, closed, pieces);
  // a single vertex is a point
  if (pieces.empty()) pieces.push_back(LinePiece(poly[0], poly[0]));
  return InPolygon(pieces, pgn, crs != 0);
}
