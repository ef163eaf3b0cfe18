/*
 * Draws one point mark: a pen and a brush are selected into the device context, the pattern picks
 * the shape, and both old objects go back at the end.
 */
#include "suite/PropCtrl.h"

#include "gdi/CGdiObject.h"

void PropCtrl_DrawMark(CDC* pDC, int x, int y, int nSize, int nPattern, COLORREF color, int nPenWidth) {
  if (!pDC || nSize < 1) return;
  // The half width: size 7 gives 3, so the mark spans x-3 to x+3; size 1 would give 0 and is
  // raised to 1.
  const int h = nSize / 2 > 0 ? nSize / 2 : 1;
  const bool filled = nPattern == 1 || nPattern == 3 || nPattern == 5;
  CPen pen(PS_SOLID, nPenWidth > 0 ? nPenWidth : 1, color);
  CBrush fill(color);
  CPen* oldPen = pDC->SelectObject(&pen);
  CGdiObject* oldBrush = filled ? pDC->SelectObject(&fill) : pDC->SelectStockObject(NULL_BRUSH);
  switch (nPattern) {
    case 2:
    // Rectangle and Ellipse leave out the right and bottom edge, and LineTo its end point, so the
    // far side gets one more pixel.
    case 3: pDC->Rectangle(x - h, y - h, x + h + 1, y + h + 1); break;
    case 4:
    case 5: {
      const POINT tri[3] = {{x, y - h}, {x + h, y + h}, {x - h, y + h}};
      pDC->Polygon(tri, 3);
      break;
    }
    case 6:
      pDC->MoveTo(x - h, y), pDC->LineTo(x + h + 1, y);
      pDC->MoveTo(x, y - h), pDC->LineTo(x, y + h + 1);
      break;
    case 7:
      pDC->MoveTo(x - h, y - h), pDC->LineTo(x + h + 1, y + h + 1);
      pDC->MoveTo(x + h, y - h), pDC->LineTo(x - h - 1, y + h + 1);
      break;
    case 8:
      pDC->Ellipse(x - h, y - h, x + h + 1, y + h + 1);
      pDC->MoveTo(x - h, y), pDC->LineTo(x + h + 1, y);
      pDC->MoveTo(x, y - h), pDC->LineTo(x, y + h + 1);
      break;
    case 9: {
      pDC->Ellipse(x - h, y - h, x + h + 1, y + h + 1);
      const int r = h / 2 > 0 ? h / 2 : 1;
      pDC->Ellipse(x - r, y - r, x + r + 1, y + r + 1);
      break;
    }
    default: pDC->Ellipse(x - h, y - h, x + h + 1, y + h + 1); break;
  }
  // The old objects go back before pen and fill are destroyed, as a selected object must not be
  // deleted.
  pDC->SelectObject(oldBrush);
  pDC->SelectObject(oldPen);
}
