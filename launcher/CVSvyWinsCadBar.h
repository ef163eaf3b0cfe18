// The CAD palette pane of the survey main frame: a dockable pane holding the palette
// dialog, sized to it, which passes the frame's snap, attribute and switch-in notices on.
// Its layout state lives under the section "VSvyWinsCadBar".
#pragma once
#include <memory>

#include "framelib/CVBasePane.h"
#include "win32/WinTypes.h"

class CVSvyWinsCadDlg;

class CVSvyWinsCadBar : public CVBasePane {
  DECLARE_DYNCREATE(CVSvyWinsCadBar)

 public:
  static constexpr UINT kPaneID = 4122;

  CVSvyWinsCadBar();
  ~CVSvyWinsCadBar() override;

  // The pane and its palette; 1 on success, 0 (nothing left open) on failure.
  int CreateSvyWinsCadBar(CWnd* pParent);
  CVSvyWinsCadDlg* GetDlg() const { return m_pDlg.get(); }

  // The pane was switched in: floating tool windows of the current page re-open.
  void AcitveToolWnd();
  void SnapModeChanged(WORD wMode, WORD wFlags);
  void UpdateGraphicData();
  void UpdateToolTip();

  BOOL CanBeClosed() const override { return FALSE; }
  BOOL CanBeResized() const override { return FALSE; }
  BOOL CanAutoHide() const override { return FALSE; }
  BOOL LoadState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;
  BOOL SaveState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;
  void GetMinSize(CSize& size) const override;
  // Offered on the frame's pane menu only while a survey CAD document is active.
  int AllowShowOnPaneMenu() const;
  BOOL OnBeforeFloat(CRect& rectFloat, AFX_DOCK_METHOD dockMethod) override;

  CSize GetFloatSize() const { return m_szFloat; }
  CSize GetNeedSize() const { return m_szNeed; }

 protected:
  void PlaceDlg();

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
  DECLARE_MESSAGE_MAP()

  std::unique_ptr<CVSvyWinsCadDlg> m_pDlg;
  CSize m_szFloat{0, 0};
  CSize m_szNeed{0, 0};
};
