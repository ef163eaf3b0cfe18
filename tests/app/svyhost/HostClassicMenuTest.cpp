// The classic survey menu bar played by a script: a tab picked and a button clicked post the
// command the shipped part menu gives that button.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "platform/framelib/FrameTestUtil.h"
#include "svyhost/Script.h"

namespace {

using ClassicMenuScript = svytest::FrameFolders;

TEST_F(ClassicMenuScript, ATabAndAButtonPostTheButtonsCommand) {
  std::ostringstream out;
  int rc;
  {
    const std::filesystem::path old = std::filesystem::current_path();
    std::filesystem::current_path(tmp.Os());
    rc = svyhost::RunScript(SVY_SOURCE_DIR "/tests/fixtures/svyhost/classic-menu.svy", out);
    std::filesystem::current_path(old);
  }
  const std::string s = out.str();
  ASSERT_EQ(rc, 0) << s;
  // "チェック計算" second button "面積[画地]", then the open command of the icon button
  EXPECT_NE(s.find("command 33743 posted\ncommand 32774 posted\n"), std::string::npos) << s;
}

}  // namespace
