/*
 * Runs a dialog from a resource template through its whole life, with scripted user input in place
 * of a person. DoModal creates the window, OnInitDialog loads the members into the controls, the
 * script works on them, and OK brings the values back through the same DoDataExchange. A refused
 * value shows a message box and leaves the dialog open, so those scripts go dialog, button,
 * dialog. The results are read from the dialog's members, the script's list of problems and the
 * log of what was shown.
 */
#include <gtest/gtest.h>

#include "DialogTestSupport.h"
#include "gdi/CGdiObject.h"
#include "win32/ScriptedResponder.h"

namespace {

// The template below spells these ids as plain numbers, so a change has to be made in both places.
enum {
  IDD_POINT = 5001,
  IDC_NAME = 1001,
  IDC_COUNT = 1002,
  IDC_SHOW = 1003,
  IDC_KIND = 1004,
  IDC_HEIGHT = 1005,
  IDC_MODE1 = 1006,
  IDC_MODE2 = 1007,
  IDC_MODE3 = 1008
};

// The order and styles of the controls matter to the tests: the name field is the first tab stop
// and gets the focus, and WS_GROUP on 1006 and on OK bounds the three radio buttons that DDX_Radio
// counts as one group.
const char* kResources = R"(
; a dialog of the tests
DIALOG 5001, 0, 0, 220, 120
CAPTION "測点の登録"
STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU
FONT 9, "ＭＳ Ｐゴシック"
BEGIN
  LTEXT "点名(&M):", IDC_STATIC, 7, 7, 40, 8
  EDITTEXT 1001, 50, 5, 100, 12, ES_AUTOHSCROLL
  LTEXT "点数:", IDC_STATIC, 7, 22, 40, 8
  EDITTEXT 1002, 50, 20, 60, 12
  EDITTEXT 1005, 120, 20, 60, 12
  AUTOCHECKBOX "図面に表示する", 1003, 7, 38, 80, 10
  COMBOBOX 1004, 50, 52, 100, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP
  AUTORADIOBUTTON "入力する", 1006, 7, 70, 50, 10, WS_GROUP | WS_TABSTOP
  AUTORADIOBUTTON "表示のみ", 1007, 60, 70, 50, 10
  AUTORADIOBUTTON "表示しない", 1008, 113, 70, 50, 10
  DEFPUSHBUTTON "OK", IDOK, 110, 100, 50, 14, WS_GROUP
  PUSHBUTTON "ｷｬﾝｾﾙ", IDCANCEL, 165, 100, 50, 14
END
STRINGTABLE
BEGIN
  5100 "点名に%cは使用できません"
END
)";

class CPointDlg : public CDialog {
 public:
  CPointDlg() : CDialog(IDD_POINT) {}
  // The starting values double as the expected ones wherever a dialog is cancelled.
  CString m_name = SJIS("測点");
  int m_count = 3;
  double m_height = 12.5;
  int m_show = 0;
  // A list index counted from 0, so 1 stands for the second entry; m_mode counts the radio buttons
  // in the same way.
  int m_kind = 1;
  int m_mode = 2;
  int m_nameChanges = 0;
  CComboBox m_kindBox;
  svy::UiDialog m_seenAtInit;

  // The base call comes first because its data exchange attaches m_kindBox to the combo box;
  // AddString has no control to work on before that. The box has no sorting style, so the entries
  // keep this order and their index is the kind.
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    // the kinds are filled here, after the data exchange has put the rest in place
    m_kindBox.AddString(SJIS("境界点"));
    m_kindBox.AddString(SJIS("基準点"));
    m_kindBox.AddString(SJIS("補助点"));
    m_kindBox.SetCurSel(m_kind);
    return TRUE;
  }
  // Serves both directions, and a DDV check has to follow directly on the DDX of its field. A
  // failed check leaves the function at once: fields further down are not read, while the ones
  // above, and the refused value itself, are already in the members.
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Control(pDX, IDC_KIND, m_kindBox);
    DDX_Text(pDX, IDC_NAME, m_name);
    DDV_MaxChars(pDX, m_name, 16);
    DDX_Text(pDX, IDC_COUNT, m_count);
    DDV_MinMaxInt(pDX, m_count, 1, 99);
    DDX_Text(pDX, IDC_HEIGHT, m_height);
    DDV_MinMaxDouble(pDX, m_height, -10000.0, 10000.0);
    DDX_Check(pDX, IDC_SHOW, m_show);
    DDX_Radio(pDX, IDC_MODE1, m_mode);
    // Read on saving only: when the data is loaded the list is still empty, and OnInitDialog makes
    // the selection after filling it.
    if (pDX->m_bSaveAndValidate) DDX_CBIndex(pDX, IDC_KIND, m_kind);
  }
  // Closes the dialog only if both stages pass. UpdateData has already told the user about a bad
  // value when it fails; the check for # then runs on the fresh m_name. EndDialog is called
  // directly, so the data is not exchanged a second time.
  void OnOK() override {
    if (!UpdateData(TRUE)) return;
    if (m_name.Find('#') >= 0) {
      CString fmt, msg;
      fmt.LoadString(5100);
      msg.Format(fmt, '#');
      AfxMessageBox(msg, MB_OK);
      return;  // the dialog stays, with what the user typed
    }
    EndDialog(IDOK);
  }
  // Counts notifications, which lets a test tell typing from the data exchange.
  afx_msg void OnNameChange() { ++m_nameChanges; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPointDlg, CDialog)
ON_EN_CHANGE(IDC_NAME, &CPointDlg::OnNameChange)
END_MESSAGE_MAP()

class DialogModal : public dlgtest::WindowTest {
 protected:
  // Keeps the template and strings loaded for as long as the fixture lives.
  dlgtest::TestModule module{"DialogModalTest.dll", kResources};
};

TEST_F(DialogModal, TheUserTypesTicksAndChoosesAndOkBringsTheValuesBack) {
  ASSERT_TRUE(module.ok());
  CPointDlg dlg;
  svy::ScriptedResponder user;
  svy::UiDialog seen;
  // The first step copies the dialog before the script touches it, so seen holds the state
  // OnInitDialog left.
  user.Dialog(IDD_POINT)
      .Do([&](svy::UserHand&, const svy::UiDialog& d) {
        seen = d;
        return true;
      })
      .SetText(IDC_NAME, SJIS("杭１２"))
      .SetText(IDC_COUNT, "42")
      .Check(IDC_SHOW, true)
      .Select(IDC_KIND, SJIS("補助点"))
      .Click(IDC_MODE3)
      .Click(IDOK);
  svy::ResponderScope scope(&user);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  // The streamed text is evaluated only if the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(user.Problems().empty()) << user.Problems().front();
  EXPECT_EQ(user.Remaining(), 0u);

  // what OnInitDialog put into the controls, as the user saw it
  EXPECT_EQ(seen.caption, SJIS("測点の登録"));
  ASSERT_TRUE(seen.Find(IDC_NAME));
  EXPECT_EQ(seen.Find(IDC_NAME)->text, SJIS("測点"));
  EXPECT_EQ(seen.Find(IDC_COUNT)->text, "3");
  EXPECT_EQ(seen.Find(IDC_HEIGHT)->text, "12.5");
  EXPECT_EQ(seen.Find(IDC_SHOW)->check, BST_UNCHECKED);
  EXPECT_EQ(seen.Find(IDC_MODE3)->check, BST_CHECKED);
  ASSERT_EQ(seen.Find(IDC_KIND)->items.size(), 3u);
  EXPECT_EQ(seen.Find(IDC_KIND)->curSel, 1);
  EXPECT_TRUE(seen.Find(IDC_NAME)->focused);  // the first tab stop has the focus

  // what OK's data exchange brought back
  EXPECT_EQ(dlg.m_name, SJIS("杭１２"));
  EXPECT_EQ(dlg.m_count, 42);
  EXPECT_EQ(dlg.m_show, 1);
  // The chosen text is the third entry, hence index 2.
  EXPECT_EQ(dlg.m_kind, 2);
  // The third radio button was checked from the start, so clicking it leaves the mode at 2.
  EXPECT_EQ(dlg.m_mode, 2);
  EXPECT_DOUBLE_EQ(dlg.m_height, 12.5);
  EXPECT_EQ(dlg.m_hWnd, nullptr);  // DoModal destroyed the window

  auto log = svy::ShownLog();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].kind, svy::UiShown::Dialog);
  EXPECT_EQ(log[0].type, (UINT)IDD_POINT);
  EXPECT_EQ(log[0].result, IDOK);
}

TEST_F(DialogModal, ARefusedValueShowsTheClassLibrarysJapaneseMessageAndTheDialogStays) {
  CPointDlg dlg;
  svy::ScriptedResponder user;
  // 200 is a proper number but lies above the limit of 99, so OK is refused and a box comes up.
  user.Dialog(IDD_POINT).SetText(IDC_COUNT, "200").Click(IDOK);
  user.Button(IDOK);
  user.Dialog(IDD_POINT).Do([](svy::UserHand& h, const svy::UiDialog& d) {
    // after the refusal the focus is back on the field, its text as the user left it
    const svy::UiControl* c = d.Find(IDC_COUNT);
    EXPECT_TRUE(c->focused);
    EXPECT_EQ(c->text, "200");
    DWORD a = 0, b = 0;
    // The selection runs from 0 to 3, the whole of the three characters.
    SendMessage(c->hwnd, EM_GETSEL, (WPARAM)&a, (LPARAM)&b);
    EXPECT_EQ(a, 0u);
    EXPECT_EQ(b, 3u);  // selected, ready to be typed over
    return h.SetText(IDC_COUNT, "5") && h.Click(IDOK);
  });
  svy::ResponderScope scope(&user);
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(user.Problems().empty()) << user.Problems().front();
  EXPECT_EQ(dlg.m_count, 5);
  // the dialog is recorded when first shown, the box when it comes
  auto log = svy::ShownLog();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].kind, svy::UiShown::Dialog);
  EXPECT_EQ(log[0].result, IDOK);
  EXPECT_EQ(log[1].kind, svy::UiShown::MessageBox);
  EXPECT_EQ(log[1].text, SJIS("1 から 99 までの整数を入力してください。"));
  // The same message once more as raw Shift-JIS bytes, so the check does not rest on the SJIS
  // conversion alone.
  EXPECT_EQ(log[1].text,
            std::string("1 \x82\xA9\x82\xE7 99 \x82\xDC\x82\xC5\x82\xCC\x90\xAE\x90\x94\x82\xF0\x93\xFC\x97\xCD"
                        "\x82\xB5\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2\x81\x42"));
  EXPECT_EQ(log[1].type, (UINT)(MB_OK | MB_ICONEXCLAMATION));
  EXPECT_EQ(log[1].buttons, (std::vector<std::string>{"OK"}));
  EXPECT_EQ(log[1].caption, AfxGetAppName());
}

TEST_F(DialogModal, TheDialogsOwnRefusalUsesTheStringTableAndKeepsTheFields) {
  CPointDlg dlg;
  svy::ScriptedResponder user;
  // A#1 passes the data exchange with its 3 bytes, so it is the dialog's own check in OnOK that
  // refuses it.
  user.Dialog(IDD_POINT).SetText(IDC_NAME, "A#1").Click(IDOK);
  user.Button(IDOK);
  user.Dialog(IDD_POINT).Do([](svy::UserHand& h, const svy::UiDialog& d) {
    EXPECT_EQ(d.Find(IDC_NAME)->text, "A#1");
    return h.Click(IDCANCEL);
  });
  svy::ResponderScope scope(&user);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  auto log = svy::ShownLog();
  ASSERT_EQ(log.size(), 2u);
  // The %c of string 5100 has been replaced by the refused character.
  EXPECT_EQ(log[1].text, SJIS("点名に#は使用できません"));
}

TEST_F(DialogModal, WithoutAResponderTheDialogIsCancelledAndNothingComesBack) {
  CPointDlg dlg;
  // With nobody to answer, DoModal returns as cancelled at once and does not wait.
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(dlg.m_name, SJIS("測点"));
  EXPECT_EQ(dlg.m_count, 3);
  auto log = svy::ShownLog();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].result, IDCANCEL);
}

TEST_F(DialogModal, BadNumbersAreRefusedWithTheirOwnMessages) {
  struct Case {
    int id;
    const char* typed;
    const char* message;
  } cases[] = {
      {IDC_COUNT, "", SJIS("整数を入力してください。")},
      {IDC_COUNT, "12a", SJIS("整数を入力してください。")},
      {IDC_COUNT, "99999999999", SJIS("整数を入力してください。")},  // too large is no number to take
      {IDC_COUNT, "0", SJIS("1 から 99 までの整数を入力してください。")},
      {IDC_HEIGHT, "1e", SJIS("数値を入力してください。")},
      {IDC_HEIGHT, "nan", SJIS("数値を入力してください。")},
      {IDC_HEIGHT, "20000", SJIS("-10000 から 10000 までの数値を入力してください。")},
  };
  // Each case gets a new dialog and a cleared log, so the two entries are the dialog and its one
  // box. Text that is no number gets the plain message, while a number outside the limits gets the
  // one that names them: 0 is below 1, and 20000 is above 10000.
  for (const Case& c : cases) {
    svy::ClearShownLog();
    CPointDlg dlg;
    svy::ScriptedResponder user;
    user.Dialog(IDD_POINT).SetText(c.id, c.typed).Click(IDOK);
    user.Button(IDOK);
    user.Dialog(IDD_POINT).Click(IDCANCEL);
    svy::ResponderScope scope(&user);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL) << c.typed;
    auto log = svy::ShownLog();
    ASSERT_EQ(log.size(), 2u) << c.typed;
    EXPECT_EQ(log[1].text, c.message) << c.typed;
    EXPECT_TRUE(user.Problems().empty()) << c.typed;
  }
}

TEST_F(DialogModal, TheTextLimitStopsTypingAndATooLongTextFromCodeIsRefused) {
  CPointDlg dlg;
  svy::ScriptedResponder user;
  // 17 characters are typed and the last one does not get in, so OK finds a valid text and no box
  // appears.
  user.Dialog(IDD_POINT).SetText(IDC_NAME, "12345678901234567").Click(IDOK);
  svy::ResponderScope scope(&user);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_name, "1234567890123456");  // DDV_MaxChars limited the edit to 16

  svy::ClearShownLog();
  CPointDlg again;
  svy::ScriptedResponder user2;
  user2.Dialog(IDD_POINT)
      .Do([&](svy::UserHand&, const svy::UiDialog&) {
        // Text set by the program passes the edit's typing limit, so it is the check on OK that
        // has to catch it: nine characters of two bytes each.
        again.SetDlgItemText(IDC_NAME, SJIS("一二三四五六七八九"));  // 18 bytes: the limit is in bytes
        return true;
      })
      .Click(IDOK);
  user2.Button(IDOK);
  user2.Dialog(IDD_POINT).Click(IDCANCEL);
  svy::ResponderScope scope2(&user2);
  EXPECT_EQ(again.DoModal(), IDCANCEL);
  auto log = svy::ShownLog();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1].text, SJIS("16 文字以内で入力してください。"));
}

TEST_F(DialogModal, TheDataExchangeIsNoUsersChangeButTypingIs) {
  CPointDlg dlg;
  svy::ScriptedResponder user;
  int atInit = -1;
  user.Dialog(IDD_POINT)
      .Do([&](svy::UserHand&, const svy::UiDialog&) {
        // Taken before any typing; the 0 expected at the end shows that loading the fields did not
        // count as a change.
        atInit = dlg.m_nameChanges;
        return true;
      })
      .Type(IDC_NAME, "AB")
      .Do([&](svy::UserHand&, const svy::UiDialog&) {
        EXPECT_EQ(dlg.m_nameChanges, 2);     // one EN_CHANGE per character typed
        dlg.SetDlgItemText(IDC_NAME, "XY");  // the program's own change notifies too
        EXPECT_EQ(dlg.m_nameChanges, 3);
        // Writes m_name back over XY, so the text does change here, yet the count stays at 3.
        dlg.UpdateData(FALSE);  // the data exchange does not
        EXPECT_EQ(dlg.m_nameChanges, 3);
        return true;
      })
      .Click(IDCANCEL);
  svy::ResponderScope scope(&user);
  dlg.DoModal();
  EXPECT_EQ(atInit, 0);
}

TEST_F(DialogModal, EnterPressesTheDefaultButtonAndEscapeCancels) {
  {
    CPointDlg dlg;
    svy::ScriptedResponder user;
    // The focus is not on OK here: Enter reaches it as the template's default button.
    user.Dialog(IDD_POINT).SetText(IDC_COUNT, "7").Key(VK_RETURN);
    svy::ResponderScope scope(&user);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_count, 7);
  }
  {
    CPointDlg dlg;
    svy::ScriptedResponder user;
    user.Dialog(IDD_POINT).SetText(IDC_COUNT, "8").Key(VK_ESCAPE);
    svy::ResponderScope scope(&user);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // The typed 8 stayed in the control, since Cancel does not run the data exchange.
    EXPECT_EQ(dlg.m_count, 3);
  }
  {
    CPointDlg dlg;
    svy::ScriptedResponder user;
    user.Dialog(IDD_POINT).Close();
    svy::ResponderScope scope(&user);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);  // the close box is Cancel
  }
}

TEST_F(DialogModal, AHiddenOrDisabledControlCannotBeUsed) {
  class CLockedDlg : public CPointDlg {
   public:
    BOOL OnInitDialog() override {
      CPointDlg::OnInitDialog();
      // Done after the base class has filled the fields, so both controls hold their values but
      // are closed to the user.
      GetDlgItem(IDC_NAME)->EnableWindow(FALSE);
      GetDlgItem(IDC_SHOW)->ShowWindow(SW_HIDE);
      return TRUE;
    }
  } dlg;
  svy::ScriptedResponder user;
  user.Dialog(IDD_POINT).SetText(IDC_NAME, "x").Check(IDC_SHOW, true).Click(IDOK);
  svy::ResponderScope scope(&user);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  // One problem for the disabled field and one for the hidden box. The script still goes on to OK,
  // which reads both controls unchanged.
  ASSERT_EQ(user.Problems().size(), 2u);
  EXPECT_EQ(dlg.m_name, SJIS("測点"));
  EXPECT_EQ(dlg.m_show, 0);
}

TEST_F(DialogModal, TheOwnerIsDisabledWhileTheDialogRunsAndEnabledAfter) {
  CWnd owner;
  ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
  CPointDlg dlg;
  dlg.m_pParentWnd = &owner;
  svy::ScriptedResponder user;
  // Starts as true, so only the callback seeing a disabled owner can make the check below pass.
  bool ownerEnabledMeanwhile = true;
  HWND dlgOwner = nullptr;
  // The script ends without pressing a button, and running out of steps cancels the dialog.
  user.Dialog(IDD_POINT).Do([&](svy::UserHand& h, const svy::UiDialog&) {
    ownerEnabledMeanwhile = owner.IsWindowEnabled();
    dlgOwner = ::GetWindow(h.Dialog(), GW_OWNER);
    return true;
  });
  svy::ResponderScope scope(&user);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_FALSE(ownerEnabledMeanwhile);
  EXPECT_EQ(dlgOwner, owner.m_hWnd);
  EXPECT_TRUE(owner.IsWindowEnabled());
  owner.DestroyWindow();
}

TEST_F(DialogModal, AMissingTemplateFailsWithMinusOne) {
  CDialog dlg(4242);
  // -1 differs from IDCANCEL, so a caller can tell a dialog that could not be created from one
  // that was cancelled. Nothing is logged, as nothing was shown.
  EXPECT_EQ(dlg.DoModal(), -1);
  EXPECT_TRUE(svy::ShownLog().empty());
}

TEST_F(DialogModal, AModelessDialogStaysUntilDestroyed) {
  class CModeless : public CDialog {
   public:
    CModeless() : CDialog(IDD_POINT) {}
    bool* gone = nullptr;
    // Runs as the last step of the window's end and writes through the pointer unchecked, so gone
    // must be set before the window is created.
    void PostNcDestroy() override { *gone = true; }
  } dlg;
  bool gone = false;
  dlg.gone = &gone;
  ASSERT_TRUE(dlg.Create(IDD_POINT));
  HWND h = dlg.m_hWnd;
  EXPECT_TRUE(::IsWindow(h));
  EXPECT_EQ(dlg.GetDlgItem(IDC_NAME)->GetDlgCtrlID(), IDC_NAME);
  // the template's rectangle in dialog units, with the fixed base units of the dialog font
  CRect rc;
  dlg.GetClientRect(&rc);
  // Dialog units are turned into pixels with a base of 6 by 12: 220 * 6 / 4 = 330 across and 120 *
  // 12 / 8 = 180 down.
  EXPECT_EQ(rc.Width(), 220 * 6 / 4);
  EXPECT_EQ(rc.Height(), 120 * 12 / 8);
  CRect er;
  dlg.GetDlgItem(IDC_NAME)->GetWindowRect(&er);
  dlg.ScreenToClient(&er);
  // From 50, 5, 100, 12 in the template: left 75, top 7.5 cut to 7, then 150 wide and 18 high.
  EXPECT_EQ(er, CRect(75, 7, 225, 25));
  // the template's font, on the dialog and each control
  CFont* font = dlg.GetFont();
  ASSERT_TRUE(font);
  LOGFONT lf;
  ASSERT_TRUE(font->GetLogFont(&lf));
  EXPECT_STREQ(lf.lfFaceName, SJIS("ＭＳ Ｐゴシック"));
  EXPECT_EQ(lf.lfHeight, -12);  // 9 points at 96 dots per inch
  // Compares the handles because the two CFont objects need not be the same one.
  EXPECT_EQ(dlg.GetDlgItem(IDC_NAME)->GetFont()->GetSafeHandle(), font->GetSafeHandle());
  AfxPumpWaitingMessages();
  dlg.SendMessage(WM_COMMAND, IDOK);  // EndDialog only hides a modeless dialog
  EXPECT_TRUE(::IsWindow(h));
  EXPECT_FALSE(dlg.IsWindowVisible());
  // Hiding left the window in existence, so it has to be destroyed explicitly; that is what leads
  // to PostNcDestroy and clears m_hWnd.
  dlg.DestroyWindow();
  EXPECT_FALSE(::IsWindow(h));
  EXPECT_TRUE(gone);
  EXPECT_EQ(dlg.m_hWnd, nullptr);
}

}  // namespace
