/*
 * Drives the point database through its handle and checks what callers can rely on: stored fields,
 * refused records, searches, the trash can, use counts, gathered writes and addresses that are not
 * reused. The fixture's m_handle is wrapped in short-lived CSvyZaDB objects, and tests about
 * lasting effects call Reopen and then build a new wrapper. Addresses returned by Append feed the
 * later calls. Notifications gather in m_events in the order they were sent, so several tests
 * clear it just before the step they measure.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <ctime>

#include "tests/platform/zadb/ZaDbFixture.h"
#include "win32/Mbcs.h"
#include "zadb/SvyZaEx.h"

namespace zatest {
namespace {

TEST_F(ZaDbTest, AppendedPointsReadBackAfterReopen) {
  CSvyZaDB db(m_handle);
  // The coordinates are compared with exact equality after the reopen, so storing them must not
  // round. The optional fields are filled as well, which lets SameContent cover them.
  SvyZaRec a = Point(10, "T-1", -35012.345, -8123.456, 12.5);
  a.N(36.7);
  a.TenKind(4);
  a.GenKind(1);
  a.ObsKind(2);
  a.CanPrint(0);
  a.ImageAddr(7);
  a.Code(0x400);
  // Mixes a double-byte character with a digit in the name and leaves both coordinates at
  // SVYZA_NOVAL, so HasXY and GetXY can be checked on a point without a position.
  SvyZaRec b = Point(11, SJIS("引1"), SVYZA_NOVAL, SVYZA_NOVAL);
  int64_t before = (int64_t)std::time(nullptr);
  // The second argument marks the kind of point: 0 gives an ordinary one, 1 a computed one, which
  // IsCalcPt tells apart after the reopen.
  DWORD addrA = db.Append(a, 0);
  DWORD addrB = db.Append(b, 1);
  EXPECT_EQ(addrA, 1u);
  EXPECT_EQ(addrB, 2u);
  // An append sends a single event 1 carrying the new address, for ordinary and computed points
  // alike.
  EXPECT_EQ(m_events, (std::vector<Event>{{1, 0, 1}, {1, 0, 2}}));
  EXPECT_EQ(db.GetCnt(), 2u);
  EXPECT_EQ(db.GetMaxNo(), 11u);

  Reopen();
  // The first wrapper was built before the reopen, so all reads from here go through a new one.
  CSvyZaDB again(m_handle);
  SvyZaRec r;
  ASSERT_TRUE(again.GetRec(addrA, r));
  EXPECT_TRUE(r.SameContent(a));
  EXPECT_EQ(r.Addr(), addrA);
  EXPECT_TRUE(r.IsActive());
  EXPECT_FALSE(r.IsCalcPt());
  EXPECT_TRUE(r.HasXY() && r.HasH() && r.HasN());
  EXPECT_EQ(r.GetPT().x, -35012.345);
  // Both times count whole seconds, so an append within the same second as the earlier reading
  // still passes.
  EXPECT_GE(r.CreateTime(), before);
  EXPECT_EQ(r.CreateTime(), r.UpdateTime());
  EXPECT_EQ(r.Ref(), 0);

  ASSERT_TRUE(again.GetRec(addrB, r));
  EXPECT_EQ(r.Name().str(), std::string(SJIS("引1")));
  EXPECT_TRUE(r.IsCalcPt());
  EXPECT_FALSE(r.HasXY());
  EXPECT_EQ(r.GetPT().x, SVYZA_NOVAL);
  double x = 0, y = 0;
  // GetXY answers false for a point without a position, so a caller need not compare the result
  // with SVYZA_NOVAL.
  EXPECT_FALSE(again.GetXY(addrB, x, y));
  EXPECT_TRUE(again.GetXY(addrA, x, y));
  EXPECT_EQ(y, -8123.456);
  EXPECT_FALSE(again.GetRec(99, r));
  // Neither 0 nor SVYZA_NOADDR is a usable address; the first point of a new database gets 1.
  EXPECT_FALSE(again.IsValid(0));
  EXPECT_FALSE(again.IsValid(SVYZA_NOADDR));
}

TEST_F(ZaDbTest, RefusedRecordsAreNotStored) {
  CSvyZaDB db(m_handle);
  ASSERT_NE(db.Append(Point(5, "A", 1, 2)), SVYZA_NOADDR);
  // 256 bytes are one more than the 255 a find block's name holds.
  SvyZaRec longName = Point(6, std::string(256, 'N').c_str(), 1, 2);
  SvyZaRec nan = Point(7, "B", std::nan(""), 2);
  SvyZaRec inf = Point(8, "C", 1, 2, INFINITY);
  // 0x80000000 is 2147483648, one above the highest number the input check accepts.
  SvyZaRec bigNo = Point(0x80000000u, "D", 1, 2);
  SvyZaRec broken = Point(9, "E\x82", 1, 2);  // a lead byte without its trail
  SvyZaRec control = Point(10, "E\tF", 1, 2);
  // Each record has a single fault and an unused number, so its refusal can only come from that
  // fault.
  for (const SvyZaRec* r : {&longName, &nan, &inf, &bigNo, &broken, &control}) EXPECT_EQ(db.Append(*r), SVYZA_NOADDR);
  EXPECT_EQ(db.Append(Point(5, "dup", 3, 4)), SVYZA_NOADDR) << "number 5 is taken";
  // number 0 means "no number" and is never taken
  EXPECT_NE(db.Append(Point(0, "E", 1, 2)), SVYZA_NOADDR);
  EXPECT_NE(db.Append(Point(0, "F", 1, 2)), SVYZA_NOADDR);
  // The three stored points are number 5 and the two with number 0; none of the refused ones left
  // a row, in memory or in the file.
  EXPECT_EQ(db.GetCnt(), 3u);
  Reopen();
  EXPECT_EQ(CSvyZaDB(m_handle).GetCnt(), 3u);
}

TEST_F(ZaDbTest, PutRecKeepsWhatTheDatabaseOwns) {
  CSvyZaDB db(m_handle);
  DWORD a = db.Append(Point(1, "K-1", 100, 200));
  DWORD b = db.Append(Point(2, "K-2", 110, 210));
  ASSERT_TRUE(db.SetRef(a, 3));
  SvyZaRec r;
  ASSERT_TRUE(db.GetRec(a, r));
  int64_t created = r.CreateTime();
  r.XY(101.5, 201.5);
  r.Name("K-1a");
  // The two appends and SetRef have already sent events; without this the comparison below would
  // see them too.
  m_events.clear();
  ASSERT_TRUE(db.PutRec(a, r));
  EXPECT_EQ(m_events, (std::vector<Event>{{4, 0, a}, {5, 0, a}}));
  SvyZaRec back;
  ASSERT_TRUE(db.GetRec(a, back));
  EXPECT_EQ(back.X(), 101.5);
  EXPECT_EQ(back.Ref(), 3);
  EXPECT_EQ(back.CreateTime(), created);
  // The search follows the rename: the old name finds nothing, the new one leads to the same
  // address.
  EXPECT_EQ(db.SearchName("K-1", SVYZA_NOADDR, 1), SVYZA_NOADDR);
  EXPECT_EQ(db.SearchName("K-1a", SVYZA_NOADDR, 1), a);

  r.No(2);  // b's number
  EXPECT_FALSE(db.PutRec(a, r));
  // The refused edit left number 2 in r, so it has to be put back before the same record can be
  // stored.
  r.No(1);
  EXPECT_TRUE(db.PutRec(a, r)) << "its own number is no conflict";
  EXPECT_FALSE(db.PutRec(77, r));
  ASSERT_TRUE(db.ToTrashCan(b, 0));
  EXPECT_FALSE(db.PutRec(b, r)) << "a point in the trash is not edited";
}

TEST_F(ZaDbTest, SearchByNameAndNumber) {
  CSvyZaDB db(m_handle);
  DWORD t1 = db.Append(Point(1, "T-1", 0, 0));
  DWORD k1 = db.Append(Point(2, "K-1", 0, 0));
  DWORD t1b = db.Append(Point(3, "T-1", 0, 0));
  DWORD t1c = db.Append(Point(4, "T-1", 0, 0));
  ASSERT_TRUE(db.ToTrashCan(t1b, 0));

  // the points of one name in address order, the trashed one passed by
  EXPECT_EQ(db.SearchName("T-1", SVYZA_NOADDR, 1), t1);
  // The second argument is the address to go on after, with SVYZA_NOADDR for the start. Feeding
  // each hit back in walks t1, then t1c, then ends with SVYZA_NOADDR.
  EXPECT_EQ(db.SearchName("T-1", t1, 1), t1c);
  EXPECT_EQ(db.SearchName("T-1", t1c, 1), SVYZA_NOADDR);
  EXPECT_EQ(db.SearchName("K-1", SVYZA_NOADDR, 1), k1);
  // With 1 as the third argument the name is compared as stored, so even a change of case misses.
  EXPECT_EQ(db.SearchName("k-1", SVYZA_NOADDR, 1), SVYZA_NOADDR);
  // a name typed in full-width letters finds the point by its report name
  EXPECT_EQ(db.SearchName(SJIS("Ｔ－１"), SVYZA_NOADDR, 1), SVYZA_NOADDR);
  EXPECT_EQ(db.SearchName(SJIS("Ｔ－１"), SVYZA_NOADDR, 0), t1);
  EXPECT_EQ(db.SearchName(SJIS("Ｔ－１"), t1, 0), t1c);
  // With 0 as the third argument the typed name is reduced to its report name first, which also
  // drops the full-width space in front and the plain one behind.
  EXPECT_EQ(db.SearchName(SJIS("　K-1 "), SVYZA_NOADDR, 0), k1);

  EXPECT_EQ(db.SearchNo(2, 0), k1);
  // The second argument of SearchNo is what a miss returns, so an unusual value shows that it is
  // passed through; left out, a miss gives SVYZA_NOADDR.
  EXPECT_EQ(db.SearchNo(3, 0x1234), 0x1234u) << "trashed";
  EXPECT_EQ(db.SearchNo(9), SVYZA_NOADDR);
  EXPECT_EQ(db.SearchNo(0, 5), 5u);
  EXPECT_EQ(db.GetMaxNo(), 4u);
  EXPECT_EQ(db.GetCnt(), 3u);

  // A wrapper around a null handle behaves like an empty database that takes nothing: searches
  // miss, the count is 0 and Append refuses.
  CSvyZaDB none(nullptr);
  EXPECT_EQ(none.SearchName("T-1"), SVYZA_NOADDR);
  EXPECT_EQ(none.SearchNo(1, 42), 42u);
  EXPECT_EQ(none.GetCnt(), 0u);
  EXPECT_EQ(none.Append(Point(1, "X", 0, 0)), SVYZA_NOADDR);
}

TEST_F(ZaDbTest, VacantNumbersSkipTakenAndTrashedNumbers) {
  CSvyZaDB db(m_handle);
  for (DWORD no : {1u, 2u, 3u, 5u, 8u}) db.Append(Point(no, "P", 0, 0));
  ASSERT_TRUE(db.ToTrashCan(db.SearchNo(8), 0));
  struct Case {
    // GetVacantNo reads the start from its argument and overwrites it with the first free number
    // from there on. 5 is taken, so 5 gives 6; 7 is free and stays 7; 8 belongs to the trashed
    // point, so 8 gives 9.
    DWORD from, want;
  } cases[] = {{0, 4}, {1, 4}, {4, 4}, {5, 6}, {7, 7}, {8, 9}, {100, 100}};
  for (const Case& c : cases) {
    DWORD n = c.from;
    ASSERT_TRUE(db.GetVacantNo(n)) << c.from;
    EXPECT_EQ(n, c.want) << "from " << c.from;
  }
  // With the highest number taken there is nothing above it to offer; the search fails and does
  // not wrap round to the free 4.
  DWORD n = SVYZA_MAXNO;
  ASSERT_TRUE(db.Append(Point(SVYZA_MAXNO, "last", 0, 0)) != SVYZA_NOADDR);
  EXPECT_FALSE(db.GetVacantNo(n));
  // the trashed point's number waits for its return
  EXPECT_EQ(db.Append(Point(8, "new", 0, 0)), SVYZA_NOADDR);
  EXPECT_EQ(db.GetMaxNo(), SVYZA_MAXNO);
}

TEST_F(ZaDbTest, TrashCanTakesPointsOutAndBack) {
  CSvyZaDB db(m_handle);
  DWORD a = db.Append(Point(1, "A", 0, 0));
  m_events.clear();
  ASSERT_TRUE(db.ToTrashCan(a, 0));
  EXPECT_FALSE(db.ToTrashCan(a, 0)) << "already in the trash";
  EXPECT_FALSE(db.IsValid(a));
  SvyZaRec r;
  // A trashed point can still be read by its address; only IsActive and IsValid tell that it is
  // out of use.
  ASSERT_TRUE(db.GetRec(a, r));
  EXPECT_FALSE(r.IsActive());
  EXPECT_EQ(db.GetCnt(), 0u);
  EXPECT_EQ(db.GetMaxNo(), 0u);
  Reopen();
  CSvyZaDB again(m_handle);
  EXPECT_FALSE(again.IsValid(a));
  // The second argument gives the direction: 0 puts the point into the trash, 1 brings it back
  // with its address and number.
  ASSERT_TRUE(again.ToTrashCan(a, 1));
  EXPECT_FALSE(again.ToTrashCan(a, 1));
  EXPECT_TRUE(again.IsValid(a));
  EXPECT_EQ(again.SearchNo(1), a);
  // The two refused repeats send nothing: the way out gives 8 and 9, the way back 10 and 11.
  EXPECT_EQ(m_events, (std::vector<Event>{{8, 0, a}, {9, 0, a}, {10, 0, a}, {11, 0, a}}));
}

TEST_F(ZaDbTest, UseCountsAreKeptAndTold) {
  CSvyZaDB db(m_handle);
  DWORD a = db.Append(Point(1, "A", 0, 0));
  EXPECT_EQ(db.GetRef(a), 0);
  m_events.clear();
  ASSERT_TRUE(db.SetRef(a, 2));
  ASSERT_TRUE(db.SetRef(a, 65535));
  EXPECT_FALSE(db.SetRef(a + 1, 1));
  // Each successful change sends the pair 2 and 3; the refused one for the unknown address sends
  // neither.
  EXPECT_EQ(m_events, (std::vector<Event>{{2, 0, a}, {3, 0, a}, {2, 0, a}, {3, 0, a}}));
  ASSERT_TRUE(db.ToTrashCan(a, 0));
  EXPECT_EQ(db.GetRef(a), 65535) << "a trashed point keeps its count";
  Reopen();
  EXPECT_EQ(CSvyZaDB(m_handle).GetRef(a), 65535);
  // An unknown address also counts 0, so the result alone does not tell it from an unused point.
  EXPECT_EQ(CSvyZaDB(m_handle).GetRef(999), 0);
}

TEST_F(ZaDbTest, UserDrawingSwitch) {
  CSvyZaDB db(m_handle);
  SvyZaRec off = Point(2, "off", 0, 0);
  off.UserKannizu(0);
  DWORD a = db.Append(Point(1, "on", 0, 0));
  DWORD b = db.Append(off);
  EXPECT_TRUE(db.IsUserKannizu(a));
  EXPECT_FALSE(db.IsUserKannizu(b));
  EXPECT_FALSE(db.IsUserKannizu(77));
}

// A mixed set: two names shared, one point trashed, a computed point, numbers with a gap.
class ZaFindTest : public ZaDbTest {
 protected:
  // The base set-up must run first, since the appends need its handle. The new database hands out
  // addresses 1 to 6 in this order, and the expected lists below are made of these addresses, not
  // of point numbers.
  void SetUp() override {
    ZaDbTest::SetUp();
    CSvyZaDB db(m_handle);
    db.Append(Point(1, "T-1", 0, 0));        // 1
    db.Append(Point(2, "T-2", 0, 0));        // 2
    db.Append(Point(5, "K-1", 0, 0));        // 3
    db.Append(Point(6, "T-1", 0, 0), 1);     // 4, computed
    db.Append(Point(7, "K-2", 0, 0));        // 5, trashed below
    db.Append(Point(8, SJIS("引1"), 0, 0));  // 6
    // 5 is the address of K-2, not a point number; number 5 belongs to K-1 at address 3.
    db.ToTrashCan(5, 0);
  }
  // Runs one whole scan. The block carries the conditions in and the position from call to call,
  // so it must stay the same object until FindNext answers false.
  std::vector<DWORD> Find(DWORD flag, const char* name, DWORD from, DWORD to) {
    CSvyZaDB db(m_handle);
    SVYZAFFBLK blk;
    blk.dwFlag = flag;
    blk.SetName(name);
    blk.dwNo[0] = from;
    blk.dwNo[1] = to;
    std::vector<DWORD> out;
    while (db.FindNext(blk)) out.push_back(blk.dwAddr);
    return out;
  }
};

TEST_F(ZaFindTest, ConditionWordsSelectThePoints) {
  struct Case {
    // Three bits tell the cases apart: 0x8 compares the name, 0x10 the number range, 0x10000
    // leaves out the trash. Numbers 2 to 7 belong to addresses 2, 3, 4 and 5; as 5 is trashed,
    // setting 0x10000 ends the list at 4.
    DWORD flag;
    const char* name;
    DWORD from, to;
    std::vector<DWORD> want;
  } cases[] = {
      {0x10010000, "", 0, 0, {1, 2, 3, 4, 6}},  // every point outside the trash
      {0x10010008, "T-1", 0, 0, {1, 4}},        // exact name, outside the trash
      {0x10000008, "K-2", 0, 0, {5}},           // by name, the trash included
      {0x10000008, "T-", 0, 0, {}},             // a name matches whole
      {0x10000010, "", 5, 5, {3}},              // one number
      {0x10000010, "", 2, 7, {2, 3, 4, 5}},     // a range, the trash included
      {0x10010010, "", 2, 7, {2, 3, 4}},
      {0x00000000, "", 0, 0, {1, 2, 3, 4, 5, 6}},  // kind word 0: every record
      {0x10010008, SJIS("引1"), 0, 0, {6}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Find(c.flag, c.name, c.from, c.to), c.want) << std::hex << c.flag << " " << c.name;
}

TEST_F(ZaFindTest, ScanGoesOnAcrossChangesBetweenCalls) {
  CSvyZaDB db(m_handle);
  SVYZAFFBLK blk;
  ASSERT_TRUE(db.FindNext(blk));
  ASSERT_EQ(blk.dwAddr, 1u);
  ASSERT_TRUE(db.FindNext(blk));
  ASSERT_EQ(blk.dwAddr, 2u);
  // a point appended behind the cursor and one trashed ahead of it
  DWORD added = db.Append(Point(20, "new", 0, 0));
  db.ToTrashCan(3, 0);
  std::vector<DWORD> rest;
  while (db.FindNext(blk)) rest.push_back(blk.dwAddr);
  // Address 3 was trashed before the scan reached it and 5 had been in the trash from the start,
  // so 4 and 6 remain, followed by the new point, whose address is the highest.
  EXPECT_EQ(rest, (std::vector<DWORD>{4, 6, added}));
  // a block whose cursor is stale (copied, or filled by hand) finds its place by address
  SVYZAFFBLK odd;
  // Cursor 999 lies far beyond the records, so the scan has to go by address 3. That point is in
  // the trash by now, yet it still marks the place, and 4 comes next.
  odd.dwCursor = 999;
  odd.dwAddr = 3;
  ASSERT_TRUE(db.FindNext(odd));
  EXPECT_EQ(odd.dwAddr, 4u);
}

TEST(ZaFindBlock, DefaultsAreTheLibrarysOwn) {
  DWORD now = (DWORD)std::time(nullptr);
  SVYZAFFBLK blk;
  EXPECT_EQ(blk.dwCursor, 0u);
  EXPECT_EQ(blk.dwAddr, 0xFFFFFFFFu);
  EXPECT_EQ(blk.dwFlag, 0x10010000u);
  // The block takes its times after now was read; adding 1 allows for a difference of one second.
  for (DWORD t : blk.dwTime) EXPECT_GE(t + 1, now);
  for (double d : blk.dXYZ) EXPECT_EQ(d, 1e-16);
  EXPECT_EQ(blk.szName[0], 0);
  EXPECT_EQ(blk.dwNo[0] | blk.dwNo[1] | blk.dwNo[2], 0u);
  std::string longName(400, 'x');
  blk.SetName(longName.c_str());
  EXPECT_EQ(std::string(blk.szName), std::string(255, 'x'));
  // After two single bytes each double-byte character starts at an even offset. Cutting at 255
  // would keep the lead byte at offset 254 and lose its trail, so the name must end after 254
  // bytes.
  std::string wide = "xx";
  while (wide.size() < 300) wide += SJIS("点");
  blk.SetName(wide.c_str());
  EXPECT_EQ(std::string(blk.szName), wide.substr(0, 254)) << "the last whole character";
}

TEST_F(ZaDbTest, ImageAddressesAreRegistered) {
  DWORD img = SvyZaEx_AppendImageData(m_handle, "photo\\T-1.jpg");
  ASSERT_NE(img, SVYZA_NOADDR);
  EXPECT_TRUE(SvyZaEx_IsImageDataExAddr(m_handle, img));
  EXPECT_FALSE(SvyZaEx_IsImageDataExAddr(m_handle, img + 1));
  EXPECT_FALSE(SvyZaEx_IsImageDataExAddr(m_handle, SVYZA_NOADDR));
  EXPECT_FALSE(SvyZaEx_IsImageDataExAddr(nullptr, img));
  Reopen();
  EXPECT_TRUE(SvyZaEx_IsImageDataExAddr(m_handle, img));
}

TEST_F(ZaDbTest, FlushSwitchGathersChangesUntilFlushed) {
  // Counts rows over a second, read-only connection, which sees only what has been committed to
  // the file. The statement is finalized before the close because sqlite3_close refuses while one
  // is open.
  auto rowsOnDisk = [&] {
    sqlite3* raw = nullptr;
    sqlite3_open_v2(DbPath().c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(raw, "SELECT count(*) FROM zapoint", -1, &st, nullptr);
    int n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
    sqlite3_finalize(st);
    sqlite3_close(raw);
    return n;
  };
  CSvyZaDB db(m_handle);
  db.Append(Point(1, "A", 0, 0));
  EXPECT_EQ(rowsOnDisk(), 1);
  // FlushSw returns the setting it replaces: 1 here, and 0 when the switch is turned on again
  // below.
  EXPECT_EQ(SvyZaDB::FlushSw(0), 1);
  db.Append(Point(2, "B", 0, 0));
  db.Append(Point(3, "C", 0, 0));
  EXPECT_EQ(db.GetCnt(), 3u) << "readers see the gathered changes";
  EXPECT_EQ(rowsOnDisk(), 1);
  EXPECT_EQ(SvyZaDB::AllFlush(), 1);
  EXPECT_EQ(rowsOnDisk(), 3);
  db.Append(Point(4, "D", 0, 0));
  // Turning the switch back on commits what has gathered, so point 4 reaches the file without a
  // call to AllFlush.
  EXPECT_EQ(SvyZaDB::FlushSw(1), 0);
  EXPECT_EQ(rowsOnDisk(), 4);
  EXPECT_EQ(SvyZaDB_Write(m_handle, 0), 0);
}

TEST_F(ZaDbTest, ReadOnlyManagerRefusesChanges) {
  CSvyZaDB(m_handle).Append(Point(1, "A", 0, 0));
  Close();
  // The sixth argument is 0 here and 1 in the other openings; with 0 the points can be read but
  // neither appended nor trashed.
  void* h = SvyZaDB_GetMng(1000000, 0, 0, 0, FALSE, 0, FALSE, "", DbPath().c_str(), nullptr, nullptr, 0);
  ASSERT_NE(h, nullptr);
  CSvyZaDB db(h);
  EXPECT_EQ(db.GetCnt(), 1u);
  EXPECT_EQ(db.Append(Point(2, "B", 0, 0)), SVYZA_NOADDR);
  EXPECT_FALSE(db.ToTrashCan(1, 0));
  SvyZaDB_ReleaseMng(h);
}

TEST_F(ZaDbTest, FullDatabaseRefusesMorePoints) {
  Close();
  // The first argument is the number of points the database may hold, so the third append is the
  // one refused.
  void* h = SvyZaDB_GetMng(2, 0, 0, 0, FALSE, 1, FALSE, "", DbPath().c_str(), nullptr, nullptr, 0);
  ASSERT_NE(h, nullptr);
  CSvyZaDB db(h);
  EXPECT_NE(db.Append(Point(1, "A", 0, 0)), SVYZA_NOADDR);
  EXPECT_NE(db.Append(Point(2, "B", 0, 0)), SVYZA_NOADDR);
  EXPECT_EQ(db.Append(Point(3, "C", 0, 0)), SVYZA_NOADDR);
  SvyZaDB_ReleaseMng(h);
}

TEST_F(ZaDbTest, AddressesAreNeverGivenTwice) {
  CSvyZaDB db(m_handle);
  // Undo has to be started before the append, or there would be no step to take back.
  ASSERT_EQ(SvyZaDB_UndoStart(m_handle), 0);
  DWORD a = db.Append(Point(1, "A", 0, 0));
  ASSERT_EQ(SvyZaDB_UndoStep(m_handle, 1), 0);
  ASSERT_EQ(SvyZaDB_DoUndoStep(m_handle, 1), 0);
  // Undoing an append removes the record altogether, unlike the trash can, which leaves it
  // readable.
  EXPECT_FALSE(db.GetRec(a, *std::make_unique<SvyZaRec>()));
  DWORD b = db.Append(Point(1, "B", 0, 0));
  // The undone point's number 1 is free again, but its address is not; a reference kept to the old
  // address can therefore never land on another point.
  EXPECT_GT(b, a);
  Reopen();
  EXPECT_GT(CSvyZaDB(m_handle).Append(Point(2, "C", 0, 0)), b);
}

}  // namespace
}  // namespace zatest
