// The survey command pane: a dockable pane that hosts one dialog of the dialog-control
// library as its only child. The pane sizes itself after the dialog's size control,
// keeps the dialog over its client area, passes wheel and key-down messages on to the
// active drawing view, and destroys the dialog's window when the user closes it. The
// frame keeps a place for it but never makes one; sibling programs may.
#pragma once
#include "framelib/CVBasePane.h"

class CVfxDialog;

class CVSvyCmdPain : public CVBasePane {
  DECLARE_SERIAL(CVSvyCmdPain)

 public:
  CVSvyCmdPain() = default;
  ~CVSvyCmdPain() override = default;

  // Makes the pane window (id 4103); TRUE when it was made.
  BOOL Init(CWnd* pParent);
  // Takes the dialog (not owned); with a size control, floats the pane at its size when
  // bFloat asks for it, else docks it at the main window's left.
  void SetChild(CVfxDialog* pDlg, BOOL bFloat, CRect rcUnused);
  // The dialog over the client area the pane's bars leave.
  void LayoutChildren();
  CVfxDialog* GetChild() const { return m_pChild; }
  HWND GetChildHwnd() const { return m_hChild; }
  CSize GetFloatSize() const { return m_sizeFloat; }

  // State section "SvyCmdPain" (frame/SvyBarState.h).
  BOOL LoadState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;
  BOOL SaveState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void GetMinSize(CSize& size) const override;
  BOOL AllowShowOnPaneMenu() const { return FALSE; }
  BOOL OnBeforeFloat(CRect& rectFloat, AFX_DOCK_METHOD dockMethod) override;
  void OnPressCloseButton() override;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnDestroy();
  afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
  afx_msg void OnPaint();
  // The dialog still has its window (a modeless dialog may have deleted itself).
  BOOL IsChildWindow() const;

  CRect m_rcChild;
  CVfxDialog* m_pChild = nullptr;
  CSize m_sizeFloat;
  CSize m_sizeMin;
  HWND m_hChild = nullptr;  // the dialog's window, tested instead of the pointer

  DECLARE_MESSAGE_MAP()
};

// Writes the values of 81 system metrics to the debugger output, one line each.
void DumpSystemMetrics();
