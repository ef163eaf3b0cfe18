/*
 * Fills the picker with colours and paints each row as a framed swatch followed by its label.
 */
#include "suite/CDAColorButton.h"

#include "gdi/CDC.h"
#include "gdi/CGdiObject.h"

void CDAColorButton::AddColor(int nNo, COLORREF color, int) {
  Item it;
  it.no = nNo;
  it.color = color;
  Append(it);
}

CString CDAColorButton::ItemText(const Item& it) const {
  CString s;
  // The label is one above the stored number, so item 0 reads "1".
  s.Format("%d", it.no + 1);
  return s;
}

void CDAColorButton::PaintItem(CDC* pDC, const Item& it, const RECT& rc) const {
  // In an 18-pixel row the swatch is 40 wide and 12 high.
  CRect swatch(rc.left + 4, rc.top + 3, rc.left + 44, rc.bottom - 3);
  pDC->FillSolidRect(&swatch, it.color);
  CBrush black(RGB(0, 0, 0));
  pDC->FrameRect(&swatch, &black);
  CRect text(rc);
  text.left = swatch.right + 6;
  pDC->DrawText(ItemText(it), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}
