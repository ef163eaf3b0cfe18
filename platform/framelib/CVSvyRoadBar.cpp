/*
 * Makes the road bar's pane once, 300 by 28 and aligned to the bottom; later calls find the window
 * and return TRUE.
 */
#include "framelib/CVSvyRoadBar.h"

#include "win32/Mbcs.h"

IMPLEMENT_DYNAMIC(CVSvyRoadBar, CVBasePane)

BOOL CVSvyRoadBar::Create(CWnd* pFrame) {
  if (GetSafeHwnd()) return TRUE;
  RECT r = {0, 0, 300, 28};
  if (!CreatePane(SJIS("縦横断図面作成"), pFrame, r, kID,
                  WS_CHILD | WS_CLIPSIBLINGS | CBRS_GRIPPER | CBRS_ALIGN_BOTTOM))
    return FALSE;
  SetDockSize(28);
  return TRUE;
}
