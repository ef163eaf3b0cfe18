// The drawing of a survey CAD document: where the part drawings go among the model's passes
// for the top-block switches, the paint order and the part-drawing order, printing, the
// division drawing that stops, the element filter, the marks and the one-time conversion.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "datamodel/SvyCadFig.h"
#include "dem/DEM.h"
#include "dem/DEMDIVISION.h"
#include "dem/DEMELM.h"
#include "dem/DEMPAGE.h"
#include "dem/DemDrawData.h"
#include "documents/CDoingDlg.h"
#include "documents/SvyModule.h"
#include "tests/frame/ModuleStart.h"
#include "win32/Module.h"
#include "documents/VDocPrintDataEx.h"
#include "frame/CVSvy3DViewBar.h"
#include "framelib/CDrawMap.h"
#include "framelib/CV3DViewFrame.h"
#include "dem/DmFilterManager.h"
#include "frame/CVDmFilterBar.h"
#include "tests/frame/ModuleResourceScope.h"
#include "frame/CVDmFilterDlg.h"
#include "gdi/CDC.h"
#include "gdi/GdiDevice.h"
#include "partdrawing/SVYPZJKN.h"
#include "partdrawing/SvyPzDocJkn.h"
#include "partdrawing/SvyPzDocJkn_Blk.h"
#include "tests/documents/SubDataTestUtil.h"
#include "dem/DmExtElm.h"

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

// A CAD document whose part drawings are logged instead of drawn: P (screen) or p (print)
// with the display mode they were drawn with.
class LoggingCad : public CVSvyCadDocument {
  DECLARE_DYNCREATE(LoggingCad)

 protected:
  void DrawPartOnce(CDC* pDC, WORD wPage, const CRect& rect, const MTRX& m, int bPrint) override {
    CVTamrelSubData* sub = dynamic_cast<CVTamrelSubData*>(GetSubData());
    Log(std::string(bPrint ? "p" : "P") + std::to_string(sub ? sub->SvyPzJkn().GetDispMode() : 9));
    CVSvyCadDocument::DrawPartOnce(pDC, wPage, rect, m, bPrint);
  }
};
IMPLEMENT_DYNCREATE(LoggingCad, CVSvyCadDocument)

// Draw data that logs each division drawn: B (bottom) or T with the pass; the n-th drawing
// answers 0 when asked.
class PassDrawData : public DemDrawData {
 public:
  using DemDrawData::DemDrawData;
  BOOL DrawDivision(DEMDIVISION& div) override {
    Log(std::string(div.IsBtm() ? "B" : "T") + std::to_string(GetDrawPass()));
    if (++drawn == stopAt) return FALSE;
    return DemDrawData::DrawDivision(div);
  }
  int drawn = 0;
  int stopAt = -1;
};

class CadDraw : public SubDataTest {
 protected:
  void SetUp() override {
    SubDataTest::SetUp();
    tmpl = new CVDocTemplate(131, 4, RUNTIME_CLASS(LoggingCad), RUNTIME_CLASS(CVMDIChildWnd), RUNTIME_CLASS(CVDocView));
    app->AddDocTemplate(tmpl);
    cad = dynamic_cast<LoggingCad*>(tmpl->OpenDocumentFile(nullptr));
    ASSERT_NE(cad, nullptr);
    DEM* dem = cad->GetDem();
    page.reset(dem->CreatePageObjFromOrder(0));
    ASSERT_TRUE(page);
    // one bottom division under the page's own divisions; every division drawn by filter 5
    DEMDIVISION btm(dem, DEM_NONE, DEM_NONE, page.get());
    btm.SetId(100);
    btm.SetName("btm");
    ASSERT_TRUE(btm.Append());
    const ULONG btmNo = btm.GetNo();
    DEMDIVISION d(dem);
    page->ResetChild();
    while (page->GetNextChild(d, DEMWALK_ALL)) {
      d.SetDrawSw(0xFF);
      // the survey data makes an area of every division added; this one lies under the others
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
  CVTamrelSubData* S() { return Sub(cad); }
  void Switches(int s, int c) {
    S()->PzDocJkn().GetSvyTopBlk().SetSw((unsigned char)s);
    S()->PzDocJkn().GetCadTopBlk().SetSw((unsigned char)c);
  }
  std::string DrawEx(int print, int part = 1, int cadOn = 1, int stopAt = -1) {
    log.clear();
    PassDrawData dd(dc.get(), cad->GetDem(), page.get(), 0, MTRX(), 0x2000);
    dd.stopAt = stopAt;
    cad->DrawEx(&dd, page.get(), dc.get(), 0, MTRX(), CRect(0, 0, 200, 200), S(), 5, print, part, cadOn);
    return log.empty() ? log : log.substr(1);
  }

  CVDocTemplate* tmpl = nullptr;
  LoggingCad* cad = nullptr;
  std::unique_ptr<DEMPAGE> page;
  std::unique_ptr<OwnedDC> dc;
  std::string log;
};

TEST_F(CadDraw, ThePartDrawingsTakeTheirPlaceAmongTheModelsPasses) {
  const std::string btm = "B4 B3 B0 B2 B1";
  struct Case {
    int s, c, paint, order, print;
    std::string want;
    int modeAfter;
  } cases[] = {
      // interleaved: at the frame's level, switch-2 blocks just under switch-1 blocks
      {1, 1, 0, 2, 0, btm + " T4 T3 P2 P1 T0 T2 T1", 3},
      {2, 2, 0, 2, 0, btm + " T4 T3 P2 P1 T0 T2 T1", 3},
      {1, 1, 0, 5, 0, btm + " P2 P1 T4 T3 T0 T2 T1", 3},
      {1, 1, 0, 4, 0, btm + " T4 P2 P1 T3 T0 T2 T1", 3},
      {1, 1, 0, 3, 0, btm + " T4 T3 T0 P2 P1 T2 T1", 3},
      {1, 1, 0, 1, 0, btm + " T4 T3 T0 T2 P2 P1 T1", 3},
      {1, 1, 0, 0, 0, btm + " T4 T3 T0 T2 T1 P2 P1", 3},
      // paint order 1: the paint pass under everything, the main pass at the level
      {1, 1, 1, 2, 0, "P2 " + btm + " T4 T3 P1 T0 T2 T1", 3},
      // survey top 2: all part drawings under the model; CAD top 2: over it
      {2, 1, 0, 2, 0, "P2 P1 " + btm + " T4 T3 T0 T2 T1", 1},
      {1, 2, 0, 2, 0, btm + " T4 T3 T0 T2 T1 P2 P1", 1},
      // printing: survey top 0 leaves the part drawings out, the screen still draws them
      {0, 1, 0, 2, 1, btm + " T4 T3 T0 T2 T1", 3},
      {0, 2, 0, 2, 1, btm + " T4 T3 T0 T2 T1", 3},
      {0, 1, 0, 2, 0, btm + " T4 T3 P2 P1 T0 T2 T1", 3},
      {1, 1, 0, 2, 1, btm + " T4 T3 p2 p1 T0 T2 T1", 3},
      {2, 1, 0, 2, 1, "p2 p1 " + btm + " T4 T3 T0 T2 T1", 1},
  };
  for (const Case& c : cases) {
    Switches(c.s, c.c);
    frame->GetSettings()->nPzOrderPaint = (BYTE)c.paint;
    frame->GetSettings()->nPzOrderCadDoc = (BYTE)c.order;
    EXPECT_EQ(DrawEx(c.print), c.want) << "S " << c.s << " C " << c.c << " paint " << c.paint << " order " << c.order
                                       << " print " << c.print;
    EXPECT_EQ(S()->SvyPzJkn().GetDispMode(), c.modeAfter) << c.want;
  }
}

TEST_F(CadDraw, TheSwitchesOfDrawPartAndDrawCadLeaveTheirSideOut) {
  Switches(1, 1);
  EXPECT_EQ(DrawEx(0, 0, 1), "B4 B3 B0 B2 B1 T4 T3 T0 T2 T1");
  EXPECT_EQ(DrawEx(0, 1, 0), "P2 P1");
  Switches(2, 1);
  EXPECT_EQ(DrawEx(0, 0, 1), "B4 B3 B0 B2 B1 T4 T3 T0 T2 T1");
  EXPECT_EQ(DrawEx(0, 1, 0), "P2 P1");
}

TEST_F(CadDraw, ADivisionThatBreaksOffStopsTheRestOfThatCall) {
  Switches(1, 1);
  // the third bottom drawing (pass 0) answers 0: passes 2 and 1 of the bottom divisions go,
  // the active divisions are drawn by their own calls
  EXPECT_EQ(DrawEx(0, 1, 1, 3), "B4 B3 B0 T4 T3 P2 P1 T0 T2 T1");
}

TEST_F(CadDraw, TheScreenDrawingDrawsThePartDrawingsAlsoWhenItsPrintArgumentIsSet) {
  Switches(0, 1);
  for (int print : {0, 1}) {
    log.clear();
    cad->DrawData(dc.get(), 0, CRect(0, 0, 200, 200), MTRX(), print);
    EXPECT_EQ(log, " P2 P1") << print;
  }
}

TEST_F(CadDraw, AHiddenOrUnderParentDivisionIsNeverActive) {
  DEMDIVISION d(cad->GetDem());
  page->ResetChild();
  int top = 0;
  while (page->GetNextChild(d, DEMWALK_ALL))
    if (!d.IsBtm() && ++top == 1) {
      d.HideSw(1);
      ASSERT_TRUE(d.Flush());
    }
  PassDrawData dd(dc.get(), cad->GetDem(), page.get(), 0, MTRX(), 0x2000);
  ASSERT_EQ(CVSvyCadDocument::DrawActiveDivisions(&dd, page.get(), 5, 4), 1);
  EXPECT_EQ(dd.GetActiveDivisionCount(), top - 1);
}

TEST_F(CadDraw, TheFilterTakesDivisionsByTheirSwitchAndElementsByTheDmPane) {
  DEM* dem = cad->GetDem();
  PassDrawData dd(dc.get(), dem, page.get(), 0, MTRX(), 0x2000);
  std::unique_ptr<DEMDIVISION> area(S()->CreateAreaDivision(S()->GetActiveAreaNo()));
  ASSERT_TRUE(area);
  Switches(1, 1);
  EXPECT_EQ(cad->DemObjFuncSystemCheck(DEMFUNC_DRAW, area.get(), &dd), 1);
  EXPECT_FALSE(dd.GetSysColorUse());
  Switches(1, 0);
  EXPECT_EQ(cad->DemObjFuncSystemCheck(DEMFUNC_DRAW, area.get(), &dd), 0) << "CAD top off: no division";
  // a division under a parent block switched 2 is drawn in the background colour
  Switches(1, 2);
  if (S()->PzDocJkn().UpdateDivision(dem)) {
    EXPECT_EQ(cad->DemObjFuncSystemCheck(DEMFUNC_DRAW, area.get(), &dd), 1);
    EXPECT_TRUE(dd.GetSysColorUse());
    EXPECT_EQ(dd.GetSysColorNo(), S()->SvyPzJkn().GetBkcolNo());
  }
  Switches(1, 1);

  DEMELM elm(dem, DEM_NONE, area->GetNo(), area.get());
  ASSERT_TRUE(elm.Append());
  CDMElementRec rec;
  rec.wDmCode = 2101;
  ASSERT_TRUE(SetDM_ExtElm(&elm, rec));
  EXPECT_EQ(cad->DemObjFuncSystemCheck(DEMFUNC_DRAW, &elm, &dd), 1) << "no DM pane";
  svytest::ModuleResourceScope resources;
  CVDmFilterBar bar;
  ASSERT_EQ(bar.CreateDmFilterBar(frame), 1);
  frame->SetDmFilterBar(&bar);  // the documents ask the frame's own pane
  SvySetCurDmFilterBar(&bar);
  EXPECT_EQ(cad->DemObjFuncSystemCheck(DEMFUNC_DRAW, &elm, &dd), 1) << "the pane shows another document";
  bar.SetDocument(cad);
  ASSERT_NE(bar.GetDlg()->GetManager(), nullptr);
  // a code without a row of its own is judged by the "other" row
  bar.GetDlg()->GetManager()->SetCodeSwBit(DMCODE_OTHER, DMSUB_OTHER, DMCLASS_OTHER, DMFILTER_DRAW, FALSE);
  EXPECT_EQ(cad->DemObjFuncSystemCheck(DEMFUNC_DRAW, &elm, &dd), 0);
  bar.GetDlg()->GetManager()->SetCodeSwBit(DMCODE_OTHER, DMSUB_OTHER, DMCLASS_OTHER, DMFILTER_DRAW, TRUE);
  EXPECT_EQ(cad->DemObjFuncSystemCheck(DEMFUNC_DRAW, &elm, &dd), 1);
  SvySetCurDmFilterBar(nullptr);
  frame->SetDmFilterBar(nullptr);
  bar.DestroyWindow();
}

TEST_F(CadDraw, PrintingDrawsThroughDrawExAndPutsTheElementCheckBack) {
  Switches(1, 1);
  frame->GetSettings()->nPzOrderCadDoc = 2;
  frame->GetSettings()->nPzOrderPaint = 0;
  auto check = [](WORD, DEMOBJ*, DemObjFuncData*) { return 1; };
  struct Case {
    ULONG option;
    int flags;
    std::string want;
  } cases[] = {
      {0, VDOCPRINT_DRAW | VDOCPRINT_OLE, "B4 B3 B0 B2 B1 T4 T3 p2 p1 T0 T2 T1"},
      {VDOCPRINT_NOPART, VDOCPRINT_DRAW, "B4 B3 B0 B2 B1 T4 T3 T0 T2 T1"},
      {VDOCPRINT_NOMAP, VDOCPRINT_DRAW, "B4 B3 B0 B2 B1 T4 T3 p2 p1 T0 T2 T1"},
      // the CAD data stay unless the draw data is in its CAD-less mode too
      {VDOCPRINT_NOCAD, VDOCPRINT_DRAW, "B4 B3 B0 B2 B1 T4 T3 p2 p1 T0 T2 T1"},
      {VDOCPRINT_OLE, VDOCPRINT_OLE, ""},
  };
  for (const Case& c : cases) {
    std::unique_ptr<VDocPrintData> pd(cad->CreateVDocPrintData());
    ASSERT_TRUE(pd);
    pd->SetOption(c.option);
    PassDrawData dd(dc.get(), cad->GetDem(), page.get(), 0, MTRX(), 0x2000);
    dd.SetElmCheckFunc(+check);
    log.clear();
    EXPECT_EQ(pd->DrawPage(0, &dd, c.flags), 1);
    EXPECT_EQ(log.empty() ? log : log.substr(1), c.want) << c.option << " " << c.flags;
    EXPECT_EQ(dd.GetElmCheckFunc(), +check);
  }
  std::unique_ptr<VDocPrintData> pd(cad->CreateVDocPrintData());
  PassDrawData dd(dc.get(), cad->GetDem(), page.get(), 0, MTRX(), 0x2000);
  dd.SetOptionMode(0x4000000);
  pd->SetOption(VDOCPRINT_NOCAD);
  log.clear();
  pd->DrawPage(0, &dd, VDOCPRINT_DRAW);
  EXPECT_EQ(log, " p2 p1");
  EXPECT_EQ(pd->DrawPage(7, &dd, VDOCPRINT_DRAW), 0) << "no such page";
  EXPECT_EQ(pd->DrawAlphaPaint(nullptr, 0), 1);
}

TEST_F(CadDraw, ThePrintCheckAsksThePreviousCheckFirstThenTheDocument) {
  static int asked = 0;
  static int answer = 1;
  auto prev = [](WORD, DEMOBJ*, DemObjFuncData*) {
    ++asked;
    return answer;
  };
  // a page whose drawing sees the filter: the element check during the page drawing
  class CheckingDrawData : public PassDrawData {
   public:
    using PassDrawData::PassDrawData;
    BOOL DrawDivision(DEMDIVISION& div) override {
      results.push_back(CheckObj(DEMFUNC_DRAW, &div));
      return TRUE;
    }
    std::vector<int> results;
  };
  Switches(1, 0);  // the document refuses every division
  std::unique_ptr<VDocPrintData> pd(cad->CreateVDocPrintData());
  for (int a : {0, 1}) {
    answer = a;
    asked = 0;
    CheckingDrawData dd(dc.get(), cad->GetDem(), page.get(), 0, MTRX(), 0x2000);
    dd.SetElmCheckFunc(+prev);
    pd->DrawPage(0, &dd, VDOCPRINT_DRAW);
    ASSERT_FALSE(dd.results.empty());
    EXPECT_GT(asked, 0);
    for (int r : dd.results) EXPECT_EQ(r, 0) << a;
  }
  Switches(1, 1);
  answer = 1;
  CheckingDrawData dd(dc.get(), cad->GetDem(), page.get(), 0, MTRX(), 0x2000);
  dd.SetElmCheckFunc(+prev);
  pd->DrawPage(0, &dd, VDOCPRINT_DRAW);
  for (int r : dd.results) EXPECT_EQ(r, 1);
}

TEST_F(CadDraw, OlderElementDataAreConvertedOnceOnTheFirstDrawing) {
  DEM* dem = cad->GetDem();
  std::unique_ptr<DEMDIVISION> area(S()->CreateAreaDivision(S()->GetActiveAreaNo()));
  ASSERT_TRUE(area);
  auto addElm = [&](ULONG param) {
    DEMELM e(dem, DEM_NONE, area->GetNo(), area.get());
    e.SysParam(param);
    EXPECT_TRUE(e.Append());
    return e.GetNo();
  };
  const ULONG a = addElm(0x1234), zero = addElm(0);
  area.reset();
  page.reset();
  // the model as a file of that version would give it
  auto reload = [&](WORD version) {
    std::vector<BYTE> bytes;
    dem->SetSaveVersion(version);
    dem->SaveToBytes(bytes);
    dem->SetSaveVersion(0);
    ASSERT_EQ(dem->LoadFromBytes(bytes.data(), bytes.size()), DEM_OK);
    ASSERT_EQ(dem->GetVersion(), version);
  };
  struct Case {
    WORD version;
    bool converts;
  } cases[] = {{0x105, false}, {0x100, true}, {0x104, true}};
  for (const Case& c : cases) {
    {
      DEMELM e(dem, a);
      e.SysParam(0x1234);
      ASSERT_TRUE(e.Flush());
      SvyCadFig::RemoveCzCode((DEMOBJ*)&e);
    }
    reload(c.version);
    CVSvyCadDocument::FirstDrawFlag() = 1;
    cad->DrawData(dc.get(), 0, CRect(0, 0, 200, 200), MTRX(), 0);
    DEMELM after(dem, a);
    ULONG code = 0;
    EXPECT_EQ(SvyCadFig::GetCzCode((DEMOBJ*)&after, code) == 1, c.converts) << c.version;
    EXPECT_EQ(after.GetSysParam(), c.converts ? 0u : 0x1234u) << c.version;
    if (c.converts) {
      EXPECT_EQ(code, 0x1234u);
    }
    EXPECT_EQ(CVSvyCadDocument::FirstDrawFlag(), 0);
    EXPECT_TRUE(frame->IsWindowEnabled()) << "the main window is enabled again";
    EXPECT_TRUE(dem->IsUndoRecording()) << "undo recording runs again";
    EXPECT_EQ(dem->GetDemMapFlushSw(), 1);
    // a second drawing converts nothing more
    after.SysParam(0x99);
    SvyCadFig::RemoveCzCode((DEMOBJ*)&after);
    ASSERT_TRUE(after.Flush());
    cad->DrawData(dc.get(), 0, CRect(0, 0, 200, 200), MTRX(), 0);
    DEMELM again(dem, a);
    EXPECT_EQ(again.GetSysParam(), 0x99u);
  }
  DEMELM z(dem, zero);
  ULONG code = 0;
  EXPECT_EQ(SvyCadFig::GetCzCode((DEMOBJ*)&z, code), 0) << "a zero parameter is no drawing code";
}

TEST_F(CadDraw, TheProgressDialogAlternatesItsTextOnEachTick) {
  // the module started as the host starts it, so that its template is found
  svytest::ModuleStart module;
  ASSERT_TRUE(module.Attached());
  CDoingDlg dlg(CString("work"));
  ASSERT_TRUE(dlg.Create(CDoingDlg::IDD, frame));
  CString t;
  dlg.GetDlgItemText(CDoingDlg::kTextID, t);
  EXPECT_EQ(t, CString("work"));
  dlg.SendMessage(WM_TIMER, CDoingDlg::kTimerID, 0);
  dlg.GetDlgItemText(CDoingDlg::kTextID, t);
  EXPECT_EQ(t, CString(SJIS("しばらくお待ちください・・・")));
  dlg.SendMessage(WM_TIMER, CDoingDlg::kTimerID, 0);
  dlg.GetDlgItemText(CDoingDlg::kTextID, t);
  EXPECT_EQ(t, CString("work"));
  frame->EnableWindow(FALSE);
  dlg.DestroyWindow();
}

TEST_F(CadDraw, MarksFollowTheFrameAndTheMapAndTheDirectHeightModeDrawAfterTheDocument) {
  CVDocView* view = nullptr;
  POSITION pos = nullptr;
  view = cad->_GetFirstView(pos);
  ASSERT_NE(view, nullptr);
  auto records = [&](auto setup) {
    OwnedDC rec(svy::CreateRecordingDC(200, 200));
    setup();
    cad->DrawDocExt(&rec, view);
    return svy::GetRecording(rec.GetSafeHdc())->Records().size();
  };
  frame->GetSettings()->nAreaMarkMode = 0;
  frame->GetSettings()->nZukakuMarkMode = 0;
  const size_t none = records([] {});
  frame->GetSettings()->nAreaMarkMode = 1;
  EXPECT_GT(records([] {}), none) << "the areas' outlines";
  frame->GetSettings()->nAreaMarkMode = 0;

  // the background map: only with the map top block on, through the current part document
  ASSERT_NE(NewPart(), nullptr);
  CDrawMap map;
  frame->SetDrawMap(&map);
  S()->PzDocJkn().GetMapTopBlk().SetSw(0);
  records([] {});
  EXPECT_TRUE(map.GetCalls().empty());
  S()->PzDocJkn().GetMapTopBlk().SetSw(1);
  records([] {});
  ASSERT_EQ(map.GetCalls().size(), 1u);
  MTRX area;
  ASSERT_EQ(S()->GetUPMtrx(0, area), 1);
  EXPECT_EQ(map.GetCalls()[0].area, area);
  // the screen drawing of the view draws the map under the model, narrowed to the view
  if (S()->GetZumenKind().GetSvyPlcZkk()) {
    cad->DrawData(dc.get(), 0, CRect(0, 0, 200, 200), MTRX(), 0);
    EXPECT_EQ(map.GetCalls().size(), 2u);
  }
  {
    // and so does a printed page, with the print option
    std::unique_ptr<VDocPrintData> pd(cad->CreateVDocPrintData());
    PassDrawData dd(dc.get(), cad->GetDem(), page.get(), 0, MTRX(), 0x2000);
    const size_t before = map.GetCalls().size();
    pd->DrawPage(0, &dd, VDOCPRINT_DRAW);
    ASSERT_EQ(map.GetCalls().size(), before + 1);
    EXPECT_EQ(map.GetCalls().back().option & 0x100, 0x100u);
    pd->SetOption(VDOCPRINT_NOMAP);
    pd->DrawPage(0, &dd, VDOCPRINT_DRAW);
    EXPECT_EQ(map.GetCalls().size(), before + 1);
  }
  frame->SetDrawMap(nullptr);

  // the 3D view's direct height mode (the module started: the pane's dialog is its template)
  svytest::ModuleStart module;
  ASSERT_TRUE(module.Attached());
  CVSvy3DViewBar bar;
  ASSERT_TRUE(bar.Create(frame));
  frame->Set3DViewBar(&bar);
  ASSERT_NE(bar.GetViewFrame(), nullptr);
  records([] {});
  EXPECT_EQ(bar.GetViewFrame()->GetDirectDrawCount(), 0);
  bar.GetViewFrame()->SetDirectZale(TRUE);
  records([] {});
  EXPECT_EQ(bar.GetViewFrame()->GetDirectDrawCount(), 1);
  // closing tells the 3D view that the document goes
  const int resets = bar.GetViewFrame()->GetResetCount();
  page.reset();
  cad->OnCloseDocument();
  cad = nullptr;
  EXPECT_EQ(bar.GetViewFrame()->GetResetCount(), resets + 1);
  frame->Set3DViewBar(nullptr);
}

}  // namespace
