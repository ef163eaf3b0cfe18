// What the three classic survey bars share: their own bar id, tool-bar resource and state
// key word, this module as the bar's resource module, and a light-blue control background
// (a solid brush of 0xFFF2DE owned by the bar, which also fills the bar behind its buttons).
#pragma once
#include "framelib/CVClassicToolBar.h"
#include "gdi/CGdiObject.h"

#define SVY_CLASSIC_BAR_COLOR RGB(222, 242, 255)

class CSvyClassicBarBase : public CVClassicToolBar {
 public:
  CSvyClassicBarBase(UINT nBarID, UINT nResID, LPCTSTR lpszStateKey);
  ~CSvyClassicBarBase() override;

  // Makes the window with the bar's id, then sets it up from its resource; 0 on failure.
  BOOL Create(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders);
  // The frame library's set-up from the resource.
  BOOL Setup(UINT nResID) override;
  // State section of the bar's key word (frame/SvyBarState.h).
  BOOL LoadState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;
  BOOL SaveState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;
  void OnFillBackground(CDC* pDC) override;

  UINT GetBarID() const { return m_nBarID; }
  UINT GetBarResourceID() const { return m_nResID; }
  HBRUSH GetBackBrush() const { return (HBRUSH)m_brush.GetSafeHandle(); }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);

  UINT m_nBarID;
  UINT m_nResID;
  LPCTSTR m_lpszStateKey;
  CBrush m_brush;

  DECLARE_MESSAGE_MAP()
};
