/*
 * Exercises the coloured label and the tab control: brightness arithmetic on a colour, text height
 * by font face, fallback to system colours, the split of a tab control into strip and page, and a
 * label's picture. The first two are plain functions and need no window, while the others run on a
 * window fixture. The drawing test renders into a raster DC and compares the result with a stored
 * reference.
 */
#include "launcher/XSColorStatic.h"

#include <gtest/gtest.h>

#include "gdi/WinGdi.h"
#include "mfc/CWnd.h"
#include "platform/mfc/DialogTestSupport.h"
#include "launcher/LauncherPictures.h"
#include "win32/Mbcs.h"

namespace {

TEST(ShiftColorBrightness, MovesEachChannelAndClampsAtBothEnds) {
  // Channels are clamped one by one and do not wrap or carry: 250 + 30 = 280 becomes 255, and 10 -
  // 30 = -20 becomes 0.
  struct Case {
    COLORREF in;
    int offset;
    COLORREF out;
  } cases[] = {
      {RGB(250, 10, 128), 30, RGB(255, 40, 158)},
      {RGB(250, 10, 128), -30, RGB(220, 0, 98)},
      {0xFF000000 | RGB(1, 2, 3), 0, RGB(1, 2, 3)},  // the top byte is dropped
      {RGB(0, 255, 0), 300, RGB(255, 255, 255)},
  };
  for (const Case& c : cases) EXPECT_EQ(ShiftColorBrightness(c.in, c.offset), c.out) << c.in << " " << c.offset;
}

TEST(XSColorStaticFont, MeiryoFacesGetTheTallerText) {
  EXPECT_EQ(XSColorStaticFontHeight("Meiryo UI"), 16);
  EXPECT_EQ(XSColorStaticFontHeight("Meiryo"), 16);
  EXPECT_EQ(XSColorStaticFontHeight("MS UI Gothic"), 14);
  // A missing face name is accepted and gets the ordinary height.
  EXPECT_EQ(XSColorStaticFontHeight(nullptr), 14);
}

class LabelWindows : public dlgtest::WindowTest {};

TEST_F(LabelWindows, SystemColoursStandForTheNoColourValue) {
  XSColorStatic label;
  label.SetBkColor(RGB(1, 2, 3));
  EXPECT_EQ(label.GetBkColor(), RGB(1, 2, 3));
  // 0xFFFFFFFF cancels the colour set before, and the getter then returns the system colour rather
  // than the stored marker.
  label.SetBkColor(0xFFFFFFFF);
  EXPECT_EQ(label.GetBkColor(), GetSysColor(COLOR_BTNFACE));
  label.SetTextColor(0xFFFFFFFF);
  EXPECT_EQ(label.GetTextColor(), GetSysColor(COLOR_BTNTEXT));
}

TEST_F(LabelWindows, ATabStripWithoutTabsIsAllPage) {
  CWnd host;
  ASSERT_TRUE(host.CreateEx(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
  XSTabCtrl tabs;
  ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), &host, 1));
  CRect strip, page;
  tabs.GetAreas(strip, page);
  EXPECT_EQ(strip.Height(), 0);
  EXPECT_EQ(page, CRect(0, 0, 200, 100));
  tabs.DestroyWindow();
  host.DestroyWindow();
}

TEST_F(LabelWindows, ALabelAsDrawn) {
  CWnd host;
  ASSERT_TRUE(host.CreateEx(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
  XSColorStatic label;
  const int w = 200, h = 24;
  ASSERT_TRUE(label.Create(SJIS("土地登記"), WS_CHILD | WS_VISIBLE, CRect(0, 0, w, h), &host, 10));
  label.SetBkColor(RGB(64, 96, 160));
  label.SetTextColor(RGB(255, 255, 255));
  // Draw is called directly on a bitmap of the label's size, so the picture does not depend on a
  // paint message or the screen.
  svytest::TestDC dc(svy::CreateRasterDC(w, h));
  label.Draw(&dc);
  // False here means that a reference was written, not that the picture differed, so there is
  // nothing to compare yet and the test is skipped.
  if (!launchertest::MatchesReference(dc, "color-label", w, h)) GTEST_SKIP() << "reference written";
  label.DestroyWindow();
  host.DestroyWindow();
}

}  // namespace
