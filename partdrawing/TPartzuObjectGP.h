// A GNSS observation point: a mark with a label of its number and name. Marks 1 and 5 are
// triangles (1 with a mast and a zigzag), 2 a five-pointed star, 6 a square, any other a
// circle.
#pragma once
#include "mfc/CString.h"
#include "partdrawing/TPartzuObjectSTR.h"

class TPartzuObjectGP : public TPartzuObject {
 public:
  TPartzuObjectGP() { m_pt = PT::None(); }

  OBJTYPE Type() const override { return OBJ_GP; }
  void MakeArea(RECTX& rect) const override { rect |= m_pt; }
  // the mark by its number and the number/name label the point set asks for
  void Draw(const JKN& jkn, DemDrawData* pDD, BYTE bSw, int nSel) override;
  int GetDst(const JKN& jkn, const PT& pt, double& r, double* pDst) const override;
  int IsIn(const JKN& jkn, const POLY& poly, int bCrs) const override;
  void Snap(const JKN& jkn, DemSnapData& snap) const override;

  PT m_pt;
  BYTE m_bMark = 0;
  WORD m_wColor = 0;
  BYTE m_bWidth = 0;
  BYTE m_bRes = 0;
  CString m_strNo;
  CString m_strName;
  TPartzuObjectSTR m_label;
};
