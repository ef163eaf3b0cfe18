// The classic survey bar "クラシック測量ＤＢ": the survey database sheets as large buttons, as earlier versions of
// the system showed them (bar 4115, this module's tool-bar resource 4363, state section "VSvyDbBar").
#pragma once
#include "frame/CSvyClassicBarBase.h"

class CVSvyDbBar : public CSvyClassicBarBase {
  DECLARE_SERIAL(CVSvyDbBar)

 public:
  CVSvyDbBar() : CSvyClassicBarBase(4115, 4363, "VSvyDbBar") {}
  ~CVSvyDbBar() override = default;
};
