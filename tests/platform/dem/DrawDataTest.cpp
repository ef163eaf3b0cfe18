// Drawing a page of the model in its five passes through the draw data: the order in which
// divisions and elements come, the pens they are drawn with, what stops a drawing, the element
// filter and the system colour, printer widths, and the page as an image.
#include <cairo.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>

#include "DrawTestUtil.h"
#include "tests/platform/gdi/PngCompare.h"
#include "dem/DEMROOT.h"
#include "dem/DemAttr.h"
#include "gdi/GdiDevice.h"
#include "suite/GENESTR.h"
#include "suite/XGd.h"

using drawtest::Scene;
using ::testing::ElementsAreArray;

namespace {

// Draws a small scene through DemDrawData and checks what reaches the device: the order of figures
// over the passes, their pens, widths and colours, and finally the pixels. LoggingDrawData writes
// a Step for each figure and then the tests compare the steps with Expected, or use their record
// ranges to look up what the recording device got. Fixture builds the model and page anew for each
// use, and OwnedDC holds the recording or raster device. Filters are plain functions, so the
// filter test shares its scene and its log with them through globals.
struct Step {
  BYTE pass;
  ULONG div;
  ULONG elm;
  std::string op;
  size_t first, last;  // the device's records of the figure
  // The record range is left out of the comparison, which lets Expected fill it with zeros.
  friend bool operator==(const Step& a, const Step& b) {
    return std::tie(a.pass, a.div, a.elm, a.op) == std::tie(b.pass, b.div, b.elm, b.op);
  }
  friend std::ostream& operator<<(std::ostream& os, const Step& s) {
    return os << "(" << (int)s.pass << ", " << s.div << ", " << s.elm << ", " << s.op << ")";
  }
};

// A draw data that notes every figure it is asked to draw, then draws it.
class LoggingDrawData : public DemDrawData {
 public:
  using DemDrawData::DemDrawData;
  std::vector<Step> steps;
  size_t breakAfter = 0;  // 0: never

// Counts the device records before the base class draws and again afterwards, so the step holds
// the half-open range of records that this figure produced. The argument lists come in parentheses
// because they contain commas.
#define LOGGED(NAME, ARGS, CALL) \
  void NAME ARGS override {      \
    size_t before = Records();   \
    DemDrawData::NAME CALL;      \
    Note(#NAME, before);         \
  }
  LOGGED(DrawPt, (const PT& p, BYTE m, double s, double a), (p, m, s, a))
  LOGGED(DrawLine, (const LN& l), (l))
  LOGGED(DrawCrcl, (const CRCL& c), (c))
  LOGGED(DrawArc, (const ARC3& a), (a))
  LOGGED(DrawClothoid, (const Clothoid& c), (c))
  LOGGED(DrawPolyline, (const POLY& p), (p))
  LOGGED(DrawPolygon, (const POLY& p), (p))
  LOGGED(DrawStr, (const GENESTR& s), (s))
#undef LOGGED

 private:
  size_t Records() const {
    // A device without a recording counts as zero records.
    auto rec = svy::GetRecording(GetDC()->GetSafeHdc());
    return rec ? rec->size() : 0;
  }
  void Note(const char* op, size_t before) {
    // Pass, division and element are read from the draw data's current state, so a figure is
    // logged under whatever is being drawn at that moment.
    steps.push_back(Step{GetDrawPass(), GetCurDivisionNo(), GetCurElmNo(), op, before, Records()});
    // The break is set after the figure has been drawn and noted, so the figure that triggers it
    // is still among the steps.
    if (breakAfter && steps.size() >= breakAfter) SetBreak(TRUE);
  }
};

class OwnedDC : public CDC {
 public:
  // Attach hands the handle to the CDC, whose destructor deletes it.
  explicit OwnedDC(HDC h) { Attach(h); }
};

struct Fixture {
  // Comes before page, so that the page object is destroyed while its model still exists.
  DEM dem;
  Scene s;
  std::unique_ptr<DEMPAGE> page;
  Fixture() {
    drawtest::BuildScene(dem, s);
    page.reset(dem.CreatePageObjFromOrder(0));
  }
};

// The bottom division goes through its passes before the top one starts. Within a division the
// passes run 4, 3, 0, 2, 1, and the child's line comes in pass 0 after the top's own figures of
// that pass.
std::vector<Step> Expected(const Scene& s) {
  return {
      {4, s.btm, s.btmFrame, "DrawPolygon", 0, 0}, {0, s.btm, s.btmLine, "DrawLine", 0, 0},
      {4, s.top, s.paint, "DrawPolygon", 0, 0},    {3, s.top, s.circle, "DrawCrcl", 0, 0},
      {0, s.top, s.line, "DrawLine", 0, 0},        {0, s.top, s.clothoid, "DrawClothoid", 0, 0},
      {0, s.top, s.pline, "DrawPolyline", 0, 0},   {0, s.child, s.childLine, "DrawLine", 0, 0},
      {2, s.top, s.arc, "DrawArc", 0, 0},          {2, s.top, s.text, "DrawStr", 0, 0},
      {1, s.top, s.point, "DrawPt", 0, 0},
  };
}

TEST(DrawDataPasses, APageIsDrawnBottomFirstThenPassByPassWithTheChildUnderItsTop) {
  Fixture f;
  OwnedDC dc(svy::CreateRecordingDC(400, 300));
  LoggingDrawData dd(&dc, &f.dem, f.page.get(), 0, drawtest::PageView());
  // The last argument chooses the filter for divisions: 1 is the screen's, and 3, used further
  // down, is the one for printing.
  EXPECT_TRUE(drawtest::DrawPage(dd, *f.page, 1));
  EXPECT_THAT(dd.steps, ElementsAreArray(Expected(f.s)));
}

TEST(DrawDataPasses, ElementsOfASwitchedOffLayerColourOrWidthAreLeftOut) {
  struct Case {
    const char* what;
    // Returns a reference so that the test can set bits in the model's own flag byte. The lambdas
    // spell out BYTE& because a deduced return type would give a copy.
    std::function<BYTE&(DemAttr&)> flag;
    std::function<std::vector<ULONG>(const Scene&)> out;
  } cases[] = {
      {"colour 3", [](DemAttr& a) -> BYTE& { return a.Color()[3].bFlag; },
       [](const Scene& s) { return std::vector<ULONG>{s.circle}; }},
      {"width 1", [](DemAttr& a) -> BYTE& { return a.PenWidth()[1].bFlag; },
       [](const Scene& s) {
         return std::vector<ULONG>{s.circle, s.childLine};
       }},
      {"layer 5", [](DemAttr& a) -> BYTE& { return a.Layer()[5].bFlag; },
       [](const Scene& s) { return std::vector<ULONG>{s.arc}; }},
      {"layer 0", [](DemAttr& a) -> BYTE& { return a.Layer()[0].bFlag; },
       [](const Scene& s) {
         // Everything but the arc, which is moved to layer 5 below; the other elements stay on
         // layer 0.
         std::vector<ULONG> all;
         for (const Step& st : Expected(s))
           if (st.elm != s.arc) all.push_back(st.elm);
         return all;
       }},
  };
  for (const Case& c : cases) {
    Fixture f;
    {
      DELM_ARC arc(&f.dem, f.s.arc);
      arc.Layer(5);
      ASSERT_TRUE(arc.Flush());
    }
    // the other bits of the flag byte do not switch anything off
    c.flag(f.dem.Attr()) |= DEMATTR_USED | DEMATTR_HIDE;
    // Draws the page afresh on a new device, so it can run once before and once after the no-draw
    // bit is set and read the attributes as they are then.
    auto drawn = [&] {
      OwnedDC dc(svy::CreateRecordingDC(400, 300));
      LoggingDrawData dd(&dc, &f.dem, f.page.get(), 0, drawtest::PageView());
      EXPECT_TRUE(drawtest::DrawPage(dd, *f.page, 1));
      return dd.steps;
    };
    EXPECT_EQ(drawn().size(), Expected(f.s).size()) << c.what;
    c.flag(f.dem.Attr()) |= DEMATTR_NODRAW;
    std::vector<Step> want;
    const std::vector<ULONG> out = c.out(f.s);
    for (const Step& st : Expected(f.s))
      if (std::find(out.begin(), out.end(), st.elm) == out.end()) want.push_back(st);
    EXPECT_THAT(drawn(), ElementsAreArray(want)) << c.what;
  }
}

TEST(DrawDataPasses, EveryFigureIsDrawnWithItsElementsPen) {
  Fixture f;
  OwnedDC dc(svy::CreateRecordingDC(400, 300));
  LoggingDrawData dd(&dc, &f.dem, f.page.get(), 0, drawtest::PageView());
  ASSERT_TRUE(drawtest::DrawPage(dd, *f.page, 1));
  auto rec = svy::GetRecording(dc);
  const DemAttr& attr = f.dem.Attr();
  for (const Step& st : dd.steps) {
    std::unique_ptr<DEMOBJ> o(f.dem.CreateObj(DEMOBJ_ELEMENT, st.elm));
    auto* e = static_cast<DEMELM*>(o.get());
    // An empty range would let the record checks below pass without looking at anything.
    ASSERT_LT(st.first, st.last) << st << " drew nothing";
    for (size_t i = st.first; i < st.last; i++) {
      const auto& r = (*rec)[i];
      SCOPED_TRACE(::testing::Message() << st << " record " << r.Describe());
      if (r.op == svy::gdi::Op::Text) {
        // Text is recorded with a text colour, and the pen checks below do not apply to it.
        EXPECT_EQ(r.textColor, attr.GetColor(e->GetPen()));
        continue;
      }
      EXPECT_EQ(r.pen.lopnColor, attr.GetColor(e->GetPen()));
      // on screen a width number is that many pixels more than the thinnest line
      EXPECT_EQ(r.penWidth <= 1 ? 1 : r.penWidth, e->GetLnWidth() + 1);
      const UINT style[] = {PS_SOLID, PS_DASH, PS_DOT};
      // The mask strips end caps, joins and pen type from the recorded style; the array is indexed
      // by the element's line style 0, 1 or 2.
      EXPECT_EQ(r.pen.lopnStyle & PS_STYLE_MASK, style[e->GetLnStyle()]);
    }
  }
  // nothing of the hidden division, nor of the one the screen's filter leaves out
  for (const Step& st : dd.steps) {
    EXPECT_NE(st.div, f.s.hidden);
    EXPECT_NE(st.div, f.s.other);
  }
}

TEST(DrawDataPasses, ThePrintFilterTakesTheDivisionTheScreenLeavesOut) {
  Fixture f;
  OwnedDC dc(svy::CreateRecordingDC(400, 300));
  LoggingDrawData dd(&dc, &f.dem, f.page.get(), 0, drawtest::PageView());
  ASSERT_TRUE(drawtest::DrawPage(dd, *f.page, 3));
  auto drawn = std::count_if(dd.steps.begin(), dd.steps.end(), [&](const Step& s) { return s.elm == f.s.otherLine; });
  EXPECT_EQ(drawn, 1);
}

TEST(DrawDataPasses, ABrokenDrawingEndsEveryRemainingPass) {
  Fixture f;
  OwnedDC dc(svy::CreateRecordingDC(400, 300));
  LoggingDrawData dd(&dc, &f.dem, f.page.get(), 0, drawtest::PageView());
  // The fourth figure is the circle, after the bottom's frame and line and the top's paint, so
  // later passes of the top division must add nothing.
  dd.breakAfter = 4;  // within the circle's pass of the top division
  EXPECT_FALSE(drawtest::DrawPage(dd, *f.page, 1));
  auto want = Expected(f.s);
  want.resize(4);
  EXPECT_THAT(dd.steps, ElementsAreArray(want));
}

// The filter is passed as a plain function pointer and cannot capture, so the scene and the log
// reach it through these globals; g_scene has to be set before the filter is installed.
const Scene* g_scene = nullptr;
std::vector<std::pair<WORD, ULONG>> g_asked;

// leaves the top division's line out and draws the child division in colour 7
int FilterCheck(WORD kind, DEMOBJ* obj, DemObjFuncData* fd) {
  // Noted before the decision, so that objects left out are on record too.
  g_asked.emplace_back(kind, obj->GetNo());
  if (obj->GetNo() == g_scene->line) return 0;
  if (obj->GetObjFlag() == DEMOBJ_DIVISION && obj->GetNo() == g_scene->child)
    static_cast<DemDrawData*>(fd)->SetSysColorUse(1, 7);
  return 1;
}

TEST(DrawDataPasses, TheElementFilterLeavesOutAndTheSystemColourDrawsADivisionInOneColour) {
  Fixture f;
  g_scene = &f.s;
  g_asked.clear();
  OwnedDC dc(svy::CreateRecordingDC(400, 300));
  LoggingDrawData dd(&dc, &f.dem, f.page.get(), 0, drawtest::PageView());
  // the host's filter for every drawing without one of its own
  DemSetObjFuncSystemCheck(FilterCheck);
  ASSERT_TRUE(drawtest::DrawPage(dd, *f.page, 1));
  // The setting is global, and g_scene points into this test's fixture, so the filter is taken out
  // again as soon as the page is drawn.
  DemSetObjFuncSystemCheck(nullptr);
  EXPECT_FALSE(dd.GetSysColorUse());  // nothing drawn after the page takes the child's colour
  auto rec = svy::GetRecording(dc);
  bool sawChild = false;
  for (const Step& st : dd.steps) {
    EXPECT_NE(st.elm, f.s.line);
    const COLORREF want = st.div == f.s.child ? f.dem.Attr().GetColor(7) : COLORREF(CLR_INVALID);
    if (st.div != f.s.child) continue;
    sawChild = true;
    for (size_t i = st.first; i < st.last; i++) EXPECT_EQ((*rec)[i].pen.lopnColor, want);
  }
  EXPECT_TRUE(sawChild);
  // a division's colour does not carry over to the next one
  for (const Step& st : dd.steps) {
    if (st.div == f.s.top && st.elm == f.s.circle) {
      // The circle belongs to the child's parent and must keep its own colour 3.
      EXPECT_EQ((*rec)[st.first].pen.lopnColor, f.dem.Attr().GetColor(3));
    }
  }
  // divisions are asked before their elements, with the drawing's kind
  auto it = std::find(g_asked.begin(), g_asked.end(), std::make_pair(DEMFUNC_DRAW, f.s.child));
  auto el = std::find(g_asked.begin(), g_asked.end(), std::make_pair(DEMFUNC_DRAW, f.s.childLine));
  ASSERT_NE(it, g_asked.end());
  EXPECT_LT(it, el);
  // the draw data's own filter takes the system filter's place
  g_asked.clear();
  DemSetObjFuncSystemCheck(FilterCheck);
  OwnedDC dc2(svy::CreateRecordingDC(400, 300));
  LoggingDrawData own(&dc2, &f.dem, f.page.get(), 0, drawtest::PageView());
  // Passes everything and notes nothing, so an empty g_asked shows that the system filter was not
  // called.
  own.SetElmCheckFunc([](WORD, DEMOBJ*, DemObjFuncData*) { return 1; });
  ASSERT_TRUE(drawtest::DrawPage(own, *f.page, 1));
  DemSetObjFuncSystemCheck(nullptr);
  EXPECT_TRUE(g_asked.empty());
  EXPECT_EQ(own.steps.size(), Expected(f.s).size());
}

TEST(DrawDataPasses, MarkedDrawingAndSelectionTakeTheAttributeRecordsColours) {
  Fixture f;
  OwnedDC dc(svy::CreateRecordingDC(400, 300));
  DemDrawData dd(&dc, &f.dem, f.page.get(), 0, drawtest::PageView());
  DEMELMDATA d;
  // The arguments are colour, width and line style, so this is colour 3 with the thinnest solid
  // line.
  d.ulPen = DemPenWord(3, 0, 0);
  dd.SetDrawAttr(d, 0);
  EXPECT_EQ(dd.GetDrawColor(), f.dem.Attr().GetColor(3));
  f.dem.Attr().Record().selColor.rgb = RGB(1, 2, 3);
  dd.SetSelect(0x40000000);
  EXPECT_EQ(dd.GetDrawColor(), RGB(1, 2, 3));
  // The selection is cleared before the drawing mode is set, so that the next colour can come only
  // from the mode.
  dd.SetSelect(0);
  dd.SetDrawMode(0x492000);
  EXPECT_EQ(dd.GetDrawColor(), f.dem.Attr().GetColor(f.dem.Attr().Record().wMarkColorNo));
  dd.SetDrawMode(0);
  // a monochrome device draws black
  dd.SetColorFlag(0);
  EXPECT_EQ(dd.GetDrawColor(), RGB(0, 0, 0));
}

TEST(DrawDataPasses, AColourRecordIsReadAgainOnceItsInUseBitIsCleared) {
  Fixture f;
  OwnedDC dc(svy::CreateRecordingDC(400, 300));
  auto& col = f.dem.Attr().Color()[3];
  // A copy of the whole attribute set, taken before a draw data exists, for the comparison at the
  // end.
  const DemAttr before = f.dem.Attr();
  {
    DemDrawData dd(&dc, &f.dem, f.page.get(), 0, drawtest::PageView());
    dd.SetColor(3);
    const COLORREF first = dd.GetDrawColor();
    EXPECT_TRUE(col.bFlag & DEMATTR_USED);
    col.rgb = RGB(9, 9, 9);
    EXPECT_EQ(dd.GetDrawColor(), first);  // still the colour realised for this drawing
    col.bFlag &= (BYTE)~DEMATTR_USED;
    // Asking for the colour is enough to read the record again once the bit is clear; no new
    // SetColor is needed.
    EXPECT_EQ(dd.GetDrawColor(), RGB(9, 9, 9));
    // Puts the original colour back, without which the attribute set could not equal the copy at
    // the end.
    col.rgb = first;
    col.bFlag &= (BYTE)~DEMATTR_USED;
    EXPECT_EQ(dd.GetDrawColor(), first);
  }
  // the drawing leaves the attribute set as it found it
  EXPECT_TRUE(f.dem.Attr() == before);
}

TEST(DrawDataPasses, OnPaperLinesAreAsThickAsTheirWidthOrTheDevicesTable) {
  Fixture f;
  // 254 dots per inch: ten pixels to the millimetre
  OwnedDC dc(svy::CreateRecordingDC(2000, 1500, true, 254));
  MTRX paper;
  // Flips the y axis: the model's origin falls on the lower edge at device row 1500, and the point
  // (10, 10) lands on (100, 1400).
  paper.Scale(10, -10).Move(0, 1500);
  DemDrawData dd(&dc, &f.dem, f.page.get(), 0, paper);
  EXPECT_TRUE(dd.IsPrinting());
  EXPECT_DOUBLE_EQ(dd.GetLineWidthScale(), 10.0);
  // widths of 0.1 mm steps: number 2 is 0.3 mm
  EXPECT_EQ(dd.GetPenWidth(2), 3);
  // Number 9 stands for 1.0 mm, which is ten pixels at this scale.
  EXPECT_EQ(dd.GetPenWidth(9), 10);
  CArray<LNTHK, LNTHK&> table;
  for (int i = 0; i < dd.GetLineWidthNum(); i++) {
    LNTHK t;
    t.bFlag = dd.GetLineWidthDef(i)->bFlag;
    // Table numbers start at 1 while the width definitions are indexed from 0, so width number 2
    // is entered as 3.
    t.bNo = (BYTE)(i + 1);
    // Four times the normal width, so that a value from the table cannot be mistaken for the
    // computed one: number 2 becomes 0.3 * 10 * 4 = 12 instead of 3.
    t.dWidth = dd.GetLineWidthDef(i)->dWidth * dd.GetLineWidthScale() * 4;
    table.Add(t);
  }
  dd.GetDevice()->SetLineThickTable(table, 1);
  EXPECT_EQ(dd.GetPenWidth(2), 12);
  dd.SetColor(1);
  DEMELMDATA d;
  d.ulPen = DemPenWord(1, 2, 0);
  dd.SetDrawAttr(d, 0);
  dd.DrawLine(LN(10, 10, 100, 10));
  auto rec = svy::GetRecording(dc);
  ASSERT_EQ(rec->size(), 1u);
  // Confirms that the table width reaches the pen of the drawn line and not just the query above.
  EXPECT_EQ((*rec)[0].penWidth, 12);
  // a selected figure keeps its colour on paper
  dd.SetSelect(1);
  EXPECT_EQ(dd.GetDrawColor(), f.dem.Attr().GetColor(1));
}

TEST(DrawDataPasses, TheLineWidthSwitchOfTheRootDrawsScreenLinesAsThickAsTheirWidth) {
  Fixture f;
  {
    // The root object is written back in its own scope, before the draw data that depends on the
    // switch is created.
    DEMROOT root(&f.dem);
    root.SetDrawSwMode(DEMROOT_DSW_LNWIDTH);
    ASSERT_TRUE(root.Flush());
  }
  OwnedDC dc(svy::CreateRecordingDC(400, 300));
  MTRX m;
  m.Scale(10, -10);
  DemDrawData dd(&dc, &f.dem, f.page.get(), 0, m);
  EXPECT_EQ(dd.GetPenWidth(4), 5);  // 0.5 mm at ten pixels to the millimetre
}

TEST(DrawDataPasses, FiguresOutsideTheDrawRectangleAreLeftOut) {
  Fixture f;
  OwnedDC dc(svy::CreateRecordingDC(400, 300));
  LoggingDrawData dd(&dc, &f.dem, f.page.get(), 0, drawtest::PageView(), 0x2000);
  // the left quarter of the device: the top division's arc, point and polyline lie beyond it
  dd.SetDrawRect(RECTX(0, 0, 60, 300));
  ASSERT_TRUE(drawtest::DrawPage(dd, *f.page, 1));
  for (const Step& st : dd.steps) {
    EXPECT_NE(st.elm, f.s.point);
    EXPECT_NE(st.elm, f.s.pline);
  }
  // without clipping everything is drawn
  LoggingDrawData all(&dc, &f.dem, f.page.get(), 0, drawtest::PageView(), 0x2000);
  all.SetClipRect(RECTX(0, 0, DEMDRAW_NOCLIP, DEMDRAW_NOCLIP));
  ASSERT_TRUE(drawtest::DrawPage(all, *f.page, 1));
  EXPECT_EQ(all.steps.size(), Expected(f.s).size());
}

TEST(DrawDataPasses, AnElementOfSeveralPolylinesIsDrawnAsItsPolylines) {
  for (bool closed : {false, true}) {
    SCOPED_TRACE(closed ? "closed" : "open");
    Fixture f;
    DELM_MPLN e(&f.dem, DEM_NONE, f.s.top);
    POLY a(2), b(3);
    a.Add(PT(300, 170));
    a.Add(PT(380, 170));
    b.Add(PT(300, 180));
    b.Add(PT(380, 180));
    b.Add(PT(380, 190));
    ASSERT_TRUE(e.AddPoly(a));
    ASSERT_TRUE(e.AddPoly(b));
    // One call turns both polylines into polygons, including the one with two points.
    if (closed) e.ToPolygon();
    const ULONG no = drawtest::Add(e, 7, 1, 0, 0);
    OwnedDC dc(svy::CreateRecordingDC(400, 300));
    LoggingDrawData dd(&dc, &f.dem, f.page.get(), 0, drawtest::PageView(), 0x2000);
    ASSERT_TRUE(drawtest::DrawPage(dd, *f.page, 1));
    const std::string op = closed ? "DrawPolygon" : "DrawPolyline";
    std::vector<Step> mine;
    for (const Step& st : dd.steps)
      if (st.elm == no) mine.push_back(st);
    // Two figures carry the same element number, one for each polyline. Even when closed they come
    // in pass 0 and not in the paint pass.
    EXPECT_THAT(mine, ElementsAreArray({Step{0, f.s.top, no, op, 0, 0}, Step{0, f.s.top, no, op, 0, 0}}));
    auto rec = svy::GetRecording(dc);
    for (const Step& st : mine) {
      ASSERT_LT(st.first, st.last);
      for (size_t i = st.first; i < st.last; i++) EXPECT_EQ((*rec)[i].pen.lopnColor, f.dem.Attr().GetColor(7));
    }
    // the others are drawn as before
    EXPECT_EQ(dd.steps.size(), Expected(f.s).size() + 2);
    // outside the draw rectangle it is left out whole
    LoggingDrawData left(&dc, &f.dem, f.page.get(), 0, drawtest::PageView(), 0x2000);
    left.SetDrawRect(RECTX(0, 0, 60, 300));
    ASSERT_TRUE(drawtest::DrawPage(left, *f.page, 1));
    for (const Step& st : left.steps) EXPECT_NE(st.elm, no);
  }
}

TEST(DrawDataPasses, TranslucentPaintMixesWithWhatLiesUnder) {
  OwnedDC img(svy::CreateRasterDC(40, 40));
  img.FillSolidRect(0, 0, 20, 40, RGB(0, 0, 0));
  DemDrawData dd(&img, nullptr);
  // The region spans columns 10 to 30 and so straddles the edge at 20, which lets one paint be
  // checked over black and over white. It is used for both devices and deleted by the test at the
  // end.
  HRGN rgn = ::CreateRectRgn(10, 10, 30, 30);
  dd.DrawRgnPaint(rgn, RGB(255, 0, 0), 0.25);
  // A quarter of 255 is 63.75, rounded to 64. Over white, green and blue keep three quarters,
  // 191.25, rounded to 191.
  EXPECT_EQ(img.GetPixel(15, 15), RGB(64, 0, 0));       // over black
  EXPECT_EQ(img.GetPixel(25, 15), RGB(255, 191, 191));  // over white
  EXPECT_EQ(img.GetPixel(5, 5), RGB(0, 0, 0));
  EXPECT_EQ(img.GetPixel(35, 35), RGB(255, 255, 255));
  // a device without pixels takes the colour as laid over white
  OwnedDC rec(svy::CreateRecordingDC(40, 40));
  DemDrawData onRec(&rec, nullptr);
  onRec.DrawRgnPaint(rgn, RGB(0, 0, 255), 0.5);
  auto r = svy::GetRecording(rec);
  ASSERT_EQ(r->size(), 1u);
  // Half of white's 255 is 127.5, which rounds up to 128 for red and green, while blue stays full.
  EXPECT_EQ((*r)[0].brush.lbColor, RGB(128, 128, 255));
  ::DeleteObject(rgn);
}

// ---------------------------------------------------------------------------------------------
// the page as an image

TEST(DrawDataImage, ThePageMatchesTheReferenceImage) {
  Fixture f;
  // the paint pass fills: the bottom frame light grey, the top division's square yellow
  { f.dem.Attr().Color()[8].rgb = RGB(230, 230, 230); }
  OwnedDC dc(svy::CreateRasterDC(400, 300));
  class Painting : public DemDrawData {
   public:
    using DemDrawData::DemDrawData;
    void DrawPolygon(const POLY& p) override {
      // Other passes keep their outlines; in the paint pass the polygon is filled and its outline
      // suppressed.
      if (GetDrawPass() == 4) {
        // Works on a copy of the current attributes, so the element's other settings are kept. It
        // has to be set before the base class draws, which uses the attributes in force at that
        // moment.
        DEMELMDATA d = GetDrawAttr();
        d.ulFill = 1u << 16;
        d.ulFlag = DEMELMDATA_NOLINE;
        SetDrawAttr(d, 0);
      }
      DemDrawData::DrawPolygon(p);
    }
  } dd(&dc, &f.dem, f.page.get(), 0, drawtest::PageView());
  ASSERT_TRUE(drawtest::DrawPage(dd, *f.page, 1));
  auto dir = drawtest::TempDir("page");
  const std::string out = (dir / "page.png").string();
  ASSERT_TRUE(svy::SavePng(dc, out));
  const std::filesystem::path ref = drawtest::FixtureDir() / "page.png";
  // With this variable set, the image just drawn becomes the new reference in the source tree and
  // the test ends as skipped, without comparing anything.
  if (std::getenv("SVY_UPDATE_DEM_REFERENCE")) {
    std::filesystem::create_directories(SVY_SOURCE_DIR "/tests/fixtures/dem");
    std::filesystem::copy_file(out, SVY_SOURCE_DIR "/tests/fixtures/dem/page.png",
                               std::filesystem::copy_options::overwrite_existing);
    GTEST_SKIP() << "reference written";
  }
  svytest::PngImage want = svytest::LoadPng(ref.string()), got = svytest::LoadPng(out);
  ASSERT_TRUE(want.ok) << ref;
  ASSERT_TRUE(got.ok);
  // The sizes must agree before the pixels are compared one against another.
  ASSERT_EQ(got.w, want.w);
  ASSERT_EQ(got.h, want.h);
  // glyph edges may shade differently with another FreeType; figures must not move
  EXPECT_LE(svytest::DifferingPixels(got, want, 48), 400 * 300 / 500) << "pixels that differ from " << ref;
  std::filesystem::remove_all(dir);
}

}  // namespace
