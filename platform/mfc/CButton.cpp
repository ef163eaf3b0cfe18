/*
 * Creates the system's Button window and turns a reflected WM_DRAWITEM into a call of the virtual
 * DrawItem; other messages go to CWnd.
 */
#include "mfc/CButton.h"

IMPLEMENT_DYNAMIC(CButton, CWnd)

BOOL CButton::Create(LPCTSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT nID) {
  return CWnd::Create("Button", caption, style, rect, parent, nID);
}

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message != WM_DRAWITEM) return CWnd::OnChildNotify(message, wParam, lParam, pResult);
  DrawItem((LPDRAWITEMSTRUCT)lParam);
  return TRUE;
}
