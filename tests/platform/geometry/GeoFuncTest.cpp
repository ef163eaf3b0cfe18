/*
 * Checks the plane geometry helpers at their edges: decimal rounding, number text, angle ranges,
 * conversion to whole numbers, and crossings of lines and circles. The tests share no state;
 * rounding runs through a table, the rest call the helpers directly. The crossing functions return
 * a number of points, or GEO_CRS_SAME where two figures coincide, and can hand the points back
 * through an argument.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "geometry/CRCL.h"
#include "geometry/GeoFunc.h"
#include "geometry/LN.h"

namespace {

TEST(GeoFunc, RoundingModes) {
  struct Case {
    double v;
    int dec, mode;
    double want;
  } cases[] = {
      {2.675, 2, 4, 2.68},  // 四捨五入, although 2.675 is stored a hair below
      {2.674, 2, 4, 2.67},
      {-2.675, 2, 4, -2.68},  // symmetric about zero
      {1.25, 1, 5, 1.2},      // 五捨六入
      {1.26, 1, 5, 1.3},
      {1.01, 1, 0, 1.1},  // 切り上げ
      {1.0, 1, 0, 1.0},
      {3.0000000000001, 0, 0, 3.0},
      {1.99, 1, 9, 1.9},  // 切り捨て
      {-1.99, 1, 9, -1.9},
      {0.29 * 100, 0, 9, 29},  // 28.999999999999996 is 29
      {1234.5, -2, 4, 1200},
      {1250.0, -2, 4, 1300},
      {1024.4 / 1024 * 1024, 0, 9, 1024},
      {7.5, 0, 42, 8},  // an unknown mode rounds half up
  };
  // EXPECT_EQ compares doubles exactly, so the result must be the very double the literal names,
  // not a neighbour.
  for (const auto& c : cases) EXPECT_EQ(_Round(c.v, c.dec, c.mode), c.want) << c.v << " " << c.dec << " " << c.mode;
  EXPECT_TRUE(std::isnan(_Round(NAN, 2, 4)));
}

TEST(GeoFunc, NumberText) {
  EXPECT_EQ(DtoA(123.456, 2), "123.46");
  EXPECT_EQ(DtoA(2.675, 2), "2.68");
  EXPECT_EQ(DtoA(5.0, 0), "5");
  EXPECT_EQ(DtoA(-0.001, 2), "0.00");
  EXPECT_EQ(DtoA(-1.5, 0), "-2");
  // The value has 301 digits before the point, so a small fixed buffer would not hold it.
  EXPECT_EQ(DtoA(1e300, 2).GetLength() > 300, true);
  // A negative number of decimals acts as zero here; rounding to thousands would give 0.
  EXPECT_EQ(DtoA(0.5, -3), "1");
}

TEST(GeoFunc, Angles) {
  EXPECT_DOUBLE_EQ(f_c_angle(-f_pi / 2), 3 * f_pi / 2);
  EXPECT_DOUBLE_EQ(f_c_angle(5 * f_pi), f_pi);
  EXPECT_EQ(f_c_angle(2 * f_pi), 0.0);
  // Adding 2π to so small a negative angle gives exactly 2π in double precision, which lies
  // outside the half-open range [0, 2π).
  EXPECT_GE(f_c_angle(-1e-300), 0.0);
  EXPECT_LT(f_c_angle(-1e-300), 2 * f_pi);
  EXPECT_EQ(f_acos(1.0000000001), 0.0);
  EXPECT_DOUBLE_EQ(f_acos(-1.0000000001), f_pi);
  EXPECT_DOUBLE_EQ(RadToDeg(f_pi / 2), 90.0);
  EXPECT_DOUBLE_EQ(DegToRad(180.0), f_pi);
  EXPECT_EQ(LN_GetAng(LN(1, 1, 1, 1)), 0.0);
  // The heights 7 and -2 must not count: the length is sqrt(9 + 16) = 5.
  EXPECT_DOUBLE_EQ(f_length(PT(0, 0, 7), PT(3, 4, -2)), 5.0);
}

TEST(GeoFunc, WholeNumbersAndZero) {
  EXPECT_EQ(f_round(2.5), 3);
  EXPECT_EQ(f_round(-2.5), -3);
  EXPECT_EQ(f_round(2.4999), 2);
  EXPECT_EQ(f_round(1e20), INT_MAX);
  EXPECT_EQ(f_round(-1e20), INT_MIN);
  EXPECT_EQ(f_round(NAN), 0);
  EXPECT_TRUE(_f_iszero(420.0 - 420.0));
  EXPECT_TRUE(_f_iszero(1e-11));
  EXPECT_FALSE(_f_iszero(1e-9));
}

TEST(GeoFunc, LinesAndCircles) {
  PT p;
  EXPECT_EQ(GetCrsPt(LN(0, 0, 10, 10), LN(0, 10, 10, 0), p), 1);
  EXPECT_NEAR(p.x, 5.0, 1e-12);
  EXPECT_NEAR(p.y, 5.0, 1e-12);
  EXPECT_EQ(GetCrsPt(LN(0, 0, 10, 0), LN(10, 0, 10, 5), p), 1);  // at an end
  EXPECT_EQ(GetCrsPt(LN(0, 0, 10, 0), LN(11, -1, 11, 5), p), 0);
  // These share the stretch from x = 5 to 10, not a single point.
  EXPECT_EQ(GetCrsPt(LN(0, 0, 10, 0), LN(5, 0, 15, 0), p), GEO_CRS_SAME);
  EXPECT_EQ(GetCrsPt(LN(0, 0, 10, 0), LN(10, 0, 15, 0), p), 1);  // end to end
  EXPECT_EQ(GetCrsPt(LN(0, 0, 10, 0), LN(0, 1, 10, 1), p), 0);   // parallel

  const CRCL c(PT(0, 0), 5.0);
  EXPECT_TRUE(IsCrs(LN(-10, 3, 10, 3), c));
  EXPECT_TRUE(IsCrs(LN(-1, 0, 1, 0), c));  // wholly inside the disc
  EXPECT_FALSE(IsCrs(LN(-10, 6, 10, 6), c));
  PT two[2];
  EXPECT_EQ(GetCrs(c, LN(-10, 3, 10, 3), two), 2);
  EXPECT_NEAR(two[0].x, -4.0, 1e-12);
  EXPECT_NEAR(two[1].x, 4.0, 1e-12);
  // Crossings are counted on the circumference, so a segment inside the disc has none although
  // IsCrs accepts it.
  EXPECT_EQ(GetCrs(c, LN(-1, 0, 1, 0)), 0);
  EXPECT_EQ(GetCrs(c, LN(-10, 5, 10, 5), two), 1);
  EXPECT_EQ(GetCrs(c, CRCL(PT(8, 0), 5.0)), 2);
  EXPECT_EQ(GetCrs(c, CRCL(PT(10, 0), 5.0)), 1);
  EXPECT_EQ(GetCrs(c, CRCL(PT(0, 0), 5.0)), GEO_CRS_SAME);
  EXPECT_EQ(GetCrs(c, CRCL(PT(0, 0), 2.0)), 0);
}

}  // namespace
