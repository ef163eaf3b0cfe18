/*
 * Checks the paths that TrelkIni and JGetPath build below the product root, and the folders made
 * there on request. SetUp points SVY_PRODUCT_ROOT at a temporary folder and clears the current
 * binder, so an expected path is R() plus a fixed tail. The variable and the binder path outlive a
 * single TrelkIni object, so TearDown resets both to keep one test from steering the next.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "platform/win32/Win32TestUtil.h"
#include "suite/TrelkIni.h"
#include "win32/FileApi.h"
#include "win32/Mbcs.h"

namespace {

class PathSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SVY_PRODUCT_ROOT", tmp.Os("product/").c_str(), 1);
    TrelkIni::SetBinderPath(nullptr);
  }
  void TearDown() override {
    unsetenv("SVY_PRODUCT_ROOT");
    TrelkIni::SetBinderPath(nullptr);
  }
  svytest::TempFolder tmp;
  // The same folder that SetUp puts in the variable, but in the backslash form TrelkIni returns;
  // the variable itself takes the host form from tmp.Os.
  std::string R() { return tmp.Mod("product"); }
};

TEST_F(PathSettings, FoldersAreStableModulePaths) {
  TrelkIni ini;
  std::string r = R();
  EXPECT_EQ(std::string(TrelkIni::GetProductRootPath()), r);  // no trailing separator
  EXPECT_EQ(std::string(ini.GetTrelkPath(0x10001)), r + "\\Program");
  EXPECT_EQ(std::string(ini.GetTrelkPath(0x10004)), r + "\\Setting");
  EXPECT_EQ(std::string(ini.GetTrelkPath(0x1000A)), r + "\\UserData\\Setting");
  EXPECT_EQ(std::string(ini.GetTrelkPath(0x40001)), r + "\\Parts");
  // A number with no folder gives an empty text, not the bare root, so a caller can tell it from a
  // real path.
  EXPECT_EQ(std::string(ini.GetTrelkPath(0x12345)), "");
  EXPECT_EQ(std::string(ini.GetSystemDefDataPath(4, 0, 0)), r + "\\Sys00004\\DefData");
  // The last two arguments may be swapped here without changing the folder; only the equality is
  // pinned, not the path itself.
  EXPECT_EQ(std::string(ini.GetSystemDefDataPath(3, 1, 0)), std::string(ini.GetSystemDefDataPath(3, 0, 1)));
  EXPECT_EQ(std::string(ini.GetSystemPath(4, 0)), r + "\\Sys00004");
  EXPECT_EQ(std::string(JGetPath(4, 0x2003)), r + "\\Sys00004\\ZumenKind");
  EXPECT_EQ(std::string(JGetPath(4, 0x2004)), "");
  EXPECT_EQ(std::string(ini.GetAppDataPath(0)), r + "\\UserData\\AppData");
  EXPECT_EQ(std::string(ini.GetTrelkUserDataRootPath()), r + "\\UserData");
  std::string temp = ini.GetSystemTempPath(3).str();
  EXPECT_EQ(temp, r + "\\UserData\\Temp\\Sys00003");
  EXPECT_NE(GetFileAttributes(temp.c_str()), INVALID_FILE_ATTRIBUTES);  // made on asking
  // without the variable the root lies in the user's data folder
  unsetenv("SVY_PRODUCT_ROOT");
  setenv("XDG_DATA_HOME", tmp.Os("xdg").c_str(), 1);
  EXPECT_EQ(std::string(TrelkIni::GetProductRootPath()), tmp.Mod("xdg\\svydoc\\product"));
  unsetenv("XDG_DATA_HOME");
}

TEST_F(PathSettings, BinderFoldersFollowTheCurrentBinder) {
  TrelkIni ini;
  std::string none = ini.GetBinderPath().str();
  EXPECT_EQ(none, R() + "\\UserData\\NoBinder");
  EXPECT_EQ(GetFileAttributes(none.c_str()), INVALID_FILE_ATTRIBUTES);  // never made
  std::string binder = tmp.Mod("binders\\") + SJIS("現場表");           // ends in a 0x5C trail byte
  // The added separator has to go while the equal byte that ends the last character stays, so
  // trimming must go by characters, not bytes.
  TrelkIni::SetBinderPath((binder + "\\").c_str());
  EXPECT_EQ(ini.GetBinderPath().str(), binder);
  EXPECT_EQ(ini.GetBinderSystemDefDataPath(3).str(), binder + "\\Sys00003\\DefData");
  EXPECT_EQ(ini.GetDocFilePath(binder.c_str(), 4).str(), binder + "\\Sys00004\\DocFile");
  auto made = TrelkIni::CreateBinderFolders(binder.c_str(), {3});
  EXPECT_EQ(made.size(), 3u);  // the binder, its DefData and DocFile
  EXPECT_TRUE(GetFileAttributes((binder + "\\Sys00003\\DocFile").c_str()) & FILE_ATTRIBUTE_DIRECTORY);
}

TEST_F(PathSettings, CreateDirMakesEveryLevel) {
  std::string deep = R() + "\\a\\" + SJIS("表") + "\\b";
  EXPECT_TRUE(TrelkIni::CreateDir(deep.c_str()));
  EXPECT_TRUE(GetFileAttributes(deep.c_str()) & FILE_ATTRIBUTE_DIRECTORY);
  // A folder that already exists counts as success; the empty path on the next line names nothing
  // and fails.
  EXPECT_TRUE(TrelkIni::CreateDir(deep.c_str()));
  EXPECT_FALSE(TrelkIni::CreateDir(""));
  auto made = TrelkIni::CreateProductFolders({3, 4});
  EXPECT_FALSE(made.empty());
  // The result lists what this call newly made, so a second call with the same systems returns an
  // empty list.
  EXPECT_TRUE(TrelkIni::CreateProductFolders({3, 4}).empty());
  EXPECT_TRUE(GetFileAttributes(JGetPath(3, 0x2003)) & FILE_ATTRIBUTE_DIRECTORY);
  // the settings folder of the installation's dialogs, so that they can be written at once
  CString sysJkn = TrelkIni().GetTrelkPath(TRELKPATH_JKN) + "\\SysJkn";
  const DWORD attr = GetFileAttributes(sysJkn);
  EXPECT_TRUE(attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_DIRECTORY));
}

TEST_F(PathSettings, BackupPathsStayUnderTheBackupFolder) {
  TrelkIni ini;
  std::string backup = R() + "\\UserData\\Backup";
  // The drive is dropped and the rest is hung under the backup folder.
  EXPECT_EQ(ini.GetBackFilePath("C:\\Cab\\Doc\\a.dat").str(), backup + "\\Cab\\Doc\\a.dat");
  EXPECT_EQ(ini.GetBackFilePath("\\srv\\x.dat").str(), backup + "\\srv\\x.dat");
  // One level down and three up would end two levels above the backup folder, so the answer is
  // empty instead of a path outside it.
  EXPECT_EQ(ini.GetBackFilePath("C:\\a\\..\\..\\..\\etc\\x").str(), "");
  EXPECT_EQ(ini.GetBackFilePath("").str(), "");
  EXPECT_EQ(ini.GetBackFilePath("C:\\").str(), "");
}

}  // namespace
