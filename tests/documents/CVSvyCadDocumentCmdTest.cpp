// The survey CAD document's undo notifications, mouse messages and snapping.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "dem/DEM.h"
#include "dem/DEMDIVISION.h"
#include "dem/DEMPAGE.h"
#include "dem/DemSnapData.h"
#include "framelib/CVSvyFlowBar.h"
#include "tests/documents/SubDataTestUtil.h"

namespace {

using subdatatest::SubDataTest;

// Flow bar that records the w and l values of each 0x8026 message in order of arrival, then hands
// every message on to the base class, so the bar still reacts as usual.
class NotifiedFlowBar : public CVSvyFlowBar {
 public:
  LRESULT WindowProc(UINT msg, WPARAM w, LPARAM l) override {
    if (msg == 0x8026) got.emplace_back((int)w, (int)l);
    return CVSvyFlowBar::WindowProc(msg, w, l);
  }
  std::vector<std::pair<int, int>> got;
};

class CadDocCmd : public SubDataTest {
 protected:
  void SetUp() override {
    SubDataTest::SetUp();
    ASSERT_TRUE(flow.Init(frame));
    frame->SetSvyFlowBar(&flow);
    cad = NewCad();
    ASSERT_NE(cad, nullptr);
    POSITION pos = nullptr;
    view = cad->_GetFirstView(pos);
    ASSERT_NE(view, nullptr);
  }
  void TearDown() override {
    // The frame lets go of the bar before the base class tears down, so that work done there no
    // longer reaches this recorder through the frame.
    frame->SetSvyFlowBar(nullptr);
    SubDataTest::TearDown();
  }
  NotifiedFlowBar flow;
  CVSvyCadDocument* cad = nullptr;
  CVDocView* view = nullptr;
};

TEST_F(CadDocCmd, EveryUndoOperationIsBracketedAlsoWhenItFails) {
  // Recording starts before the division is appended, so the named step below has a change to
  // hold.
  ASSERT_EQ(cad->UndoStart(), 1);
  std::unique_ptr<DEMPAGE> page(cad->GetDem()->CreatePageObjFromOrder(0));
  ASSERT_TRUE(page);
  DEMDIVISION div(cad->GetDem(), DEM_NONE, page->GetNo());
  div.SetId(77);
  ASSERT_TRUE(div.Append());
  ASSERT_GE(cad->UndoStep("step"), 0);
  struct Op {
    const char* name;
    std::function<int()> run;
    int kind;
    bool ok;
  };
  // The order of the rows matters, as each starts from the state the one before left: the single
  // step is undone, then redone, and UndoAll and RedoAll run over it again, which leaves it in
  // place for UndoToPos(0).
  const Op ops[] = {
      {"GetStepPos", [&] { return cad->GetStepPos(); }, 0, true},
      {"UndoStep", [&] { return cad->UndoStep(); }, 0, true},
      {"UndoStep again", [&] { return cad->UndoStep(); }, 0, false},  // nothing left to undo
      {"RedoStep", [&] { return cad->RedoStep(); }, 1, true},
      {"RedoStep again", [&] { return cad->RedoStep(); }, 1, false},
      {"UndoAll", [&] { return cad->UndoAll(); }, 0, true},
      {"RedoAll", [&] { return cad->RedoAll(); }, 1, true},
      {"UndoToPos", [&] { return cad->UndoToPos(0); }, 0, true},
  };
  for (const Op& op : ops) {
    SCOPED_TRACE(op.name);
    flow.got.clear();
    const int r = op.run();
    EXPECT_EQ(r >= 0, op.ok) << r;
    // The first number is the row's kind and the second goes from 0 to 1 around the operation:
    // RedoAll gives {1,0}, {1,1}, and the failing second UndoStep still gives {0,0}, {0,1}.
    EXPECT_EQ(flow.got, (std::vector<std::pair<int, int>>{{op.kind, 0}, {op.kind, 1}}));
  }
  flow.got.clear();
  cad->UndoStep("named");  // recording a step is no undo
  EXPECT_TRUE(flow.got.empty());
}

TEST_F(CadDocCmd, AMouseMessageMovesTheActiveAreaUnlessItIsLocked) {
  CVTamrelSubData* sub = Sub(cad);
  ASSERT_NE(sub, nullptr);
  SVY_AREACREATEDATA rec = PolyArea(40, 40, 50, 50);
  const WORD small = sub->CreateDivArea(rec, nullptr);
  ASSERT_NE(small, 0xFFFF);
  const WORD before = sub->GetActiveAreaNo();
  ASSERT_NE(before, small);
  const CPoint at = view->ModelToWindow(PT(46, 46));
  for (UINT msg : {(UINT)WM_LBUTTONDOWN, (UINT)WM_MOUSEMOVE}) {
    SCOPED_TRACE(msg);
    sub->SetAreaLock(1);
    EXPECT_EQ(cad->OnMouseMsg(view, msg, 0, at), 0);
    EXPECT_EQ(sub->GetActiveAreaNo(), before);
    sub->SetAreaLock(0);
    EXPECT_EQ(cad->OnMouseMsg(view, msg, 0, at), 0);  // the host goes on with the message
    EXPECT_EQ(sub->GetActiveAreaNo(), small);
    // Puts the earlier area back; otherwise the second message would start with the small area
    // active and its locked check would fail.
    sub->SetActiveAreaNo(0, before);
  }
}

TEST_F(CadDocCmd, SnapNeedsASwitchAndAModeAndFindsThePageCorners) {
  std::unique_ptr<DEMPAGE> page(cad->GetDem()->CreatePageObjFromOrder(0));
  ASSERT_TRUE(page);
  double w = 0, h = 0;
  ASSERT_TRUE(page->GetPageArea(w, h));
  // Two pixels off the corner, so a hit has to return the corner itself and not the cursor's
  // position.
  const CPoint nearCorner = view->ModelToWindow(PT(w, h)) + CPoint(2, 2);
  struct Row {
    int paper, partzu;
    WORD mode;
    int found;
  };
  // Both switches with mode 0 find nothing, and with DEMSNAP_END only the paper switch finds the
  // page corner.
  const Row rows[] = {{0, 0, DEMSNAP_END, 0}, {1, 1, 0, 0}, {1, 0, DEMSNAP_END, 1}, {0, 1, DEMSNAP_END, 0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.paper << r.partzu << r.mode);
    cad->SetPaperSnapSw(r.paper);
    cad->SetPartzuSnapSw(r.partzu);
    // A start value away from the corner shows that a failed snap leaves the point untouched.
    PT got(-1, -1);
    CVDocSnapResult res;
    EXPECT_EQ(cad->Snap(view, r.mode, nearCorner, got, &res), r.found);
    if (r.found) {
      EXPECT_NEAR(got.x, w, 1e-9);
      EXPECT_NEAR(got.y, h, 1e-9);
      EXPECT_EQ(res.m_wKind, DEMSNAP_END);
    } else {
      EXPECT_EQ(got, PT(-1, -1));
    }
  }
}

}  // namespace
