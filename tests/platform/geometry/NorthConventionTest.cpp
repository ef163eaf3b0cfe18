// x is north, y is east; angles run from north towards east (clockwise on the sheet).
#include <gtest/gtest.h>

#include <vector>

#include "geometry/ARC.h"
#include "geometry/GeoFunc.h"
#include "geometry/LN.h"
#include "geometry/MTRX.h"

namespace {

// the turn test of a parcel boundary: sum of the vertex angles b - a (a towards the previous
// point, b towards the next), (n + 2)π for a clockwise ring and (n - 2)π for the other way
double VertexAngleSum(const std::vector<PT>& ring) {
  const size_t n = ring.size();
  double s = 0.0;
  for (size_t i = 0; i < n; ++i) {
    const PT& prev = ring[(i + n - 1) % n];
    const PT& next = ring[(i + 1) % n];
    const double a = LN_GetAng(LN(ring[i].x, ring[i].y, prev.x, prev.y));
    const double b = LN_GetAng(LN(ring[i].x, ring[i].y, next.x, next.y));
    double v = b - a;
    if (v < 0.0) v += 2.0 * f_pi;
    s += v;
  }
  return s;
}

TEST(NorthConvention, SquareWalkedNorthEastSouthWestIsClockwise) {
  // 10 m north, then 10 m east, then back south and west
  const std::vector<PT> cw = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const double expect[] = {0.0, f_pi / 2, f_pi, 3 * f_pi / 2};  // N, E, S, W
  for (size_t i = 0; i < cw.size(); ++i) {
    const PT& a = cw[i];
    const PT& b = cw[(i + 1) % cw.size()];
    EXPECT_NEAR(LN_GetAng(LN(a.x, a.y, b.x, b.y)), expect[i], 1e-12) << "side " << i;
  }
  EXPECT_NEAR(VertexAngleSum(cw), 6 * f_pi, 1e-10);  // (n + 2)π: clockwise
}

TEST(NorthConvention, SquareWalkedEastNorthWestSouthIsCounterClockwise) {
  const std::vector<PT> ccw = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
  const double expect[] = {f_pi / 2, 0.0, 3 * f_pi / 2, f_pi};  // E, N, W, S
  for (size_t i = 0; i < ccw.size(); ++i) {
    const PT& a = ccw[i];
    const PT& b = ccw[(i + 1) % ccw.size()];
    EXPECT_NEAR(LN_GetAng(LN(a.x, a.y, b.x, b.y)), expect[i], 1e-12) << "side " << i;
  }
  EXPECT_NEAR(VertexAngleSum(ccw), 2 * f_pi, 1e-10);  // (n - 2)π: counter-clockwise
}

TEST(NorthConvention, TurningPositiveGoesFromNorthToEast) {
  const PT north(10, 0, 5.0);
  const PT east = north.Turn(PT(0, 0), f_pi / 2);
  EXPECT_NEAR(east.x, 0.0, 1e-12);
  EXPECT_NEAR(east.y, 10.0, 1e-12);
  EXPECT_EQ(east.z, 5.0);
  const PT same = north.Turn(PT(0, 0), 90.0, true);
  EXPECT_NEAR(same.x, east.x, 1e-12);
  EXPECT_NEAR(same.y, east.y, 1e-12);

  MTRX m;
  m.Turn(f_pi / 2);
  const PT t = m.XY(north);
  EXPECT_NEAR(t.x, 0.0, 1e-12);
  EXPECT_NEAR(t.y, 10.0, 1e-12);
}

TEST(NorthConvention, AxisPutsNorthUpAndEastRightOnPaper) {
  MTRX m;
  m.Axis();
  const PT up = m.XY(PT(1, 0));     // one metre north
  const PT right = m.XY(PT(0, 1));  // one metre east
  EXPECT_EQ(up.x, 0.0);
  EXPECT_EQ(up.y, 1.0);
  EXPECT_EQ(right.x, 1.0);
  EXPECT_EQ(right.y, 0.0);
  // the clockwise survey square stays clockwise on paper (negative area with y up)
  const std::vector<PT> cw = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  double area2 = 0.0;
  for (size_t i = 0; i < cw.size(); ++i) {
    const PT a = m.XY(cw[i]), b = m.XY(cw[(i + 1) % cw.size()]);
    area2 += a.x * b.y - b.x * a.y;
  }
  EXPECT_LT(area2, 0.0);
}

TEST(NorthConvention, PositiveArcFromNorthToEastBendsClockwise) {
  const ARC arc(PT(10, 0), PT(0, 10), 10.0, true, true);
  ASSERT_TRUE(arc.IsOK());
  const PT mid = arc.GetCenterPt();  // north-east of the centre
  EXPECT_NEAR(mid.x, 7.0710678118654755, 1e-12);
  EXPECT_NEAR(mid.y, 7.0710678118654755, 1e-12);
}

}  // namespace
