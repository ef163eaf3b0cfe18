#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "geometry/CRCL.h"
#include "geometry/Clothoid.h"
#include "geometry/GeoFunc.h"
#include "geometry/POLY.h"

namespace {

struct Case {
  const char* name;
  PT sp;
  double t, A, L1, L2;
  BYTE dir;
};

const Case kCases[] = {
    {"from the origin, right", {100, 200, PT_NONE}, 0.3, 100.0, 0.0, 80.0, 0},
    {"between two radii, left", {-50, 10, PT_NONE}, 2.0, 60.0, 30.0, 120.0, 1},
    {"towards the origin", {0, 0, PT_NONE}, 4.0, 80.0, 100.0, 20.0, 0},
    {"through the origin (S curve)", {5, 5, PT_NONE}, 1.0, 50.0, -40.0, 40.0, 1},
    {"tight spiral of 12.5 rad", {0, 0, PT_NONE}, 0.0, 20.0, 0.0, 100.0, 0},
};

// the travel direction s along the curve: t ± (u² - L1²) / 2A²
double Theta(const Case& c, double s) {
  const double u = c.L2 >= c.L1 ? c.L1 + s : c.L1 - s;
  const double sg = c.dir ? -1.0 : 1.0;
  return c.t + sg * (u * u - c.L1 * c.L1) / (2.0 * c.A * c.A);
}

// the point s along the curve by Simpson's rule over the direction, independent of the library
PT Simpson(const Case& c, double s) {
  const int n = 4000;
  const double h = s / n;
  double sx = 0.0, sy = 0.0;
  for (int i = 0; i <= n; ++i) {
    const double w = (i == 0 || i == n) ? 1.0 : (i % 2 ? 4.0 : 2.0);
    const double th = Theta(c, h * i);
    sx += w * std::cos(th);
    sy += w * std::sin(th);
  }
  return PT(c.sp.x + sx * h / 3.0, c.sp.y + sy * h / 3.0);
}

TEST(Clothoid, PointsMatchANumericIntegration) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const Clothoid cl(c.sp, c.t, c.A, c.L1, c.L2, c.dir);
    ASSERT_TRUE(cl.IsOK());
    const double len = std::fabs(c.L2 - c.L1);
    EXPECT_DOUBLE_EQ(cl.Length(), len);
    for (double f : {0.1, 0.25, 0.5, 0.77, 1.0}) {
      const double s = len * f;
      const PT want = Simpson(c, s);
      const PT got = cl.PtAt(s);
      EXPECT_NEAR(got.x, want.x, 1e-8) << "s " << s;
      EXPECT_NEAR(got.y, want.y, 1e-8) << "s " << s;
      EXPECT_NEAR(f_c_angle(cl.AngAt(s) - Theta(c, s) + 1.0), 1.0, 1e-10) << "s " << s;
    }
    const PT end = Simpson(c, len);
    EXPECT_NEAR(cl.Ep().x, end.x, 1e-8);
    EXPECT_NEAR(cl.Ep().y, end.y, 1e-8);
    EXPECT_EQ(cl.PtAt(0.0), c.sp);
  }
}

TEST(Clothoid, RadiusFallsAlongTheSpiral) {
  const Clothoid cl(PT(0, 0), 0.0, 100.0, 0.0, 80.0, 0);
  EXPECT_EQ(cl.RAt(0.0), 1e100);
  EXPECT_NEAR(cl.RAt(50.0), 200.0, 1e-9);  // R = A² / L
  EXPECT_NEAR(cl.RAt(80.0), 125.0, 1e-9);
}

TEST(Clothoid, RectangleHoldsTheWholeCurve) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const Clothoid cl(c.sp, c.t, c.A, c.L1, c.L2, c.dir);
    RECTX r = cl.GetRect();
    const double len = cl.Length();
    RECTX tight = RECTX::Empty();
    for (int i = 0; i <= 200; ++i) {
      const PT p = Simpson(c, len * i / 200);
      EXPECT_TRUE(r.PtIn(p)) << i;
      tight |= p;
    }
    EXPECT_LT(tight.x1 - r.x1, 1e-3);
    EXPECT_LT(r.x2 - tight.x2, 1e-3);
  }
}

TEST(Clothoid, DistanceAndPolyline) {
  const Case& c = kCases[1];
  const Clothoid cl(c.sp, c.t, c.A, c.L1, c.L2, c.dir);
  const double s = 40.0;
  const PT on = cl.PtAt(s);
  const double n = cl.AngAt(s) + f_pi / 2;
  const PT off(on.x + 2.0 * std::cos(n), on.y + 2.0 * std::sin(n));
  PT near;
  EXPECT_NEAR(cl.Dst(off, &near), 2.0, 1e-7);
  EXPECT_NEAR(near.Dist(on), 0.0, 1e-5);

  POLY p;
  ASSERT_TRUE(cl.ToPoly(p, 0.001));
  EXPECT_EQ(p[0], cl.Sp());
  EXPECT_EQ(p[p.GetNum() - 1], cl.Ep());
  for (int i = 0; i + 1 < p.GetNum(); ++i) {
    const PT mid((p[i].x + p[i + 1].x) / 2, (p[i].y + p[i + 1].y) / 2);
    EXPECT_LT(cl.Dst(mid), 0.0011) << i;
  }
}

TEST(Clothoid, CrossingsWithACircle) {
  const Clothoid cl(PT(0, 0), 0.5, 60.0, 10.0, 90.0, 0);
  PT pts[4];
  // a circle round a point of the curve: in and out again
  const PT on = cl.PtAt(40.0);
  ASSERT_EQ(CLTH_CRSCAL(cl, CRCL(on, 1.0), pts, 4), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(pts[i].Dist(on), 1.0, 1e-8);
    EXPECT_LT(cl.Dst(pts[i]), 1e-7);
  }
  // a small circle that the curve passes through within one sample step
  EXPECT_EQ(CLTH_CRSCAL(cl, CRCL(cl.PtAt(55.0), 0.05)), 2);
  // round the start point: out once
  EXPECT_EQ(CLTH_CRSCAL(cl, CRCL(cl.Sp(), 1.0)), 1);
  // far away
  EXPECT_EQ(CLTH_CRSCAL(cl, CRCL(PT(1000, 1000), 5.0)), 0);
  // wrapping the whole curve
  EXPECT_EQ(CLTH_CRSCAL(cl, CRCL(cl.PtAt(40.0), 500.0)), 0);
}

TEST(Clothoid, InvalidValues) {
  EXPECT_FALSE(Clothoid().IsOK());
  EXPECT_FALSE(Clothoid(PT(0, 0), 0, 0.0, 0, 10, 0).IsOK());    // no parameter
  EXPECT_FALSE(Clothoid(PT(0, 0), 0, 10.0, 5, 5, 0).IsOK());    // no length
  EXPECT_FALSE(Clothoid(PT(0, 0), 0, 10.0, 0, 10, 2).IsOK());   // no such direction
  EXPECT_FALSE(Clothoid(PT(0, 0), 0, 1.0, 0, 1000, 0).IsOK());  // winds far beyond any road
  EXPECT_FALSE(Clothoid(PT(0, NAN), 0, 10.0, 0, 10, 0).IsOK());
}

// Parameters far out of range, as a damaged record gives them: refused whole, with no
// NaN or infinity reaching a count, and every query answering without a number of steps
// taken from them.
TEST(Clothoid, ParametersOutOfEveryRangeAreRefused) {
  struct Bad {
    const char* what;
    double A, L1, L2;
  } cases[] = {
      {"huge A and lengths (turn is inf/inf)", 1e200, 1e200, -1e200},
      {"huge lengths that overflow the length", 1.0, -1.7e308, 1.7e308},
      {"A whose square overflows", 1e300, 0, 10},
      {"A whose square is no longer above zero", 1e-170, 0, 1e-160},
      {"infinite length", 10, 0, INFINITY},
  };
  for (const Bad& c : cases) {
    Clothoid cl(PT(0, 0), 0, c.A, c.L1, c.L2, 0);
    EXPECT_FALSE(cl.IsOK()) << c.what;
    POLY p;
    EXPECT_FALSE(cl.ToPoly(p, 0.01)) << c.what;
    EXPECT_TRUE(cl.GetRect().IsEmpty()) << c.what;
  }
  // a curve that is valid but very long asks for no more samples than the bounds
  Clothoid big(PT(0, 0), 0, 1e100, 0, 1e101, 0);
  ASSERT_TRUE(big.IsOK());
  POLY p;
  EXPECT_TRUE(big.ToPoly(p, 1e-3));
  EXPECT_LE(p.GetNum(), 65535);
  EXPECT_FALSE(big.GetRect().IsEmpty());
  // Fresnel itself, for any caller
  double x = 0, y = 0;
  for (double u : {(double)NAN, (double)INFINITY, 1e200}) {
    Clothoid::Fresnel(u, 1.0, x, y);
    EXPECT_TRUE(std::isnan(x) && std::isnan(y)) << u;
  }
  Clothoid::Fresnel(1e200, 1e200, x, y);  // τ = inf / inf
  EXPECT_TRUE(std::isnan(x));
}

void Le64(std::vector<BYTE>& out, double v) {
  uint64_t u;
  std::memcpy(&u, &v, 8);
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<BYTE>(u >> (8 * i)));
}

TEST(ClothoidStore, BytesInFieldOrder) {
  const Clothoid cl(PT(1.0, 2.0, 3.5), 0.5, 100.0, 0.0, 50.0, 1, -7.25);
  BYTE got[Clothoid::STORE_SIZE];
  cl.ToBytes(got);
  std::vector<BYTE> expect;
  const BYTE sp[24] = {0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 0, 0, 0, 0, 0, 0, 0x00, 0x40, 0, 0, 0, 0, 0, 0, 0x0C, 0x40};
  expect.insert(expect.end(), sp, sp + 24);
  Le64(expect, cl.Ep().x);
  Le64(expect, cl.Ep().y);
  const BYTE tail[41] = {0,   0, 0, 0, 0, 0, 0x1D, 0xC0,  // ep.z -7.25
                         0,   0, 0, 0, 0, 0, 0x59, 0x40,  // A 100
                         0,   0, 0, 0, 0, 0, 0,    0,     // L1 0
                         0,   0, 0, 0, 0, 0, 0x49, 0x40,  // L2 50
                         0,   0, 0, 0, 0, 0, 0xE0, 0x3F,  // t 0.5
                         0x01};                           // dir
  expect.insert(expect.end(), tail, tail + 41);
  ASSERT_EQ(expect.size(), 81u);
  EXPECT_EQ(std::vector<BYTE>(got, got + 81), expect);
}

TEST(ClothoidStore, RoundTripAndStoredEndPointKept) {
  for (const Case& c : kCases) {
    const Clothoid cl(c.sp, c.t, c.A, c.L1, c.L2, c.dir);
    BYTE b[81];
    cl.ToBytes(b);
    Clothoid r;
    ASSERT_TRUE(r.FromBytes(b, 81));
    EXPECT_EQ(r, cl) << c.name;
    EXPECT_TRUE(r.IsOK());
    EXPECT_EQ(r.PtAt(cl.Length() / 3), cl.PtAt(cl.Length() / 3));
  }
  // an end point stored a little off what we would compute is kept as stored
  BYTE b[81];
  Clothoid(PT(0, 0, 1.0), 0.0, 100.0, 0.0, 80.0, 0, 2.0).ToBytes(b);
  b[24] ^= 0x01;
  Clothoid r;
  ASSERT_TRUE(r.FromBytes(b, 81));
  BYTE again[81];
  r.ToBytes(again);
  EXPECT_EQ(std::memcmp(b, again, 81), 0);
  EXPECT_EQ(r.PtAt(r.Length()), r.Ep());
}

TEST(ClothoidStore, ShortBytesLeaveTheCurveAlone) {
  BYTE b[81];
  const Clothoid before(PT(0, 0), 0.0, 100.0, 0.0, 80.0, 0);
  Clothoid(PT(9, 9), 1.0, 30.0, 0.0, 20.0, 1).ToBytes(b);
  Clothoid r = before;
  EXPECT_FALSE(r.FromBytes(b, 80));
  EXPECT_FALSE(r.FromBytes(nullptr, 81));
  EXPECT_EQ(r, before);
}

}  // namespace
