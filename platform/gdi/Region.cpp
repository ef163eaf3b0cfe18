/*
 * Builds sets of pixels and combines, queries and moves them. A shape constructor scans its figure
 * row by row: the crossings at the height of a row's pixel centres become integer spans through
 * SpanPixels, and AppendRow stacks the rows into bands. Bands run top to bottom without
 * overlapping, and their spans run left to right without touching. Combine merges two such lists
 * slab by slab, and the queries use the same order to stop early.
 */
#include "gdi/Region.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace svy::gdi {

namespace {

// Rows beyond this are never on a device (drawing surfaces stop at 32767 pixels); a figure that
// reaches further, as a zoomed-in parcel does, is kept only within it.
constexpr int kRowLimit = 65536;

// Clamping comes before the cast because converting a double outside the int range is undefined.
// SpanPixels uses it for columns as well.
int ClampRow(double y) { return (int)std::clamp(y, (double)-kRowLimit, (double)kRowLimit); }

// Every named mode gives false when both inputs are false, so a combination never gains pixels
// that lie outside both operands.
bool Apply(int mode, bool a, bool b) {
  switch (mode) {
    case RGN_AND: return a && b;
    case RGN_OR: return a || b;
    case RGN_XOR: return a != b;
    case RGN_DIFF: return a && !b;
    default: return a;
  }
}

// Combines two sorted lists of disjoint spans.
std::vector<int> CombineSpans(const std::vector<int>& a, const std::vector<int>& b, int mode) {
  // Sweeps the edges of both lists from left to right and writes an edge only where the combined
  // state changes. For {0,10} and {5,15}, RGN_XOR gives {0,5,10,15} and RGN_DIFF gives {0,5}.
  std::vector<int> out;
  size_t ia = 0, ib = 0;
  bool inA = false, inB = false, in = false;
  while (ia < a.size() || ib < b.size()) {
    int x = std::numeric_limits<int>::max();
    if (ia < a.size()) x = std::min(x, a[ia]);
    if (ib < b.size()) x = std::min(x, b[ib]);
    // All edges at x are consumed before the mode is applied, so {0,5} joined with {5,10} gives
    // {0,10} with no seam at 5.
    while (ia < a.size() && a[ia] == x) {
      inA = !inA;
      ++ia;
    }
    while (ib < b.size() && b[ib] == x) {
      inB = !inB;
      ++ib;
    }
    bool now = Apply(mode, inA, inB);
    if (now != in) {
      if (!now && !out.empty() && out.back() == x) out.pop_back();  // empty span
      else out.push_back(x);
      in = now;
    }
  }
  return out;
}

// The index only moves forward, so a caller must ask for ascending rows. Null means that y falls
// in a gap between bands or past the last one.
const std::vector<int>* SpansAt(const std::vector<Region::Band>& bands, size_t& i, int y) {
  while (i < bands.size() && bands[i].bottom <= y) ++i;
  if (i < bands.size() && bands[i].top <= y) return &bands[i].xs;
  return nullptr;
}

// Pixel spans of one row from sorted real crossings; a pixel belongs when its centre is inside.
void SpanPixels(double xa, double xb, std::vector<int>& xs) {
  // From 2.5 to 5.5 this gives 2 and 5, that is pixels 2, 3 and 4: a centre on the left crossing
  // is in, one on the right crossing is out.
  int a = ClampRow(std::ceil(xa - 0.5));
  int b = ClampRow(std::ceil(xb - 0.5));
  if (b <= a) return;
  // Touching or overlapping spans are joined, which keeps the edges strictly ascending. This
  // relies on spans arriving from left to right.
  if (!xs.empty() && xs.back() >= a) {
    xs.back() = std::max(xs.back(), b);
    return;
  }
  xs.push_back(a);
  xs.push_back(b);
}

}  // namespace

// An empty row stores nothing, so no band has empty spans and Box can read their front and back.
// Merging equal rows gives the same pixels the same bands, on which operator== depends.
void Region::AppendRow(int y, std::vector<int>&& xs) {
  if (xs.empty()) return;
  if (!m_bands.empty() && m_bands.back().bottom == y && m_bands.back().xs == xs) {
    m_bands.back().bottom = y + 1;
    return;
  }
  m_bands.push_back(Band{y, y + 1, std::move(xs)});
}

Region Region::FromRect(const RECT& rc) {
  Region r;
  int l = std::min(rc.left, rc.right), rr = std::max(rc.left, rc.right);
  int t = std::min(rc.top, rc.bottom), b = std::max(rc.top, rc.bottom);
  if (l < rr && t < b) r.m_bands.push_back(Band{t, b, {l, rr}});
  return r;
}

Region Region::FromPolygons(const POINT* pts, const int* counts, int polys, int fillMode) {
  Region r;
  if (!pts || !counts || polys <= 0) return r;
  struct Edge {
    double x0, y0, x1, y1;
    int dir;
  };
  std::vector<Edge> edges;
  double minY = 1e300, maxY = -1e300;
  const POINT* p = pts;
  for (int k = 0; k < polys; ++k) {
    int n = counts[k];
    // One negative count discards the whole figure, including polygons already read.
    if (n < 0) return Region();
    for (int i = 0; i < n; ++i) {
      const POINT& a = p[i];
      // The modulo joins the last point to the first, so callers need not repeat it.
      const POINT& b = p[(i + 1) % n];
      minY = std::min(minY, (double)a.y);
      maxY = std::max(maxY, (double)a.y);
      // A horizontal edge crosses no row centre and would divide by zero in the interpolation
      // below.
      if (a.y == b.y) continue;
      edges.push_back(Edge{(double)a.x, (double)a.y, (double)b.x, (double)b.y, b.y > a.y ? 1 : -1});
    }
    p += n;
  }
  if (edges.empty()) return r;
  struct Cross {
    double x;
    int dir;
  };
  std::vector<Cross> cross;
  for (int y = ClampRow(std::floor(minY)); y < ClampRow(std::ceil(maxY)); ++y) {
    // Vertices have whole coordinates, so a line at half a pixel never passes through one and each
    // crossing is unambiguous.
    double yc = y + 0.5;
    cross.clear();
    for (const Edge& e : edges) {
      double lo = std::min(e.y0, e.y1), hi = std::max(e.y0, e.y1);
      if (yc < lo || yc >= hi) continue;
      // An edge from (0,0) to (10,4) is crossed in row 1 at 0 + 1.5 * 10 / 4 = 3.75.
      cross.push_back(Cross{e.x0 + (yc - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0), e.dir});
    }
    std::sort(cross.begin(), cross.end(), [](const Cross& a, const Cross& b) { return a.x < b.x; });
    std::vector<int> xs;
    // Two overlapping squares of the same direction count 1, 2, 1, 0 and give one span; the
    // alternate branch pairs the crossings and leaves the overlap out.
    if (fillMode == WINDING) {
      int wind = 0;
      double start = 0;
      for (const Cross& c : cross) {
        int before = wind;
        wind += c.dir;
        if (before == 0 && wind != 0) start = c.x;
        else if (before != 0 && wind == 0) SpanPixels(start, c.x, xs);
      }
    } else {
      for (size_t i = 0; i + 1 < cross.size(); i += 2) SpanPixels(cross[i].x, cross[i + 1].x, xs);
    }
    r.AppendRow(y, std::move(xs));
  }
  return r;
}

Region Region::FromEllipse(const RECT& rc) {
  Region r;
  double l = std::min(rc.left, rc.right), rr = std::max(rc.left, rc.right);
  double t = std::min(rc.top, rc.bottom), b = std::max(rc.top, rc.bottom);
  double cx = (l + rr) / 2, cy = (t + b) / 2, rx = (rr - l) / 2, ry = (b - t) / 2;
  if (rx <= 0 || ry <= 0) return r;
  for (int y = ClampRow(t); y < ClampRow(b); ++y) {
    // In a 4 by 4 box, row 0 has dy = -0.75 and a half width of about 1.32, so only pixels 1 and 2
    // are kept.
    double dy = (y + 0.5 - cy) / ry;
    if (std::fabs(dy) >= 1) continue;
    double half = rx * std::sqrt(1 - dy * dy);
    std::vector<int> xs;
    SpanPixels(cx - half, cx + half, xs);
    r.AppendRow(y, std::move(xs));
  }
  return r;
}

Region Region::FromRoundRect(const RECT& rc, int w, int h) {
  Region r;
  double l = std::min(rc.left, rc.right), rr = std::max(rc.left, rc.right);
  double t = std::min(rc.top, rc.bottom), b = std::max(rc.top, rc.bottom);
  // The corner ellipse's full width and height are limited to the box, then halved. A zero height
  // leaves ry at 0 and the corners square.
  double rx = std::min<double>(std::abs(w), rr - l) / 2, ry = std::min<double>(std::abs(h), b - t) / 2;
  for (int y = ClampRow(t); y < ClampRow(b); ++y) {
    double yc = y + 0.5, inset = 0;
    double dy = 0;
    if (ry > 0 && yc < t + ry) dy = (t + ry - yc) / ry;
    else if (ry > 0 && yc > b - ry) dy = (yc - (b - ry)) / ry;
    if (dy > 0) inset = rx - rx * std::sqrt(std::max(0.0, 1 - dy * dy));
    std::vector<int> xs;
    SpanPixels(l + inset, rr - inset, xs);
    r.AppendRow(y, std::move(xs));
  }
  return r;
}

// Cuts both regions at every band edge; between two neighbouring cuts each has constant spans, so
// one CombineSpans call settles the whole slab.
Region Region::Combine(const Region& a, const Region& b, int mode) {
  if (mode == RGN_COPY) return a;
  std::vector<int> ys;
  ys.reserve((a.m_bands.size() + b.m_bands.size()) * 2);
  for (const Band& x : a.m_bands) {
    ys.push_back(x.top);
    ys.push_back(x.bottom);
  }
  for (const Band& x : b.m_bands) {
    ys.push_back(x.top);
    ys.push_back(x.bottom);
  }
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  Region r;
  static const std::vector<int> kNone;
  size_t ia = 0, ib = 0;
  for (size_t i = 0; i + 1 < ys.size(); ++i) {
    int y0 = ys[i], y1 = ys[i + 1];
    const std::vector<int>* sa = SpansAt(a.m_bands, ia, y0);
    const std::vector<int>* sb = SpansAt(b.m_bands, ib, y0);
    if (!sa && !sb) continue;
    std::vector<int> xs = CombineSpans(sa ? *sa : kNone, sb ? *sb : kNone, mode);
    if (xs.empty()) continue;
    // Slabs cut by an edge that made no difference are joined again, or equal regions would
    // compare unequal.
    if (!r.m_bands.empty() && r.m_bands.back().bottom == y0 && r.m_bands.back().xs == xs) {
      r.m_bands.back().bottom = y1;
    } else {
      r.m_bands.push_back(Band{y0, y1, std::move(xs)});
    }
  }
  return r;
}

int Region::Complexity() const {
  if (m_bands.empty()) return NULLREGION;
  return (m_bands.size() == 1 && m_bands[0].xs.size() == 2) ? SIMPLEREGION : COMPLEXREGION;
}

RECT Region::Box() const {
  if (m_bands.empty()) return RECT{0, 0, 0, 0};
  RECT rc{std::numeric_limits<int>::max(), m_bands.front().top, std::numeric_limits<int>::min(), m_bands.back().bottom};
  for (const Band& b : m_bands) {
    rc.left = std::min<LONG>(rc.left, b.xs.front());
    rc.right = std::max<LONG>(rc.right, b.xs.back());
  }
  return rc;
}

bool Region::Contains(int x, int y) const {
  for (const Band& b : m_bands) {
    if (y < b.top) return false;
    if (y >= b.bottom) continue;
    for (size_t i = 0; i + 1 < b.xs.size(); i += 2)
      if (x >= b.xs[i] && x < b.xs[i + 1]) return true;
    return false;
  }
  return false;
}

bool Region::Intersects(const RECT& rc) const {
  for (const Band& b : m_bands) {
    if (b.bottom <= rc.top) continue;
    if (b.top >= rc.bottom) return false;
    for (size_t i = 0; i + 1 < b.xs.size(); i += 2)
      if (b.xs[i] < rc.right && b.xs[i + 1] > rc.left) return true;
  }
  return false;
}

// Everything moves by the same amount, so order and merging stay intact.
void Region::Offset(int dx, int dy) {
  for (Band& b : m_bands) {
    b.top += dy;
    b.bottom += dy;
    for (int& x : b.xs) x += dx;
  }
}

std::vector<RECT> Region::Rects() const {
  std::vector<RECT> out;
  for (const Band& b : m_bands)
    for (size_t i = 0; i + 1 < b.xs.size(); i += 2) out.push_back(RECT{b.xs[i], b.top, b.xs[i + 1], b.bottom});
  return out;
}

}  // namespace svy::gdi
