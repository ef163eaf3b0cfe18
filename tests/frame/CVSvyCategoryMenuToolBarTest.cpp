#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "datamodel/TrelkSvySysData.h"
#include "documents/CVSvyPartDocument.h"
#include "documents/SvyModule.h"
#include "frame/CVSvyCategoryMenuToolBar.h"
#include "frame/CVSvyFrameWnd.h"
#include "frame/CVSvyMenuObj.h"
#include "frame/CVSvyMenuSwMgr.h"
#include "framelib/CVApp.h"
#include "framelib/CVDocTemplate.h"
#include "framelib/CVDocView.h"
#include "framelib/CVMDIChildWnd.h"
#include "mfc/CCmdUI.h"
#include "platform/framelib/FrameTestUtil.h"
#include "suite/TrelkIni.h"
#include "tests/frame/ModuleStart.h"
#include "win32/InputState.h"
#include "win32/Mbcs.h"
#include "win32/Module.h"
#include "win32/Profile.h"
#include "win32/Responder.h"
#include "win32/ScriptedResponder.h"

namespace {

class SvyCategoryBar : public svytest::FrameFolders {
 protected:
  void SetUp() override {
    FrameFolders::SetUp();
    module = std::make_unique<svytest::ModuleStart>();
    ASSERT_TRUE(module->Attached());
    app = std::make_unique<CVApp>("svytest");
    Make();
  }
  void TearDown() override {
    for (CVDocument* d : app->GetAllDocuments()) d->OnCloseDocument();
    if (frame) frame->DestroyWindow();
    app->m_pMainWnd = nullptr;
    app.reset();
    module.reset();
    FrameFolders::TearDown();
  }
  void Make() {
    frame = new CVSvyFrameWnd;
    ASSERT_TRUE(frame->LoadFrame(128));
    app->m_pMainWnd = frame;
    bar = dynamic_cast<CVSvyCategoryMenuToolBar*>(frame->PCategoryBar());
    ASSERT_NE(bar, nullptr);
    ASSERT_GE(bar->GetCount(), 4);
  }
  void Restart() {
    frame->DestroyWindow();  // saves the layout
    Make();
  }
  CMFCToolBarButton* At(int i) { return bar->GetButton(i); }
  // "v" for a shown button, "h" for a hidden one, "*" marking the selected one.
  std::string Marks() {
    std::string s;
    for (int i = 0; i < bar->GetCount(); ++i)
      s += std::string(At(i)->IsVisible() ? "v" : "h") + (At(i)->m_nID == bar->GetSelected() ? "*" : "");
    return s;
  }
  void Command(UINT id) { bar->OnCommand(MAKEWPARAM(id, 0), 0); }
  std::unique_ptr<svytest::ModuleStart> module;
  std::unique_ptr<CVApp> app;
  CVSvyFrameWnd* frame = nullptr;
  CVSvyCategoryMenuToolBar* bar = nullptr;
};

// What an update answered.
struct RecordUI : CCmdUI {
  int enabled = -1, checked = -1;
  void Enable(BOOL bOn) override { enabled = bOn ? 1 : 0; }
  void SetCheck(int n) override { checked = n; }
};

TEST_F(SvyCategoryBar, SwitchingCategoriesMovesTheSelectionOrRefuses) {
  // four categories are enough: keep the first four, the first one selected
  while (bar->GetCount() > 4) bar->RemoveButton(bar->GetCount() - 1);
  ASSERT_TRUE(bar->Select(At(0)->m_nID));
  ASSERT_EQ(Marks(), "v*vvv");
  const int beeps = svy::BeepCount();
  struct Step {
    UINT cmd;
    const char* after;
    int beeps;
    bool separatorAfterThird;  // a separator comes in after the third button first
  } steps[] = {
      {256 + 2, "v*vhv", 0, false},  // a shown one that is not selected goes
      {256 + 2, "v*vvv", 0, false},  // and comes back
      {256 + 0, "hv*vv", 0, false},  // the selected one hands the selection to the next shown
      {256 + 1, "hhv*v", 0, false},
      {256 + 3, "hhv*h", 0, false},
      {256 + 2, "hhv*h", 1, false},  // the last shown one: nothing takes it, one beep
      {256 + 3, "hhv*v", 1, false},
      {256 + 2, "hhv*vv", 2, true},  // the next shown is a separator and none shows before
      {256 + 1, "hvv*vv", 2, false},
      {256 + 2, "hv*hvv", 2, false},  // past the separator: the nearest shown before
      {256 + 9, "hv*hvv", 2, false},  // no such button
  };
  for (const Step& s : steps) {
    if (s.separatorAfterThird) bar->InsertSeparator(3);
    Command(s.cmd);
    EXPECT_EQ(Marks(), s.after) << s.cmd;
    EXPECT_EQ(svy::BeepCount() - beeps, s.beeps) << s.cmd;
  }
  // the hidden ones are kept by their texts
  EXPECT_EQ(bar->GetMenuSw()->GetSw(At(0)->m_strText), 0);
  EXPECT_EQ(bar->GetMenuSw()->GetSw(At(2)->m_strText), 0);
  EXPECT_EQ(bar->GetMenuSw()->GetSw(At(1)->m_strText), 1);
}

TEST_F(SvyCategoryBar, TheSwitchAndTypeCommandsAnswerTheirStatePerMenuType) {
  Command(256 + 1);  // the second category hidden
  At(2)->m_nStyle |= TBBS_DISABLED;
  struct Case {
    int type;
    UINT id;
    int enabled, checked;
  } cases[] = {
      {0, 256, 1, 1}, {0, 257, 1, 0}, {0, 258, 0, 1}, {0, 285, 0, 0},  // 285: no such button
      {1, 256, 0, 0}, {2, 257, 0, 0},                                  // user menus switch nothing
      {0, 287, 1, 1}, {0, 288, 1, 0}, {0, 289, 1, 0}, {0, 290, 0, 0}, {1, 287, 1, 0},
      {1, 288, 1, 1}, {1, 290, 1, 0}, {2, 289, 1, 1}, {2, 290, 1, 0},
  };
  for (const Case& c : cases) {
    bar->SetMenuType(c.type);
    RecordUI ui;
    ui.m_nID = c.id;
    if (c.id >= 287) bar->OnUpdateMenuType(&ui);
    else bar->OnUpdateCategorySw(&ui);
    EXPECT_EQ(ui.enabled, c.enabled) << c.type << " " << c.id;
    EXPECT_EQ(ui.checked, c.checked) << c.type << " " << c.id;
  }
}

TEST_F(SvyCategoryBar, TheContextMenuListsTheCategoriesOfTheStandardMenu) {
  while (bar->GetCount() < 32) {
    CMFCToolBarButton b(SVY_CATEGORY_FIRST_ID + 200 + (UINT)bar->GetCount(), -1, "more");
    bar->InsertButton(b);
  }
  svy::ScriptedResponder user;
  user.Menu(256 + 1);
  svy::ResponderScope scope(&user);
  svy::ClearShownLog();
  EXPECT_TRUE(bar->ShowContextMenu(CPoint(10, 10)));
  auto shown = svy::ShownLog();
  ASSERT_EQ(shown.size(), 1u);
  ASSERT_EQ(shown[0].kind, svy::UiShown::PopupMenu);
  EXPECT_EQ(shown[0].menu.size(), 30u);  // the first 30 buttons
  EXPECT_EQ(shown[0].menu[0].text, std::string(At(0)->m_strText));
  EXPECT_FALSE(At(1)->IsVisible());  // the chosen one went
  for (int type : {1, 2}) {
    bar->SetMenuType(type);
    svy::ClearShownLog();
    EXPECT_FALSE(bar->ShowContextMenu(CPoint(10, 10)));
    EXPECT_TRUE(svy::ShownLog().empty());
  }
}

TEST_F(SvyCategoryBar, HiddenCategoriesStayHiddenAfterARestartAndOneAlwaysShows) {
  CString second = At(1)->m_strText;
  Command(256 + 1);
  Restart();
  EXPECT_FALSE(At(1)->IsVisible());
  EXPECT_EQ(At(1)->m_strText, second);
  EXPECT_EQ(bar->GetMenuSw()->GetSw(second), 0);
  // every one hidden in the saved table: the first shows after the load
  for (int i = 0; i < bar->GetCount(); ++i) bar->GetMenuSw()->SetSw(At(i)->m_strText, FALSE);
  Restart();
  EXPECT_TRUE(At(0)->IsVisible());
  for (int i = 1; i < bar->GetCount(); ++i) EXPECT_FALSE(At(i)->IsVisible()) << i;
  // a reset applies the table too
  bar->GetMenuSw()->SetSw(At(2)->m_strText, TRUE);
  bar->OnReset();
  EXPECT_TRUE(At(2)->IsVisible());
  // under a user menu the table is not applied
  bar->SetMenuType(1);
  bar->OnReset();
  EXPECT_FALSE(At(1)->IsVisible());
}

TEST_F(SvyCategoryBar, TheTypeCommandsSwitchTheMenuOfTheActiveDocumentsKind) {
  app->AddDocTemplate(new CVDocTemplate(130, 3, RUNTIME_CLASS(CVSvyPartDocument), RUNTIME_CLASS(CVMDIChildWnd),
                                        RUNTIME_CLASS(CVDocView)));
  ASSERT_TRUE(app->OpenBinder(binder.c_str(), 3, new TrelkSvySysData));
  // without a document nothing changes
  Command(288);
  EXPECT_EQ(bar->GetMenuType(), 0);
  EXPECT_EQ(GetSvyMenuBarType(TRUE), 0);
  ASSERT_NE(app->NewDocument(3), nullptr);
  CVSvyMenuObj* before = frame->PPartMenuObj();
  Command(288);
  EXPECT_EQ(bar->GetMenuType(), 1);
  EXPECT_EQ(GetSvyMenuBarType(TRUE), 1);
  EXPECT_EQ(GetSvyMenuBarType(FALSE), 0);
  char text[16] = "";
  GetPrivateProfileString("SVYMENUBAR", "TYPE1", "", text, sizeof text, GetSvyPropertyIniPath());
  EXPECT_STREQ(text, "1");
  // the user's menu 1, copied from the standard one at the first start, is the bar's now
  EXPECT_NE(frame->PPartMenuObj(), before);
  EXPECT_EQ(bar->GetMenu(), (CVMenuObj*)frame->PPartMenuObj());
  // the user menu's settings run only for menus 1 and 2
  Command(287);
  EXPECT_EQ(GetSvyMenuBarType(TRUE), 0);
  CVSvyMenuObj* standard = frame->PPartMenuObj();
  Command(290);
  EXPECT_EQ(frame->PPartMenuObj(), standard);
}

}  // namespace
