/*
 * Creates the ComboBox window, reads list text into a CString and passes reflected owner-draw
 * messages to the virtual DrawItem and MeasureItem.
 */
#include "mfc/CComboBox.h"

#include <string>

IMPLEMENT_DYNAMIC(CComboBox, CWnd)

BOOL CComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT nID) {
  return CWnd::Create("ComboBox", nullptr, style, rect, parent, nID);
}

void CComboBox::GetLBText(int nIndex, CString& s) const {
  int n = GetLBTextLen(nIndex);
  // CB_ERR is negative: a bad index gives an empty string.
  if (n < 0) {
    s.Empty();
    return;
  }
  // The length leaves out the terminator, which CB_GETLBTEXT also writes.
  std::string buf(n + 1, '\0');
  GetLBText(nIndex, buf.data());
  s = buf.c_str();
}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_DRAWITEM) {
    DrawItem((LPDRAWITEMSTRUCT)lParam);
    return TRUE;
  }
  if (message == WM_MEASUREITEM) {
    MeasureItem((LPMEASUREITEMSTRUCT)lParam);
    return TRUE;
  }
  return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}
