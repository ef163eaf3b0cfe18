/*
 * Routes popup commands to the message window's owner, else its parent; with neither, the base
 * menu handles them.
 */
#include "frame/CExtractPopupMenu.h"

BOOL CExtractPopupMenu::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (CWnd* bar = GetMessageWnd()) {
    CWnd* owner = bar->GetOwner();
    if (!owner) owner = bar->GetParent();
    if (owner) return owner->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
  }
  return CMFCPopupMenu::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
