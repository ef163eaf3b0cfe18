/*
 * Stores pen patterns, a null name becoming empty; the label shows number plus one and name, not
 * the code.
 */
#include "suite/CDAPenPatButton.h"

void CDAPenPatButton::AppendPenPatInfo(int nNo, BYTE bCode, int, LPCTSTR lpszName) {
  Item it;
  it.no = nNo;
  it.code = bCode;
  it.text = lpszName ? lpszName : "";
  Append(it);
}

CString CDAPenPatButton::ItemText(const Item& it) const {
  CString s;
  s.Format("%d %s", it.no + 1, it.text.GetString());
  return s;
}
