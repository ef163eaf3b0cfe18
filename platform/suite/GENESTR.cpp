/*
 * Lays a text record out on a device and gives the outline of its cell. Layout maps height and
 * base point through the view, settles the drawing angle, selects a font, measures the text with
 * it and shifts the cell by the placement bits. GetStrPolygon widens the resulting corners and
 * maps them back through the inverse view. When no device is given, measuring uses one shared
 * raster device, which stays selected to the last font used.
 */
#include "suite/GENESTR.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <cstring>

#include "gdi/CDC.h"
#include "gdi/GdiDevice.h"
#include "suite/XGd.h"
#include "win32/Mbcs.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// The raster device that outlines are measured on when no device is given: it measures with the
// same fonts and layout as every raster image and the screen.
class MeasureDevice {
 public:
  MeasureDevice() {
    m_dc.Attach(svy::CreateRasterDC(1, 1));
    m_gd = std::make_unique<XGd>(&m_dc);
  }
  ~MeasureDevice() {
    // The XGd was built on m_dc, so it goes before the DC is deleted.
    m_gd.reset();
    m_dc.DeleteDC();
  }
  XGd* Gd() { return m_gd.get(); }

 private:
  CDC m_dc;
  std::unique_ptr<XGd> m_gd;
};

XGd* MeasureGd() {
  static MeasureDevice dev;
  return dev.Gd();
}

}  // namespace

void GENESTR_LAYOUT::Corners(double x[4], double y[4]) const {
  x[0] = org.x;
  y[0] = org.y;
  x[1] = org.x + width * ux;
  y[1] = org.y + width * uy;
  x[2] = x[1] + height * vx;
  y[2] = y[1] + height * vy;
  x[3] = org.x + height * vx;
  y[3] = org.y + height * vy;
}

GENESTR::GENESTR(const PT& pt, LPCSTR text, double height, double ang, double ratio, BYTE place) : m_text(text) {
  m_rec.pt = pt;
  m_rec.dHeight = height;
  m_rec.dAng = ang;
  m_rec.dRatio = ratio;
  m_rec.bPlace = place;
}

bool operator==(const GENESTR& a, const GENESTR& b) {
  // Compares the fixed part byte by byte, so the reserved fields count too, and 0.0 differs from
  // -0.0.
  return std::memcmp(&a.m_rec, &b.m_rec, sizeof(GENESTR_REC)) == 0 && a.m_text == b.m_text;
}

BOOL GENESTR::Layout(const MTRX& v, LPCSTR face, BYTE style, XGd* gd, GENESTR_LAYOUT& out) const {
  if (m_text.IsEmpty()) return FALSE;
  const double h = v.D(m_rec.dHeight);
  // The negated comparison also refuses a NaN height, which a plain h < 0.5 would let through.
  if (!(h >= 0.5) || !std::isfinite(h) || h > 100000.0) return FALSE;
  const PT p = v.XY(m_rec.pt);
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return FALSE;

  // the sheet's reading direction on the device
  const double det = v.m[0][0] * v.m[1][1] - v.m[0][1] * v.m[1][0];
  // The determinant's sign tells the frames apart. In a survey frame with north up on the device,
  // x maps to (0, -1) and y to (1, 0): the determinant is 1 and the y row is taken. In a paper
  // frame it is -1 and the x row is taken.
  const double rx = det > 0 ? v.m[1][0] : v.m[0][0];
  const double ry = det > 0 ? v.m[1][1] : v.m[0][1];
  // Device y runs downwards, so it is negated to get a counter-clockwise angle.
  const double phi0 = (rx == 0 && ry == 0) ? 0.0 : std::atan2(-ry, rx);
  // the device turns texts in tenths of a degree: lay out with the angle it will draw
  long esc = std::lround((phi0 + m_rec.dAng) * 1800.0 / kPi) % 3600;
  // The remainder keeps its sign in C++: -900 becomes 2700.
  if (esc < 0) esc += 3600;
  const double phi = esc * kPi / 1800.0;
  // At 0 degrees u is (1, 0) and v is (0, 1); at 90 degrees the text reads upwards, with u (0, -1)
  // and v (1, 0).
  out.ux = std::cos(phi);
  out.uy = -std::sin(phi);
  out.vx = std::sin(phi);
  out.vy = std::cos(phi);

  LOGFONTA& lf = out.lf;
  std::memset(&lf, 0, sizeof lf);
  // A negative value asks for the character height instead of the cell height; zero would mean a
  // default size, hence the minimum of 1.
  lf.lfHeight = -std::max(1L, std::lround(h));
  // At ratio 1 the width stays 0 and the font keeps its own proportions. Otherwise h = 20 with
  // ratio 0.8 gives 8.
  if (m_rec.dRatio > 0 && std::fabs(m_rec.dRatio - 1.0) > 1e-9)
    lf.lfWidth = std::max(1L, std::lround(h * m_rec.dRatio * 0.5));
  lf.lfEscapement = esc;
  lf.lfOrientation = esc;
  lf.lfWeight = (style & GENESTR_STYLE_BOLD) ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = (style & GENESTR_STYLE_ITALIC) ? 1 : 0;
  lf.lfCharSet = SHIFTJIS_CHARSET;
  lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
  const char* f = (face && *face) ? face : SJIS("ＭＳ ゴシック");
  std::strncpy(lf.lfFaceName, f, LF_FACESIZE - 1);

  if (!gd) gd = MeasureGd();
  CDC* dc = gd->GetDC();
  if (!dc) return FALSE;
  // Must come before the measuring calls, which use the selected font.
  gd->SelectFont(lf);
  TEXTMETRICA tm{};
  dc->GetTextMetrics(&tm);
  CSize ext = dc->GetTextExtent(m_text);
  out.width = ext.cx;
  out.height = tm.tmHeight;

  // The offsets run along u and v, so they turn with the text: a centred text 40 wide gets dx =
  // -20.
  double dx = 0, dy = 0;
  switch (m_rec.bPlace & GENESTR_H_MASK) {
    case GENESTR_H_CENTER: dx = -out.width * 0.5; break;
    case GENESTR_H_RIGHT: dx = -out.width; break;
    default: break;
  }
  switch (m_rec.bPlace & GENESTR_V_MASK) {
    case GENESTR_V_MIDDLE: dy = -out.height * 0.5; break;
    case GENESTR_V_TOP: dy = 0; break;
    case GENESTR_V_BOTTOM: dy = -out.height; break;
    default: dy = -tm.tmAscent; break;
  }
  out.org.x = (LONG)std::lround(p.x + dx * out.ux + dy * out.vx);
  out.org.y = (LONG)std::lround(p.y + dx * out.uy + dy * out.vy);
  return TRUE;
}

BOOL GENESTR::GetStrPolygon(const MTRX& v, BYTE margin, BYTE style, POLY& out, LPCSTR face) const {
  GENESTR_LAYOUT lay;
  if (!Layout(v, face, style, nullptr, lay)) return FALSE;
  double x[4], y[4];
  lay.Corners(x, y);
  // widen along both directions of the cell
  const double m = margin;
  const double sx[4] = {-1, 1, 1, -1}, sy[4] = {-1, -1, 1, 1};
  const MTRX inv = ~v;
  out.Alloc(4);
  for (int i = 0; i < 4; i++) {
    // The signs push each corner outwards, the first one back along u and up against v, so the
    // margin stays even on a turned text.
    PT d(x[i] + m * (sx[i] * lay.ux + sy[i] * lay.vx), y[i] + m * (sx[i] * lay.uy + sy[i] * lay.vy), PT_NONE);
    PT w = inv.XY(d);
    // The device has no height, so each corner takes the base point's z.
    w.z = m_rec.pt.z;
    out.Add(w);
  }
  return TRUE;
}
