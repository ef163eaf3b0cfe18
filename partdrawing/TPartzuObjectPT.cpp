/*
 * Paints a single marked point and answers distance, containment and snap queries on it, where a
 * point that IsDraw rejects is neither hit nor snapped to.
 */
#include "partdrawing/TPartzuObjectPT.h"

#include "dem/DemDrawData.h"
#include "dem/DemFunc.h"
#include "dem/DemSnapData.h"
#include "dem/Dem_Dst.h"

TPartzuObjectPT::TPartzuObjectPT() { m_pt = PT::None(); }

void TPartzuObjectPT::MakeArea(RECTX& rect) const { rect |= m_pt; }

// BeginFigure settles the pen values and decides whether anything appears; the mark goes out just
// when it returns nonzero.
void TPartzuObjectPT::Draw(const JKN& jkn, DemDrawData* pDD, BYTE bSw, int nSel) {
  if (BeginFigure(jkn, pDD, bSw, nSel, m_bWidth, m_bStyle, m_wColor)) pDD->DrawPt(m_pt, m_bMark, 1.0, 0.0);
}

int TPartzuObjectPT::GetDst(const JKN& jkn, const PT& pt, double& r, double* pDst) const {
  return IsDraw(jkn) && Dem_PtDst(pt, r, m_pt, pDst) ? 1 : 0;
}

int TPartzuObjectPT::IsIn(const JKN& jkn, const POLY& poly, int bCrs) const {
  return IsDraw(jkn) && Dem_PtInPlygn(m_pt, poly, bCrs) ? 1 : 0;
}

void TPartzuObjectPT::Snap(const JKN& jkn, DemSnapData& snap) const {
  if (IsDraw(jkn)) snap.SrchPt(m_pt);
}
