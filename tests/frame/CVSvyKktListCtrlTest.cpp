/*
 * Checks that the parcel list keeps its rows, cached data and drawing in step with a part
 * database. Tests append parcels, build the list with MakeList and compare the part numbers in its
 * rows. Events come in two ways: the binder raises them itself while sys->list points to the list,
 * or a test clears that pointer and calls OnPartDbEvent by hand. After the pointer is cleared the
 * rows no longer follow the database, so LoadAllPart is used to bring them level again.
 */
#include "frame/CVSvyKktListCtrl.h"

#include <gtest/gtest.h>

#include "frame/KktTestUtil.h"
#include "gdi/PaintRecording.h"
#include "mfc/CException.h"
#include "mfc/CWinApp.h"
#include "partdb/PartDbMng.h"

namespace {

using kkttest::KktBinder;

// Adds nothing to the shared fixture; it only gives these tests a suite name of their own.
class KktList : public KktBinder {};

// The events reach the list only as each row below gives them: every part of the binder
// then stands as the row says, and the list's rows are compared.
TEST_F(KktList, EventsOfTheGroupAndTheDatabaseGiveTheRows) {
  const DWORD a = Parcel("A", 1), b = Parcel("B", 2), c = Parcel("C", 3);
  const DWORD t = Traverse("T");
  WORD grp = 0;
  MakeList();
  sys->list = nullptr;  // the table's events only
  // The group number can be asked for only once the list is bound to parcels; 0xFFFF would mean
  // that no group was found, and the GROUP rows below would then test nothing.
  grp = list->GetGrpBlkNo();
  ASSERT_NE(grp, 0xFFFF);
  ASSERT_EQ(Rows(), (std::vector<DWORD>{a, b, c}));
  // Made after the events were cut off, so the list does not know this part although the database
  // has it.
  const DWORD n = Parcel("N", 4);     // a parcel the list has not heard of
  const DWORD gone = Parcel("G", 5);  // in the trash can
  Parts().ToTrashCan(gone, 0);
  WORD tGrp = 0, idx = 0;
  CString g, i;
  // The traverse lies in another group than the parcels. That group's number serves as the OTHER
  // block, whose events must leave the rows alone.
  ASSERT_TRUE(Parts().GetDataBlkNoName(t, tGrp, idx, g, i));
  ASSERT_NE(tGrp, grp);
  enum Blk { GROUP, OTHER, DB };
  // One row is one event with the rows expected after it. A new parcel is added only while the
  // list is not narrowed, but a removed one goes in either state: 101 for n with extract set
  // leaves a, b, c, whereas 121 for b with extract set still gives a, c.
  struct Case {
    int type;
    Blk blk;
    DWORD part;
    bool extract;
    std::vector<DWORD> rows;
  } cases[] = {
      {101, DB, n, false, {a, b, c, n}},
      {209, GROUP, n, false, {a, b, c, n}},
      {209, OTHER, n, false, {a, b, c}},
      {101, DB, n, true, {a, b, c}},
      {101, DB, t, false, {a, b, c}},
      {101, DB, gone, false, {a, b, c}},
      {117, DB, b, false, {a, c}},
      {121, DB, b, true, {a, c}},
      {211, GROUP, b, false, {a, c}},
      {211, OTHER, b, false, {a, b, c}},
      {121, DB, t, false, {a, b, c}},
      {2, DB, PARTDB_NOREC, true, {a, b, c, n}},
      {207, GROUP, PARTDB_NOREC, false, {a, b, c, n}},
      {207, OTHER, PARTDB_NOREC, true, {a, b, c}},
      {119, DB, n, false, {a, b, c, n}},
      {119, DB, n, true, {a, b, c}},
      {114, DB, n, false, {a, b, c}},
      {103, DB, b, false, {a, b, c}},
  };
  for (const Case& k : cases) {
    // Starts every case from the full list and also ends any narrowing left by the case before.
    list->LoadAllPart();
    if (k.extract) {
      list->GetExtJkn()->bSw[SVYKKTEXTJKN::SW_NAME] = 1;  // an empty name: every parcel
      list->Extract();
    }
    // the part "n" is in the binder all along: the list forgets it before each event
    int at = -1;
    // Only the position is noted in the loop and the row is deleted after it, so the rows do not
    // shift while they are being read.
    for (int r = 0; r < list->GetItemCount(); ++r)
      if (list->GetItemPartNo(r) == n) at = r;
    if (at >= 0) list->DeleteItem(at);
    // Database events carry block number 101 in every case; only group events tell the list's own
    // group from the other one.
    WORD blkNo = k.blk == GROUP ? grp : k.blk == OTHER ? tGrp : 101;
    int blkType = k.blk == DB ? PARTDB_BLK_DB : PARTDB_BLK_GROUP;
    list->OnPartDbEvent(k.type, 0, k.part, blkType, blkNo);
    EXPECT_EQ(Rows(), k.rows) << k.type << " blk " << k.blk << " part " << k.part << " extract " << k.extract;
    // Type 2, and type 207 for the list's own group, reload everything and so end the narrowing.
    // The other events leave it as it was, as 207 for the other group shows.
    EXPECT_EQ(list->IsExtract(), k.extract && k.type != 2 && !(k.type == 207 && k.blk == GROUP)) << k.type;
  }
}

// The first call with 3 fills a row's head and record; the later one with 0 returns what the row
// still holds without reading again. Types 103, 105 and 109 drop only the head of b, so its wTK
// stays 3, while 115 drops the record too and wTK becomes 0. Row a keeps both throughout.
TEST_F(KktList, ChangesForgetOnlyTheNamedRowsData) {
  const DWORD a = Parcel("A", 1, {}, 2), b = Parcel("B", 2, {}, 3);
  MakeList();
  sys->list = nullptr;
  for (int r = 0; r < 2; ++r) list->GetMyData(r, 3);
  struct Case {
    int type;
    WORD flagsOfB;
  } cases[] = {{103, SVYKKT_FLG_RECORD}, {105, SVYKKT_FLG_RECORD}, {109, SVYKKT_FLG_RECORD}, {115, 0}};
  for (const Case& k : cases) {
    // Fills both rows again, because the event of the previous case emptied part of b.
    for (int r = 0; r < 2; ++r) list->GetMyData(r, 3);
    list->OnPartDbEvent(k.type, 0, b, PARTDB_BLK_DB, 101);
    SVYKKTLISTDATA* pa = list->GetMyData(0, 0);
    SVYKKTLISTDATA* pb = list->GetMyData(1, 0);
    EXPECT_EQ(pa->dwPart, a);
    EXPECT_EQ(pa->wFlag, SVYKKT_FLG_HEAD | SVYKKT_FLG_RECORD) << k.type;
    EXPECT_EQ(pb->wFlag, k.flagsOfB) << k.type;
    EXPECT_EQ(pb->strName, "") << k.type;
    EXPECT_EQ(pb->dwNo, 0u);
    EXPECT_EQ(pb->wTK, k.flagsOfB ? 3 : 0) << k.type;
  }
}

TEST_F(KktList, AnInsertBeforeAPartThatIsNoParcelGoesBeforeTheNextParcel) {
  const DWORD a = Parcel("A", 1);
  const DWORD t = Traverse("T");
  const DWORD c = Parcel("C", 3);
  MakeList();
  // the traverse put into the parcels' group between a and c
  WORD grp = list->GetGrpBlkNo();
  // MoveInBlk puts its last argument in front of the third one. The traverse is appended at the
  // end and then moved before c, which makes the block a, t, c.
  ASSERT_TRUE(Parts().AppendToBlk(PARTDB_BLK_GROUP, grp, t));
  ASSERT_TRUE(Parts().MoveInBlk(PARTDB_BLK_GROUP, grp, c, t));
  const DWORD n = Parcel("N", 4);
  ASSERT_EQ(Rows(), (std::vector<DWORD>{a, c, n}));  // appended through the events
  sys->list = nullptr;
  ASSERT_TRUE(Parts().MoveInBlk(PARTDB_BLK_GROUP, grp, t, n));  // a, n, t, c in the block
  list->LoadAllPart();
  ASSERT_EQ(Rows(), (std::vector<DWORD>{a, n, c}));
  // Takes n out of the list only; the block still has it between a and the traverse, and the event
  // has to find that place again.
  list->DeleteItem(1);
  // n's successor is the traverse: n goes in front of c
  list->OnPartDbEvent(119, 0, n, PARTDB_BLK_DB, 101);
  EXPECT_EQ(Rows(), (std::vector<DWORD>{a, n, c}));
  // with no parcel behind the traverse the row is appended
  ASSERT_TRUE(Parts().MoveInBlk(PARTDB_BLK_GROUP, grp, PARTDB_NOREC, t));
  ASSERT_TRUE(Parts().MoveInBlk(PARTDB_BLK_GROUP, grp, t, n));  // a, c, n, t
  // The reload gives a, c, n, and deleting row 2 takes n away again. A group event of type 213
  // then has to put it back just as 119 did for the database.
  list->LoadAllPart();
  list->DeleteItem(2);
  list->OnPartDbEvent(213, 0, n, PARTDB_BLK_GROUP, grp);
  EXPECT_EQ(Rows(), (std::vector<DWORD>{a, c, n}));
}

// Here the binder raises the events itself, so each change has to show in the rows without a
// reload. A parcel taken back from the trash can returns to its old place: a goes in front of b
// again, not to the end.
TEST_F(KktList, RealEventsKeepTheRowsAsTheBinderChanges) {
  const DWORD a = Parcel("A", 1), b = Parcel("B", 2);
  MakeList();
  const DWORD c = Parcel("C", 3);
  EXPECT_EQ(Rows(), (std::vector<DWORD>{a, b, c}));
  Parts().MoveInBlk(PARTDB_BLK_GROUP, list->GetGrpBlkNo(), a, c);
  EXPECT_EQ(Rows(), (std::vector<DWORD>{c, a, b}));
  Parts().ToTrashCan(a, 0);
  EXPECT_EQ(Rows(), (std::vector<DWORD>{c, b}));
  Parts().ToTrashCan(a, 1);
  EXPECT_EQ(Rows(), (std::vector<DWORD>{c, a, b}));
  Parts().Remove(b);
  EXPECT_EQ(Rows(), (std::vector<DWORD>{c, a}));
  list->SetPartSysData(nullptr);
  EXPECT_EQ(list->GetItemCount(), 0);
  Parcel("D", 4);
  EXPECT_EQ(list->GetItemCount(), 0);  // unbound: every event ignored
}

TEST_F(KktList, LoadingReadsNoRecordAndAShownRowReadsItsRecordOnce) {
  PartDB::FlushSw(0);
  for (int i = 0; i < 10000; ++i) Parcel("P", (DWORD)i + 1);
  PartDB::FlushSw(1);
  // The list is made unbound so that the read counters can be noted just before binding, which is
  // what loads the rows.
  MakeList(false);
  svy::PartDbReads before = svy::GetPartDbReads();
  list->SetPartSysData(sys);
  svy::PartDbReads loaded = svy::GetPartDbReads();
  ASSERT_EQ(list->GetItemCount(), 10000);
  EXPECT_EQ(loaded.records, before.records);
  EXPECT_EQ(loaded.headers, before.headers);
  // Asking for ten columns of one row may cost one record and one header in all; the second round
  // costs nothing, as the row keeps its data.
  for (int col = 0; col < 10; ++col) list->GetPartString(7, col);
  svy::PartDbReads shown = svy::GetPartDbReads();
  EXPECT_EQ(shown.records - loaded.records, 1u);
  EXPECT_EQ(shown.headers - loaded.headers, 1u);
  for (int col = 0; col < 10; ++col) list->GetPartString(7, col);
  EXPECT_EQ(svy::GetPartDbReads().records, shown.records);
  // Event 115 makes row 7 forget its record, so the next text that needs it reads the database
  // exactly once more.
  list->OnPartDbEvent(115, 0, list->GetItemPartNo(7), PARTDB_BLK_DB, 101);
  list->GetPartString(7, 3);
  EXPECT_EQ(svy::GetPartDbReads().records - shown.records, 1u);
}

TEST_F(KktList, CellTextsShowTheRecord) {
  const DWORD p1 = Point(0, 0), p2 = Point(0, 10), p3 = Point(10, 10);
  // The first parcel has points, an arc, an open outline and further entries, so most of its
  // columns show something. Column 2 joins two facts, open and arc, with a comma. The second
  // parcel has only a name and one attribute, which turns column 7 alone to a circle.
  SvyKkData k;
  k.SetName(SJIS("12番"));
  k.SetCode(12);
  for (DWORD p : {p1, p2, p3}) k.AppendKk(p);
  k.SetKkArc(1, CSvyKkArc(5.0, 0));
  k.Set_Cls0Opn1(1);
  k.AppendT3(p1, p2, p3);
  k.AppendBH(p1, p2, p3);
  k.Put_TK(SVY_KKDB_TK{2});
  kk->Append(k);
  SvyKkData bare;
  bare.SetName("x");
  // Starts with every field at 0, so the one set below is the only reason for the parcel to count
  // as having attributes.
  SVY_KKDB_ZOKUSEI z{};
  z.wKoaza = 1;  // one field that is not 0 makes attributes
  bare.SetZoku(z);
  kk->Append(bare);
  MakeList();
  std::vector<std::string> row0, row1;
  for (int c = 0; c < 11; ++c) {
    row0.push_back(svy::Cp932ToUtf8((LPCTSTR)list->GetPartString(0, c)));
    row1.push_back(svy::Cp932ToUtf8((LPCTSTR)list->GetPartString(1, c)));
  }
  EXPECT_EQ(row0, (std::vector<std::string>{"12番", "12", "開放, 円弧", "○", "○", "×", "○", "×", "官有地", "", ""}));
  EXPECT_EQ(row1, (std::vector<std::string>{"x", "0", "", "×", "×", "×", "×", "○", "", "", ""}));
  // the list asks the same texts through its display notification
  EXPECT_EQ(svy::Cp932ToUtf8((LPCTSTR)list->GetItemText(0, 2)), "開放, 円弧");
}

TEST_F(KktList, ARowOutsideTheListRaisesTheInvalidArgumentException) {
  Parcel("A", 1);
  MakeList();
  // With one row the only valid index is 0, so these are one below, one past the end, and far
  // outside.
  for (int row : {-1, 1, 99}) {
    bool thrown = false;
    try {
      list->GetItemPartNo(row);
    } catch (CException* e) {
      thrown = true;
      // MFC exceptions are caught by pointer, and the catcher has to release them with Delete.
      e->Delete();
    }
    EXPECT_TRUE(thrown) << row;
  }
  EXPECT_EQ(list->SetFocusColumn(5), 1);
}

TEST_F(KktList, ColumnWidthsSurviveTheWindow) {
  Parcel("A", 1);
  MakeList();
  EXPECT_EQ(list->GetColumnWidth(0), 120);
  EXPECT_EQ(list->GetColumnWidth(9), 80);
  list->SetColumnWidth(0, 210);
  list->SetColumnWidth(8, 33);
  // The widths are kept when the window is destroyed, and the list made next takes them up. Column
  // 1 was not changed and comes back with its starting width of 60.
  list->DestroyWindow();
  DropList();
  MakeList();
  EXPECT_EQ(list->GetColumnWidth(0), 210);
  EXPECT_EQ(list->GetColumnWidth(8), 33);
  EXPECT_EQ(list->GetColumnWidth(1), 60);
  EXPECT_EQ(list->GetItemCount(), 1);
}

TEST_F(KktList, TheInsertMarkIsDrawnAfterTheRows) {
  for (int i = 0; i < 4; ++i) Parcel("P", (DWORD)i + 1);
  MakeList();
  list->SetInsertMarkColor(RGB(0x80, 0x80, 0x80));
  list->SetInsertMark(2, 0);
  list->Invalidate();
  UpdateWindow(list->m_hWnd);
  auto rec = svy::LastPaintOf(list->m_hWnd);
  ASSERT_TRUE(rec);
  CRect r;
  ASSERT_TRUE(list->GetItemRect(2, &r, LVIR_BOUNDS));
  CRect client;
  list->GetClientRect(&client);
  // The mark spans the visible part of row 2, one pixel in from each side, and sits on the row's
  // top edge because the second argument of SetInsertMark was 0.
  int left = std::max(r.left, client.left) + 1, right = std::min(r.right, client.right) - 1, y = r.top;
  std::vector<std::vector<POINT>> lines, polys;
  for (const auto& x : rec->Records()) {
    // The mark is told from everything else in the recording by its pen colour, which is why a
    // colour of its own was set above.
    if (x.pen.lopnColor != RGB(0x80, 0x80, 0x80)) continue;
    if (x.call == "LineTo") lines.push_back(x.pts);
    if (x.call == "Polygon") polys.push_back(x.pts);
  }
  auto P = [](int px, int py) { return POINT{px, py}; };
  auto same = [](const std::vector<POINT>& a, const std::vector<POINT>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (a[i].x != b[i].x || a[i].y != b[i].y) return false;
    return true;
  };
  // Two lines, at y - 1 and y, make a bar two pixels thick. The polygons are its end pieces: with
  // y = 40 each runs from 37 to 42 at the outer edge and narrows to 39 and 40 where it meets the
  // bar.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(same(lines[0], {P(left + 2, y - 1), P(right - 3, y - 1)}));
  EXPECT_TRUE(same(lines[1], {P(left + 2, y), P(right - 3, y)}));
  ASSERT_EQ(polys.size(), 2u);
  EXPECT_TRUE(same(polys[0], {P(left, y - 3), P(left, y + 2), P(left + 2, y), P(left + 2, y - 1)}));
  EXPECT_TRUE(same(polys[1], {P(right - 1, y - 3), P(right - 1, y + 2), P(right - 3, y), P(right - 3, y - 1)}));
  // a mark on a row that is gone is not drawn; -1 takes it away
  list->SetInsertMark(7, 1);
  list->Invalidate();
  UpdateWindow(list->m_hWnd);
  for (const auto& x : svy::LastPaintOf(list->m_hWnd)->Records())
    EXPECT_FALSE(x.call == "Polygon" && x.pen.lopnColor == RGB(0x80, 0x80, 0x80));
  list->SetInsertMark(-1, 1);
  EXPECT_EQ(list->GetInsertMarkItem(), -1);
}

TEST_F(KktList, RowsWithoutEveryPermissionAreRed) {
  Parcel("A", 1);
  DWORD b = Parcel("B", 2);
  // Takes the edit permission from B only, so the two rows differ in nothing but this and their
  // names.
  PartDB_SetEditSw(sys->GetPartDBHandle(), b, 0);
  MakeList();
  list->Invalidate();
  UpdateWindow(list->m_hWnd);
  std::map<std::string, COLORREF> colour;
  for (const auto& x : svy::LastPaintOf(list->m_hWnd)->Records())
    if (x.call == "DrawText") colour[x.text] = x.textColor;
  EXPECT_EQ(colour["A"], RGB(0, 0, 0));
  EXPECT_EQ(colour["B"], RGB(255, 0, 0));
}

TEST_F(KktList, DeletingEveryRowFreesEachOnce) {
  for (int i = 0; i < 5; ++i) Parcel("P", (DWORD)i + 1);
  MakeList();
  // Fills one row's data first, so that the deletions below meet both a filled row and rows that
  // were never read.
  list->GetMyData(3, 3);
  list->DeleteItem(1);
  // The list's own row store and the control's item count are separate numbers and have to stay
  // equal after a deletion.
  EXPECT_EQ(list->GetRowCount(), 4);
  EXPECT_EQ(list->GetItemCount(), 4);
  list->DeleteAllItems();
  EXPECT_EQ(list->GetRowCount(), 0);
  list->LoadAllPart();
  EXPECT_EQ(list->GetRowCount(), 5);
  list->DestroyWindow();  // the rows go with the window
  EXPECT_EQ(list->GetRowCount(), 0);
  list->LoadAllPart();  // and a list without a window frees its rows when it goes
  EXPECT_EQ(list->GetRowCount(), 5);
}

}  // namespace
