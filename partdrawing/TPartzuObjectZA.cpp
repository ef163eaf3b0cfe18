#include "partdrawing/TPartzuObjectZA.h"

#include "dem/DemFunc.h"
#include "dem/DemSnapData.h"
#include "zadb/SvyZaRec.h"

void TPartzuObjectZA::MakeArea(RECTX& rect) const { rect |= m_noStr.m_str.GetPt(); }

const SvyZaRec* TPartzuObjectZA::Rec(const JKN& jkn) {
  if (jkn.nExType != OBJ_ZA || !jkn.pExData) return nullptr;
  const SvyZaRec* rec = static_cast<const EXDATA*>(jkn.pExData)->pRec;
  return (rec && rec->IsActive() && rec->HasXY()) ? rec : nullptr;
}

int TPartzuObjectZA::IsDraw(const JKN& jkn) const { return Rec(jkn) ? 1 : 0; }

int TPartzuObjectZA::GetDst(const JKN& jkn, const PT& pt, double& r, double* pDst) const {
  const SvyZaRec* rec = Rec(jkn);
  return rec && Dem_PtDst(pt, r, PT(rec->X(), rec->Y(), rec->Z()), pDst) ? 1 : 0;
}

int TPartzuObjectZA::IsIn(const JKN& jkn, const POLY& poly, int bCrs) const {
  const SvyZaRec* rec = Rec(jkn);
  return rec && Dem_PtInPlygn(PT(rec->X(), rec->Y()), poly, bCrs) ? 1 : 0;
}

void TPartzuObjectZA::Snap(const JKN& jkn, DemSnapData& snap) const {
  if (const SvyZaRec* rec = Rec(jkn)) snap.SrchPt(PT(rec->X(), rec->Y(), rec->Z()));
}
