// A circular arc; one that is not valid is neither drawn, measured nor snapped.
#pragma once
#include "geometry/ARC.h"
#include "partdrawing/TPartzuObject.h"

class TPartzuObjectARC : public TPartzuObject {
 public:
  TPartzuObjectARC();

  OBJTYPE Type() const override { return OBJ_ARC; }
  void MakeArea(RECTX& rect) const override;
  int IsDraw(const JKN& jkn) const override;
  void Draw(const JKN& jkn, DemDrawData* pDD, BYTE bSw, int nSel) override;
  int GetDst(const JKN& jkn, const PT& pt, double& r, double* pDst) const override;
  int IsIn(const JKN& jkn, const POLY& poly, int bCrs) const override;
  void Snap(const JKN& jkn, DemSnapData& snap) const override;

  ARC m_arc;
  WORD m_wColor = 0;
  BYTE m_bWidth = 0;
  BYTE m_bStyle = 0;
};
