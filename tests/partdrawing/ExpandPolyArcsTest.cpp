// Arcs of polygons expanded into points: step counts by radius and tolerance, the cap on the
// steps, where markers stand, repeated points and polygons too small or too large to give one.
#include "partdrawing/ExpandPolyArcs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "geometry/GeoFunc.h"

namespace {

// Circles are centred on the origin, so a point's distance from (0, 0) can be checked directly
// against the radius.
PT OnCircle(double r, double deg) { return PT(r * std::cos(DegToRad(deg)), r * std::sin(DegToRad(deg))); }

// Arc markers go in through Add like ordinary points, which lets a test place them where they form
// no valid arc.
POLY Make(const std::vector<PT>& v) {
  POLY p((unsigned short)v.size());
  for (const PT& q : v) p.Add(q);
  return p;
}

TEST(DivideArc3, StepsFollowRadiusAndToleranceUpToTheCap) {
  // Points are one more than steps. The cap grows with the sweep, 1.5 steps per degree: 135 for 90
  // degrees and 270 for 180. Without a tolerance the arc length decides: half of radius 3 is about
  // 9.42 long, giving 9 steps and 10 points.
  struct Case {
    const char* what;
    double r, sweepDeg, tol;
    size_t points;
  } cases[] = {
      {"quarter of radius 100", 100, 90, 0.5, 17},
      {"quarter of radius 10", 10, 90, 0.5, 6},
      {"quarter of radius 1e6 is capped at 135 steps", 1e6, 90, 0.5, 136},
      {"quarter of radius 2: two steps give the defining points", 2, 90, 0.5, 3},
      {"radius not above the tolerance", 0.5, 90, 0.5, 3},
      {"half of radius 3 without tolerance: one step per unit", 3, 180, 0, 10},
      {"half of radius 1000 without tolerance is capped too", 1000, 180, 0, 271},
      {"a negative tolerance counts as none", 3, 180, -1, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ARC3 arc(OnCircle(c.r, 0), OnCircle(c.r, c.sweepDeg / 2), OnCircle(c.r, c.sweepDeg));
    std::vector<PT> pts;
    DivideArc3(arc, pts, c.tol);
    ASSERT_EQ(pts.size(), c.points);
    // from the first defining point to the last, every point on the arc
    EXPECT_NEAR(pts.front().Dist(arc.P1()), 0, 1e-6 * c.r);
    EXPECT_NEAR(pts.back().Dist(arc.P3()), 0, 1e-6 * c.r);
    // The allowed error is scaled by the radius, since rounding at 1e6 is far coarser than at 0.5.
    for (const PT& p : pts) EXPECT_NEAR(std::hypot(p.x, p.y), c.r, 1e-6 * c.r);
  }
}

TEST(DivideArc3, RunsFromTheFirstPointWhicheverWayTheArcTurns) {
  for (double dir : {1.0, -1.0}) {
    const ARC3 arc(OnCircle(100, 0), OnCircle(100, dir * 45), OnCircle(100, dir * 90));
    std::vector<PT> pts;
    DivideArc3(arc, pts, 0.5);
    ASSERT_EQ(pts.size(), 17u) << dir;
    EXPECT_NEAR(pts.front().Dist(OnCircle(100, 0)), 0, 1e-6);
    // The second point reveals the direction: 90 / 16 = 5.625 degrees from the start, on the side
    // of dir. The end points alone would not show a wrong turn in between.
    EXPECT_NEAR(pts[1].Dist(OnCircle(100, dir * 90.0 / 16)), 0, 1e-6) << dir;
    EXPECT_NEAR(pts.back().Dist(OnCircle(100, dir * 90)), 0, 1e-6);
  }
  std::vector<PT> none;
  DivideArc3(ARC3(PT(0, 0), PT(1, 1), PT(2, 2)), none, 0.5);
  EXPECT_TRUE(none.empty()) << "points on one line make no arc";
}

TEST(ExpandPolyArcs, PolygonsGiveTheirVerticesAndArcPointsOnce) {
  // In a vertex list the marker stands between an arc's start and its middle point, and the end
  // follows. tiny lies 1e-8 from a, below the 1e-07 at which points count as the same.
  const PT a = OnCircle(100, 0), b = OnCircle(100, 45), c = OnCircle(100, 90), m = POLY::ArcMark();
  const PT far(300, 300), tiny(100 + 1e-8, 0);
  struct Case {
    const char* what;
    std::vector<PT> src;
    int points;  // -1: null
    PT first, last;
  } cases[] = {
      {"A M B C: A, the arc, C", {a, m, b, c}, 17, a, c},
      {"the arc then a straight side", {a, m, b, c, far}, 18, a, far},
      {"marker at n - 2 closes back to the first vertex", {a, c, m, b}, 18, a, a},
      {"a leading marker is passed over", {m, a, c, far}, 3, a, far},
      {"a trailing marker is passed over", {a, c, far, m}, 3, a, far},
      {"two markers in a row are passed over", {a, m, m, c, far}, 3, a, far},
      {"an arc whose end is a marker is passed over", {a, m, b, m, far, c}, 0, a, c},
      {"points closer than 1e-07 appear once", {a, tiny, c, far}, 3, a, far},
      {"an invalid arc adds nothing, its neighbours stay", {PT(0, 0), m, PT(1, 1), PT(2, 2), far}, 3, PT(0, 0), far},
      {"two points are no polygon", {a, c}, -1, a, a},
      {"repetitions that leave two points are no polygon", {a, tiny, c}, -1, a, a},
      {"one vertex", {a}, -1, a, a},
      {"nothing", {}, -1, a, a},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const POLY src = Make(k.src);
    std::unique_ptr<POLY> out(ExpandPolyArcs(src, 0.5));
    if (k.points < 0) {
      EXPECT_EQ(out, nullptr);
      continue;
    }
    ASSERT_NE(out, nullptr);
    // A count of 0 in the table means that the number of points is left open; the checks on the
    // ends and the spacing below still apply.
    if (k.points > 0) {
      EXPECT_EQ(out->GetNum(), k.points);
    }
    // The first vertex is copied and must match exactly, whereas the last may be a computed arc
    // point and is compared within a tolerance.
    EXPECT_EQ((*out)[0], k.first);
    EXPECT_NEAR((*out)[out->GetNum() - 1].Dist(k.last), 0, 1e-6);
    EXPECT_FALSE(out->IsWithArc());
    for (int i = 1; i < out->GetNum(); ++i) EXPECT_GT((*out)[i].Dist((*out)[i - 1]), 1e-07) << i;
    EXPECT_EQ(src, Make(k.src)) << "the source is not changed";
  }
  // the closing arc runs from c through b back to a, the first vertex
  std::unique_ptr<POLY> closing(ExpandPolyArcs(Make({a, c, m, b}), 0.5));
  ASSERT_NE(closing, nullptr);
  // a comes first, then the 17 points of the arc from c to a, 18 in all, so c is at index 1.
  EXPECT_EQ((*closing)[1], c);
  for (int i = 1; i < closing->GetNum() - 1; ++i) EXPECT_NEAR(std::hypot((*closing)[i].x, (*closing)[i].y), 100, 1e-6);
}

TEST(ExpandPolyArcs, MorePointsThanAPolygonHoldsGiveNone) {
  // 150 arcs of nearly a full turn each: 539 points apiece
  POLY src(3 * 150 + 1);
  for (int k = 0; k < 150; ++k) {
    // Starts alternate between 0 and 359 degrees, so each arc runs through 180 to the next one's
    // start, forward and then back. With joints shared that makes 150 * 538 + 1 = 80701 points,
    // more than the 65535 an unsigned short count can hold.
    src.Add(OnCircle(1000, k % 2 ? 359 : 0));
    src.AddArc(OnCircle(1000, 180));
  }
  src.Add(OnCircle(1000, 0));
  EXPECT_EQ(ExpandPolyArcs(src, 1e-6), nullptr);
}

}  // namespace
