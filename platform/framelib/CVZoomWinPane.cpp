/*
 * Makes the zoom pane once, 220 by 300 and aligned left; with the window present it returns TRUE.
 */
#include "framelib/CVZoomWinPane.h"

#include "win32/Mbcs.h"

IMPLEMENT_DYNAMIC(CVZoomWinPane, CVBasePane)

BOOL CVZoomWinPane::Create(CWnd* pFrame) {
  if (GetSafeHwnd()) return TRUE;
  return CDockablePane::Create(SJIS("拡大図"), pFrame, CSize(220, 300), TRUE, kID,
                               WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_ALIGN_LEFT);
}
