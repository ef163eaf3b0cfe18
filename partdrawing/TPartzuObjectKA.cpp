/*
 * Draws a parcel in two steps, the boundary with its paint and then the name with its attribute
 * lines below. The boundary polygon answers for visibility, distance, polygon test and snap, under
 * conditions stripped of the parcel's extra data. While drawing, the draw mode and the text
 * positions are changed for a moment and put back, so the stored parcel keeps its places.
 */
#include "partdrawing/TPartzuObjectKA.h"

#include <algorithm>

#include "dem/DemDrawData.h"
#include "partdrawing/PARTPRINTJKN.h"
#include "partdrawing/PzDrawValues.h"
#include "partdrawing/SVYPZJKN.h"
#include "partdrawing/SvyPzJkn_AttrSet.h"
#include "win32/Mbcs.h"

int TPartzuObjectKA::IsDraw(const JKN& jkn) const { return m_poly.IsDraw(Plain(jkn)); }

int TPartzuObjectKA::GetDst(const JKN& jkn, const PT& pt, double& r, double* pDst) const {
  return IsDraw(jkn) && m_poly.GetDst(Plain(jkn), pt, r, pDst) ? 1 : 0;
}

int TPartzuObjectKA::IsIn(const JKN& jkn, const POLY& poly, int bCrs) const {
  return IsDraw(jkn) && m_poly.IsIn(Plain(jkn), poly, bCrs) ? 1 : 0;
}

void TPartzuObjectKA::Snap(const JKN& jkn, DemSnapData& snap) const {
  if (IsDraw(jkn)) m_poly.Snap(Plain(jkn), snap);
}

namespace {

// characters, a double-byte one counting once
int CharCount(const CString& s) {
  int n = 0;
  // A lead byte takes its trail byte with it: one double-byte character followed by one letter
  // counts 2. A lead byte at the very end counts as one character.
  for (int i = 0; i < s.GetLength(); ++i, ++n)
    if (IsDBCSLeadByte((BYTE)s[i]) && i + 1 < s.GetLength()) ++i;
  return n;
}

}  // namespace

void TPartzuObjectKA::Draw(const JKN& jkn, DemDrawData* pDD, BYTE bSw, int nSel) {
  if (!pDD || !jkn.pJkn) return;
  DrawKaPoly(jkn, pDD, bSw, nSel);
  if ((pDD->GetDrawMode() & PZDRAW_PRINT) && !PzPartPrintJkn.flgDrawKaName) return;
  DrawKaName(jkn, pDD, bSw, nSel);
}

void TPartzuObjectKA::DrawKaPoly(const JKN& jkn, DemDrawData* pDD, BYTE bSw, int nSel) {
  if (jkn.nExType != OBJ_KA || !jkn.pExData) return;
  PAINTJKN paint;
  paint.nSw = jkn.pJkn->GetAttrSetSw(m_wPaintAttrSet);
  paint.bPaintPattern = m_bPaintPattern;
  paint.wPaintColor = m_wPaintColor;
  JKN j;
  j.pJkn = jkn.pJkn;
  j.nJknFlag = jkn.nJknFlag;
  // The polygon reads the extra data as paint only when the kind matches its own type. The paint
  // lives on this stack frame, so it is good for this call alone.
  j.nExType = m_poly.Type();
  j.pExData = &paint;
  const DWORD mode = pDD->GetDrawMode();
  if (paint.nSw == 2) pDD->SetDrawMode(mode | PZDRAW_KABKGND);
  m_poly.Draw(j, pDD, bSw, nSel);
  // Restoring the saved mode keeps the background bit from reaching figures drawn later.
  pDD->SetDrawMode(mode);
}

void TPartzuObjectKA::DrawKaName(const JKN& jkn, DemDrawData* pDD, BYTE bSw, int nSel) {
  JKN lineJkn;
  lineJkn.pJkn = jkn.pJkn;
  // A flag of 0 would make every line visible, so 1 is set to let the switches decide which
  // attribute lines show.
  lineJkn.nJknFlag = 1;
  int shown[8], n = 0, maxLen = 0;
  for (int i = 0; i < 8; ++i) {
    const CString& t = m_zok[i].m_str.GetText();
    if (t.IsEmpty() || !m_zok[i].IsDraw(lineJkn)) continue;
    shown[n++] = i;
    maxLen = std::max(maxLen, CharCount(t));
  }
  const EXDATA* ex = jkn.nExType == OBJ_KA ? static_cast<const EXDATA*>(jkn.pExData) : nullptr;
  double h = m_name.m_str.GetHeight();
  if (auto* lines = ex ? dynamic_cast<const SvyPzJkn_LineSet*>(ex->pKsnAttrSet) : nullptr) {
    h = lines->GetStrSize();
    // This height is written into the name and stays there after the draw, unlike its position.
    m_name.m_str.SetHeight(h);
  }
  if (!AdjustStrSize(pDD, h)) return;
  // From here h is a device length, as the stacking below works in device coordinates.
  h = pDD->M2().D(h);
  const PT home = m_name.m_str.GetPt();

  if (V3DViewDrawing) {
    // the mean height of the vertices that have one; arc markers carry none
    double sum = 0;
    int cnt = 0;
    const POLY& p = m_poly.m_poly;
    for (int i = 0; i < p.GetNum(); ++i) {
      // Arc markers are not real vertices and 1e-16 stands for no height; counting either would
      // distort the mean.
      if (p[i].x == POLY_ARC_MARK || p[i].z == 1e-16) continue;
      sum += p[i].z;
      ++cnt;
    }
    PT lifted = home;
    if (cnt) lifted.z = sum / cnt;
    m_name.m_str.SetPt(lifted);
    m_name.Draw(jkn, pDD, bSw, nSel);
    m_name.m_str.SetPt(home);
    return;
  }
  if (n == 0) {
    m_name.Draw(jkn, pDD, bSw, nSel);
    return;
  }
  const MTRX& v = pDD->V();
  const MTRX back = ~v;
  PT d = v.XY(home);
  // The name moves by half the height of the lines so that the block stays centred. Two lines with
  // h 10 put the name at y - 10 and the lines at y and y + 10.
  d.y -= n * h * 0.5;
  PT moved = back.XY(d);
  moved.z = home.z;
  m_name.m_str.SetPt(moved);
  JKN nameJkn;
  nameJkn.pJkn = jkn.pJkn;
  nameJkn.nJknFlag = jkn.nJknFlag;
  m_name.Draw(nameJkn, pDD, bSw, nSel);
  JKN zokJkn = jkn;
  zokJkn.nJknFlag = 1;
  // All lines start at one x, set by the longest: 8 characters with h 10 start 20 units left of
  // the name's point.
  const double x = d.x - maxLen * h * 0.25;
  for (int k = 0; k < n; ++k) {
    TPartzuObjectSTR& line = m_zok[shown[k]];
    const PT keep = line.m_str.GetPt();
    d.y += h;
    line.m_str.SetPt(back.XY(PT(x, d.y)));
    line.Draw(zokJkn, pDD, bSw, nSel);
    // The position is put back at once, otherwise the line would drift further with each redraw.
    line.m_str.SetPt(keep);
  }
  m_name.m_str.SetPt(home);
}
