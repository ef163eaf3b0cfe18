/*
 * Paints a label as text over a gradient derived from its background colour, and fills a tab
 * control's background in two colours. The label's setters store a resolved colour and invalidate;
 * OnPaint then hands its device context to Draw, which builds the font anew each time and leaves
 * the context as it found it. The tab control splits its client area in GetAreas and fills both
 * parts when the background is erased.
 */
#include "launcher/XSColorStatic.h"

#include <algorithm>
#include <cstring>

#include "gdi/CDC.h"
#include "gdi/CDrawingManager.h"
#include "gdi/WinGdi.h"
#include "suite/VfxUtil.h"

IMPLEMENT_DYNAMIC(XSColorStatic, CStatic)
IMPLEMENT_DYNAMIC(XSTabCtrl, CTabCtrl)

BEGIN_MESSAGE_MAP(XSColorStatic, CStatic)
ON_WM_DESTROY()
ON_WM_PAINT()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(XSTabCtrl, CTabCtrl)
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

COLORREF ShiftColorBrightness(COLORREF cr, int nOffset) {
  // Clamping keeps a channel from wrapping round in the BYTE cast: 240 + 30 gives 255 instead of
  // 14, and 20 - 30 gives 0.
  auto shift = [&](int v) { return (BYTE)std::clamp(v + nOffset, 0, 255); };
  return RGB(shift(GetRValue(cr)), shift(GetGValue(cr)), shift(GetBValue(cr)));
}

void DrawGradientRect(CDC* pDC, const CRect& rect, COLORREF cr1, COLORREF cr2, BOOL bFrame, BOOL bNoHighlight,
                      BOOL bHorz) {
  CDrawingManager dm(*pDC);
  dm.FillGradient(rect, cr2, cr1, bHorz, 0, 0);
  // The light line is one pixel high in the second row, because the frame drawn afterwards takes
  // the first.
  if (!bNoHighlight)
    dm.HighlightRect(CRect(rect.left, rect.top + 1, rect.right, rect.top + 2), 15, (COLORREF)-1, 0, RGB(255, 255, 255));
  if (bFrame) pDC->Draw3dRect(&rect, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
}

// The face is matched as a substring, so "Meiryo UI" also gets 16; a null name gets 14.
int XSColorStaticFontHeight(LPCTSTR lpszFaceName) { return lpszFaceName && strstr(lpszFaceName, "Meiryo") ? 16 : 14; }

XSColorStatic::XSColorStatic() : m_crText(GetSysColor(COLOR_BTNTEXT)), m_crBack(GetSysColor(COLOR_BTNFACE)) {
  m_brBack.CreateSolidBrush(m_crBack);
}

void XSColorStatic::SetTextColor(COLORREF cr) {
  m_crText = cr == 0xFFFFFFFF ? GetSysColor(COLOR_BTNTEXT) : cr;
  if (m_hWnd) Invalidate(TRUE);
}

void XSColorStatic::SetBkColor(COLORREF cr) {
  m_crBack = cr == 0xFFFFFFFF ? GetSysColor(COLOR_BTNFACE) : cr;
  // The old brush has to be deleted before the object can take a new one, or its GDI handle would
  // leak.
  m_brBack.DeleteObject();
  m_brBack.CreateSolidBrush(m_crBack);
  if (m_hWnd) Invalidate(TRUE);
}

void XSColorStatic::OnDestroy() {
  CStatic::OnDestroy();
  m_brBack.DeleteObject();
}

void XSColorStatic::OnPaint() {
  CPaintDC dc(this);
  Draw(&dc);
}

void XSColorStatic::Draw(CDC* pDC) {
  CRect rc;
  GetClientRect(&rc);
  // Paired with RestoreDC at the end, which also takes back the clip region set next.
  const int saved = pDC->SaveDC();
  pDC->IntersectClipRect(&rc);
  if (m_bGradient)
    DrawGradientRect(pDC, rc, ShiftColorBrightness(m_crBack, 30), ShiftColorBrightness(m_crBack, -30), TRUE, FALSE,
                     TRUE);
  CString text;
  GetWindowText(text);
  // Zeroed so that a missing dialog font still works: the empty face name then leads to a height
  // of 14.
  LOGFONTA lf{};
  HFONT base = VfxCreateDialogFont();
  if (base) {
    ::GetObject(base, sizeof lf, &lf);
    ::DeleteObject(base);
  }
  lf.lfHeight = XSColorStaticFontHeight(lf.lfFaceName);
  CFont font;
  font.CreateFontIndirect(&lf);
  CFont* old = pDC->SelectObject(&font);
  const int mode = pDC->SetBkMode(TRANSPARENT);
  const COLORREF oldText = pDC->SetTextColor(m_crText);
  // Centres the text vertically by its font height: in a label 20 high with a 14-high font it
  // starts (20 - 14) / 2 = 3 below the top.
  pDC->ExtTextOut(rc.left + 4, rc.top + (rc.Height() - lf.lfHeight) / 2, ETO_CLIPPED, &rc, text, nullptr);
  pDC->SetTextColor(oldText);
  pDC->SetBkMode(mode);
  // The local font must leave the context before its destructor deletes it.
  if (old) pDC->SelectObject(old);
  pDC->RestoreDC(saved);
}

void XSTabCtrl::GetAreas(CRect& strip, CRect& page) {
  CRect rc;
  GetClientRect(&rc);
  CRect tab;
  // Without tabs the height is 0, so the strip is empty and the page covers the whole client area.
  const int h = GetItemCount() > 0 && GetItemRect(0, &tab) ? tab.Height() : 0;
  strip = CRect(rc.left, rc.top, rc.right, rc.top + h);
  page = CRect(rc.left, rc.top + h, rc.right, rc.bottom);
}

BOOL XSTabCtrl::OnEraseBkgnd(CDC* pDC) {
  CRect strip, page;
  GetAreas(strip, page);
  pDC->FillSolidRect(&page, m_crPage);
  pDC->FillSolidRect(&strip, m_crStrip);
  // TRUE tells Windows that the background is done, so it does not erase over the two fills.
  return TRUE;
}
