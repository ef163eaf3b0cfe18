// A parcel: its boundary polygon, its name, its paint and up to eight attribute lines, stacked
// under the name when it is drawn; extent, distance, polygon test and snap are the boundary's.
#pragma once
#include "partdrawing/TPartzuObjectPOLY.h"
#include "partdrawing/TPartzuObjectSTR.h"

class SvyPzJkn_AttrSet;

class TPartzuObjectKA : public TPartzuObject {
 public:
  // the extra data of the parcel record of a pass
  struct EXDATA {
    SvyPzJkn_AttrSet* pKsnAttrSet = nullptr;  // of the document's boundary-line block
  };

  TPartzuObjectKA() = default;

  OBJTYPE Type() const override { return OBJ_KA; }
  void MakeArea(RECTX& rect) const override { m_poly.MakeArea(rect); }
  int IsDraw(const JKN& jkn) const override;
  // the boundary with its paint, then (unless printing without parcel names) the name and
  // its attribute lines; nothing without conditions
  void Draw(const JKN& jkn, DemDrawData* pDD, BYTE bSw, int nSel) override;
  int GetDst(const JKN& jkn, const PT& pt, double& r, double* pDst) const override;
  int IsIn(const JKN& jkn, const POLY& poly, int bCrs) const override;
  void Snap(const JKN& jkn, DemSnapData& snap) const override;

  TPartzuObjectPOLY m_poly;  // the boundary
  TPartzuObjectSTR m_name;
  DWORD m_dwA = 0;  // the parcel record's number
  DWORD m_dwB = 0;  // the land-type code
  WORD m_wPaintAttrSet = 0;
  BYTE m_bPaintPattern = 0;
  WORD m_wPaintColor = 0;
  TPartzuObjectSTR m_zok[8];

 private:
  void DrawKaPoly(const JKN& jkn, DemDrawData* pDD, BYTE bSw, int nSel);
  void DrawKaName(const JKN& jkn, DemDrawData* pDD, BYTE bSw, int nSel);
  static JKN Plain(const JKN& jkn) {
    JKN j;
    j.pJkn = jkn.pJkn;
    j.nJknFlag = jkn.nJknFlag;
    return j;
  }
};
