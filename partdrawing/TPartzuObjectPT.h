// A point with a mark.
#pragma once
#include "geometry/PT.h"
#include "partdrawing/TPartzuObject.h"

class TPartzuObjectPT : public TPartzuObject {
 public:
  TPartzuObjectPT();

  OBJTYPE Type() const override { return OBJ_PT; }
  void MakeArea(RECTX& rect) const override;
  void Draw(const JKN& jkn, DemDrawData* pDD, BYTE bSw, int nSel) override;
  int GetDst(const JKN& jkn, const PT& pt, double& r, double* pDst) const override;
  int IsIn(const JKN& jkn, const POLY& poly, int bCrs) const override;
  void Snap(const JKN& jkn, DemSnapData& snap) const override;

  // Set this before the object joins a set: TPartzuObjectSet::Append reads it once to widen the
  // extent, and a later move leaves that extent as it was.
  PT m_pt;
  BYTE m_bMark = 0;
  WORD m_wColor = 0;
  BYTE m_bWidth = 0;
  BYTE m_bStyle = 0;  // always 0
};
