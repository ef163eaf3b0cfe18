/*
 * Sends commands to the parcel list by their ids, answers the dialogs and boxes from a script, and
 * then checks the database, the messages, the boxes and the rows. Run wraps sending and answering,
 * and fails when scripted answers are left over or did not fit. Most tests add parcels, build the
 * list over them with MakeList, select rows by index and then issue the command, in that order.
 * Results are read back from the records and the block order as well as from the list.
 */
#include <gtest/gtest.h>

#include "frame/CVSvyKktListCtrl.h"
#include "frame/KktTestUtil.h"
#include "mfc/CCmdUI.h"
#include "mfc/CWinThread.h"
#include "partdb/PartDbMng.h"

namespace {

using kkttest::KktBinder;

class KktCommands : public KktBinder {
 protected:
  // Runs a command with the user's answers.
  void Run(UINT id, svy::ScriptedResponder& user) {
    svy::ResponderScope scope(&user);
    Command(id);
    EXPECT_EQ(user.Remaining(), 0u) << id;
    EXPECT_TRUE(user.Problems().empty()) << (user.Problems().empty() ? "" : user.Problems()[0]);
  }
  // Goes through the list's own update handlers, as a menu would. With TRUE an id without a
  // handler comes out disabled, as in MFC.
  bool Enabled(UINT id, int* check = nullptr) {
    CTestCmdUI ui;
    ui.m_nID = id;
    ui.DoUpdate(list.get(), TRUE);
    if (check) *check = ui.m_nCheck;
    return ui.m_bEnabled;
  }
  DWORD No(DWORD part) {
    PartRecHeader h;
    Parts().GetPartHeader(part, h);
    return h.GetNo();
  }
  // Reads the part numbers of the list's group from the database in block order, so that an order
  // can be checked apart from what the list shows. EnumDataEnd has to follow the last EnumData.
  std::vector<DWORD> Block() {
    std::vector<DWORD> r;
    WORD g = list->GetGrpBlkNo();
    int n = Parts().EnumDataStat(PARTDB_BLK_GROUP, g);
    for (int i = 0; i < n; ++i) r.push_back(Parts().EnumData(PARTDB_BLK_GROUP, g, i));
    Parts().EnumDataEnd(PARTDB_BLK_GROUP, g);
    return r;
  }
};

TEST_F(KktCommands, EachCommandIsEnabledByItsRule) {
  // The 23 ids match the 23 digits of each string by position, counted from 0: digit 14 is 6250,
  // digit 20 is 6257. An id put in or taken out here shifts the strings below.
  const UINT ids[] = {6236, 6237, 6238, 6239, 6240, 6241, 6242, 6243, 6244, 6245, 6246, 6247,
                      6248, 6249, 6250, 6251, 6252, 6253, 6254, 6256, 6257, 6258, 36892};
  // per state, the enabled ones in the order above: 1 on, 0 off
  struct Case {
    const char* state;
    std::string enabled;
  } cases[] = {
      {"unbound", "00000000000000110000100"},   {"empty", "01000000100001110010100"},
      {"rows", "01000001100001110010100"},      {"selected", "11111111111111111111111"},
      {"extracted", "11111100111111111111111"},
  };
  for (const Case& c : cases) {
    std::string state = c.state;
    DropList();
    ClearParcels();
    MakeList();
    if (state != "empty") Parcel("A", 1), Parcel("B", 2);
    if (state == "unbound") list->SetPartSysData(nullptr);
    if (state == "selected" || state == "extracted") Select({0});
    // This state differs from "selected" in digits 6 and 7 alone: 6242 and 6243, arranging and
    // sorting, are off while an extraction is on.
    if (state == "extracted") {
      list->GetExtJkn()->bSw[SVYKKTEXTJKN::SW_NAME] = 1;
      list->Extract();
      Select({0});
    }
    std::string got;
    for (UINT id : ids) got += Enabled(id) ? '1' : '0';
    EXPECT_EQ(got, c.enabled) << state;
    int check = -1;
    // 6250 and 6251 share one mark like a radio pair: it sits on 6251, even in the unbound state,
    // and moves to 6250 with an extraction.
    Enabled(6250, &check);
    EXPECT_EQ(check, state == "extracted" ? 1 : 0) << state;
    Enabled(6251, &check);
    EXPECT_EQ(check, state == "extracted" ? 0 : 1) << state;
  }
}

// Squares in survey coordinates (x north, y east): going east first and then north runs
// counter-clockwise on the sheet.
class KktTurn : public KktCommands {
 protected:
  void SetUp() override {
    KktCommands::SetUp();
    p[0] = Point(0, 0), p[1] = Point(0, 10), p[2] = Point(10, 10), p[3] = Point(10, 0);
  }
  // South-west, south-east, north-east, north-west. Cw lists the same corners backwards.
  std::vector<DWORD> Ccw() const { return {p[0], p[1], p[2], p[3]}; }
  std::vector<DWORD> Cw() const { return {p[3], p[2], p[1], p[0]}; }
  // Turns the selected rows with the button of the turn dialog; the summary box is OK'd.
  void Turn(int button) {
    svy::ScriptedResponder user;
    user.Dialog(10085).Click(button);
    user.Button(IDOK);
    Run(6253, user);
  }
  // The record's types as the database holds them (the header's times aside).
  static std::string Body(const SvyKkData& d) { return d.GetImage().substr(PartData::OFS_DATA); }
  DWORD p[4];
};

TEST_F(KktTurn, TheDirectionOfABoundaryIsToldByItsAngles) {
  CSvyZaDB za(sys->GetZaDBHandle());
  // The result is 0 for counter-clockwise, 1 for clockwise and -1 for no usable boundary. Around a
  // simple boundary the turns add up to 360 degrees in one sense or the other; in the last case
  // they are 135, 135, -135 and -135 and cancel out.
  struct Case {
    std::vector<DWORD> pts;
    int dir;
  } cases[] = {
      {Ccw(), 0},
      {Cw(), 1},
      {{p[0], p[1]}, -1},              // two points
      {{p[0], p[0], p[1], p[2]}, -1},  // a point repeated
      {{p[0], p[1], 0, p[2]}, -1},     // no point
      {{p[0], p[2], p[1], p[3]}, -1},  // crossing itself
  };
  for (const Case& c : cases) {
    SvyKkData k;
    for (DWORD a : c.pts) k.AppendKk(a);
    EXPECT_EQ(CVSvyKktListCtrl::GetKkTurnDirection(k, za), c.dir) << c.pts.size();
  }
}

TEST_F(KktTurn, TurningWritesThePointsReversedWithTheirArcsOrSaysWhy) {
  // Button 10086 asks for clockwise, 10087 for counter-clockwise, and 10088 reverses what is
  // there. A boundary that already runs as asked is left alone and gets no message of its own,
  // just the total.
  struct Case {
    const char* name;
    std::vector<DWORD> pts;
    int button;
    bool turned;
    const char* message;  // after "No:name"; empty: none
  } cases[] = {
      {"cw", Cw(), 10088, true, "：左回りに境界を反転しました"},
      {"ccw", Ccw(), 10088, true, "：右回りに境界を反転しました"},
      {"cw", Cw(), 10086, false, ""},
      {"ccw", Ccw(), 10086, true, "：右回りに境界を変更しました"},
      {"cw", Cw(), 10087, true, "：左回りに境界を変更しました"},
      {"ccw", Ccw(), 10087, false, ""},
      {"two", {p[0], p[1]}, 10088, false, "：境界データが正しくありません"},
      {"again", {p[0], p[1], p[1], p[2]}, 10086, false, "：境界データが正しくありません"},
  };
  int no = 0;
  for (const Case& c : cases) {
    SvyKkData k;
    k.SetName(c.name);
    k.SetCode(++no);
    for (DWORD a : c.pts) k.AppendKk(a);
    // two arcs: side 0 and the closing side
    if (c.pts.size() == 4) {
      k.SetKkArc(0, CSvyKkArc(12.5, 1));
      k.SetKkArc(3, CSvyKkArc(-7.0, 0));
    }
    DWORD part = kk->Append(k);
    DropList();
    MakeList();
    // The parcels of earlier cases are still there, so the new one is the last row.
    Select({(int)Rows().size() - 1});
    svy::ClearCmdMessages();
    const std::string before = Body(Record(part));
    Turn(c.button);
    SvyKkData want;
    want.SetName(c.name);
    int n = (int)c.pts.size();
    for (int i = 0; i < n; ++i) want.AppendKk(c.pts[n - 1 - i]);
    if (n == 4) {
      // Old points 0 and 1 stand at 3 and 2 after the reversal, so side 0 becomes side 2. The
      // closing side joins the first and last point either way and keeps its index. Followed
      // backwards, an arc bends to the other hand, hence the changed sign.
      want.SetKkArc(2, CSvyKkArc(-12.5, 1));  // side i on side n - 2 - i, the radius negated
      want.SetKkArc(3, CSvyKkArc(7.0, 0));    // the closing side stays
    }
    EXPECT_EQ(Body(Record(part)), c.turned ? Body(want) : before) << c.name << " " << c.button;
    std::vector<std::string> msgs = Messages();
    // Among the messages above, 正しく occurs only in the error text, so it picks the E or M form
    // here and adds the error count to the total below.
    std::string head = std::to_string(part) +
                       (std::string(c.message).find("正しく") != std::string::npos ? " E " : " M ") +
                       std::to_string(no) + ":" + c.name + c.message;
    std::string total = c.turned ? "1筆" : "0筆";
    total = "0 M 画地回転方向変更：" + total + "の画地の境界回転方向を変更しました。";
    if (std::string(c.message).find("正しく") != std::string::npos) total += "[1筆のエラー]";
    if (*c.message) {
      EXPECT_EQ(msgs, (std::vector<std::string>{head, total})) << c.name;
    } else {
      EXPECT_EQ(msgs, (std::vector<std::string>{total})) << c.name;
    }
    // The closing box repeats the total without the part number, the letter and the title in
    // front.
    EXPECT_EQ(Boxes().back(), total.substr(std::string("0 M 画地回転方向変更：").size()));
  }
}

TEST_F(KktTurn, CancelTurnsNothing) {
  DWORD a = Parcel("A", 1, Cw());
  MakeList();
  Select({0});
  const std::string before = Body(Record(a));
  svy::ScriptedResponder user;
  user.Dialog(10085).Click(IDCANCEL);
  Run(6253, user);
  EXPECT_EQ(Body(Record(a)), before);
  // After a cancel not even the total line with 0筆 is written.
  EXPECT_TRUE(svy::CmdMessages().empty());
}

class KktRenumber : public KktCommands {
 protected:
  // Renumbers the selected rows from `start`; the boxes shown are answered OK.
  void Renumber(const std::string& start, int boxes = 0, bool cancel = false) {
    svy::ScriptedResponder user;
    auto& turn = user.Dialog(10011).SetText(10046, start).Click(IDOK);
    // A refused start value leaves the dialog open, so the script needs this second click to get
    // out.
    if (cancel) turn.Click(IDCANCEL);
    for (int i = 0; i < boxes; ++i) user.Button(IDOK);
    Run(6248, user);
  }
};

TEST_F(KktRenumber, NumbersSkipThoseOfOtherParcels) {
  // Numbers run upwards in row order and step over those of unselected parcels: from 5 with 6
  // taken come 5, 7, 8. Numbers held by the selected parcels may be given out again, so in the
  // third case 9, 5, 6 become 5, 6, 8, with only 7 in the way.
  struct Case {
    std::vector<DWORD> selectedNos;
    DWORD other;  // the number an unselected parcel holds
    const char* start;
    std::vector<DWORD> result;
  } cases[] = {
      {{1, 2, 3}, 6, "5", {5, 7, 8}},
      {{5, 6, 9}, 100, "5", {5, 6, 7}},
      {{9, 5, 6}, 7, "5", {5, 6, 8}},
      {{1, 2}, 4, "3", {3, 5}},
  };
  for (const Case& c : cases) {
    DropList();
    ClearParcels();
    std::vector<DWORD> parts;
    for (DWORD no : c.selectedNos) parts.push_back(Parcel("S", no));
    DWORD other = Parcel("O", c.other);
    MakeList();
    std::vector<int> rows;
    for (size_t i = 0; i < parts.size(); ++i) rows.push_back((int)i);
    Select(rows);
    Renumber(c.start);
    std::vector<DWORD> got;
    for (DWORD p : parts) got.push_back(No(p));
    EXPECT_EQ(got, c.result) << c.start;
    EXPECT_EQ(No(other), c.other);
    for (DWORD p : parts) Parts().Remove(p);
    Parts().Remove(other);
  }
}

// The largest number is 0xFFFFFFFE. Two rows from 0xFFFFFFFD would just fit, so the dialog accepts
// that start, but T holds the second number; stepping over it leaves the range, and the run ends
// with both parcels unchanged. For three rows the highest start is 4294967294 - 3 + 1 =
// 4294967292, the value in the box.
TEST_F(KktRenumber, TheLargestNumberIsNeverPassed) {
  DWORD a = Parcel("A", 1), b = Parcel("B", 2), c = Parcel("C", 3);
  DWORD top = Parcel("T", 0xFFFFFFFE);
  MakeList();
  Select({0, 1});
  // the dialog lets 0xFFFFFFFD through; the number behind it is taken
  Renumber("4294967293", 1);
  EXPECT_EQ(Boxes().back(), "割り当てる画地Noが許容最大値を超えました。\n処理を中止します。");
  EXPECT_EQ(No(a), 1u);
  EXPECT_EQ(No(b), 2u);
  // three rows from 0xFFFFFFFE pass the last number by two: a 32-bit sum would wrap to 0
  Select({0, 1, 2});
  svy::ClearShownLog();
  Renumber("4294967294", 1, true);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0], "画地Noの許容最大値を超えてしまいます。\n4294967292以下の値を指定して下さい。");
  EXPECT_EQ(No(c), 3u);
  EXPECT_EQ(No(top), 0xFFFFFFFEu);
}

TEST_F(KktRenumber, TheDialogRefusesANumberInUseOrTooLarge) {
  for (int i = 0; i < 7; ++i) Parcel("P", (DWORD)i + 1);
  MakeList();
  // Six of the seven rows, so the highest start is 4294967294 - 6 + 1 = 4294967289. Number 7
  // belongs to the parcel left out.
  Select({0, 1, 2, 3, 4, 5});
  struct Case {
    const char* start;
    const char* box;
  } cases[] = {
      {"4294967290", "画地Noの許容最大値を超えてしまいます。\n4294967289以下の値を指定して下さい。"},
      {"7", "画地No [7] はすでに使用されています。\n別の値を指定して下さい。"},
  };
  for (const Case& c : cases) {
    svy::ClearShownLog();
    Renumber(c.start, 1, true);
    ASSERT_EQ(Boxes().size(), 1u) << c.start;
    EXPECT_EQ(Boxes()[0], c.box);
    EXPECT_EQ(No(list->GetItemPartNo(0)), 1u);
  }
  // the first selected part's own number is accepted at once
  svy::ClearShownLog();
  Renumber("4294967289");
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(No(list->GetItemPartNo(5)), 4294967294u);
}

TEST_F(KktRenumber, AFailedWritePutsTheNumbersBack) {
  DWORD a = Parcel("A", 1), b = Parcel("B", 2), c = Parcel("C", 3);
  MakeList();
  Select({0, 1, 2});
  // another handler deletes the last part when the first one's number changes
  bool done = false;
  // Giving a its new number raises the header event that removes c, so the run fails after a has
  // been written and has something to undo. The flag keeps the removal to the first such event, as
  // putting a's old number back changes its header again.
  sys->hook = [&](int type, DWORD rec) {
    if (type == PARTDB_EVT_HEAD && rec == a && !done) {
      done = true;
      Parts().Remove(c);
    }
  };
  Renumber("20", 1);
  EXPECT_EQ(Boxes().back(), "画地Noを書き込めませんでした。\n変更した画地Noを元に戻しました。");
  EXPECT_EQ(No(a), 1u);
  EXPECT_EQ(No(b), 2u);
}

class KktDelete : public KktCommands {};

TEST_F(KktDelete, PartialDeleteClearsTheTickedKindsOfEditableParcels) {
  DWORD p1 = Point(0, 0), p2 = Point(0, 1), p3 = Point(1, 1);
  SvyKkData k;
  k.SetName("A");
  for (DWORD p : {p1, p2, p3}) k.AppendKk(p);
  k.AppendT3(p1, p2, p3);
  k.AppendBH(p1, p2, p3);
  DWORD a = kk->Append(k);
  k.SetName("B");
  DWORD b = kk->Append(k);
  PartDB_SetEditSw(sys->GetPartDBHandle(), b, 0);
  MakeList();
  Select({0, 1});
  UINT enabledAtStart = 0;
  svy::ScriptedResponder user;
  user.Dialog(10078)
      .Do([&](svy::UserHand&, const svy::UiDialog& d) {
        for (int id = 10080; id <= 10084; ++id)
          if (d.Find(id) && d.Find(id)->enabled) enabledAtStart |= 1u << (id - 10080);
        return true;
      })
      .Check(10080)
      .Check(10083)
      .Click(IDOK);
  Run(6241, user);
  EXPECT_EQ(enabledAtStart, 0xBu);  // boundary, three points and base-and-height found; the attribute never
  SvyKkData ra = Record(a), rb = Record(b);
  EXPECT_EQ(ra.GetKkCnt(), 0);
  EXPECT_EQ(ra.GetBHCnt(), 0);
  EXPECT_EQ(ra.GetT3Cnt(), 1);
  EXPECT_EQ(rb.GetKkCnt(), 3);  // no permission: skipped without a word
  EXPECT_EQ(rb.GetBHCnt(), 1);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(KktDelete, WholeDeleteAsksAndTellsWhatCannotGo) {
  // Warnings about parcels that cannot go come first, then one question about the rest. OK leads
  // on to the next warning and Cancel skips those left: in the fifth case R1 gets no box and still
  // stays. With a single selected parcel the warning ends the command.
  struct Case {
    std::vector<int> kinds;  // per row: 0 deletable, 1 referred to, 2 without permission
    std::vector<int> answers;
    // An empty text stands for a box that must appear but whose wording is not compared.
    std::vector<std::string> boxes;
    size_t left;  // parcels left of the selected ones
  } cases[] = {
      {{1}, {IDOK}, {"他のﾊﾟｰﾄで参照されている画地を削除することはできません。"}, 1},
      {{0, 0}, {IDYES}, {"2 筆の画地を削除します。\nよろしいですか？"}, 0},
      {{0}, {IDNO}, {"画地[1:R0]を削除します。\nよろしいですか？"}, 1},
      {{2, 0, 1},
       {IDOK, IDOK, IDYES},
       {"編集が許可されていない画地を削除することはできません。\n※「キャンセル」で確認メッセージをスキップします。",
        "他のﾊﾟｰﾄで参照されている画地を削除することはできません。\n※「キャンセル」で確認メッセージをスキップします。",
        "選択した 3 筆のうち、削除可能な 1 筆の画地を削除します。\nよろしいですか？"},
       2},
      {{2, 1, 0},
       {IDCANCEL, IDYES},
       {"編集が許可されていない画地を削除することはできません。\n※「キャンセル」で確認メッセージをスキップします。",
        "選択した 3 筆のうち、削除可能な 1 筆の画地を削除します。\nよろしいですか？"},
       2},
      {{1, 2}, {IDOK, IDOK, IDOK}, {"", "", "削除可能な画地がありません。"}, 2},
  };
  for (const Case& c : cases) {
    DropList();
    ClearParcels();
    std::vector<DWORD> parts;
    for (size_t i = 0; i < c.kinds.size(); ++i) {
      std::string name = "R" + std::to_string(i);
      DWORD p = Parcel(name.c_str(), (DWORD)i + 1);
      if (c.kinds[i] == 1) Traverse("T", p);
      if (c.kinds[i] == 2) PartDB_SetEditSw(sys->GetPartDBHandle(), p, 0);
      parts.push_back(p);
    }
    MakeList();
    std::vector<int> rows;
    for (size_t i = 0; i < parts.size(); ++i) rows.push_back((int)i);
    Select(rows);
    svy::ClearShownLog();
    svy::ScriptedResponder user;
    // Button 10079 deletes whole parcels, unlike the ticked kinds in the test above.
    user.Dialog(10078).Click(10079);
    for (int a : c.answers) user.Button(a);
    Run(6241, user);
    std::vector<std::string> boxes = Boxes();
    ASSERT_EQ(boxes.size(), c.boxes.size()) << c.kinds.size();
    for (size_t i = 0; i < boxes.size(); ++i)
      if (!c.boxes[i].empty()) {
        EXPECT_EQ(boxes[i], c.boxes[i]) << i;
      }
    size_t left = 0;
    for (DWORD p : parts) left += Parts().IsActive(p) ? 1 : 0;
    EXPECT_EQ(left, c.left) << c.kinds.size();
    EXPECT_EQ(list->GetItemCount(), (int)left);
    for (DWORD p : parts) Parts().Remove(p);
  }
  // the box of a part that cannot go names it in its caption
  bool captioned = false;
  // The log was cleared in each pass, so it now holds the last case, where R0 is the parcel that
  // is referred to.
  for (const svy::UiShown& s : svy::ShownLog())
    if (s.kind == svy::UiShown::MessageBox && svy::Cp932ToUtf8(s.caption) == "画地[1:R0]を削除") captioned = true;
  EXPECT_TRUE(captioned);
}

class KktOrder : public KktCommands {};

TEST_F(KktOrder, ArrangeMovesTheSelectedPartsInFrontOfThePosition) {
  std::vector<DWORD> p;
  for (int i = 0; i < 5; ++i) p.push_back(Parcel("P", (DWORD)i + 1));
  MakeList();
  Select({2, 3});
  struct Step {
    UINT code;
    int pos;
    bool valid;
  };
  std::vector<Step> seen;
  // The mark's row plus its after flag gives a position from 0 to 5: behind row 4 is 4 + 1 = 5. A
  // position counts as valid when OK is enabled and the mark's colour is 0.
  auto look = [&](svy::UserHand&, const svy::UiDialog& d) {
    seen.push_back({0, list->GetInsertMarkItem() + list->GetInsertMarkAfter(),
                    d.Find(IDOK)->enabled && list->GetInsertMarkColor() == 0});
    return true;
  };
  svy::ScriptedResponder user;
  // With rows 2 and 3 selected, positions 2, 3 and 4 would leave the order as it is, so OK stays
  // off there; 5 and 1 would move something. OK at position 1 puts p[2] and p[3] in front of p[1].
  auto& t = user.Dialog(10018).Do(look);  // position 2, the first selected row
  t.Do([](svy::UserHand& h, const svy::UiDialog&) { return h.Scroll(239, SB_LINEDOWN, 0); }).Do(look);
  t.Do([](svy::UserHand& h, const svy::UiDialog&) { return h.Scroll(239, SB_LINEDOWN, 0); }).Do(look);
  t.Do([](svy::UserHand& h, const svy::UiDialog&) { return h.Scroll(239, SB_LINEDOWN, 0); }).Do(look);
  t.Do([](svy::UserHand& h, const svy::UiDialog&) { return h.Scroll(239, SB_LINEDOWN, 0); }).Do(look);  // 6: clamped
  t.Do([](svy::UserHand& h, const svy::UiDialog&) { return h.Scroll(239, SB_THUMBTRACK, 1); }).Do(look);
  t.Click(IDOK);
  Run(6242, user);
  std::vector<std::pair<int, bool>> got;
  for (const Step& s : seen) got.push_back({s.pos, s.valid});
  EXPECT_EQ(got,
            (std::vector<std::pair<int, bool>>{{2, false}, {3, false}, {4, false}, {5, true}, {5, true}, {1, true}}));
  EXPECT_EQ(Block(), (std::vector<DWORD>{p[0], p[2], p[3], p[1], p[4]}));
  EXPECT_EQ(Rows(), Block());
  // The selection goes with the parts to their new rows, and the mark is gone once the dialog has
  // closed.
  EXPECT_EQ(list->GetSelectedParts(), (std::vector<DWORD>{p[2], p[3]}));
  EXPECT_EQ(list->GetInsertMarkItem(), -1);
  // every row selected: refused
  Select({0, 1, 2, 3, 4});
  svy::ScriptedResponder refuse;
  refuse.Button(IDOK);
  Run(6242, refuse);
  EXPECT_EQ(Boxes().back(), "すべてのパートが選択されているため、並び替えは実行できません。");
}

TEST_F(KktOrder, SortRewritesTheBlockStably) {
  DWORD a = Parcel("b", 3, {}, 2), b = Parcel("a", 1, {}, 1), c = Parcel("b", 2, {}, 2), d = Parcel("c", 2, {}, 1);
  MakeList();
  // Radio 202 sorts upwards, 203 downwards. Each sort starts from the block the one before it
  // left, and equal keys keep that order: numbers downwards give a (3), c (2), d (2), b (1). By
  // name downwards a stays ahead of c, since both are called "b". The last case goes by kind code,
  // 1 for d and b, 2 for a and c.
  struct Case {
    const char* key;
    int radio;
    std::vector<DWORD> order;
  } cases[] = {
      {"画地No", 203, {a, c, d, b}},
      {"画地名", 202, {b, a, c, d}},
      {"画地名", 203, {d, a, c, b}},
      {"土地種別", 202, {d, b, a, c}},
  };
  for (const Case& k : cases) {
    svy::ScriptedResponder user;
    user.Dialog(10007).Select(10045, svy::Utf8ToCp932(k.key)).Check(k.radio).Click(IDOK);
    Run(6243, user);
    EXPECT_EQ(Block(), k.order) << k.key << k.radio;
    EXPECT_EQ(Rows(), k.order) << k.key << k.radio;
  }
  EXPECT_EQ(list->GetSortJkn()->dwKey, 2u);
  EXPECT_EQ(list->GetSortJkn()->bDescend, 0);
  // one row needs no sort
  for (DWORD p : {a, b, c}) Parts().Remove(p);
  svy::ScriptedResponder none;
  none.Button(IDOK);
  Run(6243, none);
  EXPECT_EQ(Boxes().back(), "ソートの必要はありません。");
}

TEST_F(KktOrder, TheCorrectionMarkIsClearedOnEveryParcel) {
  DWORD a = Parcel("A", 1), b = Parcel("B", 2);
  Parts().SetTei(a, 1);
  Parts().SetTei(b, 1);
  MakeList();
  // No row has been selected, so the command has to reach the parcels without a selection.
  Command(6254);
  for (DWORD p : {a, b}) {
    PartRecHeader h;
    Parts().GetPartHeader(p, h);
    EXPECT_EQ(h.GetTei(), 0);
  }
}

TEST_F(KktOrder, TheExtractionToggleAsksForAConditionOnlyWhenThereIsNone) {
  Parcel("abc", 1), Parcel("x", 2);
  MakeList();
  svy::ScriptedResponder user;
  user.Dialog(10002).Check(10009).SetText(10010, "AB").Click(IDOK);
  Run(6249, user);
  EXPECT_EQ(Names(), (std::vector<std::string>{"abc"}));
  EXPECT_TRUE(list->IsExtract());
  Command(6249);  // off again
  EXPECT_EQ(list->GetItemCount(), 2);
  Command(6249);  // the stored condition, without the dialog
  EXPECT_EQ(Names(), (std::vector<std::string>{"abc"}));
  Command(6251);
  EXPECT_FALSE(list->IsExtract());
}

}  // namespace

namespace {

class KktKeys : public kkttest::KktBinder {};

TEST_F(KktKeys, KeysSelectDeleteAndOpenTheProperties) {
  for (int i = 0; i < 3; ++i) Parcel("P", (DWORD)i + 1);
  MakeList();
  list->SetFocus();
  svy::UserHand hand(host.GetSafeHwnd(), [] { AfxPumpWaitingMessages(); });
  svy::ScriptedResponder user;
  user.Dialog(10078).Click(IDCANCEL);  // Delete
  user.Dialog(10008).Click(IDCANCEL);  // Alt+Enter
  svy::ResponderScope scope(&user);
  EXPECT_TRUE(hand.Key(VK_RETURN));  // nothing selected: swallowed
  EXPECT_TRUE(hand.Key('A', false, true));
  EXPECT_EQ(list->GetSelectedRows(), (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(hand.Key(VK_DELETE));
  // Just one answer is used up, so neither Enter without a selection nor selecting all rows opened
  // a dialog.
  EXPECT_EQ(user.Remaining(), 1u);
  ::PostMessage(list->GetSafeHwnd(), WM_SYSKEYDOWN, VK_RETURN, 1 << 29);
  // Bit 29 of the posted message's lParam is the one Windows sets while Alt is held down. A posted
  // message waits in the queue, so it takes this pump to deliver it.
  AfxPumpWaitingMessages();
  EXPECT_EQ(user.Remaining(), 0u);
  EXPECT_TRUE(user.Problems().empty());
  EXPECT_EQ(list->GetItemCount(), 3);
}

TEST_F(KktKeys, ArrangeRefusesThePositionBehindASelectedLastRow) {
  for (int i = 0; i < 3; ++i) Parcel("P", (DWORD)i + 1);
  MakeList();
  Select({2});
  std::vector<bool> ok;
  svy::ScriptedResponder user;
  user.Dialog(10018)
      .Do([&](svy::UserHand& h, const svy::UiDialog&) {
        // Position 3 lies right behind the selected last row and would move nothing; position 1
        // brings the row forward. Look fetches the dialog's state after the scroll, whereas the
        // one passed in dates from before.
        h.Scroll(239, SB_THUMBTRACK, 3);
        ok.push_back(h.Look().Find(IDOK)->enabled);
        h.Scroll(239, SB_THUMBTRACK, 1);
        ok.push_back(h.Look().Find(IDOK)->enabled);
        return true;
      })
      .Click(IDCANCEL);
  svy::ResponderScope scope(&user);
  Command(6242);
  EXPECT_EQ(ok, (std::vector<bool>{false, true}));
  EXPECT_EQ(list->GetInsertMarkItem(), -1);
}

}  // namespace
