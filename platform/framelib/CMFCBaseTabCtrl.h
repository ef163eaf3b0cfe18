// The class library's tab strip of a tab group: the group's panes are its child windows,
// one tab each; only the active tab's window shows, over the tabs along the bottom. A tab
// may be hidden (its pane closed) and keeps its place until it is shown again.
#pragma once
#include <vector>

#include "mfc/CWnd.h"

class CDC;

class CMFCBaseTabCtrl : public CWnd {
  DECLARE_DYNAMIC(CMFCBaseTabCtrl)

 public:
  CMFCBaseTabCtrl();
  ~CMFCBaseTabCtrl() override;
  using CWnd::Create;  // the window forms stay reachable beside the pane's own

  BOOL Create(CWnd* pParentWnd, const RECT& rect, UINT nID);
  // Adds a window as the last tab (the strip becomes its parent); it is made active when
  // asked or when no tab is.
  void AddTab(CWnd* pTabWnd, LPCTSTR lpszTabLabel, BOOL bVisible = TRUE, BOOL bSetActive = FALSE);
  // Takes a tab out (the window stays, without a parent change); FALSE for a bad index.
  BOOL RemoveTab(int iTab);
  int GetTabsNum() const { return (int)m_tabs.size(); }
  int GetVisibleTabsNum() const;
  // The active tab and its window (-1 and null without a visible tab).
  int GetActiveTab() const { return m_iActiveTab; }
  CWnd* GetActiveWnd() const;
  // Makes a visible tab active; FALSE for a bad or hidden tab.
  BOOL SetActiveTab(int iTab);
  CWnd* GetTabWnd(int iTab) const;
  int GetTabFromHwnd(HWND hWnd) const;
  BOOL GetTabLabel(int iTab, CString& strLabel) const;
  BOOL IsTabVisible(int iTab) const;
  // Shows or hides a tab; hiding the active one makes the next visible tab active (or the
  // one before it), showing one with bActivate (or when none is active) makes it active.
  BOOL ShowTab(int iTab, BOOL bShow = TRUE, BOOL bRecalcLayout = TRUE, BOOL bActivate = FALSE);
  // The rectangles of the visible tabs, in the strip's client co-ordinates.
  std::vector<CRect> GetTabRects() const;
  // Places the active window over the tabs and hides the others.
  void RecalcLayout();
  void DrawTabs(CDC* pDC);

 protected:
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  // Tells the group that the tabs changed.
  void NotifyOwner();

  struct Tab {
    CWnd* pWnd;
    BOOL bVisible;
  };
  std::vector<Tab> m_tabs;
  int m_iActiveTab = -1;
  BOOL m_bNotifying = FALSE;

  DECLARE_MESSAGE_MAP()
};
