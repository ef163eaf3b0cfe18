// The status bar of the point selection dialog: the search state, the points listed and
// the unused numbers listed. Its panes show what the dialog's update handlers give them.
#pragma once
#include "mfc/CStatusBar.h"

class CZaSelStatusBar : public CStatusBar {
  DECLARE_DYNAMIC(CZaSelStatusBar)
 public:
  CZaSelStatusBar() = default;

 protected:
  afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
};
