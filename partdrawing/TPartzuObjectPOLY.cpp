/*
 * Draws an open or closed polygon, either as an outline or, in display mode 2, as the fill of a
 * closed one. The fill needs paint data, which a parcel hands over for its boundary. Plain fills
 * go straight to the draw data; outlines with arcs are first expanded in device coordinates, and
 * translucent fills become a GDI region painted with an opacity. Distance, polygon test and snap
 * work on the stored polygon.
 */
#include "partdrawing/TPartzuObjectPOLY.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "dem/DemAttr.h"
#include "dem/DemDrawData.h"
#include "dem/DemSnapData.h"
#include "dem/Dem_Dst.h"
#include "geometry/GeoFunc.h"
#include "partdrawing/ExpandPolyArcs.h"
#include "partdrawing/SVYPZJKN.h"

COLORREF PzTableColor(const DemDrawData* pDD, int nColorNo) {
  const DemAttr* attr = pDD ? pDD->GetAttr() : nullptr;
  if (!attr) return RGB(0, 0, 0);
  // A number outside the table falls back to entry 0, so a bad colour number is not used as an
  // index.
  if (nColorNo < 0 || nColorNo >= (int)attr->Color().size()) nColorNo = 0;
  return attr->GetColor(nColorNo);
}

void TPartzuObjectPOLY::MakeArea(RECTX& rect) const { rect |= m_poly.GetRectPlyln(); }

int TPartzuObjectPOLY::IsAlphaPaint(const JKN& jkn, BYTE bPaintPattern, int bBkgnd) {
  if (!jkn.pJkn || !(jkn.pJkn->GetPaintMode() & 0x02)) return 0;
  // Patterns 8 to 11 are translucent in any case, pattern 1 only when painted in the background
  // colour.
  return (bPaintPattern >= 8 && bPaintPattern <= 11) || (bPaintPattern == 1 && bBkgnd);
}

void TPartzuObjectPOLY::Draw(const JKN& jkn, DemDrawData* pDD, BYTE bSw, int nSel) {
  if (!pDD || !jkn.pJkn) return;
  const PAINTJKN* paint =
      (jkn.nExType == (int)Type() && jkn.pExData) ? static_cast<const PAINTJKN*>(jkn.pExData) : nullptr;
  // Outline and fill belong to separate passes: every mode but 2 draws the outline without fill
  // and ends here.
  if (jkn.pJkn->GetDispMode() != 2) {
    if (SetDrawData(jkn, pDD, bSw, nSel, m_bWidth, m_bStyle, m_wColor, 255, 65535)) {
      if (m_bClosed) pDD->DrawPolygon(m_poly);
      else pDD->DrawPolyline(m_poly);
    }
    return;
  }
  // the paint pass
  if (!m_bClosed || !paint || !paint->nSw || !paint->bPaintPattern) return;
  if (pDD->GetOptionMode() & PZDRAW_OPT_NOALPHA) return;
  const int alpha = IsAlphaPaint(jkn, paint->bPaintPattern, paint->nSw == 2);
  const BOOL arcs = m_poly.IsWithArc();
  if (!alpha && !arcs) {
    if (SetDrawData(jkn, pDD, bSw, nSel, m_bWidth, m_bStyle, m_wColor, paint->bPaintPattern, paint->wPaintColor))
      pDD->DrawPolygon(m_poly);
    return;
  }
  POLY dev = m_poly;
  // Arcs are expanded after the mapping to the device, so how finely they are divided follows the
  // size on the device and not the model's units.
  dev.Transform(pDD->V());
  std::unique_ptr<POLY> expanded;
  const POLY* area = &dev;
  if (arcs) {
    expanded.reset(ExpandPolyArcs(dev, 0.5));
    if (!expanded) return;
    area = expanded.get();
  }
  if (alpha) {
    DrawAlphaRgn(jkn, pDD, *area, *paint);
  } else if (SetDrawData(jkn, pDD, bSw, nSel, m_bWidth, m_bStyle, m_wColor, paint->bPaintPattern, paint->wPaintColor)) {
    POLY back = *area;
    // DrawPolygon expects model coordinates, so the expanded outline is mapped back before it is
    // drawn.
    back.Transform(~pDD->V());
    pDD->DrawPolygon(back);
  }
}

// Rounds the device polygon to whole points and builds a region, or returns null when fewer than
// three points remain. The caller owns the region and has to delete it.
HRGN TPartzuObjectPOLY::MakePolyRgn(const POLY& devPoly) {
  // device points far outside any device are held where GDI's integers still hold them
  constexpr double kFar = 1e8;
  std::vector<POINT> pts;
  pts.reserve(devPoly.GetNum());
  for (int i = 0; i < devPoly.GetNum(); ++i) {
    const PT& p = devPoly[i];
    if (POLY::IsArcMark(p) || !std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    POINT q{(LONG)std::lround(std::clamp(p.x, -kFar, kFar)), (LONG)std::lround(std::clamp(p.y, -kFar, kFar))};
    // Rounded points differ by 0 or by at least 1, so this drops only a point equal to the one
    // before it.
    if (!pts.empty() && f_length(q.x - pts.back().x, q.y - pts.back().y) < 1e-07) continue;
    pts.push_back(q);
  }
  if (pts.size() < 3) return nullptr;
  const INT count = (INT)pts.size();
  return ::CreatePolyPolygonRgn(pts.data(), &count, 1, ALTERNATE);
}

void TPartzuObjectPOLY::DrawAlphaRgn(const JKN& jkn, DemDrawData* pDD, const POLY& devPoly, const PAINTJKN& paint) {
  HRGN rgn = MakePolyRgn(devPoly);
  if (!rgn) return;
  const int no = (paint.nSw == 2 && jkn.pJkn) ? jkn.pJkn->GetBkcolNo() : paint.wPaintColor;
  const COLORREF color = PzTableColor(pDD, no);
  // Patterns 10 and 1 keep this value; 8, 9 and 11 replace it below.
  double opacity = 0.5;
  switch (paint.bPaintPattern) {
    case 8: opacity = 0.1; break;
    case 9: opacity = 0.25; break;
    case 11: opacity = 0.75; break;
    default: break;
  }
  pDD->DrawRgnPaint(rgn, color, opacity);
  ::DeleteObject(rgn);
}

int TPartzuObjectPOLY::GetDst(const JKN& jkn, const PT& pt, double& r, double* pDst) const {
  if (!IsDraw(jkn)) return 0;
  // A point inside a closed polygon is a hit even when the boundary is out of reach. With r 5 and
  // the boundary 40 away the reported distance is 5, so a nearer figure still wins over it.
  if (m_bClosed && PtInPolygon(pt, m_poly)) {
    if (Dem_PolyDst(pt, r, m_poly, 1, pDst)) return 1;
    if (pDst) *pDst = r;  // inside the polygon: within any radius
    return 1;
  }
  return Dem_PolyDst(pt, r, m_poly, m_bClosed, pDst) ? 1 : 0;
}

int TPartzuObjectPOLY::IsIn(const JKN& jkn, const POLY& poly, int bCrs) const {
  return IsDraw(jkn) && Dem_PolyInPlygnPlyln(m_poly, poly, m_bClosed, bCrs) ? 1 : 0;
}

void TPartzuObjectPOLY::Snap(const JKN& jkn, DemSnapData& snap) const {
  // The closed flag goes along so that the snap search can tell a closed polygon from an open one.
  if (IsDraw(jkn)) snap.SrchPoly(m_poly, m_bClosed);
}
