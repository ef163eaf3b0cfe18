// The document grid over a test cabinet: texts, sorting, the menu by group kind and the
// actions started from it.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "framelib/CVApp.h"
#include "framelib/TrelkSysData.h"
#include "launcher/CVSvyWinsDlg.h"
#include "launcher/CWinsCmdGroup.h"
#include "launcher/DocInfoEx.h"
#include "launcher/WinsGrid3.h"
#include "launcher/WinsStartup.h"
#include "ole/COleDateTime.h"
#include "platform/framelib/FrameTestUtil.h"
#include "platform/mfc/DialogTestSupport.h"
#include "suite/PelorinDocExDLL.h"
#include "win32/Mbcs.h"
#include "win32/Responder.h"

namespace {

// Dialog template compiled into the test module: SetUp creates it by its id 7303 and then takes
// over control 605 as the grid.
const char* kResources = R"(
DIALOG 7303, 0, 0, 300, 200
STYLE WS_CHILD | WS_VISIBLE
FONT 9, "ＭＳ Ｐゴシック"
BEGIN
  CONTROL "", 605, "BcxGridView", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 290, 190
END
)";

// Answers each message box with Cancel, so the delete command can be driven as far as its prompts
// without a document being removed.
class Boxes : public svy::Responder {
 public:
  int OnMessageBox(const svy::UiMessageBox&) override { return IDCANCEL; }
};

class DocGrid : public svytest::FrameFolders {
 protected:
  void SetUp() override {
    FrameFolders::SetUp();
    app = std::make_unique<CVApp>("svytest");
    app->SetCurCabinetNo(1);
    ASSERT_TRUE(app->OpenBinder(binder.c_str(), 3, new TrelkSysData));
    PelorinDocExDLL dll(1);
    ASSERT_FALSE(dll.IsError());
    // Added as b, c, a, which is neither ascending nor descending, so a sort in either direction
    // has to move rows. Only c.txt gets state 0 instead of DOCSTATE_READY; the delete test relies
    // on it being refused.
    for (const char* n : {"b.txt", "c.txt", "a.txt"}) {
      std::ofstream(tmp.Os(n)) << n;
      ASSERT_NE(dll.GetTable()->AddDoc(tmp.Mod(n).c_str(), n, n[0] == 'c' ? 0 : DOCSTATE_READY), 0u);
    }
    module = std::make_unique<dlgtest::TestModule>("docgrid.dll", kResources);
    ASSERT_TRUE(host.CreateEx(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr, nullptr));
    ASSERT_TRUE(dlg.Create(7303, &host));
    // The control exists only once the dialog is created, and the grid can be set up only after it
    // is attached to that window.
    ASSERT_TRUE(grid.SubclassDlgItem(WINSGRID3_ID, &dlg));
    grid.SetupGrid();
    int n = 0;
    const GCOLINFO* table = GetWinsDocColumns(&n);
    std::vector<GCOLINFO> cols = MakeGridColumns(table, n, 6);
    grid.SetupColumns(cols.data(), n);
    grid.LoadColumnLayout(WINSGRID3_SECTION);
    group.Refresh();
    // The tests index documents 0 to 2 directly, so a short list must stop here.
    ASSERT_EQ(group.GetDocCount(), 3);
    grid.SetCmdGroup(&group);
  }
  void TearDown() override {
    // The group is declared after the grid and so is destroyed before it; detaching it first
    // leaves the grid no pointer to a dead group.
    grid.SetCmdGroup(nullptr);
    dlg.DestroyWindow();
    host.DestroyWindow();
    module.reset();
    app.reset();
    FrameFolders::TearDown();
  }
  // Row 0 is the heading, so document i stands in row i + 1. The column is given by its number and
  // translated to its current position.
  std::string Text(int row, int colNo) { return (const char*)grid.GetDisplayText(row, grid.GetColumnPos(colNo)); }
  // Read from the group and not from the cells, which shows that sorting reorders the group's own
  // documents.
  std::vector<std::string> Titles() {
    std::vector<std::string> v;
    for (int i = 0; i < group.GetDocCount(); ++i) v.push_back((const char*)group.GetDocInfo(i)->strTitle);
    return v;
  }

  std::unique_ptr<CVApp> app;
  std::unique_ptr<dlgtest::TestModule> module;
  CWnd host;
  CVSvyWinsDlg dlg;
  WinsGrid3 grid;
  CWinsCmdGroup group{"d", 0, 3};
};

TEST_F(DocGrid, RowsShowTitlesAndDatesAndSortByThem) {
  EXPECT_EQ(Text(0, 1), SJIS("タイトル"));
  EXPECT_EQ(Text(1, 0), " 1");
  EXPECT_EQ(Text(1, 1), "b.txt");
  // Row 2 is document 1. The expected text is formatted with the same %x, so the check does not
  // depend on the locale's date style.
  EXPECT_EQ(Text(2, 2), (const char*)COleDateTime(group.GetDocInfo(1)->varUpdDate).Format("%x"));
  grid.SortByColumn(1, TRUE);
  EXPECT_EQ(Titles(), (std::vector<std::string>{"a.txt", "b.txt", "c.txt"}));
  EXPECT_EQ(group.m_nSortCol, 1);
  grid.SortByColumn(1, FALSE);
  EXPECT_EQ(Titles(), (std::vector<std::string>{"c.txt", "b.txt", "a.txt"}));
  EXPECT_EQ(group.m_dwSortAsc, 0u);
  // dates written year first: a later year sorts after an earlier one whatever the month
  group.GetDocInfo(0)->varUpdDate = COleDateTime(2025, 12, 1, 0, 0, 0);
  // The last sort left c, b, a, so c gets December 2025, b January 2026 and a June 2024. Comparing
  // text that starts with the month would give b, a, c; by date it is a, c, b.
  group.GetDocInfo(1)->varUpdDate = COleDateTime(2026, 1, 1, 0, 0, 0);
  group.GetDocInfo(2)->varUpdDate = COleDateTime(2024, 6, 1, 0, 0, 0);
  grid.SortByColumn(2, TRUE);
  EXPECT_EQ(Titles(), (std::vector<std::string>{"a.txt", "c.txt", "b.txt"}));
}

TEST_F(DocGrid, MenusFollowTheGroupKind) {
  // The zeros stand between groups of commands. Against kind 3, kind 4 lacks 614, kind 8 lacks 614
  // and 624, and kind 9 lacks 613 as well.
  struct Case {
    DWORD kind;
    std::vector<UINT> ids;
  } cases[] = {
      {3, {611, 0, 612, 613, 0, 614, 0, 615, 0, 616, 0, 621, 622, 623, 624}},
      {4, {611, 0, 612, 613, 0, 615, 0, 616, 0, 621, 622, 623, 624}},
      {9, {611, 0, 612, 0, 615, 0, 616, 0, 621, 622, 623}},
      {8, {611, 0, 612, 613, 0, 615, 0, 616, 0, 621, 622, 623}},
  };
  for (const Case& c : cases) {
    // Changing the field is enough, with no new SetCmdGroup, because the items are worked out from
    // the group's kind at each call.
    group.m_dwKind = c.kind;
    std::vector<UINT> ids;
    for (const WinsMenuItem& m : grid.GetMenuItems()) ids.push_back(m.nID);
    EXPECT_EQ(ids, c.ids) << c.kind;
  }
  grid.SetCmdGroup(nullptr);
  EXPECT_TRUE(grid.GetMenuItems().empty());
}

TEST_F(DocGrid, DeleteFromTheMenuLeavesOutDocumentsInWork) {
  Boxes boxes;
  svy::ResponderScope scope(&boxes);
  svy::ClearShownLog();
  grid.SendMessage(WM_COMMAND, 615, 0);  // the first row is selected
  auto shown = svy::ShownLog();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, SJIS("選択中の 1 個の成果を削除します。"));
  // Rows 1 to 3 take in all three documents. c.txt is left out and reported first, then the prompt
  // counts the remaining 3 - 1 = 2. The Cancel given to the first box does not suppress the
  // second.
  grid.SetSelectingRange(CBgvRange(1, 1, 3, 2));
  svy::ClearShownLog();
  grid.SendMessage(WM_COMMAND, 615, 0);
  shown = svy::ShownLog();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, SJIS("選択中の 1 個の成果は作業中または無効のため、削除対象から除外します。"));
  EXPECT_EQ(shown[1].text, SJIS("選択中の 2 個の成果を削除します。"));
  EXPECT_EQ(group.GetDocCount(), 3);  // cancelled
}

}  // namespace
