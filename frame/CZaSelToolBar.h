// The tool bar of the point selection dialog: show-unused switch and the moves to the
// previous and next point or unused number. Its buttons show the states the dialog's
// update handlers give them.
#pragma once
#include "mfc/CToolBar.h"

class CZaSelToolBar : public CToolBar {
  DECLARE_DYNAMIC(CZaSelToolBar)
 public:
  CZaSelToolBar() = default;

 protected:
  afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()
};
