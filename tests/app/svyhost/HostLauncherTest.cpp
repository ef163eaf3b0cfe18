// The launcher's script verbs: the checked-in script on the sample binder, the command
// numbers a script may give.
#include "svyhost/HostLauncher.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "platform/framelib/FrameTestUtil.h"
#include "svyhost/Script.h"
#include "tests/app/svyhost/ScriptTestUtil.h"

namespace {

using LauncherScript = svytest::FrameFolders;

TEST_F(LauncherScript, TheCheckedInScriptLaunchesAndListsTheSampleBinder) {
  int rc;
  const std::string s = svytest::RunFixtureScript(tmp.Os(), "launcher.svy", &rc);
  ASSERT_EQ(rc, 0) << s;
  // launch 1 and 23001 while the part document is active, then nothing
  EXPECT_NE(s.find("\ncommand 34305 posted\ncommand 23001 posted\npage "), std::string::npos) << s;
  // the sample binder's parts in the part groups (those of the programs the frame's part
  // pane shows), the cabinets' documents in the document groups
  const char* lines[] = {
      "page \"土地登記\" tab 1: 18 groups\n",
      "    group \"条件設定\" kind 1 colour 0x80FFFF cabinet 1 items 0\n"
      "      1 33799 \"\"\n",
      "    group \"画地\" kind 0 colour 0xFFFF8C cabinet 1 items 6\n",
      "    group \"総合既存\" kind 2 colour 0xFF8CFF cabinet 1 items 8\n"
      "      1 0 \"\"\n"
      "      1 0 \"\"\n"
      "    group \"成果図面\" kind 3 colour 0x8C8CFF cabinet 1 items 2\n",
      "    group \"申請書\" kind 4 colour 0x8CFF8C cabinet 997 items 2\n",
      "    group \"計算書\" kind 8 colour 0xEAD999 cabinet 999 items 1\n",
      "    group \"ファイル\" kind 9 colour 0xEAD999 cabinet 998 items 2\n"
      "      1 33932 \"イメージファイルの登録\"\n",
      "page \"普通建物\" tab 1: 9 groups\n",
      "page \"区分建物\" tab 1: 11 groups\n",
  };
  for (const char* l : lines) EXPECT_NE(s.find(l), std::string::npos) << l << "\n" << s;
  EXPECT_EQ(s.find("command 34305 posted\ncommand 23001 posted\ncommand"), std::string::npos) << s;
}

TEST(HostLauncher, CommandNumbersAreWholeNumbersAndNothingElse) {
  struct Case {
    const char* text;
    bool ok;
    unsigned long value;
  } cases[] = {
      {"1", true, 1},           {"98304", true, 98304}, {"0x8001", true, 0x8001}, {"4294967295", true, 4294967295ul},
      {"4294967296", false, 0}, {"", false, 0},         {"-1", false, 0},         {"+1", false, 0},
      {" 1", false, 0},         {"1 ", false, 0},       {"1;2", false, 0},        {"12abc", false, 0},
      {"0x", false, 0},         {"IDOK", false, 0},
  };
  for (const Case& c : cases) {
    unsigned long v = 0;
    EXPECT_EQ(svyhost::ParseCommandNumber(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
}

// What `launcher-pane` printed the n-th time (its lines up to the next verb's output).
std::string Pane(const std::string& out, int n) {
  size_t at = std::string::npos;
  for (int i = 0; i <= n; ++i) {
    at = out.find("launcher pane ", at == std::string::npos ? 0 : at + 1);
    if (at == std::string::npos) return "";
  }
  const size_t end = out.find("  status ", at);
  const size_t eol = end == std::string::npos ? end : out.find('\n', end);
  return out.substr(at, eol == std::string::npos ? eol : eol + 1 - at);
}

TEST_F(LauncherScript, TheCheckedInClickScriptLaunchesListsTellsTheCabinetAndSurvivesARestart) {
  int rc;
  const std::string s = svytest::RunFixtureScript(tmp.Os(), "launcher-clicks.svy", &rc);
  ASSERT_EQ(rc, 0) << s;
  EXPECT_NE(s.find("4121 \"ZARPHメニュー\" "), std::string::npos) << s;
  // the first tab, its first group's commands (its button selected: white on black), the
  // other buttons in their groups' colours
  const std::string first = Pane(s, 0);
  EXPECT_EQ(first.rfind("launcher pane tab 0 button 701 background 0x80FFFF button mode 0 ", 0), 0u) << first;
  for (const char* l :
       {"  701 \"条件設定\" text 0xFFFFFF back 0x000000\n", "  704 \"画地\" text 0x000000 back 0xFFFF8C\n",
        "  717 \"計算書\" text 0x000000 back 0xEAD999\n", "  views 603\n"})
    EXPECT_NE(first.find(l), std::string::npos) << l << first;
  // the command grid's double click, then the part grid's "編集": the host selects the part
  EXPECT_NE(s.find("\ncommand 33799 posted\n"), std::string::npos) << s;
  EXPECT_NE(s.find("\n0x800B 3 1 posted\n"), std::string::npos) << s;
  // "画地": the sample's six parcels in the part grid; "総合既存": the document grid
  EXPECT_NE(Pane(s, 1).find("button 754 "), std::string::npos) << Pane(s, 1);
  EXPECT_NE(Pane(s, 1).find("  views 604\n  status \"パート数：6\"\n"), std::string::npos) << Pane(s, 1);
  EXPECT_NE(Pane(s, 2).find("  views 605\n  status \"ファイル数：2\"\n"), std::string::npos) << Pane(s, 2);
  // "計算書": the cabinet program told to wait while its list is rebuilt
  EXPECT_NE(s.find("\n103\n4\n3 しばらくお待ちください！\n2 リストの更新中・・\n1\n0\n104\n"), std::string::npos) << s;
  // the dialog's own menu: "配色（ネイビー）" gives the navy background and the groups'
  // colours darkened by 30
  const std::string navy = Pane(s, 3);
  EXPECT_EQ(navy.rfind("launcher pane tab 0 button 767 background 0x504000 button mode 1 ", 0), 0u) << navy;
  for (const char* l :
       {"  701 \"条件設定\" text 0x000000 back 0x62E1E1\n", "  704 \"画地\" text 0x000000 back 0xE1E16E\n",
        "  717 \"計算書\" text 0x000000 back 0xCCBB7B\n"})
    EXPECT_NE(navy.find(l), std::string::npos) << l << navy;
  // after the restart: the same tab, button and scheme, with their settings
  const std::string again = Pane(s, 4);
  EXPECT_EQ(again.rfind("launcher pane tab 0 button 767 background 0x504000 button mode 1 preview 0 view mode 0\n", 0),
            0u)
      << again;
  EXPECT_NE(again.find("  704 \"画地\" text 0x000000 back 0xE1E16E\n"), std::string::npos) << again;
  EXPECT_NE(again.find("  views 605\n  status \"ファイル数：1\"\n"), std::string::npos) << again;
}

TEST_F(LauncherScript, TheDialogsOwnSurfaceIsRightClickedOnlyWhereNoControlCoversIt) {
  std::ostringstream out;
  int rc = svyhost::RunScriptText("binder " + tmp.Os("b") +
                                      "\nlauncher-rclick\nnew part\npane 4121 show\nlauncher-rclick 1\n"
                                      "launcher-rclick 5 -1\nlauncher-rclick 5000 5\nlauncher-rclick 0x10 5\n"
                                      "menu 628\nlauncher-rclick\nlauncher-pane\n",
                                  "r.svy", out);
  EXPECT_EQ(rc, 1);
  const std::string s = out.str();
  EXPECT_NE(s.find("r.svy:2: launcher-rclick: the frame shows no launcher pane"), std::string::npos) << s;
  EXPECT_NE(s.find("r.svy:5: launcher-rclick [X Y]"), std::string::npos) << s;
  EXPECT_NE(s.find("r.svy:6: launcher-rclick: 5 -1 is not on the dialog's own surface"), std::string::npos) << s;
  EXPECT_NE(s.find("r.svy:7: launcher-rclick: 5000 5 is not on the dialog's own surface"), std::string::npos) << s;
  EXPECT_NE(s.find("r.svy:8: launcher-rclick [X Y]"), std::string::npos) << s;
  // "配色（ホワイト）": the groups' own colours on white
  EXPECT_NE(s.find("background 0xFFFFFF button mode 0 "), std::string::npos) << s;
}

TEST_F(LauncherScript, LaunchRefusesWhatIsNotACommandNumber) {
  std::ostringstream out;
  int rc = svyhost::RunScriptText("binder " + tmp.Os("b") + "\nnew cad\nlaunch 1;2\nlaunch\nlaunch 5 6\ncommands\n",
                                  "l.svy", out);
  EXPECT_EQ(rc, 1);
  const std::string s = out.str();
  EXPECT_NE(s.find("l.svy:3: launch ID"), std::string::npos) << s;
  EXPECT_NE(s.find("l.svy:4: launch ID"), std::string::npos) << s;
  EXPECT_NE(s.find("l.svy:5: launch ID"), std::string::npos) << s;
  // the new document's activation tells the frame of its coordinate system (32969), nothing else
  std::string others = s;
  for (size_t at; (at = others.find("command 32969 sent")) != std::string::npos;) others.erase(at, 18);
  EXPECT_EQ(others.find("command "), std::string::npos) << s;
}

}  // namespace
