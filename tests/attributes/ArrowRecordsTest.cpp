/*
 * Checks the fixed-size byte images of the arrow and dimension records, and their equality and
 * reset. ImageOf turns a record into its image, which is compared with bytes laid out by hand
 * through the B builder or fed to SetImage on a second record. Expected arrow sizes come from
 * ArwRatioToSize, so they follow the same ratio table as the records' defaults.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "attributes/ARCDIMINFO.h"
#include "attributes/ARROWINFO.h"
#include "attributes/ARROWLNINFO.h"
#include "attributes/DIMPARAM.h"
#include "suite/ArwRatio.h"
#include "ZskTestUtil.h"

using zsktest::B;
using zsktest::Bytes;

// The caller of GetImage supplies the buffer, so it is sized from the record's own ImageSize
// first.
template <class R>
static Bytes ImageOf(const R& r) {
  Bytes b(R::ImageSize);
  r.GetImage(b.data());
  return b;
}

TEST(ArrowRecords, DefaultImagesAreThePackedLayout) {
  EXPECT_EQ(ImageOf(ARROWLNINFO()), B().i32(-1).f64(ArwRatioToSize(-1, 1.0)).bytes());

  const Bytes dim = B().f64(0.75).f64(0.5).f64(0.75).f64(0.3).f64(1.0);
  // The sum is 4 + 4 + 1 + 4 + 8 + 4 + 40 = 65 bytes; alignment padding anywhere would change it.
  EXPECT_EQ(ImageOf(ARROWINFO()),
            B().u8(0).u8(0).u8(0).u8(0).u32(0).u8(0).i32(8).f64(ArwRatioToSize(8, 1.0)).u32(0).raw(dim).bytes());
  EXPECT_EQ(ImageOf(ARROWINFO()).size(), 65u);

  EXPECT_EQ(ImageOf(ARCDIMINFO()), B().u8(0)
                                       .u8(0)
                                       .u8(0)
                                       .u8(0)
                                       .u32(0)
                                       .i32(8)
                                       .f64(ArwRatioToSize(8, 1.0))
                                       .i32(8)
                                       .f64(ArwRatioToSize(8, 1.0))
                                       .f64(6.0)
                                       .f64(1.0)
                                       .bytes());
}

TEST(ArrowRecords, ImageRoundTripKeepsEveryField) {
  ARROWINFO a;
  a.Byte1 = 1;
  a.Byte2 = 2;
  a.Byte3 = 3;
  a.Byte4 = 4;
  a.Value1 = 0xA1B2C3D4;
  a.Byte5 = 5;
  a.ArrowKind = -7;
  a.ArrowSize = 2.25;
  a.Value2 = 77;
  a.DimParam.Param1 = 9;
  a.DimParam.Param5 = -1.5;
  const Bytes img = ImageOf(a);
  // Value1 is stored low byte first at offset 4, and Byte5 follows directly at offset 8.
  EXPECT_EQ(Bytes(img.begin(), img.begin() + 9), (Bytes{1, 2, 3, 4, 0xD4, 0xC3, 0xB2, 0xA1, 5}));
  ARROWINFO b;
  b.SetImage(img.data());
  EXPECT_TRUE(a == b);

  ARCDIMINFO c;
  c.ArrowKind2 = 3;
  c.ArrowSize2 = 0.5;
  c.Value3 = 4;
  ARCDIMINFO d;
  d.SetImage(ImageOf(c).data());
  EXPECT_TRUE(c == d);
}

TEST(ArrowRecords, EqualityIsByValueWithExactDoubles) {
  ARROWLNINFO a, b;
  EXPECT_TRUE(a == b);
  b.ArrowSize = ArwRatioToSize(-1, 1.0);
  EXPECT_TRUE(a == b);
  // NaN is unequal to itself, so two records with the same NaN differ; a comparison of raw bytes
  // would call them equal.
  b.ArrowSize = NAN;
  a.ArrowSize = NAN;
  EXPECT_FALSE(a == b);
  EXPECT_TRUE(a != b);

  ARROWINFO x, y;
  // The default is 0.3, so a small difference inside the nested record is enough.
  y.DimParam.Param4 = 0.31;
  EXPECT_FALSE(x == y);
  y = x;
  EXPECT_TRUE(x == y);
  y.Byte4 = 1;
  EXPECT_TRUE(x != y);

  ARCDIMINFO p, q;
  q.Value2 = 6.5;
  EXPECT_TRUE(p != q);
}

TEST(ArrowRecords, InitRestoresDefaults) {
  ARROWINFO a;
  a.ArrowKind = 2;
  // A change inside the nested record as well, so Init has to reach into DimParam and not just the
  // outer fields.
  a.DimParam.Param2 = 8;
  a.Init();
  EXPECT_TRUE(a == ARROWINFO());
  DIMPARAM d;
  EXPECT_EQ(d.Param4, 0.3);
}
