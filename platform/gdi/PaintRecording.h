// What a window painted: a paint (BeginPaint to EndPaint) draws on the device the drawing
// layer gives it (by default a recording), and the window keeps the recording of its last
// paint, so that tests assert what a window or control drew and in which order.
#pragma once
#include <memory>

#include "gdi/RecordingBackend.h"
#include "win32/WinTypes.h"

namespace svy {
// The recording of the window's last paint; null when it has not painted yet.
std::shared_ptr<gdi::Recording> LastPaintOf(HWND hWnd);
// Drops what a window that is gone painted.
void ForgetPaintOf(HWND hWnd);
}  // namespace svy
