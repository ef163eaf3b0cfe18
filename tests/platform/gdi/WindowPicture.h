// A window tree painted into one picture: while the hooks stand every window paints at its
// place in the picture of its top-level window. Or every context a window is given kept as
// a recording of what it drew.
#pragma once
#include <map>
#include <memory>
#include <vector>

#include "gdi/GdiDevice.h"
#include "gdi/RecordingBackend.h"
#include "gdi/WinGdi.h"
#include "win32/WinUser.h"

namespace svytest {

class PictureHooks {
 public:
  PictureHooks(HDC surface, HWND top) {
    svy::WindowDcHooks hooks;
    hooks.getDC = [surface, top](HWND h, bool) {
      POINT o{0, 0}, t{0, 0};
      ::ClientToScreen(h, &o);
      ::ClientToScreen(top, &t);
      RECT c;
      ::GetClientRect(h, &c);
      POINT at{o.x - t.x, o.y - t.y};
      RECT visible{at.x, at.y, at.x + c.right, at.y + c.bottom};
      return svy::CreateWindowDC(surface, at, SIZE{c.right, c.bottom}, &visible);
    };
    hooks.releaseDC = [](HWND, HDC hdc) { return ::DeleteDC(hdc) ? 1 : 0; };
    svy::SetWindowDcHooks(hooks);
  }
  ~PictureHooks() { svy::SetWindowDcHooks({}); }
  PictureHooks(const PictureHooks&) = delete;
  PictureHooks& operator=(const PictureHooks&) = delete;
};

// While it stands, every context a window is given draws into a recording of that size,
// kept under the window in the order they were given.
struct RecordedWindows {
  std::map<HWND, std::vector<std::shared_ptr<svy::gdi::Recording>>> recs;
  RecordedWindows(int width, int height) {
    svy::WindowDcHooks hooks;
    hooks.getDC = [this, width, height](HWND w, bool) {
      HDC dc = svy::CreateRecordingDC(width, height);
      recs[w].push_back(svy::GetRecording(dc));
      return dc;
    };
    hooks.releaseDC = [](HWND, HDC dc) { return ::DeleteDC(dc) ? 1 : 0; };
    svy::SetWindowDcHooks(hooks);
  }
  ~RecordedWindows() { svy::SetWindowDcHooks({}); }
  RecordedWindows(const RecordedWindows&) = delete;
  RecordedWindows& operator=(const RecordedWindows&) = delete;
};

// Paints the window, then its children from the bottom of the z-order up.
inline void PaintAll(HWND h) {
  ::InvalidateRect(h, nullptr, TRUE);
  ::UpdateWindow(h);
  std::vector<HWND> kids;
  for (HWND c = ::GetWindow(h, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) kids.push_back(c);
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) PaintAll(*it);
}

}  // namespace svytest
