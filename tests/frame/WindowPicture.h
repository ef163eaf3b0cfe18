// A window and its children drawn where they lie into one picture, compared with a
// reference image of tests/fixtures/frame (a few pixels may differ, as fonts render).
// SVY_UPDATE_FRAME_REFERENCE=1 writes the reference anew.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "gdi/GdiDevice.h"
#include "mfc/CWnd.h"
#include "tests/platform/gdi/PngCompare.h"
#include "win32/OsPath.h"

namespace svytest {

// A window and then its children, the bottom of the z-order first.
inline void PaintWindowTree(HWND h) {
  if (!::IsWindowVisible(h)) return;
  ::InvalidateRect(h, nullptr, TRUE);
  ::UpdateWindow(h);
  std::vector<HWND> kids;
  for (HWND c = ::GetWindow(h, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) kids.push_back(c);
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) PaintWindowTree(*it);
}

// Draws the window into outPath (an operating-system path) and compares it with the
// reference of that name.
inline void CompareWindowPicture(CWnd& wnd, const std::string& outPath, const char* name) {
  CRect wr;
  wnd.GetWindowRect(&wr);
  HDC surface = svy::CreateRasterDC(wr.Width(), wr.Height(), ::GetSysColor(COLOR_BTNFACE));
  svy::WindowDcHooks h;
  h.getDC = [&](HWND w, bool) {
    CRect cr;
    ::GetClientRect(w, &cr);
    POINT o{0, 0};
    ::ClientToScreen(w, &o);
    POINT at{o.x - wr.left, o.y - wr.top};
    RECT visible{at.x, at.y, at.x + cr.right, at.y + cr.bottom};
    return svy::CreateWindowDC(surface, at, SIZE{cr.right, cr.bottom}, &visible);
  };
  h.releaseDC = [](HWND, HDC dc) { return ::DeleteDC(dc) ? 1 : 0; };
  svy::SetWindowDcHooks(h);
  PaintWindowTree(wnd.GetSafeHwnd());
  svy::SetWindowDcHooks({});
  ASSERT_TRUE(svy::SavePng(surface, outPath));
  ::DeleteDC(surface);
  const std::string ref = std::string(SVY_SOURCE_DIR "/tests/fixtures/frame/") + name;
  ExpectLikeReference(outPath, ref, "SVY_UPDATE_FRAME_REFERENCE");
}

}  // namespace svytest
