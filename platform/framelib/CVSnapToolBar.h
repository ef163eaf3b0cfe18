// The frame library's snap bar: the snap-mode buttons of its resource; the documents handle their commands and check
// the modes in force.
#pragma once
#include "framelib/CVStdToolBar.h"

class CVSnapToolBar : public CVStdToolBar {
  DECLARE_SERIAL(CVSnapToolBar)

 public:
  CVSnapToolBar() = default;
  ~CVSnapToolBar() override = default;
};
