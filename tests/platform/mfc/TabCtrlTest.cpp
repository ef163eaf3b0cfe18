/*
 * Checks a tab control's selection messages, the placing of its tabs under several styles, and its
 * size arithmetic. Tests call Make with the style they need instead of using SetUp; it builds the
 * owner and a control with three tabs. The owner logs the selection it sees inside each handler,
 * which shows whether a message came before or after the switch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "mfc/CTabCtrl.h"
#include "win32/Controls.h"

namespace {

enum { IDC_TAB = 401 };

class CTabOwner : public CWnd {
 public:
  std::vector<std::string> log;
  CTabCtrl* tab = nullptr;
  // Answer to TCN_SELCHANGING; non-zero refuses the switch.
  LRESULT keep = 0;
  afx_msg void OnChanging(NMHDR*, LRESULT* r) {
    log.push_back("changing " + std::to_string(tab->GetCurSel()));
    *r = keep;
  }
  afx_msg void OnChange(NMHDR*, LRESULT*) { log.push_back("change " + std::to_string(tab->GetCurSel())); }
  afx_msg void OnClick(NMHDR*, LRESULT*) { log.push_back("click"); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTabOwner, CWnd)
ON_NOTIFY(TCN_SELCHANGING, IDC_TAB, &CTabOwner::OnChanging)
ON_NOTIFY(TCN_SELCHANGE, IDC_TAB, &CTabOwner::OnChange)
ON_NOTIFY(NM_CLICK, IDC_TAB, &CTabOwner::OnClick)
END_MESSAGE_MAP()

class TabCtrl : public dlgtest::WindowTest {
 protected:
  // Can be called again in one test, provided the owner has been destroyed in between.
  void Make(DWORD style) {
    owner.tab = &tab;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    ASSERT_TRUE(tab.Create(WS_CHILD | WS_VISIBLE | style, CRect(0, 0, 200, 150), &owner, IDC_TAB));
    for (const char* s : {"one", "two", "three"}) tab.InsertItem(tab.GetItemCount(), s);
  }
  void TearDown() override {
    owner.DestroyWindow();
    WindowTest::TearDown();
  }
  CTabOwner owner;
  CTabCtrl tab;
};

TEST_F(TabCtrl, SelectionNotifiesOnAUserClickOnly) {
  Make(0);
  EXPECT_EQ(tab.GetCurSel(), 0);
  // SetCurSel returns the previous selection, here the first tab.
  EXPECT_EQ(tab.SetCurSel(2), 0);
  EXPECT_TRUE(owner.log.empty());
  ASSERT_TRUE(svy::UserClickTab(tab.m_hWnd, 1));
  // The first handler still sees the old tab 2, the second already the new tab 1.
  EXPECT_EQ(owner.log, (std::vector<std::string>{"changing 2", "change 1", "click"}));
  owner.log.clear();
  owner.keep = 1;  // a non-zero answer keeps the tab
  svy::UserClickTab(tab.m_hWnd, 0);
  EXPECT_EQ(owner.log, (std::vector<std::string>{"changing 1", "click"}));
  EXPECT_EQ(tab.GetCurSel(), 1);
}

TEST_F(TabCtrl, StylesPlaceTheTabs) {
  struct Case {
    const char* name;
    DWORD style;
    CRect second;  // the second tab's rectangle
  };
  // Plain tabs start 2 in and are 30 wide here, so the second spans 32 to 62. Fixed width makes
  // them 96, giving 98 to 194. Vertical tabs stack downwards in a strip 20 wide, on the right from
  // 180 to 200.
  const std::vector<Case> cases = {
      {"top", 0, CRect(2 + 30, 0, 2 + 30 + 30, 20)},
      {"buttons", TCS_BUTTONS, CRect(33, 0, 63, 20)},
      {"fixed width", TCS_FIXEDWIDTH, CRect(2 + 96, 0, 2 + 192, 20)},
      {"vertical right", TCS_VERTICAL | TCS_RIGHT, CRect(180, 32, 200, 62)},
      {"vertical left", TCS_VERTICAL, CRect(0, 32, 20, 62)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Make(c.style);
    CRect r;
    ASSERT_TRUE(tab.GetItemRect(1, &r));
    EXPECT_EQ(r, c.second);
    TCHITTESTINFO hi{};
    hi.pt = r.CenterPoint();
    EXPECT_EQ(tab.HitTest(&hi), 1);
    EXPECT_EQ(hi.flags, (UINT)TCHT_ONITEMLABEL);
    // Frees both objects for the next Make.
    owner.DestroyWindow();
  }
}

TEST_F(TabCtrl, SizesAndTheDisplayRectangle) {
  Make(TCS_FIXEDWIDTH);
  tab.SetItemSize(CSize(50, 24));
  tab.SetMinTabWidth(60);
  CRect r;
  tab.GetItemRect(0, &r);
  // The minimum of 60 wins over the requested width of 50, so the tab runs from 2 to 62.
  EXPECT_EQ(r, CRect(2, 0, 62, 24));
  CRect page(0, 0, 200, 150);
  tab.AdjustRect(FALSE, &page);
  // The page loses the tab height plus 2 at the top (24 + 2 = 26) and 2 on the other sides; TRUE
  // below reverses this exactly.
  EXPECT_EQ(page, CRect(2, 26, 198, 148));
  tab.AdjustRect(TRUE, &page);
  EXPECT_EQ(page, CRect(0, 0, 200, 150));
  TCITEM it{};
  it.mask = TCIF_PARAM;
  it.lParam = 77;
  tab.SetItem(2, &it);
  // Cleared so that the 77 read back must come from the control.
  it.lParam = 0;
  tab.GetItem(2, &it);
  EXPECT_EQ(it.lParam, 77);
}

}  // namespace
