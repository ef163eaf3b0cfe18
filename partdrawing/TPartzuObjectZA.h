// A survey point's drawing object: its label and kind-name texts, given their place, text and
// size anew each time the point is drawn. Only the label's position stays between drawings.
#pragma once
#include "partdrawing/TPartzuObjectSTR.h"

class SvyPzJkn_PointSet;
class SvyZaRec;

class TPartzuObjectZA : public TPartzuObject {
 public:
  // the extra data of the survey-point record of a pass
  struct EXDATA {
    const SvyZaRec* pRec = nullptr;
    const SvyPzJkn_PointSet* pPointSet = nullptr;
    BYTE bFlag = 0;  // bit 0x01: photo marks are drawn
    BYTE bRes = 0;
  };

  TPartzuObjectZA() = default;

  OBJTYPE Type() const override { return OBJ_ZA; }
  void MakeArea(RECTX& rect) const override;
  // only under a survey-point record whose point is active and has a position
  int IsDraw(const JKN& jkn) const override;
  int GetDst(const JKN& jkn, const PT& pt, double& r, double* pDst) const override;
  int IsIn(const JKN& jkn, const POLY& poly, int bCrs) const override;
  void Snap(const JKN& jkn, DemSnapData& snap) const override;

  TPartzuObjectSTR m_noStr;    // number and name
  TPartzuObjectSTR m_kindStr;  // kind name

 private:
  static const SvyZaRec* Rec(const JKN& jkn);
};
