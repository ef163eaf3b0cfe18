// The launcher's script verbs: the checked-in script on the sample binder, the command
// numbers a script may give.
#include "svyhost/HostLauncher.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "platform/framelib/FrameTestUtil.h"
#include "svyhost/Script.h"

namespace {

// Runs the test in a folder of its own, the script's binder being relative.
class InFolder {
 public:
  explicit InFolder(const std::string& os) : m_old(std::filesystem::current_path()) {
    std::filesystem::current_path(os);
  }
  ~InFolder() { std::filesystem::current_path(m_old); }

 private:
  std::filesystem::path m_old;
};

using LauncherScript = svytest::FrameFolders;

TEST_F(LauncherScript, TheCheckedInScriptLaunchesAndListsTheSampleBinder) {
  std::ostringstream out;
  int rc;
  {
    InFolder here(tmp.Os());
    rc = svyhost::RunScript(SVY_SOURCE_DIR "/tests/fixtures/svyhost/launcher.svy", out);
  }
  const std::string s = out.str();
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
