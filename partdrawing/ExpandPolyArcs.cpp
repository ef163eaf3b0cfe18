#include "partdrawing/ExpandPolyArcs.h"

#include <cmath>

#include "geometry/ARCP.h"
#include "geometry/GeoFunc.h"

namespace {

constexpr double kSamePt = 1e-07;

// Steps of one arc in doubles, so that no radius or tolerance can overflow the count.
double ArcSteps(double sweep, double r, double tolerance) {
  double n;
  if (tolerance <= 0) n = std::round(sweep * r);
  else if (r > tolerance) n = std::round(sweep / f_acos((r - tolerance) / r));
  else return 0;
  // a huge radius (or no tolerance) would otherwise give thousands of chords
  // (a sweep a rounding below a whole degree count keeps its whole cap)
  const double cap = std::trunc(RadToDeg(sweep) * 1.5 + 1e-9);
  return n > cap ? cap : n;
}

}  // namespace

void DivideArc3(const ARC3& arc, std::vector<PT>& out, double tolerance) {
  if (!arc.IsOK()) return;
  double sweep = f_c_angle(arc.th2(0)) - f_c_angle(arc.th1(0));
  if (sweep < 0) sweep += f_pi * 2;
  const double r = arc.R();
  if (!std::isfinite(sweep) || !std::isfinite(r)) return;
  const double steps = ArcSteps(sweep, r, std::isnan(tolerance) ? 0.0 : tolerance);
  if (!(steps > 3)) {
    out.push_back(arc.P1());
    out.push_back(arc.P2());
    out.push_back(arc.P3());
    return;
  }
  const int n = (int)steps;
  const double step = sweep / n;
  const ARCP p(arc);
  const PT sp = p.Sp(0), ep = p.Ep(0);
  if (f_length(sp, arc.P2()) > f_length(sp, arc.P1())) {
    out.push_back(sp);
    for (int k = 1; k < n; ++k) out.push_back(sp.Turn(p.cp, k * step, false));
    out.push_back(ep);
  } else {
    out.push_back(ep);
    for (int k = 1; k < n; ++k) out.push_back(ep.Turn(p.cp, -k * step, false));
    out.push_back(sp);
  }
}

POLY* ExpandPolyArcs(const POLY& src, double tolerance) {
  const int n = src.GetNum();
  if (n < 2) return nullptr;
  auto mark = [&src](int i) { return POLY::IsArcMark(src[i]); };
  // a marker that stands between an ordinary vertex and an ordinary through point, with an
  // ordinary end vertex (or, at n - 2, the first vertex) after it
  auto arcAt = [&](int i) {
    if (i < 1 || i + 1 >= n || mark(i - 1) || mark(i + 1)) return false;
    return i + 2 < n ? !mark(i + 2) : !mark(0);
  };
  std::vector<PT> pts;
  pts.reserve((size_t)n);
  int i = 0;
  while (i < n - 2) {
    if (!mark(i)) {
      pts.push_back(src[i]);
      i += 1;
    } else if (arcAt(i)) {
      DivideArc3(ARC3(src[i - 1], src[i + 1], src[i + 2]), pts, tolerance);
      i += 2;
    } else {
      i += 1;
    }
  }
  if (i == n - 1) {
    if (!mark(n - 1)) pts.push_back(src[n - 1]);
  } else if (mark(n - 2) && arcAt(n - 2)) {
    DivideArc3(ARC3(src[n - 3], src[n - 1], src[0]), pts, tolerance);
  } else {
    if (!mark(n - 2)) pts.push_back(src[n - 2]);
    if (!mark(n - 1)) pts.push_back(src[n - 1]);
  }
  if (pts.size() <= 2) return nullptr;

  std::vector<PT> kept;
  kept.reserve(pts.size());
  kept.push_back(pts[0]);
  for (size_t k = 1; k < pts.size(); ++k)
    if (f_length(pts[k], kept.back()) > kSamePt) kept.push_back(pts[k]);
  // a POLY counts its vertices in 16 bits
  if (kept.size() < 3 || kept.size() > 0xFFFF) return nullptr;
  POLY* out = new POLY((unsigned short)kept.size());
  for (const PT& p : kept) out->Add(p);
  return out;
}
