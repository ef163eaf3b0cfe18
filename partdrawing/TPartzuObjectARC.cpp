/*
 * Draws, measures and snaps a circular arc by passing it to the draw data, the distance functions
 * and the snap search. The validity test sits in IsDraw, which the other operations go through;
 * MakeArea repeats it because it never calls IsDraw.
 */
#include "partdrawing/TPartzuObjectARC.h"

#include "dem/DemDrawData.h"
#include "dem/DemSnapData.h"
#include "dem/Dem_Dst.h"

TPartzuObjectARC::TPartzuObjectARC() = default;

void TPartzuObjectARC::MakeArea(RECTX& rect) const {
  if (m_arc.IsOK()) rect |= m_arc.GetRect();
}

int TPartzuObjectARC::IsDraw(const JKN& jkn) const { return m_arc.IsOK() && TPartzuObject::IsDraw(jkn); }

void TPartzuObjectARC::Draw(const JKN& jkn, DemDrawData* pDD, BYTE bSw, int nSel) {
  // BeginFigure reaches the IsDraw override above through the virtual call, so an invalid arc
  // stops here.
  if (BeginFigure(jkn, pDD, bSw, nSel, m_bWidth, m_bStyle, m_wColor)) pDD->DrawArc(m_arc.ToArc3());
}

int TPartzuObjectARC::GetDst(const JKN& jkn, const PT& pt, double& r, double* pDst) const {
  return IsDraw(jkn) && Dem_ArcDst(pt, r, m_arc, pDst) ? 1 : 0;
}

int TPartzuObjectARC::IsIn(const JKN& jkn, const POLY& poly, int bCrs) const {
  return IsDraw(jkn) && Dem_ArcInPlygn(m_arc.ToArc3(), poly, bCrs) ? 1 : 0;
}

void TPartzuObjectARC::Snap(const JKN& jkn, DemSnapData& snap) const {
  if (IsDraw(jkn)) snap.SrchArc(m_arc.ToArc3());
}
