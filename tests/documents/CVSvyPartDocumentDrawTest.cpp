// The drawing of the survey part document: where the part drawings go among the model's
// passes for the top-block switches, the paint order and the part documents' layer position,
// printing, the paper outline and its text, the snap to elements and part drawings, and the
// extents of the drawings.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "datamodel/TrelkSvySysData.h"
#include "dem/DEM.h"
#include "dem/DEMDIVISION.h"
#include "dem/DEMPAGE.h"
#include "dem/DemDrawData.h"
#include "dem/DemSnapData.h"
#include "framelib/CVDocView.h"
#include "framelib/Tlk.h"
#include "gdi/CDC.h"
#include "gdi/GdiDevice.h"
#include "partdrawing/SVYPZJKN.h"
#include "partdrawing/SvyPzDocJkn.h"
#include "partdrawing/SvyPzDocJkn_Blk.h"
#include "partdrawing/TSvyPartzuDB.h"
#include "suite/SvyConverters.h"
#include "tests/documents/SubDataTestUtil.h"
#include "win32/Mbcs.h"
#include "zadb/CSvyZaDB.h"
#include "zadb/SvyZaRec.h"

namespace {

using subdatatest::SubDataTest;

class OwnedDC : public CDC {
 public:
  explicit OwnedDC(HDC h) { Attach(h); }
};

std::string* g_log = nullptr;

void Log(const std::string& s) {
  if (!g_log) return;
  // a division pass drawn for several divisions counts once
  if (g_log->size() >= s.size() + 1 && g_log->compare(g_log->size() - s.size() - 1, std::string::npos, " " + s) == 0)
    return;
  *g_log += " " + s;
}

// A part document whose part drawings are logged: P (screen) or p (print) with the display
// mode they were drawn with.
class LoggingPart : public CVSvyPartDocument {
  DECLARE_DYNCREATE(LoggingPart)

 protected:
  void DrawPartOnce(CVTamrelSubData* pSub, CDC* pDC, WORD wPage, const CRect& rect, const MTRX& m,
                    int bPrint) override {
    Log(std::string(bPrint ? "p" : "P") + std::to_string(pSub->SvyPzJkn().GetDispMode()));
    CVSvyPartDocument::DrawPartOnce(pSub, pDC, wPage, rect, m, bPrint);
  }
};
IMPLEMENT_DYNCREATE(LoggingPart, CVSvyPartDocument)

// draw data that logs each division drawn: B (bottom) or T with the pass
class PassDrawData : public DemDrawData {
 public:
  using DemDrawData::DemDrawData;
  BOOL DrawDivision(DEMDIVISION& div) override {
    Log(std::string(div.IsBtm() ? "B" : "T") + std::to_string(GetDrawPass()));
    return DemDrawData::DrawDivision(div);
  }
};

class PartDraw : public SubDataTest {
 protected:
  void SetUp() override {
    svy::ResetSvyConverters();
    SubDataTest::SetUp();
    tmpl =
        new CVDocTemplate(132, 3, RUNTIME_CLASS(LoggingPart), RUNTIME_CLASS(CVMDIChildWnd), RUNTIME_CLASS(CVDocView));
    app->AddDocTemplate(tmpl);
    part = dynamic_cast<LoggingPart*>(tmpl->OpenDocumentFile(nullptr));
    ASSERT_NE(part, nullptr);
    DEM* dem = part->GetDem();
    page.reset(dem->CreatePageObjFromOrder(0));
    ASSERT_TRUE(page);
    // one bottom division under the page's own; every division drawn by filter 5
    DEMDIVISION btm(dem, DEM_NONE, DEM_NONE, page.get());
    btm.SetId(100);
    btm.SetName("btm");
    ASSERT_TRUE(btm.Append());
    const ULONG btmNo = btm.GetNo();
    DEMDIVISION d(dem);
    page->ResetChild();
    while (page->GetNextChild(d, DEMWALK_ALL)) {
      d.SetDrawSw(0xFF);
      if (d.GetNo() == btmNo) d.BtmSw(1);
      ASSERT_TRUE(d.Flush());
    }
    dc = std::make_unique<OwnedDC>(svy::CreateRecordingDC(200, 200));
    g_log = &log;
  }
  void TearDown() override {
    g_log = nullptr;
    page.reset();
    SubDataTest::TearDown();
  }
  CVTamrelSubData* S() { return Sub(part); }
  void Switches(int s, int c) {
    S()->PzDocJkn().GetSvyTopBlk().SetSw((unsigned char)s);
    S()->PzDocJkn().GetCadTopBlk().SetSw((unsigned char)c);
  }
  std::string DrawEx(int print, int drawPart = 1, int drawCad = 1) {
    log.clear();
    PassDrawData dd(dc.get(), part->GetDem(), page.get(), 0, MTRX(), 0x2000);
    part->DrawEx(&dd, page.get(), dc.get(), 0, MTRX(), CRect(0, 0, 200, 200), S(), 5, print, drawPart, drawCad);
    return log.empty() ? log : log.substr(1);
  }
  CVDocView* View() {
    POSITION pos = nullptr;
    return part->_GetFirstView(pos);
  }
  // a point of the binder, appended while the document is current (so it gets its drawing)
  DWORD AddPoint(double x, double y, const char* name) {
    CSvyZaDB z(Sub(part)->GetSvySysData()->GetZaDBHandle());
    SvyZaRec r;
    r.No(++no);
    r.Name(name);
    r.XY(x, y);
    return z.Append(r);
  }

  CVDocTemplate* tmpl = nullptr;
  LoggingPart* part = nullptr;
  std::unique_ptr<DEMPAGE> page;
  std::unique_ptr<OwnedDC> dc;
  std::string log;
  DWORD no = 0;
};

TEST_F(PartDraw, ThePartDrawingsTakeTheirPlaceAmongTheModelsPasses) {
  const std::string btm = "B4 B3 B0 B2 B1";
  struct Case {
    int s, c, paint, pos, print;
    std::string want;
  } cases[] = {
      // interleaved, at the part documents' layer position
      {1, 1, 0, 5, 0, btm + " P2 P1 T4 T3 T0 T2 T1"},
      {1, 1, 0, 4, 0, btm + " T4 P2 P1 T3 T0 T2 T1"},
      {1, 1, 0, 2, 0, btm + " T4 T3 P2 P1 T0 T2 T1"},
      {1, 1, 0, 3, 0, btm + " T4 T3 T0 P2 P1 T2 T1"},
      {1, 1, 0, 1, 0, btm + " T4 T3 T0 T2 P2 P1 T1"},
      {1, 1, 0, 0, 0, btm + " T4 T3 T0 T2 T1 P2 P1"},
      {2, 2, 0, 2, 0, btm + " T4 T3 P2 P1 T0 T2 T1"},
      // paint order 1: the fill pass under everything, only the main pass at the position
      {1, 1, 1, 2, 0, "P2 " + btm + " T4 T3 P1 T0 T2 T1"},
      {1, 1, 1, 0, 0, "P2 " + btm + " T4 T3 T0 T2 T1 P1"},
      // survey top 2: under the model; CAD top 2: over it
      {2, 1, 0, 2, 0, "P2 P1 " + btm + " T4 T3 T0 T2 T1"},
      {1, 2, 0, 2, 0, btm + " T4 T3 T0 T2 T1 P2 P1"},
      // printing: survey top 0 leaves the part drawings out, the screen draws them
      {0, 1, 0, 2, 1, btm + " T4 T3 T0 T2 T1"},
      {0, 2, 0, 2, 1, btm + " T4 T3 T0 T2 T1"},
      {0, 1, 0, 2, 0, btm + " T4 T3 P2 P1 T0 T2 T1"},
      {1, 1, 0, 2, 1, btm + " T4 T3 p2 p1 T0 T2 T1"},
      {2, 1, 0, 2, 1, "p2 p1 " + btm + " T4 T3 T0 T2 T1"},
  };
  for (const Case& c : cases) {
    Switches(c.s, c.c);
    frame->GetSettings()->nPzOrderPaint = (BYTE)c.paint;
    frame->GetSettings()->nPzOrderPartDoc = (BYTE)c.pos;
    EXPECT_EQ(DrawEx(c.print), c.want) << "S " << c.s << " C " << c.c << " paint " << c.paint << " pos " << c.pos
                                       << " print " << c.print;
  }
  // the CAD documents' position does not move them
  Switches(1, 1);
  frame->GetSettings()->nPzOrderPaint = 0;
  frame->GetSettings()->nPzOrderPartDoc = 2;
  frame->GetSettings()->nPzOrderCadDoc = 5;
  EXPECT_EQ(DrawEx(0), btm + " T4 T3 P2 P1 T0 T2 T1");
  EXPECT_EQ(S()->SvyPzJkn().GetDispMode(), 3);
  EXPECT_EQ(DrawEx(0, 0, 1), btm + " T4 T3 T0 T2 T1");
  EXPECT_EQ(DrawEx(0, 1, 0), "P2 P1");
}

TEST_F(PartDraw, TheScreenDrawingOfAViewDrawsThePartDrawingsAlsoWhenAskedToPrint) {
  Switches(0, 1);
  frame->GetSettings()->nPzOrderPaint = 0;
  frame->GetSettings()->nPzOrderPartDoc = 2;
  for (int print : {0, 1}) {
    log.clear();
    part->DrawData(dc.get(), 0, CRect(0, 0, 200, 200), MTRX(), print);
    EXPECT_EQ(log, " P2 P1") << print;
  }
}

TEST_F(PartDraw, ThePaperOutlineAndItsTextShowOnlyWhileAsked) {
  CVDocView* view = View();
  ASSERT_NE(view, nullptr);
  frame->SetDrawMap(nullptr);  // the outline alone, without the frame's background map
  CVSvyPartDocument::VewPaperRect(0);
  {
    OwnedDC rec(svy::CreateRecordingDC(200, 200));
    part->DrawDocExt(&rec, view);
    EXPECT_TRUE(svy::GetRecording(rec.GetSafeHdc())->Records().empty());
  }
  CVSvyPartDocument::VewPaperRect(1);
  OwnedDC rec(svy::CreateRecordingDC(200, 200));
  part->DrawDocExt(&rec, view);
  CVSvyPartDocument::VewPaperRect(0);
  const std::vector<svy::gdi::Record>& prims = svy::GetRecording(rec.GetSafeHdc())->Records();
  ASSERT_EQ(prims.size(), 2u) << svy::GetRecording(rec.GetSafeHdc())->Calls().size();
  const CPoint a = view->ModelToWindow(PT(0, 0)), b = view->ModelToWindow(PT(800, 600));
  EXPECT_EQ(prims[0].call, "Rectangle");
  EXPECT_EQ(prims[0].box.left, std::min(a.x, b.x));
  EXPECT_EQ(prims[0].box.top, std::min(a.y, b.y));
  EXPECT_EQ(prims[0].penWidth, 1);
  EXPECT_EQ(prims[1].text, SJIS("用紙：800.0 x 600.0mm"));
  EXPECT_EQ(prims[1].textAlign & TA_RIGHT, (UINT)TA_RIGHT);
  EXPECT_EQ(prims[1].font.lfWeight, FW_NORMAL);
  EXPECT_EQ(prims[1].bkMode, TRANSPARENT);
  EXPECT_EQ(prims[1].textColor, prims[0].pen.lopnColor);
}

TEST_F(PartDraw, TheSnapFindsThePartDrawingsOnTheFirstPageOnly) {
  CVDocView* view = View();
  ASSERT_NE(view, nullptr);
  const DWORD a = AddPoint(30, 40, "S1");
  ASSERT_NE(a, 0xFFFFFFFFu);
  MTRX area;
  ASSERT_TRUE(S()->GetUPMtrx(0, area));
  const PT paper = area.XY(PT(30, 40));
  const CPoint at = view->ModelToWindow(paper) + CPoint(1, 1);
  PT found;
  EXPECT_EQ(part->Snap(view, 0, at, found, nullptr), 0) << "mode 0 snaps nothing";
  ASSERT_EQ(part->Snap(view, DEMSNAP_POINT, at, found, nullptr), 1);
  EXPECT_NEAR(found.x, paper.x, 1e-6);
  EXPECT_NEAR(found.y, paper.y, 1e-6);
  part->SetPartzuSnapSw(0);
  EXPECT_EQ(part->Snap(view, DEMSNAP_POINT, at, found, nullptr), 0);
  part->SetDemSnapSw(0);
  part->SetPartzuSnapSw(1);
  EXPECT_EQ(part->Snap(view, DEMSNAP_POINT, at, found, nullptr), 1) << "the part drawings alone";
  part->SetPartzuSnapSw(0);
  EXPECT_EQ(part->Snap(view, DEMSNAP_POINT, at, found, nullptr), 0) << "both switches off";
}

TEST_F(PartDraw, TheCadDocumentSnapsThePartDrawingsInItsActiveAreasPlace) {
  AddPoint(30, 40, "S1");
  CVSvyCadDocument* cad = NewCad();
  ASSERT_NE(cad, nullptr);
  POSITION pos = nullptr;
  CVDocView* view = cad->_GetFirstView(pos);
  ASSERT_NE(view, nullptr);
  CVTamrelSubData* sub = Sub(cad);
  MTRX area;
  ASSERT_TRUE(sub->GetUPMtrx(sub->GetActiveAreaNo(), area));
  const PT paper = area.XY(PT(30, 40));
  const CPoint at = view->ModelToWindow(paper) + CPoint(1, 1);
  cad->SetPaperSnapSw(0);
  struct Row {
    const char* what;
    int partzu;
    BYTE top;  // the survey top block's switch
    int found;
  } rows[] = {
      {"the part drawings' point", 1, 1, 1},
      {"the part-drawing switch off", 0, 1, 0},
      {"the survey top block switched off", 1, 0, 0},
  };
  for (const Row& r : rows) {
    cad->SetPartzuSnapSw(r.partzu);
    sub->PzDocJkn().GetSvyTopBlk().SetSw(r.top);
    PT found(-1, -1);
    CVDocSnapResult res;
    EXPECT_EQ(cad->Snap(view, DEMSNAP_POINT, at, found, &res), r.found) << r.what;
    if (!r.found) continue;
    EXPECT_NEAR(found.x, paper.x, 1e-6) << r.what;
    EXPECT_NEAR(found.y, paper.y, 1e-6) << r.what;
  }
  sub->PzDocJkn().GetSvyTopBlk().SetSw(1);
}

TEST_F(PartDraw, TheExtentsJoinTheDrawingsAndThePaperOnTheFirstPage) {
  RECTX r;
  EXPECT_EQ(part->GetZahyouRectU(r), 0) << "no points";
  AddPoint(10, 20, "A");
  AddPoint(-5, 70, "B");
  const DWORD hidden = AddPoint(500, 500, "C");
  // a point the store does not draw is left out
  Sub(part)->GetSvySysData()->GetZMap()->SetDrawSw(hidden, 0, 0);
  ASSERT_EQ(part->GetZahyouRectU(r), 1);
  EXPECT_EQ(r.x1, -5);
  EXPECT_EQ(r.y1, 20);
  EXPECT_EQ(r.x2, 10);
  EXPECT_EQ(r.y2, 70);
  MTRX m;
  m.Zoom(2.0);
  RECTX area;
  ASSERT_EQ(part->GetRealArea(0, area, m), 1);
  // the paper (0,0)-(800,600) joined with the points doubled
  EXPECT_EQ(area.x1, -10);
  EXPECT_EQ(area.y1, 0);
  EXPECT_EQ(area.x2, 800);
  EXPECT_EQ(area.y2, 600);
  RECTX base, other;
  EXPECT_EQ(part->CVPartDocument::GetRealPaperArea(1, base), part->GetRealArea(1, other, m));
  EXPECT_EQ(part->GetActiveViewPageOrder(), View() == TlkGetActiveView(app) ? 0 : 0xFFFF);
}

}  // namespace
