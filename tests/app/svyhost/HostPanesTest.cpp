#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/framelib/FrameTestUtil.h"
#include "svyhost/Script.h"

namespace {

using HostPanes = svytest::FrameFolders;

// The survey frame's docking of its 19 bars and its panes (the parcel list and the
// command launcher pane are not made yet), as `panes` prints it: the
// main bars share the top row (the CAD one hidden), the menu bars have rows of their own,
// the drawing bars of the CAD system and the classic bars end hidden, the part pane is tabbed with the command pane and
// the zoom pane with the all-window pane, three panes float hidden.
const char kDocked[] =
    "4104 \"標準\" top row 0.2 size 26 shown\n"
    "4105 \"標準\" top row 0.1 size 26 hidden\n"
    "4106 \"測量メニュー\" top row 1.0 size 26 shown\n"
    "4107 \"測量サブメニュー\" top row 2.0 size 26 shown\n"
    "4108 \"測量設定\" bottom row 1.2 size 26 shown\n"
    "4109 \"チェック計算\" bottom row 1.0 size 26 shown\n"
    "4110 \"ＤＢシート\" bottom row 1.1 size 26 shown\n"
    "4111 \"図形属性\" bottom row 2.1 size 26 hidden\n"
    "4112 \"図形表示設定\" bottom row 2.0 size 26 hidden\n"
    "4113 \"ピック\" top row 0.0 size 26 shown\n"
    "4120 \"整列\" float row - size 26 at 0,150,204,176 hidden\n"
    "4099 \"クラシック測量メニュー\" top row 3.1 size 58 hidden\n"
    "4114 \"クラシック測量設定\" bottom row 3.4 size 74 hidden\n"
    "4115 \"クラシック測量ＤＢ\" bottom row 3.3 size 60 hidden\n"
    "4116 \"クラシック測量データ操作\" top row 3.0 size 60 hidden\n"
    "4117 \"クラシック図形属性\" bottom row 3.2 size 26 hidden\n"
    "4118 \"クラシック座標位置\" bottom row 3.1 size 26 hidden\n"
    "4119 \"クラシック表示\" bottom row 3.0 size 60 hidden\n"
    "4135 \"縦横断図面作成\" bottom row 0.0 size 28 hidden\n"
    "4126 \"3Dビュー\" left row 0.0 size 300 hidden\n"
    "4141 \"コマンドパレット\" right row 0.0 size 220 shown tab 1.0\n"
    "4123 \"ミニコマンドパレット\" float row - size 220 at 50,100,270,400 hidden\n"
    "4142 \"パート一覧\" right row 0.0 size 220 shown tab 1.1*\n"
    "4143 \"全体図\" right row 0.1 size 220 shown tab 2.0*\n"
    "4144 \"拡大図\" right row 0.1 size 220 hidden tab 2.1\n"
    "4145 \"情報表示\" left row 1.0 size 220 hidden tab 3.0\n"
    "4146 \"プロパティ\" left row 2.0 size 220 hidden\n"
    "4147 \"スナップスイッチ\" float row - size 200 at 0,100,220,400 hidden\n"
    "4096 \"画地一覧\" left row 1.0 size 220 hidden tab 3.2\n"
    "4102 \"表示フィルタ\" left row 1.0 size 220 hidden tab 3.1\n"
    "4101 \"ＤＭフィルタ\" float row - size 200 at 0,100,305,534 hidden\n"
    "4121 \"ZARPHメニュー\" left row 3.0 size 320 hidden\n"
    "4122 \"ZARPH CADメニュー\" left row 4.0 size 320 hidden\n"
    "4151 \"ガイドメニュー\" left row 1.0 size 220 hidden tab 3.3\n"
    "4152 \"作業フロー\" left row 1.0 size 220 hidden tab 3.4\n";

std::string RunLines(const std::string& script, int* rc = nullptr) {
  std::ostringstream out;
  int r = svyhost::RunScriptText(script, "p.svy", out);
  if (rc) *rc = r;
  return out.str();
}

// What `panes` printed after the n-th "panes" line of a script's output.
std::string Listing(const std::string& out, int n) {
  size_t at = 0;
  for (int i = 0; i <= n; ++i) {
    at = out.find("4104 ", at);
    if (at == std::string::npos) return "";
    if (i < n) ++at;
  }
  size_t end = out.find("4152 ", at);
  end = out.find('\n', end);
  return out.substr(at, end + 1 - at);
}

TEST_F(HostPanes, TheSurveyFramesDockingGivesItsLayout) {
  int rc = 0;
  std::string out = RunLines("binder " + tmp.Os("b") + "\npanes\n", &rc);
  EXPECT_EQ(rc, 0) << out;
  EXPECT_EQ(Listing(out, 0), kDocked);
}

TEST_F(HostPanes, ALayoutSurvivesARestartOfTheFrame) {
  // the user moves things about, the frame is made again
  std::string moves =
      "pane 4146 show\n"        // a docked pane shown
      "pane 4144 show\n"        // a hidden tab comes back, active
      "pane 4141 tab\n"         // the command pane's tab brought up
      "pane 4123 dock right\n"  // a floating pane docked in a row of its own
      "pane 4113 float 300 40\n"
      "pane 4146 autohide\n";
  int rc = 0;
  std::string out = RunLines("binder " + tmp.Os("b") + "\n" + moves + "panes\nrestart-frame\npanes\n", &rc);
  ASSERT_EQ(rc, 0) << out;
  std::string before = Listing(out, 0), after = Listing(out, 1);
  EXPECT_NE(before, kDocked);
  EXPECT_EQ(after, before);
  EXPECT_NE(before.find("4146 \"プロパティ\" left row 2.0 size 220 shown autohide\n"), std::string::npos) << before;
  EXPECT_NE(before.find("4113 \"ピック\" float row - size 26 at 300,40,620,66 shown\n"), std::string::npos) << before;
  EXPECT_NE(before.find("4141 \"コマンドパレット\" right row 0.0 size 220 shown tab 1.0*\n"), std::string::npos);
  EXPECT_NE(before.find("4144 \"拡大図\" right row 0.1 size 220 shown tab 2.1*\n"), std::string::npos);
  EXPECT_NE(before.find("4123 \"ミニコマンドパレット\" right row 1.0 size 220 hidden\n"), std::string::npos);
  // a later run of the host starts from the saved layout too
  EXPECT_EQ(Listing(RunLines("binder " + tmp.Os("b") + "\npanes\n"), 0), before);
}

TEST_F(HostPanes, ScriptActionsOnPanesAreChecked) {
  int rc = 0;
  std::string out =
      RunLines("binder " + tmp.Os("b") +
                   "\npane 9999 show\npane 4146 float x 1\npane 4146 tab\npane 4141 slide\npane 4104 jump\n",
               &rc);
  EXPECT_EQ(rc, 1);
  for (const char* why :
       {"p.svy:2: pane 9999: no such bar or pane", "p.svy:3: pane ID", "p.svy:4: pane 4146 is not tabbed",
        "p.svy:5: pane 4141 is not in auto-hide mode", "p.svy:6: pane ID"})
    EXPECT_NE(out.find(why), std::string::npos) << why << "\n" << out;
}

}  // namespace
