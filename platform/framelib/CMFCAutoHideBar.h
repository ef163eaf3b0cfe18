// The class library's auto-hide bar: a strip along one side of the frame with a button
// for each pane hidden there; a click slides the pane out over the frame.
#pragma once
#include <vector>

#include "mfc/CWnd.h"

class CBasePane;
class CDC;

class CMFCAutoHideBar : public CWnd {
  DECLARE_DYNAMIC(CMFCAutoHideBar)

 public:
  CMFCAutoHideBar();
  ~CMFCAutoHideBar() override;
  using CWnd::Create;  // the window forms stay reachable beside the pane's own

  BOOL Create(CWnd* pFrame, DWORD dwAlignment);
  DWORD GetAlignment() const { return m_dwAlignment; }
  void AddPane(CBasePane* pPane);
  void RemovePane(CBasePane* pPane);
  const std::vector<CBasePane*>& GetPanes() const { return m_panes; }
  // Any pane whose button shows.
  BOOL HasVisibleButtons() const;
  // The button rectangles of the shown panes, in the bar's client co-ordinates.
  std::vector<std::pair<CBasePane*, CRect>> GetButtons() const;
  void DrawBar(CDC* pDC);

 protected:
  afx_msg void OnPaint();
  afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  // The docking manager makes the bar and the frame's windows take it along.
  void PostNcDestroy() override { delete this; }

  DWORD m_dwAlignment = 0;
  std::vector<CBasePane*> m_panes;

  DECLARE_MESSAGE_MAP()
};
