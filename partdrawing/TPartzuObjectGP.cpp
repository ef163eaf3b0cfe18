/*
 * Draws a GNSS point as a mark of constant device size and, when the point set asks for it, a text
 * label beside it. Draw sets the pen, settles the mark size, draws the mark and then fills m_label
 * from the number and name, so drawing changes the object. Distance, polygon test and snap use the
 * bare point, not the mark or the label.
 */
#include "partdrawing/TPartzuObjectGP.h"

#include <cmath>

#include "dem/DemDrawData.h"
#include "partdrawing/PzDrawValues.h"
#include "partdrawing/SvyPzJkn_Attr.h"
#include "partdrawing/SvyPzJkn_AttrRec.h"
#include "partdrawing/SvyPzJkn_AttrSet.h"
#include "win32/Mbcs.h"

#include "dem/DemFunc.h"
#include "dem/DemSnapData.h"

int TPartzuObjectGP::GetDst(const JKN& jkn, const PT& pt, double& r, double* pDst) const {
  return IsDraw(jkn) && Dem_PtDst(pt, r, m_pt, pDst) ? 1 : 0;
}

int TPartzuObjectGP::IsIn(const JKN& jkn, const POLY& poly, int bCrs) const {
  return IsDraw(jkn) && Dem_PtInPlygn(m_pt, poly, bCrs) ? 1 : 0;
}

void TPartzuObjectGP::Snap(const JKN& jkn, DemSnapData& snap) const {
  if (IsDraw(jkn)) snap.SrchPt(m_pt);
}

void TPartzuObjectGP::Draw(const JKN& jkn, DemDrawData* pDD, BYTE bSw, int nSel) {
  if (!pDD || !BeginFigure(jkn, pDD, bSw, nSel, m_bWidth, m_bRes, m_wColor)) return;
  // The extra data is an untyped pointer, so it is cast only when the pass says it belongs to this
  // kind; otherwise both sizes stay at 10 and no label is drawn.
  const auto* set = jkn.nExType == OBJ_GP ? static_cast<const SvyPzJkn_PointSet*>(jkn.pExData) : nullptr;
  double s = 10.0, str = 10.0;
  if (set) {
    s = set->GetPlotSize();
    str = set->GetStrSize();
  }
  if (!AdjustMarkSize(pDD, s, 1)) return;

  if (V3DViewDrawing) {
    const PT p = pDD->M1().XY(m_pt);
    const RECTX& r = pDD->GetViewRect();
    // In the 3D view only a point inside the view rectangle is drawn, without mark shape or label.
    if (p.x >= r.x1 && p.x <= r.x2 && p.y >= r.y1 && p.y <= r.y2) pDD->DrawPt(p, 255, 0.0, 0.0);
    return;
  }
  const MTRX& v = pDD->V();
  // Shapes are laid out in device coordinates around the mapped point and taken back through the
  // inverse, because the draw data maps what it is given. This keeps the mark's size independent
  // of zoom.
  const MTRX back = ~v;
  const PT c = v.XY(m_pt);
  const double x = c.x, y = c.y;
  auto line = [&](double x1, double y1, double x2, double y2) {
    pDD->DrawLine(LN(back.XY(PT(x1, y1)), back.XY(PT(x2, y2))));
  };
  auto polyline = [&](const PT* pts, int cnt) {
    POLY p((unsigned short)cnt);
    for (int i = 0; i < cnt; ++i) p.Add(back.XY(pts[i]));
    pDD->DrawPolyline(p);
  };
  switch (m_bMark) {
    case 1:
    case 5: {
      // With s 10 the apex lies 6.665 from the point and the base 3.333 on the other side, 11.544
      // wide, which makes an equilateral triangle centred on the point.
      const PT apex(x, y - 0.6665 * s), right(x + 0.5772 * s, y + 0.3333 * s), left(x - 0.5772 * s, y + 0.3333 * s);
      line(apex.x, apex.y, right.x, right.y);
      line(right.x, right.y, left.x, left.y);
      line(left.x, left.y, apex.x, apex.y);
      if (m_bMark == 1) {
        double tx = x, ty = y - 1.333 * s;
        line(apex.x, apex.y, tx, ty);
        // Four steps of a quarter of s to the right, alternating by a fifth of s in y, so the
        // zigzag ends at the height of the mast top, s away from it.
        for (double dy : {0.2, -0.2, 0.2, -0.2}) {
          line(tx, ty, tx + 0.25 * s, ty + dy * s);
          tx += 0.25 * s;
          ty += dy * s;
        }
      }
      break;
    }
    case 2: {
      const double r = s / 2;
      PT star[6];
      for (int i = 0; i < 5; ++i) {
        // 2.5132 radians is about 144 degrees, two fifths of a turn, so each stroke skips a corner
        // and five of them cross into a star.
        const double a = i * 2.5132;
        star[i] = PT(x + r * std::sin(a), y - r * std::cos(a));
      }
      star[5] = star[0];
      polyline(star, 6);
      break;
    }
    case 6: {
      const double h = s / 2;
      const PT sq[5] = {PT(x + h, y - h), PT(x - h, y - h), PT(x - h, y + h), PT(x + h, y + h), PT(x + h, y - h)};
      polyline(sq, 5);
      break;
    }
    default: pDD->DrawCrcl(CRCL(m_pt, back.D(s / 2))); break;
  }

  // the label, when the point set's first record shows numbers and names
  const SvyPzJkn_Attr* attr = set ? set->GetSelectAttr() : nullptr;
  const SvyPzJkn_AttrRec* rec0 = attr ? attr->GetAttrRec(0) : nullptr;
  if (!rec0 || rec0->GetStringRef().Find(SJIS("座標NO名称")) < 0) return;
  const SvyPzJkn_StrSet* ss = set->FindExtStrSet(SJIS("測点表記"));
  if (!ss) return;
  const CString sel = ss->GetSelectStr(0);
  CString label;
  if (sel == SJIS("測点NO(名称)")) label.Format("%s(%s)", (LPCSTR)m_strNo, (LPCSTR)m_strName);
  else if (sel == SJIS("測点NO:名称")) label.Format("%s:%s", (LPCSTR)m_strNo, (LPCSTR)m_strName);
  else if (sel == SJIS("測点名称")) label = m_strName;
  else if (sel == SJIS("測点NO")) label = m_strNo;
  if (label.IsEmpty()) return;
  // The label is anchored half a mark to the left of the point, at the point's own y. The half
  // size is converted from device to model units first.
  m_label.m_str.SetPt(PT(m_pt.x - back.D(s / 2), m_pt.y, 1e-16));
  m_label.m_str.SetText(label);
  m_label.m_str.SetHeight(str);
  m_label.m_str.SetFlag((BYTE)((m_label.m_str.GetFlag() & ~0x04) | 0x08));
  m_label.m_wColor = m_wColor;
  // The label gets the point's own conditions, extra data included, so its visibility is decided
  // under the same pass.
  const JKN copy = jkn;
  m_label.Draw(copy, pDD, bSw, nSel);
}
