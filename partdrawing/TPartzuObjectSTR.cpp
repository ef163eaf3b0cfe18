/*
 * Draws a text and answers picking, containment and snap queries on it. Draw adjusts the stored
 * height and hands a copy of the text to DrawStrData, while GetDst and IsIn work on the outline
 * that GetStrPolygonInView builds for the active view. Without such an outline they fall back to
 * the text's position.
 */
#include "partdrawing/TPartzuObjectSTR.h"

#include "dem/DEM.h"
#include "dem/DemDrawData.h"
#include "dem/DemFunc.h"
#include "dem/DemSnapData.h"
#include "dem/Dem_Dst.h"
#include "framelib/CVDocView.h"
#include "framelib/CVDocument.h"
#include "framelib/Tlk.h"
#include "geometry/GeoFunc.h"
#include "partdrawing/SVYPZJKN.h"

void TPartzuObjectSTR::MakeArea(RECTX& rect) const { rect |= m_str.GetPt(); }

void TPartzuObjectSTR::Draw(const JKN& jkn, DemDrawData* pDD, BYTE bSw, int nSel) {
  if (!pDD || !jkn.pJkn || !IsDraw(jkn) || (pDD->GetDrawMode() & PZDRAW_NOSTR)) return;
  if (!SetDrawData(jkn, pDD, bSw, nSel, 0, 0, m_wColor, 255, 65535)) return;
  double h = m_str.GetHeight();
  if (!AdjustStrSize(pDD, h)) return;
  DrawStrData(pDD, m_str, h);
}

void TPartzuObjectSTR::DrawStrData(DemDrawData* pDD, GENESTR str, double dHeight) {
  const MTRX back = ~pDD->M1();
  // The ring takes the full height as its diameter and the text 0.6 of it: a paper height of 10
  // gives a circle of radius 5 around a text of height 6.
  if (str.IsCircle()) {
    pDD->DrawCrcl(CRCL(str.GetPt(), back.D(dHeight / 2)));
    dHeight *= 0.6;
  }
  // the draw data lays a text out in the units of its position
  str.SetHeight(back.D(dHeight));
  pDD->DrawStr(str);
}

BOOL TPartzuObjectSTR::GetStrPolygonInView(POLY& outline) const {
  CVDocView* view = TlkGetActiveView();
  CVDocument* doc = view ? view->GetDocument() : nullptr;
  DEM* dem = doc ? doc->GetDem() : nullptr;
  if (!dem) return FALSE;
  double h = m_str.GetHeight();
  if (!AdjustStrSize(nullptr, h)) return FALSE;
  GENESTR s = m_str;
  s.SetHeight(h);
  return s.GetStrPolygon(view->GetMtrx(), view->GetStrPolygonMargin(), dem->GetFontStyle(s.GetFont()), outline);
}

int TPartzuObjectSTR::GetDst(const JKN& jkn, const PT& pt, double& r, double* pDst) const {
  if (!IsDraw(jkn)) return 0;
  POLY outline;
  if (GetStrPolygonInView(outline) && PtInPolygon(pt, outline)) {
    // Inside a large text the nearest edge can lie beyond the radius, so a failed edge test still
    // counts as a hit.
    if (Dem_PolyDst(pt, r, outline, 1, pDst)) return 1;
    if (pDst) *pDst = r;  // inside the text: within any radius
    return 1;
  }
  return Dem_PtDst(pt, r, m_str.GetPt(), pDst) ? 1 : 0;
}

int TPartzuObjectSTR::IsIn(const JKN& jkn, const POLY& poly, int bCrs) const {
  if (!IsDraw(jkn)) return 0;
  POLY outline;
  if (GetStrPolygonInView(outline)) return Dem_PolyInPlygnPlyln(outline, poly, 1, bCrs) ? 1 : 0;
  return Dem_PtInPlygn(m_str.GetPt(), poly, bCrs) ? 1 : 0;
}

void TPartzuObjectSTR::Snap(const JKN& jkn, DemSnapData& snap) const {
  if (IsDraw(jkn)) snap.SrchPt(m_str.GetPt());
}
