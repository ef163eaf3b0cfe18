/*
 * Draws, measures and snaps a clothoid through the clothoid functions of the draw data, the
 * distance module and the snap search. IsDraw comes first in each of these; only the extent is
 * taken without it.
 */
#include "partdrawing/TPartzuObjectClo.h"

#include "dem/DemDrawData.h"
#include "dem/DemSnapData.h"
#include "dem/Dem_Dst.h"

TPartzuObjectClo::TPartzuObjectClo() = default;

void TPartzuObjectClo::MakeArea(RECTX& rect) const { rect |= m_clo.GetRect(); }

void TPartzuObjectClo::Draw(const JKN& jkn, DemDrawData* pDD, BYTE bSw, int nSel) {
  if (BeginFigure(jkn, pDD, bSw, nSel, m_bWidth, m_bStyle, m_wColor)) pDD->DrawClothoid(m_clo);
}

int TPartzuObjectClo::GetDst(const JKN& jkn, const PT& pt, double& r, double* pDst) const {
  // For a hidden curve the distance function is not called, so r and pDst stay as they were.
  return IsDraw(jkn) && Dem_ClthDst(pt, r, m_clo, pDst) ? 1 : 0;
}

int TPartzuObjectClo::IsIn(const JKN& jkn, const POLY& poly, int bCrs) const {
  return IsDraw(jkn) && Dem_ClthInPlygn(m_clo, poly, bCrs) ? 1 : 0;
}

void TPartzuObjectClo::Snap(const JKN& jkn, DemSnapData& snap) const {
  if (IsDraw(jkn)) snap.SrchClothoid(m_clo);
}
