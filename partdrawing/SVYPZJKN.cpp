/*
 * Keeps two lists of switches, one keyed by attribute-set position and one by point code, with at
 * most one record per key when records are added here. AddSw works out a block's switch from its
 * parents before storing it; the getters treat a missing key as 1, and the setters change only
 * records that exist. The paint, background and point-selection getters ask the referenced system
 * conditions first and use the object's own values when there is none.
 */
#include "partdrawing/SVYPZJKN.h"

#include "geometry/MTRX.h"
#include "partdrawing/SvyPzDocJkn_Blk.h"
#include "datamodel/TrelkSvySysData.h"
#include "partdrawing/SvyPzCurBinder.h"
#include "partdrawing/SvyPzSysJkn.h"

namespace {

// Linear search by key; gives the index of the first match, or -1.
template <class REC>
int FindKey(const CArray<REC>& a, int nKey) {
  for (INT_PTR i = 0; i < a.GetSize(); ++i)
    if (a[i].nKey == nKey) return (int)i;
  return -1;
}

template <class REC>
int AddRec(CArray<REC>& a, const REC& rec) {
  // A key already present is refused with -1 and keeps its old switch; to change it, use the
  // setters.
  if (FindKey(a, rec.nKey) >= 0) return -1;
  return (int)a.Add(rec);
}

}  // namespace

void SVYPZJKN::CopySw(const SVYPZJKN& other) {
  CopyAttrSetSw(other);
  CopyPointSw(other);
}

void SVYPZJKN::CopyAttrSetSw(const SVYPZJKN& other) {
  // Copying onto itself is skipped, since an array copy needs two separate arrays.
  if (this != &other) m_attrSw.Copy(other.m_attrSw);
}

void SVYPZJKN::CopyPointSw(const SVYPZJKN& other) {
  if (this != &other) m_pointSw.Copy(other.m_pointSw);
}

void SVYPZJKN::RemoveAll() {
  m_attrSw.RemoveAll();
  m_pointSw.RemoveAll();
}

int SVYPZJKN::AddAttrSet(const SVYPZBLK_ATTRSET& rec) { return AddRec(m_attrSw, rec); }
int SVYPZJKN::AddPoint(const SVYPZBLK_POINT& rec) { return AddRec(m_pointSw, rec); }

int SVYPZJKN::AddSw(SvyPzDocJkn_Blk* pBlk) {
  if (!pBlk || pBlk->GetAttrType() == SVYPZJKN_ATTRTYPE_NONE) return -1;
  bool point = pBlk->GetAttrType() == SVYPZJKN_ATTRTYPE_POINT;
  // The key depends on the type: the point code for a point, the attribute-set position for any
  // other type that is not NONE. A key of -1 is not stored.
  int key = point ? pBlk->GetZahyoCode() : pBlk->GetAttrSetPos();
  if (key == -1) return -1;
  unsigned char sw = pBlk->GetSw();
  // Folds the parents' switches into the block's own. A 0 anywhere in the chain wins and ends the
  // walk; otherwise a 2 anywhere gives 2. Own 1 under a parent 2 gives 2, but with a grandparent 0
  // it gives 0.
  if (sw != 0) {
    for (SvyPzDocJkn_Blk* p = pBlk->GetParent(); p; p = p->GetParent()) {
      if (p->GetSw() == 0) {
        sw = 0;
        break;
      }
      if (p->GetSw() == 2) sw = 2;
    }
  }
  if (point) {
    SVYPZBLK_POINT rec;
    rec.nKey = key;
    rec.bSw = sw;
    return AddPoint(rec);
  }
  SVYPZBLK_ATTRSET rec;
  rec.nKey = key;
  rec.bSw = sw;
  return AddAttrSet(rec);
}

int SVYPZJKN::DelAttrSet(int nKey) {
  int i = FindKey(m_attrSw, nKey);
  if (i < 0) return 0;
  // Removing a record moves the later ones down, so indexes kept from before are no longer valid.
  m_attrSw.RemoveAt(i);
  return 1;
}

int SVYPZJKN::DelPoint(int nKey) {
  int i = FindKey(m_pointSw, nKey);
  if (i < 0) return 0;
  m_pointSw.RemoveAt(i);
  return 1;
}

// Takes an index into the list, not a key as DelAttrSet does, and the index must be in range.
void SVYPZJKN::DeleteAttrSet(int i) { m_attrSw.RemoveAt(i); }
void SVYPZJKN::DeletePoint(int i) { m_pointSw.RemoveAt(i); }

unsigned char SVYPZJKN::GetAttrSetSw(int nKey) const {
  int i = FindKey(m_attrSw, nKey);
  // A set without a record counts as 1, so a 1 does not tell whether a record exists.
  return i < 0 ? 1 : m_attrSw[i].bSw;
}

unsigned char SVYPZJKN::GetPointSw(int nKey) const {
  int i = FindKey(m_pointSw, nKey);
  return i < 0 ? 1 : m_pointSw[i].bSw;
}

int SVYPZJKN::SetAttrSetSw(int nKey, unsigned char bSw) {
  int i = FindKey(m_attrSw, nKey);
  // No record is added for an unknown key; the result 0 reports it.
  if (i < 0) return 0;
  m_attrSw[i].bSw = bSw;
  return 1;
}

int SVYPZJKN::SetPointSw(int nKey, unsigned char bSw) {
  int i = FindKey(m_pointSw, nKey);
  if (i < 0) return 0;
  m_pointSw[i].bSw = bSw;
  return 1;
}

int SVYPZJKN::SetAttrSetSw(LPCSTR lpszSetName, unsigned char bSw) {
  if (!SvyPzCurBinder::GetPartSysData()) return 0;
  // part system data of another kind has no conditions: nothing changes
  TrelkSvySysData* data = SvyPzCurBinder::GetSvySysData();
  // The inner setter's result is not passed on: the 1 returned below says only that part system
  // data is present, not that a switch was changed.
  if (SvyPzSysJkn* sys = data ? data->GetPzSysJknPtr() : nullptr) SetAttrSetSw(sys->GetAttrSetPos(lpszSetName), bSw);
  return 1;
}

// Combines two switches by the same order as AddSw: 0 stays 0, and a next value of 1 changes
// nothing. So 1 with 2 gives 2, 2 with 1 stays 2, and 2 with 0 gives 0.
void SVYPZJKN::ChangeSw(unsigned char& bCur, unsigned char bNext) {
  if (bCur == 0) return;
  if (bNext == 0 || bNext == 2) bCur = bNext;
}

void SVYPZJKN::SetFixAttr(unsigned short wColor, unsigned char bStyle, unsigned short wPaintColor,
                          unsigned char bPaintPattern) {
  m_wFixColor = wColor;
  m_bFixStyle = bStyle;
  m_wFixPaintColor = wPaintColor;
  m_bFixPaintPattern = bPaintPattern;
  // Storing the fixed attributes also sets the display mode, so one call does both.
  m_bDispMode = 16;
}

// The referenced conditions take precedence, so while they are set a change to m_nPaintSw has no
// effect here.
int SVYPZJKN::GetPaintSw() const { return m_pRefSysJkn ? m_pRefSysJkn->GetPaintSw() : m_nPaintSw; }

unsigned char SVYPZJKN::GetBkcolNo() const { return m_pRefSysJkn ? m_pRefSysJkn->GetBkcolNo() : m_bBkcolNo; }

int SVYPZJKN::IsZahyouDispSel() const { return m_pRefSysJkn ? m_pRefSysJkn->GetZahyouSel() : m_nZahyouSel; }

double SVYPZJKN::GetPlotSize(const MTRX* pMtrx) const {
  double v = (double)GetPointSet().GetPlotSize();
  // With a matrix the size is passed through its D; without one the point set's own value is
  // returned unchanged.
  return pMtrx ? pMtrx->D(v) : v;
}

double SVYPZJKN::GetPlotStrSize(const MTRX* pMtrx) const {
  double v = (double)GetPointSet().GetStrSize();
  return pMtrx ? pMtrx->D(v) : v;
}
