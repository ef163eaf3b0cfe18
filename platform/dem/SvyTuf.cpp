/*
 * Collects drawing elements in one of two ways. The measuring calls widen a shared extent that
 * starts empty, while the appending calls flatten each element into one plain record and push it
 * onto a list in call order. The records hold copied values and no pointer to the element. The
 * constructor with sheet values also fixes the drawing-to-sheet matrix, which neither kind of call
 * changes or applies.
 */
#include "dem/SvyTuf.h"

#include <cmath>

SvyTuf::SvyTuf() : m_rect(RECTX::Empty()) {}

SvyTuf::SvyTuf(int nSheetNo, double dScale, double dAngle, double* pOrigin, MTRX* pMtrx, CString strName)
    : m_bSheet(TRUE), m_nSheetNo(nSheetNo), m_strName(strName), m_rect(RECTX::Empty()) {
  if (pMtrx) {
    m_mtrx = *pMtrx;
    return;
  }
  // The negated test also catches NaN, which a plain "<= 0" would let through into the division
  // below.
  if (!(dScale > 0.0)) dScale = 1.0;
  // The origin has to reach (0, 0) before the turn and the zoom, which would otherwise carry it
  // away from there. With dScale 250 the factor is 4, so a point 3 m from the origin lands 12 mm
  // from it.
  if (pOrigin) m_mtrx.Move(-pOrigin[0], -pOrigin[1]);
  m_mtrx.Axis();
  m_mtrx.Turn(dAngle);
  m_mtrx.Zoom(1000.0 / dScale);
}

void SvyTuf::MinMaxPut(DEMELM* pElm) {
  if (!pElm) return;
  RECTX r = pElm->GetRect();
  if (!r.IsEmpty()) m_rect |= r;
}

// A text is measured by the square about its base point that holds its cell at every angle
// and placement: half a height per byte along the line, one height across it.
void SvyTuf::MinMaxPutMoji(DEMELM* pElm) {
  if (!pElm || pElm->GetElmKind() != DELM_KIND_STR) return;
  const DEM_STRDATA& s = static_cast<DELM_STR*>(pElm)->GetStr();
  const double h = std::fabs(s.dSize), w = h * std::fabs(s.dRatio) * 0.5 * s.text.GetLength();
  // The diagonal is the farthest a corner of the cell can lie from a base point inside it or on
  // its edge. Size 4, ratio 0.75 and 2 bytes give w = 3, h = 4 and d = 5.
  const double d = std::hypot(w, h);
  if (!std::isfinite(d)) return;
  m_rect |= RECTX(s.pt.x - d, s.pt.y - d, s.pt.x + d, s.pt.y + d);
}

void SvyTuf::Append(DEMELM* pElm) {
  if (!pElm) return;
  SvyTufElm e;
  e.bKind = pElm->GetElmKind();
  e.wPen = pElm->GetPen();
  e.bWidth = pElm->GetLnWidth();
  e.bStyle = pElm->GetLnStyle();
  e.bOrder = pElm->GetOrder();
  e.bArea = pElm->GetArea();
  e.ulOwner = pElm->GetOwner();
  e.bHojo = pElm->IsHojoSw();
  switch (e.bKind) {
    case DELM_KIND_PT: {
      auto* p = static_cast<DELM_PT*>(pElm);
      e.pt = p->GetPt();
      e.bPtMode = p->GetPtMode();
      e.dValue = p->GetPtSize();
      break;
    }
    case DELM_KIND_LN: {
      LN ln = static_cast<DELM_LN*>(pElm)->GetLn();
      e.pt = ln.sp;
      e.pt2 = ln.ep;
      break;
    }
    case DELM_KIND_ARC: {
      ARC3 a = static_cast<DELM_ARC*>(pElm)->GetArc();
      e.pt = a.P1();
      e.pt2 = a.P2();
      e.pt3 = a.P3();
      break;
    }
    case DELM_KIND_CRL: {
      CRCL c = static_cast<DELM_CRL*>(pElm)->GetCrcl();
      e.pt = c.cp;
      e.dValue = c.r;
      break;
    }
    case DELM_KIND_CLOTHOID: e.clo = static_cast<DELM_CLOTHOID*>(pElm)->GetClothoid(); break;
    case DELM_KIND_PLN: {
      auto* p = static_cast<DELM_PLN*>(pElm);
      e.poly = p->GetPoly();
      e.bClosed = p->IsPolygon();
      break;
    }
    case DELM_KIND_STR: e.str = static_cast<DELM_STR*>(pElm)->GetStr(); break;
    // Leaves before the push, so an unlisted kind adds no half-filled record.
    default: return;
  }
  m_elms.push_back(std::move(e));
}

void SvyTuf::AppendSym(DELM_SYM* pSym) {
  if (!pSym) return;
  SvyTufElm e;
  e.bKind = DELM_KIND_SYM;
  e.wPen = pSym->GetPen();
  e.bWidth = pSym->GetLnWidth();
  e.bStyle = pSym->GetLnStyle();
  e.bOrder = pSym->GetOrder();
  e.bArea = pSym->GetArea();
  e.ulOwner = pSym->GetOwner();
  e.bHojo = pSym->IsHojoSw();
  e.pt = pSym->GetPt();
  e.dValue = pSym->GetScale();
  e.ulPartsNo = pSym->GetPartsNo();
  e.bHollow = pSym->IsHollow();
  m_elms.push_back(std::move(e));
}
