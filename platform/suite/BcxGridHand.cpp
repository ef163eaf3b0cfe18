/*
 * Plays a user's mouse and keyboard on a grid by window messages. A click needs a visible, enabled
 * grid and a cell that can be scrolled into view; editing and choosing build on a double click
 * that opens the cell's editor or list.
 */
#include "suite/BcxGridHand.h"

#include "suite/CBcxGridCtrl.h"
#include "win32/InputState.h"

namespace svy {
namespace {

CBcxGridCtrl* Usable(HWND h) {
  if (!h || !::IsWindowVisible(h) || !::IsWindowEnabled(h)) return nullptr;
  return CBcxGridCtrl::FromGridHandle(h);
}

bool PointOf(CBcxGridCtrl* g, int row, int col, POINT* p) {
  if (!g->IsCellVisible(row, col)) return false;
  // Scrolling must come before the rectangle is read, since it moves the cell.
  g->EnsureVisible(CBgvCell(row, col));
  RECT r{};
  if (!g->GetCellRect(CBgvCell(row, col), &r)) return false;
  *p = POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  RECT c{};
  ::GetClientRect(g->m_hWnd, &c);
  if (p->x < 0 || p->y < 0 || p->x >= c.right || p->y >= c.bottom) return false;  // no room to show it
  POINT s = *p;
  ::ClientToScreen(g->m_hWnd, &s);
  ::SetCursorPos(s.x, s.y);
  return true;
}

}  // namespace

bool UserClickGridCell(HWND h, int row, int col, UINT keys, ListClick how) {
  CBcxGridCtrl* g = Usable(h);
  POINT p{};
  if (!g || !PointOf(g, row, col, &p)) return false;
  LPARAM at = MAKELPARAM(p.x, p.y);
  if (how == ListClick::Right) {
    ::SendMessage(h, WM_RBUTTONDOWN, MK_RBUTTON | keys, at);
    // The handler of the previous message may have destroyed the grid, so the handle is tested
    // before each further message.
    if (::IsWindow(h)) ::SendMessage(h, WM_RBUTTONUP, keys, at);
    return true;
  }
  ::SendMessage(h, WM_LBUTTONDOWN, MK_LBUTTON | keys, at);
  if (::IsWindow(h)) ::SendMessage(h, WM_LBUTTONUP, keys, at);
  // Windows reports a double click as down, up, double-click, up; the first pair has been sent
  // above.
  if (how == ListClick::Double && ::IsWindow(h)) {
    ::SendMessage(h, WM_LBUTTONDBLCLK, MK_LBUTTON | keys, at);
    if (::IsWindow(h)) ::SendMessage(h, WM_LBUTTONUP, keys, at);
  }
  return true;
}

bool UserEditGridCell(HWND h, int row, int col, const std::string& text, UINT key) {
  CBcxGridCtrl* g = Usable(h);
  if (!g || !UserClickGridCell(h, row, col, 0, ListClick::Double)) return false;
  // Looked up again, because handlers run by the click may have destroyed the grid object.
  g = CBcxGridCtrl::FromGridHandle(h);
  CEdit* e = g ? g->GetInPlaceEdit() : nullptr;
  if (!e) return false;
  HWND he = e->GetSafeHwnd();
  ::SendMessage(he, EM_SETSEL, 0, -1);
  ::SendMessage(he, EM_REPLACESEL, TRUE, (LPARAM)text.c_str());
  // The key is posted, not sent: it is handled when the message loop next runs, with the new text
  // already in place.
  if (key) {
    SetKeyDown((int)key, true);
    ::PostMessage(he, WM_KEYDOWN, key, 1);
    SetKeyDown((int)key, false);
  }
  return true;
}

bool UserChooseGridItem(HWND h, int row, int col, int index) {
  CBcxGridCtrl* g = Usable(h);
  if (!g || !UserClickGridCell(h, row, col, 0, ListClick::Double)) return false;
  g = CBcxGridCtrl::FromGridHandle(h);
  CListBox* l = g ? g->GetDropDownListBox() : nullptr;
  if (!l || index < 0 || index >= l->GetCount()) return false;
  // SetCurSel does not notify the parent, so the selection message is sent by hand.
  l->SetCurSel(index);
  ::SendMessage(h, WM_COMMAND, MAKEWPARAM(l->GetDlgCtrlID(), LBN_SELCHANGE), (LPARAM)l->GetSafeHwnd());
  return true;
}

}  // namespace svy
