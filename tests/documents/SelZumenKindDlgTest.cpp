/*
 * Runs the drawing-kind dialog modally with a scripted user and checks three things: the button
 * selected at the start, the kind handed back, and the choice kept in the profile. OK writes both
 * the kind and the choice, while Cancel leaves both as they were.
 */
#include "documents/SelZumenKindDlg.h"

#include <gtest/gtest.h>

#include <memory>

#include "documents/SvyModule.h"
#include "mfc/CWinApp.h"
#include "platform/framelib/FrameTestUtil.h"
#include "tests/frame/ModuleStart.h"
#include "win32/Module.h"
#include "win32/ScriptedResponder.h"

namespace {

// The module started as the host starts it, so that its template 240 is found.
class SelZumenKind : public svytest::FrameFolders {
 protected:
  void SetUp() override {
    FrameFolders::SetUp();
    module = std::make_unique<svytest::ModuleStart>();
    ASSERT_TRUE(module->Attached());
  }
  void TearDown() override {
    module.reset();
    FrameFolders::TearDown();
  }
  // Opens the dialog; the user presses `button`, after clicking `click` when non-zero.
  INT_PTR Run(unsigned short& kind, int click, int button, UINT* checkedAtStart = nullptr) {
    svy::ScriptedResponder user;
    auto& turn = user.Dialog(240).Do([&](svy::UserHand&, const svy::UiDialog& d) {
      // The buttons are read before the scripted clicks, so this captures the selection made by
      // the dialog itself.
      if (checkedAtStart)
        for (int id = 241; id <= 245; ++id)
          if (d.Find(id) && d.Find(id)->check == BST_CHECKED) *checkedAtStart = (UINT)id;
      return true;
    });
    if (click) turn.Click(click);
    turn.Click(button);
    svy::ResponderScope scope(&user);
    SelZumenKindDlg dlg(&kind);
    return dlg.DoModal();
  }
  std::unique_ptr<svytest::ModuleStart> module;
  // Declared before app because members are initialised in order, and app dereferences the
  // application this may have to create.
  std::unique_ptr<CWinApp> own{AfxGetApp() ? nullptr : new CWinApp("selzumenkindtest")};
  CWinApp& app = *AfxGetApp();
};

TEST_F(SelZumenKind, TheRememberedChoiceIsSelectedAndOkWritesItsKind) {
  struct Case {
    int defSel;     // in the profile (-99: none written)
    UINT selected;  // the button checked when the dialog opens
    int click;      // what the user clicks before OK (0: nothing)
    unsigned short kind;
    int remembered;
  } cases[] = {
      {-99, 241, 0, 152, 0}, {3, 244, 0, 256, 3},  {1, 242, 245, 254, 4}, {4, 245, 243, 173, 2},
      {9, 245, 0, 254, 4},   {-2, 241, 0, 152, 0}, {0, 241, 242, 171, 1},
  };
  // The cases share one profile, so the one with nothing written must come first. Out-of-range
  // values go to the nearest end: 9 selects button 245 and is stored back as 4, -2 selects 241 and
  // becomes 0.
  for (const Case& c : cases) {
    if (c.defSel != -99) app.WriteProfileInt("SelZumenKindDlg", "DefSel", c.defSel);
    // 7 is none of the expected kinds, so a kind left unwritten would show.
    unsigned short kind = 7;
    UINT selected = 0;
    EXPECT_EQ(Run(kind, c.click, IDOK, &selected), IDOK);
    EXPECT_EQ(selected, c.selected) << c.defSel;
    EXPECT_EQ(kind, c.kind) << c.defSel << " " << c.click;
    EXPECT_EQ((int)app.GetProfileInt("SelZumenKindDlg", "DefSel", -1), c.remembered);
  }
}

TEST_F(SelZumenKind, CancelLeavesTheKindAndTheProfile) {
  app.WriteProfileInt("SelZumenKindDlg", "DefSel", 2);
  unsigned short kind = 171;
  // With OK, the click on 245 would have given kind 254 and stored 4.
  EXPECT_EQ(Run(kind, 245, IDCANCEL), IDCANCEL);
  EXPECT_EQ(kind, 171);
  EXPECT_EQ((int)app.GetProfileInt("SelZumenKindDlg", "DefSel", -1), 2);
}

}  // namespace
