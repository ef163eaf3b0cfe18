// The query functions: what they put on the board and whom they tell.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "documents/SvyQuery.h"
#include "framelib/Tlk.h"
#include "framelib/VDocBoard_Dword.h"
#include "framelib/VDocBoardData.h"
#include "datamodel/CVSvyObjMap.h"
#include "tests/documents/SubDataTestUtil.h"
#include "zadb/CSvyZaDB.h"
#include "zadb/SvyZaRec.h"

namespace {

using subdatatest::SubDataTest;

class Queries : public SubDataTest {
 protected:
  void SetUp() override {
    SubDataTest::SetUp();
    part = NewPart();
    ASSERT_NE(part, nullptr);
    void* za = part->GetZaDBHandle();
    ASSERT_NE(za, nullptr);
    for (int i = 0; i < 3; ++i) {
      SvyZaRec r;
      r.No(800 + i);
      r.XY(10.0 * i, 5.0);
      points.push_back(CSvyZaDB(za).Append(r));
    }
    cad = NewCad();
    ASSERT_NE(cad, nullptr);
    ASSERT_EQ(TlkGetActiveDocument(), cad);
    Posted();
  }
  // the documents whose board the receiver was told to take, in order
  std::vector<WPARAM> Posted() {
    std::vector<WPARAM> got;
    MSG msg;
    while (PeekMessage(&msg, frame->GetSafeHwnd(), VMSG_DOCBOARDUPDATE, VMSG_DOCBOARDUPDATE, PM_REMOVE))
      got.push_back(msg.wParam);
    return got;
  }
  // the board's values of a kind, sorted (the search gives them in the store's order)
  std::vector<DWORD> Board(CVDocument* doc, DWORD kind) {
    std::vector<DWORD> v;
    for (int i = 0; i < doc->GetBoardCnt(kind); ++i)
      v.push_back(static_cast<VDocBoard_Dword*>(doc->GetBoard(kind, i))->GetDataDw(0));
    std::sort(v.begin(), v.end());
    return v;
  }
  CVSvyPartDocument* part = nullptr;
  CVSvyCadDocument* cad = nullptr;
  std::vector<DWORD> points;
};

TEST_F(Queries, TheCadQueryTakesItsTableTheDrawnPointsOrBothEachOnce) {
  // the CAD document's own point table: one of the binder's points and one it does not draw
  CVSvyObjMap* table = Sub(cad)->GetObjMap(Sub(cad)->GetActiveAreaNo(), 1);
  ASSERT_NE(table, nullptr);
  table->NewMap(points[1]);
  table->NewMap(4242);
  struct Row {
    unsigned long flags;
    std::vector<DWORD> board;
    bool told;
  };
  const Row rows[] = {
      {0, {7}, false},                                     // nothing asked: board left, nobody told
      {1, {points[1], 4242}, true},                        // the table alone, not searched
      {2, {points[0], points[1], points[2]}, true},        // the search alone
      {3, {points[1], 4242, points[0], points[2]}, true},  // both; the table's point not twice
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.flags);
    cad->ClearBoardAll();
    cad->AppendBoard(0x30001, new VDocBoard_Dword(7));
    QueryRyoikiCad(frame, 0, r.flags);
    std::vector<DWORD> got = Board(cad, 0x30001), want = r.board;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want);  // each once
    EXPECT_EQ(Posted(), r.told ? std::vector<WPARAM>{(WPARAM)cad} : std::vector<WPARAM>{});
  }
}

TEST_F(Queries, ARegionQueryWithoutDrawnObjectsLeavesTheBoard) {
  QueryRyoiki(frame, 0);
  EXPECT_EQ(Board(cad, 0x30001), (std::vector<DWORD>{points[0], points[1], points[2]}));
  EXPECT_EQ(Posted(), std::vector<WPARAM>{(WPARAM)cad});
  // a trashed point is drawn no more
  CSvyZaDB(part->GetZaDBHandle()).ToTrashCan(points[2]);
  QueryRyoiki(frame, 0);
  EXPECT_EQ(Board(cad, 0x30001), (std::vector<DWORD>{points[0], points[1]}));
  Posted();
  cad->ClearBoardAll();
  cad->AppendBoard(96, new VDocBoard_Dword(7));
  QueryRyoiki(frame, 1);  // no part is drawn
  QueryIndex(frame);
  EXPECT_EQ(Board(cad, 96), std::vector<DWORD>{7});
  EXPECT_TRUE(Posted().empty());
  QueryPartmng();     // the frame has no part manager: nothing to tell
  QuerySarch(frame);  // nor a part pane
  EXPECT_EQ(Board(cad, 96), std::vector<DWORD>{7});
  EXPECT_TRUE(Posted().empty());
}

}  // namespace
