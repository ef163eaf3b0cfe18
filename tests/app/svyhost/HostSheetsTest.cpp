/*
 * Runs scripts through the host and checks the text they print, along with some of the files they
 * leave behind. Two tests build their script inline and pass it through a small helper, while the
 * third runs a checked-in script from inside the temporary folder. Since a whole run comes back as
 * one string, the checks tell an early listing from a later one by searching onward from a
 * previous hit or by counting matches. The order of the script's commands and the order of the
 * searches therefore have to change together.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/framelib/FrameTestUtil.h"
#include "suite/TrelkIni.h"
#include "svyhost/Script.h"
#include "win32/Mbcs.h"
#include "win32/OsPath.h"
#include "win32/Profile.h"

namespace {

using HostSheets = svytest::FrameFolders;

// Returns the output even when the script fails, so the caller can print it or look for the error
// message in it. The result code goes through rc, which must not be null.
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
  // Both strings end in a newline straight after the closing quote, so a line that goes on with "
  // hidden" does not match them. That is what lets the search for sys further down pass over the
  // hidden listing and stop at a shown one.
  const std::string sys = "#32770 0 \"(1)付箋システム共通\"\n", bnd = "#32770 0 \"(1)付箋バインダ単位\"\n";
  const std::string sysHidden = "#32770 0 \"(1)付箋システム共通\" hidden\n";
  size_t first = out.find(sys);
  ASSERT_NE(first, std::string::npos) << out;
  EXPECT_NE(out.find(bnd), std::string::npos) << out;
  // Each search starts at the previous hit, which ties the three hits to the script's order:
  // shown, hidden, then shown once more after restart-frame.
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
  // The leading newline makes the mark match only at the start of a line.
  const std::string mark = "\nclipboard";
  // The offset passed in is that of the newline before the mark, so the search starts one further
  // on; otherwise it would find that same newline and the marker line would stay in the piece.
  auto lineEnd = [&](size_t at) {
    size_t e = out.find('\n', at + 1);
    return e == std::string::npos ? out.size() : e + 1;
  };
  // Cuts out the text between neighbouring marks, each mark closing one piece and opening the
  // next. The script's six clipboard lines thus give five pieces: tool bars, panes, panes while
  // hidden, tool bars, panes.
  for (size_t a = out.find(mark, again); a != std::string::npos;) {
    size_t b = out.find(mark, a + mark.size());
    if (b == std::string::npos) break;
    size_t from = lineEnd(a);
    // The newline at b is kept, so the last line of a piece is complete like the others.
    part.push_back(out.substr(from, b + 1 - from));
    a = b;
  }
  ASSERT_EQ(part.size(), 5u) << out;
  EXPECT_EQ(part[3], part[0]);  // tool bars
  EXPECT_EQ(part[4], part[1]);  // panes
  // Without a shown pane before the hiding, the next check would prove nothing.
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
  // The run is meant to end in an error: its last line gives confirm an x where a number belongs.
  // That is the ninth line counting binder as the first, hence the :9: looked for below.
  EXPECT_EQ(rc, 1) << out;
  // Searched as one string, so no other output may come between these calls. The confirmed run
  // hands its 7 to the read call; the declined run has no read call but still reaches the end
  // call.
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

TEST_F(HostSheets, TheCheckedInScriptDragsEditsAndColoursASheetThatComesBackAsLeft) {
  std::ostringstream out;
  int rc;
  {
    // The working directory belongs to the whole process, so it is put back before the first
    // assertion that could leave the test.
    const std::filesystem::path old = std::filesystem::current_path();
    std::filesystem::current_path(tmp.Os());
    rc = svyhost::RunScript(SVY_SOURCE_DIR "/tests/fixtures/svyhost/sheets.svy", out);
    std::filesystem::current_path(old);
  }
  const std::string s = out.str();
  ASSERT_EQ(rc, 0) << s;
  auto sheetLines = [&] {
    std::vector<std::string> lines;
    // The first search has no leading newline so that a listing at the very start of the output
    // counts too. Later hits begin with the newline, which from steps over.
    for (size_t at = s.find("sheet "); at != std::string::npos; at = s.find("\nsheet ", at + 1)) {
      size_t from = s[at] == '\n' ? at + 1 : at;
      lines.push_back(s.substr(from, s.find('\n', from) - from));
    }
    return lines;
  };
  std::vector<std::string> lines = sheetLines();
  // One line each for the sheet as made, after the drag, after the edit and after the restart.
  ASSERT_EQ(lines.size(), 4u) << s;
  // made, then moved by the drag's offset
  int x = 0, y = 0, x1 = 0, y1 = 0;
  // The starting position is read from the output rather than fixed here. The starred conversion
  // skips the title without being counted, so 2 means that both coordinates were read.
  ASSERT_EQ(std::sscanf(lines[0].c_str(), "sheet MsgDlg0000.ini system \"%*[^\"]\" 0x00FFFF at %d,%d", &x, &y), 2)
      << lines[0];
  const std::string made = "sheet MsgDlg0000.ini system \"(1)付箋システム共通\" 0x00FFFF at ";
  // Finding the text at position 0 makes this a prefix test; it covers the title that the scan
  // skipped.
  EXPECT_EQ(lines[0].rfind(made, 0), 0u) << lines[0];
  ASSERT_EQ(std::sscanf(lines[1].c_str(), "sheet MsgDlg0000.ini system \"%*[^\"]\" 0x00FFFF at %d,%d", &x1, &y1), 2)
      << lines[1];
  EXPECT_EQ(x1, x + 40);
  EXPECT_EQ(y1, y + 30);
  // the new text and colour, and after the frame's restart the same sheet in the same place
  const std::string left = "sheet MsgDlg0000.ini system \"杭の確認\" 0x800000 at " + std::to_string(x1) + "," +
                           std::to_string(y1) + " size 87x14 shown";
  EXPECT_EQ(lines[2], left);
  EXPECT_EQ(lines[3], left);
  // Searching from the last sheet line makes this the window listed after the restart, not an
  // earlier one.
  EXPECT_NE(s.find("\n#32770 0 \"杭の確認\"\n", s.rfind("\nsheet ")), std::string::npos) << s;
  // the file holds all of it
  const CString file = TrelkIni().GetTrelkPath(TRELKPATH_MSGDLG) + "\\MsgDlg0000.ini";
  char buf[64];
  // Returns a copy, so several calls in one expression do not overwrite each other through the
  // shared buf.
  auto get = [&](const char* key) {
    GetPrivateProfileString("MSGDLGBAR", key, "", buf, sizeof buf, file);
    return std::string(buf);
  };
  EXPECT_EQ(svy::Cp932ToUtf8(get("STRING")), "杭の確認");
  // The listing prints the colour with blue in the high byte: 0x800000 is red 0, green 0 and blue
  // 0x80, which is 128.
  EXPECT_EQ(get("COLOR_R") + "," + get("COLOR_G") + "," + get("COLOR_B"), "0,0,128");
  EXPECT_EQ(get("PX") + "," + get("PY"), std::to_string(x1) + "," + std::to_string(y1));
  // the colour became the system sheets' default
  const CString ini = TrelkIni().GetTrelkPath(TRELKPATH_USERSETTING) + "\\MSGDLGBAR.INI";
  // Compares the whole file, so an extra key or a different line ending would fail as well.
  EXPECT_EQ(svytest::ReadBytes(svy::ToOsPath(ini)), "[SysSetting]\r\nColR=0\r\nColG=0\r\nColB=128\r\n");
}

}  // namespace
