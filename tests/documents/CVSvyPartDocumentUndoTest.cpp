// Undo and redo of the survey part document step the element model and both binder databases
// together: a move one of them refuses leaves all three where they were.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "dem/DEM.h"
#include "dem/DEMDIVISION.h"
#include "dem/DEMPAGE.h"
#include "documents/CVSvyPartDocument.h"
#include "frame/CVSvy3DViewBar.h"
#include "framelib/CV3DViewFrame.h"
#include "framelib/CVSvyFlowBar.h"
#include "partdb/PartDbMng.h"
#include "tests/documents/SubDataTestUtil.h"
#include "tests/frame/ModuleResourceScope.h"
#include "zadb/CSvyZaDB.h"
#include "zadb/SvyZaDbMng.h"

namespace {

using subdatatest::SubDataTest;

// a flow pane that keeps the undo notifications it is sent
class UndoFlowBar : public CVSvyFlowBar {
 public:
  LRESULT WindowProc(UINT msg, WPARAM w, LPARAM l) override {
    if (msg == 0x8026) got.emplace_back((int)w, (int)l);
    return CVSvyFlowBar::WindowProc(msg, w, l);
  }
  std::vector<std::pair<int, int>> got;
};

class PartDocUndo : public SubDataTest {
 protected:
  void SetUp() override {
    SubDataTest::SetUp();
    ASSERT_TRUE(flow.Init(frame));
    frame->SetSvyFlowBar(&flow);
    doc = NewPart();
    ASSERT_NE(doc, nullptr);
    za = doc->GetZaDBHandle();
    ASSERT_NE(za, nullptr);
    part = doc->GetPartSysData()->GetPartDBHandle();
    ASSERT_EQ(doc->UndoStart(), 1);
    // step 1: a division of the model and a point of the coordinate database
    page.reset(doc->GetDem()->CreatePageObjFromOrder(0));
    ASSERT_NE(page, nullptr);
    DEMDIVISION div(doc->GetDem(), DEM_NONE, page->GetNo());
    div.SetId(77);
    ASSERT_TRUE(div.Append());
    SvyZaRec r;
    r.No(901);
    r.Name("U1");
    r.XY(10.0, 20.0);
    point = CSvyZaDB(za).Append(r);
    ASSERT_NE(point, (DWORD)SVYZA_NOADDR);
    ASSERT_EQ(doc->UndoStep("step"), 1);
    flow.got.clear();
  }
  void TearDown() override {
    frame->SetSvyFlowBar(nullptr);
    SubDataTest::TearDown();
  }
  bool DivThere() { return page->GetDivisionNoFromID(77) != DEM_NONE; }
  bool PointThere() { return CSvyZaDB(za).IsValid(point) != 0; }
  UndoFlowBar flow;
  CVSvyPartDocument* doc = nullptr;
  void* za = nullptr;
  void* part = nullptr;
  std::unique_ptr<DEMPAGE> page;
  DWORD point = 0;
};

TEST_F(PartDocUndo, EachStoreRefusingLeavesAllThreeAtOneStep) {
  enum Refuser { kNone, kBase, kZa, kPart };
  struct Row {
    Refuser refuser;
    bool redo;  // the operation: undo of step 1, or (after it) redo
    int result;
    int pos;  // the model's position afterwards
    bool there;
  };
  const Row rows[] = {
      {kNone, false, 1, 0, false}, {kNone, true, 1, 1, true}, {kBase, true, -1, 1, true},  // nothing to redo
      {kZa, false, -1, 1, true},    // the point database holds a newer step of its own
      {kPart, false, -1, 1, true},  // the part database holds a newer step of its own
  };
  int n = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(n++);
    if (r.refuser == kZa) {
      ASSERT_EQ(SvyZaDB_UndoStep(za, 9), 0);
    }
    if (r.refuser == kPart) {
      if (!part) GTEST_SKIP() << "the binder has no part database";
      ASSERT_EQ(PartDB_UndoStep(part, 9), 0);
    }
    if (r.refuser == kNone && r.redo) {
      ASSERT_EQ(doc->GetStepPos(), 0);
    }
    flow.got.clear();
    const int got = r.redo ? doc->RedoStep() : doc->UndoStep();
    EXPECT_EQ(got, r.result);
    EXPECT_EQ(doc->GetStepPos(), r.pos);
    EXPECT_EQ(DivThere(), r.there);
    EXPECT_EQ(PointThere(), r.there);
    const int kind = r.redo ? 1 : 0;
    EXPECT_EQ(flow.got, (std::vector<std::pair<int, int>>{{kind, 0}, {kind, 1}}));
    // the refusing database's own step is taken off again, so the next row starts clean
    if (r.refuser == kZa) {
      ASSERT_EQ(SvyZaDB_DoUndoStep(za, 9), 0);
    }
    if (r.refuser == kPart) {
      ASSERT_EQ(PartDB_DoUndoStep(part, 9), 0);
    }
  }
}

TEST_F(PartDocUndo, ANamedStepBringsTheThreeDViewsModelUpToDate) {
  svytest::ModuleResourceScope resources;
  CVSvy3DViewBar bar;
  ASSERT_TRUE(bar.Create(frame));
  frame->Set3DViewBar(&bar);
  CV3DViewFrame* view = bar.GetViewFrame();
  ASSERT_NE(view, nullptr);
  const int before = view->GetUpdateModelCount();
  SvyZaRec r;
  r.No(902);
  r.Name("U2");
  r.XY(30.0, 40.0);
  const DWORD second = CSvyZaDB(za).Append(r);
  ASSERT_NE(second, (DWORD)SVYZA_NOADDR);
  EXPECT_EQ(doc->UndoStep("second"), 2);
  EXPECT_EQ(view->GetUpdateModelCount(), before + 1);
  // the step stands in the point database too: undoing it takes the point away
  EXPECT_EQ(doc->UndoStep(), 2);
  EXPECT_EQ(CSvyZaDB(za).IsValid(second), 0);
  EXPECT_TRUE(PointThere());
  frame->Set3DViewBar(nullptr);
}

}  // namespace
