/*
 * Passes the controls' drawing requests on to a table of callbacks that SetControlPainter fills.
 * Each wrapper checks its arguments and its own callback first, so a painter may leave members
 * null and callers need not ask whether one is installed. Without the callback, drawing does
 * nothing and the queries answer a fixed result.
 */
#include "win32/ControlPaint.h"

#include <cstring>
#include <mutex>

#include "win32/WindowObject.h"

namespace svy {
namespace {
// Created on first use, so a painter can be set during static initialisation, whatever order the
// files are initialised in.
ControlPainter& P() {
  static ControlPainter* p = new ControlPainter;
  return *p;
}
}  // namespace

// Replaces the whole table: a member left null in the new painter switches off what an earlier one
// supplied.
void SetControlPainter(const ControlPainter& painter) { P() = painter; }

void PaintFill(HDC hdc, const RECT& rc, COLORREF colour) {
  if (hdc && P().fill) P().fill(hdc, rc, colour);
}
void PaintEdge(HDC hdc, const RECT& rc, bool raised) {
  if (hdc && P().edge) P().edge(hdc, rc, raised);
}
void PaintArrow(HDC hdc, const RECT& rc, Arrow direction, COLORREF colour) {
  if (hdc && P().arrow) P().arrow(hdc, rc, direction, colour);
}
void PaintText(HDC hdc, const RECT& rc, const char* text, COLORREF colour, Align align) {
  if (hdc && text && *text && P().text) P().text(hdc, rc, text, colour, align);
}
void PaintListImage(HDC hdc, HIMAGELIST images, int index, int x, int y, bool disabled) {
  // A negative index means no picture.
  if (hdc && images && index >= 0 && P().image) P().image(hdc, images, index, x, y, disabled);
}
SIZE ListImageSize(HIMAGELIST images) {
  if (!images || !P().imageSize) return SIZE{0, 0};
  return P().imageSize(images);
}
HIMAGELIST LoadImageStrip(HINSTANCE hInstance, UINT bitmapId, int cx, COLORREF mask) {
  return P().loadStrip ? P().loadStrip(hInstance, bitmapId, cx, mask) : nullptr;
}
void DestroyImageStrip(HIMAGELIST images) {
  if (images && P().destroyImages) P().destroyImages(images);
}
SIZE TextExtent(HFONT font, const char* text, int length) {
  if (!text) return SIZE{0, 0};
  // A negative length means the text ends at its zero byte.
  if (length < 0) length = (int)std::strlen(text);
  if (P().textExtent) return P().textExtent(font, text, length);
  // Counts bytes, so a double-byte character is two units wide here.
  return SIZE{length * kDialogBaseUnitX, kDialogBaseUnitY + 1};
}

}  // namespace svy
