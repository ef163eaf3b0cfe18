/*
 * Draws, measures and snaps a full circle, each time after the inherited visibility test. The
 * extent ignores visibility, so a hidden circle still counts in it.
 */
#include "partdrawing/TPartzuObjectCRCL.h"

#include "dem/DemDrawData.h"
#include "dem/DemSnapData.h"
#include "dem/Dem_Dst.h"

TPartzuObjectCRCL::TPartzuObjectCRCL() { m_crcl = CRCL(PT::None(), 0.0); }

void TPartzuObjectCRCL::MakeArea(RECTX& rect) const {
  // Two opposite corners of the bounding square are enough: centre (10, 10) with radius 4 adds (6,
  // 6) and (14, 14).
  rect |= PT(m_crcl.cp.x - m_crcl.r, m_crcl.cp.y - m_crcl.r);
  rect |= PT(m_crcl.cp.x + m_crcl.r, m_crcl.cp.y + m_crcl.r);
}

void TPartzuObjectCRCL::Draw(const JKN& jkn, DemDrawData* pDD, BYTE bSw, int nSel) {
  if (BeginFigure(jkn, pDD, bSw, nSel, m_bWidth, m_bStyle, m_wColor)) pDD->DrawCrcl(m_crcl);
}

int TPartzuObjectCRCL::GetDst(const JKN& jkn, const PT& pt, double& r, double* pDst) const {
  return IsDraw(jkn) && Dem_CrclDst(pt, r, m_crcl, pDst, 0) ? 1 : 0;
}

int TPartzuObjectCRCL::IsIn(const JKN& jkn, const POLY& poly, int bCrs) const {
  return IsDraw(jkn) && Dem_CrclInPlygn(m_crcl, poly, bCrs) ? 1 : 0;
}

void TPartzuObjectCRCL::Snap(const JKN& jkn, DemSnapData& snap) const {
  if (IsDraw(jkn)) snap.SrchCrcl(m_crcl);
}
