/*
 * Pins the V_ helpers for wildcard matching, comparing, number text, private profile files and
 * folder work. The text cases are tables run through one loop, with Shift-JIS samples whose second
 * byte is 0x5C, the code of the backslash. The file cases work in a fresh TempFolder, where
 * tmp.Mod gives the backslash path passed to a helper and tmp.Os the host path used to prepare and
 * inspect the result. Steps within a file test build on each other, so their order matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/win32/Win32TestUtil.h"
#include "suite/VUtility.h"
#include "win32/FileApi.h"
#include "win32/Mbcs.h"
#include "win32/Profile.h"

namespace {

using svytest::ReadBytes;
using svytest::WriteBytes;

TEST(VUtility, WildcardFitCountsADoubleByteCharacterAsOne) {
  struct Case {
    std::string pattern, text;
    int fit;
  } cases[] = {
      {"T-*", "T-1", 1},
      {"T-*", "T-100", 1},
      {"T-???", "T-100", 1},
      {"T-???", "T-10", 0},
      {"T-???", "T-1000", 0},
      {"*", "", 1},
      {"?", "", 0},
      {"a*b*c", "aXXbYYc", 1},
      {"a*b*c", "aXXbYY", 0},
      {"abc", "ABC", 0},  // callers fold case themselves
      {SJIS("?地"), SJIS("宅地"), 1},
      {SJIS("??"), SJIS("宅地"), 1},
      {"????", SJIS("宅地"), 0},  // two characters, not four bytes
      {"?", SJIS("表"), 1},
      {"?\\", SJIS("表"), 0},  // the trail byte 0x5C is no character of its own
      {SJIS("*表"), SJIS("地表"), 1},
      {"*\\", SJIS("表"), 0},
      {SJIS("第?号"), SJIS("第1号"), 1},
      {SJIS("第?号"), SJIS("第１号"), 1},
  };
  for (const Case& c : cases) {
    // The texts are turned into UTF-8 for the failure message only; the match itself gets the raw
    // bytes.
    EXPECT_EQ(V_WildcardFit(c.pattern.c_str(), c.text.c_str()), c.fit)
        << svy::Cp932ToUtf8(c.pattern) << " ~ " << svy::Cp932ToUtf8(c.text);
  }
  EXPECT_TRUE(V_IsWildcard("T-*"));
  EXPECT_TRUE(V_IsWildcard("a?"));
  EXPECT_FALSE(V_IsWildcard(SJIS("表示")));
  EXPECT_FALSE(V_IsWildcard(""));
}

TEST(VUtility, CompareAndCommaStr) {
  EXPECT_LT(V_CompareString("abc", "abd"), 0);
  // The first byte of the Japanese character is above 0x7F. Compared as signed char it would be
  // negative and sort before \"z\".
  EXPECT_GT(V_CompareString(SJIS("表"), "z"), 0);  // bytes compare unsigned
  EXPECT_EQ(V_CompareString("x", "x"), 0);
  struct Case {
    double v;
    int dec;
    const char* suffix;
    const char* want;
  } cases[] = {
      {0, 0, "[KB]", "0[KB]"},
      {999, 0, nullptr, "999"},
      {1000, 0, nullptr, "1,000"},
      {1234567, 0, "[KB]", "1,234,567[KB]"},
      {-1234567.891, 2, nullptr, "-1,234,567.89"},
      {123456.5, 1, nullptr, "123,456.5"},
      {-0.0001, 2, nullptr, "0.00"},
  };
  // Rounding comes before the sign is settled: -0.0001 at 2 decimals becomes 0.00 without a minus.
  // Grouping touches the whole part only, so -1234567.891 gives -1,234,567.89, and a null suffix
  // adds nothing.
  for (const Case& c : cases) EXPECT_EQ(V_CommaStr(c.v, c.dec, c.suffix).str(), c.want) << c.v;
}

TEST(VUtility, ProfileIntsAndDoubles) {
  svytest::TempFolder tmp;
  std::string ini = tmp.Mod("SvyframeData.ini");
  const char* sec = "vframe\\SvyFrameWnd";
  // The file does not exist yet, so both reads must hand back the caller's default.
  EXPECT_EQ(V_GetProfileInt(ini.c_str(), sec, "n", 9), 9);
  EXPECT_EQ(V_GetProfileDouble(ini.c_str(), sec, "d", 1.5), 1.5);
  EXPECT_TRUE(V_WriteProfileInt(ini.c_str(), sec, "n", -3));
  EXPECT_TRUE(V_WriteProfileDouble(ini.c_str(), sec, "d", 0.1));
  EXPECT_TRUE(V_WriteProfileDouble(ini.c_str(), sec, "big", 1234567.25));
  // The bytes are compared whole: CRLF line ends, keys in the order written, and doubles in their
  // short form, 0.1 rather than a long run of digits.
  EXPECT_EQ(ReadBytes(tmp.Os("SvyframeData.ini")), "[vframe\\SvyFrameWnd]\r\nn=-3\r\nd=0.1\r\nbig=1234567.25\r\n");
  EXPECT_EQ(V_GetProfileInt(ini.c_str(), sec, "n", 9), -3);
  EXPECT_EQ(V_GetProfileDouble(ini.c_str(), sec, "d", 1.5), 0.1);
  EXPECT_EQ(V_GetProfileDouble(ini.c_str(), sec, "big", 1.5), 1234567.25);
  WritePrivateProfileString(sec, "bad", "abc", ini.c_str());
  // A stored text that is no number gives the default, not 0.
  EXPECT_EQ(V_GetProfileDouble(ini.c_str(), sec, "bad", 2.5), 2.5);
  // a binder file that cannot be written is not updated, and reads give the defaults
  std::string nowhere = tmp.Mod("nobinder\\SvyframeData.ini");
  EXPECT_FALSE(V_WriteProfileInt(nowhere.c_str(), sec, "n", 1));
  EXPECT_EQ(V_GetProfileInt(nowhere.c_str(), sec, "n", 4), 4);
}

TEST(VUtility, FilesAndFolders) {
  svytest::TempFolder tmp;
  std::filesystem::create_directories(tmp.Os("src/sub/deeper"));
  WriteBytes(tmp.Os("src/a.txt"), "a");
  WriteBytes(tmp.Os("src/b.dat"), "b");
  WriteBytes(tmp.Os("src/sub/c.txt"), "c");
  WriteBytes(tmp.Os("src/sub/deeper/d.txt"), "d");
  // The pattern selects files only. The folders \"sub\" and \"deeper\" do not fit *.txt and are
  // still entered, because the last argument asks for sub-folders.
  EXPECT_TRUE(V_CopyFolder(tmp.Mod("src").c_str(), tmp.Mod("dst").c_str(), "*.txt", TRUE));
  EXPECT_EQ(ReadBytes(tmp.Os("dst/sub/deeper/d.txt")), "d");
  EXPECT_FALSE(std::filesystem::exists(tmp.Os("dst/b.dat")));
  EXPECT_TRUE(V_CopyFolder(tmp.Mod("src").c_str(), tmp.Mod("flat").c_str(), "*.*", FALSE));
  EXPECT_TRUE(std::filesystem::exists(tmp.Os("flat/b.dat")));
  EXPECT_FALSE(std::filesystem::exists(tmp.Os("flat/sub")));

  EXPECT_TRUE(V_CopyFile(tmp.Mod("src\\a.txt").c_str(), tmp.Mod("flat\\b.dat").c_str()));  // replaces
  EXPECT_EQ(ReadBytes(tmp.Os("flat/b.dat")), "a");
  EXPECT_FALSE(V_CopyFile(tmp.Mod("src\\none").c_str(), tmp.Mod("flat\\x").c_str()));
  EXPECT_TRUE(V_DeleteFile(tmp.Mod("flat\\b.dat").c_str()));
  EXPECT_TRUE(V_DeleteFile(tmp.Mod("flat\\b.dat").c_str()));  // nothing there is fine
  EXPECT_EQ(V_GetFilePath(tmp.Mod("flat\\b.dat").c_str()).str(), tmp.Mod("flat"));

  // only the .txt files go; folders that keep other files stay
  EXPECT_TRUE(V_RemoveFolder(tmp.Mod("src").c_str(), "*.txt", TRUE));
  EXPECT_TRUE(std::filesystem::exists(tmp.Os("src/b.dat")));
  // Its only contents were c.txt and deeper/d.txt, so it became empty and was removed, while src
  // stays because of b.dat.
  EXPECT_FALSE(std::filesystem::exists(tmp.Os("src/sub")));
  EXPECT_TRUE(V_RemoveFolder(tmp.Mod("src").c_str(), "*.*", TRUE));
  EXPECT_FALSE(std::filesystem::exists(tmp.Os("src")));
  EXPECT_TRUE(V_RemoveFolder(tmp.Mod("src").c_str(), "*.*", TRUE));  // already gone
  // Both x and y are made in one call, along with src, which the steps above removed.
  EXPECT_TRUE(V_MakeFolder(tmp.Mod("src\\x\\y").c_str()));
  EXPECT_TRUE(std::filesystem::is_directory(tmp.Os("src/x/y")));
  // An empty path or a bare root is refused before anything is deleted; accepting one with *.* and
  // sub-folders would empty a whole drive.
  EXPECT_FALSE(V_RemoveFolder("", "*.*", TRUE));
  EXPECT_FALSE(V_RemoveFolder("\\", "*.*", TRUE));
  EXPECT_FALSE(V_RemoveFolder("C:\\", "*.*", TRUE));
}

}  // namespace
