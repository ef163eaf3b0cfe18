// The classic bar library's view bar: the drawing's view commands as large buttons (its
// tool-bar resource, when it is given one).
#pragma once
#include "framelib/CVClassicToolBar.h"

class CVCadViewBar : public CVClassicToolBar {
  DECLARE_SERIAL(CVCadViewBar)

 public:
  CVCadViewBar() = default;
  ~CVCadViewBar() override = default;

  virtual BOOL Create(CWnd* pParentWnd, UINT nID, DWORD dwCtrlStyle = TBSTYLE_FLAT, DWORD dwStyle = SVY_MENU_BAR_STYLE,
                      CRect rcBorders = CRect(0, 0, 0, 0), UINT nResID = 0) {
    return CVClassicToolBar::Create(pParentWnd, nID, nResID, dwCtrlStyle, dwStyle, rcBorders);
  }
};
