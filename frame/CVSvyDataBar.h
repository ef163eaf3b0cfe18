// The classic survey bar "クラシック測量データ操作": the survey data operations as large buttons, as earlier versions
// of the system showed them (bar 4116, this module's tool-bar resource 4364).
#pragma once
#include "framelib/CVClassicToolBar.h"

class CVSvyDataBar : public CVClassicToolBar {
  DECLARE_SERIAL(CVSvyDataBar)

 public:
  CVSvyDataBar();
  ~CVSvyDataBar() override = default;

  // Makes the bar with its own id and buttons; 0 on failure.
  BOOL Create(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders);
};
