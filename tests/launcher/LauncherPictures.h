// The launcher's pictures against their references in tests/fixtures/launcher/: the drawing
// is saved as PNG and compared, allowing a few pixels of font rendering; with
// SVY_UPDATE_GDI_REFERENCE set the reference is written instead and the test skipped.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "gdi/CDC.h"
#include "platform/gdi/GdiTestUtil.h"
#include "platform/gdi/PngCompare.h"

namespace launchertest {

// Returns false (the test then skips) when the reference was written.
inline bool MatchesReference(CDC& dc, const std::string& name, int w, int h) {
  auto dir = svytest::TempDir("launcher_" + name);
  const std::string out = (dir / (name + ".png")).string();
  const std::string ref = std::string(SVY_SOURCE_DIR "/tests/fixtures/launcher/") + name + ".png";
  EXPECT_TRUE(svy::SavePng(dc, out));
  if (std::getenv("SVY_UPDATE_GDI_REFERENCE")) {
    std::filesystem::copy_file(out, ref, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove_all(dir);
    return false;
  }
  svytest::PngImage want = svytest::LoadPng(ref);
  svytest::PngImage got = svytest::LoadPng(out);
  std::filesystem::remove_all(dir);
  EXPECT_TRUE(want.ok) << ref;
  EXPECT_TRUE(got.ok);
  if (!want.ok || !got.ok) return true;
  EXPECT_EQ(got.w, want.w);
  EXPECT_EQ(got.h, want.h);
  if (got.w == want.w && got.h == want.h) {
    EXPECT_LE(svytest::DifferingPixels(got, want, 48), w * h / 200) << name;
  }
  return true;
}

}  // namespace launchertest
