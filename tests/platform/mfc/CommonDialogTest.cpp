/*
 * Runs the colour and file dialogs with a responder in the user's place. Watch records what a
 * dialog proposes and accepts it with a fixed answer, while ScriptedResponder plays back a list of
 * answers. A ResponderScope puts a responder in charge, and DoModal then returns with the result
 * that the dialog object is asked for.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "MfcTestUtil.h"
#include "mfc/CColorDialog.h"
#include "mfc/CFileDialog.h"
#include "win32/Mbcs.h"
#include "win32/Responder.h"
#include "win32/ScriptedResponder.h"

namespace {

class CommonDialogs : public ::testing::Test {
 protected:
  // The log of shown dialogs outlives a test, so it is cleared before each one.
  void SetUp() override { svy::ClearShownLog(); }
  svytest::TempDir dir;
};

// Keeps what a colour or file dialog showed.
struct Watch : svy::Responder {
  svy::UiColorDialog color;
  svy::UiFileDialog file;
  COLORREF answer = RGB(10, 20, 30);
  bool OnColorDialog(svy::UiColorDialog& d) override {
    // The copy is taken before the answer is written, so it keeps the colour the dialog started
    // with.
    color = d;
    d.color = answer;
    return true;
  }
  bool OnFileDialog(svy::UiFileDialog& d) override {
    file = d;
    // Given without an extension, so that the dialog has to add its default one.
    d.fileName = "out";
    return true;
  }
};

TEST_F(CommonDialogs, TheColourDialogShowsItsInitialColourAndGivesTheChoice) {
  Watch watch;
  svy::ResponderScope scope(&watch);
  CColorDialog full(RGB(200, 100, 50), CC_RGBINIT | CC_FULLOPEN);
  ASSERT_EQ(full.DoModal(), IDOK);
  EXPECT_EQ(watch.color.color, RGB(200, 100, 50));
  EXPECT_EQ(watch.color.flags, (UINT)(CC_RGBINIT | CC_FULLOPEN));
  EXPECT_EQ(full.GetColor(), RGB(10, 20, 30));
  CColorDialog plain(0, 0);  // no initial colour: the dialog starts from black
  ASSERT_EQ(plain.DoModal(), IDOK);
  EXPECT_EQ(watch.color.color, RGB(0, 0, 0));
  EXPECT_EQ(watch.color.flags & CC_RGBINIT, 0u);

  svy::ScriptedResponder user;
  user.CancelCommonDialog();
  // This inner scope takes over from Watch for the rest of the test.
  svy::ResponderScope cancel(&user);
  CColorDialog kept(RGB(1, 1, 1), CC_RGBINIT);
  EXPECT_EQ(kept.DoModal(), IDCANCEL);
  // Cancel leaves the colour given to the constructor.
  EXPECT_EQ(kept.GetColor(), RGB(1, 1, 1));
}

TEST_F(CommonDialogs, TheFileDialogSplitsTheProposalAndAddsTheDefaultExtension) {
  Watch watch;
  svy::ResponderScope scope(&watch);
  const CString filter = SJIS("メニュー条件ファイル (*.tmj)|*.tmj|");
  // The proposal is a full path with a pattern as its name; the dialog must split it into folder
  // and name.
  CFileDialog save(FALSE, "tmj", dir.Module("*.tmj"), OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, filter);
  ASSERT_EQ(save.DoModal(), IDOK);
  EXPECT_FALSE(watch.file.open);
  EXPECT_EQ(watch.file.fileName, "*.tmj");
  // The folder comes without its closing backslash, which is added here for the comparison.
  EXPECT_EQ(watch.file.folder + "\\", std::string(dir.Module("")));
  EXPECT_EQ(watch.file.filter, std::string(filter));
  EXPECT_EQ(std::string(save.GetPathName()), std::string(dir.Module("out.tmj")));
  EXPECT_EQ(std::string(save.GetFileName()), "out.tmj");
  EXPECT_EQ(std::string(save.GetFileTitle()), "out");
  EXPECT_EQ(std::string(save.GetFileExt()), "tmj");
}

TEST_F(CommonDialogs, RefusedNamesAreToldAndTheUserIsAskedAgain) {
  svytest::WriteAll(dir.Os("have.tmj"), "x");
  struct Case {
    const char* what;
    BOOL open;
    DWORD flags;
    std::vector<std::string> names;  // the user's answers, in turn
    std::vector<int> boxAnswers;
    const char* chosen;  // null: cancelled
    size_t boxes;
  } cases[] = {
      {"an open dialog wants an existing file",
       TRUE,
       OFN_FILEMUSTEXIST,
       {"none.tmj", "have.tmj"},
       {IDOK},
       "have.tmj",
       1},
      {"a missing folder is refused", FALSE, OFN_PATHMUSTEXIST, {"sub\\x.tmj", "x.tmj"}, {IDOK}, "x.tmj", 1},
      {"replacing a file is asked, No asks again",
       FALSE,
       OFN_OVERWRITEPROMPT,
       {"have", "have"},
       {IDNO, IDYES},
       "have.tmj",
       2},
      {"without the flags nothing is checked", FALSE, 0, {"have"}, {}, "have.tmj", 0},
      {"a refusal and no more answers cancels", TRUE, OFN_FILEMUSTEXIST, {"none.tmj"}, {IDOK}, nullptr, 1},
  };
  for (const Case& c : cases) {
    svy::ClearShownLog();
    svy::ScriptedResponder user;
    // Lines up the answers in the order they are needed: a name, then the button of the box it
    // causes. For the overwrite case that is have, No, have, Yes; the default extension makes it
    // have.tmj, which exists.
    for (size_t i = 0; i < c.names.size(); ++i) {
      user.File(c.names[i]);
      if (i < c.boxAnswers.size()) user.Button(c.boxAnswers[i]);
    }
    svy::ResponderScope scope(&user);
    CFileDialog dlg(c.open, "tmj", dir.Module(""), c.flags, "*.tmj|*.tmj|");
    INT_PTR r = dlg.DoModal();
    EXPECT_EQ(r, c.chosen ? IDOK : IDCANCEL) << c.what;
    if (c.chosen) {
      EXPECT_EQ(std::string(dlg.GetPathName()), std::string(dir.Module(c.chosen))) << c.what;
    }
    size_t boxes = 0;
    // Counts message boxes alone, since the log can hold other kinds of entries.
    for (const auto& s : svy::ShownLog()) boxes += s.kind == svy::UiShown::MessageBox;
    EXPECT_EQ(boxes, c.boxes) << c.what;
    // the last case runs out of answers on purpose
    if (c.chosen) {
      EXPECT_TRUE(user.Problems().empty()) << c.what;
    }
  }
}

}  // namespace
