// The element collector: extents measured, sheet copies kept in order with the matrix.
#include <gtest/gtest.h>

#include "dem/DEM.h"
#include "dem/DEMELM.h"
#include "dem/SvyTuf.h"

namespace {

// The collector made without sheet arguments measures what it is given and keeps no elements.
TEST(SvyTuf, ExtentGrowsByEveryElement) {
  DEM dem;
  SvyTuf tuf;
  EXPECT_FALSE(tuf.IsSheet());
  EXPECT_TRUE(tuf.GetMinMax().IsEmpty());
  DELM_LN ln(&dem);
  ln.SetLn(LN(PT(1, 2), PT(5, -3)));
  // The line alone gives (1, -3)-(5, 2), its ends sorted on each axis; the point at (-4, 7) then
  // moves x1 and y2.
  tuf.MinMaxPut(&ln);
  DELM_PT pt(&dem);
  pt.SetPt(PT(-4, 7));
  tuf.MinMaxPut(&pt);
  tuf.MinMaxPut(nullptr);
  const RECTX& r = tuf.GetMinMax();
  EXPECT_DOUBLE_EQ(r.x1, -4);
  EXPECT_DOUBLE_EQ(r.y1, -3);
  EXPECT_DOUBLE_EQ(r.x2, 5);
  EXPECT_DOUBLE_EQ(r.y2, 7);
  EXPECT_TRUE(tuf.GetElms().empty());
}

TEST(SvyTuf, SheetKeepsCopiesInOrderWithItsMatrix) {
  DEM dem;
  double origin[2] = {100, 200};
  SvyTuf tuf(3, 500, 0, origin, nullptr, "S");
  EXPECT_TRUE(tuf.IsSheet());
  // north up, 1 m = 2 mm, the origin point on the sheet's origin
  PT p = tuf.UPMtrx().XY(PT(110, 205));
  // The point is 10 on in x and 5 on in y from the origin, 20 mm and 10 mm at 1:500, and the axes
  // change places: the x offset becomes the sheet's y.
  EXPECT_NEAR(p.x, 10, 1e-9);
  EXPECT_NEAR(p.y, 20, 1e-9);
  {
    // The elements die with this block, so the checks after it read the collector's own copies.
    DELM_LN ln(&dem);
    ln.SetLn(LN(PT(1, 2), PT(3, 4)));
    ln.Pen(7);
    ln.LnStyle(2);
    tuf.Append(&ln);
    DELM_STR s(&dem);
    DEM_STRDATA d;
    d.text = "A";
    s.SetStr(d);
    tuf.Append(&s);
    DELM_SYM sym(&dem);
    sym.SetPt1Org(4, PT(9, 9), 0, 0.5, 0, false);
    sym.HollowSw(1);
    tuf.AppendSym(&sym);
    tuf.Append(&sym);  // a symbol goes through AppendSym only
  }
  ASSERT_EQ(tuf.GetElms().size(), 3u);
  const SvyTufElm& a = tuf.GetElms()[0];
  EXPECT_EQ(a.bKind, DELM_KIND_LN);
  EXPECT_EQ(a.wPen, 7);
  EXPECT_EQ(a.bStyle, 2);
  EXPECT_EQ(a.pt2, PT(3, 4));
  EXPECT_EQ(std::string(tuf.GetElms()[1].str.text), "A");
  EXPECT_EQ(tuf.GetElms()[2].ulPartsNo, 4u);
  EXPECT_DOUBLE_EQ(tuf.GetElms()[2].dValue, 0.5);
  EXPECT_TRUE(tuf.GetElms()[2].bHollow);
  MTRX given;
  given.Zoom(3);
  SvyTuf own(0, 0, 0, nullptr, &given, "");
  // A matrix handed in is used as it is, so the zero scale and null origin beside it do not
  // matter.
  EXPECT_EQ(own.UPMtrx(), given);
  own.SaveRect(4);
  EXPECT_EQ(own.GetSaveRect(), 4);
}

}  // namespace
