// The classic survey bar "クラシック測量データ操作": the survey data operations as large buttons, as earlier versions
// of the system showed them (bar 4116, this module's tool-bar resource 4364, state section "VSvyDataBar").
#pragma once
#include "frame/CSvyClassicBarBase.h"

class CVSvyDataBar : public CSvyClassicBarBase {
  DECLARE_SERIAL(CVSvyDataBar)

 public:
  CVSvyDataBar() : CSvyClassicBarBase(4116, 4364, "VSvyDataBar") {}
  ~CVSvyDataBar() override = default;
};
