/*
 * Shows a popup menu after the target window has updated its command states, then delivers the
 * chosen command. The target is the message window if one is set, otherwise the parent.
 */
#include "suite/CVfxPopupMenu.h"

#include "mfc/CMenu.h"
#include "mfc/CWnd.h"
#include "suite/VfxUtil.h"

BOOL CVfxPopupMenu::IsEnabledWithoutHandler(UINT) { return FALSE; }

BOOL CVfxPopupMenu::Create(CWnd* pParent, int x, int y, HMENU hMenu, BOOL bLocked, BOOL bOwnMessage) {
  m_nSelected = 0;
  CWnd* target = m_pMessageWnd ? m_pMessageWnd : pParent;
  if (!hMenu || !::IsMenu(hMenu) || !pParent || !pParent->GetSafeHwnd()) return FALSE;
  CMenu* menu = CMenu::FromHandle(hMenu);
  if (target)
    svy::VfxRouteMenuUpdates(
        target, menu,
        [](UINT id, void* self) -> BOOL { return !static_cast<CVfxPopupMenu*>(self)->IsEnabledWithoutHandler(id); },
        this);
  if (!::IsMenu(hMenu)) return FALSE;  // an update handler destroyed it
  // TPM_RETURNCMD makes the call return the chosen command, or 0 when the user cancels; Create
  // still answers TRUE then.
  UINT cmd = (UINT)::TrackPopupMenu(hMenu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_LEFTALIGN | TPM_RIGHTBUTTON, x, y, 0,
                                    pParent->GetSafeHwnd(), nullptr);
  m_nSelected = cmd;
  // The target's window is checked again because it may have been destroyed while the menu was
  // open.
  if (cmd && !bOwnMessage && target && target->GetSafeHwnd()) {
    if (bLocked) target->SendMessage(WM_COMMAND, MAKEWPARAM(cmd, 0), 0);
    else target->PostMessage(WM_COMMAND, MAKEWPARAM(cmd, 0), 0);
  }
  return TRUE;
}
