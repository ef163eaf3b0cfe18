/*
 * Creates the survey frame window inside a started module and checks the bars, panes and menus
 * that result. The fixture brings up folders, module and application, Make loads the frame, and
 * Log turns the frame's own creation log into text. One test compares that text with a stored log
 * of a full first start; another deletes a menu file first and checks which steps drop out. The
 * rest cover the draw option of the all-window pane and the menu that lists the bars and panes.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "documents/SvyModule.h"
#include "frame/CVSvyFrameWnd.h"
#include "framelib/CVAllWinPane.h"
#include "framelib/CVApp.h"
#include "framelib/CVStdToolBar.h"
#include "tests/frame/ModuleStart.h"
#include "win32/Mbcs.h"
#include "mfc/CMenu.h"
#include "platform/framelib/FrameTestUtil.h"
#include "suite/TrelkIni.h"
#include "win32/FileApi.h"
#include "win32/Module.h"
#include "win32/Responder.h"

namespace {

// The module started (its resources on the chain, its classes registered) and an
// application whose main window the frame becomes.
class SvyFrameCreate : public svytest::FrameFolders {
 protected:
  // The folders come first and the module before the application, so that both are ready when a
  // frame is made. The message log is cleared last, which leaves just the messages of the test
  // itself.
  void SetUp() override {
    FrameFolders::SetUp();
    module = std::make_unique<svytest::ModuleStart>();
    ASSERT_TRUE(module->Attached());
    app = std::make_unique<CVApp>("svytest");
    svy::ClearShownLog();
  }
  // Undoes SetUp in reverse. The window is destroyed while the application and module still exist,
  // and the application's pointer to it is cleared before the application goes. The frame stays
  // null in a test that does not call Make.
  void TearDown() override {
    if (frame) frame->DestroyWindow();
    app->m_pMainWnd = nullptr;
    app.reset();
    module.reset();
    FrameFolders::TearDown();
  }
  template <class Frame = CVSvyFrameWnd>
  Frame* Make() {
    // Not deleted here: an MFC frame window deletes itself once its window is destroyed, which
    // TearDown sees to.
    auto* f = new Frame;
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
    // return the frame.
    EXPECT_TRUE(f->LoadFrame(128));
    app->m_pMainWnd = f;
    frame = f;
    return f;
  }
  std::string Log() const {
    std::string s;
    for (const CString& l : frame->GetCreationLog()) s += l.Utf8() + "\n";
    return s;
  }
  std::unique_ptr<svytest::ModuleStart> module;
  std::unique_ptr<CVApp> app;
  CVSvyFrameWnd* frame = nullptr;
};

std::string FileText(const char* path) {
  // Binary, so line ends are compared as stored. A file that cannot be opened gives an empty text,
  // which then fails against the log.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The menu as "id text" lines, separators as "-".
std::vector<std::string> Items(const CMenu& menu) {
  std::vector<std::string> out;
  for (UINT i = 0; i < menu.GetMenuItemCount(); ++i) {
    // GetMenuItemID gives 0 for a separator and -1 for a submenu, so a submenu would be listed
    // with the id 4294967295.
    UINT id = menu.GetMenuItemID((int)i);
    if (id == 0) {
      out.push_back("-");
      continue;
    }
    CString text;
    // By position, since i is an index and not a command id.
    menu.GetMenuString(i, text, MF_BYPOSITION);
    out.push_back(std::to_string(id) + " " + text.Utf8());
  }
  return out;
}

TEST_F(SvyFrameCreate, AFirstStartMakesAndDocksEveryBarAndPaneInItsOrder) {
  Make();
  // every creation with its class, id, resource, style and caption, then every dock,
  // attach, float, show and hide, as the frame's order of steps gives them
  EXPECT_EQ(Log(), FileText(SVY_SOURCE_DIR "/tests/fixtures/frame/SvyFrameFirstStart.log"));
  EXPECT_EQ(frame->EnumToolBars().size(), 19u);
  EXPECT_EQ(frame->EnumPanes().size(), 16u);
  EXPECT_EQ(frame->PSvyCmdPain(), nullptr);
  EXPECT_NE(frame->PPartMenuObj(), nullptr);
  EXPECT_NE(frame->PCadMenuObj(), nullptr);
  EXPECT_TRUE(svy::ShownLog().empty());                       // nothing to tell the user
  EXPECT_EQ(frame->PSvyMainBar(), frame->PSvyPartMainBar());  // no document: the part bar
}

TEST_F(SvyFrameCreate, AFailedMenuLoadStopsTheBarsThereAndTheRestIsStillDocked) {
  CString std = TrelkIni().GetTrelkPath(TRELKPATH_STDJKN);
  // Must be done before Make, because the menus are loaded while the frame is being created.
  ASSERT_TRUE(DeleteFile(std + "\\StdMenuJknPart.dat"));
  Make();
  std::string log = Log();
  // the main bars, then nothing of the tool bars; the panes all come
  EXPECT_EQ(log.find("toolbar CVSvyMainBar id 4104"), 0u) << log;
  EXPECT_NE(log.find("toolbar CVSvyMainBar id 4105"), std::string::npos);
  EXPECT_EQ(log.find("toolbar CVSvyCategoryMenuToolBar"), std::string::npos) << log;
  EXPECT_EQ(log.find("toolbar CVSvyBar"), std::string::npos) << log;
  EXPECT_NE(log.find("pane CVSvyFlowBar id 4152"), std::string::npos) << log;
  // The two main bars, 4104 and 4105; the stop came before any other tool bar was made.
  EXPECT_EQ(frame->EnumToolBars().size(), 2u);
  EXPECT_EQ(frame->PCategoryBar(), nullptr);
  EXPECT_EQ(frame->PLinkBar(), nullptr);
  EXPECT_EQ(frame->PSvyBar(), nullptr);
  EXPECT_EQ(frame->PPartMenuObj(), nullptr);
  EXPECT_EQ(frame->PCadMenuObj(), nullptr);
  // the main bars are docked as ever, the menu bars' steps are skipped
  EXPECT_NE(log.find("dock-toolbar top 4104 after 4105\nshow 4104 0 0 0\nshow 4105 0 0 0\nshow 4104 1 0 1\n"
                     "dock-pane left 4126\n"),
            std::string::npos)
      << log;
  // the user is told once
  auto shown = svy::ShownLog();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].kind, svy::UiShown::MessageBox);
}

// The mode touches the two bits of 0x60000000 and leaves the rest, as the low bit shows. Mode 0
// clears both, taking 0x60000001 to 0x00000001; mode 7 then sets one of them, giving 0x20000001.
TEST_F(SvyFrameCreate, TheAllWinPaneTakesTheTemporaryImageModeOfTheSettings) {
  CVAllWinPane pane;
  pane.SetDrawOption(0x60000001u);
  CVSvyFrameWnd::ApplyAllWinTempImageMode(&pane, 0);
  EXPECT_EQ(pane.GetDrawOption(), 0x00000001u);
  CVSvyFrameWnd::ApplyAllWinTempImageMode(&pane, 7);
  EXPECT_EQ(pane.GetDrawOption(), 0x20000001u);
  CVSvyFrameWnd::ApplyAllWinTempImageMode(nullptr, 1);  // nothing without a pane
}

TEST_F(SvyFrameCreate, TheMenusListEveryBarAndPaneThatWasMade) {
  Make();
  // The menu uses the bar's own id as the command: 0xE804 is the 59396 in the list below. Its text
  // is the window text with a numbered access key, "(&1)", added.
  auto* user = new CVStdToolBar;  // a bar the user made
  ASSERT_TRUE(user->Create(frame, 0xE804, 0));
  user->SetUserDefined(TRUE);
  // The window text is held in Shift JIS, so the literal is converted here, and Items turns it
  // back to UTF-8 for the comparison.
  user->SetWindowText(SJIS("ユーザー"));
  frame->AppendToolBar(user);
  CMenu menu;
  menu.CreatePopupMenu();
  EXPECT_TRUE(frame->BuildCtrlBarsMenu(menu));
  // The list starts with a separator although the menu was empty. The user's bar has a group of
  // its own between the built-in bars and the customize item, and the panes come last.
  EXPECT_EQ(Items(menu), (std::vector<std::string>{
                             "-",
                             "33603 測量メニュー(&C)",
                             "33602 標準(&M)",
                             "33537 測量設定(&S)",
                             "33548 チェック計算(&Q)",
                             "33617 ＤＢシート(&D)",
                             "33604 図形属性(&A)",
                             "33605 図形表示設定(&F)",
                             "33606 ピック(&P)",
                             "33634 整列(&G)",
                             "-",
                             "33560 クラシック測量メニュー(&N)",
                             "33562 クラシック測量データ操作(&T)",
                             "33561 クラシック測量設定(&K)",
                             "33563 クラシック測量ＤＢ(&R)",
                             "33618 クラシック図形属性(&B)",
                             "33619 クラシック座標位置(&X)",
                             "33620 クラシック表示(&V)",
                             "-",
                             "59396 ユーザー(&1)",
                             "-",
                             "32787 ユーザー設定...",
                             "-",
                             "32790 全体図(&A)",
                             "32791 拡大図(&Z)",
                             "32792 コマンドパレット(&C)",
                             "32793 パート一覧(&P)",
                             "32794 情報表示(&O)",
                             "32798 プロパティ(&T)",
                             "32799 スナップスイッチ(&B)",
                             "33596 表示フィルタ(&S)",
                             "33586 ＤＭフィルタ(&D)",
                             "33576 ガイドメニュー(&N)",
                             "33654 3Dビュー(&M)",
                         }));
}

}  // namespace
