/*
 * Checks that temporary folders are unique, carry their prefix and are removed with their
 * contents, and that unsuitable prefixes yield an empty string in place of a path.
 */
#include "win32/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "win32/Mbcs.h"
#include "win32/OsPath.h"

namespace {

TEST(TempFolder, EachCallMakesItsOwnFolderWithThePrefix) {
  const std::string a = svy::MakeTempFolder("$WinsBar_TmpDoc");
  const std::string b = svy::MakeTempFolder("$WinsBar_TmpDoc");
  ASSERT_FALSE(a.empty());
  ASSERT_FALSE(b.empty());
  EXPECT_NE(a, b);  // two previews at once keep apart
  EXPECT_EQ(svy::ModulePathFileName(a.c_str()).rfind("$WinsBar_TmpDoc", 0), 0u);
  EXPECT_TRUE(std::filesystem::is_directory(svy::ToOsPath(a.c_str())));
  // A file inside shows that removal takes the contents too, while the second folder stays.
  std::ofstream(svy::ToOsPath(a.c_str()) + "/copy.svc") << "x";
  svy::RemoveTempFolder(a);
  EXPECT_FALSE(std::filesystem::exists(svy::ToOsPath(a.c_str())));
  EXPECT_TRUE(std::filesystem::is_directory(svy::ToOsPath(b.c_str())));
  svy::RemoveTempFolder(b);

  const std::string sjis = svy::MakeTempFolder(SJIS("表示"));  // trail byte 0x5C is no separator
  EXPECT_FALSE(sjis.empty());
  svy::RemoveTempFolder(sjis);
  // A prefix with a separator of either kind is refused, since it could place the folder somewhere
  // else.
  EXPECT_EQ(svy::MakeTempFolder("a\\b"), "");
  EXPECT_EQ(svy::MakeTempFolder("../up"), "");
}

}  // namespace
