// The drawing objects: when the conditions show them, the attributes they hand the draw data,
// text and mark sizes, the paint of polygons and the distances of closed figures and texts.
#include "partdrawing/TPartzuObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "documents/TamrelApi_PzAdjustExSize.h"
#include "frame/PzDispValues.h"
#include "partdrawing/PARTPRINTJKN.h"
#include "partdrawing/SVYPZJKN.h"
#include "partdrawing/TPartzuObjectARC.h"
#include "partdrawing/TPartzuObjectLN.h"
#include "partdrawing/TPartzuObjectPOLY.h"
#include "partdrawing/TPartzuObjectPT.h"
#include "partdrawing/TPartzuObjectSTR.h"
#include "partdrawing/TPartzuObjectSet.h"
#include "tests/partdrawing/PzStoreFixture.h"

namespace {

using pztest::LoggingDrawData;
using pztest::OwnedDC;
typedef TPartzuObject::JKN JKN;

// The defaults give a record whose conditions apply and which carries no extra data. The type
// tells the object what the untyped pointer refers to, so the two have to be passed together.
JKN Rec(SVYPZJKN* j, int flag = 1, int exType = 0, void* ex = nullptr) {
  JKN r;
  r.pJkn = j;
  r.nJknFlag = flag;
  r.nExType = exType;
  r.pExData = ex;
  return r;
}

TEST(PzAdjustExSize, DecodesTheSizeMode) {
  struct Case {
    int in, mode, out;
  } cases[] = {{100, 0, 100}, {101, 1, 1},    {200, 1, 100}, {201, 2, 1},
               {300, 2, 100}, {301, -1, 301}, {-5, 0, -5},   {0, 0, 0}};
  // Sizes come in blocks of a hundred counted from 1: 1 to 100 is mode 0, 101 to 200 mode 1, 201
  // to 300 mode 2. So 200 is still mode 1 with size 100, and 201 is mode 2 with size 1. Above 300
  // the mode is -1 and the value stays, as it does for 0 and negative sizes.
  for (const Case& c : cases) {
    int v = c.in;
    EXPECT_EQ(TamrelApi_PzGetAdjustExSize(&v), c.mode) << c.in;
    EXPECT_EQ(v, c.out) << c.in;
  }
  EXPECT_EQ(TamrelApi_PzGetAdjustExSize(nullptr), 0);
}

TEST(PzObjectIsDraw, DisplayModeAgainstTheSetsSwitch) {
  // Set 0 is never added, so it has no switch and shows in all three modes. For the added sets the
  // mode works like a mask: switch 1 needs bit 1, switch 2 needs bit 2, mode 3 has both, and
  // switch 0 matches none.
  SVYPZJKN j;
  j.AddAttrSet(SVYPZBLK_ATTRSET{1, 0});
  j.AddAttrSet(SVYPZBLK_ATTRSET{2, 1});
  j.AddAttrSet(SVYPZBLK_ATTRSET{3, 2});
  TPartzuObjectLN ln;
  struct Case {
    unsigned char mode;
    int want[4];  // attribute sets 0 (no switch), 1 (off), 2 (normal), 3 (background)
  } cases[] = {{1, {1, 0, 1, 0}}, {2, {1, 0, 0, 1}}, {3, {1, 0, 1, 1}}};
  for (const Case& c : cases) {
    j.SetDispMode(c.mode);
    for (WORD set = 0; set < 4; ++set) {
      ln.SetAttrSet(set);
      EXPECT_EQ(ln.IsDraw(Rec(&j)), c.want[set]) << (int)c.mode << " set " << set;
      EXPECT_EQ(ln.IsDraw(Rec(&j, 0)), 1) << "condition flag 0";
      EXPECT_EQ(ln.IsDraw(Rec(nullptr)), 1) << "no conditions";
    }
  }
  // 65535 and 255 are the values for "none", here for the paint. Set 1 has its switch off, so it
  // can only show because attributes are fixed.
  j.SetFixAttr(1, 0, 65535, 255);
  ln.SetAttrSet(1);
  EXPECT_EQ(ln.IsDraw(Rec(&j)), 1) << "fixed attributes show every set";
  // A newly made arc has no valid geometry. That check holds even without conditions, where other
  // objects are shown.
  TPartzuObjectARC bad;
  EXPECT_EQ(bad.IsDraw(Rec(nullptr)), 0) << "an invalid arc never";
  RECTX r = RECTX::Empty();
  bad.MakeArea(r);
  EXPECT_TRUE(r.IsEmpty()) << "nor adds to an extent";
}

// Shared drawing surface for the tests below: a recording context, the logging draw data on top of
// it and a set of conditions with background colour 15.
class PzObjectDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    dd.SetDrawRect(RECTX(0, 0, 400, 300));
    j.SetBkcolNo(15);
  }
  void TearDown() override {
    // The tests change these globals for print, text scale and emphasis, so they are put back to
    // keep later tests independent.
    PzPartPrintJkn = PARTPRINTJKN();
    PzAdjustStr = 0.1;
    PzEmphasiseLn = 0;
  }
  // The order of the members matters: the draw data takes the address of dc, so dc has to be
  // constructed before it and destroyed after it.
  OwnedDC dc{svy::CreateRecordingDC(400, 300)};
  LoggingDrawData dd{&dc, nullptr};
  SVYPZJKN j;
};

TEST_F(PzObjectDraw, ElementAttributesFromTheSwitchesPaintAndPrintConditions) {
  // The defaults describe an ordinary line with no paint, and each case changes just the inputs it
  // is about. A pattern of 255 and a paint colour of 65535 mean none. The last four fields are the
  // expected results.
  struct Case {
    const char* what;
    unsigned char dispMode = 3, paintMode = 0x03;
    int paintSw = 1;
    BYTE sw = 1;
    int sel = 0;
    bool print = false;
    BYTE width = 2, style = 1;
    WORD color = 5;
    BYTE pat = 255;
    WORD pcol = 65535;
    ULONG pen = 0, fill = 0, flag = 0;
    int selOut = 0;
  };
  auto C = [](const char* what) {
    Case c;
    c.what = what;
    return c;
  };
  std::vector<Case> cases;
  {
    Case c = C("plain");
    c.pen = DemPenWord(5, 2, 1);
    cases.push_back(c);
  }
  {
    Case c = C("none values");
    c.width = 255, c.style = 255, c.color = 65535;
    c.pen = 0;
    cases.push_back(c);
  }
  {
    Case c = C("paint mode without bit 0x01 draws fills without outline");
    c.paintMode = 0x02;
    // The pen keeps its colour, width and style; the missing outline is expressed by the flag
    // alone.
    c.pen = DemPenWord(5, 2, 1), c.flag = 0x4000;
    cases.push_back(c);
  }
  {
    Case c = C("switch 2: the background colour");
    c.sw = 2;
    c.pen = DemPenWord(15, 2, 1);
    cases.push_back(c);
  }
  {
    Case c = C("a fill: pattern and paint colour");
    c.pat = 1, c.pcol = 7;
    // The paint colour 7 takes the place of the line colour 5 in the pen word, and the pattern
    // goes into the upper half of the fill word.
    c.pen = DemPenWord(7, 2, 1), c.fill = 1u << 16;
    cases.push_back(c);
  }
  {
    Case c = C("a selected fill has no pattern");
    c.pat = 1, c.pcol = 7, c.sel = 0x40000000;
    // The selection bit reaches the draw data and at the same time suppresses the pattern, while
    // the paint colour stays in the pen.
    c.pen = DemPenWord(7, 2, 1), c.fill = 0, c.selOut = 0x40000000;
    cases.push_back(c);
  }
  {
    Case c = C("no pattern without paint mode bit 0x02");
    c.paintMode = 0x01, c.pat = 1, c.pcol = 7;
    // Losing the pattern does not bring the line colour back: the pen still has the paint colour
    // 7.
    c.pen = DemPenWord(7, 2, 1);
    cases.push_back(c);
  }
  {
    Case c = C("no pattern with the paint switch off");
    c.paintSw = 0, c.pat = 3, c.pcol = 7;
    c.pen = DemPenWord(7, 2, 1);
    cases.push_back(c);
  }
  {
    Case c = C("a background fill");
    c.sw = 2, c.pat = 3, c.pcol = 7;
    // The background colour wins over the paint colour, but the pattern is kept, so the area is
    // filled in the background colour.
    c.pen = DemPenWord(15, 2, 1), c.fill = 3u << 16;
    cases.push_back(c);
  }
  {
    Case c = C("widths beyond the pen's bits are left out");
    c.width = 40, c.style = 33, c.color = 300;
    // Each of the three values is out of range and is dropped; cut to its bits or shifted in
    // whole, it would show up as another width, style or colour.
    c.pen = 0;
    cases.push_back(c);
  }
  {
    Case c = C("printing: no selection, the print colour");
    c.print = true, c.sel = 0x40000000;
    // Printing clears the selection, so the expected selection stays 0, and 9 is the Color_pln set
    // in the loop.
    c.pen = DemPenWord(9, 2, 1);
    cases.push_back(c);
  }
  TPartzuObjectLN ln;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    j.SetDispMode(c.dispMode);
    j.SetPaintMode(c.paintMode);
    j.SetPaintSw(c.paintSw);
    PzPartPrintJkn.flgChangeColor = c.print ? 1 : 0;
    PzPartPrintJkn.Color_pln = 9;
    PzEmphasiseLn = 0;
    dd.SetDrawMode(c.print ? PZDRAW_PRINT : 0);
    ASSERT_EQ(ln.SetDrawData(Rec(&j), &dd, c.sw, c.sel, c.width, c.style, c.color, c.pat, c.pcol), 1);
    EXPECT_EQ(dd.GetDrawAttr().ulPen, c.pen);
    EXPECT_EQ(dd.GetDrawAttr().ulFill, c.fill);
    EXPECT_EQ(dd.GetDrawAttr().ulFlag, c.flag);
    EXPECT_EQ(dd.GetSelect(), c.selOut);
  }
  // switch 0 changes nothing
  dd.SetDrawMode(0);
  // Switch 0 is refused with 0 before anything is stored. The arguments differ from the last
  // case's, so an overwritten pen would be noticed.
  const ULONG before = dd.GetDrawAttr().ulPen;
  EXPECT_EQ(ln.SetDrawData(Rec(&j), &dd, 0, 0, 1, 1, 1, 255, 65535), 0);
  EXPECT_EQ(dd.GetDrawAttr().ulPen, before);
  // fixed attributes replace colour, style and paint
  j.SetFixAttr(11, 4, 12, 2);
  // Only the width 2 survives from the arguments. Style 4 and pattern 2 come from the fixed
  // attributes, and as there is a pattern, the fixed paint colour 12 is used, not the fixed colour
  // 11.
  ASSERT_EQ(ln.SetDrawData(Rec(&j), &dd, 1, 0, 2, 1, 5, 3, 7), 1);
  EXPECT_EQ(dd.GetDrawAttr().ulPen, DemPenWord(12, 2, 4));
  EXPECT_EQ(dd.GetDrawAttr().ulFill, 2u << 16);
}

TEST_F(PzObjectDraw, PrintColoursByTheKindOfTheRecord) {
  PzPartPrintJkn.flgChangeColor = 1;
  PzPartPrintJkn.Color_pln = 1, PzPartPrintJkn.Color_zstr = 2, PzPartPrintJkn.Color_kstr = 3;
  struct Case {
    int kind;
    WORD want;
  } cases[] = {{0, 1}, {8, 1}, {9, 2}, {10, 3}, {11, 1}, {12, 1}, {13, 77}};
  // Kinds 9 and 10 have print colours of their own and the others up to 12 share the line colour.
  // Kind 13 lies outside the range and keeps the colour passed in, 77.
  for (const Case& c : cases) EXPECT_EQ(TPartzuObject::_GetPrintColor(Rec(&j, 1, c.kind), 77), c.want) << c.kind;
  PzPartPrintJkn.flgChangeColor = 0;
  EXPECT_EQ(TPartzuObject::_GetPrintColor(Rec(&j, 1, 10), 77), 77);
}

TEST_F(PzObjectDraw, TextAndMarkSizes) {
  // The drawing matrix scales by 0.5 and the view by 4, so one unit of an object becomes 2 on the
  // device. With two different factors, a result shows which of them was applied.
  MTRX m1, m2;
  m1.Zoom(0.5);
  m2.Zoom(4);
  dd.SetMtrx(m1);
  dd.SetViewMtrx(m2);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // On screen a mode 0 text becomes size * 0.5 * factor: 100 * 0.5 * 0.1 = 5. It is held to size /
  // 4, the nominal size in device units: 10 at factor 1 would give 5 and is cut to 2.5. Mode 1
  // uses size / 4 directly, so 150 decodes to 50 and gives 12.5.
  struct Case {
    const char* what;
    double factor;
    bool print;
    int direct;
    double in;
    int ok;
    double out;
  } cases[] = {
      {"mode 2 is never drawn", 0.1, false, 1, 250, 0, 0},
      {"above 300 is never drawn", 0.1, false, 1, 350, 0, 0},
      {"mode 1: device units whatever the factor", 0, false, 1, 150, 1, 12.5},
      {"too small to read", 0.1, false, 1, 20, 0, 0},
      {"scaled by the factor", 0.1, false, 1, 100, 1, 5},
      {"never above its nominal size", 1, false, 1, 10, 1, 2.5},
      {"a factor of 0 hides mode-0 texts", 0, false, 1, 100, 0, 0},
      {"a factor of 10 or more: device units", 10, false, 1, 20, 1, 5},
      {"not a number", 0.1, false, 1, nan, 0, 0},
      {"beyond an int", 0.1, false, 1, 1e300, 0, 0},
      {"printing at the given size", 0.1, true, 1, 100, 1, 2.0},
      {"printing scaled", 0.1, true, 0, 100, 1, 20},
      {"printing mode 2", 0.1, true, 1, 250, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PzAdjustStr = c.factor;
    PzPartPrintJkn.flgDirectSize = c.direct;
    dd.SetDrawMode(c.print ? PZDRAW_PRINT : 0);
    double h = c.in;
    // The height is passed in and out through the same variable. After a result of 0 it is not
    // compared, so callers should not rely on it then.
    ASSERT_EQ(TPartzuObject::AdjustStrSize(&dd, h), c.ok);
    if (c.ok) {
      EXPECT_DOUBLE_EQ(h, c.out);
    }
  }
  // Marks are sized in device units and are not divided by the view scale. The cap takes a tenth
  // of the size on the device: 20 * 0.5 * 4 = 40, so 4. Mode 1 ignores the cap and 150 stays 50.
  struct MarkCase {
    const char* what;
    bool print;
    int direct, cap;
    double in;
    int ok;
    double out;
  } marks[] = {
      {"mode 2", false, 1, 0, 250, 0, 0},
      {"mode 1: the size itself", false, 1, 1, 150, 1, 50},
      {"mode 0 without the cap", false, 1, 0, 20, 1, 20},
      {"mode 0 capped at a tenth of its drawing size", false, 1, 1, 20, 1, 4},
      {"printing at the given size", true, 1, 0, 20, 1, 6},
      {"printing scaled", true, 0, 0, 100, 1, 80},
      {"not a number", false, 1, 0, nan, 0, 0},
  };
  for (const MarkCase& c : marks) {
    SCOPED_TRACE(c.what);
    PzPartPrintJkn.flgDirectSize = c.direct;
    dd.SetDrawMode(c.print ? PZDRAW_PRINT : 0);
    double s = c.in;
    ASSERT_EQ(TPartzuObject::AdjustMarkSize(&dd, s, c.cap), c.ok);
    if (c.ok) {
      EXPECT_DOUBLE_EQ(s, c.out);
    }
  }
}

TEST_F(PzObjectDraw, PolygonsAreOutlinedOrPaintedByDisplayMode) {
  TPartzuObjectPOLY poly;
  poly.m_poly.Alloc(8);
  for (PT p : {PT(10, 10), PT(100, 10), PT(100, 100), PT(10, 100)}) poly.m_poly.Add(p);
  poly.m_bClosed = 1;
  poly.m_wColor = 3;
  // The paint record is handed over as extra data. It is recognised by the polygon's own type
  // number, so the case without paint passes type 0 and a null pointer together.
  TPartzuObject::PAINTJKN paint;
  paint.nSw = 1;
  paint.bPaintPattern = 1;
  paint.wPaintColor = 4;
  // Mode 2 paints only a closed figure with a paint record and a pattern other than 0. Patterns 8
  // to 11 are translucent and go through a region, as does pattern 1 with switch 2. If
  // translucency is not wanted they draw nothing; without paint mode bit 0x02 pattern 9 becomes an
  // opaque polygon. An opacity of 0 in the table means that none is checked.
  struct Case {
    const char* what;
    unsigned char dispMode, paintMode;
    int closed, sw;
    BYTE pat;
    bool withPaint;
    DWORD option;
    std::vector<std::string> calls;
    double opacity;
  } cases[] = {
      {"mode 3 outlines", 3, 0x03, 1, 1, 1, true, 0, {"Polygon"}, 0},
      {"an open one as a polyline", 1, 0x03, 0, 1, 1, true, 0, {"Polyline"}, 0},
      {"mode 2 paints", 2, 0x03, 1, 1, 1, true, 0, {"Polygon"}, 0},
      {"mode 2 without a paint record", 2, 0x03, 1, 1, 1, false, 0, {}, 0},
      {"mode 2, pattern 0", 2, 0x03, 1, 1, 0, true, 0, {}, 0},
      {"mode 2, open", 2, 0x03, 0, 1, 1, true, 0, {}, 0},
      {"mode 2, no translucent paint asked", 2, 0x03, 1, 1, 9, true, PZDRAW_OPT_NOALPHA, {}, 0},
      {"background pattern 1 is translucent", 2, 0x03, 1, 2, 1, true, 0, {"Rgn"}, 0.5},
      {"pattern 8", 2, 0x03, 1, 1, 8, true, 0, {"Rgn"}, 0.1},
      {"pattern 9", 2, 0x03, 1, 1, 9, true, 0, {"Rgn"}, 0.25},
      {"pattern 10", 2, 0x03, 1, 1, 10, true, 0, {"Rgn"}, 0.5},
      {"pattern 11", 2, 0x03, 1, 1, 11, true, 0, {"Rgn"}, 0.75},
      {"pattern 9 without paint mode 0x02 is opaque", 2, 0x01, 1, 1, 9, true, 0, {"Polygon"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    j.SetDispMode(c.dispMode);
    j.SetPaintMode(c.paintMode);
    poly.m_bClosed = c.closed;
    paint.nSw = c.sw;
    paint.bPaintPattern = c.pat;
    dd.SetOptionMode(c.option);
    dd.log.clear();
    poly.Draw(Rec(&j, 1, c.withPaint ? poly.Type() : 0, c.withPaint ? &paint : nullptr), &dd, 1, 0);
    EXPECT_EQ(dd.Calls(), c.calls);
    if (c.opacity > 0 && !dd.log.empty()) {
      // For a region the log has no position; the draw data's log entry carries the opacity in
      // at.x instead.
      EXPECT_DOUBLE_EQ(dd.log[0].at.x, c.opacity);
    }
  }
  dd.SetOptionMode(0);
  dd.log.clear();
  // Unlike points and lines, a polygon needs conditions, since they decide between outline and
  // paint.
  poly.Draw(Rec(nullptr), &dd, 1, 0);
  EXPECT_TRUE(dd.log.empty()) << "no conditions, no polygon";
  // with an arc: the paint is expanded on the device and drawn back in drawing units
  poly.m_poly.RemoveAll();
  for (PT p : {PT(10, 10), PT(100, 10)}) poly.m_poly.Add(p);
  poly.m_poly.AddArc(PT(55, 55));
  poly.m_poly.Add(PT(10, 100));
  poly.m_bClosed = 1;
  paint.nSw = 1;
  paint.bPaintPattern = 1;
  j.SetDispMode(2);
  j.SetPaintMode(0x03);
  dd.log.clear();
  poly.Draw(Rec(&j, 1, poly.Type(), &paint), &dd, 1, 0);
  ASSERT_EQ(dd.Calls(), (std::vector<std::string>{"Polygon"}));
  // The arc does not split the paint: one polygon is logged, with pattern 1 in the upper half of
  // the fill word.
  EXPECT_EQ(dd.log[0].fill, 1u << 16);
}

TEST(PzPolyRgn, DevicePointsAreRoundedHeldAndRepeatsDropped) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  POLY dev(6);
  // The first two points both round to (10, 10) and become one. The 1e300 coordinates are held at
  // a large limit, and the point that is not a number is left out, which is why the top of the box
  // is 10 and not 5. Four corners remain.
  for (PT p : {PT(10.4, 10.4), PT(10.2, 10.3), PT(1e300, 10), PT(nan, 5), PT(1e300, 1e300), PT(10, 1e300)}) dev.Add(p);
  // The region belongs to the caller, who has to delete it.
  HRGN rgn = TPartzuObjectPOLY::MakePolyRgn(dev);
  ASSERT_NE(rgn, nullptr);
  RECT box{};
  ::GetRgnBox(rgn, &box);
  EXPECT_EQ(box.left, 10);
  EXPECT_EQ(box.top, 10);
  EXPECT_GE(box.right, 65536) << "held, not wrapped";
  EXPECT_GE(box.bottom, 65536);
  ::DeleteObject(rgn);
  POLY two(3);
  for (PT p : {PT(1, 1), PT(1.2, 1.1), PT(5, 5)}) two.Add(p);
  // The first two points fall together on (1, 1). Two points enclose no area, so the result is
  // null and callers have to test for it before using the region.
  EXPECT_EQ(TPartzuObjectPOLY::MakePolyRgn(two), nullptr) << "two points after rounding";
}

TEST_F(PzObjectDraw, WithoutConditionsFiguresDrawAndTextsDoNot) {
  TPartzuObjectPT pt;
  pt.m_pt = PT(5, 5);
  TPartzuObjectLN ln;
  ln.m_ln = LN(0, 0, 5, 5);
  ln.m_wColor = 4;
  ln.m_bWidth = 1;
  TPartzuObjectSTR str;
  // Size 150 is mode 1 with height 50, readable whatever the text factor, so the missing text can
  // only be due to the missing conditions.
  str.m_str = GENESTR(PT(1, 1), "x", 150);
  pt.Draw(Rec(nullptr), &dd, 1, 0);
  ln.Draw(Rec(nullptr), &dd, 1, 0);
  str.Draw(Rec(nullptr), &dd, 1, 0);
  EXPECT_EQ(dd.Calls(), (std::vector<std::string>{"Pt", "Line"}));
  // The pen is built from the line's own colour and width, with style 0 as it was never set.
  EXPECT_EQ(dd.log[1].pen, DemPenWord(4, 1, 0));
}

TEST_F(PzObjectDraw, APointInsideAClosedPolygonIsWithinAnyRadius) {
  TPartzuObjectPOLY poly;
  poly.m_poly.Alloc(4);
  for (PT p : {PT(0, 0), PT(100, 0), PT(100, 100), PT(0, 100)}) poly.m_poly.Add(p);
  poly.m_bClosed = 1;
  double r = 2, d = -1;
  ASSERT_EQ(poly.GetDst(Rec(nullptr), PT(50, 50), r, &d), 1);
  // The nearest side is 50 away, beyond the radius of 2. Being inside counts as a hit all the
  // same, and the radius itself is reported as the distance.
  EXPECT_EQ(d, 2);
  ASSERT_EQ(poly.GetDst(Rec(nullptr), PT(50, 1), r, &d), 1);
  // A side closer than the radius gives its true distance, so near an edge the result is smaller
  // than for a point deep inside.
  EXPECT_NEAR(d, 1, 1e-12);
  poly.m_bClosed = 0;
  EXPECT_EQ(poly.GetDst(Rec(nullptr), PT(50, 50), r, &d), 0) << "an open one only by its sides";
}

}  // namespace
