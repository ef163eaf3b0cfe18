#include "framelib/CVBasePane.h"

#include "mfc/CWinApp.h"

IMPLEMENT_DYNAMIC(CVBasePane, CBasePane)

CVBasePane::CVBasePane() = default;

CVBasePane::~CVBasePane() = default;

BOOL CVBasePane::IsVisibleEx(BOOL bTabGroup) const {
  if (!GetSafeHwnd() || !IsWindowVisible()) return FALSE;
  if (!bTabGroup || !m_nTabGroup) return TRUE;
  // the active tab of a group is the one shown last: the topmost of its siblings there
  for (HWND h = ::GetWindow(GetSafeHwnd(), GW_HWNDFIRST); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
    auto* p = dynamic_cast<CVBasePane*>(CWnd::FromHandlePermanent(h));
    if (p && p->m_nTabGroup == m_nTabGroup && p->IsWindowVisible()) return h == GetSafeHwnd();
  }
  return TRUE;
}

void CVBasePane::ShowPaneEx(BOOL bShow, BOOL bDelay, BOOL bActivate, BOOL bSave) {
  if (bShow && bActivate && GetSafeHwnd())
    SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ShowPane(bShow, bDelay, bActivate);
  if (bSave) SaveState();
}

void CVBasePane::ExpandByMinSize() {
  if (!GetSafeHwnd()) return;
  CSize min;
  GetMinSize(min);
  RECT r;
  GetWindowRect(&r);
  int w = r.right - r.left, h = r.bottom - r.top;
  if (w >= min.cx && h >= min.cy) return;
  SetWindowPos(nullptr, 0, 0, std::max<int>(w, min.cx), std::max<int>(h, min.cy),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (m_nDockSize < min.cx && (m_dwAlignment & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT))) m_nDockSize = min.cx;
  if (m_nDockSize < min.cy && (m_dwAlignment & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM))) m_nDockSize = min.cy;
}

CString CVBasePane::GetProfileSection(LPCTSTR lpszProfileName, int nIndex, UINT uiID, LPCTSTR lpszKey) {
  CString s;
  s.Format("%s%s-%d-%u", lpszProfileName ? lpszProfileName : "", lpszKey ? lpszKey : "", nIndex, uiID);
  return s;
}
