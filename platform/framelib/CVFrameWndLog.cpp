/*
 * Formats the lines of the creation record and serves the show/hide commands of the bars and
 * panes. The Log functions each build one text line and pass it to LogCreation, which keeps it
 * only while the frame's record switch is on; a FrameLogPause object turns that switch off for its
 * lifetime. The menu part lets the frame's overrides fill a popup, then sends the chosen id as
 * WM_COMMAND, which MFC routes to OnCmdMsg, where the bar is toggled.
 */
#include "framelib/CBasePane.h"
#include "framelib/CDockingManager.h"
#include "framelib/CMFCToolBar.h"
#include "framelib/CVFrameWnd.h"
#include "framelib/FrameLog.h"
#include "mfc/CCmdUI.h"
#include "mfc/CMenu.h"
#include "mfc/CWinApp.h"
#include "mfc/CWnd.h"
#include "win32/Mbcs.h"

namespace {
CString Side(UINT nDockBarID) {
  switch (nDockBarID) {
    case AFX_IDW_DOCKBAR_TOP: return "top";
    case AFX_IDW_DOCKBAR_BOTTOM: return "bottom";
    case AFX_IDW_DOCKBAR_LEFT: return "left";
    case AFX_IDW_DOCKBAR_RIGHT: return "right";
    default: {
      CString s;
      s.Format("%u", nDockBarID);
      return s;
    }
  }
}

CString Id(CBasePane* p) {
  CString s;
  if (!p) return "-";
  s.Format("%d", p->GetDlgCtrlID());
  return s;
}
}  // namespace

void CVFrameWnd::LogCreation(const CString& line) {
  if (m_bLogCreation) m_creationLog.push_back(line);
}

void CVFrameWnd::ReportCreationFailure() {
  AfxMessageBox(SJIS("ツールバーまたはペインの一部を作成できませんでした。"), MB_OK | MB_ICONEXCLAMATION);
}

void LogAppend(CVFrameWnd* pFrame, const char* pszWhat, CBasePane* pPane) {
  if (!pFrame->IsLoggingCreation() || !pPane) return;
  CString caption, line, res = "";
  pPane->GetWindowText(caption);
  // A CMFCToolBar without a resource and a bar of another class logged as "toolbar" both get "res
  // -"; a pane of another class logged under another word gets no res field at all.
  if (auto* bar = dynamic_cast<CMFCToolBar*>(pPane)) {
    if (bar->GetResourceID()) res.Format(" res %u", bar->GetResourceID());
    else res = " res -";
  } else if (CString(pszWhat) == "toolbar") {
    res = " res -";
  }
  line.Format("%s %s id %d%s style 0x%08X \"%s\"", pszWhat, pPane->GetRuntimeClass()->m_lpszClassName,
              pPane->GetDlgCtrlID(), (LPCTSTR)res, (unsigned)pPane->GetStyle(), (LPCTSTR)caption);
  pFrame->LogCreation(line);
}

void LogDock(CVFrameWnd* pFrame, const char* pszWhat, UINT nDockBarID, CBasePane* pPane, CBasePane* pPrev) {
  if (!pFrame->IsLoggingCreation() || !pPane) return;
  CString line;
  line.Format("%s %s %s", pszWhat, (LPCTSTR)Side(nDockBarID), (LPCTSTR)Id(pPane));
  if (CString(pszWhat) == "dock-toolbar") line += " after " + Id(pPrev);
  pFrame->LogCreation(line);
}

void LogPair(CVFrameWnd* pFrame, const char* pszWhat, CBasePane* pAnchor, CBasePane* pPane, DWORD dwArg) {
  if (!pFrame->IsLoggingCreation()) return;
  CString line;
  // An attach argument is logged in decimal, other arguments in hex: 16 becomes "16" or "0x10". A
  // null anchor or pane still gives a line, with "-" in its place.
  if (CString(pszWhat) == "attach")
    line.Format("%s %s %s %u", pszWhat, (LPCTSTR)Id(pAnchor), (LPCTSTR)Id(pPane), dwArg);
  else line.Format("%s %s %s 0x%X", pszWhat, (LPCTSTR)Id(pAnchor), (LPCTSTR)Id(pPane), dwArg);
  pFrame->LogCreation(line);
}

void LogShow(CVFrameWnd* pFrame, const char* pszWhat, CBasePane* pPane, std::initializer_list<BOOL> args) {
  if (!pFrame || !pFrame->IsLoggingCreation() || !pPane) return;
  CString line;
  line.Format("%s %s", pszWhat, (LPCTSTR)Id(pPane));
  for (BOOL b : args) line += b ? " 1" : " 0";
  pFrame->LogCreation(line);
}

CVFrameWnd* LoggingFrameOf(CBasePane* pPane) {
  CDockingManager* dm = pPane ? pPane->GetDockingManager() : nullptr;
  auto* frame = dm ? dynamic_cast<CVFrameWnd*>(dm->GetDockSite()) : nullptr;
  return frame && frame->IsLoggingCreation() ? frame : nullptr;
}

void LogFloat(CBasePane* pPane, const RECT& r, int nDockMethod, BOOL bShow) {
  CVFrameWnd* frame = LoggingFrameOf(pPane);
  if (!frame) return;
  CString line;
  line.Format("float %s %ld,%ld,%ld,%ld %d %d", (LPCTSTR)Id(pPane), (long)r.left, (long)r.top, (long)r.right,
              (long)r.bottom, nDockMethod, bShow ? 1 : 0);
  frame->LogCreation(line);
}

FrameLogPause::FrameLogPause(CVFrameWnd* pFrame)
    : m_pFrame(pFrame), m_bWas(pFrame ? pFrame->IsLoggingCreation() : FALSE) {
  if (m_pFrame) m_pFrame->m_bLogCreation = FALSE;
}

FrameLogPause::~FrameLogPause() {
  // Puts back the earlier state instead of switching the record on, so an inner pause ends with
  // the record still off and only the outer one resumes it.
  if (m_pFrame) m_pFrame->m_bLogCreation = m_bWas;
}

void CVFrameWnd::ShowCtrlBarsMenu(CPoint point) {
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  BuildCtrlBarsMenu(menu);
  for (UINT i = 0; i < menu.GetMenuItemCount(); ++i) {
    UINT id = menu.GetMenuItemID((int)i);
    // A separator's id is 0, so it is not looked up.
    CBasePane* p = id ? GetCtrlBarOfCommand(id) : nullptr;
    if (p && p->IsVisible()) menu.CheckMenuItem(id, MF_BYCOMMAND | MF_CHECKED);
  }
  if (menu.GetMenuItemCount() == 0) return;
  // TPM_RETURNCMD makes the call return the chosen id instead of sending it, and 0 when the menu
  // is dismissed; hence the WM_COMMAND sent below.
  UINT cmd = (UINT)::TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RETURNCMD, point.x, point.y, 0, GetSafeHwnd(), nullptr);
  if (cmd) SendMessage(WM_COMMAND, MAKEWPARAM(cmd, 0), 0);
}

BOOL CVFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (CBasePane* p = GetCtrlBarOfCommand(nID)) {
    if ((UINT)nCode == CN_UPDATE_COMMAND_UI && pExtra) {
      auto* ui = static_cast<CCmdUI*>(pExtra);
      ui->Enable(TRUE);
      ui->SetCheck(p->IsVisible() ? 1 : 0);
      return TRUE;
    }
    if (nCode == CN_COMMAND) {
      // A non-null pHandlerInfo only asks whether a handler exists, as MFC does when it enables
      // items automatically; the answer is TRUE and the bar must not change.
      if (!pHandlerInfo) ShowPane(p, !p->IsVisible(), FALSE, TRUE);
      return TRUE;
    }
  }
  return CMDIFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
