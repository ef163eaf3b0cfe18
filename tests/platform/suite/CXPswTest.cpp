// The palette window: its areas and view transformation, its tool bar and own commands, the
// resident command and the context menu, and the palette as an image.
#include "suite/CXPsw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "gdi/CDC.h"
#include "gdi/GdiDevice.h"
#include "mfc/CCmdUI.h"
#include "mfc/CMenu.h"
#include "platform/win32/Win32TestUtil.h"
#include "tests/platform/gdi/PngCompare.h"
#include "win32/Mbcs.h"
#include "win32/Responder.h"

namespace {

struct Area {
  double x1, y1, x2, y2;
};
Area Now(const CXPsw& p) {
  Area a;
  p.GetPAreaNow(a.x1, a.y1, a.x2, a.y2);
  return a;
}
Area Max(const CXPsw& p) {
  Area a;
  p.GetPAreaMax(a.x1, a.y1, a.x2, a.y2);
  return a;
}
#define EXPECT_AREA(a, X1, Y1, X2, Y2) \
  do {                                 \
    const Area got_ = (a);             \
    EXPECT_NEAR(got_.x1, X1, 1e-9);    \
    EXPECT_NEAR(got_.y1, Y1, 1e-9);    \
    EXPECT_NEAR(got_.x2, X2, 1e-9);    \
    EXPECT_NEAR(got_.y2, Y2, 1e-9);    \
  } while (0)

class OwnedDC : public CDC {
 public:
  explicit OwnedDC(HDC h) { Attach(h); }
};

// The resident command: it notes what the mouse did and fills the context menu from the bar.
class NoteCmd : public CXPswCmd {
 public:
  using CXPswCmd::CXPswCmd;
  UINT GetCmdID() const override { return 555; }
  void OnLButtonDblClk(UINT, CPoint, const PT& paper) override { dbl.push_back(paper); }
  void OnLButtonDown(UINT, CPoint, const PT& paper) override { down.push_back(paper); }
  void BuildContextMenu(CMenu* menu) override { GetPsw()->BuildMenuFromToolBar(menu); }
  std::vector<PT> dbl, down;
};

class Palette : public ::testing::Test {
 protected:
  void SetUp() override {
    parent.CreateEx(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr, nullptr);
    // the view is 200 x 100 pixels between the tool bar and the status strip
    ASSERT_TRUE(
        psw.Create(WS_VISIBLE, CRect(0, 0, 200, 100 + CXPsw::kToolBarHeight + CXPsw::kStatusHeight), &parent, 552));
    psw.SetUPMtrxPRect(MTRX(), 0, 0, 200, 100, FALSE);
    psw.SetPAreaNow(0, 0, 200, 100, FALSE);
  }
  void TearDown() override {
    psw.DestroyWindow();
    parent.DestroyWindow();
  }
  CPoint ViewPixel(double x, double y) {
    const PT p = psw.GetViewMtrx().XY(PT(x, y, PT_NONE));
    return CPoint((int)std::lround(p.x), (int)std::lround(p.y));
  }
  void ViewMouse(UINT msg, CPoint at) { psw.GetView()->SendMessage(msg, MK_LBUTTON, MAKELPARAM(at.x, at.y)); }
  CWnd parent;
  CXPsw psw;
};

TEST_F(Palette, ThePaperDefinesTheWholeAreaAndTheViewFitsTheShownArea) {
  EXPECT_AREA(Max(psw), -10, -5, 210, 105);  // a twentieth of the paper around it
  CRect rc;
  psw.GetView()->GetClientRect(&rc);
  ASSERT_EQ(rc.Width(), 200);
  ASSERT_EQ(rc.Height(), 100);
  // paper y up: the paper's lower left corner is the view's lower left pixel
  EXPECT_EQ(ViewPixel(0, 0), CPoint(0, 100));
  EXPECT_EQ(ViewPixel(200, 100), CPoint(200, 0));
  // a narrower area keeps its proportions and sits in the middle
  psw.SetPAreaNow(50, 0, 100, 100, FALSE);
  EXPECT_EQ(ViewPixel(75, 50), CPoint(100, 50));
  EXPECT_EQ(ViewPixel(50, 0), CPoint(75, 100));
  const PT back = psw.ViewToPaper(CPoint(75, 100));
  EXPECT_NEAR(back.x, 50, 1e-9);
  EXPECT_NEAR(back.y, 0, 1e-9);
  // an area without size or with no number in it is refused
  psw.SetPAreaNow(10, 10, 10, 20, FALSE);
  psw.SetPAreaNow(NAN, 0, 10, 10, FALSE);
  EXPECT_AREA(Now(psw), 50, 0, 100, 100);
  // a new paper defines a new whole area and its transformation is kept
  MTRX m;
  m.Move(5, 5);
  psw.SetUPMtrxPRect(m, 0, 0, 420, 297, FALSE);
  EXPECT_AREA(Max(psw), -21, -14.85, 441, 311.85);
  EXPECT_EQ(psw.GetUPMtrx().XY(PT(0, 0, PT_NONE)).x, 5);
}

TEST_F(Palette, TheLibrarysOwnCommandsZoomPanAndGoBack) {
  struct Step {
    UINT cmd;
    Area want;
  } steps[] = {
      {XPSW_CMD_ZOOMIN2, {50, 25, 150, 75}},
      {XPSW_CMD_ZOOMOUT2, {0, 0, 200, 100}},
      {XPSW_CMD_WHOLE, {-10, -5, 210, 105}},
      {XPSW_CMD_PREV, {0, 0, 200, 100}},
      {XPSW_CMD_ZOOMIN, {25, 12.5, 175, 87.5}},
      {XPSW_CMD_PREV, {0, 0, 200, 100}},
      {XPSW_CMD_ZOOMOUT, {-100.0 / 3, -50.0 / 3, 200 + 100.0 / 3, 100 + 50.0 / 3}},
  };
  for (const Step& s : steps) {
    psw.RunCommand(s.cmd);
    EXPECT_AREA(Now(psw), s.want.x1, s.want.y1, s.want.x2, s.want.y2);
  }
  // the paper and grid commands switch the view's paper and grid
  EXPECT_TRUE(psw.GetView()->IsPaperVisible());
  psw.RunCommand(XPSW_CMD_PAPER);
  psw.RunCommand(XPSW_CMD_GRID);
  EXPECT_FALSE(psw.GetView()->IsPaperVisible());
  EXPECT_FALSE(psw.GetView()->IsGridVisible());
}

TEST_F(Palette, AWindowZoomAndADragTakeTheMouseThenTheResidentCommandHasItAgain) {
  auto* stay = new NoteCmd(&psw);
  psw.SetStayCmd(stay);
  EXPECT_EQ(psw.GetCurrentCmd(), stay);
  psw.RunCommand(XPSW_CMD_WINDOW);
  ASSERT_NE(psw.GetCurrentCmd(), stay);
  EXPECT_EQ(psw.GetCurrentCmd()->GetCmdID(), XPSW_CMD_WINDOW);
  ViewMouse(WM_LBUTTONDOWN, ViewPixel(20, 10));
  ViewMouse(WM_MOUSEMOVE, ViewPixel(60, 40));
  ViewMouse(WM_LBUTTONUP, ViewPixel(60, 30));
  EXPECT_AREA(Now(psw), 20, 10, 60, 30);
  EXPECT_EQ(psw.GetCurrentCmd(), stay);
  EXPECT_TRUE(stay->down.empty());  // the zoom's clicks were its own
  // the drawing dragged 20 to the right: the area moves 20 to the left
  psw.SetPAreaNow(0, 0, 200, 100, FALSE);
  psw.RunCommand(XPSW_CMD_PAN);
  ViewMouse(WM_LBUTTONDOWN, ViewPixel(100, 50));
  ViewMouse(WM_LBUTTONUP, ViewPixel(120, 50));
  EXPECT_AREA(Now(psw), -20, 0, 180, 100);
  EXPECT_EQ(psw.GetCurrentCmd(), stay);
  psw.RunCommand(XPSW_CMD_PREV);
  EXPECT_AREA(Now(psw), 0, 0, 200, 100);
  // a double click reaches the resident command in paper co-ordinates
  ViewMouse(WM_LBUTTONDBLCLK, ViewPixel(30, 70));
  ASSERT_EQ(stay->dbl.size(), 1u);
  EXPECT_NEAR(stay->dbl[0].x, 30, 1e-9);
  EXPECT_NEAR(stay->dbl[0].y, 70, 1e-9);
}

TEST_F(Palette, ButtonsRunTheirCommandsAsTheUpdateProcedureAllows) {
  psw.AddButton(XPSW_CMD_WHOLE);
  psw.AddButton(0);
  psw.AddButton(36875, "Open.bmp", SJIS("編集\n編集する"));
  psw.AddButton(36876, "Print.bmp", SJIS("印刷\n印刷"));
  EXPECT_EQ(psw.GetButtonTip(XPSW_CMD_WHOLE), CString(SJIS("全体表示")));
  EXPECT_EQ(psw.GetButtonTip(36875), CString(SJIS("編集する")));
  EXPECT_TRUE(psw.GetButtonRect(1).IsRectEmpty());  // a separator has no button
  std::vector<UINT> ran;
  psw.SetCommandProc([&](CXPsw* p, UINT id) {
    EXPECT_EQ(p, &psw);
    ran.push_back(id);
  });
  psw.SetUpdateCmdUIProc([](CXPsw*, CCmdUI* ui) { ui->Enable(ui->m_nID != 36876); });
  auto click = [&](int index) {
    const CPoint c = psw.GetButtonRect(index).CenterPoint();
    psw.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.x, c.y));
  };
  click(2);
  click(3);  // disabled: nothing
  psw.SetPAreaNow(0, 0, 50, 50, FALSE);
  click(0);
  EXPECT_EQ(ran, std::vector<UINT>{36875});
  EXPECT_AREA(Now(psw), -10, -5, 210, 105);
  // the bar's commands as a menu, separators between them, the disabled one grayed
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  psw.BuildMenuFromToolBar(&menu);
  ASSERT_EQ(menu.GetMenuItemCount(), 4u);
  EXPECT_EQ(menu.GetMenuItemID(0), XPSW_CMD_WHOLE);
  EXPECT_EQ(menu.GetMenuItemID(1), 0u);
  EXPECT_EQ(menu.GetMenuItemID(2), 36875u);
  EXPECT_TRUE(menu.GetMenuState(3, MF_BYPOSITION) & MF_GRAYED);
  // the mouse over a button shows its fly-by text
  const CPoint c = psw.GetButtonRect(2).CenterPoint();
  psw.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(c.x, c.y));
  EXPECT_EQ(psw.GetStatusText(), CString(SJIS("編集")));
}

TEST_F(Palette, ARightClickShowsTheResidentCommandsMenuAndRunsThePick) {
  psw.AddButton(XPSW_CMD_ZOOMIN2);
  psw.AddButton(36879, nullptr, SJIS("サイズ切替\nサイズ切替"));
  psw.SetStayCmd(new NoteCmd(&psw));
  std::vector<UINT> ran;
  psw.SetCommandProc([&](CXPsw*, UINT id) { ran.push_back(id); });
  struct Pick : svy::Responder {
    UINT OnPopupMenu(const svy::UiPopupMenu& m) override {
      shown = m;
      return 36879;
    }
    svy::UiPopupMenu shown;
  } pick;
  svy::ResponderScope scope(&pick);
  const CPoint at = ViewPixel(10, 10);
  psw.GetView()->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  ASSERT_EQ(pick.shown.items.size(), 2u);
  EXPECT_EQ(pick.shown.items[0].text, SJIS("2倍拡大"));
  EXPECT_EQ(pick.shown.items[1].id, 36879u);
  EXPECT_EQ(ran, std::vector<UINT>{36879});
}

TEST_F(Palette, ThePaletteMatchesTheReferenceImage) {
  psw.MoveWindow(0, 0, 240, 160 + CXPsw::kToolBarHeight + CXPsw::kStatusHeight);
  psw.SetUPMtrxPRect(MTRX(), 0, 0, 120, 80, FALSE);
  psw.RunCommand(XPSW_CMD_WHOLE);
  psw.GetView()->SetBkgndColor(RGB(128, 128, 128));
  psw.GetView()->SetPaperColor(RGB(255, 255, 224));
  psw.GetView()->SetGridData(10, 10);
  for (UINT id : {XPSW_CMD_WHOLE, XPSW_CMD_WINDOW, XPSW_CMD_PAN, 0u, XPSW_CMD_GRID, XPSW_CMD_PAPER}) psw.AddButton(id);
  psw.SetXYMonitorVisible(FALSE);
  // the caller's figure: a red circle of 20 mm about the paper's middle
  psw.SetPaintProc([](CXPsw* p, CDC* dc, int, int, int, int) {
    const MTRX v = p->GetUPMtrx() * p->GetViewMtrx();
    const PT c = v.XY(PT(60, 40, PT_NONE));
    const int r = (int)std::lround(v.D(20));
    CPen pen(PS_SOLID, 2, RGB(255, 0, 0));
    dc->SelectObject(&pen);
    dc->SelectStockObject(NULL_BRUSH);
    dc->Ellipse((int)c.x - r, (int)c.y - r, (int)c.x + r, (int)c.y + r);
  });
  CRect wr;
  psw.GetClientRect(&wr);
  OwnedDC dc(svy::CreateRasterDC(wr.Width(), wr.Height()));
  psw.SendMessage(WM_PRINTCLIENT, (WPARAM)dc.GetSafeHdc(), PRF_CLIENT);
  svytest::TempFolder tmp;
  const std::string out = tmp.Os("palette.png");
  ASSERT_TRUE(svy::SavePng(dc, out));
  const std::string ref = SVY_SOURCE_DIR "/tests/fixtures/suite/palette.png";
  svytest::ExpectLikeReference(out, ref, "SVY_UPDATE_SUITE_REFERENCE");
}

}  // namespace
