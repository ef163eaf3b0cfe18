// The classic survey menu bar ("クラシック測量メニュー"): a dialog bar hosting the tabbed
// command menu (XCSvyMenuDlg), rebuilt when a survey document is activated.
#pragma once
#include "framelib/CVClassicDialogBar.h"

class XCSvyMenuDlg;

class CVSvyMenuBar : public CVClassicDialogBar {
  DECLARE_DYNAMIC(CVSvyMenuBar)

 public:
  CVSvyMenuBar();
  ~CVSvyMenuBar() override;

  // Makes the bar (id 4099) in the frame; 0 on failure.
  int CreateBar(CWnd* pFrame);
  // The hosted dialog, made as the bar's child; null when its window cannot be made.
  XCSvyMenuDlg* CreateMenuDlg(UINT nUnused);
  // The tabs of the active document's kind, then the bar's size.
  void ResetMenuTab();
  XCSvyMenuDlg* GetMenuDlg() const;

  CWnd* CreateChildDialog(UINT nTemplateID) override;

 protected:
  void DeleteMenuDlg();
  afx_msg void OnDestroy();

  DECLARE_MESSAGE_MAP()
};
