// The host's commands that pop up what the menu-box library was given.
#include "svyhost/HostMenuBox.h"

#include <gtest/gtest.h>

#include "mfc/CWnd.h"
#include "svyhost/SuiteLibraries.h"
#include "win32/Responder.h"

namespace {

// Stands in for the user at popup menus: it keeps a copy of each menu passed to it and answers
// with the preset pick, so a test sets pick before the command runs and reads shown afterwards.
class Picks : public svy::Responder {
 public:
  UINT pick = 0;
  std::vector<svy::UiPopupMenu> shown;
  UINT OnPopupMenu(const svy::UiPopupMenu& m) override {
    shown.push_back(m);
    return pick;
  }
};

TEST(HostMenuBox, TheKeptItemsPopUpUnderTheRectangleAndTheChoiceIsAnswered) {
  svyhost::RegisterSuiteLibraries();
  auto& s = svyhost::SuiteLibraries();
  CWnd owner;
  ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr));
  Picks user;
  svy::ResponderScope scope(&user);
  // 99 is no answer used here, so the 0 expected below proves that the call wrote to chosen even
  // though no menu came up.
  UINT chosen = 99;

  // nothing kept: no menu
  s.menuBoxItems.clear();
  EXPECT_TRUE(svyhost::PopUpMenuBox(&owner, svyhost::kCmdMenuBoxList, &chosen));
  EXPECT_EQ(chosen, 0u);
  EXPECT_TRUE(user.shown.empty());

  struct Case {
    UINT cmd;
    std::vector<DWORD> kept;
    UINT pick;
    std::vector<UINT> ids;
  } cases[] = {
      {svyhost::kCmdMenuBoxList,
       {33542, 0, 70000, 33543},
       33543,
       {33542, 33543}},                                  // 0 and numbers past 16 bits left out
      {svyhost::kCmdMenuBoxValue, {33600}, 0, {33600}},  // dismissed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cmd);
    user.shown.clear();
    user.pick = c.pick;
    s.menuBoxItems = c.kept;
    // The menu is expected at the rectangle's left and bottom edges, so 10,20,110,44 gives the
    // point 10,44.
    s.menuBoxRect = RECT{10, 20, 110, 44};
    EXPECT_TRUE(svyhost::PopUpMenuBox(&owner, c.cmd, &chosen));
    EXPECT_EQ(chosen, c.pick);
    // Has to stop the test on failure, because shown[0] is read next.
    ASSERT_EQ(user.shown.size(), 1u);
    EXPECT_EQ(user.shown[0].at.x, 10);
    EXPECT_EQ(user.shown[0].at.y, 44);
    std::vector<UINT> ids;
    for (const auto& item : user.shown[0].items) {
      ids.push_back(item.id);
      EXPECT_FALSE(item.text.empty());
    }
    EXPECT_EQ(ids, c.ids);
  }
  // other commands are not the menu box's
  user.shown.clear();
  // The last case's items are still kept, so it is the command number that prevents a menu here,
  // not an empty list.
  EXPECT_FALSE(svyhost::PopUpMenuBox(&owner, 33275, &chosen));
  EXPECT_TRUE(user.shown.empty());
  owner.DestroyWindow();
}

}  // namespace
