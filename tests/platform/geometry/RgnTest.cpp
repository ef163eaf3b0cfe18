#include <gtest/gtest.h>

#include <vector>

#include "geometry/F_PLYGN_RGN.h"
#include "geometry/GeoFunc.h"
#include "geometry/POLY.h"

namespace {

POLY Make(std::initializer_list<PT> pts) {
  POLY p(static_cast<unsigned short>(pts.size()));
  for (const PT& q : pts) p.Add(q);
  return p;
}

// a U: the notch 10 < x < 20, 10 < y <= 30 is outside
POLY U() { return Make({{0, 0}, {30, 0}, {30, 30}, {20, 30}, {20, 10}, {10, 10}, {10, 30}, {0, 30}}); }

// a square whose side x = 10 bulges out to x = 15 as an arc
POLY Bulged() {
  POLY p(6);
  p.Add(PT(0, 0));
  p.Add(PT(10, 0));
  p.AddArc(PT(15, 5));
  p.Add(PT(10, 10));
  p.Add(PT(0, 10));
  return p;
}

// a square whose side x = 10 is cut in by an arc through (7, 5)
POLY Dented() {
  POLY p(6);
  p.Add(PT(0, 0));
  p.Add(PT(10, 0));
  p.AddArc(PT(7, 5));
  p.Add(PT(10, 10));
  p.Add(PT(0, 10));
  return p;
}

// a triangle closed by an arc from its last vertex through (-5, 5) back to the first
POLY ClosedByArc() {
  POLY p(5);
  p.Add(PT(0, 0));
  p.Add(PT(10, 0));
  p.Add(PT(0, 10));
  p.AddArc(PT(-5, 5));
  return p;
}

TEST(PtInPolygon, Table) {
  struct Case {
    const char* what;
    POLY poly;
    PT p;
    int want;
  } cases[] = {
      {"U arm", U(), {5, 20}, 1},
      {"U base", U(), {15, 5}, 1},
      {"U notch", U(), {15, 20}, 0},
      {"U notch floor", U(), {15, 10}, 2},
      {"U vertex", U(), {0, 0}, 2},
      {"U far", U(), {40, 5}, 0},
      {"level with a vertex", U(), {-5, 10}, 0},
      {"bulge inside", Bulged(), {13, 5}, 1},
      {"beyond the bulge", Bulged(), {16, 5}, 0},
      {"on the bulge", Bulged(), {15, 5}, 2},
      {"square body", Bulged(), {5, 5}, 1},
      {"in front of the dent", Dented(), {6, 5}, 1},
      {"in the dent", Dented(), {9, 5}, 0},
      {"closing arc inside", ClosedByArc(), {-3, 5}, 1},
      {"closing arc outside", ClosedByArc(), {-6, 5}, 0},
      {"two points", Make({{0, 0}, {10, 10}}), {5, 5}, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(PtInPolygon(c.p, c.poly), c.want) << c.what;
}

std::vector<LN> Clip(const POLY& poly, const LN& ln) {
  F_PLYGN_RGN rgn(poly);
  rgn.SetLn(ln);
  const int n = rgn.SetCrsPt();
  std::vector<LN> out;
  for (int i = 0; i < n; ++i) {
    LN piece;
    EXPECT_TRUE(rgn.ClipLn(i, piece));
    out.push_back(piece);
  }
  LN none;
  EXPECT_FALSE(rgn.ClipLn(n, none));
  return out;
}

void ExpectPieces(const std::vector<LN>& got, const std::vector<LN>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].sp.x, want[i].sp.x, 1e-9) << i;
    EXPECT_NEAR(got[i].sp.y, want[i].sp.y, 1e-9) << i;
    EXPECT_NEAR(got[i].ep.x, want[i].ep.x, 1e-9) << i;
    EXPECT_NEAR(got[i].ep.y, want[i].ep.y, 1e-9) << i;
  }
}

TEST(F_PLYGN_RGN, SegmentAcrossAConcavePolygon) {
  // across both arms of the U and over the notch
  ExpectPieces(Clip(U(), LN(-5, 20, 35, 20)), {LN(0, 20, 10, 20), LN(20, 20, 30, 20)});
  // the other way round: pieces in order from the line's start
  ExpectPieces(Clip(U(), LN(35, 20, -5, 20)), {LN(30, 20, 20, 20), LN(10, 20, 0, 20)});
  // starting inside, leaving through the notch corner and coming back
  ExpectPieces(Clip(U(), LN(5, 5, 25, 25)), {LN(5, 5, 10, 10), LN(20, 20, 25, 25)});
  // through the base only: one piece, vertices on the way do not split it
  ExpectPieces(Clip(U(), LN(-5, 5, 35, 5)), {LN(0, 5, 30, 5)});
  // wholly outside and wholly inside
  EXPECT_TRUE(Clip(U(), LN(40, 0, 50, 10)).empty());
  EXPECT_TRUE(Clip(U(), LN(12, 15, 18, 25)).empty());
  ExpectPieces(Clip(U(), LN(1, 1, 29, 2)), {LN(1, 1, 29, 2)});
}

TEST(F_PLYGN_RGN, ArcSidesClipAtTheArc) {
  ExpectPieces(Clip(Bulged(), LN(-5, 5, 20, 5)), {LN(0, 5, 15, 5)});
  ExpectPieces(Clip(Dented(), LN(-5, 5, 20, 5)), {LN(0, 5, 7, 5)});
  // the label line of a parcel: its middle point lies inside
  const auto pieces = Clip(U(), LN(-1, 15, 31, 15));
  ASSERT_FALSE(pieces.empty());
  EXPECT_EQ(PtInPolygon(pieces[0].MidPt(), U()), 1);
}

}  // namespace
