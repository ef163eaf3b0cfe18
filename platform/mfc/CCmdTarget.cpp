/*
 * Routes commands and finds window-message handlers by walking message maps from the most derived
 * class to its bases. OnCmdMsg matches code and id range, then either reports the entry or runs it
 * through DispatchCmdMsg, whose result says whether routing stops there. The wait cursor functions
 * share one counter, so their calls can nest.
 */
#include "mfc/CCmdTarget.h"

#include "mfc/CCmdUI.h"
#include "win32/WinUser.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr, nullptr}};
  static const AFX_MSGMAP map = {nullptr, &entries[0]};
  return &map;
}
const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

namespace {
int g_waitCursorCount = 0;
HCURSOR g_cursorBeforeWait = nullptr;
}  // namespace

void CCmdTarget::BeginWaitCursor() {
  // Only the outermost call saves the cursor; a nested one would save the wait cursor itself.
  if (g_waitCursorCount++ == 0) g_cursorBeforeWait = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
}
void CCmdTarget::EndWaitCursor() {
  if (g_waitCursorCount > 0 && --g_waitCursorCount == 0) ::SetCursor(g_cursorBeforeWait);
}
void CCmdTarget::RestoreWaitCursor() {
  if (g_waitCursorCount > 0) ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  UINT nMsg = WM_COMMAND;
  UINT code = (UINT)nCode;
  // MAKELONG(code, WM_NOTIFY) splits into message and code, and a zero high word means WM_COMMAND.
  // The update code is -1 and must stay whole, since splitting would give 0xFFFF twice.
  if (code != CN_UPDATE_COMMAND_UI) {
    nMsg = HIWORD(code);
    code = LOWORD(code);
    if (nMsg == 0) nMsg = WM_COMMAND;
  }
  for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e && e->pfn; ++e) {
      if (e->nMessage != nMsg || e->nCode != code || e->pnRegistered) continue;
      if (nID < e->nID || nID > e->nLastID) continue;
      // A query stops at the first match without running the handler.
      if (pHandlerInfo) {
        pHandlerInfo->pTarget = this;
        pHandlerInfo->pEntry = e;
        return TRUE;
      }
      return DispatchCmdMsg(this, nID, nCode, e, pExtra);
    }
    if (map->pfnGetBaseMap == nullptr) break;
  }
  return FALSE;
}

BOOL CCmdTarget::DispatchCmdMsg(CCmdTarget* pTarget, UINT nID, int nCode, const AFX_MSGMAP_ENTRY* e, void* pExtra) {
  AFX_MSGCALL call;
  call.message = e->nMessage;
  call.nID = nID;
  call.nCode = (UINT)nCode == CN_UPDATE_COMMAND_UI ? CN_UPDATE_COMMAND_UI : LOWORD(nCode);
  call.pExtra = pExtra;
  if ((UINT)nCode == CN_UPDATE_COMMAND_UI) {
    auto* ui = static_cast<CCmdUI*>(pExtra);
    // Cleared before the call, so a handler counts as having handled the update unless it calls
    // ContinueRouting.
    ui->m_bContinueRouting = FALSE;
    e->pfn(pTarget, call);
    return !ui->m_bContinueRouting;
  }
  e->pfn(pTarget, call);
  return call.bHandled;
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT message) const {
  for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e && e->pfn; ++e) {
      // Registered numbers are known only at run time, hence the pointer; zero matches nothing.
      if (e->pnRegistered) {
        if (*e->pnRegistered == message && message != 0) return e;
        continue;
      }
      if (e->nMessage == message && e->nCode == 0 && e->nID == 0 && e->nLastID == 0) return e;
    }
    if (map->pfnGetBaseMap == nullptr) break;
  }
  return nullptr;
}
