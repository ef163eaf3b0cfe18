/*
 * Collects lines of text whether or not the window exists, and asks for a repaint after each one.
 */
#include "framelib/CVOutputPane.h"

#include "win32/Mbcs.h"

IMPLEMENT_DYNAMIC(CVOutputPane, CVBasePane)

BOOL CVOutputPane::Create(CWnd* pFrame) {
  if (GetSafeHwnd()) return TRUE;
  return CDockablePane::Create(SJIS("情報表示"), pFrame, CSize(220, 300), TRUE, kID,
                               WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_ALIGN_LEFT);
}

void CVOutputPane::OutputText(LPCTSTR lpszText) {
  // A null text still adds a line, an empty one.
  m_lines.push_back(lpszText ? lpszText : "");
  if (GetSafeHwnd()) Invalidate(FALSE);
}
