/*
 * Drives a list control, its header window, a stand-alone header and list info tips, then checks
 * what they show and what their parent hears. The fixture builds an owner and a report list with
 * two columns and three rows. Tests change it through its own calls or through simulated input
 * from the svy::User functions, and read back row order, arrow states and the owner's log. The
 * owner's map matches both notification code and control id, so header entries reach the log only
 * from a child with id IDC_HEADER. Tips depend on a host clock that the test advances by hand and
 * then pumps messages for.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "mfc/CMFCListCtrl.h"
#include "win32/Controls.h"
#include "win32/HostClock.h"

namespace {

// Other tests derive ids from IDC_LIST: the tip list takes IDC_LIST + 1, which equals IDC_HEADER,
// and the subclassed list takes IDC_LIST + 10. No test creates two of the owner's children with
// the same id.
enum { IDC_LIST = 301, IDC_HEADER = 302 };

// Sorts by the number kept as item data; logs what its parent would hear.
class CNumberList : public CMFCListCtrl {
 public:
  // The column is recorded but does not affect the result, so sorting by either column gives the
  // same row order. Comparing instead of subtracting keeps the sign right for any pair of values:
  // 1 against 3 gives -1.
  int OnCompareItems(LPARAM a, LPARAM b, int iColumn) override {
    compared.push_back(iColumn);
    return a < b ? -1 : a > b ? 1 : 0;
  }
  std::vector<int> compared;
};

class COwner : public CWnd {
 public:
  std::vector<std::string> log;
  // Handed back as the answer to HDN_ITEMCHANGING; non-zero makes the header drop the change.
  LRESULT refuseHeaderChange = 0;
  afx_msg void OnColumn(NMHDR* p, LRESULT*) { log.push_back("column " + std::to_string(((NMLISTVIEW*)p)->iSubItem)); }
  afx_msg void OnCustomDraw(NMHDR*, LRESULT*) { log.push_back("custom-draw"); }
  // Logs before it answers, so a refused change still leaves a "changing" entry, just without a
  // "changed" one after it.
  afx_msg void OnHeaderChanging(NMHDR* p, LRESULT* r) {
    log.push_back("changing " + std::to_string(((NMHEADER*)p)->iItem));
    *r = refuseHeaderChange;
  }
  afx_msg void OnHeaderChanged(NMHDR* p, LRESULT*) {
    log.push_back("changed " + std::to_string(((NMHEADER*)p)->iItem));
  }
  afx_msg void OnHeaderClick(NMHDR* p, LRESULT*) { log.push_back("click " + std::to_string(((NMHEADER*)p)->iItem)); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(COwner, CWnd)
ON_NOTIFY(LVN_COLUMNCLICK, IDC_LIST, &COwner::OnColumn)
ON_NOTIFY(NM_CUSTOMDRAW, IDC_LIST, &COwner::OnCustomDraw)
ON_NOTIFY(HDN_ITEMCHANGING, IDC_HEADER, &COwner::OnHeaderChanging)
ON_NOTIFY(HDN_ITEMCHANGED, IDC_HEADER, &COwner::OnHeaderChanged)
ON_NOTIFY(HDN_ITEMCLICK, IDC_HEADER, &COwner::OnHeaderClick)
END_MESSAGE_MAP()

class MFCListCtrl : public dlgtest::WindowTest {
 protected:
  void SetUp() override {
    dlgtest::WindowTest::SetUp();
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 200), &owner, IDC_LIST));
    list.InsertColumn(0, "name", LVCFMT_LEFT, 100);
    list.InsertColumn(1, "no", LVCFMT_RIGHT, 60);
    // Inserted as b, c, a with the data 2, 3, 1, so the rows start neither ascending nor
    // descending and a sort in either direction has to move something.
    const char* names[] = {"b", "c", "a"};
    const int data[] = {2, 3, 1};
    for (int i = 0; i < 3; ++i) {
      list.InsertItem(i, names[i]);
      list.SetItemData(i, (DWORD_PTR)data[i]);
    }
  }
  // The child goes before its owner, and both go before the base fixture is torn down.
  void TearDown() override {
    list.DestroyWindow();
    owner.DestroyWindow();
    dlgtest::WindowTest::TearDown();
  }
  // Joins the texts of column 0 from top to bottom; "bca" is the order right after SetUp.
  std::string Order() {
    std::string s;
    for (int i = 0; i < list.GetItemCount(); ++i) s += list.GetItemText(i, 0).str();
    return s;
  }
  // One entry for each of the two columns: 1 for ascending, -1 for descending, 0 for no arrow.
  std::vector<int> States() { return {list.GetHeaderCtrl().GetColumnState(0), list.GetHeaderCtrl().GetColumnState(1)}; }
  COwner owner;
  CNumberList list;
};

TEST_F(MFCListCtrl, TheHeaderIsAWindowOfItsOwnThatFollowsTheColumns) {
  HWND header = (HWND)list.SendMessage(LVM_GETHEADER);
  ASSERT_TRUE(::IsWindow(header));
  EXPECT_EQ(list.GetHeaderCtrl().m_hWnd, header);
  EXPECT_EQ(::GetParent(header), list.m_hWnd);
  EXPECT_TRUE(::IsWindowVisible(header));
  CMFCHeaderCtrl& h = list.GetHeaderCtrl();
  ASSERT_EQ(h.GetItemCount(), 2);
  char text[32] = {};
  HDITEM hd{};
  hd.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
  // The header writes the text into the caller's buffer, so the pointer and its size must be set
  // before GetItem is called with HDI_TEXT.
  hd.pszText = text;
  hd.cchTextMax = sizeof text;
  ASSERT_TRUE(h.GetItem(1, &hd));
  EXPECT_STREQ(text, "no");
  EXPECT_EQ(hd.cxy, 60);
  EXPECT_EQ(hd.fmt & HDF_JUSTIFYMASK, HDF_RIGHT);
  CRect r;
  ASSERT_TRUE(h.GetItemRect(1, &r));
  // Column 0 is 100 wide and column 1 is 60, so the second item spans 100 to 160.
  EXPECT_EQ(r, CRect(100, 0, 160, svy::kListHeaderHeight));

  // the list's changes reach the header, and the header's the list
  list.SetColumnWidth(0, 80);
  ASSERT_TRUE(h.GetItemRect(1, &r));
  EXPECT_EQ(r.left, 80);
  // With only the width in the mask, SetItem leaves the item's text and format alone.
  hd.mask = HDI_WIDTH;
  hd.cxy = 90;
  ASSERT_TRUE(h.SetItem(1, &hd));
  EXPECT_EQ(list.GetColumnWidth(1), 90);
  list.DeleteColumn(0);
  EXPECT_EQ(h.GetItemCount(), 1);

  // no header in icon view or without column header
  list.ModifyStyle(LVS_TYPEMASK, LVS_ICON);
  // The header window is hidden, not destroyed: the same handle is checked again below once the
  // header is back.
  EXPECT_FALSE(::IsWindowVisible(header));
  list.ModifyStyle(LVS_TYPEMASK, LVS_REPORT | LVS_NOCOLUMNHEADER);
  EXPECT_FALSE(::IsWindowVisible(header));
  // A hidden header cannot be clicked, and the helper reports that by returning false.
  EXPECT_FALSE(svy::UserClickListHeader(list.m_hWnd, 0));
  list.ModifyStyle(LVS_NOCOLUMNHEADER, 0);
  EXPECT_TRUE(::IsWindowVisible(header));
}

TEST_F(MFCListCtrl, AHeaderClickSortsAscendingThenTurnsAndShowsTheArrow) {
  // Each step starts from the state the last one left. A click on the sorted column turns the
  // direction; a click on another column starts ascending again, as in step three, where column 1
  // gets 1 although column 0 was at -1.
  struct Step {
    int col;
    const char* order;
    std::vector<int> states;
  } steps[] = {{0, "abc", {1, 0}}, {0, "cba", {-1, 0}}, {1, "abc", {0, 1}}, {1, "cba", {0, -1}}, {1, "abc", {0, 1}}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.order);
    // Emptied for each step, so that front() below is a column compared because of this click.
    list.compared.clear();
    ASSERT_TRUE(svy::UserClickListHeader(list.m_hWnd, s.col));
    EXPECT_EQ(Order(), s.order);
    EXPECT_EQ(States(), s.states);
    // Must stop the test here, since front() on an empty vector is undefined.
    ASSERT_FALSE(list.compared.empty());
    EXPECT_EQ(list.compared.front(), s.col);
  }
  // the list answers the click itself: the parent does not hear it
  EXPECT_EQ(std::count(owner.log.begin(), owner.log.end(), "column 0") +
                std::count(owner.log.begin(), owner.log.end(), "column 1"),
            0);
}

TEST_F(MFCListCtrl, MultipleSortKeepsTheOtherArrowsOnlyWhenAdded) {
  list.SetSortColumn(0, TRUE);
  // The third argument asks to add the column to the sort instead of replacing it; it has an
  // effect only after EnableMultipleSort.
  list.SetSortColumn(1, FALSE, TRUE);
  EXPECT_EQ(States(), (std::vector<int>{0, -1}));  // without multiple sort one arrow only
  list.EnableMultipleSort();
  list.SetSortColumn(0, TRUE, TRUE);
  EXPECT_EQ(States(), (std::vector<int>{1, -1}));
  // Column 0 is reported although column 1 was sorted before it.
  EXPECT_EQ(list.GetHeaderCtrl().GetSortColumn(), 0);
  list.RemoveSortColumn(0);
  EXPECT_EQ(States(), (std::vector<int>{0, -1}));
  list.SetSortColumn(0, TRUE, TRUE);
  list.EnableMultipleSort(FALSE);  // back to one arrow: the first sorted column's
  EXPECT_EQ(States(), (std::vector<int>{1, 0}));
}

TEST_F(MFCListCtrl, AListOfADialogTakesItsHeaderWhenSubclassed) {
  // Created straight from the window class, as a dialog template would do it, so no CMFCListCtrl
  // is involved until SubclassWindow.
  HWND plain = ::CreateWindowEx(0, WC_LISTVIEW, "", WS_CHILD | WS_VISIBLE | LVS_REPORT, 0, 0, 200, 100, owner.m_hWnd,
                                (HMENU)(UINT_PTR)(IDC_LIST + 10), nullptr, nullptr);
  ASSERT_TRUE(plain);
  CMFCListCtrl taken;
  ASSERT_TRUE(taken.SubclassWindow(plain));
  EXPECT_EQ(taken.GetHeaderCtrl().m_hWnd, (HWND)::SendMessage(plain, LVM_GETHEADER, 0, 0));
  taken.InsertColumn(0, "x", LVCFMT_LEFT, 40);
  // FALSE means descending, which the header's text form below gives as "sorted down".
  taken.SetSortColumn(0, FALSE);
  EXPECT_EQ(svy::HeaderItemLines(taken.GetHeaderCtrl().m_hWnd),
            (std::vector<std::string>{"column 0 \"x\" sorted down"}));
  taken.DestroyWindow();
}

using HeaderCtrl = dlgtest::WindowTest;

TEST_F(HeaderCtrl, ChangesAskTheParentAndAClickNeedsTheSameItemUnderTheRelease) {
  COwner owner;
  ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 0, 0, 300, 100, nullptr, nullptr));
  CHeaderCtrl header;
  ASSERT_TRUE(header.Create(WS_CHILD | WS_VISIBLE | HDS_BUTTONS, CRect(0, 0, 300, 20), &owner, IDC_HEADER));
  HDITEM hd{};
  hd.mask = HDI_TEXT | HDI_WIDTH;
  hd.pszText = (LPSTR) "a";
  hd.cxy = 50;
  EXPECT_EQ(header.InsertItem(0, &hd), 0);
  // The same HDITEM is used twice, giving two items "a" of width 50.
  EXPECT_EQ(header.InsertItem(5, &hd), 1);  // past the end: appended

  owner.refuseHeaderChange = 1;
  hd.mask = HDI_WIDTH;
  hd.cxy = 70;
  // The refused attempt accounts for the first "changing 0" in the log checked below.
  EXPECT_FALSE(header.SetItem(0, &hd));
  owner.refuseHeaderChange = 0;
  EXPECT_TRUE(header.SetItem(0, &hd));
  // Item 0 is now 70 wide and item 1 still 50, so the items cover 0 to 70 and 70 to 120: x = 100
  // hits item 1 and x = 200 lies to the right of both.
  HDHITTESTINFO hi{};
  hi.pt = POINT{100, 5};
  EXPECT_EQ(header.HitTest(&hi), 1);
  EXPECT_EQ(hi.flags, (UINT)HHT_ONHEADER);
  hi.pt = POINT{200, 5};
  EXPECT_EQ(header.HitTest(&hi), -1);
  EXPECT_EQ(hi.flags, (UINT)HHT_TORIGHT);

  // pressed on item 0, released over item 1: no click
  header.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 5));
  header.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(100, 5));
  EXPECT_TRUE(svy::UserClickHeaderItem(header.m_hWnd, 1));
  // The press and release over different items add nothing; the single click entry comes from
  // UserClickHeaderItem.
  EXPECT_EQ(owner.log, (std::vector<std::string>{"changing 0", "changing 0", "changed 0", "click 1"}));
  header.ModifyStyle(HDS_BUTTONS, 0);
  owner.log.clear();
  // The helper still returns true because the mouse input was delivered; only the notification is
  // missing.
  EXPECT_TRUE(svy::UserClickHeaderItem(header.m_hWnd, 0));
  EXPECT_TRUE(owner.log.empty());  // items that are no buttons do not click
  owner.DestroyWindow();
}

// Answers the list's own info-tip request with a buffer of its own, as the document list does.
class CTipList : public CMFCListCtrl {
 public:
  // Row of each tip request in order of arrival, which also shows when no request was made.
  std::vector<int> asked;
  std::string title = "title ";
  afx_msg void OnGetInfoTip(NMHDR* p, LRESULT* r) {
    auto* it = (NMLVGETINFOTIP*)p;
    asked.push_back(it->iItem);
    // Static, because the control reads the text after this handler has returned. Each answer
    // overwrites the previous one.
    static char shared[INFOTIPSIZE];
    // Leaves one byte for the terminator, which the copy below includes through size() + 1.
    std::string s = (title + std::to_string(it->iItem)).substr(0, INFOTIPSIZE - 1);
    std::memcpy(shared, s.c_str(), s.size() + 1);
    it->pszText = shared;
    *r = 0;
  }
  DECLARE_MESSAGE_MAP()
};
// Reflection lets the list handle a notification it would otherwise send to its parent, so COwner
// needs no entry for it.
BEGIN_MESSAGE_MAP(CTipList, CMFCListCtrl)
ON_NOTIFY_REFLECT(LVN_GETINFOTIP, &CTipList::OnGetInfoTip)
END_MESSAGE_MAP()

TEST_F(MFCListCtrl, InfoTipsAskTheOwnerForTheItemUnderTheCursorAfterTheDelay) {
  CTipList tips;
  ASSERT_TRUE(tips.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 200, 120), &owner, IDC_LIST + 1));
  tips.InsertColumn(0, "title", LVCFMT_LEFT, 150);
  for (int i = 0; i < 3; ++i) tips.InsertItem(i, "row");
  // Puts the cursor 5 pixels inside the row's left edge at half its height. The ASSERT ends only
  // this lambda, not the test.
  auto hover = [&](int row) {
    CRect r;
    tips.GetItemRect(row, &r, LVIR_BOUNDS);
    POINT at{r.left + 5, r.CenterPoint().y};
    ASSERT_TRUE(svy::UserHover(tips.m_hWnd, &at));
    AfxPumpWaitingMessages();
  };
  // Moving the clock is not enough by itself; the pump then delivers whatever has come due.
  auto wait = [](DWORD ms) {
    svy::AdvanceHostClock(ms);
    AfxPumpWaitingMessages();
  };
  hover(1);
  // As long as the wait that does bring a tip below (100 + 500), so the missing tip is due to the
  // style and not to the time.
  wait(600);
  EXPECT_EQ(svy::ShownToolTip(), "");  // not without the extended style
  EXPECT_TRUE(tips.asked.empty());

  tips.SetExtendedStyle(tips.GetExtendedStyle() | LVS_EX_INFOTIP);
  hover(1);
  wait(100);
  EXPECT_TRUE(tips.asked.empty());  // never before the initial delay
  wait(500);
  EXPECT_EQ(svy::ShownToolTip(), "title 1");
  EXPECT_EQ(tips.asked, std::vector<int>{1});
  hover(2);
  wait(600);
  EXPECT_EQ(svy::ShownToolTip(), "title 2");

  // a long answer is cut to the tip buffer
  tips.title = std::string(1500, 'x');
  hover(0);
  wait(600);
  EXPECT_EQ(svy::ShownToolTip(), std::string(INFOTIPSIZE - 1, 'x'));
  tips.DestroyWindow();
  // Destroying the list takes its visible tip down too.
  EXPECT_EQ(svy::ShownToolTip(), "");
}

}  // namespace
