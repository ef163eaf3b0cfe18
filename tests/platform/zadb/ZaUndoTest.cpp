/*
 * Checks the undo journal through two things: the events it raises and the state of the points
 * afterwards. Each test starts from the same two recorded steps with an empty event list, then
 * undoes or redoes and compares type, flag and address in order. In the expected lists the flag is
 * 0 for a direct change, 1 for an undo and 2 for a redo.
 */
#include <gtest/gtest.h>

#include "tests/platform/zadb/ZaDbFixture.h"

namespace zatest {
namespace {

using Events = std::vector<Event>;

// Two document steps: step 1 appends A and B, step 2 moves A and trashes B.
class ZaUndoTest : public ZaDbTest {
 protected:
  // The journal has to be started before the first append, and each UndoStep call closes the
  // changes made since the previous one under its number. Clearing the events last leaves the
  // tests only what they cause themselves.
  void SetUp() override {
    ZaDbTest::SetUp();
    ASSERT_EQ(SvyZaDB_UndoStart(m_handle), 0);
    CSvyZaDB db(m_handle);
    a = db.Append(Point(1, "A", 10, 20));
    b = db.Append(Point(2, "B", 30, 40));
    ASSERT_EQ(SvyZaDB_UndoStep(m_handle, 1), 0);
    SvyZaRec r;
    ASSERT_TRUE(db.GetRec(a, r));
    r.XY(11, 21);
    ASSERT_TRUE(db.PutRec(a, r));
    ASSERT_TRUE(db.ToTrashCan(b, 0));
    ASSERT_EQ(SvyZaDB_UndoStep(m_handle, 2), 0);
    m_events.clear();
  }
  // Gives -1 when the record can't be read; no point in these tests has that X.
  double XOf(DWORD addr) {
    SvyZaRec r;
    return CSvyZaDB(m_handle).GetRec(addr, r) ? r.X() : -1;
  }
  DWORD a = 0, b = 0;
};

TEST_F(ZaUndoTest, UndoAndRedoRaiseTheEventsInOrder) {
  CSvyZaDB db(m_handle);
  ASSERT_EQ(SvyZaDB_DoUndoStep(m_handle, 2), 0);
  // Changes are undone backwards: B was trashed last, so its pair 10, 11 precedes the pair 4, 5
  // for A's move.
  EXPECT_EQ(m_events, (Events{{10, 1, b}, {11, 1, b}, {4, 1, a}, {5, 1, a}}));
  EXPECT_EQ(XOf(a), 10);
  EXPECT_TRUE(db.IsValid(b));

  m_events.clear();
  ASSERT_EQ(SvyZaDB_DoUndoStep(m_handle, 1), 0);
  EXPECT_EQ(m_events, (Events{{6, 1, b}, {7, 1, b}, {6, 1, a}, {7, 1, a}}));
  EXPECT_EQ(db.GetCnt(), 0u);

  m_events.clear();
  ASSERT_EQ(SvyZaDB_DoRedoStep(m_handle, 1), 0);
  // A redone append raises a single event, while undoing it raised the pair 6, 7.
  EXPECT_EQ(m_events, (Events{{1, 2, a}, {1, 2, b}}));
  EXPECT_EQ(XOf(a), 10);

  m_events.clear();
  ASSERT_EQ(SvyZaDB_DoRedoStep(m_handle, 2), 0);
  EXPECT_EQ(m_events, (Events{{4, 2, a}, {5, 2, a}, {8, 2, b}, {9, 2, b}}));
  EXPECT_EQ(XOf(a), 11);
  EXPECT_FALSE(db.IsValid(b));
}

TEST_F(ZaUndoTest, UndoneStateIsOnDisk) {
  ASSERT_EQ(SvyZaDB_DoUndoStep(m_handle, 2), 0);
  // Reopening does not start the journal again, so the later undo of step 1 succeeds without doing
  // anything and both points remain.
  Reopen();
  EXPECT_EQ(XOf(a), 10);
  EXPECT_TRUE(CSvyZaDB(m_handle).IsValid(b));
  // the history belonged to the closed session
  EXPECT_EQ(SvyZaDB_DoUndoStep(m_handle, 1), 0);
  EXPECT_EQ(CSvyZaDB(m_handle).GetCnt(), 2u);
}

// A known step out of turn is refused with a nonzero result and no events, whereas an unknown
// number such as 77 counts as success.
TEST_F(ZaUndoTest, StepsGoNewestFirst) {
  EXPECT_NE(SvyZaDB_DoUndoStep(m_handle, 1), 0) << "step 2 is newer";
  EXPECT_TRUE(m_events.empty());
  EXPECT_EQ(SvyZaDB_DoUndoStep(m_handle, 77), 0) << "a step without our changes";
  EXPECT_TRUE(m_events.empty());
  ASSERT_EQ(SvyZaDB_DoUndoStep(m_handle, 2), 0);
  ASSERT_EQ(SvyZaDB_DoUndoStep(m_handle, 1), 0);
  EXPECT_NE(SvyZaDB_DoRedoStep(m_handle, 2), 0) << "step 1 comes back first";
  EXPECT_EQ(SvyZaDB_DoRedoStep(m_handle, 1), 0);
}

TEST_F(ZaUndoTest, UndoAllAndRedoAll) {
  ASSERT_EQ(SvyZaDB_DoUndoAll(m_handle), 0);
  EXPECT_EQ(m_events,
            (Events{{10, 1, b}, {11, 1, b}, {4, 1, a}, {5, 1, a}, {6, 1, b}, {7, 1, b}, {6, 1, a}, {7, 1, a}}));
  m_events.clear();
  ASSERT_EQ(SvyZaDB_DoRedoAll(m_handle), 0);
  EXPECT_EQ(m_events, (Events{{1, 2, a}, {1, 2, b}, {4, 2, a}, {5, 2, a}, {8, 2, b}, {9, 2, b}}));
  EXPECT_EQ(XOf(a), 11);
}

// The target step is undone too: four events from step 2 and four from step 1 make eight, and no
// point is left.
TEST_F(ZaUndoTest, UndoToPosUndoesDownToTheStep) {
  ASSERT_EQ(SvyZaDB_DoUndoToPos(m_handle, 1, 0), 0);
  EXPECT_EQ(CSvyZaDB(m_handle).GetCnt(), 0u);
  EXPECT_EQ(m_events.size(), 8u);
}

TEST_F(ZaUndoTest, NewChangeForgetsWhatCouldBeRedone) {
  CSvyZaDB db(m_handle);
  ASSERT_EQ(SvyZaDB_DoUndoStep(m_handle, 2), 0);
  // Appending C after the undo drops the old step 2 from the redo list. The number 2 is then used
  // again and covers C alone, so undoing it leaves A at X 10.
  DWORD c = db.Append(Point(3, "C", 0, 0));
  ASSERT_EQ(SvyZaDB_UndoStep(m_handle, 2), 0);
  m_events.clear();
  EXPECT_EQ(SvyZaDB_DoRedoAll(m_handle), 0);
  EXPECT_TRUE(m_events.empty());
  ASSERT_EQ(SvyZaDB_DoUndoStep(m_handle, 2), 0);
  EXPECT_EQ(m_events, (Events{{6, 1, c}, {7, 1, c}}));
  EXPECT_EQ(XOf(a), 10);
}

TEST_F(ZaUndoTest, ChangesOutsideAStepGoWithTheNewestStep) {
  CSvyZaDB db(m_handle);
  DWORD c = db.Append(Point(3, "C", 0, 0));  // no UndoStep follows
  ASSERT_EQ(SvyZaDB_DoUndoStep(m_handle, 2), 0);
  // The first event is the direct append. C is the newest change, so it is undone ahead of step
  // 2's own changes.
  EXPECT_EQ(m_events, (Events{{1, 0, c}, {6, 1, c}, {7, 1, c}, {10, 1, b}, {11, 1, b}, {4, 1, a}, {5, 1, a}}));
  EXPECT_FALSE(db.GetRec(c, *std::make_unique<SvyZaRec>()));
}

TEST_F(ZaUndoTest, UseCountsAreLeftToTheParts) {
  CSvyZaDB db(m_handle);
  ASSERT_EQ(SvyZaDB_DoUndoStep(m_handle, 2), 0);
  // The count 4 is set between undo and redo, and survives redoing A's move. Only undoing and
  // redoing the append itself resets it to 0.
  ASSERT_TRUE(db.SetRef(a, 4));
  ASSERT_EQ(SvyZaDB_DoRedoStep(m_handle, 2), 0) << "a count change does not end the redo";
  EXPECT_EQ(db.GetRef(a), 4);
  ASSERT_EQ(SvyZaDB_DoUndoAll(m_handle), 0);
  ASSERT_EQ(SvyZaDB_DoRedoStep(m_handle, 1), 0);
  EXPECT_EQ(db.GetRef(a), 0) << "a redone append brings the point as it was appended";
}

TEST_F(ZaUndoTest, StoppedJournalUndoesNothing) {
  ASSERT_EQ(SvyZaDB_UndoStop(m_handle), 0);
  EXPECT_EQ(SvyZaDB_DoUndoAll(m_handle), 0);
  EXPECT_TRUE(m_events.empty());
  CSvyZaDB(m_handle).Append(Point(3, "C", 0, 0));
  EXPECT_EQ(SvyZaDB_UndoStep(m_handle, 3), 0);
  EXPECT_EQ(SvyZaDB_DoUndoStep(m_handle, 3), 0);
  // The two points are A and C, as B has been in the trash since step 2.
  EXPECT_EQ(CSvyZaDB(m_handle).GetCnt(), 2u);
}

// Needs no fixture because no database is opened. The last two calls return nothing to check; they
// only have to come back without crashing.
TEST(ZaUndoHandle, NullHandleFails) {
  EXPECT_NE(SvyZaDB_UndoStart(nullptr), 0);
  EXPECT_NE(SvyZaDB_DoUndoStep(nullptr, 1), 0);
  EXPECT_NE(SvyZaDB_Write(nullptr, 0), 0);
  EXPECT_EQ(SvyZaDB_IsAbortData(nullptr), 1);
  SvyZaDB_ClearAbortFlag(nullptr);
  SvyZaDB_ReleaseMng(nullptr);
}

}  // namespace
}  // namespace zatest
