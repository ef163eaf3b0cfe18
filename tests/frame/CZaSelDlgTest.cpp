// The point selection dialog opened through the binder's survey data, as the user sees it.
#include "frame/CZaSelDlg.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "datamodel/SvyZaSelInfo.h"
#include "documents/SvyModule.h"
#include "mfc/CControlBar.h"
#include "tests/datamodel/BinderFixture.h"
#include "tests/frame/ModuleStart.h"
#include "win32/Mbcs.h"
#include "win32/Module.h"
#include "win32/ScriptedResponder.h"
#include "zadb/CSvyZaDB.h"

namespace {

// Dialog texts arrive as CP932 bytes, so each expected UTF-8 literal is converted before it is
// compared.
std::string S(const char* utf8) { return svy::Utf8ToCp932(utf8); }

// Fixture for a binder whose survey data holds points 3, 5 and 6. A test describes the wanted
// search in an SvyZaSelInfo, scripts the user's input beforehand and then calls ZaSelectDialog on
// the survey data, which reads those points and writes the choice back into the same block.
class ZaSelDlg : public svytest::BinderTest {
 protected:
  void SetUp() override {
    BinderTest::SetUp();
    module = std::make_unique<svytest::ModuleStart>();
    ASSERT_TRUE(module->Attached());
    sys = Open();
    ASSERT_TRUE(sys);
    CSvyZaDB db(sys->GetZaDBHandle());
    // 3 and 5 are points, 4 is unused, 6 is a point that may not be edited
    SvyZaRec r;
    // One record is reused for all three points, so a field set here carries over to the next
    // append. CanEdit(0) therefore has to come last; set earlier, it would also lock 3 or 5. The
    // returned addresses are kept because a chosen point is reported by address.
    r.No(3), r.Name("A3"), addr3 = db.Append(r);
    r.No(5), r.Name("B5"), addr5 = db.Append(r);
    r.No(6), r.Name("C6"), r.CanEdit(0), addr6 = db.Append(r);
    ASSERT_NE(addr6, SVYZA_NOADDR);
  }
  void TearDown() override {
    // Undoes SetUp in reverse: the binder is closed while the module is still attached, then the
    // module goes, then the base fixture.
    Close();
    module.reset();
    BinderTest::TearDown();
  }

  // Opens the dialog with the block; once its search has ended the user picks row `row`
  // (-1: none) and presses `button`; `rows` gets the list as shown then.
  int Run(SvyZaSelInfo& info, int row, int button, std::vector<std::vector<std::string>>* rows = nullptr,
          svy::UiDialog* first = nullptr) {
    svy::ScriptedResponder user;
    auto& turn = user.Dialog(10047).Do([&](svy::UserHand& hand, const svy::UiDialog& d) {
      // Copied before the wait, so `first` holds the dialog as it opened, not as the search left
      // it.
      if (first) *first = d;
      // Control 10096 is enabled while a search runs, so its being disabled marks the end. Reading
      // the rows or clicking one earlier could meet a half-filled list. Without ZASEL_AUTOSTART
      // the wait is over as soon as the control is found disabled.
      hand.WaitUntil([&] { return !hand.Look().Find(10096)->enabled; }, 10000);
      if (rows) *rows = hand.Look().Find(10090)->rows;
      if (row >= 0) hand.ClickCell(10090, row, 0, 0, svy::ListClick::Single);
      return true;
    });
    turn.Click(button);
    if (button == IDOK) turn.Click(IDCANCEL);  // a refusal keeps the dialog open
    // The responder must be in place before the call below, which returns only after the scripted
    // clicks have closed the dialog.
    svy::ResponderScope scope(&user);
    return sys->ZaSelectDialog(info, nullptr);
  }

  std::unique_ptr<svytest::ModuleStart> module;
  TrelkSvySysData* sys = nullptr;
  DWORD addr3 = 0, addr5 = 0, addr6 = 0;
};

TEST_F(ZaSelDlg, ARangeListsItsPointsAndUnusedNumbersAndOkReturnsTheChoice) {
  SvyZaSelInfo info;
  info.dwFlag = ZASEL_AUTOSTART;
  // The range includes both ends: "3*5" gives the rows 3, 4 and 5.
  info.strNo = "3*5";
  std::vector<std::vector<std::string>> rows;
  ASSERT_EQ(Run(info, 1, IDOK, &rows), 1);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0][0], "3");
  EXPECT_EQ(rows[0][1], "A3");
  EXPECT_EQ(rows[0][2], S("入力点"));
  EXPECT_EQ(rows[1][0], "4");
  EXPECT_EQ(rows[1][2], S("未使用"));
  EXPECT_EQ(rows[2][1], "B5");
  // Row 1 is the unused number 4. It has no record, so the result carries the number but no
  // address and no name.
  EXPECT_EQ(info.dwRetAddr, SVYZA_NOADDR);
  EXPECT_EQ(info.dwRetNo, 4u);
  EXPECT_EQ(info.strRetName, "");
}

// Rows count from 0 within the listed range, so row 1 of "5*6" is point 6. That point is accepted
// although it may not be edited, and is refused only under ZASEL_REFUSEEDIT. A refused choice
// leaves the dialog open until Cancel, hence the result 0 and no address.
TEST_F(ZaSelDlg, ChoosingAPointOrARefusal) {
  struct Case {
    DWORD flags;
    const char* no;
    int row;
    int result;
    DWORD addrIndex;      // 0: none, 3/5/6
    const char* message;  // UTF-8, shown on a refusal
  } cases[] = {
      {ZASEL_AUTOSTART, "3*5", 0, 1, 3, ""},
      {ZASEL_AUTOSTART, "5*6", 1, 1, 6, ""},
      {ZASEL_AUTOSTART | ZASEL_REFUSEUNUSED, "3*5", 1, 0, 0, "未使用Noは選択できません。"},
      {ZASEL_AUTOSTART | ZASEL_REFUSEEDIT, "6", 0, 0, 0, "選択された測点は編集が許可されていません。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.no);
    // The log outlives a single run; uncleared, a refusal shown in one case would count for the
    // next.
    svy::ClearShownLog();
    SvyZaSelInfo info;
    info.dwFlag = c.flags;
    info.strNo = c.no;
    EXPECT_EQ(Run(info, c.row, IDOK), c.result);
    const DWORD want = c.addrIndex == 3 ? addr3 : c.addrIndex == 5 ? addr5 : c.addrIndex == 6 ? addr6 : SVYZA_NOADDR;
    EXPECT_EQ(info.dwRetAddr, want);
    bool shown = false;
    for (const svy::UiShown& s : svy::ShownLog()) {
      if (s.kind == svy::UiShown::MessageBox && s.text == S(c.message)) shown = true;
    }
    EXPECT_EQ(shown, *c.message != 0);
  }
}

TEST_F(ZaSelDlg, OptionsHideDisableAndRetitleControls) {
  struct Case {
    DWORD flags;
    int id;
    bool visible, enabled;
    const char* text;  // UTF-8, null: not checked
  } cases[] = {
      {ZASEL_NOSEARCH, 10091, false, true, nullptr},  {ZASEL_NOSEARCH, 10094, false, true, nullptr},
      {ZASEL_NONO, 10091, true, false, nullptr},      {ZASEL_NONO, 10092, true, true, nullptr},
      {ZASEL_NONAME, 10092, true, false, nullptr},    {ZASEL_BROWSE, IDOK, false, false, nullptr},
      {ZASEL_BROWSE, IDCANCEL, true, true, "閉じる"}, {0, IDOK, true, false, "OK"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    SvyZaSelInfo info;
    info.dwFlag = c.flags;
    svy::UiDialog d;
    EXPECT_EQ(Run(info, -1, IDCANCEL, nullptr, &d), 0);
    const svy::UiControl* ctl = d.Find(c.id);
    ASSERT_TRUE(ctl);
    EXPECT_EQ(ctl->visible, c.visible);
    // The enabled state is compared for visible controls only, so the value in the table has no
    // effect where `visible` is false.
    if (c.visible) {
      EXPECT_EQ(ctl->enabled, c.enabled);
    }
    if (c.text) {
      EXPECT_EQ(ctl->text, S(c.text));
    }
    EXPECT_EQ(d.caption, S("座標の選択"));
  }
}

TEST_F(ZaSelDlg, AColumnSortsAscendingThenDescendingAndF8SkipsToTheNextUnusedNumber) {
  SvyZaSelInfo info;
  info.dwFlag = ZASEL_AUTOSTART;
  info.strNo = "3*6";
  std::vector<std::vector<std::string>> up, down;
  svy::ScriptedResponder user;
  user.Dialog(10047).Do([&](svy::UserHand& hand, const svy::UiDialog&) {
    hand.WaitUntil([&] { return !hand.Look().Find(10096)->enabled; }, 10000);
    hand.ClickHeader(10090, 1);
    up = hand.Look().Find(10090)->rows;
    hand.ClickHeader(10090, 1);
    down = hand.Look().Find(10090)->rows;
    // Back to number order, so that row 0 is number 3; in the descending name order it would be 6.
    hand.ClickHeader(10090, 0);
    hand.ClickCell(10090, 0, 0, 0, svy::ListClick::Single);  // number 3
    hand.Key(VK_F8, true);                                   // the unused 4
    return true;
  });
  // A second turn on the same dialog: OK is pressed only after the steps above have returned, with
  // the unused 4 selected by F8.
  user.Dialog(10047).Click(IDOK);
  svy::ResponderScope scope(&user);
  ASSERT_EQ(sys->ZaSelectDialog(info, nullptr), 1);
  ASSERT_EQ(up.size(), 4u);
  // names: "" (the unused 4) before A3, B5, C6, and the reverse
  EXPECT_EQ(up[0][0], "4");
  EXPECT_EQ(up[1][1], "A3");
  EXPECT_EQ(up[3][1], "C6");
  EXPECT_EQ(down[0][1], "C6");
  EXPECT_EQ(down[3][0], "4");
  EXPECT_EQ(info.dwRetNo, 4u);
  EXPECT_EQ(info.dwRetAddr, SVYZA_NOADDR);
}

// The tool bar's buttons and the status bar's panes as the user sees them.
std::vector<std::string> Lines(const svy::UiDialog& d, int id) {
  const svy::UiControl* c = d.Find(id);
  return c ? c->lines : std::vector<std::string>{"missing"};
}

TEST_F(ZaSelDlg, TheBarsShowTheCountsTheStateAndTheShowUnusedSwitch) {
  SvyZaSelInfo info;
  info.dwFlag = ZASEL_AUTOSTART;
  info.strNo = "3*5";
  svy::UiDialog before, searched, hidden;
  std::vector<std::vector<std::string>> rowsHidden;
  svy::ScriptedResponder user;
  user.Dialog(10047).Do([&](svy::UserHand& hand, const svy::UiDialog& d) {
    before = d;
    hand.WaitUntil([&] { return !hand.Look().Find(10096)->enabled; }, 10000);
    hand.Wait(1);
    searched = hand.Look();
    // off: the search runs again without the unused numbers
    hand.ClickToolBar(AFX_IDW_TOOLBAR, 10106);
    hand.WaitUntil([&] { return !hand.Look().Find(10096)->enabled; }, 10000);
    hand.Wait(1);
    hidden = hand.Look();
    rowsHidden = hidden.Find(10090)->rows;
    return true;
  });
  user.Dialog(10047).Click(IDCANCEL);
  svy::ResponderScope scope(&user);
  EXPECT_EQ(sys->ZaSelectDialog(info, nullptr), 0);
  // The streamed text is evaluated only when the check fails, so the first problem is never read
  // from an empty list.
  EXPECT_TRUE(user.Problems().empty()) << user.Problems()[0];

  // the search may have started already: only the panes are certain
  EXPECT_EQ(Lines(before, AFX_IDW_STATUS_BAR).size(), 3u);
  // Of the numbers 3 to 5, two are points and one is unused, hence the counts 2 and 1.
  EXPECT_EQ(Lines(searched, AFX_IDW_STATUS_BAR),
            (std::vector<std::string>{"pane 0 \"\"", "pane 1 \"" + S("測点数:2") + "\"",
                                      "pane 2 \"" + S("未使用No数:1") + "\""}));
  EXPECT_EQ(Lines(searched, AFX_IDW_TOOLBAR),
            (std::vector<std::string>{"button 10106 enabled checked", "button 10101 enabled", "button 10103 enabled",
                                      "button 10104 enabled", "button 10105 enabled"}));
  ASSERT_EQ(rowsHidden.size(), 2u);
  EXPECT_EQ(rowsHidden[1][1], "B5");
  // With the switch off, 10106 loses its check and 10104 and 10105 are disabled, as the list then
  // holds no unused number.
  EXPECT_EQ(Lines(hidden, AFX_IDW_TOOLBAR),
            (std::vector<std::string>{"button 10106 enabled", "button 10101 enabled", "button 10103 enabled",
                                      "button 10104 disabled", "button 10105 disabled"}));
  EXPECT_EQ(Lines(hidden, AFX_IDW_STATUS_BAR)[2], "pane 2 \"" + S("未使用No数:0") + "\"");
}

// ZASEL_NOUNUSED drops the third pane, the one counting unused numbers, so two remain.
TEST_F(ZaSelDlg, WithoutUnusedNumbersThereIsNoToolBarAndNoUnusedPane) {
  SvyZaSelInfo info;
  info.dwFlag = ZASEL_NOUNUSED;
  svy::UiDialog d;
  EXPECT_EQ(Run(info, -1, IDCANCEL, nullptr, &d), 0);
  EXPECT_EQ(d.Find(AFX_IDW_TOOLBAR), nullptr);
  EXPECT_EQ(Lines(d, AFX_IDW_STATUS_BAR).size(), 2u);
}

TEST_F(ZaSelDlg, TheBarsTakeTheirRoomAboveAndBelowTheControls) {
  // the template's list as laid out without bars, against the dialog with them
  SvyZaSelInfo plain, barred;
  plain.dwFlag = ZASEL_NOUNUSED;
  CRect listPlain, listBarred, dlgPlain, dlgBarred, tool, status;
  // The order matters: both passes write `status`, and the checks below need the value from the
  // barred dialog, which runs last. `tool` is written only by that pass, as the plain dialog has
  // no tool bar.
  for (SvyZaSelInfo* info : {&plain, &barred}) {
    svy::ScriptedResponder user;
    user.Dialog(10047).Do([&](svy::UserHand& hand, const svy::UiDialog&) {
      CWnd* dlg = CWnd::FromHandle(hand.Dialog());
      CRect l;
      // Window rectangles are in screen coordinates; converting them to the dialog's client area
      // makes the two runs comparable wherever each dialog opened.
      dlg->GetDlgItem(10090)->GetWindowRect(&l);
      dlg->ScreenToClient(&l);
      CRect w;
      dlg->GetWindowRect(&w);
      (info == &plain ? listPlain : listBarred) = l;
      (info == &plain ? dlgPlain : dlgBarred) = w;
      if (CWnd* t = dlg->GetDlgItem(AFX_IDW_TOOLBAR)) t->GetWindowRect(&tool), dlg->ScreenToClient(&tool);
      if (CWnd* s = dlg->GetDlgItem(AFX_IDW_STATUS_BAR)) s->GetWindowRect(&status), dlg->ScreenToClient(&status);
      return true;
    });
    user.Dialog(10047).Click(IDCANCEL);
    svy::ResponderScope scope(&user);
    sys->ZaSelectDialog(*info, nullptr);
  }
  // With a height of 0 the two sums below would hold even if nothing had moved.
  ASSERT_GT(tool.Height(), 0);
  EXPECT_EQ(tool.top, 0);
  EXPECT_EQ(listBarred.top, listPlain.top + tool.Height());
  // Both dialogs have a status bar, so its height cancels out and the tool bar alone accounts for
  // the difference.
  EXPECT_EQ(dlgBarred.Height(), dlgPlain.Height() + tool.Height());
  EXPECT_GT(status.Height(), 0);
  EXPECT_GE(status.top, listBarred.bottom);
}

}  // namespace
