/*
 * Drives the part database through its C functions and through the wrapper classes over the same
 * handle, then compares records, block lists and the event stream with exact expected values. Most
 * cases append parts, change them and read the result back, and several call Reopen() to see that
 * the state comes from disk and not from memory. Reopen() renews m_h, so wrappers are built again
 * after it and the earlier ones are not used. Take() hands over the events recorded so far and
 * empties the record, which is why it is also called bare before the steps whose events matter.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <functional>

#include "PartDbFixture.h"

namespace parttest {
namespace {

// The block type carried by events about a part itself; events about its place in a list carry
// that list's type. It is an int because Event stores its numbers as int.
const int DB = PARTDB_BLK_DB;

// Handlers installed for one test: each event is recorded, then given to `hook`.
struct Hooked {
  // Grows in the order of the calls, including events raised by changes the hook itself makes.
  std::vector<Event> events;
  std::function<void(const Event&)> hook;
  // The database takes a plain function and one long, so the object travels as that long and is
  // cast back here. The event is recorded first and the hook gets the local copy: a hook that
  // changes parts may re-enter Proc and make the vector reallocate, and a reference into it would
  // then dangle.
  static void Proc(tagPARTDB_EVT_TYPE type, tagPARTDB_EVT_MODE mode, unsigned long rec, PARTDB_BLKTYPE blk,
                   unsigned short n, long user) {
    Hooked* h = reinterpret_cast<Hooked*>(user);
    Event e{(int)type, (int)mode, rec, (int)blk, n};
    h->events.push_back(e);
    if (h->hook) h->hook(e);
  }
  // Passes the object's own address, so it must neither move nor end while events can still
  // arrive, and long must be wide enough to hold a pointer.
  void Install(void* handle) { PartDB_SetEventProc(handle, Proc, reinterpret_cast<long>(this)); }
};

// Record numbers are shared by all programs: the traverse gets 1 and the parcel 2, and each read
// has to name the program that owns the record.
TEST_F(PartDbTest, PartsReadBackAfterReopening) {
  CPartDB trv(m_h, kTraverse);
  CSvyKkDB kk(m_h);
  ASSERT_TRUE(trv.IsOpen());
  ASSERT_TRUE(kk.IsOpen());
  PartData t = Traverse(SJIS("多角1"), 1, {5, 6, 7}, {90});
  t.SetBikou(SJIS("結合多角"));
  DWORD a = trv.Append(t);
  SvyKkData k = Parcel(SJIS("1番"), 1, {5, 6, 7});
  k.Put_TK({2});
  DWORD b = kk.Append(k);
  ASSERT_EQ(a, 1u);
  ASSERT_EQ(b, 2u);
  // An append raises a single event, 101, whose last number is the program of the new part.
  EXPECT_EQ(Take(), (std::vector<Event>{{101, 0, a, DB, kTraverse}, {101, 0, b, DB, 101}}));

  Reopen();
  PartData got;
  ASSERT_EQ(PartDB_Get(m_h, kTraverse, a, got, 0), 0);
  EXPECT_EQ(got.GetRecNo(), a);
  EXPECT_EQ(got.GetPrgNo(), kTraverse);
  EXPECT_EQ(got.GetName(), SJIS("多角1"));
  EXPECT_EQ(got.GetBikou(), SJIS("結合多角"));
  EXPECT_EQ(got.GetHeader().GetStatus(), PARTST_USED);
  EXPECT_GT(got.GetHeader().GetCreateTime(), 0);
  ASSERT_EQ(got.GetRecTypeNum(), 3);
  // Three rows, one for each of the points 5, 6 and 7 given to Traverse above.
  EXPECT_EQ(got.GetRepCnt(1), 3);
  DWORD v = 0;
  EXPECT_TRUE(got.GetRepFieldData(2, 0, PARTFC_ZA2(1), v));
  EXPECT_EQ(v, 90u);
  EXPECT_NE(PartDB_Get(m_h, PARTDB_PRG_KAKUTI, a, got, 0), 0) << "another program's part";
  WORD prg = 0;
  EXPECT_EQ(PartDB_GetDBNoFromRecNo(m_h, b, prg), 0);
  EXPECT_EQ(prg, PARTDB_PRG_KAKUTI);
  EXPECT_NE(PartDB_GetDBNoFromRecNo(m_h, 99, prg), 0);
  SvyKkData kr;
  ASSERT_TRUE(CSvyKkDB(m_h).Get(b, kr, 0));
  SVY_KKDB_TK tk{};
  EXPECT_TRUE(kr.Get_TK(tk));
  EXPECT_EQ(tk.wCode, 2);
  EXPECT_FALSE(CSvyKkDB(m_h).Get(a, kr, 0)) << "a traverse is no parcel";

  // record numbers go on from the last one, in every program
  EXPECT_EQ(CPartDB(m_h, kTraverse).Append(Traverse("T2", 2, {})), 3u);
  // The walk overwrites rec with the following record of the same program. Reaching the end is no
  // error: the call still answers 0 and rec becomes PARTDB_NOREC. Record 2 is a parcel, so the
  // traverse walk gives 1 and 3.
  DWORD rec = 0;
  ASSERT_EQ(PartDB_GetTopNo(m_h, kTraverse, rec), 0);
  std::vector<DWORD> walk;
  while (rec != PARTDB_NOREC) {
    walk.push_back(rec);
    ASSERT_EQ(PartDB_GetNextNo(m_h, kTraverse, rec), 0);
  }
  EXPECT_EQ(walk, (std::vector<DWORD>{1, 3}));
  EXPECT_NE(PartDB_GetTopNo(m_h, 999, rec), 0) << "no such program";
}

TEST_F(PartDbTest, ProgramsKeepTheirOrderGroupsAndHiding) {
  ASSERT_EQ(PartDB_GetDBCnt(m_h), 3);
  CString group, name;
  WORD prg = 0;
  // Programs are enumerated from 0 in the order they were added, so with three of them index 2 is
  // the last and index 3 is refused.
  ASSERT_EQ(PartDB_EnumDB(m_h, 1, group, prg, name), 0);
  EXPECT_EQ(prg, kTraverse);
  EXPECT_EQ(group, SJIS("基準点"));
  EXPECT_EQ(name, SJIS("多角"));
  EXPECT_NE(PartDB_EnumDB(m_h, 3, group, prg, name), 0);
  EXPECT_NE(PartDB_AddDB(m_h, kTraverse, "x", "y", 0), 0) << "a program is there once";
  CPartList list(m_h);
  EXPECT_TRUE(list.IsHidePrg(kAddCal));
  EXPECT_FALSE(list.IsHidePrg(kTraverse));
  EXPECT_EQ(list.GetPrgName(PARTDB_PRG_KAKUTI), SJIS("画地"));
  // the parcels' group is found by the program name
  WORD g = list.SrchBlk(PARTDB_BLK_GROUP, SJIS("画地"));
  EXPECT_NE(g, PARTDB_NOBLK);
  Reopen();
  CPartList again(m_h);
  // Searched without the create flag, so the group must have come from disk under the same block
  // number.
  EXPECT_EQ(again.SrchBlk(PARTDB_BLK_GROUP, SJIS("画地")), g);
  EXPECT_EQ(PartDB_GetDBCnt(m_h), 3);
  // A wrapper can be constructed on an unknown program or a null handle; IsOpen() is how a caller
  // finds out.
  EXPECT_FALSE(CPartDB(m_h, 555).IsOpen());
  EXPECT_FALSE(CPartDB(nullptr, 101).IsOpen());
}

// Fixes what a handler can see at each moment of a change: the old state during the first event of
// a pair and the new one during the second.
TEST_F(PartDbTest, ChangesComeBetweenTheirBeforeAndAfterEvents) {
  CPartDB trv(m_h, kTraverse);
  DWORD a = trv.Append(Traverse("A", 1, {5}));
  Hooked h;
  h.Install(m_h);
  CPartList list(m_h);
  std::vector<std::string> seen;
  // Each entry holds the event type, the name readable at that moment and a plus sign while the
  // part is active, so "114:A+" means that during 114 the part still reads as A and is active.
  h.hook = [&](const Event& e) {
    PartRecHeader head;
    bool read = list.GetPartHeader(e.rec, head);
    seen.push_back(std::to_string(e.type) + (read ? ":" + head.GetReportName().str() : ":-") +
                   (list.IsActive(e.rec) ? "+" : ""));
  };
  ASSERT_TRUE(trv.Put(a, Traverse("B", 1, {5})));
  ASSERT_TRUE(list.ToTrashCan(a));
  // With 1 as second argument the part comes back out of the trash can, which raises 118 and 119.
  ASSERT_TRUE(list.ToTrashCan(a, 1));
  ASSERT_TRUE(list.Remove(a));
  // Put gives 114 with the old name and 115 with the new one. The plus sign goes between 116 and
  // 117 and returns between 118 and 119. Through both removal events, 120 and 121, the part can
  // still be read.
  EXPECT_EQ(seen,
            (std::vector<std::string>{"114:A+", "115:B+", "116:B+", "117:B", "118:B", "119:B+", "120:B+", "121:B+"}));
  for (const Event& e : h.events) {
    EXPECT_EQ(e.mode, 0);
    EXPECT_EQ(e.blkType, DB);
    EXPECT_EQ(e.n, kTraverse);
  }
  PartRecHeader head;
  EXPECT_FALSE(list.GetPartHeader(a, head)) << "gone after its last event";
}

// The event handlers read every part with PartDB_Get in mode 0: a part in the trash can
// reads as missing there, so its removal from the trash lets nothing go a second time.
TEST_F(PartDbTest, TheEventReadPassesByTheTrashCan) {
  // Differs from the test before it in how the handler reads: GetPartHeader finds a trashed part,
  // PartDB_Get in mode 0 does not.
  CPartDB trv(m_h, kTraverse);
  CPartList list(m_h);
  DWORD a = trv.Append(Traverse("A", 1, {5}));
  Hooked h;
  h.Install(m_h);
  std::vector<std::pair<int, int>> reads;  // event, PartDB_Get's answer
  h.hook = [&](const Event& e) {
    PartData d;
    reads.push_back({e.type, PartDB_Get(m_h, kTraverse, e.rec, d, 0)});
  };
  ASSERT_TRUE(list.ToTrashCan(a));
  ASSERT_TRUE(list.Remove(a));
  // The part reads normally during 116, since it is not in the trash yet. From 117 on the answer
  // is 1, also during both removal events, because the part is removed out of the trash can.
  EXPECT_EQ(reads, (std::vector<std::pair<int, int>>{{116, 0}, {117, 1}, {120, 1}, {121, 1}}));
  DWORD b = trv.Append(Traverse("B", 2, {}));
  list.ToTrashCan(b);
  PartData d;
  // The same trashed part is missing in mode 0 and found with PARTDB_GET_ALL.
  EXPECT_NE(PartDB_Get(m_h, kTraverse, b, d, 0), 0);
  EXPECT_EQ(PartDB_Get(m_h, kTraverse, b, d, PARTDB_GET_ALL), 0);
  EXPECT_TRUE(trv.Get(b, d)) << "the program's own view reads the trash can";
  EXPECT_TRUE(list.GetPartData(b, d));
  // The part is gone by now, and both calls report that by false.
  EXPECT_FALSE(list.Remove(a));
  EXPECT_FALSE(list.ToTrashCan(a));
}

// While the first event of a change is being told, the part concerned is locked against further
// changes, but other parts are not.
TEST_F(PartDbTest, APartBeingChangedCannotBeChangedUnderTheChange) {
  CPartDB trv(m_h, kTraverse);
  CPartList list(m_h);
  DWORD a = trv.Append(Traverse("A", 1, {}));
  DWORD b = trv.Append(Traverse("B", 2, {}));
  Hooked h;
  h.Install(m_h);
  std::vector<int> inner;
  // Acts only in the events that precede a change, 114, 116 and 120. The type test also keeps the
  // hook from recursing, because the event raised by marking b is none of these.
  h.hook = [&](const Event& e) {
    if (e.type == 114 || e.type == 116 || e.type == 120) {
      inner.push_back(trv.Put(a, Traverse("X", 9, {})));
      inner.push_back(list.SetTei(a, 1));
      inner.push_back(list.AppendToBlk(PARTDB_BLK_SEARCH, 0, a));
      inner.push_back(list.SetTei(b, 1));  // another part may change
    }
  };
  ASSERT_TRUE(trv.Put(a, Traverse("A2", 1, {})));
  ASSERT_TRUE(list.ToTrashCan(a));
  ASSERT_TRUE(list.Remove(a));
  // One round of four answers for each of Put, ToTrashCan and Remove: three refusals for a, then
  // success for b. Marking b again in later rounds still answers true.
  EXPECT_EQ(inner, (std::vector<int>{0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1}));
  // The refused AppendToBlk must leave no entry behind.
  EXPECT_EQ(Block(PARTDB_BLK_SEARCH, 0), std::vector<DWORD>{});
  Reopen();
  EXPECT_FALSE(CPartList(m_h).IsActive(a));
  EXPECT_EQ(Block(PARTDB_BLK_ALL, 0), std::vector<DWORD>{b}) << "no place of the removed part on disk";
}

// A part's reference count is the number of other parts that name it, however often each of them
// does so.
TEST_F(PartDbTest, ReferenceCountsFollowTheReferringParts) {
  CPartDB trv(m_h, kTraverse), add(m_h, kAddCal);
  CSvyKkDB kk(m_h);
  CPartList list(m_h);
  DWORD t = trv.Append(Traverse("T", 1, {5}));
  DWORD k = kk.Append(Parcel("K", 1, {5, 6, 7}));
  // X uses T twice and K, and through its mixed field point 5 and part K again
  DWORD x = add.Append(AddCal("X", {t, t}, {k}, {0x80000005, k}));
  DWORD y = add.Append(AddCal("Y", {t}));
  // Reads the header anew on each call, since the count is changed by edits to other parts.
  auto refs = [&](DWORD rec) {
    PartRecHeader h;
    list.GetPartHeader(rec, h);
    return h.GetRefCnt();
  };
  EXPECT_EQ(refs(t), 2) << "X and Y, each once";
  EXPECT_EQ(refs(k), 1);
  EXPECT_EQ(refs(x), 0);
  PartData d;
  list.GetPartData(t, d);
  // The count occupies the upper 16 bits of the switch word. Two references make 0x00020000,
  // stored low byte first as 00 00 02 00, so the byte at OFS_SW + 2 in the image holds the 2.
  EXPECT_EQ(d.GetSwFlag() >> 16, 2u) << "in the record's switch word too";
  std::string img = d.GetImage();
  EXPECT_EQ((unsigned char)img[PartData::OFS_SW + 2], 2);

  // a part naming itself holds no reference; a trashed part still refers
  ASSERT_TRUE(add.Put(y, AddCal("Y", {y})));
  // The new content of Y names only Y, so its own count stays 0 and T falls from 2 to 1, with X
  // left as its only user.
  EXPECT_EQ(refs(y), 0);
  EXPECT_EQ(refs(t), 1);
  ASSERT_TRUE(list.ToTrashCan(x));
  EXPECT_EQ(refs(t), 1);
  EXPECT_EQ(refs(k), 1);

  // a removed part lets go before its events: the parts it used read free in them
  std::vector<int> during;
  Hooked h;
  h.Install(m_h);
  // Samples the counts inside event 120, while X is still readable; a handler that looks for parts
  // nobody uses any more depends on them being lowered by then.
  h.hook = [&](const Event& e) {
    if (e.type == 120) during = {refs(t), refs(k)};
  };
  ASSERT_TRUE(list.Remove(x));
  EXPECT_EQ(during, (std::vector<int>{0, 0}));
  Reopen();
  CPartList l2(m_h);
  PartRecHeader head;
  l2.GetPartHeader(t, head);
  EXPECT_EQ(head.GetRefCnt(), 0) << "counted anew from the records";
}

// Covers the lookups by name and by number, and how each of them treats parts in the trash can.
TEST_F(PartDbTest, NamesNumbersAndVacantNumbers) {
  CPartDB trv(m_h, kTraverse);
  CPartList list(m_h);
  DWORD a = trv.Append(Traverse("T-1", 1, {}));
  // The name is written in full-width characters, so only the search in report form, with 0 as
  // third argument, matches it to "T-2".
  DWORD b = trv.Append(Traverse(SJIS("Ｔ－２"), 2, {}));
  DWORD c = trv.Append(Traverse("T-1", 4, {}));
  EXPECT_EQ(trv.SearchName("T-1"), a);
  // The second argument is the record to go on after, which is how a caller steps through parts of
  // equal name.
  EXPECT_EQ(trv.SearchName("T-1", a), c);
  EXPECT_EQ(trv.SearchName("T-2"), PARTDB_NOREC) << "exact";
  EXPECT_EQ(trv.SearchName("T-2", PARTDB_NOREC, 0), b) << "report form";
  EXPECT_EQ(CPartDB(m_h, PARTDB_PRG_KAKUTI).SearchName("T-1"), PARTDB_NOREC) << "per program";
  ASSERT_TRUE(list.ToTrashCan(a));
  EXPECT_EQ(trv.SearchName("T-1"), c) << "the trash can is passed by";
  EXPECT_EQ(trv.SearchCode(1), a) << "a trashed part keeps its number";
  EXPECT_EQ(trv.SearchCode(4), c);
  EXPECT_EQ(trv.SearchCode(4, c), PARTDB_NOREC);
  DWORD n = 0;
  // The numbers held are 1 by the trashed part, 2 and 4, so the search from 0 passes 1 and 2 and
  // stops at 3. From 4 it gives 5.
  ASSERT_TRUE(trv.GetVacantCode(n));
  EXPECT_EQ(n, 3u);
  n = 4;
  ASSERT_TRUE(trv.GetVacantCode(n));
  EXPECT_EQ(n, 5u);
  // Counts b and c; the trashed part holds its number but is not active.
  EXPECT_EQ(trv.GetActiveRecNum(), 2u);
  // renumbering goes through a number held twice
  ASSERT_TRUE(trv.SetPartCode(b, 4));
  EXPECT_EQ(trv.SearchCode(4), b);
  // Finishes an exchange of numbers: b went from 2 to 4 while c still held 4, and c now takes the
  // 2. If duplicates were refused, two parts could not be swapped without a spare number.
  ASSERT_TRUE(trv.SetPartCode(c, 2));
  EXPECT_FALSE(CPartDB(m_h, PARTDB_PRG_KAKUTI).SetPartCode(b, 7)) << "not its program's part";
  // The last event belongs to c, so the refused renumbering through the wrong program raised none.
  EXPECT_EQ(Take().back(), (Event{103, 0, c, DB, kTraverse}));
  n = 0xFFFFFFFE;
  ASSERT_TRUE(trv.SetPartCode(a, 0xFFFFFFFE));
  EXPECT_FALSE(trv.GetVacantCode(n)) << "nothing left below 0xFFFFFFFF";
}

// A switch changes only if its bit is set in the mask and its value is 0 or 1; the value 2 leaves
// it as it was.
TEST_F(PartDbTest, SwitchRecordSetsOnlyTheMaskedDeterminedSwitches) {
  CPartDB trv(m_h, kTraverse);
  CPartList list(m_h);
  DWORD a = trv.Append(Traverse("A", 1, {}));
  Take();
  // entries 3, 4, 5: editing undetermined, calculation off, report output on
  PARTRECHEAD_SWFLG sw{{0, 0, 0, 2, 0, 1, 0}, 0x38};
  // The mask 0x38 is binary 111000 and selects entries 3, 4 and 5. Entry 3 holds 2, so editing
  // keeps its 1, and the 0 in entry 6 is not applied because its bit is clear.
  ASSERT_EQ(PartDB_SetSw(m_h, a, sw), 0);
  EXPECT_EQ(list.GetEditSw(a), 1);
  EXPECT_EQ(list.GetCalcSw(a), 0);
  EXPECT_EQ(list.GetPrintSw(a), 1);
  EXPECT_EQ(list.GetKannizuSw(a), 1) << "entry 6 is not in the mask";
  ASSERT_EQ(PartDB_SetEditSw(m_h, a, 0), 0);
  EXPECT_EQ(list.GetEditSw(a), 0);
  ASSERT_TRUE(list.SetTei(a, 1));
  ASSERT_TRUE(list.SetKannizuSw(a, 0));
  PartRecHeader h;
  list.GetPartHeader(a, h);
  // Editing, calculation and the drawing target are off by now, so just the mark and report output
  // remain in the word.
  EXPECT_EQ(h.GetSwFlag(), (DWORD)(PARTSW_TEI | PARTSW_PRINT));
  ASSERT_EQ(PartDB_SetSw(m_h, a, sw), 0);  // nothing changes: nothing is told
  // Four calls changed something and left one event each: 105 for the calculation and editing
  // switches, 109 for the mark and the drawing target.
  EXPECT_EQ(Take(), (std::vector<Event>{{105, 0, a, DB, kTraverse},
                                        {105, 0, a, DB, kTraverse},
                                        {109, 0, a, DB, kTraverse},
                                        {109, 0, a, DB, kTraverse}}));
  EXPECT_NE(PartDB_SetEditSw(m_h, 77, 1), 0);
}

// An append files the part in three lists at once: all parts, the group of its program, and
// whichever index block is current.
TEST_F(PartDbTest, NewPartsStandInAllPartsTheirGroupAndTheCurrentIndex) {
  CPartDB trv(m_h, kTraverse);
  CSvyKkDB kk(m_h);
  CPartList list(m_h);
  DWORD a = trv.Append(Traverse("A", 1, {}));
  DWORD k1 = kk.Append(Parcel("K1", 1, {}));
  // The 1 makes the block when no block of that name exists.
  WORD idx = list.SrchBlk(PARTDB_BLK_INDEX, SJIS("第2工区"), 1);
  ASSERT_NE(idx, PARTDB_NOBLK);
  // Affects later appends only: a and k1 stay in index block 0, while k2 goes to the new one.
  ASSERT_TRUE(list.SetCurrentIndexBlkNo(idx));
  DWORD k2 = kk.Append(Parcel("K2", 2, {}));
  EXPECT_EQ(Block(PARTDB_BLK_ALL, 0), (std::vector<DWORD>{a, k1, k2}));
  EXPECT_EQ(Block(PARTDB_BLK_GROUP, Group(PARTDB_PRG_KAKUTI)), (std::vector<DWORD>{k1, k2}));
  EXPECT_EQ(Block(PARTDB_BLK_GROUP, Group(kTraverse)), (std::vector<DWORD>{a}));
  EXPECT_EQ(Block(PARTDB_BLK_INDEX, 0), (std::vector<DWORD>{a, k1}));
  EXPECT_EQ(Block(PARTDB_BLK_INDEX, idx), (std::vector<DWORD>{k2}));
  WORD g = 0, i = 0;
  CString gn, in;
  ASSERT_TRUE(list.GetDataBlkNoName(k2, g, i, gn, in));
  EXPECT_EQ(g, Group(PARTDB_PRG_KAKUTI));
  EXPECT_EQ(i, idx);
  EXPECT_EQ(gn, SJIS("画地"));
  EXPECT_EQ(in, SJIS("第2工区"));
  EXPECT_FALSE(list.GetDataBlkNoName(99, g, i, gn, in));
  EXPECT_EQ(list.GetCurrentIndexBlkNo(), idx);
  // The choice of the current index is stored too and survives a reopen.
  Reopen();
  EXPECT_EQ(CPartList(m_h).GetCurrentIndexBlkNo(), idx);
  EXPECT_EQ(Block(PARTDB_BLK_INDEX, idx), (std::vector<DWORD>{k2}));
}

// GetNextBlk takes the last block number in blk and replaces it with the next one. After the last
// block it returns false and leaves PARTDB_NOBLK there.
TEST_F(PartDbTest, BlockWalksEndWithNoBlock) {
  CPartList list(m_h);
  CSvyKkDB kk(m_h);
  list.SrchBlk(PARTDB_BLK_INDEX, "B", 1);
  WORD c = list.SrchBlk(PARTDB_BLK_INDEX, "C", 1);
  EXPECT_EQ(list.SrchBlk(PARTDB_BLK_INDEX, "C", 1), c) << "found, not made twice";
  EXPECT_EQ(list.SrchBlk(PARTDB_BLK_INDEX, "D"), PARTDB_NOBLK);
  EXPECT_EQ(list.SrchBlk(PARTDB_BLK_SEARCH, "S", 1), PARTDB_NOBLK) << "one search list";
  std::vector<std::string> names;
  WORD blk = PARTDB_BLKTOP;
  CString name;
  CTime time;
  while (list.GetNextBlk(PARTDB_BLK_INDEX, blk, name, time)) names.push_back(name.str());
  EXPECT_EQ(blk, PARTDB_NOBLK);
  EXPECT_EQ(names, (std::vector<std::string>{SJIS("標準"), "B", "C"}));
  // the active mask passes by blocks without an active part
  ASSERT_TRUE(list.SetCurrentIndexBlkNo(c));
  // Goes into C, the current index block, which makes C the only index block with an active part.
  DWORD k = kk.Append(Parcel("K", 1, {}));
  names.clear();
  blk = PARTDB_BLKTOP;
  while (list.GetNextBlk(PARTDB_BLK_INDEX, blk, name, time, PARTDB_MASK_ACTIVE)) names.push_back(name.str());
  EXPECT_EQ(names, std::vector<std::string>{"C"});
  // The part keeps its place in C, but with nothing active left there the masked walk finds no
  // block at all.
  list.ToTrashCan(k);
  blk = PARTDB_BLKTOP;
  EXPECT_FALSE(list.GetNextBlk(PARTDB_BLK_INDEX, blk, name, time, PARTDB_MASK_ACTIVE));
  // the list of all parts has one block, 0, which the launcher's walk must reach
  blk = PARTDB_BLKTOP;
  ASSERT_TRUE(list.GetNextBlk(PARTDB_BLK_ALL, blk, name, time, 0));
  EXPECT_EQ(blk, 0);
  EXPECT_FALSE(list.GetNextBlk(PARTDB_BLK_ALL, blk, name, time, 0));
}

// EnumDataStat takes a copy of the list, so a caller may add and remove parts while it goes
// through the numbers. Calls nest like a stack, and each needs its EnumDataEnd.
TEST_F(PartDbTest, EnumerationKeepsTheListItTook) {
  CPartDB trv(m_h, kTraverse);
  CPartList list(m_h);
  DWORD a = trv.Append(Traverse("A", 1, {}));
  DWORD b = trv.Append(Traverse("B", 2, {}));
  ASSERT_EQ(list.EnumDataStat(PARTDB_BLK_ALL, 0), 2);
  DWORD c = trv.Append(Traverse("C", 3, {}));
  list.Remove(a);
  // The copy is {a, b}: a is still listed although removed, c is absent, and an index past the end
  // gives PARTDB_NOREC.
  EXPECT_EQ(list.EnumData(PARTDB_BLK_ALL, 0, 0), a);
  EXPECT_EQ(list.EnumData(PARTDB_BLK_ALL, 0, 1), b);
  EXPECT_EQ(list.EnumData(PARTDB_BLK_ALL, 0, 2), PARTDB_NOREC);
  EXPECT_FALSE(list.IsActive(a)) << "the callers test each part";
  // a nested enumeration of the same block takes the block as it stands now
  ASSERT_EQ(list.EnumDataStat(PARTDB_BLK_ALL, 0), 2);
  // The inner copy is {b, c}, so index 1 is now c.
  EXPECT_EQ(list.EnumData(PARTDB_BLK_ALL, 0, 1), c);
  list.EnumDataEnd(PARTDB_BLK_ALL, 0);
  // Ending the inner enumeration brings the outer copy back, where index 0 is still a.
  EXPECT_EQ(list.EnumData(PARTDB_BLK_ALL, 0, 0), a);
  list.EnumDataEnd(PARTDB_BLK_ALL, 0);
  EXPECT_EQ(list.EnumData(PARTDB_BLK_ALL, 0, 0), b) << "without a taken list: as it stands";
  // An unknown block counts as empty, and the pair of calls can be used on it as usual.
  EXPECT_EQ(list.EnumDataStat(PARTDB_BLK_INDEX, 77), 0);
  list.EnumDataEnd(PARTDB_BLK_INDEX, 77);
}

// Unlike the other lists, the search list holds a part as often as it is added.
TEST_F(PartDbTest, SearchListTakesPartsTwiceAndEmpties) {
  CPartDB trv(m_h, kTraverse);
  CPartList list(m_h);
  DWORD a = trv.Append(Traverse("A", 1, {}));
  DWORD b = trv.Append(Traverse("B", 2, {}));
  Take();
  ASSERT_TRUE(list.AppendToBlk(PARTDB_BLK_SEARCH, 0, a));
  ASSERT_TRUE(list.AppendToBlk(PARTDB_BLK_SEARCH, 0, b));
  ASSERT_TRUE(list.AppendToBlk(PARTDB_BLK_SEARCH, 0, a));
  EXPECT_EQ(Block(PARTDB_BLK_SEARCH, 0), (std::vector<DWORD>{a, b, a}));
  // Neither an unknown part nor a search block other than 0 is accepted, and the event list below
  // shows that refusals are not told.
  EXPECT_FALSE(list.AppendToBlk(PARTDB_BLK_SEARCH, 0, 99));
  EXPECT_FALSE(list.AppendToBlk(PARTDB_BLK_SEARCH, 5, a));
  ASSERT_TRUE(list.AllDelFromBlk(PARTDB_BLK_SEARCH, 0));
  EXPECT_EQ(Block(PARTDB_BLK_SEARCH, 0), std::vector<DWORD>{});
  EXPECT_FALSE(list.AllDelFromBlk(PARTDB_BLK_GROUP, Group(kTraverse))) << "a group keeps its parts";
  // Events about a place carry the list's type and block number where part events carry type DB
  // and the program. Emptying concerns no single part, so its 207 carries PARTDB_NOREC.
  EXPECT_EQ(Take(), (std::vector<Event>{
                        {209, 0, a, 2, 0}, {209, 0, b, 2, 0}, {209, 0, a, 2, 0}, {207, 0, PARTDB_NOREC, 2, 0}}));
  // a removed part leaves the search list too
  list.AppendToBlk(PARTDB_BLK_SEARCH, 0, b);
  list.Remove(b);
  EXPECT_EQ(Block(PARTDB_BLK_SEARCH, 0), std::vector<DWORD>{});
}

// Covers the two ways to reorder a group, single moves and a complete rewrite, and the lookup of a
// part's successor.
TEST_F(PartDbTest, MovingAndRewritingABlock) {
  CSvyKkDB kk(m_h);
  CPartList list(m_h);
  std::vector<DWORD> k;
  for (DWORD i = 1; i <= 5; ++i) k.push_back(kk.Append(Parcel("K", i, {})));
  WORD g = Group(PARTDB_PRG_KAKUTI);
  Take();
  // in front of an anchor, and to the end
  ASSERT_TRUE(list.MoveInBlk(PARTDB_BLK_GROUP, g, k[1], k[4]));
  // With PARTDB_NOREC as anchor the part goes to the end. The order runs from k0 k1 k2 k3 k4
  // through k0 k4 k1 k2 k3 to k4 k1 k2 k3 k0.
  ASSERT_TRUE(list.MoveInBlk(PARTDB_BLK_GROUP, g, PARTDB_NOREC, k[0]));
  EXPECT_EQ(Block(PARTDB_BLK_GROUP, g), (std::vector<DWORD>{k[4], k[1], k[2], k[3], k[0]}));
  // The anchor must exist and the part must already stand in the block named; a move never takes
  // it into another group.
  EXPECT_FALSE(list.MoveInBlk(PARTDB_BLK_GROUP, g, 99, k[0]));
  EXPECT_FALSE(list.MoveInBlk(PARTDB_BLK_GROUP, Group(kTraverse), PARTDB_NOREC, k[0]));
  WORD blk = 0;
  // Gives the part that follows and writes the block it was found in to blk.
  EXPECT_EQ(list.GetIDataNo(PARTDB_BLK_GROUP, k[4], blk, 0), k[1]);
  EXPECT_EQ(blk, g);
  EXPECT_EQ(list.GetIDataNo(PARTDB_BLK_GROUP, k[0], blk, 0), PARTDB_NOREC) << "the last";
  list.ToTrashCan(k[1]);
  // A trashed part keeps its place in the group, so the active mask has to step over k1 to reach
  // k2.
  EXPECT_EQ(list.GetIDataNo(PARTDB_BLK_GROUP, k[4], blk, PARTDB_MASK_ACTIVE), k[2]);
  EXPECT_EQ(list.GetIDataNo(PARTDB_BLK_GROUP, k[4], blk, 0), k[1]);
  // a rewrite: the parts given, then those left out in their order; others are not taken
  ASSERT_TRUE(list.ResetBlkStart(PARTDB_BLK_GROUP, g));
  // The second k3 and the unknown 99 are passed over. That leaves k3 k2 as given, and k4 k1 k0
  // follow in their former order, so a rewrite can never lose a part.
  for (DWORD r : {k[3], k[2], k[3], (DWORD)99}) list.ResetBlkAppendData(PARTDB_BLK_GROUP, g, r);
  EXPECT_FALSE(list.ResetBlkAppendData(PARTDB_BLK_INDEX, 0, k[0])) << "another block";
  ASSERT_TRUE(list.ResetBlkEnd());
  EXPECT_FALSE(list.ResetBlkEnd()) << "nothing started";
  EXPECT_EQ(Block(PARTDB_BLK_GROUP, g), (std::vector<DWORD>{k[3], k[2], k[4], k[1], k[0]}));
  std::vector<Event> ev = Take();
  // Each move is told by one 213 for the part moved. The whole rewrite is told by a single 207
  // without a record, and the refused calls by nothing.
  EXPECT_EQ(ev, (std::vector<Event>{{213, 0, k[4], 3, g},
                                    {213, 0, k[0], 3, g},
                                    {116, 0, k[1], DB, 101},
                                    {117, 0, k[1], DB, 101},
                                    {207, 0, PARTDB_NOREC, 3, g}}));
  Reopen();
  EXPECT_EQ(Block(PARTDB_BLK_GROUP, g), (std::vector<DWORD>{k[3], k[2], k[4], k[1], k[0]}));
}

// Eighty halvings would use up even a gap of 2 to the power 64, so an order kept in integer keys
// of that size has to be spaced anew on the way, in memory and on disk alike.
TEST_F(PartDbTest, ManyMovesKeepTheOrderOnDisk) {
  CPartDB trv(m_h, kTraverse);
  CPartList list(m_h);
  std::vector<DWORD> k;
  for (DWORD i = 0; i < 8; ++i) k.push_back(trv.Append(Traverse("T", i, {})));
  // always in front of the second: the gap between two members halves every time
  std::vector<DWORD> want = k;
  for (int n = 0; n < 80; ++n) {
    // The last part goes in behind the first: 0 1 2 ... 7 becomes 0 7 1 ... 6, then 0 6 7 1 ... 5.
    // The vector repeats by hand what the database is asked to do.
    DWORD mover = want.back();
    ASSERT_TRUE(list.MoveInBlk(PARTDB_BLK_ALL, 0, want[1], mover));
    want.pop_back();
    want.insert(want.begin() + 1, mover);
  }
  EXPECT_EQ(Block(PARTDB_BLK_ALL, 0), want);
  Reopen();
  EXPECT_EQ(Block(PARTDB_BLK_ALL, 0), want);
}

// A part stands in one group at a time, so appending it to another group takes it out of the
// first.
TEST_F(PartDbTest, APartTakenIntoAnotherGroupIsToldBeforeItLeaves) {
  CSvyKkDB kk(m_h);
  CPartList list(m_h);
  DWORD k1 = kk.Append(Parcel("K1", 1, {}));
  DWORD k2 = kk.Append(Parcel("K2", 2, {}));
  WORD g = Group(PARTDB_PRG_KAKUTI);
  WORD other = list.SrchBlk(PARTDB_BLK_GROUP, SJIS("別群"), 1);
  Hooked h;
  h.Install(m_h);
  WORD during = 0;
  h.hook = [&](const Event& e) {
    WORD gg, ii;
    CString a, b;
    // The comma joins both actions under the if, so the group is sampled only in event 211.
    if (e.type == 211) list.GetDataBlkNoName(e.rec, gg, ii, a, b), during = gg;
  };
  ASSERT_TRUE(list.AppendToBlk(PARTDB_BLK_GROUP, other, k1));
  EXPECT_EQ(during, g) << "still in its old group during 211";
  // 211 names the group being left and 209 the one entered.
  EXPECT_EQ(h.events, (std::vector<Event>{{211, 0, k1, 3, g}, {209, 0, k1, 3, other}}));
  EXPECT_EQ(Block(PARTDB_BLK_GROUP, g), std::vector<DWORD>{k2});
  EXPECT_EQ(Block(PARTDB_BLK_GROUP, other), std::vector<DWORD>{k1});
  h.events.clear();
  ASSERT_TRUE(list.AppendToBlk(PARTDB_BLK_GROUP, other, k1)) << "already there";
  // Appending to the group the part is already in succeeds without a change and without events.
  EXPECT_TRUE(h.events.empty());
  Reopen();
  EXPECT_EQ(Block(PARTDB_BLK_GROUP, other), std::vector<DWORD>{k1});
  EXPECT_EQ(Block(PARTDB_BLK_GROUP, g), std::vector<DWORD>{k2});
}

// Parts of program 301 refer to other parts, and may refer to themselves.
TEST_F(PartDbTest, ReferenceWalkEndsOnPartsThatReferToThemselves) {
  CPartDB add(m_h, kAddCal), trv(m_h, kTraverse);
  CPartList list(m_h);
  DWORD t = trv.Append(Traverse("T", 1, {}));
  DWORD x = add.Append(AddCal("X", {}));
  DWORD y = add.Append(AddCal("Y", {}));
  // A part can name itself only through a later Put, because its number is not known until Append
  // returns.
  ASSERT_TRUE(add.Put(x, AddCal("X", {x, y, t})));
  ASSERT_TRUE(add.Put(y, AddCal("Y", {x, y})));
  std::vector<std::pair<DWORD, int>> seen;
  // a visitor that would walk on for ever (as the deeper rule for 301 parts asks)
  list.WalkRefParts(x, [&](DWORD part, int depth) {
    seen.push_back({part, depth});
    return true;
  });
  // A reference back to a part on the current path is reported but not entered. From x the walk
  // reports x, enters y, reports x and y at depth 2, and comes back to t.
  EXPECT_EQ(seen, (std::vector<std::pair<DWORD, int>>{{x, 1}, {y, 1}, {x, 2}, {y, 2}, {t, 1}}));
  // a visitor that stops at depth 2 sees the direct references and theirs
  seen.clear();
  list.WalkRefParts(y, [&](DWORD part, int depth) {
    seen.push_back({part, depth});
    return depth < 2;
  });
  // Returning false keeps the walk out of the part just reported but does not end it: y at depth 1
  // is still reached after the three parts below x.
  EXPECT_EQ(seen, (std::vector<std::pair<DWORD, int>>{{x, 1}, {x, 2}, {y, 2}, {t, 2}, {y, 1}}));
  // a long chain stops at the depth limit
  DWORD prev = t;
  // Each new part refers to the one before it, so t lies 100 steps below the last one, well past
  // the limit of 64.
  for (int i = 0; i < 100; ++i) prev = add.Append(AddCal("C", {prev}));
  int deepest = 0;
  list.WalkRefParts(prev, [&](DWORD, int depth) {
    deepest = std::max(deepest, depth);
    return true;
  });
  EXPECT_EQ(deepest, 64);
}

// Damages one stored record behind the database's back.
void Damage(const std::string& path, DWORD rec, const std::string& image) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "UPDATE partrec SET image=? WHERE rec=?", -1, &st, nullptr), SQLITE_OK);
  // SQLITE_TRANSIENT makes SQLite take its own copy of the bytes. Bind positions count from 1.
  sqlite3_bind_blob(st, 1, image.data(), (int)image.size(), SQLITE_TRANSIENT);
  sqlite3_bind_int64(st, 2, rec);
  EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
  // The statement must be finalized first, since sqlite3_close refuses to close a connection that
  // still has one.
  sqlite3_finalize(st);
  sqlite3_close(db);
}

// A stored image that cannot be read must not keep the database from opening or disturb the lists.
// The record acts as missing but stays known by its number.
TEST_F(PartDbTest, ADamagedRecordReadsAsMissingData) {
  CSvyKkDB kk(m_h);
  DWORD a = kk.Append(Parcel("A", 1, {5, 6, 7}));
  DWORD b = kk.Append(Parcel("B", 2, {6, 7, 8}));
  DWORD c = kk.Append(Parcel("C", 3, {7, 8, 9}));
  PartData d;
  CPartList(m_h).GetPartData(a, d);
  std::string good = d.GetImage();
  Close();
  std::string huge = good;
  huge[196 + 4] = (char)0xFF;  // a row count far past the bytes there are
  huge[196 + 5] = (char)0xFF;
  Damage(DbPath(), a, good.substr(0, good.size() - 3));
  Damage(DbPath(), b, huge);
  std::string other = good;
  other[(size_t)PartData::OFS_HEAD + (size_t)PartRecHeader::OFS_RECNO] = 9;  // a record of another number
  Damage(DbPath(), c, other);
  ASSERT_TRUE(Open(FALSE)) << PartDB_GetLastError();
  CSvyKkDB kk2(m_h);
  CPartList list(m_h);
  // The typed read, the plain read, the activity test and the header all fail for the three
  // records, while their program and their places in the list are still there.
  for (DWORD r : {a, b, c}) {
    SvyKkData k;
    EXPECT_FALSE(kk2.Get(r, k)) << r;
    EXPECT_NE(PartDB_Get(m_h, PARTDB_PRG_KAKUTI, r, k, 0), 0) << r;
    EXPECT_NE(PartDB_IsActive(m_h, r), 0) << r;
    PartRecHeader h;
    EXPECT_FALSE(list.GetPartHeader(r, h)) << r;
    EXPECT_EQ(list.GetDBNoFromRecNo(r), PARTDB_PRG_KAKUTI) << "still known";
  }
  EXPECT_EQ(Block(PARTDB_BLK_ALL, 0), (std::vector<DWORD>{a, b, c}));
  EXPECT_FALSE(list.ToTrashCan(a));
  // written anew it reads again; removed it is gone
  ASSERT_TRUE(kk2.Set(a, Parcel("A2", 1, {5, 6})));
  SvyKkData k;
  ASSERT_TRUE(kk2.Get(a, k));
  EXPECT_EQ(k.GetName(), "A2");
  EXPECT_TRUE(list.Remove(b));
  Reopen();
  EXPECT_TRUE(CSvyKkDB(m_h).Get(a, k));
  // Still lists c, which was neither rewritten nor removed: damage alone does not drop a part from
  // its lists.
  EXPECT_EQ(Block(PARTDB_BLK_ALL, 0), (std::vector<DWORD>{a, c}));
  EXPECT_EQ(CPartDB(m_h, PARTDB_PRG_KAKUTI).Append(Parcel("D", 4, {})), 4u) << "numbers never come back";
}

}  // namespace
}  // namespace parttest
