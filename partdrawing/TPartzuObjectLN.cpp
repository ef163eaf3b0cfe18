/*
 * Draws, measures and snaps a straight segment, each time after the inherited visibility test. The
 * extent grows by both end points whether or not the line shows.
 */
#include "partdrawing/TPartzuObjectLN.h"

#include "dem/DemDrawData.h"
#include "dem/DemSnapData.h"
#include "dem/Dem_Dst.h"

// Both ends start as the none point until a real segment is assigned.
TPartzuObjectLN::TPartzuObjectLN() { m_ln = LN(PT::None(), PT::None()); }

void TPartzuObjectLN::MakeArea(RECTX& rect) const {
  rect |= m_ln.sp;
  rect |= m_ln.ep;
}

void TPartzuObjectLN::Draw(const JKN& jkn, DemDrawData* pDD, BYTE bSw, int nSel) {
  if (BeginFigure(jkn, pDD, bSw, nSel, m_bWidth, m_bStyle, m_wColor)) pDD->DrawLine(m_ln);
}

int TPartzuObjectLN::GetDst(const JKN& jkn, const PT& pt, double& r, double* pDst) const {
  return IsDraw(jkn) && Dem_LnDst(pt, r, m_ln, pDst) ? 1 : 0;
}

int TPartzuObjectLN::IsIn(const JKN& jkn, const POLY& poly, int bCrs) const {
  return IsDraw(jkn) && Dem_LnInPlygn(m_ln, poly, bCrs) ? 1 : 0;
}

void TPartzuObjectLN::Snap(const JKN& jkn, DemSnapData& snap) const {
  if (IsDraw(jkn)) snap.SrchLine(m_ln);
}
