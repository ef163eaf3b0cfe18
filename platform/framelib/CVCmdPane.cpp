/*
 * Makes the command pane's window on request and remembers which group is detached, repainting
 * when that is reported.
 */
#include "framelib/CVCmdPane.h"

#include "win32/Mbcs.h"

IMPLEMENT_DYNAMIC(CVCmdPane, CVBasePane)

BOOL CVCmdPane::Create(CWnd* pFrame) {
  // A repeated call leaves the existing window as it is and reports success.
  if (GetSafeHwnd()) return TRUE;
  return CDockablePane::Create(SJIS("コマンドパレット"), pFrame, CSize(220, 300), TRUE, kID,
                               WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_ALIGN_LEFT);
}

void CVCmdPane::OnDetachedMiniCmdPaneGroup(VCmdManager*, VCmdInf* pGroup) {
  // Only the pointer is kept; the pane does not delete the group.
  m_pDetached = pGroup;
  if (GetSafeHwnd()) Invalidate(FALSE);
}

void CVCmdPane::OnAttachedMiniCmdPaneGroup() {
  m_pDetached = nullptr;
  if (GetSafeHwnd()) Invalidate(FALSE);
}
