/*
 * Makes the property pane's window once; a repeated Create finds the handle and returns TRUE
 * without making another.
 */
#include "framelib/CVSelectSwPane.h"

#include "win32/Mbcs.h"

IMPLEMENT_DYNAMIC(CVSelectSwPane, CVBasePane)

BOOL CVSelectSwPane::Create(CWnd* pFrame) {
  if (GetSafeHwnd()) return TRUE;
  return CDockablePane::Create(SJIS("プロパティ"), pFrame, CSize(220, 300), TRUE, kID,
                               WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_ALIGN_LEFT);
}
