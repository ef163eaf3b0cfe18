/*
 * Drives the frame's tool bars through scripts and checks the text the scripts print. RunScript
 * hands a script to the host and returns its output, with the exit code through a pointer. The
 * tests cover clicks, drop-down choices, tips, listings, refusals, and what a bar keeps when the
 * frame is restarted. A "menu" line is the answer for a popup and stands before the line that
 * opens that popup. Checks that depend on order search on from the position of an earlier match.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/framelib/FrameTestUtil.h"
#include "svyhost/Script.h"

namespace {

using HostToolBars = svytest::FrameFolders;

// The name "t.svy" is what the runner puts in front of the line number in its messages. rc must
// not be null, as it is written without a test.
std::string RunScript(const std::string& script, int* rc) {
  std::ostringstream out;
  *rc = svyhost::RunScriptText(script, "t.svy", out);
  return out.str();
}

TEST_F(HostToolBars, AScriptClicksAButtonAndChoosesFromTheSnapBarsDropDown) {
  int rc = 0;
  std::string out = RunScript("binder " + tmp.Os("b") +
                                  "\n"
                                  "toolbar-click 4110 33545\n"  // a plain button: its command to the frame
                                  "menu 33118\n"
                                  "toolbar-click 4113 33836\n"  // the pick options, answered like a popup
                                  "commands\n"                  // what the frame got
                                  "show\n"
                                  "hover-button 4110 33542\n"
                                  "expect-tip 座標DBシート\n",
                              &rc);
  EXPECT_EQ(rc, 0) << out;
  // The position of the first command is kept so that the next search starts there: the
  // drop-down's choice 33118 has to reach the frame after the plain button's 33545.
  size_t got = out.find("command 33545 ");
  ASSERT_NE(got, std::string::npos) << out;
  EXPECT_NE(out.find("command 33118 ", got), std::string::npos) << out;
  EXPECT_NE(out.find("popup menu -> 33118\n  33135 \"任意点（フリー）は取得しない\"\n"
                     "  33134 \"文字矩形をピック対象外にする\"\n  33118 \"選択対象外図形をピックしない\"\n"
                     "  33117 \"線上スナップを他のモードと併用する\"\n"),
            std::string::npos)
      << out;
  // The tip has two parts, the short name that expect-tip compared and a longer description.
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
  // One refused line is enough to make the exit code 1, even though the last line succeeds.
  EXPECT_EQ(rc, 1) << out;
  // the DB-sheet bar's labels, the main bar's import and export drop-downs kept hidden
  EXPECT_NE(out.find("4110 \"ＤＢシート\" shown\n  33542 \"座標DBシート\" image 68\n  33543 \"野帳DBシート\" image 69\n"
                     "  33545 \"画地属性DBシート\" image 70\n  -\n  33544 \"画地一覧\" image 71\n"),
            std::string::npos)
      << out;
  EXPECT_NE(
      out.find("  32774 \"開く\" image 1\n  32858 \"測量インポート\" image -1 hidden menu\n"
               "  32859 \"測量エクスポート\" image -1 hidden menu\n  32860 \"CADインポート\" image -1 hidden menu\n"),
      std::string::npos)
      << out;
  EXPECT_NE(out.find("4120 整列\n  33183 \n"), std::string::npos) << out;  // the customisation list
  EXPECT_NE(out.find(":5: toolbar-menu: button 33542 has no list"), std::string::npos) << out;
  EXPECT_NE(out.find(":6: toolbar-click: bar 4110 has no button 1"), std::string::npos) << out;
  EXPECT_NE(out.find(":7: toolbar-click: no tool bar 9999"), std::string::npos) << out;
  EXPECT_NE(out.find(":8: expect-tip: the tip is"), std::string::npos) << out;
  // The reset names a bar that exists, so its line must not appear among the messages.
  EXPECT_EQ(out.find(":9:"), std::string::npos) << out;
}

TEST_F(HostToolBars, TheButtonsOfABarSurviveARestartOfTheFrame) {
  int rc = 0;
  // a reset leaves the bar as its resource has it; what the user changed comes back after a restart
  std::string out = RunScript("binder " + tmp.Os("b") + "\ntoolbar-reset 4104\nrestart-frame\ntoolbars\n", &rc);
  EXPECT_EQ(rc, 0) << out;
  // The script lists the bars once, after the restart, so this match describes the frame that was
  // built anew and not the one that was reset.
  size_t at = out.find(
      "4104 \"標準\" shown\n  32773 \"新規作成\" image 0\n  32774 \"開く\" image 1\n"
      "  32858 \"測量インポート\" image -1 hidden menu\n");
  ASSERT_NE(at, std::string::npos) << out;
  // Searched from the standard bar's heading onwards; the button has an empty name but still
  // carries an image number.
  EXPECT_NE(out.find("  33148 \"\" image ", at), std::string::npos) << out;
}

}  // namespace

namespace {

TEST_F(HostToolBars, ARightClickOnABarHidesTheChosenBarForGood) {
  int rc = 0;
  // The right click lands on bar 4108, while the item chosen from its menu hides another bar,
  // 4109. The bars are listed twice, before and after the restart.
  std::string out = RunScript("binder " + tmp.Os("b") +
                                  "\n"
                                  "menu 33548\n"
                                  "toolbar-rclick 4108\n"  // the menu of the bars: "チェック計算(&Q)"
                                  "show\n"
                                  "toolbars\n"
                                  "restart-frame\n"
                                  "toolbars\n",
                              &rc);
  EXPECT_EQ(rc, 0) << out;
  // the menu lists the bars that show checked, the customise item last of its group
  size_t menu = out.find("popup menu -> 33548\n");
  ASSERT_NE(menu, std::string::npos) << out;
  // The popup was recorded before the choice took effect, so the bar about to be hidden still
  // shows as checked; an item without the mark, as in the next check, is a bar that is not
  // showing.
  EXPECT_NE(out.find("  33548 \"チェック計算(&Q)\" checked\n", menu), std::string::npos) << out;
  EXPECT_NE(out.find("  33560 \"クラシック測量メニュー(&N)\"\n", menu), std::string::npos) << out;
  size_t first = out.find("4109 \"チェック計算\" hidden\n");
  ASSERT_NE(first, std::string::npos) << out;
  // Starting one character past the first match finds the second listing; without that the same
  // line would be found again and the restart would go untested.
  EXPECT_NE(out.find("4109 \"チェック計算\" hidden\n", first + 1), std::string::npos) << out;  // after the restart
}

}  // namespace

namespace {

TEST_F(HostToolBars, ARightClickOnTheSurveyMenuHidesACategoryForGood) {
  int rc = 0;
  std::string out = RunScript("binder " + tmp.Os("b") +
                                  "\n"
                                  "menu 257\n"
                                  "toolbar-rclick 4106\n"  // the categories as a popup: the second one
                                  "show\n"
                                  "restart-frame\n"
                                  "toolbars\n",
                              &rc);
  EXPECT_EQ(rc, 0) << out;
  size_t menu = out.find("popup menu -> 257\n");
  ASSERT_NE(menu, std::string::npos) << out;
  // the second category button of the survey menu, hidden after the restart
  size_t bar = out.find("4106 \"測量メニュー\" shown\n", menu);
  ASSERT_NE(bar, std::string::npos) << out;
  // Steps over line ends: the heading's end gives the start of the first button's line, and that
  // line's end gives the start of the second's. For a heading followed by A and B, first points at
  // A and second at B.
  size_t first = out.find('\n', bar) + 1, second = out.find('\n', first) + 1;
  std::string line = out.substr(second, out.find('\n', second) - second);
  EXPECT_NE(line.find(" hidden"), std::string::npos) << line;
  // The first category is the control: the choice must hide the second one alone and leave its
  // neighbour showing.
  EXPECT_EQ(out.substr(first, second - first).find(" hidden"), std::string::npos);
}

}  // namespace
