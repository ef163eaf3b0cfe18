// The switch snapshot handed to every drawing, extent, hit and snap call of the part
// drawings: for one drawing pass it says which attribute sets and survey-point codes
// are shown (1), hidden (0) or shown in the background colour (2), which fixed
// attributes replace the objects' own, how large point plots are, and whether only
// the binder's display list is drawn. A key that a table does not hold counts as 1.
#pragma once
#include "mfc/CArray.h"
#include "mfc/CString.h"
#include "partdrawing/SvyPzJknDef.h"
#include "partdrawing/SvyPzJkn_AttrSet.h"
#include "win32/WinTypes.h"

struct MTRX;
class SvyPzDocJkn_Blk;
class SvyPzSysJkn;

class SVYPZJKN {
 public:
  SVYPZJKN() = default;
  SVYPZJKN(const SVYPZJKN&) = delete;
  SVYPZJKN& operator=(const SVYPZJKN&) = delete;
  virtual ~SVYPZJKN() = default;

  // ---- switch tables
  // Replaces both tables (or one) with those of another snapshot.
  void CopySw(const SVYPZJKN& other);
  void CopyAttrSetSw(const SVYPZJKN& other);
  void CopyPointSw(const SVYPZJKN& other);
  void RemoveAll();

  // The index of the new entry; -1, and no change, when the key is there already.
  int AddAttrSet(const SVYPZBLK_ATTRSET& rec);
  int AddPoint(const SVYPZBLK_POINT& rec);
  // Adds the switch of a document block (its ancestors' 0 and 2 win over it); the
  // index of the new entry or -1.
  int AddSw(SvyPzDocJkn_Blk* pBlk);
  // 1, or 0 when the key is not there.
  int DelAttrSet(int nKey);
  int DelPoint(int nKey);
  void DeleteAttrSet(int i);
  void DeletePoint(int i);
  // By index; an index outside the table throws the class library's invalid-argument
  // exception.
  SVYPZBLK_ATTRSET GetAttrSet(int i) const { return m_attrSw.GetAt(i); }
  void SetAttrSet(int i, SVYPZBLK_ATTRSET rec) { m_attrSw.SetAt(i, rec); }
  SVYPZBLK_POINT GetPoint(int i) const { return m_pointSw.GetAt(i); }
  void SetPoint(int i, SVYPZBLK_POINT rec) { m_pointSw.SetAt(i, rec); }
  int GetAttrSetCnt() const { return (int)m_attrSw.GetSize(); }
  int GetPointCnt() const { return (int)m_pointSw.GetSize(); }

  // The switch of a key; 1 when the table does not hold it.
  unsigned char GetAttrSetSw(int nKey) const;
  unsigned char GetPointSw(int nKey) const;
  // 1, or 0 (nothing added) when the key is not there.
  int SetAttrSetSw(int nKey, unsigned char bSw);
  int SetPointSw(int nKey, unsigned char bSw);
  // By the set's name in the system conditions of the host's current binder: 1 when the
  // host has part system data for its binder (whether a switch changed or not), else 0.
  int SetAttrSetSw(LPCSTR lpszSetName, unsigned char bSw);
  int IsDspBkgndMode(int nKey) const { return GetAttrSetSw(nKey) == 2 ? 1 : 0; }
  // The combining rule: a current switch that is not 0 becomes 0 or 2 when the next
  // one is; a next 1, and a current 0, leave it.
  static void ChangeSw(unsigned char& bCur, unsigned char bNext);

  // ---- display
  unsigned char GetDispMode() const { return m_bDispMode; }
  // The fixed attributes; the display mode becomes 16.
  void SetFixAttr(unsigned short wColor, unsigned char bStyle, unsigned short wPaintColor, unsigned char bPaintPattern);
  unsigned short GetFixColor() const { return m_wFixColor; }
  unsigned char GetFixStyle() const { return m_bFixStyle; }
  unsigned short GetFixPaintColor() const { return m_wFixPaintColor; }
  unsigned char GetFixPaintPattern() const { return m_bFixPaintPattern; }
  unsigned char GetPaintMode() const { return m_bPaintMode; }
  void SetPaintMode(unsigned char b) { m_bPaintMode = b; }
  // The display mode as the document's survey data sets it for a pass (1, 2, 3).
  void SetDispMode(unsigned char b) { m_bDispMode = b; }
  // Through the referenced system conditions when set.
  int GetPaintSw() const;
  void SetPaintSw(int n) { m_nPaintSw = n; }
  unsigned char GetBkcolNo() const;
  void SetBkcolNo(unsigned char b) { m_bBkcolNo = b; }
  int IsZahyouDispSel() const;
  void SetZahyouSel(int n) { m_nZahyouSel = n; }
  unsigned char GetStrDraw() const { return m_bStrDraw; }
  void SetStrDraw(unsigned char b) { m_bStrDraw = b; }
  int IsDspListOnly() const { return m_nDspListOnly; }
  void SetDspListOnly(int n) { m_nDspListOnly = n; }

  // ---- point plots
  const SvyPzJkn_PointSet& GetPointSet() const { return m_pRefPointSet ? *m_pRefPointSet : m_pointSet; }
  // The point set's sizes; with a matrix, as lengths mapped by it.
  double GetPlotSize(const MTRX* pMtrx) const;
  double GetPlotStrSize(const MTRX* pMtrx) const;
  void SetDmyPlotSize(int n) { m_pointSet.SetPlotSize(n); }
  void SetDmyPlotStrSize(int n) { m_pointSet.SetStrSize(n); }

  // ---- references (set when the document's conditions connect)
  void SetRefPointSet(const SvyPzJkn_PointSet* p) { m_pRefPointSet = p; }
  void SetRefSysJkn(const SvyPzSysJkn* p) { m_pRefSysJkn = p; }
  const SvyPzSysJkn* GetRefSysJkn() const { return m_pRefSysJkn; }

 private:
  SvyPzJkn_PointSet m_pointSet;
  const SvyPzJkn_PointSet* m_pRefPointSet = nullptr;
  const SvyPzSysJkn* m_pRefSysJkn = nullptr;
  // A snapshot that no system conditions back starts with the values the system
  // conditions start with, so that everything is drawn and painted.
  int m_nZahyouSel = 0;
  unsigned char m_bBkcolNo = 15;
  int m_nPaintSw = 1;
  unsigned char m_bStrDraw = 1;
  unsigned short m_wFixColor = 65535;
  unsigned char m_bFixStyle = 255;
  unsigned short m_wFixPaintColor = 65535;
  unsigned char m_bFixPaintPattern = 255;
  CArray<SVYPZBLK_ATTRSET> m_attrSw;
  CArray<SVYPZBLK_POINT> m_pointSw;
  unsigned char m_bDispMode = 3;
  unsigned char m_bPaintMode = 1;
  int m_nDspListOnly = 0;
};
