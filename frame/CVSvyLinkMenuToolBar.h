// The survey link bar ("測量サブメニュー"): the commands of the category that the survey
// category bar selected, with the frame's three right-hand buttons.
#pragma once
#include "framelib/CVLinkMenuToolBar.h"

class CVSvyLinkMenuToolBar : public CVLinkMenuToolBar {
  DECLARE_SERIAL(CVSvyLinkMenuToolBar)

 public:
  CVSvyLinkMenuToolBar() = default;
  ~CVSvyLinkMenuToolBar() override = default;
};
