// The classic survey bar "クラシック測量ＤＢ": the survey database sheets as large buttons, as earlier versions of
// the system showed them (bar 4115, this module's tool-bar resource 4363).
#pragma once
#include "framelib/CVClassicToolBar.h"

class CVSvyDbBar : public CVClassicToolBar {
  DECLARE_SERIAL(CVSvyDbBar)

 public:
  CVSvyDbBar();
  ~CVSvyDbBar() override = default;

  // Makes the bar with its own id and buttons; 0 on failure.
  BOOL Create(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders);
};
