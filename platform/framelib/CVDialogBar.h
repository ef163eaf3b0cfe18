// The frame library's dialog bar: a bar that hosts a dialog as its only child. After the
// bar's window is made (and set up), CreateChildDialog supplies the dialog; RecalcSize
// makes the bar as large as the dialog. A dialog the base makes (from a template of the
// bar's resource module) belongs to the bar; one a derived bar supplies stays its own.
#pragma once
#include "framelib/CVBaseToolBar.h"

class CDialog;

class CVDialogBar : public CVBaseToolBar {
  DECLARE_SERIAL(CVDialogBar)

 public:
  CVDialogBar();
  ~CVDialogBar() override;

  // Makes the bar, then its dialog (nTemplateID 0: none); FALSE when the window cannot
  // be made.
  virtual BOOL Create(CWnd* pParentWnd, UINT nID, UINT nTemplateID = 0, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                      DWORD dwStyle = SVY_MENU_BAR_STYLE, CRect rcBorders = CRect(0, 0, 0, 0));
  // The hosted dialog, made as a child of the bar; null for none.
  virtual CWnd* CreateChildDialog(UINT nTemplateID);
  CWnd* GetChildDialog() const { return m_pChild; }
  // Fits the bar to its dialog and lays the frame out.
  virtual void RecalcSize();
  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;

 protected:
  afx_msg void OnDestroy();

  CWnd* m_pChild = nullptr;
  CDialog* m_pOwnDialog = nullptr;  // the one the base made

  DECLARE_MESSAGE_MAP()
};
