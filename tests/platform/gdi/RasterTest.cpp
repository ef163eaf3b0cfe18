/*
 * Draws with GDI calls into raster contexts in memory and reads the pixels back, so that a wrong
 * edge, colour or clip shows as a wrong colour or count at a known place. The tests share no
 * state: they make their own contexts, which start white unless given a colour. A pen, brush, font
 * or bitmap that a test selects is replaced by a stock or former one before the wrapper dies,
 * because the wrappers are declared after their context and go before it.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <vector>

#include "GdiTestUtil.h"
#include "win32/Mbcs.h"

using svytest::TestDC;

namespace {

const COLORREF kWhite = RGB(255, 255, 255);

// Every pixel of the device, to compare before and after.
std::vector<COLORREF> Snapshot(CDC& dc, int w, int h) {
  // Pixels are stored row after row, so the one at (x, y) has index y * w + x. The focus rectangle
  // test relies on this: in a device 30 wide, (2, 2) is at 2 * 30 + 2 = 62.
  std::vector<COLORREF> px;
  px.reserve((size_t)w * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) px.push_back(dc.GetPixel(x, y));
  return px;
}

// Counts the pixels of r whose colour is not c, with right and bottom left out as GDI does; a
// rectangle turned upside down counts 0. GetPixel gives CLR_INVALID outside the clip, which counts
// as a different colour, so the clip has to be open over r.
int CountNot(CDC& dc, RECT r, COLORREF c) {
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) n += dc.GetPixel(x, y) != c;
  return n;
}

// A background that is not one colour, so that an operation that does not undo itself shows.
void Stripes(CDC& dc, int w, int h) {
  // The channels wrap at 256: the stripe at x = 40 gets RGB(24, 8, 136) from 280, 520 and 1160.
  // With w = 30 the last stripe starts at 28 and its outer half falls off the device.
  for (int x = 0; x < w; x += 4) dc.FillSolidRect(x, 0, 4, h, RGB((x * 7) & 255, (x * 13) & 255, (x * 29) & 255));
}

// Combining a pixel twice with the same pen colour by XOR gives it back, (d ^ p) ^ p = d, and so
// does inverting it twice. This holds as long as both passes touch the same pixels equally often,
// even where the figures overlap.
TEST(GdiRaster, RasterOperationsThatUndoThemselves) {
  const int w = 80, h = 60;
  for (int rop : {R2_XORPEN, R2_NOTXORPEN, R2_NOT}) {
    TestDC dc(svy::CreateRasterDC(w, h));
    Stripes(dc, w, h);
    std::vector<COLORREF> before = Snapshot(dc, w, h);
    CPen pen(PS_SOLID, 3, RGB(200, 30, 90));
    CBrush brush(HS_DIAGCROSS, RGB(10, 200, 60));
    dc.SelectObject(&pen);
    dc.SelectObject(&brush);
    dc.SetROP2(rop);
    for (int pass = 0; pass < 2; ++pass) {
      dc.Ellipse(10, 5, 70, 55);
      POINT poly[] = {{5, 5}, {75, 20}, {20, 55}};
      dc.Polygon(poly, 3);
      dc.MoveTo(0, 0);
      dc.LineTo(79, 59);
      // Without this check a context that draws nothing at all would pass the comparison below.
      if (pass == 0) {
        EXPECT_NE(Snapshot(dc, w, h), before) << rop;
      }
    }
    EXPECT_EQ(Snapshot(dc, w, h), before) << rop;
    dc.SelectStockObject(BLACK_PEN);
    dc.SelectStockObject(WHITE_BRUSH);
  }
}

TEST(GdiRaster, BinaryRasterOperationsCombinePenAndDestination) {
  // 0x33 and 0x55 hold the four pairings of a destination bit with a pen bit, so in the red
  // channel the eleven modes give eleven different values: XOR 0x66, its inverse 0x99, AND 0x11,
  // OR 0x77, destination with inverted pen 0x22. Mistaking one mode for another changes the
  // result.
  const COLORREF d = RGB(0x33, 0xCC, 0x0F), p = RGB(0x55, 0xF0, 0xAA);
  struct Case {
    int rop;
    COLORREF want;
  } cases[] = {
      {R2_COPYPEN, p},
      {R2_XORPEN, RGB(0x33 ^ 0x55, 0xCC ^ 0xF0, 0x0F ^ 0xAA)},
      {R2_NOTXORPEN, RGB(0xFF & ~(0x33 ^ 0x55), 0xFF & ~(0xCC ^ 0xF0), 0xFF & ~(0x0F ^ 0xAA))},
      {R2_MASKPEN, RGB(0x33 & 0x55, 0xCC & 0xF0, 0x0F & 0xAA)},
      {R2_MERGEPEN, RGB(0x33 | 0x55, 0xCC | 0xF0, 0x0F | 0xAA)},
      {R2_NOT, RGB(0xCC, 0x33, 0xF0)},
      {R2_NOTCOPYPEN, RGB(0xAA, 0x0F, 0x55)},
      {R2_MASKNOTPEN, RGB(0x33 & 0xAA, 0xCC & 0x0F, 0x0F & 0x55)},
      {R2_BLACK, RGB(0, 0, 0)},
      {R2_WHITE, kWhite},
      {R2_NOP, d},
  };
  for (const Case& c : cases) {
    TestDC dc(svy::CreateRasterDC(20, 10, d));
    CPen pen(PS_SOLID, 1, p);
    dc.SelectObject(&pen);
    dc.SetROP2(c.rop);
    dc.MoveTo(2, 5);
    dc.LineTo(15, 5);
    EXPECT_EQ(dc.GetPixel(8, 5), c.want) << c.rop;
    EXPECT_EQ(dc.GetPixel(8, 6), d) << c.rop;
    dc.SelectStockObject(BLACK_PEN);
  }
}

// LineTo draws from the current position up to, but without, its end point. Joined lines therefore
// do not paint the shared pixel twice, which would undo it under XOR.
TEST(GdiRaster, LinesLeaveOutTheirLastPixel) {
  TestDC dc(svy::CreateRasterDC(40, 40));
  dc.MoveTo(10, 5);
  dc.LineTo(20, 5);
  dc.MoveTo(5, 10);
  dc.LineTo(5, 30);
  EXPECT_EQ(dc.GetPixel(10, 5), RGB(0, 0, 0));
  EXPECT_EQ(dc.GetPixel(19, 5), RGB(0, 0, 0));
  EXPECT_EQ(dc.GetPixel(20, 5), kWhite);
  EXPECT_EQ(dc.GetPixel(9, 5), kWhite);
  EXPECT_EQ(dc.GetPixel(5, 29), RGB(0, 0, 0));
  EXPECT_EQ(dc.GetPixel(5, 30), kWhite);
  EXPECT_EQ(CountNot(dc, RECT{0, 0, 40, 40}, kWhite), 10 + 20);
  // a 45-degree line is one pixel a row
  TestDC diag(svy::CreateRasterDC(40, 40));
  diag.MoveTo(0, 0);
  diag.LineTo(20, 20);
  EXPECT_EQ(CountNot(diag, RECT{0, 0, 40, 40}, kWhite), 20);
}

TEST(GdiRaster, RectangleFootprintWithAndWithoutAPen) {
  TestDC dc(svy::CreateRasterDC(60, 30));
  CBrush grey(RGB(128, 128, 128));
  dc.SelectObject(&grey);
  dc.Rectangle(5, 5, 15, 12);  // outline on [5, 14] x [5, 11], grey inside
  EXPECT_EQ(dc.GetPixel(5, 5), RGB(0, 0, 0));
  EXPECT_EQ(dc.GetPixel(14, 11), RGB(0, 0, 0));
  EXPECT_EQ(dc.GetPixel(15, 11), kWhite);
  EXPECT_EQ(dc.GetPixel(10, 8), RGB(128, 128, 128));
  EXPECT_EQ(CountNot(dc, RECT{0, 0, 30, 30}, kWhite), 10 * 7);
  dc.SelectStockObject(NULL_PEN);
  dc.Rectangle(30, 5, 40, 12);  // without a pen one pixel smaller each way
  EXPECT_EQ(dc.GetPixel(30, 5), RGB(128, 128, 128));
  EXPECT_EQ(dc.GetPixel(38, 10), RGB(128, 128, 128));
  EXPECT_EQ(dc.GetPixel(39, 10), kWhite);
  EXPECT_EQ(dc.GetPixel(38, 11), kWhite);
  dc.SelectStockObject(BLACK_PEN);
  dc.SelectStockObject(WHITE_BRUSH);
  // FillRect leaves out the right and bottom edge; an upside-down rectangle fills nothing
  RECT r{45, 5, 50, 10};
  dc.FillRect(&r, &grey);
  EXPECT_EQ(CountNot(dc, RECT{40, 0, 60, 30}, kWhite), 25);
  RECT back{58, 5, 52, 10};
  dc.FillRect(&back, &grey);
  // Left 58 is greater than right 52. Were the sides swapped into order, 6 * 5 = 30 more pixels
  // would be filled and the count would be 55.
  EXPECT_EQ(CountNot(dc, RECT{40, 0, 60, 30}, kWhite), 25);
}

TEST(GdiRaster, ArcsTurnCounterClockwiseUnlessToldOtherwise) {
  // from the east radial to the north one: counter-clockwise is the upper right quarter
  TestDC ccw(svy::CreateRasterDC(50, 50));
  ccw.Arc(5, 5, 45, 45, 45, 25, 25, 5);
  // How many pixels a curve takes is not fixed here, so its quarter gets a lower bound, while the
  // other quarters must be exactly empty. The windows keep clear of the centre lines, where the
  // arc ends.
  EXPECT_GT(CountNot(ccw, RECT{26, 0, 50, 24}, kWhite), 10);
  EXPECT_EQ(CountNot(ccw, RECT{0, 27, 50, 50}, kWhite), 0);
  EXPECT_EQ(CountNot(ccw, RECT{0, 0, 24, 50}, kWhite), 0);
  TestDC cw(svy::CreateRasterDC(50, 50));
  EXPECT_EQ(cw.SetArcDirection(AD_CLOCKWISE), AD_COUNTERCLOCKWISE);
  cw.Arc(5, 5, 45, 45, 45, 25, 25, 5);
  EXPECT_GT(CountNot(cw, RECT{0, 27, 50, 50}, kWhite), 10);
  EXPECT_GT(CountNot(cw, RECT{0, 0, 24, 50}, kWhite), 10);
  EXPECT_EQ(CountNot(cw, RECT{27, 0, 50, 23}, kWhite), 0);
  // a pie fills its slice, a chord the part cut off by its chord
  TestDC pie(svy::CreateRasterDC(50, 50));
  CBrush red(RGB(255, 0, 0));
  pie.SelectObject(&red);
  pie.Pie(5, 5, 45, 45, 45, 25, 25, 5);
  EXPECT_EQ(pie.GetPixel(32, 18), RGB(255, 0, 0));
  EXPECT_EQ(pie.GetPixel(18, 32), kWhite);
  pie.Chord(5, 5, 45, 45, 5, 25, 25, 45);  // the lower left quarter beyond the chord
  // The chord runs from (5, 25) to (25, 45), along y = x + 20. At x = 12 that is 32, so (12, 36)
  // lies beyond it, yet within the radius of 20; at x = 20 it is 40, so (20, 30) lies on the
  // centre side.
  EXPECT_EQ(pie.GetPixel(12, 36), RGB(255, 0, 0));
  EXPECT_EQ(pie.GetPixel(20, 30), kWhite);
  pie.SelectStockObject(WHITE_BRUSH);
}

TEST(GdiRaster, StyledLinesAndHatches) {
  TestDC dc(svy::CreateRasterDC(100, 40, RGB(0, 0, 128)));
  CPen dot(PS_DOT, 1, RGB(255, 255, 0));
  dc.SelectObject(&dot);
  dc.SetBkColor(RGB(255, 0, 0));
  dc.MoveTo(0, 5);
  dc.LineTo(100, 5);  // opaque: the gaps take the background colour
  dc.SetBkMode(TRANSPARENT);
  dc.MoveTo(0, 10);
  dc.LineTo(100, 10);  // transparent: the gaps leave what is there
  // Row 5 is counted as pen or background, and the sum of 99 leaves no room for a third colour.
  // How the two share the row depends on the dot pattern, so they get lower bounds.
  int yellow = 0, red = 0, untouched = 0;
  for (int x = 0; x < 99; ++x) {
    COLORREF a = dc.GetPixel(x, 5), b = dc.GetPixel(x, 10);
    yellow += a == RGB(255, 255, 0);
    red += a == RGB(255, 0, 0);
    untouched += b == RGB(0, 0, 128);
  }
  EXPECT_GT(yellow, 40);
  EXPECT_GT(red, 40);
  EXPECT_EQ(yellow + red, 99);
  EXPECT_GT(untouched, 40);
  dc.SelectStockObject(NULL_PEN);
  CBrush h(HS_HORIZONTAL, RGB(0, 255, 0));
  dc.SelectObject(&h);
  // Without a pen the rectangle ends one pixel earlier, at column 39 and row 39. Its 24 rows hold
  // 3 hatch lines, one in 8, each across the 40 columns, hence 120 pixels.
  dc.Rectangle(0, 16, 41, 41);  // transparent: only the hatch lines are drawn
  int lines = 0;
  for (int y = 16; y < 40; ++y) lines += dc.GetPixel(20, y) == RGB(0, 255, 0);
  EXPECT_EQ(lines, 3);
  EXPECT_EQ(CountNot(dc, RECT{0, 16, 40, 40}, RGB(0, 0, 128)), 3 * 40);
  dc.SelectStockObject(WHITE_BRUSH);
  dc.SelectStockObject(BLACK_PEN);
}

TEST(GdiRaster, BitBlocksBetweenMemoryContexts) {
  TestDC screen(svy::CreateRasterDC(40, 40));
  CDC mem;
  ASSERT_TRUE(mem.CreateCompatibleDC(&screen));
  CBitmap bmp;
  ASSERT_TRUE(bmp.CreateCompatibleBitmap(&screen, 4, 4));
  CBitmap* old = mem.SelectObject(&bmp);
  mem.FillSolidRect(0, 0, 4, 4, RGB(255, 0, 0));
  mem.FillSolidRect(0, 0, 2, 2, RGB(0, 0, 255));
  ASSERT_TRUE(screen.BitBlt(10, 10, 4, 4, &mem, 0, 0, SRCCOPY));
  EXPECT_EQ(screen.GetPixel(10, 10), RGB(0, 0, 255));
  EXPECT_EQ(screen.GetPixel(13, 13), RGB(255, 0, 0));
  EXPECT_EQ(screen.GetPixel(14, 14), kWhite);
  // doubled, and mirrored left to right by a negative width
  ASSERT_TRUE(screen.StretchBlt(20, 20, 8, 8, &mem, 0, 0, 4, 4, SRCCOPY));
  EXPECT_EQ(screen.GetPixel(23, 23), RGB(0, 0, 255));
  EXPECT_EQ(screen.GetPixel(24, 24), RGB(255, 0, 0));
  // The source is read from column 3 down to 0, so the blue columns 0 and 1 arrive at 3 and 2.
  ASSERT_TRUE(screen.StretchBlt(0, 30, 4, 4, &mem, 3, 0, -4, 4, SRCCOPY));
  EXPECT_EQ(screen.GetPixel(3, 30), RGB(0, 0, 255));
  EXPECT_EQ(screen.GetPixel(0, 30), RGB(255, 0, 0));
  // SRCINVERT twice puts back what was there
  std::vector<COLORREF> before = Snapshot(screen, 40, 40);
  screen.BitBlt(12, 12, 4, 4, &mem, 0, 0, SRCINVERT);
  EXPECT_NE(Snapshot(screen, 40, 40), before);
  screen.BitBlt(12, 12, 4, 4, &mem, 0, 0, SRCINVERT);
  EXPECT_EQ(Snapshot(screen, 40, 40), before);
  screen.BitBlt(30, 0, 4, 4, &mem, 0, 0, NOTSRCCOPY);
  EXPECT_EQ(screen.GetPixel(30, 0), RGB(255, 255, 0));
  screen.PatBlt(30, 0, 2, 2, DSTINVERT);
  EXPECT_EQ(screen.GetPixel(30, 0), RGB(0, 0, 255));
  // With the first bitmap back, mem is monochrome again, which the next step needs.
  mem.SelectObject(old);

  // a fresh memory context is monochrome, and so is the bitmap made compatible with it
  CBitmap mono;
  ASSERT_TRUE(mono.CreateCompatibleBitmap(&mem, 2, 1));
  BITMAP bm;
  mono.GetBitmap(&bm);
  EXPECT_EQ(bm.bmBitsPixel, 1);
  // monochrome to colour: black takes the text colour, white the background colour
  const BYTE bits[2] = {0x80, 0};  // the first pixel white, the second black
  mono.SetBitmapBits(2, bits);
  mem.SelectObject(&mono);
  screen.SetTextColor(RGB(0, 128, 0));
  screen.SetBkColor(RGB(128, 0, 0));
  screen.BitBlt(0, 0, 2, 1, &mem, 0, 0, SRCCOPY);
  EXPECT_EQ(screen.GetPixel(0, 0), RGB(128, 0, 0));
  EXPECT_EQ(screen.GetPixel(1, 0), RGB(0, 128, 0));
  mem.SelectObject(old);
}

TEST(GdiRaster, ScrollingWithinOneImage) {
  TestDC dc(svy::CreateRasterDC(20, 5));
  for (int x = 0; x < 20; ++x) dc.SetPixel(x, 0, RGB(x * 10, 0, 0));
  // Copying from left to right in place would spread the first two columns: column 4 would read
  // column 2 after it had become 0, and not get its 20.
  dc.BitBlt(2, 0, 18, 1, &dc, 0, 0, SRCCOPY);  // overlapping: read before written
  for (int x = 2; x < 20; ++x) EXPECT_EQ(dc.GetPixel(x, 0), RGB((x - 2) * 10, 0, 0)) << x;
}

TEST(GdiRaster, ClipRegionsLimitDrawing) {
  TestDC dc(svy::CreateRasterDC(50, 50));
  CRgn tri;
  POINT p[] = {{0, 0}, {40, 0}, {0, 40}};
  ASSERT_TRUE(tri.CreatePolygonRgn(p, 3, ALTERNATE));
  // A region that is not a single rectangle reports COMPLEXREGION. Its slanted edge is x + y = 40:
  // (38, 0) is inside, while (39, 1), on the edge, is not.
  EXPECT_EQ(dc.SelectClipRgn(&tri), COMPLEXREGION);
  dc.FillSolidRect(0, 0, 50, 50, RGB(0, 0, 0));
  EXPECT_EQ(dc.GetPixel(1, 1), RGB(0, 0, 0));
  EXPECT_EQ(dc.GetPixel(30, 30), CLR_INVALID);  // outside the clip
  dc.SelectClipRgn(nullptr);
  EXPECT_EQ(dc.GetPixel(30, 30), kWhite);
  EXPECT_EQ(dc.GetPixel(38, 0), RGB(0, 0, 0));
  EXPECT_EQ(dc.GetPixel(39, 1), kWhite);
  // the region given stays the caller's: changing it later does not move the clip
  CRgn box;
  box.CreateRectRgn(10, 10, 20, 20);
  dc.SelectClipRgn(&box);
  box.OffsetRgn(20, 20);
  RECT clip;
  dc.GetClipBox(&clip);
  EXPECT_EQ(clip.left, 10);
  dc.ExcludeClipRect(10, 10, 15, 20);
  dc.FillSolidRect(0, 0, 50, 50, RGB(0, 255, 0));
  EXPECT_EQ(dc.GetPixel(12, 12), CLR_INVALID);
  EXPECT_EQ(dc.GetPixel(16, 12), RGB(0, 255, 0));
}

TEST(GdiRaster, TextIsDrawnInItsCell) {
  TestDC dc(svy::CreateRasterDC(200, 80));
  CFont f;
  ASSERT_TRUE(f.CreateFont(-24, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, SJIS("ＭＳ ゴシック")));
  dc.SelectObject(&f);
  TEXTMETRIC tm;
  dc.GetTextMetrics(&tm);
  // A negative height asks for an em of 24 pixels; the cell may be taller by the internal leading
  // of the font at hand, hence a range.
  EXPECT_GE(tm.tmHeight, 24);
  EXPECT_LE(tm.tmHeight, 27);
  SIZE one = dc.GetTextExtent("A");
  SIZE two = dc.GetTextExtent(SJIS("測"));
  EXPECT_EQ(one.cx, 12);  // a gothic face: half the em for a single-byte character
  EXPECT_EQ(two.cx, 24);
  dc.SetTextColor(RGB(0, 0, 0));
  dc.SetBkColor(RGB(255, 255, 0));
  dc.TextOut(10, 10, SJIS("測点"));
  RECT cell{10, 10, 10 + 48, 10 + tm.tmHeight};
  int ink = 0, yellow = 0;
  for (int y = cell.top; y < cell.bottom; ++y)
    for (int x = cell.left; x < cell.right; ++x) {
      COLORREF c = dc.GetPixel(x, y);
      // Glyph edges are shaded, so ink is anything dark. Blue is not looked at: it is 0 in both
      // the text colour and the yellow background.
      ink += GetRValue(c) < 100 && GetGValue(c) < 100;
      yellow += c == RGB(255, 255, 0);
    }
  EXPECT_GT(ink, 60);
  EXPECT_GT(yellow, 300);  // the background of the cell on an opaque background
  EXPECT_EQ(CountNot(dc, RECT{0, 0, 200, 10}, kWhite), 0);
  EXPECT_EQ(CountNot(dc, RECT{60, 0, 200, 80}, kWhite), 0);
  // clipped and opaque: the rectangle is filled and nothing leaves it
  RECT r{100, 40, 130, 60};
  dc.SetBkMode(TRANSPARENT);
  // Four characters of 24 pixels would reach column 196, but the clip stops them at 130.
  // ETO_OPAQUE fills the rectangle with the background colour although the mode is transparent.
  dc.ExtTextOut(100, 40, ETO_CLIPPED | ETO_OPAQUE, &r, CString(SJIS("測点測点")), nullptr);
  int filled = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) filled += dc.GetPixel(x, y) == RGB(255, 255, 0);
  EXPECT_GT(filled, 200);
  EXPECT_EQ(CountNot(dc, RECT{130, 30, 200, 80}, kWhite), 0);
  // turned by 90 degrees the text runs upwards from its reference point
  TestDC up(svy::CreateRasterDC(80, 120));
  CFont v;
  v.CreateFont(-20, 0, 900, 900, 0, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, SJIS("ＭＳ 明朝"));
  up.SelectObject(&v);
  up.SetBkMode(TRANSPARENT);
  up.TextOut(20, 100, SJIS("測点"));
  EXPECT_GT(CountNot(up, RECT{20, 60, 45, 100}, kWhite), 40);
  EXPECT_EQ(CountNot(up, RECT{0, 101, 80, 120}, kWhite), 0);
  EXPECT_EQ(CountNot(up, RECT{46, 0, 80, 120}, kWhite), 0);
  dc.SelectStockObject(SYSTEM_FONT);
  up.SelectStockObject(SYSTEM_FONT);
}

TEST(GdiRaster, FocusRectanglesComeAndGo) {
  TestDC dc(svy::CreateRasterDC(30, 30));
  Stripes(dc, 30, 30);
  std::vector<COLORREF> before = Snapshot(dc, 30, 30);
  RECT r{2, 2, 25, 20};
  dc.DrawFocusRect(&r);
  EXPECT_NE(dc.GetPixel(2, 2), before[2 * 30 + 2]);  // every other pixel of the frame
  EXPECT_EQ(dc.GetPixel(3, 2), before[2 * 30 + 3]);
  EXPECT_EQ(dc.GetPixel(10, 10), before[10 * 30 + 10]);
  dc.DrawFocusRect(&r);
  EXPECT_EQ(Snapshot(dc, 30, 30), before);
}

TEST(GdiRaster, FarCoordinatesAreCutNotWrapped) {
  TestDC dc(svy::CreateRasterDC(100, 100));
  // a zoomed-in line whose ends lie millions of pixels away still crosses the view
  dc.MoveTo(-50000000, 50);
  dc.LineTo(50000000, 50);
  EXPECT_EQ(dc.GetPixel(0, 50), RGB(0, 0, 0));
  EXPECT_EQ(dc.GetPixel(99, 50), RGB(0, 0, 0));
  // Exactly one row of 100 pixels: a wrapped coordinate would tilt, shorten or lose the line.
  EXPECT_EQ(CountNot(dc, RECT{0, 0, 100, 100}, kWhite), 100);
  CBrush b(RGB(0, 0, 255));
  dc.SelectObject(&b);
  POINT far[] = {{-30000000, -30000000}, {30000000, -30000000}, {30000000, 30}, {-30000000, 30}};
  dc.Polygon(far, 4);
  EXPECT_EQ(dc.GetPixel(50, 10), RGB(0, 0, 255));
  EXPECT_EQ(dc.GetPixel(50, 40), kWhite);
  dc.Ellipse(-40000000, -40000000, 40000000, 40000000);
  EXPECT_EQ(dc.GetPixel(50, 60), RGB(0, 0, 255));
  dc.SelectStockObject(WHITE_BRUSH);
}

TEST(GdiRaster, ImagesSaveAsPng) {
  auto dir = svytest::TempDir("png");
  TestDC dc(svy::CreateRasterDC(16, 8, RGB(1, 2, 3)));
  std::string path = (dir / "out.png").string();
  ASSERT_TRUE(svy::SavePng(dc, path));
  cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
  ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(s), 16);
  cairo_surface_destroy(s);
  // The parent directory does not exist, and saving reports that by returning false.
  EXPECT_FALSE(svy::SavePng(dc, (dir / "missing" / "out.png").string()));
  int files = 0;
  for (auto& e : std::filesystem::directory_iterator(dir)) files += e.is_regular_file();
  EXPECT_EQ(files, 1);  // no temporary left behind
  TestDC rec(svy::CreateRecordingDC(10, 10));
  EXPECT_FALSE(svy::SavePng(rec, path));  // a recording has no pixels
  std::filesystem::remove_all(dir);
}

}  // namespace
