#include "framelib/CVSvyFlowBar.h"

#include "win32/Mbcs.h"

IMPLEMENT_DYNAMIC(CVSvyFlowBar, CVBasePane)

BEGIN_MESSAGE_MAP(CVSvyFlowBar, CVBasePane)
  ON_MESSAGE(SVYFLOW_WM_NOTIFY, &CVSvyFlowBar::OnFlowNotify)
END_MESSAGE_MAP()

BOOL CVSvyFlowBar::Init(CWnd* pFrame) {
  if (GetSafeHwnd()) return TRUE;
  RECT rect = {0, 0, 200, 400};
  return CreatePane(SJIS("作業フロー"), pFrame, rect, 0);
}

LRESULT CVSvyFlowBar::OnFlowNotify(WPARAM wParam, LPARAM lParam) {
  m_notifies.push_back({wParam, lParam});
  // every notification brings the pane's steps up to date at once
  ++m_nRefresh;
  if (GetSafeHwnd()) Invalidate();
  return 0;
}
