// The dialog-control library's dialog base: the suite's dialogs derive from it. Nothing
// of its own is needed yet, so it is the class library's dialog.
#pragma once
#include "mfc/CDialog.h"

class CVfxDialog : public CDialog {
  DECLARE_DYNAMIC(CVfxDialog)
 public:
  explicit CVfxDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr) : CDialog(nIDTemplate, pParentWnd) {}

 protected:
  DECLARE_MESSAGE_MAP()
};
