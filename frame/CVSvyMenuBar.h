// The classic survey menu bar ("クラシック測量メニュー"): the survey menu as a dialog bar
// of template 10131, as earlier versions of the system showed it.
#pragma once
#include "framelib/CVClassicDialogBar.h"

class CVSvyMenuBar : public CVClassicDialogBar {
  DECLARE_DYNAMIC(CVSvyMenuBar)

 public:
  CVSvyMenuBar() = default;
  ~CVSvyMenuBar() override = default;

  // Makes the bar (id 4099) in the frame; 0 on failure.
  int CreateBar(CWnd* pFrame);
};
