// The binder's store of part drawings: the drawing objects of every part and coordinate
// point, made by the part programs through the builder and drawn, measured, hit-tested and
// snapped by the documents under the switches of their drawing pass. Parts are found by
// number, points by address and, for a view, through a grid of their positions. The binder
// survey data makes one for itself when its database has loaded.
#pragma once
#include <memory>
#include <vector>

#include "geometry/ARC.h"
#include "geometry/CRCL.h"
#include "geometry/Clothoid.h"
#include "geometry/LN.h"
#include "geometry/MTRX.h"
#include "geometry/POLY.h"
#include "geometry/RECTX.h"
#include "mfc/CDWordArray.h"
#include "mfc/CString.h"
#include "suite/GENESTR.h"
#include "win32/WinTypes.h"

class CSvyZaDB;
class DemDrawData;
class DemSnapData;
class SVYPZJKN;
class SvyPzJkn_Attr;
class SvyPzJkn_AttrSet;
class SvyZaRec;
class TFlatTbl32;
class TPartAreaIndex;
class TPartzuObject;
class TPartzuObjectSet;
class TPartzuObjectZA;
class TZahyouMap;
class TrelkSvySysData;
class VDocPrintData;

// the eight attribute lines of a parcel
struct ZokStrKA {
  CString str[8];
};

// Asked for each translucent parcel paint while printing (the polygon on the paper); 0 stops.
typedef int (*PFN_PZALPHAPAINT)(VDocPrintData* pPrintData, long lData, const POLY& poly);

class TSvyPartzuDB {
 public:
  explicit TSvyPartzuDB(TrelkSvySysData* pSysData);
  TSvyPartzuDB(const TSvyPartzuDB&) = delete;
  TSvyPartzuDB& operator=(const TSvyPartzuDB&) = delete;
  virtual ~TSvyPartzuDB();

  TrelkSvySysData* GetSysData() const { return m_pSysData; }

  // ---- contents (each append makes the part's set when it has none)
  void AppendPt(DWORD dwPart, WORD wAttrSet, const PT& pt, BYTE bMark, BYTE bWidth, WORD wColor);
  void AppendLn(DWORD dwPart, WORD wAttrSet, const LN& ln, BYTE bWidth, BYTE bStyle, WORD wColor);
  void AppendArc(DWORD dwPart, WORD wAttrSet, const ARC& arc, BYTE bWidth, BYTE bStyle, WORD wColor);
  void AppendCrcl(DWORD dwPart, WORD wAttrSet, const CRCL& crcl, BYTE bWidth, BYTE bStyle, WORD wColor);
  void AppendClo(DWORD dwPart, WORD wAttrSet, const Clothoid& clo, BYTE bWidth, BYTE bStyle, WORD wColor);
  void AppendPoly(DWORD dwPart, WORD wAttrSet, const POLY& poly, int bClosed, BYTE bWidth, BYTE bStyle, WORD wColor);
  void AppendStr(DWORD dwPart, WORD wAttrSet, const GENESTR& str, WORD wColor);
  void AppendGp(DWORD dwPart, WORD wAttrSet, const PT& pt, BYTE bMark, LPCSTR lpszNo, LPCSTR lpszName, BYTE bWidth,
                WORD wColor);
  void AppendKa(DWORD dwPart, WORD wAttrSet, const POLY& poly, int bClosed, BYTE bWidth, BYTE bStyle, WORD wColor,
                WORD wStrColor, DWORD dwA, const GENESTR& name, const ZokStrKA& zok, DWORD dwB, WORD wPaintAttrSet,
                BYTE bPaintPattern, WORD wPaintColor);
  void EmptyPart(DWORD dwPart);
  void EmptyZa(DWORD dwAddr);

  TPartzuObjectSet* GetPartzuObjectSet(DWORD dwPart) const;
  // the stored extent of the part; null without objects
  RECTX* GetPartArea(DWORD dwPart) const;
  int GetZaRec(DWORD dwAddr, SvyZaRec& rec) const;
  // Files the point in the grid at its position.
  void UpdateZa(DWORD dwAddr);
  GENESTR* GetEditZaData(DWORD dwAddr) const;
  void SetEditZaData(DWORD dwAddr, const GENESTR& str);

  // ---- drawing: BeginDraw, any DrawPart and DrawZa, EndDraw, with one draw data
  int BeginDraw(DemDrawData* pDD, int nJknFlag);
  void DrawPart(DWORD dwPart, SVYPZJKN* pJkn, int nSel);
  void DrawPart(const CDWordArray& parts, SVYPZJKN* pJkn, int nSel);
  void DrawPart(SVYPZJKN* pJkn, int nMode);
  // 0xFFFFFFFF draws every point in view
  void DrawZa(DWORD dwAddr, SVYPZJKN* pJkn, BYTE bSw, int nSel);
  void EndDraw();
  // The translucent parcel paints of a part for printing; 0 when the callback stopped it.
  int DrawAlphaPaint(DWORD dwPart, VDocPrintData* pPrintData, PFN_PZALPHAPAINT pfn, long lData, const MTRX& mtrx,
                     SVYPZJKN* pJkn);

  // ---- visibility, search and snap
  int IsDrawPart(DWORD dwPart, SVYPZJKN* pJkn, int* pSel);
  int IsDrawPartDetails(DWORD dwPart, SVYPZJKN* pJkn, int* pSel);
  // the switch the point is drawn with, 0 when it is not
  int IsDrawZa(DWORD dwAddr, SVYPZJKN* pJkn, int* pSel);
  int GetPartArea(DWORD dwPart, SVYPZJKN* pJkn, RECTX* pRect);
  int GetPartDst(DWORD dwPart, const PT& pt, double& r, SVYPZJKN* pJkn, double* pDst);
  int IsInPart(DWORD dwPart, const POLY& poly, int bCrs, SVYPZJKN* pJkn, int bKa);
  void SnapPart(DWORD dwPart, DemSnapData& snap, SVYPZJKN* pJkn);
  void SnapZa(DWORD dwAddr, DemSnapData& snap, SVYPZJKN* pJkn);

  // The parts whose stored extent may meet the rectangle (and with bTexts every part that
  // holds a text), in no order; FALSE when the index cannot answer and every part must be
  // walked.
  BOOL QueryParts(const RECTX& r, BOOL bTexts, std::vector<DWORD>& out);

  TFlatTbl32* GetPartTbl() const { return m_pPartTbl.get(); }
  TZahyouMap* GetZahyouMap() const { return m_pZahyouMap.get(); }
  DemDrawData* GetDrawData() const { return m_pDrawData; }

 private:
  TPartzuObjectSet* PartSet(DWORD dwPart);
  void Append(DWORD dwPart, TPartzuObject* pObj);
  void _DrawZaData(TPartzuObjectZA* pObj, DWORD dwAddr, SvyZaRec& rec, BYTE bSw, int nSel, SVYPZJKN* pJkn, void* pZaEx);
  // by the point's codes, with the attribute's records of the document's point blocks
  void _DrawZaFromKind(SvyPzJkn_Attr* pAttr, TPartzuObjectZA* pObj, DWORD dwAddr, SvyZaRec& rec, int nSel,
                       SVYPZJKN* pJkn, void* pZaEx);
  static SvyPzJkn_AttrSet* KsnAttrSet();

  std::unique_ptr<TFlatTbl32> m_pPartTbl;
  std::unique_ptr<TZahyouMap> m_pZahyouMap;
  std::unique_ptr<TPartAreaIndex> m_pAreaIndex;
  DemDrawData* m_pDrawData = nullptr;
  TrelkSvySysData* m_pSysData;
  int m_nJknFlag = 0;
  std::unique_ptr<CSvyZaDB> m_pZaDB;

  // the text styles and background colour BeginDraw replaced, for EndDraw to put back
  struct SAVEDTEXT {
    BOOL bSaved = FALSE;
    BOOL bBold = FALSE, bOpenface = FALSE, bOpaque = FALSE;
    COLORREF crBk = 0;
  } m_saved;
};
