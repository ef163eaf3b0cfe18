/*
 * Tests what message boxes, popup menus and common dialogs return when a script, a custom
 * responder or nobody answers them. A ResponderScope puts a responder in place, the call under
 * test asks it for the answer, and ShownLog afterwards tells what was shown and what came back.
 * Log and responder outlast a single call, so the fixture clears the log before each test and
 * removes the responder after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "win32/Mbcs.h"
#include "win32/Responder.h"
#include "win32/ScriptedResponder.h"
#include "win32/WinUser.h"

namespace {

class MessageBoxes : public ::testing::Test {
 protected:
  void SetUp() override { svy::ClearShownLog(); }
  void TearDown() override { svy::SetResponder(nullptr); }
};

// The default is chosen by position, not by ID: MB_DEFBUTTON3 on MB_YESNOCANCEL gives IDCANCEL,
// the third button there.
TEST_F(MessageBoxes, WithoutAResponderTheDefaultButtonIsPressed) {
  struct Case {
    UINT type;
    int result;
  } cases[] = {
      {MB_OK, IDOK},
      {MB_OKCANCEL, IDOK},
      {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
      {MB_YESNO | MB_DEFBUTTON2, IDNO},
      {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
      {MB_YESNO | MB_DEFBUTTON3, IDYES},  // no third button: the first is the default
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
      {MB_RETRYCANCEL, IDRETRY},
      {MB_CANCELTRYCONTINUE | MB_DEFBUTTON3, IDCONTINUE},
  };
  for (const Case& c : cases) EXPECT_EQ(MessageBox(nullptr, "x", "y", c.type), c.result) << c.type;
}

TEST_F(MessageBoxes, TheRecordKeepsTextCaptionButtonsAndTheAnswer) {
  svy::ScriptedResponder user;
  user.Button(IDNO);
  user.Button(IDOK);  // not a button of the next box: its default is taken
  svy::ResponderScope scope(&user);
  const char* q = SJIS("現在の検索一覧の内容をクリアしますか?");
  EXPECT_EQ(MessageBox(nullptr, q, nullptr, MB_YESNOCANCEL | MB_ICONQUESTION), IDNO);
  EXPECT_EQ(MessageBox(nullptr, "x", "", MB_YESNO | MB_DEFBUTTON2), IDNO);
  auto log = svy::ShownLog();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].text, q);
  EXPECT_EQ(log[0].caption, SJIS("エラー"));  // Windows' caption for a box given none
  EXPECT_EQ(log[0].buttons, (std::vector<std::string>{SJIS("はい(&Y)"), SJIS("いいえ(&N)"), SJIS("キャンセル")}));
  EXPECT_EQ(log[0].type & MB_ICONMASK, (UINT)MB_ICONQUESTION);
  EXPECT_EQ(log[0].result, IDNO);
  // An empty caption is kept as it is; only a null one is replaced.
  EXPECT_EQ(log[1].caption, "");
  EXPECT_EQ(log[1].result, IDNO);
  // The one problem is the IDOK that the yes/no box could not take, so a script that does not fit
  // its boxes is noticed.
  ASSERT_EQ(user.Problems().size(), 1u);
}

TEST_F(MessageBoxes, TheOwnerIsDisabledWhileTheBoxIsUp) {
  HWND owner =
      CreateWindowEx(0, "Static", "owner", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  struct Watch : svy::Responder {
    HWND owner;
    // Starts as true, so the test also fails if the responder is never called.
    bool enabledMeanwhile = true;
    HWND seenOwner = nullptr;
    int OnMessageBox(const svy::UiMessageBox& box) override {
      // The state has to be read in here, as the owner is enabled again by the time MessageBox
      // returns.
      enabledMeanwhile = IsWindowEnabled(owner) != FALSE;
      seenOwner = box.owner;
      return IDOK;
    }
  } watch;
  watch.owner = owner;
  svy::ResponderScope scope(&watch);
  MessageBox(owner, "x", "y", MB_OK);
  EXPECT_FALSE(watch.enabledMeanwhile);
  EXPECT_EQ(watch.seenOwner, owner);
  EXPECT_TRUE(IsWindowEnabled(owner));
  DestroyWindow(owner);
}

TEST_F(MessageBoxes, APopupMenuIsDismissedUnlessAnEnabledItemIsChosen) {
  svy::UiPopupMenu menu;
  menu.items.push_back({100, SJIS("開く"), false, false, false, {}});
  menu.items.push_back({0, "", true, false, false, {}});
  menu.items.push_back({101, SJIS("保存"), false, true, true, {}});
  EXPECT_EQ(svy::ShowPopupMenu(menu), 0u);  // nobody answers: dismissed
  svy::ScriptedResponder user;
  user.Menu(101);  // grey: cannot be chosen
  user.Menu(100);
  svy::ResponderScope scope(&user);
  // The grey 101 is used up by this call and gives 0, which leaves 100 for the next one.
  EXPECT_EQ(svy::ShowPopupMenu(menu), 0u);
  EXPECT_EQ(svy::ShowPopupMenu(menu), 100u);
  auto log = svy::ShownLog();
  // The menu nobody answered is logged as well, so the chosen 100 is in the third entry.
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[2].kind, svy::UiShown::PopupMenu);
  EXPECT_EQ(log[2].buttons, (std::vector<std::string>{SJIS("開く"), "-", SJIS("保存")}));
  EXPECT_EQ(log[2].result, 100);
}

TEST_F(MessageBoxes, CommonDialogsAreCancelledUnlessTheUserChooses) {
  svy::UiFileDialog f;
  f.fileName = "a.txt";
  EXPECT_FALSE(svy::ShowFileDialog(f));
  svy::ScriptedResponder user;
  user.File("C:\\work\\b.txt");
  user.Color(RGB(1, 2, 3));
  user.CancelCommonDialog();
  svy::ResponderScope scope(&user);
  EXPECT_TRUE(svy::ShowFileDialog(f));
  EXPECT_EQ(f.fileName, "C:\\work\\b.txt");
  svy::UiColorDialog c;
  EXPECT_TRUE(svy::ShowColorDialog(c));
  EXPECT_EQ(c.color, RGB(1, 2, 3));
  EXPECT_FALSE(svy::ShowColorDialog(c));
  // A cancelled dialog leaves the colour of the earlier choice in place.
  EXPECT_EQ(c.color, RGB(1, 2, 3));
  EXPECT_TRUE(user.Problems().empty());
}

}  // namespace
