// Images compared with their committed references: a PNG read into pixels, and the count of
// pixels that differ beyond a tolerance per channel (glyph edges may shade differently with
// another FreeType; figures must not move).
#pragma once
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace svytest {

struct PngImage {
  int w = 0, h = 0;
  std::vector<uint32_t> px;
  bool ok = false;
};

inline PngImage LoadPng(const std::string& path) {
  PngImage img;
  cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
    cairo_surface_flush(s);
    img.w = cairo_image_surface_get_width(s);
    img.h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    for (int y = 0; y < img.h; ++y)
      for (int x = 0; x < img.w; ++x) img.px.push_back(reinterpret_cast<uint32_t*>(data + (size_t)y * stride)[x]);
    img.ok = true;
  }
  cairo_surface_destroy(s);
  return img;
}

inline bool NearPixel(uint32_t a, uint32_t b, int tol) {
  for (int s : {0, 8, 16})
    if (std::abs((int)((a >> s) & 0xFF) - (int)((b >> s) & 0xFF)) > tol) return false;
  return true;
}

// pixels of two images of one size that differ by more than tol in a channel
inline int DifferingPixels(const PngImage& a, const PngImage& b, int tol) {
  int differ = 0;
  for (size_t i = 0; i < a.px.size() && i < b.px.size(); ++i) differ += !NearPixel(a.px[i], b.px[i], tol);
  return differ;
}

// Compares the picture at `out` with its reference `ref`: the same size, and at most one pixel
// in `share` differing beyond 48 in a channel. With the environment variable `updateEnv` set,
// the reference is written anew from `out` instead and the test skipped. Call it last.
inline void ExpectLikeReference(const std::string& out, const std::string& ref, const char* updateEnv,
                                int share = 500) {
  if (std::getenv(updateEnv)) {
    std::filesystem::create_directories(std::filesystem::path(ref).parent_path());
    std::filesystem::copy_file(out, ref, std::filesystem::copy_options::overwrite_existing);
    GTEST_SKIP() << "reference written";
  }
  PngImage want = LoadPng(ref), got = LoadPng(out);
  ASSERT_TRUE(want.ok) << ref;
  ASSERT_TRUE(got.ok) << out;
  ASSERT_EQ(got.w, want.w);
  ASSERT_EQ(got.h, want.h);
  EXPECT_LE(DifferingPixels(got, want, 48), got.w * got.h / share) << "pixels that differ from " << ref;
}

}  // namespace svytest
