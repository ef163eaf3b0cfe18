/*
 * Edits labels in place in a list and a tree, and checks what the owner window hears and which
 * text the item ends up with. The fixture creates a popup owner with a report list in it. The
 * owner's handlers log each notification and return the answer the test has stored, so a test sets
 * the answers first, opens the editor, and then types, presses a key, moves the focus or ends the
 * edit by call. The new text reaches the item when the edit ends with a text and the owner answers
 * nonzero.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "mfc/CListCtrl.h"
#include "mfc/CTreeCtrl.h"
#include "win32/Controls.h"
#include "win32/HostClock.h"
#include "win32/InputState.h"

namespace {

// These ids tie the controls to the message map entries, so the Create calls must use the same
// ones.
enum { IDC_LIST = 401, IDC_TREE = 402 };

// Logs the label notifications of a list and a tree and answers as the test says.
class CLabelOwner : public CWnd {
 public:
  std::vector<std::string> log;
  // Zero lets the edit begin; nonzero refuses it.
  LRESULT refuseBegin = 0;
  // Nonzero keeps the typed text; zero leaves the item as it was.
  LRESULT keepEnd = TRUE;
  afx_msg void OnListBegin(NMHDR* p, LRESULT* r) {
    auto* di = (NMLVDISPINFO*)p;
    log.push_back("begin " + std::to_string(di->item.iItem) + " " + di->item.pszText);
    *r = refuseBegin;
  }
  afx_msg void OnListEnd(NMHDR* p, LRESULT* r) {
    auto* di = (NMLVDISPINFO*)p;
    // A cancelled edit reports a null text, which must not be put into a std::string, so it is
    // logged as "(null)".
    log.push_back("end " + std::to_string(di->item.iItem) + " " + (di->item.pszText ? di->item.pszText : "(null)"));
    *r = keepEnd;
  }
  afx_msg void OnTreeEnd(NMHDR* p, LRESULT* r) {
    auto* di = (NMTVDISPINFO*)p;
    log.push_back(std::string("tree end ") + (di->item.pszText ? di->item.pszText : "(null)"));
    *r = keepEnd;
  }
  DECLARE_MESSAGE_MAP()
};
// The tree has no entry for the start of an edit, so its tests look at the end entry alone.
BEGIN_MESSAGE_MAP(CLabelOwner, CWnd)
ON_NOTIFY(LVN_BEGINLABELEDIT, IDC_LIST, &CLabelOwner::OnListBegin)
ON_NOTIFY(LVN_ENDLABELEDIT, IDC_LIST, &CLabelOwner::OnListEnd)
ON_NOTIFY(TVN_ENDLABELEDIT, IDC_TREE, &CLabelOwner::OnTreeEnd)
END_MESSAGE_MAP()

class LabelEdit : public dlgtest::WindowTest {
 protected:
  void SetUp() override {
    dlgtest::WindowTest::SetUp();
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
    ASSERT_TRUE(
        list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_EDITLABELS, CRect(0, 0, 300, 200), &owner, IDC_LIST));
    list.InsertColumn(0, "name", LVCFMT_LEFT, 100);
    for (const char* t : {"alpha", "beta"}) list.InsertItem(list.GetItemCount(), t);
  }
  void TearDown() override {
    list.DestroyWindow();
    owner.DestroyWindow();
    dlgtest::WindowTest::TearDown();
  }
  // The user types into the open editor and presses a key.
  void TypeAndPress(const char* text, int vk) {
    // A failed assertion leaves just this helper, and the calling test runs on to its own checks.
    HWND edit = list.GetEditControl() ? list.GetEditControl()->m_hWnd : nullptr;
    ASSERT_TRUE(edit);
    if (text) {
      ASSERT_TRUE(svy::UserReplaceText(edit, text));
      // The typed text is pumped through before the key is posted, so that the edit ends with the
      // new text.
      AfxPumpWaitingMessages();
    }
    // The key counts as held while the posted message is handled, and is released after the pump
    // so that it does not leak into the next case.
    svy::SetKeyDown(vk, true);
    ::PostMessage(edit, WM_KEYDOWN, vk, 1);
    AfxPumpWaitingMessages();
    svy::SetKeyDown(vk, false);
  }
  CLabelOwner owner;
  CListCtrl list;
};

TEST_F(LabelEdit, TheOwnerRefusesKeepsOrDropsTheNewText) {
  struct Case {
    LRESULT keep;
    const char* typed;
    int key;
    std::string end;
    std::string after;
  } cases[] = {
      {TRUE, "gamma", VK_RETURN, "end 1 gamma", "gamma"},
      {FALSE, "delta", VK_RETURN, "end 1 delta", "beta"},  // the owner did not keep it
      {TRUE, "delta", VK_ESCAPE, "end 1 (null)", "beta"},  // cancelled
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.end);
    // The first case leaves "gamma" in the row, so the text is put back before each edit.
    list.SetItemText(1, 0, "beta");
    owner.log.clear();
    owner.keepEnd = c.keep;
    CWnd* edit = list.EditLabel(1);
    ASSERT_TRUE(edit);
    char text[32] = {};
    ::GetWindowText(edit->m_hWnd, text, sizeof text);
    EXPECT_STREQ(text, "beta");
    TypeAndPress(c.typed, c.key);
    // Comparing the whole log also shows that nothing else was sent. For the second case it is
    // "begin 1 beta", then "end 1 delta", and the zero answer leaves "beta" in the row.
    EXPECT_EQ(owner.log, (std::vector<std::string>{"begin 1 beta", c.end}));
    EXPECT_EQ(list.GetItemText(1, 0).str(), c.after);
    EXPECT_EQ(list.GetEditControl(), nullptr);
  }
  owner.refuseBegin = 1;
  EXPECT_EQ(list.EditLabel(0), nullptr);
  EXPECT_EQ(list.GetEditControl(), nullptr);
}

TEST_F(LabelEdit, ASecondClickOnTheSelectedLabelEditsItUnlessADoubleClickFollows) {
  // The step of 600 has to be longer than the double-click time, and the pump then delivers
  // whatever has become due.
  auto wait = [] {
    svy::AdvanceHostClock(600);
    AfxPumpWaitingMessages();
  };
  ASSERT_TRUE(svy::UserClickListViewItem(list.m_hWnd, 0, 0, 0, svy::ListClick::Single));
  wait();
  EXPECT_EQ(list.GetEditControl(), nullptr);  // the first click selects
  // The row is already selected here, so without the second press this click would have opened the
  // editor.
  ASSERT_TRUE(svy::UserClickListViewItem(list.m_hWnd, 0, 0, 0, svy::ListClick::Double));
  wait();
  EXPECT_EQ(list.GetEditControl(), nullptr);  // a double click is no edit
  ASSERT_TRUE(svy::UserClickListViewItem(list.m_hWnd, 0, 0, 0, svy::ListClick::Single));
  EXPECT_EQ(list.GetEditControl(), nullptr);  // not before the double-click time
  wait();
  ASSERT_NE(list.GetEditControl(), nullptr);
  // a click elsewhere takes the focus away: the edit ends with its text
  list.SetFocus();
  EXPECT_EQ(owner.log.back(), "end 0 alpha");
  EXPECT_EQ(list.GetEditControl(), nullptr);
}

TEST_F(LabelEdit, ATreeLabelIsEditedTheSameWay) {
  CTreeCtrl tree;
  ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_EDITLABELS, CRect(0, 0, 200, 200), &owner, IDC_TREE));
  HTREEITEM top = tree.InsertItem("top");
  HTREEITEM leaf = tree.InsertItem("leaf", top);
  CWnd* edit = tree.EditLabel(leaf);  // the item is scrolled into view, its parent opened
  ASSERT_TRUE(edit);
  EXPECT_TRUE(tree.GetItemState(top, TVIS_EXPANDED) & TVIS_EXPANDED);
  ASSERT_TRUE(svy::UserReplaceText(edit->m_hWnd, "branch"));
  AfxPumpWaitingMessages();
  // FALSE ends the edit with its text; TRUE, used below for the top item, cancels it. The owner
  // still answers TRUE then, so "top" survives because a null text is not stored.
  EXPECT_TRUE(tree.EndEditLabelNow(FALSE));
  EXPECT_EQ(owner.log.back(), "tree end branch");
  EXPECT_EQ(tree.GetItemText(leaf).str(), "branch");
  ASSERT_TRUE(tree.EditLabel(top));
  EXPECT_TRUE(tree.EndEditLabelNow(TRUE));
  EXPECT_EQ(owner.log.back(), "tree end (null)");
  EXPECT_EQ(tree.GetItemText(top).str(), "top");
  tree.DestroyWindow();
}

}  // namespace
