/*
 * Gives a classic toolbar one background colour for itself and its controls and keeps its state
 * under a key of its own. The constructor sets the resource module and the brush, Create makes the
 * window and then loads the toolbar resource, and LoadState and SaveState build the profile
 * section from the same parts, so that one finds what the other wrote.
 */
#include "frame/CSvyClassicBarBase.h"

#include "documents/SvyModule.h"
#include "frame/SvyBarState.h"
#include "gdi/CDC.h"

BEGIN_MESSAGE_MAP(CSvyClassicBarBase, CVClassicToolBar)
ON_WM_CREATE()
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CSvyClassicBarBase::CSvyClassicBarBase(UINT nBarID, UINT nResID, LPCTSTR lpszStateKey)
    : m_nBarID(nBarID), m_nResID(nResID), m_lpszStateKey(lpszStateKey) {
  SetResourceHandle(GetSvyModuleInstance());
  m_brush.CreateSolidBrush(SVY_CLASSIC_BAR_COLOR);
}

CSvyClassicBarBase::~CSvyClassicBarBase() { m_brush.DeleteObject(); }

BOOL CSvyClassicBarBase::Create(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders) {
  if (!CreateEx(pParentWnd, dwCtrlStyle, dwStyle, rcBorders, m_nBarID)) return FALSE;
  return Setup(m_nResID);
}

BOOL CSvyClassicBarBase::Setup(UINT nResID) { return CVBaseToolBar::Setup(nResID); }

int CSvyClassicBarBase::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // A result of -1 makes Windows drop the new window; any other counts as success.
  return CVBaseToolBar::OnCreate(lpCreateStruct) == -1 ? -1 : 0;
}

HBRUSH CSvyClassicBarBase::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  // The bar keeps ownership of the brush, so whoever receives the handle must not delete it.
  if (m_brush.GetSafeHandle()) return (HBRUSH)m_brush.GetSafeHandle();
  return CVClassicToolBar::OnCtlColor(pDC, pWnd, nCtlColor);
}

void CSvyClassicBarBase::OnFillBackground(CDC* pDC) {
  if (!pDC || !GetSafeHwnd()) return;
  // the bar is painted in the colour it gives its controls
  auto brush = (HBRUSH)SendMessage(WM_CTLCOLORDLG, (WPARAM)pDC->GetSafeHdc(), (LPARAM)GetSafeHwnd());
  // Without a brush the background is left unpainted.
  if (!brush) return;
  CRect rc;
  GetClientRect(&rc);
  ::FillRect(pDC->GetSafeHdc(), &rc, brush);
}

BOOL CSvyClassicBarBase::LoadState(LPCTSTR lpszProfileName, int nIndex, UINT uiID) {
  return SvyLoadBarState(GetProfileSection(lpszProfileName, nIndex, uiID, m_lpszStateKey),
                         [&] { return CVClassicToolBar::LoadState(lpszProfileName, nIndex, uiID); });
}

BOOL CSvyClassicBarBase::SaveState(LPCTSTR lpszProfileName, int nIndex, UINT uiID) {
  return SvySaveBarState(GetProfileSection(lpszProfileName, nIndex, uiID, m_lpszStateKey),
                         [&] { return CVClassicToolBar::SaveState(lpszProfileName, nIndex, uiID); });
}
