#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "mfc/CToolTipCtrl.h"
#include "win32/Controls.h"
#include "win32/HostClock.h"
#include "win32/InputState.h"

namespace {

enum { IDC_LEFT = 601, IDC_RIGHT = 602 };

// A window with two buttons and its own tip, relaying its mouse messages as the module's
// panes do; the callback texts are answered with the asking tool's id.
class CTipOwner : public CWnd {
 public:
  CToolTipCtrl tip;
  std::vector<std::string> log;
  bool keepText = false;
  BOOL PreTranslateMessage(MSG* pMsg) override {
    if (tip.m_hWnd && (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_LBUTTONDOWN)) tip.RelayEvent(pMsg);
    return CWnd::PreTranslateMessage(pMsg);
  }
  afx_msg BOOL OnNeedText(UINT, NMHDR* nm, LRESULT*) {
    auto* di = (NMTTDISPINFO*)nm;
    UINT_PTR id = (di->uFlags & TTF_IDISHWND) ? (UINT_PTR)::GetDlgCtrlID((HWND)nm->idFrom) : nm->idFrom;
    log.push_back("need " + std::to_string(id));
    std::snprintf(di->szText, sizeof di->szText, "tool %u", (unsigned)id);
    if (keepText) di->uFlags |= TTF_DI_SETITEM;
    return TRUE;
  }
  afx_msg BOOL OnShow(UINT, NMHDR*, LRESULT*) {
    log.push_back("show");
    return FALSE;
  }
  afx_msg BOOL OnPop(UINT, NMHDR*, LRESULT*) {
    log.push_back("pop");
    return FALSE;
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTipOwner, CWnd)
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, &CTipOwner::OnNeedText)
ON_NOTIFY_EX_RANGE(TTN_SHOW, 0, 0xFFFF, &CTipOwner::OnShow)
ON_NOTIFY_EX_RANGE(TTN_POP, 0, 0xFFFF, &CTipOwner::OnPop)
END_MESSAGE_MAP()

class ToolTipCtrl : public dlgtest::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 0, 0, 300, 100, nullptr, nullptr));
    ASSERT_TRUE(left.Create("L", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 30), &owner, IDC_LEFT));
    ASSERT_TRUE(right.Create("R", WS_CHILD | WS_VISIBLE, CRect(150, 0, 250, 30), &owner, IDC_RIGHT));
  }
  void TearDown() override {
    owner.DestroyWindow();
    WindowTest::TearDown();
  }
  // The user rests the mouse on a window and waits on the host's clock.
  void Hover(CWnd& w, const POINT* at = nullptr) {
    ASSERT_TRUE(svy::UserHover(w.m_hWnd, at));
    AfxPumpWaitingMessages();
  }
  void Wait(DWORD ms) {
    svy::AdvanceHostClock(ms);
    AfxPumpWaitingMessages();
  }
  CTipOwner owner;
  CButton left, right;
};

TEST_F(ToolTipCtrl, ACallbackToolIsAskedForItsTextOnlyOnceTheInitialDelayHasPassed) {
  ASSERT_TRUE(owner.tip.Create(&owner, TTS_ALWAYSTIP));
  owner.tip.SetDelayTime(TTDT_INITIAL, 300);
  ASSERT_TRUE(owner.tip.AddTool(&left));
  ASSERT_TRUE(owner.tip.AddTool(&right));
  EXPECT_EQ(owner.tip.GetToolCount(), 2);

  Hover(left);
  Wait(299);
  EXPECT_TRUE(owner.log.empty());
  EXPECT_EQ(svy::ShownToolTip(), "");
  Wait(1);
  EXPECT_EQ(owner.log, (std::vector<std::string>{"need 601", "show"}));
  EXPECT_EQ(svy::ShownToolTip(), "tool 601");
  EXPECT_TRUE(owner.tip.IsWindowVisible());

  // moving on within the tool keeps the tip; to the next tool it waits the reshow delay
  POINT inside{10, 10};
  Hover(left, &inside);
  EXPECT_EQ(owner.log.size(), 2u);
  owner.log.clear();
  Hover(right);
  EXPECT_EQ(owner.log, std::vector<std::string>{"pop"});
  EXPECT_EQ(svy::ShownToolTip(), "");
  Wait(owner.tip.GetDelayTime(TTDT_RESHOW));
  EXPECT_EQ(owner.log, (std::vector<std::string>{"pop", "need 602", "show"}));
  EXPECT_EQ(svy::ShownToolTip(), "tool 602");

  // a click hides the tip until the mouse comes to a tool again
  owner.log.clear();
  svy::SetKeyDown(VK_LBUTTON, true);
  ::PostMessage(right.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  AfxPumpWaitingMessages();
  svy::SetKeyDown(VK_LBUTTON, false);
  EXPECT_EQ(owner.log, std::vector<std::string>{"pop"});
  Wait(1000);
  EXPECT_EQ(svy::ShownToolTip(), "");
}

TEST_F(ToolTipCtrl, TextsAndResourcesShowAsTheyStandAndCanBeReplacedWhileShown) {
  ASSERT_TRUE(owner.tip.Create(&owner, TTS_ALWAYSTIP));
  owner.tip.SetDelayTime(100);  // the initial delay; reshow a fifth, auto-pop ten times
  EXPECT_EQ(owner.tip.GetDelayTime(TTDT_INITIAL), 100);
  EXPECT_EQ(owner.tip.GetDelayTime(TTDT_RESHOW), 20);
  EXPECT_EQ(owner.tip.GetDelayTime(TTDT_AUTOPOP), 1000);
  CRect area(0, 40, 50, 90);
  ASSERT_TRUE(owner.tip.AddTool(&owner, "the area", &area, 7));
  ASSERT_TRUE(owner.tip.AddTool(&left, "&Left"));

  POINT in{10, 50};
  Hover(owner, &in);
  Wait(100);
  EXPECT_EQ(svy::ShownToolTip(), "the area");
  EXPECT_TRUE(owner.log == (std::vector<std::string>{"show"}));
  owner.tip.UpdateTipText("the new area", &owner, 7);
  EXPECT_EQ(svy::ShownToolTip(), "the new area");
  CString text;
  owner.tip.GetText(text, &owner, 7);
  EXPECT_EQ(std::string(text), "the new area");
  // the auto-pop delay hides it; it does not come back while the mouse stays
  Wait(1000);
  EXPECT_EQ(svy::ShownToolTip(), "");
  Wait(1000);
  EXPECT_EQ(svy::ShownToolTip(), "");

  // a moved tool rectangle no longer lies under the point
  CRect away(200, 40, 250, 90);
  owner.tip.SetToolRect(&owner, 7, &away);
  POINT still{12, 52};
  Hover(owner, &still);
  Wait(500);
  EXPECT_EQ(svy::ShownToolTip(), "");

  Hover(left);
  Wait(100);
  EXPECT_EQ(svy::ShownToolTip(), "Left");  // the prefix character is not shown
  owner.tip.DelTool(&left);
  EXPECT_EQ(svy::ShownToolTip(), "");
  EXPECT_EQ(owner.tip.GetToolCount(), 1);
}

TEST_F(ToolTipCtrl, ABalloonHangsFromAStemAtTheCursorAPlainTipBelowIt) {
  struct Case {
    DWORD style;
    CSize topLeft;  // from the cursor
    int height;
  } cases[] = {{TTS_ALWAYSTIP, CSize(0, 20), 18}, {TTS_ALWAYSTIP | TTS_BALLOON, CSize(-14, 0), 32}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    CTipOwner w;
    ASSERT_TRUE(w.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 20, 20, 300, 100, nullptr, nullptr));
    ASSERT_TRUE(w.tip.Create(&w, c.style));
    CRect area(0, 0, 100, 100);
    ASSERT_TRUE(w.tip.AddTool(&w, "tip", &area, 1));
    POINT in{40, 30};
    Hover(w, &in);
    Wait(600);
    EXPECT_EQ(svy::ShownToolTip(), "tip");
    CPoint cursor;
    ::GetCursorPos(&cursor);
    CRect r;
    w.tip.GetWindowRect(&r);
    EXPECT_EQ(r.TopLeft() - cursor, c.topLeft);
    EXPECT_EQ(r.Height(), c.height);
    w.DestroyWindow();
  }
}

TEST_F(ToolTipCtrl, AnInactiveTipShowsNothingAndAKeptAnswerIsAskedOnce) {
  ASSERT_TRUE(owner.tip.Create(&owner, TTS_ALWAYSTIP));
  ASSERT_TRUE(owner.tip.AddTool(&left));
  owner.tip.Activate(FALSE);
  Hover(left);
  Wait(1000);
  EXPECT_TRUE(owner.log.empty());
  owner.tip.Activate(TRUE);
  owner.keepText = true;
  Hover(right);
  Hover(left);
  Wait(500);
  Hover(right);
  Hover(left);
  Wait(500);
  EXPECT_EQ(owner.log, (std::vector<std::string>{"need 601", "show", "pop", "show"}));
  EXPECT_EQ(svy::ShownToolTip(), "tool 601");
}

// A window with tool tips enabled: the thread's tip asks the window for each child's text.
TEST_F(ToolTipCtrl, EnabledToolTipsAskTheWindowForTheChildUnderTheMouse) {
  owner.EnableToolTips(TRUE);
  Hover(right);
  Wait(499);
  EXPECT_TRUE(owner.log.empty());
  Wait(1);
  EXPECT_EQ(owner.log, (std::vector<std::string>{"need 602", "show"}));
  EXPECT_EQ(svy::ShownToolTip(), "tool 602");
  // a key cancels the tip
  ::PostMessage(right.m_hWnd, WM_KEYDOWN, VK_SPACE, 0);
  AfxPumpWaitingMessages();
  EXPECT_EQ(svy::ShownToolTip(), "");
  owner.log.clear();
  Hover(left);
  Wait(500);
  EXPECT_EQ(owner.log, (std::vector<std::string>{"need 601", "show"}));
  owner.EnableToolTips(FALSE);
  EXPECT_EQ(svy::ShownToolTip(), "");
  Hover(right);
  Wait(1000);
  EXPECT_EQ(owner.log, (std::vector<std::string>{"need 601", "show", "pop"}));
}

}  // namespace
