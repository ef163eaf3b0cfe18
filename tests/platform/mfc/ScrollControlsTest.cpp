/*
 * Checks what slider, scroll bar, date picker and up-down control report to their parent and what
 * state they keep. CScrollOwner holds the first three as members and turns each notification into
 * a line of text; the tests set a control up, act as the user through svy helpers or posted keys,
 * and compare the lines. Calls from code are expected to leave the log empty. The case tables run
 * in order on one control, so each row starts from the position the previous row left. The up-down
 * control is judged by its recorded drawing instead.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "gdi/PaintRecording.h"
#include "mfc/CDateTimeCtrl.h"
#include "mfc/CScrollBar.h"
#include "mfc/CSliderCtrl.h"
#include "mfc/CSpinButtonCtrl.h"
#include "win32/Controls.h"

namespace {

enum { IDC_SLIDER = 701, IDC_BAR = 702, IDC_DATE = 703, IDC_SPIN = 704 };

// Tells what the controls sent: the scroll code, the position and which control.
class CScrollOwner : public CWnd {
 public:
  std::vector<std::string> log;
  CSliderCtrl slider;
  CScrollBar bar;
  CDateTimeCtrl date;
  bool moveBar = false;  // the owner moves the bar, as a scroll handler does
  // Scroll messages hand over every sender as a CScrollBar*, even the slider, which is a different
  // class. Only the addresses are compared, as untyped pointers, and nothing is read through p.
  std::string Who(const CScrollBar* p) const {
    return (const void*)p == (const void*)&slider ? "slider" : (const void*)p == (const void*)&bar ? "bar" : "?";
  }
  // The position travels in 16 bits, and the cast to short restores its sign. GetPos is read
  // inside the handler, which shows that the slider has already moved when its parent is told.
  afx_msg void OnHScroll(UINT code, UINT pos, CScrollBar* p) {
    log.push_back("h " + std::to_string(code) + " " + std::to_string((short)pos) + " " + Who(p) + " at " +
                  std::to_string(slider.GetPos()));
  }
  afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* p) {
    log.push_back("v " + std::to_string(code) + " " + std::to_string((short)pos) + " " + Who(p));
    // Moves the bar while the line-down message is being handled, so the end message that follows
    // already carries the new position.
    if (moveBar && code == SB_LINEDOWN) bar.SetScrollPos(bar.GetScrollPos() + 1);
  }
  afx_msg void OnDateChange(NMHDR* nm, LRESULT*) {
    auto* dc = (NMDATETIMECHANGE*)nm;
    log.push_back("change " + std::to_string(dc->st.wYear) + "-" + std::to_string(dc->st.wMonth) + "-" +
                  std::to_string(dc->st.wDay));
  }
  afx_msg void OnDropDown(NMHDR*, LRESULT*) { log.push_back("dropdown"); }
  afx_msg void OnCloseUp(NMHDR*, LRESULT*) { log.push_back("closeup"); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CScrollOwner, CWnd)
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_NOTIFY(DTN_DATETIMECHANGE, IDC_DATE, &CScrollOwner::OnDateChange)
ON_NOTIFY(DTN_DROPDOWN, IDC_DATE, &CScrollOwner::OnDropDown)
ON_NOTIFY(DTN_CLOSEUP, IDC_DATE, &CScrollOwner::OnCloseUp)
END_MESSAGE_MAP()

class ScrollControls : public dlgtest::WindowTest {
 protected:
  // All three controls are children of owner, so destroying the owner in TearDown removes them as
  // well.
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    ASSERT_TRUE(owner.slider.Create(WS_CHILD | WS_VISIBLE | TBS_AUTOTICKS, CRect(0, 0, 200, 30), &owner, IDC_SLIDER));
    ASSERT_TRUE(owner.bar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(250, 0, 266, 150), &owner, IDC_BAR));
    ASSERT_TRUE(owner.date.Create(WS_CHILD | WS_VISIBLE, CRect(0, 40, 120, 60), &owner, IDC_DATE));
  }
  void TearDown() override {
    owner.DestroyWindow();
    WindowTest::TearDown();
  }
  // Posts the key down and up as the keyboard would, then pumps so that the resulting
  // notifications are logged before it returns.
  void Key(CWnd& w, UINT vk) {
    ::PostMessage(w.m_hWnd, WM_KEYDOWN, vk, 0);
    ::PostMessage(w.m_hWnd, WM_KEYUP, vk, 0);
    AfxPumpWaitingMessages();
  }
  CScrollOwner owner;
};

TEST_F(ScrollControls, TheTrackbarMovesItselfAndTellsEachMoveEndingWithEndTrack) {
  owner.slider.SetRange(1, 9);
  owner.slider.SetTicFreq(1);
  owner.slider.SetPos(5);
  owner.slider.SetPageSize(3);
  EXPECT_TRUE(owner.log.empty());  // setters are silent
  // One tick at each position from 1 to 9.
  EXPECT_EQ(owner.slider.GetNumTics(), 9u);
  struct Case {
    std::function<void()> move;
    std::vector<std::string> expected;
    int pos;
  };
  // Starts at 5. Sliding to 7 reports 6 and 7 as tracking (5), then the final position (4) and the
  // end (8). Left gives 7 - 1 = 6, page down 6 + 3 = 9, Home 1. A slide to -4 is held at 1, so
  // there is no tracking line, but the final position and the end still come. Only codes 4 and 5
  // carry a position; the others send 0.
  const std::vector<Case> cases = {
      {[&] { svy::UserSlide(owner.slider.m_hWnd, 7); },
       {"h 5 6 slider at 6", "h 5 7 slider at 7", "h 4 7 slider at 7", "h 8 0 slider at 7"},
       7},
      {[&] { Key(owner.slider, VK_LEFT); }, {"h 0 0 slider at 6", "h 8 0 slider at 6"}, 6},
      {[&] { Key(owner.slider, VK_NEXT); }, {"h 3 0 slider at 9", "h 8 0 slider at 9"}, 9},
      {[&] { Key(owner.slider, VK_HOME); }, {"h 6 0 slider at 1", "h 8 0 slider at 1"}, 1},
      {[&] { svy::UserSlide(owner.slider.m_hWnd, -4); }, {"h 4 1 slider at 1", "h 8 0 slider at 1"}, 1},
  };
  for (const Case& c : cases) {
    // Cleared before each move, so the expected lines are those of this row alone.
    owner.log.clear();
    c.move();
    EXPECT_EQ(owner.log, c.expected);
    EXPECT_EQ(owner.slider.GetPos(), c.pos);
  }
}

TEST_F(ScrollControls, TheScrollBarTellsItsParentWhichMovesIt) {
  owner.bar.SetScrollRange(0, 10);
  owner.bar.SetScrollPos(3);
  EXPECT_TRUE(owner.log.empty());
  struct Case {
    UINT code;
    int pos;
    bool moveBar;
    std::vector<std::string> expected;
    int after;
  };
  // Starts at 3. Line and page codes carry the bar's current position, not the one asked for;
  // tracking codes carry the dragged one, with 99 cut to the range end 10. Only the second row has
  // an owner that moves the bar, from 3 to 4, and that 4 is what all later rows start from.
  const std::vector<Case> cases = {
      // the bar itself stays where it is until its parent moves it
      {SB_LINEDOWN, 0, false, {"v 1 3 bar", "v 8 3 bar"}, 3},
      {SB_LINEDOWN, 0, true, {"v 1 3 bar", "v 8 4 bar"}, 4},
      {SB_PAGEUP, 0, false, {"v 2 4 bar", "v 8 4 bar"}, 4},
      {SB_THUMBTRACK, 8, false, {"v 5 8 bar", "v 4 8 bar", "v 8 4 bar"}, 4},
      {SB_THUMBTRACK, 99, false, {"v 5 10 bar", "v 4 10 bar", "v 8 4 bar"}, 4},
  };
  for (const Case& c : cases) {
    owner.log.clear();
    owner.moveBar = c.moveBar;
    ASSERT_TRUE(svy::UserScroll(owner.bar.m_hWnd, c.code, c.pos));
    EXPECT_EQ(owner.log, c.expected);
    EXPECT_EQ(owner.bar.GetScrollPos(), c.after);
  }
  owner.moveBar = false;
  owner.log.clear();
  // The End key sends code 7 and leaves the bar at 4, since the owner does not move it.
  Key(owner.bar, VK_END);
  EXPECT_EQ(owner.log, (std::vector<std::string>{"v 7 4 bar", "v 8 4 bar"}));
  // a page shortens the travel: the last position shows the last page
  SCROLLINFO si{sizeof si, SIF_PAGE | SIF_POS, 0, 0, 4, 99, 0};
  // The mask has no SIF_RANGE, so 0 to 10 stays. With a page of 4 the last position is 10 - 4 + 1
  // = 7, and the requested 99 is cut to it.
  owner.bar.SetScrollInfo(&si);
  EXPECT_EQ(owner.bar.GetScrollPos(), 7);
  EXPECT_EQ(owner.bar.GetScrollLimit(), 7);
  owner.bar.EnableScrollBar(ESB_DISABLE_BOTH);
  // A disabled bar takes no user input, and the helper returns false.
  EXPECT_FALSE(svy::UserScroll(owner.bar.m_hWnd, SB_LINEUP, 0));
}

TEST_F(ScrollControls, TheDatePickerTellsOnlyTheUsersEdits) {
  CTime t(2024, 2, 29, 10, 30, 0);
  ASSERT_TRUE(owner.date.SetTime(t));
  EXPECT_TRUE(owner.log.empty());
  CTime got;
  ASSERT_EQ(owner.date.GetTime(got), (DWORD)GDT_VALID);
  EXPECT_EQ(got, t);
  EXPECT_EQ((DWORD)got.GetTime(), (DWORD)t.GetTime());  // the 32-bit time the module stores
  // Zeroed first, so the weekday 4 must have been filled in by the control.
  SYSTEMTIME s{};
  owner.date.GetTime(&s);
  EXPECT_EQ(s.wDayOfWeek, 4);  // a Thursday
  // The third field is the weekday, the fourth the day. 2023 is no leap year, so 29 February does
  // not exist and the call is refused.
  SYSTEMTIME bad{2023, 2, 0, 29, 0, 0, 0, 0};
  EXPECT_FALSE(owner.date.SetTime(&bad));
  // The cast picks the SYSTEMTIME overload; a bare nullptr would fit more than one.
  EXPECT_FALSE(owner.date.SetTime((LPSYSTEMTIME) nullptr));  // no "none" without DTS_SHOWNONE

  SYSTEMTIME pick{2025, 3, 0, 31, 0, 0, 0, 0};
  // The change is reported between opening and closing of the calendar.
  ASSERT_TRUE(svy::UserSetDateTime(owner.date.m_hWnd, pick));
  EXPECT_EQ(owner.log, (std::vector<std::string>{"dropdown", "change 2025-3-31", "closeup"}));
  CString text;
  owner.date.GetWindowText(text);
  EXPECT_EQ(std::string(text), "2025/03/31");
  owner.log.clear();
  ASSERT_TRUE(svy::UserSetDateTime(owner.date.m_hWnd, pick));  // the same day again changes nothing
  EXPECT_EQ(owner.log, (std::vector<std::string>{"dropdown", "closeup"}));
  CTime lo(2025, 1, 1, 0, 0, 0), hi(2025, 12, 31, 0, 0, 0);
  owner.date.SetRange(&lo, &hi);
  // One day past the upper limit, so the pick is refused.
  SYSTEMTIME outside{2026, 1, 0, 1, 0, 0, 0, 0};
  EXPECT_FALSE(svy::UserSetDateTime(owner.date.m_hWnd, outside));
}

TEST_F(ScrollControls, TheUpDownControlDrawsItsTwoArrows) {
  CSpinButtonCtrl spin;
  ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE, CRect(200, 40, 216, 80), &owner, IDC_SPIN));
  // Forces the paint now, so that there is a recording to look at.
  spin.UpdateWindow();
  auto rec = svy::LastPaintOf(spin.m_hWnd);
  ASSERT_TRUE(rec);
  auto arrows = rec->OfCall("Polygon");
  ASSERT_EQ(arrows.size(), 2u);
  // the up arrow in the upper half, pointing up; the down arrow below
  EXPECT_LT(arrows[0].pts[2].y, arrows[0].pts[0].y);
  EXPECT_LT(arrows[0].pts[2].y, 20);
  EXPECT_GT(arrows[1].pts[2].y, arrows[1].pts[0].y);
  EXPECT_GE(arrows[1].pts[0].y, 20);
}

}  // namespace
