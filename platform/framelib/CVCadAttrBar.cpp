/*
 * Paints the frame's current drawing attributes as five text fields, in a row or a column by the
 * bar's direction. The update calls copy the attributes from the main frame into m_shown and note
 * in m_bDoc whether it has a document. Layout uses fixed field sizes, and painting reads only
 * those copies, so a change shows only after an update call. Each update compares with the copy
 * first and repaints only on a difference.
 */
#include "framelib/CVCadAttrBar.h"

#include "gdi/CDC.h"
#include "mfc/CArchive.h"
#include "win32/Mbcs.h"

IMPLEMENT_SERIAL(CVCadAttrBar, CVClassicToolBar, 1)

namespace {
const int kFields = 5, kFieldWidth = 96, kFieldHeight = 22;
CVFrameWnd* MainFrame() { return dynamic_cast<CVFrameWnd*>(AfxGetMainWnd()); }
}  // namespace

void CVCadAttrBar::UpdateDemAttr() {
  CVFrameWnd* f = MainFrame();
  BOOL doc = f && f->GetCurrentDocument();
  // This must come before m_bDoc is overwritten, since the old value tells whether the fields
  // switch between numbers and dashes.
  if (doc != m_bDoc && GetSafeHwnd()) Invalidate();
  m_bDoc = doc;
  if (m_bDoc) UpdateDemAttrSelect();
}

void CVCadAttrBar::UpdateDemAttrSelect() {
  CVFrameWnd* f = MainFrame();
  if (!f) return;
  CURGRAPHICDATA g = f->GetAppliedGraphicData();
  if (!(g == m_shown) && GetSafeHwnd()) Invalidate();
  m_shown = g;
}

CString CVCadAttrBar::GetFieldText(int nField) const {
  const char* const kNames[kFields] = {SJIS("レイヤ"), SJIS("色"), SJIS("線種"), SJIS("線幅"), SJIS("順序")};
  const int values[kFields] = {m_shown.nLayer, m_shown.nColor, m_shown.nPattern, m_shown.nWidth, m_shown.nOrder};
  // The index is checked before either array is read; anything outside 0 to 4 gives an empty
  // string.
  if (nField < 0 || nField >= kFields) return CString();
  CString s;
  if (m_bDoc) s.Format("%s %d", kNames[nField], values[nField]);
  else s.Format("%s -", kNames[nField]);
  return s;
}

CSize CVCadAttrBar::CalcFixedLayout(BOOL, BOOL bHorz) {
  CRect in = GetInnerBorders();
  // Five fields of 96 x 22 make 480 x 22 in a row and 96 x 110 in a column, plus the inner
  // borders.
  if (bHorz) return CSize(in.left + kFields * kFieldWidth + in.right, in.top + kFieldHeight + in.bottom);
  return CSize(in.left + kFieldWidth + in.right, in.top + kFields * kFieldHeight + in.bottom);
}

void CVCadAttrBar::DrawPane(CDC* pDC) {
  CVClassicToolBar::DrawPane(pDC);
  CRect in = GetInnerBorders();
  CFont* old = pDC->SelectObject(GetBarFont());
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(GetSysColor(COLOR_BTNTEXT));
  for (int i = 0; i < kFields; ++i) {
    // Each field ends 2 pixels short of its step to leave a gap: in a row, field 1 runs from
    // in.left + 96 to in.left + 190.
    CRect r =
        IsHorizontal()
            ? CRect(in.left + i * kFieldWidth, in.top, in.left + (i + 1) * kFieldWidth - 2, in.top + kFieldHeight)
            : CRect(in.left, in.top + i * kFieldHeight, in.left + kFieldWidth, in.top + (i + 1) * kFieldHeight - 2);
    pDC->FillSolidRect(&r, RGB(255, 255, 255));
    pDC->Draw3dRect(&r, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    CRect t = r;
    t.DeflateRect(4, 0);
    pDC->DrawText(GetFieldText(i), &t, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
  }
  pDC->SelectObject(old);
}
