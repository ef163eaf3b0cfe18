// The binder's point services: the entry dialog for new and existing points, the choice
// among namesakes and the point for a typed identifier, with the dialogs they open.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "datamodel/SvyNoNameMgr.h"
#include "documents/SvyModule.h"
#include "frame/CZaSameDlg.h"
#include "tests/datamodel/BinderFixture.h"
#include "tests/frame/ModuleStart.h"
#include "win32/Mbcs.h"
#include "win32/Module.h"
#include "win32/ScriptedResponder.h"
#include "zadb/CSvyZaDB.h"

namespace {

std::string S(const char* utf8) { return svy::Utf8ToCp932(utf8); }

class ZaServices : public svytest::BinderTest {
 protected:
  void SetUp() override {
    BinderTest::SetUp();
    sys = Open();
    ASSERT_NE(sys, nullptr);
    module = std::make_unique<svytest::ModuleStart>();
    ASSERT_TRUE(module->Attached());
    db = std::make_unique<CSvyZaDB>(sys->GetZaDBHandle());
    // A 1; B 2 and B 3 namesakes; D 4, D 5 and D 6 three of a name; T 8 in the trash
    a = Add(1, "A"), b2 = Add(2, "B"), b3 = Add(3, "B");
    for (DWORD no : {4, 5, 6}) d.push_back(Add(no, "D"));
    trashed = Add(8, "T");
    ASSERT_TRUE(db->ToTrashCan(trashed));
    ASSERT_TRUE(CreateOwner());
    svy::ClearShownLog();
  }
  void TearDown() override {
    owner.DestroyWindow();
    db.reset();
    module.reset();
    Close();
    BinderTest::TearDown();
  }
  bool CreateOwner() { return owner.CreateEx(0, nullptr, "owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr); }
  DWORD Add(DWORD no, const char* name) {
    SvyZaRec r;
    r.No(no);
    r.Name(name);
    r.XY(no * 10.0, no * 20.0);
    return db->Append(r);
  }
  void Mode(WORD mode) { sys->GetSvyNoNameMng()->ZaSetIdMode(0, mode); }
  // the templates of the dialogs shown since the log was cleared
  static std::vector<UINT> Dialogs() {
    std::vector<UINT> out;
    for (const svy::UiShown& s : svy::ShownLog())
      if (s.kind == svy::UiShown::Dialog) out.push_back(s.type);
    return out;
  }
  DWORD Count() const { return db->GetCnt(); }

  std::unique_ptr<svytest::ModuleStart> module;
  TrelkSvySysData* sys = nullptr;
  std::unique_ptr<CSvyZaDB> db;
  CWnd owner;
  DWORD a = 0, b2 = 0, b3 = 0, trashed = 0;
  std::vector<DWORD> d;
};

TEST_F(ZaServices, TypedTextWithoutAWindowGivesOrMakesThePoint) {
  struct Case {
    WORD mode;
    const char* text;  // UTF-8; "#a" stands for point A's address
    int allow;
    int want;             // address of: 1 A, 2 the first B, 0 none (8 is a trashed point's), -1 a new point
    const char* newName;  // UTF-8, of the new point
    DWORD newNo;          // of the new point, 0: not checked
  } cases[] = {
      {1, "", 0, 0, nullptr, 0},    {1, "", 1, -1, "", 0},       {1, "2", 0, 2, nullptr, 0},
      {1, "9", 0, -1, "", 9},       {1, "#a", 0, 1, nullptr, 0}, {1, "#999", 0, 0, nullptr, 0},
      {2, "A", 0, 1, nullptr, 0},   {2, "B", 0, 2, nullptr, 0},  {2, " B ", 0, 2, nullptr, 0},
      {2, "C", 0, 0, nullptr, 0},   {2, "C", 1, -1, "C", 0},     {2, "#a", 0, 1, nullptr, 0},
      {2, "Ａ", 0, 1, nullptr, 0},  {3, "2", 0, 2, nullptr, 0},  {3, "17:Z", 0, -1, "Z", 17},
      {3, "1:A", 0, 1, nullptr, 0}, {3, "", 0, 0, nullptr, 0},   {2, "#", 1, 0, nullptr, 0},
      {3, "8:X", 0, 0, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " " + c.text + " " + std::to_string(c.allow));
    Mode(c.mode);
    std::string text = c.text == std::string("#a") ? "#" + std::to_string(a) : S(c.text);
    const DWORD before = Count();
    svy::ScriptedResponder user;
    user.Button(IDOK);  // a refusal of the check is told
    svy::ResponderScope scope(&user);
    const DWORD got = sys->ZaGetAddrFromInputNoName(text.c_str(), nullptr, c.allow, 0);
    if (c.want == -1) {
      ASSERT_NE(got, SVYZA_NOADDR);
      EXPECT_EQ(Count(), before + 1);
      SvyZaRec r;
      ASSERT_TRUE(db->GetRec(got, r));
      EXPECT_EQ(std::string(r.Name()), S(c.newName));
      EXPECT_NE(r.No(), 0u);
      if (c.newNo) {
        EXPECT_EQ(r.No(), c.newNo);
      }
      EXPECT_TRUE(db->ToTrashCan(got));  // out of the next cases' way
    } else {
      EXPECT_EQ(got, c.want == 1 ? a : c.want == 2 ? b2 : SVYZA_NOADDR);
      EXPECT_EQ(Count(), before);
    }
    EXPECT_TRUE(Dialogs().empty());
  }
}

TEST_F(ZaServices, WithAWindowNamesakesAreChosenAndNewPointsCompletedInTheDialogs) {
  Mode(2);
  {
    // the namesakes of the name as split from the text, not the text with its blanks
    svy::ScriptedResponder user;
    user.Dialog(CZaSameDlg::IDD).Do([](svy::UserHand& h, const svy::UiDialog&) {
      return h.ClickCell(9000, 1, 0, 0, svy::ListClick::Single);
    });
    user.Dialog(CZaSameDlg::IDD).Click(IDOK);
    svy::ResponderScope scope(&user);
    EXPECT_EQ(sys->ZaGetAddrFromInputNoName(S("　B ").c_str(), &owner, 0, 0), b3);
  }
  // a new name: the entry dialog with the name, OK stores it
  svy::ClearShownLog();
  std::string shownName;
  {
    svy::ScriptedResponder user;
    user.Dialog(10074).Do([&](svy::UserHand&, const svy::UiDialog& dlg) {
      shownName = dlg.Find(9002)->text;
      return true;
    });
    user.Dialog(10074).Click(IDOK);
    svy::ResponderScope scope(&user);
    const DWORD made = sys->ZaGetAddrFromInputNoName("NEW", &owner, 1, 0);
    ASSERT_NE(made, SVYZA_NOADDR);
    SvyZaRec r;
    ASSERT_TRUE(db->GetRec(made, r));
    EXPECT_EQ(std::string(r.Name()), "NEW");
  }
  EXPECT_EQ(shownName, "NEW");
  // cancelled: no point
  {
    svy::ScriptedResponder user;
    user.Dialog(10074).Click(IDCANCEL);
    svy::ResponderScope scope(&user);
    const DWORD before = Count();
    EXPECT_EQ(sys->ZaGetAddrFromInputNoName("NEW2", &owner, 1, 0), SVYZA_NOADDR);
    EXPECT_EQ(Count(), before);
  }
}

TEST_F(ZaServices, SameNameCountsAsFarAsItsThreshold) {
  struct Case {
    const char* name;
    int minCount;
    bool dialog;
    int want;  // 1 A, 2 the first B, 0 none
  } cases[] = {
      {"A", 0, true, 0}, {"A", 2, false, 1}, {"B", 2, true, 0},  {"B", 3, false, 0},
      {"D", 3, true, 0}, {"C", 2, false, 0}, {"C", 1, false, 0}, {"A", 1, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.minCount));
    svy::ClearShownLog();
    svy::ScriptedResponder user;
    user.Dialog(CZaSameDlg::IDD).Click(IDCANCEL);
    svy::ResponderScope scope(&user);
    const DWORD got = sys->ZaSelectSameName(&owner, c.name, 0, c.minCount);
    EXPECT_EQ(got, c.want == 1 ? a : c.want == 2 ? b2 : SVYZA_NOADDR);
    EXPECT_EQ(Dialogs(), c.dialog ? std::vector<UINT>{CZaSameDlg::IDD} : std::vector<UINT>{});
  }
  // an address form: the point when valid, else none, never a dialog
  svy::ClearShownLog();
  EXPECT_EQ(sys->ZaSelectSameName(&owner, ("#" + std::to_string(b3)).c_str(), 0, 0), b3);
  EXPECT_EQ(sys->ZaSelectSameName(&owner, ("#" + std::to_string(trashed)).c_str(), 0, 0), SVYZA_NOADDR);
  EXPECT_EQ(sys->ZaSelectSameName(&owner, "#4000000", 0, 0), SVYZA_NOADDR);
  EXPECT_TRUE(Dialogs().empty());
}

TEST_F(ZaServices, EditingNoPointOpensNoDialog) {
  for (DWORD addr : {0ul, 0xFFFFFFFFul, (unsigned long)trashed, 4000000ul}) {
    SCOPED_TRACE(addr);
    EXPECT_EQ(sys->ZaEditPut(&owner, addr, nullptr, 0), 0);
  }
  EXPECT_TRUE(Dialogs().empty());
  // a real one: the dialog shows the point and OK stores the typed height
  svy::ScriptedResponder user;
  user.Dialog(10074).SetText(9006, "12.5").Click(IDOK);
  svy::ResponderScope scope(&user);
  EXPECT_EQ(sys->ZaEditPut(&owner, a, nullptr, 0), TRUE);
  SvyZaRec r;
  ASSERT_TRUE(db->GetRec(a, r));
  EXPECT_DOUBLE_EQ(r.Z(), 12.5);
  EXPECT_DOUBLE_EQ(r.X(), 10.0);
}

// The same-name dialog as the user sees it.
class ZaSame : public ZaServices {
 protected:
  // runs the dialog of a name; `act` works it
  DWORD Run(const char* name, DWORD bNew, const std::function<bool(svy::UserHand&)>& act, int* result = nullptr) {
    DWORD chosen = SVYZA_NOADDR;
    svy::ScriptedResponder user;
    user.Dialog(CZaSameDlg::IDD).Do([&](svy::UserHand& h, const svy::UiDialog&) { return act(h); });
    user.Dialog(CZaSameDlg::IDD).Click(IDCANCEL);
    svy::ResponderScope scope(&user);
    CZaSameDlg dlg(&owner, sys, db.get(), name, &chosen, bNew);
    const int r = (int)dlg.DoModal();
    if (result) *result = r;
    return chosen;
  }
};

TEST_F(ZaSame, ListsTheNamesakesInSearchOrderAndSortsByColumn) {
  std::string message;
  std::vector<std::vector<std::string>> rows, up, down, again;
  bool newShown = true;
  int result = 0;
  const DWORD chosen = Run(
      "D", 0,
      [&](svy::UserHand& h) {
        const svy::UiDialog look = h.Look();
        message = look.Find(9045)->text;
        newShown = look.Find(9044)->visible;
        rows = look.Find(9000)->rows;
        h.ClickHeader(9000, 0);
        up = h.Look().Find(9000)->rows;
        h.ClickHeader(9000, 0);
        down = h.Look().Find(9000)->rows;
        h.ClickHeader(9000, 0);
        again = h.Look().Find(9000)->rows;
        // the left button held, the right released: chosen as by Enter
        ::SendMessage(h.Dialog(), WM_RBUTTONUP, MK_LBUTTON, MAKELPARAM(2, 2));
        return true;
      },
      &result);
  EXPECT_EQ(message, S("名称[D]の測点が 3点あります。"));
  EXPECT_FALSE(newShown);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0][0], "4");
  EXPECT_EQ(rows[2][0], "6");
  EXPECT_EQ(rows[0][1].size(), 17u);  // yy/mm/dd hh:mm:ss
  auto numbers = [](const std::vector<std::vector<std::string>>& r) {
    std::string s;
    for (const auto& row : r) s += row[0];
    return s;
  };
  EXPECT_EQ(numbers(up), "456");
  EXPECT_EQ(numbers(down), "654");
  EXPECT_EQ(numbers(again), "456");
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(chosen, d[0]);  // the first item, selected at opening
}

TEST_F(ZaSame, NoNamesakeSaysSoAndANewPointCanStillBeMade) {
  std::string message;
  bool refusedOk = false, stayed = false;
  int result = 0;
  // the entry dialog cancelled first (the same-name dialog stays), then OK
  svy::ScriptedResponder user;
  user.Dialog(CZaSameDlg::IDD).Do([&](svy::UserHand& h, const svy::UiDialog& look) {
    message = look.Find(9045)->text;
    h.Click(IDOK);  // nothing to choose
    refusedOk = h.IsOpen();
    h.Click(9044);
    stayed = h.IsOpen();
    h.Click(9044);
    return true;
  });
  user.Dialog(10074).Click(IDCANCEL);
  user.Dialog(10074).Click(IDOK);
  svy::ResponderScope scope(&user);
  DWORD chosen = SVYZA_NOADDR;
  CZaSameDlg dlg(&owner, sys, db.get(), "Q", &chosen, 1);
  result = (int)dlg.DoModal();
  EXPECT_EQ(message, S("名称[Q]の測点はありません。"));
  EXPECT_TRUE(refusedOk);
  EXPECT_TRUE(stayed);
  EXPECT_EQ(result, IDOK);
  SvyZaRec r;
  ASSERT_TRUE(db->GetRec(chosen, r));
  EXPECT_EQ(std::string(r.Name()), "Q");
}

}  // namespace
