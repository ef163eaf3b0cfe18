/*
 * Adds a second bitmap to the picture button, loaded and released like the first, and lets the on
 * state choose between the two when painting.
 */
#include "launcher/XSnpButton.h"

#include "gdi/CDC.h"

IMPLEMENT_DYNAMIC(XSnpButton, XBmpButton)

BEGIN_MESSAGE_MAP(XSnpButton, XBmpButton)
ON_WM_PAINT()
ON_WM_DESTROY()
END_MESSAGE_MAP()

XSnpButton::~XSnpButton() { Forget(m_hExBitmap); }

void XSnpButton::LoadExBitmapFile(LPCTSTR lpszPath) {
  Forget(m_hExBitmap);
  CRect rc;
  if (m_hWnd) GetClientRect(&rc);
  m_hExBitmap = LoadStretched(lpszPath, rc);
}

void XSnpButton::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  dc.IntersectClipRect(&rc);
  // If the second picture is loaded but the first is missing, the on state ends in the plain face.
  HBITMAP shown = m_hExBitmap ? (m_bOn ? m_hBitmap : m_hExBitmap) : m_hBitmap;
  if (shown) DrawBitmap(dc, rc, shown, m_hExBitmap || m_bOn);
  else DrawPlainFace(dc, rc);
}

void XSnpButton::OnDestroy() {
  XBmpButton::OnDestroy();
  Forget(m_hExBitmap);
}
