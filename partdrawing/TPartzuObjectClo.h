// A clothoid.
#pragma once
#include "geometry/Clothoid.h"
#include "partdrawing/TPartzuObject.h"

// Holds a clothoid with its own pen colour, width and style. IsDraw is not overridden, so
// visibility follows the base class test alone, and there is no validity check as arcs have.
class TPartzuObjectClo : public TPartzuObject {
 public:
  TPartzuObjectClo();

  OBJTYPE Type() const override { return OBJ_CLO; }
  void MakeArea(RECTX& rect) const override;
  void Draw(const JKN& jkn, DemDrawData* pDD, BYTE bSw, int nSel) override;
  int GetDst(const JKN& jkn, const PT& pt, double& r, double* pDst) const override;
  int IsIn(const JKN& jkn, const POLY& poly, int bCrs) const override;
  void Snap(const JKN& jkn, DemSnapData& snap) const override;

  Clothoid m_clo;
  WORD m_wColor = 0;
  BYTE m_bWidth = 0;
  BYTE m_bStyle = 0;
};
