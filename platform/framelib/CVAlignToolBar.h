// The frame library's align bar: buttons that line figures up.
#pragma once
#include "framelib/CVStdToolBar.h"

class CVAlignToolBar : public CVStdToolBar {
  DECLARE_SERIAL(CVAlignToolBar)

 public:
  CVAlignToolBar() = default;
  ~CVAlignToolBar() override = default;
};
