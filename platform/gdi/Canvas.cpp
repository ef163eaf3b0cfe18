/*
 * Holds pixels in a cairo image surface that cairo and direct row access share. Create hands out a
 * canvas only once its surface is valid and filled, so the other methods use the surface
 * unchecked. Shared owners keep it alive, and the last one to go destroys it.
 */
#include "gdi/Canvas.h"

#include <cairo.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace svy::gdi {

std::shared_ptr<Canvas> Canvas::Create(int width, int height, int bitsPixel, uint32_t fill) {
  // cairo's image surfaces stop at 32767 pixels a side; keep one image below 1 GiB
  if (width <= 0 || height <= 0 || width > 32767 || height > 32767) return nullptr;
  // At 4 bytes a pixel, 16384 x 16384 just passes and 32767 x 8193 is refused.
  if ((int64_t)width * height > (int64_t)256 * 1024 * 1024) return nullptr;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return nullptr;
  }
  std::shared_ptr<Canvas> c(new Canvas());
  c->m_surface = s;
  c->m_w = width;
  c->m_h = height;
  // Depths other than 1 are stored as 32.
  c->m_bits = bitsPixel == 1 ? 1 : 32;
  c->m_stride = cairo_image_surface_get_stride(s);
  cairo_surface_flush(s);
  for (int y = 0; y < height; ++y) {
    uint32_t* row = c->Row(y);
    for (int x = 0; x < width; ++x) row[x] = fill;
  }
  cairo_surface_mark_dirty(s);
  return c;
}

Canvas::~Canvas() {
  if (m_surface) cairo_surface_destroy(m_surface);
}

void Canvas::Flush() { cairo_surface_flush(m_surface); }
void Canvas::MarkDirty() { cairo_surface_mark_dirty(m_surface); }

uint32_t* Canvas::Row(int y) {
  // The stride counts bytes, so it is added before the cast.
  return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(m_surface) + (size_t)y * m_stride);
}

uint32_t Canvas::Pixel(int x, int y) {
  Flush();
  // RGB24 leaves the top byte undefined; setting it makes the result comparable with ToPixel
  // values.
  return Row(y)[x] | 0xFF000000u;
}

uint32_t Canvas::Quantize(uint32_t p) const {
  if (m_bits != 1) return p;
  unsigned sum = ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF);
  // Grey 128 sums to 384 and turns white; grey 127 gives 381 and turns black.
  return sum >= 384 ? 0xFFFFFFFFu : 0xFF000000u;
}

namespace {
cairo_status_t WriteChunk(void* closure, const unsigned char* data, unsigned int length) {
  return fwrite(data, 1, length, static_cast<FILE*>(closure)) == length ? CAIRO_STATUS_SUCCESS
                                                                        : CAIRO_STATUS_WRITE_ERROR;
}
}  // namespace

bool Canvas::SavePng(const std::string& utf8Path) {
  namespace fs = std::filesystem;
  Flush();
  fs::path target(utf8Path);
  fs::path tmp = target;
  tmp += ".tmp" + std::to_string(getpid());
  FILE* f = fopen(tmp.c_str(), "wb");
  if (!f) return false;
  cairo_status_t st = cairo_surface_write_to_png_stream(m_surface, WriteChunk, f);
  bool ok = st == CAIRO_STATUS_SUCCESS;
  // Each call stands before `&& ok`, so the file is closed even after an earlier failure.
  ok = (fflush(f) == 0) && ok;
  ok = (fsync(fileno(f)) == 0) && ok;
  ok = (fclose(f) == 0) && ok;
  std::error_code ec;
  // Renaming only after a successful sync and close leaves an existing target untouched on
  // failure.
  if (ok) fs::rename(tmp, target, ec);
  if (!ok || ec) {
    fs::remove(tmp, ec);
    return false;
  }
  return true;
}

}  // namespace svy::gdi
