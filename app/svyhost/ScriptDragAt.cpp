#include "svyhost/ScriptDragAt.h"

#include "win32/InputState.h"

namespace svyhost {

bool DragAt(HWND target, POINT at, int dx, int dy, const std::function<void()>& pump) {
  if (!::IsWindow(target) || !::IsWindowVisible(target) || !::IsWindowEnabled(target)) return false;
  POINT s = at;
  ::ClientToScreen(target, &s);
  ::SetCursorPos(s.x, s.y);
  // the press goes to the window the script names, whichever top-level window the stand-in
  // stacks over it; the move and the release then follow the capture it takes
  svy::SetKeyDown(VK_LBUTTON, true);
  ::PostMessage(target, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM((WORD)(short)at.x, (WORD)(short)at.y));
  if (pump) pump();
  ::mouse_event(MOUSEEVENTF_MOVE, (DWORD)dx, (DWORD)dy, 0, 0);
  if (pump) pump();
  ::mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
  if (pump) pump();
  return true;
}

}  // namespace svyhost
