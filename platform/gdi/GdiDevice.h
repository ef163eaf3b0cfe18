// Making device contexts: a recording (tests), an image (the screen's raster, saved as PNG),
// PDF pages (the printer), and the contexts of windows, which the window layer supplies.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "gdi/RecordingBackend.h"
#include "gdi/WinGdi.h"

namespace svy {

// A device that records what is drawn. As a printer it answers DT_RASPRINTER at `dpi`.
HDC CreateRecordingDC(int width, int height, bool printer = false, int dpi = 600);
// A screen-like device drawing into an image of width x height pixels, cleared to `background`.
HDC CreateRasterDC(int width, int height, COLORREF background = RGB(255, 255, 255));
// A printer on sheets of widthMm x heightMm at `dpi`; the PDF appears at `utf8Path` when the
// document is ended (EndDoc), never half-written. Null when the file cannot be made.
HDC CreatePdfDC(const std::string& utf8Path, double widthMm, double heightMm, int dpi = 600);

// What a recording device (or a memory device made compatible with one) recorded.
std::shared_ptr<gdi::Recording> GetRecording(HDC hdc);
// The image of a raster device, or of the bitmap selected into a memory device, as PNG.
bool SavePng(HDC hdc, const std::string& utf8Path);
bool SaveBitmapPng(HBITMAP hbm, const std::string& utf8Path);

// A window's device context on the device of `surface`: the window's (0, 0) lies at `origin`,
// the window is `size` big, and it may touch only `visible` (device pixels of the surface; null:
// its own rectangle). Free it with DeleteDC.
HDC CreateWindowDC(HDC surface, POINT origin, SIZE size, const RECT* visible = nullptr);

// The window layer tells GetDC, GetWindowDC, ReleaseDC, BeginPaint and EndPaint where windows
// draw. Without hooks a window draws into a recording device of the screen's size.
struct WindowDcHooks {
  std::function<HDC(HWND hWnd, bool wholeWindow)> getDC;
  std::function<int(HWND hWnd, HDC hdc)> releaseDC;
  std::function<HDC(HWND hWnd, PAINTSTRUCT* ps)> beginPaint;
  std::function<BOOL(HWND hWnd, const PAINTSTRUCT* ps)> endPaint;
};
void SetWindowDcHooks(WindowDcHooks hooks);

// Drawing objects and device contexts alive: for tests that check painting code frees what it makes.
size_t LiveGdiObjects();
size_t LiveDeviceContexts();

}  // namespace svy
