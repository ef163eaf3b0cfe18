// The one include of Windows compiles on its own and brings every function along.
#include "win32/Win32.h"

#include <gtest/gtest.h>

namespace {
TEST(Win32Header, DeclaresTheWindowsFunctions) {
  EXPECT_NE(&GetPrivateProfileString, nullptr);
  EXPECT_NE(&RegQueryValueEx, nullptr);
  EXPECT_NE(&FindFirstFile, nullptr);
  EXPECT_NE(&_tfopen, nullptr);
  EXPECT_NE(&LoadLibrary, nullptr);
  EXPECT_NE(&GetTickCount, nullptr);
}
}  // namespace
