/*
 * Checks the undo journal: which changes it takes up, how numbered steps are closed, undone and
 * redone, and which events each direction raises. A test makes its changes, closes them with
 * PartDB_UndoStep under a number of its own choosing, empties the event record with Take(), and
 * then undoes or redoes by that number. Undoing runs through a step backwards and redoing runs
 * forwards, and the events raised on the way have 1 in their mode field where direct changes have
 * 0.
 */
#include <gtest/gtest.h>

#include "PartDbFixture.h"

namespace parttest {
namespace {

const int DB = PARTDB_BLK_DB;

// Starts the journal before each test body, so the changes made there are recorded from the first
// one on. The base SetUp has to run first because it provides m_h.
class PartUndoTest : public PartDbTest {
 protected:
  void SetUp() override {
    PartDbTest::SetUp();
    ASSERT_EQ(PartDB_UndoStart(m_h), 0);
  }
};

// Step 1 holds the append of c, step 2 the appends of a and b, step 3 three edits and step 4 the
// removal of c. They are undone from 4 down to 2 and redone from 2 up to 4.
TEST_F(PartUndoTest, StepsUndoAndRedoWithTheEventsOfTheirChanges) {
  CPartDB trv(m_h, kTraverse);
  CSvyKkDB kk(m_h);
  CPartList list(m_h);
  DWORD c = kk.Append(Parcel("C", 3, {7, 8, 9}));
  ASSERT_EQ(PartDB_UndoStep(m_h, 1), 0);
  DWORD a = trv.Append(Traverse("A", 1, {5}));
  DWORD b = trv.Append(Traverse("B", 2, {6}));
  ASSERT_EQ(PartDB_UndoStep(m_h, 2), 0);
  ASSERT_TRUE(trv.Put(a, Traverse("A2", 1, {5, 6})));
  ASSERT_TRUE(list.ToTrashCan(b));
  ASSERT_TRUE(trv.SetPartCode(a, 10));
  ASSERT_EQ(PartDB_UndoStep(m_h, 3), 0);
  ASSERT_TRUE(list.Remove(c));
  ASSERT_EQ(PartDB_UndoStep(m_h, 4), 0);
  Take();

  ASSERT_EQ(PartDB_DoUndoStep(m_h, 4), 0);
  // Undoing a removal looks like an append to a handler, apart from the mode.
  EXPECT_EQ(Take(), (std::vector<Event>{{101, 1, c, DB, 101}}));
  ASSERT_EQ(PartDB_DoUndoStep(m_h, 3), 0);
  // Step 3 was Put, trash, renumber, so its undo tells the number first, then the return from the
  // trash can, then the content.
  EXPECT_EQ(Take(), (std::vector<Event>{{103, 1, a, DB, kTraverse},
                                        {118, 1, b, DB, kTraverse},
                                        {119, 1, b, DB, kTraverse},
                                        {114, 1, a, DB, kTraverse},
                                        {115, 1, a, DB, kTraverse}}));
  PartData d;
  ASSERT_TRUE(list.GetPartData(a, d));
  EXPECT_EQ(d.GetName(), "A");
  EXPECT_EQ(d.GetCode(), 1u);
  EXPECT_TRUE(list.IsActive(b));
  ASSERT_EQ(PartDB_DoUndoStep(m_h, 2), 0);
  // Undone appends arrive as removals, the later one first, with both the 120 and the 121.
  EXPECT_EQ(Take(), (std::vector<Event>{{120, 1, b, DB, kTraverse},
                                        {121, 1, b, DB, kTraverse},
                                        {120, 1, a, DB, kTraverse},
                                        {121, 1, a, DB, kTraverse}}));
  EXPECT_FALSE(list.GetPartData(a, d));

  ASSERT_EQ(PartDB_DoRedoStep(m_h, 2), 0);
  EXPECT_EQ(Take(), (std::vector<Event>{{101, 1, a, DB, kTraverse}, {101, 1, b, DB, kTraverse}}));
  ASSERT_EQ(PartDB_DoRedoStep(m_h, 3), 0);
  // Redo repeats the three edits in the order they were made, with the same event types as the
  // first time.
  EXPECT_EQ(Take(), (std::vector<Event>{{114, 1, a, DB, kTraverse},
                                        {115, 1, a, DB, kTraverse},
                                        {116, 1, b, DB, kTraverse},
                                        {117, 1, b, DB, kTraverse},
                                        {103, 1, a, DB, kTraverse}}));
  ASSERT_EQ(PartDB_DoRedoStep(m_h, 4), 0);
  EXPECT_EQ(Take(), (std::vector<Event>{{120, 1, c, DB, 101}, {121, 1, c, DB, 101}}));
  ASSERT_TRUE(list.GetPartData(a, d));
  EXPECT_EQ(d.GetName(), "A2");
  EXPECT_EQ(d.GetCode(), 10u);
  EXPECT_FALSE(list.IsActive(b));
  EXPECT_FALSE(list.GetPartData(c, d));
  EXPECT_EQ(Block(PARTDB_BLK_ALL, 0), (std::vector<DWORD>{a, b}));
}

// A removal takes a part out of several lists at once, and undoing it has to restore every place,
// not just the record.
TEST_F(PartUndoTest, AnUndoneRemovalComesBackToItsPlaces) {
  CSvyKkDB kk(m_h);
  CPartDB add(m_h, kAddCal);
  CPartList list(m_h);
  DWORD k1 = kk.Append(Parcel("K1", 1, {}));
  DWORD k2 = kk.Append(Parcel("K2", 2, {}));
  DWORD k3 = kk.Append(Parcel("K3", 3, {}));
  DWORD x = add.Append(AddCal("X", {}, {k2}));
  WORD g = Group(PARTDB_PRG_KAKUTI);
  list.AppendToBlk(PARTDB_BLK_SEARCH, 0, k2);
  list.AppendToBlk(PARTDB_BLK_SEARCH, 0, k1);
  list.AppendToBlk(PARTDB_BLK_SEARCH, 0, k2);
  ASSERT_EQ(PartDB_UndoStep(m_h, 1), 0);
  // X goes before K2, so the undo brings K2 back first and then X, which refers to it.
  ASSERT_TRUE(list.Remove(x));
  ASSERT_TRUE(list.Remove(k2));
  ASSERT_EQ(PartDB_UndoStep(m_h, 2), 0);
  EXPECT_EQ(Block(PARTDB_BLK_SEARCH, 0), std::vector<DWORD>{k1});
  ASSERT_EQ(PartDB_DoUndoStep(m_h, 2), 0);
  EXPECT_EQ(Block(PARTDB_BLK_GROUP, g), (std::vector<DWORD>{k1, k2, k3}));
  // K2 stood twice in the search list, on either side of K1, and both entries return to their
  // positions.
  EXPECT_EQ(Block(PARTDB_BLK_SEARCH, 0), (std::vector<DWORD>{k2, k1, k2}));
  EXPECT_EQ(Block(PARTDB_BLK_ALL, 0), (std::vector<DWORD>{k1, k2, k3, x}));
  PartRecHeader h;
  ASSERT_TRUE(list.GetPartHeader(k2, h));
  EXPECT_EQ(h.GetRefCnt(), 1) << "X refers to it again";
  Reopen();
  EXPECT_EQ(Block(PARTDB_BLK_SEARCH, 0), (std::vector<DWORD>{k2, k1, k2}));
  EXPECT_EQ(Block(PARTDB_BLK_GROUP, g), (std::vector<DWORD>{k1, k2, k3}));
}

// Undoing a change of place is told as 207 for each block put back, not as the reverse of the
// single move or append.
TEST_F(PartUndoTest, BlockChangesUndoAsRewrittenBlocks) {
  CSvyKkDB kk(m_h);
  CPartList list(m_h);
  DWORD k1 = kk.Append(Parcel("K1", 1, {}));
  DWORD k2 = kk.Append(Parcel("K2", 2, {}));
  WORD g = Group(PARTDB_PRG_KAKUTI);
  WORD other = list.SrchBlk(PARTDB_BLK_GROUP, "other", 1);
  ASSERT_EQ(PartDB_UndoStep(m_h, 1), 0);
  ASSERT_TRUE(list.MoveInBlk(PARTDB_BLK_GROUP, g, k1, k2));
  ASSERT_TRUE(list.AppendToBlk(PARTDB_BLK_GROUP, other, k1));
  ASSERT_EQ(PartDB_UndoStep(m_h, 2), 0);
  Take();
  ASSERT_EQ(PartDB_DoUndoStep(m_h, 2), 0);
  // The append to the other group comes first and restores two blocks, the one entered and the one
  // left. The third event is the move within g.
  EXPECT_EQ(Take(), (std::vector<Event>{
                        {207, 1, PARTDB_NOREC, 3, other}, {207, 1, PARTDB_NOREC, 3, g}, {207, 1, PARTDB_NOREC, 3, g}}));
  EXPECT_EQ(Block(PARTDB_BLK_GROUP, g), (std::vector<DWORD>{k1, k2}));
  EXPECT_EQ(Block(PARTDB_BLK_GROUP, other), std::vector<DWORD>{});
  WORD gg, ii;
  CString gn, in;
  list.GetDataBlkNoName(k1, gg, ii, gn, in);
  EXPECT_EQ(gg, g);
  // Redoes the move and then the append, which leaves k2 alone in g and k1 in the other group.
  ASSERT_EQ(PartDB_DoRedoStep(m_h, 2), 0);
  EXPECT_EQ(Block(PARTDB_BLK_GROUP, g), std::vector<DWORD>{k2});
  EXPECT_EQ(Block(PARTDB_BLK_GROUP, other), std::vector<DWORD>{k1});
}

// Step numbers may come from a sequence shared with others, so a number this journal does not hold
// is answered with 0 and changes nothing. A step it does hold is refused unless its turn has come.
TEST_F(PartUndoTest, StepsOfOthersAndOutOfOrderSteps) {
  CPartDB trv(m_h, kTraverse);
  DWORD a = trv.Append(Traverse("A", 1, {}));
  ASSERT_EQ(PartDB_UndoStep(m_h, 5), 0);
  trv.Append(Traverse("B", 2, {}));
  ASSERT_EQ(PartDB_UndoStep(m_h, 6), 0);
  Take();
  EXPECT_EQ(PartDB_DoUndoStep(m_h, 9), 0) << "a step without our changes";
  EXPECT_NE(PartDB_DoUndoStep(m_h, 5), 0) << "not the newest";
  EXPECT_TRUE(Take().empty());
  ASSERT_EQ(PartDB_DoUndoStep(m_h, 6), 0);
  Take();
  // Step 6 is waiting for redo here, and asking for 7 must not set it off.
  EXPECT_EQ(PartDB_DoRedoStep(m_h, 7), 0) << "a step we never saw";
  EXPECT_TRUE(Take().empty());
  // a new change after an undo: nothing is left to redo
  trv.Put(a, Traverse("A2", 1, {}));
  ASSERT_EQ(PartDB_UndoStep(m_h, 7), 0);
  Take();
  // Step 6 was dropped by the new change, so its number is now like one never seen: success, but
  // no effect.
  EXPECT_EQ(PartDB_DoRedoStep(m_h, 6), 0);
  EXPECT_TRUE(Take().empty());
  // undo all and redo all
  ASSERT_EQ(PartDB_DoUndoAll(m_h), 0);
  // Undoing everything goes back past step 5, which held the append of a, so no part is left.
  EXPECT_EQ(Block(PARTDB_BLK_ALL, 0), std::vector<DWORD>{});
  ASSERT_EQ(PartDB_DoRedoAll(m_h), 0);
  PartData d;
  ASSERT_EQ(PartDB_Get(m_h, kTraverse, a, d, 0), 0);
  EXPECT_EQ(d.GetName(), "A2");
  // to a position: from the newest down to the step named
  ASSERT_EQ(PartDB_DoUndoToPos(m_h, 5, 0), 0);
  // The step named is undone as well: with 5 gone the part does not exist any more.
  EXPECT_NE(PartDB_Get(m_h, kTraverse, a, d, 0), 0);
}

// Changes made after the last PartDB_UndoStep have no number of their own. Undoing the newest step
// takes them back too, so b goes together with a.
TEST_F(PartUndoTest, ChangesNotClosedIntoAStepGoWithTheNewest) {
  CPartDB trv(m_h, kTraverse);
  DWORD a = trv.Append(Traverse("A", 1, {}));
  ASSERT_EQ(PartDB_UndoStep(m_h, 1), 0);
  DWORD b = trv.Append(Traverse("B", 2, {}));
  ASSERT_EQ(PartDB_DoUndoStep(m_h, 1), 0);
  CPartList list(m_h);
  EXPECT_FALSE(list.IsActive(a));
  EXPECT_FALSE(list.IsActive(b));
}

TEST_F(PartUndoTest, WhatHandlersDoDuringUndoIsNotJournaled) {
  CPartDB trv(m_h, kTraverse), add(m_h, kAddCal);
  CPartList list(m_h);
  DWORD t = trv.Append(Traverse("T", 1, {}));
  ASSERT_EQ(PartDB_UndoStep(m_h, 1), 0);
  DWORD x = add.Append(AddCal("X", {t}));
  ASSERT_EQ(PartDB_UndoStep(m_h, 2), 0);
  // as the linked deletion does: when a part goes, the parts it alone used go to the trash
  struct Ctx {
    // Handed over through the user value, because only a lambda without captures converts to the
    // plain function pointer that PartDB_SetEventProc takes.
    CPartList* list;
    DWORD x, t;
  } ctx{&list, x, t};
  PartDB_SetEventProc(
      m_h,
      [](tagPARTDB_EVT_TYPE type, tagPARTDB_EVT_MODE, unsigned long rec, PARTDB_BLKTYPE, unsigned short, long user) {
        Ctx* c = reinterpret_cast<Ctx*>(user);
        PartRecHeader h;
        if (type == 120 && rec == c->x && c->list->GetPartHeader(c->t, h) && h.GetRefCnt() == 0)
          c->list->ToTrashCan(c->t);
      },
      reinterpret_cast<long>(&ctx));
  // Undoing the append of X raises 120 for it. By then X has let go of T, so the count reads 0 and
  // the handler puts T in the trash can in the middle of the undo.
  ASSERT_EQ(PartDB_DoUndoStep(m_h, 2), 0);
  EXPECT_FALSE(list.IsActive(t)) << "the handler's change stands";
  // Works only because the handler's change was not journaled: as a new change it would have left
  // nothing to redo.
  ASSERT_EQ(PartDB_DoRedoStep(m_h, 2), 0);
  EXPECT_TRUE(list.IsActive(x));
  EXPECT_FALSE(list.IsActive(t)) << "and redo does not take it back";
  ASSERT_EQ(PartDB_DoUndoStep(m_h, 2), 0);
  // Undoing the append of T removes it even though it is in the trash can by now.
  ASSERT_EQ(PartDB_DoUndoStep(m_h, 1), 0);
  PartRecHeader h;
  EXPECT_FALSE(list.GetPartHeader(t, h)) << "its append undone";
}

// The drawing target switch is kept out of the journal, while the mark set by SetTei is taken up
// like other edits.
TEST_F(PartUndoTest, TheDrawingTargetIsNoUndoStep) {
  CPartDB trv(m_h, kTraverse);
  CPartList list(m_h);
  DWORD a = trv.Append(Traverse("A", 1, {}));
  ASSERT_EQ(PartDB_UndoStep(m_h, 1), 0);
  ASSERT_TRUE(trv.Put(a, Traverse("A2", 1, {})));
  ASSERT_TRUE(list.SetKannizuSw(a, 0));  // an extraction between the edit and its step
  ASSERT_TRUE(list.SetTei(a, 1));
  ASSERT_EQ(PartDB_UndoStep(m_h, 2), 0);
  Take();
  ASSERT_EQ(PartDB_DoUndoStep(m_h, 2), 0);
  // A single 109 comes back, for the mark, followed by the pair for Put. The switch change between
  // them leaves no trace.
  EXPECT_EQ(Take(), (std::vector<Event>{{109, 1, a, PARTDB_BLK_DB, kTraverse},
                                        {114, 1, a, PARTDB_BLK_DB, kTraverse},
                                        {115, 1, a, PARTDB_BLK_DB, kTraverse}}));
  PartRecHeader h;
  ASSERT_TRUE(list.GetPartHeader(a, h));
  EXPECT_EQ(h.GetReportName(), "A");
  EXPECT_EQ(h.GetTei(), 0) << "the mark is undone";
  // Undoing Put brings back the old name but must not bring back the switch value from before the
  // edit, or the extraction would be lost.
  EXPECT_EQ(h.GetKannizuSw(), 0) << "the drawing target stays";
}

// With the journal stopped, closing and undoing a step still answer 0, so callers need not know
// whether it runs; the part simply stays.
TEST_F(PartUndoTest, WithoutTheJournalNothingIsUndone) {
  ASSERT_EQ(PartDB_UndoStop(m_h), 0);
  CPartDB trv(m_h, kTraverse);
  DWORD a = trv.Append(Traverse("A", 1, {}));
  ASSERT_EQ(PartDB_UndoStep(m_h, 1), 0);
  ASSERT_EQ(PartDB_DoUndoStep(m_h, 1), 0);
  EXPECT_TRUE(CPartList(m_h).IsActive(a));
  EXPECT_NE(PartDB_UndoStart(nullptr), 0);
}

}  // namespace
}  // namespace parttest
