// A rectangle of doubles: x1, y1 (smallest corner) to x2, y2. A rectangle whose x1 exceeds
// its x2 is empty; Empty() gives the one every extent starts from.
#pragma once

#include "geometry/PT.h"
#include "win32/WinTypes.h"

struct LN;
class POLY;

struct RECTX {
  double x1 = 0.0;
  double y1 = 0.0;
  double x2 = 0.0;
  double y2 = 0.0;
  RECTX() = default;
  RECTX(double ax1, double ay1, double ax2, double ay2) : x1(ax1), y1(ay1), x2(ax2), y2(ay2) {}
  RECTX(const PT& a, const PT& b) : x1(a.x), y1(a.y), x2(b.x), y2(b.y) {}

  // (1e100, 1e100, -1e100, -1e100): grows to the first thing added to it
  static RECTX Empty() { return RECTX(1e100, 1e100, -1e100, -1e100); }
  void SetEmpty() { *this = Empty(); }
  bool IsEmpty() const { return x1 > x2; }

  double Width() const { return x2 - x1; }
  double Height() const { return y2 - y1; }
  PT CenterPt() const { return PT((x1 + x2) * 0.5, (y1 + y2) * 0.5, PT_NONE); }

  // swaps corners so that x1 <= x2 and y1 <= y2
  RECTX& Sort();
  // whether the two rectangles overlap (touching counts); never with an empty one
  BOOL Test(const RECTX& r) const;
  // narrows this rectangle to the common part; TRUE when that is not empty, else it becomes Empty()
  BOOL And(const RECTX& r);
  // union; an empty side adds nothing
  RECTX& operator|=(const RECTX& r);
  // grows to contain the point
  RECTX& operator|=(const PT& p);
  // grows by d (dx, dy) on every side; an empty rectangle stays empty
  RECTX& Enlarge(double d) { return Enlarge(d, d); }
  RECTX& Enlarge(double dx, double dy);
  // whether p lies in the rectangle, edges included
  BOOL PtIn(const PT& p) const;
  // the quick test before an exact one: whether the segment's box overlaps the rectangle
  BOOL IsCrsRough(const LN& ln) const;
  // the closed polygon of five points (x1,y1), (x2,y1), (x2,y2), (x1,y2), (x1,y1)
  void GetPlygn(POLY& poly) const;
  // the same in a new polygon, which the caller deletes
  POLY* GetPlygn() const;

  friend bool operator==(const RECTX& a, const RECTX& b) {
    return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
  }
  friend bool operator!=(const RECTX& a, const RECTX& b) { return !(a == b); }
};
