/*
 * Keeps the parameters of every flow notification in order of arrival, counts them and repaints
 * the pane if it has a window.
 */
#include "suite/CVSvyFlowBar.h"

IMPLEMENT_DYNAMIC(CVSvyFlowBar, CWnd)

BEGIN_MESSAGE_MAP(CVSvyFlowBar, CWnd)
  ON_MESSAGE(SVYFLOW_WM_NOTIFY, &CVSvyFlowBar::OnFlowNotify)
END_MESSAGE_MAP()

BOOL CVSvyFlowBar::Init(CWnd* pFrame) {
  if (GetSafeHwnd()) return TRUE;
  HWND parent = pFrame ? pFrame->GetSafeHwnd() : nullptr;
  // A child window cannot be made without a parent, so a pane without one becomes a top-level
  // window.
  DWORD style = parent ? WS_CHILD : WS_OVERLAPPED;
  return CreateEx(0, nullptr, "SvyFlowBar", style, 0, 0, 200, 400, parent, nullptr);
}

LRESULT CVSvyFlowBar::OnFlowNotify(WPARAM wParam, LPARAM lParam) {
  m_notifies.push_back({wParam, lParam});
  // every notification brings the pane's steps up to date at once
  ++m_nRefresh;
  if (GetSafeHwnd()) Invalidate();
  return 0;
}
