// The launcher panes and the DM filter pane in the host: the checked-in script.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "platform/framelib/FrameTestUtil.h"
#include "svyhost/Script.h"

namespace {

// The text from the n-th line that starts with `head` up to its end of line.
std::string Line(const std::string& s, const std::string& head, int n) {
  size_t at = 0;
  for (int i = 0; i <= n; ++i) {
    at = s.find("\n" + head, i ? at + 1 : 0);
    if (at == std::string::npos) return {};
  }
  size_t end = s.find('\n', at + 1);
  return s.substr(at + 1, end - at - 1);
}

using SwapScript = svytest::FrameFolders;

TEST_F(SwapScript, APartThenACadDocumentSwapTheLauncherPanesAndTheDmFilterShowsAsLastLeft) {
  std::ostringstream out;
  int rc;
  {
    const std::filesystem::path old = std::filesystem::current_path();
    std::filesystem::current_path(tmp.Os());
    rc = svyhost::RunScript(SVY_SOURCE_DIR "/tests/fixtures/svyhost/swap.svy", out);
    std::filesystem::current_path(old);
  }
  const std::string s = out.str();
  ASSERT_EQ(rc, 0) << s;
  struct Row {
    const char* head;
    int listing;  // after the part document, the CAD document, the part and the CAD document again
    const char* state;
  } rows[] = {
      {"4121 \"ZARPHメニュー\"", 0, " shown"},     {"4122 \"ZARPH CADメニュー\"", 0, " hidden"},
      {"4101 \"ＤＭフィルタ\"", 0, " hidden"},     {"4121 \"ZARPHメニュー\"", 1, " hidden"},
      {"4122 \"ZARPH CADメニュー\"", 1, " shown"}, {"4101 \"ＤＭフィルタ\"", 1, " hidden"},
      {"4121 \"ZARPHメニュー\"", 2, " shown"},     {"4101 \"ＤＭフィルタ\"", 2, " hidden"},
      {"4122 \"ZARPH CADメニュー\"", 3, " shown"}, {"4101 \"ＤＭフィルタ\"", 3, " shown"},
  };
  for (const Row& r : rows)
    EXPECT_NE(Line(s, r.head, r.listing).find(r.state), std::string::npos) << r.head << " " << r.listing << "\n" << s;
  // the right click lists the bars and the panes, each shown one checked
  const size_t menu = s.find("popup menu -> 0\n");
  ASSERT_NE(menu, std::string::npos) << s;
  for (const char* item : {"  33602 \"標準(&M)\" checked\n", "  33560 \"クラシック測量メニュー(&N)\"\n",
                           "  33586 \"ＤＭフィルタ(&D)\" checked\n", "  33637 \"ZARPH CADメニュー(&I)\" checked\n"})
    EXPECT_NE(s.find(item, menu), std::string::npos) << item << "\n" << s;
}

}  // namespace
