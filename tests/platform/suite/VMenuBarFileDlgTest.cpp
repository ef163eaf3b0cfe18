#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/mfc/DialogTestSupport.h"
#include "suite/VMenuBarCtrl.h"
#include "suite/VMenuBarFileDlg.h"
#include "win32/AtomicFile.h"
#include "win32/Mbcs.h"
#include "win32/Module.h"
#include "win32/OsPath.h"
#include "win32/Responder.h"

namespace {

// A user menu file as the shipped ones are laid out: a comment, groups, commands, a
// sub-group with its commands, a separator.
std::string MenuFile() {
  return std::string("// menu\r\n") + "1,\"" + SJIS("データ") + "\",0\r\n" + "4,\"" + SJIS("座標DBシート") +
         "\",33542\r\n" + "4,\"A\",33543\r\n" + "2,\"" + SJIS("上下") + "\",0\r\n" + "101,\"B\",33183\r\n" +
         "102,\"\",0\r\n";
}

class Acts : public svy::Responder {
 public:
  std::function<bool(svy::UserHand&)> act;
  std::vector<std::vector<std::vector<std::string>>> seen;  // the rows when the dialog came
  bool OnDialog(const svy::UiDialog& d, svy::UserHand& hand) override {
    if (const svy::UiControl* list = d.Find(VMenuBarFileDlg::IDC_ITEMS)) seen.push_back(list->rows);
    bool more = act && act(hand);
    act = nullptr;
    return more;
  }
};

class VMenuBarFileDlgTest : public dlgtest::WindowTest {
 protected:
  void SetUp() override {
    dlgtest::WindowTest::SetUp();
    dir = std::filesystem::temp_directory_path() / ("menujkn-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    osPath = (dir / "UserMenuJknCad1.dat").string();
    ASSERT_TRUE(svy::WriteWholeFile(osPath, MenuFile()));
    path = svy::FromOsPath(osPath);
    svy::MenuBarCtrl() = {};
  }
  void TearDown() override {
    svy::SetAtomicWriteFailure(0);
    std::filesystem::remove_all(dir);
    dlgtest::WindowTest::TearDown();
  }
  std::string Bytes() {
    std::string b;
    svy::ReadWholeFile(osPath, b);
    return b;
  }
  // The editor run as the frame runs it: through the library loaded by name.
  int RunEditor(Acts& user) {
    svy::ResponderScope scope(&user);
    HMODULE h = LoadLibrary(VMENUBARCTRL_LIBRARY);
    auto entry = reinterpret_cast<int (*)(void*)>(GetProcAddress(h, VMENUBARCTRL_FILESETTING));
    int r = entry ? entry((void*)path.c_str()) : -1;
    FreeLibrary(h);
    return r;
  }
  std::filesystem::path dir;
  std::string osPath, path;
};

TEST_F(VMenuBarFileDlgTest, LinesComeBackByteForByteAndARenameKeepsTheOtherFields) {
  auto lines = VMenuBarFileDlg::ParseLines(MenuFile());
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_FALSE(lines[0].item);  // the comment
  EXPECT_EQ(lines[2].kind, 4);
  EXPECT_EQ(lines[2].caption.str(), SJIS("座標DBシート"));
  EXPECT_EQ(lines[2].value, 33542);
  EXPECT_EQ(lines[5].kind, 0x65);
  EXPECT_EQ(VMenuBarFileDlg::JoinLines(lines), MenuFile());
  // a file of LF lines is written back with CRLF
  EXPECT_EQ(VMenuBarFileDlg::JoinLines(VMenuBarFileDlg::ParseLines("1,\"a\",0\n4,\"b\",5")),
            "1,\"a\",0\r\n4,\"b\",5\r\n");

  struct Case {
    const char* raw;
    std::string caption;
    std::string want;
  } cases[] = {
      {"4,\"A\",33543", SJIS("境界線"), std::string("4,\"") + SJIS("境界線") + "\",33543"},
      {"4, \"A\" ,33543,x,y", "B", "4,\"B\",33543,x,y"},  // fields after the command stay
      {"4,\"A\",1", "say \"hi\"", "4,\"say hi\",1"},      // no quote inside the quotes
      {"4,\"A,B\",7", "C,D", "4,\"C,D\",7"},              // a comma inside quotes
      {"4,\"\x83\",\",7", "B\x83", "4,\"B\",7"},  // a quote after a lead byte is its trail byte; a lone lead goes
  };
  for (const Case& c : cases) EXPECT_EQ(VMenuBarFileDlg::Renamed(c.raw, c.caption.c_str()), c.want) << c.raw;
  // the other fields stay byte for byte, longer than the reader's field too
  const std::string wide = std::string(300, ' ') + "4,\"A\"," + std::string(280, '7');
  EXPECT_EQ(VMenuBarFileDlg::Renamed(wide, "B"), std::string(300, ' ') + "4,\"B\"," + std::string(280, '7'));
  // a name that would make the line too long for the reader leaves it as it was
  const std::string full = "4,\"A\"," + std::string(1024 - 6, '1');
  EXPECT_EQ(VMenuBarFileDlg::Renamed(full, "BB"), full);
}

TEST_F(VMenuBarFileDlgTest, TheUsersEditsAreWrittenWhenConfirmedAndOnlyThen) {
  Acts user;
  user.act = [](svy::UserHand& hand) {
    // row 2 ("A") up over row 1, then the sub-group's command deleted, then row 0 renamed
    return hand.ClickCell(VMenuBarFileDlg::IDC_ITEMS, 2, 1, 0, svy::ListClick::Single) &&
           hand.Click(VMenuBarFileDlg::IDC_UP) &&
           hand.ClickCell(VMenuBarFileDlg::IDC_ITEMS, 4, 1, 0, svy::ListClick::Single) &&
           hand.Click(VMenuBarFileDlg::IDC_DELETE) &&
           hand.ClickCell(VMenuBarFileDlg::IDC_ITEMS, 0, 1, 0, svy::ListClick::Single) &&
           hand.SetText(VMenuBarFileDlg::IDC_CAPTION, SJIS("入力")) && hand.Click(VMenuBarFileDlg::IDC_RENAME) &&
           hand.Click(IDOK);
  };
  EXPECT_EQ(RunEditor(user), 1);
  ASSERT_EQ(user.seen.size(), 1u);
  ASSERT_EQ(user.seen[0].size(), 6u);  // the items, not the comment
  EXPECT_EQ(user.seen[0][1], (std::vector<std::string>{SJIS("コマンド"), SJIS("座標DBシート"), "33542"}));
  std::string want = std::string("// menu\r\n") + "1,\"" + SJIS("入力") + "\",0\r\n" + "4,\"A\",33543\r\n" + "4,\"" +
                     SJIS("座標DBシート") + "\",33542\r\n" + "2,\"" + SJIS("上下") + "\",0\r\n" + "102,\"\",0\r\n";
  EXPECT_EQ(Bytes(), want);

  // cancelled after an edit: the file stays as it is
  user.act = [](svy::UserHand& hand) {
    return hand.ClickCell(VMenuBarFileDlg::IDC_ITEMS, 0, 1, 0, svy::ListClick::Single) &&
           hand.Click(VMenuBarFileDlg::IDC_DELETE) && hand.Click(IDCANCEL);
  };
  EXPECT_EQ(RunEditor(user), 0);
  EXPECT_EQ(Bytes(), want);
}

TEST_F(VMenuBarFileDlgTest, AFailedWriteLeavesTheOldFileAndTellsTheUser) {
  Acts user;
  user.act = [](svy::UserHand& hand) {
    svy::SetAtomicWriteFailure(1);
    return hand.ClickCell(VMenuBarFileDlg::IDC_ITEMS, 0, 1, 0, svy::ListClick::Single) &&
           hand.Click(VMenuBarFileDlg::IDC_DELETE) && hand.Click(IDOK);
  };
  EXPECT_EQ(RunEditor(user), 0);
  EXPECT_EQ(Bytes(), MenuFile());
  bool told = false;
  for (const svy::UiShown& s : svy::ShownLog())
    told |= s.kind == svy::UiShown::MessageBox && s.text == SJIS("メニュー条件ファイルを保存できませんでした。");
  EXPECT_TRUE(told);
}

TEST_F(VMenuBarFileDlgTest, AFileThatIsNotThereShowsNoEditor) {
  Acts user;
  std::filesystem::remove(osPath);
  EXPECT_EQ(RunEditor(user), 0);
  EXPECT_TRUE(user.seen.empty());
  EXPECT_FALSE(std::filesystem::exists(osPath));
}

}  // namespace
