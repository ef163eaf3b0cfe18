/*
 * Decides whether a part's figure shows, packs its pen and fill, and converts text and mark sizes
 * for the device or for print. Derived kinds call BeginFigure first: it runs IsDraw, then
 * SetDrawData, and a result of 0 means they draw nothing. SetDrawData leaves the attributes in the
 * draw data, so the figure has to be drawn before the next call replaces them. The size functions
 * get their matrices from GetMatrices, which uses the active view when no draw data is given.
 */
#include "partdrawing/TPartzuObject.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "dem/DemDrawData.h"
#include "documents/TamrelApi_PzAdjustExSize.h"
#include "frame/PzDispValues.h"
#include "framelib/CVDocView.h"
#include "framelib/Tlk.h"
#include "partdrawing/PARTPRINTJKN.h"
#include "partdrawing/SVYPZJKN.h"

namespace {

// A size rounded to int and decoded; FALSE for a size that is not drawn (mode -1 or 2, or no
// finite number an int can hold).
BOOL DecodeSize(double v, int& n, int& mode) {
  // Rejecting NaN, infinities and values near the int limit first keeps the rounding and the cast
  // below within range.
  if (!std::isfinite(v) || std::fabs(v) > (double)INT_MAX - 1) return FALSE;
  n = (int)std::lround(v);
  // The call receives n by address and may change it, so callers copy n back into their size
  // instead of keeping the rounded input.
  mode = TamrelApi_PzGetAdjustExSize(&n);
  return mode == 0 || mode == 1;
}

}  // namespace

int TPartzuObject::IsDraw(const JKN& jkn) const {
  if (!jkn.pJkn || jkn.pJkn->GetDispMode() == 16 || jkn.nJknFlag == 0) return 1;
  if (m_wAttrSet == 0) return 1;
  // The display mode is a bit mask laid over the switch of the attribute set: mode 1 with switch 2
  // gives 0 and hides the figure, while mode 1 with switch 3 shows it.
  return (jkn.pJkn->GetDispMode() & jkn.pJkn->GetAttrSetSw(m_wAttrSet)) ? 1 : 0;
}

int TPartzuObject::SetDrawData(const JKN& jkn, DemDrawData* pDD, BYTE bSw, int nSel, BYTE bWidth, BYTE bStyle,
                               WORD wColor, BYTE bPaintPattern, WORD wPaintColor) const {
  if (!pDD) return 0;
  const BOOL print = (pDD->GetDrawMode() & PZDRAW_PRINT) != 0;
  // Print output carries no selection; clearing it here also lets the fill below appear, since a
  // selected figure gets pattern 0.
  if (print) nSel = 0;
  if (bSw == 0) return 0;
  const SVYPZJKN* j = jkn.pJkn;
  const bool fixed = j && j->GetDispMode() == 16;
  DEMELMDATA d;

  // 65535 means that no fixed colour is set; such a figure then still takes the background colour
  // under switch 2.
  if (fixed && j->GetFixColor() != 65535) wColor = j->GetFixColor();
  else if (bSw == 2 && j) wColor = j->GetBkcolNo();
  if (wColor == 65535) wColor = 0;
  if (j && !(j->GetPaintMode() & 0x01)) d.ulFlag |= DEMELMDATA_NOLINE;

  int width = bWidth == 255 ? 0 : bWidth;
  if (!print) {
    // emphasis thickens: a sum beyond the pen's five bits stays at the thickest width
    if (PzEmphasiseLn) width = std::min(width + (int)PzEmphasiseLn, 31);
  } else {
    wColor = _GetPrintColor(jkn, wColor);
  }
  int style = bStyle;
  if (fixed && j->GetFixStyle() != 255) style = j->GetFixStyle();
  if (style == 255) style = 0;

  if (j && bPaintPattern != 255 && wPaintColor != 65535) {
    if (fixed) {
      if (j->GetFixPaintColor() != 65535) wPaintColor = j->GetFixPaintColor();
      if (j->GetFixPaintPattern() != 255) bPaintPattern = j->GetFixPaintPattern();
    } else if (bSw == 2) {
      wPaintColor = j->GetBkcolNo();
    }
    // A selected figure loses its fill pattern, but the paint colour below still replaces the line
    // colour.
    const int pattern = (!nSel && (j->GetPaintMode() & 0x02) && j->GetPaintSw()) ? bPaintPattern : 0;
    if (pattern < 32) d.ulFill |= (ULONG)pattern << 16;
    if (wPaintColor < 256) wColor = wPaintColor;
  }
  // Colour sits in the low bits, width from bit 16 and style from bit 21; a value too large for
  // its field becomes 0 so it cannot spill into the next. Colour 3, width 2 and style 1 give
  // 0x220003.
  d.ulPen = (wColor < 256 ? (ULONG)wColor : 0) | (width < 32 ? (ULONG)width << 16 : 0) |
            (style < 32 ? (ULONG)style << 21 : 0);
  pDD->SetDrawAttr(d, 0);
  pDD->SetSelect(nSel);
  return 1;
}

void TPartzuObject::Draw(const JKN&, DemDrawData*, BYTE, int) {}
int TPartzuObject::GetDst(const JKN&, const PT&, double&, double*) const { return 0; }
int TPartzuObject::IsIn(const JKN&, const POLY&, int) const { return 0; }
void TPartzuObject::Snap(const JKN&, DemSnapData&) const {}

int TPartzuObject::BeginFigure(const JKN& jkn, DemDrawData* pDD, BYTE bSw, int nSel, BYTE bWidth, BYTE bStyle,
                               WORD wColor) const {
  // The values 255 and 65535 make SetDrawData skip its fill block, so only pen attributes are set.
  return IsDraw(jkn) && SetDrawData(jkn, pDD, bSw, nSel, bWidth, bStyle, wColor, 255, 65535);
}

WORD TPartzuObject::_GetPrintColor(const JKN& jkn, WORD wColor) {
  if (!PzPartPrintJkn.flgChangeColor) return wColor;
  switch (jkn.nExType) {
    case OBJ_ZA: return PzPartPrintJkn.Color_zstr;
    case OBJ_KA: return PzPartPrintJkn.Color_kstr;
    default: return (jkn.nExType >= 0 && jkn.nExType <= OBJ_CLO) ? PzPartPrintJkn.Color_pln : wColor;
  }
}

BOOL TPartzuObject::GetMatrices(const DemDrawData* pDD, MTRX& m1, MTRX& m2, MTRX& v, BOOL& bPrint) {
  if (pDD) {
    m1 = pDD->M1();
    m2 = pDD->M2();
    v = pDD->V();
    bPrint = (pDD->GetDrawMode() & PZDRAW_PRINT) != 0;
    return TRUE;
  }
  // A search in the active view: its matrix takes the model onto the window, and the part
  // drawings stand in the model's units.
  CVDocView* view = TlkGetActiveView();
  if (!view || !view->GetDocument()) return FALSE;
  m1.Init();
  m2 = view->GetMtrx();
  v = m2;
  bPrint = FALSE;
  return TRUE;
}

int TPartzuObject::AdjustStrSize(const DemDrawData* pDD, double& dHeight) {
  int n, mode;
  if (!DecodeSize(dHeight, n, mode)) return 0;
  dHeight = n;
  MTRX m1, m2, v;
  BOOL print;
  if (!GetMatrices(pDD, m1, m2, v, print)) return 0;
  if (print) {
    dHeight = PzPartPrintJkn.flgDirectSize ? PzPartPrintJkn.StrSize : n * PzPartPrintJkn.StrPointC;
    return 1;
  }
  if (mode == 0 && PzAdjustStr < 10.0) {
    if (PzAdjustStr == 0) return 0;
    // The scaled height is judged in device units: under 6 the text is dropped, and the negated
    // test drops NaN too. Above n it is cut to n, then taken back through m2. With n 20, factor
    // 0.5 and m2 doubling lengths under a neutral m1, s is 20 and the result 10.
    double s = m2.D(m1.D(n * PzAdjustStr));
    if (!(s >= 6.0)) return 0;  // too small to read
    if (s > n) s = n;
    dHeight = (~m2).D(s);
    return 1;
  }
  // Here n counts as a device length, so the text keeps its size on the device whatever the zoom.
  dHeight = (~m2).D(n);
  return 1;
}

int TPartzuObject::AdjustMarkSize(const DemDrawData* pDD, double& dSize, int bCap) {
  int n, mode;
  if (!DecodeSize(dSize, n, mode)) return 0;
  dSize = n;
  MTRX m1, m2, v;
  BOOL print;
  if (!GetMatrices(pDD, m1, m2, v, print)) return 0;
  if (print) {
    dSize = PzPartPrintJkn.flgDirectSize ? m2.D(PzPartPrintJkn.MarkSize) : m2.D(n) * PzPartPrintJkn.StrPointC;
    return 1;
  }
  // With n 10 the cap is the device length of one drawing unit: at 4 device units per drawing unit
  // the mark shrinks to 4, at 20 it stays 10.
  if (mode == 0 && bCap) dSize = std::min(dSize, v.D(n * 0.1));
  return 1;
}
