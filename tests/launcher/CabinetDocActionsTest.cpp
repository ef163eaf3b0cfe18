// The cabinet's actions from the launcher: documents in work are left out, the user
// confirms, and each data file is backed up once before the cabinet acts.
#include "launcher/CabinetDocActions.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "framelib/CVApp.h"
#include "framelib/TrelkSysData.h"
#include "platform/framelib/FrameTestUtil.h"
#include "suite/PelorinDocExDLL.h"
#include "suite/TrelkIni.h"
#include "win32/Mbcs.h"
#include "win32/OsPath.h"
#include "win32/Responder.h"

namespace {

// Answers every message box with one button and keeps the texts.
class Boxes : public svy::Responder {
 public:
  // The button is read at the moment of each call, so a test can change it between two actions
  // while the same responder stays installed.
  int OnMessageBox(const svy::UiMessageBox&) override { return button; }
  int button = IDOK;
};

// The length is passed explicitly: 8 leading bytes plus the 10 characters of " list file" make 18.
// The space after \xE1 also ends that hex escape.
const std::string kCompound("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 list file", 18);

// Opens a binder with three documents in cabinet 1, each with a data file on disk. nos keeps their
// numbers in insertion order, and nos[1] is the one whose state lacks DOCSTATE_READY, so the tests
// expect it to be left out.
class DocActions : public svytest::FrameFolders {
 protected:
  void SetUp() override {
    FrameFolders::SetUp();
    app = std::make_unique<CVApp>("svytest");
    app->SetCurCabinetNo(1);
    ASSERT_TRUE(app->OpenBinder(binder.c_str(), 3, new TrelkSysData));
    PelorinDocExDLL dll(1);
    ASSERT_FALSE(dll.IsError());
    const struct {
      const char* name;
      DWORD state;
    } docs[] = {{"a.dat", DOCSTATE_READY}, {"b.dat", 0}, {"c.dat", DOCSTATE_READY}};
    for (const auto& d : docs) {
      std::ofstream(tmp.Os(d.name), std::ios::binary) << kCompound;
      DWORD no = dll.GetTable()->AddDoc(tmp.Mod(d.name).c_str(), d.name, d.state);
      ASSERT_NE(no, 0u);
      nos.push_back(no);
    }
    // The action log is static in PelorinDocTable, so it outlives a test and has to be emptied
    // here for the counts below to hold.
    PelorinDocTable::ClearActions();
  }
  // The app is released before the base fixture tears down what SetUp built underneath it.
  void TearDown() override {
    app.reset();
    FrameFolders::TearDown();
  }
  // Reading also empties the log, so a call returns just the boxes shown since the previous call
  // or the last ClearShownLog.
  std::vector<std::string> Texts() {
    std::vector<std::string> v;
    for (const svy::UiShown& s : svy::ShownLog()) v.push_back(s.text);
    svy::ClearShownLog();
    return v;
  }
  CString DataPath(DWORD no) {
    PelorinDocExDLL dll(1);
    CString path;
    EXPECT_TRUE(dll.GetTable()->GetDataFilePath(COleVariant((long)no, VT_I4), path));
    return path;
  }
  std::string BackupOf(DWORD no) {
    CString back = TrelkIni().GetBackFilePath(DataPath(no));
    std::ifstream in(svy::ToOsPath(back), std::ios::binary);
    // A marker instead of an empty string, so that a missing backup cannot be mistaken for an
    // empty one.
    if (!in) return "(none)";
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

  std::unique_ptr<CVApp> app;
  std::vector<DWORD> nos;
};

TEST_F(DocActions, DocumentsInWorkAreLeftOutAndTheRestConfirmedBackedUpAndActedOn) {
  Boxes boxes;
  svy::ResponderScope scope(&boxes);
  svy::ClearShownLog();
  // Cancelling answers both boxes. The list is still reduced to the two ready documents, but no
  // action is recorded and no backup is written.
  boxes.button = IDCANCEL;
  std::vector<DWORD> list = nos;
  FilterCabinetDocsForAction(1, list, DOCACTION_DELETE, SJIS("削除"));
  EXPECT_EQ(Texts(),
            (std::vector<std::string>{SJIS("選択中の 1 個の成果は作業中または無効のため、削除対象から除外します。"),
                                      SJIS("選択中の 2 個の成果を削除します。")}));
  EXPECT_EQ(list, (std::vector<DWORD>{nos[0], nos[2]}));
  EXPECT_TRUE(PelorinDocTable::GetActions().empty());
  EXPECT_EQ(BackupOf(nos[0]), "(none)");

  boxes.button = IDOK;
  // The cancelled call already removed nos[1] from the list, so it is filled again to go through
  // the same filtering.
  list = nos;
  FilterCabinetDocsForAction(1, list, DOCACTION_PLOT, SJIS("プロッタ出力"));
  EXPECT_EQ(Texts().size(), 2u);
  ASSERT_EQ(PelorinDocTable::GetActions().size(), 1u);
  EXPECT_EQ(PelorinDocTable::GetActions()[0].nCode, DOCACTION_PLOT);
  EXPECT_EQ(PelorinDocTable::GetActions()[0].docNos, (std::vector<DWORD>{nos[0], nos[2]}));
  EXPECT_EQ(BackupOf(nos[0]), kCompound);
  EXPECT_EQ(BackupOf(nos[2]), kCompound);
  EXPECT_EQ(BackupOf(nos[1]), "(none)");

  // a second action keeps the first backup
  std::ofstream(svy::ToOsPath(DataPath(nos[0])), std::ios::binary) << kCompound << " changed";
  // The data file now ends in " changed" while its backup does not. If the second action copied
  // the file again, the comparison below would see the longer text.
  list = {nos[0]};
  FilterCabinetDocsForAction(1, list, DOCACTION_PLOT, SJIS("プロッタ出力"));
  EXPECT_EQ(BackupOf(nos[0]), kCompound);
}

TEST_F(DocActions, NothingLeftIsToldAndNothingActedOn) {
  Boxes boxes;
  svy::ResponderScope scope(&boxes);
  svy::ClearShownLog();
  // The one document in the list is not ready, so filtering empties it. The second text replaces
  // the confirmation, and the default answer IDOK has nothing to act on.
  std::vector<DWORD> list = {nos[1]};
  FilterCabinetDocsForAction(1, list, DOCACTION_PRINT, SJIS("印刷"));
  EXPECT_EQ(Texts(),
            (std::vector<std::string>{SJIS("選択中の 1 個の成果は作業中または無効のため、印刷対象から除外します。"),
                                      SJIS("選択成果のうち、処理可能な成果はありませんでした。")}));
  EXPECT_TRUE(list.empty());
  EXPECT_TRUE(PelorinDocTable::GetActions().empty());
}

TEST_F(DocActions, AFailedBackupStopsTheActionAndLeavesNoBackup) {
  Boxes boxes;
  svy::ResponderScope scope(&boxes);
  // a file where the backup's folder would be
  CString back = TrelkIni().GetBackFilePath(DataPath(nos[0]));
  // The backup path is cut twice at its last backslash: first to the folder that would hold the
  // backup, then to that folder's parent.
  CString folder = back.Left(back.ReverseFind('\\'));
  CString parent = folder.Left(folder.ReverseFind('\\'));
  // Just the parent is created, which leaves the folder's own name free for the plain file that
  // blocks it.
  ASSERT_TRUE(TrelkIni::CreateDir(parent));
  std::ofstream(svy::ToOsPath(folder), std::ios::binary) << "in the way";
  svy::ClearShownLog();
  std::vector<DWORD> list = {nos[0]};
  FilterCabinetDocsForAction(1, list, DOCACTION_DELETE, SJIS("削除"));
  std::vector<std::string> texts = Texts();
  // The first box is the confirmation, answered with OK; the second reports that the backup
  // failed.
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[1], SJIS("データファイルのバックアップが出来ません。\n\nディスクを開放して再度試して下さい。"));
  EXPECT_TRUE(PelorinDocTable::GetActions().empty());
  EXPECT_EQ(BackupOf(nos[0]), "(none)");
  std::ifstream data(svy::ToOsPath(DataPath(nos[0])));
  EXPECT_TRUE(data.good());  // not deleted
}

}  // namespace
