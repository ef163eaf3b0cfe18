// The navigation-bar library's pane: the guide menu of the survey jobs.
#pragma once
#include "framelib/CVBasePane.h"

class CVSvyNaviBar : public CVBasePane {
  DECLARE_DYNAMIC(CVSvyNaviBar)

 public:
  static const UINT kID = 4151;
  // Makes the pane's window in the frame (hidden until shown); TRUE when it exists.
  BOOL Init(CWnd* pFrame);
};
