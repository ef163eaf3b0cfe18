#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/framelib/FrameTestUtil.h"
#include "svyhost/Script.h"

namespace {

using HostSheets = svytest::FrameFolders;

std::string RunScript(const std::string& script, int* rc) {
  std::ostringstream out;
  *rc = svyhost::RunScriptText(script, "t.svy", out);
  return out.str();
}

TEST_F(HostSheets, SheetsComeBackWithTheFrameAndTheBarsComeBackAsTheyWere) {
  int rc = 0;
  std::string out = RunScript("binder " + tmp.Os("b") +
                                  "\n"
                                  "command 57320\n"  // a system sheet
                                  "command 57321\n"  // a binder sheet
                                  "windows\n"
                                  "command 57323\n"  // hidden
                                  "windows\n"
                                  "command 57322\n"  // shown again
                                  "restart-frame\n"
                                  "windows\n"
                                  "command 57322\n"  // the buttons' states updated as after any command
                                  "clipboard\n"      // the listings below, told apart by this line
                                  "toolbars\n"
                                  "clipboard\n"
                                  "panes\n"
                                  "clipboard\n"
                                  "command 57324\n"  // every bar hidden
                                  "panes\n"
                                  "clipboard\n"
                                  "command 57325\n"  // and back
                                  "toolbars\n"
                                  "clipboard\n"
                                  "panes\n"
                                  "clipboard\n",
                              &rc);
  EXPECT_EQ(rc, 0) << out;
  const std::string sys = "#32770 0 \"(1)付箋システム共通\"\n", bnd = "#32770 0 \"(1)付箋バインダ単位\"\n";
  const std::string sysHidden = "#32770 0 \"(1)付箋システム共通\" hidden\n";
  size_t first = out.find(sys);
  ASSERT_NE(first, std::string::npos) << out;
  EXPECT_NE(out.find(bnd), std::string::npos) << out;
  size_t hidden = out.find(sysHidden, first);
  ASSERT_NE(hidden, std::string::npos) << out;
  // after the restart both are there again, shown
  size_t again = out.find(sys, hidden);
  ASSERT_NE(again, std::string::npos) << out;
  EXPECT_NE(out.find(bnd, hidden), std::string::npos) << out;
  EXPECT_TRUE(std::filesystem::exists(tmp.Os("b/MsgBnd0000.ini")));

  // toolbars and panes before the hiding and after the restoring print the same
  // the "clipboard" lines only mark the places (another test of the process may have left text
  // on the clipboard, so their text is not compared)
  std::vector<std::string> part;
  const std::string mark = "\nclipboard";
  auto lineEnd = [&](size_t at) {
    size_t e = out.find('\n', at + 1);
    return e == std::string::npos ? out.size() : e + 1;
  };
  for (size_t a = out.find(mark, again); a != std::string::npos;) {
    size_t b = out.find(mark, a + mark.size());
    if (b == std::string::npos) break;
    size_t from = lineEnd(a);
    part.push_back(out.substr(from, b + 1 - from));
    a = b;
  }
  ASSERT_EQ(part.size(), 5u) << out;
  EXPECT_EQ(part[3], part[0]);  // tool bars
  EXPECT_EQ(part[4], part[1]);  // panes
  EXPECT_NE(part[1].find(" shown"), std::string::npos) << part[1];
  EXPECT_EQ(part[2].find(" shown"), std::string::npos) << part[2];
}

TEST_F(HostSheets, TheExchangeCommandRunsTheStandInsAsTheScriptSets) {
  int rc = 0;
  std::string out = RunScript("binder " + tmp.Os("b") +
                                  "\n"
                                  "new cad\n"
                                  "field-data confirm 7\n"
                                  "command 33263\n"
                                  "field-data calls\n"
                                  "field-data decline\n"
                                  "command 33263\n"
                                  "field-data calls\n"
                                  "field-data confirm x\n",
                              &rc);
  EXPECT_EQ(rc, 1) << out;
  EXPECT_NE(out.find("field-data call QRXCalStartFunc 0\n"
                     "field-data call QRXCooperationDlgFunc main\n"
                     "field-data call SvyCnvReadQRX 7\n"
                     "field-data call QRXCalEndFunc 1\n"
                     "field-data call QRXCalStartFunc 0\n"
                     "field-data call QRXCooperationDlgFunc main\n"
                     "field-data call QRXCalEndFunc 1\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find(":9: field-data confirm VALUE|decline|calls"), std::string::npos) << out;
}

}  // namespace
