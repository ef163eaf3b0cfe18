// Mouse input that enters the input queue as the hardware's would: mouse_event, and the
// user's hand resting the mouse on a window.
#include "win32/Controls.h"
#include "win32/InputState.h"
#include "win32/WindowObject.h"

namespace svy {
namespace {

bool Contains(HWND h, POINT screen) {
  RECT r;
  // Right and bottom edges lie outside: a window from 0 to 100 contains 99 but not 100. This way a
  // point on a shared border belongs to one neighbour.
  return GetWindowRect(h, &r) && screen.x >= r.left && screen.x < r.right && screen.y >= r.top && screen.y < r.bottom;
}

// The visible window under a screen point: the top-level windows made last lie on top;
// a tool tip lets the mouse through.
HWND WindowUnder(POINT screen) {
  std::vector<HWND> tops = TopLevelWindows();
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
    HWND h = *it;
    if (!IsWindowVisible(h) || IsClass(h, "tooltips_class32") || !Contains(h, screen)) continue;
    // Goes down one level per round, to the first visible child that contains the point, and stops
    // where no child does.
    for (bool deeper = true; deeper;) {
      deeper = false;
      for (HWND c : ChildrenOf(h))
        if (IsWindowVisible(c) && Contains(c, screen)) {
          h = c;
          deeper = true;
          break;
        }
    }
    return h;
  }
  return nullptr;
}

void PostButton(UINT msg, UINT keys) {
  POINT at;
  GetCursorPos(&at);
  // A window that has captured the mouse gets the message wherever the cursor is, so its client
  // coordinates may be negative.
  HWND h = GetCapture();
  if (!h) h = WindowUnder(at);
  if (!h) return;
  POINT c = at;
  ScreenToClient(h, &c);
  PostMessage(h, msg, keys, MAKELPARAM((WORD)(short)c.x, (WORD)(short)c.y));
}

// Reads the key state as it is now, so callers must update a button's state first.
UINT ButtonKeys() {
  UINT k = 0;
  if (GetKeyState(VK_LBUTTON) < 0) k |= MK_LBUTTON;
  if (GetKeyState(VK_RBUTTON) < 0) k |= MK_RBUTTON;
  if (GetKeyState(VK_MBUTTON) < 0) k |= MK_MBUTTON;
  if (GetKeyState(VK_SHIFT) < 0) k |= MK_SHIFT;
  if (GetKeyState(VK_CONTROL) < 0) k |= MK_CONTROL;
  return k;
}

}  // namespace

// The point is in client coordinates; without one the middle of the client area is used.
bool UserHover(HWND h, const POINT* at) {
  if (!IsWindow(h) || !IsWindowVisible(h)) return false;
  RECT c;
  GetClientRect(h, &c);
  POINT p = at ? *at : POINT{(c.left + c.right) / 2, (c.top + c.bottom) / 2};
  POINT s = p;
  ClientToScreen(h, &s);
  // The cursor moves before the post, because posting stamps the message with the cursor's
  // position.
  SetCursorPos(s.x, s.y);
  PostMessage(h, WM_MOUSEMOVE, ButtonKeys(), MAKELPARAM((WORD)(short)p.x, (WORD)(short)p.y));
  return true;
}

}  // namespace svy

void mouse_event(DWORD flags, DWORD dx, DWORD dy, DWORD, ULONG_PTR) {
  // The move comes before the buttons, so a call with both clicks at the new place.
  if (flags & MOUSEEVENTF_MOVE) {
    POINT at;
    GetCursorPos(&at);
    if (flags & MOUSEEVENTF_ABSOLUTE) {
      // normalised coordinates over the primary screen
      RECT m = svy::GetMonitors().front().monitor;
      // 65536 stands for the full width: dx 32768 on a monitor from 0 to 1920 gives 960.
      at.x = m.left + (LONG)((long long)dx * (m.right - m.left) / 65536);
      at.y = m.top + (LONG)((long long)dy * (m.bottom - m.top) / 65536);
    } else {
      // The cast gives steps to the left or up their sign back: 0xFFFFFFFF is -1.
      at.x += (LONG)dx;
      at.y += (LONG)dy;
    }
    SetCursorPos(at.x, at.y);
    svy::PostButton(WM_MOUSEMOVE, svy::ButtonKeys());
  }
  struct Button {
    DWORD flag;
    int vk;
    bool down;
    UINT msg;
  };
  // A button's press stands before its release, so one call with both flags makes a whole click.
  static const Button kButtons[] = {{MOUSEEVENTF_LEFTDOWN, VK_LBUTTON, true, WM_LBUTTONDOWN},
                                    {MOUSEEVENTF_LEFTUP, VK_LBUTTON, false, WM_LBUTTONUP},
                                    {MOUSEEVENTF_RIGHTDOWN, VK_RBUTTON, true, WM_RBUTTONDOWN},
                                    {MOUSEEVENTF_RIGHTUP, VK_RBUTTON, false, WM_RBUTTONUP},
                                    {MOUSEEVENTF_MIDDLEDOWN, VK_MBUTTON, true, WM_MBUTTONDOWN},
                                    {MOUSEEVENTF_MIDDLEUP, VK_MBUTTON, false, WM_MBUTTONUP}};
  for (const Button& b : kButtons)
    if (flags & b.flag) {
      // Set before ButtonKeys is read: a left press then carries MK_LBUTTON and its release does
      // not.
      svy::SetKeyDown(b.vk, b.down);
      svy::PostButton(b.msg, svy::ButtonKeys());
    }
}
