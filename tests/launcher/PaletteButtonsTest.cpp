// The CAD palette's picture buttons and the command tool windows of its groups: what the
// buttons paint, when a group button opens its window, and the window's grid, clicks,
// floating, re-flow and placement.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "framelib/CVApp.h"
#include "framelib/CVCadDocument.h"
#include "framelib/CVDocView.h"
#include "framelib/CVMDIChildWnd.h"
#include "framelib/Tlk.h"
#include "frame/CVSvyFrameWnd.h"
#include "dem/DEM.h"
#include "dem/DemAttr.h"
#include "framelib/CVDocument.h"
#include "launcher/XAtrButton.h"
#include "suite/CDAButton.h"
#include "framelib/CVDocTemplate.h"
#include "framelib/CVFrameWnd.h"
#include "framelib/TrelkSysData.h"
#include "framelib/VCmdInf.h"
#include "framelib/VCmdManager.h"
#include "gdi/CDC.h"
#include "gdi/GdiDevice.h"
#include "launcher/CVSvyWinsCadBar.h"
#include "launcher/CVSvyWinsCadDlg.h"
#include "mfc/CDialogTemplate.h"
#include "mfc/CSettingsStore.h"
#include "launcher/CWinsCadCmdTbl.h"
#include "launcher/LauncherTestUtil.h"
#include "launcher/WinsCmdToolWnd.h"
#include "launcher/XGrpButton.h"
#include "launcher/XMnuButton.h"
#include "launcher/XSnpButton.h"
#include "mfc/CStatic.h"
#include "mfc/CToolTipCtrl.h"
#include "platform/framelib/FrameTestUtil.h"
#include "platform/mfc/DialogTestSupport.h"
#include "suite/TrelkIni.h"
#include "suite/VfxUtil.h"
#include "tests/platform/gdi/PngCompare.h"
#include "win32/HostClock.h"
#include "win32/OsPath.h"

namespace {

// A 24-bit bitmap file of one colour.
std::string SolidBmp(int w, int h, COLORREF c) {
  // Appends the low n bytes of v, lowest first: put(f, 54, 4) adds 36 00 00 00.
  auto put = [](std::string& s, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) s += char((v >> (8 * i)) & 0xFF);
  };
  // Bitmap rows are padded to a multiple of four bytes. A width of 8 needs 24 bytes and no
  // padding; a width of 5 needs 15 and gets 16.
  const int stride = (w * 3 + 3) / 4 * 4;
  std::string bits;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // A 24-bit bitmap stores blue, green, red. Rows are stored bottom up, which makes no
      // difference in a picture of one colour.
      bits += char(GetBValue(c));
      bits += char(GetGValue(c));
      bits += char(GetRValue(c));
    }
    bits.append((size_t)(stride - w * 3), '\0');
  }
  std::string f = "BM";
  // The headers take 14 + 40 = 54 bytes, so an 8 x 8 picture gives 54 + 192 = 246 bytes in all.
  put(f, 54 + (uint32_t)bits.size(), 4);
  put(f, 0, 4);
  // Offset of the pixels, straight after the two headers.
  put(f, 54, 4);
  put(f, 40, 4);
  put(f, (uint32_t)w, 4);
  put(f, (uint32_t)h, 4);
  put(f, 1, 2);
  put(f, 24, 2);
  put(f, 0, 4);
  put(f, (uint32_t)bits.size(), 4);
  f.append(16, '\0');  // resolution and colour counts
  return f + bits;
}

COLORREF Inverse(COLORREF c) { return RGB(255 - GetRValue(c), 255 - GetGValue(c), 255 - GetBValue(c)); }

const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kBlue = RGB(0, 0, 255);

// Every window paints into an image of its own, kept for the test to look at.
struct PaintImages {
  // One image per window, owned here: created at the window's first request for a DC and deleted
  // by Middle or the destructor.
  std::map<HWND, HDC> dcs;
  PaintImages() {
    svy::WindowDcHooks h;
    // The reference points into the map, so a new window first gets a null entry and then its
    // image in the same place. Later requests return that same DC at the size it was made with.
    h.getDC = [this](HWND wnd, bool) {
      HDC& dc = dcs[wnd];
      if (!dc) {
        RECT rc;
        ::GetClientRect(wnd, &rc);
        // A raster needs at least one pixel each way, even for a window with an empty client area.
        // The start colour differs from the test pictures' red and blue and from their inverses,
        // so an unpainted window does not pass for a painted one.
        dc = svy::CreateRasterDC(std::max(1, (int)rc.right), std::max(1, (int)rc.bottom), RGB(1, 2, 3));
      }
      return dc;
    };
    // Releasing keeps the DC alive, because the pixels are read after the window has finished
    // painting.
    h.releaseDC = [](HWND, HDC) { return 1; };
    svy::SetWindowDcHooks(h);
  }
  ~PaintImages() {
    // The hooks hold a pointer to this object, so they are removed before its images go.
    svy::SetWindowDcHooks({});
    for (auto& [w, dc] : dcs) ::DeleteDC(dc);
  }
  // The colour the window painted at the middle of its client area.
  COLORREF Middle(CWnd& wnd) {
    // a fresh image of the window's present size
    if (HDC old = dcs[wnd.GetSafeHwnd()]) ::DeleteDC(old);
    // Without the erase, the next request would hand out the deleted DC. It also clears the null
    // entry that the lookup above adds for a window that has not painted yet.
    dcs.erase(wnd.GetSafeHwnd());
    wnd.Invalidate(TRUE);
    wnd.UpdateWindow();
    CRect rc;
    wnd.GetClientRect(&rc);
    // UpdateWindow paints synchronously, so the getDC hook has already put the new image into the
    // map by now.
    return ::GetPixel(dcs[wnd.GetSafeHwnd()], rc.Width() / 2, rc.Height() / 2);
  }
};

// Adds nothing to its base; it exists so that the document template has a class it can create at
// run time.
class PaletteDoc : public CVCadDocument {
  DECLARE_DYNCREATE(PaletteDoc)
};
IMPLEMENT_DYNCREATE(PaletteDoc, CVCadDocument)

// A main frame that keeps the commands posted to it.
class CommandFrame : public CVFrameWnd {
 public:
  // Returns TRUE without calling the base class, so a command is recorded and not carried out.
  // Both posted and sent commands arrive here.
  BOOL OnCommand(WPARAM wParam, LPARAM) override {
    got.push_back((UINT)wParam);
    return TRUE;
  }
  std::vector<UINT> got;
};

// Runs an app with a visible main frame, one open document of type 4, two one-colour pictures and
// a popup named parent that stands in for the palette. The tests put their buttons on that popup
// with Make.
class PaletteButtons : public svytest::FrameFolders {
 protected:
  void SetUp() override {
    FrameFolders::SetUp();
    app = new CVApp("svytest");
    // Type 4 is also the type of the document template and of NewDocument below, so these commands
    // belong to the active document's kind.
    VCmdManager* mgr = app->GetCmdManager(4, true);
    // Each command is named "c" and its number, for example "c22331", which lets the tests
    // recognise it in tips and records. Numbers outside this list, such as 99999, are unknown to
    // the manager.
    for (UINT id : {22330u, 22331u, 22332u, 22333u, 22334u, 22340u, 22341u, 22342u, 22343u, 22344u, 22400u, 22402u})
      mgr->AddInf(new VCmdInf(id, ("c" + std::to_string(id)).c_str()));
    frame = new CommandFrame;
    ASSERT_TRUE(frame->LoadFrame(128));
    app->m_pMainWnd = frame;
    frame->ShowWindow(SW_SHOW);
    app->AddDocTemplate(
        new CVDocTemplate(129, 4, RUNTIME_CLASS(PaletteDoc), RUNTIME_CLASS(CVMDIChildWnd), RUNTIME_CLASS(CVDocView)));
    ASSERT_TRUE(app->OpenBinder(binder.c_str(), 3, new TrelkSysData));
    ASSERT_NE(app->NewDocument(4), nullptr);
    AfxPumpWaitingMessages();
    // The folder as a path of the host system, used for writing and checking files. The buttons
    // get their paths from Pic instead.
    bitmaps = svy::ToOsPath(TrelkIni().GetTrelkPath(TRELKPATH_BITMAP));
    std::filesystem::create_directories(bitmaps);
    svytest::WriteBytes(bitmaps + "/red.bmp", SolidBmp(8, 8, kRed));
    svytest::WriteBytes(bitmaps + "/blue.bmp", SolidBmp(8, 8, kBlue));
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "palette", WS_POPUP | WS_VISIBLE, 100, 100, 200, 400, nullptr, nullptr));
  }
  void TearDown() override {
    // Windows go from the inside out: the palette's popup with its buttons, then the documents,
    // then the frame. The app outlives them all and is deleted last.
    if (parent.GetSafeHwnd()) parent.DestroyWindow();
    for (CVDocument* d : app->GetAllDocuments()) d->OnCloseDocument();
    if (frame->GetSafeHwnd()) frame->DestroyWindow();
    // The frame's window is gone by now, so the app must not keep the pointer while it is being
    // deleted.
    app->m_pMainWnd = nullptr;
    delete app;
    AfxPumpWaitingMessages();
    FrameFolders::TearDown();
  }
  // A static control of the palette at a place, subclassed by a button.
  void Make(CWnd& button, UINT id, int x, int y, int cx, int cy) {
    // SS_NOTIFY makes a static control take mouse input and report clicks; without it the mouse
    // goes through to the parent.
    HWND h = ::CreateWindowEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_NOTIFY, x, y, cx, cy, parent.GetSafeHwnd(),
                              (HMENU)(UINT_PTR)id, nullptr, nullptr);
    ASSERT_NE(h, nullptr);
    // The ASSERT macros end this helper alone, not the calling test, so a failure here still lets
    // the test run on.
    ASSERT_TRUE(button.SubclassWindow(h));
  }
  std::string Pic(const char* name) { return std::string(XBmpButton::PicturePath(name)); }

  CVApp* app = nullptr;
  CommandFrame* frame = nullptr;
  CWnd parent;
  std::string bitmaps;
  // As a member it installs its hooks before SetUp makes the first window and removes them after
  // TearDown has destroyed the last.
  PaintImages images;
  dlgtest::TestModule module{"palette-test", R"(
DIALOG 606, 0, 0, 90, 90
STYLE WS_POPUP | DS_CENTER
EXSTYLE WS_EX_TOOLWINDOW
FONT 10, "ＭＳ ゴシック"
BEGIN
END
)"};
};

TEST_F(PaletteButtons, APictureButtonInvertsWhenOnAndShowsAPlainFaceWithout) {
  XBmpButton b;
  Make(b, 831, 0, 0, 27, 27);
  EXPECT_EQ(images.Middle(b), ::GetSysColor(COLOR_BTNFACE));
  // Loading while the window exists is enough: the next paint uses the new picture.
  b.LoadBitmapFile(Pic("red.bmp").c_str());
  ASSERT_NE(b.GetBitmap(), nullptr);
  EXPECT_EQ(images.Middle(b), kRed);
  b.SetOnState(TRUE);
  EXPECT_EQ(images.Middle(b), Inverse(kRed));
  // A file that cannot be loaded drops the red picture too, so a button does not go on showing the
  // one it had before.
  b.LoadBitmapFile(Pic("none.bmp").c_str());
  EXPECT_EQ(b.GetBitmap(), nullptr);
  EXPECT_EQ(images.Middle(b), ::GetSysColor(COLOR_BTNFACE));
  // names from the table are plain file names only
  EXPECT_EQ(XBmpButton::PicturePath("..\\red.bmp"), "");
  EXPECT_EQ(XBmpButton::PicturePath("c:red.bmp"), "");
  EXPECT_EQ(XBmpButton::PicturePath("sub/red.bmp"), "");
  // Refusal is an empty path, and an empty name gives the same answer as a name with a folder, a
  // drive or a step upwards.
  EXPECT_EQ(XBmpButton::PicturePath(""), "");
}

// The on state uses the first picture, inverted, whether or not there is a second one. Off shows
// the first picture as it is, unless a second is loaded, which is then drawn inverted: blue (0, 0,
// 255) appears as (255, 255, 0).
TEST_F(PaletteButtons, ASnapButtonShowsItsSecondPictureInvertedWhenOff) {
  struct Case {
    bool ex;
    BOOL on;
    COLORREF want;
  } cases[] = {
      {false, FALSE, kRed},
      {false, TRUE, Inverse(kRed)},
      {true, FALSE, Inverse(kBlue)},
      {true, TRUE, Inverse(kRed)},
  };
  for (const Case& c : cases) {
    XSnpButton b;
    Make(b, 851, 0, 0, 27, 27);
    b.LoadBitmapFile(Pic("red.bmp").c_str());
    if (c.ex) b.LoadExBitmapFile(Pic("blue.bmp").c_str());
    b.SetOnState(c.on);
    EXPECT_EQ(images.Middle(b), c.want) << c.ex << " " << c.on;
    // Destroying the window also releases both pictures, which is checked while the button object
    // still exists.
    b.DestroyWindow();
    EXPECT_EQ(b.GetBitmap(), nullptr);
    EXPECT_EQ(b.GetExBitmap(), nullptr);
  }
}

TEST_F(PaletteButtons, TheSameStateTwiceRepaintsOnce) {
  XBmpButton b;
  Make(b, 831, 0, 0, 27, 27);
  // A new window is waiting to be painted. Painting it now means that the update region seen below
  // comes from SetOnState alone.
  b.UpdateWindow();
  CRect rc;
  b.SetOnState(TRUE);
  EXPECT_TRUE(b.GetUpdateRect(&rc));
  // Clears the region again, so the second, unchanged state is seen to invalidate nothing.
  b.UpdateWindow();
  b.SetOnState(TRUE);
  EXPECT_FALSE(b.GetUpdateRect(&rc));
}

TEST_F(PaletteButtons, ThePageButtonShowsItsPagesPicture) {
  CWinsCadCmdNote page("p", "blue.bmp");
  XMnuButton b;
  Make(b, 810, 0, 0, 83, 48);
  b.SetCmdNote(&page);
  EXPECT_EQ(b.GetCmdNote(), &page);
  EXPECT_EQ(images.Middle(b), kBlue);
  b.SetCmdNote(nullptr);  // keeps the picture
  EXPECT_NE(b.GetBitmap(), nullptr);
  // the product's folders come with the palette's own pictures, and only those
  for (const char* name : {"winsmenu002.bmp", "winscad010.bmp", "winsusr010.bmp", "winsatr009.bmp", "winssnp009ex.bmp"})
    EXPECT_TRUE(std::filesystem::exists(bitmaps + "/" + name)) << name;
  EXPECT_FALSE(std::filesystem::exists(bitmaps + "/draw.py"));
  // A page of the user's may name a shipped picture; it is found in the same folder as the test's
  // own files.
  CWinsCadCmdNote user("u", "winsmenu002.bmp");
  b.SetCmdNote(&user);
  EXPECT_NE(b.GetBitmap(), nullptr);
}

TEST_F(PaletteButtons, AnEmptyGroupShowsThePlainFaceAndFloatsOnADoubleClick) {
  CWinsCadCmdNote page("p", "");
  // The group has a picture but no records. The picture is loaded, yet painting leaves it out
  // because there is nothing to open.
  CWinsCadCmdGroup* g = page.AddGroup("empty", "red.bmp");
  XGrpButton b;
  Make(b, 811, 0, 50, 41, 28);
  EXPECT_EQ(b.GetImageSize(), CSize(48, 48));
  b.SetCmdGroup(g, &page);
  ASSERT_NE(b.GetBitmap(), nullptr);
  EXPECT_EQ(images.Middle(b), ::GetSysColor(COLOR_BTNFACE));
  // An empty group that does not float has no drop-down, so this call leaves the button without a
  // window.
  b.OpenToolWnd();
  EXPECT_EQ(b.GetToolWnd(), nullptr);
  // The double click turns floating on, stores a place at the button's top-right corner in the
  // group, and opens the window even though it has no commands.
  b.SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(5, 5));
  ASSERT_NE(b.GetToolWnd(), nullptr);
  CRect rc;
  b.GetWindowRect(&rc);
  EXPECT_EQ(g->m_dwFloat, 1u);
  EXPECT_EQ(g->m_nLeft, rc.right);
  EXPECT_EQ(g->m_nTop, rc.top);
  // a second opening makes no second window
  WinsCmdToolWnd* first = b.GetToolWnd();
  b.OpenToolWnd();
  // The same pointer proves that the open window was kept rather than closed and built anew.
  EXPECT_EQ(b.GetToolWnd(), first);
  b.CloseToolWnd();
  EXPECT_EQ(b.GetToolWnd(), nullptr);
}

// A group of the given first commands of the manager (0 an empty slot).
CWinsCadCmdGroup* AddGroup(CWinsCadCmdNote& page, std::initializer_list<DWORD> ids) {
  CWinsCadCmdGroup* g = page.AddGroup("g", "red.bmp");
  // Records keep the order of the list, and 0 takes up a slot like the others.
  for (DWORD id : ids) g->AddRec("", id);
  return g;
}

// Few commands stay in one row, while twelve are laid out in 5 columns and, rounded up, 3 rows. A
// cell is the 48-pixel picture plus 8, so the larger grid measures 280 x 168.
TEST_F(PaletteButtons, AToolWindowLaysItsSlotsOutInRows) {
  struct Case {
    std::initializer_list<DWORD> ids;
    int cols, rows;
  } cases[] = {
      {{22330, 22331, 22332}, 3, 1},
      {{22330, 22331, 22332, 22333, 22334, 22340, 22341, 22342, 22343, 22344, 22400, 22402}, 5, 3},
  };
  for (const Case& c : cases) {
    CWinsCadCmdNote page;
    XGrpButton b;
    Make(b, 811, 0, 50, 41, 28);
    b.SetCmdGroup(AddGroup(page, c.ids), &page);
    b.OpenToolWnd();
    WinsCmdToolWnd* w = b.GetToolWnd();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetColumns(), c.cols);
    EXPECT_EQ(w->GetRows(), c.rows);
    EXPECT_EQ(w->GetGridSize(), CSize(c.cols * 56, c.rows * 56));
    CRect rc;
    w->GetWindowRect(&rc);
    // A drop-down has neither caption nor border: its outer size is exactly that of the grid.
    EXPECT_EQ(rc.Size(), w->GetGridSize());
    b.CloseToolWnd();
  }
}

TEST_F(PaletteButtons, AnUnknownCommandIsAnEmptyCellAndTheHitTestKeepsTheFarEdge) {
  CWinsCadCmdNote page;
  XGrpButton b;
  Make(b, 811, 0, 50, 41, 28);
  // Slot 1 holds a number the manager does not know and slot 2 an empty record. Both become null
  // commands but keep their cells, so 22331 stays in slot 3.
  b.SetCmdGroup(AddGroup(page, {22330, 99999, 0, 22331}), &page);
  b.OpenToolWnd();
  WinsCmdToolWnd* w = b.GetToolWnd();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->GetCommands().size(), 4u);
  EXPECT_NE(w->GetCommands()[0], nullptr);
  EXPECT_EQ(w->GetCommands()[1], nullptr);
  EXPECT_EQ(w->GetCommands()[2], nullptr);
  EXPECT_EQ(w->GetCommands()[3]->GetCmdID(), 22331u);
  EXPECT_EQ(w->HitTest(CPoint(56, 10)), 0);  // x on the first cell's far edge
  EXPECT_EQ(w->HitTest(CPoint(57, 10)), 1);
  // Four cells end at x = 224, which still counts as the last one; 225 is outside.
  EXPECT_EQ(w->HitTest(CPoint(4 * 56 + 1, 10)), -1);
  // a tip for each known command, named as the host names it
  CToolTipCtrl* tip = w->GetToolTip();
  ASSERT_NE(tip, nullptr);
  // Slots 0 and 3 have tips, the two null commands have none.
  EXPECT_EQ(tip->GetToolCount(), 2);
  CString text;
  // A tip's number is the slot index plus one, so 4 asks for slot 3.
  tip->GetText(text, w, 4);
  EXPECT_EQ(text, "c22331");
  b.CloseToolWnd();
}

TEST_F(PaletteButtons, ADropDownClickLaunchesAndClosesAFloatingOneStays) {
  for (bool floating : {false, true}) {
    CWinsCadCmdNote page;
    CWinsCadCmdGroup* g = AddGroup(page, {22330, 0, 22331});
    g->m_dwFloat = floating;
    g->m_nLeft = 300;
    g->m_nTop = 200;
    XGrpButton b;
    Make(b, 811, 0, 50, 41, 28);
    b.SetCmdGroup(g, &page);
    b.OpenToolWnd();
    WinsCmdToolWnd* w = b.GetToolWnd();
    ASSERT_NE(w, nullptr);
    // The drop-down holds the mouse capture so that it hears of clicks elsewhere; a floating
    // window leaves the mouse free.
    EXPECT_EQ(CWnd::GetCapture() == w, !floating);
    frame->got.clear();
    // x = 60 lies in the second cell, which covers 57 to 112. The click must neither launch nor
    // close, since the next message goes to the same window.
    w->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(60, 10));  // the empty slot
    w->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    AfxPumpWaitingMessages();
    // Numbers of this range are posted with 0x8600 (34304) added, so 22330 arrives as 56634. The
    // empty slot has added nothing.
    EXPECT_EQ(frame->got, std::vector<UINT>{22330 + 0x8600}) << floating;
    EXPECT_EQ(b.GetToolWnd() != nullptr, floating);
    b.CloseToolWnd();
  }
}

TEST_F(PaletteButtons, TheButtonPressedAgainSoonFloatsTheDropDown) {
  // The two times lie on either side of the limit for a quick second press: 200 floats the window,
  // 500 does not.
  for (DWORD after : {200u, 500u}) {
    CWinsCadCmdNote page;
    CWinsCadCmdGroup* g = AddGroup(page, {22330, 22331, 22332, 22333, 22334, 22340, 22341});
    XGrpButton b;
    Make(b, 811, 0, 50, 41, 28);
    b.SetCmdGroup(g, &page);
    b.OpenToolWnd();
    WinsCmdToolWnd* w = b.GetToolWnd();
    ASSERT_NE(w, nullptr);
    // Taken while the window is still a drop-down, to compare with the floating window's corner
    // afterwards.
    const CPoint drop = w->GetDropPos();
    // Moves the program's clock on without waiting, so the result does not depend on the speed of
    // the machine.
    svy::AdvanceHostClock(after);
    CRect btn;
    b.GetWindowRect(&btn);
    CPoint at = btn.CenterPoint();
    // The capture sends a press on the button to the tool window, in the tool window's own client
    // coordinates. The button lies outside that client area, so the point may be negative.
    w->ScreenToClient(&at);
    w->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    ASSERT_EQ(b.GetToolWnd(), w);
    EXPECT_EQ(w->IsFloatingLayout() != FALSE, after == 200) << after;
    if (after == 200) {
      // Seven commands keep the five columns they had as a drop-down.
      EXPECT_EQ(w->GetColumns(), 5);
      EXPECT_NE(CWnd::GetCapture(), w);
      CRect rc;
      w->GetWindowRect(&rc);
      // The frame and caption are added without moving the corner: the window floats exactly where
      // it had dropped down.
      EXPECT_EQ(rc.TopLeft(), drop);
      EXPECT_EQ(g->m_dwFloat, 1u);
    }
    b.CloseToolWnd();
  }
}

TEST_F(PaletteButtons, WideningAFloatingWindowReflowsItsColumns) {
  CWinsCadCmdNote page;
  CWinsCadCmdGroup* g =
      AddGroup(page, {22330, 22331, 22332, 22333, 22334, 22340, 22341, 22342, 22343, 22344, 22400, 22402});
  g->m_dwFloat = 1;
  g->m_nLeft = 300;
  g->m_nTop = 200;
  g->m_dwColumns = 5;
  XGrpButton b;
  Make(b, 811, 0, 50, 41, 28);
  b.SetCmdGroup(g, &page);
  b.OpenToolWnd();
  WinsCmdToolWnd* w = b.GetToolWnd();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->GetColumns(), 5);
  CRect rc;
  w->GetWindowRect(&rc);
  // One cell and 3 pixels more: the 12 commands go from 5 columns in 3 rows to 6 columns in 2
  // while the size is still changing.
  w->SetWindowPos(nullptr, 0, 0, rc.Width() + 56 + 3, rc.Height(), SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_EQ(w->GetColumns(), 6);
  EXPECT_EQ(w->GetRows(), 2);
  // The end of the drag drops the 3 spare pixels and writes the new column count to the group.
  w->SendMessage(WM_EXITSIZEMOVE);
  CRect after;
  w->GetWindowRect(&after);
  EXPECT_EQ(after.Width(), rc.Width() + 56);  // exactly the grid again
  EXPECT_EQ(g->m_dwColumns, 6u);
  EXPECT_EQ(g->m_nLeft, 300);
  // the track limits: one column to all commands in a row
  MINMAXINFO mmi{};
  w->SendMessage(WM_GETMINMAXINFO, 0, (LPARAM)&mmi);
  // Twelve commands allow 1 to 12 columns. The frame's width is in both limits and cancels out,
  // which leaves 11 cells.
  EXPECT_EQ(mmi.ptMaxTrackSize.x - mmi.ptMinTrackSize.x, 11 * 56);
  b.CloseToolWnd();
}

TEST_F(PaletteButtons, ACaptionDoubleClickClosesAndStopsFloating) {
  CWinsCadCmdNote page;
  CWinsCadCmdGroup* g = AddGroup(page, {22330});
  g->m_dwFloat = 1;
  g->m_nLeft = 300;
  g->m_nTop = 200;
  g->m_dwColumns = 0;  // out of range: taken as one
  XGrpButton b;
  Make(b, 811, 0, 50, 41, 28);
  b.SetCmdGroup(g, &page);
  b.OpenFloatingToolWnd();
  WinsCmdToolWnd* w = b.GetToolWnd();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->GetColumns(), 1);
  // Closing by the caption also clears m_dwFloat. That flag is what makes the next
  // OpenFloatingToolWnd do nothing, so a window the user has closed stays closed.
  w->SendMessage(WM_NCLBUTTONDBLCLK, HTCAPTION, 0);
  EXPECT_EQ(b.GetToolWnd(), nullptr);
  EXPECT_EQ(g->m_dwFloat, 0u);
  b.OpenFloatingToolWnd();
  EXPECT_EQ(b.GetToolWnd(), nullptr);
  // a place stored off every monitor opens inside the work area
  g->m_dwFloat = 1;
  g->m_nLeft = -5000;
  g->m_nTop = -4000;
  b.OpenFloatingToolWnd();
  ASSERT_NE(b.GetToolWnd(), nullptr);
  CRect rc, work;
  b.GetToolWnd()->GetWindowRect(&rc);
  // The work area is looked up for the place where the window really opened, not for the stored
  // one.
  ASSERT_TRUE(VfxGetWorkArea(&rc, &work, 2));
  EXPECT_GE(rc.left, work.left);
  EXPECT_GE(rc.top, work.top);
  b.CloseToolWnd();
}

// The palette dialog on a parent window, from its own template.
class PaletteDialog : public PaletteButtons {
 protected:
  void SetUp() override {
    PaletteButtons::SetUp();
    // The user's table is written to this folder when the palette is destroyed, so it has to exist
    // before a dialog is opened.
    std::filesystem::create_directories(svy::ToOsPath(TrelkIni().GetTrelkPath(TRELKPATH_USERSETTING)));
    for (int i = 1; i <= 10; ++i) {
      char name[32];
      // Gives /winscad001.bmp to /winscad010.bmp. The shipped pictures of these names are
      // overwritten, so that the colour in the middle of a button is known.
      snprintf(name, sizeof name, "/winscad%03d.bmp", i);
      svytest::WriteBytes(bitmaps + name, SolidBmp(8, 8, kRed));
    }
    svytest::WriteBytes(bitmaps + "/winsmenu001.bmp", SolidBmp(8, 8, kBlue));
    svytest::WriteBytes(bitmaps + "/winssnp001.bmp", SolidBmp(8, 8, kRed));
    svytest::WriteBytes(bitmaps + "/winssnp001ex.bmp", SolidBmp(8, 8, kBlue));
  }
  void TearDown() override {
    // The dialog is a child of parent, which the base class destroys, so it goes first.
    dlg.reset();
    PaletteButtons::TearDown();
  }
  CVSvyWinsCadDlg& Open() {
    dlg = std::make_unique<CVSvyWinsCadDlg>(&parent);
    // EXPECT rather than ASSERT, because an ASSERT needs a function returning void and this one
    // returns the dialog.
    EXPECT_TRUE(dlg->CreatePalette());
    dlg->ShowWindow(SW_SHOW);
    return *dlg;
  }
  // A zero high word is STN_CLICKED, so for a button's number this equals a click on it; for the
  // menu's numbers it equals choosing the item.
  void Command(UINT id) { dlg->SendMessage(WM_COMMAND, id, 0); }
  std::unique_ptr<CVSvyWinsCadDlg> dlg;
  // The control numbers follow the indexes the tests use: 810 is the page button, 811 to 820 the
  // groups 0 to 9, 831 to 839 the attributes and 851 to 859 the snaps. GetAtrButton(3), for
  // instance, is control 834.
  dlgtest::TestModule palette{"palette-dialog-test", R"(
DIALOG 800, 0, 0, 84, 387
STYLE WS_CHILD | WS_CLIPCHILDREN
FONT 9, "ＭＳ ゴシック"
BEGIN
  LTEXT "", 810, 0, 0, 83, 48, SS_NOTIFY
  LTEXT "", 811, 0, 50, 41, 28, SS_NOTIFY
  LTEXT "", 812, 42, 50, 41, 28, SS_NOTIFY
  LTEXT "", 813, 0, 78, 41, 28, SS_NOTIFY
  LTEXT "", 814, 42, 78, 41, 28, SS_NOTIFY
  LTEXT "", 815, 0, 106, 41, 28, SS_NOTIFY
  LTEXT "", 816, 42, 106, 41, 28, SS_NOTIFY
  LTEXT "", 817, 0, 134, 41, 28, SS_NOTIFY
  LTEXT "", 818, 42, 134, 41, 28, SS_NOTIFY
  LTEXT "", 819, 0, 162, 41, 28, SS_NOTIFY
  LTEXT "", 820, 42, 162, 41, 28, SS_NOTIFY
  CTEXT "属性", IDC_STATIC, 0, 195, 83, 10, SS_CENTERIMAGE | WS_BORDER
  LTEXT "", 831, 0, 206, 27, 27, SS_NOTIFY
  LTEXT "", 832, 28, 206, 27, 27, SS_NOTIFY
  LTEXT "", 833, 56, 206, 27, 27, SS_NOTIFY
  LTEXT "", 834, 0, 234, 27, 27, SS_NOTIFY
  LTEXT "", 835, 28, 234, 27, 27, SS_NOTIFY
  LTEXT "", 836, 56, 234, 27, 27, SS_NOTIFY
  LTEXT "", 837, 0, 262, 27, 27, SS_NOTIFY
  LTEXT "", 838, 28, 262, 27, 27, SS_NOTIFY
  LTEXT "", 839, 56, 262, 27, 27, SS_NOTIFY
  CTEXT "スナップ", IDC_STATIC, 0, 293, 83, 10, SS_CENTERIMAGE | WS_BORDER
  LTEXT "", 851, 0, 304, 27, 27, SS_NOTIFY
  LTEXT "", 852, 28, 304, 27, 27, SS_NOTIFY
  LTEXT "", 853, 56, 304, 27, 27, SS_NOTIFY
  LTEXT "", 854, 0, 332, 27, 27, SS_NOTIFY
  LTEXT "", 855, 28, 332, 27, 27, SS_NOTIFY
  LTEXT "", 856, 56, 332, 27, 27, SS_NOTIFY
  LTEXT "", 857, 0, 360, 27, 27, SS_NOTIFY
  LTEXT "", 858, 28, 360, 27, 27, SS_NOTIFY
  LTEXT "", 859, 56, 360, 27, 27, SS_NOTIFY
END
)"};
};

TEST_F(PaletteDialog, ThePaletteShowsTheFirstPageAndCyclesItsPages) {
  CVSvyWinsCadDlg& d = Open();
  ASSERT_NE(d.GetMnuButton(), nullptr);
  EXPECT_EQ(d.GetMnuButton()->GetCmdNote(), d.GetCmdTbl()->GetNote(0));
  EXPECT_EQ(images.Middle(*d.GetMnuButton()), kBlue);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(d.GetGrpButton(i)->GetCmdGroup(), d.GetCmdTbl()->GetNote(0)->GetGroup(i));
  EXPECT_EQ(d.GetGrpButton(10), nullptr);
  Command(810);
  EXPECT_EQ(d.GetCurPage(), 1);
  EXPECT_EQ(d.GetGrpButton(0)->GetCmdGroup(), d.GetCmdTbl()->GetNote(1)->GetGroup(0));
  // The built-in table has two pages, so the second click comes back to page 0.
  Command(810);
  EXPECT_EQ(d.GetCurPage(), 0);
  // a page of four groups leaves the other buttons without one, and without tips
  auto& groups = d.GetCmdTbl()->GetNote(0)->m_aGroup;
  while (groups.GetSize() > 4) {
    // The array holds plain pointers, so a group is deleted before its entry is removed. Until
    // ShowCurPage runs, the buttons still point at the deleted groups; nothing may paint or click
    // them in between.
    delete groups[groups.GetSize() - 1];
    groups.RemoveAt(groups.GetSize() - 1);
  }
  d.ShowCurPage();
  EXPECT_NE(d.GetGrpButton(3)->GetCmdGroup(), nullptr);
  for (int i = 4; i < 10; ++i) EXPECT_EQ(d.GetGrpButton(i)->GetCmdGroup(), nullptr) << i;
  // The page button, the four groups left, nine attributes and nine snaps: 23 tips.
  EXPECT_EQ(d.GetToolTip()->GetToolCount(), 1 + 4 + 9 + 9);
}

TEST_F(PaletteDialog, TheIconSizeIsCheckedAndReopensOpenWindows) {
  CVSvyWinsCadDlg& d = Open();
  EXPECT_EQ(d.GetGrpButton(0)->GetImageSize(), CSize(48, 48));
  // Notes which items are ticked and returns 0, which chooses nothing, so looking at the menu does
  // not change the size.
  struct Menu : svy::Responder {
    std::vector<UINT> checked;
    UINT OnPopupMenu(const svy::UiPopupMenu& m) override {
      for (const auto& it : m.items)
        if (it.checked) checked.push_back(it.id);
      return 0;
    }
  } menu;
  {
    svy::ResponderScope scope(&menu);
    d.SendMessage(WM_CONTEXTMENU, (WPARAM)d.GetSafeHwnd(), MAKELPARAM(120, 200));
  }
  // 523 stands for the 48-pixel size the palette starts with.
  EXPECT_EQ(menu.checked, std::vector<UINT>{523});
  d.GetGrpButton(0)->OpenToolWnd();
  WinsCmdToolWnd* before = d.GetGrpButton(0)->GetToolWnd();
  ASSERT_NE(before, nullptr);
  Command(524);
  EXPECT_EQ(d.GetIconSize(), 3);
  EXPECT_EQ(d.GetGrpButton(0)->GetImageSize(), CSize(56, 56));
  // The windows are opened anew at a size change, so the window is asked for again; the pointer
  // taken before must not be used.
  ASSERT_NE(d.GetGrpButton(0)->GetToolWnd(), nullptr);
  // The margin of 8 stays the same at the larger size: 56 + 8 = 64.
  EXPECT_EQ(d.GetGrpButton(0)->GetToolWnd()->GetCellSize(), CSize(64, 64));
}

// A user who says No unless told otherwise, and who cancels a file dialog as long as no file name
// is set. boxes counts the questions and messages shown.
struct Answers : svy::Responder {
  int box = IDNO;
  std::string file;
  int boxes = 0;
  int OnMessageBox(const svy::UiMessageBox&) override {
    ++boxes;
    return box;
  }
  bool OnFileDialog(svy::UiFileDialog& d) override {
    if (file.empty()) return false;
    d.fileName = file;
    return true;
  }
};

TEST_F(PaletteDialog, ResetAsksAndNoKeepsTheTable) {
  CVSvyWinsCadDlg& d = Open();
  // A changed name shows which table is in place: the user's still says "mine", the built-in one
  // does not.
  d.GetCmdTbl()->GetNote(0)->m_strName = "mine";
  Answers a;
  svy::ResponderScope scope(&a);
  Command(525);
  EXPECT_EQ(a.boxes, 1);
  EXPECT_EQ(d.GetCmdTbl()->GetNote(0)->m_strName, "mine");
  a.box = IDYES;
  Command(525);
  EXPECT_EQ(std::string(d.GetCmdTbl()->GetNote(0)->m_strName), svy::Utf8ToCp932("測量CADコマンド"));
}

TEST_F(PaletteDialog, ExportAddsTheExtensionAndAFailedImportKeepsTheTable) {
  CVSvyWinsCadDlg& d = Open();
  Answers a;
  svy::ResponderScope scope(&a);
  // The name has no extension; the export is expected in set.tmj with the same bytes that
  // serialising the table in memory gives.
  a.file = tmp.Mod("set");
  Command(526);
  EXPECT_EQ(svytest::ReadBytes(tmp.Os("set.tmj")), launchertest::Store(*d.GetCmdTbl()));
  // a file that is not a command set: the user's table stays, and the user is told
  svytest::WriteBytes(tmp.Os("bad.tmj"), "not a table");
  d.GetCmdTbl()->GetNote(0)->m_strName = "mine";
  // Leaves page 0 on purpose. The later import of a one-page set must then bring the palette back
  // to page 0, since page 1 no longer exists.
  Command(810);  // page 1
  a.file = tmp.Mod("bad.tmj");
  Command(527);
  EXPECT_EQ(a.boxes, 1);
  EXPECT_EQ(d.GetCmdTbl()->GetNote(0)->m_strName, "mine");
  // a set of one page: shown from page 0
  CWinsCadCmdTbl one;
  // AddNote returns the page and AddGroup the group, so one chain builds a set with one page, one
  // group and one command.
  one.AddNote("one", "")->AddGroup("g", "winscad001.bmp")->AddRec("", 22330);
  ASSERT_EQ(one.SaveFile(tmp.Mod("one.tmj").c_str()), 1);
  a.file = tmp.Mod("one.tmj");
  Command(527);
  ASSERT_EQ(d.GetCmdTbl()->m_aNote.GetSize(), 1);
  EXPECT_EQ(d.GetCurPage(), 0);
  EXPECT_EQ(d.GetGrpButton(0)->GetCmdGroup(), d.GetCmdTbl()->GetNote(0)->GetGroup(0));
}

TEST_F(PaletteDialog, SnapStatesFollowTheModeAndFlagsAndTheFreeButtonSends) {
  CVSvyWinsCadDlg& d = Open();
  auto states = [&] {
    std::string s;
    // The character at position i is the button at index i, so "110000000" means that buttons 0
    // and 1 are on.
    for (int i = 0; i < 9; ++i) s += d.GetSnpButton(i)->GetOnState() ? '1' : '0';
    return s;
  };
  // Mode 0 lights button 0 and flag 0x1 lights button 1.
  d.SetSnapStates(0, 0x1);
  EXPECT_EQ(states(), "110000000");
  // 0x140 is 0x100 and 0x40, shown by the buttons at index 8 and 6. Mode 3 leaves button 0 off.
  d.SetSnapStates(3, 0x140);
  EXPECT_EQ(states(), "000000101");
  d.SetSnapStates(1, 0x1FF);
  EXPECT_EQ(states(), "011111111");  // 0x20 has no button
  frame->got.clear();
  // The free button's command depends on the mode set beforehand: 33114 in mode 0 and 33108 in
  // mode 1. Button 853 then adds 33128. The queue is not pumped, so posted commands would be
  // missing below.
  d.SetSnapStates(0, 0);
  Command(851);
  d.SetSnapStates(1, 0);
  Command(851);
  Command(853);
  EXPECT_EQ(frame->got, (std::vector<UINT>{33114, 33108, 33128}));  // sent, not posted
  // the free/auto button has its off picture
  EXPECT_NE(d.GetSnpButton(0)->GetExBitmap(), nullptr);
  // The last mode set was 1, so the button is off and draws its blue second picture inverted.
  EXPECT_EQ(images.Middle(*d.GetSnpButton(0)), Inverse(kBlue));
}

TEST_F(PaletteDialog, DestructionWritesTheTable) {
  Open();
  // Taken before the window is destroyed, because the table belongs to the dialog and is gone
  // after the reset.
  const std::string written = launchertest::Store(*dlg->GetCmdTbl());
  dlg->DestroyWindow();
  dlg.reset();
  EXPECT_EQ(svytest::ReadBytes(svy::ToOsPath(CVSvyWinsCadDlg::UserTablePath())), written);
  // The default of -1 would show up if nothing had been stored; 2 is the number of the 48-pixel
  // size.
  EXPECT_EQ(app->GetProfileInt("SvyWinsCadDlg", "IconSize", -1), 2u);
}

TEST_F(PaletteDialog, ThePaneHoldsThePaletteAtItsSize) {
  CVSvyWinsCadBar* pane = new CVSvyWinsCadBar;
  ASSERT_EQ(pane->CreateSvyWinsCadBar(frame), 1);
  EXPECT_EQ(pane->GetDlgCtrlID(), 4122);
  CString text;
  pane->GetWindowText(text);
  EXPECT_EQ(std::string(text), svy::Utf8ToCp932("ZARPH CADメニュー"));
  CVSvyWinsCadDlg* d = pane->GetDlg();
  ASSERT_NE(d, nullptr);
  CRect dr, wr, cr;
  d->GetWindowRect(&dr);
  pane->GetWindowRect(&wr);
  pane->GetClientRect(&cr);
  // the palette's own size and the pane's borders, with a margin of 2 all round
  CDialogTemplate t;
  ASSERT_TRUE(t.Load(MAKEINTRESOURCE(800)));
  SIZE px;
  t.GetSizeInPixels(&px);
  // The window's outer size minus its client size is the width of the borders. To that and the
  // template's size come 2 pixels on each side, 4 in each direction.
  EXPECT_EQ(pane->GetNeedSize(), CSize(px.cx + wr.Width() - cr.Width() + 4, px.cy + wr.Height() - cr.Height() + 4));
  EXPECT_EQ(dr.Size(), CSize(cr.Width() - 4, cr.Height() - 4));
  EXPECT_EQ(pane->GetFloatSize(), pane->GetNeedSize());
  CPoint at = dr.TopLeft();
  pane->ScreenToClient(&at);
  EXPECT_EQ(at, CPoint(2, 2));
  EXPECT_FALSE(pane->CanBeClosed());
  EXPECT_FALSE(pane->CanBeResized());
  EXPECT_FALSE(pane->CanAutoHide());
  // docked, a new size leaves the floating size; floating takes it
  pane->SetWindowPos(nullptr, 0, 0, 300, 500, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_EQ(pane->GetFloatSize(), pane->GetNeedSize());
  CRect fl(10, 10, 20, 20);
  // The 10 x 10 rectangle is replaced by the size the palette needs, whatever the docked size was.
  pane->OnBeforeFloat(fl, DM_SHOW);
  EXPECT_EQ(fl.Size(), pane->GetNeedSize());
  // the frame's notices reach the palette
  pane->SnapModeChanged(0, 0x2);
  EXPECT_TRUE(d->GetSnpButton(0)->GetOnState());
  EXPECT_TRUE(d->GetSnpButton(2)->GetOnState());
  EXPECT_EQ(pane->AllowShowOnPaneMenu(), 1);
  // The pane is offered in the pane menu while a document is open, and no longer once the last one
  // is closed.
  for (CVDocument* doc : app->GetAllDocuments()) doc->OnCloseDocument();
  AfxPumpWaitingMessages();
  EXPECT_EQ(pane->AllowShowOnPaneMenu(), 0);
  // The pane does not delete itself with its window, so the object is deleted separately
  // afterwards.
  pane->DestroyWindow();
  delete pane;
}

TEST_F(PaletteDialog, HidingThePaneHidesItsToolWindowsAndSwitchingInReopensFloatingOnes) {
  CVSvyWinsCadBar* pane = new CVSvyWinsCadBar;
  ASSERT_EQ(pane->CreateSvyWinsCadBar(frame), 1);
  pane->ShowWindow(SW_SHOW);
  CWinsCadCmdGroup* g = pane->GetDlg()->GetCmdTbl()->GetNote(0)->GetGroup(0);
  // Just the group is marked as floating here; the window is opened by AcitveToolWnd, as on a
  // switch into the view.
  g->m_dwFloat = 1;
  g->m_nLeft = 400;
  g->m_nTop = 300;
  XGrpButton* b = pane->GetDlg()->GetGrpButton(0);
  pane->AcitveToolWnd();
  ASSERT_NE(b->GetToolWnd(), nullptr);
  EXPECT_TRUE(b->GetToolWnd()->IsWindowVisible());
  pane->ShowWindow(SW_HIDE);
  // Hiding keeps the window object, so showing the pane again can bring back the same window.
  ASSERT_NE(b->GetToolWnd(), nullptr);
  EXPECT_FALSE(b->GetToolWnd()->IsWindowVisible());
  pane->ShowWindow(SW_SHOW);
  EXPECT_TRUE(b->GetToolWnd()->IsWindowVisible());
  // closed from its caption, it is not re-opened on the next switch-in
  b->GetToolWnd()->SendMessage(WM_NCLBUTTONDBLCLK, HTCAPTION, 0);
  pane->AcitveToolWnd();
  EXPECT_EQ(b->GetToolWnd(), nullptr);
  pane->DestroyWindow();
  delete pane;
}

TEST_F(PaletteDialog, ThePaneStateCarriesItsVersion) {
  // The pane has no window in this test: saving and loading its state work on the stored settings
  // alone.
  CVSvyWinsCadBar pane;
  // Built from the same name, index and number as the calls below, so that the test looks into the
  // very section they use.
  const CString section = CVBasePane::GetProfileSectionA("Layout", 0, 4122, "VSvyWinsCadBar");
  EXPECT_FALSE(pane.LoadState("Layout", 0, 4122));  // no section
  EXPECT_TRUE(pane.SaveState("Layout", 0, 4122));
  {
    // Opens the user's settings, not the machine's, and for reading; the store further down is
    // opened for writing.
    CSettingsStore store(FALSE, TRUE);
    ASSERT_TRUE(store.Open(section));
    int v = 0;
    ASSERT_TRUE(store.Read("Version", v));
    EXPECT_EQ(v, 1);
  }
  {
    CSettingsStore store(FALSE, FALSE);
    ASSERT_TRUE(store.CreateKey(section));
    // A version other than the 1 that SaveState writes does not make LoadState fail.
    store.Write("Version", 0x10000);
  }
  EXPECT_TRUE(pane.LoadState("Layout", 0, 4122));
}

// Two floating windows of the first page: the first at (300, 200), the second moved to
// a place and let go.
class PaletteSnap : public PaletteDialog {
 protected:
  // Marks group i of the first page as floating at a place and opens it. Open must have been
  // called, since the group and its button belong to the dialog.
  WinsCmdToolWnd* Float(int i, int x, int y) {
    CWinsCadCmdGroup* g = dlg->GetCmdTbl()->GetNote(0)->GetGroup(i);
    g->m_dwFloat = 1;
    g->m_nLeft = x;
    g->m_nTop = y;
    dlg->GetGrpButton(i)->OpenToolWnd();
    return dlg->GetGrpButton(i)->GetToolWnd();
  }
  CRect Drop(WinsCmdToolWnd* w, int x, int y) {
    w->SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // Moving alone attaches nothing: the message that ends a drag makes the window look for a
    // corner nearby. The rectangle returned is therefore the final place.
    w->SendMessage(WM_EXITSIZEMOVE);
    CRect rc;
    w->GetWindowRect(&rc);
    return rc;
  }
};

TEST_F(PaletteSnap, AWindowLetGoNearAnothersCornerAttachesThere) {
  Open();
  WinsCmdToolWnd* a = Float(0, 300, 200);
  WinsCmdToolWnd* b = Float(1, 600, 500);
  ASSERT_TRUE(a && b);
  CRect ra;
  a->GetWindowRect(&ra);
  // 30 pixels right of the first one's top-right corner: beside it
  EXPECT_EQ(Drop(b, ra.right + 30, ra.top).TopLeft(), CPoint(ra.right, ra.top));
  // 45 pixels: stays where it was let go
  EXPECT_EQ(Drop(b, ra.right + 45, ra.top + 300).TopLeft(), CPoint(ra.right + 45, ra.top + 300));
  // The place is also kept in the group, so the window opens there next time.
  EXPECT_EQ(dlg->GetCmdTbl()->GetNote(0)->GetGroup(1)->m_nLeft, ra.right + 45);
}

TEST_F(PaletteSnap, AViewCornerInsideItsScrollBarsAndNoPlaceAtTheScreenEdge) {
  Open();
  CVDocument* doc = TlkGetActiveDocument();
  ASSERT_NE(doc, nullptr);
  POSITION pos = doc->GetFirstViewPosition();
  CView* view = doc->GetNextView(pos);
  ASSERT_NE(view, nullptr);
  CRect rv;
  view->GetWindowRect(&rv);
  // The view's window includes its scroll bars. Taking their width and height off gives the inner
  // corner that a tool window attaches to.
  rv.right -= ::GetSystemMetrics(SM_CXVSCROLL);
  rv.bottom -= ::GetSystemMetrics(SM_CYHSCROLL);
  WinsCmdToolWnd* w = Float(0, 300, 200);
  ASSERT_NE(w, nullptr);
  CRect rc;
  w->GetWindowRect(&rc);
  // Let go with its bottom-right corner 10 pixels left of the view's inner corner and 12 above it,
  // near enough to be pulled onto it.
  const CRect at = Drop(w, rv.right - rc.Width() - 10, rv.bottom - rc.Height() - 12);
  EXPECT_EQ(at.BottomRight(), rv.BottomRight());
  // beside a window at the screen's left edge would put this one at x below 1: refused
  WinsCmdToolWnd* edge = Float(1, 1, 400);
  ASSERT_NE(edge, nullptr);
  CRect re;
  edge->GetWindowRect(&re);
  // Makes sure of the premise: a place to the left of the edge window really has an x below 1.
  ASSERT_LT(re.left - rc.Width(), 1);
  // The distance of 20 and 5 pixels is less than the 30 that attached in the test before, so here
  // it is the screen edge that keeps the window where it was let go.
  const CRect kept = Drop(w, re.left - rc.Width() + 20, re.top + 5);  // its top-right near the other's top-left
  EXPECT_EQ(kept.TopLeft(), CPoint(re.left - rc.Width() + 20, re.top + 5));
}

// The user: a context-menu choice, then in the dialog that opens the given actions.
struct EditHand : svy::Responder {
  // 0 closes the menu without a choice.
  UINT menuChoice = 0;
  std::vector<int> picks;  // list indexes added one after another
  std::string newName;
  std::vector<std::string> menuTexts;
  UINT OnPopupMenu(const svy::UiPopupMenu& m) override {
    for (const auto& it : m.items) menuTexts.push_back(it.separator ? "-" : it.text);
    return menuChoice;
  }
  bool OnDialog(const svy::UiDialog&, svy::UserHand& hand) override {
    // A set name means that the group's settings are on screen: it is typed in once and then
    // cleared, so the next dialog is treated as the command list.
    if (!newName.empty()) {
      hand.SetText(100, newName);
      newName.clear();
      hand.Click(IDOK);
      return true;
    }
    for (int i : picks) {
      // The click on 101 follows each selection, so the commands are added singly and in the order
      // of picks while the dialog stays open.
      hand.Select(100, i);
      hand.Click(101);
    }
    // Cleared so that a further call for the same dialog does not add the commands a second time.
    picks.clear();
    return false;
  }
};

// The command numbers in slot order, each followed by a space; an empty slot reads "0 ".
std::string Ids(const CWinsCadCmdGroup& g) {
  std::string s;
  for (int i = 0; i < g.GetRecCount(); ++i) s += std::to_string(g.GetRec(i)->m_dwID) + " ";
  return s;
}

TEST_F(PaletteButtons, ThreeCommandsChosenInOneDialogGoInInOrder) {
  CWinsCadCmdNote page;
  CWinsCadCmdGroup* g = AddGroup(page, {22330, 22331, 22332});
  g->m_dwFloat = 1;
  g->m_nLeft = 300;
  g->m_nTop = 200;
  g->m_dwColumns = 3;
  XGrpButton b;
  Make(b, 811, 0, 50, 41, 28);
  b.SetCmdGroup(g, &page);
  b.OpenToolWnd();
  WinsCmdToolWnd* w = b.GetToolWnd();
  ASSERT_NE(w, nullptr);
  EditHand hand;
  hand.menuChoice = 521;
  // Index 2 is 22332, index 0 is 22330 and index 5 is 22340, because 22333 and 22334 come before
  // it.
  hand.picks = {2, 0, 5};  // the manager's commands in id order
  svy::ResponderScope scope(&hand);
  CPoint at(56 + 10, 10);  // slot 1
  w->ClientToScreen(&at);
  w->SendMessage(WM_CONTEXTMENU, (WPARAM)w->GetSafeHwnd(), MAKELPARAM(at.x, at.y));
  AfxPumpWaitingMessages();  // the menu posts its choice
  ASSERT_GE(hand.menuTexts.size(), 20u);
  EXPECT_EQ(hand.menuTexts[0], svy::Utf8ToCp932("グループ設定"));
  EXPECT_EQ(hand.menuTexts.back(), svy::Utf8ToCp932("削除"));
  // The three go in before the old slot 1 in the order they were picked: 22330, then 22332 22330
  // 22340, then the former 22331 22332.
  EXPECT_EQ(Ids(*g), "22330 22332 22330 22340 22331 22332 ");
  // The new record takes its name from the manager, while the records made by AddGroup have empty
  // names.
  EXPECT_EQ(std::string(g->GetRec(1)->m_strName), "c22332");
  EXPECT_EQ(w->GetColumns(), 3);
  // Six commands in the three columns kept from before need two rows.
  EXPECT_EQ(w->GetRows(), 2);
  EXPECT_EQ(w->GetSelectedSlot(), -1);
  // an empty slot, then the slot deleted again
  hand.menuChoice = 538;
  w->SendMessage(WM_CONTEXTMENU, (WPARAM)w->GetSafeHwnd(), MAKELPARAM(at.x, at.y));
  AfxPumpWaitingMessages();  // the menu posts its choice
  // The empty slot goes in at the clicked slot 1 and moves the rest one place on; the deletion
  // below takes the same slot out again.
  EXPECT_EQ(Ids(*g), "22330 0 22332 22330 22340 22331 22332 ");
  hand.menuChoice = 520;
  w->SendMessage(WM_CONTEXTMENU, (WPARAM)w->GetSafeHwnd(), MAKELPARAM(at.x, at.y));
  AfxPumpWaitingMessages();  // the menu posts its choice
  EXPECT_EQ(Ids(*g), "22330 22332 22330 22340 22331 22332 ");
  // the group's own settings: a new name reaches the window's title
  hand.menuChoice = 539;
  // A set name makes the hand take its renaming branch in the dialog that opens next.
  hand.newName = "renamed";
  w->SendMessage(WM_CONTEXTMENU, (WPARAM)w->GetSafeHwnd(), MAKELPARAM(at.x, at.y));
  AfxPumpWaitingMessages();  // the menu posts its choice
  EXPECT_EQ(g->m_strName, "renamed");
  CString title;
  w->GetWindowText(title);
  EXPECT_EQ(title, "renamed");
  b.CloseToolWnd();
}

TEST_F(PaletteButtons, InsertingPastSlotNinetyNineOrIntoADropDownDoesNothing) {
  CWinsCadCmdNote page;
  CWinsCadCmdGroup* g = AddGroup(page, {});
  for (int i = 0; i < 125; ++i) g->AddRec("", 22330);
  g->m_dwFloat = 1;
  g->m_nLeft = 300;
  g->m_nTop = 200;
  g->m_dwColumns = 25;
  XGrpButton b;
  Make(b, 811, 0, 50, 41, 28);
  b.SetCmdGroup(g, &page);
  b.OpenToolWnd();
  WinsCmdToolWnd* w = b.GetToolWnd();
  ASSERT_NE(w, nullptr);
  // The position decides, not the length: slot 120 is refused although the group already has 125
  // records, whereas slot 99 below is accepted.
  w->InsertAt(120, 22331);
  EXPECT_EQ(g->GetRecCount(), 125);
  w->InsertAt(99, 22331);
  EXPECT_EQ(g->GetRecCount(), 126);
  w->InsertAt(3, 99999);  // a command the host does not know
  EXPECT_EQ(g->GetRecCount(), 126);
  b.CloseToolWnd();
  // a drop-down has no context menu
  g->m_dwFloat = 0;
  b.OpenToolWnd();
  ASSERT_NE(b.GetToolWnd(), nullptr);
  EditHand hand;
  svy::ResponderScope scope(&hand);
  CPoint at(10, 10);
  b.GetToolWnd()->ClientToScreen(&at);
  b.GetToolWnd()->SendMessage(WM_CONTEXTMENU, 0, MAKELPARAM(at.x, at.y));
  // The hand notes the texts as soon as a menu is shown, so an empty list means that none came up.
  EXPECT_TRUE(hand.menuTexts.empty());
  b.CloseToolWnd();
}

// The user picks the item at an index of a picker's list; the items shown are kept.
struct PickHand : svy::Responder {
  int index = 0;
  std::vector<std::string> items;
  bool OnDialog(const svy::UiDialog& d, svy::UserHand& hand) override {
    // The items are read before the selection is made, as the list shows them to the user. They
    // stay unchanged if the dialog has no such list.
    if (const svy::UiControl* list = d.Find(CDAButton::kListID)) items = list->items;
    hand.Select(CDAButton::kListID, index);
    return true;
  }
};

TEST_F(PaletteDialog, TheColourPickerLeavesHiddenColoursOutAndKeepsTheNumbers) {
  CVSvyWinsCadDlg& d = Open();
  DemAttr& attr = TlkGetActiveDocument()->GetDem()->Attr();
  // Five colours numbered 0 to 4, of which number 2 is hidden. The list shows numbers plus one, so
  // "3" is missing from it.
  attr.Color().resize(5);
  attr.Color()[2].bFlag |= 4;  // hidden
  PickHand hand;
  // A place in the list is not a colour number: the entry at index 2 reads "4" and stands for
  // number 3.
  hand.index = 2;  // the fourth colour, number 3
  svy::ResponderScope scope(&hand);
  Command(834);
  EXPECT_EQ(hand.items, (std::vector<std::string>{"1", "2", "4", "5"}));
  EXPECT_EQ(frame->GetCurrentGraphicData().nColor, 3);
  // The choice is not just stored as the current value but also applied by the frame.
  EXPECT_EQ(frame->GetAppliedGraphicData().nColor, 3);
  CString tip;
  ASSERT_EQ(d.GetAtrButton(3)->UpdateAttr(tip), 1);
  EXPECT_EQ(std::string(tip), svy::Utf8ToCp932("色：4"));
  CString aux;
  EXPECT_EQ(d.GetAtrButton(4)->UpdateAttr(aux), 0);  // its tip stays its row's text
}

TEST_F(PaletteDialog, PickingALayerTakesItsPenWhenThePenFollowsTheLayer) {
  Open();
  // Layer 5 gets a pen unlike the defaults, so it can be told whether colour and pattern came
  // along with the layer.
  DemAttr& attr = TlkGetActiveDocument()->GetDem()->Attr();
  attr.Layer()[5].wColor = 7;
  attr.Layer()[5].wPenPat = 2;
  attr.Layer()[5].strName = "L5";
  for (BYTE follow : {0, 1}) {
    // Back to the defaults, or the second round would start with the layer chosen in the first.
    frame->GetCurrentGraphicData() = CURGRAPHICDATA();
    attr.Record().bPenFollowLayer = follow;
    PickHand hand;
    hand.index = 5;
    svy::ResponderScope scope(&hand);
    Command(831);  // the layer button
    const CURGRAPHICDATA& cur = frame->GetCurrentGraphicData();
    EXPECT_EQ(cur.nLayer, 5) << (int)follow;
    // With the flag off the pen keeps its default of 0; with it on the layer's 7 and 2 are taken.
    EXPECT_EQ(cur.nColor, follow ? 7 : 0);
    EXPECT_EQ(cur.nPattern, follow ? 2 : 0);
    ASSERT_GT(hand.items.size(), 5u);
    EXPECT_EQ(hand.items[5], "6 L5");
  }
  // the layer button shows the layer's number + 1 and its name in its tip
  CString tip;
  ASSERT_EQ(dlg->GetAtrButton(0)->UpdateAttr(tip), 1);
  EXPECT_EQ(std::string(tip), svy::Utf8ToCp932("レイヤ：L5"));
  // The value is the layer's number itself, without the one added for display.
  EXPECT_EQ(dlg->GetAtrButton(0)->GetValue(), 5u);
}

TEST_F(PaletteDialog, TheSurveyFrameMakesAndKeepsThePane) {
  CVSvyFrameWnd* svy = new CVSvyFrameWnd;
  ASSERT_TRUE(svy->LoadFrame(128));
  ASSERT_EQ(svy->CreateWinsCadPane(), 1);
  CVSvyWinsCadBar* pane = svy->PSvyWinsCadBar();
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ(pane->GetDlgCtrlID(), 4122);
  EXPECT_TRUE(pane->GetStyle() & WS_VISIBLE);
  CString text;
  pane->GetWindowText(text);
  EXPECT_EQ(std::string(text), svy::Utf8ToCp932("ZARPH CADメニュー"));
  svy->DestroyWindow();
}

// The first group of the built-in page as its drop-down draws it at 48 x 48: 22 cells in
// 5 columns, the commands the host knows with a second raised edge.
// A 16 x 16 icon of 32 bits: a blue disc, transparent around it.
std::string DiscIcon() {
  auto put = [](std::string& s, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) s += char((v >> (8 * i)) & 0xFF);
  };
  std::string dib;
  put(dib, 40, 4);
  put(dib, 16, 4);
  put(dib, 32, 4);  // twice the height: colours and mask
  put(dib, 1, 2);
  put(dib, 32, 2);
  put(dib, 0, 4);
  // Size of the data after the header: 1024 bytes of colours and 64 of mask, 1088 together.
  put(dib, 16 * 16 * 4 + 16 * 4, 4);
  dib.append(16, '\0');
  std::string mask;
  for (int y = 0; y < 16; ++y) {
    uint32_t bits = 0;
    for (int x = 0; x < 16; ++x) {
      // The centre lies between the middle pixels and the radius is 7. In row 7, x = 1 gives 42.25
      // + 0.25 and is inside, x = 0 gives 56.25 + 0.25 and is outside. The disc is symmetric, so
      // the bottom-up row order does not matter.
      const bool in = (x - 7.5) * (x - 7.5) + (y - 7.5) * (y - 7.5) <= 49;
      // Written lowest byte first, this is blue C0, green 40, red 00 and alpha FF; pixels outside
      // are zero with zero alpha.
      put(dib, in ? 0xFF0040C0u : 0u, 4);
      // A set mask bit means transparent, and the leftmost pixel is the highest bit.
      if (!in) bits |= 0x80000000u >> x;
    }
    // The mask row goes out highest byte first, unlike the numbers that put writes. 16 pixels fill
    // two bytes; the other two pad the row to four.
    for (int i = 3; i >= 0; --i) mask += char((bits >> (8 * i)) & 0xFF);
  }
  dib += mask;
  std::string ico;
  put(ico, 0, 2);
  put(ico, 1, 2);
  put(ico, 1, 2);
  ico += char(16);
  ico += char(16);
  ico += char(0);
  ico += char(0);
  put(ico, 1, 2);
  put(ico, 32, 2);
  put(ico, (uint32_t)dib.size(), 4);
  // The picture data starts after the 6-byte directory and its one 16-byte entry.
  put(ico, 22, 4);
  return ico + dib;
}

TEST_F(PaletteDialog, TheCircleGroupsDropDownMatchesTheReferenceImage) {
  svytest::WriteBytes(bitmaps + "/disc.ico", DiscIcon());
  VCmdManager* mgr = app->GetCmdManager(4, true);
  // Done before the palette opens, so that these four commands have an icon when the drop-down
  // draws them.
  for (UINT id : {22330u, 22331u, 22340u, 22400u}) mgr->AddInf(new VCmdInf(id, "c", "disc.ico"));
  CVSvyWinsCadDlg& d = Open();
  XGrpButton* b = d.GetGrpButton(0);
  // Makes sure that the first group is the one in the reference image before its picture is
  // compared.
  ASSERT_EQ(std::string(b->GetCmdGroup()->m_strName), svy::Utf8ToCp932("円図形"));
  b->OpenToolWnd();
  WinsCmdToolWnd* w = b->GetToolWnd();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->GetColumns(), 5);
  EXPECT_EQ(w->GetRows(), 5);
  const CSize grid = w->GetGridSize();
  EXPECT_EQ(grid, CSize(5 * 56, 5 * 56));
  // CDC's destructor deletes the attached DC, so the raster is freed when the test ends, after it
  // has been saved.
  class OwnedDC : public CDC {
   public:
    explicit OwnedDC(HDC h) { Attach(h); }
  } dc(svy::CreateRasterDC(grid.cx, grid.cy, ::GetSysColor(COLOR_BTNFACE)));
  // The cells are drawn straight into the raster, without the window's own painting and its hooks.
  w->PaintCells(&dc);
  const std::string out = tmp.Os("enzukei.png");
  ASSERT_TRUE(svy::SavePng(dc, out));
  const std::string ref = SVY_SOURCE_DIR "/tests/fixtures/launcher/enzukei-dropdown.png";
  svytest::ExpectLikeReference(out, ref, "SVY_UPDATE_LAUNCHER_REFERENCE");
}

TEST_F(PaletteDialog, TheLayerButtonDrawsTheLayerNumberPlusOneInBold) {
  CVSvyWinsCadDlg& d = Open();
  frame->GetCurrentGraphicData().nLayer = 4;
  XAtrButton* b = d.GetAtrButton(0);
  ASSERT_EQ(b->GetKind(), XAtrButton::kLayer);
  // This DC keeps the drawing calls instead of pixels, so text, font and colour can be checked
  // exactly.
  HDC rec = svy::CreateRecordingDC(100, 100);
  svy::WindowDcHooks h;
  h.getDC = [&](HWND, bool) { return rec; };
  // The DC must survive the painting, since its records are read afterwards; the test deletes it
  // itself.
  h.releaseDC = [](HWND, HDC) { return 1; };
  svy::SetWindowDcHooks(h);
  b->Invalidate(TRUE);
  b->UpdateWindow();
  // Ends the recording. It also leaves the fixture's images without hooks, so nothing after this
  // may ask for a painted colour.
  svy::SetWindowDcHooks({});
  std::vector<svy::gdi::Record> texts;
  // Keeps just the records with text; the button must have drawn a single one.
  for (const auto& r : svy::GetRecording(rec)->Records())
    if (!r.text.empty()) texts.push_back(r);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "5");
  EXPECT_EQ(texts[0].font.lfWeight, FW_BOLD);
  EXPECT_EQ(texts[0].textColor, ::GetSysColor(COLOR_WINDOWTEXT));
  ::DeleteDC(rec);
  CString tip;
  ASSERT_EQ(b->UpdateAttr(tip), 1);
  EXPECT_EQ(std::string(tip),
            svy::Utf8ToCp932("レイヤ：") + std::string(TlkGetActiveDocument()->GetDem()->Attr().Layer()[4].strName));
}

// The palette with its shipped pictures, every window drawn where it lies in the palette.
TEST_F(PaletteDialog, ThePalettesFirstPageMatchesTheReferenceImage) {
  // the shipped pictures, not the test's plain colours
  for (const char* name : {"winsmenu001.bmp", "winssnp001.bmp", "winssnp001ex.bmp"})
    std::filesystem::remove(bitmaps + "/" + name);
  for (int i = 1; i <= 10; ++i) {
    char name[32];
    snprintf(name, sizeof name, "/winscad%03d.bmp", i);
    std::filesystem::remove(bitmaps + name);
  }
  // Puts the shipped pictures back in place of the removed ones. It has to come before Open, which
  // loads them.
  TrelkIni::CreateProductFolders({3, 4});
  CVSvyWinsCadDlg& d = Open();
  // Buttons 0 and 2 are on, so the reference shows both states of the snap buttons.
  d.SetSnapStates(0, 0x2);
  CRect dr;
  d.GetWindowRect(&dr);
  HDC surface = svy::CreateRasterDC(dr.Width(), dr.Height(), ::GetSysColor(COLOR_BTNFACE));
  svy::WindowDcHooks h;
  // The windows share one surface. Each gets a DC whose origin is the window's client corner
  // relative to the palette and whose size is its client area, so the controls land where they lie
  // on screen.
  h.getDC = [&](HWND wnd, bool) {
    CRect wr;
    ::GetClientRect(wnd, &wr);
    POINT o{0, 0};
    ::ClientToScreen(wnd, &o);
    return svy::CreateWindowDC(surface, POINT{o.x - dr.left, o.y - dr.top}, SIZE{wr.right, wr.bottom});
  };
  // Unlike in the fixture's hooks, the DC is made anew for each request, so it is deleted on
  // release; the surface below it remains.
  h.releaseDC = [](HWND, HDC dc) { return ::DeleteDC(dc) ? 1 : 0; };
  svy::SetWindowDcHooks(h);
  ::RedrawWindow(d.GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  // The hooks refer to local variables of this test and to the surface, so they are removed before
  // the surface is saved and deleted.
  svy::SetWindowDcHooks({});
  const std::string out = tmp.Os("palette.png");
  ASSERT_TRUE(svy::SavePng(surface, out));
  ::DeleteDC(surface);
  const std::string ref = SVY_SOURCE_DIR "/tests/fixtures/launcher/cad-palette.png";
  svytest::ExpectLikeReference(out, ref, "SVY_UPDATE_LAUNCHER_REFERENCE");
}

}  // namespace
