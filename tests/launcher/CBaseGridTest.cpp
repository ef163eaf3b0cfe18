/*
 * Runs CBaseGrid in a live window and checks its clipboard commands, key bindings, answers to
 * parent notifications, wheel scrolling, in-place editing and command enabling. TextGrid supplies
 * the answers the base asks of a derived grid and records the cell texts and commands that come
 * back. The fixture puts letters into a small grid with one fixed row and column; a test then sets
 * the selection, focus and clipboard it needs, runs a command and compares the record or the
 * clipboard's bytes. Keyboard state outlives a single test, so it is reset before and after each
 * one.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "launcher/CBaseGrid.h"
#include "mfc/CCmdUI.h"
#include "platform/mfc/DialogTestSupport.h"
#include "win32/Clipboard.h"
#include "win32/GlobalMemory.h"
#include "win32/InputState.h"
#include "win32/Mbcs.h"

namespace {

// The text and the one zero byte after it.
std::string Z(const std::string& s) { return s + '\0'; }

// A grid that keeps the texts pasted into it and records what the keys ran.
class TextGrid : public CBaseGrid {
 public:
  std::map<std::pair<int, int>, std::string> pasted;
  std::vector<std::string> ran;
  int refuseAt = -1;  // CanPasteAt answers 0 at this anchor (by order)
  // Runs on over every paste of a test, so it has to go back to 0 before refuseAt is given a
  // meaning.
  int anchorsSeen = 0;
  // With one fixed row, 3 data rows are grid rows 1 to 3; rows 4 to 7 exist but hold no data.
  int dataRows = 3;
  BOOL SetCellText(const CBgvCell& c, LPCTSTR t) override {
    pasted[{c.row, c.col}] = t;
    return TRUE;
  }
  BOOL CanPasteAt(const CBgvCell&, int, int) override { return anchorsSeen++ != refuseAt; }
  int GetDataRowCount() override { return dataRows; }
  // The offset keeps a column number from being mistaken for its position: position 2 is number
  // 12.
  int GetColumnNo(int pos) override { return pos + 10; }
  void SortByColumn(int no, BOOL asc) override {
    ran.push_back("Sort " + std::to_string(no) + (asc ? " up" : " down"));
  }
  // The comma operator records the name first and then returns the base's own result, so the real
  // command still runs and a refused one is recorded too.
  BOOL Copy() override { return ran.push_back("Copy"), CBaseGrid::Copy(); }
  BOOL Paste() override { return ran.push_back("Paste"), CBaseGrid::Paste(); }
  BOOL Cut() override { return ran.push_back("Cut"), CBaseGrid::Cut(); }
  BOOL Clear() override { return ran.push_back("Clear"), CBaseGrid::Clear(); }
};

class BaseGrid : public dlgtest::WindowTest {
 protected:
  void SetUp() override {
    dlgtest::WindowTest::SetUp();
    svy::ResetKeyboard();
    ASSERT_TRUE(parent.CreateEx(0, "Static", "grids", WS_POPUP | WS_VISIBLE, 0, 0, 500, 400, nullptr, nullptr));
    ASSERT_TRUE(grid.Create(WS_VISIBLE, CRect(0, 0, 400, 300), &parent, 603));
    grid.SetDefCellHeight(20);
    // Both counts include the fixed ones: 5 columns and 8 rows leave columns 1 to 4 and rows 1 to
    // 7 for ordinary cells.
    grid.SetColumnCount(5);
    grid.SetRowCount(8);
    grid.SetFixedRowCount(1);
    grid.SetFixedColumnCount(1);
    for (int c = 0; c < 5; ++c) grid.SetColumnWidth(c, 60);
    const char* t[2][3] = {{"a", "b", "c"}, {"d", "e", "f"}};
    for (int r = 0; r < 2; ++r)
      for (int c = 0; c < 3; ++c) grid.SetItemText(1 + r, 1 + c, t[r][c]);
  }
  void TearDown() override {
    // A test that stops at a failed assertion still gets here, so a key it held down does not
    // reach the next test.
    svy::ResetKeyboard();
    grid.DestroyWindow();
    parent.DestroyWindow();
    dlgtest::WindowTest::TearDown();
  }
  // Returns the whole memory block by its size, not just the text up to the zero byte, so surplus
  // or missing bytes at the end show up in a comparison. A clipboard that cannot be opened or has
  // no text gives an empty string.
  static std::string ClipBlock() {
    std::string out;
    if (!OpenClipboard(nullptr)) return out;
    if (HGLOBAL h = GetClipboardData(CF_TEXT)) {
      const char* p = (const char*)GlobalLock(h);
      out.assign(p, GlobalSize(h));
      GlobalUnlock(h);
    }
    CloseClipboard();
    return out;
  }
  CWnd parent;
  TextGrid grid;
};

// A hidden middle column loses its text and its tab, while a hidden last one leaves the tab before
// it. In a merged area each cell gives the top left text, so b, d and e come out as a.
TEST_F(BaseGrid, CopyPutsTabSeparatedRowsAndOneZeroByte) {
  struct Case {
    const char* what;
    int hiddenCol;
    bool merge;
    std::string bytes;
  } cases[] = {
      {"middle column hidden", 2, false, Z("a\tc\nd\tf")},
      {"last column hidden", 3, false, Z("a\tb\t\nd\te\t")},
      {"merged cell", -1, true, Z("a\ta\tc\na\ta\tf")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Widths are set anew for each case because the grid is kept between them; -1 matches no
    // column, so the merged case shows all of them.
    for (int col = 1; col < 5; ++col) grid.SetColumnWidth(col, col == c.hiddenCol ? 0 : 60);
    if (c.merge) grid.MergeCells(CBgvRange(1, 1, 2, 2));
    grid.SetSelectingRange(CBgvRange(1, 1, 2, 3));
    ASSERT_TRUE(grid.Copy());
    EXPECT_EQ(ClipBlock(), c.bytes);  // the block is exactly the text and its zero byte
    if (c.merge) grid.UnMergeCells(CBgvCell(1, 1));
  }
}

TEST_F(BaseGrid, CopyWithoutOneRangeTellsTheUserAndLeavesTheClipboard) {
  ASSERT_TRUE(svy::SetClipboardText("kept"));
  grid.SetFocus();
  for (int ranges : {0, 2}) {
    grid.ClearSelectedRanges();
    if (ranges == 2) {
      grid.AddSelectedRange(CBgvRange(1, 1, 1, 1));
      grid.AddSelectedRange(CBgvRange(3, 3, 3, 3));
    }
    svy::ClearShownLog();
    EXPECT_FALSE(grid.Copy());
    auto log = svy::ShownLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].text, SJIS("コピーできません。\n連続する選択範囲を指定指定して下さい。"));
    EXPECT_EQ(log[0].type, (UINT)MB_OK);
    EXPECT_EQ(::GetFocus(), grid.GetSafeHwnd());
    EXPECT_EQ(ClipBlock(), std::string("kept\0", 5));
  }
}

// The shape of the text picks the target. One field fills each selected cell, one line is repeated
// for each selected row from the selection's left column, and text with a line feed goes once to
// the focus cell, whatever is selected. Fields past column 4 are dropped and Paste still succeeds.
TEST_F(BaseGrid, PasteOffersTrimmedFieldsToTheAnchorsCells) {
  struct Case {
    const char* what;
    std::string clip;
    CBgvRange sel;
    CBgvCell focus;
    std::map<std::pair<int, int>, std::string> want;
  } cases[] = {
      {"one field onto a 3 x 2 range",
       "x",
       {1, 1, 3, 2},
       {1, 1},
       {{{1, 1}, "x"}, {{1, 2}, "x"}, {{2, 1}, "x"}, {{2, 2}, "x"}, {{3, 1}, "x"}, {{3, 2}, "x"}}},
      {"one line of two fields onto three rows",
       "p\tq",
       {2, 2, 4, 2},
       {2, 2},
       {{{2, 2}, "p"}, {{2, 3}, "q"}, {{3, 2}, "p"}, {{3, 3}, "q"}, {{4, 2}, "p"}, {{4, 3}, "q"}}},
      {"a field and a line feed: the focus cell", "z\n", {1, 1, 3, 3}, {2, 3}, {{{2, 3}, "z"}}},
      {"a comma separates", "1,2", {1, 1, 1, 1}, {1, 1}, {{{1, 1}, "1"}, {{1, 2}, "2"}}},
      {"CRLF leaves no CR, spaces trimmed",
       " a \r\nb\r\n",
       {1, 1, 1, 1},
       {5, 1},
       {{{5, 1}, "a"}, {{6, 1}, "b"}}},  // the empty last line has no field
      {"fields outside are dropped", "1\t2\t3", {1, 3, 1, 3}, {1, 3}, {{{1, 3}, "1"}, {{1, 4}, "2"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    grid.pasted.clear();
    ASSERT_TRUE(svy::SetClipboardText(c.clip));
    // Focus and selection are set apart because they can differ: in the CRLF case the focus is at
    // row 5 and the selection at row 1, and the text lands at row 5.
    grid.SetFocusCell(c.focus);
    grid.SetSelectingRange(c.sel);
    EXPECT_TRUE(grid.Paste());
    EXPECT_EQ(grid.pasted, c.want);
  }
}

TEST_F(BaseGrid, PasteSkipsHiddenRowsAndColumnsAndStopsWhereRefused) {
  // A hidden row or column uses up no field: the 2 x 2 text from cell (1, 1) lands in rows 1 and 3
  // and columns 1 and 3.
  grid.SetRowHeight(2, 0);
  grid.SetColumnWidth(2, 0);
  ASSERT_TRUE(svy::SetClipboardText("a\tb\nc\td"));
  grid.SetFocusCell(CBgvCell(1, 1));
  grid.SetSelectingRange(CBgvRange(1, 1, 1, 1));
  EXPECT_TRUE(grid.Paste());
  EXPECT_EQ(grid.pasted,
            (std::map<std::pair<int, int>, std::string>{{{1, 1}, "a"}, {{1, 3}, "b"}, {{3, 1}, "c"}, {{3, 3}, "d"}}));
  // refused at the second anchor: 0, the first stays
  grid.pasted.clear();
  // Row 2 is shown again so that the two selected rows give two anchors, numbered 0 and 1;
  // refusing 1 lets the first cell be written.
  grid.SetRowHeight(2, 20);
  grid.refuseAt = 1;
  grid.anchorsSeen = 0;
  ASSERT_TRUE(svy::SetClipboardText("v"));
  grid.SetSelectingRange(CBgvRange(1, 1, 2, 1));
  EXPECT_FALSE(grid.Paste());
  EXPECT_EQ(grid.pasted, (std::map<std::pair<int, int>, std::string>{{{1, 1}, "v"}}));
}

TEST_F(BaseGrid, PasteOfABlockWithoutAZeroByteEndsAtTheBlock) {
  // Exactly three bytes with no terminator, so the reader has to stop at the block's size instead
  // of searching for a zero.
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 3);
  memcpy(GlobalLock(h), "abc", 3);
  GlobalUnlock(h);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  SetClipboardData(CF_TEXT, h);
  CloseClipboard();
  grid.SetFocusCell(CBgvCell(1, 1));
  grid.SetSelectingRange(CBgvRange(1, 1, 1, 1));
  EXPECT_TRUE(grid.Paste());
  EXPECT_EQ(grid.pasted, (std::map<std::pair<int, int>, std::string>{{{1, 1}, "abc"}}));
}

TEST_F(BaseGrid, KeysRunTheirCommands) {
  struct Case {
    UINT key;
    bool ctrl, shift, alt;
    const char* ran;  // "" for the grid control's own handling
  } cases[] = {
      {VK_INSERT, true, false, false, "Copy"},
      {VK_INSERT, false, true, false, "Paste"},
      {VK_INSERT, false, false, false, ""},
      {VK_DELETE, false, true, false, "Cut"},
      {VK_DELETE, false, false, false, "Clear"},
      {'C', true, false, false, "Copy"},
      {'V', true, false, false, "Paste"},
      {'X', true, false, false, "Cut"},
      {'C', false, false, false, ""},
      {'C', true, false, true, ""},
      {'C', true, true, false, ""},
      {VK_INSERT, true, true, false, ""},
      {VK_DOWN, true, false, false, ""},
  };
  grid.SetSelectingRange(CBgvRange(1, 1, 1, 1));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.key) + (c.ctrl ? " ctrl" : "") + (c.shift ? " shift" : "") + (c.alt ? " alt" : ""));
    grid.ran.clear();
    svy::ResetKeyboard();
    svy::SetKeyDown(VK_CONTROL, c.ctrl);
    svy::SetKeyDown(VK_SHIFT, c.shift);
    svy::SetKeyDown(VK_MENU, c.alt);
    grid.OnKeyDown(c.key, 1, 0);
    std::string ran = grid.ran.empty() ? "" : grid.ran[0];
    EXPECT_EQ(ran, c.ran);
  }
  svy::ResetKeyboard();
  // Ctrl+A selects every non-fixed cell; the Select All command only the data rows
  svy::SetKeyDown(VK_CONTROL, true);
  grid.OnKeyDown('A', 1, 0);
  EXPECT_EQ(grid.GetSelectedRange(0, TRUE), CBgvRange(1, 1, 7, 4));
  svy::ResetKeyboard();
  grid.SendMessage(WM_COMMAND, ID_EDIT_SELECT_ALL);
  EXPECT_EQ(grid.GetSelectedRange(0, TRUE), CBgvRange(1, 1, 3, 4));
}

TEST_F(BaseGrid, RowQueryAndEditKeyAnswers) {
  NMBGVITEM it{};
  it.hdr.hwndFrom = grid.GetSafeHwnd();
  it.hdr.idFrom = 603;
  it.hdr.code = BGVN_ISEMPTYROW;
  for (auto [row, empty] : {std::pair{3, 0}, std::pair{4, 1}, std::pair{7, 1}}) {
    it.row = row;
    // Sent to the parent as a control would do; MFC reflects it to the grid named by hwndFrom,
    // whose answer comes back as the result.
    EXPECT_EQ(parent.SendMessage(WM_NOTIFY, 603, (LPARAM)&it), empty) << row;
  }
  // Tab or Enter in the last row moves on to the next control (wParam 0), and Shift+Tab in row 1
  // to the one before (wParam 1). In the other cases nothing is posted, and the answer is 0 either
  // way.
  struct Case {
    int row;
    bool shift;
    UINT key;
    bool posted;
    WPARAM wParam;
  } cases[] = {
      {7, false, VK_TAB, true, 0},  {7, false, VK_RETURN, true, 0},  {1, true, VK_TAB, true, 1},
      {1, false, VK_TAB, false, 0}, {7, false, VK_ESCAPE, false, 0}, {7, true, VK_TAB, false, 0},
  };
  it.hdr.code = BGVN_EDITKEY;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    MSG m;
    while (::PeekMessage(&m, parent.GetSafeHwnd(), WM_NEXTDLGCTL, WM_NEXTDLGCTL, PM_REMOVE)) {
    }
    svy::SetKeyDown(VK_SHIFT, c.shift);
    it.row = c.row;
    it.key = c.key;
    EXPECT_EQ(parent.SendMessage(WM_NOTIFY, 603, (LPARAM)&it), 0);
    bool posted = ::PeekMessage(&m, parent.GetSafeHwnd(), WM_NEXTDLGCTL, WM_NEXTDLGCTL, PM_REMOVE);
    EXPECT_EQ(posted, c.posted);
    if (posted) {
      EXPECT_EQ(m.wParam, c.wParam);
      EXPECT_EQ(m.lParam, 0);
    }
  }
}

TEST_F(BaseGrid, ASortRequestSortsByTheColumnNumberOfThePosition) {
  NMBGVSORT sort{};
  sort.hdr = {grid.GetSafeHwnd(), 603, BGVN_SORT};
  sort.col = 2;
  sort.ascending = FALSE;
  EXPECT_EQ(parent.SendMessage(WM_NOTIFY, 603, (LPARAM)&sort), 0);
  EXPECT_EQ(grid.ran, (std::vector<std::string>{"Sort 12 down"}));
}

TEST_F(BaseGrid, EachWheelMessageScrollsOneLine) {
  grid.SetRowCount(60);
  for (short delta : {-120, -480}) {
    int top = grid.GetTopLeftCell().row;
    // The cast keeps the sign bits: -120 becomes 0xFF88 in the high word. Four notches in one
    // message (-480) still move a single row.
    grid.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)delta), 0);
    EXPECT_EQ(grid.GetTopLeftCell().row, top + 1) << delta;
  }
  for (short delta : {120, 480}) {
    int top = grid.GetTopLeftCell().row;
    grid.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)delta), 0);
    EXPECT_EQ(grid.GetTopLeftCell().row, top - 1) << delta;
  }
}

TEST_F(BaseGrid, WhileEditingTheEditorTakesTheClipboardCommands) {
  grid.SetColumnAttr(1, BGVCA_TEXT | BGVCA_EDIT);
  ASSERT_TRUE(grid.BeginEdit(CBgvCell(1, 1)));
  CEdit* edit = grid.GetInPlaceEdit();
  ASSERT_NE(edit, nullptr);
  edit->SetWindowText("hello");
  edit->SetSel(1, 3);
  EXPECT_TRUE(grid.CanCopy());
  EXPECT_TRUE(grid.Copy());
  std::string text;
  ASSERT_TRUE(svy::ClipboardText(&text));
  EXPECT_EQ(text, "el");
  edit->SetSel(2, 2);
  EXPECT_FALSE(grid.CanCopy());
  EXPECT_TRUE(grid.CanPaste());
  ASSERT_TRUE(svy::SetClipboardText("ab\r\ncd"));
  EXPECT_TRUE(grid.Paste());  // into the editor, its one line taking the first line
  CString now;
  edit->GetWindowText(now);
  EXPECT_EQ(now.str(), "heabllo");  // at the caret, after "he"
  EXPECT_TRUE(grid.pasted.empty());
  grid.EndEdit(FALSE);
}

TEST_F(BaseGrid, EditCommandsAreEnabledByWhatThereIs) {
  // TRUE has MFC disable a command that has no handler, so enabled means that the grid handled it
  // and allowed it.
  auto enabled = [&](UINT id) {
    CTestCmdUI ui;
    ui.m_nID = id;
    ui.DoUpdate(&grid, TRUE);
    return ui.m_bEnabled != FALSE;
  };
  ASSERT_TRUE(svy::SetClipboardText("x"));
  grid.ClearSelectedRanges();
  for (UINT id : {ID_EDIT_COPY, ID_EDIT_CUT, ID_EDIT_PASTE, ID_EDIT_CLEAR}) EXPECT_FALSE(enabled(id)) << id;
  EXPECT_TRUE(enabled(ID_EDIT_SELECT_ALL));
  grid.SetSelectingRange(CBgvRange(1, 1, 1, 1));
  for (UINT id : {ID_EDIT_COPY, ID_EDIT_CUT, ID_EDIT_PASTE, ID_EDIT_CLEAR}) EXPECT_TRUE(enabled(id)) << id;
  grid.dataRows = 0;
  EXPECT_FALSE(enabled(ID_EDIT_SELECT_ALL));
  // The range is still selected here, so the empty clipboard alone turns Paste off.
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  CloseClipboard();
  EXPECT_FALSE(enabled(ID_EDIT_PASTE));
}

TEST_F(BaseGrid, HomeAndEndGoToTheFirstAndLastEditCell) {
  for (int c = 1; c < 5; ++c) grid.SetColumnAttr(c, BGVCA_TEXT | BGVCA_EDIT);
  grid.SetColumnAttr(4, BGVCA_TEXT);  // the last column is not edited
  grid.dataRows = 7;                  // rows past the data are no edit cells
  grid.SetFocusCell(CBgvCell(3, 2));
  grid.OnKeyDown(VK_END, 1, 0);
  EXPECT_EQ(grid.GetFocusCell(), CBgvCell(7, 3));
  grid.OnKeyDown(VK_HOME, 1, 0);
  EXPECT_EQ(grid.GetFocusCell(), CBgvCell(1, 1));
  // with Shift the grid control's own handling: the selection widens to the row's end
  svy::SetKeyDown(VK_SHIFT, true);
  grid.OnKeyDown(VK_END, 1, 0);
  EXPECT_NE(grid.GetFocusCell(), CBgvCell(7, 3));
}

}  // namespace
