/*
 * Draws a coloured static control into a raster device context and checks its pixels, so the
 * result does not depend on a screen. One test sets colours, looks for the text on the side its
 * style asks for, and then returns to the system colours.
 */
#include <gtest/gtest.h>

#include "platform/gdi/GdiTestUtil.h"
#include "platform/mfc/DialogTestSupport.h"
#include "gdi/WinGdi.h"
#include "suite/SColorStatic.h"

namespace {

class SColorStaticTest : public dlgtest::WindowTest {};

TEST_F(SColorStaticTest, DrawsItsTextInItsColoursWhereItsStyleSays) {
  CWnd host;
  ASSERT_TRUE(host.CreateEx(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 100, nullptr, nullptr));
  SColorStatic s;
  ASSERT_TRUE(s.Create("88", WS_CHILD | WS_VISIBLE | SS_RIGHT | SS_CENTERIMAGE, CRect(0, 0, 120, 20), &host, 607));
  EXPECT_EQ(s.GetBkColor(), GetSysColor(COLOR_BTNFACE));
  s.SetBkColor(RGB(200, 230, 255));
  s.SetTextColor(RGB(0, 0, 0));
  svytest::TestDC dc(svy::CreateRasterDC(120, 20));
  s.Draw(&dc);
  EXPECT_EQ(dc.GetPixel(2, 2), RGB(200, 230, 255));
  // the text lies at the right: dark pixels there, none at the left
  int leftDark = 0, rightDark = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 120; ++x)
      if (GetRValue(dc.GetPixel(x, y)) < 100) (x < 60 ? leftDark : rightDark)++;
  EXPECT_EQ(leftDark, 0);
  EXPECT_GT(rightDark, 0);
  // The value 0xFFFFFFFF is no colour; it puts the system default back.
  s.SetBkColor(0xFFFFFFFF);
  s.SetTextColor(0xFFFFFFFF);
  EXPECT_EQ(s.GetBkColor(), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(s.GetTextColor(), GetSysColor(COLOR_BTNTEXT));
  s.DestroyWindow();
  host.DestroyWindow();
}

}  // namespace
