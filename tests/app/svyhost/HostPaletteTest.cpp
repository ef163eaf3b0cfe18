// The CAD palette in the host: the checked-in script on a new binder.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "launcher/CWinsCadCmdTbl.h"
#include "platform/framelib/FrameTestUtil.h"
#include "suite/TrelkIni.h"
#include "svyhost/Script.h"
#include "win32/AtomicFile.h"
#include "win32/Mbcs.h"
#include "win32/OsPath.h"
#include "tests/app/svyhost/ScriptTestUtil.h"

namespace {

// The lines of the script's output from the first that starts with `from`.
std::string From(const std::string& s, const std::string& from) {
  size_t at = s.find(from);
  return at == std::string::npos ? std::string() : s.substr(at);
}

using PaletteScript = svytest::FrameFolders;

TEST_F(PaletteScript, TheCheckedInScriptOpensADropDownLaunchesFromItAndSendsASnap) {
  int rc;
  const std::string s = svytest::RunFixtureScript(tmp.Os(), "palette.svy", &rc);
  ASSERT_EQ(rc, 0) << s;
  // the CAD document shows the palette in the launcher pane's place
  auto line = [&](const std::string& head) {
    std::string l = From(s, head);
    return l.substr(0, l.find('\n'));
  };
  EXPECT_NE(line("4121 ").find(" hidden"), std::string::npos) << s;
  EXPECT_NE(line("4122 \"ZARPH CADメニュー\" left row ").find(" size 320 shown"), std::string::npos) << s;
  // the group button's drop-down is a window of its own until a cell is clicked
  EXPECT_LT(s.find("#32770 0 \"円図形\"\n"), s.find("command 56634 posted\n")) << s;
  const std::string launched = From(s, "command 56634 posted\n");
  ASSERT_FALSE(launched.empty()) << s;
  EXPECT_EQ(launched.find("円図形"), std::string::npos) << "the drop-down is gone:\n" << launched;
  // the snap button sends its command to the main window
  EXPECT_NE(launched.find("\ncommand 33108 sent\n"), std::string::npos) << s;

  // the host gone, the palette's table is in the user's file and reads back whole
  CString file = TrelkIni().GetTrelkPath(TRELKPATH_USERSETTING) + "\\WinsCadCmd.dat";
  CWinsCadCmdTbl tbl;
  ASSERT_EQ(tbl.LoadFile(file), 1) << (LPCTSTR)file;
  ASSERT_EQ(tbl.m_aNote.GetSize(), 2);
  const CWinsCadCmdNote* first = tbl.GetNote(0);
  ASSERT_GT(first->m_aGroup.GetSize(), 0);
  const CWinsCadCmdGroup* circles = first->m_aGroup.GetAt(0);
  EXPECT_EQ(std::string(circles->m_strName), SJIS("円図形"));
  ASSERT_EQ(circles->GetRecCount(), 22);
  EXPECT_EQ(circles->GetRec(0)->m_dwID, 22330u);
  // written again, the same bytes
  std::string before, again;
  ASSERT_TRUE(svy::ReadWholeFile(svy::ToOsPath(file), before));
  ASSERT_EQ(tbl.SaveFile(file + ".again"), 1);
  ASSERT_TRUE(svy::ReadWholeFile(svy::ToOsPath(file + ".again"), again));
  EXPECT_EQ(before, again);
}

}  // namespace
