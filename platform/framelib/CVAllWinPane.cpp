/*
 * Creates the pane's window on request and holds its draw-option word and an optional zoom
 * rectangle for the code that draws it.
 */
#include "framelib/CVAllWinPane.h"

#include "win32/Mbcs.h"

IMPLEMENT_DYNAMIC(CVAllWinPane, CVBasePane)

BOOL CVAllWinPane::Create(CWnd* pFrame) {
  if (GetSafeHwnd()) return TRUE;
  return CDockablePane::Create(SJIS("全体図"), pFrame, CSize(220, 300), TRUE, kID,
                               WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_ALIGN_LEFT);
}

void CVAllWinPane::SetDrawOption(DWORD dw) {
  m_dwDrawOption = dw;
  if (GetSafeHwnd()) Invalidate(FALSE);
}

void CVAllWinPane::SetZoomRect(const RECT* pRect) {
  m_bZoomRect = pRect != nullptr;
  if (pRect) m_zoomRect = *pRect;
}

BOOL CVAllWinPane::GetZoomRect(RECT& rect) const {
  // Without a rectangle the caller's rect stays untouched, so test the result first.
  if (m_bZoomRect) rect = m_zoomRect;
  return m_bZoomRect;
}
