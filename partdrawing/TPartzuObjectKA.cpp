#include "partdrawing/TPartzuObjectKA.h"

int TPartzuObjectKA::IsDraw(const JKN& jkn) const { return m_poly.IsDraw(Plain(jkn)); }

int TPartzuObjectKA::GetDst(const JKN& jkn, const PT& pt, double& r, double* pDst) const {
  return IsDraw(jkn) && m_poly.GetDst(Plain(jkn), pt, r, pDst) ? 1 : 0;
}

int TPartzuObjectKA::IsIn(const JKN& jkn, const POLY& poly, int bCrs) const {
  return IsDraw(jkn) && m_poly.IsIn(Plain(jkn), poly, bCrs) ? 1 : 0;
}

void TPartzuObjectKA::Snap(const JKN& jkn, DemSnapData& snap) const {
  if (IsDraw(jkn)) m_poly.Snap(Plain(jkn), snap);
}
