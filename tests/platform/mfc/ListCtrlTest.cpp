/*
 * Checks a report list from its owner's side: the notifications it sends, the answers it obeys,
 * and what it paints and measures. The fixture fills a list with three rows and two columns under
 * an owner that writes what it hears into a log and answers from fields the test sets beforehand.
 * Tests clear the log, act through a call or a simulated user click, and compare the exact order
 * of entries. Paint tests must invalidate and update the window, since custom draw and text
 * requests arrive during painting. Owner-data lists are made by their own tests under a second id.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "gdi/PaintRecording.h"
#include "mfc/CListCtrl.h"
#include "win32/Mbcs.h"
#include "win32/Controls.h"

namespace {

// IDC_OWNER is the id of the owner-data lists, not of the owner window.
enum { IDC_LIST = 201, IDC_OWNER = 202 };

// Turns a draw stage into a short log word. The sub-item stages are the item stages with an extra
// flag, so the combined values need cases of their own. An unexpected stage becomes "?" and shows
// up as a mismatch in the log.
std::string Stage(DWORD s) {
  switch (s) {
    case CDDS_PREPAINT: return "pre";
    case CDDS_POSTPAINT: return "post";
    case CDDS_ITEMPREPAINT: return "item-pre";
    case CDDS_ITEMPOSTPAINT: return "item-post";
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM: return "sub-pre";
    case CDDS_ITEMPOSTPAINT | CDDS_SUBITEM: return "sub-post";
  }
  return "?";
}

// The owner of the lists: it logs what it hears and answers as a test tells it.
class CListOwner : public CWnd {
 public:
  std::vector<std::string> log;
  LRESULT refuseChange = 0;     // answer to LVN_ITEMCHANGING
  LRESULT deleteAllAnswer = 0;  // answer to LVN_DELETEALLITEMS
  // The next three are the answers to the pre-paint stages of the control, the item and the
  // sub-item. Each decides which further stages the list sends.
  LRESULT preAnswer = CDRF_DODEFAULT;
  LRESULT itemAnswer = CDRF_DODEFAULT;
  LRESULT subAnswer = CDRF_DODEFAULT;
  // The row painted red; -1 matches no row.
  int redRow = -1;
  int keepRow = -1;  // the row whose callback text is kept (LVIF_DI_SETITEM)
  // Off by default, so that painting does not add entries to the logs other tests compare.
  bool logDraw = false;
  // When set, the owner points the list at this string instead of leaving its text in the list's
  // buffer. The string has to stay alive while the list may ask.
  const char* handOut = nullptr;
  std::vector<std::string> asked;  // "row,col" of each LVN_GETDISPINFO

  static std::string Change(const NMLISTVIEW* nm) {
    // The states are printed as raw bits: focused is 1 and selected is 2, so "1 0->3" means that
    // row 1 gained both at once.
    return std::to_string(nm->iItem) + " " + std::to_string(nm->uOldState) + "->" + std::to_string(nm->uNewState);
  }
  afx_msg void OnChanging(NMHDR* p, LRESULT* r) {
    log.push_back("changing " + Change((NMLISTVIEW*)p));
    *r = refuseChange;
  }
  afx_msg void OnChanged(NMHDR* p, LRESULT*) { log.push_back("changed " + Change((NMLISTVIEW*)p)); }
  afx_msg void OnClick(NMHDR* p, LRESULT*) {
    auto* a = (NMITEMACTIVATE*)p;
    log.push_back("click " + std::to_string(a->iItem) + "," + std::to_string(a->iSubItem));
  }
  afx_msg void OnDblClk(NMHDR* p, LRESULT*) { log.push_back("dblclk " + std::to_string(((NMITEMACTIVATE*)p)->iItem)); }
  afx_msg void OnColumn(NMHDR* p, LRESULT*) { log.push_back("column " + std::to_string(((NMLISTVIEW*)p)->iSubItem)); }
  afx_msg void OnDeleteItem(NMHDR* p, LRESULT*) { log.push_back("delete " + std::to_string(((NMLISTVIEW*)p)->iItem)); }
  afx_msg void OnDeleteAll(NMHDR*, LRESULT* r) {
    log.push_back("delete-all");
    *r = deleteAllAnswer;
  }
  afx_msg void OnDispInfo(NMHDR* p, LRESULT*) {
    auto* di = (NMLVDISPINFO*)p;
    asked.push_back(std::to_string(di->item.iItem) + "," + std::to_string(di->item.iSubItem));
    std::string s = "r" + std::to_string(di->item.iItem) + "c" + std::to_string(di->item.iSubItem);
    // The copy is cut to the size the list gives, terminator included. Row 2, column 1 answers
    // "r2c1".
    lstrcpyn(di->item.pszText, s.c_str(), di->item.cchTextMax);
    if (handOut) di->item.pszText = (LPSTR)handOut;
    if (di->item.iItem == keepRow) di->item.mask |= LVIF_DI_SETITEM;
  }
  afx_msg void OnCustomDraw(NMHDR* p, LRESULT* r) {
    auto* cd = (NMLVCUSTOMDRAW*)p;
    if (logDraw) {
      std::string s = Stage(cd->nmcd.dwDrawStage);
      // The item number has a meaning for the item stages alone, and the column for the sub-item
      // stages, so each is added when its flag is set. A full entry reads "sub-pre 0,1".
      if (cd->nmcd.dwDrawStage & CDDS_ITEM) s += " " + std::to_string(cd->nmcd.dwItemSpec);
      if (cd->nmcd.dwDrawStage & CDDS_SUBITEM) s += "," + std::to_string(cd->iSubItem);
      log.push_back(s);
    }
    switch (cd->nmcd.dwDrawStage) {
      case CDDS_PREPAINT: *r = preAnswer; break;
      case CDDS_ITEMPREPAINT:
        // The colour is set at the item stage, and the sub-item stage leaves it alone. The cast
        // makes the comparison with -1 a signed one.
        if ((int)cd->nmcd.dwItemSpec == redRow) cd->clrText = RGB(255, 0, 0);
        *r = itemAnswer;
        break;
      case CDDS_ITEMPREPAINT | CDDS_SUBITEM: *r = subAnswer; break;
      default: *r = CDRF_DODEFAULT;
    }
  }
  DECLARE_MESSAGE_MAP()
};
// The second id is routed for deletions and text requests alone, so state changes in an owner-data
// list leave no log entries.
BEGIN_MESSAGE_MAP(CListOwner, CWnd)
ON_NOTIFY(LVN_ITEMCHANGING, IDC_LIST, &CListOwner::OnChanging)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_LIST, &CListOwner::OnChanged)
ON_NOTIFY(NM_CLICK, IDC_LIST, &CListOwner::OnClick)
ON_NOTIFY(NM_DBLCLK, IDC_LIST, &CListOwner::OnDblClk)
ON_NOTIFY(LVN_COLUMNCLICK, IDC_LIST, &CListOwner::OnColumn)
ON_NOTIFY(LVN_DELETEITEM, IDC_LIST, &CListOwner::OnDeleteItem)
ON_NOTIFY(LVN_DELETEITEM, IDC_OWNER, &CListOwner::OnDeleteItem)
ON_NOTIFY(LVN_DELETEALLITEMS, IDC_LIST, &CListOwner::OnDeleteAll)
ON_NOTIFY(LVN_GETDISPINFO, IDC_LIST, &CListOwner::OnDispInfo)
ON_NOTIFY(LVN_GETDISPINFO, IDC_OWNER, &CListOwner::OnDispInfo)
ON_NOTIFY(NM_CUSTOMDRAW, IDC_LIST, &CListOwner::OnCustomDraw)
END_MESSAGE_MAP()

class ListCtrl : public dlgtest::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
    ASSERT_TRUE(
        list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS, CRect(10, 10, 310, 210), &owner, IDC_LIST));
    list.InsertColumn(0, "name", LVCFMT_LEFT, 100);
    list.InsertColumn(1, "value", LVCFMT_LEFT, 80);
    // Later tests count on these values: row i has the texts "n" and "v" followed by i, and the
    // item data 10 + i.
    for (int i = 0; i < 3; ++i) {
      list.InsertItem(LVIF_TEXT | LVIF_PARAM, i, ("n" + std::to_string(i)).c_str(), 0, 0, 0, 10 + i);
      list.SetItemText(i, 1, ("v" + std::to_string(i)).c_str());
    }
    // The first paint is done here and the log emptied after it, so a test starts with no entries
    // from the setup.
    UpdateWindow(list.m_hWnd);
    owner.log.clear();
  }
  void TearDown() override {
    // Destroying the owner destroys the list with it, as the list is its child window.
    owner.DestroyWindow();
    WindowTest::TearDown();
  }
  CListOwner owner;
  CListCtrl list;
};

TEST_F(ListCtrl, StateChangesNotifyAlikeForTheUserAndTheCaller) {
  struct Case {
    const char* how;
    bool click;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"SetItemState", false, {"changing 1 0->3", "changed 1 0->3"}},
      {"click", true, {"changing 1 0->3", "changed 1 0->3", "click 1,1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    // Index -1 addresses every row. Without this reset the second case would find row 1 already
    // selected and focused, and no change would be sent.
    list.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    owner.log.clear();
    if (c.click) ASSERT_TRUE(svy::UserClickListViewItem(list.m_hWnd, 1, 1, 0, svy::ListClick::Single));
    else list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    EXPECT_EQ(owner.log, c.expected);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);
    EXPECT_EQ(list.GetSelectedCount(), 1u);
  }
  // another click moves selection and focus: the old row is told first
  owner.log.clear();
  svy::UserClickListViewItem(list.m_hWnd, 2, 0, 0, svy::ListClick::Single);
  std::vector<std::string> moved = {"changing 1 3->0", "changed 1 3->0", "changing 2 0->3", "changed 2 0->3",
                                    "click 2,0"};
  EXPECT_EQ(owner.log, moved);
  // the cursor went to the clicked cell, where the owner's hit test finds it
  POINT p;
  GetCursorPos(&p);
  ScreenToClient(list.m_hWnd, &p);
  EXPECT_EQ(list.HitTest(CPoint(p)), 2);
}

TEST_F(ListCtrl, ANonZeroAnswerToItemChangingKeepsTheState) {
  owner.refuseChange = 1;
  list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
  svy::UserClickListViewItem(list.m_hWnd, 2, 0, 0, svy::ListClick::Single);
  EXPECT_EQ(list.GetSelectedCount(), 0u);
  // The refused change would have been logged as "changed 0 0->2". The click on row 2 is refused
  // in the same way, so the selection stays empty.
  EXPECT_EQ(std::count(owner.log.begin(), owner.log.end(), "changed 0 0->2"), 0);
}

TEST_F(ListCtrl, ModifierClicksExtendTheSelection) {
  // The plain click sets the anchor at row 0, and the shift click selects rows 0 to 2. The control
  // click then takes row 1 out of the selection but still gives it the focus, which is why the
  // focused row is not a selected one.
  svy::UserClickListViewItem(list.m_hWnd, 0, 0, 0, svy::ListClick::Single);
  svy::UserClickListViewItem(list.m_hWnd, 2, 0, MK_SHIFT, svy::ListClick::Single);
  EXPECT_EQ(list.GetSelectedCount(), 3u);
  svy::UserClickListViewItem(list.m_hWnd, 1, 0, MK_CONTROL, svy::ListClick::Single);
  std::vector<int> sel;
  POSITION pos = list.GetFirstSelectedItemPosition();
  while (pos) sel.push_back(list.GetNextSelectedItem(pos));
  EXPECT_EQ(sel, (std::vector<int>{0, 2}));
  EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 1);
}

TEST_F(ListCtrl, ADoubleClickGivesClickThenDoubleClick) {
  svy::UserClickListViewItem(list.m_hWnd, 0, 0, 0, svy::ListClick::Double);
  // The entries before the last two are the state changes from selecting the row, which this test
  // leaves aside. The count below shows that the second press does not send another "click".
  std::vector<std::string> tail(owner.log.end() - 2, owner.log.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"click 0,0", "dblclk 0"}));
  EXPECT_EQ(std::count(owner.log.begin(), owner.log.end(), "click 0,0"), 1);
}

TEST_F(ListCtrl, HeaderClickNamesTheColumn) {
  ASSERT_TRUE(svy::UserClickListHeader(list.m_hWnd, 1));
  EXPECT_EQ(owner.log, (std::vector<std::string>{"column 1"}));
}

TEST_F(ListCtrl, DeleteAllAnsweredTrueSuppressesEveryItemDeletion) {
  struct Case {
    LRESULT answer;
    std::vector<std::string> expected;
  };
  for (const Case& c :
       std::vector<Case>{{TRUE, {"delete-all"}}, {FALSE, {"delete-all", "delete 0", "delete 1", "delete 2"}}}) {
    SCOPED_TRACE(c.answer);
    // The previous case has emptied the list, so the rows are put in again before the log is
    // cleared.
    if (list.GetItemCount() == 0)
      for (int i = 0; i < 3; ++i) list.InsertItem(i, "x");
    owner.log.clear();
    owner.deleteAllAnswer = c.answer;
    // TRUE silences the notices for the single rows but does not stop the deletion: the list is
    // empty after both answers.
    EXPECT_TRUE(list.DeleteAllItems());
    EXPECT_EQ(owner.log, c.expected);
    EXPECT_EQ(list.GetItemCount(), 0);
  }
  // Deleting one row by itself sends its own notice, without a "delete-all" before it.
  list.InsertItem(0, "y");
  owner.log.clear();
  list.DeleteItem(0);
  EXPECT_EQ(owner.log, (std::vector<std::string>{"delete 0"}));
}

TEST_F(ListCtrl, OwnerDataAsksForEveryPaintedCellAndKeepsOnlyStates) {
  CListCtrl od;
  ASSERT_TRUE(od.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDATA, CRect(0, 0, 300, 200), &owner, IDC_OWNER));
  od.InsertColumn(0, "a", LVCFMT_LEFT, 50);
  od.InsertColumn(1, "b", LVCFMT_LEFT, 50);
  // An owner-data list stores no rows, so an insert is refused with -1 and the row count is set by
  // SetItemCountEx.
  EXPECT_EQ(od.InsertItem(0, "ignored"), -1);
  od.SetItemCountEx(3);
  EXPECT_EQ(od.GetItemCount(), 3);
  // Requests from earlier painting are dropped, so that the list below holds one paint: row by
  // row, left to right, each cell once.
  owner.asked.clear();
  od.Invalidate();
  UpdateWindow(od.m_hWnd);
  EXPECT_EQ(owner.asked, (std::vector<std::string>{"0,0", "0,1", "1,0", "1,1", "2,0", "2,1"}));
  EXPECT_EQ(std::string(od.GetItemText(2, 1)), "r2c1");
  // The owner supplies the texts, but the selection is held by the list itself.
  od.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_EQ(od.GetItemState(2, LVIS_SELECTED), (UINT)LVIS_SELECTED);
  od.SetItemCount(2);  // the states of rows that are gone go with them
  od.SetItemCount(3);
  EXPECT_EQ(od.GetItemState(2, LVIS_SELECTED), 0u);
  od.DestroyWindow();
}

TEST_F(ListCtrl, DeletingAnOwnerDataItemTellsTheOwnerAndMovesTheStatesUp) {
  CListCtrl od;
  ASSERT_TRUE(od.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDATA, CRect(0, 0, 300, 200), &owner, IDC_OWNER));
  od.InsertColumn(0, "a", LVCFMT_LEFT, 50);
  od.SetItemCountEx(4);
  od.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  // Two rows are marked. After row 1 is deleted, its state goes with it and old row 3 becomes row
  // 2, still selected and focused.
  od.SetItemState(3, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  owner.log.clear();
  EXPECT_TRUE(od.DeleteItem(1));
  // Three rows are left, 0 to 2, so index 3 is out of range: the call fails and the owner is not
  // told.
  EXPECT_FALSE(od.DeleteItem(3));
  EXPECT_EQ(owner.log, (std::vector<std::string>{"delete 1"}));
  EXPECT_EQ(od.GetItemCount(), 3);
  EXPECT_EQ(od.GetItemState(0, LVIS_SELECTED), 0u);
  EXPECT_EQ(od.GetItemState(1, LVIS_SELECTED), 0u);
  EXPECT_EQ(od.GetItemState(2, LVIS_SELECTED | LVIS_FOCUSED), (UINT)(LVIS_SELECTED | LVIS_FOCUSED));
  od.DestroyWindow();
}

TEST_F(ListCtrl, SetItemKeepsACallbackTextSoItIsAskedOnce) {
  list.DeleteAllItems();
  // With one column, each row needs one text per paint.
  list.DeleteColumn(1);
  list.InsertItem(0, LPSTR_TEXTCALLBACK);
  list.InsertItem(1, LPSTR_TEXTCALLBACK);
  owner.keepRow = 0;
  owner.asked.clear();
  for (int k = 0; k < 2; ++k) {
    list.Invalidate();
    UpdateWindow(list.m_hWnd);
  }
  // The first paint asks for both rows. Row 0's answer was stored, so the second paint asks for
  // row 1 alone.
  EXPECT_EQ(owner.asked, (std::vector<std::string>{"0,0", "1,0", "1,0"}));
  EXPECT_EQ(std::string(list.GetItemText(0, 0)), "r0c0");
}

TEST_F(ListCtrl, ALongCallbackTextIsCutToTheBuffer) {
  // the owner hands out its own string instead of filling the buffer
  std::string longText(svy::kListTextMax * 2, 'x');
  // The owner keeps just the pointer, so longText must outlive the read below. Of its text,
  // kListTextMax - 1 characters fit in front of the terminator.
  owner.handOut = longText.c_str();
  list.DeleteAllItems();
  list.InsertItem(0, LPSTR_TEXTCALLBACK);
  EXPECT_EQ(std::string(list.GetItemText(0, 0)), std::string(svy::kListTextMax - 1, 'x'));
}

TEST_F(ListCtrl, AShortBufferTakesWholeCharactersOnly) {
  list.DeleteAllItems();
  list.InsertItem(0, SJIS("あいう"));
  // room for one and a half characters: the half is left out, never a lone lead byte
  for (int len : {3, 4}) {
    // The filler makes a missing terminator visible. Each of these characters takes two bytes in
    // CP932: length 3 holds one and the terminator, and length 4 leaves a spare byte that could
    // take just half of the next. Both return 2, the bytes copied without the terminator.
    char buf[8] = "zzzzzzz";
    EXPECT_EQ(list.GetItemText(0, 0, buf, len), 2) << len;
    EXPECT_EQ(std::string(buf), SJIS("あ")) << len;
  }
  char buf[8] = "";
  // Three characters take 6 bytes, so 7 with the terminator is the smallest length that holds the
  // whole text.
  EXPECT_EQ(list.GetItemText(0, 0, buf, 7), 6);
  EXPECT_EQ(std::string(buf), SJIS("あいう"));
}

TEST_F(ListCtrl, CustomDrawStagesComeOnlyWhenAskedFor) {
  struct Case {
    const char* name;
    LRESULT pre, item, sub;
    std::vector<std::string> expected;
  };
  // Each answer opens the next level. Item stages need CDRF_NOTIFYITEMDRAW from the control stage,
  // sub-item stages need CDRF_NOTIFYSUBITEMDRAW from the item stage, and a post-paint comes for
  // the level that asked for it. In the last case the item asked but the control did not, so there
  // is no closing "post".
  const std::vector<Case> cases = {
      {"nothing asked", CDRF_DODEFAULT, CDRF_DODEFAULT, CDRF_DODEFAULT, {"pre"}},
      {"items and post-paint",
       CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT,
       CDRF_DODEFAULT,
       CDRF_DODEFAULT,
       {"pre", "item-pre 0", "post"}},
      {"sub-items with post-paints",
       CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT,
       CDRF_NOTIFYSUBITEMDRAW,
       CDRF_NOTIFYPOSTPAINT,
       {"pre", "item-pre 0", "sub-pre 0,0", "sub-post 0,0", "sub-pre 0,1", "sub-post 0,1", "post"}},
      {"item post-paint",
       CDRF_NOTIFYITEMDRAW,
       CDRF_NOTIFYPOSTPAINT,
       CDRF_DODEFAULT,
       {"pre", "item-pre 0", "item-post 0"}},
  };
  // One row is left to keep the expected logs short. Deleting from the end keeps the index of the
  // other row valid.
  list.DeleteItem(2);
  list.DeleteItem(1);
  owner.logDraw = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    owner.preAnswer = c.pre;
    owner.itemAnswer = c.item;
    owner.subAnswer = c.sub;
    owner.log.clear();
    list.Invalidate();
    UpdateWindow(list.m_hWnd);
    EXPECT_EQ(owner.log, c.expected);
  }
}

TEST_F(ListCtrl, TheTextColourSetInCustomDrawIsPainted) {
  // Without this answer the item stage would not be sent, and the owner would have no chance to
  // set the colour.
  owner.preAnswer = CDRF_NOTIFYITEMDRAW;
  owner.itemAnswer = CDRF_NOTIFYSUBITEMDRAW;
  owner.redRow = 1;
  list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  EXPECT_EQ(list.GetExtendedStyle(), (DWORD)(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES));
  list.Invalidate();
  UpdateWindow(list.m_hWnd);
  auto rec = svy::LastPaintOf(list.m_hWnd);
  ASSERT_TRUE(rec);
  // Keyed by the drawn text, which works because the header and cell texts checked here differ
  // from one another.
  std::map<std::string, COLORREF> colours;
  for (const auto& r : rec->Records())
    if (r.call == "DrawText") colours[r.text] = r.textColor;
  EXPECT_EQ(colours["n1"], RGB(255, 0, 0));
  EXPECT_EQ(colours["v1"], RGB(255, 0, 0));
  EXPECT_EQ(colours["n0"], RGB(0, 0, 0));
  EXPECT_EQ(colours["name"], RGB(0, 0, 0));
}

TEST_F(ListCtrl, WalksRectanglesHitTestsAndSorting) {
  CRect r;
  // Row 1 begins one header and one row height down, and its bounds span both columns: 100 + 80 =
  // 180.
  ASSERT_TRUE(list.GetItemRect(1, &r, LVIR_BOUNDS));
  EXPECT_EQ(
      r, CRect(0, svy::kListHeaderHeight + svy::kListRowHeight, 180, svy::kListHeaderHeight + 2 * svy::kListRowHeight));
  ASSERT_TRUE(list.GetSubItemRect(1, 1, LVIR_BOUNDS, r));
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.right, 180);
  LVHITTESTINFO hi{};
  // x = 120 lies in the second column, which runs from 100 to 180, and y lies 3 pixels into the
  // third row, so the hit is row 2, sub-item 1.
  hi.pt = CPoint(120, svy::kListHeaderHeight + 2 * svy::kListRowHeight + 3);
  EXPECT_EQ(list.SubItemHitTest(&hi), 2);
  EXPECT_EQ(hi.iSubItem, 1);
  EXPECT_EQ(list.HitTest(CPoint(250, svy::kListHeaderHeight + 1)), -1);  // right of the columns
  // The list is 210 - 10 = 200 high, the header takes its part, and the division drops a row that
  // would be cut off.
  EXPECT_EQ(list.GetCountPerPage(), (200 - svy::kListHeaderHeight) / svy::kListRowHeight);
  EXPECT_EQ(list.GetItemData(2), (DWORD_PTR)12);
  // The comparison gets the item data, not the row indices, so b - a puts 12 first and 10 last.
  // "v0" in the last row shows that the other column moves along with its row.
  list.SortItems([](LPARAM a, LPARAM b, LPARAM) { return (int)(b - a); }, 0);
  EXPECT_EQ(std::string(list.GetItemText(0, 0)), "n2");
  EXPECT_EQ(std::string(list.GetItemText(2, 1)), "v0");
  for (int i = 3; i < 40; ++i) list.InsertItem(i, "more");
  // Row 30 must end up inside the page: not above the top index, and less than one page below it.
  list.EnsureVisible(30, FALSE);
  EXPECT_GT(list.GetTopIndex(), 0);
  EXPECT_LE(list.GetTopIndex(), 30);
  EXPECT_GT(list.GetTopIndex() + list.GetCountPerPage(), 30);
}

}  // namespace
