/*
 * Copies the top-left corner of a bitmap into a new 24-bit strip of one image's size and makes it
 * the collection's only image.
 */
#include "frame/CLocalMFCToolBarImages.h"

int CLocalMFCToolBarImages::SetFirstImage(HBITMAP hbmp) {
  BITMAP bm{};
  if (!hbmp || !::GetObject(hbmp, sizeof bm, &bm)) return -1;
  const SIZE size = GetImageSize();
  HBITMAP strip = ::CreateBitmap(size.cx, size.cy, 1, 24, nullptr);
  if (!strip) return -1;
  HDC src = ::CreateCompatibleDC(nullptr), dst = ::CreateCompatibleDC(nullptr);
  HGDIOBJ oldSrc = ::SelectObject(src, hbmp), oldDst = ::SelectObject(dst, strip);
  ::BitBlt(dst, 0, 0, size.cx, size.cy, src, 0, 0, SRCCOPY);
  ::SelectObject(src, oldSrc);
  ::SelectObject(dst, oldDst);
  ::DeleteDC(src);
  ::DeleteDC(dst);
  // Cleared only once the strip is ready, so the failures above keep the old images.
  Clear();
  int image = AddImage(strip);
  ::DeleteObject(strip);
  return image;
}
