/*
 * Gives a pane its caption, close and pin behaviour, and passes docking work to the docking
 * manager. Auto-hide, sliding and tabbing do nothing until m_pDockManager is set. A pane inside a
 * tab group leaves both placement and caption to that group.
 */
#include "framelib/CDockablePane.h"

#include "framelib/CDockingManager.h"
#include "framelib/CTabbedPane.h"
#include "gdi/CDC.h"

IMPLEMENT_DYNAMIC(CDockablePane, CPane)

CDockablePane::CDockablePane() {
  m_dwControlBarStyle = AFX_DEFAULT_DOCKING_PANE_STYLE;
  m_bHasGripper = TRUE;
}

CDockablePane::~CDockablePane() = default;

BOOL CDockablePane::Create(LPCTSTR lpszCaption, CWnd* pParentWnd, const RECT& rect, BOOL bHasGripper, UINT nID,
                           DWORD dwStyle, DWORD dwTabbedStyle, DWORD dwControlBarStyle) {
  m_bHasGripper = bHasGripper;
  m_dwTabbedStyle = dwTabbedStyle;
  m_dwControlBarStyle = dwControlBarStyle;
  // the bar-alignment bits of the window style say where it wants to dock first
  DWORD childStyle = (dwStyle & (0xFFFF0000 | CBRS_ALIGN_ANY)) | WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  if (!CreatePane(lpszCaption, pParentWnd, rect, nID, childStyle & ~WS_VISIBLE)) return FALSE;
  m_rectFloat = RECT{rect.left, rect.top, rect.right, rect.bottom};
  if (dwStyle & WS_VISIBLE) ShowWindow(SW_SHOW);
  return TRUE;
}

BOOL CDockablePane::Create(LPCTSTR lpszCaption, CWnd* pParentWnd, CSize sizeDefault, BOOL bHasGripper, UINT nID,
                           DWORD dwStyle, DWORD dwTabbedStyle, DWORD dwControlBarStyle) {
  RECT r = {0, 0, sizeDefault.cx, sizeDefault.cy};
  return Create(lpszCaption, pParentWnd, r, bHasGripper, nID, dwStyle, dwTabbedStyle, dwControlBarStyle);
}

void CDockablePane::OnPressCloseButton() {
  if (!CanBeClosed()) return;
  ShowPane(FALSE, FALSE, FALSE);
}

void CDockablePane::ToggleAutoHide() {
  if (!m_pDockManager || !CanAutoHide()) return;
  // A tabbed pane has no row of its own, and SetAutoHide needs one, so the whole group is moved
  // and its state is the one toggled.
  CBasePane* target = m_pTabbedPane ? static_cast<CBasePane*>(m_pTabbedPane) : this;
  m_pDockManager->SetAutoHide(target, !target->IsAutoHideMode());
}

void CDockablePane::Slide(BOOL bSlideOut, BOOL) {
  // Sliding applies only in auto-hide mode; a docked or floating pane is left where it is.
  if (m_pDockManager && m_bAutoHide) m_pDockManager->Slide(this, bSlideOut);
}

BOOL CDockablePane::AttachToTabWnd(CDockablePane* pTabControlBarAttachTo, AFX_DOCK_METHOD, BOOL bSetActive) {
  if (!m_pDockManager || !pTabControlBarAttachTo) return FALSE;
  return m_pDockManager->AttachToTabs(pTabControlBarAttachTo, this, bSetActive) != nullptr;
}

void CDockablePane::DrawPane(CDC* pDC) {
  CRect rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
  // in a tab group or a mini frame the caption is the holder's
  if (m_pTabbedPane || m_pMiniFrame || !m_bHasGripper) return;
  DrawCaption(pDC, rc, CanBeClosed(), CanAutoHide());
}
