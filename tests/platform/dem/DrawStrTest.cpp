// A text drawn through the draw data onto an image lies inside the outline that its record
// gives for hit tests, and fills it: for several angles, placements, widths and both kinds of
// drawing frame.
#include <gtest/gtest.h>

#include <cmath>

#include "dem/DemDrawData.h"
#include "dem/Dem_Dst.h"
#include "gdi/CDC.h"
#include "gdi/GdiDevice.h"
#include "geometry/GeoFunc.h"
#include "suite/GENESTR.h"
#include "win32/Mbcs.h"

namespace {

class OwnedDC : public CDC {
 public:
  explicit OwnedDC(HDC h) { Attach(h); }
};

struct StrCase {
  const char* name;
  bool survey;  // x north, y east (else paper: x right, y up)
  double ang;
  BYTE place;
  double ratio;
  BYTE style;
};

TEST(DrawStrPolygon, TheOutlineHoldsWhatTheImagePaints) {
  const StrCase cases[] = {
      {"paper frame, on the base line", false, 0.0, GENESTR_H_LEFT | GENESTR_V_BASE, 1.0, 0},
      {"paper frame, centred, turned", false, 0.6, GENESTR_H_CENTER | GENESTR_V_MIDDLE, 1.0, 0},
      {"paper frame, top right, narrow", false, -1.2, GENESTR_H_RIGHT | GENESTR_V_TOP, 0.7, 0},
      {"survey frame, bottom left, bold", true, 0.0, GENESTR_H_LEFT | GENESTR_V_BOTTOM, 1.0, GENESTR_STYLE_BOLD},
      {"survey frame, upright", true, f_pi / 2, GENESTR_H_CENTER | GENESTR_V_BASE, 1.0, 0},
  };
  const int W = 500, H = 400;
  for (const StrCase& c : cases) {
    SCOPED_TRACE(c.name);
    OwnedDC dc(svy::CreateRasterDC(W, H));
    MTRX view;
    if (c.survey) view.Axis();
    view.Scale(4, -4).Move(250, 200);
    DemDrawData dd(&dc, nullptr, nullptr, 0, view);
    dd.SetExFlag(DEMDRAW_EX_OWNFONT);  // the draw data's own font, so that style is ours
    dd.SetFontFlag(c.style);
    dd.SetColor(0);
    GENESTR s(PT(3, -2), SJIS("測点Ａ１境界"), 10.0, c.ang, c.ratio, c.place);
    dd.DrawStr(s);

    POLY outline;
    ASSERT_TRUE(s.GetStrPolygon(dd.V(), 0, c.style, outline, dd.GetFontName()));
    ASSERT_EQ(outline.GetNum(), 4);
    POLY dev = outline;
    dev.Transform(dd.V());
    // the cell's two directions on the device, for the ink's extent
    const double ux = dev[1].x - dev[0].x, uy = dev[1].y - dev[0].y;
    const double vx = dev[3].x - dev[0].x, vy = dev[3].y - dev[0].y;
    const double lu = std::hypot(ux, uy), lv = std::hypot(vx, vy);
    ASSERT_GT(lu, 100);  // six characters of 40 pixels
    ASSERT_GT(lv, 30);
    int painted = 0, outside = 0;
    double umin = 1e9, umax = -1e9, vmin = 1e9, vmax = -1e9;
    for (int y = 0; y < H; y++)
      for (int x = 0; x < W; x++) {
        const COLORREF p = dc.GetPixel(x, y);
        if (p == RGB(255, 255, 255)) continue;
        painted++;
        const PT at(x + 0.5, y + 0.5);
        // antialiased glyph edges may shade the pixel that the outline cuts
        if (!PtInPolygon(at, dev) && !Dem_PolyDst(at, 1.0, dev, 1, nullptr)) outside++;
        const double u = ((at.x - dev[0].x) * ux + (at.y - dev[0].y) * uy) / lu;
        const double v = ((at.x - dev[0].x) * vx + (at.y - dev[0].y) * vy) / lv;
        umin = std::min(umin, u);
        umax = std::max(umax, u);
        vmin = std::min(vmin, v);
        vmax = std::max(vmax, v);
      }
    ASSERT_GT(painted, 500);
    EXPECT_EQ(outside, 0);
    // and the outline is the text's, not a box much larger
    EXPECT_GT(umax - umin, 0.85 * lu);
    EXPECT_GT(vmax - vmin, 0.6 * lv);
  }
}

TEST(DrawStrPolygon, AMarginWidensTheOutlineAndNothingGivesNone) {
  MTRX view;
  view.Scale(4, -4);
  GENESTR s(PT(0, 0), SJIS("境界"), 10.0);
  POLY tight, wide;
  ASSERT_TRUE(s.GetStrPolygon(view, 0, 0, tight));
  ASSERT_TRUE(s.GetStrPolygon(view, 2, 0, wide));
  // two pixels are half a drawing unit at four pixels to the unit
  EXPECT_NEAR(wide[1].x - wide[0].x, tight[1].x - tight[0].x + 1.0, 1e-9);
  EXPECT_NEAR(wide[0].y - wide[3].y, tight[0].y - tight[3].y + 1.0, 1e-9);
  // the base point of a text on its base line lies inside the outline
  EXPECT_EQ(PtInPolygon(PT(0.5, 0), tight), 1);
  EXPECT_FALSE(GENESTR(PT(0, 0), "", 10.0).GetStrPolygon(view, 0, 0, tight));
  EXPECT_FALSE(GENESTR(PT(0, 0), "a", 0.05).GetStrPolygon(view, 0, 0, tight));  // under half a pixel
}

}  // namespace
