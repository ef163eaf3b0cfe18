// A survey point's drawing object: its label and kind-name texts, given their place, text and
// size anew each time the point is drawn. Only the label's position stays between drawings.
#pragma once
#include "partdrawing/TPartzuObjectSTR.h"

class SvyPzJkn_AttrRec;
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
    void* hZaDB = nullptr;  // the point's database, which knows the registered images
  };

  TPartzuObjectZA() = default;

  OBJTYPE Type() const override { return OBJ_ZA; }
  void MakeArea(RECTX& rect) const override;
  // only under a survey-point record whose point is active and has a position
  int IsDraw(const JKN& jkn) const override;
  // the mark and texts by the point set's selected attribute
  void Draw(const JKN& jkn, DemDrawData* pDD, BYTE bSw, int nSel) override;
  int GetDst(const JKN& jkn, const PT& pt, double& r, double* pDst) const override;
  int IsIn(const JKN& jkn, const POLY& poly, int bCrs) const override;
  void Snap(const JKN& jkn, DemSnapData& snap) const override;

  // The mark and, with bStr, the texts under an attribute record (null: the one the point
  // set's selected attribute gives the point), labelled as the point set's "測点表記" says.
  void DrawRec(const SvyPzJkn_AttrRec* pAttrRec, const JKN& jkn, DemDrawData* pDD, BYTE bSw, int nSel, int bStr);

  // The text of attribute line nItem (0 to 9) of a point, empty unless the record's item text
  // names it.
  static void _AttrStr(int nItem, const SvyZaRec& rec, const SvyPzJkn_AttrRec& attrRec, CString& str);

  TPartzuObjectSTR m_noStr;    // number and name
  TPartzuObjectSTR m_kindStr;  // kind name

 private:
  static const SvyZaRec* Rec(const JKN& jkn);
  void _DrawZaData(const JKN& jkn, DemDrawData* pDD, BYTE bSw, int nSel, const EXDATA& ex,
                   const SvyPzJkn_AttrRec* pAttrRec, double dMark, double dStr, WORD wKind, WORD wKindDB,
                   const CString& label);
  void _DrawZaAttr(const JKN& jkn, DemDrawData* pDD, BYTE bSw, int nSel, const EXDATA& ex,
                   const SvyPzJkn_AttrRec* pAttrRec, WORD wKind, double dMark, double dStr);
};
