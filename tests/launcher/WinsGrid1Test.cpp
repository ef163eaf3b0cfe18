/*
 * Checks the launcher's start-up tables and the command grid built from them, without a main frame
 * or a document. A grid control in a test dialog is subclassed, given its columns by Setup and
 * then a group with two command lists. The tests read back widths, column order, row counts, texts
 * and selection. Stored column settings come from the application profile, so a test writes them
 * before it calls Setup. The row and width arithmetic is also checked directly through free
 * functions, with worked numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gdi/WinGdi.h"
#include "launcher/CWinsCmdGroup.h"
#include "launcher/CWinsCmdNote.h"
#include "launcher/CWinsCmdRec.h"
#include "launcher/CWinsCmdTbl.h"
#include "launcher/WinsGrid1.h"
#include "launcher/WinsStartup.h"
#include "mfc/CDialog.h"
#include "mfc/CWinApp.h"
#include "platform/mfc/DialogTestSupport.h"
#include "platform/win32/Win32TestUtil.h"
#include "suite/BcxGridHand.h"

namespace {

// The control's id must equal WINSGRID1_ID and its class must be the grid control's, because SetUp
// subclasses it by that id.
const char* kResources = R"(
DIALOG 7301, 0, 0, 300, 200
STYLE WS_CHILD | WS_VISIBLE
FONT 9, "ＭＳ Ｐゴシック"
BEGIN
  CONTROL "", 603, "BcxGridView", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 266, 150
END
)";

// The command grid on a "BcxGridView" control of a dialog, set up as the launcher does.
class CommandGrid : public dlgtest::WindowTest {
 protected:
  void SetUp() override {
    dlgtest::WindowTest::SetUp();
    ASSERT_TRUE(host.CreateEx(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, nullptr, nullptr));
    ASSERT_TRUE(dlg.Create(7301, &host));
    // Subclassing needs the control to exist, so it follows the creation of the dialog. The
    // columns are left to Setup, which lets a test store profile values first.
    ASSERT_TRUE(grid.SubclassDlgItem(WINSGRID1_ID, &dlg));
    // The lists differ in length on purpose: row 2 has an entry in the first list and none in the
    // second.
    group.AddRec1("A1", 33799);
    group.AddRec1("A2", 0);
    group.AddRec2("B1", 101);
  }
  void TearDown() override {
    // The grid's control is a child of the dialog and goes with it, and the dialog goes before the
    // host that is its parent.
    dlg.DestroyWindow();
    host.DestroyWindow();
    dlgtest::WindowTest::TearDown();
  }
  // The launcher's set-up with the start-up table at this average character width.
  void Setup(int aveCharWidth, const char* section = WINSGRID1_SECTION) {
    // The order matters: the column table has to be in the grid before a stored layout or the
    // table's own widths can be applied to it. A null section takes the second way and reads
    // nothing from the profile.
    grid.SetupGrid();
    int n = 0;
    const GCOLINFO* table = GetWinsCmdColumns(&n);
    std::vector<GCOLINFO> cols = MakeGridColumns(table, n, aveCharWidth);
    grid.SetupColumns(cols.data(), (int)cols.size());
    if (section) grid.LoadColumnLayout(section);
    else grid.ApplyColumns(nullptr);
  }
  // Widths are listed by position on screen, not by column number. The two differ once a stored
  // order has been taken.
  std::vector<int> Widths() {
    std::vector<int> w;
    for (int pos = 0; pos < grid.GetColumnCount(); ++pos) w.push_back(grid.GetColumnWidth(pos));
    return w;
  }

  svytest::TempFolder tmp;
  CWinApp app{"Tamrel"};
  // Holds the dialog template and is constructed with the fixture, so the template can be found
  // when SetUp creates the dialog.
  dlgtest::TestModule module{"grids.dll", kResources};
  CWnd host;
  CDialog dlg;
  WinsGrid1 grid;
  CWinsCmdGroup group{"g", 0, WINSGROUP_COMMAND};
};

TEST(WinsStartup, ClassesAreRegisteredInOrderWithSchemaOne) {
  int n = 0;
  // The lookup by name must give back the very same class object, which shows that the class is
  // registered and not merely listed.
  const CRuntimeClass* const* classes = GetWinsStartupClasses(&n);
  std::vector<std::string> names;
  for (int i = 0; i < n; ++i) {
    names.push_back(classes[i]->m_lpszClassName);
    EXPECT_EQ(classes[i]->m_wSchema, 1u) << names.back();
    EXPECT_EQ(CRuntimeClass::FromName(classes[i]->m_lpszClassName), classes[i]) << names.back();
  }
  EXPECT_EQ(names, (std::vector<std::string>{"CWinsCmdGroup", "CWinsCmdNote", "CWinsCmdRec", "CWinsCmdTbl"}));
  EXPECT_STREQ(RUNTIME_CLASS(CBaseGrid)->m_lpszClassName, "CBaseGrid");
  // Without a creation function the class has run-time type information but cannot be created from
  // its name.
  EXPECT_EQ(RUNTIME_CLASS(CBaseGrid)->m_pfnCreateObject, nullptr);
  EXPECT_EQ(RUNTIME_CLASS(CBaseGrid)->m_pBaseClass, RUNTIME_CLASS(CBcxGridCtrl));
  // The value that stands for "none" is a typed integer zero, not an empty variant.
  const COleVariant& none = GetWinsNoValue();
  EXPECT_EQ(none.vt, VT_I4);
  EXPECT_EQ(none.lVal, 0);
}

TEST(WinsStartup, ColumnTablesHoldTheirRows) {
  struct Row {
    const char* title;
    DWORD attr;
    int width;
    DWORD flags;
  };
  const std::vector<Row> cmd = {
      {"", 0x20000011, 5, 2}, {"プログラム名", 0x20001, 30, 1}, {"プログラム名", 0x20001, 30, 1}};
  // Width is in characters and becomes pixels only in MakeGridColumns, so these numbers do not
  // depend on a font.
  const std::vector<Row> part = {{"", 0x11, 5, 1},
                                 {"No", 0x20021, 8, 1},
                                 {"パート名", 0x20001, 16, 1},
                                 {"プログラム名", 0x20001, 16, 1},
                                 {"更新日", 0x20001, 15, 1}};
  const std::vector<Row> doc = {{"", 0x11, 5, 2}, {"タイトル", 0x20001, 45, 1}, {"更新日", 0x20001, 15, 1}};
  struct Table {
    const GCOLINFO* (*get)(int*);
    const std::vector<Row>* want;
  } tables[] = {{GetWinsCmdColumns, &cmd}, {GetWinsPartColumns, &part}, {GetWinsDocColumns, &doc}};
  for (const Table& t : tables) {
    int n = 0;
    const GCOLINFO* cols = t.get(&n);
    ASSERT_EQ(n, (int)t.want->size());
    for (int i = 0; i < n; ++i) {
      SCOPED_TRACE(i);
      const Row& r = (*t.want)[i];
      // The tables hold their titles in code page 932 while the expected texts here are UTF-8, so
      // the expected side is converted first.
      EXPECT_EQ(cols[i].strTitle.str(), svy::Utf8ToCp932(r.title));
      EXPECT_EQ(cols[i].dwAttr, r.attr);
      EXPECT_EQ(cols[i].nWidth, r.width);
      EXPECT_EQ(cols[i].dwFlags, r.flags);
    }
  }
}

TEST_F(CommandGrid, StartUpWidthsAreCharacterWidths) {
  Setup(7);  // nothing stored
  // 5 * 7 = 35 for the number column and 30 * 7 = 210 for the two lists.
  EXPECT_EQ(Widths(), (std::vector<int>{35, 210, 210}));
  // The value is stored after the set-up and the columns are then applied without a section, so 99
  // must not show up.
  ASSERT_TRUE(app.WriteProfileInt(WINSGRID1_SECTION, "Column#1", 99));
  grid.ApplyColumns(nullptr);  // no section: the table's widths
  EXPECT_EQ(Widths(), (std::vector<int>{35, 210, 210}));
  // A null count pointer is accepted by the table function. The grid adds the 0x2000 bit to each
  // attribute it was given, so 0x20001 reads back as 0x22001.
  for (int pos = 0; pos < 3; ++pos) EXPECT_EQ(grid.GetColumnAttr(pos), GetWinsCmdColumns(nullptr)[pos].dwAttr | 0x2000);
  EXPECT_EQ(grid.GetFixedRowCount(), 1);
  EXPECT_EQ(grid.GetFixedColumnCount(), 1);
}

// A stored order may leave columns out, as "0,2" does, but it has to name column 0. A repeated
// number, a number past the table, a sign, a letter, a hexadecimal form, an empty text or a
// trailing comma discards the whole text, and the table's order 0, 1, 2 is used. Nothing is
// repaired in part.
TEST_F(CommandGrid, StoredColumnOrderIsTakenOnlyWhenSound) {
  struct Case {
    const char* text;
    std::vector<int> order;
  } cases[] = {
      {"2,0,1", {2, 0, 1}}, {"0,2", {0, 2}},      {"1,2", {0, 1, 2}},     {"0,0,1", {0, 1, 2}}, {"0,1,7", {0, 1, 2}},
      {"-1", {0, 1, 2}},    {"2,x,1", {0, 1, 2}}, {"2,0x1,1", {0, 1, 2}}, {"", {0, 1, 2}},      {"0,1,2,", {0, 1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The text has to be stored before Setup, which reads it while loading the layout.
    ASSERT_TRUE(app.WriteProfileString(WINSGRID1_SECTION, "ColumnOrder", c.text));
    Setup(7);
    EXPECT_EQ(grid.GetColumnOrder(), c.order);
    EXPECT_EQ(grid.GetColumnCount(), (int)c.order.size());
    // Positions just outside the row of columns, at either end, answer -1 and do not wrap or
    // clamp.
    EXPECT_EQ(grid.GetColumnNo((int)c.order.size()), -1);
    EXPECT_EQ(grid.GetColumnNo(-1), -1);
    // Looking up the position of the last column's number must lead back to the last position,
    // also when a column was left out.
    EXPECT_EQ(grid.GetColumnPos(c.order.back()), (int)c.order.size() - 1);
  }
}

TEST_F(CommandGrid, StoredWidthsApplyByColumnNumberWithinBounds) {
  // The order puts column 2 first, so its stored 123 must appear at position 0. That tells a key
  // by column number from a key by position.
  ASSERT_TRUE(app.WriteProfileString(WINSGRID1_SECTION, "ColumnOrder", "2,0,1"));
  ASSERT_TRUE(app.WriteProfileInt(WINSGRID1_SECTION, "Column#2", 123));
  // Both -3 and 5000 are refused, and each column falls back alone: column 0 to 5 * 7 = 35 and
  // column 1 to 30 * 7 = 210.
  ASSERT_TRUE(app.WriteProfileInt(WINSGRID1_SECTION, "Column#0", -3));
  ASSERT_TRUE(app.WriteProfileInt(WINSGRID1_SECTION, "Column#1", 5000));
  Setup(7);
  EXPECT_EQ(Widths(), (std::vector<int>{123, 35, 210}));  // out of bounds: the table's width
}

// The first argument is the title row. The count is that row plus whole blocks, with one more
// block as soon as title and data fill the last: 1 + 98 = 99 stays within one block of 100 and
// gives 101, while 1 + 99 = 100 fills it and gives 201. At least one empty row therefore follows
// the data.
TEST_F(CommandGrid, RowsGrowInWholeBlocks) {
  struct Case {
    int data, block, rows;
  } cases[] = {
      {0, 100, 101},   {98, 100, 101}, {99, 100, 201}, {198, 100, 201},
      {199, 100, 301}, {50, 60, 61},   {58, 60, 61},   {59, 60, 121},
  };
  for (const Case& c : cases) EXPECT_EQ(WinsGridRowCount(1, c.data, c.block), c.rows) << c.data << "/" << c.block;
  Setup(7);
  grid.SetCmdGroup(&group);
  EXPECT_EQ(grid.GetRowCount(), 61);
  // The group's longer list has two entries, yet the grid keeps fifty data rows. With blocks of 60
  // that makes 61 rows.
  EXPECT_EQ(grid.GetDataRowCount(), 50);
  EXPECT_EQ(grid.GetFocusCell(), CBgvCell(1, 1));
  // the base's row query: rows past the fifty are empty
  NMBGVITEM it{};
  // The query goes to the dialog because a control notifies its parent. The answer 0 means the row
  // is in use and 1 means it is empty, with the border between rows 50 and 51.
  it.hdr = {grid.GetSafeHwnd(), WINSGRID1_ID, BGVN_ISEMPTYROW};
  it.row = 50;
  EXPECT_EQ(dlg.SendMessage(WM_NOTIFY, WINSGRID1_ID, (LPARAM)&it), 0);
  it.row = 51;
  EXPECT_EQ(dlg.SendMessage(WM_NOTIFY, WINSGRID1_ID, (LPARAM)&it), 1);
  // The command selects up to the last data row, 50, and leaves out the number column. Ctrl+A from
  // the keyboard goes on to row 60.
  grid.SendMessage(WM_COMMAND, ID_EDIT_SELECT_ALL);
  EXPECT_EQ(grid.GetSelectedRange(0, TRUE), CBgvRange(1, 1, 50, 2));
}

TEST_F(CommandGrid, WidthsFitTheWindow) {
  // The widths below are worked out with a scroll bar of 17 and a border of 1. Other metrics would
  // make them wrong, so the test stops here in that case.
  ASSERT_EQ(GetSystemMetrics(SM_CXVSCROLL), 17);
  ASSERT_EQ(GetSystemMetrics(SM_CXBORDER), 1);
  struct Case {
    WinsFit fit;
    int window;
    std::vector<int> before, after;
  } cases[] = {
      {WinsFit::Parts, 700, {1, 1, 1, 1, 1}, {40, 80, 229, 229, 100}},  // H = (683 - 2 - 220) / 2 - 1
      {WinsFit::Parts, 900, {1, 1, 1, 1, 1}, {40, 80, 408, 250, 100}},  // H = 329: 2H - 250 and 250
      {WinsFit::Parts, 700, {1, 1, 1, 1}, {1, 1, 1, 1}},                // too few columns
      {WinsFit::Commands, 700, {35, 1, 1}, {35, 339, 339}},             // (683 - 2) / 2 - 1
      {WinsFit::Commands, 21, {35, 1, 1}, {35, 1, 1}},                  // half of 2 is 0: nothing set
      {WinsFit::Documents, 700, {1, 1, 105}, {40, 534, 105}},           // 683 - 2 - 40 - 105 - 2
      {WinsFit::Documents, 150, {1, 1, 105}, {40, 1, 105}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    // The function gets the width left beside the scroll bar, so 700 goes in as 683. With no room
    // left for them the stretching columns keep their old widths: at 150 the title column stays at
    // 1 while the number column is still set to 40.
    EXPECT_EQ(FitWinsColumnWidths(c.fit, c.window - 17, 1, c.before), c.after);
  }
  Setup(7);
  for (int width : {400, 600}) {
    // Resizing alone refits the columns: 400 gives (400 - 17 - 2) / 2 - 1 = 189 and 600 gives 289.
    // The number column keeps its 35.
    grid.MoveWindow(0, 0, width, 300);
    int half = (width - 17 - 2) / 2 - 1;
    EXPECT_EQ(Widths(), (std::vector<int>{35, half, half})) << width;
  }
}

TEST_F(CommandGrid, CellsShowTitlesNumbersAndBothLists) {
  Setup(7);
  grid.SetCmdGroup(&group);
  UINT format = 0;
  COLORREF color = 0;
  EXPECT_EQ(grid.GetDisplayText(0, 1, &format).str(), SJIS("プログラム名"));
  EXPECT_EQ(format & 0x1000010, 0x1000010u);
  // Row numbers are padded to two places, so 9 becomes " 9" while 60 fills both. Rows run past the
  // data, and a row beyond the end of a list shows an empty text in that list's column.
  struct Case {
    int row, col;
    const char* text;
  } cases[] = {{1, 0, " 1"}, {9, 0, " 9"}, {60, 0, "60"}, {1, 1, "A1"},
               {2, 1, "A2"}, {1, 2, "B1"}, {2, 2, ""},    {3, 1, ""}};
  for (const Case& c : cases) EXPECT_EQ(grid.GetDisplayText(c.row, c.col).str(), c.text) << c.row << "," << c.col;
  grid.GetDisplayText(1, 1, nullptr, &color);
  // This is CLR_DEFAULT: the cell leaves the text colour to the grid.
  EXPECT_EQ(color, 0xFF000000u);
  // Row numbers do not come from the group, so they stay when it is taken away and the command
  // texts go.
  grid.SetCmdGroup(nullptr);
  EXPECT_EQ(grid.GetDisplayText(1, 1).str(), "");
  EXPECT_EQ(grid.GetDisplayText(1, 0).str(), " 1");
}

TEST_F(CommandGrid, TheUsersKeysSelectAllAndLeaveEndToTheGridControl) {
  Setup(7);
  grid.SetCmdGroup(&group);
  // The hand pumps the queue through this callback, so its keystrokes are dispatched before the
  // results are read.
  svy::UserHand hand(dlg.GetSafeHwnd(), [] { AfxPumpWaitingMessages(); });
  ASSERT_TRUE(hand.Focus(WINSGRID1_ID));
  ASSERT_TRUE(hand.Key('A', false, true));
  EXPECT_EQ(grid.GetSelectedRange(0, TRUE), CBgvRange(1, 1, 60, 2));  // every row, also those past the data
  // The click ends the whole-grid selection and puts the focus in column 1, which leaves End a
  // column to move to.
  ASSERT_TRUE(svy::UserClickGridCell(grid.GetSafeHwnd(), 3, 1, 0, svy::ListClick::Single));
  ASSERT_TRUE(hand.Key(VK_END));
  // A default cell means that End did not record an edit position.
  EXPECT_EQ(grid.GetLastEditCell(), CBgvCell());
  EXPECT_EQ(grid.GetFocusCell().row, 3);  // the grid control's End: the row's last cell
  EXPECT_EQ(grid.GetFocusCell().col, 2);
}

TEST_F(CommandGrid, DoubleClickWithoutADocumentLaunchesNothing) {
  Setup(7);
  grid.SetCmdGroup(&group);
  MSG m;
  ASSERT_TRUE(svy::UserClickGridCell(grid.GetSafeHwnd(), 1, 1, 0, svy::ListClick::Double));
  // The queue is looked at without pumping it first, so a command posted by the double-click would
  // still be there. The null window covers the windows of this thread.
  EXPECT_FALSE(::PeekMessage(&m, nullptr, WM_COMMAND, WM_COMMAND, PM_NOREMOVE));
}

}  // namespace
