/*
 * Shows the cursor's point and the current division as three text fields on a classic dialog bar.
 * The setters turn their arguments into strings at once and ask for a repaint, and DrawPane reads
 * only those strings. When the bar hosts a dialog, the dialog decides the size and the fields are
 * not drawn.
 */
#include "framelib/CVCadPositionBar.h"

#include "dem/DEMDIVISION.h"
#include "gdi/CDC.h"
#include "mfc/CArchive.h"

IMPLEMENT_SERIAL(CVCadPositionBar, CVClassicDialogBar, 1)

namespace {
const int kFieldWidth = 120, kHeight = 22;
}  // namespace

void CVCadPositionBar::SetXY(const PT& pt) {
  if (pt.IsNone()) {
    m_strX.Empty();
    m_strY.Empty();
  } else {
    // Three decimals are kept: an x of 12.3456 shows as "X 12.346".
    m_strX.Format("X %.3f", pt.x);
    m_strY.Format("Y %.3f", pt.y);
  }
  if (GetSafeHwnd()) Invalidate();
}

void CVCadPositionBar::SetDivision(DEMDIVISION* pDivision) {
  // Number and name are copied into text, so the bar keeps no pointer to the division; a later
  // change of name shows only after another call.
  if (pDivision) m_strDivision.Format("%lu %s", (unsigned long)pDivision->GetNo(), (LPCTSTR)pDivision->GetName());
  else m_strDivision.Empty();
  if (GetSafeHwnd()) Invalidate();
}

CSize CVCadPositionBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
  if (m_pChild) return CVClassicDialogBar::CalcFixedLayout(bStretch, bHorz);
  CRect in = GetInnerBorders();
  // Three fields of 120 x 22 make 360 x 22 in a row and 120 x 66 in a column, plus the inner
  // borders.
  if (bHorz) return CSize(in.left + 3 * kFieldWidth + in.right, in.top + kHeight + in.bottom);
  return CSize(in.left + kFieldWidth + in.right, in.top + 3 * kHeight + in.bottom);
}

void CVCadPositionBar::DrawPane(CDC* pDC) {
  CVClassicDialogBar::DrawPane(pDC);
  if (m_pChild) return;
  CRect in = GetInnerBorders();
  CFont* old = pDC->SelectObject(GetBarFont());
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(GetSysColor(COLOR_BTNTEXT));
  const CString* texts[] = {&m_strX, &m_strY, &m_strDivision};
  for (int i = 0; i < 3; ++i) {
    CRect r = IsHorizontal()
                  ? CRect(in.left + i * kFieldWidth, in.top, in.left + (i + 1) * kFieldWidth - 2, in.top + kHeight)
                  : CRect(in.left, in.top + i * kHeight, in.left + kFieldWidth, in.top + (i + 1) * kHeight - 2);
    pDC->FillSolidRect(&r, RGB(255, 255, 255));
    pDC->Draw3dRect(&r, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    CRect t = r;
    t.DeflateRect(4, 0);
    pDC->DrawText(*texts[i], &t, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
  }
  // The former font goes back into the device context, which the caller goes on using.
  pDC->SelectObject(old);
}
