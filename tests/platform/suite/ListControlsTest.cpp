/*
 * Sends header clicks and mouse messages to a report list and checks the row order, the item data
 * and the header arrow that follow. The fixture builds a host window and a list of three rows, and
 * Order() flattens the rows into one string, so a single comparison covers sequence, text and data
 * together. Sorting and dragging both act on that same list, and within a test every step starts
 * from the order the step before it left.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/mfc/DialogTestSupport.h"
#include "suite/CDragListCtrl.h"

namespace {

class ListControlsTest : public dlgtest::WindowTest {
 protected:
  void SetUp() override {
    dlgtest::WindowTest::SetUp();
    ASSERT_TRUE(host.CreateEx(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 200), &host, 608));
    list.InsertColumn(0, "name", LVCFMT_LEFT, 100);
    list.InsertColumn(1, "no", LVCFMT_LEFT, 60);
    const char* rows[][2] = {{"b", "2"}, {"A", "3"}, {"c", "1"}};
    for (int i = 0; i < 3; ++i) {
      list.InsertItem(i, rows[i][0]);
      list.SetItemText(i, 1, rows[i][1]);
      // The data is 10 times the one-based insert position, so "A20" in an expected order shows
      // that row A still carries its own data after a move.
      list.SetItemData(i, (DWORD_PTR)(10 * (i + 1)));
    }
  }
  void TearDown() override {
    list.DestroyWindow();
    host.DestroyWindow();
    dlgtest::WindowTest::TearDown();
  }
  std::string Order() {
    std::string s;
    for (int i = 0; i < list.GetItemCount(); ++i)
      s += list.GetItemText(i, 0).str() + std::to_string(list.GetItemData(i)) + " ";
    return s;
  }
  CWnd host;
  CDragListCtrl list;
};

TEST_F(ListControlsTest, HeaderClicksSortUpDownAndBack) {
  svy::UserHand hand(host.m_hWnd, nullptr);
  struct Step {
    int col;
    const char* order;
    int state;
  } steps[] = {{0, "A20 b10 c30 ", 1}, {0, "c30 b10 A20 ", 2}, {0, "b10 A20 c30 ", 0}, {1, "c30 b10 A20 ", 1},
               {0, "A20 b10 c30 ", 1}, {0, "c30 b10 A20 ", 2}, {0, "b10 A20 c30 ", 0}};
  // The steps share one list, so their order matters: a third click on column 0 returns to the
  // inserted order, and a click on another column starts again at ascending. Column 1 ascending
  // gives 1, 2, 3, which is c, b, A.
  for (const Step& s : steps) {
    ASSERT_TRUE(hand.ClickHeader(608, s.col));
    EXPECT_EQ(Order(), s.order) << s.col;
    EXPECT_EQ((int)list.GetSortState(), s.state);
    // the header's arrow: up while ascending, down while descending, none in the first order
    EXPECT_EQ(list.GetHeaderCtrl().GetColumnState(s.col), s.state == 1 ? 1 : s.state == 2 ? -1 : 0);
    EXPECT_EQ(list.GetHeaderCtrl().GetSortColumn(), s.state ? s.col : -1);
  }
}

TEST_F(ListControlsTest, ARowDraggedOntoAnotherTakesItsPlaceWithItsTextsAndData) {
  CRect a, c;
  list.GetItemRect(0, &a, LVIR_BOUNDS);
  list.GetItemRect(2, &c, LVIR_BOUNDS);
  CPoint from(a.left + 5, a.CenterPoint().y), to(c.left + 5, c.CenterPoint().y);
  list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
  list.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(from.x, from.y + 20));
  EXPECT_TRUE(list.IsDragging());
  list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
  EXPECT_FALSE(list.IsDragging());
  // Row 0 dropped on row 2 turns b A c into A c b; the rows between close up.
  EXPECT_EQ(Order(), "A20 c30 b10 ");
  EXPECT_EQ(list.GetItemText(2, 1).str(), "2");
  // a click without moving drags nothing
  list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
  list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
  EXPECT_EQ(Order(), "A20 c30 b10 ");
  // Index 5 is outside the three rows, so the move is refused.
  EXPECT_FALSE(list.MoveItem(0, 5));
}

}  // namespace
