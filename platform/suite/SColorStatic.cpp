/*
 * Paints a static control wholly by itself. Colour and text changes only invalidate the window;
 * the next paint goes through Draw, which fills the background and then writes the text.
 */
#include "suite/SColorStatic.h"

#include "gdi/CDC.h"
#include "gdi/WinGdi.h"

IMPLEMENT_DYNAMIC(SColorStatic, CStatic)

BEGIN_MESSAGE_MAP(SColorStatic, CStatic)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_MESSAGE(WM_SETTEXT, &SColorStatic::OnSetTextMsg)
END_MESSAGE_MAP()

SColorStatic::SColorStatic() : m_crText(GetSysColor(COLOR_BTNTEXT)), m_crBack(GetSysColor(COLOR_BTNFACE)) {}

void SColorStatic::SetTextColor(COLORREF cr) {
  m_crText = cr == 0xFFFFFFFF ? GetSysColor(COLOR_BTNTEXT) : cr;
  // Before the window exists the colour is only stored, and the first paint uses it.
  if (m_hWnd) Invalidate();
}

void SColorStatic::SetBkColor(COLORREF cr) {
  m_crBack = cr == 0xFFFFFFFF ? GetSysColor(COLOR_BTNFACE) : cr;
  if (m_hWnd) Invalidate();
}

LRESULT SColorStatic::OnSetTextMsg(WPARAM, LPARAM) {
  // The default handling stores the text first, so the repaint reads the new one.
  LRESULT r = Default();
  Invalidate();  // a new text is drawn over the whole background again
  return r;
}

// Reports the background as erased; Draw fills the whole client area, so erasing here would only
// flicker.
BOOL SColorStatic::OnEraseBkgnd(CDC*) { return TRUE; }

void SColorStatic::OnPaint() {
  CPaintDC dc(this);
  Draw(&dc);
}

void SColorStatic::Draw(CDC* pDC) {
  CRect rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(&rc, m_crBack);
  CString text;
  GetWindowText(text);
  DWORD style = GetStyle();
  UINT format = DT_NOPREFIX | DT_SINGLELINE;
  // The alignment types are numbers under a mask, not single bits, so the masked value is compared
  // whole.
  switch (style & SS_TYPEMASK) {
    case SS_RIGHT: format |= DT_RIGHT; break;
    case SS_CENTER: format |= DT_CENTER; break;
    default: format |= DT_LEFT; break;
  }
  format |= (style & SS_CENTERIMAGE) ? DT_VCENTER : DT_TOP;
  CFont* font = GetFont();
  CFont* old = font ? pDC->SelectObject(font) : nullptr;
  int mode = pDC->SetBkMode(TRANSPARENT);
  COLORREF oldText = pDC->SetTextColor(m_crText);
  pDC->DrawText(text, &rc, format);
  pDC->SetTextColor(oldText);
  pDC->SetBkMode(mode);
  if (old) pDC->SelectObject(old);
}
