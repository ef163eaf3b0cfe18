/*
 * Creates the list box, fetches item text into a CString, and hands the owner-draw messages
 * reflected by the parent to the virtual DrawItem and MeasureItem.
 */
#include "mfc/CListBox.h"

#include <string>

IMPLEMENT_DYNAMIC(CListBox, CWnd)

BOOL CListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT nID) {
  return CWnd::Create("ListBox", nullptr, style, rect, parent, nID);
}

void CListBox::GetText(int nIndex, CString& s) const {
  int n = GetTextLen(nIndex);
  // An invalid index gives LB_ERR, which is -1, and leaves s empty.
  if (n < 0) {
    s.Empty();
    return;
  }
  // The length excludes the terminating null, hence the extra byte.
  std::string buf(n + 1, '\0');
  GetText(nIndex, buf.data());
  s = buf.c_str();
}

BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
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
