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

TEST(SvyFrame, TheNumberNameModeShowsOnBothBarsAndTheModeButton) {
  CVSvyFrameWnd frame;
  CVSvyBar bar;
  CVSvyClassicBar classic;
  frame.OnChangeNoNameMode(1);  // without bars only the button changes
  EXPECT_EQ(frame.GetButtonImageCommandId(ID_SVY_NONAME_MODE), (UINT)ID_SVY_NONAME_NO);
  frame.SetSvyBar(&bar);
  frame.SetSvyClassicBar(&classic);
  struct Case {
    WORD mode;
    int image;
    UINT cmd;
  };
  const Case cases[] = {{1, 0, ID_SVY_NONAME_NO},     {2, 1, ID_SVY_NONAME_NAME}, {3, 2, ID_SVY_NONAME_NONAME},
                        {0, 2, ID_SVY_NONAME_NONAME}, {5, 0, ID_SVY_NONAME_NO},   {4, 0, ID_SVY_NONAME_NO}};
  for (const Case& c : cases) {
    frame.OnChangeNoNameMode(c.mode);
    EXPECT_EQ(bar.GetNoNameImage(), c.image) << c.mode;
    EXPECT_EQ(classic.GetNoNameImage(), c.image) << c.mode;
    EXPECT_EQ(frame.GetButtonImageCommandId(ID_SVY_NONAME_MODE), c.cmd) << c.mode;
  }
  EXPECT_EQ(frame.GetButtonImageCommandId(12345), 12345u);
}

TEST(SvyFrame, TheClassicBarRedrawsThePartZoomButtonOnlyOnAChange) {
  CVSvyClassicBar classic;
  classic.SetPartZoomOnOffImage(0);
  EXPECT_EQ(classic.GetPartZoomRedrawCount(), 0);
  classic.SetPartZoomOnOffImage(1);
  classic.SetPartZoomOnOffImage(1);
  EXPECT_EQ(classic.GetPartZoomRedrawCount(), 1);
  EXPECT_EQ(classic.GetPartZoomOnOff(), 1);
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
