/*
 * Takes the parcel list's extraction, search and property dialogs through scripted input. Do steps
 * in the script note or copy the state of the controls while a dialog is open; once it has closed,
 * the tests compare the conditions kept in the list or the records in the database. Parcels are
 * added before MakeList, and the property tests also select rows before the command. The Run
 * methods put the script in place, send the command and fail on answers that are left over or did
 * not fit.
 */
#include <gtest/gtest.h>

#include "frame/CKktPropDlg.h"
#include "frame/CVSvyKktListCtrl.h"
#include "frame/KktTestUtil.h"
#include "mfc/CTime.h"
#include "partdb/PartDbMng.h"

namespace {

using kkttest::KktBinder;

class KktDialogs : public KktBinder {
 protected:
  void Run(UINT id, svy::ScriptedResponder& user) {
    svy::ResponderScope scope(&user);
    Command(id);
    EXPECT_EQ(user.Remaining(), 0u) << id;
    EXPECT_TRUE(user.Problems().empty()) << (user.Problems().empty() ? "" : user.Problems()[0]);
  }
  // A control the dialog does not have counts as disabled.
  static bool Enabled(const svy::UiDialog& d, int id) { return d.Find(id) && d.Find(id)->enabled; }
};

TEST_F(KktDialogs, ExtractionOkNeedsASwitchAndTheLargeDistrictTakesTheSubDistrictWithIt) {
  Parcel("A", 1);
  MakeList();
  std::vector<std::string> seen;
  // Makes a script step that notes the state under a label. The label is copied into the inner
  // lambda because the parameter is gone by the time the script runs.
  auto look = [&](const char* what) {
    return [&, what](svy::UserHand&, const svy::UiDialog& d) {
      seen.push_back(std::string(what) + (Enabled(d, IDOK) ? " ok" : " -") + (Enabled(d, 10036) ? " koaza" : " -") +
                     (Enabled(d, 10037) ? " combo" : " -") + (d.Find(10036)->check ? " ticked" : " -"));
      return true;
    };
  };
  svy::ScriptedResponder user;
  user.Dialog(10002)
      .Do(look("open"))
      .Check(10025)
      .Do(look("oaza"))
      .Check(10036)
      .Do(look("koaza"))
      .Check(10025, false)
      .Do(look("no oaza"))
      .Click(IDCANCEL);
  Run(6250, user);
  // OK is off while no switch is ticked. 10025 opens 10036, which in turn opens the combo 10037;
  // clearing 10025 closes and unticks 10036 as well, so OK goes off again.
  EXPECT_EQ(seen, (std::vector<std::string>{"open - - - -", "oaza ok koaza - -", "koaza ok koaza combo ticked",
                                            "no oaza - - - -"}));
  EXPECT_FALSE(list->GetExtJkn()->AnySw());
  EXPECT_FALSE(list->IsExtract());
}

TEST_F(KktDialogs, ExtractionRangesAreCheckedOnlyWhileTheirSwitchIsOn) {
  Parcel("A", 1);
  MakeList();
  struct Case {
    int sw;  // the switch box ticked with the range
    const char* lo;
    const char* hi;
    const char* box;  // empty: stored
  } cases[] = {
      {10011, "10", "5", "画地Noの入力値が不正です。"},
      {10031, "20.5", "3", "公簿面積の入力値が不正です。"},
      {10009, "10", "5", ""},  // the No range off: accepted
  };
  for (const Case& c : cases) {
    svy::ClearShownLog();
    svy::ScriptedResponder user;
    auto& t = user.Dialog(10002).Check(c.sw);
    // 10011 is ticked while the range is typed and set to its wanted state last. In the third case
    // 10 and 5 thus stay in the fields with the switch off, and are stored as typed although the
    // lower limit exceeds the upper.
    if (c.sw == 10031) t.SetText(10032, c.lo).SetText(10033, c.hi);
    else t.Check(10011).SetText(10012, c.lo).SetText(10013, c.hi).Check(10011, c.sw == 10011);
    t.Click(IDOK);
    if (*c.box) {
      user.Button(IDOK);
      // The refused OK leaves the dialog open, so the script has to cancel it.
      t.Click(IDCANCEL);
    }
    Run(6250, user);
    if (*c.box) {
      ASSERT_EQ(Boxes().size(), 1u);
      EXPECT_EQ(Boxes()[0], c.box);
      EXPECT_FALSE(list->IsExtract());
    } else {
      EXPECT_TRUE(Boxes().empty());
      EXPECT_EQ(list->GetExtJkn()->dwNoMin, 10u);
      EXPECT_EQ(list->GetExtJkn()->dwNoMax, 5u);
      EXPECT_TRUE(list->IsExtract());
    }
  }
}

TEST_F(KktDialogs, ExtractionStoresTheCondition) {
  Parcel("A", 1);
  MakeList();
  svy::ScriptedResponder user;
  // 10025 has to come before 10036, which is disabled until the large district is ticked.
  user.Dialog(10002)
      .Check(10009)
      .SetText(10010, SJIS("番"))
      .Check(10089)
      .Check(10034)
      .Select(10035, SJIS("道路敷"))
      .Check(10025)
      .Select(10026, SJIS("桜台"))
      .Check(10036)
      .Select(10037, SJIS("南原"))
      .Check(10020)
      .Select(10019, SJIS("有り"))
      .Check(10044)
      .Select(10045, SJIS("千葉地方法務局"))
      .Click(IDOK);
  Run(6250, user);
  const SVYKKTEXTJKN& j = *list->GetExtJkn();
  EXPECT_EQ(std::string((LPCTSTR)j.strName), SJIS("番"));
  EXPECT_EQ(j.bExact, 1);
  // Chosen entries are kept as codes, here 3 for 道路敷; the large district keeps its text beside the
  // code.
  EXPECT_EQ(j.wTKCode, 3);
  EXPECT_EQ(j.wOazaCode, 2);
  EXPECT_EQ(std::string((LPCTSTR)j.strOaza), SJIS("桜台"));
  EXPECT_EQ(j.wKoazaCode, 2);
  EXPECT_EQ(j.dwSyoyuken, 1u);
  EXPECT_EQ(std::string((LPCTSTR)j.strHoumu), SJIS("千葉地方法務局"));
  EXPECT_EQ(j.wKyoyuCnt, 0);
}

}  // namespace

namespace {

class KktSearch : public kkttest::KktBinder {
 protected:
  void SetUp() override {
    KktBinder::SetUp();
    // "12" is part of the numbers in rows 1, 2 and 3 (112, 12, 120) but not of 5 in row 0; "ab" is
    // in the names of rows 0 and 1 when case is ignored.
    for (auto [name, no] : std::vector<std::pair<const char*, DWORD>>{{"Ab", 5}, {"aB", 112}, {"ア", 12}, {"x", 120}})
      Parcel(name, no);
    MakeList();
  }
  void Run(svy::ScriptedResponder& user) {
    svy::ResponderScope scope(&user);
    Command(6244);
    EXPECT_EQ(user.Remaining(), 0u);
    EXPECT_TRUE(user.Problems().empty()) << (user.Problems().empty() ? "" : user.Problems()[0]);
  }
};

TEST_F(KktSearch, FindsTheNextRowAndSaysWhenNoneIsLeft) {
  std::vector<std::vector<DWORD>> selected;
  auto look = [&](svy::UserHand&, const svy::UiDialog&) {
    selected.push_back(list->GetSelectedParts());
    return true;
  };
  std::vector<DWORD> rows = Rows();
  svy::ScriptedResponder user;
  // 10037 searches the numbers. 10043 finds the first hit and each 10044 the next; the third 10044
  // finds none, brings up the box and leaves the last hit selected.
  auto& t = user.Dialog(10005).Click(10037).SetText(10041, "12").Click(10043).Do(look);
  t.Click(10044).Do(look).Click(10044).Do(look).Click(10044).Do(look).Click(IDCANCEL);
  user.Button(IDOK);
  Run(user);
  ASSERT_EQ(selected.size(), 4u);
  EXPECT_EQ(selected[0], (std::vector<DWORD>{rows[1]}));
  EXPECT_EQ(selected[1], (std::vector<DWORD>{rows[2]}));
  EXPECT_EQ(selected[2], (std::vector<DWORD>{rows[3]}));
  EXPECT_EQ(selected[3], (std::vector<DWORD>{rows[3]}));
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"\"*12*\"から始まる画地Noは見つかりません。"}));
  const SVYKKTSRCHJKN& j = *list->GetSrchJkn();
  EXPECT_EQ(j.bTarget, 1);
  // Repeated searches for the same text leave one history entry.
  ASSERT_EQ(j.history.GetSize(), 1);
  EXPECT_EQ(std::string((LPCTSTR)j.history[0]), "12");
}

TEST_F(KktSearch, UpwardsWithoutAFocusedRowFindsNothing) {
  svy::ScriptedResponder user;
  // 10038 turns the direction upwards. Row 0 is named "Ab", yet without a focused row the search
  // has no row to go up from.
  user.Dialog(10005).Click(10038).SetText(10041, "Ab").Click(10044).Click(IDCANCEL);
  user.Button(IDOK);
  Run(user);
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"\"*Ab*\"から始まる画地名は見つかりません。"}));
  EXPECT_EQ(list->GetSrchJkn()->bDirection, 1);
}

TEST_F(KktSearch, CaseIsFoldedForAsciiLettersOnly) {
  // 10097 selects the hits together, 10043 a single one. Folding has to go by characters: ヂ is 83
  // 61 in CP932, and folding its second byte to 41 would make it match ア.
  struct Case {
    const char* text;
    bool exact;
    bool matchCase;
    int button;
    std::vector<int> rows;
  } cases[] = {
      {"ab", false, false, 10097, {0, 1}}, {"ab", false, true, 10097, {}},
      {"AB", true, true, 10097, {0, 1}},  // search-all's exact match never minds case
      {"ab", true, true, 10043, {}},       {"aB", true, true, 10043, {1}},
      {"ヂ", false, false, 10097, {}},  // ア is 83 41: its trail byte is no "A"
      {"ア", true, false, 10043, {2}},
  };
  for (const Case& c : cases) {
    // Drops the hits of the case before, which would otherwise pass for results of this one.
    Select({});
    svy::ClearShownLog();
    svy::ScriptedResponder user;
    user.Dialog(10005)
        .Click(10036)
        .Click(10039)
        .Check(10040, c.exact)
        .Check(10005, c.matchCase)
        .SetText(10041, svy::Utf8ToCp932(c.text))
        .Click(c.button)
        .Click(IDCANCEL);
    // Search-all without a hit stays silent, while 10043 reports it with a box.
    if (c.rows.empty() && c.button != 10097) user.Button(IDOK);
    Run(user);
    EXPECT_EQ(list->GetSelectedRows(), c.rows) << c.text << c.exact << c.matchCase << c.button;
    EXPECT_EQ(list->GetSrchJkn()->bNoCase, c.matchCase ? 0 : 1);
  }
  // the history keeps each text once, the newest first
  EXPECT_EQ(std::string((LPCTSTR)list->GetSrchJkn()->history[0]), SJIS("ア"));
}

class KktProperty : public kkttest::KktBinder {
 protected:
  void Run(svy::ScriptedResponder& user) {
    svy::ResponderScope scope(&user);
    Command(6236);
    EXPECT_EQ(user.Remaining(), 0u);
    EXPECT_TRUE(user.Problems().empty()) << (user.Problems().empty() ? "" : user.Problems()[0]);
  }
  int Sw(DWORD part, DWORD bit) {
    PartRecHeader h;
    Parts().GetPartHeader(part, h);
    return (h.GetSwFlag() & bit) ? 1 : 0;
  }
};

TEST_F(KktProperty, OneParcelShowsItsRecordAndOkWritesIt) {
  DWORD a = Parcel("A", 7, {}, 2);
  Traverse("T", a);  // another part refers to it
  MakeList();
  Select({0});
  svy::UiDialog first;
  svy::ScriptedResponder user;
  user.Dialog(10008)
      .Do([&](svy::UserHand&, const svy::UiDialog& d) {
        // Copied, because the checks look at it after the dialog has closed.
        first = d;
        return true;
      })
      .SetText(176, SJIS("備考です"))
      .Select(10008, SJIS("道路敷"))
      .Check(178, false)
      .Click(IDOK);
  Run(user);
  EXPECT_EQ(first.Find(170)->text, "A");
  const std::string created = first.Find(173)->text;
  ASSERT_EQ(created.size(), 19u);  // YYYY/MM/DD HH:MM:SS
  EXPECT_EQ(created[4], '/');
  EXPECT_EQ(created[13], ':');
  EXPECT_EQ(first.Find(175)->text, "-");  // never calculated
  EXPECT_TRUE(first.Find(10048)->enabled);
  EXPECT_EQ(first.Find(10008)->items[first.Find(10008)->curSel], SJIS("官有地"));
  EXPECT_EQ(first.Find(177)->check, BST_CHECKED);
  SvyKkData r = Record(a);
  EXPECT_EQ(std::string((LPCTSTR)r.GetBikou()), SJIS("備考です"));
  SVY_KKDB_TK tk;
  ASSERT_TRUE(r.Get_TK(tk));
  EXPECT_EQ(tk.wCode, 3);
  EXPECT_EQ(r.GetEditSw(), 1);
  EXPECT_EQ(r.GetCalcSw(), 0);
  EXPECT_EQ(r.GetPrintSw(), 1);
}

TEST_F(KktProperty, SeveralParcelsKeepWhatIsUndetermined) {
  DWORD a = Parcel("A", 1, {}, 1), b = Parcel("B", 2, {}, 1), c = Parcel("C", 3, {}, 2);
  // The edit switches are now 1, 0, 1 and the kinds 1, 1, 2, so both show as undetermined, while
  // the calculation switches agree.
  PartDB_SetEditSw(sys->GetPartDBHandle(), b, 0);
  MakeList();
  Select({0, 1, 2});
  // untouched: the "[設定しない]" kind and undetermined editing change nothing; the other
  // switches show their common state
  svy::UiDialog first;
  svy::ScriptedResponder user;
  user.Dialog(10008)
      .Do([&](svy::UserHand&, const svy::UiDialog& d) {
        first = d;
        return true;
      })
      .Click(IDOK);
  Run(user);
  EXPECT_EQ(first.Find(170)->text, "-");
  EXPECT_FALSE(first.Find(176)->enabled);
  EXPECT_EQ(first.Find(10008)->items[first.Find(10008)->curSel], SJIS("[設定しない]"));
  EXPECT_EQ(first.Find(177)->check, BST_INDETERMINATE);
  EXPECT_EQ(first.Find(178)->check, BST_CHECKED);
  EXPECT_EQ((first.Find(177)->style & 0xF), (DWORD)BS_AUTO3STATE);
  EXPECT_EQ(std::vector<int>({Sw(a, PARTSW_EDIT), Sw(b, PARTSW_EDIT), Sw(c, PARTSW_EDIT)}),
            std::vector<int>({1, 0, 1}));
  // calculation turned off (checked -> undetermined -> off); editing stays each part's own
  svy::ScriptedResponder again;
  again.Dialog(10008).Click(178).Click(178).Select(10008, SJIS("道路敷")).Click(IDOK);
  Run(again);
  EXPECT_EQ(std::vector<int>({Sw(a, PARTSW_EDIT), Sw(b, PARTSW_EDIT), Sw(c, PARTSW_EDIT)}),
            std::vector<int>({1, 0, 1}));
  // B changes too, although its edit switch is off: that switch does not keep the dialog from
  // writing the calculation switch and the kind.
  EXPECT_EQ(std::vector<int>({Sw(a, PARTSW_CALC), Sw(b, PARTSW_CALC), Sw(c, PARTSW_CALC)}),
            std::vector<int>({0, 0, 0}));
  EXPECT_EQ(std::vector<int>({Sw(a, PARTSW_PRINT), Sw(b, PARTSW_PRINT), Sw(c, PARTSW_PRINT)}),
            std::vector<int>({1, 1, 1}));
  for (DWORD p : {a, b, c}) {
    SVY_KKDB_TK tk;
    ASSERT_TRUE(Record(p).Get_TK(tk));
    EXPECT_EQ(tk.wCode, 3);
  }
}

TEST(KktPropDate, DatesAreUnsignedAndShownInTheDialogsForm) {
  EXPECT_EQ(CKktPropDlg::DateText(0), "-");
  CTime t(2024, 5, 1, 9, 8, 7);
  EXPECT_EQ(CKktPropDlg::DateText((DWORD)t.GetTime()), "2024/05/01 09:08:07");
  // 0xF0000000 is 4026531840 seconds, which falls in 2097; read as a signed 32-bit value it would
  // be negative and give a year before 1970.
  EXPECT_EQ(std::string((LPCTSTR)CKktPropDlg::DateText(0xF0000000u)).substr(0, 4), "2097");
}

}  // namespace
