// The extended-GDI object: objects made once and kept selected, the device context given back
// as it was, and the three text styles as the device sees them; the text record's layout.
#include <gtest/gtest.h>

#include <cstddef>

#include "gdi/CDC.h"
#include "gdi/GdiDevice.h"
#include "suite/GENESTR.h"
#include "suite/XGd.h"
#include "win32/Mbcs.h"

namespace {

// XGd draws through a CDC, while the plain GDI calls below want an HDC. Attaching the recording
// device's handle lets one object serve both.
class OwnedDC : public CDC {
 public:
  explicit OwnedDC(HDC h) { Attach(h); }
};

// A negative lfHeight asks for a character height rather than a cell height, so Gothic(12) holds
// -12. The zeroed record leaves lfWeight at 0, so an FW_BOLD seen later comes from XGd, not from
// here.
LOGFONTA Gothic(int height) {
  LOGFONTA lf{};
  lf.lfHeight = -height;
  lf.lfCharSet = SHIFTJIS_CHARSET;
  lstrcpy(lf.lfFaceName, SJIS("ＭＳ ゴシック"));
  return lf;
}

TEST(XGdObjects, AreMadeOnceAndTheContextGetsItsOwnBack) {
  OwnedDC dc(svy::CreateRecordingDC(100, 100));
  HGDIOBJ pen0 = ::GetCurrentObject(dc, OBJ_PEN), brush0 = ::GetCurrentObject(dc, OBJ_BRUSH);
  HGDIOBJ font0 = ::GetCurrentObject(dc, OBJ_FONT);
  // Counted before gd exists, so any growth over it is what XGd made.
  const size_t live = svy::LiveGdiObjects();
  {
    XGd gd(&dc);
    gd.SelectPen(PS_SOLID, 2, RGB(255, 0, 0));
    HGDIOBJ red = ::GetCurrentObject(dc, OBJ_PEN);
    gd.SelectPen(PS_DASH, 1, RGB(0, 0, 255));
    gd.SelectPen(PS_SOLID, 2, RGB(255, 0, 0));
    EXPECT_EQ(::GetCurrentObject(dc, OBJ_PEN), red);  // the same pen again, not a new one
    gd.SelectBrush(XGD_BRUSH_SOLID, RGB(0, 255, 0));
    gd.SelectBrush(HS_CROSS, RGB(0, 255, 0));
    gd.SelectBrush(XGD_BRUSH_HOLLOW, 0);
    gd.SelectFont(Gothic(12));
    gd.SelectFont(Gothic(14));
    // Two pens (the third call repeats the first), a solid and a hatched brush, and two fonts make
    // 6. The hollow brush adds nothing to the count.
    EXPECT_EQ(svy::LiveGdiObjects(), live + 6);
    gd.Reset(0);
    EXPECT_EQ(::GetCurrentObject(dc, OBJ_PEN), pen0);
    EXPECT_EQ(::GetCurrentObject(dc, OBJ_BRUSH), brush0);
    EXPECT_EQ(::GetCurrentObject(dc, OBJ_FONT), font0);
    EXPECT_EQ(svy::LiveGdiObjects(), live + 6) << "a reset keeps what was made";
    gd.SelectPen(PS_SOLID, 2, RGB(255, 0, 0));
    EXPECT_EQ(::GetCurrentObject(dc, OBJ_PEN), red) << "selected again, not made anew";
    gd.SelectPen(PS_SOLID, 1, 0);
    EXPECT_EQ(svy::LiveGdiObjects(), live + 7);
  }
  // The end of the scope destroys gd, which puts the old pen back and frees its 7 objects. GDI
  // does not delete a pen that is still selected, so dc has to outlive gd.
  EXPECT_EQ(::GetCurrentObject(dc, OBJ_PEN), pen0);
  EXPECT_EQ(svy::LiveGdiObjects(), live);
}

TEST(XGdText, BoldOpenFaceAndOpaqueAsTheDeviceDrawsThem) {
  OwnedDC dc(svy::CreateRecordingDC(200, 100));
  XGd gd(&dc);
  gd.SetBkColor(RGB(255, 255, 240));
  EXPECT_EQ(gd.GetBkColor(), RGB(255, 255, 240));
  gd.SelectFont(Gothic(16));
  ASSERT_TRUE(gd.TextOut(10, 10, SJIS("境界"), 4, RGB(0, 0, 255)));
  auto rec = svy::GetRecording(dc);
  ASSERT_EQ(rec->size(), 1u);
  EXPECT_EQ((*rec)[0].bkMode, TRANSPARENT);
  EXPECT_EQ((*rec)[0].textColor, RGB(0, 0, 255));
  EXPECT_NE((*rec)[0].font.lfWeight, FW_BOLD);
  rec->Clear();

  gd.SetFontBold(TRUE);
  gd.SetOpaque(TRUE);
  // Selected again after SetFontBold: the same record with weight 0 now reaches the device as
  // FW_BOLD.
  gd.SelectFont(Gothic(16));
  EXPECT_TRUE(gd.GetFontBold() && gd.GetOpaque());
  ASSERT_TRUE(gd.TextOut(10, 10, SJIS("境界"), 4, RGB(0, 0, 255)));
  ASSERT_EQ(rec->size(), 1u);
  EXPECT_EQ((*rec)[0].font.lfWeight, FW_BOLD);
  EXPECT_EQ((*rec)[0].bkMode, OPAQUE);
  EXPECT_EQ((*rec)[0].bkColor, RGB(255, 255, 240));
  rec->Clear();

  // open-face: a ring of the text in the background colour under the text itself
  gd.SetOpaque(FALSE);
  gd.SetOpenface(TRUE);
  ASSERT_TRUE(gd.TextOut(10, 10, SJIS("境界"), 4, RGB(0, 0, 255)));
  // Eight ring draws come first and the text last, at index 8, so that the text lies over the
  // ring.
  ASSERT_EQ(rec->size(), 9u);
  for (size_t i = 0; i < 8; i++) {
    EXPECT_EQ((*rec)[i].textColor, RGB(255, 255, 240));
    // This is a marker, not an offset: (0, 0) when the draw sits exactly at (10, 10), else (1, 1).
    // The sum below is thus 0 only for a ring draw that falls on the text.
    const POINT at = (*rec)[i].cell.left == 10 && (*rec)[i].cell.top == 10 ? POINT{0, 0} : POINT{1, 1};
    EXPECT_NE(at.x + at.y, 0) << "the ring lies around the text, not on it";
  }
  EXPECT_EQ((*rec)[8].textColor, RGB(0, 0, 255));
  EXPECT_EQ((*rec)[8].cell.left, 10);
  // the device context keeps its own colour and mode
  EXPECT_EQ(dc.GetBkMode(), OPAQUE);
  EXPECT_EQ(dc.GetTextColor(), RGB(0, 0, 0));
}

TEST(XGdText, TheRecordKeepsItsFlagByteAtOffset82) {
  EXPECT_EQ(offsetof(GENESTR_REC, pt), 0u);
  EXPECT_EQ(offsetof(GENESTR_REC, dAng), 24u);
  EXPECT_EQ(offsetof(GENESTR_REC, dHeight), 32u);
  EXPECT_EQ(offsetof(GENESTR_REC, bPlace), 80u);
  EXPECT_EQ(offsetof(GENESTR_REC, bFlag), 82u);
  GENESTR s(PT(1, 2, 3), SJIS("イ"), 2.5, 0.0, 1.0, GENESTR_H_CENTER | GENESTR_V_MIDDLE);
  EXPECT_FALSE(s.IsCircle());
  // 0x7E has bits 1 to 6 set and bit 0, the circle mark, clear. Switching the mark on gives 0x7F
  // and off gives 0x7E, so the neighbouring bits survive.
  s.Rec().bFlag = 0x7E;
  s.SetCircle(TRUE);
  EXPECT_EQ(s.GetFlag(), 0x7F);
  s.SetCircle(FALSE);
  EXPECT_EQ(s.GetFlag(), 0x7E);
  GENESTR copy = s;
  EXPECT_TRUE(copy == s);
  copy.SetHeight(3.0);
  EXPECT_FALSE(copy == s);
  EXPECT_EQ(s.GetPlace(), 0x05);
  EXPECT_DOUBLE_EQ(s.GetHeight(), 2.5);
}

}  // namespace
