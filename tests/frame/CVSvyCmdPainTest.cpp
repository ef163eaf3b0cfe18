/*
 * Exercises the pane that takes a foreign dialog as its child, and the debug dump of the system
 * metrics. The fixture puts one pane into a frame and builds dialogs for it on demand; SetChild
 * then reads the dialog's size, bounds and caption, and the tests look at what the pane made of
 * them. Other tests close the pane under its dialog or hand it messages meant for the drawing
 * view. Dialog and pane belong to the test, so each test must end with the dialog gone before the
 * pane's window.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "datamodel/TrelkSvySysData.h"
#include "documents/CVSvyPartDocument.h"
#include "documents/SvyModule.h"
#include "frame/CVSvyCmdPain.h"
#include "framelib/CVApp.h"
#include "framelib/CVDocTemplate.h"
#include "framelib/CVDocView.h"
#include "framelib/CVFrameWnd.h"
#include "framelib/CVMDIChildWnd.h"
#include "framelib/Tlk.h"
#include "gdi/WinGdi.h"
#include "platform/framelib/FrameTestUtil.h"
#include "suite/CVfxDialog.h"
#include "suite/iSizControl.h"
#include "tests/frame/ModuleFrame.h"
#include "win32/FileApi.h"
#include "win32/Mbcs.h"
#include "win32/Module.h"

namespace {

class SvyCmdPain : public svytest::ModuleFrame<CVFrameWnd> {
 protected:
  void SetUp() override {
    ModuleFrame::SetUp();
    // A fatal assertion in the base's SetUp leaves only that function, so without this check the
    // pane would be made on a frame that may not exist.
    if (HasFatalFailure()) return;
    ASSERT_TRUE(pane.Init(frame));
    frame->AppendPane(&pane);
    pane.m_bAutoDestroy = FALSE;  // the test's own
  }
  void TearDown() override {
    // Teardown runs from the inside out: the documents close while the application still has its
    // frame, then the dialog goes before the pane that is its parent window, and the base comes
    // last. The handle is tested because a test may already have destroyed the pane's window.
    for (CVDocument* d : app->GetAllDocuments()) d->OnCloseDocument();
    dlg.reset();
    if (pane.GetSafeHwnd()) pane.DestroyWindow();
    ModuleFrame::TearDown();
  }
  // A hosted dialog (the 3D pane's template): with a size control when hmax or vmax is not -1.
  CVfxDialog* Dialog(int hmax, int vmax, const char* text = "Work") {
    dlg = std::make_unique<CVfxDialog>(556, &pane, GetSvyModuleInstance());
    // Only hmax is looked at here: -1 gives no size control, while 0 gives one that sets no bound
    // in that direction.
    if (hmax >= 0) dlg->CreateSizeChange("SizeTest.ini", "svytest", 556);
    EXPECT_TRUE(dlg->Create(1, 1));
    // The size is fixed before the dialog is handed over, because SetChild takes the pane's
    // floating size from it.
    dlg->SetWindowPos(nullptr, 0, 0, 150, 120, SWP_NOMOVE | SWP_NOZORDER);
    dlg->SetWindowText(text);
    if (iSizControl* siz = dlg->GetSizControl()) {
      siz->SetHVMax(hmax, vmax);
      siz->SetParent(dlg.get());
    }
    return dlg.get();
  }
  // Members are destroyed in reverse order, so the dialog declared after the pane never outlives
  // it.
  CVSvyCmdPain pane;
  std::unique_ptr<CVfxDialog> dlg;
};

TEST_F(SvyCmdPain, ThePaneIsMadeAsItsOwnKindAndNeverListed) {
  EXPECT_EQ(pane.GetDlgCtrlID(), 4103);
  EXPECT_FALSE(pane.AllowShowOnPaneMenu());
  EXPECT_EQ(pane.GetControlBarStyle(), 0x0Fu);
}

TEST_F(SvyCmdPain, TheSizeControlDecidesHowTheDialogIsTaken) {
  // Each row gives the dialog's bounds and the wish to float, then the state expected of the pane.
  // With bounds of 500 by 400 and bFloat TRUE it floats at 150 by 120 and can be dragged up to 500
  // by 400. With FALSE it docks left but still remembers 150 by 120 for a later float. Without a
  // size control the wish is ignored and the floating size stays 0 by 0.
  struct Case {
    const char* name;
    int hmax, vmax;  // -1: no size control
    BOOL bFloat;
    bool floats, docksLeft;
    CSize floatSize;
    LONG maxX, maxY;  // the pane's tracking maximum afterwards (0: the default)
  } cases[] = {
      {"no size control", -1, -1, TRUE, false, false, CSize(0, 0), 0, 0},
      {"bounded, floating", 500, 400, TRUE, true, false, CSize(150, 120), 500, 400},
      {"bounded, docked", 500, 400, FALSE, false, true, CSize(150, 120), 500, 400},
      {"no vertical bound", 500, 0, TRUE, true, false, CSize(150, 120), 500, 0},
  };
  for (const Case& c : cases) {
    // A fresh pane for each row keeps the docking state and limits of one case out of the next.
    CVSvyCmdPain p;
    ASSERT_TRUE(p.Init(frame));
    frame->AppendPane(&p);
    p.m_bAutoDestroy = FALSE;
    dlg = std::make_unique<CVfxDialog>(556, &p, GetSvyModuleInstance());
    if (c.hmax >= 0) dlg->CreateSizeChange("SizeTest.ini", "svytest", 556);
    ASSERT_TRUE(dlg->Create(1, 1));
    dlg->SetWindowPos(nullptr, 0, 0, 150, 120, SWP_NOMOVE | SWP_NOZORDER);
    if (iSizControl* siz = dlg->GetSizControl()) {
      siz->SetHVMax(c.hmax, c.vmax);
      siz->SetParent(dlg.get());
    }
    p.SetChild(dlg.get(), c.bFloat, CRect());
    EXPECT_EQ(p.GetChild(), dlg.get()) << c.name;
    EXPECT_EQ(p.IsFloating() != FALSE, c.floats) << c.name;
    EXPECT_EQ(p.GetCurrentAlignment() == CBRS_ALIGN_LEFT, c.docksLeft) << c.name;
    EXPECT_EQ(p.GetFloatSize(), c.floatSize) << c.name;
    MINMAXINFO mmi{};
    // The 9999 is a marker: a bound of 0 must leave it untouched, so the row with 500 and 0 ends
    // at 500 across and 9999 down.
    mmi.ptMaxTrackSize = POINT{9999, 9999};
    p.SendMessage(WM_GETMINMAXINFO, 0, (LPARAM)&mmi);
    // The row without a size control makes no demand on the tracking limits.
    if (c.hmax >= 0) {
      EXPECT_EQ(mmi.ptMinTrackSize.x, 150) << c.name;
      EXPECT_EQ(mmi.ptMaxTrackSize.x, c.maxX ? c.maxX : 9999) << c.name;
      EXPECT_EQ(mmi.ptMaxTrackSize.y, c.maxY ? c.maxY : 9999) << c.name;
    }
    // floated, the pane takes the dialog's size and keeps at least its least size
    CRect r(10, 20, 30, 40);
    p.OnBeforeFloat(r, DM_UNKNOWN);
    // The top left corner stays and only the extent is replaced: the 20 by 20 rectangle at (10,
    // 20) becomes (10, 20, 160, 140) for a dialog of 150 by 120. Without a size control it shrinks
    // to an empty rectangle at the same corner.
    EXPECT_EQ(r, CRect(10, 20, 10 + c.floatSize.cx, 20 + c.floatSize.cy)) << c.name;
    // The dialog goes before its parent window, and before p leaves scope at the end of the round.
    dlg.reset();
    p.DestroyWindow();
  }
}

TEST_F(SvyCmdPain, TheCaptionIsCutAtAWholeCharacter) {
  std::string text;
  for (int i = 0; i < 150; ++i) text += SJIS("あ");  // 300 bytes
  pane.SetChild(Dialog(0, 0, text.c_str()), TRUE, CRect());
  CString caption;
  pane.GetWindowText(caption);
  // Each character takes two bytes in code page 932, so 254 bytes are 127 whole characters. A cut
  // at an odd length such as 255 would leave a lone lead byte at the end.
  EXPECT_EQ(caption.GetLength(), 254);
  EXPECT_EQ(std::string(caption), text.substr(0, 254));
}

TEST_F(SvyCmdPain, AQuitWaitingInTheQueueOutlivesTheDrain) {
  ::PostQuitMessage(7);
  // Taking the child runs through the waiting messages. A quit lost there would keep the
  // application's main loop from ending, so the one posted above must still be found afterwards
  // with its exit code 7.
  pane.SetChild(Dialog(0, 0), FALSE, CRect());
  MSG m;
  // Removing the quit also keeps it from reaching whatever later runs a message loop on this
  // thread.
  ASSERT_TRUE(::PeekMessage(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(m.wParam, 7u);
}

TEST_F(SvyCmdPain, ClosingDestroysTheDialogsWindowAndLaterLayoutsSkipIt) {
  pane.SetChild(Dialog(0, 0), TRUE, CRect());
  pane.ShowPane(TRUE, FALSE, TRUE);
  // The handle is kept now because the dialog object no longer gives it once its window is
  // destroyed.
  HWND hDlg = dlg->GetSafeHwnd();
  pane.OnPressCloseButton();
  EXPECT_FALSE(::IsWindow(hDlg));
  // This compares addresses only and does not look into the dialog.
  EXPECT_EQ(pane.GetChild(), dlg.get());  // the pointer stays
  dlg.reset();                            // as a dialog that deletes itself would be gone
  // The layout is asked for once directly and once through a resize. The dialog object is already
  // deleted, so neither may reach through the pointer the pane still holds.
  pane.LayoutChildren();
  pane.SetWindowPos(nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER);
}

TEST_F(SvyCmdPain, KeysAndTheWheelOutsideThePaneGoToTheDrawingView) {
  MSG key{pane.GetSafeHwnd(), WM_KEYDOWN, 'A', 0, 0, {}};
  CRect r;
  pane.GetWindowRect(&r);
  // A wheel message carries the pointer's position in screen coordinates, which is why the pane's
  // window rectangle serves as the measure: one point lies 50 pixels beyond its right edge, the
  // other one pixel inside its top left corner.
  MSG wheelOut{pane.GetSafeHwnd(), WM_MOUSEWHEEL, 120, MAKELPARAM(r.right + 50, r.top), 0, {}};
  MSG wheelIn{pane.GetSafeHwnd(), WM_MOUSEWHEEL, 120, MAKELPARAM(r.left + 1, r.top + 1), 0, {}};
  // without a drawing view the pane keeps them
  EXPECT_FALSE(pane.PreTranslateMessage(&key));
  EXPECT_FALSE(pane.PreTranslateMessage(&wheelOut));
  // A view exists only after these steps in this order: the template is registered for kind 3, the
  // binder is opened for that kind, and a new document brings up its window.
  app->AddDocTemplate(new CVDocTemplate(130, 3, RUNTIME_CLASS(CVSvyPartDocument), RUNTIME_CLASS(CVMDIChildWnd),
                                        RUNTIME_CLASS(CVDocView)));
  ASSERT_TRUE(app->OpenBinder(binder.c_str(), 3, new TrelkSvySysData));
  ASSERT_NE(app->NewDocument(3), nullptr);
  CVDocView* view = TlkGetActiveView();
  ASSERT_NE(view, nullptr);
  MSG drop;
  // Messages left over from creating the view are thrown away, so that whatever is found in its
  // queue below was forwarded by the pane.
  while (::PeekMessage(&drop, view->GetSafeHwnd(), 0, 0, PM_REMOVE)) {
  }
  EXPECT_TRUE(pane.PreTranslateMessage(&key));
  EXPECT_TRUE(pane.PreTranslateMessage(&wheelOut));
  EXPECT_FALSE(pane.PreTranslateMessage(&wheelIn));
  MSG got;
  // PeekMessage finds posted messages only, so the pane must post to the view; a message sent
  // directly would never show up here.
  ASSERT_TRUE(::PeekMessage(&got, view->GetSafeHwnd(), WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
  EXPECT_EQ(got.wParam, (WPARAM)'A');
  ASSERT_TRUE(::PeekMessage(&got, view->GetSafeHwnd(), WM_MOUSEWHEEL, WM_MOUSEWHEEL, PM_REMOVE));
  // The position is passed on unchanged, which works because screen coordinates mean the same for
  // every window.
  EXPECT_EQ(got.lParam, wheelOut.lParam);
  // One wheel message was forwarded and has been taken out, so a second one would mean that the
  // turn inside the pane went to the view too.
  EXPECT_FALSE(::PeekMessage(&got, view->GetSafeHwnd(), WM_MOUSEWHEEL, WM_MOUSEWHEEL, PM_REMOVE));
}

TEST(SvyCmdPainMetrics, TheDumpWritesEachMetricOnALineOfItsOwn) {
  // The order matters: the dump's lines are compared with this list by index, so a metric added to
  // the dump needs its name at the same place here and a new count below.
  const char* names[] = {"SM_ARRANGE",
                         "SM_CLEANBOOT",
                         "SM_CMONITORS",
                         "SM_CMOUSEBUTTONS",
                         "SM_CXBORDER",
                         "SM_CYBORDER",
                         "SM_CXCURSOR",
                         "SM_CYCURSOR",
                         "SM_CXDLGFRAME",
                         "SM_CYDLGFRAME",
                         "SM_CXDOUBLECLK",
                         "SM_CYDOUBLECLK",
                         "SM_CXDRAG",
                         "SM_CYDRAG",
                         "SM_CXEDGE",
                         "SM_CYEDGE",
                         "SM_CXFIXEDFRAME",
                         "SM_CYFIXEDFRAME",
                         "SM_CXFRAME",
                         "SM_CYFRAME",
                         "SM_CXFULLSCREEN",
                         "SM_CYFULLSCREEN",
                         "SM_CXHSCROLL",
                         "SM_CYHSCROLL",
                         "SM_CXHTHUMB",
                         "SM_CXICON",
                         "SM_CYICON",
                         "SM_CXICONSPACING",
                         "SM_CYICONSPACING",
                         "SM_CXMAXIMIZED",
                         "SM_CYMAXIMIZED",
                         "SM_CXMAXTRACK",
                         "SM_CYMAXTRACK",
                         "SM_CXMENUCHECK",
                         "SM_CYMENUCHECK",
                         "SM_CXMENUSIZE",
                         "SM_CYMENUSIZE",
                         "SM_CXMIN",
                         "SM_CYMIN",
                         "SM_CXMINIMIZED",
                         "SM_CYMINIMIZED",
                         "SM_CXMINSPACING",
                         "SM_CYMINSPACING",
                         "SM_CXMINTRACK",
                         "SM_CYMINTRACK",
                         "SM_CXSCREEN",
                         "SM_CYSCREEN",
                         "SM_CXSIZE",
                         "SM_CYSIZE",
                         "SM_CXSIZEFRAME",
                         "SM_CYSIZEFRAME",
                         "SM_CXSMICON",
                         "SM_CYSMICON",
                         "SM_CXSMSIZE",
                         "SM_CYSMSIZE",
                         "SM_CXVIRTUALSCREEN",
                         "SM_CYVIRTUALSCREEN",
                         "SM_CXVSCROLL",
                         "SM_CYVSCROLL",
                         "SM_CYCAPTION",
                         "SM_CYKANJIWINDOW",
                         "SM_CYMENU",
                         "SM_CYSMCAPTION",
                         "SM_CYVTHUMB",
                         "SM_DBCSENABLED",
                         "SM_DEBUG",
                         "SM_IMMENABLED",
                         "SM_MENUDROPALIGNMENT",
                         "SM_MIDEASTENABLED",
                         "SM_MOUSEPRESENT",
                         "SM_MOUSEWHEELPRESENT",
                         "SM_NETWORK",
                         "SM_PENWINDOWS",
                         "SM_REMOTESESSION",
                         "SM_SECURE",
                         "SM_SAMEDISPLAYFORMAT",
                         "SM_SHOWSOUNDS",
                         "SM_SLOWMACHINE",
                         "SM_SWAPBUTTON",
                         "SM_XVIRTUALSCREEN",
                         "SM_YVIRTUALSCREEN"};
  // Two metrics get known values so that their complete lines can be compared; for the others only
  // name and column are checked.
  svy::gdi::SetSystemMetricForTest(SM_ARRANGE, 8);
  svy::gdi::SetSystemMetricForTest(SM_CYSCREEN, 1234);
  svy::CaptureDebugOutput(true);
  DumpSystemMetrics();
  // The text is collected while capturing is still on, and capturing spans nothing but the dump.
  std::string out = svy::TakeDebugOutput();
  svy::CaptureDebugOutput(false);
  std::istringstream lines(out);
  std::string line;
  int n = 0;
  for (; std::getline(lines, line); ++n) {
    // This must stop the test before the index runs past the end of the names.
    ASSERT_LT(n, 81);
    std::string name = names[n];
    ASSERT_EQ(line.substr(0, name.size()), name) << line;
    // The value's bracket must stand in column 20, or right behind a longer name. This also
    // catches what the prefix comparison lets through: a line for SM_CXMINIMIZED begins with
    // SM_CXMIN, but its first non-blank after those 8 characters is at 8 and not at 20. A line
    // shorter than 20 yields 0 and fails.
    EXPECT_EQ(line.size() >= 20 ? line.find_first_not_of(' ', name.size()) : 0, std::max<size_t>(20, name.size()))
        << line;
  }
  // The loop alone would accept a dump that ends early, so the count is checked as well.
  EXPECT_EQ(n, 81);
  EXPECT_NE(out.find("SM_ARRANGE          [8]\n"), std::string::npos);
  EXPECT_NE(out.find("SM_CYSCREEN         [1234]\n"), std::string::npos);
  EXPECT_NE(out.find("\nSM_MOUSEWHEELPRESENT["), std::string::npos);  // a name of 20 takes no blank
  svy::gdi::SetSystemMetricForTest(SM_ARRANGE, -1);                   // the landed values again
  svy::gdi::SetSystemMetricForTest(SM_CYSCREEN, -1);
}

}  // namespace
