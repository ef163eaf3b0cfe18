// What a script's hand finds by an id: a control anywhere among the shown windows of the
// active one (the panes' dialogs lie deep in the frame), and, for `click-at`, a shown
// window made from a dialog template of that id (a palette's drop-down).
#pragma once
#include <functional>

#include "win32/WinUser.h"

namespace svyhost {

// The parent of the first shown descendant of `base` (breadth first) that has the id;
// null when there is none.
HWND ParentOfControl(HWND base, int id);
// The window `click-at` means: `base` itself for 0, else a shown control of that id under
// it, else a shown top-level window made from that dialog template; null when none.
HWND WindowForClickAt(HWND base, int id);
// The user clicks (twice: double-clicks) a window at a point of its client area: the
// cursor moves there and the presses enter the input queue as the mouse's would, so the
// window that holds the mouse capture gets them. The queue is pumped after each press.
bool ClickAt(HWND target, POINT at, bool twice, const std::function<void()>& pump);

}  // namespace svyhost
