// The 3D view's temporary file: its eight bytes, the round trip, and the files that fail.
#include <gtest/gtest.h>

#include <string>

#include "framelib/CV3DViewFrame.h"
#include "tests/platform/win32/Win32TestUtil.h"
#include "win32/AtomicFile.h"

namespace {

TEST(View3DFile, TheFileIsItsEightBytesAndReadsBack) {
  svytest::TempFolder tmp;
  const std::string path = tmp.Mod("v.tmp");
  for (BOOL direct : {TRUE, FALSE}) {
    CV3DViewFrame a;
    a.SetDirectZale(direct);
    ASSERT_TRUE(a.SaveFile(path.c_str(), 1));
    std::string bytes;
    ASSERT_TRUE(svy::ReadWholeFile(tmp.Os("v.tmp"), bytes));
    // The length 6 is given because the text holds a zero byte, which would otherwise end it; the
    // mode byte and a last zero make up the eight.
    EXPECT_EQ(bytes, std::string("V3DT\x01\x00", 6) + char(direct ? 1 : 0) + '\0');
    CV3DViewFrame b;
    // Starting from the opposite mode proves that the load sets it, in both directions.
    b.SetDirectZale(!direct);
    ASSERT_TRUE(b.LoadFile(path.c_str(), 1));
    EXPECT_EQ(b.IsDirectZale(), direct);
  }
}

TEST(View3DFile, AFileOfAnotherFormFailsAndLeavesTheView) {
  svytest::TempFolder tmp;
  const std::string path = tmp.Mod("v.tmp");
  const std::string cases[] = {
      std::string("V3DT\x01\x00\x01", 7),          // short
      std::string("V3DT\x01\x00\x01\x00\x00", 9),  // long
      std::string("V3DX\x01\x00\x01\x00", 8),      // another magic
      std::string("V3DT\x02\x00\x01\x00", 8),      // another version
      std::string("V3DT\x01\x00\x02\x00", 8),      // a mode it does not know
      std::string(),
  };
  for (const std::string& c : cases) {
    ASSERT_TRUE(svy::WriteWholeFile(tmp.Os("v.tmp"), c));
    CV3DViewFrame v;
    EXPECT_FALSE(v.LoadFile(path.c_str(), 1)) << c.size();
    // The first four cases carry mode 1, so a load that set the mode before checking length, magic
    // and version would leave TRUE here.
    EXPECT_FALSE(v.IsDirectZale());
  }
  CV3DViewFrame v;
  // A path with no file fails in the same way as a damaged file.
  EXPECT_FALSE(v.LoadFile(tmp.Mod("missing.tmp").c_str(), 1));
}

}  // namespace
