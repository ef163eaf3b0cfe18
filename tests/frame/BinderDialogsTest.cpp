// The binder's small dialogs: coordinate system, new layer division, extension library and
// message-sheet properties.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <memory>
#include <string>

#include "datamodel/TrelkSvySysDB.h"
#include "documents/SubDataTestUtil.h"
#include "documents/SvyModule.h"
#include "frame/CNewDivisionDlg.h"
#include "frame/CSelDlg.h"
#include "frame/CZKeiDlg.h"
#include "frame/MsgPrpDlg.h"
#include "suite/TrelkIni.h"
#include "tests/frame/ModuleStart.h"
#include "win32/Mbcs.h"
#include "win32/Module.h"
#include "win32/OsPath.h"
#include "win32/ScriptedResponder.h"

namespace {

// The dialogs hold their text in code page 932 while these sources are UTF-8, so expected texts
// are converted before they are compared.
std::string S(const char* utf8) { return svy::Utf8ToCp932(utf8); }

class BinderDialogs : public subdatatest::SubDataTest {
 protected:
  void SetUp() override {
    SubDataTest::SetUp();
    module = std::make_unique<svytest::ModuleStart>();
    ASSERT_TRUE(module->Attached());
    // MessageBoxes counts from here on, so boxes logged by earlier tests must not remain.
    svy::ClearShownLog();
  }
  void TearDown() override {
    SubDataTest::TearDown();
    module.reset();
  }
  static int MessageBoxes() {
    int n = 0;
    for (const svy::UiShown& s : svy::ShownLog()) n += s.kind == svy::UiShown::MessageBox;
    return n;
  }
  std::unique_ptr<svytest::ModuleStart> module;
};

// List item i stands for system i + 1, so 9 opens on item 8 and item 18 gives 19. Numbers outside
// the list, such as 0 and 30, open on item 0, and OK then stores 1 unless another item is picked.
// Button 10066 applies the choice like OK but also sets the default flag to 1.
TEST_F(BinderDialogs, TheCoordinateSystemIsAppliedAfterItsQuestion) {
  struct Case {
    unsigned char number;
    int button;  // IDOK or 10066
    int pick;    // the item chosen, -1: none
    int curSel;  // as opened
    unsigned char want;
    int wantDefault;
  } cases[] = {{0, IDOK, -1, 0, 1, 0}, {9, 10066, -1, 8, 9, 1}, {30, IDOK, 18, 0, 19, 0}, {5, IDOK, 0, 4, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    unsigned char number = c.number;
    int def = -1;
    int opened = -2;
    bool stayed = false;
    svy::ScriptedResponder user;
    // The button is clicked twice. The first question is answered with cancel and must leave the
    // dialog open; the second is answered with OK and closes it. The two answers queued below are
    // used in that order.
    user.Dialog(CZKeiDlg::IDD).Do([&](svy::UserHand& h, const svy::UiDialog& d) {
      opened = d.Find(10065)->curSel;
      if (c.pick >= 0) h.Select(10065, c.pick);
      h.Click(c.button);  // the question cancelled: the dialog stays
      stayed = h.IsOpen();
      h.Click(c.button);
      return true;
    });
    user.Button(IDCANCEL);
    user.Button(IDOK);
    svy::ResponderScope scope(&user);
    CZKeiDlg dlg(&number, &def, frame);
    // The result is IDOK for button 10066 too, so a caller tells the two apart by the default flag
    // alone.
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(opened, c.curSel);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(number, c.want);
    EXPECT_EQ(def, c.wantDefault);
    const std::vector<svy::UiShown> log = svy::ShownLog();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log.back().text, c.button == IDOK ? S("設定された内容を適用します。\nよろしいですか？")
                                                : S("設定された内容を適用し、新規バインダー作成時のデフォルトとします。"
                                                    "\nよろしいですか？"));
    // The next round looks at the size and the last entry of the log, so this round's entries must
    // go.
    svy::ClearShownLog();
  }
  EXPECT_EQ(std::string(CZKeiDlg::SystemText(9)), S("第 9系：東京.福島.栃木.茨城.埼玉.千葉.群馬.神奈川"));
  EXPECT_EQ(std::string(CZKeiDlg::SystemText(19)), S("第19系：東京都(南鳥島)"));
}

TEST_F(BinderDialogs, TheBinderStoresTheChosenSystemAndItsViewsAreDrawnAgain) {
  CVSvyCadDocument* cad = NewCad();
  ASSERT_NE(cad, nullptr);
  POSITION pos = nullptr;
  auto* view = dynamic_cast<subdatatest::CountingView*>(cad->_GetFirstView(pos));
  ASSERT_NE(view, nullptr);
  auto* sys = static_cast<TrelkSvySysData*>(app->GetPartSysData(3));
  auto* db = dynamic_cast<TrelkSvySysDB*>(sys->GetSysDB());
  ASSERT_NE(db, nullptr);
  for (int button : {IDOK, 10066, IDCANCEL}) {
    SCOPED_TRACE(button);
    // With TRUE the call addresses the default for new binders, with FALSE the value of the
    // current one. Setting the default to 9 each round shows which button changes it: item 2 is
    // system 3, OK leaves the default at 9 and 10066 makes it 3.
    sys->WriteSvySysDBValue(TRUE, "ZKEI", "9");
    const int redraws = view->redraws;
    svy::ScriptedResponder user;
    user.Dialog(CZKeiDlg::IDD).Select(10065, 2).Click(button);
    // Cancel closes the dialog without a question, so no answer is queued for it.
    if (button != IDCANCEL) user.Button(IDOK);
    svy::ResponderScope scope(&user);
    EXPECT_EQ(db->DispZKeiDlg(frame), button != IDCANCEL);
    if (button == IDCANCEL) {
      EXPECT_EQ(view->redraws, redraws);
      continue;
    }
    EXPECT_EQ(db->GetCurZKEI(), 3);
    EXPECT_EQ(sys->ReadSvySysDBValue(FALSE, "ZKEI", 0), 3u);
    EXPECT_EQ(sys->ReadSvySysDBValue(TRUE, "ZKEI", 0), button == 10066 ? 3u : 9u);
    // Only a rise is required, not an exact number of redraws.
    EXPECT_GT(view->redraws, redraws);
  }
}

TEST_F(BinderDialogs, ANewDivisionNeedsANameAndANumber) {
  struct Case {
    const char* no;
    const char* name;
    bool closes;
  } cases[] = {{"0", "A", false}, {"5", "", false}, {"", "A", false}, {"12", "A", true}, {"99999", "B", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.no) + "/" + c.name);
    // These starting values show that a cancelled dialog leaves the caller's number and name
    // alone.
    DWORD no = 7;
    CString name("old");
    bool open = false;
    svy::ScriptedResponder user;
    user.Dialog(CNewDivisionDlg::IDD).Do([&](svy::UserHand& h, const svy::UiDialog&) {
      h.SetText(10052, c.no);
      h.SetText(10053, c.name);
      h.Click(IDOK);
      open = h.IsOpen();
      return true;
    });
    // This turn is needed only by the rows whose input is refused: the dialog is still open after
    // OK and has to be cancelled for DoModal to return. In the accepted rows the dialog has closed
    // before it.
    user.Dialog(CNewDivisionDlg::IDD).Click(IDCANCEL);
    svy::ResponderScope scope(&user);
    CNewDivisionDlg dlg(frame, &no, &name);
    EXPECT_EQ(dlg.DoModal(), c.closes ? IDOK : IDCANCEL);
    EXPECT_EQ(open, !c.closes);
    // Bad input is refused silently: the dialog stays open and no message box appears.
    EXPECT_EQ(MessageBoxes(), 0);
    EXPECT_EQ(no, c.closes ? std::strtoul(c.no, nullptr, 10) : 7ul);
    EXPECT_EQ(std::string(name), c.closes ? c.name : "old");
  }
}

TEST_F(BinderDialogs, TheExtensionLibrariesOfTheProgramFolderAreListedByTitle) {
  const std::string folder = svy::ToOsPath(TrelkIni().GetTrelkPath(TRELKPATH_PROGRAM));
  std::filesystem::create_directories(folder + "/SvyExtFolder.Dll");  // a folder is no library
  // Only names that begin with SvyExt and end in .Dll belong in the list, so Other.Dll and
  // SvyExtNote.txt must be left out. The files hold a single x, which means that listing them
  // cannot depend on loading them.
  for (const char* f : {"SvyExtRoad.Dll", "SvyExtKouzu.Dll", "Other.Dll", "SvyExtNote.txt"})
    std::ofstream(folder + "/" + f) << "x";
  std::vector<std::string> items;
  CString result("none");
  svy::ScriptedResponder user;
  user.Dialog(CSelDlg::IDD).Do([&](svy::UserHand& h, const svy::UiDialog& d) {
    // The items are copied while the dialog is open, because its description is only at hand
    // inside this step.
    items = d.Find(10000)->items;
    return h.Select(10000, "SvyExtRoad");
  });
  // The first turn only selects; a second turn on the same dialog presses OK.
  user.Dialog(CSelDlg::IDD).Click(IDOK);
  svy::ResponderScope scope(&user);
  CSelDlg dlg(frame, &result);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  // The order in which the dialog lists the libraries is left open, so both sides are compared
  // sorted.
  std::sort(items.begin(), items.end());
  EXPECT_EQ(items, (std::vector<std::string>{"SvyExtKouzu", "SvyExtRoad"}));
  EXPECT_EQ(std::string(result), "SvyExtRoad");
}

TEST_F(BinderDialogs, TheSheetPropertiesShowTheirThreeLines) {
  for (bool close : {false, true}) {
    svy::UiDialog shown;
    svy::ScriptedResponder user;
    auto& turn = user.Dialog(MsgPrpDlg::IDD).Do([&](svy::UserHand&, const svy::UiDialog& d) {
      // The whole description is copied, as the lines are checked after the dialog has closed.
      shown = d;
      return true;
    });
    if (close) turn.Close();
    else turn.Click(IDOK);
    svy::ResponderScope scope(&user);
    // The converted strings live only until the end of this statement, before DoModal runs, so
    // their pointers are good only during construction.
    MsgPrpDlg dlg(frame, S("  作成日：2026/12/01").c_str(), S("  更新日：2026/12/27").c_str(),
                  S("バインダー単位").c_str());
    dlg.DoModal();
    EXPECT_EQ(shown.Find(10072)->text, S("  作成日：2026/12/01"));
    EXPECT_EQ(shown.Find(10073)->text, S("  更新日：2026/12/27"));
    EXPECT_EQ(shown.Find(10099)->text, S("バインダー単位"));
  }
}

}  // namespace
