/*
 * Checks the 3x3 plane transform: building it by chained steps, inverting, multiplying, scaling
 * lengths, applying it to points and polygons, and storing it as bytes. Make supplies eight
 * numbered matrices, from the identity to long mixed chains, and several tests loop over them so
 * that one set of kinds covers inverse, product and storage. Chained calls and products both apply
 * the left-hand step first.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

#include "geometry/GeoFunc.h"
#include "geometry/MTRX.h"
#include "geometry/POLY.h"

namespace {

void ExpectIdentity(const MTRX& m, double tol) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(m.m[i][j], i == j ? 1.0 : 0.0, tol) << i << "," << j;
}

// Kinds 1 to 5 use one operation each, 6 and 7 mix several. An unlisted k yields the identity, so
// the loops up to 8 must grow together with this switch.
MTRX Make(int k) {
  MTRX m;
  switch (k) {
    case 0: break;
    case 1: m.Move(120.5, -33.25); break;
    case 2: m.Zoom(4.0); break;
    case 3: m.Scale(2.0, 0.5); break;
    case 4: m.Turn(0.7); break;
    case 5: m.Axis(); break;
    case 6: m.Move(-51000.0, -12000.0).Zoom(2.0).Turn(-1.2).Axis().Move(210.0, 148.5); break;
    case 7: m.Scale(3.0, 7.0).Turn(2.5).Move(1e5, -2e5).Axis(); break;
  }
  return m;
}

TEST(MTRX, InverseUndoesEveryKind) {
  const std::vector<PT> pts = {{0, 0}, {1, 2}, {-51000.5, 12000.25}, {1e5, -3e4}};
  for (int k = 0; k < 8; ++k) {
    SCOPED_TRACE(k);
    const MTRX m = Make(k);
    const MTRX inv = ~m;
    ExpectIdentity(m * inv, 1e-9);
    ExpectIdentity(inv * m, 1e-9);
    for (const PT& p : pts) {
      const PT q = inv.XY(m.XY(p));
      EXPECT_NEAR(q.x, p.x, 1e-7);
      EXPECT_NEAR(q.y, p.y, 1e-7);
    }
  }
}

TEST(MTRX, ProductIsFirstThenSecond) {
  const PT p(3.0, -4.0, 9.0);
  for (int a = 0; a < 8; ++a)
    for (int b = 0; b < 8; ++b) {
      const MTRX A = Make(a), B = Make(b);
      const PT viaProduct = (A * B).XY(p);
      const PT stepwise = B.XY(A.XY(p));
      EXPECT_NEAR(viaProduct.x, stepwise.x, 1e-6) << a << " then " << b;
      EXPECT_NEAR(viaProduct.y, stepwise.y, 1e-6) << a << " then " << b;
      EXPECT_EQ(viaProduct.z, 9.0);
    }
  // Move then Zoom is not Zoom then Move
  MTRX mz, zm;
  // The origin goes to 1 and then to 2 in the first chain, but stays at 0 and then goes to 1 in
  // the second.
  mz.Move(1, 0).Zoom(2);
  zm.Zoom(2).Move(1, 0);
  EXPECT_EQ(mz.XY(PT(0, 0)).x, 2.0);
  EXPECT_EQ(zm.XY(PT(0, 0)).x, 1.0);
}

TEST(MTRX, DivisionChainMapsMetresToPaperMillimetres) {
  // real origin (1000, 2000) at paper (100, 50), scale 1:500
  MTRX m;
  // The point (1010, 2005) becomes (10, 5), then (20, 10), is swapped by Axis to (10, 20) and ends
  // at (110, 70). Turn(0.0) changes no coordinate but still sets its kind bit, which is checked
  // below.
  m.Move(-1000, -2000).Zoom(1000.0 / 500.0).Turn(0.0).Axis().Move(100, 50);
  const PT p = m.XY(PT(1010, 2005));  // 10 m north, 5 m east
  EXPECT_NEAR(p.x, 110.0, 1e-9);      // 5 m = 10 mm right
  EXPECT_NEAR(p.y, 70.0, 1e-9);       // 10 m = 20 mm up
  EXPECT_NEAR(m.D(1.0), 2.0, 1e-12);
  EXPECT_NEAR((~m).D(2.0), 1.0, 1e-12);
  EXPECT_EQ(m.kind, MTRX_KIND_MOVE | MTRX_KIND_ZOOM | MTRX_KIND_TURN | MTRX_KIND_AXIS);
}

// Kind 3 scales by 2 and 0.5 and is expected to keep lengths at 1, which agrees with the square
// root of 2 × 0.5.
TEST(MTRX, LengthScale) {
  struct Case {
    int k;
    double d;
  } cases[] = {{0, 1.0}, {1, 1.0}, {2, 4.0}, {3, 1.0}, {4, 1.0}, {5, 1.0}, {6, 2.0}};
  for (const auto& c : cases) EXPECT_NEAR(Make(c.k).D(1.0), c.d, 1e-12) << c.k;
}

TEST(MTRX, SingularMatrixHasTheIdentityAsInverse) {
  MTRX m;
  // A zero zoom collapses the plane to a point, so no true inverse exists.
  m.Zoom(0.0);
  EXPECT_FALSE(m.IsRegular());
  EXPECT_TRUE((~m).IsIdentity());
  EXPECT_TRUE(Make(6).IsRegular());
}

TEST(MTRX, TransformsPolygonsButNotArcMarkers) {
  POLY p(4);
  p.Add(PT(0, 0));
  p.AddArc(PT(5, 5));
  p.Add(PT(10, 0));
  MTRX m;
  m.Move(100, 200);
  // The marker at index 1 must stay as it is, because a shifted one would no longer be recognised;
  // the through point at index 2 moves like a vertex.
  m.XY(p);
  EXPECT_EQ(p[0], PT(100, 200));
  EXPECT_TRUE(POLY::IsArcMark(p[1]));
  EXPECT_EQ(p[2], PT(105, 205));
  EXPECT_EQ(p[3], PT(110, 200));
}

// the 74-byte stored form, written out by hand
TEST(MTRXStore, BytesAreNineDoublesThenTheKindWord) {
  MTRX m;
  m.Move(1.5, -2.0);
  BYTE got[MTRX::STORE_SIZE];
  m.ToBytes(got);
  const BYTE one[8] = {0, 0, 0, 0, 0, 0, 0xF0, 0x3F};
  const BYTE zero[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  const BYTE oneHalf[8] = {0, 0, 0, 0, 0, 0, 0xF8, 0x3F};
  const BYTE minusTwo[8] = {0, 0, 0, 0, 0, 0, 0, 0xC0};
  // The move sits in the third row, so points act as row vectors, which is why A * B applies A
  // first.
  const BYTE* rows[9] = {one, zero, zero, zero, one, zero, oneHalf, minusTwo, one};
  std::vector<BYTE> expect;
  for (const BYTE* r : rows) expect.insert(expect.end(), r, r + 8);
  expect.push_back(0x01);  // MTRX_KIND_MOVE, little-endian
  expect.push_back(0x00);
  ASSERT_EQ(expect.size(), 74u);
  EXPECT_EQ(std::vector<BYTE>(got, got + 74), expect);
}

TEST(MTRXStore, RoundTripKeepsEveryBit) {
  for (int k = 0; k < 8; ++k) {
    const MTRX m = Make(k);
    BYTE b[74];
    m.ToBytes(b);
    MTRX r;
    // Start from a different matrix, so that a FromBytes that does nothing is noticed even for the
    // identity.
    r.Zoom(3.0);
    ASSERT_TRUE(r.FromBytes(b, sizeof b));
    EXPECT_EQ(r, m) << k;
    BYTE again[74];
    r.ToBytes(again);
    // Comparing doubles treats 0.0 and -0.0 as equal; comparing bytes does not.
    EXPECT_EQ(std::memcmp(b, again, 74), 0);
  }
}

TEST(MTRXStore, ShortOrBrokenBytesLeaveTheMatrixAlone) {
  BYTE b[74];
  Make(6).ToBytes(b);
  MTRX r;
  r.Zoom(3.0);
  const MTRX before = r;
  EXPECT_FALSE(r.FromBytes(b, 73));
  EXPECT_FALSE(r.FromBytes(nullptr, 74));
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The length is right this time, so the NaN in the fifth double alone must cause the refusal.
  std::memcpy(b + 8 * 4, &nan, 8);
  EXPECT_FALSE(r.FromBytes(b, 74));
  EXPECT_EQ(r, before);
}

}  // namespace
