/*
 * Drives the Vfx dialog classes and helpers through real windows, with a scripted user in place of
 * a person. A responder scope must be in place before a dialog, message or menu opens; what was
 * shown is then read from the shown log, which tests clear when earlier entries would disturb a
 * count. CExtDlg carries the bound edits and help texts, CSizeDlg the size control, and both are
 * made from the one template in kResources. Monitors, scaling and screen metrics are process-wide,
 * so a test that changes them puts them back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/mfc/DialogTestSupport.h"
#include "platform/win32/Win32TestUtil.h"
#include "gdi/WinGdi.h"
#include "mfc/CWinApp.h"
#include "suite/CVfxDWordEdit.h"
#include "suite/CVfxDblEdit.h"
#include "suite/CVfxDialog.h"
#include "suite/CVfxIntEdit.h"
#include "suite/CVfxModule.h"
#include "suite/CVfxPopupMenu.h"
#include "mfc/CMenu.h"
#include "mfc/CCmdUI.h"
#include "mfc/CComboBox.h"
#include "mfc/CListCtrl.h"
#include "suite/VCmdIni.h"
#include "suite/VfxUtil.h"
#include "win32/InputState.h"
#include "win32/Profile.h"
#include "win32/UserFolders.h"
#include "win32/ScriptedResponder.h"

namespace {

// The four edits are those CExtDlg binds. The statics are numbered 100 plus the anchoring flag
// that CSizeDlg gives them, so 148 carries flag 48; changing an id means changing those tables
// too.
const char* kResources = R"(
DIALOG 7001, 0, 0, 200, 120
CAPTION "抽出の設定"
STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME
FONT 9, "ＭＳ Ｐゴシック"
BEGIN
  EDITTEXT 10012, 10, 10, 60, 12
  EDITTEXT 10017, 10, 26, 60, 12
  EDITTEXT 10032, 10, 42, 60, 12
  EDITTEXT 9004, 10, 58, 60, 12
  LTEXT "a", 100, 120, 10, 40, 10
  LTEXT "b", 101, 120, 30, 40, 10
  LTEXT "c", 103, 120, 50, 40, 10
  LTEXT "d", 116, 120, 70, 40, 10
  LTEXT "e", 118, 10, 80, 40, 10
  LTEXT "f", 148, 10, 96, 40, 10
  DEFPUSHBUTTON "OK", IDOK, 90, 100, 50, 14
  PUSHBUTTON "ｷｬﾝｾﾙ", IDCANCEL, 145, 100, 50, 14
  PUSHBUTTON "&Help", IDHELP, 10, 100, 40, 14
END
STRINGTABLE
BEGIN
  32787 "ツールバーの表示\nツールバー"
END
)";

// An edit whose no-value (1e-16) reads as an empty text, as the coordinate fields have it.
class CNoValueEdit : public CVfxDblEdit {
 public:
  // The exact comparison with 1e-16 works because the same literal is stored, never a computed
  // value.
  CString GetValueText(double v) const override { return v == 1e-16 ? CString() : CVfxDblEdit::GetValueText(v); }
  // Blank text, spaces included, becomes the no-value and counts as accepted; other text goes to
  // the base class. Together with GetValueText this makes the empty field survive a round trip.
  BOOL SetValueText(LPCTSTR t) override {
    if (CString(t).Trim().IsEmpty()) {
      m_dValue = 1e-16;
      return TRUE;
    }
    return CVfxDblEdit::SetValueText(t);
  }
};

// Each Add call ties a control id to a member, with its lower and upper limit and, for doubles,
// the number of decimals. Control 10017 is left without a help text on purpose of the F1 test,
// which expects no help for it.
class CExtDlg : public CVfxDialog {
 public:
  CExtDlg() : CVfxDialog(7001) {
    AddDWordEdit(10012, &m_no, 0, 0xFFFFFFFE);
    AddIntEdit(10017, &m_count, 0, 10);
    AddDblEdit(10032, &m_area, 1e-6, 9999999.999999, 6);
    // The last argument supplies the edit object to use, so the overrides of CNoValueEdit take
    // effect for this field alone.
    AddDblEdit(9004, &m_x, -1e12, 1e12, 7, &m_xEdit);
    AddCtxHelp(10012, SJIS("抽出する画地Noの下限です。"));
    AddCtxHelp(IDOK, SJIS("設定を適用します"));
    // Id 0 stands for the dialog itself; its text is what the help button shows.
    AddCtxHelp(0, SJIS("抽出する画地の条件を設定します。"));
  }
  DWORD m_no = 5;
  int m_count = 2;
  double m_area = 12.5;
  double m_x = 1e-16;
  CNoValueEdit m_xEdit;
};

class VfxDialogTest : public dlgtest::WindowTest {
 protected:
  dlgtest::TestModule module_{"vfxdlg.dll", kResources};
};

// The rows sit on and just beyond each limit. For 10012 the limit is 4294967294, so 4294967295
// still fits 32 bits but is refused, and 99999999999 must not wrap round into the range. For
// 10032, 0.0000004 lies under the lower limit of 0.000001, and \"1e3\" is read as 1000.
TEST_F(VfxDialogTest, BoundEditsTakeValuesAtAndInsideTheirRangesAndRefuseTheRest) {
  struct Case {
    int id;
    const char* text;
    bool accepted;
  } cases[] = {
      {10012, "0", true},
      {10012, "4294967294", true},
      {10012, "4294967295", false},
      {10012, "-1", false},
      {10012, "12a", false},
      {10012, "99999999999", false},
      {10017, "0", true},
      {10017, "10", true},
      {10017, "11", false},
      {10017, "-1", false},
      {10017, "", false},
      {10032, "0.000001", true},
      {10032, "9999999.999999", true},
      {10032, "10000000", false},
      {10032, "0", false},
      {10032, "0.0000004", false},
      {10032, "1e3", true},
      {10032, "nan", false},
      {9004, "-1000000000000", true},
      {9004, "1000000000001", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.id));
    // A new dialog for each row keeps focus and text left by a refusal out of the next row.
    CExtDlg dlg;
    ASSERT_TRUE(dlg.Create(7001, nullptr));
    dlg.SetDlgItemText(c.id, c.text);
    svy::ScriptedResponder user;
    // Answers the message box of a refused value; an accepted row never uses it.
    user.Button(IDOK);
    svy::ResponderScope scope(&user);
    svy::ClearShownLog();
    EXPECT_EQ(dlg.CheckBoundEdits(), c.accepted ? TRUE : FALSE);
    auto log = svy::ShownLog();
    EXPECT_EQ(log.size(), c.accepted ? 0u : 1u);
    if (!c.accepted && !log.empty()) {
      // The icon is masked out of the type because the button flags share the same number.
      EXPECT_EQ(log[0].type & MB_ICONMASK, (UINT)MB_ICONEXCLAMATION);
      // the refused field has the focus and keeps what was typed
      EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), c.id);
      CString t;
      dlg.GetDlgItemText(c.id, t);
      EXPECT_EQ(t.str(), c.text);
    }
    dlg.DestroyWindow();
  }
}

TEST_F(VfxDialogTest, AnOutOfRangeOkKeepsTheDialogOpenAndStoresNothing) {
  CExtDlg dlg;
  svy::ScriptedResponder user;
  // 12 is over the limit of 10 while 77 is fine, so one bad field has to hold back the whole OK.
  user.Dialog(7001).SetText(10017, "12").SetText(10012, "77").Click(IDOK);
  user.Button(IDOK);  // the message
  user.Dialog(7001).Do([](svy::UserHand& h, const svy::UiDialog& d) {
    // still open, the field as the user left it
    EXPECT_EQ(d.Find(10017)->text, "12");
    // Only the bad field is corrected. The 77 typed before the refusal must still be in its edit,
    // as m_no is expected to be 77 at the end.
    return h.SetText(10017, "7") && h.Click(IDOK);
  });
  svy::ResponderScope scope(&user);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  // The script must have run without a mismatch and to its end; a step left over would mean that
  // the message or the second round never came.
  EXPECT_TRUE(user.Problems().empty());
  EXPECT_EQ(user.Remaining(), 0u);
  auto log = svy::ShownLog();
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[1].kind, svy::UiShown::MessageBox);
  EXPECT_EQ(log[1].text, SJIS("0 から 10 までの整数を入力してください。"));
  EXPECT_EQ(dlg.m_count, 7);
  EXPECT_EQ(dlg.m_no, 77u);
}

// Three dialogs follow the no-value both ways: shown as empty and left alone, replaced by a
// number, and brought back by clearing the field.
TEST_F(VfxDialogTest, ValueTextOverridesServeDisplayAndOk) {
  CExtDlg dlg;
  svy::ScriptedResponder user;
  user.Dialog(7001).Do([](svy::UserHand& h, const svy::UiDialog& d) {
    EXPECT_EQ(d.Find(9004)->text, "");       // no value shows empty
    EXPECT_EQ(d.Find(10032)->text, "12.5");  // trailing zeros go
    EXPECT_EQ(d.Find(10012)->text, "5");
    return h.Click(IDOK);
  });
  svy::ResponderScope scope(&user);
  dlg.m_x = 1e-16;
  ASSERT_EQ(dlg.DoModal(), IDOK);
  // OK without an edit must not turn the empty field into 0.
  EXPECT_EQ(dlg.m_x, 1e-16);

  CExtDlg again;
  again.m_x = 0;
  svy::ScriptedResponder user2;
  user2.Dialog(7001).SetText(9004, "-12.34567891").Click(IDOK);
  svy::ResponderScope scope2(&user2);
  ASSERT_EQ(again.DoModal(), IDOK);
  // Typed with 8 decimals, stored with the 7 the binding allows: -12.34567891 becomes -12.3456789.
  EXPECT_DOUBLE_EQ(again.m_x, -12.3456789);  // 7 decimals

  CExtDlg empty;
  empty.m_x = 3;
  svy::ScriptedResponder user3;
  user3.Dialog(7001).SetText(9004, "").Click(IDOK);
  svy::ResponderScope scope3(&user3);
  ASSERT_EQ(empty.DoModal(), IDOK);
  // The earlier 3 is replaced by the no-value, so clearing the field is a real entry and not a
  // refusal.
  EXPECT_EQ(empty.m_x, 1e-16);
}

TEST_F(VfxDialogTest, F1AndTheHelpMessageShowAControlsHelpText) {
  CExtDlg dlg;
  svy::ScriptedResponder user;
  // Three requests for help, of which two show something: F1 on 10012 and the help button. F1 on
  // 10017 stays silent.
  user.Dialog(7001).Focus(10012).Key(VK_F1).Focus(10017).Key(VK_F1).Click(IDHELP).Click(IDCANCEL);
  svy::ResponderScope scope(&user);
  dlg.DoModal();
  std::vector<svy::UiShown> helps;
  for (auto& s : svy::ShownLog())
    if (s.kind == svy::UiShown::Help) helps.push_back(s);
  ASSERT_EQ(helps.size(), 2u);                                         // 10017 has no text
  EXPECT_EQ(helps[1].text, SJIS("抽出する画地の条件を設定します。"));  // the help button: the dialog's own
  EXPECT_EQ(helps[0].type, 10012u);
  EXPECT_EQ(helps[0].text, SJIS("抽出する画地Noの下限です。"));
  EXPECT_EQ(helps[0].caption, SJIS("抽出の設定"));

  CExtDlg modeless;
  ASSERT_TRUE(modeless.Create(7001, nullptr));
  svy::ClearShownLog();
  // Sends the help message directly with IDOK as the control, the route taken without any F1 key
  // or modal loop.
  HELPINFO hi{sizeof hi, HELPINFO_WINDOW, IDOK, ::GetDlgItem(modeless.m_hWnd, IDOK), 0, {}};
  EXPECT_TRUE(modeless.SendMessage(WM_HELP, 0, (LPARAM)&hi));
  ASSERT_EQ(svy::ShownLog().size(), 1u);
  EXPECT_EQ(svy::ShownLog()[0].text, SJIS("設定を適用します"));
  modeless.DestroyWindow();
}

// ---- size control

class CSizeDlg : public CVfxDialog {
 public:
  // The file name and the two values after it decide where the placement is kept: they come back
  // as VCmd0_1.ini with the section tamrel.dll\\7001.
  explicit CSizeDlg(const char* file) : CVfxDialog(7001) { CreateSizeChange(file, "tamrel.dll", 7001); }
  BOOL OnInitDialog() override {
    // The base class runs first, since the children must exist before their rectangles can be
    // handed to the size control.
    CVfxDialog::OnInitDialog();
    iSizControl* s = GetSizControl();
    s->SetHVMax(0, 0);
    s->SetParent(this);
    // Pairs of control id and flag. Going by the edges expected in the resize test, 1 moves a
    // child sideways, 2 moves it down, 16 stretches its width and 32 its height, and they add up:
    // 18 is stretched wide and moved down, 48 grows both ways.
    const UINT flags[][2] = {{100, 0}, {101, 1}, {103, 3}, {116, 16}, {118, 18}, {148, 48}};
    for (auto& f : flags) s->SetChild(f[0], f[1], 1, 1);
    return TRUE;
  }
};

// Gives the child's rectangle in the dialog's client coordinates, so a move of the dialog itself
// does not show up as a move of the child.
CRect ChildRect(CWnd& dlg, int id) {
  CRect r;
  CWnd::FromHandle(::GetDlgItem(dlg.m_hWnd, id))->GetWindowRect(&r);
  dlg.ScreenToClient(&r);
  return r;
}

TEST_F(VfxDialogTest, AnchoringFlagsGiveEachChildItsRectangle) {
  svytest::TempFolder tmp;
  CSizeDlg dlg("VCmd0_1.ini");
  ASSERT_TRUE(dlg.Create(7001, nullptr));
  // A moved child changes both opposite edges, a stretched one only the right or bottom edge.
  struct Case {
    int id;
    int dl, dt, dr, db;  // change of each edge for a dialog 100 wider and 60 higher
  } cases[] = {
      {100, 0, 0, 0, 0},   {101, 100, 0, 100, 0}, {103, 100, 60, 100, 60},
      {116, 0, 0, 100, 0}, {118, 0, 60, 100, 60}, {148, 0, 0, 100, 60},
  };
  std::map<int, CRect> before;
  // Must be taken before the resize, as the checks compare against these rectangles.
  for (auto& c : cases) before[c.id] = ChildRect(dlg, c.id);
  CRect w;
  dlg.GetWindowRect(&w);
  svy::UserHand hand(dlg.m_hWnd, nullptr);
  ASSERT_TRUE(hand.Resize(w.Width() + 100, w.Height() + 60));
  for (auto& c : cases) {
    SCOPED_TRACE(c.id);
    CRect a = before[c.id], b = ChildRect(dlg, c.id);
    EXPECT_EQ(b.left - a.left, c.dl);
    EXPECT_EQ(b.top - a.top, c.dt);
    EXPECT_EQ(b.right - a.right, c.dr);
    EXPECT_EQ(b.bottom - a.bottom, c.db);
  }
  // the user cannot make it smaller than it was made
  ASSERT_TRUE(hand.Resize(10, 10));
  CRect small;
  dlg.GetWindowRect(&small);
  EXPECT_EQ(small.Size(), w.Size());
  // Back at the first size, the child has exactly its first rectangle, so growing and shrinking
  // leaves no rounding behind.
  EXPECT_EQ(ChildRect(dlg, 148), before[148]);
  dlg.DestroyWindow();
}

TEST_F(VfxDialogTest, APlacementSavedAtCloseReturnsAtTheNextOpen) {
  svytest::TempFolder tmp;
  // The first two numbers go into the file name and the third is the key number.
  VCmdIni ini(0, 1, 7001);
  EXPECT_EQ(ini.GetFileName().str(), "VCmd0_1.ini");
  EXPECT_EQ(ini.GetKeyNo(), 7001);
  CRect placed;
  {
    CSizeDlg dlg(ini.GetFileName());
    ASSERT_TRUE(dlg.Create(7001, nullptr));
    dlg.MoveWin();  // nothing stored: centred inside the work area
    CRect r;
    dlg.GetWindowRect(&r);
    EXPECT_GE(r.left, 0);
    EXPECT_LE(r.bottom, 1040);
    // A spot and size that the default could not give by chance, so the second dialog can only
    // have them from the file.
    dlg.MoveWindow(300, 200, r.Width() + 40, r.Height() + 30);
    dlg.GetWindowRect(&placed);
    // Closing is what writes the placement; the file is read only after this.
    dlg.DestroyWindow();
  }
  // The entry holds left, top, width and height, not right and bottom. The bare file name ends up
  // in the settings folder of the TempFolder, which is why tmp must outlive both dialogs.
  EXPECT_EQ(svytest::ReadBytes(tmp.Os("settings/VCmd0_1.ini")), "[tamrel.dll\\7001]\r\nPlacement=300,200," +
                                                                    std::to_string(placed.Width()) + "," +
                                                                    std::to_string(placed.Height()) + ",1\r\n");
  CSizeDlg again(ini.GetFileName());
  ASSERT_TRUE(again.Create(7001, nullptr));
  again.MoveWin();
  CRect r;
  again.GetWindowRect(&r);
  EXPECT_EQ(r, placed);
  again.DestroyWindow();
}

TEST_F(VfxDialogTest, ABadPlacementGivesTheDefaultAndNeverADialogOffScreen) {
  // Stored values are left, top, width, height: 100,50,400,300 gives the rectangle 100,50 to
  // 500,350. The second row would reach 2200 by 1200 and is shifted by 280 and 160 to end at 1920
  // by 1040, its size kept. That row also shows that the fifth number may be missing, whereas
  // three numbers are too few.
  struct Case {
    const char* stored;
    bool used;
    RECT expect;
  } cases[] = {
      {"100,50,400,300,1", true, {100, 50, 500, 350}},
      {"1800,900,400,300", true, {1520, 740, 1920, 1040}},  // partly off: moved into the work area
      {"5000,5000,400,300,1", false, {}},                   // off every monitor
      {"100,50,-400,300,1", false, {}},
      {"100,50,400,0,1", false, {}},
      {"100,50,99999,300,1", false, {}},
      {"100,50,400", false, {}},  // truncated
      {"100,50,abc,300", false, {}},
      {"", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    svytest::TempFolder tmp;
    // The folder has to be there first; writing a profile entry creates the file but not its
    // folder.
    svy::MakeOsDirs(tmp.Os("settings"));
    WritePrivateProfileString("tamrel.dll\\7001", "Placement", c.stored, "VCmd0_1.ini");
    CSizeDlg dlg("VCmd0_1.ini");
    ASSERT_TRUE(dlg.Create(7001, nullptr));
    RECT got{};
    EXPECT_EQ(dlg.GetSizControl()->GetDefault(&got) != FALSE, c.used);
    if (c.used) {
      EXPECT_EQ(CRect(got), CRect(c.expect));
    }
    // Called for refused entries too, since a dialog must land inside the work area whatever was
    // stored.
    dlg.MoveWin();
    CRect r;
    dlg.GetWindowRect(&r);
    EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= 1920 && r.bottom <= 1040);
    dlg.DestroyWindow();
  }
}

TEST_F(VfxDialogTest, WorkAreaHelpersFollowTheMonitors) {
  // The first monitor loses 40 rows at the bottom to its work area, the second, to its right,
  // loses none; the difference shows which of the two was picked.
  svy::SetMonitors(
      {{RECT{0, 0, 1920, 1080}, RECT{0, 0, 1920, 1040}}, {RECT{1920, 0, 3200, 1024}, RECT{1920, 0, 3200, 1024}}});
  RECT onSecond{2000, 100, 2100, 200}, work{};
  ASSERT_TRUE(VfxGetWorkArea(&onSecond, &work, 2));
  EXPECT_EQ(CRect(work), CRect(1920, 0, 3200, 1024));
  RECT off{9000, 9000, 9100, 9100};
  // With flag 0 a rectangle that touches no monitor fails; the next call passes 2 and gets an
  // answer.
  EXPECT_FALSE(VfxGetWorkArea(&off, &work, 0));
  ASSERT_TRUE(VfxGetWorkArea(&off, &work, 2));  // the nearest
  EXPECT_EQ(CRect(work), CRect(1920, 0, 3200, 1024));
  // 2000 by 1200 is larger than the first work area in both directions, so it is moved to the
  // corner and cut to 1920 by 1040.
  RECT big{100, 100, 2100, 1300};
  ASSERT_TRUE(VfxClipRectToMonitorWorkArea(&big));
  EXPECT_EQ(CRect(big), CRect(0, 0, 1920, 1040));
  // Other tests here count on a single 1920 by 1080 screen.
  svy::SetMonitors({{RECT{0, 0, 1920, 1080}, RECT{0, 0, 1920, 1040}}});

  EXPECT_TRUE(VfxIsNormalSystemDpi());
  svy::SetVfxDpiScalingForTest(1.5, 1.25);
  double fx = 0, fy = 0;
  VfxGetSystemDpiScalingFactor(&fx, &fy);
  EXPECT_FALSE(VfxIsNormalSystemDpi());
  EXPECT_EQ(fx, 1.5);
  EXPECT_EQ(fy, 1.25);
  svy::SetVfxDpiScalingForTest(1.0, 1.0);

  // a test's screen: the metrics the launcher's font choice reads
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1080);
  svy::gdi::SetSystemMetricForTest(SM_CYSCREEN, 1200);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1200);
  // -1 takes the override away, so the usual height of 1080 is back.
  svy::gdi::SetSystemMetricForTest(SM_CYSCREEN, -1);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1080);
}

TEST_F(VfxDialogTest, TheDwmSwitchIsReadWhenTheDialogOpens) {
  svytest::TempFolder tmp;
  // The application object gives the profile calls their place to read and write.
  CWinApp app("Tamrel");
  {
    // With nothing stored the attribute is on.
    CExtDlg dlg;
    ASSERT_TRUE(dlg.Create(7001, nullptr));
    EXPECT_TRUE(dlg.IsDwmAttrSet());
    dlg.DestroyWindow();
  }
  // The dialog made after this write sees the 0; the setting is looked up per dialog, not once per
  // run.
  app.WriteProfileInt("Vfx\\VfxDialog", "_mode_SetDwmAttr", 0);
  CExtDlg dlg;
  ASSERT_TRUE(dlg.Create(7001, nullptr));
  EXPECT_FALSE(dlg.IsDwmAttrSet());
  dlg.DestroyWindow();
}

}  // namespace

namespace {

// The far end for the menu tests: command 500 has a handler, 501 only an update handler that
// checks it, and 502 has neither.
class CTarget : public CWnd {
 public:
  int m_got = 0;
  void OnCmd500() { m_got = 500; }
  void OnUpd501(CCmdUI* ui) { ui->SetCheck(1); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTarget, CWnd)
ON_COMMAND(500, &CTarget::OnCmd500)
ON_UPDATE_COMMAND_UI(501, &CTarget::OnUpd501)
END_MESSAGE_MAP()

class CKeepEnabledMenu : public CVfxPopupMenu {
 public:
  CKeepEnabledMenu() : CVfxPopupMenu(0) {}
  BOOL IsEnabledWithoutHandler(UINT) override { return TRUE; }
};

TEST_F(VfxDialogTest, APopupMenuAsksItsWindowForStatesAndHandsItTheCommand) {
  // Two windows, so that it can be told which one was asked: the owner has the same handlers but
  // must get nothing.
  CTarget owner, target;
  ASSERT_TRUE(owner.CreateEx(0, "Static", "owner", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
  ASSERT_TRUE(target.CreateEx(0, "Static", "target", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, 500, "a");
  menu.AppendMenu(MF_STRING, 501, "b");
  menu.AppendMenu(MF_STRING, 502, "c");
  // The third row sets the last argument of Create: the choice is then only returned by
  // GetSelectedCmd, and the target's handler is not run, hence 0.
  struct Case {
    bool keepEnabled;
    BOOL own;
    bool grayC;
    int got;
  } cases[] = {{false, FALSE, true, 500}, {true, FALSE, false, 500}, {false, TRUE, true, 0}};
  for (const Case& c : cases) {
    svy::ScriptedResponder user;
    user.Menu(500);
    svy::ResponderScope scope(&user);
    svy::ClearShownLog();
    // Reset each round, or the 500 of an earlier row would pass for a new delivery.
    target.m_got = 0;
    CVfxPopupMenu plain;
    CKeepEnabledMenu keep;
    CVfxPopupMenu& m = c.keepEnabled ? keep : plain;
    m.SetMessageWnd(&target);
    ASSERT_TRUE(m.Create(&owner, 40, 50, menu.GetSafeHmenu(), TRUE, c.own));
    EXPECT_EQ(m.GetSelectedCmd(), 500u);
    EXPECT_EQ(target.m_got, c.got);
    EXPECT_EQ(owner.m_got, 0);
    auto log = svy::ShownLog();
    ASSERT_EQ(log.size(), 1u);
    ASSERT_EQ(log[0].menu.size(), 3u);
    EXPECT_TRUE(log[0].menu[1].checked);
    // 502 has no handler and is grayed, unless IsEnabledWithoutHandler is overridden to say yes.
    // 500 has no update handler either, but its command handler keeps it enabled.
    EXPECT_EQ(log[0].menu[2].grayed, c.grayC);
    EXPECT_FALSE(log[0].menu[0].grayed);
  }
  owner.DestroyWindow();
  target.DestroyWindow();
}

}  // namespace

namespace {

class VfxProfileTest : public dlgtest::WindowTest {};

TEST_F(VfxProfileTest, ListColumnWidthsReturnAndBadOnesLeaveTheListsOwn) {
  svytest::TempFolder tmp;
  CWinApp app("Tamrel");
  CWnd host;
  ASSERT_TRUE(host.CreateEx(0, "Static", "", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr));
  // An ASSERT inside this lambda leaves only the lambda, so the test would go on with a half-made
  // list.
  auto makeList = [&](CListCtrl& list) {
    ASSERT_TRUE(list.Create(WS_CHILD | LVS_REPORT, CRect(0, 0, 300, 200), &host, 1));
    for (int i = 0; i < 3; ++i) list.InsertColumn(i, "c", LVCFMT_LEFT, 50);
  };
  const char* key = "SvyFrame\\SvyKktListCtrl";
  {
    // The inner block ends the first list before the saved file is read; its middle column is set
    // to 120 to stand out from the 50 of a new list.
    CListCtrl list;
    makeList(list);
    EXPECT_FALSE(VfxLoadListViewColumnProfile(&list, key));  // nothing stored yet
    list.SetColumnWidth(1, 120);
    ASSERT_TRUE(VfxSaveListViewColumnProfile(&list, key));
    list.DestroyWindow();
  }
  EXPECT_EQ(svytest::ReadBytes(tmp.Os("settings/Tamrel.ini")),
            "[SvyFrame\\SvyKktListCtrl]\r\nColumnCount=3\r\nColumn0=50\r\nColumn1=120\r\nColumn2=50\r\n");
  // Each row spoils one entry of a good set: a negative or far too large width, text, a count that
  // differs from the list's 3 columns, and an entry removed by a null value. 4096 is still
  // accepted.
  struct Case {
    const char* entry;
    const char* value;
    bool taken;
  } cases[] = {{nullptr, nullptr, true},  {"Column2", "-5", false},    {"Column2", "99999", false},
               {"Column1", "abc", false}, {"ColumnCount", "4", false}, {"Column0", nullptr, false},
               {"Column2", "4096", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry ? c.entry : "as saved");
    // A null entry name removes the whole section, so a value spoiled in one row cannot reach the
    // next.
    app.WriteProfileString(key, nullptr, nullptr);
    app.WriteProfileString(key, "ColumnCount", "3");
    app.WriteProfileString(key, "Column0", "50");
    app.WriteProfileString(key, "Column1", "120");
    app.WriteProfileString(key, "Column2", "50");
    if (c.entry) app.WriteProfileString(key, c.entry, c.value);
    CListCtrl list;
    makeList(list);
    EXPECT_EQ(VfxLoadListViewColumnProfile(&list, key) != FALSE, c.taken);
    // All or nothing: with a bad Column2, column 1 stays at 50 although its own stored 120 is
    // good. Widths must therefore be checked before any is applied.
    EXPECT_EQ(list.GetColumnWidth(1), c.taken ? 120 : 50);
    list.DestroyWindow();
  }
  host.DestroyWindow();
}

TEST_F(VfxProfileTest, AComboHistoryKeepsTheNewestFirstWithoutRepeats) {
  CWnd host;
  ASSERT_TRUE(host.CreateEx(0, "Static", "", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr));
  CComboBox box;
  ASSERT_TRUE(box.Create(WS_CHILD | CBS_DROPDOWN, CRect(0, 0, 200, 100), &host, 2));
  CStringArray history;
  for (const char* s : {"A-1", "", "B-2", "c-3"}) history.Add(s);
  VfxSetComboBoxMRU(&box, history);
  EXPECT_EQ(box.GetCount(), 3);  // the empty text is no entry
  // The steps run on one box and build on each other. \"C-3\" with case respected joins \"c-3\" as
  // a separate entry; \"c-3\" with case ignored then replaces both. A limit of 2 cuts \"B-2\" and
  // \"A-1\" off the end, and an empty text changes nothing.
  struct Step {
    const char* text;
    BOOL noCase;
    int max;
    std::vector<std::string> want;
  } steps[] = {
      {"B-2", TRUE, 5, {"B-2", "A-1", "c-3"}}, {"C-3", FALSE, 5, {"C-3", "B-2", "A-1", "c-3"}},
      {"c-3", TRUE, 5, {"c-3", "B-2", "A-1"}}, {"D-4", TRUE, 2, {"D-4", "c-3"}},
      {"", TRUE, 5, {"D-4", "c-3"}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.text);
    // The new entry is taken from the box's edit text, so it is set there before the update.
    box.SetWindowText(s.text);
    VfxUpdateComboBoxMRU(&box, s.noCase, s.max);
    CStringArray got;
    VfxGetComboBoxMRU(&box, got);
    std::vector<std::string> g;
    for (INT_PTR i = 0; i < got.GetSize(); ++i) g.push_back(got[i].str());
    EXPECT_EQ(g, s.want);
  }
  box.DestroyWindow();
  host.DestroyWindow();
}

}  // namespace

namespace {

TEST_F(VfxDialogTest, AModelessPaneDialogIsABorderlessChildOfItsParent) {
  CWnd pane;
  ASSERT_TRUE(pane.CreateEx(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
  CExtDlg dlg;
  dlg.m_pParentWnd = &pane;
  // The template asks for a popup with caption and sizing frame; these arguments make Create drop
  // all three and set WS_CHILD. The parent comes from m_pParentWnd, which has to be set
  // beforehand.
  ASSERT_TRUE(dlg.Create(1, 1));
  EXPECT_EQ(dlg.GetParent(), &pane);
  DWORD style = dlg.GetStyle();
  EXPECT_TRUE(style & WS_CHILD);
  EXPECT_FALSE(style & (WS_POPUP | WS_CAPTION | WS_THICKFRAME));
  // the bound edits show their values in a modeless dialog too
  CString t;
  dlg.GetDlgItemText(10012, t);
  EXPECT_EQ(t.str(), "5");
  dlg.DestroyWindow();
  // a popup one keeps its frame
  CExtDlg popup;
  popup.m_pParentWnd = &pane;
  ASSERT_TRUE(popup.Create(0, 0));
  EXPECT_TRUE(popup.GetStyle() & WS_CAPTION);
  EXPECT_FALSE(popup.GetStyle() & WS_CHILD);
  popup.DestroyWindow();
  pane.DestroyWindow();
}

}  // namespace

namespace {

TEST_F(VfxDialogTest, TheModuleViewGivesItsStringsAndName) {
  CVfxModule m(module_.Instance());
  CString s;
  ASSERT_TRUE(m.LoadString(32787, s));
  EXPECT_EQ(s.str(), SJIS("ツールバーの表示\nツールバー"));
  // The text still holds the string loaded above, so the check that follows shows that a failed
  // load empties it.
  EXPECT_FALSE(m.LoadString(32788, s));
  EXPECT_TRUE(s.IsEmpty());
  EXPECT_EQ(m.GetModuleName().str(), "vfxdlg.dll");
  // A view of no module fails in the ordinary way.
  EXPECT_FALSE(CVfxModule(nullptr).LoadString(32787, s));
}

TEST_F(VfxDialogTest, RoutingAMenuAsksTheTargetForEveryCommandAndLeavesTheOthers) {
  CTarget target;
  ASSERT_TRUE(target.CreateEx(0, "Static", "t", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  CMenu menu, sub;
  menu.CreatePopupMenu();
  sub.CreatePopupMenu();
  sub.AppendMenu(MF_STRING, 501, "in a sub-menu");
  // Grayed beforehand, as CTarget knows nothing of 502: routing must leave the state alone,
  // neither enabling nor disabling it.
  menu.AppendMenu(MF_STRING | MF_GRAYED, 502, "no handler");
  // Detach hands the handle over to the parent menu, which destroys its sub-menus; otherwise sub
  // would destroy it a second time.
  menu.AppendMenu(MF_POPUP, (UINT_PTR)sub.Detach(), "sub");
  VfxCmdRouteMenu(&target, &menu);
  // The check mark set by the update handler shows that routing goes down into sub-menus.
  EXPECT_TRUE(menu.GetSubMenu(1)->GetMenuState(501, MF_BYCOMMAND) & MF_CHECKED);
  EXPECT_TRUE(menu.GetMenuState(502, MF_BYCOMMAND) & MF_GRAYED);  // kept as it was
  target.DestroyWindow();
}

}  // namespace
