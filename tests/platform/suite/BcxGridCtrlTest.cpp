#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <vector>

#include "platform/gdi/GdiTestUtil.h"
#include "platform/gdi/PngCompare.h"
#include "platform/mfc/DialogTestSupport.h"
#include "gdi/CGdiObject.h"
#include "suite/BcxGridHand.h"
#include "suite/CBcxGridCtrl.h"
#include "win32/Mbcs.h"

namespace {

// The parent of the grid: keeps every notification's code (and answers the ones a test sets).
class CGridParent : public CWnd {
 public:
  std::vector<UINT> codes;
  std::vector<NMBGVSORT> sorts;
  std::map<UINT, LRESULT> answers;
  BOOL OnNotify(WPARAM w, LPARAM lParam, LRESULT* pResult) override {
    auto* h = (NMHDR*)lParam;
    if (h->code != BGVN_GETDISPINFO && h->code != BGVN_DRAWCELL && h->code != BGVN_FIXEDLOOK &&
        h->code != BGVN_ISEMPTYROW)
      codes.push_back(h->code);
    if (h->code == BGVN_SORT) sorts.push_back(*(NMBGVSORT*)lParam);
    auto a = answers.find(h->code);
    if (a != answers.end()) {
      *pResult = a->second;
      return TRUE;
    }
    // as a dialog does: the grid itself may answer (reflected)
    *pResult = 0;
    CWnd::OnNotify(w, lParam, pResult);
    return TRUE;
  }
  int Count(UINT code) const { return (int)std::count(codes.begin(), codes.end(), code); }
};

class BcxGridTest : public dlgtest::WindowTest {
 protected:
  void SetUp() override {
    dlgtest::WindowTest::SetUp();
    ASSERT_TRUE(parent.CreateEx(0, "Static", "grid", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
    ASSERT_TRUE(grid.Create(WS_VISIBLE, CRect(0, 0, 300, 200), &parent, 603));
    grid.SetDefCellHeight(20);
    grid.SetColumnCount(5);
    grid.SetRowCount(8);
    grid.SetFixedRowCount(1);
    grid.SetFixedColumnCount(1);
    for (int c = 0; c < 5; ++c) grid.SetColumnWidth(c, c == 0 ? 30 : 60);
    for (int c = 1; c < 5; ++c) grid.SetColumnAttr(c, BGVCA_TEXT | BGVCA_EDIT);
  }
  void TearDown() override {
    grid.DestroyWindow();
    parent.DestroyWindow();
    dlgtest::WindowTest::TearDown();
  }
  CGridParent parent;
  CBcxGridCtrl grid;
};

TEST(BcxGridRecords, FieldsKeepTheirOrderAndWidthsAfterTheHeader) {
  const size_t h = sizeof(NMHDR);
  struct Field {
    const char* name;
    size_t offset, size, want;  // want: the offset in the 32-bit record less its 12-byte header
  } fields[] = {
      {"item mask", offsetof(NMBGVITEM, mask), sizeof(UINT), 0x0C - 12},
      {"item row", offsetof(NMBGVITEM, row), sizeof(int), 0x10 - 12},
      {"item column", offsetof(NMBGVITEM, col), sizeof(int), 0x14 - 12},
      {"item format", offsetof(NMBGVITEM, format), sizeof(UINT), 0x18 - 12},
      {"cell row", offsetof(NMBGVCELL, row), sizeof(int), 0x0C - 12},
      {"cell column", offsetof(NMBGVCELL, col), sizeof(int), 0x10 - 12},
      {"sort column", offsetof(NMBGVSORT, col), sizeof(int), 0x0C - 12},
      {"sort ascending", offsetof(NMBGVSORT, ascending), sizeof(BOOL), 0x10 - 12},
  };
  for (const Field& f : fields) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(f.offset - h, f.want);
    EXPECT_EQ(f.size, 4u);
  }
  // the text is a string object at 0x24 in the 32-bit record; what follows keeps its order
  EXPECT_EQ(offsetof(NMBGVITEM, strText) - h, (size_t)(0x24 - 12));
  EXPECT_LT(offsetof(NMBGVITEM, strText), offsetof(NMBGVITEM, color));
  EXPECT_EQ(offsetof(NMBGVITEM, bkColor) - offsetof(NMBGVITEM, color), 4u);
  EXPECT_EQ(offsetof(NMBGVITEM, key) - offsetof(NMBGVITEM, bkColor), 4u);
  EXPECT_EQ(sizeof(COLORREF), 4u);
}

TEST_F(BcxGridTest, HiddenColumnsAndRowsAreSkipped) {
  grid.SetColumnWidth(2, 0);
  grid.SetRowHeight(3, 0);
  struct Case {
    CBgvCell from;
    UINT flags;
    bool next;
    CBgvCell want;
  } cases[] = {
      {{1, 1}, BGVFI_EDITABLE | BGVFI_WRAP, true, {1, 3}},     // over the hidden column
      {{2, 4}, BGVFI_EDITABLE | BGVFI_WRAP, true, {4, 1}},     // over the hidden row, into the next shown one
      {{4, 1}, BGVFI_EDITABLE | BGVFI_WRAP, false, {2, 4}},    // back the same way
      {{1, 4}, BGVFI_EDITABLE, true, {-1, -1}},                // without wrapping: stays in the row
      {{1, 1}, BGVFI_EDITABLE | BGVFI_WRAP, false, {-1, -1}},  // nothing before the first data cell
      {{7, 4}, BGVFI_EDITABLE | BGVFI_WRAP, true, {-1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from.row) + "," + std::to_string(c.from.col));
    CBgvCell got = c.next ? grid.FindNextItem(c.from, c.flags) : grid.FindPrevItem(c.from, c.flags);
    EXPECT_EQ(got, c.want);
  }
  EXPECT_EQ(grid.FindFirstItem(0), CBgvCell(1, 1));
  EXPECT_FALSE(grid.IsCellVisible(1, 2));
  EXPECT_FALSE(grid.IsEditable(CBgvCell(3, 1)));
  // the hidden column takes no room: a click at x = 95 (column 1 ends at 90) hits column 3
  EXPECT_EQ(grid.HitTest(CPoint(95, 25)), CBgvCell(1, 3));
  EXPECT_EQ(grid.HitTest(CPoint(95, 65)), CBgvCell(4, 3));
  // read-only and fixed cells are never edit items
  grid.SetColumnAttr(3, BGVCA_TEXT | BGVCA_EDIT | BGVCA_READONLY);
  EXPECT_EQ(grid.FindNextItem(CBgvCell(1, 1), BGVFI_EDITABLE | BGVFI_WRAP), CBgvCell(1, 4));
  EXPECT_EQ(grid.FindNextItem(CBgvCell(1, 1), BGVFI_WRAP), CBgvCell(1, 3));
  EXPECT_FALSE(grid.IsEditable(CBgvCell(0, 1)));
}

TEST_F(BcxGridTest, MergedCellsStandForTheirTopLeftCell) {
  ASSERT_TRUE(grid.MergeCells(CBgvRange(3, 3, 2, 2)));   // given backwards
  EXPECT_FALSE(grid.MergeCells(CBgvRange(3, 3, 4, 4)));  // overlaps
  EXPECT_FALSE(grid.MergeCells(CBgvRange(0, 1, 1, 1)));  // title and data cells do not mix
  struct Case {
    CBgvCell cell;
    CBgvRange range;
    CBgvCell item;
  } cases[] = {
      {{2, 2}, {2, 2, 3, 3}, {2, 2}},
      {{3, 3}, {2, 2, 3, 3}, {2, 2}},
      {{2, 3}, {2, 2, 3, 3}, {2, 2}},
      {{4, 4}, {4, 4, 4, 4}, {4, 4}},
      {{9, 1}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.cell.row) + "," + std::to_string(c.cell.col));
    EXPECT_EQ(grid.CellToRange(c.cell), c.range);
    EXPECT_EQ(grid.CellToItem(c.cell), c.item);
  }
  // the members of a merge other than its top-left cell are no items
  EXPECT_EQ(grid.FindNextItem(CBgvCell(2, 2), BGVFI_EDITABLE), CBgvCell(2, 4));
  CRect r;
  ASSERT_TRUE(grid.GetCellRect(CBgvCell(3, 3), &r));
  EXPECT_EQ(r, CRect(90, 40, 210, 80));
}

TEST_F(BcxGridTest, SelectedRangesComeBackNormalisedAndCounted) {
  grid.MergeCells(CBgvRange(5, 3, 6, 4));
  grid.SetSelectingRange(CBgvRange(3, 2, 1, 1));  // made from the bottom right
  grid.AddSelectedRange(CBgvRange(2, 2, 2, 2));   // inside the first
  grid.AddSelectedRange(CBgvRange(5, 2, 5, 3));   // touches the merge
  EXPECT_EQ(grid.GetSelectedRangeCount(FALSE), 3);
  EXPECT_EQ(grid.GetSelectedRange(0, FALSE), CBgvRange(3, 2, 1, 1));
  ASSERT_EQ(grid.GetSelectedRangeCount(TRUE), 2);
  EXPECT_EQ(grid.GetSelectedRange(0, TRUE), CBgvRange(1, 1, 3, 2));
  EXPECT_EQ(grid.GetSelectedRange(1, TRUE), CBgvRange(5, 2, 6, 4));
  EXPECT_FALSE(grid.GetSelectedRange(2, TRUE).IsValid());
  EXPECT_TRUE(grid.IsCellSelected(6, 4));
  grid.ClearSelectedRanges();
  EXPECT_EQ(grid.GetSelectedRangeCount(TRUE), 0);
  // Ctrl adds a range in the multiple mode, Shift widens the last one from its anchor
  grid.SetSelectionMode(BGVSM_FULLROW | BGVSM_MULTI);
  ASSERT_TRUE(svy::UserClickGridCell(grid, 2, 2, 0, svy::ListClick::Single));
  ASSERT_TRUE(svy::UserClickGridCell(grid, 4, 1, MK_CONTROL, svy::ListClick::Single));
  ASSERT_TRUE(svy::UserClickGridCell(grid, 6, 3, MK_SHIFT, svy::ListClick::Single));
  ASSERT_EQ(grid.GetSelectedRangeCount(TRUE), 2);
  EXPECT_EQ(grid.GetSelectedRange(0, TRUE), CBgvRange(2, 1, 2, 4));
  EXPECT_EQ(grid.GetSelectedRange(1, TRUE), CBgvRange(4, 1, 6, 4));
  EXPECT_EQ(grid.GetFocusCell(), CBgvCell(5, 3));  // the merge's item
  EXPECT_EQ(parent.Count(BGVN_SELCHANGED), 3);
  EXPECT_EQ(parent.Count(BGVN_CLICK), 3);
}

TEST_F(BcxGridTest, TheInPlaceEditorExistsOnlyWhileEditing) {
  EXPECT_EQ(grid.GetInPlaceEdit(), nullptr);
  ASSERT_TRUE(grid.BeginEdit(CBgvCell(2, 1)));
  ASSERT_NE(grid.GetInPlaceEdit(), nullptr);
  HWND edit = grid.GetInPlaceEdit()->GetSafeHwnd();
  EXPECT_TRUE(::IsWindow(edit));
  EXPECT_EQ(::GetFocus(), edit);
  ::SetWindowText(edit, SJIS("測点"));
  ASSERT_TRUE(grid.EndEdit(TRUE, VK_RETURN));
  EXPECT_EQ(grid.GetInPlaceEdit(), nullptr);
  EXPECT_FALSE(::IsWindow(edit));
  EXPECT_EQ(grid.GetItemText(2, 1).str(), SJIS("測点"));
  EXPECT_EQ(grid.GetFocusCell(), CBgvCell(2, 2));  // Enter goes on to the next edit item
  EXPECT_EQ(parent.Count(BGVN_BEGINEDIT), 1);
  EXPECT_EQ(parent.Count(BGVN_ENDEDIT), 1);
  EXPECT_EQ(parent.Count(BGVN_EDITKEY), 1);

  // by the user: Escape leaves the text, a refused text is not stored
  ASSERT_TRUE(svy::UserEditGridCell(grid, 3, 2, "12", VK_ESCAPE));
  AfxPumpWaitingMessages();
  EXPECT_EQ(grid.GetInPlaceEdit(), nullptr);
  EXPECT_EQ(grid.GetItemText(3, 2).str(), "");
  parent.answers[BGVN_ENDEDIT] = 1;
  ASSERT_TRUE(svy::UserEditGridCell(grid, 3, 2, "12", VK_TAB));
  AfxPumpWaitingMessages();
  EXPECT_EQ(grid.GetItemText(3, 2).str(), "");
  parent.answers.erase(BGVN_ENDEDIT);
  ASSERT_TRUE(svy::UserEditGridCell(grid, 3, 2, "34", VK_TAB));
  AfxPumpWaitingMessages();
  EXPECT_EQ(grid.GetItemText(3, 2).str(), "34");
  // the user goes elsewhere while editing: the text is taken as it stands
  ASSERT_TRUE(grid.BeginEdit(CBgvCell(4, 1)));
  ::SetWindowText(grid.GetInPlaceEdit()->GetSafeHwnd(), "56");
  parent.SetFocus();
  EXPECT_EQ(grid.GetInPlaceEdit(), nullptr);
  EXPECT_EQ(grid.GetItemText(4, 1).str(), "56");
  // a fixed or read-only cell gets no editor; a refused begin neither
  EXPECT_FALSE(grid.BeginEdit(CBgvCell(0, 1)));
  parent.answers[BGVN_BEGINEDIT] = 1;
  EXPECT_FALSE(grid.BeginEdit(CBgvCell(2, 1)));
  EXPECT_EQ(grid.GetInPlaceEdit(), nullptr);
}

// The owner fills a drop-down list and hears the choice.
class CListParent : public CGridParent {
 public:
  BOOL OnNotify(WPARAM w, LPARAM lParam, LRESULT* pResult) override {
    auto* h = (NMHDR*)lParam;
    if (h->code == BGVN_LISTFILL) {
      auto* l = (NMBGVLIST*)lParam;
      l->items->Add(SJIS("境界点"));
      l->items->Add(SJIS("基準点"));
    }
    if (h->code == BGVN_LISTCLOSE) chosen = ((NMBGVLIST*)lParam)->sel;
    return CGridParent::OnNotify(w, lParam, pResult);
  }
  int chosen = -2;
};

TEST_F(BcxGridTest, TheDropDownListExistsOnlyWhileItIsOpen) {
  CListParent owner;
  ASSERT_TRUE(owner.CreateEx(0, "Static", "owner", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
  CBcxGridCtrl g;
  ASSERT_TRUE(g.Create(WS_VISIBLE, CRect(0, 0, 300, 200), &owner, 604));
  g.SetColumnCount(2);
  g.SetRowCount(3);
  g.SetFixedRowCount(1);
  g.SetColumnAttr(1, BGVCA_TEXT | BGVCA_LIST);
  ASSERT_TRUE(g.BeginEdit(CBgvCell(1, 1)));
  ASSERT_NE(g.GetDropDownListBox(), nullptr);
  EXPECT_EQ(g.GetDropDownListBox()->GetCount(), 2);
  EXPECT_EQ(g.GetInPlaceEdit(), nullptr);
  g.ChooseListItem(-1);
  EXPECT_EQ(g.GetDropDownListBox(), nullptr);
  EXPECT_EQ(owner.chosen, -1);
  ASSERT_TRUE(svy::UserChooseGridItem(g, 2, 1, 1));
  EXPECT_EQ(g.GetDropDownListBox(), nullptr);
  EXPECT_EQ(owner.chosen, 1);
  EXPECT_EQ(g.GetItemText(2, 1).str(), SJIS("基準点"));
  g.DestroyWindow();
  owner.DestroyWindow();
}

TEST_F(BcxGridTest, ATitleClickInClickMode2AsksForSorting) {
  struct Case {
    int mode;
    int col;
    int sorts;
  } cases[] = {{BGVFC_SORT, 2, 1}, {BGVFC_NONE, 2, 0}, {BGVFC_SELECT, 2, 0}, {BGVFC_SORT, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    parent.codes.clear();
    parent.sorts.clear();
    grid.SetFixedRowClickMode(c.mode);
    ASSERT_TRUE(svy::UserClickGridCell(grid, 0, c.col, 0, svy::ListClick::Single));
    EXPECT_EQ(parent.Count(BGVN_SORT), c.sorts);
    EXPECT_EQ(parent.Count(BGVN_CLICK), 1);
  }
  // a second click on the same title turns the direction; an answer of 1 keeps the grid's
  grid.SetFixedRowClickMode(BGVFC_SORT);
  parent.sorts.clear();
  svy::UserClickGridCell(grid, 0, 3, 0, svy::ListClick::Single);
  svy::UserClickGridCell(grid, 0, 3, 0, svy::ListClick::Single);
  ASSERT_EQ(parent.sorts.size(), 2u);
  EXPECT_EQ(parent.sorts[0].col, 3);
  EXPECT_TRUE(parent.sorts[0].ascending);
  EXPECT_FALSE(parent.sorts[1].ascending);
  EXPECT_EQ(grid.GetSortColumn(), 3);
  EXPECT_FALSE(grid.IsSortAscending());
  parent.answers[BGVN_SORT] = 1;
  svy::UserClickGridCell(grid, 0, 4, 0, svy::ListClick::Single);
  EXPECT_EQ(grid.GetSortColumn(), 3);
  // a column that takes no sort is refused
  grid.SetColumnAttr(4, BGVCA_TEXT | BGVCA_NOSORT);
  EXPECT_FALSE(grid.SetSortColumn(4));
  EXPECT_FALSE(grid.SetSortColumn(0));
}

TEST_F(BcxGridTest, KeysMoveTheFocusOverHiddenCells) {
  grid.SetColumnWidth(2, 0);
  grid.SetFocusCell(CBgvCell(1, 1));
  struct Case {
    UINT vk;
    CBgvCell want;
  } cases[] = {{VK_RIGHT, {1, 3}}, {VK_DOWN, {2, 3}}, {VK_LEFT, {2, 1}}, {VK_UP, {1, 1}},
               {VK_UP, {1, 1}},    {VK_END, {1, 4}},  {VK_HOME, {1, 1}}};
  for (const Case& c : cases) {
    grid.OnKeyDown(c.vk, 1, 0);
    EXPECT_EQ(grid.GetFocusCell(), c.want) << c.vk;
  }
  EXPECT_GE(parent.Count(BGVN_FOCUSCHANGED), 5);
}

// Texts given on request, a merged cell, a selection and the focus frame.
class CTextParent : public CGridParent {
 public:
  BOOL OnNotify(WPARAM w, LPARAM lParam, LRESULT* pResult) override {
    auto* h = (NMHDR*)lParam;
    if (h->code == BGVN_GETDISPINFO) {
      auto* it = (NMBGVITEM*)lParam;
      if (it->row == 0 && it->col > 0) it->strText.Format(SJIS("列%d"), it->col);
      else if (it->col == 0 && it->row > 0) it->strText.Format("%2d", it->row);
      if (it->row == 2 && it->col == 3) it->color = RGB(200, 0, 0);
    }
    return CGridParent::OnNotify(w, lParam, pResult);
  }
};

TEST_F(BcxGridTest, TheDrawnGridMatchesItsReference) {
  CTextParent owner;
  ASSERT_TRUE(owner.CreateEx(0, "Static", "owner", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
  CBcxGridCtrl g;
  ASSERT_TRUE(g.Create(WS_VISIBLE, CRect(0, 0, 280, 140), &owner, 605));
  CFont font;
  font.CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                  DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, SJIS("ＭＳ ゴシック"));
  g.SetFont(&font);
  g.SetDefCellHeight(20);
  g.SetColumnCount(4);
  g.SetRowCount(7);
  g.SetFixedRowCount(1);
  g.SetFixedColumnCount(1);
  g.SetColumnWidth(0, 40);
  for (int c = 1; c < 4; ++c) {
    g.SetColumnWidth(c, 80);
    g.SetColumnAttr(c, BGVCA_TEXT | BGVCA_EDIT);
  }
  g.SetItemText(1, 1, SJIS("境界点"));
  g.SetItemText(2, 1, SJIS("結合"));
  g.SetItemText(2, 3, "12.500");
  g.SetColumnAttr(3, BGVCA_TEXT | BGVCA_RIGHT | BGVCA_EDIT);
  ASSERT_TRUE(g.MergeCells(CBgvRange(2, 1, 3, 2)));
  g.SetShowSelAlways(TRUE);
  g.SetSelectingRange(CBgvRange(4, 1, 5, 2));
  g.SetFocusCell(CBgvCell(5, 3));
  g.SetFocus();
  const int w = 280, h = 140;
  svytest::TestDC dc(svy::CreateRasterDC(w, h));
  g.DrawGrid(&dc);
  auto dir = svytest::TempDir("grid");
  std::string out = (dir / "grid.png").string();
  ASSERT_TRUE(svy::SavePng(dc, out));
  if (std::getenv("SVY_UPDATE_GDI_REFERENCE")) {
    std::filesystem::copy_file(out, SVY_SOURCE_DIR "/tests/fixtures/gdi/grid.png",
                               std::filesystem::copy_options::overwrite_existing);
    GTEST_SKIP() << "reference written";
  }
  svytest::PngImage want = svytest::LoadPng((svytest::FixtureDir() / "grid.png").string()), got = svytest::LoadPng(out);
  ASSERT_TRUE(want.ok);
  ASSERT_TRUE(got.ok);
  ASSERT_EQ(got.w, want.w);
  ASSERT_EQ(got.h, want.h);
  EXPECT_LE(svytest::DifferingPixels(got, want, 48), w * h / 200);
  // the figures themselves: the title row's face, the selection, the focus frame
  EXPECT_EQ(dc.GetPixel(60, 5), GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(dc.GetPixel(60, 95), GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(dc.GetPixel(201, 110), RGB(0, 0, 0));
  EXPECT_EQ(dc.GetPixel(240, 101), RGB(0, 0, 0));
  std::filesystem::remove_all(dir);
  g.DestroyWindow();
  owner.DestroyWindow();
}

}  // namespace

namespace {

// A grid of the module's kind: it answers its own notifications, reflected by the class
// library, as the launcher's grids do.
class CNumberedGrid : public CBcxGridCtrl {
 public:
  int asked = 0;
  void OnGetDispInfo(NMHDR* h, LRESULT* r) {
    auto* it = (NMBGVITEM*)h;
    ++asked;
    if (it->col == 0 && it->row >= GetFixedRowCount()) it->strText.Format("%2d", it->row);
    if (it->row == 0 && (it->mask & BGVIF_FORMAT)) it->format |= 0x1000010;
    *r = 0;
  }
  void OnEmptyRow(NMHDR* h, LRESULT* r) { *r = ((NMBGVITEM*)h)->row >= 3 ? 1 : 0; }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CNumberedGrid, CBcxGridCtrl)
ON_NOTIFY_REFLECT(BGVN_GETDISPINFO, &CNumberedGrid::OnGetDispInfo)
ON_NOTIFY_REFLECT(BGVN_ISEMPTYROW, &CNumberedGrid::OnEmptyRow)
END_MESSAGE_MAP()

TEST_F(BcxGridTest, AGridAnswersItsOwnNotificationsThroughReflection) {
  CNumberedGrid g;
  ASSERT_TRUE(g.Create(WS_VISIBLE, CRect(0, 0, 300, 200), &parent, 606));
  g.SetColumnCount(3);
  g.SetRowCount(5);
  g.SetFixedRowCount(1);
  g.SetFixedColumnCount(1);
  g.SetColumnAttr(1, BGVCA_TEXT | BGVCA_EDIT);
  EXPECT_EQ(g.GetDisplayText(2, 0).str(), " 2");
  EXPECT_GT(g.asked, 0);
  EXPECT_TRUE(g.IsEditable(CBgvCell(2, 1)));
  EXPECT_FALSE(g.IsEditable(CBgvCell(3, 1)));  // beyond the data
  EXPECT_EQ(g.FindNextItem(CBgvCell(1, 1), BGVFI_EDITABLE | BGVFI_WRAP), CBgvCell(2, 1));
  EXPECT_EQ(g.FindNextItem(CBgvCell(2, 1), BGVFI_EDITABLE | BGVFI_WRAP), CBgvCell());
  g.DestroyWindow();
}

}  // namespace

namespace {

TEST_F(BcxGridTest, ScrollingKeepsTheCellAskedForInView) {
  grid.SetRowCount(100);  // 20 pixels each under a 20-pixel title row: 9 rows fit in 200
  struct Step {
    int scrollCode;  // -1: EnsureVisible(row)
    int row;
    int top;
  } steps[] = {{-1, 50, 42},       {-1, 45, 42},         {-1, 10, 10},   {SB_LINEDOWN, 0, 11}, {SB_LINEUP, 0, 10},
               {SB_BOTTOM, 0, 91}, {SB_LINEDOWN, 0, 91}, {SB_TOP, 0, 1}, {SB_LINEUP, 0, 1}};
  for (const Step& s : steps) {
    if (s.scrollCode < 0) grid.EnsureVisible(CBgvCell(s.row, 1));
    else grid.OnVScroll((UINT)s.scrollCode, 0, nullptr);
    EXPECT_EQ(grid.GetTopLeftCell().row, s.top) << s.scrollCode << " " << s.row;
    // the window's bar shows the scrolled rows: 99 of them, 9 a page, the first shown
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL;
    ASSERT_TRUE(::GetScrollInfo(grid.m_hWnd, SB_VERT, &si));
    EXPECT_EQ(si.nMax, 98);
    EXPECT_EQ(si.nPage, 9u);
    EXPECT_EQ(si.nPos, s.top - 1);
  }
  // the thumb dragged to a position shows that row first
  grid.OnVScroll(SB_THUMBTRACK, 30, nullptr);
  EXPECT_EQ(grid.GetTopLeftCell().row, 31);
  EXPECT_EQ(::GetScrollPos(grid.m_hWnd, SB_VERT), 30);
  // a click scrolls a cell below the window into view first
  ASSERT_TRUE(svy::UserClickGridCell(grid, 60, 2, 0, svy::ListClick::Single));
  EXPECT_EQ(grid.GetFocusCell(), CBgvCell(60, 2));
  EXPECT_EQ(grid.GetTopLeftCell().row, 52);
}

}  // namespace

namespace {

TEST_F(BcxGridTest, ColumnsAreRebuiltFromNothingInTheLauncherOrder) {
  // delete all columns, fixed counts first, then the column count
  ASSERT_TRUE(grid.DeleteAllColumns());
  EXPECT_EQ(grid.GetFixedColumnCount(), 0);
  ASSERT_TRUE(grid.SetFixedColumnCount(1));
  ASSERT_TRUE(grid.SetFixedRowCount(1));
  EXPECT_EQ(grid.GetColumnCount(), 1);
  ASSERT_TRUE(grid.SetColumnCount(3));
  EXPECT_EQ(grid.GetFixedColumnCount(), 1);
  EXPECT_EQ(grid.GetFixedRowCount(), 1);
  for (int c = 0; c < 3; ++c) {
    EXPECT_TRUE(grid.SetColumnAttr(c, 0x20001 | 0x2000));
    EXPECT_TRUE(grid.SetColumnForeColor(c, 0xFFFFFFFF));
  }
  EXPECT_EQ(grid.GetColumnAttr(2), 0x22001u);
  EXPECT_FALSE(grid.SetColumnAttr(3, 0));
  EXPECT_FALSE(grid.IsEditable(CBgvCell(1, 1)));  // read-only
  EXPECT_FALSE(grid.SetFixedRowCount(-1));
}

}  // namespace

namespace {

TEST_F(BcxGridTest, TheWindowTakesWholeRowsWhenItAdjustsItsSize) {
  struct Case {
    int rows, height, want;  // want: the client height after
  } cases[] = {{12, 20, 200}, {12, 30, 180}, {3, 20, 60}};
  for (const Case& c : cases) {
    grid.SetWindowPos(nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER);
    grid.SetRowCount(c.rows);
    grid.SetDefCellHeight(c.height);
    grid.AdjustWindowSize();
    CRect r;
    grid.GetClientRect(&r);
    EXPECT_EQ(r.Height(), c.want) << c.rows << " " << c.height;
  }
}

}  // namespace
