#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/CVSvyFrameWnd.h"
#include "framelib/CVAllWinPane.h"
#include "framelib/CVAttrToolBar.h"
#include "framelib/CVSvyRoadBar.h"
#include "framelib/CVZoomWinPane.h"
#include "mfc/CMenu.h"
#include "platform/framelib/FrameTestUtil.h"
#include "win32/Mbcs.h"

namespace {

// The menu as "id text" lines, separators as "-".
std::vector<std::string> Items(const CMenu& menu) {
  std::vector<std::string> out;
  for (UINT i = 0; i < menu.GetMenuItemCount(); ++i) {
    UINT id = menu.GetMenuItemID((int)i);
    if (id == 0) {
      out.push_back("-");
      continue;
    }
    CString text;
    menu.GetMenuString(i, text, MF_BYPOSITION);
    out.push_back(std::to_string(id) + " " + text.Utf8());
  }
  return out;
}

class SvyFrameMenus : public svytest::FrameFolders {};

// A frame that makes none of its bars and panes: the test hands it the ones it lists.
class BareFrame : public CVSvyFrameWnd {
 public:
  BOOL CreateToolBars() override { return TRUE; }
  BOOL CreatePanes() override { return TRUE; }
  void DockToolBars() override {}
  void DockPanes() override {}
};

TEST_F(SvyFrameMenus, PanesAreListedInOneGroupAndUnlistableBarsOpenNoGroup) {
  auto* frame = new BareFrame;
  ASSERT_TRUE(frame->LoadFrame(128));
  auto* all = new CVAllWinPane;
  auto* zoom = new CVZoomWinPane;
  ASSERT_TRUE(all->Create(frame));
  ASSERT_TRUE(zoom->Create(frame));
  frame->AppendPane(all);
  frame->AppendPane(zoom);
  all->SetWindowText(SJIS("全体図"));
  zoom->SetWindowText(SJIS("拡大図"));
  CVAttrToolBar attr;  // no window: it does not let itself be listed
  CVSvyRoadBar road;
  frame->SetAllWinPane(all);
  frame->SetZoomWinPane(zoom);
  frame->SetAttrBar(&attr);
  frame->SetRoadBar(&road);

  CMenu menu;
  menu.CreatePopupMenu();
  EXPECT_TRUE(frame->BuildCtrlBarsMenu(menu));
  // no bar is listed: only the customise item of the host's string, after its separator
  EXPECT_EQ(Items(menu),
            (std::vector<std::string>{"-", "32787 ユーザー設定...", "-", "32790 全体図(&A)", "32791 拡大図(&Z)"}));

  road.SetActive(TRUE);  // while the road drawing runs the menu stays as it is
  CMenu none;
  none.CreatePopupMenu();
  EXPECT_TRUE(frame->BuildCtrlBarsMenu(none));
  EXPECT_EQ(none.GetMenuItemCount(), 0u);

  CMenu bars;
  bars.CreatePopupMenu();
  EXPECT_TRUE(frame->BuildToolBarsMenu(bars));
  EXPECT_EQ(Items(bars), (std::vector<std::string>{"-", "32787 ユーザー設定..."}));
  frame->SetAttrBar(nullptr);
  frame->SetRoadBar(nullptr);
  frame->DestroyWindow();
}

}  // namespace
