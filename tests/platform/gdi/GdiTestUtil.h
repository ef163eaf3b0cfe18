// Helpers of the drawing-device tests: a device context that deletes itself, a temporary folder
// and the fixture folder.
#pragma once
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

}  // namespace svytest
