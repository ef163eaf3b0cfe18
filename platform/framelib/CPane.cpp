/*
 * Requests to float or dock a pane are checked here and handed to the docking manager; without a
 * manager both return FALSE.
 */
#include "framelib/CPane.h"

#include "framelib/FrameLog.h"

#include "framelib/CDockingManager.h"

IMPLEMENT_DYNAMIC(CPane, CBasePane)

CPane::CPane() = default;

CPane::~CPane() = default;

BOOL CPane::FloatPane(CRect rectFloat, AFX_DOCK_METHOD dockMethod, bool bShow) {
  if (!m_pDockManager || !GetSafeHwnd() || !CanFloat()) return FALSE;
  LogFloat(this, rectFloat, (int)dockMethod, bShow ? TRUE : FALSE);
  // The hook takes the rectangle by reference, so the manager gets it as an override left it.
  if (!OnBeforeFloat(rectFloat, dockMethod)) return FALSE;
  return m_pDockManager->FloatPane(this, rectFloat, bShow ? TRUE : FALSE);
}

BOOL CPane::DockPane(CBasePane* pDockBar, LPCRECT, AFX_DOCK_METHOD) {
  if (!m_pDockManager) return FALSE;
  if (pDockBar && pDockBar != this) return m_pDockManager->DockPaneAfter(pDockBar, this);
  return m_pDockManager->DockToRecentPos(this);
}

BOOL CPane::OnBeforeFloat(CRect&, AFX_DOCK_METHOD) { return TRUE; }
