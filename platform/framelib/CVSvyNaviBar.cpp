/*
 * Makes the guide menu's window once; a repeated Init returns TRUE and keeps the existing window.
 */
#include "framelib/CVSvyNaviBar.h"

#include "win32/Mbcs.h"

IMPLEMENT_DYNAMIC(CVSvyNaviBar, CVBasePane)

BOOL CVSvyNaviBar::Init(CWnd* pFrame) {
  if (GetSafeHwnd()) return TRUE;
  return CDockablePane::Create(SJIS("ガイドメニュー"), pFrame, CSize(220, 300), TRUE, kID,
                               WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_ALIGN_LEFT);
}
