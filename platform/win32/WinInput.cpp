// Keyboard and mouse state, the cursor, and the screens.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "win32/InputState.h"
#include "win32/WinUser.h"

namespace {

// Holds one process-wide record of key states, cursor, monitors and beeps, which svy setters feed
// and Win32-style calls read or change. One mutex guards that record and is not recursive, so code
// holding it must not call another function here that locks; MonitorFromPoint and
// MonitorFromWindow therefore only build a rectangle and leave the locking to MonitorFromRect. The
// monitor list is never empty, and its entry 0 serves as the primary screen.
struct Input {
  std::mutex mutex;
  BYTE keys[256] = {};  // 0x80 down, 0x01 toggled
  POINT cursor{960, 540};
  HCURSOR current = nullptr;
  int cursorShown = 0;
  std::vector<svy::MonitorSpec> monitors{{RECT{0, 0, 1920, 1080}, RECT{0, 0, 1920, 1040}}};
  int beeps = 0;
  UINT lastBeep = 0;
};
Input& In() {
  // The object is never deleted, so calls made while other static objects are being destroyed
  // still find a live mutex.
  static Input* in = new Input;
  return *in;
}

// The handle is the list index plus 0x20000, which GetMonitorInfo subtracts again. It names a
// position, so after SetMonitors the same handle means whatever monitor now has that index.
HMONITOR MonitorHandle(size_t i) { return (HMONITOR)(uintptr_t)(0x20000 + i); }
// Squared distance from a point to the nearest pixel of the rectangle, 0 when inside. Right and
// bottom are exclusive: with right = 1920, x = 1919 gives 0 and x = 1920 gives 1.
long Distance(const RECT& r, POINT p) {
  long dx = p.x < r.left ? r.left - p.x : (p.x >= r.right ? p.x - r.right + 1 : 0);
  long dy = p.y < r.top ? r.top - p.y : (p.y >= r.bottom ? p.y - r.bottom + 1 : 0);
  return dx * dx + dy * dy;
}

}  // namespace

void svy::SetKeyDown(int vk, bool down) {
  if (vk < 0 || vk > 255) return;
  Input& in = In();
  std::lock_guard<std::mutex> lk(in.mutex);
  auto set = [&](int k) {
    bool was = (in.keys[k] & 0x80) != 0;
    // The toggle bit flips only on the change from up to down, so key repeat leaves it alone. From
    // 0x00, a press gives 0x81, a repeat keeps 0x81, the release gives 0x01 and the next press
    // 0x80.
    if (down && !was) in.keys[k] ^= 0x01;
    in.keys[k] = BYTE((in.keys[k] & 0x01) | (down ? 0x80 : 0));
  };
  set(vk);
  // the left and right keys also move the shared one
  if (vk == VK_LSHIFT || vk == VK_RSHIFT) set(VK_SHIFT);
  if (vk == VK_LCONTROL || vk == VK_RCONTROL) set(VK_CONTROL);
  if (vk == VK_LMENU || vk == VK_RMENU) set(VK_MENU);
}

void svy::ResetKeyboard() {
  Input& in = In();
  std::lock_guard<std::mutex> lk(in.mutex);
  std::memset(in.keys, 0, sizeof in.keys);
}

void svy::SetMonitors(const std::vector<MonitorSpec>& monitors) {
  // An empty list is ignored because SetCursorPos and SystemParametersInfo call front() without a
  // check.
  if (monitors.empty()) return;
  Input& in = In();
  std::lock_guard<std::mutex> lk(in.mutex);
  in.monitors = monitors;
}
std::vector<svy::MonitorSpec> svy::GetMonitors() {
  Input& in = In();
  std::lock_guard<std::mutex> lk(in.mutex);
  return in.monitors;
}

int svy::BeepCount() {
  std::lock_guard<std::mutex> lk(In().mutex);
  return In().beeps;
}
UINT svy::LastBeepType() {
  std::lock_guard<std::mutex> lk(In().mutex);
  return In().lastBeep;
}

SHORT GetKeyState(int vk) {
  if (vk < 0 || vk > 255) return 0;
  Input& in = In();
  std::lock_guard<std::mutex> lk(in.mutex);
  BYTE k = in.keys[vk];
  // 0xFF80 becomes a negative SHORT, so callers can test a held key with "< 0"; the toggle stays
  // in bit 0. A key both down and toggled gives -127.
  return (SHORT)(((k & 0x80) ? 0xFF80 : 0) | (k & 0x01));
}

SHORT GetAsyncKeyState(int vk) {
  if (vk < 0 || vk > 255) return 0;
  Input& in = In();
  std::lock_guard<std::mutex> lk(in.mutex);
  // Reports just whether the key is down; the low bit stays 0 even when the key is toggled.
  return (SHORT)((in.keys[vk] & 0x80) ? 0x8000 : 0);
}

BOOL GetKeyboardState(LPBYTE out) {
  if (!out) return FALSE;
  Input& in = In();
  std::lock_guard<std::mutex> lk(in.mutex);
  std::memcpy(out, in.keys, 256);
  return TRUE;
}

BOOL GetCursorPos(LPPOINT p) {
  if (!p) return FALSE;
  Input& in = In();
  std::lock_guard<std::mutex> lk(in.mutex);
  *p = in.cursor;
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  Input& in = In();
  std::lock_guard<std::mutex> lk(in.mutex);
  // the cursor stays on some screen
  RECT all = in.monitors.front().monitor;
  for (auto& m : in.monitors) {
    all.left = std::min(all.left, m.monitor.left);
    all.top = std::min(all.top, m.monitor.top);
    all.right = std::max(all.right, m.monitor.right);
    all.bottom = std::max(all.bottom, m.monitor.bottom);
  }
  // The limits are the box around all monitors, and its right and bottom edges are exclusive. With
  // two 1920-wide screens side by side, x = 5000 becomes 3839.
  in.cursor = POINT{std::clamp<LONG>(x, all.left, all.right - 1), std::clamp<LONG>(y, all.top, all.bottom - 1)};
  svy::NoteMessagePos(in.cursor);
  return TRUE;
}

HCURSOR SetCursor(HCURSOR c) {
  Input& in = In();
  std::lock_guard<std::mutex> lk(in.mutex);
  HCURSOR old = in.current;
  in.current = c;
  return old;
}
HCURSOR GetCursor() {
  std::lock_guard<std::mutex> lk(In().mutex);
  return In().current;
}
// Only the low 16 bits of the name count, so equal resource ids give equal handles without any
// loading.
HCURSOR LoadCursor(HINSTANCE, LPCSTR name) {
  // the system cursors are fixed handles; a module's own cursors are their resource ids
  return (HCURSOR)(uintptr_t)(0x30000 + ((uintptr_t)name & 0xFFFF));
}
int ShowCursor(BOOL show) {
  std::lock_guard<std::mutex> lk(In().mutex);
  return show ? ++In().cursorShown : --In().cursorShown;
}
UINT GetDoubleClickTime() { return 500; }

BOOL MessageBeep(UINT type) {
  std::lock_guard<std::mutex> lk(In().mutex);
  ++In().beeps;
  In().lastBeep = type;
  return TRUE;
}

BOOL SystemParametersInfo(UINT action, UINT, LPVOID pv, UINT) {
  if (action == SPI_GETWORKAREA && pv) {
    std::lock_guard<std::mutex> lk(In().mutex);
    *(RECT*)pv = In().monitors.front().work;
    return TRUE;
  }
  return FALSE;
}

HMONITOR MonitorFromRect(LPCRECT rc, DWORD flags) {
  if (!rc) return nullptr;
  Input& in = In();
  std::lock_guard<std::mutex> lk(in.mutex);
  long bestArea = 0;
  size_t best = 0;
  for (size_t i = 0; i < in.monitors.size(); ++i) {
    const RECT& m = in.monitors[i].monitor;
    long w = std::min(rc->right, m.right) - std::max(rc->left, m.left);
    long h = std::min(rc->bottom, m.bottom) - std::max(rc->top, m.top);
    // The strict comparison lets the lower index win when two monitors share the same overlap. An
    // empty rectangle overlaps nothing and falls through to the flags.
    if (w > 0 && h > 0 && w * h > bestArea) {
      bestArea = w * h;
      best = i;
    }
  }
  if (bestArea > 0) return MonitorHandle(best);
  if (flags == MONITOR_DEFAULTTONULL) return nullptr;
  if (flags == MONITOR_DEFAULTTOPRIMARY) return MonitorHandle(0);
  // For nearest, the rectangle's centre is measured against each monitor; a tie again goes to the
  // lower index.
  POINT c{(rc->left + rc->right) / 2, (rc->top + rc->bottom) / 2};
  long bestD = -1;
  for (size_t i = 0; i < in.monitors.size(); ++i) {
    long d = Distance(in.monitors[i].monitor, c);
    if (bestD < 0 || d < bestD) {
      bestD = d;
      best = i;
    }
  }
  return MonitorHandle(best);
}

HMONITOR MonitorFromPoint(POINT pt, DWORD flags) {
  // One pixel wide and high, since an empty rectangle could not overlap the monitor it lies on.
  RECT r{pt.x, pt.y, pt.x + 1, pt.y + 1};
  return MonitorFromRect(&r, flags);
}

HMONITOR MonitorFromWindow(HWND h, DWORD flags) {
  RECT r;
  if (!GetWindowRect(h, &r)) return flags == MONITOR_DEFAULTTONULL ? nullptr : MonitorHandle(0);
  // A window without width or height is widened to one pixel for the same overlap test.
  if (r.right <= r.left) r.right = r.left + 1;
  if (r.bottom <= r.top) r.bottom = r.top + 1;
  return MonitorFromRect(&r, flags);
}

BOOL GetMonitorInfo(HMONITOR hm, LPMONITORINFO mi) {
  if (!mi || mi->cbSize < sizeof(MONITORINFO)) return FALSE;
  Input& in = In();
  std::lock_guard<std::mutex> lk(in.mutex);
  uintptr_t v = (uintptr_t)hm;
  // The lower bound is tested first, as the unsigned subtraction would wrap for smaller values.
  if (v < 0x20000 || v - 0x20000 >= in.monitors.size()) return FALSE;
  size_t i = v - 0x20000;
  mi->rcMonitor = in.monitors[i].monitor;
  mi->rcWork = in.monitors[i].work;
  mi->dwFlags = i == 0 ? MONITORINFOF_PRIMARY : 0;
  // cbSize tells whether the caller passed the longer structure; the device name is written only
  // then. Index 0 becomes \\.\DISPLAY1.
  if (mi->cbSize >= sizeof(MONITORINFOEX)) {
    auto* ex = (MONITORINFOEX*)mi;
    std::snprintf(ex->szDevice, sizeof ex->szDevice, "\\\\.\\DISPLAY%zu", i + 1);
  }
  return TRUE;
}
