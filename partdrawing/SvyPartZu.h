// The part-drawing builder: part programs (and the binder's survey data) open a part, make
// its drawing one primitive at a time and close it. Every primitive becomes a drawing
// element of the document's model and, by the builder's output mode, a drawing object of
// the binder's part-drawing store (modes 0 and 1), a measure of the extent the builder
// collects (mode 1), or an element of a sheet (mode 2). Parcels are drawn from the parcel
// database under the document's conditions (SvyPartZuKakuti.cpp).
//
// Calling order: construct; optionally _SetAreaNo; for each part PartStart, make operations,
// PartEnd; destroy (which ends a part left open with PartEnd(1)). Colours, styles and widths
// are given in that order; 255 as a width, style or mark means none: the element gets 0, the
// stored object keeps 255. The no-store flag keeps a primitive out of the store (the
// collector still gets it).
#pragma once
#include <memory>
#include <vector>

#include "geometry/ARC.h"
#include "geometry/CRCL.h"
#include "geometry/Clothoid.h"
#include "geometry/MTRX.h"
#include "geometry/POLY.h"
#include "geometry/RECTX.h"
#include "mfc/CString.h"
#include "partdrawing/SvyZuMaker.h"
#include "suite/GENESTR.h"

class CSvyKkArc;
class CVSvyPartDocument;
class DEMDIVISION;
class DEMELM;
class SVYPZJKN;
class SvyKkData;
class SvyPzDocJkn;
class SvyTuf;
class TSvyPartzuDB;
struct JMENJKN;
struct SVY_KKDB_ZOKUSEI;
struct ZokStrKA;

// Plot output values of the sheets, process-wide: label height (labels only above 0), plot
// symbol size (symbols only above 0), hollow symbols. Every builder made in mode 2 reads
// them anew from the form-output conditions (suite/OutPutJyoken.h), with PlotStyleName.
extern double PlotTextSize;
extern double PlotMarkSize;
extern int PlotHollowSw;

// The label of a survey point by label mode: 0 "number", 1 "name", 2 "number:name",
// 3 "name:number", any other " ".
CString MakeZaLabelText(const SvyZaRec& rec, int nMode);

// the output modes
#define SVYPARTZU_STORE 0
#define SVYPARTZU_EXTENT 1
#define SVYPARTZU_SHEET 2

class SvyPartZu : public SvyZuMaker {
 public:
  explicit SvyPartZu(CVSvyPartDocument* pDoc);
  // mode 0 or 1 (store, store and extent) or 2 (sheet, from the six sheet values of SvyTuf)
  SvyPartZu(CVSvyPartDocument* pDoc, WORD wMode, int nSheetNo, double dScale, double dAngle, double* pOrigin,
            MTRX* pMtrx, CString strName);
  ~SvyPartZu() override;

  SvyTuf* GetSvyTuf() const { return m_pTuf.get(); }
  WORD GetMode() const { return m_wMode; }
  DWORD GetOpenPart() const { return m_dwPart; }
  // the document's part-drawing conditions; null without survey data
  SvyPzDocJkn* PzDocJkn() const;
  SVYPZJKN* GetPartZuJkn() const;

  // ---- parts and points on screen and in the store
  void PartStart(DWORD dwPart);
  void PartEnd(int bRedraw);
  void DrawPart(DWORD dwPart, int nFlag);
  void DrawZahyou(DWORD dwAddr, int nFlag);
  void ActivePart(DWORD dwPart, int nFlag);
  void ActiveZahyou(DWORD dwAddr, int nFlag);
  void RemovePart(DWORD dwPart, int bErase);
  void TrashPart(DWORD dwPart, int bErase);
  void RemoveZahyou(DWORD dwAddr, int bErase);
  void TrashZahyou(DWORD dwAddr, int bErase);
  DWORD GetZahyouCode(DWORD dwAddr) const;
  void SetZahyouCode(DWORD dwAddr, DWORD dwCode);
  // The part's stored extent through the area's matrix, as an axis-parallel rectangle; 0
  // (rectangle unchanged) without the matrix or the extent.
  static int GetPartPRect(CVDocument* pDoc, WORD wArea, DWORD dwPart, RECTX& rect);
  static int GetUPMtrx(CVDocument* pDoc, WORD wArea, MTRX& mtrx);
  void RectCntUp(int n);
  DWORD PartElmno(DWORD) const { return 0xFFFFFFFF; }
  DWORD ZahyouElmno(DWORD) const { return 0xFFFFFFFF; }

  // ---- primitives of the open part
  void MakePartPt(WORD wSet, const PT& p, WORD wColor, BYTE bMark, BYTE bWidth, int bNoStore);
  void MakeGpsten(WORD wSet, const PT& p, LPCSTR lpszNo, LPCSTR lpszName, WORD wColor, BYTE bMark, BYTE bWidth,
                  int bNoStore);
  void MakePartLn(WORD wSet, const PT& p1, const PT& p2, WORD wColor, BYTE bStyle, BYTE bWidth, int bNoStore);
  void MakePartArc(WORD wSet, const PT& p1, const PT& p2, double& r, int nDir, WORD wColor, BYTE bStyle, BYTE bWidth,
                   int bNoStore);
  void MakePartCrcl(WORD wSet, const PT& cp, double& r, WORD wColor, BYTE bStyle, BYTE bWidth, int bNoStore);
  void MakePartCro(WORD wSet, const Clothoid& clo, WORD wColor, BYTE bStyle, BYTE bWidth, int bNoStore);
  void MakePartCro(WORD wSet, const POLY& poly, WORD wColor, BYTE bStyle, BYTE bWidth, int bNoStore);
  void MakePartPly(WORD wSet, const POLY& poly, WORD wColor, BYTE bStyle, BYTE bWidth, int bNoStore);
  void MakePartPgn(WORD wSet, const POLY& poly, WORD wColor, BYTE bStyle, BYTE bWidth, int bNoStore);
  void MakePartStr(WORD wSet, const GENESTR& str, WORD wColor, int bNoStore);
  // survey points (owner: the point's address)
  void MakeZahyou(DWORD dwAddr, int bNoStore);
  void MakeZahyouPlot(DWORD dwAddr, int bNoStore);
  // parcels: the outline, an identification label (bIdLabel), the parcel object with its
  // number and attribute lines, and the triangle lines (in mode 2 only with bT3)
  void MakeKakuti(ULONG ulPart, int bIdLabel, int bT3, unsigned char bUnused, int bNoStore, ZokStrKA* pZok);
  void MakeKakutiPlot(ULONG ulPart, int bIdLabel, int bT3, unsigned char bUnused, int bNoStore, ZokStrKA* pZok);
  void MakeKakutiPlot(SvyKkData* pRec, int bIdLabel, int bT3, unsigned char bUnused, int bNoStore, ZokStrKA* pZok);

  // the stamp every make operation puts on its element
  void SetElmData(DEMELM* pElm, unsigned long ulOwner, unsigned char bWidth, unsigned char bStyle);

  // ---- parts of the parcel drawing, open for the part programs
  // the outline of a parcel; FALSE when a boundary point has no position or the outline
  // does not fit a polygon
  BOOL MakeKakutiPoly(const SvyKkData& rec, POLY& poly, int& bClosed);
  BOOL MakeKakutiPlotPoly(const SvyKkData& rec, POLY& poly, int& bClosed);
  void MakeKakutiSanLn(WORD wMode, SvyPzDocJkn* pJkn, unsigned char bLabelKind, const SvyKkData& rec, WORD wSet,
                       BYTE bWidth, BYTE bStyle, WORD wColor, WORD wStrColor, double dStrSize, int bNoStore,
                       int bLabel);
  // the attribute choice of the blocks "境界線", "三斜線" and "面塗り潰し" for a parcel
  void GetKakutiLineAttr(const SvyKkData& rec, WORD& wSet, BYTE& bStyle, BYTE& bWidth, WORD& wColor, WORD& wStrColor,
                         CString& strRef, CString& strRec);
  void GetKakutiSanLnAttr(const SvyKkData& rec, WORD& wSet, BYTE& bStyle, BYTE& bWidth, WORD& wColor, WORD& wStrColor,
                          CString& strRef, CString& strRec);
  void GetKakutiPaintAttr(const SvyKkData& rec, WORD& wSet, BYTE& bPattern, WORD& wColor);
  static PT GetPolyLabelPoint(const POLY& poly);
  int HasKkPointsXY(const SvyKkData& rec) const;
  int HasT3PointsXY(const SvyKkData& rec) const;
  // the area conditions of the document's print conditions
  JMENJKN GetMenJkn() const;

 private:
  enum ElmKind { EK_POINT, EK_TEXT, EK_OTHER };
  // step 4 of every primitive: the store call (modes 0 and 1), the extent or the sheet
  template <class StoreCall>
  void Emit(DEMELM& elm, ElmKind kind, int bNoStore, StoreCall store);
  TSvyPartzuDB* Store() const;
  void MakePoly(WORD wSet, const POLY& poly, int bClosed, WORD wColor, BYTE bStyle, BYTE bWidth, int bNoStore);
  void ZaLabel(const SvyZaRec& rec, double dSize, const PT& at, BYTE bOrder, int bToSheet);
  int LabelMode() const;
  void DrawKakuti(SvyKkData& rec, DWORD dwStorePart, int bIdLabel, int bT3, int bNoStore, ZokStrKA* pZok, int bPlot);
  BOOL KakutiPoly(const SvyKkData& rec, POLY& poly, int& bClosed, int bPlot);
  void GetAttr(int nBlock, const SvyKkData& rec, WORD& wSet, BYTE& bStyle, BYTE& bWidth, WORD& wColor, WORD& wStrColor,
               CString& strRef, CString& strRec, BYTE* pPattern);
  void FillZokStr(const SVY_KKDB_ZOKUSEI& z, const SvyKkData& rec, const int* pItems, int nDecimal, int nRule,
                  ZokStrKA& zok);

  // the position of a point (FALSE without one), from the positions read for the parcel
  // being drawn when it is among them
  BOOL PointPos(DWORD dwAddr, PT& pt) const;
  void ReadParcelPoints(const SvyKkData& rec);

  std::unique_ptr<DEMDIVISION> m_pDiv;
  // the points of the parcel being drawn, ascending, and their positions (PT::None() without one)
  std::vector<DWORD> m_parcelAddr;
  std::vector<PT> m_parcelPos;
  std::unique_ptr<SvyTuf> m_pTuf;
  WORD m_wMode = 0;
};
