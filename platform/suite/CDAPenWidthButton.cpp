/*
 * Stores pen widths, a null name becoming empty; the label shows number plus one and name, not
 * width or code.
 */
#include "suite/CDAPenWidthButton.h"

void CDAPenWidthButton::AppendPenThkInfo(int nNo, double dWidth, BYTE bCode, LPCTSTR lpszName) {
  Item it;
  it.no = nNo;
  it.width = dWidth;
  it.code = bCode;
  it.text = lpszName ? lpszName : "";
  Append(it);
}

CString CDAPenWidthButton::ItemText(const Item& it) const {
  CString s;
  s.Format("%d %s", it.no + 1, it.text.GetString());
  return s;
}
