// Helpers of the drawing-device tests: a device context that deletes itself, a temporary folder
// and the fixture folder.
#pragma once
#include <cairo.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "gdi/CDC.h"
#include "gdi/GdiDevice.h"

namespace svytest {

// A CDC over an HDC made for the test, deleted with it.
class TestDC : public CDC {
 public:
  explicit TestDC(HDC h) { Attach(h); }
};

inline std::filesystem::path TempDir(const std::string& name) {
  auto p = std::filesystem::temp_directory_path() / ("svy_gdi_" + name + "_" + std::to_string(::getpid()));
  std::filesystem::remove_all(p);
  std::filesystem::create_directories(p);
  return p;
}

inline std::filesystem::path FixtureDir() {
  const char* f = std::getenv("SVY_TEST_FIXTURES");
  std::filesystem::path base = f ? f : SVY_SOURCE_DIR "/tests/fixtures";
  return base / "gdi";
}

inline COLORREF Px(CDC& dc, int x, int y) { return dc.GetPixel(x, y); }

// How many pixels of two images differ in a colour channel by more than a tolerance
// (glyph edges shade differently with another FreeType); -1 when either cannot be read
// or their sizes differ.
inline long PngPixelsThatDiffer(const std::string& gotPath, const std::string& wantPath, int tol = 48) {
  cairo_surface_t* a = cairo_image_surface_create_from_png(gotPath.c_str());
  cairo_surface_t* b = cairo_image_surface_create_from_png(wantPath.c_str());
  long differ = -1;
  if (cairo_surface_status(a) == CAIRO_STATUS_SUCCESS && cairo_surface_status(b) == CAIRO_STATUS_SUCCESS &&
      cairo_image_surface_get_width(a) == cairo_image_surface_get_width(b) &&
      cairo_image_surface_get_height(a) == cairo_image_surface_get_height(b)) {
    cairo_surface_flush(a);
    cairo_surface_flush(b);
    differ = 0;
    int w = cairo_image_surface_get_width(a), h = cairo_image_surface_get_height(a);
    for (int y = 0; y < h; ++y) {
      auto* ra = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(a) +
                                                   (size_t)y * cairo_image_surface_get_stride(a));
      auto* rb = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(b) +
                                                   (size_t)y * cairo_image_surface_get_stride(b));
      for (int x = 0; x < w; ++x)
        for (int sh : {0, 8, 16})
          if (std::abs((int)((ra[x] >> sh) & 0xFF) - (int)((rb[x] >> sh) & 0xFF)) > tol) {
            ++differ;
            break;
          }
    }
  }
  cairo_surface_destroy(a);
  cairo_surface_destroy(b);
  return differ;
}

}  // namespace svytest
