// The class library's drawing helper over a device context: gradients and highlighted bands.
#pragma once
#include "gdi/CDC.h"

class CDrawingManager {
 public:
  explicit CDrawingManager(CDC& dc) : m_dc(dc) {}

  // A gradient from colorStart to colorFinish: with bHorz in horizontal bands from the bottom
  // up, else in vertical bands from left to right. The flat percentages keep the start (and
  // finish) colour over that part of the rectangle.
  void FillGradient(CRect rect, COLORREF colorStart, COLORREF colorFinish, BOOL bHorz = TRUE,
                    int nStartFlatPercentage = 0, int nEndFlatPercentage = 0);
  // Every pixel of the rectangle moves nPercentage of the way to clrBlend (white when -1),
  // except those within nTolerance of clrTransparent (when given).
  BOOL HighlightRect(CRect rect, int nPercentage = -1, COLORREF clrTransparent = (COLORREF)-1, int nTolerance = 0,
                     COLORREF clrBlend = (COLORREF)-1);

 private:
  CDC& m_dc;
};
