/*
 * Makes the pane's window once and points it at one command group. The manager and the group are
 * kept as plain pointers and are not deleted here.
 */
#include "framelib/CVMiniCmdPane.h"

#include "win32/Mbcs.h"

IMPLEMENT_DYNAMIC(CVMiniCmdPane, CVBasePane)

BOOL CVMiniCmdPane::Create(CWnd* pFrame, UINT nID) {
  if (GetSafeHwnd()) return TRUE;
  return CDockablePane::Create(SJIS("ミニコマンドパレット"), pFrame, CSize(220, 300), TRUE, nID,
                               WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_ALIGN_LEFT);
}

BOOL CVMiniCmdPane::Setup(VCmdManager* pManager, VCmdInf* pGroup) {
  if (!pManager || !pGroup) return FALSE;
  m_pManager = pManager;
  m_pGroup = pGroup;
  // Setup also works before Create; only the repaint needs a window.
  if (GetSafeHwnd()) Invalidate(FALSE);
  return TRUE;
}
