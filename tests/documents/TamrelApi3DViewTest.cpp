// The 3D view of the survey frame: the pane hands the module's callbacks to its view, the
// drawing callback draws the active document's part drawings in two passes, the map callbacks
// ask the map library for heights, and the view renders a part document to an image.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "datamodel/TrelkSvySysDB.h"
#include "documents/SubDataTestUtil.h"
#include "documents/SvyModule.h"
#include "tests/frame/ModuleStart.h"
#include "win32/Module.h"
#include "documents/TamrelApi.h"
#include "documents/TamrelDrawMapUtil.h"
#include "documents/TamrelMapSw.h"
#include "frame/CVSvy3DViewBar.h"
#include "framelib/CV3DViewFrame.h"
#include "gdi/GdiDevice.h"
#include "partdrawing/PzDrawValues.h"
#include "partdrawing/SVYPZJKN.h"
#include "partdrawing/SvyPzDocJkn.h"
#include "partdrawing/TSvyPartzuDB.h"
#include "framelib/CDrawMap.h"
#include "suite/CVElevation.h"
#include "suite/DrawMapUtil.h"
#include "tests/partdrawing/PzStoreFixture.h"
#include "tests/platform/gdi/GdiTestUtil.h"

namespace {

using pztest::LoggingDrawData;
using pztest::OwnedDC;

// What a line of the drawing was drawn under.
struct Pass {
  double x;
  unsigned char dispMode;
  WORD in3D;
  bool operator==(const Pass&) const = default;
};

class PassDrawData : public LoggingDrawData {
 public:
  PassDrawData(CDC* dc, SVYPZJKN* jkn) : LoggingDrawData(dc, nullptr, nullptr, 0, MTRX(), 0x2000), m_jkn(jkn) {}
  void DrawLine(const LN& l) override {
    passes.push_back({l.sp.x, m_jkn->GetDispMode(), V3DViewDrawing});
    LoggingDrawData::DrawLine(l);
  }
  std::vector<Pass> passes;

 private:
  SVYPZJKN* m_jkn;
};

class TamrelApi3DView : public subdatatest::SubDataTest {
 protected:
  void SetUp() override {
    SubDataTest::SetUp();
    svy::DrawMapUtil() = {};
    // the module started, so that the pane finds its dialog's template
    module = std::make_unique<svytest::ModuleStart>();
    ASSERT_TRUE(module->Attached());
  }
  void TearDown() override {
    frame->Set3DViewBar(nullptr);
    frame->SetDrawMap(nullptr);
    bar.reset();
    svy::DrawMapUtil() = {};
    module.reset();
    SubDataTest::TearDown();
  }
  std::unique_ptr<svytest::ModuleStart> module;
  // The part document with part 1 in its part map: lines in attribute set 7 (switch 1) and
  // set 8 (switch 2).
  CVSvyPartDocument* PartWithDrawings(const std::vector<LN>& set7, const std::vector<LN>& set8) {
    CVSvyPartDocument* part = NewPart();
    if (!part) return nullptr;
    auto* sys = dynamic_cast<TrelkSvySysData*>(part->GetPartSysData());
    TSvyPartzuDB* db = sys ? sys->GetPartzuDB() : nullptr;
    CVSvyObjMap* pmap = sys ? sys->GetPMap() : nullptr;
    if (!db || !pmap) return nullptr;
    pztest::SetFlag(pmap, 1, 0);
    for (const LN& l : set7) db->AppendLn(1, 7, l, 2, 0, 1);
    for (const LN& l : set8) db->AppendLn(1, 8, l, 1, 0, 4);
    SVYPZJKN& jkn = Sub(part)->SvyPzJkn();
    for (auto [set, sw] : {std::pair<int, unsigned char>{7, 1}, {8, 2}})
      if (jkn.AddAttrSet(SVYPZBLK_ATTRSET{(WORD)set, sw}) < 0) jkn.SetAttrSetSw(set, sw);
    return part;
  }
  CVSvy3DViewBar* MakeBar() {
    bar = std::make_unique<CVSvy3DViewBar>();
    if (!bar->Create(frame)) return nullptr;
    frame->Set3DViewBar(bar.get());
    return bar.get();
  }
  std::unique_ptr<CVSvy3DViewBar> bar;
};

TEST_F(TamrelApi3DView, TheFrameIsThePanesViewWhichTakesTheFiveCallbacksInOrder) {
  EXPECT_EQ(TamrelApi_Get3DViewFrame(), nullptr);  // the frame has no pane
  std::vector<PT> pts;
  std::vector<int> tris;
  EXPECT_EQ(Tamrel_3DViewTinProc(&pts, &tris), 0);
  CVSvy3DViewBar unmade;
  frame->Set3DViewBar(&unmade);
  EXPECT_EQ(TamrelApi_Get3DViewFrame(), nullptr);  // the pane has no view yet
  frame->Set3DViewBar(nullptr);

  ASSERT_NE(MakeBar(), nullptr);
  CV3DViewFrame* view = TamrelApi_Get3DViewFrame();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view, bar->GetViewFrame());
  EXPECT_EQ(view->GetParent()->GetParent(), bar.get());  // in the pane's dialog
  EXPECT_EQ(view->GetSetswProc(), &TamrelApi_V3DView_Setsw_Proc);
  EXPECT_EQ(view->GetGetswProc(), &TamrelApi_V3DView_Getsw_Proc);
  EXPECT_EQ(view->GetDrawExProc(), &TamrelApi_V3DView_DrawEx_Proc);
  EXPECT_EQ(view->GetGetPngProc(), &TamrelApi_V3DView_GetPng_Proc);
  EXPECT_EQ(view->GetAnyPtrProc(), &TamrelApi_V3DView_AnyPtr_Proc);

  // the pane's refresh reaches the view; a setter of the map switches asks for it
  const int before = view->GetUpdateCount();
  CVSvyPartDocument* part = NewPart();
  ASSERT_NE(part, nullptr);
  Tamrel_SetDrawMapSw(1);
  EXPECT_EQ(view->GetUpdateCount(), before + 1);
  bar->ResetView();
  EXPECT_EQ(view->GetResetCount(), 1);

  // the user's switch goes to the document's conditions
  view->SetSw(V3DVIEW_SW_SVY, 0);
  EXPECT_EQ(Sub(part)->PzDocJkn().GetSvyTopBlk().GetSw(), 0);
  view->SetSw(V3DVIEW_SW_SVY, 1);
  EXPECT_EQ(Sub(part)->PzDocJkn().GetSvyTopBlk().GetSw(), 1);
}

TEST_F(TamrelApi3DView, DrawExDrawsTheSecondSwitchThenTheFirstInThe3DView) {
  CVSvyPartDocument* part = PartWithDrawings({LN(1, 0, 1, 5)}, {LN(2, 0, 2, 5)});
  ASSERT_NE(part, nullptr);
  SVYPZJKN& jkn = Sub(part)->SvyPzJkn();
  jkn.SetDispMode(3);
  auto dc = std::make_unique<OwnedDC>(svy::CreateRecordingDC(400, 300));
  PassDrawData dd(dc.get(), &jkn);
  MTRX view;
  view.Zoom(2).Move(10, 20);
  dd.SetViewMtrx(view);
  TamrelApi_V3DView_DrawEx_Proc(&dd);
  EXPECT_EQ(dd.passes, (std::vector<Pass>{{2, 2, 1}, {1, 1, 1}}));
  EXPECT_EQ(V3DViewDrawing, 0);
  EXPECT_EQ(jkn.GetDispMode(), 1) << "the drawing leaves the first switch's mode";
  MTRX area;
  ASSERT_EQ(Sub(part)->GetUPMtrx(0, area), 1);
  EXPECT_EQ(dd.GetMtrx(), area);
  EXPECT_EQ(dd.GetDrawMtrx(), area * view);

  // without survey sub-data of an active document nothing is drawn
  dd.passes.clear();
  part->OnCloseDocument();
  TamrelApi_V3DView_DrawEx_Proc(&dd);
  EXPECT_TRUE(dd.passes.empty());
  TamrelApi_V3DView_DrawEx_Proc(nullptr);
}

TEST_F(TamrelApi3DView, TheMapCallbacksAskTheLibraryOverTheDocumentsPage) {
  CArray<PT, PT&> pts;
  std::vector<CVElevation*> els;
  EXPECT_EQ(TamrelApi_V3DView_GetDem_Proc(3, &pts), 0);  // no document
  EXPECT_EQ(TamrelApi_V3DView_GetPng_Proc(3, &els), 0);
  CVSvyPartDocument* part = NewPart();
  ASSERT_NE(part, nullptr);
  CDrawMap map;
  frame->SetDrawMap(&map);
  auto* db = dynamic_cast<TrelkSvySysDB*>(part->GetPartSysData()->GetSysDB());
  ASSERT_NE(db, nullptr);
  RECTX page;
  GetDemFirstPageRect(part->GetDem(), page);

  svy::DrawMapUtil().answer = 7;
  EXPECT_EQ(TamrelApi_V3DView_GetDem_Proc(3, &pts), 7);
  EXPECT_EQ(TamrelApi_V3DView_GetPng_Proc(4, &els), 7);
  ASSERT_EQ(svy::DrawMapUtil().calls.size(), 2u);
  const svy::DrawMapUtilCall& dem = svy::DrawMapUtil().calls[0];
  EXPECT_EQ(dem.entry, "DrawMapCreatePoint");
  ASSERT_EQ(dem.args.size(), 7u);
  EXPECT_EQ(dem.args[0], (uintptr_t)&map);
  EXPECT_EQ(dem.args[1], 3u);
  EXPECT_EQ(dem.args[2], (uintptr_t)part);
  EXPECT_EQ(dem.args[3], db->GetCurZKEI());
  EXPECT_EQ(dem.args[5], (uintptr_t)&pts);
  ASSERT_EQ(dem.region.size(), 5u);
  EXPECT_EQ(dem.region[0].x, page.x1 - 10);
  EXPECT_EQ(dem.region[0].y, page.y1 - 10);
  EXPECT_EQ(dem.region[2].x, page.x2 + 10);
  EXPECT_EQ(dem.region[2].y, page.y2 + 10);
  const svy::DrawMapUtilCall& png = svy::DrawMapUtil().calls[1];
  EXPECT_EQ(png.entry, "DrawMapCreateElevation");
  ASSERT_EQ(png.args.size(), 7u);
  EXPECT_EQ(png.args[1], 4u);
  EXPECT_EQ(png.args[6], (uintptr_t)&els);
  EXPECT_EQ(pts.GetSize(), 5);
  EXPECT_EQ(els.size(), 5u);
  for (CVElevation* e : els) delete e;

  // without the survey frame the map is not asked
  app->m_pMainWnd = nullptr;
  EXPECT_EQ(TamrelApi_V3DView_GetPng_Proc(4, &els), 0);
  app->m_pMainWnd = frame;
  EXPECT_EQ(svy::DrawMapUtil().calls.size(), 2u);
}

TEST_F(TamrelApi3DView, TheViewRendersAPartDocumentOverTheMapsHeights) {
  // a lot with a building on it, and a dotted road edge of the second switch
  CVSvyPartDocument* part =
      PartWithDrawings({LN(100, 100, 500, 100), LN(500, 100, 500, 400), LN(500, 400, 100, 400), LN(100, 400, 100, 100),
                        LN(220, 180, 380, 180), LN(380, 180, 380, 300), LN(380, 300, 220, 300), LN(220, 300, 220, 180)},
                       {LN(60, 60, 540, 60)});
  ASSERT_NE(part, nullptr);
  SvyPzDocJkn& jkn = Sub(part)->PzDocJkn();
  jkn.GetSvyTopBlk().SetSw(1);
  jkn.GetMapTopBlk().SetSw(1);
  ASSERT_NE(MakeBar(), nullptr);
  CV3DViewFrame* view = TamrelApi_Get3DViewFrame();
  ASSERT_NE(view, nullptr);

  auto dir = svytest::TempDir("view3d");
  std::string out = (dir / "view3d.png").string();
  ASSERT_TRUE(view->SavePng(out, 480, 360));
  EXPECT_NE(view->GetZKEI(), 0) << "the caption names the binder's coordinate system";
  std::vector<PT> corners;
  std::vector<int> triangles;
  EXPECT_EQ(view->GetTinData(&corners, &triangles), 4) << "four triangles about the middle height";
  ASSERT_EQ(corners.size(), 5u);
  EXPECT_DOUBLE_EQ(corners[0].z, svy::DrawMapUtilSurface(corners[0].x, corners[0].y));
  EXPECT_EQ(view->GetTinData(nullptr, &triangles), 0);
  // the tile entries of the map library reach the same net through the module
  std::vector<PT> viaModule;
  EXPECT_EQ(Tamrel_3DViewTinProc(&viaModule, &triangles), 4);
  EXPECT_EQ(viaModule.size(), corners.size());

  std::filesystem::path ref = std::filesystem::path(SVY_SOURCE_DIR) / "tests/fixtures/framelib/view3d.png";
  if (std::getenv("SVY_UPDATE_GDI_REFERENCE")) {
    std::filesystem::create_directories(ref.parent_path());
    std::filesystem::copy_file(out, ref, std::filesystem::copy_options::overwrite_existing);
    GTEST_SKIP() << "reference written";
  }
  long differ = svytest::PngPixelsThatDiffer(out, ref.string());
  EXPECT_GE(differ, 0) << ref;
  EXPECT_LE(differ, 480L * 360 / 200) << "pixels that differ from " << ref;

  // with both switches off the view shows nothing but its sky
  jkn.GetSvyTopBlk().SetSw(0);
  jkn.GetMapTopBlk().SetSw(0);
  OwnedDC dc(svy::CreateRasterDC(60, 40));
  view->Render(&dc, RECT{0, 0, 60, 40});
  EXPECT_TRUE(view->GetExtent().IsEmpty());
  EXPECT_EQ(view->GetTinData(&corners, &triangles), 0);
  std::filesystem::remove_all(dir);
}

}  // namespace
