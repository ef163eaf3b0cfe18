#include <gtest/gtest.h>

#include <string>

#include "win32/Mbcs.h"
#include "win32/OsPath.h"

namespace {

TEST(OsPath, ConvertsSeparatorsOutsideDoubleByteCharacters) {
  std::string mod = std::string("\\tmp\\") + SJIS("表") + "\\a.ini";
  EXPECT_EQ(svy::ToOsPath(mod.c_str()), "/tmp/表/a.ini");
  EXPECT_EQ(svy::FromOsPath("/tmp/表/a.ini"), mod);
  EXPECT_EQ(svy::ModulePathFileName(mod.c_str()), "a.ini");
  EXPECT_EQ(svy::ModulePathFolder(mod.c_str()), std::string("\\tmp\\") + SJIS("表"));
  std::string trailOnly = std::string("x\\") + SJIS("表");  // the name ends in 0x5C
  EXPECT_EQ(svy::ModulePathFileName(trailOnly.c_str()), SJIS("表"));
}

TEST(OsPath, JoinUnderNeverEscapes) {
  const char* base = "C:\\Binder";
  struct Case {
    std::string rel;
    bool ok;
    std::string want;
  } cases[] = {
      {"a.txt", true, "C:\\Binder\\a.txt"},
      {"sub\\a.txt", true, "C:\\Binder\\sub\\a.txt"},
      {"sub/./b/../a.txt", true, "C:\\Binder\\sub\\a.txt"},
      {"sub\\\\a.txt", true, "C:\\Binder\\sub\\a.txt"},
      {"", true, "C:\\Binder"},
      {"sub\\..", true, "C:\\Binder"},
      {std::string(SJIS("表")) + "\\..\\x", true, "C:\\Binder\\x"},  // 表's 0x5C is no separator
      {"..", false, ""},
      {"..\\x", false, ""},
      {"a\\..\\..\\x", false, ""},
      {"a/../../x", false, ""},
      {"\\etc\\passwd", false, ""},
      {"/etc/passwd", false, ""},
      {"D:\\x", false, ""},
      {"D:x", false, ""},
      {"a.txt:stream", false, ""},
      {"...\\x", false, ""},
      {".. \\x", false, ""},
      {"a\\. .\\x", false, ""},
  };
  for (const Case& c : cases) {
    std::string out = "untouched";
    EXPECT_EQ(svy::JoinUnder(base, c.rel.c_str(), out), c.ok) << c.rel;
    EXPECT_EQ(out, c.ok ? c.want : "untouched") << c.rel;
  }
  std::string out;
  EXPECT_TRUE(svy::JoinUnder("C:\\Binder\\", "a", out));
  EXPECT_EQ(out, "C:\\Binder\\a");
  std::string sjisBase = std::string("C:\\") + SJIS("表");  // ends in a trail 0x5C, not a separator
  EXPECT_TRUE(svy::JoinUnder(sjisBase.c_str(), "a", out));
  EXPECT_EQ(out, sjisBase + "\\a");
}

}  // namespace
