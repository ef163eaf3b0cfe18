/*
 * Does the shared arithmetic of the geometry types: normalising angles, rounding, placing a point
 * against a polygon and finding where figures cross. The tolerances are lengths, so tests on a
 * line's 0 to 1 parameter first divide them by the line's length. The harder crossings build on
 * the simpler ones: circle with arc filters the circle-circle result by the arc's sweep, and
 * circle with clothoid walks the curve in short steps, tries each chord against the circle and
 * refines by search.
 */
#include "geometry/GeoFunc.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <vector>

#include "geometry/ARC.h"
#include "geometry/ARC3.h"
#include "geometry/CRCL.h"
#include "geometry/Clothoid.h"
#include "geometry/LN.h"
#include "geometry/POLY.h"

BOOL _f_iszero(double v) { return std::fabs(v) < GEO_ZERO; }

double f_c_angle(double ang) {
  if (!std::isfinite(ang)) return ang;
  double a = std::fmod(ang, 2.0 * f_pi);
  if (a < 0.0) a += 2.0 * f_pi;
  // A tiny negative remainder such as -1e-20 plus 2π rounds to 2π itself; folding it to 0 keeps
  // the range half-open.
  if (a >= 2.0 * f_pi) a = 0.0;
  return a;
}

double f_acos(double v) { return std::acos(std::clamp(v, -1.0, 1.0)); }

int f_round(double v) {
  if (std::isnan(v)) return 0;
  const double r = std::round(v);
  // The limits are compared as doubles first, because casting a value outside the range of int is
  // undefined.
  if (r >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (r <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(r);
}

int f_step_count(double v, int lo, int hi) {
  if (!(v > lo)) return lo;  // NaN too
  if (!(v < hi)) return hi;
  return std::clamp(static_cast<int>(std::ceil(v)), lo, hi);
}

double RadToDeg(double rad) { return rad * (180.0 / f_pi); }
double DegToRad(double deg) { return deg * (f_pi / 180.0); }

double f_length(double dx, double dy) { return std::hypot(dx, dy); }
double f_length(const PT& a, const PT& b) { return std::hypot(b.x - a.x, b.y - a.y); }

double LN_GetAng(const LN& ln) {
  const double dx = ln.ep.x - ln.sp.x, dy = ln.ep.y - ln.sp.y;
  if (dx == 0.0 && dy == 0.0) return 0.0;
  return f_c_angle(std::atan2(dy, dx));
}

double _Round(double v, int decimals, int mode) {
  if (!std::isfinite(v)) return v;
  decimals = std::clamp(decimals, -15, 15);
  // scale by a power of ten that is exact, so that whole tens and hundreds come out exact
  const double p10 = std::pow(10.0, decimals < 0 ? -decimals : decimals);
  const double a = decimals < 0 ? std::fabs(v) / p10 : std::fabs(v) * p10;
  if (!(a < 4503599627370496.0)) return v;  // 2^52: no fraction left to round
  double fl = std::floor(a);
  double frac = a - fl;
  // the scaled value carries the noise of its binary form; a remainder this near a digit is that digit
  const double eps = std::max(1e-9, a * 1e-15);
  if (frac > 1.0 - eps) {
    fl += 1.0;
    frac = 0.0;
  }
  if (mode < 0 || mode > 9) mode = 4;
  bool up;
  // With 1.005 at 2 decimals the scaled value is 100.49999999999999. Mode 4 asks for a remainder
  // of 0.5 less eps, so it goes up to 1.01; mode 5 asks for 0.6 and gives 1.00; mode 0 goes up for
  // any remainder above eps.
  if (mode == 0) up = frac > eps;
  else if (mode == 9) up = false;
  else up = frac >= (mode + 1) / 10.0 - eps;
  const double n = fl + (up ? 1.0 : 0.0);
  const double r = decimals < 0 ? n * p10 : n / p10;
  return v < 0.0 ? -r : r;
}

CString DtoA(double v, int decimals) {
  decimals = std::clamp(decimals, 0, 15);
  char buf[400];
  // The buffer holds the longest case: 309 digits before the point, 15 after it, the sign, the
  // point and the terminator.
  std::snprintf(buf, sizeof buf, "%.*f", decimals, _Round(v, decimals, 4));
  const char* s = buf;
  // A small negative such as -0.004 at 2 decimals prints as -0.00; when every digit is zero the
  // text starts after the sign.
  if (buf[0] == '-') {
    bool zero = true;
    for (const char* q = buf + 1; *q; ++q)
      if (*q != '0' && *q != '.') zero = false;
    if (zero) s = buf + 1;
  }
  return CString(s);
}

static double Cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

int PtInPolygon(const PT& p, const POLY& poly) {
  if (poly.GetNum() < 3) return 0;
  std::vector<POLY_EDGE> edges;
  poly.GetEdges(edges, TRUE);
  if (edges.empty()) return 0;
  bool in = false;
  auto chord = [&](const PT& a, const PT& b) {
    // Counts edges crossed by the ray from p towards +x. The test is half-open, so of two edges
    // rising through a vertex at p.y just one counts, and a level edge never reaches the division
    // by b.y - a.y.
    if ((a.y > p.y) != (b.y > p.y)) {
      const double x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
      if (p.x < x) in = !in;
    }
  };
  for (const auto& e : edges) {
    if (e.arc) {
      const ARC3 arc(e.a, e.m, e.b);
      if (arc.IsOK()) {
        if (arc.Dst(p) <= GEO_EPS_LEN) return 2;
        chord(e.a, e.b);
        // the arc's side differs from its chord by the circular segment between them
        const double dx = e.b.x - e.a.x, dy = e.b.y - e.a.y;
        const double sp = Cross(dx, dy, p.x - e.a.x, p.y - e.a.y);
        const double sm = Cross(dx, dy, e.m.x - e.a.x, e.m.y - e.a.y);
        // Within the circle and on the same side of the chord as e.m, p lies in that segment, so
        // the chord's answer is flipped once more.
        if (arc.Cp().Dist(p) < arc.R() && sp * sm > 0.0) in = !in;
        continue;
      }
    }
    if (LN(e.a, e.b).Dst(p) <= GEO_EPS_LEN) return 2;
    chord(e.a, e.b);
  }
  return in ? 1 : 0;
}

// Unlike GetCrs, which counts outline crossings, this also holds for a segment lying wholly inside
// the circle.
BOOL IsCrs(const LN& ln, const CRCL& c) { return ln.Dst(c.cp) <= c.r; }

int GetCrsPt(const LN& a, const LN& b, PT& p) {
  const double ax = a.ep.x - a.sp.x, ay = a.ep.y - a.sp.y;
  const double bx = b.ep.x - b.sp.x, by = b.ep.y - b.sp.y;
  const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
  if (la <= GEO_EPS_LEN || lb <= GEO_EPS_LEN) {
    // a segment of no length crosses where it lies on the other
    const LN& pt = la <= GEO_EPS_LEN ? a : b;
    const LN& ln = la <= GEO_EPS_LEN ? b : a;
    if (ln.Dst(pt.sp) <= GEO_EPS_LEN) {
      p = pt.sp;
      return 1;
    }
    return 0;
  }
  const double d = Cross(ax, ay, bx, by);
  const double wx = b.sp.x - a.sp.x, wy = b.sp.y - a.sp.y;
  // d is la · lb · sine of the angle between the segments, so the limit applies to the sine
  // whatever the lengths.
  if (std::fabs(d) <= GEO_EPS_NOISE * la * lb) {
    // parallel: they meet only when on one line
    if (std::fabs(Cross(ax, ay, wx, wy)) / la > GEO_EPS_LEN) return 0;
    // The ends of b become parameters on a, and lo to hi is the shared stretch. With a from 0 to
    // 10 and b from 6 to 14 they are 0.6 and 1.4, sharing 0.6 to 1: an overlap. With b from 10 to
    // 14 only the point at 1 is left.
    const double t0 = (wx * ax + wy * ay) / (la * la);
    const double t1 = ((b.ep.x - a.sp.x) * ax + (b.ep.y - a.sp.y) * ay) / (la * la);
    const double lo = std::max(0.0, std::min(t0, t1)), hi = std::min(1.0, std::max(t0, t1));
    const double te = GEO_EPS_LEN / la;
    if (hi < lo - te) return 0;
    if ((hi - lo) * la > GEO_EPS_LEN) return GEO_CRS_SAME;
    p = a.PtAt((lo + hi) / 2.0);
    return 1;
  }
  // Solves a.sp + t · a = b.sp + u · b; both parameters may overshoot by GEO_EPS_LEN of their own
  // segment, and the clamp then brings the point back onto a.
  const double t = Cross(wx, wy, bx, by) / d;
  const double u = Cross(wx, wy, ax, ay) / d;
  const double te = GEO_EPS_LEN / la, ue = GEO_EPS_LEN / lb;
  if (t < -te || t > 1.0 + te || u < -ue || u > 1.0 + ue) return 0;
  p = a.PtAt(std::clamp(t, 0.0, 1.0));
  return 1;
}

int GetCrs(const CRCL& a, const CRCL& b, PT* pts) {
  const double d = a.cp.Dist(b.cp);
  if (!std::isfinite(d) || !(a.r > 0.0) || !(b.r > 0.0)) return 0;
  if (d <= GEO_EPS_LEN) return std::fabs(a.r - b.r) <= GEO_EPS_LEN ? GEO_CRS_SAME : 0;
  if (d > a.r + b.r + GEO_EPS_LEN || d < std::fabs(a.r - b.r) - GEO_EPS_LEN) return 0;
  // l is the distance from a's centre, towards b's, to the line through both crossings, and h is
  // half the gap between them. Radii 5 and 5 with centres 6 apart give l = 3 and h = 4.
  const double l = (a.r * a.r - b.r * b.r + d * d) / (2.0 * d);
  const double h2 = a.r * a.r - l * l;
  const double h = h2 > 0.0 ? std::sqrt(h2) : 0.0;
  const double ux = (b.cp.x - a.cp.x) / d, uy = (b.cp.y - a.cp.y) / d;
  const PT m(a.cp.x + ux * l, a.cp.y + uy * l, PT_NONE);
  if (h <= GEO_EPS_LEN) {
    if (pts) pts[0] = m;
    return 1;
  }
  if (pts) {
    pts[0] = PT(m.x - uy * h, m.y + ux * h, PT_NONE);
    pts[1] = PT(m.x + uy * h, m.y - ux * h, PT_NONE);
  }
  return 2;
}

int GetCrs(const CRCL& c, const ARC& a, PT* pts) {
  if (!a.IsOK() || !c.IsOK()) return 0;
  PT t[2];
  const int k = GetCrs(c, CRCL(a.Cp(), a.R()), t);
  if (k == GEO_CRS_SAME) return GEO_CRS_SAME;
  const ARC3 a3 = a.ToArc3();
  int n = 0;
  for (int i = 0; i < k; ++i) {
    const double ang = std::atan2(t[i].y - a.Cp().y, t[i].x - a.Cp().x);
    // A crossing within GEO_EPS_LEN of an arc end counts even if the sweep test leaves it out.
    if (a3.InSweep(ang) || t[i].Dist(a.Sp()) <= GEO_EPS_LEN || t[i].Dist(a.Ep()) <= GEO_EPS_LEN) {
      if (pts) pts[n] = t[i];
      ++n;
    }
  }
  return n;
}

int GetCrs(const CRCL& c, const LN& ln, PT* pts) {
  if (!c.IsOK()) return 0;
  const double dx = ln.ep.x - ln.sp.x, dy = ln.ep.y - ln.sp.y;
  const double len = std::hypot(dx, dy);
  if (len <= GEO_EPS_LEN) return 0;
  // |sp + t·d - cp|² = r²
  const double fx = ln.sp.x - c.cp.x, fy = ln.sp.y - c.cp.y;
  const double A = dx * dx + dy * dy, B = 2.0 * (fx * dx + fy * dy), C = fx * fx + fy * fy - c.r * c.r;
  double disc = B * B - 4.0 * A * C;
  // the nearest point of the line, for a line that only touches
  const double tm = -B / (2.0 * A);
  const double dmin = std::hypot(fx + tm * dx, fy + tm * dy);
  const double te = GEO_EPS_LEN / len;
  // Touching is settled before the discriminant, which rounding could turn slightly negative, or
  // slightly positive and so give two points for one.
  if (std::fabs(dmin - c.r) <= GEO_EPS_LEN) {
    if (tm < -te || tm > 1.0 + te) return 0;
    if (pts) pts[0] = ln.PtAt(std::clamp(tm, 0.0, 1.0));
    return 1;
  }
  if (disc < 0.0) return 0;
  disc = std::sqrt(disc);
  const double ts[2] = {(-B - disc) / (2.0 * A), (-B + disc) / (2.0 * A)};
  int n = 0;
  for (double t : ts)
    if (t >= -te && t <= 1.0 + te) {
      if (pts) pts[n] = ln.PtAt(std::clamp(t, 0.0, 1.0));
      ++n;
    }
  return n;
}

int CLTH_CRSCAL(const Clothoid& cl, const CRCL& c, PT* pts, int max) {
  if (!cl.IsOK() || !c.IsOK()) return 0;
  const RECTX box = cl.GetRect();
  if (!box.Test(c.GetRect())) return 0;
  const double len = cl.Length();
  // samples close enough that one step cannot pass a crossing pair unseen in the chord test
  POLY coarse;
  // Only the number of chords is used, as a measure of how finely the curve must be sampled.
  cl.ToPoly(coarse, std::max(c.r * 1e-3, GEO_EPS_LEN));
  int n = std::max<int>(coarse.GetNum() - 1, 1);
  // A step is also held to a quarter of the radius, up to the cap of 200000 steps: length 100
  // against radius 10 gives at least 40.
  n = std::max(std::clamp(n, 1, 200000), f_step_count(len / (c.r * 0.25), 1, 200000));
  auto g = [&](double s) { return cl.PtAt(s).Dist(c.cp) - c.r; };
  // Needs g to change sign between a and b; each halving keeps the half where it still does.
  auto bisect = [&](double a, double b) {
    double ga = g(a);
    for (int it = 0; it < 100 && b - a > GEO_EPS_SEARCH * std::max(1.0, len); ++it) {
      const double m = (a + b) / 2.0, gm = g(m);
      if ((gm < 0.0) == (ga < 0.0)) {
        a = m;
        ga = gm;
      } else {
        b = m;
      }
    }
    return (a + b) / 2.0;
  };
  int count = 0;
  auto put = [&](double s) {
    // Crossings past max are still counted but not stored, so the result can exceed the number of
    // points written.
    if (pts && count < max) pts[count] = cl.PtAt(s);
    ++count;
  };
  double s0 = 0.0, g0 = g(0.0);
  for (int i = 1; i <= n; ++i) {
    const double s1 = len * i / n, g1 = g(s1);
    if ((g0 < 0.0) != (g1 < 0.0)) {
      put(bisect(s0, s1));
    } else if (g0 >= 0.0 && GetCrs(c, LN(cl.PtAt(s0), cl.PtAt(s1))) == 2) {
      // the step dips into the circle and out again: split at its deepest point
      double a = s0, b = s1;
      const double k = 0.6180339887498949;
      // Golden-section search: each pass drops the outer part beside the inner point that lies
      // farther out, closing in on the smallest distance to the centre.
      for (int it = 0; it < 100 && b - a > GEO_EPS_SEARCH * std::max(1.0, len); ++it) {
        const double m1 = b - k * (b - a), m2 = a + k * (b - a);
        if (g(m1) < g(m2)) b = m2;
        else a = m1;
      }
      const double sm = (a + b) / 2.0;
      // Each half now holds one change of sign for bisect; a step that proves not to go below the
      // radius adds nothing.
      if (g(sm) < 0.0) {
        put(bisect(s0, sm));
        put(bisect(sm, s1));
      }
    }
    s0 = s1;
    g0 = g1;
  }
  return count;
}
