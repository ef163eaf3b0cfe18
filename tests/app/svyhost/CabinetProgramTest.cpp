// The cabinet program beside the host, and the cabinet verbs of scripts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/framelib/FrameTestUtil.h"
#include "svyhost/CabinetProgram.h"
#include "svyhost/HostCabinet.h"
#include "svyhost/Script.h"
#include "win32/Mbcs.h"
#include "win32/Registry.h"

namespace {

// The test plays the sender within one process: it learns the window's title from the registry,
// sends codes to it and compares what was recorded. SendMessage returns only after the window has
// handled the message, so the record can be read without pumping a queue.
TEST(CabinetProgram, RecordsItsMessagesWithTheAtomTexts) {
  svyhost::CabinetProgram prog;
  ASSERT_TRUE(prog.Create("PELORIN2 test", "Software\\SvyTest\\PELORIN2"));
  // the launcher's side: find the window by the name in the registry, send the rebuild's codes
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\SvyTest\\PELORIN2", 0, KEY_READ, &key), ERROR_SUCCESS);
  char name[260] = {};
  DWORD type = 0, size = sizeof name;
  ASSERT_EQ(RegQueryValueEx(key, "WindowName", nullptr, &type, (LPBYTE)name, &size), ERROR_SUCCESS);
  RegCloseKey(key);
  // With a null class name the search goes by title alone, and it finds hidden top-level windows
  // too, so the window can stay invisible and still be reached.
  HWND wnd = FindWindow(nullptr, name);
  ASSERT_EQ(wnd, prog.Window());
  EXPECT_FALSE(IsWindowVisible(wnd));
  // Equal strings give equal message numbers within a session, so both sides need to share only
  // this text.
  const UINT msg = RegisterWindowMessage("PELORIN MSGWIN");
  SendMessage(wnd, msg, 103, 0);
  SendMessage(wnd, msg, 4, 0);
  for (auto [code, text] : {std::pair{3, SJIS("しばらくお待ちください！")}, std::pair{2, SJIS("リストの更新中・・")}}) {
    ATOM a = GlobalAddAtom(text);
    ASSERT_NE(a, 0);
    SendMessage(wnd, msg, code, a);
    // The atom goes away as soon as the send returns, so the text checked below must have been
    // copied while the message was handled.
    GlobalDeleteAtom(a);
  }
  SendMessage(wnd, msg, 1, 0);
  SendMessage(wnd, msg, 0, 0);
  SendMessage(wnd, msg, 104, 0);
  SendMessage(wnd, WM_USER + 1, 5, 0);  // not the registered message: not recorded
  const auto& got = prog.Messages();
  // Eight messages were sent and seven count. The assertion also keeps the indexes 0 to 6 below
  // inside the list.
  ASSERT_EQ(got.size(), 7u);
  const WPARAM codes[] = {103, 4, 3, 2, 1, 0, 104};
  for (size_t i = 0; i < 7; ++i) EXPECT_EQ(got[i].code, codes[i]) << i;
  EXPECT_EQ(got[2].atomText, SJIS("しばらくお待ちください！"));
  EXPECT_EQ(got[3].atomText, SJIS("リストの更新中・・"));
  EXPECT_EQ(got[0].atomText, "");
}

using CabinetScript = svytest::FrameFolders;

TEST_F(CabinetScript, AddsListsDeletesAndTellsTheMessages) {
  std::ofstream(tmp.Os("one.dat")) << "one";
  std::ofstream(tmp.Os("two.dat")) << "two!";
  std::ostringstream out;
  const std::string b = tmp.Os("b");
  int rc = svyhost::RunScriptText("binder " + b + "\ncabinet-add 4 " + tmp.Os("one.dat") + " 図面1\n" +
                                      "cabinet-add 4 " + tmp.Os("two.dat") + " 図面2 0x20\n" + "cabinet-list 4\n" +
                                      "cabinet-delete 4 1\ncabinet-list 4\ncabinet-messages\n",
                                  "c.svy", out);
  EXPECT_EQ(rc, 0) << out.str();
  const std::string s = out.str();
  EXPECT_NE(s.find("cabinet-add 4 1\n"), std::string::npos) << s;
  EXPECT_NE(s.find("cabinet-add 4 2\n"), std::string::npos) << s;
  // The first document was added without a flag argument and the second with 0x20, yet the list
  // shows 0x30 for both.
  EXPECT_NE(s.find("cabinet 4: 2 documents\n  1 \"図面1\" one.dat 0x30\n  2 \"図面2\" two.dat 0x30\n"),
            std::string::npos)
      << s;
  EXPECT_NE(s.find("cabinet-delete 4 1 (file gone)\n"), std::string::npos) << s;
  // The count falls to 1, but the document left keeps its number 2.
  EXPECT_NE(s.find("cabinet 4: 1 documents\n  2 "), std::string::npos) << s;
  EXPECT_NE(s.find("cabinet-messages 0\n"), std::string::npos) << s;
  // The paths are those of the binder's own copies, not of the source files in the temporary
  // folder.
  EXPECT_FALSE(std::filesystem::exists(b + "/Sys00004/DocFile/one.dat"));
  EXPECT_TRUE(std::filesystem::exists(b + "/Sys00004/DocFile/two.dat"));
}

TEST(CabinetProgram, TheLogPrintsTheCodesInOrderWithTheAtomTexts) {
  svyhost::CabinetProgram prog;
  ASSERT_TRUE(prog.Create("PELORIN2 log test"));
  const UINT msg = RegisterWindowMessage(svyhost::CABINET_MSGNAME);
  SendMessage(prog.Window(), msg, 103, 0);
  const ATOM a = GlobalAddAtom(SJIS("しばらくお待ちください！"));
  SendMessage(prog.Window(), msg, 3, (LPARAM)a);
  GlobalDeleteAtom(a);
  SendMessage(prog.Window(), msg, 104, 0);
  std::ostringstream out;
  std::string why;
  ASSERT_TRUE(svyhost::IsCabinetVerb("cabinet-log"));
  ASSERT_TRUE(svyhost::DoCabinetVerb("cabinet-log", {}, &prog, why, out)) << why;
  // The whole output is compared, so an extra line would fail; a code sent without an atom prints
  // as the bare number.
  EXPECT_EQ(out.str(), "103\n3 しばらくお待ちください！\n104\n");
  EXPECT_FALSE(svyhost::DoCabinetVerb("cabinet-log", {}, nullptr, why, out));
}

}  // namespace
