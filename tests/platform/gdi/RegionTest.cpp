/*
 * Checks region arithmetic on values, through handles and finally on pixels. The first two tests
 * combine squares and fill polygons, then judge the result by area, complexity and the membership
 * of chosen points. The third repeats such queries on region handles, where a combine writes into
 * a region that already exists. The last fills, frames and inverts one region on a raster context
 * and reads single pixels back. Rectangles are half-open, so the right and bottom edges lie
 * outside.
 */
#include <gtest/gtest.h>

#include "gdi/Region.h"
#include "GdiTestUtil.h"

using svy::gdi::Region;

namespace {

TEST(GdiRegion, CombinationsOfTwoSquares) {
  // a = [0,10)x[0,10), b = [5,15)x[5,15)
  Region a = Region::FromRect(0, 0, 10, 10), b = Region::FromRect(5, 5, 15, 15);
  // The squares cover 100 each and share 25, so OR gives 100 + 100 - 25 = 175, XOR 150 and DIFF
  // 75. The point 7 lies in both squares, 2 only in a and 12 only in b, which tells the modes
  // apart even where areas might agree.
  struct Case {
    int mode;
    int area;
    int kind;
    bool at7;
    bool at2;
    bool at12;
  } cases[] = {
      {RGN_AND, 25, SIMPLEREGION, true, false, false},  {RGN_OR, 175, COMPLEXREGION, true, true, true},
      {RGN_XOR, 150, COMPLEXREGION, false, true, true}, {RGN_DIFF, 75, COMPLEXREGION, false, true, false},
      {RGN_COPY, 100, SIMPLEREGION, true, true, false},
  };
  for (const Case& c : cases) {
    Region r = Region::Combine(a, b, c.mode);
    int area = 0;
    // Summing works as an area only while the rectangles of a region do not overlap; an overlap
    // would be counted twice here.
    for (const RECT& x : r.Rects()) area += (x.right - x.left) * (x.bottom - x.top);
    EXPECT_EQ(area, c.area) << c.mode;
    EXPECT_EQ(r.Complexity(), c.kind) << c.mode;
    EXPECT_EQ(r.Contains(7, 7), c.at7) << c.mode;
    EXPECT_EQ(r.Contains(2, 2), c.at2) << c.mode;
    EXPECT_EQ(r.Contains(12, 12), c.at12) << c.mode;
  }
  // bands are merged again when the pieces line up
  Region halves = Region::Combine(Region::FromRect(0, 0, 10, 5), Region::FromRect(0, 5, 10, 10), RGN_OR);
  EXPECT_EQ(halves, Region::FromRect(0, 0, 10, 10));
  EXPECT_EQ(Region::Combine(a, a, RGN_DIFF).Complexity(), NULLREGION);
}

TEST(GdiRegion, PolygonsFillTheirInsideByTheRule) {
  // a square given as a polygon is the same region as the rectangle
  POINT sq[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  int n = 4;
  EXPECT_EQ(Region::FromPolygons(sq, &n, 1, ALTERNATE), Region::FromRect(0, 0, 10, 10));
  // a five-pointed star: its centre is inside by winding, outside by alternation
  POINT star[] = {{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}};
  int five = 5;
  Region alt = Region::FromPolygons(star, &five, 1, ALTERNATE);
  Region wind = Region::FromPolygons(star, &five, 1, WINDING);
  EXPECT_FALSE(alt.Contains(50, 50));
  EXPECT_TRUE(wind.Contains(50, 50));
  EXPECT_TRUE(alt.Contains(50, 10));
  EXPECT_TRUE(wind.Contains(50, 10));
  // a concave L: the notch is outside
  POINT ell[] = {{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}};
  int six = 6;
  Region l = Region::FromPolygons(ell, &six, 1, ALTERNATE);
  EXPECT_TRUE(l.Contains(15, 5));
  EXPECT_TRUE(l.Contains(5, 15));
  EXPECT_FALSE(l.Contains(15, 15));
  RECT box = l.Box();
  EXPECT_EQ(box.right, 20);
  EXPECT_EQ(box.bottom, 20);
}

TEST(GdiRegion, HandlesOfRegions) {
  POINT pts[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {20, 0}, {30, 0}, {30, 10}, {20, 10}};
  // Splits the eight points into two closed squares, x 0 to 10 and x 20 to 30, with a gap between
  // them.
  INT counts[] = {4, 4};
  CRgn two;
  ASSERT_TRUE(two.CreatePolyPolygonRgn(pts, counts, 2, ALTERNATE));
  EXPECT_TRUE(two.PtInRegion(5, 5));
  EXPECT_FALSE(two.PtInRegion(15, 5));
  EXPECT_TRUE(two.PtInRegion(POINT{25, 9}));
  RECT box;
  EXPECT_EQ(two.GetRgnBox(&box), COMPLEXREGION);
  EXPECT_EQ(box.left, 0);
  EXPECT_EQ(box.right, 30);
  RECT probe{11, 0, 19, 10};
  EXPECT_FALSE(two.RectInRegion(&probe));
  CRgn r, both;
  r.CreateRectRgn(5, 0, 25, 10);
  // The target must be a created region before the combine; its empty rectangle is then replaced
  // by the result.
  both.CreateRectRgn(0, 0, 0, 0);
  // The strip from 5 to 25 cuts both squares, leaving x 5 to 10 and 20 to 25, hence two pieces.
  EXPECT_EQ(both.CombineRgn(&two, &r, RGN_AND), COMPLEXREGION);
  EXPECT_TRUE(both.PtInRegion(7, 3));
  EXPECT_FALSE(both.PtInRegion(3, 3));
  CRgn copy;
  copy.CreateRectRgn(0, 0, 1, 1);
  copy.CopyRgn(&both);
  EXPECT_TRUE(copy.EqualRgn(&both));
  EXPECT_EQ(copy.OffsetRgn(1, 0), COMPLEXREGION);
  EXPECT_FALSE(copy.EqualRgn(&both));
  // a polygon needs two points and a known rule
  EXPECT_EQ(::CreatePolygonRgn(pts, 1, ALTERNATE), nullptr);
  EXPECT_EQ(::CreatePolygonRgn(pts, 4, 7), nullptr);
  EXPECT_EQ(::CombineRgn(both, two, nullptr, RGN_OR), ERROR);
  CRgn ell;
  ell.CreateEllipticRgn(0, 0, 20, 10);
  EXPECT_TRUE(ell.PtInRegion(10, 5));
  EXPECT_FALSE(ell.PtInRegion(0, 0));
}

TEST(GdiRegion, FilledAndFramedOnTheDevice) {
  svytest::TestDC dc(svy::CreateRasterDC(40, 40));
  CRgn r;
  r.CreateRectRgn(10, 10, 20, 20);
  CBrush red(RGB(255, 0, 0)), blue(RGB(0, 0, 255));
  dc.FillRgn(&r, &red);
  EXPECT_EQ(dc.GetPixel(15, 15), RGB(255, 0, 0));
  // The frame is 2 wide at the sides and 1 high at top and bottom: columns 10 and 11 turn blue
  // while 12 stays red, and row 10 turns blue while 11 stays red.
  dc.FrameRgn(&r, &blue, 2, 1);
  EXPECT_EQ(dc.GetPixel(11, 15), RGB(0, 0, 255));
  EXPECT_EQ(dc.GetPixel(12, 15), RGB(255, 0, 0));
  EXPECT_EQ(dc.GetPixel(15, 10), RGB(0, 0, 255));
  EXPECT_EQ(dc.GetPixel(15, 11), RGB(255, 0, 0));
  dc.InvertRgn(&r);
  EXPECT_EQ(dc.GetPixel(15, 15), RGB(0, 255, 255));
}

}  // namespace
