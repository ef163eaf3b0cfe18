// A text of a part drawing.
#pragma once
#include "partdrawing/TPartzuObject.h"
#include "suite/GENESTR.h"

class TPartzuObjectSTR : public TPartzuObject {
 public:
  TPartzuObjectSTR() = default;

  OBJTYPE Type() const override { return OBJ_STR; }
  // the text's position only; the store measures a part's texts by their outline in the view
  void MakeArea(RECTX& rect) const override;
  void Draw(const JKN& jkn, DemDrawData* pDD, BYTE bSw, int nSel) override;
  int GetDst(const JKN& jkn, const PT& pt, double& r, double* pDst) const override;
  int IsIn(const JKN& jkn, const POLY& poly, int bCrs) const override;
  void Snap(const JKN& jkn, DemSnapData& snap) const override;

  // Draws a copy of the text at a height in paper units (a ringed text inside its circle).
  static void DrawStrData(DemDrawData* pDD, GENESTR str, double dHeight);
  // The text's outline in the active view; FALSE without an active view or document, or when
  // the text is not drawn there.
  BOOL GetStrPolygonInView(POLY& outline) const;

  WORD m_wColor = 0;
  GENESTR m_str;
};
