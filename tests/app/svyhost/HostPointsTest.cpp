// The point verbs of scripts: the checked-in script of the point selection dialog on the
// sample binder.
#include "svyhost/HostPoints.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "platform/framelib/FrameTestUtil.h"
#include "svyhost/Script.h"
#include "win32/Mbcs.h"

namespace {

class InFolder {
 public:
  explicit InFolder(const std::string& os) : m_old(std::filesystem::current_path()) {
    std::filesystem::current_path(os);
  }
  ~InFolder() { std::filesystem::current_path(m_old); }

 private:
  std::filesystem::path m_old;
};

using PointScript = svytest::FrameFolders;

TEST_F(PointScript, TheCheckedInScriptSearchesChoosesAndIsRefused) {
  std::ostringstream out;
  int rc;
  {
    InFolder here(tmp.Os());
    rc = svyhost::RunScript(SVY_SOURCE_DIR "/tests/fixtures/svyhost/zaselect.svy", out);
  }
  const std::string s = out.str();
  ASSERT_EQ(rc, 0) << s;
  const char* lines[] = {
      // 3*5: the sample's points 3, 4 and 5, no unused number among them; the second chosen
      "  10090 rows 3 selected -1\n    \"3\" \"T-1\" \"入力点\" \"多角点\" \"プラスチック杭\" ",
      "\n    \"5\" \"T-3\" \"入力点\" ",
      "  59392 button 10106 enabled checked\n",
      "  59393 pane 1 \"測点数:3\"\n  59393 pane 2 \"未使用No数:0\"\n",
      "za-select 1 addr 0x00000004 no 4 name \"T-2\"\n",
      // K-1? sorted by name twice: descending
      "  10090 rows 10 selected -1\n    \"29\" \"K-19\" ",
      // the unused numbers switched off: their moves disabled
      "  59392 button 10106 enabled\n  59392 button 10101 enabled\n  59392 button 10103 enabled\n"
      "  59392 button 10104 disabled\n",
      "za-select 1 addr 0x00000014 no 20 name \"K-10\"\n",
      // the unused 250 refused
      "za-select 0 addr 0xFFFFFFFF no 0 name \"\"\n",
  };
  for (const char* l : lines) EXPECT_NE(s.find(l), std::string::npos) << l << "\n" << s;
}

TEST_F(PointScript, TheCheckedInScriptEntersChoosesAndSetsTheSystem) {
  std::ostringstream out;
  int rc;
  {
    InFolder here(tmp.Os());
    rc = svyhost::RunScript(SVY_SOURCE_DIR "/tests/fixtures/svyhost/points.svy", out);
  }
  const std::string s = out.str();
  ASSERT_EQ(rc, 0) << s;
  const char* lines[] = {
      // the sample's 245 points, then the typed one with its pasted Y and its class
      "za-append 0x000000F6\n",
      "za-append 0x000000F7\n",
      // K-1 shared: the sample's 11 and the new 901, the second chosen
      "  9000 rows 2 selected 0\n    \"11\" ",
      "\n    \"901\" ",
      "za-input 0x000000F7\n",
      "zkei 1 system 9\n",
      "0x000000F6 900 \"NEW-1\" input -36400.500 -11500.250 0.000 0.000 ten 1 gen 0 ecp\n",
      "0x000000F7 901 \"K-1\" input ",
  };
  for (const char* l : lines) EXPECT_NE(s.find(l), std::string::npos) << l << "\n" << s;
}

TEST_F(PointScript, TheCheckedInScriptSetsTheNumberingDefaults) {
  std::ostringstream out;
  int rc;
  {
    InFolder here(tmp.Os());
    rc = svyhost::RunScript(SVY_SOURCE_DIR "/tests/fixtures/svyhost/noname.svy", out);
  }
  const std::string s = out.str();
  ASSERT_EQ(rc, 0) << s;
  const char* lines[] = {
      "noname 1\n  測点 mode 0 no 500 \"T-&N\"\n  計算点 mode 2 no 1 \"&N\"\n",
      // Cancel leaves them as OK made them
      "noname 0\n  測点 mode 0 no 500 \"T-&N\"\n  計算点 mode 2 no 1 \"&N\"\n",
  };
  for (const char* l : lines) EXPECT_NE(s.find(l), std::string::npos) << l << "\n" << s;
  // the binder's numbering file when the script closed the binder
  std::string want =
      "// 座標\r\nV,2\r\n// 座標\r\nZ, 0, 0, 500, \"T-&N\"\t// 測点\r\nZ, 1, 2, 1, \"&N\"\t// 計算点\r\n\r\n"
      "// パート\r\nG, \"画地\", 0, 1, \"&P[&N]\"\r\nG, \"基準点\", 0, 1, \"&P[&N]\"\r\n"
      "G, \"道路\", 0, 1, \"&P[&N]\"\r\n";
  EXPECT_EQ(svytest::ReadBytes(tmp.Os("sample-binder/Sys00003/DefData/SvyNoName.inf")), svy::Utf8ToCp932(want));
}

}  // namespace
