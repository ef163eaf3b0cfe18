/*
 * Checks the helpers that attribute sets rely on for stored text, for file names and for storing
 * and loading whole files. The text tests work on small byte fields and archives in memory. The
 * folder tests share a fixture that points the product root and the binder into a temporary
 * folder, because asking for a set's file name also creates its folder. The last test goes through
 * real files and checks the return value, the object and an existing file after a failure.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "attributes/SVYCAD_ROUNDJKN.h"
#include "attributes/SvyFaceZsk.h"
#include "attributes/SvyLineZsk.h"
#include "attributes/SvyPointZsk.h"
#include "attributes/SvyZumenKind.h"
#include "attributes/ZskArchive.h"
#include "framelib/CVApp.h"
#include "suite/TrelkIni.h"
#include "win32/OsPath.h"
#include "ZskTestUtil.h"

using namespace zsktest;

// The length changes between 129 and 130 and stays at 256 above 189.
TEST(ZskArchive, NameLengthBySchema) {
  EXPECT_EQ(GetJknNameLen(0), 31u);
  EXPECT_EQ(GetJknNameLen(129), 31u);
  EXPECT_EQ(GetJknNameLen(130), 256u);
  EXPECT_EQ(GetJknNameLen(189), 256u);
  EXPECT_EQ(GetJknNameLen(250), 256u);
}

TEST(ZskArchive, ReadTextClearsShortAndTerminatesFull) {
  char field[16];
  std::memset(field, 'o', sizeof field);
  // Three bytes without a terminator: the old tail must not show through.
  ASSERT_EQ(Load(Bytes{'a', 'b', 'c'}, [&](CArchive& ar) { zsk::ReadText(ar, field, sizeof field, 3); }), 3);
  EXPECT_STREQ(field, "abc");
  // A text as wide as the field is consumed in full, but its last byte gives way to the
  // terminator: 16 bytes read, 15 kept.
  ASSERT_EQ(Load(Bytes(16, 'f'), [&](CArchive& ar) { zsk::ReadText(ar, field, sizeof field, 16); }), 16);
  EXPECT_EQ(std::string(field), std::string(15, 'f'));
  // An archive that ends inside the text leaves the field as it was.
  EXPECT_EQ(Load(Bytes{'x', 'y'}, [&](CArchive& ar) { zsk::ReadText(ar, field, sizeof field, 3); }), -1);
  EXPECT_EQ(std::string(field), std::string(15, 'f'));
}

TEST(ZskArchive, CopyTextKeepsWholeCharacters) {
  char field[4];
  zsk::CopyText(field, sizeof field, "abcdef");
  EXPECT_STREQ(field, "abc");
  zsk::CopyText(field, sizeof field, SJIS("ab区"));  // the character would need bytes 2 and 3
  EXPECT_STREQ(field, "ab");
  // One byte plus a two-byte character leaves room for the terminator, so this text fits whole.
  zsk::CopyText(field, sizeof field, SJIS("a区"));
  EXPECT_STREQ(field, SJIS("a区"));
  zsk::CopyText(field, sizeof field, nullptr);
  EXPECT_STREQ(field, "");
}

TEST(ZskArchive, CopyTextClearsWhatAnOlderTextLeft) {
  char field[6];
  zsk::CopyText(field, sizeof field, "abcde");
  zsk::CopyText(field, sizeof field, "x");
  // Comparing all six bytes catches leftovers behind the terminator, which a C string comparison
  // would miss.
  EXPECT_EQ(std::string(field, sizeof field), std::string("x\0\0\0\0\0", 6));
}

// A product root in a fresh folder and an application under system 3.
class CadJknFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SVY_PRODUCT_ROOT", dir.Path().c_str(), 1);
    TrelkIni::SetBinderPath((dir.Path() + "/binder").c_str());
  }
  // The environment variable and the binder path belong to the whole process, so they must be
  // taken back or later tests would point into a deleted folder.
  void TearDown() override {
    TrelkIni::SetBinderPath(nullptr);
    unsetenv("SVY_PRODUCT_ROOT");
  }
  bool IsDir(const CString& modulePath) { return std::filesystem::is_directory(svy::ToOsPath(modulePath)); }

  // Declared before app and so destroyed after it: the folder outlives the application object.
  TempDir dir;
  CVApp app;
};

TEST_F(CadJknFolders, CadJknFileNameMakesTheFolder) {
  const CString defData = TrelkIni().GetSystemDefDataPath(3, 0, 0);
  const CString path = MakeCadJknFileName("A", ".Pzk");
  EXPECT_EQ(path, defData + "\\CadJkn\\A.Pzk");
  EXPECT_TRUE(IsDir(defData + "\\CadJkn"));
  app.SetCurSysNo(7);
  EXPECT_EQ(MakeCadJknFileName("B", ".Lyr"), TrelkIni().GetSystemDefDataPath(7, 0, 0) + "\\CadJkn\\B.Lyr");
}

TEST_F(CadJknFolders, SetFileNamesIgnoreTheMode) {
  EXPECT_EQ(SvyPointZsk::MakeFileName("A", 5), MakeCadJknFileName("A", ".Pzk"));
  EXPECT_EQ(SvyPointZsk::MakeFileName("P", 3), SvyPointZsk::MakeFileName("P", 0));
  EXPECT_EQ(SvyLineZsk::MakeFileName("L", 9), MakeCadJknFileName("L", ".Lzk"));
  EXPECT_EQ(SvyFaceZsk::MakeFileName("Std", 7), SvyFaceZsk::MakeFileName("Std", 0));
  EXPECT_EQ(SvyFaceZsk::MakeFileName("Std", 0), MakeCadJknFileName("Std", ".Fzk"));

  // The whole way: a set stored under its made name reads back.
  SvyPointZsk p;
  p.Get_pMark()->Size(4.0);
  // Stored under mode 0 and read under mode 1, which lead to the same file. In this family Write
  // stores and Read loads.
  ASSERT_EQ(p.Write(SvyPointZsk::MakeFileName("Std", 0)), 1);
  SvyPointZsk q;
  ASSERT_EQ(q.Read(SvyPointZsk::MakeFileName("Std", 1)), 1);
  EXPECT_TRUE(q == p);
}

TEST_F(CadJknFolders, DrawingKindFolders) {
  TrelkIni ini;
  EXPECT_EQ(SvyZumenKind::MakeFolderName(0), ini.GetSystemDefDataPath(3, 0, 0) + "\\CadJkn\\");
  EXPECT_EQ(SvyZumenKind::MakeFolderName(1), ini.GetSystemDefDataPath(3, 1, 0) + "\\CadJkn\\");
  EXPECT_EQ(SvyZumenKind::MakeFolderName(2), JGetPath(3, 0x2003));
  EXPECT_EQ(SvyZumenKind::MakeFolderName(3), ini.GetBinderSystemDefDataPath(3) + "\\CadJkn\\");
  for (int mode : {0, 1, 2, 3}) EXPECT_TRUE(IsDir(SvyZumenKind::MakeFolderName(mode))) << mode;
  // A mode outside 0 to 3, tried here on both sides, gives an empty name rather than a default
  // folder.
  EXPECT_EQ(SvyZumenKind::MakeFolderName(7), CString(""));
  EXPECT_EQ(SvyZumenKind::MakeFolderName(-1), CString(""));
}

TEST(ZskArchive, FileWrappersCatchEveryFailure) {
  TempDir dir;
  SVYCAD_ROUNDJKN r;
  r.Value2 = 42;
  const std::string path = dir.File("r.arc");
  ASSERT_EQ(zsk::WriteFile(r, path.c_str()), 1);
  EXPECT_EQ(ReadAll(path).size(), 68u);
  // The low byte of the schema word, 189.
  EXPECT_EQ(ReadAll(path)[0], 0xBD);

  SVYCAD_ROUNDJKN back;
  ASSERT_EQ(zsk::ReadFile(back, path.c_str()), 1);
  EXPECT_TRUE(back == r);

  SVYCAD_ROUNDJKN untouched;
  EXPECT_EQ(zsk::ReadFile(untouched, dir.File("missing").c_str()), 0);
  EXPECT_TRUE(untouched == SVYCAD_ROUNDJKN());
  EXPECT_EQ(zsk::WriteFile(r, dir.File("no/folder/r.arc").c_str()), 0);

  // A failed store leaves the old file whole.
  Bytes old = ReadAll(path);
  // Fails only after a value has gone into the archive, so the old file would already be lost if
  // WriteFile had opened it for overwriting.
  struct Throwing {
    void Serialize(CArchive& ar) {
      ar << DWORD(1);
      AfxThrowArchiveException(CArchiveException::genericException);
    }
  } bad;
  EXPECT_EQ(zsk::WriteFile(bad, path.c_str()), 0);
  EXPECT_EQ(ReadAll(path), old);
}
