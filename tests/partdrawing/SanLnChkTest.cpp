// The side filter of a parcel's triangle lines.
#include <gtest/gtest.h>

#include <vector>

#include "partdb/SvyKkData.h"
#include "partdrawing/SanLnChk.h"

namespace {

struct Tri {
  DWORD a, b, c;
};

// The switches of every side as the filter gives them (the quadratic rule of the sides of
// two triangles, the boundary pairs), in side order.
std::vector<int> Sides(const SvyKkData& k, int chk) {
  SanLnChk s(k, chk);
  std::vector<int> out;
  for (int t = 0; t < k.GetT3Cnt(); ++t) {
    DWORD v[3];
    k.GetT3(t, v[0], v[1], v[2]);
    for (int i = 0; i < 3; ++i) out.push_back(s.IsDrawSide(t * 3 + i, v[i], v[(i + 1) % 3]));
  }
  return out;
}

// the rule written out plainly: the slow form the filter must agree with
std::vector<int> Quadratic(const std::vector<Tri>& tris) {
  std::vector<int> sw(tris.size() * 3, 1);
  auto has = [](const Tri& t, DWORD p) { return t.a == p || t.b == p || t.c == p; };
  for (size_t i = 0; i < tris.size(); ++i)
    for (size_t j = i + 1; j < tris.size(); ++j) {
      const DWORD v[3] = {tris[i].a, tris[i].b, tris[i].c};
      for (int s = 0; s < 3; ++s)
        if (has(tris[j], v[s]) && has(tris[j], v[(s + 1) % 3])) sw[i * 3 + s] = 0;
    }
  return sw;
}

SvyKkData Parcel(const std::vector<DWORD>& boundary, const std::vector<Tri>& tris) {
  SvyKkData k;
  for (DWORD a : boundary) k.AppendKk(a);
  for (const Tri& t : tris) k.AppendT3(t.a, t.b, t.c);
  return k;
}

TEST(SanLnChk, SharedSidesAreDrawnOnceByTheLaterTriangle) {
  // a fan over 1 2 3 4 5 from 1: the inner sides 1-3 and 1-4 are shared
  std::vector<Tri> fan = {{1, 2, 3}, {1, 3, 4}, {1, 4, 5}};
  SvyKkData k = Parcel({1, 2, 3, 4, 5}, fan);
  EXPECT_EQ(Sides(k, 0), Quadratic(fan));
  EXPECT_EQ(Sides(k, 0), (std::vector<int>{1, 1, 0, 1, 1, 0, 1, 1, 1}));
  // with the boundary check only the inner sides remain, each once
  EXPECT_EQ(Sides(k, 1), (std::vector<int>{0, 0, 0, 1, 0, 0, 1, 0, 0}));
}

TEST(SanLnChk, AgreesWithThePairwiseRuleOnDegenerateTriangles) {
  const std::vector<std::vector<Tri>> sets = {
      {{1, 1, 2}, {2, 1, 3}, {1, 2, 2}},
      {{5, 6, 7}, {7, 6, 5}, {5, 6, 7}},
      {{1, 2, 3}, {4, 4, 4}, {3, 4, 1}, {2, 1, 9}},
  };
  for (const auto& tris : sets) EXPECT_EQ(Sides(Parcel({}, tris), 0), Quadratic(tris));
}

TEST(SanLnChk, BoundaryCheckSparesArcsAndTheOpenEnd) {
  std::vector<Tri> tris = {{1, 2, 3}, {1, 3, 4}};
  SvyKkData k = Parcel({1, 2, 3, 4}, tris);
  ASSERT_TRUE(k.SetKkArc(1, CSvyKkArc(10.0, 0)));  // the side 2-3 is an arc
  SanLnChk closed(k, 1);
  EXPECT_EQ(closed.IsDrawSide(0, 1, 2), 0);
  EXPECT_EQ(closed.IsDrawSide(1, 2, 3), 1);  // along the arc
  EXPECT_EQ(closed.IsDrawSide(5, 4, 1), 0);  // the closing side 4-1
  EXPECT_EQ(closed.IsDrawSide(6, 1, 5), 0);  // beyond the switches
  EXPECT_EQ(closed.IsDrawSide(-1, 7, 8), 0);
  ASSERT_TRUE(k.Set_Cls0Opn1(1));
  SanLnChk open(k, 1);
  EXPECT_EQ(open.IsDrawSide(5, 4, 1), 1);  // no closing side on an open outline
  EXPECT_EQ(open.IsDrawSide(0, 2, 1), 0);  // either direction
  SvyKkData one = Parcel({1}, tris);
  EXPECT_EQ(SanLnChk(one, 1).GetPairCount(), 0);
}

}  // namespace
