/*
 * Checks the rectangle type: when it counts as empty, how it grows, intersects and unites, and how
 * it turns into a polygon. Emptiness depends on x alone, and an empty rectangle is the neutral
 * start for unions, so bounds can be gathered from points one by one. Borders belong to the
 * rectangle, so touching ones intersect.
 */
#include <gtest/gtest.h>

#include "geometry/LN.h"
#include "geometry/POLY.h"
#include "geometry/RECTX.h"

namespace {

TEST(RECTX, Emptiness) {
  EXPECT_TRUE(RECTX::Empty().IsEmpty());
  EXPECT_TRUE(RECTX(1, 0, 0, 5).IsEmpty());   // x1 > x2
  EXPECT_FALSE(RECTX(0, 5, 1, 0).IsEmpty());  // only x decides
  EXPECT_FALSE(RECTX().IsEmpty());            // a point at the origin
  RECTX e = RECTX::Empty();
  // Growing by a margin must not turn an empty rectangle into a real one.
  e.Enlarge(10);
  EXPECT_TRUE(e.IsEmpty());
  RECTX s(5, 6, 1, 2);
  s.Sort();
  EXPECT_EQ(s, RECTX(1, 2, 5, 6));
  EXPECT_FALSE(s.IsEmpty());
  RECTX g = RECTX::Empty();
  // The first point replaces the empty state completely; the origin does not creep in.
  g |= PT(3, 4);
  EXPECT_EQ(g, RECTX(3, 4, 3, 4));
  g |= PT(-1, 10);
  EXPECT_EQ(g, RECTX(-1, 4, 3, 10));
}

TEST(RECTX, IntersectionsAndUnions) {
  const RECTX E = RECTX::Empty();
  struct Case {
    const char* what;
    RECTX a, b;
    BOOL test;
    RECTX andR;  // Empty() when they have nothing in common
    RECTX orR;
  } cases[] = {
      {"overlap", {0, 0, 10, 10}, {5, 5, 15, 15}, TRUE, {5, 5, 10, 10}, {0, 0, 15, 15}},
      {"inside", {0, 0, 10, 10}, {2, 3, 4, 5}, TRUE, {2, 3, 4, 5}, {0, 0, 10, 10}},
      {"touching edge", {0, 0, 10, 10}, {10, 0, 20, 10}, TRUE, {10, 0, 10, 10}, {0, 0, 20, 10}},
      {"touching corner", {0, 0, 10, 10}, {10, 10, 20, 20}, TRUE, {10, 10, 10, 10}, {0, 0, 20, 20}},
      {"apart in x", {0, 0, 10, 10}, {11, 0, 20, 10}, FALSE, E, {0, 0, 20, 10}},
      {"apart in y only", {0, 0, 10, 10}, {0, 11, 10, 20}, FALSE, E, {0, 0, 10, 20}},
      {"empty second", {0, 0, 10, 10}, E, FALSE, E, {0, 0, 10, 10}},
      {"empty first", E, {0, 0, 10, 10}, FALSE, E, {0, 0, 10, 10}},
      {"both empty", E, E, FALSE, E, E},
      {"unsorted empty", {0, 0, 10, 10}, {8, 2, 3, 9}, FALSE, E, {0, 0, 10, 10}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The test is symmetric, so both orders are tried.
    EXPECT_EQ(c.a.Test(c.b), c.test);
    EXPECT_EQ(c.b.Test(c.a), c.test);
    RECTX a = c.a;
    // And changes its left operand in place. With nothing in common it returns FALSE and must
    // leave exactly Empty(), even for rectangles apart in y only, whose x range would still look
    // valid.
    EXPECT_EQ(a.And(c.b), c.andR.IsEmpty() ? FALSE : TRUE);
    EXPECT_EQ(a, c.andR);
    RECTX u = c.a;
    u |= c.b;
    EXPECT_EQ(u, c.orR);
  }
}

TEST(RECTX, EnlargeRoughCrossAndPolygon) {
  RECTX r(0, 0, 10, 20);
  r.Enlarge(10);
  EXPECT_EQ(r, RECTX(-10, -10, 20, 30));
  r.Enlarge(1, 2);
  EXPECT_EQ(r, RECTX(-11, -12, 21, 32));

  const RECTX box(0, 0, 10, 10);
  EXPECT_TRUE(box.IsCrsRough(LN(-5, 5, 15, 5)));
  EXPECT_TRUE(box.IsCrsRough(LN(2, 2, 3, 3)));
  // The line starts at x = 11, beyond the right side at 10.
  EXPECT_FALSE(box.IsCrsRough(LN(11, -5, 20, 20)));
  EXPECT_TRUE(box.IsCrsRough(LN(-5, 12, 12, -5)));  // rough: the box of the line overlaps

  POLY p;
  RECTX(1, 2, 3, 4).GetPlygn(p);
  // Four corners plus the first one repeated, so the ring is closed.
  ASSERT_EQ(p.GetNum(), 5);
  const PT want[5] = {{1, 2}, {3, 2}, {3, 4}, {1, 4}, {1, 2}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(p[i].x, want[i].x);
    EXPECT_EQ(p[i].y, want[i].y);
  }
  // This overload allocates the polygon and the caller must delete it.
  POLY* q = RECTX(1, 2, 3, 4).GetPlygn();
  EXPECT_EQ(*q, p);
  delete q;
}

}  // namespace
