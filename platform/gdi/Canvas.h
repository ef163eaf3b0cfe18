// A block of pixels: the body of a bitmap and the image of a raster device. Pixels are 32-bit
// 0x00RRGGBB words in a cairo image surface; a monochrome bitmap keeps only black and white.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "gdi/WinGdi.h"

typedef struct _cairo_surface cairo_surface_t;

namespace svy::gdi {

inline uint32_t ToPixel(COLORREF c) {
  return 0xFF000000u | ((uint32_t)GetRValue(c) << 16) | ((uint32_t)GetGValue(c) << 8) | GetBValue(c);
}
inline COLORREF ToColorRef(uint32_t p) { return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF); }

class Canvas {
 public:
  // Null when the size is not positive or too large for a surface.
  static std::shared_ptr<Canvas> Create(int width, int height, int bitsPixel, uint32_t fill = 0xFFFFFFFF);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  int Width() const { return m_w; }
  int Height() const { return m_h; }
  int BitsPixel() const { return m_bits; }
  bool IsMono() const { return m_bits == 1; }
  cairo_surface_t* Surface() const { return m_surface; }

  // Direct pixel access: Flush before reading what cairo drew, MarkDirty after writing.
  void Flush();
  void MarkDirty();
  uint32_t* Row(int y);
  int Stride() const { return m_stride; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_w && y < m_h; }
  uint32_t Pixel(int x, int y);  // flushes
  // Monochrome bitmaps keep only black and white: darker colours become black.
  uint32_t Quantize(uint32_t p) const;

  // PNG through a temporary file in the same folder, renamed into place.
  bool SavePng(const std::string& utf8Path);

 private:
  Canvas() = default;
  cairo_surface_t* m_surface = nullptr;
  int m_w = 0, m_h = 0, m_bits = 32, m_stride = 0;
};

}  // namespace svy::gdi
