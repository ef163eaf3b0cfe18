/*
 * Tests the way from the module's CP932 paths with backslashes to the UTF-8 paths of the operating
 * system and back, the joining of a relative path to a base folder it must not leave, and the
 * finding of existing files whose names differ only in ASCII case. The last part works on real
 * files in a temporary folder, where Mod() gives the module's form of a path and Os() the
 * system's.
 */
#include <gtest/gtest.h>

#include <string>

#include <filesystem>

#include "Win32TestUtil.h"
#include "mfc/CFile.h"
#include "win32/FileApi.h"
#include "win32/Mbcs.h"
#include "win32/OsPath.h"

namespace {

TEST(OsPath, ConvertsSeparatorsOutsideDoubleByteCharacters) {
  // 表 is 95 5C in CP932, so its second byte equals a backslash; splitting or replacing byte by
  // byte would cut the character in two.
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
  // A ".." may undo a folder named earlier in the same path but not climb above the base:
  // "a\..\..\x" goes one down and two up, and is refused. Names made only of dots and spaces are
  // refused too, since Windows drops trailing dots and spaces, and so is a colon, which can mean a
  // drive or a stream.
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
    // A refused path must leave the output as it was, which this marker shows.
    std::string out = "untouched";
    EXPECT_EQ(svy::JoinUnder(base, c.rel.c_str(), out), c.ok) << c.rel;
    EXPECT_EQ(out, c.ok ? c.want : "untouched") << c.rel;
  }
  std::string out;
  // A base that already ends in a separator does not get a second one.
  EXPECT_TRUE(svy::JoinUnder("C:\\Binder\\", "a", out));
  EXPECT_EQ(out, "C:\\Binder\\a");
  std::string sjisBase = std::string("C:\\") + SJIS("表");  // ends in a trail 0x5C, not a separator
  EXPECT_TRUE(svy::JoinUnder(sjisBase.c_str(), "a", out));
  EXPECT_EQ(out, sjisBase + "\\a");
}

TEST(OsPath, FindsNamesDifferingOnlyInAsciiCase) {
  svytest::TempFolder t;
  std::filesystem::create_directories(t.Os("SvyKktBar"));
  std::filesystem::create_directories(t.Os("表a"));
  std::filesystem::create_directories(t.Os("ア"));  // 0x83 0x41: an ASCII 'A' as trail byte
  svytest::WriteBytes(t.Os("SvyKktBar/Extract_Off.bmp"), "off");
  svytest::WriteBytes(t.Os("表a/x.txt"), "dbcs");
  svytest::WriteBytes(t.Os("ア/y.txt"), "kana");
  // These two need a file system that tells case apart; elsewhere the second write would replace
  // the first.
  svytest::WriteBytes(t.Os("Both.txt"), "upper");
  svytest::WriteBytes(t.Os("both.txt"), "lower");
  std::string kanaLower = "\x83\x61\\y.txt";  // same lead byte, trail 'a': another character
  struct Case {
    std::string rel;    // as the module writes it (CP932, backslashes)
    std::string found;  // the operating-system name it reaches, "" when none
  } cases[] = {
      {"SvyKktBar\\Extract_Off.bmp", "SvyKktBar/Extract_Off.bmp"},
      {"SvyKKtBar\\Extract_Off.Bmp", "SvyKktBar/Extract_Off.bmp"},
      {"SVYKKTBAR\\EXTRACT_OFF.BMP", "SvyKktBar/Extract_Off.bmp"},
      {std::string(SJIS("表")) + "A\\X.TXT", "表a/x.txt"},
      {SJIS("ア") + std::string("\\Y.TXT"), "ア/y.txt"},
      {kanaLower, ""},
      {"SvyKktBar\\Extract_On.bmp", ""},
      {"Both.txt", "Both.txt"},  // an exact name wins
      {"both.txt", "both.txt"},
  };
  for (const Case& c : cases) {
    std::string mod = t.Mod() + "\\" + c.rel;
    DWORD attrs = GetFileAttributes(mod.c_str());
    // Nothing may be found here, so there is no file to open and compare.
    if (c.found.empty()) {
      EXPECT_EQ(attrs, INVALID_FILE_ATTRIBUTES) << svy::Cp932ToUtf8(c.rel);
      continue;
    }
    EXPECT_NE(attrs, INVALID_FILE_ATTRIBUTES) << svy::Cp932ToUtf8(c.rel);
    // The converted path carries the names as they are on disk, not as the caller spelt them.
    EXPECT_EQ(svy::ToOsPath(mod.c_str()), t.Os(c.found)) << svy::Cp932ToUtf8(c.rel);
    CFile f;
    ASSERT_TRUE(f.Open(mod.c_str(), CFile::modeRead)) << svy::Cp932ToUtf8(c.rel);
    std::string got(64, '\0');
    // Cut to the number of bytes read, so the unused rest of the buffer is not compared.
    got.resize(f.Read(got.data(), (UINT)got.size()));
    EXPECT_EQ(got, svytest::ReadBytes(t.Os(c.found)));
  }
  // a file about to be made goes into the folder that exists, under the name it was given
  EXPECT_EQ(svy::ToOsPath((t.Mod() + "\\svykktbar\\New.bmp").c_str()), t.Os("SvyKktBar/New.bmp"));
  // With no such folder on disk the names stay as given, and the closing separator is kept.
  EXPECT_EQ(svy::ToOsPath((t.Mod() + "\\Missing\\a\\").c_str()), t.Os("Missing/a/"));
}

}  // namespace
