// The element collector of the survey sheets. Made by default it measures: every element
// it is given widens the extent it collects (MinMaxPut, texts MinMaxPutMoji by a square about
// the base point that holds the text at any angle and placement). Made with the
// six sheet values it is a sheet: it keeps a copy of every element it is given (Append,
// symbols AppendSym), in order, for the sheet's page to be laid out from, with the matrix
// from drawing units to sheet millimetres (UPMtrx).
//
// The six sheet values:
//   nSheetNo   the number of the sheet in its form (kept, not read)
//   dScale     the scale denominator of the drawing on the sheet (500: 1 m is 2 mm); 0 or
//              less means 1
//   dAngle     the turn of the drawing on the sheet, radians
//   pOrigin    two doubles, the drawing point (x north, y east) that lands on the sheet's
//              origin; null: (0, 0)
//   pMtrx      when given, the matrix from drawing to sheet units itself; the three values
//              before it are then not used
//   strName    the sheet's name (kept)
// Without pMtrx the matrix moves the origin point to (0, 0), exchanges the survey axes
// (north becomes up), turns by the angle and scales by 1000 / dScale.
#pragma once
#include <vector>

#include "dem/DEMELM.h"
#include "dem/DemTypes.h"
#include "geometry/MTRX.h"
#include "geometry/RECTX.h"
#include "mfc/CString.h"

// A copy of what one element was when it was handed to the sheet.
struct SvyTufElm {
  BYTE bKind = 0;  // DELM_KIND_…
  WORD wPen = 0;
  BYTE bWidth = 0, bStyle = 0, bOrder = 0, bArea = 0;
  ULONG ulOwner = 0;
  BOOL bHojo = FALSE;
  PT pt;                // point, symbol base, circle centre, line start
  PT pt2, pt3;          // line end; arc's middle and last point (pt is its first)
  double dValue = 0.0;  // point size, circle radius, symbol scale
  BYTE bPtMode = 0;
  POLY poly;
  BOOL bClosed = FALSE;
  Clothoid clo;
  DEM_STRDATA str;
  ULONG ulPartsNo = DEM_NONE;
  BOOL bHollow = FALSE;
};

class SvyTuf {
 public:
  SvyTuf();
  SvyTuf(int nSheetNo, double dScale, double dAngle, double* pOrigin, MTRX* pMtrx, CString strName);
  SvyTuf(const SvyTuf&) = delete;
  SvyTuf& operator=(const SvyTuf&) = delete;
  virtual ~SvyTuf() = default;

  BOOL IsSheet() const { return m_bSheet; }
  int GetSheetNo() const { return m_nSheetNo; }
  const CString& GetName() const { return m_strName; }

  // ---- extent
  void MinMaxPut(DEMELM* pElm);
  void MinMaxPutMoji(DEMELM* pElm);
  // the collected extent; Empty() before anything was measured
  const RECTX& GetMinMax() const { return m_rect; }

  // ---- sheet
  // elements of the kinds point, line, arc, circle, clothoid, polyline and text; others
  // (and null) are not taken
  void Append(DEMELM* pElm);
  void AppendSym(DELM_SYM* pSym);
  const std::vector<SvyTufElm>& GetElms() const { return m_elms; }
  // drawing units to sheet millimetres
  MTRX UPMtrx() const { return m_mtrx; }
  // the value a builder passes on (the count of rectangles the sheet is to frame)
  void SaveRect(int n) { m_nSaveRect = n; }
  int GetSaveRect() const { return m_nSaveRect; }

 private:
  BOOL m_bSheet = FALSE;
  int m_nSheetNo = 0;
  CString m_strName;
  MTRX m_mtrx;
  RECTX m_rect;
  std::vector<SvyTufElm> m_elms;
  int m_nSaveRect = 0;
};
