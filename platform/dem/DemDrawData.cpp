/*
 * Draws a model's divisions and their elements on a device context. DrawChildDivision follows the
 * parent words up to the top division and, when that is active, leads to DrawDivision, which sets
 * the division's matrix and culling area. DrawElements then walks the element records, and DrawRec
 * passes each one to the method that draws its kind. These methods map points by m_V, the product
 * of the division matrix m_M1 and the view matrix m_M2, and take pen and colour from the current
 * attributes and the attribute set.
 */
#include "dem/DemDrawData.h"

#include <algorithm>
#include <cmath>

#include "dem/DEM.h"
#include "dem/DEMDIVISION.h"
#include "dem/DEMELM.h"
#include "dem/DEMPAGE.h"
#include "dem/DEMROOT.h"
#include "dem/DemAttr.h"
#include "dem/DemStore.h"
#include "geometry/GeoFunc.h"
#include "suite/GENESTR.h"
#include "suite/XGd.h"

namespace {

// Shared by all filter data, but asked only where m_pfnCheck is not set.
DEMOBJFUNC_CHECK g_systemCheck = nullptr;

bool Finite(const PT& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Every caller clamps first, because lround has no usable result for a value beyond the range of
// long.
POINT Round(const PT& d) { return POINT{(LONG)std::lround(d.x), (LONG)std::lround(d.y)}; }

// device coordinates far outside any device are held where GDI's integers still hold them
PT Clamp(const PT& d) {
  // A 32-bit LONG ends near 2.1e9, so even the difference of two held coordinates, at most 2e8,
  // still fits.
  constexpr double kFar = 1e8;
  return PT(std::clamp(d.x, -kFar, kFar), std::clamp(d.y, -kFar, kFar), d.z);
}

int PenStyleOf(BYTE code) {
  switch (code) {
    case 1: return PS_DASH;
    case 2: return PS_DOT;
    case 3: return PS_DASHDOT;
    case 4: return PS_DASHDOTDOT;
    default: return PS_SOLID;
  }
}

// the brush of a paint pattern's code: 1 solid, 2 to 7 the six hatches, 8 to 11 the
// translucent paints (drawn solid here; their translucency is DrawRgnPaint's)
int BrushOf(BYTE code) {
  if (code == 0) return XGD_BRUSH_HOLLOW;
  // Codes 2 to 7 become brush numbers 0 to 5.
  if (code >= 2 && code <= 7) return code - 2;
  return XGD_BRUSH_SOLID;
}

// True when the matrix scales both axes alike and keeps them at right angles, so that a circle
// stays a circle. The rows must have equal squared lengths and a zero dot product, within a
// tolerance relative to the longer one. A zoom by 2 gives 4 and 4 and passes; scales of 2 and 1
// give 4 and 1 and fail.
bool Conformal(const MTRX& m) {
  const double a = m.m[0][0], b = m.m[0][1], c = m.m[1][0], d = m.m[1][1];
  const double s1 = a * a + b * b, s2 = c * c + d * d;
  const double eps = GEO_EPS_REL * std::max(s1, s2);
  return std::fabs(s1 - s2) <= eps && std::fabs(a * c + b * d) <= eps;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// the element filter

void DemSetObjFuncSystemCheck(DEMOBJFUNC_CHECK fn) { g_systemCheck = fn; }
DEMOBJFUNC_CHECK DemGetObjFuncSystemCheck() { return g_systemCheck; }

// The object's own function goes before the system one, and with neither everything passes. A
// result of 0 makes the drawing skip the object, and for a group or division all that is in it.
int DemObjFuncData::CheckObj(WORD kind, DEMOBJ* obj) {
  if (m_pfnCheck) return m_pfnCheck(kind, obj, this);
  if (g_systemCheck) return g_systemCheck(kind, obj, this);
  return 1;
}

// ---------------------------------------------------------------------------------------------
// construction

DemDrawData::DemDrawData(CDC* dc, DEM* dem, DEMOBJ* page, WORD pageOrder, const MTRX& view, DWORD rectMode)
    : DemObjFuncData(DEMFUNC_DRAW, dem), m_ownDevice(std::make_unique<CDemDevice>(dc)) {
  // The device wrapper made here belongs to this object.
  m_pDevice = m_ownDevice.get();
  Init(dem, page, pageOrder, view, rectMode);
}

// The device stays the caller's and has to last as long as the drawing; null is allowed and leaves
// nothing to draw on.
DemDrawData::DemDrawData(CDemDevice* device, DEM* dem, DEMOBJ* page, WORD pageOrder, const MTRX& view, DWORD rectMode)
    : DemObjFuncData(DEMFUNC_DRAW, dem), m_pDevice(device) {
  Init(dem, page, pageOrder, view, rectMode);
}

void DemDrawData::Init(DEM* dem, DEMOBJ* page, WORD pageOrder, const MTRX& view, DWORD rectMode) {
  m_pPage = page;
  m_wPageOrder = pageOrder;
  m_dwRectMode = rectMode;
  if (dem) {
    m_pAttr = &dem->Attr();
    m_bDrawSwMode = DEMROOT(dem).GetDrawSwMode();
  } else {
    // Without a model a default set is made and owned here, so the methods below can use m_pAttr
    // without a null test.
    m_ownAttr = std::make_unique<DemAttr>();
    m_pAttr = m_ownAttr.get();
  }
  m_M2 = view;
  m_V = m_M1 * m_M2;
  CDC* dc = GetDC();
  if (m_pDevice) m_bColorFlag = m_pDevice->GetColorFlag();
  if (dc) {
    m_xgd = std::make_unique<XGd>(dc);
    m_oldAlign = dc->GetTextAlign();
    RECT rc{0, 0, 0, 0};
    if (rectMode & 0x2000) rc = m_pDevice->GetDeviceRect();
    else dc->GetClipBox(&rc);
    m_drawRect = RECTX(rc.left, rc.top, rc.right, rc.bottom);
    m_clipRect = m_drawRect;
  }
  // The first font of the table is the starting fallback for DrawStr.
  if (!m_pAttr->Font().empty()) {
    m_strFont = m_pAttr->Font()[0].strName;
    m_bFontFlag = m_pAttr->Font()[0].bStyle;
  }
}

DemDrawData::~DemDrawData() {
  m_xgd.reset();  // gives the device context its objects back
  if (CDC* dc = GetDC()) dc->SetTextAlign(m_oldAlign);
  // leave the attribute set as the drawing found it
  auto& colors = m_pAttr->Color();
  // The list names only records whose bit was set by this drawing, so a bit that was already there
  // stays. The size test covers a table that has become shorter since.
  for (int no : m_markedColors)
    if ((size_t)no < colors.size()) colors[(size_t)no].bFlag &= (BYTE)~DEMATTR_USED;
  auto& widths = m_pAttr->PenWidth();
  for (int no : m_markedWidths)
    if ((size_t)no < widths.size()) widths[(size_t)no].bFlag &= (BYTE)~DEMATTR_USED;
}

BOOL DemDrawData::IsPrinting() const {
  return (m_pDevice && m_pDevice->IsPrinter()) || (m_dwDrawMode & DEMDRAW_PRINT) ? TRUE : FALSE;
}

// Points go through m_M1 first and m_M2 second, so m_V must be rebuilt whenever either of them
// changes.
void DemDrawData::SetMtrx(const MTRX& m) {
  m_M1 = m;
  m_V = m_M1 * m_M2;
}

void DemDrawData::SetViewMtrx(const MTRX& m) {
  m_M2 = m;
  m_V = m_M1 * m_M2;
}

void DemDrawData::SetDrawRect(const RECTX& r) {
  m_drawRect = r;
  // Sorting lets the caller give the corners in either order. The clip rectangle is reset to the
  // same area.
  m_drawRect.Sort();
  m_clipRect = m_drawRect;
}

BOOL DemDrawData::IsActiveDivision(ULONG no) const {
  return std::find(m_active.begin(), m_active.end(), no) != m_active.end() ? TRUE : FALSE;
}

void DemDrawData::SetSysColorUse(int use, WORD colorNo) {
  m_bSysColor = use ? TRUE : FALSE;
  m_wSysColorNo = colorNo;
}

// ---------------------------------------------------------------------------------------------
// attributes

void DemDrawData::SetDrawAttr(const DEMELMDATA& d, int flag) {
  (void)flag;
  m_attr = d;
}

// The low 16 bits of the pen word are the colour number; the upper half, with width and pattern,
// is kept.
void DemDrawData::SetColor(WORD colorNo) { m_attr.ulPen = (m_attr.ulPen & 0xFFFF0000u) | colorNo; }

// The first case that applies decides: black on a device without colour, the mark colour, the
// system colour, the selection colour (not when printing), then the element's own number. A number
// outside the table gives black.
COLORREF DemDrawData::GetDrawColor() {
  if (!m_bColorFlag) return RGB(0, 0, 0);
  DEMATTR_RECORD& rec = m_pAttr->Record();
  int no;
  if (m_dwDrawMode & DEMDRAW_MARK) {
    no = rec.wMarkColorNo;
  } else if (m_bSysColor) {
    no = m_wSysColorNo;
  } else if (m_nSelect && !IsPrinting()) {
    return rec.selColor.rgb;
  } else {
    no = (int)(m_attr.ulPen & 0xFFFF);
  }
  auto& tab = m_pAttr->Color();
  if (no < 0 || (size_t)no >= tab.size()) return RGB(0, 0, 0);
  if (m_colorCache.size() < tab.size()) {
    m_colorCache.resize(tab.size());
    m_colorValid.resize(tab.size(), 0);
  }
  DEMATTR_COLOR& c = tab[(size_t)no];
  // The cached colour holds while the record's used bit is set. A colour changed during the
  // drawing is therefore seen only once that bit has been cleared, which makes this branch read
  // the record again.
  if (!m_colorValid[(size_t)no] || !(c.bFlag & DEMATTR_USED)) {
    if (!(c.bFlag & DEMATTR_USED)) {
      c.bFlag |= DEMATTR_USED;
      m_markedColors.push_back(no);
    }
    m_colorCache[(size_t)no] = c.rgb;
    m_colorValid[(size_t)no] = 1;
  }
  return m_colorCache[(size_t)no];
}

int DemDrawData::GetLineWidthNum() const { return (int)m_pAttr->PenWidth().size(); }

const DEMATTR_PENWIDTH* DemDrawData::GetLineWidthDef(int i) const {
  const auto& tab = m_pAttr->PenWidth();
  return i >= 0 && (size_t)i < tab.size() ? &tab[(size_t)i] : nullptr;
}

// Only the view matrix counts, so a division's own scale does not thicken its pens. A scale that
// is zero, negative or not finite falls back to 1.
double DemDrawData::GetLineWidthScale() const {
  const double s = m_M2.D(1.0);
  return std::isfinite(s) && s > 0 ? s : 1.0;
}

int DemDrawData::GetPenWidth(int widthNo) {
  if (widthNo < 0) widthNo = 0;
  // on screen a width number is that many pixels more than the thinnest line
  if (!(m_bDrawSwMode & DEMROOT_DSW_LNWIDTH) && !IsPrinting()) return std::min(widthNo + 1, 255);
  // The device may have a thickness of its own for the number, counted from 1 on some devices. A
  // negative answer, or no device, leads to the table below.
  double px = m_pDevice ? m_pDevice->GetLineThick(m_pDevice->IsLineThickNumbered() ? widthNo + 1 : widthNo) : -1.0;
  if (px < 0) {
    auto& tab = m_pAttr->PenWidth();
    if ((size_t)widthNo >= tab.size()) return 1;
    if (m_widthCache.size() < tab.size()) {
      m_widthCache.resize(tab.size());
      m_widthValid.resize(tab.size(), 0);
    }
    DEMATTR_PENWIDTH& w = tab[(size_t)widthNo];
    // The same rule as in GetDrawColor: the cached width holds until the record's used bit is
    // cleared.
    if (!m_widthValid[(size_t)widthNo] || !(w.bFlag & DEMATTR_USED)) {
      if (!(w.bFlag & DEMATTR_USED)) {
        w.bFlag |= DEMATTR_USED;
        m_markedWidths.push_back(widthNo);
      }
      m_widthCache[(size_t)widthNo] = w.dWidth;
      m_widthValid[(size_t)widthNo] = 1;
    }
    px = m_widthCache[(size_t)widthNo] * GetLineWidthScale();
  }
  if (!std::isfinite(px)) return 1;
  // Held to whole pixels from 1 to 255 so that a thin pen still shows. A width of 0.3 gives 3
  // pixels at a scale of 10 and 1 pixel at a scale of 1.
  return (int)std::clamp(std::lround(px), 1L, 255L);
}

// Bits 16 to 20 of the pen word are the width number and bits 21 to 25 the pattern number:
// 0x00430007 means width 3, pattern 2 and colour 7.
int DemDrawData::GetDrawPenWidth() { return GetPenWidth((int)((m_attr.ulPen >> 16) & 0x1F)); }

int DemDrawData::GetDrawPenStyle() const {
  const size_t no = (m_attr.ulPen >> 21) & 0x1F;
  const auto& tab = m_pAttr->PenPat();
  return PenStyleOf(no < tab.size() ? tab[no].bCode : 0);
}

void DemDrawData::SelectPen() {
  if (m_xgd) m_xgd->SelectPen(GetDrawPenStyle(), GetDrawPenWidth(), GetDrawColor());
}

void DemDrawData::ResetDrawObj() {
  if (m_xgd) m_xgd->Reset(0);
}

// ---------------------------------------------------------------------------------------------
// figures

void DemDrawData::ArcPoints(const ARC3& a, std::vector<POINT>& out, bool withFirst) const {
  const double r = a.R(), sweep = a.Sweep();
  const double rpx = m_V.D(r);
  double step = sweep;
  // This is the angle whose chord lies half a pixel off the arc at its middle. A radius of 100
  // pixels gives about 0.2 radians, so a half circle takes some 16 chords. An arc of half a pixel
  // or less keeps step = sweep and becomes one chord.
  if (rpx > 0.5) step = 2.0 * std::acos(1.0 - 0.5 / rpx);
  const int n = f_step_count(sweep / std::max(step, 1e-6), 1, 4096);
  const PT& cp = a.Cp();
  // from the first point to the last whichever way the arc turns
  const double th0 = a.IsPositive() ? a.th1() : a.th1() + sweep;
  // The sign carries the turning direction: an arc that is not positive starts at th1 + sweep and
  // counts down.
  const double dth = (a.IsPositive() ? sweep : -sweep) / n;
  if (withFirst) out.push_back(Round(Clamp(m_V.XY(a.P1()))));
  for (int k = 1; k < n; k++) {
    const double th = th0 + dth * k;
    out.push_back(Round(Clamp(m_V.XY(PT(cp.x + r * std::cos(th), cp.y + r * std::sin(th))))));
  }
  // The end comes from the arc's own point, not from cosine and sine, so it meets the next edge of
  // a polygon without a gap from rounding.
  out.push_back(Round(Clamp(m_V.XY(a.P3()))));
}

// Turns a figure into device points, with arcs broken into chords. The result may hold fewer
// points than the figure, even none, so callers test its size before drawing.
void DemDrawData::ToDevice(const POLY& poly, BOOL closed, std::vector<POINT>& out) const {
  out.clear();
  const int n = poly.GetNum();
  if (n == 0) return;
  if (!poly.IsWithArc()) {
    out.reserve((size_t)n);
    const double* m0 = m_V.m[0];
    const double* m1 = m_V.m[1];
    const double* m2 = m_V.m[2];
    for (int i = 0; i < n; i++) {
      const PT& p = poly[i];
      // A point is a row vector here, so the third matrix row is the shift.
      PT d(m0[0] * p.x + m1[0] * p.y + m2[0], m0[1] * p.x + m1[1] * p.y + m2[1]);
      // A point that does not map to finite numbers is left out, and its neighbours are joined
      // directly.
      if (!Finite(d)) continue;
      out.push_back(Round(Clamp(d)));
    }
    return;
  }
  std::vector<POLY_EDGE> edges;
  poly.GetEdges(edges, closed);
  if (edges.empty()) {
    PT d = m_V.XY(poly[0]);
    if (Finite(d)) out.push_back(Round(Clamp(d)));
    return;
  }
  // Only the first edge gives its start; from then on each edge adds what follows, since its start
  // is the end of the one before.
  out.push_back(Round(Clamp(m_V.XY(edges[0].a))));
  for (const POLY_EDGE& e : edges) {
    if (e.arc) {
      ARC3 a(e.a, e.m, e.b);
      // Three points that make no arc fall through to a straight line from a to b.
      if (a.IsOK()) {
        ArcPoints(a, out, false);
        continue;
      }
    }
    out.push_back(Round(Clamp(m_V.XY(e.b))));
  }
}

void DemDrawData::DrawPt(const PT& p, BYTE mark, double size, double ang) {
  CDC* dc = GetDC();
  if (!dc) return;
  const PT d = m_V.XY(p);
  if (!Finite(d)) return;
  if (mark == DEMMARK_PIXEL) {
    dc->SetPixelV((int)std::lround(d.x), (int)std::lround(d.y), GetDrawColor());
    return;
  }
  // The size goes through the view matrix alone and ends up between 3 and 4096 pixels; a size of 0
  // gives the smallest mark.
  double s = size > 0 ? m_M2.D(size) : 0.0;
  if (!std::isfinite(s) || s < 3.0) s = 3.0;
  s = std::min(s, 4096.0);
  const double h = s * 0.5, cs = std::cos(ang), sn = std::sin(ang);
  // a mark turned counter-clockwise on the device (y down)
  auto at = [&](double ox, double oy) {
    // With ang at 90 degrees the offset (h, 0) lands at d.y - h, straight up on the device.
    return POINT{(LONG)std::lround(d.x + ox * cs + oy * sn), (LONG)std::lround(d.y - ox * sn + oy * cs)};
  };
  SelectPen();
  switch (mark) {
    case DEMMARK_CIRCLE:
    case DEMMARK_DISC: {
      m_xgd->SelectBrush(mark == DEMMARK_DISC ? XGD_BRUSH_SOLID : XGD_BRUSH_HOLLOW, GetDrawColor());
      const int l = (int)std::lround(d.x - h), t = (int)std::lround(d.y - h);
      const int w = std::max(1, (int)std::lround(s));
      // GDI leaves out the right and bottom edge of the box, hence the + 1: with l = 10 and w = 3
      // the box runs from 10 to 14 and the mark covers pixels 10 to 13.
      dc->Ellipse(l, t, l + w + 1, t + w + 1);
      break;
    }
    case DEMMARK_SQUARE: {
      m_xgd->SelectBrush(XGD_BRUSH_HOLLOW, 0);
      POINT q[4] = {at(-h, -h), at(h, -h), at(h, h), at(-h, h)};
      dc->Polygon(q, 4);
      break;
    }
    case DEMMARK_TRIANGLE: {
      m_xgd->SelectBrush(XGD_BRUSH_HOLLOW, 0);
      // An equilateral triangle with its corners at distance h from the point; 0.8660254 is the
      // sine of 60 degrees.
      POINT q[3] = {at(0, -h), at(h * 0.8660254, h * 0.5), at(-h * 0.8660254, h * 0.5)};
      dc->Polygon(q, 3);
      break;
    }
    case DEMMARK_XCROSS: {
      POINT a[2] = {at(-h, -h), at(h, h)}, b[2] = {at(-h, h), at(h, -h)};
      dc->Polyline(a, 2);
      dc->Polyline(b, 2);
      break;
    }
    // A mark code without a case of its own is drawn as an upright cross.
    default: {
      POINT a[2] = {at(-h, 0), at(h, 0)}, b[2] = {at(0, -h), at(0, h)};
      dc->Polyline(a, 2);
      dc->Polyline(b, 2);
      break;
    }
  }
}

void DemDrawData::DrawLine(const LN& ln) {
  CDC* dc = GetDC();
  if (!dc) return;
  const PT a = m_V.XY(ln.sp), b = m_V.XY(ln.ep);
  // One end that cannot be mapped drops the whole line.
  if (!Finite(a) || !Finite(b)) return;
  SelectPen();
  POINT q[2] = {Round(Clamp(a)), Round(Clamp(b))};
  dc->Polyline(q, 2);
}

void DemDrawData::DrawCrcl(const CRCL& c) {
  CDC* dc = GetDC();
  if (!dc || !c.IsOK()) return;
  const PT d = m_V.XY(c.cp);
  const double r = m_V.D(c.r);
  if (!Finite(d) || !std::isfinite(r)) return;
  SelectPen();
  if (!Conformal(m_V) || r > 1e7) {
    // a view that is not a plain zoom draws the circle as the curve it becomes
    ARC3 half1(PT(c.cp.x + c.r, c.cp.y), PT(c.cp.x, c.cp.y + c.r), PT(c.cp.x - c.r, c.cp.y));
    ARC3 half2(PT(c.cp.x - c.r, c.cp.y), PT(c.cp.x, c.cp.y - c.r), PT(c.cp.x + c.r, c.cp.y));
    m_pts.clear();
    ArcPoints(half1, m_pts, true);
    // The second half starts where the first one ended, so its first point is not added again.
    ArcPoints(half2, m_pts, false);
    dc->Polyline(m_pts.data(), (int)m_pts.size());
    return;
  }
  m_xgd->SelectBrush(XGD_BRUSH_HOLLOW, 0);
  const int l = (int)std::lround(d.x - r), t = (int)std::lround(d.y - r);
  const int w = (int)std::lround(2 * r);
  dc->Ellipse(l, t, l + w + 1, t + w + 1);
}

void DemDrawData::DrawArc(const ARC3& a) {
  CDC* dc = GetDC();
  if (!dc || !a.IsOK()) return;
  // m_pts is one buffer used again by each figure, which saves an allocation per element; its
  // points last only until the next figure.
  m_pts.clear();
  ArcPoints(a, m_pts, true);
  SelectPen();
  dc->Polyline(m_pts.data(), (int)m_pts.size());
}

void DemDrawData::DrawClothoid(const Clothoid& c) {
  CDC* dc = GetDC();
  if (!dc || !c.IsOK()) return;
  const double unit = m_V.D(1.0);
  if (!(unit > 0) || !std::isfinite(unit)) return;
  POLY p;
  // The tolerance is half a pixel in the curve's own units: 0.05 at 10 pixels to the unit.
  if (!c.ToPoly(p, 0.5 / unit)) return;
  ToDevice(p, FALSE, m_pts);
  if (m_pts.size() < 2) return;
  SelectPen();
  dc->Polyline(m_pts.data(), (int)m_pts.size());
}

void DemDrawData::DrawPolyline(const POLY& poly) {
  CDC* dc = GetDC();
  if (!dc) return;
  ToDevice(poly, FALSE, m_pts);
  if (m_pts.size() < 2) return;
  SelectPen();
  dc->Polyline(m_pts.data(), (int)m_pts.size());
}

void DemDrawData::DrawPolygon(const POLY& poly) {
  CDC* dc = GetDC();
  if (!dc) return;
  ToDevice(poly, TRUE, m_pts);
  if (m_pts.size() < 2) return;
  const size_t pat = (m_attr.ulFill >> 16) & 0x1F;
  const auto& paints = m_pAttr->Paint();
  // Number 0 is always unfilled, whatever its record says. A number past the end of the paint
  // table is itself taken as the pattern code.
  const int brush = pat == 0 ? XGD_BRUSH_HOLLOW : BrushOf(pat < paints.size() ? paints[pat].bCode : (BYTE)pat);
  const COLORREF color = GetDrawColor();
  // The outline is dropped only for a filled polygon; an unfilled one keeps it, as nothing would
  // be seen otherwise.
  if (brush != XGD_BRUSH_HOLLOW && (m_attr.ulFlag & DEMELMDATA_NOLINE)) m_xgd->SelectPen(PS_NULL, 1, color);
  else SelectPen();
  m_xgd->SelectBrush(brush, color);
  dc->Polygon(m_pts.data(), (int)m_pts.size());
}

void DemDrawData::DrawStr(const GENESTR& s) {
  CDC* dc = GetDC();
  if (!dc || s.GetText().IsEmpty()) return;
  LPCSTR face = m_strFont;
  BYTE style = m_bFontFlag;
  const auto& fonts = m_pAttr->Font();
  // The text's own font number is used unless the flag asks for the font set on this object or the
  // number is outside the table.
  if (!(m_dwExFlag & DEMDRAW_EX_OWNFONT) && s.GetFont() < fonts.size()) {
    face = fonts[s.GetFont()].strName;
    style = fonts[s.GetFont()].bStyle;
  }
  GENESTR_LAYOUT lay;
  if (!s.Layout(m_V, face, style, m_xgd.get(), lay)) return;
  if (m_clipRect.x2 < DEMDRAW_NOCLIP) {
    double x[4], y[4];
    lay.Corners(x, y);
    RECTX box(x[0], y[0], x[0], y[0]);
    // Turned text has an upright box wider than its first two corners show, so all four go in
    // before the clip test.
    for (int i = 1; i < 4; i++) box |= PT(x[i], y[i]);
    if (!box.Test(m_clipRect)) return;
  }
  // The layout's origin is taken as the top left corner of the text. The destructor puts the
  // former alignment back.
  dc->SetTextAlign(TA_TOP | TA_LEFT);
  m_xgd->TextOut(lay.org.x, lay.org.y, s.GetText(), s.GetText().GetLength(), GetDrawColor());
}

void DemDrawData::DrawRgnPaint(HRGN rgn, COLORREF color, double opacity) {
  CDC* dc = GetDC();
  if (!dc || !rgn) return;
  // An opacity that is not a finite number counts as fully opaque.
  opacity = std::clamp(std::isfinite(opacity) ? opacity : 1.0, 0.0, 1.0);
  RECT box{0, 0, 0, 0};
  if (::GetRgnBox(rgn, &box) == NULLREGION) return;
  auto mix = [&](COLORREF under) {
    // A channel of 200 over 100 at opacity 0.25 gives 50 + 75 = 125.
    auto ch = [&](int c, int u) { return (int)std::lround(c * opacity + u * (1.0 - opacity)); };
    return RGB(ch(GetRValue(color), GetRValue(under)), ch(GetGValue(color), GetGValue(under)),
               ch(GetBValue(color), GetBValue(under)));
  };
  RECT clip{0, 0, 0, 0};
  dc->GetClipBox(&clip);
  // One pixel at the corner of the overlap is read as a probe; CLR_INVALID means there is nothing
  // to mix with there.
  const bool pixels = dc->GetPixel(std::max(box.left, clip.left), std::max(box.top, clip.top)) != CLR_INVALID;
  if (!pixels) {
    // a device without pixels to mix with (paper, a recording) takes the colour over white
    HBRUSH b = ::CreateSolidBrush(mix(RGB(255, 255, 255)));
    ::FillRgn(dc->GetSafeHdc(), rgn, b);
    ::DeleteObject(b);
    return;
  }
  // Only the overlap of the region's box and the clip box is visited, and PtInRegion then picks
  // the region's pixels from it.
  const LONG x0 = std::max(box.left, clip.left), x1 = std::min(box.right, clip.right);
  const LONG y0 = std::max(box.top, clip.top), y1 = std::min(box.bottom, clip.bottom);
  for (LONG y = y0; y < y1; y++)
    for (LONG x = x0; x < x1; x++)
      if (::PtInRegion(rgn, x, y)) dc->SetPixelV(x, y, mix(dc->GetPixel(x, y)));
}

// ---------------------------------------------------------------------------------------------
// divisions and their elements

bool DemDrawData::Culled(const DemElmRec& r) const {
  // Tells whether a figure lies outside the visible area, by comparing boxes in the division's own
  // coordinates, which spares mapping what will not be seen. UpdateCull has to have run for the
  // current matrix. A record that lacks the data its kind needs counts as outside, as there is
  // nothing to draw.
  if (!m_cull) return false;
  RECTX rc;
  switch (r.bKind) {
    case DELM_KIND_PT:
    case DELM_KIND_SYM: rc = RECTX(r.pt[0], r.pt[0]); break;
    case DELM_KIND_LN: rc = LN(r.pt[0], r.pt[1]).GetRect(); break;
    case DELM_KIND_ARC:
      rc = RECTX(r.pt[0], r.pt[0]);
      rc |= r.pt[1];
      rc |= r.pt[2];
      rc.Sort();
      {
        ARC3 a(r.pt[0], r.pt[1], r.pt[2]);
        // The true arc can bulge past its three points, so its own box replaces theirs whenever
        // the points make an arc.
        if (a.IsOK()) rc = a.GetRect();
      }
      break;
    case DELM_KIND_CRL: rc = CRCL(r.pt[0], r.V(0)).GetRect(); break;
    case DELM_KIND_PLN:
      if (!r.var) return true;
      rc = r.var->poly.GetRectPlyln();
      break;
    case DELM_KIND_MPLN:
      if (!r.var) return true;
      rc = RECTX::Empty();
      for (const POLY& p : r.var->polys) rc |= p.GetRectPlyln();
      break;
    case DELM_KIND_CLOTHOID:
      if (!r.var || !r.var->clothoid.IsOK()) return true;
      rc = r.var->clothoid.GetRect();
      break;
    default: return false;  // texts are placed by their layout
  }
  if (rc.IsEmpty()) return true;
  // The margin is 64 pixels in division units, so 32 units at 2 pixels to the unit.
  rc.Enlarge(m_cullPad);
  return !rc.Test(m_cullRect);
}

void DemDrawData::UpdateCull() {
  // Off until everything has been worked out, so each early return below leaves all elements to be
  // drawn.
  m_cull = false;
  // A matrix without an inverse cannot bring the clip rectangle back into the division's
  // coordinates.
  if (!(m_clipRect.x2 < DEMDRAW_NOCLIP) || !m_V.IsRegular()) return;
  const MTRX inv = ~m_V;
  POLY p;
  m_clipRect.GetPlygn(p);
  p.Transform(inv);
  // In a turned view this upright box is larger than the visible area. Culling then keeps some
  // elements too many but does not lose one for that reason.
  m_cullRect = p.GetRectPlyln();
  const double unit = m_V.D(1.0);
  if (!(unit > 0) || !std::isfinite(unit)) return;
  // marks and wide pens reach past their figure
  m_cullPad = 64.0 / unit;
  m_cull = !m_cullRect.IsEmpty();
}

void DemDrawData::DrawRec(const DemElmRec& r) {
  DEMELMDATA d;
  // The attributes are built anew for each record from its colour, width and style, so nothing set
  // for the element before carries over.
  d.ulPen = DemPenWord(r.wPen, r.bWidth, r.bStyle);
  SetDrawAttr(d, 0);
  // V(0) depends on the kind: the mark size of a point, the radius of a circle, the turning angle
  // of a symbol.
  switch (r.bKind) {
    case DELM_KIND_PT: DrawPt(r.pt[0], r.bPtMode, r.V(0), 0.0); break;
    case DELM_KIND_LN: DrawLine(LN(r.pt[0], r.pt[1])); break;
    case DELM_KIND_ARC: DrawArc(ARC3(r.pt[0], r.pt[1], r.pt[2])); break;
    case DELM_KIND_CRL: DrawCrcl(CRCL(r.pt[0], r.V(0))); break;
    case DELM_KIND_PLN:
      if (r.var) {
        if (r.wSw & DELM_SW_CLOSED) DrawPolygon(r.var->poly);
        else DrawPolyline(r.var->poly);
      }
      break;
    case DELM_KIND_MPLN:
      if (r.var)
        for (const POLY& p : r.var->polys) {
          if (r.wSw & DELM_SW_CLOSED) DrawPolygon(p);
          else DrawPolyline(p);
        }
      break;
    case DELM_KIND_STR:
      if (r.var) {
        const DEM_STRDATA& s = r.var->str;
        GENESTR g(s.pt, s.text, s.dSize, s.dAngle, s.dRatio, s.bAlign);
        g.SetFont(s.bFont);
        g.SetFlag(s.bFlag);
        DrawStr(g);
      }
      break;
    case DELM_KIND_SYM:
      // the symbol's parts are a drawing of their own: its base point stands for it
      DrawPt(r.pt[0], DEMMARK_XCROSS, 0.0, r.V(0));
      break;
    case DELM_KIND_CLOTHOID:
      if (r.var) DrawClothoid(r.var->clothoid);
      break;
    default: break;
  }
}

// Draws the children of a division or group in chain order and calls itself for groups. FALSE
// means that the drawing was broken off, and it is passed up through all levels.
BOOL DemDrawData::DrawElements(const DemRecHead* parent, int depth) {
  // The limit ends groups that are nested in a circle. TRUE lets the rest of the drawing go on.
  if (depth > 64) return TRUE;
  const DemStore& st = m_pDem->Store();
  const DemAttr& attr = m_pDem->Attr();
  // Without a filter no element object has to be made or opened, only the records are read.
  const bool check = m_pfnCheck || g_systemCheck;
  for (ULONG n = parent->first; n != DEM_NONE;) {
    const DemRecHead* h = st.Get(n);
    if (!h) break;
    // Moving on before the tests matters: each continue below would otherwise meet the same record
    // again.
    n = h->next;
    if (h->kind != DEMOBJ_ELEMENT || !h->IsLive()) continue;
    const DemElmRec& r = static_cast<const DemElmNode*>(h)->b;
    if (!(r.wSw & DELM_SW_CRT) || (r.wSw & DELM_SW_HIDE)) continue;
    const bool group = r.bKind == DELM_KIND_GROUP;
    // A group goes past the pass, culling and draw-off tests, because its members carry their own
    // values and are tested one by one further down.
    if (!group && (DemElmPass(r.bOrder) != m_bPass || Culled(r) || attr.IsDrawOff(r.wLayer, r.wPen, r.bWidth)))
      continue;
    if (check) {
      // One element object is made on first need and opened anew for each record.
      if (!m_checkElm) m_checkElm = std::make_unique<DEMELM>(m_pDem);
      if (!m_checkElm->Open(h->no) || !CheckObj(DEMFUNC_DRAW, m_checkElm.get())) continue;
    }
    if (group) {
      if (!DrawElements(h, depth + 1)) return FALSE;
      continue;
    }
    m_ulCurElm = h->no;
    DrawRec(r);
    // Tested after every element, so a break takes effect before the next one.
    if (m_bBreak) return FALSE;
  }
  return TRUE;
}

BOOL DemDrawData::DrawDivision(DEMDIVISION& div) {
  if (m_bBreak) return FALSE;
  // What is not to be drawn still returns TRUE, since FALSE is kept for a drawing that was broken
  // off.
  if (!m_pDem || div.GetDem() != m_pDem || !div.IsValid() || div.IsDelete() || div.IsHide()) return TRUE;
  // This comes before the check, so that a system colour set by the check function holds for all
  // elements of this division.
  SetSysColorUse(0, 0);
  if (!CheckObj(DEMFUNC_DRAW, &div)) return TRUE;
  const DemRecHead* node = m_pDem->Store().GetPresent(div.GetNo());
  if (!node) return TRUE;
  const MTRX keepM1 = m_M1, keepV = m_V;
  SetMtrx(div.GetUPMtrx(1));
  // Needs the division's matrix, so it has to follow SetMtrx.
  UpdateCull();
  m_ulCurDiv = div.GetNo();
  const BOOL ok = DrawElements(node, 0);
  // a division's system colour ends with it: what is drawn next takes its own colours
  SetSysColorUse(0, 0);
  m_ulCurDiv = m_ulCurElm = DEM_NONE;
  // The matrices go back as they were, both together, so that m_V still matches m_M1 for whatever
  // is drawn next.
  m_M1 = keepM1;
  m_V = keepV;
  return ok && !m_bBreak;
}

BOOL DEMDIVISION::Draw(DemDrawData* dd) { return dd ? dd->DrawDivision(*this) : TRUE; }

// The parent word names the page's division at that position (counted from 1 over every
// division record of the page): a child division is drawn when its top division is active.
BOOL DEMPAGE::DrawChildDivision(DEMDIVISION* div, DemDrawData* dd) {
  if (!div || !dd || !m_dem || div->GetDem() != m_dem) return TRUE;
  const DemStore& st = m_dem->Store();
  const DemRecHead* self = Node();
  if (!self) return TRUE;
  ULONG no = div->GetNo();
  // Each turn goes one parent up. The limit ends parent words that lead round in a circle.
  for (int guard = 0; guard < 64; guard++) {
    const DemRecHead* h = st.GetPresent(no);
    // Every division on the way has to be a record of this page.
    if (!h || h->kind != DEMOBJ_DIVISION || h->parent != self->no) return TRUE;
    const DemDivRec& b = static_cast<const DemDivNode*>(h)->b;
    if (b.wParent == 0) {
      if (!dd->IsActiveDivision(no)) return TRUE;
      // The top division only decides whether to draw; what is drawn is the division that was
      // passed in.
      return div->Draw(dd);
    }
    if (h->no != div->GetNo() && (!h->IsLive() || (b.wSw & DEMDIV_HIDE))) return TRUE;
    // the parent: the division record at that position of the page
    ULONG parent = DEM_NONE;
    WORD pos = 0;
    for (ULONG c = self->first; c != DEM_NONE;) {
      const DemRecHead* ch = st.Get(c);
      if (!ch) break;
      // Deleted divisions count as well: a parent word of 3 means the third division record in the
      // chain, so deleting one does not shift the positions of the others.
      if (ch->kind == DEMOBJ_DIVISION && ++pos == b.wParent) {
        parent = c;
        break;
      }
      c = ch->next;
    }
    if (parent == DEM_NONE || parent == no) return TRUE;
    const DemRecHead* ph = st.GetPresent(parent);
    // One deleted or hidden division on the way up keeps everything below it from being drawn.
    if (!ph || !ph->IsLive() || (static_cast<const DemDivNode*>(ph)->b.wSw & DEMDIV_HIDE)) return TRUE;
    no = parent;
  }
  return TRUE;
}
