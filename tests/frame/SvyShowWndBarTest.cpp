/*
 * Checks that SvyShowWndBar puts a frame's panes and switches away in ShowBegin and brings them
 * back in ShowEnd. The fixture loads a frame with one docked, one floating and one hidden pane and
 * makes it the application's main window, which is how the class under test reaches it. The frame
 * logs the calls it receives and passes them on to the real base, so a test can compare both the
 * order of the calls and the resulting pane states. Setup steps log too, so the log is taken
 * before the part that is checked.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "frame/SvyShowWndBar.h"
#include "framelib/CVApp.h"
#include "framelib/CVBasePane.h"
#include "framelib/CVFrameWnd.h"
#include "suite/TrelkIni.h"
#include "platform/framelib/FrameTestUtil.h"
#include "win32/OsPath.h"

namespace {

using Strings = std::vector<std::string>;

// A frame with a docked pane, a floating one and a hidden one that logs what the class asks of it.
class LoggingFrame : public CVFrameWnd {
 public:
  Strings log;
  CVBasePane* pane[3] = {};
  BOOL CreatePanes() override {
    const char* names[] = {"docked", "floating", "hidden"};
    for (int i = 0; i < 3; ++i) {
      pane[i] = new CVBasePane;
      // The ids run from 5100 to 5102, one for each pane. A pane that cannot be created ends the
      // loop with FALSE, so the frame reports the failure instead of docking a half-made set.
      if (!pane[i]->Create(names[i], this, CSize(150, 200), TRUE, 5100 + i, WS_CHILD | WS_VISIBLE,
                           AFX_CBRS_REGULAR_TABS, AFX_DEFAULT_DOCKING_PANE_STYLE))
        return FALSE;
      AppendPane(pane[i]);
    }
    return TRUE;
  }
  // All three start docked, whatever their names say; SetUp floats the second and hides the third
  // once the frame is shown.
  void DockPanes() override {
    DockingPane(AFX_IDW_DOCKBAR_LEFT, pane[0]);
    DockingPane(AFX_IDW_DOCKBAR_RIGHT, pane[1]);
    DockingPane(AFX_IDW_DOCKBAR_RIGHT, pane[2]);
  }
  BOOL ExportLayoutInfo(LPCTSTR p) override {
    log.push_back("export " + Name(p));
    return CVFrameWnd::ExportLayoutInfo(p);
  }
  BOOL ImportLayoutInfo(LPCTSTR p) override {
    log.push_back("import " + Name(p));
    return CVFrameWnd::ImportLayoutInfo(p);
  }
  void ShowCtrlBars(UINT k, BOOL s, BOOL r) override {
    // BOOL values print as numbers: "ShowCtrlBars 14 0 1" means k is 14, s is FALSE and r is TRUE.
    log.push_back("ShowCtrlBars " + std::to_string(k) + " " + std::to_string(s) + " " + std::to_string(r));
    CVFrameWnd::ShowCtrlBars(k, s, r);
  }
  void SetSelectTabsMode(BOOL b) override {
    log.push_back("SetSelectTabsMode " + std::to_string(b));
    CVFrameWnd::SetSelectTabsMode(b);
  }
  void EnableKeyCodeEdit(BOOL b) override {
    log.push_back("EnableKeyCodeEdit " + std::to_string(b));
    CVFrameWnd::EnableKeyCodeEdit(b);
  }
  void EnableLayoutMenu(BOOL b) override {
    log.push_back("EnableLayoutMenu " + std::to_string(b));
    CVFrameWnd::EnableLayoutMenu(b);
  }
  static std::string Name(LPCTSTR p) {
    std::string s = p ? p : "";
    // Keeps the file name only, as the folder is not part of what is compared. "a\TempLayout.ba_"
    // gives "TempLayout.ba_"; without a backslash rfind returns npos, adding 1 wraps to 0 and the
    // whole string stays.
    return s.substr(s.rfind('\\') + 1);
  }
  // What the user sees of the layout: each pane's state.
  std::vector<PaneState> Panes() const { return GetLayoutInfo().panes; }
  Strings Take() { return std::exchange(log, {}); }
};

class ShowWndBar : public svytest::FrameFolders {
 protected:
  void SetUp() override {
    svytest::FrameFolders::SetUp();
    frame = new LoggingFrame;
    ASSERT_TRUE(frame->LoadFrame(128));
    frame->ShowWindow(SW_SHOW);
    frame->pane[1]->FloatPane(CRect(400, 300, 520, 480));
    frame->ShowPane(frame->pane[2], FALSE, FALSE, FALSE);
    app.m_pMainWnd = frame;
    // Drops what loading and arranging the frame has logged.
    frame->Take();
  }
  void TearDown() override {
    // The application lets go of the frame before the window is destroyed, so it holds no pointer
    // to a dead window.
    app.m_pMainWnd = nullptr;
    if (frame) frame->DestroyWindow();
    svytest::FrameFolders::TearDown();
  }
  bool AnyVisible() const {
    for (CBasePane* p : frame->pane)
      if (p->IsVisible()) return true;
    return false;
  }
  CVApp app{"showwndbar"};
  LoggingFrame* frame = nullptr;
};

TEST_F(ShowWndBar, BeginSavesHidesAndSwitchesOffEndRestoresInTheOtherOrder) {
  std::vector<PaneState> before = frame->Panes();
  SvyShowWndBar bar;
  EXPECT_EQ(bar.m_bShowing, 0);
  bar.ShowBegin();
  // The export has to come first: once the bars are hidden, the file would record the hidden state
  // instead of the user's layout.
  EXPECT_EQ(frame->Take(), (Strings{"export TempLayout.ba_", "EnableLayoutMenu 0", "EnableKeyCodeEdit 0",
                                    "SetSelectTabsMode 0", "ShowCtrlBars 14 0 1"}));
  EXPECT_EQ(bar.m_bShowing, 1);
  EXPECT_FALSE(AnyVisible());
  EXPECT_FALSE(frame->IsEnabledLayoutMenu() || frame->IsEnabledKeyCodeEdit() || frame->IsEnabledDocSelectTabs());
  EXPECT_TRUE(std::filesystem::exists(svy::ToOsPath(SvyShowWndBar::LayoutFilePath())));
  EXPECT_EQ(TrelkIni().GetAppDataPath(0) + "\\TempLayout.ba_", SvyShowWndBar::LayoutFilePath());

  bar.ShowBegin();  // again while showing: nothing
  EXPECT_TRUE(frame->Take().empty());

  bar.ShowEnd();
  // The switches come back in the reverse of the order they went off, and the layout is imported
  // last.
  EXPECT_EQ(frame->Take(),
            (Strings{"SetSelectTabsMode 1", "EnableKeyCodeEdit 1", "EnableLayoutMenu 1", "import TempLayout.ba_"}));
  EXPECT_EQ(bar.m_bShowing, 0);
  EXPECT_EQ(frame->Panes(), before);
  EXPECT_TRUE(frame->IsEnabledLayoutMenu() && frame->IsEnabledKeyCodeEdit() && frame->IsEnabledDocSelectTabs());
  bar.ShowEnd();  // once more: nothing
  EXPECT_TRUE(frame->Take().empty());
}

TEST_F(ShowWndBar, EndWithoutBeginChangesNothing) {
  std::vector<PaneState> before = frame->Panes();
  SvyShowWndBar bar;
  // m_bShowing is still 0 here, so no switch is touched and no import is tried.
  bar.ShowEnd();
  EXPECT_TRUE(frame->Take().empty());
  EXPECT_EQ(frame->Panes(), before);
}

TEST_F(ShowWndBar, OnlyTheSwitchesThatWereOnGoOffAndComeBack) {
  // Runs through the eight combinations of the three switches. For bits equal to 5, tabs and menu
  // are on and keys are off: ShowBegin logs the export, "EnableLayoutMenu 0", "SetSelectTabsMode
  // 0" and the hiding, and no line for the key code switch appears on either side.
  for (int bits = 0; bits < 8; ++bits) {
    const bool tabs = bits & 1, keys = bits & 2, menu = bits & 4;
    frame->SetSelectTabsMode(tabs);
    frame->EnableKeyCodeEdit(keys);
    frame->EnableLayoutMenu(menu);
    frame->Take();
    SvyShowWndBar bar;
    bar.ShowBegin();
    EXPECT_EQ(bar.m_bSelectTabs, tabs);
    EXPECT_EQ(bar.m_bKeyCodeEdit, keys);
    EXPECT_EQ(bar.m_bLayoutMenu, menu);
    Strings off{"export TempLayout.ba_"}, on;
    if (menu) off.push_back("EnableLayoutMenu 0");
    if (keys) off.push_back("EnableKeyCodeEdit 0");
    if (tabs) off.push_back("SetSelectTabsMode 0");
    off.push_back("ShowCtrlBars 14 0 1");
    if (tabs) on.push_back("SetSelectTabsMode 1");
    if (keys) on.push_back("EnableKeyCodeEdit 1");
    if (menu) on.push_back("EnableLayoutMenu 1");
    on.push_back("import TempLayout.ba_");
    EXPECT_EQ(frame->Take(), off) << bits;
    bar.ShowEnd();
    EXPECT_EQ(frame->Take(), on) << bits;
    EXPECT_EQ(frame->IsEnabledDocSelectTabs(), tabs) << bits;
    EXPECT_EQ(frame->IsEnabledKeyCodeEdit(), keys) << bits;
    EXPECT_EQ(frame->IsEnabledLayoutMenu(), menu) << bits;
  }
}

TEST_F(ShowWndBar, ASecondObjectWhileOneShowsOnlyHidesAndTheFirstRestoresTheUsersLayout) {
  std::vector<PaneState> before = frame->Panes();
  SvyShowWndBar first, second;
  first.ShowBegin();
  frame->Take();
  second.ShowBegin();
  // The second object hides again but does not export. An export now would overwrite the saved
  // file with the hidden layout, and the first object would then restore that.
  EXPECT_EQ(frame->Take(), (Strings{"ShowCtrlBars 14 0 1"}));
  EXPECT_EQ(second.m_bShowing, 0);
  second.ShowEnd();
  EXPECT_TRUE(frame->Take().empty());
  first.ShowEnd();
  EXPECT_EQ(frame->Panes(), before);
  frame->Take();
  // once the first has restored, a new object saves again
  second.ShowBegin();
  EXPECT_EQ(frame->Take().front(), "export TempLayout.ba_");
  second.ShowEnd();
}

TEST_F(ShowWndBar, ACopyOfAShowingObjectShowsTooAndEitherRestores) {
  std::vector<PaneState> before = frame->Panes();
  // One switch is off beforehand, so the copies must carry a mixed set of values, 0 for the keys
  // and 1 for the menu, and not just one value throughout.
  frame->EnableKeyCodeEdit(FALSE);
  SvyShowWndBar bar;
  bar.ShowBegin();
  SvyShowWndBar copy(bar), assigned;
  assigned = bar;
  for (const SvyShowWndBar* b : {&copy, &assigned}) {
    EXPECT_EQ(b->m_bShowing, 1);
    EXPECT_EQ(b->m_bKeyCodeEdit, 0);
    EXPECT_EQ(b->m_bLayoutMenu, 1);
  }
  frame->Take();
  copy.ShowEnd();
  EXPECT_EQ(frame->Panes(), before);
  EXPECT_FALSE(frame->IsEnabledKeyCodeEdit());
  // The showing state belongs to each object: ending the copy restores the frame but leaves the
  // source showing, so its own ShowEnd still runs and must not disturb the layout.
  EXPECT_EQ(bar.m_bShowing, 1);
  bar.ShowEnd();
  assigned.ShowEnd();
  EXPECT_EQ(frame->Panes(), before);
}

TEST_F(ShowWndBar, ALayoutFileThatCannotBeReadBackStillBringsTheBarsBack) {
  std::vector<PaneState> before = frame->Panes();
  SvyShowWndBar bar;
  bar.ShowBegin();
  // Written after ShowBegin, so the export itself succeeded and only the import meets unreadable
  // content.
  svytest::WriteBytes(svy::ToOsPath(SvyShowWndBar::LayoutFilePath()), "damaged");
  bar.ShowEnd();
  EXPECT_EQ(frame->Panes(), before);
  EXPECT_TRUE(frame->pane[0]->IsVisible());
  // The pane that was hidden before must stay hidden; showing every pane would not count as a
  // restore.
  EXPECT_FALSE(frame->pane[2]->IsVisible());
}

TEST_F(ShowWndBar, ALayoutThatCannotBeWrittenIsRestoredFromWhatWasSaved) {
  std::vector<PaneState> before = frame->Panes();
  std::filesystem::create_directories(svy::ToOsPath(SvyShowWndBar::LayoutFilePath()));  // no file can go there
  SvyShowWndBar bar;
  bar.ShowBegin();
  EXPECT_FALSE(AnyVisible());
  frame->Take();
  bar.ShowEnd();
  // No import line follows the switches, as no file was written, yet the panes still match their
  // earlier state.
  EXPECT_EQ(frame->Take(), (Strings{"SetSelectTabsMode 1", "EnableKeyCodeEdit 1", "EnableLayoutMenu 1"}));
  EXPECT_EQ(frame->Panes(), before);
}

TEST_F(ShowWndBar, AMainWindowThatIsNoFrameGetsNothing) {
  CWnd other;
  // A plain CWnd is a valid main window but not a CVFrameWnd; the second round below does the same
  // with no main window at all.
  ASSERT_TRUE(other.CreateEx(0, nullptr, "other", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr, nullptr));
  app.m_pMainWnd = &other;
  SvyShowWndBar bar;
  bar.ShowBegin();
  bar.ShowEnd();
  app.m_pMainWnd = nullptr;
  bar.ShowBegin();
  bar.ShowEnd();
  // The fixture's frame still exists in both rounds, so an empty log shows that it was not reached
  // by some other way.
  EXPECT_TRUE(frame->Take().empty());
  EXPECT_TRUE(frame->pane[0]->IsVisible());
  other.DestroyWindow();
}

}  // namespace
