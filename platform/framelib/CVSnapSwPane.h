// The frame library's snap-switch pane: the buttons of the snap modes, set from the frame's
// snap-mode message.
#pragma once
#include "framelib/CVBasePane.h"

class CVSnapSwPane : public CVBasePane {
  DECLARE_DYNAMIC(CVSnapSwPane)

 public:
  // The pane's id when it makes it itself.
  static const UINT kID = 4147;
  // Makes the pane's window in the frame (hidden until shown); TRUE when it exists.
  using CVBasePane::Create;  // the window forms stay reachable beside the pane's own
  BOOL Create(CWnd* pFrame);
  // The frame's snap mode and flags changed: the buttons follow.
  void SnapModeChanged(WORD wMode, WORD wFlags);
  WORD GetSnapMode() const { return m_wMode; }
  WORD GetSnapFlags() const { return m_wFlags; }

 private:
  WORD m_wMode = 0;
  WORD m_wFlags = 0;
};
