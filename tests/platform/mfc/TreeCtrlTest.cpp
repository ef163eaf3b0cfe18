/*
 * Checks a tree control by the notifications it sends to its parent and by the state it reports
 * back. The fixture hangs a five-item tree under an owner window, whose handlers turn selection,
 * expansion, deletion and click notifications into strings in one log, so a test can compare their
 * content and order together. The tree is driven either by direct calls or by a helper that plays
 * the user's mouse, and the action code in a selection entry tells the two apart. The owner reads
 * item texts through its tree pointer, which must therefore be set before a notification arrives.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "mfc/CTreeCtrl.h"
#include "win32/Controls.h"

namespace {

enum { IDC_TREE = 301 };

class CTreeOwner : public CWnd {
 public:
  std::vector<std::string> log;
  CTreeCtrl* tree = nullptr;
  // Handed back for the selection-changing notification: 0 lets the change go on, nonzero vetoes
  // it, and SelectItem then returns FALSE with the old selection kept.
  LRESULT refuseSel = 0;
  // A null handle becomes "-", so selecting a1 when nothing was selected logs "sel ->a1": old item
  // "-", the separator ">", then the new item.
  std::string Name(HTREEITEM h) const { return h ? std::string(tree->GetItemText(h)) : "-"; }
  afx_msg void OnSelChanging(NMHDR*, LRESULT* r) { *r = refuseSel; }
  afx_msg void OnSelChanged(NMHDR* p, LRESULT*) {
    auto* nm = (NMTREEVIEW*)p;
    log.push_back("sel " + Name(nm->itemOld.hItem) + ">" + Name(nm->itemNew.hItem) + " " + std::to_string(nm->action));
  }
  afx_msg void OnExpanded(NMHDR* p, LRESULT*) {
    auto* nm = (NMTREEVIEW*)p;
    log.push_back(std::string(nm->action == TVE_EXPAND ? "open " : "close ") + Name(nm->itemNew.hItem));
  }
  afx_msg void OnDelete(NMHDR* p, LRESULT*) {
    // Names the item by its data value from the notification itself, so nothing is asked of the
    // tree about an item that is going away.
    log.push_back("delete " + std::to_string(((NMTREEVIEW*)p)->itemOld.lParam));
  }
  afx_msg void OnClick(NMHDR*, LRESULT*) {
    // the owner finds the item under the cursor, as the click does not name it
    CPoint pt;
    // Relies on the simulated click leaving the cursor at the clicked spot. HitTest takes client
    // coordinates, hence the conversion.
    GetCursorPos(&pt);
    tree->ScreenToClient(&pt);
    UINT flags = 0;
    HTREEITEM h = tree->HitTest(pt, &flags);
    log.push_back("click " + Name(h) + " " + std::to_string(flags));
  }
  // The nonzero result tells the tree that the right click has been dealt with, so it skips its
  // default processing.
  afx_msg void OnRClick(NMHDR*, LRESULT* r) {
    log.push_back("rclick");
    *r = 1;
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTreeOwner, CWnd)
ON_NOTIFY(TVN_SELCHANGING, IDC_TREE, &CTreeOwner::OnSelChanging)
ON_NOTIFY(TVN_SELCHANGED, IDC_TREE, &CTreeOwner::OnSelChanged)
ON_NOTIFY(TVN_ITEMEXPANDED, IDC_TREE, &CTreeOwner::OnExpanded)
ON_NOTIFY(TVN_DELETEITEM, IDC_TREE, &CTreeOwner::OnDelete)
ON_NOTIFY(NM_CLICK, IDC_TREE, &CTreeOwner::OnClick)
ON_NOTIFY(NM_RCLICK, IDC_TREE, &CTreeOwner::OnRClick)
END_MESSAGE_MAP()

// a
// ├ a1
// │ └ a11
// └ a2
// b
class TreeCtrl : public dlgtest::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    owner.tree = &tree;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr, nullptr));
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS,
                            CRect(0, 0, 200, 200), &owner, IDC_TREE));
    a = Add("a", TVI_ROOT, 1);
    a1 = Add("a1", a, 2);
    a11 = Add("a11", a1, 3);
    a2 = Add("a2", a, 4);
    b = Add("b", TVI_ROOT, 5);
    // Drops whatever creating and filling the tree has logged, so a test starts with an empty log.
    owner.log.clear();
  }
  // The data value later identifies the item in a "delete" entry, as in "delete 3" for a11.
  HTREEITEM Add(const char* s, HTREEITEM parent, DWORD_PTR data) {
    HTREEITEM h = tree.InsertItem(s, parent);
    tree.SetItemData(h, data);
    return h;
  }
  void TearDown() override {
    owner.DestroyWindow();
    WindowTest::TearDown();
  }
  CTreeOwner owner;
  CTreeCtrl tree;
  HTREEITEM a{}, a1{}, a11{}, a2{}, b{};
};

TEST_F(TreeCtrl, WalksFollowTheTree) {
  EXPECT_EQ(tree.GetCount(), 5u);
  EXPECT_EQ(tree.GetRootItem(), a);
  EXPECT_EQ(tree.GetNextSiblingItem(a), b);
  EXPECT_EQ(tree.GetChildItem(a), a1);
  EXPECT_EQ(tree.GetNextSiblingItem(a1), a2);
  EXPECT_EQ(tree.GetParentItem(a11), a1);
  EXPECT_EQ(tree.GetPrevSiblingItem(a2), a1);
  EXPECT_EQ(tree.GetNextSiblingItem(b), nullptr);
  // only open branches are visible
  EXPECT_EQ(tree.GetNextVisibleItem(a), b);
  tree.Expand(a, TVE_EXPAND);
  EXPECT_EQ(tree.GetNextVisibleItem(a), a1);
  EXPECT_EQ(tree.GetItemData(a11), (DWORD_PTR)3);
}

TEST_F(TreeCtrl, SelChangedComesForSelectItemAndForTheUser) {
  tree.SelectItem(a1);  // opens the branch to show it
  EXPECT_EQ(tree.GetItemState(a, TVIS_EXPANDED), (UINT)TVIS_EXPANDED);
  ASSERT_TRUE(svy::UserClickTreeItem(tree.m_hWnd, "b", svy::TreeSpot::Label, svy::ListClick::Single));
  // The programmatic selection carries TVC_UNKNOWN and the clicked one TVC_BYMOUSE. Opening a to
  // show a1 adds no "open a", and the selection change comes before the click notification.
  std::vector<std::string> want = {"sel ->a1 " + std::to_string(TVC_UNKNOWN), "sel a1>b " + std::to_string(TVC_BYMOUSE),
                                   "click b " + std::to_string(TVHT_ONITEMLABEL)};
  EXPECT_EQ(owner.log, want);
  EXPECT_EQ(tree.GetSelectedItem(), b);
  owner.refuseSel = 1;
  EXPECT_FALSE(tree.SelectItem(a));
  EXPECT_EQ(tree.GetSelectedItem(), b);
}

TEST_F(TreeCtrl, TheHandHitsButtonsAndStateIcons) {
  HIMAGELIST fake = (HIMAGELIST)(ULONG_PTR)0x1234;  // only its presence matters to the layout
  tree.SetImageListHandle(fake, TVSIL_STATE);
  // The state image index is kept in the item's state bits, and index 0 means no icon. A nonzero
  // index is needed for the StateIcon spot to exist.
  tree.SetItemState(a, INDEXTOSTATEIMAGEMASK(2), TVIS_STATEIMAGEMASK);
  struct Case {
    const char* path;
    svy::TreeSpot spot;
    std::vector<std::string> expected;
  };
  // The cases share one tree and run in order. The first opens a through its button, and neither
  // it nor the second selects anything, so the third still starts without a selection and logs
  // "sel ->a11".
  const std::vector<Case> cases = {
      {"a", svy::TreeSpot::Button, {"open a", "click a " + std::to_string(TVHT_ONITEMBUTTON)}},
      {"a", svy::TreeSpot::StateIcon, {"click a " + std::to_string(TVHT_ONITEMSTATEICON)}},
      {"a/a1/a11",
       svy::TreeSpot::Label,
       {"sel ->a11 " + std::to_string(TVC_BYMOUSE), "click a11 " + std::to_string(TVHT_ONITEMLABEL)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    owner.log.clear();
    ASSERT_TRUE(svy::UserClickTreeItem(tree.m_hWnd, c.path, c.spot, svy::ListClick::Single));
    // the hand scrolls a hidden item into view first, which is no expansion of the user's
    EXPECT_EQ(owner.log, c.expected);
  }
  EXPECT_FALSE(svy::UserClickTreeItem(tree.m_hWnd, "a/none", svy::TreeSpot::Label, svy::ListClick::Single));
  owner.log.clear();
  svy::UserClickTreeItem(tree.m_hWnd, "b", svy::TreeSpot::Label, svy::ListClick::Right);
  // A right click brings neither a selection change nor a "click" entry.
  EXPECT_EQ(owner.log, (std::vector<std::string>{"rclick"}));
}

TEST_F(TreeCtrl, DeleteItemIsToldOncePerDeletedItem) {
  tree.DeleteItem(a1);
  // Children go before their parent: a11 holds 3 and a1 holds 2. Of five items three remain.
  EXPECT_EQ(owner.log, (std::vector<std::string>{"delete 3", "delete 2"}));
  EXPECT_EQ(tree.GetCount(), 3u);
  owner.log.clear();
  tree.DeleteAllItems();
  std::vector<std::string> got = owner.log;
  // Sorting keeps the order in which DeleteAllItems reports its items out of the comparison; what
  // counts is one entry per item.
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (std::vector<std::string>{"delete 1", "delete 4", "delete 5"}));
  EXPECT_EQ(tree.GetCount(), 0u);
  EXPECT_EQ(tree.GetRootItem(), nullptr);
}

TEST_F(TreeCtrl, AHiddenTreeStillWorks) {
  tree.ShowWindow(SW_HIDE);
  tree.SelectItem(a11);
  EXPECT_EQ(tree.GetSelectedItem(), a11);
  CRect r;
  EXPECT_TRUE(tree.GetItemRect(a11, &r, TRUE));
  // Selecting a11 has opened a and a1, so a11 is the third row and its top lies two item heights
  // down. With the height set to 20 below, that gives 2 * 20 = 40.
  EXPECT_EQ(r.top, 2 * tree.GetItemHeight());
  tree.SetItemHeight(20);
  EXPECT_TRUE(tree.GetItemRect(a11, &r, FALSE));
  EXPECT_EQ(r.top, 40);
  // Calls work on a hidden tree, but the simulated user cannot click what is not shown.
  EXPECT_FALSE(svy::UserClickTreeItem(tree.m_hWnd, "a", svy::TreeSpot::Label, svy::ListClick::Single));
  // collapsing the branch that holds the selection moves it to the branch
  tree.Expand(a, TVE_COLLAPSE);
  EXPECT_EQ(tree.GetSelectedItem(), a);
}

}  // namespace
