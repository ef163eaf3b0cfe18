/*
 * Puts a tool bar and a status bar on an owner window and checks their layout, their idle updates
 * and what they report back. WM_IDLEUPDATECMDUI makes a bar ask the owner's update handlers for
 * the state of its items, and the handlers answer from two flags that the tests switch. Clicks and
 * hover messages travel the other way and end up in the owner's log. Time comes from a host clock
 * that the tests advance by hand, so tips appear without waiting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "mfc/CStatusBar.h"
#include "mfc/CToolBar.h"
#include "win32/Controls.h"
#include "win32/HostClock.h"

namespace {

// The owner of the bars, as the point selection dialog is: commands, their states, and
// what the bars tell it.
class CBarOwner : public CWnd {
 public:
  // What reached the owner, in order of arrival; the tests compare the whole list.
  std::vector<std::string> log;
  bool hasPoints = true;
  bool showUnused = true;
  afx_msg void OnPrevious() { log.push_back("command 10101"); }
  // Both flags feed the update handlers, so a change shows in a bar after its next idle update.
  afx_msg void OnUpdatePrevious(CCmdUI* ui) { ui->Enable(hasPoints); }
  afx_msg void OnUpdateUnused(CCmdUI* ui) { ui->SetCheck(showUnused); }
  afx_msg void OnUpdateUnusedPane(CCmdUI* ui) { ui->Enable(showUnused); }
  afx_msg void OnUpdatePointsPane(CCmdUI* ui) { ui->SetText(SJIS("測点数:3")); }
  afx_msg LRESULT OnSetMessageString(WPARAM wp, LPARAM) {
    log.push_back("status " + std::to_string(wp));
    return 0;
  }
  afx_msg LRESULT OnPopMessageString(WPARAM wp, LPARAM) {
    log.push_back("idle " + std::to_string(wp));
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};
// 10103, 10104 and 10105 are buttons of the tool bar but have no entry here, and the tests rely on
// that to see them disabled.
BEGIN_MESSAGE_MAP(CBarOwner, CWnd)
ON_COMMAND(10101, &CBarOwner::OnPrevious)
ON_UPDATE_COMMAND_UI(10101, &CBarOwner::OnUpdatePrevious)
ON_UPDATE_COMMAND_UI(10106, &CBarOwner::OnUpdateUnused)
ON_UPDATE_COMMAND_UI(10109, &CBarOwner::OnUpdateUnusedPane)
ON_UPDATE_COMMAND_UI(10108, &CBarOwner::OnUpdatePointsPane)
ON_MESSAGE(WM_SETMESSAGESTRING, &CBarOwner::OnSetMessageString)
ON_MESSAGE(WM_POPMESSAGESTRING, &CBarOwner::OnPopMessageString)
END_MESSAGE_MAP()

// The module's own tool bar 10149 with its bitmap and command strings.
class ControlBars : public dlgtest::WindowTest {
 protected:
  // The module has to be loaded and registered through CDynLinkLibrary before a test calls
  // LoadToolBar, which finds 10149 there. The owner comes last, as the parent of both bars.
  void SetUp() override {
    WindowTest::SetUp();
    std::string err;
    hInst = svy::LoadResourceModule("tamrel-bars-test.dll", svy::DefaultResourceFolder(), &err);
    ASSERT_TRUE(hInst) << err;
    AfxInitExtensionModule(ext, hInst);
    new CDynLinkLibrary(ext);
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 0, 0, 400, 200, nullptr, nullptr));
  }
  // The window goes first, and the bars with it as its children, while the module with their
  // resources is still registered.
  void TearDown() override {
    owner.DestroyWindow();
    AfxTermExtensionModule(ext);
    WindowTest::TearDown();
  }
  // Needs the owner window. The sizes are set after loading, and the rectangles the tests expect
  // rest on them: buttons of 23 by 22 around images of 16 by 16.
  void MakeToolBar() {
    ASSERT_TRUE(bar.CreateEx(&owner, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY));
    ASSERT_TRUE(bar.LoadToolBar(10149));
    bar.SetSizes(CSize(23, 22), CSize(16, 16));
  }
  HINSTANCE hInst = nullptr;
  AFX_EXTENSION_MODULE ext;
  CBarOwner owner;
  CToolBar bar;
  CStatusBar status;
};

TEST_F(ControlBars, TheToolBarOfItsResourceHoldsItsButtonsInOrder) {
  MakeToolBar();
  const std::vector<UINT> want = {10106, 10101, 10103, 10104, 10105};
  ASSERT_EQ(bar.GetCount(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(bar.GetItemID(i), want[i]);
    EXPECT_EQ(bar.CommandToIndex(want[i]), i);
    CRect r;
    bar.GetItemRect(i, &r);
    // Buttons stand side by side from 2 below the top: index 2 covers 46 to 69 across and 2 to 24
    // down.
    EXPECT_EQ(r, CRect(23 * i, 2, 23 * i + 23, 24));
  }
  // Five buttons of 23 make 115; the height is 22 plus 2 above and 2 below. Stretched, the width
  // becomes 32767 and the height stays.
  EXPECT_EQ(bar.CalcFixedLayout(FALSE, TRUE), CSize(115, 26));
  EXPECT_EQ(bar.CalcFixedLayout(TRUE, TRUE), CSize(32767, 26));
  EXPECT_TRUE(bar.GetToolBarCtrl().GetImageListHandle());
  EXPECT_EQ(bar.GetBarStyle() & CBRS_ALIGN_ANY, (DWORD)CBRS_ALIGN_TOP);
  EXPECT_EQ(bar.GetStyle() & CBRS_ALIGN_ANY, 0u);  // the bar's styles stay off the window
}

TEST_F(ControlBars, TheIdleUpdateSetsTheButtonsAndOnlyEnabledOnesCanBeClicked) {
  MakeToolBar();
  struct Case {
    bool points, unused;
    bool previousEnabled, unusedChecked;
  } cases[] = {{true, true, true, true}, {false, false, false, false}, {true, false, true, false}};
  for (const Case& c : cases) {
    owner.hasPoints = c.points;
    owner.showUnused = c.unused;
    owner.log.clear();
    // TRUE asks for items without a handler to be disabled.
    bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    CToolBarCtrl& ctl = bar.GetToolBarCtrl();
    EXPECT_EQ(ctl.IsButtonEnabled(10101) != 0, c.previousEnabled);
    EXPECT_EQ(ctl.IsButtonChecked(10106) != 0, c.unusedChecked);
    // commands without a handler are disabled
    EXPECT_FALSE(ctl.IsButtonEnabled(10103));
    // A click on a disabled button answers false and sends no command, so the log stays empty.
    EXPECT_EQ(svy::UserClickToolBarButton(bar.m_hWnd, 10101), c.previousEnabled);
    EXPECT_FALSE(svy::UserClickToolBarButton(bar.m_hWnd, 10103));
    EXPECT_EQ(owner.log, c.previousEnabled ? std::vector<std::string>{"command 10101"} : std::vector<std::string>{});
  }
  // a hidden bar is not updated
  owner.hasPoints = false;
  // The last case left button 10101 enabled. It would turn disabled if the hidden bar were
  // updated, so finding it enabled shows that the update was skipped.
  bar.ShowWindow(SW_HIDE);
  bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
  EXPECT_TRUE(bar.GetToolBarCtrl().IsButtonEnabled(10101));
}

TEST_F(ControlBars, AButtonShowsItsTipAndTellsTheOwnerItsStatusText) {
  MakeToolBar();
  bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
  CRect r;
  bar.GetItemRect(bar.CommandToIndex(10104), &r);
  // Button 10104 has index 3, so this is the middle of 69 to 92 across.
  POINT at = r.CenterPoint();
  ASSERT_TRUE(svy::UserHover(bar.m_hWnd, &at));
  AfxPumpWaitingMessages();
  EXPECT_EQ(owner.log, std::vector<std::string>{"status 10104"});
  // Moves the clock past the tip's delay; the tip comes up while the waiting messages are handled.
  svy::AdvanceHostClock(500);
  AfxPumpWaitingMessages();
  // nobody answers the tip: it is the part after the line break of the command's string
  EXPECT_EQ(svy::ShownToolTip(), SJIS("前の未使用Noへ(Shift+F7)"));
  // leaving the bar gives the owner back its idle text
  ASSERT_TRUE(svy::UserHover(owner.m_hWnd, nullptr));
  // Leaving is noticed after a delay as well, so the clock moves on before the log is read.
  svy::AdvanceHostClock(200);
  AfxPumpWaitingMessages();
  EXPECT_EQ(owner.log, (std::vector<std::string>{"status 10104", "idle 57345"}));
  EXPECT_EQ(svy::ShownToolTip(), "");
}

TEST_F(ControlBars, TheStatusBarsPanesTakeTheirTextsWidthsAndUpdates) {
  // The strings must be loaded before SetIndicators, which takes the text of a pane from its id.
  dlgtest::TestModule strings("bars-strings.dll", R"(STRINGTABLE
BEGIN
  10108 "測点数:%lu"
  10109 "未使用No数:%lu"
END
)");
  ASSERT_TRUE(status.Create(&owner));
  const UINT ids[] = {ID_SEPARATOR, 10108, 10109};
  ASSERT_TRUE(status.SetIndicators(ids, 3));
  EXPECT_EQ(status.GetCount(), 3);
  // Until an update handler sets another text, the pane holds the raw string with its %lu.
  EXPECT_EQ(std::string(status.GetPaneText(1)), SJIS("測点数:%lu"));
  EXPECT_EQ(status.CommandToIndex(10109), 2);
  UINT id = 0, style = 0;
  int width = 0;
  status.GetPaneInfo(0, id, style, width);
  EXPECT_EQ(style, (UINT)(SBPS_STRETCH | SBPS_NOBORDERS));
  // The width given here is that of the text area; the pane itself comes out 8 wider, 108 and 88
  // below.
  status.SetPaneInfo(1, 10108, SBPS_NORMAL, 100);
  status.SetPaneInfo(2, 10109, SBPS_NORMAL, 80);
  status.SetPaneText(0, SJIS("検索しています..."));

  // laid out at the bottom of the owner, below the tool bar at the top
  MakeToolBar();
  owner.RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0);
  CRect client, tb, sb;
  owner.GetClientRect(&client);
  bar.GetWindowRect(&tb);
  status.GetWindowRect(&sb);
  // Window rectangles are in screen coordinates and have to be converted before they are compared
  // with the client area.
  owner.ScreenToClient(&tb);
  owner.ScreenToClient(&sb);
  EXPECT_EQ(tb, CRect(0, 0, client.right, 26));
  int h = status.CalcFixedLayout(TRUE, TRUE).cy;
  EXPECT_EQ(sb, CRect(0, client.bottom - h, client.right, client.bottom));
  // the fixed panes at the right end, the stretching one before them
  CRect p0, p1, p2;
  status.GetItemRect(0, &p0);
  status.GetItemRect(1, &p1);
  status.GetItemRect(2, &p2);
  EXPECT_EQ(p2.right, client.right);
  EXPECT_EQ(p2.Width(), 80 + 8);
  EXPECT_EQ(p1.Width(), 100 + 8);
  EXPECT_EQ(p0.right, p1.left);

  // the update handlers set the texts; a disabled pane shows none
  owner.showUnused = false;
  status.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
  EXPECT_EQ(svy::StatusBarTexts(status.m_hWnd),
            (std::vector<std::string>{SJIS("検索しています..."), SJIS("測点数:3"), ""}));
  // Disabling a pane hides its text but does not drop it, so enabling it again shows the same
  // text.
  EXPECT_EQ(std::string(status.GetPaneText(2)), SJIS("未使用No数:%lu"));
  owner.showUnused = true;
  status.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
  EXPECT_EQ(svy::StatusBarTexts(status.m_hWnd)[2], SJIS("未使用No数:%lu"));
}

}  // namespace
