#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/framelib/FrameTestUtil.h"
#include "svyhost/Script.h"

namespace {

using HostToolBars = svytest::FrameFolders;

std::string RunScript(const std::string& script, int* rc) {
  std::ostringstream out;
  *rc = svyhost::RunScriptText(script, "t.svy", out);
  return out.str();
}

TEST_F(HostToolBars, AScriptClicksAButtonAndChoosesFromTheAlignDropDown) {
  int rc = 0;
  std::string out = RunScript("binder " + tmp.Os("b") +
                                  "\n"
                                  "toolbar-click 4110 33545\n"  // a plain button: its command to the frame
                                  "menu 33183\n"
                                  "toolbar-click 4104 33179\n"  // the align drop-down, answered like a popup
                                  "commands\n"                  // what the frame got
                                  "show\n"
                                  "hover-button 4110 33542\n"
                                  "expect-tip 座標DBシート\n",
                              &rc);
  EXPECT_EQ(rc, 0) << out;
  size_t got = out.find("command 33545 ");
  ASSERT_NE(got, std::string::npos) << out;
  EXPECT_NE(out.find("command 33183 ", got), std::string::npos) << out;
  EXPECT_NE(out.find("popup menu -> 33183\n  33183 \"上寄せ\"\n  33184 \"中央寄せ\"\n"
                     "  33185 \"下寄せ\"\n  -\n  33187 \"上下均等\"\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("tip \"座標DBシート\" \"座標の一覧をシートで開きます\"\n"), std::string::npos) << out;
}

TEST_F(HostToolBars, BarsListTheirButtonsAndRefuseWhatTheyLack) {
  int rc = 0;
  std::string out = RunScript("binder " + tmp.Os("b") +
                                  "\n"
                                  "pane 4110 show\n"
                                  "toolbars\n"
                                  "customize\n"
                                  "toolbar-menu 4110 33542\n"  // no list
                                  "toolbar-click 4110 1\n"     // no such button
                                  "toolbar-click 9999 1\n"     // no such bar
                                  "expect-tip nothing\n"
                                  "toolbar-reset 4110\n",
                              &rc);
  EXPECT_EQ(rc, 1) << out;
  EXPECT_NE(out.find("4110 \"ＤＢシート\" shown\n  33542 \"\" image"), std::string::npos) << out;
  EXPECT_NE(out.find("  33179 \"\" image "), std::string::npos) << out;
  EXPECT_NE(out.find("4120 整列\n  33183 \n"), std::string::npos) << out;  // the customisation list
  EXPECT_NE(out.find(":5: toolbar-menu: button 33542 has no list"), std::string::npos) << out;
  EXPECT_NE(out.find(":6: toolbar-click: bar 4110 has no button 1"), std::string::npos) << out;
  EXPECT_NE(out.find(":7: toolbar-click: no tool bar 9999"), std::string::npos) << out;
  EXPECT_NE(out.find(":8: expect-tip: the tip is"), std::string::npos) << out;
  EXPECT_EQ(out.find(":9:"), std::string::npos) << out;
}

TEST_F(HostToolBars, TheButtonsOfABarSurviveARestartOfTheFrame) {
  int rc = 0;
  // a reset leaves the bar as its resource has it; what the user changed comes back after a restart
  std::string out = RunScript("binder " + tmp.Os("b") + "\ntoolbar-reset 4104\nrestart-frame\ntoolbars\n", &rc);
  EXPECT_EQ(rc, 0) << out;
  size_t at = out.find("  33148 \"\" image ");
  ASSERT_NE(at, std::string::npos) << out;
  at = out.find("\n  -\n  33179 \"\" image ", at);
  ASSERT_NE(at, std::string::npos) << out;
  EXPECT_NE(out.find(" menu\n  33178 \"\" image ", at), std::string::npos) << out;
}

}  // namespace
