// The frame library's property pane: the switches of what a selection picks up.
#pragma once
#include "framelib/CVBasePane.h"

class CVSelectSwPane : public CVBasePane {
  DECLARE_DYNAMIC(CVSelectSwPane)

 public:
  // The pane's id when it makes it itself.
  static const UINT kID = 4146;
  // Makes the pane's window in the frame (hidden until shown); TRUE when it exists.
  using CVBasePane::Create;  // the window forms stay reachable beside the pane's own
  BOOL Create(CWnd* pFrame);
};
