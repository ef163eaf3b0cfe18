// The class library's tab group: a dockable pane of the frame's docking manager whose
// tab strip holds the tabbed panes. It shows while one of its tabs does and takes the
// caption of its active tab; it goes when its last tab leaves.
#pragma once
#include "framelib/CDockablePane.h"
#include "framelib/CMFCBaseTabCtrl.h"

class CTabbedPane : public CDockablePane {
  DECLARE_DYNAMIC(CTabbedPane)

 public:
  CTabbedPane();
  ~CTabbedPane() override;

  // Creates the group's window and its strip as a child of the frame.
  BOOL CreateGroup(CWnd* pFrame, const RECT& rect);
  CMFCBaseTabCtrl* GetUnderlyingWindow() { return &m_wndTabs; }
  const CMFCBaseTabCtrl* GetUnderlyingWindow() const { return &m_wndTabs; }
  // The strip changed its tabs: show or hide the group, take the active caption.
  void OnTabsChanged();
  void DrawPane(CDC* pDC) override;

 protected:
  afx_msg void OnSize(UINT nType, int cx, int cy);

  CMFCBaseTabCtrl m_wndTabs;

  DECLARE_MESSAGE_MAP()
};
