/*
 * Checks that the standard controls notify their parent, keep their selection and edit their text
 * as Windows controls do. The fixture fills one panel with controls, and the panel's handlers
 * write the notifications they get to a log. Most tests set changes made by a call against the
 * same change made by a simulated user, since for selections and check marks just the latter
 * notifies. Typed text travels through the message queue, so it must be pumped before the result
 * is read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "win32/Controls.h"
#include "win32/Dialogs.h"

namespace {

// The three radio ids must stay consecutive: the message map and the radio functions address them
// as the range IDC_R1 to IDC_R3.
enum {
  IDC_EDIT = 101,
  IDC_COMBO = 102,
  IDC_LIST = 103,
  IDC_CHECK = 104,
  IDC_R1 = 105,
  IDC_R2 = 106,
  IDC_R3 = 107,
  IDC_PUSH = 108,
  IDC_EDITCOMBO = 109,
  IDC_REFLECT = 110
};

// A button that handles its own click (the parent never hears of it).
class CSelfButton : public CButton {
 public:
  int clicks = 0;
  afx_msg void OnClicked() { ++clicks; }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CSelfButton, CButton)
ON_CONTROL_REFLECT(BN_CLICKED, &CSelfButton::OnClicked)
END_MESSAGE_MAP()

class CPanel : public CWnd {
 public:
  std::vector<std::string> log;
  void Note(const char* what) { log.push_back(what); }
  afx_msg void OnEditChange() { Note("EN_CHANGE"); }
  afx_msg void OnComboSel() { Note("CBN_SELCHANGE"); }
  afx_msg void OnComboEdit() { Note("CBN_EDITCHANGE"); }
  afx_msg void OnListSel() { Note("LBN_SELCHANGE"); }
  afx_msg void OnListDbl() { Note("LBN_DBLCLK"); }
  afx_msg void OnCheck() { Note("BN_CLICKED check"); }
  afx_msg void OnRadio(UINT id) { log.push_back("BN_CLICKED radio " + std::to_string(id)); }
  afx_msg void OnPush() { Note("BN_CLICKED push"); }
  // Stands ready for the self-handling button's click. If reflection let the notification through
  // to the parent, this entry would show up in the log.
  afx_msg void OnReflected() { Note("BN_CLICKED reflected"); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CPanel, CWnd)
ON_EN_CHANGE(IDC_EDIT, &CPanel::OnEditChange)
ON_CBN_SELCHANGE(IDC_COMBO, &CPanel::OnComboSel)
ON_CBN_EDITCHANGE(IDC_EDITCOMBO, &CPanel::OnComboEdit)
ON_CBN_SELCHANGE(IDC_EDITCOMBO, &CPanel::OnComboSel)
ON_LBN_SELCHANGE(IDC_LIST, &CPanel::OnListSel)
ON_LBN_DBLCLK(IDC_LIST, &CPanel::OnListDbl)
ON_BN_CLICKED(IDC_CHECK, &CPanel::OnCheck)
ON_CONTROL_RANGE(BN_CLICKED, IDC_R1, IDC_R3, &CPanel::OnRadio)
ON_BN_CLICKED(IDC_PUSH, &CPanel::OnPush)
ON_BN_CLICKED(IDC_REFLECT, &CPanel::OnReflected)
END_MESSAGE_MAP()

class WndControls : public dlgtest::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_TRUE(panel.CreateEx(0, nullptr, "panel", WS_POPUP | WS_VISIBLE, 0, 0, 600, 400, nullptr, nullptr));
    DWORD child = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    ASSERT_TRUE(edit.Create(child | ES_AUTOHSCROLL, CRect(0, 0, 100, 20), &panel, IDC_EDIT));
    // For a combo box the rectangle's height covers the opened list too, not just the closed box.
    ASSERT_TRUE(combo.Create(child | CBS_DROPDOWNLIST, CRect(0, 30, 100, 200), &panel, IDC_COMBO));
    ASSERT_TRUE(editCombo.Create(child | CBS_DROPDOWN, CRect(110, 30, 210, 200), &panel, IDC_EDITCOMBO));
    // Without LBS_NOTIFY the list box would send its parent neither selection nor double-click
    // notifications.
    ASSERT_TRUE(list.Create(child | LBS_NOTIFY, CRect(0, 60, 100, 200), &panel, IDC_LIST));
    ASSERT_TRUE(check.Create("c", child | BS_AUTOCHECKBOX, CRect(0, 210, 80, 230), &panel, IDC_CHECK));
    // WS_GROUP here opens the radio group and WS_GROUP on the push button closes it. Automatic
    // radio buttons clear the others within such a group, so r1, r2 and r3 exclude one another.
    ASSERT_TRUE(r1.Create("1", child | BS_AUTORADIOBUTTON | WS_GROUP, CRect(0, 240, 40, 260), &panel, IDC_R1));
    ASSERT_TRUE(r2.Create("2", child | BS_AUTORADIOBUTTON, CRect(50, 240, 90, 260), &panel, IDC_R2));
    ASSERT_TRUE(r3.Create("3", child | BS_AUTORADIOBUTTON, CRect(100, 240, 140, 260), &panel, IDC_R3));
    ASSERT_TRUE(push.Create("p", child | BS_PUSHBUTTON | WS_GROUP, CRect(0, 270, 60, 290), &panel, IDC_PUSH));
    ASSERT_TRUE(self.Create("s", child | BS_PUSHBUTTON, CRect(70, 270, 130, 290), &panel, IDC_REFLECT));
    // Added out of alphabetical order: none of the three boxes sorts, so the indexes are b = 0, a
    // = 1, c = 2. The tests below count on them.
    for (const char* s : {"b", "a", "c"}) {
      combo.AddString(s);
      editCombo.AddString(s);
      list.AddString(s);
    }
    panel.log.clear();
  }
  void TearDown() override {
    panel.DestroyWindow();
    WindowTest::TearDown();
  }
  CPanel panel;
  CEdit edit;
  CComboBox combo, editCombo;
  CListBox list;
  CButton check, r1, r2, r3, push;
  CSelfButton self;
};

TEST_F(WndControls, AnEditNotifiesForTypingAndForSetWindowText) {
  edit.SetWindowText("abc");
  // Setting the text notifies within the call, so no pump is needed, unlike for the typing below,
  // which gives one EN_CHANGE per character.
  EXPECT_EQ(panel.log, (std::vector<std::string>{"EN_CHANGE"}));
  panel.log.clear();
  ASSERT_TRUE(svy::UserTypeText(edit.m_hWnd, "de"));
  AfxPumpWaitingMessages();
  EXPECT_EQ(panel.log, (std::vector<std::string>{"EN_CHANGE", "EN_CHANGE"}));
  CString t;
  edit.GetWindowText(t);
  EXPECT_EQ(t, "deabc");  // SetWindowText left the caret at the start
  EXPECT_TRUE(edit.GetModify());
  panel.log.clear();
  // Compares with the present text first and leaves the control alone when they are equal, where a
  // plain SetWindowText would notify again.
  AfxSetWindowText(edit.m_hWnd, "deabc");  // unchanged: no notification
  EXPECT_TRUE(panel.log.empty());
}

TEST_F(WndControls, EditTypingKeepsDoubleByteCharactersWhole) {
  // The limit counts bytes: 表示 takes 4, and the one byte left must not be filled with half of あ.
  edit.SetLimitText(5);
  ASSERT_TRUE(svy::UserReplaceText(edit.m_hWnd, SJIS("表示あ")));  // 6 bytes: the last character does not fit
  AfxPumpWaitingMessages();
  CString t;
  edit.GetWindowText(t);
  EXPECT_EQ(t, SJIS("表示"));
  // Positions count bytes as well, so 4 is the end of the text and the backspace takes bytes 2 and
  // 3 together.
  edit.SetSel(4, 4);
  ::SendMessage(edit.m_hWnd, WM_CHAR, '\b', 1);  // backspace takes the whole 示
  edit.GetWindowText(t);
  EXPECT_EQ(t, SJIS("表"));
  // Brings back both bytes of the deleted character in one step.
  edit.Undo();
  edit.GetWindowText(t);
  EXPECT_EQ(t, SJIS("表示"));
}

TEST_F(WndControls, NumberOnlyAndReadOnlyEdits) {
  CEdit number;
  ASSERT_TRUE(number.Create(WS_CHILD | WS_VISIBLE | ES_NUMBER, CRect(0, 300, 50, 320), &panel, 120));
  // ES_NUMBER drops the letter and lets the digits around it through, so "1a2" becomes "12".
  svy::UserReplaceText(number.m_hWnd, "1a2");
  AfxPumpWaitingMessages();
  CString t;
  number.GetWindowText(t);
  EXPECT_EQ(t, "12");
  number.SetReadOnly(TRUE);
  svy::UserTypeText(number.m_hWnd, "3");
  AfxPumpWaitingMessages();
  number.GetWindowText(t);
  EXPECT_EQ(t, "12");
}

TEST_F(WndControls, SetCurSelOfAComboBoxSendsNoSelChangeTheUsersChoiceDoes) {
  EXPECT_EQ(combo.GetLBTextLen(0), 1);
  EXPECT_EQ(combo.SetCurSel(1), 1);
  EXPECT_TRUE(panel.log.empty());
  CString t;
  combo.GetWindowText(t);
  EXPECT_EQ(t, "a");  // a combo box without CBS_SORT keeps the order of adding
  ASSERT_TRUE(svy::UserSelectComboItem(combo.m_hWnd, 2));
  EXPECT_EQ(panel.log, (std::vector<std::string>{"CBN_SELCHANGE"}));
  EXPECT_EQ(combo.GetCurSel(), 2);
  // An index past the end fails and also clears the selection, so GetCurSel gives -1 and not the
  // former 2.
  EXPECT_EQ(combo.SetCurSel(7), CB_ERR);
  EXPECT_EQ(combo.GetCurSel(), -1);
  // The start index -1 searches from the first item. SelectString also selects its match, while
  // FindStringExact just returns the index.
  EXPECT_EQ(combo.SelectString(-1, "A"), 1);  // the first item starting with it, whatever the case
  EXPECT_EQ(combo.FindStringExact(-1, "C"), 2);
  // Still the one entry from the user's choice: neither the failed SetCurSel nor SelectString
  // notifies the parent.
  EXPECT_EQ(panel.log.size(), 1u);
}

TEST_F(WndControls, ADropDownComboHasAnEditThatTheUserTypesInto) {
  editCombo.SetCurSel(0);
  CString t;
  editCombo.GetWindowText(t);
  EXPECT_EQ(t, "b");
  EXPECT_TRUE(panel.log.empty());  // the box's own change of its edit is no user's edit
  ASSERT_TRUE(svy::UserReplaceText(editCombo.m_hWnd, "zz"));
  AfxPumpWaitingMessages();
  editCombo.GetWindowText(t);
  EXPECT_EQ(t, "zz");
  // Typing into the edit detaches the box from its list, so the item chosen before no longer
  // counts as selected.
  EXPECT_EQ(editCombo.GetCurSel(), -1);
  ASSERT_FALSE(panel.log.empty());
  EXPECT_EQ(panel.log.back(), "CBN_EDITCHANGE");
  // The edit is a separate child window inside the combo box, found under id 1001.
  HWND inner = ::GetDlgItem(editCombo.m_hWnd, 1001);
  EXPECT_EQ(svy::KindOf(inner), svy::ControlKind::Edit);
}

TEST_F(WndControls, SetCurSelOfAListBoxSendsNoSelChangeAClickDoes) {
  EXPECT_EQ(list.SetCurSel(0), 0);
  EXPECT_TRUE(panel.log.empty());
  ASSERT_TRUE(svy::UserClickListItem(list.m_hWnd, 2, false));
  EXPECT_EQ(panel.log, (std::vector<std::string>{"LBN_SELCHANGE"}));
  EXPECT_EQ(list.GetCurSel(), 2);
  panel.log.clear();
  ASSERT_TRUE(svy::UserClickListItem(list.m_hWnd, 1, true));
  // The first click of the pair selects the item, so the selection change comes before the double
  // click.
  EXPECT_EQ(panel.log, (std::vector<std::string>{"LBN_SELCHANGE", "LBN_DBLCLK"}));
  // For -1 the LB_ERR result is no failure: it is what clearing the selection returns.
  EXPECT_EQ(list.SetCurSel(-1), LB_ERR);
  EXPECT_EQ(list.GetCurSel(), -1);
  // Removing "b" moves the later items up by one, so "a" takes index 0.
  list.DeleteString(0);
  EXPECT_EQ(list.GetCount(), 2);
  CString t;
  list.GetText(0, t);
  EXPECT_EQ(t, "a");
}

TEST_F(WndControls, ASortedListKeepsItsOrderAndTheSelectionFollowsItsItem) {
  CListBox sorted;
  ASSERT_TRUE(sorted.Create(WS_CHILD | WS_VISIBLE | LBS_SORT | LBS_NOTIFY, CRect(300, 0, 400, 100), &panel, 130));
  sorted.AddString("m");
  sorted.SetCurSel(0);
  // AddString returns the place the item was sorted into: "a" goes before "m" at 0, and "z" comes
  // last at 2.
  EXPECT_EQ(sorted.AddString("a"), 0);
  EXPECT_EQ(sorted.AddString("z"), 2);
  EXPECT_EQ(sorted.GetCurSel(), 1);  // "m" moved down and stays selected
  sorted.SetItemData(2, 99);
  EXPECT_EQ(sorted.GetItemData(2), 99u);
}

TEST_F(WndControls, ButtonsClickAsWindowsDoes) {
  ASSERT_TRUE(svy::UserClickButton(check.m_hWnd));
  EXPECT_EQ(check.GetCheck(), BST_CHECKED);
  check.SetCheck(BST_UNCHECKED);  // setting a check notifies nobody
  ASSERT_TRUE(svy::UserClickButton(r2.m_hWnd));
  ASSERT_TRUE(svy::UserClickButton(r3.m_hWnd));
  // Clicking r3 cleared r2 without a notification of its own; the log below has one entry per
  // click.
  EXPECT_EQ(r2.GetCheck(), BST_UNCHECKED);
  EXPECT_EQ(r3.GetCheck(), BST_CHECKED);
  EXPECT_EQ(panel.GetCheckedRadioButton(IDC_R1, IDC_R3), IDC_R3);
  ASSERT_TRUE(svy::UserClickButton(push.m_hWnd));
  ASSERT_TRUE(svy::UserClickButton(self.m_hWnd));
  EXPECT_EQ(self.clicks, 1);
  // Five clicks give four entries, because the self-handling button counted its own click and the
  // panel did not hear of it.
  EXPECT_EQ(panel.log, (std::vector<std::string>{"BN_CLICKED check", "BN_CLICKED radio 106", "BN_CLICKED radio 107",
                                                 "BN_CLICKED push"}));
  push.EnableWindow(FALSE);
  EXPECT_FALSE(svy::UserClickButton(push.m_hWnd));  // a disabled button cannot be clicked
  EXPECT_EQ(panel.log.size(), 4u);
}

TEST_F(WndControls, DialogItemFunctionsWorkOnAnyParent) {
  // The value passes through an unsigned parameter; TRUE has it written and read as signed, so the
  // text is "-12" and not a large positive number.
  panel.SetDlgItemInt(IDC_EDIT, (UINT)-12, TRUE);
  BOOL ok = FALSE;
  EXPECT_EQ((int)panel.GetDlgItemInt(IDC_EDIT, &ok, TRUE), -12);
  EXPECT_TRUE(ok);
  panel.SetDlgItemText(IDC_EDIT, "12x");
  panel.GetDlgItemInt(IDC_EDIT, &ok, TRUE);
  // Trailing characters that are no digits make the conversion fail, and that is told through ok,
  // as a returned number alone could not show it.
  EXPECT_FALSE(ok);
  panel.CheckDlgButton(IDC_CHECK, BST_CHECKED);
  EXPECT_EQ(panel.IsDlgButtonChecked(IDC_CHECK), (UINT)BST_CHECKED);
  // Checks the first button and clears the rest of the range, whatever was checked before.
  panel.CheckRadioButton(IDC_R1, IDC_R3, IDC_R1);
  EXPECT_EQ(r1.GetCheck(), BST_CHECKED);
  EXPECT_EQ(r3.GetCheck(), BST_UNCHECKED);
  CString s;
  // Returns the length of the text copied, 3 for "12x".
  EXPECT_EQ(panel.GetDlgItemText(IDC_EDIT, s), 3);
  EXPECT_EQ(s, "12x");
}

}  // namespace
