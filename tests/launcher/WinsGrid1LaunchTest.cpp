// The command grid's double-click: the clicked list's command reaches the main window.
#include <gtest/gtest.h>

#include <vector>

#include "framelib/CVApp.h"
#include "framelib/CVCadDocument.h"
#include "framelib/CVDocTemplate.h"
#include "framelib/CVDocView.h"
#include "framelib/CVFrameWnd.h"
#include "framelib/CVMDIChildWnd.h"
#include "framelib/TrelkSysData.h"
#include "launcher/CWinsCmdGroup.h"
#include "launcher/WinsGrid1.h"
#include "launcher/WinsStartup.h"
#include "platform/framelib/FrameTestUtil.h"
#include "suite/BcxGridHand.h"

namespace {

class GridLaunchDoc : public CVCadDocument {
  DECLARE_DYNCREATE(GridLaunchDoc)
};
IMPLEMENT_DYNCREATE(GridLaunchDoc, CVCadDocument)

// A main frame that keeps the commands it gets instead of running them.
class CommandFrame : public CVFrameWnd {
 public:
  // The base handler is not called, so no command runs here. The id is kept and TRUE reports it as
  // handled.
  BOOL OnCommand(WPARAM wParam, LPARAM) override {
    got.push_back((UINT)wParam);
    return TRUE;
  }
  std::vector<UINT> got;
};

class GridLaunch : public svytest::FrameFolders {
 protected:
  void SetUp() override {
    FrameFolders::SetUp();
    app = new CVApp("svytest");
    frame = new CommandFrame;
    // The frame needs a window before it becomes the main window, since the commands this fixture
    // counts must arrive there.
    ASSERT_TRUE(frame->LoadFrame(128));
    app->m_pMainWnd = frame;
    frame->ShowWindow(SW_SHOW);
    app->AddDocTemplate(new CVDocTemplate(129, 4, RUNTIME_CLASS(GridLaunchDoc), RUNTIME_CLASS(CVMDIChildWnd),
                                          RUNTIME_CLASS(CVDocView)));
    ASSERT_TRUE(app->OpenBinder(binder.c_str(), 3, new TrelkSysData));
    ASSERT_TRUE(host.CreateEx(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
    ASSERT_TRUE(grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 380, 280), &host, WINSGRID1_ID));
    grid.SetupGrid();
    int n = 0;
    const GCOLINFO* table = GetWinsCmdColumns(&n);
    // Widths in the table are counted in characters, and 6 is the pixel width of one: the number
    // column becomes 5 * 6 = 30 pixels and a list column 30 * 6 = 180.
    std::vector<GCOLINFO> cols = MakeGridColumns(table, n, 6);
    grid.SetupColumns(cols.data(), n);
    grid.LoadColumnLayout(WINSGRID1_SECTION);
    // AddRec1 fills the first list and AddRec2 the second. A2 carries command id 0, which gives
    // row 2 a cell with no command behind it.
    group.AddRec1("A1", 33799);
    group.AddRec1("A2", 0);
    group.AddRec2("B1", 33800);
    grid.SetCmdGroup(&group);
  }
  void TearDown() override {
    grid.DestroyWindow();
    host.DestroyWindow();
    // Documents close while the frame still has its window. The main window pointer is cleared
    // before the app is deleted.
    for (CVDocument* d : app->GetAllDocuments()) d->OnCloseDocument();
    app->m_pMainWnd = frame;
    if (frame->GetSafeHwnd()) frame->DestroyWindow();
    app->m_pMainWnd = nullptr;
    delete app;
    FrameFolders::TearDown();
  }
  // Clearing first ties the result to this one double-click. The command is posted and not sent,
  // so the queue has to be pumped before the frame's list is read.
  std::vector<UINT> DoubleClick(int row, int col) {
    frame->got.clear();
    EXPECT_TRUE(svy::UserClickGridCell(grid.GetSafeHwnd(), row, col, 0, svy::ListClick::Double));
    AfxPumpWaitingMessages();
    return frame->got;
  }

  CVApp* app = nullptr;
  CommandFrame* frame = nullptr;
  CWnd host;
  WinsGrid1 grid;
  CWinsCmdGroup group{"g", 0, WINSGROUP_COMMAND};
};

TEST_F(GridLaunch, DoubleClickLaunchesTheClickedListsCommand) {
  // The same cell gives 33799 further down, so the empty result here comes from the missing
  // document alone.
  EXPECT_TRUE(DoubleClick(1, 1).empty());  // no document
  ASSERT_NE(app->NewDocument(4), nullptr);
  AfxPumpWaitingMessages();
  struct Case {
    int row, col;
    // Whole lists are compared, so a command that arrived twice would fail as well as one that did
    // not arrive.
    std::vector<UINT> got;
  } cases[] = {
      {1, 1, {33799}}, {1, 2, {33800}}, {0, 1, {}},  // the title row
      {2, 1, {}},                                    // command id 0
      {3, 1, {}},                                    // past the list
      {1, 0, {}},                                    // the number column
  };
  for (const Case& c : cases) EXPECT_EQ(DoubleClick(c.row, c.col), c.got) << c.row << "," << c.col;
  // With no group set, the cell that launched 33799 a moment ago has no record to take a command
  // from.
  grid.SetCmdGroup(nullptr);
  EXPECT_TRUE(DoubleClick(1, 1).empty());
}

}  // namespace
