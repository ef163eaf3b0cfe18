/*
 * Makes the pane's window once and keeps the last snap mode and flags it was given.
 */
#include "framelib/CVSnapSwPane.h"

#include "win32/Mbcs.h"

IMPLEMENT_DYNAMIC(CVSnapSwPane, CVBasePane)

BOOL CVSnapSwPane::Create(CWnd* pFrame) {
  if (GetSafeHwnd()) return TRUE;
  return CDockablePane::Create(SJIS("スナップスイッチ"), pFrame, CSize(220, 300), TRUE, kID,
                               WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_ALIGN_LEFT);
}

void CVSnapSwPane::SnapModeChanged(WORD wMode, WORD wFlags) {
  m_wMode = wMode;
  m_wFlags = wFlags;
  // The values are stored even without a window; only the repaint depends on one.
  if (GetSafeHwnd()) Invalidate(FALSE);
}
