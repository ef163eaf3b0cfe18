/*
 * Stores layers and labels them one above their number: 0 with "Wall" reads "1 Wall".
 */
#include "suite/CDALayerButton.h"

void CDALayerButton::AppendLayerInfo(int nNo, int, LPCTSTR lpszText) {
  Item it;
  it.no = nNo;
  it.text = lpszText ? lpszText : "";
  Append(it);
}

CString CDALayerButton::ItemText(const Item& it) const {
  CString s;
  s.Format("%d %s", it.no + 1, it.text.GetString());
  return s;
}
