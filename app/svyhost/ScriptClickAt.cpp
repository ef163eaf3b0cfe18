/*
 * Finds the window a script names by id and plays mouse clicks on it. The id search walks shown
 * windows only, and for click-at it falls back to top-level windows made from a dialog template.
 * ClickAt then places the cursor and sends each press and release, running the pump after each so
 * that one is handled before the next is sent.
 */
#include "svyhost/ScriptClickAt.h"

#include <deque>
#include <vector>

#include "win32/Responder.h"

namespace svyhost {

namespace {
bool Shown(HWND h) { return ::IsWindow(h) && ::IsWindowVisible(h); }

std::vector<HWND> ShownChildren(HWND h) {
  std::vector<HWND> out;
  for (HWND c = ::GetWindow(h, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT))
    if (Shown(c)) out.push_back(c);
  return out;
}

// Breadth first by a queue: the children of a window are tested before its grandchildren, so of
// two controls with the same id the shallower one wins. The base itself is not tested, and a
// hidden window keeps its whole subtree out of the search.
HWND ShownDescendant(HWND base, int id) {
  std::deque<HWND> todo{base};
  while (!todo.empty()) {
    HWND h = todo.front();
    todo.pop_front();
    for (HWND c : ShownChildren(h)) {
      if (::GetDlgCtrlID(c) == id) return c;
      todo.push_back(c);
    }
  }
  return nullptr;
}

BOOL FindTemplate(HWND h, LPARAM lp) {
  auto* want = (std::pair<int, HWND>*)lp;
  if (Shown(h) && svy::LookAtDialog(h).templateId == (UINT)want->first) {
    want->second = h;
    return FALSE;
  }
  return TRUE;
}
}  // namespace

HWND ParentOfControl(HWND base, int id) {
  HWND c = id ? ShownDescendant(base, id) : nullptr;
  return c ? ::GetParent(c) : nullptr;
}

HWND WindowForClickAt(HWND base, int id) {
  if (id == 0) return Shown(base) ? base : nullptr;
  if (HWND c = ShownDescendant(base, id)) return c;
  std::pair<int, HWND> want{id, nullptr};
  ::EnumWindows(&FindTemplate, (LPARAM)&want);
  return want.second;
}

bool ClickAt(HWND target, POINT at, bool twice, const std::function<void()>& pump) {
  if (!Shown(target) || !::IsWindowEnabled(target)) return false;
  POINT s = at;
  ::ClientToScreen(target, &s);
  ::SetCursorPos(s.x, s.y);
  for (int press = 0; press < (twice ? 2 : 1); ++press) {
    if (press == 0) {
      ::mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
    } else {
      // the second press of a double click: the window under the cursor, or the one that
      // holds the capture, hears it as a double click
      HWND h = ::GetCapture();
      if (!h) h = ::WindowFromPoint(s);
      // The first click has already been delivered here, so false does not mean that nothing
      // happened.
      if (!h) return false;
      POINT c = s;
      ::ScreenToClient(h, &c);
      ::PostMessage(h, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM((WORD)(short)c.x, (WORD)(short)c.y));
    }
    if (pump) pump();
    ::mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
    if (pump) pump();
  }
  return true;
}

}  // namespace svyhost
