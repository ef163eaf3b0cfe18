// The road-bar library's bar: the tool bar of the longitudinal and cross-section drawing
// mode. While it is active the frame leaves its layout and documents alone.
#pragma once
#include "framelib/CPane.h"

class CVSvyRoadBar : public CPane {
  DECLARE_DYNAMIC(CVSvyRoadBar)

 public:
  static const UINT kID = 4135;
  // Makes the bar's window in the frame (hidden until shown); TRUE when it exists.
  BOOL Create(CWnd* pFrame);
  // The section-drawing mode runs.
  BOOL IsActive() const { return m_bActive; }
  // Starts the mode (the bar's own commands do).
  void Activate() { m_bActive = TRUE; }
  // Ends the drawing being made, leaving the mode.
  void CancelZumen() { m_bActive = FALSE; }

 private:
  BOOL m_bActive = FALSE;
};
