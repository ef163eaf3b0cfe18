// The property-control library's point marks, drawn in device pixels around (x, y) with a
// size (the mark's width), a pattern, a colour and a pen width, through the device context's
// own pens and brushes, so a raster, a paper and a recording device draw them alike.
//
// Patterns: 0 circle, 1 filled circle, 2 square, 3 filled square, 4 triangle (apex up),
// 5 filled triangle, 6 cross, 7 diagonal cross, 8 circle with a cross, 9 double circle;
// any other pattern draws a circle. A size below 1 draws nothing.
#pragma once
#include "gdi/CDC.h"

void PropCtrl_DrawMark(CDC* pDC, int x, int y, int nSize, int nPattern, COLORREF color, int nPenWidth);
