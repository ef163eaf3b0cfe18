// The drawing-switch control over the active document's model: its rows, a click that switches
// a record off and on, and the model going away under it.
#include "framelib/DrawSwCtrl.h"

#include "dem/DEM.h"
#include "dem/DemAttr.h"
#include "platform/framelib/HostFixture.h"
#include "win32/Mbcs.h"

using namespace svytest;

namespace {

class DrawSw : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    cad = dynamic_cast<RecCadDoc*>(app->NewDocument(4));
    ASSERT_NE(cad, nullptr);
    ASSERT_TRUE(ctrl.Create(frame));
    ctrl.MoveWindow(0, 0, 200, 100);
    CRect rc;
    ctrl.GetClientRect(&rc);
    ctrl.MoveWindow(0, 0, 200, 100 - rc.Height() + 10 * DrawSwCtrl::kRowHeight);  // ten rows inside the edge
    ctrl.ShowWindow(SW_SHOW);
  }
  void TearDown() override {
    ctrl.DestroyWindow();
    HostTest::TearDown();
  }
  void ClickRow(int row) {
    const int y = (row - ctrl.GetTopRow()) * DrawSwCtrl::kRowHeight + 4;
    ctrl.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, y));
    ctrl.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(8, y));
  }
  CView* FirstView() {
    POSITION pos = cad->GetFirstViewPosition();
    return pos ? cad->GetNextView(pos) : nullptr;
  }
  RecCadDoc* cad = nullptr;
  DrawSwCtrl ctrl;
};

TEST_F(DrawSw, RowsAreTheTablesRecordsThatThePickersShow) {
  DemAttr& a = cad->GetDem()->Attr();
  a.Layer()[2].bFlag |= DEMATTR_HIDE;
  ctrl.SetupData();
  EXPECT_EQ(ctrl.GetDem(), cad->GetDem());
  ASSERT_EQ(ctrl.GetRowCount(), (int)a.Layer().size() - 1);
  EXPECT_STREQ(ctrl.GetRowText(1), SJIS("1: レイヤ1"));
  EXPECT_STREQ(ctrl.GetRowText(2), SJIS("3: レイヤ3"));  // the hidden record is not listed
  a.Record().bLayerByLabel = 1;
  a.Layer()[3].strLabel = "L3";
  EXPECT_STREQ(ctrl.GetRowText(2), "3: L3");
  ctrl.SetIndex(DrawSwCtrl::INDEX_COLOR);
  EXPECT_EQ(ctrl.GetRowCount(), (int)a.Color().size());
  EXPECT_STREQ(ctrl.GetRowText(7), "7");
  ctrl.SetIndex(DrawSwCtrl::INDEX_WIDTH);
  EXPECT_EQ(ctrl.GetRowCount(), (int)a.PenWidth().size());
  EXPECT_STREQ(ctrl.GetRowText(0), "0: 0.1mm");
  ctrl.SetIndex(7);  // no such table: the widths stay
  EXPECT_EQ(ctrl.GetIndex(), DrawSwCtrl::INDEX_WIDTH);
  ctrl.RemoveData();
  EXPECT_EQ(ctrl.GetRowCount(), 0);
  EXPECT_EQ(ctrl.GetDem(), nullptr);
}

TEST_F(DrawSw, AClickSwitchesTheRecordOffAndOnAndTheViewsRedraw) {
  ctrl.SetIndex(DrawSwCtrl::INDEX_COLOR);
  ctrl.SetupData();
  cad->SetModifiedFlag(FALSE);
  CView* view = FirstView();
  ASSERT_NE(view, nullptr);
  view->ValidateRect(nullptr);
  DemAttr& a = cad->GetDem()->Attr();
  a.Color()[3].bFlag = DEMATTR_USED;
  ClickRow(3);
  EXPECT_EQ(a.Color()[3].bFlag, DEMATTR_USED | DEMATTR_NODRAW);  // the other bits are kept
  EXPECT_FALSE(ctrl.GetCheck(3));
  EXPECT_TRUE(ctrl.GetCheck(2));
  EXPECT_TRUE(cad->IsModified());
  EXPECT_TRUE(view->GetUpdateRect(nullptr));
  ClickRow(3);
  EXPECT_EQ(a.Color()[3].bFlag, DEMATTR_USED);
  EXPECT_TRUE(ctrl.GetCheck(3));
  // below the last row nothing is switched
  ctrl.SetIndex(DrawSwCtrl::INDEX_WIDTH);
  ctrl.SetTopRow(ctrl.GetRowCount());
  EXPECT_EQ(ctrl.GetTopRow(), ctrl.GetRowCount() - 10);  // the last page of rows
  EXPECT_EQ(ctrl.HitTest(CPoint(8, 10 * DrawSwCtrl::kRowHeight + 2)), -1);
  // the keys move the current row and the space bar switches it
  ctrl.SetTopRow(0);
  ctrl.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
  ctrl.SendMessage(WM_KEYDOWN, VK_SPACE, 0);
  EXPECT_FALSE(ctrl.GetCheck(1));
}

TEST_F(DrawSw, TheSwitchIsStoredWithTheModel) {
  ctrl.SetupData();
  ClickRow(4);
  const std::string path = DocPath(4, "switch.cdoc");
  ASSERT_TRUE(cad->DoSave(path.c_str()));
  cad->OnCloseDocument();
  cad = nullptr;
  // the rows of a model that has gone are emptied at the next click
  EXPECT_FALSE(ctrl.ToggleRow(4));
  EXPECT_EQ(ctrl.GetRowCount(), 0);
  auto* again = dynamic_cast<RecCadDoc*>(app->DirectOpenDoc(path.c_str()));
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->GetDem()->Attr().Layer()[4].bFlag & DEMATTR_NODRAW);
  ctrl.SetupData();
  EXPECT_FALSE(ctrl.GetCheck(4));
  EXPECT_TRUE(ctrl.GetCheck(3));
}

}  // namespace
