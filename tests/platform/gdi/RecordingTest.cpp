/*
 * Draws into contexts that record calls instead of painting, and checks the records: call name,
 * operation, position in device pixels, and the pen, brush, font and clip in force at that moment.
 * A test gets the list with GetRecording, draws, then looks records up by their order, so one
 * extra call shifts the indexes behind it; loops clear the list between cases. Further tests cover
 * device values, object lifetimes, window contexts, fonts and system colours. The window hooks
 * outlive a single test, so the tests that set them take them away again.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

#include "gdi/DeviceContext.h"
#include "GdiTestUtil.h"
#include "win32/Mbcs.h"

using svytest::TestDC;
using ::testing::ElementsAre;

namespace {

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

MATCHER_P4(IsRect, l, t, r, b, "") { return SameRect(arg, RECT{l, t, r, b}); }

// Takes the test's window hooks away again, however the test ends.
struct HooksReset {
  // The hooks of the window tests capture locals by reference, and a failing ASSERT leaves the
  // test at once. Declared after those locals, this object is destroyed before them, so no hook is
  // left pointing at them.
  ~HooksReset() { svy::SetWindowDcHooks({}); }
};

TEST(GdiRecording, LinesCarryPenRopClipAndTransform) {
  TestDC dc(svy::CreateRecordingDC(200, 100));
  auto rec = svy::GetRecording(dc);
  ASSERT_TRUE(rec);
  CPen dash(PS_DASH, 1, RGB(0, 0, 255));
  CPen* old = dc.SelectObject(&dash);
  ASSERT_NE(old, nullptr);
  EXPECT_EQ(old->m_hObject, ::GetStockObject(BLACK_PEN));
  dc.SetViewportOrg(10, 5);
  // The rectangle is in logical units, so with the origin moved to (10, 5) first, it is recorded
  // as (10, 5, 60, 55). Set before the origin, the clip would have stayed at (0, 0, 50, 50).
  dc.IntersectClipRect(0, 0, 50, 50);
  EXPECT_EQ(dc.SetROP2(R2_XORPEN), R2_COPYPEN);
  dc.MoveTo(0, 0);
  dc.LineTo(20, 0);
  POINT pts[] = {{0, 10}, {5, 15}, {10, 10}};
  dc.Polyline(pts, 3);
  dc.SelectObject(old);

  ASSERT_EQ(rec->size(), 2u);
  EXPECT_THAT(rec->Calls(), ElementsAre("LineTo:Polyline", "Polyline:Polyline"));
  const svy::gdi::Record& line = (*rec)[0];
  ASSERT_EQ(line.pts.size(), 2u);
  EXPECT_EQ(line.pts[0].x, 10);
  EXPECT_EQ(line.pts[0].y, 5);
  EXPECT_EQ(line.pts[1].x, 30);
  EXPECT_EQ(line.pen.lopnStyle & PS_STYLE_MASK, (UINT)PS_DASH);
  EXPECT_EQ(line.pen.lopnColor, RGB(0, 0, 255));
  EXPECT_EQ(line.rop2, R2_XORPEN);
  EXPECT_TRUE(line.clipped);
  ASSERT_EQ(line.clip.size(), 1u);
  EXPECT_THAT(line.clip[0], IsRect(10, 5, 60, 55));
  EXPECT_EQ(line.xform.viewportOrg.x, 10);
  EXPECT_EQ((*rec)[1].pts[1].x, 15);
  EXPECT_EQ((*rec)[1].pts[1].y, 20);
  // the current position moved to the end of the line
  EXPECT_EQ(dc.GetCurrentPosition().x, 20);
}

TEST(GdiRecording, FiguresInTheOrderDrawn) {
  TestDC dc(svy::CreateRecordingDC(200, 100));
  auto rec = svy::GetRecording(dc);
  CBrush hatch(HS_CROSS, RGB(1, 2, 3));
  dc.SelectObject(&hatch);
  dc.Rectangle(50, 40, 10, 10);  // given backwards: the box is put in order
  dc.Ellipse(0, 0, 20, 10);
  dc.RoundRect(0, 0, 30, 30, 8, 6);
  dc.Arc(0, 0, 40, 40, 40, 20, 20, 0);
  dc.Pie(0, 0, 40, 40, 40, 20, 20, 0);
  dc.Chord(0, 0, 40, 40, 40, 20, 20, 0);
  POINT tri[] = {{0, 0}, {10, 0}, {5, 8}, {20, 20}, {30, 20}, {25, 28}};
  dc.Polygon(tri, 3);
  INT counts[] = {3, 3};
  dc.PolyPolygon(tri, counts, 2);
  dc.SelectStockObject(NULL_BRUSH);
  EXPECT_THAT(rec->Calls(), ElementsAre("Rectangle:Rectangle", "Ellipse:Ellipse", "RoundRect:RoundRect", "Arc:Arc",
                                        "Pie:Pie", "Chord:Chord", "Polygon:Polygon", "PolyPolygon:PolyPolygon"));
  EXPECT_THAT((*rec)[0].box, IsRect(10, 10, 50, 40));
  EXPECT_EQ((*rec)[0].brush.lbStyle, (UINT)BS_HATCHED);
  EXPECT_EQ((*rec)[0].brush.lbHatch, (ULONG_PTR)HS_CROSS);
  EXPECT_EQ((*rec)[2].corner.cx, 8);
  EXPECT_EQ((*rec)[3].r1.x, 40);
  EXPECT_EQ((*rec)[3].r2.y, 0);
  EXPECT_THAT((*rec)[7].counts, ElementsAre(3, 3));
  EXPECT_EQ((*rec)[7].pts.size(), 6u);
  // too few points is refused and draws nothing
  EXPECT_FALSE(dc.Polygon(tri, 1));
  EXPECT_EQ(rec->size(), 8u);
}

TEST(GdiRecording, TextCellsAreFixed) {
  TestDC dc(svy::CreateRecordingDC(200, 100));
  auto rec = svy::GetRecording(dc);
  CFont f;
  ASSERT_TRUE(f.CreateFont(-16, 0, 0, 0, FW_BOLD, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, SJIS("ＭＳ ゴシック")));
  dc.SelectObject(&f);
  // A byte is half the font height wide, 8 of 16, and a double-byte character takes the width of
  // two bytes, so the extent can be worked out by hand: 8 + 8 + 16 = 32.
  SIZE e = dc.GetTextExtent(CString("AB") + SJIS("測"));
  EXPECT_EQ(e.cx, 8 + 8 + 16);
  EXPECT_EQ(e.cy, 16);
  TEXTMETRIC tm;
  ASSERT_TRUE(dc.GetTextMetrics(&tm));
  EXPECT_EQ(tm.tmHeight, 16);
  EXPECT_EQ(tm.tmAscent, 14);
  EXPECT_EQ(tm.tmDescent, 2);
  EXPECT_EQ(tm.tmWeight, FW_BOLD);

  // how much fits: counted in bytes, never half a double-byte character
  std::string ab = std::string("ab") + SJIS("測");
  int fit = -1, dx[4] = {};
  SIZE all;
  // The four bytes end at 8, 16, 32 and 32: both bytes of the double-byte character carry its
  // right edge. With 20 pixels it does not fit, and with 31 it still misses by one, so the answer
  // stays at 2 bytes.
  ASSERT_TRUE(::GetTextExtentExPoint(dc, ab.c_str(), 4, 20, &fit, dx, &all));
  EXPECT_EQ(fit, 2);
  EXPECT_THAT(dx, ElementsAre(8, 16, 32, 32));
  EXPECT_EQ(all.cx, 32);
  ::GetTextExtentExPoint(dc, ab.c_str(), 4, 31, &fit, nullptr, nullptr);
  EXPECT_EQ(fit, 2);

  struct Case {
    UINT align;
    RECT cell;
  } cases[] = {
      {TA_LEFT | TA_TOP, {100, 50, 132, 66}},
      {TA_CENTER | TA_BASELINE, {84, 36, 116, 52}},
      {TA_RIGHT | TA_BOTTOM, {68, 34, 100, 50}},
  };
  // The cell is 32 by 16 with an ascent of 14. Centred on (100, 50) with the baseline there, it
  // starts at 100 - 16 = 84 and 50 - 14 = 36; right and bottom aligned, it starts at 100 - 32 = 68
  // and 50 - 16 = 34.
  for (const Case& c : cases) {
    rec->Clear();
    dc.SetTextAlign(c.align);
    dc.TextOut(100, 50, CString("AB") + SJIS("測"));
    ASSERT_EQ(rec->size(), 1u);
    EXPECT_THAT((*rec)[0].cell, IsRect(c.cell.left, c.cell.top, c.cell.right, c.cell.bottom)) << c.align;
    EXPECT_EQ((*rec)[0].text, std::string("AB") + SJIS("測"));
    EXPECT_EQ((*rec)[0].font.lfWeight, FW_BOLD);
    EXPECT_EQ(std::string((*rec)[0].font.lfFaceName), SJIS("ＭＳ ゴシック"));
  }
  // a font with a width of its own, and a lead byte cut off at the end counting as one cell
  CFont narrow;
  narrow.CreateFont(-20, 5, 0, 0, 0, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "Meiryo");
  dc.SelectObject(&narrow);
  EXPECT_EQ(dc.GetTextExtent(CString(SJIS("点")) + "x").cx, 15);
  EXPECT_EQ(dc.GetTextExtent("\x93", 1).cx, 5);
  dc.SelectStockObject(SYSTEM_FONT);
}

TEST(GdiRecording, UpdatingTheCurrentPositionAdvancesAlongTheText) {
  TestDC dc(svy::CreateRecordingDC(200, 100));
  auto rec = svy::GetRecording(dc);
  CFont f;
  f.CreateFont(-10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "");
  dc.SelectObject(&f);
  // With TA_UPDATECP the text starts at the current position and moves it on. At 5 pixels a byte,
  // abc goes from 10 to 25 and de from there to 35.
  dc.SetTextAlign(TA_UPDATECP);
  dc.MoveTo(10, 20);
  dc.TextOut(0, 0, "abc");  // the given point is ignored
  dc.TextOut(0, 0, "de");
  EXPECT_EQ(dc.GetCurrentPosition().x, 10 + 15 + 10);
  ASSERT_EQ(rec->size(), 2u);
  EXPECT_EQ((*rec)[1].cell.left, 25);
  dc.SelectStockObject(SYSTEM_FONT);
}

TEST(GdiRecording, AdvancesGivenByTheCallerPlaceTheText) {
  TestDC dc(svy::CreateRecordingDC(200, 100));
  auto rec = svy::GetRecording(dc);
  std::string s = std::string("a") + SJIS("測");
  INT dx[] = {10, 15, 5};  // one per byte: the double-byte character takes 15 + 5
  RECT r{0, 0, 50, 20};
  dc.SetBkColor(RGB(9, 9, 9));
  dc.ExtTextOut(3, 4, ETO_OPAQUE, &r, s.c_str(), (UINT)s.size(), dx);
  ASSERT_EQ(rec->size(), 1u);
  // The text is 10 + 15 + 5 = 30 wide from x = 3, so it ends at 33. The opaque rectangle is
  // recorded as given and neither stretches nor cuts the cell.
  EXPECT_THAT((*rec)[0].cell, IsRect(3, 4, 33, 20));
  EXPECT_TRUE((*rec)[0].opaque);
  EXPECT_THAT((*rec)[0].opaqueRect, IsRect(0, 0, 50, 20));
  EXPECT_EQ((*rec)[0].bkColor, RGB(9, 9, 9));
}

// One layout to check. The height is what DrawText returns, measured from the top of the rectangle
// to the bottom of the text; for vertically centred text it includes the gap above, 12 + 16 = 28.
struct DrawTextCase {
  const char* name;
  std::string text;
  RECT rect;
  UINT format;
  std::vector<std::pair<std::string, POINT>> lines;  // text and top-left of each line drawn
  int height;
};

TEST(GdiRecording, DrawTextLaysOutLines) {
  // cells of a -16 font: 8 pixels a single-byte character, 16 a double-byte one
  const std::string jp = SJIS("測点名称");
  // Centred, 32 of 100 pixels leave (100 - 32) / 2 = 34 on the left and (40 - 16) / 2 = 12 above.
  // Sixty pixels hold 7 characters, so 4 stay before the three dots. The shortened path has 15
  // characters, which fill 120 pixels exactly. "aa bbb" takes 48 of 60 pixels; with the next word
  // it would need 88. Japanese text breaks between characters, two to a line of 40. A tab goes to
  // the next multiple of 8 characters.
  const DrawTextCase cases[] = {
      {"centred", "abcd", {0, 0, 100, 40}, DT_CENTER | DT_VCENTER | DT_SINGLELINE, {{"abcd", {34, 12}}}, 28},
      {"right bottom", "ab", {0, 0, 100, 40}, DT_RIGHT | DT_BOTTOM | DT_SINGLELINE, {{"ab", {84, 24}}}, 40},
      {"end ellipsis", "abcdefghij", {0, 0, 60, 20}, DT_SINGLELINE | DT_END_ELLIPSIS, {{"abcd...", {0, 0}}}, 16},
      {"path ellipsis",
       "C:\\folder\\sub\\file.txt",
       {0, 0, 120, 20},
       DT_SINGLELINE | DT_PATH_ELLIPSIS,
       {{"C:\\...\\file.txt", {0, 0}}},
       16},
      {"line ends", "ab\r\ncd\nef", {0, 0, 100, 100}, DT_LEFT, {{"ab", {0, 0}}, {"cd", {0, 16}}, {"ef", {0, 32}}}, 48},
      {"word break", "aa bbb cccc", {0, 0, 60, 100}, DT_WORDBREAK, {{"aa bbb", {0, 0}}, {"cccc", {0, 16}}}, 32},
      {"japanese break", jp, {0, 0, 40, 100}, DT_WORDBREAK, {{SJIS("測点"), {0, 0}}, {SJIS("名称"), {0, 16}}}, 32},
      {"prefix", "&File", {0, 0, 100, 20}, DT_SINGLELINE, {{"File", {0, 0}}}, 16},
      {"no prefix", "a&&b&c", {0, 0, 100, 20}, DT_SINGLELINE | DT_NOPREFIX, {{"a&&b&c", {0, 0}}}, 16},
      {"double ampersand", "a&&b", {0, 0, 100, 20}, DT_SINGLELINE, {{"a&b", {0, 0}}}, 16},
      {"tabs", "a\tb", {0, 0, 200, 20}, DT_SINGLELINE | DT_EXPANDTABS, {{"a       b", {0, 0}}}, 16},
  };
  TestDC dc(svy::CreateRecordingDC(400, 300));
  auto rec = svy::GetRecording(dc);
  CFont f;
  f.CreateFont(-16, 0, 0, 0, 0, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, SJIS("ＭＳ ゴシック"));
  dc.SelectObject(&f);
  for (const DrawTextCase& c : cases) {
    rec->Clear();
    RECT r = c.rect;
    int h = dc.DrawText(c.text.c_str(), -1, &r, c.format);
    EXPECT_EQ(h, c.height) << c.name;
    std::vector<svy::gdi::Record> texts = rec->OfCall("DrawText");
    std::vector<svy::gdi::Record> runs;
    // A & prefix adds a fill for its underline under the same call name; leaving it out keeps one
    // record for a line of text, so index i matches the expected lines.
    for (auto& t : texts)
      if (t.op == svy::gdi::Op::Text) runs.push_back(t);
    ASSERT_EQ(runs.size(), c.lines.size()) << c.name;
    for (size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].text, c.lines[i].first) << c.name << " line " << i;
      EXPECT_EQ(runs[i].cell.left, c.lines[i].second.x) << c.name << " line " << i;
      EXPECT_EQ(runs[i].cell.top, c.lines[i].second.y) << c.name << " line " << i;
      EXPECT_TRUE(runs[i].textClipped) << c.name;
    }
  }
  // the & prefix underlines its character: one pixel high, under the F, at ascent + 1
  rec->Clear();
  RECT r{0, 0, 100, 20};
  dc.DrawText("&File", -1, &r, DT_SINGLELINE);
  std::vector<svy::gdi::Record> fills;
  for (const auto& x : rec->Records())
    if (x.op == svy::gdi::Op::Fill) fills.push_back(x);
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_THAT(fills[0].box, IsRect(0, 15, 8, 16));
  // measuring draws nothing and gives the rectangle the text needs
  rec->Clear();
  RECT calc{10, 10, 200, 10};
  // Two lines of 16 make 32. The longest line, five characters, is 40 wide, so right becomes 10 +
  // 40 = 50 and bottom 10 + 32 = 42; the right edge passed in, 200, gives way.
  EXPECT_EQ(dc.DrawText("abc\ndefgh", -1, &calc, DT_CALCRECT), 32);
  EXPECT_THAT(calc, IsRect(10, 10, 50, 42));
  EXPECT_EQ(rec->size(), 0u);
  dc.SelectStockObject(SYSTEM_FONT);
}

TEST(GdiRecording, Draw3dRectIsFourFillsAndLeavesTheBackgroundColour) {
  TestDC dc(svy::CreateRecordingDC(200, 100));
  auto rec = svy::GetRecording(dc);
  RECT r{10, 20, 110, 70};
  dc.Draw3dRect(&r, RGB(0, 0, 0), RGB(32, 32, 32));
  ASSERT_EQ(rec->size(), 4u);
  // The top and left sides stop one pixel short of the far corners, so the top right and bottom
  // left pixels belong to the second colour.
  const RECT want[] = {{10, 20, 109, 21}, {10, 20, 11, 69}, {109, 20, 110, 70}, {10, 69, 110, 70}};
  const COLORREF colour[] = {RGB(0, 0, 0), RGB(0, 0, 0), RGB(32, 32, 32), RGB(32, 32, 32)};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ((*rec)[i].call, "Draw3dRect");
    EXPECT_EQ((*rec)[i].op, svy::gdi::Op::Fill);
    EXPECT_THAT((*rec)[i].box, IsRect(want[i].left, want[i].top, want[i].right, want[i].bottom)) << i;
    EXPECT_EQ((*rec)[i].brush.lbColor, colour[i]);
    EXPECT_EQ((*rec)[i].rop3, (DWORD)PATCOPY);
  }
  // The fills go through the background colour, and the last one stays: opaque text drawn
  // afterwards gets it unless the caller sets another.
  EXPECT_EQ(dc.GetBkColor(), RGB(32, 32, 32));
}

TEST(GdiRecording, DrawEdgeRingsInSystemColours) {
  TestDC dc(svy::CreateRecordingDC(200, 100));
  auto rec = svy::GetRecording(dc);
  RECT r{0, 0, 40, 20};
  // Two rings of four sides and the middle make nine fills. BF_ADJUST moves r in by one pixel a
  // ring, from (0, 0, 40, 20) to (2, 2, 38, 18), and the middle fills just that.
  ASSERT_TRUE(dc.DrawEdge(&r, EDGE_RAISED, BF_RECT | BF_ADJUST | BF_MIDDLE));
  EXPECT_THAT(r, IsRect(2, 2, 38, 18));
  ASSERT_EQ(rec->size(), 9u);
  EXPECT_EQ((*rec)[0].brush.lbColor, ::GetSysColor(COLOR_3DLIGHT));     // outer top-left
  EXPECT_EQ((*rec)[2].brush.lbColor, ::GetSysColor(COLOR_3DDKSHADOW));  // outer bottom-right
  EXPECT_EQ((*rec)[4].brush.lbColor, ::GetSysColor(COLOR_3DHILIGHT));   // inner top-left
  EXPECT_EQ((*rec)[7].brush.lbColor, ::GetSysColor(COLOR_3DSHADOW));    // inner bottom-right
  EXPECT_EQ((*rec)[8].brush.lbColor, ::GetSysColor(COLOR_3DFACE));      // middle
  EXPECT_THAT((*rec)[8].box, IsRect(2, 2, 38, 18));
}

TEST(GdiRecording, SavedStatesComeBack) {
  TestDC dc(svy::CreateRecordingDC(200, 100));
  auto rec = svy::GetRecording(dc);
  CPen red(PS_SOLID, 1, RGB(255, 0, 0));
  int level1 = dc.SaveDC();
  dc.SelectObject(&red);
  dc.SetTextColor(RGB(1, 1, 1));
  dc.SetViewportOrg(5, 5);
  dc.IntersectClipRect(0, 0, 10, 10);
  int level2 = dc.SaveDC();
  EXPECT_EQ(level2, level1 + 1);
  dc.SetTextColor(RGB(2, 2, 2));
  // -1 goes back one level, to the state saved second, so the colour returns to RGB(1, 1, 1) while
  // pen, origin and clip stay changed.
  EXPECT_TRUE(dc.RestoreDC(-1));
  EXPECT_EQ(dc.GetTextColor(), RGB(1, 1, 1));
  // A positive number names a level. This one was saved before the first change, so the pen,
  // colour, origin and clip go back together.
  EXPECT_TRUE(dc.RestoreDC(level1));
  EXPECT_EQ(dc.GetTextColor(), RGB(0, 0, 0));
  EXPECT_EQ(dc.GetViewportOrg().x, 0);
  EXPECT_EQ(dc.GetCurrentPen()->m_hObject, ::GetStockObject(BLACK_PEN));
  RECT box;
  EXPECT_EQ(dc.GetClipBox(&box), SIMPLEREGION);
  EXPECT_THAT(box, IsRect(0, 0, 200, 100));
  EXPECT_FALSE(dc.RestoreDC(1));  // nothing saved any more
  EXPECT_FALSE(dc.RestoreDC(0));
  dc.LineTo(1, 1);
  EXPECT_FALSE((*rec)[0].clipped);
}

TEST(GdiRecording, MappingModesScalePointsPensAndFonts) {
  TestDC dc(svy::CreateRecordingDC(400, 400));
  auto rec = svy::GetRecording(dc);
  dc.SetMapMode(MM_LOMETRIC);  // 0.1 mm, y up; 96 pixels an inch
  POINT p{254, -254};
  // 254 tenths of a millimetre are one inch, so 96 pixels; y grows upwards in this mode, hence
  // -254 also gives 96.
  dc.LPtoDP(&p);
  EXPECT_EQ(p.x, 96);
  EXPECT_EQ(p.y, 96);
  dc.SetMapMode(MM_ANISOTROPIC);
  dc.SetWindowExt(1000, 1000);
  // The scale is 100 / 1000, with y turned over, around (200, 200): the point (1000, 1000) goes to
  // 200 + 100 = 300 and 200 - 100 = 100, and the pen of 50 becomes 5 wide.
  dc.SetViewportExt(100, -100);
  dc.SetViewportOrg(200, 200);
  CPen wide(PS_SOLID, 50, RGB(0, 0, 0));
  dc.SelectObject(&wide);
  dc.MoveTo(0, 0);
  dc.LineTo(1000, 1000);
  ASSERT_EQ(rec->size(), 1u);
  EXPECT_EQ((*rec)[0].pts[1].x, 300);
  EXPECT_EQ((*rec)[0].pts[1].y, 100);
  EXPECT_EQ((*rec)[0].penWidth, 5);
  CFont f;
  f.CreateFont(-200, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "");
  dc.SelectObject(&f);
  dc.TextOut(0, 0, "a");
  EXPECT_EQ((*rec)[1].font.lfHeight, -20);
  EXPECT_EQ(dc.GetTextExtent("ab").cx, 200);  // back in logical units
  POINT d{300, 100};
  dc.DPtoLP(&d);
  EXPECT_EQ(d.x, 1000);
  EXPECT_EQ(d.y, 1000);
  // isotropic: the longer extent gives way
  dc.SetMapMode(MM_ISOTROPIC);
  dc.SetWindowExt(100, 100);
  // The window extent comes first, because the viewport is fitted to it: a square window in 400 by
  // 200 leaves 200 by 200.
  dc.SetViewportExt(400, 200);
  EXPECT_EQ(dc.GetViewportExt().cx, 200);
  EXPECT_EQ(dc.GetViewportExt().cy, 200);
  dc.SelectStockObject(BLACK_PEN);
  dc.SelectStockObject(SYSTEM_FONT);
}

TEST(GdiDevice, CapsOfScreenPrinterAndMemory) {
  TestDC screen(svy::CreateRecordingDC(100, 100));
  TestDC printer(svy::CreateRecordingDC(4961, 7016, true, 600));
  CDC mem;
  mem.CreateCompatibleDC(&printer);
  // A screen context reports the whole screen, whatever size it was made with: 1920 pixels at 96
  // an inch are 508 mm. A printer reports the size and resolution it was given, 4961 pixels at 600
  // an inch being 210 mm and 7016 being 297. A memory context takes its technology and resolution
  // from the device it was made for.
  struct Case {
    CDC* dc;
    int index;
    int value;
  } cases[] = {
      {&screen, TECHNOLOGY, DT_RASDISPLAY},
      {&screen, LOGPIXELSX, 96},
      {&screen, LOGPIXELSY, 96},
      {&screen, HORZRES, 1920},
      {&screen, VERTRES, 1080},
      {&screen, HORZSIZE, 508},
      {&screen, PHYSICALWIDTH, 0},
      {&printer, TECHNOLOGY, DT_RASPRINTER},
      {&printer, LOGPIXELSY, 600},
      {&printer, HORZRES, 4961},
      {&printer, PHYSICALHEIGHT, 7016},
      {&printer, HORZSIZE, 210},
      {&printer, VERTSIZE, 297},
      {&printer, PHYSICALOFFSETX, 0},
      {&mem, TECHNOLOGY, DT_RASPRINTER},
      {&mem, LOGPIXELSX, 600},
  };
  for (const Case& c : cases) EXPECT_EQ(c.dc->GetDeviceCaps(c.index), c.value) << c.index;
  EXPECT_TRUE(printer.IsPrinting());
  EXPECT_FALSE(screen.IsPrinting());
  EXPECT_TRUE(::GetDeviceCaps(screen, RASTERCAPS) & RC_STRETCHBLT);
}

TEST(GdiDevice, PrinterPagesAreRecorded) {
  TestDC printer(svy::CreateRecordingDC(1000, 1000, true));
  auto rec = svy::GetRecording(printer);
  EXPECT_GT(printer.StartDoc("survey"), 0);
  EXPECT_GT(printer.StartPage(), 0);
  printer.Rectangle(0, 0, 10, 10);
  EXPECT_GT(printer.EndPage(), 0);
  EXPECT_GT(printer.EndDoc(), 0);
  EXPECT_THAT(rec->Calls(), ElementsAre("StartPage:StartPage", "Rectangle:Rectangle", "EndPage:EndPage"));
  TestDC screen(svy::CreateRecordingDC(10, 10));
  EXPECT_LT(screen.StartDoc("no"), 0);  // a screen is not a printer
}

TEST(GdiObjects, WrappersHandlesAndLifetimes) {
  // The count is compared with its value at the start, since objects from elsewhere may be alive.
  // Contexts are not in it: after dc is made, two new objects still give before + 2.
  size_t before = svy::LiveGdiObjects();
  TestDC dc(svy::CreateRecordingDC(100, 100));
  auto rec = svy::GetRecording(dc);
  {
    CPen pen(PS_DOT, 0, RGB(1, 2, 3));
    CBrush brush(RGB(4, 5, 6));
    EXPECT_EQ(svy::LiveGdiObjects(), before + 2);
    CPen* oldPen = dc.SelectObject(&pen);
    CBrush* oldBrush = dc.SelectObject(&brush);
    EXPECT_EQ(CPen::FromHandle(pen), &pen);  // the attached object, not a copy
    EXPECT_EQ(dc.GetCurrentBrush(), &brush);
    LOGPEN lp;
    ASSERT_EQ(pen.GetLogPen(&lp), (int)sizeof lp);
    EXPECT_EQ(lp.lopnStyle, (UINT)PS_DOT);
    EXPECT_EQ(lp.lopnColor, RGB(1, 2, 3));
    // deleting a selected pen succeeds; the context keeps drawing with it until it lets go
    HPEN h = (HPEN)pen.Detach();
    EXPECT_TRUE(::DeleteObject(h));
    EXPECT_EQ(::GetObjectType(h), 0u);
    dc.LineTo(5, 5);
    EXPECT_EQ((*rec)[0].pen.lopnColor, RGB(1, 2, 3));
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
    EXPECT_EQ(::GetObjectType(brush), (DWORD)OBJ_BRUSH);
    EXPECT_EQ(::GetObjectType(dc.m_hDC), (DWORD)OBJ_DC);
  }
  EXPECT_EQ(svy::LiveGdiObjects(), before);
  // deleting a stock object does nothing
  EXPECT_TRUE(::DeleteObject(::GetStockObject(WHITE_BRUSH)));
  EXPECT_NE(::GetObjectType(::GetStockObject(WHITE_BRUSH)), 0u);

  // a bitmap in a memory context cannot be deleted; out of it, it can
  CDC mem;
  mem.CreateCompatibleDC(&dc);
  CBitmap bmp;
  ASSERT_TRUE(bmp.CreateBitmap(4, 3, 1, 32, nullptr));
  CBitmap* oldBmp = mem.SelectObject(&bmp);
  ASSERT_NE(oldBmp, nullptr);
  EXPECT_FALSE(::DeleteObject(bmp));
  CDC other;
  other.CreateCompatibleDC(nullptr);
  EXPECT_EQ(other.SelectObject(&bmp), nullptr);  // one memory context at a time
  BITMAP bm;
  ASSERT_EQ(bmp.GetBitmap(&bm), (int)sizeof bm);
  EXPECT_EQ(bm.bmWidth, 4);
  EXPECT_EQ(bm.bmBitsPixel, 32);
  mem.SelectObject(oldBmp);
  // a saved state brings its bitmap back and lets go of the one selected since
  int saved = mem.SaveDC();
  mem.SelectObject(&bmp);
  EXPECT_FALSE(::DeleteObject(bmp));
  mem.RestoreDC(saved);
  EXPECT_EQ(mem.GetCurrentBitmap(), oldBmp);
  EXPECT_TRUE(bmp.DeleteObject());
  EXPECT_EQ(svy::LiveGdiObjects(), before);
}

TEST(GdiObjects, ExtendedPensAndFonts) {
  LOGBRUSH lb{BS_SOLID, RGB(9, 8, 7), 0};
  DWORD dashes[] = {4, 2, 1, 2};
  CPen user(PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_FLAT, 3, &lb, 4, dashes);
  ASSERT_TRUE(user.m_hObject);
  EXPECT_EQ(user.GetObjectType(), (UINT)OBJ_EXTPEN);
  unsigned char buf[64];
  int n = user.GetObject(sizeof buf, buf);
  // EXTLOGPEN ends in an array declared with one entry, so its sizeof does not cover four; the
  // size is the offset of the array plus the four dashes.
  EXPECT_EQ(n, (int)(offsetof(EXTLOGPEN, elpStyleEntry) + 4 * sizeof(DWORD)));
  auto* e = reinterpret_cast<EXTLOGPEN*>(buf);
  EXPECT_EQ(e->elpWidth, 3u);
  EXPECT_EQ(e->elpNumEntries, 4u);
  EXPECT_EQ(e->elpStyleEntry[2], 1u);
  // a cosmetic pen is one pixel wide, and styles need a user style
  EXPECT_EQ(::ExtCreatePen(PS_COSMETIC | PS_SOLID, 2, &lb, 0, nullptr), nullptr);
  EXPECT_EQ(::ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE, 2, &lb, 0, nullptr), nullptr);

  // a face name without room for its terminator is cut at a character boundary
  LOGFONT lf{};
  lf.lfHeight = -12;
  std::string longFace;
  while (longFace.size() < LF_FACESIZE) longFace += SJIS("明");
  // Sixteen double-byte characters fill the 32 bytes and leave no room for the terminator. Cutting
  // at 31 would split the last one, so 15 characters, 30 bytes, remain.
  memcpy(lf.lfFaceName, longFace.data(), LF_FACESIZE);
  CFont f;
  ASSERT_TRUE(f.CreateFontIndirect(&lf));
  LOGFONT back;
  f.GetLogFont(&back);
  EXPECT_EQ(strlen(back.lfFaceName), 30u);
  CFont pt;
  ASSERT_TRUE(pt.CreatePointFont(120, SJIS("ＭＳ 明朝")));
  pt.GetLogFont(&back);
  // The size is in tenths of a point: 120 is 12 points, at 96 pixels an inch 12 * 96 / 72 = 16,
  // negative because it is the em height.
  EXPECT_EQ(back.lfHeight, -16);
}

TEST(GdiRecording, MemoryContextOfARecordingRecordsAndKeepsPixels) {
  TestDC dc(svy::CreateRecordingDC(100, 100));
  CDC mem;
  ASSERT_TRUE(mem.CreateCompatibleDC(&dc));
  CBitmap bmp;
  ASSERT_TRUE(bmp.CreateCompatibleBitmap(&dc, 20, 10));
  CBitmap* old = mem.SelectObject(&bmp);
  mem.FillSolidRect(0, 0, 20, 10, RGB(10, 20, 30));
  EXPECT_EQ(mem.GetPixel(19, 9), RGB(10, 20, 30));
  auto memRec = svy::GetRecording(mem);
  ASSERT_TRUE(memRec);
  EXPECT_THAT(memRec->Calls(), ElementsAre("FillSolidRect:Fill"));
  dc.BitBlt(5, 6, 20, 10, &mem, 0, 0, SRCCOPY);
  auto rec = svy::GetRecording(dc);
  ASSERT_EQ(rec->size(), 1u);
  EXPECT_EQ((*rec)[0].op, svy::gdi::Op::Blt);
  EXPECT_EQ((*rec)[0].srcDC, mem.m_hDC);
  // For a block transfer the box holds position and size, 20 by 10 at (5, 6), not the right and
  // bottom edges, which would be 25 and 16.
  EXPECT_THAT((*rec)[0].box, IsRect(5, 6, 20, 10));
  EXPECT_EQ((*rec)[0].rop3, (DWORD)SRCCOPY);
  mem.SelectObject(old);
}

TEST(GdiDevice, WindowContextsDrawWhereTheWindowLayerSays) {
  // a window at (30, 20), 50 x 40, of which its parent shows only the top 10 rows
  TestDC surface(svy::CreateRasterDC(120, 100));
  HWND wnd = reinterpret_cast<HWND>(0x1234);
  std::vector<std::string> calls;
  svy::WindowDcHooks hooks;
  hooks.getDC = [&](HWND h, bool whole) {
    calls.push_back(whole ? "window" : "client");
    // In pixels of the surface, not of the window: rows 20 to 29 are the top ten, which GetClipBox
    // gives as 0 to 10 in window coordinates.
    RECT visible{30, 20, 80, 30};
    return h == wnd ? svy::CreateWindowDC(surface, POINT{30, 20}, SIZE{50, 40}, &visible) : nullptr;
  };
  hooks.releaseDC = [&](HWND, HDC h) {
    calls.push_back("release");
    return ::DeleteDC(h);
  };
  hooks.beginPaint = [&](HWND h, PAINTSTRUCT* ps) {
    calls.push_back("begin");
    HDC dc = svy::CreateWindowDC(surface, POINT{30, 20}, SIZE{50, 40});
    *ps = PAINTSTRUCT{};
    ps->hdc = dc;
    ps->rcPaint = RECT{0, 0, 50, 40};
    (void)h;
    return dc;
  };
  hooks.endPaint = [&](HWND, const PAINTSTRUCT* ps) {
    calls.push_back("end");
    return ::DeleteDC(ps->hdc);
  };
  svy::SetWindowDcHooks(hooks);
  HooksReset reset;
  {
    CClientDC dc(wnd);
    ASSERT_TRUE(dc.m_hDC);
    dc.FillSolidRect(0, 0, 50, 40, RGB(255, 0, 0));
    RECT box;
    dc.GetClipBox(&box);
    EXPECT_THAT(box, IsRect(0, 0, 50, 10));
  }
  EXPECT_EQ(surface.GetPixel(30, 20), RGB(255, 0, 0));
  EXPECT_EQ(surface.GetPixel(79, 29), RGB(255, 0, 0));
  EXPECT_EQ(surface.GetPixel(30, 30), RGB(255, 255, 255));  // hidden by the parent
  EXPECT_EQ(surface.GetPixel(29, 20), RGB(255, 255, 255));
  {
    CPaintDC dc(wnd);
    EXPECT_EQ(dc.m_ps.rcPaint.bottom, 40);
    dc.FillSolidRect(0, 30, 50, 10, RGB(0, 0, 255));
  }
  EXPECT_EQ(surface.GetPixel(30, 59), RGB(0, 0, 255));
  EXPECT_THAT(calls, ElementsAre("client", "release", "begin", "end"));
  // The getDC hook gives nullptr for a window it does not know, so it has to go before the next
  // context is made.
  svy::SetWindowDcHooks({});
  // without hooks a window draws into a recording of the screen's size
  CClientDC screen(nullptr);
  EXPECT_EQ(screen.GetDeviceCaps(HORZRES), 1920);
  EXPECT_TRUE(svy::GetRecording(screen));
}

TEST(GdiDevice, APaintOfAWindowIsClippedToWhatNeedsPainting) {
  TestDC surface(svy::CreateRasterDC(100, 100));
  HWND wnd = CreateWindowEx(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(wnd);
  svy::WindowDcHooks hooks;
  // No beginPaint hook is set: the painting context then comes from getDC, and its clip from the
  // update region of the window, which is why this test needs a real window.
  hooks.getDC = [&](HWND, bool) { return svy::CreateWindowDC(surface, POINT{0, 0}, SIZE{100, 100}); };
  hooks.releaseDC = [](HWND, HDC h) { return ::DeleteDC(h); };
  svy::SetWindowDcHooks(hooks);
  HooksReset reset;
  // A new window may need painting as a whole, so it is validated first; otherwise the dirty
  // rectangle would be lost in a larger update region.
  RECT dirty{10, 10, 30, 20};
  ::ValidateRect(wnd, nullptr);
  ::InvalidateRect(wnd, &dirty, FALSE);
  {
    CPaintDC dc(wnd);
    EXPECT_THAT(dc.m_ps.rcPaint, IsRect(10, 10, 30, 20));
    RECT box;
    dc.GetClipBox(&box);
    EXPECT_THAT(box, IsRect(10, 10, 30, 20));
    dc.FillSolidRect(0, 0, 100, 100, RGB(0, 0, 0));
  }
  EXPECT_EQ(surface.GetPixel(10, 10), RGB(0, 0, 0));
  EXPECT_EQ(surface.GetPixel(29, 19), RGB(0, 0, 0));
  EXPECT_EQ(surface.GetPixel(30, 19), RGB(255, 255, 255));
  RECT left;
  EXPECT_FALSE(::GetUpdateRect(wnd, &left, FALSE));  // the paint validated the window
  svy::SetWindowDcHooks({});
  ::DestroyWindow(wnd);
}

TEST(GdiFonts, EnumeratesTheJapaneseFaces) {
  std::vector<std::string> faces;
  // The lambda captures nothing, as it has to become a plain function pointer; the vector comes in
  // through the LPARAM. Returning 1 keeps the enumeration going.
  auto proc = [](const LOGFONTA* lf, const TEXTMETRICA* tm, DWORD type, LPARAM lp) -> int {
    if ((type & TRUETYPE_FONTTYPE) && lf->lfCharSet == SHIFTJIS_CHARSET && tm->tmCharSet == SHIFTJIS_CHARSET)
      reinterpret_cast<std::vector<std::string>*>(lp)->push_back(lf->lfFaceName);
    return 1;
  };
  TestDC dc(svy::CreateRecordingDC(10, 10));
  ::EnumFontFamilies(dc, nullptr, proc, (LPARAM)&faces);
  EXPECT_THAT(faces, ::testing::Contains(std::string(SJIS("ＭＳ ゴシック"))));
  EXPECT_THAT(faces, ::testing::Contains(std::string(SJIS("ＭＳ 明朝"))));
  faces.clear();
  ::EnumFontFamilies(dc, SJIS("ＭＳ 明朝"), proc, (LPARAM)&faces);
  EXPECT_THAT(faces, ElementsAre(std::string(SJIS("ＭＳ 明朝"))));
}

TEST(GdiSystem, FixedColoursAndMetrics) {
  EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), RGB(240, 240, 240));
  EXPECT_EQ(::GetSysColor(COLOR_BTNTEXT), RGB(0, 0, 0));
  EXPECT_EQ(::GetSysColor(99), 0u);
  EXPECT_EQ(::GetSystemMetrics(SM_CXSCREEN), 1920);
  EXPECT_EQ(::GetSystemMetrics(SM_CYSCREEN), 1080);
  EXPECT_EQ(::GetSystemMetrics(SM_CXVSCROLL), 17);
  EXPECT_EQ(::GetSystemMetrics(SM_CYCAPTION), 23);
  EXPECT_EQ(::GetSystemMetrics(SM_DBCSENABLED), 1);
  EXPECT_EQ(::GetSystemMetrics(-5), 0);
  HBRUSH face = ::GetSysColorBrush(COLOR_BTNFACE);
  ASSERT_TRUE(face);
  EXPECT_EQ(face, ::GetSysColorBrush(COLOR_BTNFACE));  // one brush, never deleted
  LOGBRUSH lb;
  ::GetObject(face, sizeof lb, &lb);
  EXPECT_EQ(lb.lbColor, RGB(240, 240, 240));
  ::DeleteObject(face);
  // The shared brush survives DeleteObject, so code that deletes it does not take it from the
  // others.
  EXPECT_EQ(::GetObjectType(face), (DWORD)OBJ_BRUSH);
}

}  // namespace
