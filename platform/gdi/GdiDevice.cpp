/*
 * Builds device contexts over a recording, a raster image or a PDF, and answers the global GetDC,
 * GetWindowDC, ReleaseDC, BeginPaint and EndPaint calls. The factories wrap a backend in a
 * DeviceContext and hand out only its handle, which later calls turn back into the object with
 * DeviceContext::Find. The window calls first copy the installed hooks; without a getDC hook they
 * make a recording context, remember it, and delete it on release. Paint contexts take the same
 * road, because the paint provider registered at start-up goes through GetDC and ReleaseDC.
 */
#include "gdi/GdiDevice.h"

#include <cmath>
#include <mutex>
#include <unordered_set>

#include "gdi/CairoBackend.h"
#include "gdi/DeviceContext.h"

using namespace svy::gdi;

namespace svy {

HDC CreateRecordingDC(int width, int height, bool printer, int dpi) {
  if (width <= 0 || height <= 0 || dpi <= 0) return nullptr;
  auto rec = std::make_shared<RecordingBackend>();
  // Only a printer's capabilities follow width, height and dpi; a display reports the screen's,
  // though the context still gets the size asked for.
  DeviceCaps caps = printer ? DeviceCaps::Printer(width, height, dpi) : DeviceCaps::Screen();
  auto* dc = new DeviceContext(rec, printer ? DeviceClass::Printer : DeviceClass::Display, caps, SIZE{width, height});
  dc->SetRecording(rec->GetRecording());
  return dc->Handle();
}

HDC CreateRasterDC(int width, int height, COLORREF background) {
  std::shared_ptr<Canvas> canvas = Canvas::Create(width, height, 32, ToPixel(background));
  if (!canvas) return nullptr;
  std::shared_ptr<Backend> b = CairoBackend::ForCanvas(canvas);
  auto* dc = new DeviceContext(b, DeviceClass::Display, DeviceCaps::Screen(), SIZE{width, height});
  return dc->Handle();
}

HDC CreatePdfDC(const std::string& utf8Path, double widthMm, double heightMm, int dpi) {
  // The negated tests also refuse NaN, which would slip past a plain `widthMm <= 0`. The upper
  // limits keep the pixel size well inside int: 5000 mm at 2400 dpi is about 472441.
  if (!(widthMm > 0) || !(heightMm > 0) || widthMm > 5000 || heightMm > 5000 || dpi <= 0 || dpi > 2400) return nullptr;
  // Millimetres become pixels at 25.4 mm to the inch: a sheet of 210 x 297 mm at 600 dpi is 4961 x
  // 7016.
  int w = (int)std::lround(widthMm / 25.4 * dpi), h = (int)std::lround(heightMm / 25.4 * dpi);
  std::shared_ptr<Backend> b = CairoBackend::ForPdf(utf8Path, w, h, dpi);
  if (!b) return nullptr;
  auto* dc = new DeviceContext(b, DeviceClass::Printer, DeviceCaps::Printer(w, h, dpi), SIZE{w, h});
  return dc->Handle();
}

std::shared_ptr<Recording> GetRecording(HDC hdc) {
  DeviceContext* dc = DeviceContext::Find(hdc);
  return dc ? dc->GetRecording() : nullptr;
}

bool SavePng(HDC hdc, const std::string& utf8Path) {
  DeviceContext* dc = DeviceContext::Find(hdc);
  if (!dc) return false;
  Canvas* c = dc->GetBackend().Pixels();
  return c && c->SavePng(utf8Path);
}

bool SaveBitmapPng(HBITMAP hbm, const std::string& utf8Path) {
  auto bmp = Find<BitmapObj>(hbm);
  return bmp && bmp->canvas && bmp->canvas->SavePng(utf8Path);
}

HDC CreateWindowDC(HDC surface, POINT origin, SIZE size, const RECT* visible) {
  DeviceContext* s = DeviceContext::Find(surface);
  if (!s || size.cx < 0 || size.cy < 0) return nullptr;
  // The surface's backend is shared, not copied, so what the window draws lands on the surface. A
  // memory surface is presented as a display.
  auto* dc = new DeviceContext(s->SharedBackend(),
                               s->Class() == DeviceClass::Memory ? DeviceClass::Display : s->Class(), s->Caps(), size);
  dc->SetRecording(s->GetRecording());
  dc->SetDeviceOrigin(origin);
  // The system region is in surface pixels: origin (10, 20) and size 100 x 50 give the rectangle
  // 10, 20, 110, 70. Intersecting it with `visible` can only shrink it.
  RECT own{origin.x, origin.y, origin.x + size.cx, origin.y + size.cy};
  Region sys = Region::FromRect(own);
  if (visible) sys = Region::Combine(sys, Region::FromRect(*visible), RGN_AND);
  dc->SetSystemRegion(&sys);
  return dc->Handle();
}

namespace {

struct Hooks {
  std::mutex mu;
  WindowDcHooks hooks;
  std::unordered_set<HDC> ours;  // contexts GetDC made itself, without hooks
};

Hooks& H() {
  // Allocated once and never deleted, so it stays usable while other statics are being destroyed.
  static Hooks* h = new Hooks();
  return *h;
}

// Returns a copy so that the lock is free again before a hook runs; a hook that calls GetDC itself
// would otherwise lock this non-recursive mutex twice.
WindowDcHooks CurrentHooks() {
  std::lock_guard<std::mutex> lock(H().mu);
  return H().hooks;
}

HDC DefaultDC() {
  HDC h = CreateRecordingDC(::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
  std::lock_guard<std::mutex> lock(H().mu);
  H().ours.insert(h);
  return h;
}

// Erasing the handle decides who owns it: a hook's handle, or one released before, is not in the
// set and gives false. DeleteDC runs after the inner block, outside the lock.
bool ReleaseOurs(HDC h) {
  {
    std::lock_guard<std::mutex> lock(H().mu);
    if (!H().ours.erase(h)) return false;
  }
  ::DeleteDC(h);
  return true;
}

}  // namespace

void SetWindowDcHooks(WindowDcHooks hooks) {
  std::lock_guard<std::mutex> lock(H().mu);
  H().hooks = std::move(hooks);
}

size_t LiveGdiObjects() { return LiveObjectCount(); }
size_t LiveDeviceContexts() { return DeviceContext::LiveCount(); }

}  // namespace svy

HDC GetDC(HWND hWnd) {
  svy::WindowDcHooks h = svy::CurrentHooks();
  if (h.getDC) return h.getDC(hWnd, false);
  return svy::DefaultDC();
}

HDC GetWindowDC(HWND hWnd) {
  svy::WindowDcHooks h = svy::CurrentHooks();
  if (h.getDC) return h.getDC(hWnd, true);
  return svy::DefaultDC();
}

int ReleaseDC(HWND hWnd, HDC hdc) {
  // Our own contexts are tried first, so one made before hooks were installed is still deleted
  // here and not handed to a hook that did not make it.
  if (svy::ReleaseOurs(hdc)) return 1;
  svy::WindowDcHooks h = svy::CurrentHooks();
  if (h.releaseDC) return h.releaseDC(hWnd, hdc);
  return 0;
}

// The window's half (update rectangle, erasing, validation) is the window layer's; it asks us
// for the device context through the paint provider below.
HDC BeginPaint(HWND hWnd, LPPAINTSTRUCT ps) {
  svy::WindowDcHooks h = svy::CurrentHooks();
  if (h.beginPaint) return h.beginPaint(hWnd, ps);
  return svy::BeginPaintOf(hWnd, ps);
}

BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* ps) {
  svy::WindowDcHooks h = svy::CurrentHooks();
  if (h.endPaint) return h.endPaint(hWnd, ps);
  return svy::EndPaintOf(hWnd, ps);
}

namespace svy {
namespace {

// A paint draws only where the window needs it: its context is clipped to the update rectangle.
HDC PaintBegin(HWND hWnd, const RECT& rcPaint) {
  HDC hdc = ::GetDC(hWnd);
  if (DeviceContext* dc = DeviceContext::Find(hdc)) dc->LimitSystemRegion(rcPaint);
  return hdc;
}

void PaintEnd(HWND hWnd, HDC hdc) { ::ReleaseDC(hWnd, hdc); }

// Registers the provider during static initialization; the comma expression only supplies a value
// to store.
[[maybe_unused]] const bool g_paintProvider = (SetPaintDcProvider(&PaintBegin, &PaintEnd), true);

}  // namespace
}  // namespace svy
