// The frame library's display-switch bar: buttons that switch the drawing of figure kinds on and off.
#pragma once
#include "framelib/CVStdToolBar.h"

class CVDspSwToolBar : public CVStdToolBar {
  DECLARE_SERIAL(CVDspSwToolBar)

 public:
  CVDspSwToolBar() = default;
  ~CVDspSwToolBar() override = default;
};
