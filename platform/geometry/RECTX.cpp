/*
 * Does the interval arithmetic of rectangles and builds their outlines as POLY lists. Emptiness is
 * judged by x alone, so the operations that combine rectangles check for it first and And writes
 * the full Empty() value when nothing is left.
 */
#include "geometry/RECTX.h"

#include <algorithm>
#include <utility>

#include "geometry/LN.h"
#include "geometry/POLY.h"

RECTX& RECTX::Sort() {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  return *this;
}

BOOL RECTX::Test(const RECTX& r) const {
  if (IsEmpty() || r.IsEmpty()) return FALSE;
  return r.x1 <= x2 && x1 <= r.x2 && r.y1 <= y2 && y1 <= r.y2;
}

BOOL RECTX::And(const RECTX& r) {
  if (IsEmpty() || r.IsEmpty()) {
    SetEmpty();
    return FALSE;
  }
  const RECTX c(std::max(x1, r.x1), std::max(y1, r.y1), std::min(x2, r.x2), std::min(y2, r.y2));
  // A gap in y alone would not show in IsEmpty(), so both axes are tested here.
  if (c.x1 > c.x2 || c.y1 > c.y2) {
    SetEmpty();
    return FALSE;
  }
  *this = c;
  return TRUE;
}

RECTX& RECTX::operator|=(const RECTX& r) {
  if (r.IsEmpty()) return *this;
  // An empty rectangle is replaced, not merged, since its corners may be arbitrary.
  if (IsEmpty()) return *this = r;
  x1 = std::min(x1, r.x1);
  y1 = std::min(y1, r.y1);
  x2 = std::max(x2, r.x2);
  y2 = std::max(y2, r.y2);
  return *this;
}

// A point is a rectangle of zero size, which is not empty because x1 equals x2.
RECTX& RECTX::operator|=(const PT& p) { return *this |= RECTX(p.x, p.y, p.x, p.y); }

// Negative values shrink: x from 0 to 4 with dx = -3 becomes 3 to 1, which is empty.
RECTX& RECTX::Enlarge(double dx, double dy) {
  if (IsEmpty()) return *this;
  x1 -= dx;
  y1 -= dy;
  x2 += dx;
  y2 += dy;
  return *this;
}

BOOL RECTX::PtIn(const PT& p) const { return !IsEmpty() && p.x >= x1 && p.x <= x2 && p.y >= y1 && p.y <= y2; }

BOOL RECTX::IsCrsRough(const LN& ln) const { return Test(ln.GetRect()); }

void RECTX::GetPlygn(POLY& poly) const {
  poly.Alloc(5);
  poly.Add(PT(x1, y1, PT_NONE));
  poly.Add(PT(x2, y1, PT_NONE));
  poly.Add(PT(x2, y2, PT_NONE));
  poly.Add(PT(x1, y2, PT_NONE));
  poly.Add(PT(x1, y1, PT_NONE));
}

POLY* RECTX::GetPlygn() const {
  auto* poly = new POLY(5);
  GetPlygn(*poly);
  return poly;
}
