// The bitmap library's device-independent bitmap over a packed DIB in global memory (header,
// colours and bits one after another, as the cabinet hands out thumbnails). The handle stays
// its owner's: Attach borrows it and Detach gives it back.
#pragma once
#include "win32/GlobalMemory.h"
#include "win32/WinTypes.h"

class CDC;

class CDib {
 public:
  CDib() = default;
  CDib(const CDib&) = delete;
  CDib& operator=(const CDib&) = delete;
  ~CDib() = default;

  // FALSE (and nothing attached) for a handle that holds no DIB this library reads.
  BOOL Attach(HGLOBAL hDib);
  HGLOBAL Detach();
  BOOL IsValid() const { return m_h != nullptr; }
  int GetWidth() const { return m_w; }
  int GetHeight() const { return m_h ? m_hgt : 0; }

  // Paints the source rectangle of the bitmap (the whole one when it is empty) stretched into
  // the target rectangle with a raster operation; mode is the device's stretching mode for the
  // paint (0 keeps the device's).
  BOOL PaintEx(CDC* pDC, const RECT& target, const RECT& source, DWORD rop, int mode) const;
  BOOL PaintEx(CDC* pDC, const RECT& target, DWORD rop, int mode) const {
    return PaintEx(pDC, target, RECT{0, 0, 0, 0}, rop, mode);
  }

  // A packed 24-bit bottom-up DIB of w x h pixels made from rows of 0x00RRGGBB values given
  // top-down; null when the memory cannot be had.
  static HGLOBAL MakePackedDib(int w, int h, const DWORD* rgbRowsTopDown);

 private:
  HGLOBAL m_h = nullptr;
  int m_w = 0, m_hgt = 0;
};
