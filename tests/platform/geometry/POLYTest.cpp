#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "geometry/ARC.h"
#include "geometry/ARC3.h"
#include "geometry/ARCP.h"
#include "geometry/CRCL.h"
#include "geometry/GeoFunc.h"
#include "geometry/MTRX.h"
#include "geometry/POLY.h"

namespace {

uint64_t Bits(double v) {
  uint64_t u;
  std::memcpy(&u, &v, 8);
  return u;
}

TEST(POLYArcMarker, MarkerAndThroughPointRoundTrip) {
  // a parcel side that is an arc: from A to C with radius 10, stored as A, marker, middle, C
  const PT A(0, 0, 1.0), C(10, 0, 1.0);
  const ARC arc(A, C, 10.0, true, true);
  ASSERT_TRUE(arc.IsOK());
  POLY p(7);
  ASSERT_TRUE(p.Add(A));
  ASSERT_TRUE(p.AddArc(arc.GetCenterPt()));
  ASSERT_TRUE(p.Add(C));
  ASSERT_TRUE(p.Add(PT(10, 10, 1.0)));
  ASSERT_EQ(p.GetNum(), 5);
  EXPECT_EQ(Bits(p[1].x), 0xD4B249AD2594C37Dull);
  EXPECT_TRUE(p.IsWithArc());

  // copies keep the marker; the three points give back the arc
  for (const POLY& q : {POLY(p), [&] {
                          POLY t;
                          t = p;
                          return t;
                        }()}) {
    ASSERT_EQ(q, p);
    ASSERT_TRUE(POLY::IsArcMark(q[1]));
    const ARC3 back(q[0], q[2], q[3]);
    ASSERT_TRUE(back.IsOK());
    EXPECT_NEAR(back.Cp().x, arc.Cp().x, 1e-9);
    EXPECT_NEAR(back.Cp().y, arc.Cp().y, 1e-9);
    EXPECT_NEAR(back.R(), 10.0, 1e-9);
    EXPECT_EQ(q[2].z, 1.0);
  }

  // a transformed copy still holds the same arc, transformed
  POLY moved = p;
  MTRX m;
  m.Turn(0.4).Move(500, -20);
  moved.Transform(m);
  ASSERT_TRUE(POLY::IsArcMark(moved[1]));
  const ARC3 t(moved[0], moved[2], moved[3]);
  const PT cp = m.XY(arc.Cp());
  EXPECT_NEAR(t.Cp().x, cp.x, 1e-9);
  EXPECT_NEAR(t.Cp().y, cp.y, 1e-9);
  EXPECT_NEAR(t.R(), 10.0, 1e-9);

  std::vector<POLY_EDGE> edges;
  p.GetEdges(edges, TRUE);
  ASSERT_EQ(edges.size(), 3u);  // the arc, the straight side, the closing side
  EXPECT_TRUE(edges[0].arc);
  EXPECT_EQ(edges[0].m, p[2]);
  EXPECT_FALSE(edges[1].arc);
}

TEST(POLYArcMarker, MarkerBeforeTheLastPointClosesTheFigure) {
  POLY p(5);
  p.Add(PT(0, 0));
  p.Add(PT(10, 0));
  p.AddArc(PT(5, 5));
  std::vector<POLY_EDGE> edges;
  p.GetEdges(edges, FALSE);
  ASSERT_EQ(edges.size(), 2u);
  EXPECT_TRUE(edges[1].arc);
  EXPECT_EQ(edges[1].a, PT(10, 0));
  EXPECT_EQ(edges[1].b, PT(0, 0));
  // the closing half circle round (5, 0) reaches y = 5
  const RECTX r = p.GetRectPlygn();
  EXPECT_NEAR(r.y2, 5.0, 1e-9);
  EXPECT_NEAR(r.y1, 0.0, 1e-9);
  EXPECT_NEAR(r.x1, 0.0, 1e-9);
}

TEST(POLYArcMarker, RectangleTakesTheBulge) {
  POLY p(4);
  p.Add(PT(0, 0));
  p.AddArc(PT(5, 5));  // half circle over (0,0)-(10,0) with centre (5,0)
  p.Add(PT(10, 0));
  const RECTX r = p.GetRectPlyln();
  EXPECT_NEAR(r.x1, 0.0, 1e-12);
  EXPECT_NEAR(r.x2, 10.0, 1e-12);
  EXPECT_NEAR(r.y1, 0.0, 1e-12);
  EXPECT_NEAR(r.y2, 5.0, 1e-12);
  EXPECT_TRUE(POLY().GetRectPlyln().IsEmpty());
}

TEST(POLYArcMarker, MarkersOnlyAfterAnOrdinaryVertex) {
  POLY p(6);
  EXPECT_FALSE(p.AddArc(PT(1, 1)));  // never at index 0
  p.Add(PT(0, 0));
  EXPECT_TRUE(p.AddArc(PT(1, 1)));
  EXPECT_FALSE(p.AddArc(PT(2, 2)));  // the arc needs its end vertex first
  p.Add(PT(2, 0));
  p.Add(PT(3, 0));
  EXPECT_FALSE(p.AddArc(PT(4, 4)));  // no room for both
  EXPECT_EQ(p.GetNum(), 5);
}

TEST(POLY, CapacityIsFixed) {
  POLY p(2);
  EXPECT_TRUE(p.Add(PT(1, 1)));
  EXPECT_TRUE(p.Add(PT(2, 2)));
  EXPECT_FALSE(p.Add(PT(3, 3)));
  EXPECT_EQ(p.GetNum(), 2);
  EXPECT_EQ(p.GetMax(), 2);
  POLY moved = std::move(p);
  EXPECT_EQ(moved.GetNum(), 2);
  EXPECT_EQ(p.GetNum(), 0);
  EXPECT_FALSE(p.Add(PT(1, 1)));
  POLY none;
  EXPECT_FALSE(none.IsWithArc());
  EXPECT_FALSE(none.Add(PT(0, 0)));
}

// the arc from two points in its four forms: from north (10, 0) to east (0, 10), radius 10
TEST(ARC, FourFormsFromTwoPoints) {
  const double h = 7.0710678118654755;
  struct Case {
    bool dir, minor;
    PT cp, mid;
    double sweep;
  } cases[] = {
      {true, true, {0, 0}, {h, h}, f_pi / 2},
      {false, true, {10, 10}, {10 - h, 10 - h}, f_pi / 2},
      {true, false, {10, 10}, {10 + h, 10 + h}, 3 * f_pi / 2},
      {false, false, {0, 0}, {-h, -h}, 3 * f_pi / 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "dir " << c.dir << " minor " << c.minor);
    const ARC a(PT(10, 0), PT(0, 10), 10.0, c.dir, c.minor);
    ASSERT_TRUE(a.IsOK());
    EXPECT_NEAR(a.Cp().x, c.cp.x, 1e-9);
    EXPECT_NEAR(a.Cp().y, c.cp.y, 1e-9);
    EXPECT_NEAR(a.GetCenterPt().x, c.mid.x, 1e-9);
    EXPECT_NEAR(a.GetCenterPt().y, c.mid.y, 1e-9);
    EXPECT_NEAR(a.Sweep(), c.sweep, 1e-12);
    PT p1, p2;
    a.Get2Pt(p1, p2);
    EXPECT_EQ(p1, PT(10, 0));
    EXPECT_EQ(p2, PT(0, 10));
    const ARC3 a3 = a.ToArc3();
    EXPECT_EQ(a3.IsPositive(), c.dir);
    EXPECT_NEAR(a3.Sweep(), c.sweep, 1e-9);
  }
  EXPECT_FALSE(ARC(PT(0, 0), PT(30, 0), 10.0, true, true).IsOK());  // beyond the diameter
  EXPECT_FALSE(ARC(PT(0, 0), PT(0, 0), 10.0, true, true).IsOK());
  EXPECT_FALSE(ARC(PT(0, 0), PT(5, 0), 0.0, true, true).IsOK());
  EXPECT_FALSE(ARC(PT(0, 0), PT(5, 0), -3.0, true, true).IsOK());
  EXPECT_TRUE(ARC(PT(0, 0), PT(20, 0), 10.0, true, true).IsOK());  // a half circle
  EXPECT_TRUE(ARC().GetRect().IsEmpty());
}

TEST(ARC, CrossingsWithCircles) {
  const ARC a(PT(10, 0), PT(0, 10), 10.0, true, true);  // quarter round the origin
  PT pts[2];
  EXPECT_EQ(a.GetCrs(CRCL(PT(10, 10), 10.0), pts), 2);  // at both end points
  EXPECT_EQ(a.GetCrs(CRCL(PT(0, 0), 10.0)), GEO_CRS_SAME);
  EXPECT_EQ(a.GetCrs(CRCL(PT(7.0710678, 7.0710678), 1.0)), 2);
  EXPECT_EQ(a.GetCrs(CRCL(PT(-7.0710678, -7.0710678), 1.0)), 0);  // on the circle, off the arc
  EXPECT_EQ(a.GetCrs(CRCL(PT(100, 100), 1.0)), 0);
  EXPECT_EQ(a.GetCrs(CRCL(PT(20, 0), 10.0), pts), 1);  // touching at (10, 0)
  EXPECT_NEAR(pts[0].x, 10.0, 1e-9);
}

TEST(ARC3, AnglesRunPositiveFromTheParametricStart) {
  // the same quarter both ways: th1 is where the positive sweep begins
  const ARC3 pos(PT(10, 0), PT(7.0710678118654755, 7.0710678118654755), PT(0, 10));
  const ARC3 neg(PT(0, 10), PT(7.0710678118654755, 7.0710678118654755), PT(10, 0));
  for (const ARC3* a : {&pos, &neg}) {
    ASSERT_TRUE(a->IsOK());
    EXPECT_NEAR(a->th1(), 0.0, 1e-12);
    EXPECT_NEAR(a->th2(), f_pi / 2, 1e-12);
    EXPECT_NEAR(a->th2(1), 90.0, 1e-10);
    const ARCP p(*a);
    EXPECT_NEAR(p.Sp().x, 10.0, 1e-12);
    EXPECT_NEAR(p.Ep().y, 10.0, 1e-12);
    EXPECT_NEAR(p.Sp(2.0).x, 12.0, 1e-12);
    // turning the start point about the centre by the sweep reaches the end point
    const PT e = p.Sp().Turn(p.cp, a->Sweep());
    EXPECT_NEAR(e.x, p.Ep().x, 1e-12);
    EXPECT_NEAR(e.y, p.Ep().y, 1e-12);
    const PT half = p.Sp().Turn(p.cp, a->Sweep() / 2);
    EXPECT_NEAR(half.Dist(a->P2()), 0.0, 1e-12);
  }
  EXPECT_TRUE(pos.IsPositive());
  EXPECT_FALSE(neg.IsPositive());
  EXPECT_FALSE(ARC3(PT(0, 0), PT(1, 1), PT(2, 2)).IsOK());  // on one line
  EXPECT_FALSE(ARC3(PT(0, 0), PT(0, 0), PT(2, 2)).IsOK());
  ARC3 r;
  r.Pt(PT(0, 0), PT(5, 5), PT(10, 0));
  EXPECT_NEAR(r.R(), 5.0, 1e-12);
}

}  // namespace
