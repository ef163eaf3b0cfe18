#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/framelib/FrameTestUtil.h"
#include "svyhost/Script.h"
#include "tests/app/svyhost/InFolder.h"

namespace {

// Whether a bar is "shown" or "hidden" in the n-th listing of `toolbars`.
std::string BarState(const std::string& out, int n, const std::string& bar) {
  size_t at = 0;
  for (int i = 0; i <= n; ++i) {
    at = out.find("\n4104 ", i ? at + 1 : 0);
    if (at == std::string::npos) return "no listing";
  }
  size_t line = out.find("\n" + bar + " \"", at);
  if (line == std::string::npos) return "no bar";
  size_t end = out.find('\n', line + 1);
  const std::string text = out.substr(line + 1, end - line - 1);
  return text.substr(text.rfind(' ') + 1);
}

using ToolBarsScript = svytest::FrameFolders;

TEST_F(ToolBarsScript, APartDocumentShowsTheSurveyBarsAndACadDocumentSwapsTheMainBars) {
  std::ostringstream out;
  int rc;
  {
    svytest::InFolder here(tmp.Os());
    rc = svyhost::RunScript(SVY_SOURCE_DIR "/tests/fixtures/svyhost/toolbars.svy", out);
  }
  const std::string s = out.str();
  ASSERT_EQ(rc, 0) << s;
  struct Case {
    const char* bar;
    const char* part;
    const char* cad;
  } cases[] = {
      {"4104", "shown", "hidden"},  // the part main bar
      {"4105", "hidden", "shown"},  // the CAD main bar
      {"4108", "shown", "hidden"},  // the survey settings bar
      {"4111", "hidden", "shown"},  // attributes
      {"4106", "shown", "shown"},   // the category menu bar
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BarState(s, 0, c.bar), c.part) << c.bar << "\n" << s;
    EXPECT_EQ(BarState(s, 1, c.bar), c.cad) << c.bar << "\n" << s;
  }
  // the survey bar's mode buttons are drop-downs showing the binder's mode (No/名称: image 3)
  EXPECT_NE(s.find("4108 \"測量設定\" shown\n  33539 \"No名称\" image 3 menu\n  33538 \"デフォルト\" image 4\n"),
            std::string::npos)
      << s;
  EXPECT_NE(s.find("popup menu -> 33581\n  33579 \"No\"\n  33580 \"名称\"\n  33581 \"No/名称\"\n"), std::string::npos)
      << s;
}

}  // namespace
