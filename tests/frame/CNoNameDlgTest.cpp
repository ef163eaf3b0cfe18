// The numbering defaults dialog: the tree of rules it shows, opening and closing its items
// by mouse and keys, the edits it refuses, and what OK and Cancel leave in the binder.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "datamodel/SvyNoNameMgr.h"
#include "datamodel/TrelkSvySysDB.h"
#include "documents/SubDataTestUtil.h"
#include "documents/SvyModule.h"
#include "frame/CNoNameDlg.h"
#include "partdb/CPartDB.h"
#include "partdb/PartData.h"
#include "suite/BcxGridHand.h"
#include "tests/datamodel/BinderFixture.h"
#include "tests/frame/ModuleStart.h"
#include "win32/Mbcs.h"
#include "win32/Module.h"
#include "win32/ScriptedResponder.h"
#include "zadb/CSvyZaDB.h"

namespace {

using svytest::Cp932Crlf;
using svytest::ReadBytes;
using svytest::WriteBytes;

std::string S(const char* utf8) { return svy::Utf8ToCp932(utf8); }
std::string U(const CString& s) { return svy::Cp932ToUtf8(s.GetString()); }

// A binder with the programs of two land groups, a reference-point group whose stakes
// (329) number on their own, a "TOP" group whose only program has a rule of its own, and
// a road group; points 5 and 6, part 3 of the stakes and part 4 of the boundaries.
class NoNameDlg : public svytest::BinderTest {
 protected:
  void SetUp() override {
    BinderTest::SetUp();
    AddProgram(101, "画地", "土地");
    AddProgram(102, "筆界", "土地");
    AddProgram(301, "多角", "基準点");
    AddProgram(329, "設置", "基準点");
    AddProgram(501, "杭", "TOP共通");
    AddProgram(1001, "道路", "道路");
    WriteBytes(BinderDef("SvyNoName.inf"), Cp932Crlf("V,2\nP, 501, 0, 1, \"杭&N\"\n"));
    sys = Open();
    ASSERT_NE(sys, nullptr);
    module = std::make_unique<svytest::ModuleStart>();
    ASSERT_TRUE(module->Attached());
    CSvyZaDB db(sys->GetZaDBHandle());
    for (DWORD no : {5, 6}) {
      SvyZaRec r;
      r.No(no);
      r.Name("P");
      r.XY(no * 1.0, no * 2.0);
      ASSERT_NE(db.Append(r), SVYZA_NOADDR);
    }
    AddPart(329, 3);
    AddPart(102, 4);
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    svy::ClearShownLog();
  }
  void TearDown() override {
    owner.DestroyWindow();
    module.reset();
    Close();
    BinderTest::TearDown();
  }
  void AddPart(WORD prg, DWORD no) {
    CPartDB db(sys->GetPartDBHandle(), prg);
    PartData d(prg);
    d.SetName("x");
    DWORD rec = db.Append(d);
    ASSERT_NE(rec, PARTDB_NOREC);
    ASSERT_TRUE(db.SetPartCode(rec, no));
  }
  // The rows as texts indented by two blanks a level, " -" after an expanded item.
  static std::vector<std::string> Rows(const CNoNameDlg& dlg) {
    std::vector<std::string> out;
    for (int i = 0; i < dlg.GetRowItemCount(); ++i) {
      const CNoNameDlg::ITEM* item = dlg.GetRowItem(i);
      out.push_back(std::string(2 * dlg.GetItemLevel(item), ' ') + U(dlg.GetItemText(item)) +
                    (dlg.IsExpanded(item) ? " -" : ""));
    }
    return out;
  }
  static HWND Grid(svy::UserHand& h) { return ::GetDlgItem(h.Dialog(), CNoNameDlg::IDC_GRID); }
  static std::vector<std::string> Boxes() {
    std::vector<std::string> out;
    for (const svy::UiShown& s : svy::ShownLog())
      if (s.kind == svy::UiShown::MessageBox) out.push_back(s.text);
    return out;
  }
  TrelkSvySysData* sys = nullptr;
  std::unique_ptr<svytest::ModuleStart> module;
  CWnd owner;
};

TEST_F(NoNameDlg, TheTreeOpensAndClosesByClicksAndKeys) {
  CNoNameDlg dlg(sys->GetSvyNoNameMng(), &owner);
  std::vector<std::vector<std::string>> seen;
  svy::ScriptedResponder user;
  user.Dialog(CNoNameDlg::IDD).Do([&](svy::UserHand& h, const svy::UiDialog&) {
    seen.push_back(Rows(dlg));
    HWND grid = Grid(h);
    CBcxGridCtrl* g = CBcxGridCtrl::FromGridHandle(grid);
    // a press on the reference-point group's box opens it
    CRect box, icon, text;
    EXPECT_TRUE(dlg.GetItemParts(6, box, icon, text));
    ::SendMessage(grid, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(box.CenterPoint().x, box.CenterPoint().y));
    ::SendMessage(grid, WM_LBUTTONUP, 0, MAKELPARAM(box.CenterPoint().x, box.CenterPoint().y));
    seen.push_back(Rows(dlg));
    // a single press on the text does nothing, a double click there closes "【パート】"
    EXPECT_TRUE(dlg.GetItemParts(4, box, icon, text));
    LPARAM at = MAKELPARAM(text.left + 2, text.CenterPoint().y);
    ::SendMessage(grid, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessage(grid, WM_LBUTTONUP, 0, at);
    seen.push_back(Rows(dlg));
    ::SendMessage(grid, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    ::SendMessage(grid, WM_LBUTTONUP, 0, at);
    seen.push_back(Rows(dlg));
    // keys on the focused item: Right opens it again with its groups as they were, the
    // keypad's subtract closes, multiply opens everything below, Left on "測点" (no
    // children) moves on as the grid's own key
    EXPECT_EQ(g->GetFocusCell().row, 4);
    h.Focus(CNoNameDlg::IDC_GRID);
    h.Key(VK_RIGHT);
    seen.push_back(Rows(dlg));
    EXPECT_EQ(g->GetFocusCell().row, 4) << "the focus stays on its item";
    h.Key(VK_SUBTRACT);
    seen.push_back(Rows(dlg));
    h.Key(VK_MULTIPLY);
    seen.push_back(Rows(dlg));
    svy::UserClickGridCell(grid, 2, 1, 0, svy::ListClick::Single);
    h.Key(VK_LEFT);
    seen.push_back(Rows(dlg));
    EXPECT_EQ(g->GetFocusCell().col, 0);
    svy::UserClickGridCell(grid, 1, 1, 0, svy::ListClick::Single);
    h.Key(VK_LEFT);
    seen.push_back(Rows(dlg));
    return false;  // cancelled
  });
  svy::ResponderScope scope(&user);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  const std::vector<std::string> opened = {
      "【座標】 -", "  測点", "  計算点", "【パート】 -", "  [土地グループ]", "  [基準点グループ]", "  [道路グループ]"};
  const std::vector<std::string> reference = {"【座標】 -",   "  測点",           "  計算点",
                                              "【パート】 -", "  [土地グループ]", "  [基準点グループ] -",
                                              "    設置",     "    杭",           "  [道路グループ]"};
  const std::vector<std::string> closed = {"【座標】 -", "  測点", "  計算点", "【パート】"};
  ASSERT_EQ(seen.size(), 9u);
  // the "TOP" group has no row: its program with a rule joins the group before it; the
  // programs without a rule of their own have no rows
  EXPECT_EQ(seen[0], opened);
  EXPECT_EQ(seen[1], reference);
  EXPECT_EQ(seen[2], reference);
  EXPECT_EQ(seen[3], closed);
  EXPECT_EQ(seen[4], reference);
  EXPECT_EQ(seen[5], closed);
  EXPECT_EQ(seen[6], reference);
  EXPECT_EQ(seen[7], reference);
  std::vector<std::string> zahyoClosed = reference;
  zahyoClosed.erase(zahyoClosed.begin(), zahyoClosed.begin() + 3);
  zahyoClosed.insert(zahyoClosed.begin(), "【座標】");
  EXPECT_EQ(seen[8], zahyoClosed);
}

TEST_F(NoNameDlg, EditsAreRefusedWithTheirReasonsAndOKHandsTheRulesToTheBinder) {
  SvyNoNameMgr* mgr = sys->GetSvyNoNameMng();
  CNoNameDlg dlg(mgr, &owner);
  struct Edit {
    int row, col;
    const char* text;
    const char* refusal;  // null: stored
    const char* shown;    // the cell's text after
  } edits[] = {
      {2, 1, "5", "座標No[5] は既に使用されています。", "1"},
      {2, 1, "0", "座標Noに[0] は指定できません。", "1"},
      {2, 1, "12a", "座標Noに[12a] は指定できません。", "1"},
      {2, 1, "99999999999999999999", "座標Noに[99999999999999999999] は指定できません。", "1"},
      {2, 1, "2147483648", "座標Noに[2147483648] は指定できません。", "1"},
      {2, 1, " 7 ", nullptr, "7"},
      {3, 2, "K&P", "座標の名称にマクロ\"&P\"は使えません。", "&N"},
      {3, 2, "K_1", "名称には次の文字は使えません。\n\n*?/_#", "&N"},
      {3, 2, "ダ&N", nullptr, "ダ&N"},  // its trail byte is no '_'
      {7, 1, "3", "プログラム[設置]のパートNo[3] は既に使用されています。", "1"},
      {7, 2, "&P&P", "マクロ\"&P\"が複数指定されています。", "設置-&N"},
      {7, 2, "&N-&N", "マクロ\"&N\"が複数指定されています。", "設置-&N"},
      {7, 2, "&P-&N", nullptr, "&P-&N"},
      {5, 1, "4", "パートNo[4] は既に使用されています。", "1"},
      {5, 1, "0", "パートNoに[0] は指定できません。", "1"},
      {6, 1, "3", nullptr, "3"},  // the stakes number on their own: their part 3 is no conflict
  };
  std::vector<std::string> problems;
  svy::ScriptedResponder user;
  user.Dialog(CNoNameDlg::IDD).Do([&](svy::UserHand& h, const svy::UiDialog&) {
    HWND grid = Grid(h);
    CBcxGridCtrl* g = CBcxGridCtrl::FromGridHandle(grid);
    dlg.ExpandItem(dlg.GetRowItem(5), TVE_EXPAND);  // the stakes' and the TOP program's rows
    for (const Edit& e : edits) {
      svy::ClearShownLog();
      if (!svy::UserEditGridCell(grid, e.row, e.col, S(e.text), VK_RETURN)) problems.push_back(e.text);
      h.Pump();
      std::vector<std::string> boxes = Boxes();
      std::vector<std::string> want;
      if (e.refusal) want.push_back(S(e.refusal));
      if (boxes != want) problems.push_back(std::string(e.text) + ": message");
      if (U(g->GetDisplayText(e.row, e.col)) != e.shown) problems.push_back(std::string(e.text) + ": shown");
    }
    // headings take no edit; the mode list offers the four modes with the current one
    EXPECT_FALSE(svy::UserEditGridCell(grid, 1, 1, "9", VK_RETURN));
    EXPECT_TRUE(g->BeginEdit(CBgvCell(8, 3)));
    if (CListBox* list = g->GetDropDownListBox()) {
      EXPECT_EQ(list->GetCount(), 4);
      CString item;
      list->GetText(1, item);
      EXPECT_EQ(U(item), "1:Ｎｏ入力");
      EXPECT_EQ(list->GetCurSel(), 0);
      g->ChooseListItem(-1);
    } else {
      ADD_FAILURE() << "no list";
    }
    EXPECT_TRUE(svy::UserChooseGridItem(grid, 2, 3, 2));
    EXPECT_TRUE(svy::UserChooseGridItem(grid, 8, 3, 3));
    h.Pump();
    EXPECT_EQ(U(g->GetDisplayText(2, 3)), "名称入力");
    EXPECT_EQ(U(g->GetDisplayText(8, 3)), "Ｎｏ名称入力");
    EXPECT_EQ(U(g->GetDisplayText(1, 1)), "");
    EXPECT_EQ(U(g->GetDisplayText(1, 0)), "【座標】");
    // nothing reaches the binder before OK
    EXPECT_EQ(mgr->GetZhyInfomation(0)->m_ulNextNo, 1u);
    h.Click(IDOK);
    return true;
  });
  svy::ResponderScope scope(&user);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(problems, std::vector<std::string>{});
  EXPECT_EQ(mgr->GetZhyInfomation(0)->m_ulNextNo, 7u);
  EXPECT_EQ(mgr->GetZhyInfomation(0)->m_wIdMode, 2);
  // the binder's save writes the rules as the file's lines say
  ASSERT_TRUE(sys->GetSysDB()->Save());
  const std::string want = Cp932Crlf(
      "// 座標\nV,2\n// 座標\n"
      "Z, 0, 2, 7, \"&N\"\t// 測点\n"
      "Z, 1, 0, 1, \"ダ&N\"\t// 計算点\n"
      "\n// パート\n"
      "G, \"土地\", 0, 1, \"&P[&N]\"\n"
      "G, \"基準点\", 0, 3, \"&P[&N]\"\n"
      "\tP, 329, 0, 1, \"&P-&N\"\t// 設置\n"
      "G, \"TOP共通\", 0, 1, \"&P[&N]\"\n"
      "\tP, 501, 3, 1, \"杭&N\"\t// 杭\n"
      "G, \"道路\", 0, 1, \"&P[&N]\"\n");
  EXPECT_EQ(ReadBytes(BinderDef("SvyNoName.inf")), want);
}

TEST_F(NoNameDlg, CancelLeavesTheRulesAsTheyWere) {
  SvyNoNameMgr* mgr = sys->GetSvyNoNameMng();
  ASSERT_TRUE(sys->GetSysDB()->Save());
  const std::string before = ReadBytes(BinderDef("SvyNoName.inf"));
  svy::ScriptedResponder user;
  user.Dialog(CNoNameDlg::IDD).Do([&](svy::UserHand& h, const svy::UiDialog&) {
    EXPECT_TRUE(svy::UserEditGridCell(Grid(h), 2, 1, "9", VK_RETURN));
    EXPECT_TRUE(svy::UserChooseGridItem(Grid(h), 3, 3, 1));
    h.Click(IDCANCEL);
    return true;
  });
  svy::ResponderScope scope(&user);
  EXPECT_EQ(sys->ConfigureNoName(&owner), 0);
  EXPECT_EQ(mgr->GetZhyInfomation(0)->m_ulNextNo, 1u);
  EXPECT_EQ(mgr->GetZhyInfomation(1)->m_wIdMode, 0);
  ASSERT_TRUE(sys->GetSysDB()->Save());
  EXPECT_EQ(ReadBytes(BinderDef("SvyNoName.inf")), before);
}

// The binder with a part document active in the survey frame.
class NoNameHelp : public subdatatest::SubDataTest {
 protected:
  void SetUp() override {
    SubDataTest::SetUp();
    module = std::make_unique<svytest::ModuleStart>();
    ASSERT_TRUE(module->Attached());
  }
  void TearDown() override {
    SubDataTest::TearDown();
    module.reset();
  }
  std::unique_ptr<svytest::ModuleStart> module;
};

TEST_F(NoNameHelp, TheDefaultNameHelpHoldsWhileTheDialogIsOpenAndOKMarksThePartDocument) {
  CVSvyPartDocument* part = NewPart();
  ASSERT_NE(part, nullptr);
  app->SetCurPartDocument(part);
  part->SetModifiedFlag(FALSE);
  auto* sys = static_cast<TrelkSvySysData*>(app->GetPartSysData(3));
  for (int button : {IDCANCEL, IDOK}) {
    UINT during = 99;
    svy::ScriptedResponder user;
    user.Dialog(CNoNameDlg::IDD).Do([&](svy::UserHand& h, const svy::UiDialog&) {
      during = part->GetHelpContext();
      h.Click(button);
      return true;
    });
    svy::ResponderScope scope(&user);
    EXPECT_EQ(sys->ConfigureNoName(frame), button == IDOK ? 1 : 0);
    EXPECT_EQ(during, 1u) << "entry 1 of the module's help table";
    EXPECT_EQ(part->GetHelpContext(), 0u) << "popped again";
    EXPECT_EQ(part->IsModified(), button == IDOK);
  }
}

}  // namespace
