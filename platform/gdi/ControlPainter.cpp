// How the built-in controls' frames, arrows, pictures and texts are drawn.
#include <algorithm>

#include "gdi/CImageList.h"
#include "gdi/WinGdi.h"
#include "mfc/CDynLinkLibrary.h"
#include "win32/ControlPaint.h"

namespace {

void Fill(HDC dc, const RECT& rc, COLORREF c) {
  HBRUSH b = ::CreateSolidBrush(c);
  ::FillRect(dc, &rc, b);
  ::DeleteObject(b);
}

void Edge(HDC dc, const RECT& rc, bool raised) {
  RECT r = rc;
  ::DrawEdge(dc, &r, raised ? EDGE_RAISED : EDGE_SUNKEN, BF_RECT);
}

void Arrow(HDC dc, const RECT& rc, svy::Arrow d, COLORREF c) {
  int w = rc.right - rc.left, h = rc.bottom - rc.top;
  // A quarter of the shorter side: a 16 by 16 box gives s = 4, a triangle 8 wide and 4 high around
  // the centre. The floor of 2 keeps s / 2 at 1 or more, so that a tiny box still gets a triangle
  // and not a flat line.
  int s = std::max(2, std::min(w, h) / 4);  // half the arrow's base
  int cx = rc.left + w / 2, cy = rc.top + h / 2;
  POINT p[3];
  switch (d) {
    case svy::Arrow::Up: p[0] = {cx - s, cy + s / 2}, p[1] = {cx + s, cy + s / 2}, p[2] = {cx, cy - s / 2}; break;
    case svy::Arrow::Down: p[0] = {cx - s, cy - s / 2}, p[1] = {cx + s, cy - s / 2}, p[2] = {cx, cy + s / 2}; break;
    case svy::Arrow::Left: p[0] = {cx + s / 2, cy - s}, p[1] = {cx + s / 2, cy + s}, p[2] = {cx - s / 2, cy}; break;
    case svy::Arrow::Right: p[0] = {cx - s / 2, cy - s}, p[1] = {cx - s / 2, cy + s}, p[2] = {cx + s / 2, cy}; break;
  }
  HBRUSH b = ::CreateSolidBrush(c);
  // Polygon draws its outline with the selected pen, so the pen has the fill colour too. Both
  // objects are deselected again before they are deleted.
  HPEN pen = ::CreatePen(PS_SOLID, 1, c);
  HGDIOBJ ob = ::SelectObject(dc, b), op = ::SelectObject(dc, pen);
  ::Polygon(dc, p, 3);
  ::SelectObject(dc, ob);
  ::SelectObject(dc, op);
  ::DeleteObject(b);
  ::DeleteObject(pen);
}

void Text(HDC dc, const RECT& rc, const char* text, COLORREF c, svy::Align align) {
  UINT format = DT_SINGLELINE | DT_VCENTER |
                (align == svy::Align::Centre  ? DT_CENTER
                 : align == svy::Align::Right ? DT_RIGHT
                                              : DT_LEFT);
  int mode = ::SetBkMode(dc, TRANSPARENT);
  COLORREF old = ::SetTextColor(dc, c);
  RECT r = rc;
  ::DrawText(dc, text, -1, &r, format | DT_NOPREFIX);
  ::SetTextColor(dc, old);
  ::SetBkMode(dc, mode);
}

void Image(HDC dc, HIMAGELIST il, int i, int x, int y, bool disabled) {
  if (i >= ImageList_GetImageCount(il)) return;
  if (!disabled) {
    ImageList_Draw(il, i, dc, x, y, ILD_TRANSPARENT);
    return;
  }
  int cx = 0, cy = 0;
  ImageList_GetIconSize(il, &cx, &cy);
  // The icon made here belongs to the caller, so each disabled draw has to destroy it again.
  HICON icon = ImageList_GetIcon(il, i, ILD_TRANSPARENT);
  ::DrawStateA(dc, nullptr, nullptr, (LPARAM)icon, 0, x, y, cx, cy, DST_ICON | DSS_DISABLED);
  ::DestroyIcon(icon);
}

SIZE ImageSize(HIMAGELIST il) {
  int cx = 0, cy = 0;
  ImageList_GetIconSize(il, &cx, &cy);
  return SIZE{cx, cy};
}

HIMAGELIST LoadStrip(HINSTANCE h, UINT id, int cx, COLORREF mask) {
  if (!h) h = AfxFindResourceHandle(MAKEINTRESOURCE(id), RT_BITMAP);
  HBITMAP b = ::LoadBitmap(h, MAKEINTRESOURCE(id));
  if (!b) return nullptr;
  BITMAP bm{};
  ::GetObject(b, sizeof bm, &bm);
  // The bitmap's height becomes the image height and cx the width of one image, so a strip of 64
  // by 16 with cx = 16 yields four images. A mask is asked for only when there is a mask colour.
  // The finished list belongs to the caller.
  HIMAGELIST il = ImageList_Create(cx, bm.bmHeight, ILC_COLOR24 | (mask != CLR_NONE ? ILC_MASK : 0), 0, 4);
  if (il && ImageList_AddMasked(il, b, mask) < 0) {
    ImageList_Destroy(il);
    il = nullptr;
  }
  ::DeleteObject(b);
  return il;
}

SIZE Extent(HFONT font, const char* text, int n) {
  // A throwaway memory context is enough for measuring, so no window is needed; a null font stands
  // for the default GUI font.
  HDC dc = ::CreateCompatibleDC(nullptr);
  HGDIOBJ old = ::SelectObject(dc, font ? (HGDIOBJ)font : ::GetStockObject(DEFAULT_GUI_FONT));
  SIZE s{0, 0};
  ::GetTextExtentPoint32(dc, text, n, &s);
  ::SelectObject(dc, old);
  ::DeleteDC(dc);
  return s;
}

// The lambda runs while this constant is initialised, which installs the painter at static
// initialisation without a call from elsewhere.
const bool g_wired = [] {
  svy::ControlPainter p;
  p.fill = &Fill;
  p.edge = &Edge;
  p.arrow = &Arrow;
  p.text = &Text;
  p.image = &Image;
  p.imageSize = &ImageSize;
  p.loadStrip = &LoadStrip;
  p.destroyImages = [](HIMAGELIST il) { ImageList_Destroy(il); };
  p.textExtent = &Extent;
  svy::SetControlPainter(p);
  return true;
}();

}  // namespace
