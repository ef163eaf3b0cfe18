/*
 * Covers small pieces of the platform layer that share no state: splitting a path, file
 * attributes, the documents folder and library loading. Each test sets up what it needs, a
 * temporary folder, an environment variable or a registered library name, and undoes the last two
 * at its end, since they would otherwise stay in force for the whole process.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <string>

#include "Win32TestUtil.h"
#include "mfc/CDynLinkLibrary.h"
#include "win32/FileApi.h"
#include "win32/Mbcs.h"
#include "win32/Module.h"
#include "win32/UserFolders.h"

namespace {

TEST(SmallGaps, SplitPathFindsDriveFolderNameAndExtension) {
  struct Case {
    std::string path, drive, dir, name, ext;
  } cases[] = {
      {"C:\\work\\data\\a.b.tmj", "C:", "\\work\\data\\", "a.b", ".tmj"},
      {"relative\\name", "", "relative\\", "name", ""},
      {"name.ext", "", "", "name", ".ext"},
      {"D:\\dir.d\\file", "D:", "\\dir.d\\", "file", ""},
      // a trail byte 0x5C (表) is not a separator
      {SJIS("C:\\表\\ソ.dat"), "C:", SJIS("\\表\\"), SJIS("ソ"), ".dat"},
  };
  for (const Case& c : cases) {
    char drive[_MAX_DRIVE], dir[_MAX_DIR], name[_MAX_FNAME], ext[_MAX_EXT];
    _splitpath(c.path.c_str(), drive, dir, name, ext);
    EXPECT_EQ(std::string(drive), c.drive) << c.path;
    EXPECT_EQ(std::string(dir), c.dir) << c.path;
    EXPECT_EQ(std::string(name), c.name) << c.path;
    EXPECT_EQ(std::string(ext), c.ext) << c.path;
  }
  char name[_MAX_FNAME];
  _splitpath("a\\b.c", nullptr, nullptr, name, nullptr);  // parts not wanted are skipped
  EXPECT_STREQ(name, "b");
}

TEST(SmallGaps, ReadOnlyAttributesAndTheDocumentsFolder) {
  svytest::TempFolder tmp;
  svytest::WriteBytes(tmp.Os("f.txt"), "x");
  std::string f = tmp.Mod("f.txt");
  ASSERT_TRUE(SetFileAttributes(f.c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_TRUE(GetFileAttributes(f.c_str()) & FILE_ATTRIBUTE_READONLY);
  ASSERT_TRUE(SetFileAttributes(f.c_str(), FILE_ATTRIBUTE_NORMAL));
  EXPECT_FALSE(GetFileAttributes(f.c_str()) & FILE_ATTRIBUTE_READONLY);
  EXPECT_FALSE(SetFileAttributes(tmp.Mod("none.txt").c_str(), FILE_ATTRIBUTE_NORMAL));

  setenv("SVY_DOCUMENTS_DIR", tmp.Os("docs").c_str(), 1);
  char path[MAX_PATH];
  // The last argument decides whether a missing folder is created; without it the call fails and
  // creates nothing, so the order of these two checks matters.
  EXPECT_FALSE(SHGetSpecialFolderPath(nullptr, path, CSIDL_PERSONAL, FALSE));  // not there yet
  ASSERT_TRUE(SHGetSpecialFolderPath(nullptr, path, CSIDL_PERSONAL, TRUE));
  EXPECT_EQ(std::string(path), tmp.Mod("docs"));
  EXPECT_FALSE(SHGetSpecialFolderPath(nullptr, path, 0x001A, FALSE));  // other folders are not known
  unsetenv("SVY_DOCUMENTS_DIR");
}

TEST(SmallGaps, TheClassLibrarysLoadsAreMatchedByItsFrees) {
  const char* name = "smallgaps_lib.dll";
  // Registering makes the name loadable; the unregistered name below is refused. The count then
  // shows that one free balances one load.
  svy::RegisterNamedLibrary(name, {});
  HINSTANCE h = AfxLoadLibrary(name);
  ASSERT_TRUE(h);
  EXPECT_EQ(svy::NamedLibraryLoadCount(name), 1);
  EXPECT_TRUE(AfxFreeLibrary(h));
  EXPECT_EQ(svy::NamedLibraryLoadCount(name), 0);
  EXPECT_FALSE(AfxLoadLibrary("no_such_library.dll"));
  EXPECT_FALSE(AfxFreeLibrary(nullptr));
  svy::UnregisterNamedLibrary(name);
}

}  // namespace
