// The point chosen in the point selection dialog is marked in the views of the active
// document: an XOR circle drawn on selection, drawn again (so gone) on deselection, and
// drawn after a view has painted.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "datamodel/SvyZaSelInfo.h"
#include "documents/SubDataTestUtil.h"
#include "documents/SvyModule.h"
#include "frame/CZaSelDlg.h"
#include "gdi/CDC.h"
#include "gdi/GdiDevice.h"
#include "tests/frame/ModuleStart.h"
#include "win32/Module.h"
#include "win32/ScriptedResponder.h"
#include "zadb/CSvyZaDB.h"

namespace {

// The module state is attached for the whole test. The window DC hooks that a test body sets are
// cleared in the teardown, so they also go away when an ASSERT leaves the test early.
class ZaSelMarker : public subdatatest::SubDataTest {
 protected:
  void SetUp() override {
    SubDataTest::SetUp();
    module = std::make_unique<svytest::ModuleStart>();
    ASSERT_TRUE(module->Attached());
  }
  void TearDown() override {
    // The hooks go first: they capture locals of the test body by reference, which no longer exist
    // here, so nothing in the base teardown may call them.
    svy::SetWindowDcHooks({});
    SubDataTest::TearDown();
    module.reset();
  }
  // the XOR circles of the recordings, as their boxes
  static std::vector<RECT> Circles(const std::vector<std::shared_ptr<svy::gdi::Recording>>& recs) {
    std::vector<RECT> out;
    // Recordings are walked in the order given, so the result also tells which circle came first.
    // Ellipses drawn with another raster operation are left out.
    for (const auto& r : recs)
      for (const svy::gdi::Record& rec : r->OfCall("Ellipse"))
        if (rec.rop2 == R2_XORPEN) out.push_back(rec.box);
    return out;
  }
  std::unique_ptr<svytest::ModuleStart> module;
};

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(ZaSelMarker, TheChosenPointIsCircledInXorInEveryViewAndAfterAPaint) {
  CVSvyPartDocument* part = NewPart();
  ASSERT_NE(part, nullptr);
  TrelkSvySysData* sys = Sub(part)->GetSvySysData();
  ASSERT_NE(sys, nullptr);
  MTRX area;
  ASSERT_EQ(Sub(part)->GetUPMtrx(0, area), 1);
  POSITION pos = nullptr;
  CVDocView* view = part->_GetFirstView(pos);
  ASSERT_NE(view, nullptr);
  DWORD a1 = 0, a2 = 0, noXY = 0;
  {
    CSvyZaDB db(sys->GetZaDBHandle());
    SvyZaRec r;
    r.No(1), r.Name("P1"), r.X(10), r.Y(20), a1 = db.Append(r);
    r.No(2), r.Name("P2"), r.X(30), r.Y(5), a2 = db.Append(r);
    SvyZaRec bare;
    bare.No(3), bare.Name("P3"), bare.X(1e-16), bare.Y(1e-16), noXY = db.Append(bare);
    ASSERT_NE(noXY, SVYZA_NOADDR);
  }
  // The mark is 11 pixels wide and high around the rounded device point. RECT excludes its right
  // and bottom edges, so a centre at 100 gives 95 to 106.
  auto box = [&](double x, double y) {
    const PT d = (area * view->GetMtrx()).XY(PT(x, y));
    const int cx = (int)std::lround(d.x), cy = (int)std::lround(d.y);
    return RECT{cx - 5, cy - 5, cx + 6, cy + 6};
  };

  std::vector<std::shared_ptr<svy::gdi::Recording>> drawn;
  svy::WindowDcHooks hooks;
  // Each request for a window DC gets a recording of its own. The list shares ownership of it, so
  // the calls can still be read after the DC is released.
  hooks.getDC = [&](HWND, bool) {
    HDC dc = svy::CreateRecordingDC(1000, 800);
    drawn.push_back(svy::GetRecording(dc));
    return dc;
  };
  hooks.releaseDC = [](HWND, HDC dc) { return ::DeleteDC(dc); };
  svy::SetWindowDcHooks(hooks);

  std::vector<RECT> onFirst, onSecond, onNoXY, afterPaint, afterClose;
  SvyZaSelInfo info;
  info.dwFlag = ZASEL_AUTOSTART | ZASEL_NOUNUSED;
  svy::ScriptedResponder user;
  user.Dialog(10047).Do([&](svy::UserHand& hand, const svy::UiDialog&) {
    hand.WaitUntil([&] { return !hand.Look().Find(10096)->enabled; }, 10000);
    // Emptied before each click on a row, so that a result holds the circles of one change of
    // selection only.
    drawn.clear();
    hand.ClickCell(10090, 0, 0, 0, svy::ListClick::Single);
    onFirst = Circles(drawn);
    drawn.clear();
    hand.ClickCell(10090, 1, 0, 0, svy::ListClick::Single);
    onSecond = Circles(drawn);
    // a view that paints draws the mark of the point chosen
    std::unique_ptr<CDC> dc(new CDC);
    // This DC is made directly and not through the hook, so its recording is fetched from the
    // handle, which has to happen before DeleteDC.
    dc->Attach(svy::CreateRecordingDC(1000, 800));
    view->DrawTo(dc.get());
    afterPaint = Circles({svy::GetRecording(dc->m_hDC)});
    dc->DeleteDC();
    drawn.clear();
    hand.ClickCell(10090, 2, 0, 0, svy::ListClick::Single);  // no plane coordinates: nothing new
    onNoXY = Circles(drawn);
    return true;
  });
  user.Dialog(10047).Click(IDCANCEL);
  {
    svy::ResponderScope scope(&user);
    EXPECT_EQ(sys->ZaSelectDialog(info, nullptr), 0);
  }
  // One circle on the first selection, as there was no earlier mark to erase.
  ASSERT_EQ(onFirst.size(), 1u);
  EXPECT_TRUE(SameRect(onFirst[0], box(10, 20)));
  // the first mark drawn again (erased), then the second
  ASSERT_EQ(onSecond.size(), 2u);
  EXPECT_TRUE(SameRect(onSecond[0], box(10, 20)));
  EXPECT_TRUE(SameRect(onSecond[1], box(30, 5)));
  ASSERT_EQ(afterPaint.size(), 1u);
  EXPECT_TRUE(SameRect(afterPaint[0], box(30, 5)));
  // The one circle is the mark of P2 drawn a second time, which erases it; P3 adds none.
  ASSERT_EQ(onNoXY.size(), 1u);
  EXPECT_TRUE(SameRect(onNoXY[0], box(30, 5)));
  // closed: the dialog observes the document no more
  std::unique_ptr<CDC> dc(new CDC);
  dc->Attach(svy::CreateRecordingDC(1000, 800));
  view->DrawTo(dc.get());
  EXPECT_TRUE(Circles({svy::GetRecording(dc->m_hDC)}).empty());
  dc->DeleteDC();
  (void)a1, (void)a2;
}

}  // namespace
