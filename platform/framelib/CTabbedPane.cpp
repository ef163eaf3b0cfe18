/*
 * Keeps a tab group's window in step with its tab strip. CreateGroup makes the pane and then the
 * strip inside it, OnSize refits the strip, and OnTabsChanged takes over caption and visibility
 * before telling the docking manager.
 */
#include "framelib/CTabbedPane.h"

#include "framelib/CDockingManager.h"

IMPLEMENT_DYNAMIC(CTabbedPane, CDockablePane)

BEGIN_MESSAGE_MAP(CTabbedPane, CDockablePane)
ON_WM_SIZE()
END_MESSAGE_MAP()

CTabbedPane::CTabbedPane() = default;

CTabbedPane::~CTabbedPane() = default;

BOOL CTabbedPane::CreateGroup(CWnd* pFrame, const RECT& rect) {
  if (!CreatePane("", pFrame, rect, 0)) return FALSE;
  RECT r = {0, AFX_PANE_CAPTION_HEIGHT, rect.right - rect.left, rect.bottom - rect.top};
  if (r.bottom < r.top) r.bottom = r.top;
  return m_wndTabs.Create(this, r, 1);
}

void CTabbedPane::OnSize(UINT nType, int cx, int cy) {
  CDockablePane::OnSize(nType, cx, cy);
  // In a mini frame the strip starts at the top; otherwise it leaves room for the caption.
  int top = m_pMiniFrame ? 0 : AFX_PANE_CAPTION_HEIGHT;
  if (m_wndTabs.GetSafeHwnd()) m_wndTabs.MoveWindow(0, top, cx, cy > top ? cy - top : 0, FALSE);
}

void CTabbedPane::OnTabsChanged() {
  if (!GetSafeHwnd()) return;
  CString caption;
  m_wndTabs.GetTabLabel(m_wndTabs.GetActiveTab(), caption);
  SetWindowText(caption);
  BOOL show = m_wndTabs.GetVisibleTabsNum() > 0;
  // An auto-hide group is never shown from here: the wish is just recorded, and an empty group is
  // hidden.
  if (m_bAutoHide) {
    m_bAutoHideShown = show;
    if (!show && (GetStyle() & WS_VISIBLE)) ShowWindow(SW_HIDE);
  } else if (show != ((GetStyle() & WS_VISIBLE) != 0)) {
    ShowWindow(show ? SW_SHOWNOACTIVATE : SW_HIDE);
  }
  Invalidate(FALSE);
  if (m_pDockManager) m_pDockManager->OnGroupChanged(this);
}

void CTabbedPane::DrawPane(CDC* pDC) { CDockablePane::DrawPane(pDC); }
