// A script's drag with the left button: pressed at a client point of a window, moved by an
// offset, released, through the input queue as the mouse's would go.
#pragma once
#include <functional>

#include "win32/WinUser.h"

namespace svyhost {

// false when the window is not shown or disabled. The queue is pumped after each step.
bool DragAt(HWND target, POINT at, int dx, int dy, const std::function<void()>& pump);

}  // namespace svyhost
