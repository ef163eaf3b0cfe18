// The frame library's all-window pane: the whole drawing of the active document, drawn by the
// options of its 32-bit draw-option word.
#pragma once
#include "framelib/CVBasePane.h"

class CVAllWinPane : public CVBasePane {
  DECLARE_DYNAMIC(CVAllWinPane)

 public:
  // The pane's id when it makes it itself.
  static const UINT kID = 4143;
  // Makes the pane's window in the frame (hidden until shown); TRUE when it exists.
  using CVBasePane::Create;  // the window forms stay reachable beside the pane's own
  BOOL Create(CWnd* pFrame);
  DWORD GetDrawOption() const { return m_dwDrawOption; }
  void SetDrawOption(DWORD dw);

  // The rectangle, in the pane's pixels, that the zoom pane shows (null: none).
  void SetZoomRect(const RECT* pRect);
  BOOL GetZoomRect(RECT& rect) const;

  // The draw-option word; bits 29 and 30 say how temporary images are drawn.
  DWORD m_dwDrawOption = 0;

 private:
  BOOL m_bZoomRect = FALSE;
  RECT m_zoomRect = {};
};
