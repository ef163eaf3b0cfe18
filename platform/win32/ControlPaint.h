// What the built-in controls need of the drawing layer beyond a cell's text: frames,
// arrows, thumbs, the pictures of image lists and the width of a text. The drawing layer
// sits above the windows and hands its painter in when it loads; without one the
// controls draw nothing and take fixed sizes.
#pragma once
#include "win32/WinUser.h"

typedef struct _IMAGELIST* HIMAGELIST;

namespace svy {

enum class Arrow { Up, Down, Left, Right };
enum class Align { Left, Centre, Right };

struct ControlPainter {
  void (*fill)(HDC hdc, const RECT& rc, COLORREF colour) = nullptr;
  // a raised (button face) or sunken (well) frame, two pixels wide, around rc
  void (*edge)(HDC hdc, const RECT& rc, bool raised) = nullptr;
  void (*arrow)(HDC hdc, const RECT& rc, Arrow direction, COLORREF colour) = nullptr;
  // one line, centred vertically, aligned as asked
  void (*text)(HDC hdc, const RECT& rc, const char* text, COLORREF colour, Align align) = nullptr;
  void (*image)(HDC hdc, HIMAGELIST images, int index, int x, int y, bool disabled) = nullptr;
  SIZE (*imageSize)(HIMAGELIST images) = nullptr;
  // the images of a bitmap resource, cx wide each; the mask colour's pixels transparent
  HIMAGELIST (*loadStrip)(HINSTANCE hInstance, UINT bitmapId, int cx, COLORREF mask) = nullptr;
  void (*destroyImages)(HIMAGELIST images) = nullptr;
  SIZE (*textExtent)(HFONT font, const char* text, int length) = nullptr;
};
void SetControlPainter(const ControlPainter& painter);

void PaintFill(HDC hdc, const RECT& rc, COLORREF colour);
void PaintEdge(HDC hdc, const RECT& rc, bool raised);
void PaintArrow(HDC hdc, const RECT& rc, Arrow direction, COLORREF colour);
void PaintText(HDC hdc, const RECT& rc, const char* text, COLORREF colour, Align align = Align::Left);
void PaintListImage(HDC hdc, HIMAGELIST images, int index, int x, int y, bool disabled);
SIZE ListImageSize(HIMAGELIST images);  // 0 by 0 without images
HIMAGELIST LoadImageStrip(HINSTANCE hInstance, UINT bitmapId, int cx, COLORREF mask);
void DestroyImageStrip(HIMAGELIST images);
// The extent of a text in a font (the dialog font's average width without a painter).
SIZE TextExtent(HFONT font, const char* text, int length = -1);

}  // namespace svy
