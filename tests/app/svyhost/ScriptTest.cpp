/*
 * Feeds small scripts to the runner and checks its printed report and exit code: 0 for a clean
 * run, 1 when a line is faulty or refused or an answer is left over, 2 when the script file cannot
 * be read. A dialog block is written ahead of the "modal" line that opens the dialog and plays the
 * user's part in it. Tests that look at recorded dialogs clear the shown log first, because it
 * outlives a single run.
 */
#include "svyhost/Script.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "mfc/CDynLinkLibrary.h"
#include "win32/Module.h"
#include "win32/Responder.h"

namespace {

TEST(Script, AScriptFillsAResourceDialogAndAnswersItsBoxes) {
  svy::ClearShownLog();
  std::ostringstream out;
  int rc = svyhost::RunScriptText(R"S(
# the drawing-kind dialog: a radio button, then Enter
resources
dialog 240
  click 244
  key RETURN
end
modal 240
dialog 10023
  set 10052 12a
  set 10053 "第一 レイヤ"
  check 999
  click IDOK
end
modal 10023
show
)S",
                                  "t.svy", out);
  std::string s = out.str();
  // No button was clicked in this dialog; the RETURN key pressed the default one, which ends it
  // with IDOK.
  EXPECT_NE(s.find("dialog 240: IDOK\n"), std::string::npos) << s;
  EXPECT_NE(s.find("  244 checked\n"), std::string::npos) << s;
  // ES_NUMBER let only the digits through
  EXPECT_NE(s.find("  10052 \"12\"\n"), std::string::npos) << s;
  // The quotes keep the blank inside the text, so both words reach the field as one value.
  EXPECT_NE(s.find("  10053 \"第一 レイヤ\"\n"), std::string::npos) << s;
  EXPECT_NE(s.find("dialog 240 [図面作成] -> 1\n"), std::string::npos) << s;
  // the check of a control the dialog does not have is refused, and the script fails
  EXPECT_NE(s.find("t.svy: refused: t.svy:12: check 999\n"), std::string::npos) << s;
  EXPECT_EQ(rc, 1);
}

TEST(Script, TheListDialogsAreMadeAndTheirListsShown) {
  svy::ClearShownLog();
  std::ostringstream out;
  int rc = svyhost::RunScriptText(R"S(
resources
dialog 10067
  item 9000 0
  click IDOK
end
modal 10067
dialog 10047
  header 10090 0
  click IDCANCEL
end
modal 10047
)S",
                                  "l.svy", out);
  std::string s = out.str();
  EXPECT_NE(s.find("dialog 10067: IDOK\n  9000 rows 0 selected -1\n"), std::string::npos) << s;
  // The refused header click does not end the block: the click on IDCANCEL after it still closes
  // the dialog.
  EXPECT_NE(s.find("dialog 10047: IDCANCEL\n"), std::string::npos) << s;
  // an empty list has no row to click; its header has no column yet
  EXPECT_NE(s.find("l.svy: refused: l.svy:4: item 9000 0\n"), std::string::npos) << s;
  EXPECT_NE(s.find("l.svy: refused: l.svy:9: header 10090 0\n"), std::string::npos) << s;
  EXPECT_EQ(rc, 1);
}

TEST(Script, TheModuleStartsWithTheScriptAndLeavesTheChainAsItWas) {
  // The chain is copied before the run, so the comparison afterwards shows that whatever the
  // module added was taken out again, in the same order as before.
  const std::vector<HINSTANCE> before = AfxResourceChain();
  std::ostringstream out;
  int rc = svyhost::RunScriptText("dialog 240\n  click 242\n  click IDOK\nend\nmodal 240\n", "m.svy", out);
  EXPECT_EQ(rc, 0) << out.str();
  EXPECT_NE(out.str().find("dialog 240: IDOK\n"), std::string::npos) << out.str();
  EXPECT_EQ(AfxResourceChain(), before);
  // The runner loads the module under its real name, and the count is back at 0 once the run is
  // over.
  EXPECT_EQ(svy::NamedLibraryLoadCount("tamrel.dll"), 0);
}

TEST(Script, CommandsGoToTheHostsWindowAndFaultsAreToldWithTheirLine) {
  std::ostringstream out;
  // Four of the five lines are faulty in different ways, and the run carries on past each to
  // report them together. The first is well formed and merely finds no handler. The block opened
  // by "dialog 5" is still open when the text ends.
  int rc = svyhost::RunScriptText("command 33260\nfrobnicate 1\nclick\nkey NOKEY\ndialog 5\n", "u.svy", out);
  std::string s = out.str();
  EXPECT_NE(s.find("command 33260: no handler\n"), std::string::npos) << s;
  EXPECT_NE(s.find("u.svy:2: unknown action 'frobnicate'\n"), std::string::npos) << s;
  EXPECT_NE(s.find("u.svy:3: click ID\n"), std::string::npos) << s;
  EXPECT_NE(s.find("u.svy:4: key NAME\n"), std::string::npos) << s;
  EXPECT_NE(s.find("a dialog block is not closed with end"), std::string::npos) << s;
  EXPECT_EQ(rc, 1);
  // A path that cannot be opened gives 2, which keeps it apart from a script that ran and failed
  // with 1.
  EXPECT_EQ(svyhost::RunScript("/nonexistent/x.svy", out), 2);
}

TEST(Script, AnUnusedAnswerFailsTheScript) {
  std::ostringstream out;
  // An answer waits for a message box. None opens here, so it is left over, and that alone fails
  // the script.
  EXPECT_EQ(svyhost::RunScriptText("answer IDYES\n", "v.svy", out), 1);
  EXPECT_NE(out.str().find("1 answer(s) were not used"), std::string::npos);
  // The counterpart: a comment, an empty line and a wait give no ground for failure.
  std::ostringstream ok;
  EXPECT_EQ(svyhost::RunScriptText("# nothing to do\n\nwait 100\n", "w.svy", ok), 0) << ok.str();
}

TEST(Script, ARightClickChoosesFromTheMenuAndTheCommonDialogsAnswer) {
  svy::ClearShownLog();
  std::ostringstream out;
  // Choices are set down before the right click that uses them: "menu" picks the item, then
  // "file", "color" or "cancel-dialog" answers the dialog the item opens. The clipboard text holds
  // a real tab character, which has to come back unchanged.
  int rc = svyhost::RunScriptText(R"S(
# the host window's context menu: open a file, then the background colour
menu 57601
file C:\work\現場.svy
rclick 0
menu 40101
color 0x336699
rclick 0 10 20
menu 40101
cancel-dialog
rclick 0
set-clipboard "点1	X"
clipboard
show
)S",
                                  "m.svy", out);
  std::string s = out.str();
  EXPECT_EQ(rc, 0) << s;
  EXPECT_NE(s.find("file chosen: C:\\work\\現場.svy\n"), std::string::npos) << s;
  EXPECT_NE(s.find("background colour: 0x336699\n"), std::string::npos) << s;
  EXPECT_NE(s.find("clipboard: \"点1\tX\"\n"), std::string::npos) << s;
  // show: the menu with its sub-menus and marks, then the file and colour dialogs
  EXPECT_NE(s.find("popup menu -> 57601\n  \"ファイル\"\n    57600 \"新規作成(&N)\"\n"), std::string::npos) << s;
  EXPECT_NE(s.find("    \"測量データの インポート\"\n      40001 \"SIMA 形式(&S)...\"\n"), std::string::npos) << s;
  EXPECT_NE(s.find("file dialog \"C:\\work\\現場.svy\" -> 1\n"), std::string::npos) << s;
  // The last number is the dialog's result, 1 for OK and 2 for Cancel, so the same colour appears
  // once with each.
  EXPECT_NE(s.find("colour dialog 0x336699 -> 1\n"), std::string::npos) << s;
  EXPECT_NE(s.find("colour dialog 0x336699 -> 2\n"), std::string::npos)
      << s;  // cancelled, shown with the colour it had
}

}  // namespace

namespace {

// A dialog of the common controls, from a resource folder of the test's own.
TEST(Script, TheUsersHandMovesTheCommonControlsAndShowPrintsThem) {
  svy::ClearShownLog();
  // The process number in the folder's name keeps test runs at the same time from writing over
  // each other's templates.
  std::string dir = (std::filesystem::temp_directory_path() / ("svyscript-" + std::to_string(::getpid()))).string();
  std::filesystem::create_directories(dir);
  {
    // The inner block closes the stream, so the template is fully on disk before the script reads
    // it. Binary mode keeps the line ends as written.
    std::ofstream f(dir + "/Dialogs.txt", std::ios::binary);
    f << "DIALOG 777, 0, 0, 200, 120\r\nCAPTION \"controls\"\r\nSTYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION\r\n"
         "FONT 9, \"MS UI Gothic\"\r\nBEGIN\r\n"
         "  CONTROL \"\", 701, \"msctls_trackbar32\", 0x0001 | WS_TABSTOP, 7, 7, 100, 15\r\n"
         "  CONTROL \"\", 702, \"ScrollBar\", 0x0001, 150, 7, 10, 80\r\n"
         "  CONTROL \"\", 704, \"msctls_updown32\", 0, 47, 30, 10, 12\r\n"
         "  CONTROL \"\", 705, \"SysDateTimePick32\", WS_TABSTOP, 7, 50, 80, 12\r\n"
         "  DEFPUSHBUTTON \"OK\", IDOK, 100, 100, 50, 14\r\n"
         "END\r\n";
  }
  std::ostringstream out;
  int rc = svyhost::RunScriptText("resources \"" + dir + "\"\n" + R"S(dialog 777
  slide 701 30
  scroll 702 thumb 40
  spin 704 down 2
  date 705 2025-03-31
  show
  date 705 2025-02-30
  click IDOK
end
modal 777
)S",
                                  "c.svy", out);
  // The folder can go now, since the run is over and the checks below need nothing but the
  // collected text.
  std::filesystem::remove_all(dir);
  std::string s = out.str();
  // the scroll bar stays where it was: its parent moves it
  EXPECT_NE(s.find("  701 pos 30 of 0..100\n  702 pos 0 of 0..100\n  704 pos 2 of 100..0\n  705 date 2025-03-31T"),
            std::string::npos)
      << s;
  // Printed when the dialog closes, after the "show" inside the block: the slider still has the
  // position it was given.
  EXPECT_NE(s.find("dialog 777: IDOK\n  701 pos 30 of 0..100\n"), std::string::npos) << s;
  // no 30 February: the pick is refused
  EXPECT_NE(s.find("c.svy: refused: c.svy:8: date 705 2025-02-30\n"), std::string::npos) << s;
  EXPECT_EQ(rc, 1);
}

TEST(Script, TheCommonControlVerbsTellTheirForm) {
  // Each line breaks its verb's form: an unknown direction or code, a missing position, a date
  // without two-digit month and day, an X without a Y. The exit code is not looked at, only the
  // usage messages.
  std::ostringstream out;
  // in a dialog block toolbar-click is the dialog's own bar; outside one the frame's bars take it
  svyhost::RunScriptText(
      "spin 1 sideways\nslide 1\nscroll 1 sideways\ndate 1 2025-3-1\nhover 1 2\ndialog 5\n  toolbar-click 1\nend\n",
      "f.svy", out);
  std::string s = out.str();
  for (const char* form :
       {"f.svy:1: spin ID up|down [N]", "f.svy:2: slide ID POS", "f.svy:3: scroll ID CODE [POS]",
        "f.svy:4: date ID YYYY-MM-DD[Thh:mm:ss]", "f.svy:5: hover ID [X Y]", "f.svy:7: toolbar-click ID CMD"})
    EXPECT_NE(s.find(form), std::string::npos) << s;
}

}  // namespace
