// The display-filter pane "表示フィルタ": the display settings (tab "基本"), the drawing-switch
// control (layers, colours, widths) and the tab strip that switches between them, standing
// above, left or right of the views. It follows the active document.
#pragma once
#include <memory>

#include "framelib/CVBasePane.h"
#include "win32/WinTypes.h"

class DrawSwCtrl;
class PropDspTagDlg;
class PropDspViewDlg;

class CVSvyDrawSwBar : public CVBasePane {
  DECLARE_DYNAMIC(CVSvyDrawSwBar)

 public:
  static constexpr UINT kPaneID = 4102;
  static constexpr UINT ID_TABS_TOP = 510;
  static constexpr UINT ID_TABS_RIGHT = 511;
  static constexpr UINT ID_TABS_LEFT = 512;

  CVSvyDrawSwBar();
  ~CVSvyDrawSwBar() override;

  // The pane window with its three children; FALSE when any of them cannot be made.
  BOOL CreateBar(CWnd* pFrame);
  // The active document changed: each child fills itself from it.
  void UpdateData();
  // The binder's survey data or the CAD document goes away: the views empty themselves.
  void RemoveData();
  // Shows the view of a tab: 0 the display settings, 1-3 the switch control's tables.
  virtual void OnSelectTab(BYTE nTab);
  // The pane's context menu at a screen point; TRUE when it handled it.
  virtual BOOL OnShowControlBarMenu(CPoint pt);
  BOOL PreTranslateMessage(MSG* pMsg) override;

  PropDspTagDlg* GetTagDlg() const { return m_pTagDlg.get(); }
  PropDspViewDlg* GetViewDlg() const { return m_pViewDlg.get(); }
  DrawSwCtrl* GetSwCtrl() const { return m_pSwCtrl.get(); }
  int GetCurTab() const { return m_nCurTab; }
  int GetTabPos() const { return m_nTabPos; }
  // Lays the children out in the area the bars leave.
  void LayOut();

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnDestroy();
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
  afx_msg LRESULT OnSelTab(WPARAM wParam, LPARAM lParam);
  afx_msg void OnTabPos(UINT nID);
  DECLARE_MESSAGE_MAP()

  CRect m_rcChild;
  std::unique_ptr<PropDspTagDlg> m_pTagDlg;
  std::unique_ptr<PropDspViewDlg> m_pViewDlg;
  std::unique_ptr<DrawSwCtrl> m_pSwCtrl;
  int m_nCurTab = 0;
  int m_nTabPos = 0;
};
