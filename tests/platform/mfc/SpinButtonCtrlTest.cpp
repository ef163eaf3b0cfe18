/*
 * Checks the order of messages when a user clicks an up-down control: UDN_DELTAPOS before the
 * change, a scroll message after it, and a closing scroll message at the end. The owner logs each
 * one and can veto the change through its answer. The fixture ties the control to an edit buddy,
 * whose text has to follow the position.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "mfc/CSpinButtonCtrl.h"
#include "win32/Controls.h"

namespace {

enum { IDC_SPIN = 501 };

class CSpinOwner : public CWnd {
 public:
  std::vector<std::string> log;
  // Must be set before any notification can come, because OnDelta reads the position through it
  // without a check.
  CSpinButtonCtrl* spin = nullptr;
  // A non-zero answer to UDN_DELTAPOS keeps the position as it is.
  LRESULT cancel = 0;
  afx_msg void OnDelta(NMHDR* p, LRESULT* r) {
    auto* nm = (NMUPDOWN*)p;
    // told before the change: the control still has the old position
    log.push_back("delta " + std::to_string(nm->iPos) + "+" + std::to_string(nm->iDelta) + " at " +
                  std::to_string(spin->GetPos()));
    *r = cancel;
  }
  afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar) {
    log.push_back("vscroll " + std::to_string(code) + " " + std::to_string((short)pos) +
                  ((void*)bar == (void*)spin ? " spin" : " ?"));
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CSpinOwner, CWnd)
ON_NOTIFY(UDN_DELTAPOS, IDC_SPIN, &CSpinOwner::OnDelta)
ON_WM_VSCROLL()
END_MESSAGE_MAP()

class SpinButtonCtrl : public dlgtest::WindowTest {
 protected:
  // The buddy is attached before the position is set, so the starting 1 already reaches its text.
  void SetUp() override {
    WindowTest::SetUp();
    owner.spin = &spin;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr));
    ASSERT_TRUE(buddy.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 60, 20), &owner, 502));
    ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT, CRect(60, 0, 76, 20), &owner, IDC_SPIN));
    spin.SetBuddy(&buddy);
    spin.SetRange32(0, 3);
    spin.SetPos32(1);
  }
  void TearDown() override {
    owner.DestroyWindow();
    WindowTest::TearDown();
  }
  CSpinOwner owner;
  CEdit buddy;
  CSpinButtonCtrl spin;
};

TEST_F(SpinButtonCtrl, DeltaPosComesBeforeTheChangeAndCanCancelIt) {
  EXPECT_TRUE(owner.log.empty());  // setting the position from code is silent
  struct Case {
    bool up;
    int times;
    LRESULT cancel;
    int pos;
    std::vector<std::string> expected;
  };
  // Code 4 follows each step, code 8 ends the click. A vetoed step has no code 4 but still ends
  // with 8. In the last row the third step announces 3+1, yet the range ends at 3, so the position
  // stays there and is reported again.
  const std::vector<Case> cases = {
      {true, 1, 0, 2, {"delta 1+1 at 1", "vscroll 4 2 spin", "vscroll 8 2 spin"}},
      {true, 2, 0, 3, {"delta 1+1 at 1", "vscroll 4 2 spin", "delta 2+1 at 2", "vscroll 4 3 spin", "vscroll 8 3 spin"}},
      {false, 1, 1, 1, {"delta 1+-1 at 1", "vscroll 8 1 spin"}},
      {true,
       3,
       0,
       3,
       {"delta 1+1 at 1", "vscroll 4 2 spin", "delta 2+1 at 2", "vscroll 4 3 spin", "delta 3+1 at 3",
        "vscroll 4 3 spin", "vscroll 8 3 spin"}},
  };
  for (const Case& c : cases) {
    // Puts every case back to 1, so unlike a running sequence the rows do not depend on each
    // other.
    spin.SetPos32(1);
    owner.log.clear();
    owner.cancel = c.cancel;
    ASSERT_TRUE(svy::UserSpin(spin.m_hWnd, c.up, c.times));
    EXPECT_EQ(owner.log, c.expected);
    EXPECT_EQ(spin.GetPos32(), c.pos);
    CString s;
    // UDS_SETBUDDYINT makes the control write its position into the buddy; after a veto the text
    // must still read 1.
    buddy.GetWindowText(s);
    EXPECT_EQ(std::string(s), std::to_string(c.pos));
  }
  int lo = 0, hi = 0;
  spin.GetRange32(lo, hi);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 3);
}

}  // namespace
