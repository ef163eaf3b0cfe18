#include "partdrawing/TPartzuObjectGP.h"

#include "dem/DemFunc.h"
#include "dem/DemSnapData.h"

int TPartzuObjectGP::GetDst(const JKN& jkn, const PT& pt, double& r, double* pDst) const {
  return IsDraw(jkn) && Dem_PtDst(pt, r, m_pt, pDst) ? 1 : 0;
}

int TPartzuObjectGP::IsIn(const JKN& jkn, const POLY& poly, int bCrs) const {
  return IsDraw(jkn) && Dem_PtInPlygn(m_pt, poly, bCrs) ? 1 : 0;
}

void TPartzuObjectGP::Snap(const JKN& jkn, DemSnapData& snap) const {
  if (IsDraw(jkn)) snap.SrchPt(m_pt);
}
