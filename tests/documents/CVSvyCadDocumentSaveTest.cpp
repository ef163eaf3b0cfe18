// Saving a survey CAD document: a saved file saved again is the same file, and the save
// through a temporary file claims the first free name, reopens the document from its
// target, or keeps it on the temporary file and says where when the copy fails.
#include <gtest/gtest.h>

#include <string>

#include "documents/SvyPaperProfile.h"
#include "framelib/SiImageLink.h"
#include "suite/TrelkIni.h"
#include "tests/documents/SubDataTestUtil.h"
#include "win32/AtomicFile.h"
#include "win32/FileApi.h"
#include "win32/Mbcs.h"
#include "win32/OsPath.h"
#include "win32/Profile.h"
#include "win32/ScriptedResponder.h"

namespace {

using subdatatest::SubDataTest;

class CadSave : public SubDataTest {
 protected:
  void SetUp() override {
    SubDataTest::SetUp();
    tempFolder = TrelkIni().GetTrelkPath(TRELKPATH_USERSETTING);
    TrelkIni::CreateDir(tempFolder);
    svy::SiCopyCalls().clear();
  }
  void TearDown() override {
    svy::SetFileStepFailure(svy::FileStep::Rename, 0);
    SubDataTest::TearDown();
  }
  static std::string Bytes(const std::string& modPath) {
    std::string s;
    svy::ReadWholeFile(svy::ToOsPath(modPath.c_str()), s);
    return s;
  }
  // where two files first differ (npos when they are the same), so that a failure names a place
  static size_t FirstDiff(const std::string& a, const std::string& b) {
    if (a == b) return std::string::npos;
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    return i;
  }
  static bool Exists(const CString& modPath) { return _access(modPath, 0) == 0; }
  CString Temp(int n) const {
    CString s;
    s.Format("%s\\New_plan_%d.ntf", (const char*)tempFolder, n);
    return s;
  }
  CString tempFolder;
};

TEST_F(CadSave, ASavedDocumentReopenedAndSavedAgainIsTheSameFile) {
  CVSvyCadDocument* cad = NewCad();
  ASSERT_NE(cad, nullptr);
  const std::string path = DocPath(4, "same.ntf");
  ASSERT_TRUE(cad->DoSave(path.c_str()));
  cad->OnCloseDocument();
  // the first opening makes the first survey area active (the page's own division); from
  // then on the file comes back as it was
  std::string saved;
  for (int round = 0; round < 3; ++round) {
    CVDocument* again = app->DirectOpenDoc(path.c_str());
    ASSERT_NE(again, nullptr) << round;
    ASSERT_TRUE(again->IsKindOf(RUNTIME_CLASS(CVSvyCadDocument)));
    ASSERT_TRUE(again->DoSave(path.c_str()));
    again->OnCloseDocument();
    const std::string now = Bytes(path);
    if (round > 0) {
      EXPECT_EQ(FirstDiff(now, saved), std::string::npos) << round << " of " << saved.size();
    }
    saved = now;
  }
}

TEST_F(CadSave, SaveModeNonZeroSavesStraightToTheTarget) {
  CVSvyCadDocument* cad = NewCad();
  ASSERT_NE(cad, nullptr);
  app->SetSaveMode(1);
  const std::string path = DocPath(4, "plan.ntf");
  ASSERT_EQ(cad->OnSaveDocumentNotPArea(path.c_str()), 1);
  EXPECT_FALSE(Bytes(path).empty());
  EXPECT_FALSE(Exists(Temp(1)));
  EXPECT_EQ(cad->GetRootStorage() != nullptr, true);
  // linked images go to the model's image folder with the save mode
  ASSERT_EQ(svy::SiCopyCalls().size(), 1u);
  EXPECT_EQ(svy::SiCopyCalls()[0].dwMode, 1u);
}

TEST_F(CadSave, TheTemporarySaveClaimsTheFirstFreeNameAndReopensFromTheTarget) {
  CVSvyCadDocument* cad = NewCad();
  ASSERT_NE(cad, nullptr);
  app->SetSaveMode(0);
  const std::string path = DocPath(4, "plan.ntf");
  // someone else's temporary file keeps its name
  ASSERT_TRUE(svy::WriteWholeFile(svy::ToOsPath(Temp(1)), "other"));
  ASSERT_EQ(cad->OnSaveDocumentNotPArea(path.c_str()), 1);
  EXPECT_EQ(Bytes(Temp(1).GetString()), "other");
  EXPECT_FALSE(Exists(Temp(2))) << "the temporary file goes once the target is written";
  EXPECT_EQ(cad->GetPathName(), CString(path.c_str()));
  EXPECT_FALSE(Bytes(path).empty());
  // the document stands on its target: it saves there in place
  EXPECT_NE(cad->GetRootStorage(), nullptr);
  cad->SetModifiedFlag(TRUE);
  ASSERT_TRUE(cad->DoSave(path.c_str()));
  cad->OnCloseDocument();
  EXPECT_EQ(CVDocument::ReadFileSysNo(path.c_str()), 4);
  // the images of a save through a temporary file go beside the target
  ASSERT_FALSE(svy::SiCopyCalls().empty());
  EXPECT_EQ(svy::SiCopyCalls()[0].dwMode, 0u);
}

TEST_F(CadSave, AFailedCopyKeepsTheOldTargetAndTheDocumentOnTheTemporaryFile) {
  CVSvyCadDocument* cad = NewCad();
  ASSERT_NE(cad, nullptr);
  const std::string path = DocPath(4, "plan.ntf");
  ASSERT_TRUE(svy::WriteWholeFile(svy::ToOsPath(path.c_str()), "old target"));
  app->SetSaveMode(0);
  svy::ClearShownLog();
  svy::ScriptedResponder user;
  user.Button(IDOK);
  svy::ResponderScope scope(&user);
  // the temporary file is written, then the copy onto the target fails at its last step
  svy::SetFileStepFailure(svy::FileStep::Rename, 2);
  EXPECT_EQ(cad->OnSaveDocumentNotPArea(path.c_str()), 1);
  svy::SetFileStepFailure(svy::FileStep::Rename, 0);
  EXPECT_EQ(Bytes(path), "old target");
  ASSERT_TRUE(Exists(Temp(1)));
  EXPECT_EQ(cad->GetPathName(), Temp(1));
  auto shown = svy::ShownLog();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text,
            svy::Utf8ToCp932("ファイル保管が行えなかった為、環境へ一時ファイルとして保管しています。\n一旦終了"
                             "後、次のファイルを適切なメディアへ複製し、名称変更ください。\n\n") +
                std::string(Temp(1)));
  EXPECT_EQ(shown[0].type & MB_ICONMASK, (UINT)MB_ICONSTOP);
  // the document reads what it wrote from there
  EXPECT_NE(cad->GetRootStorage(), nullptr);
}

TEST_F(CadSave, AFailedCompoundSaveAsksWhetherToGoOn) {
  CVSvyCadDocument* cad = NewCad();
  ASSERT_NE(cad, nullptr);
  app->SetSaveMode(1);
  const std::string path = DocPath(4, "full.ntf");
  for (int press : {IDYES, IDNO}) {
    svy::ClearShownLog();
    svy::ScriptedResponder user;
    user.Button(IDOK);  // the report of the failed save
    user.Button(press);
    svy::ResponderScope scope(&user);
    svy::SetFileStepFailure(svy::FileStep::Rename, 1);
    EXPECT_EQ(cad->OnSaveDocumentNotPArea(path.c_str()), press == IDYES ? 1 : 0);
    svy::SetFileStepFailure(svy::FileStep::Rename, 0);
    EXPECT_FALSE(Exists(path.c_str()));
    auto shown = svy::ShownLog();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].type & 0xF, (UINT)MB_YESNO);
  }
}

TEST_F(CadSave, PropertyValuesThatAreNoNumbersReadAsDefaults) {
  CVSvyCadDocument* cad = NewCad();
  ASSERT_NE(cad, nullptr);
  const CString ini = TrelkIni().GetTrelkPath(TRELKPATH_SETTING) + "\\PROPERTY.INI";
  TrelkIni::CreateDir(TrelkIni().GetTrelkPath(TRELKPATH_SETTING));
  app->SetSaveMode(1);
  const std::string path = DocPath(4, "prop.ntf");
  struct Case {
    const char* value;
    size_t copies;
  } cases[] = {{"0", 0}, {"x", 1}, {"1", 1}};
  for (const Case& c : cases) {
    WritePrivateProfileString("RASTERCOPY", "4", c.value, ini);
    svy::SiCopyCalls().clear();
    svy::ClearShownLog();
    ASSERT_EQ(cad->OnSaveDocumentNotPArea(path.c_str()), 1) << (svy::ShownLog().empty() ? "" : svy::ShownLog()[0].text);
    EXPECT_EQ(svy::SiCopyCalls().size(), c.copies) << c.value;
    cad->SetPathName(path.c_str(), FALSE);  // as the host names the file after the save
  }
}

}  // namespace
