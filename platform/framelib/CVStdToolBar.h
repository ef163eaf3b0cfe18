// The frame library's standard tool bar: a bar of a tool-bar resource's buttons.
#pragma once
#include "framelib/CVBaseToolBar.h"

class CVStdToolBar : public CVBaseToolBar {
  DECLARE_SERIAL(CVStdToolBar)

 public:
  CVStdToolBar() = default;
  ~CVStdToolBar() override = default;
};
