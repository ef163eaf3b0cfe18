// The frame library's zoom pane: an enlarged view of the active document around the cursor.
#pragma once
#include "framelib/CVBasePane.h"

class CVZoomWinPane : public CVBasePane {
  DECLARE_DYNAMIC(CVZoomWinPane)

 public:
  // The pane's id when it makes it itself.
  static const UINT kID = 4144;
  // Makes the pane's window in the frame (hidden until shown); TRUE when it exists.
  using CVBasePane::Create;  // the window forms stay reachable beside the pane's own
  BOOL Create(CWnd* pFrame);
};
