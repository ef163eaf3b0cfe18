#include <gtest/gtest.h>

#include <string>

#include "frame/CVSvyBar.h"
#include "frame/CVSvyClassicBar.h"
#include "frame/CVSvyFrameWnd.h"
#include "frame/PzDispValues.h"
#include "framelib/CVApp.h"
#include "win32/Mbcs.h"

namespace {

// A frame whose settings record has gone, as it is while the frame is destroyed.
class FrameWithoutSettings : public CVSvyFrameWnd {
 public:
  FrameWithoutSettings() { m_pSettings.reset(); }
};

TEST(SvyFrame, PartDrawingValuesGoToTheRecordAndTheModuleWideCopies) {
  PzAdjustStr = 0.1;
  CVSvyFrameWnd frame;
  EXPECT_EQ(PzEmphasiseLn, 0);
  EXPECT_EQ(PzAdjustStr, 0.1);
  frame.SetPzEmphasiseLn(2);
  frame.SetPzEmphasiseStr(1);
  frame.SetPzOpenfaceStr(1);
  frame.SetPzOpaqueStr(1);
  frame.SetPzAdjustStr(3.0);
  EXPECT_EQ(frame.IsPzEmphasiseLn(), 2);
  EXPECT_EQ(PzEmphasiseLn, 2);
  EXPECT_EQ(PzEmphasiseStr, 1);
  EXPECT_EQ(PzOpenfaceStr, 1);
  EXPECT_EQ(PzOpaqueStr, 1);
  EXPECT_EQ(PzAdjustStr, 3.0);
  EXPECT_EQ(frame.GetPzAdjustStr(), 3.0);
  EXPECT_EQ(frame.GetPzOrderCadDoc(), 2);
  EXPECT_EQ(frame.GetPzOrderPartDoc(), 2);
  EXPECT_EQ(frame.GetPzPaintOrder(), 0);
  EXPECT_EQ(frame.GetPZExFontSw(), 0);
  EXPECT_EQ(frame.GetPZExFontName().Utf8(), "ＭＳ ゴシック");

  // a new frame starts the module-wide copies from its own record
  CVSvyFrameWnd second;
  EXPECT_EQ(PzEmphasiseLn, 0);
  EXPECT_EQ(PzAdjustStr, 0.1);

  FrameWithoutSettings bare;
  bare.SetPzEmphasiseLn(5);
  bare.SetPzAdjustStr(9.0);
  EXPECT_EQ(PzEmphasiseLn, 0);
  EXPECT_EQ(PzAdjustStr, 0.1);
  EXPECT_EQ(bare.IsPzEmphasiseLn(), 0);
  EXPECT_EQ(bare.GetPzAdjustStr(), 0.1);
  EXPECT_EQ(bare.GetPzPaintOrder(), 1);
  EXPECT_EQ(bare.GetPzOrderCadDoc(), 2);
  EXPECT_EQ(bare.GetPZExFontName().Utf8(), "ＭＳ ゴシック");
}

// The image a bar's button of a command shows (-2 without the button).
int ButtonImage(CMFCToolBar& bar, UINT nID) {
  const CMFCToolBarButton* b = bar.GetButton(bar.CommandToIndex(nID));
  return b ? b->GetImage() : -2;
}

TEST(SvyFrame, TheNumberNameModeShowsOnBothBarsAndTheModeButton) {
  CVSvyFrameWnd frame;
  CVSvyBar bar;
  const UINT svyButtons[] = {33539};
  bar.SetButtons(svyButtons, 1);
  CVSvyClassicBar classic;
  const UINT classicButtons[] = {33569};
  classic.SetButtons(classicButtons, 1);
  frame.OnChangeNoNameMode(1);  // without bars only the button changes
  EXPECT_EQ(frame.GetButtonImageCommandId(ID_SVY_NONAME_MODE), (UINT)ID_SVY_NONAME_NO);
  frame.SetSvyBar(&bar);
  frame.SetSvyClassicBar(&classic);
  // the survey bar shows base 0 + 1 + selector, the classic bar base 0 + selector
  struct Case {
    WORD mode;
    int image;
    UINT cmd;
  };
  const Case cases[] = {{2, 1, ID_SVY_NONAME_NAME}, {3, 2, ID_SVY_NONAME_NONAME}, {0, 2, ID_SVY_NONAME_NONAME},
                        {5, 0, ID_SVY_NONAME_NO},   {4, 0, ID_SVY_NONAME_NO},     {7, 2, ID_SVY_NONAME_NONAME}};
  for (const Case& c : cases) {
    frame.OnChangeNoNameMode(c.mode);
    EXPECT_EQ(ButtonImage(bar, 33539), c.image + 1) << c.mode;
    EXPECT_EQ(ButtonImage(classic, 33569), c.image) << c.mode;
    EXPECT_EQ(frame.GetButtonImageCommandId(ID_SVY_NONAME_MODE), c.cmd) << c.mode;
  }
  EXPECT_EQ(frame.GetButtonImageCommandId(12345), 12345u);
}

TEST(SvyFrame, TheEditAndPartDrawingModesShowOnTheSurveyBarAndBorrowTheItemsImages) {
  CVSvyFrameWnd frame;
  frame.OnChangePartCadSelMode(TRUE);  // without the bar only the borrowed image changes
  EXPECT_EQ(frame.GetButtonImageCommandId(33126), 33124u);
  frame.OnChangePartzuDispMode(2);
  EXPECT_EQ(frame.GetButtonImageCommandId(33550), 33583u);
  CVSvyBar bar;
  const UINT buttons[] = {33550, 33126};
  bar.SetButtons(buttons, 2);
  frame.SetSvyBar(&bar);
  struct Case {
    int kind;  // 0 edit mode, 1 part-drawing mode
    int arg;
    UINT cmd;    // the command whose button changes
    int image;   // what it shows after
    UINT other;  // the command whose image it borrows
  };
  const Case cases[] = {
      {0, 1, 33126, 16, 33124}, {0, 0, 33126, 15, 33125},  {0, 7, 33126, 16, 33124},  // any non-zero is on
      {1, 0, 33550, 8, 33584},  {1, 1, 33550, 7, 33582},   {1, 2, 33550, 9, 33583},
      {1, 3, 33550, 9, 33583},  {1, 255, 33550, 9, 33583},  // nothing for other values
  };
  for (const Case& c : cases) {
    if (c.kind == 0) frame.OnChangePartCadSelMode(c.arg);
    else frame.OnChangePartzuDispMode((BYTE)c.arg);
    EXPECT_EQ(ButtonImage(bar, c.cmd), c.image) << c.kind << " " << c.arg;
    EXPECT_EQ(frame.GetButtonImageCommandId(c.cmd), c.other) << c.kind << " " << c.arg;
  }
}

TEST(SvyFrame, TheClassicBarRedrawsThePartZoomButtonOnlyOnAChange) {
  CVSvyClassicBar classic;
  const UINT buttons[] = {33570};
  classic.SetButtons(buttons, 1, FALSE);
  CMFCToolBarButton* zoom = classic.GetButton(0);
  zoom->SetImage(-1);
  classic.SetPartZoomOnOffImage(0);  // the switch already is 0: the button is not touched
  EXPECT_EQ(ButtonImage(classic, 33570), -1);
  classic.SetPartZoomOnOffImage(1);
  EXPECT_EQ(ButtonImage(classic, 33570), 5);
  zoom->SetImage(-1);
  classic.SetPartZoomOnOffImage(1);
  EXPECT_EQ(ButtonImage(classic, 33570), -1);
}

TEST(SvyFrame, TheMainFrameIsFoundOnlyWhenTheMainWindowIsTheSurveyFrame) {
  CVApp app("svyframe");
  EXPECT_EQ(SvyGetMainFrame(), nullptr);
  CWnd other;
  app.m_pMainWnd = &other;
  EXPECT_EQ(SvyGetMainFrame(), nullptr);
  CVSvyFrameWnd frame;
  app.m_pMainWnd = &frame;
  EXPECT_EQ(SvyGetMainFrame(), &frame);
  CVSvyFrameWnd::SetDrawPhotoMark(1);
  EXPECT_EQ(CVSvyFrameWnd::IsDrawPhotoMark(), 1);
  CVSvyFrameWnd next;  // a frame starts with the photo marks off
  EXPECT_EQ(CVSvyFrameWnd::IsDrawPhotoMark(), 0);
  app.m_pMainWnd = nullptr;
}

}  // namespace
