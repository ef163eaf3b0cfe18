/*
 * Turns keys, menu commands and grid notifications into edits of the selected cells, with plain
 * clipboard text as the exchange format. While a cell's in-place editor is open, Cut, Copy, Paste
 * and Clear go to that edit control; otherwise they work on the grid's selection. Text leaves
 * through GetCellText and enters through SetCellText, both virtual like the data row count and the
 * column mapping, so the base class alone stores nothing and reports no data rows. Paste measures
 * the text and fixes its target cells first, then has PasteTextAt write the text at each of them.
 */
#include "launcher/CBaseGrid.h"

#include <string>

#include "launcher/GridClipText.h"
#include "mfc/CCmdUI.h"
#include "mfc/CSharedFile.h"
#include "mfc/CWaitCursor.h"
#include "ole/COleDataObject.h"
#include "ole/COleDataSource.h"
#include "win32/Clipboard.h"
#include "win32/GlobalMemory.h"
#include "win32/Mbcs.h"

IMPLEMENT_DYNAMIC(CBaseGrid, CBcxGridCtrl)

BEGIN_MESSAGE_MAP(CBaseGrid, CBcxGridCtrl)
ON_WM_MOUSEWHEEL()
ON_WM_KEYDOWN()
ON_COMMAND(ID_EDIT_SELECT_ALL, &CBaseGrid::OnEditSelectAll)
ON_UPDATE_COMMAND_UI(ID_EDIT_SELECT_ALL, &CBaseGrid::OnUpdateEditSelectAll)
ON_COMMAND(ID_EDIT_COPY, &CBaseGrid::OnEditCopy)
ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, &CBaseGrid::OnUpdateEditCopy)
ON_COMMAND(ID_EDIT_CUT, &CBaseGrid::OnEditCut)
ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, &CBaseGrid::OnUpdateEditCut)
ON_COMMAND(ID_EDIT_PASTE, &CBaseGrid::OnEditPaste)
ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, &CBaseGrid::OnUpdateEditPaste)
ON_COMMAND(ID_EDIT_CLEAR, &CBaseGrid::OnEditClear)
ON_UPDATE_COMMAND_UI(ID_EDIT_CLEAR, &CBaseGrid::OnUpdateEditClear)
ON_NOTIFY_REFLECT(BGVN_EDITKEY, &CBaseGrid::OnEditKey)
ON_NOTIFY_REFLECT(BGVN_ISEMPTYROW, &CBaseGrid::OnIsEmptyRow)
ON_NOTIFY_REFLECT(BGVN_SORT, &CBaseGrid::OnSortRequest)
END_MESSAGE_MAP()

namespace {

constexpr UINT kSearchFlags = BGVFI_WRAP | BGVFI_EDITABLE;
constexpr UINT kClipAllocFlags = GMEM_MOVEABLE | GMEM_SHARE | GMEM_ZEROINIT;

bool KeyDown(int vk) { return ::GetKeyState(vk) < 0; }
bool AsyncKeyDown(int vk) { return ::GetAsyncKeyState(vk) < 0; }

std::string_view Trimmed(std::string_view s) {
  // The blanks are listed by hand because isspace is undefined for negative char values, which
  // double-byte text has. No trail byte of a Shift-JIS character equals one of these, so trimming
  // byte by byte cannot split a character.
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

// ---- the virtual operations' defaults

CBgvCell CBaseGrid::GetFirstEditCell() {
  CBgvCell c = FindFirstItem(0);
  if (IsValid(c) && IsEditable(c)) return c;
  return FindNextItem(c, kSearchFlags);
}

CBgvCell CBaseGrid::GetLastEditCell() {
  // With nothing but fixed rows or columns there is no cell to edit, and a default cell goes back
  // for the caller to test. Otherwise the search starts at the bottom right: 10 rows and 4 columns
  // start it at (9, 3).
  if (GetRowCount() <= GetFixedRowCount() || GetColumnCount() <= GetFixedColumnCount()) return CBgvCell();
  CBgvCell c(GetRowCount() - 1, GetColumnCount() - 1);
  if (IsValid(c) && IsEditable(c)) return c;
  return FindPrevItem(c, kSearchFlags);
}

BOOL CBaseGrid::EditorHasSelection() {
  int start = 0, end = 0;
  GetInPlaceEdit()->GetSel(start, end);
  return start != end;
}

// Without an editor one or more ranges are enough here, while Copy wants exactly one and answers
// several with a message. So an enabled command can still end in that message.
BOOL CBaseGrid::CanCut() { return GetInPlaceEdit() ? EditorHasSelection() : GetSelectedRangeCount(TRUE) > 0; }
BOOL CBaseGrid::CanCopy() { return CanCut(); }
BOOL CBaseGrid::CanClear() { return CanCut(); }
BOOL CBaseGrid::CanPaste() {
  return ::IsClipboardFormatAvailable(CF_TEXT) && (GetInPlaceEdit() || GetSelectedRangeCount(TRUE) > 0);
}

CString CBaseGrid::GetCellText(const CBgvCell& cell) { return GetItemText(cell.row, cell.col); }
BOOL CBaseGrid::SetCellText(const CBgvCell&, LPCTSTR) { return TRUE; }
BOOL CBaseGrid::CanPasteAt(const CBgvCell&, int, int) { return TRUE; }
void CBaseGrid::OnPasted(const CBgvCell&, int, int) {}
int CBaseGrid::GetColumnNo(int) { return 0; }
int CBaseGrid::GetColumnPos(int) { return 0; }
void CBaseGrid::SortByColumn(int, BOOL) {}
int CBaseGrid::GetDataRowCount() { return 0; }
void CBaseGrid::FitColumnWidths() {}
void CBaseGrid::UpdateRowCount() {}

// ---- the edit commands

void CBaseGrid::TellNotOneRange(LPCTSTR lpszText) {
  // The message box takes the focus. The window that had it may be gone by the time the box
  // closes, hence the IsWindow test.
  HWND hFocus = ::GetFocus();
  AfxMessageBox(lpszText, MB_OK);
  if (hFocus && ::IsWindow(hFocus)) ::SetFocus(hFocus);
}

BOOL CBaseGrid::Copy() {
  if (CEdit* pEdit = GetInPlaceEdit()) {
    pEdit->SendMessage(WM_COPY);
    return TRUE;
  }
  if (GetSelectedRangeCount(TRUE) != 1) {
    TellNotOneRange(SJIS("コピーできません。\n連続する選択範囲を指定指定して下さい。"));
    return FALSE;
  }
  CWaitCursor wait;
  CBgvRange r = GetSelectedRange(0, TRUE);
  if (!r.IsValid()) return FALSE;

  std::string text;
  for (int row = r.minRow; row <= r.maxRow; ++row) {
    for (int col = r.minCol; col <= r.maxCol; ++col) {
      // A hidden column gives neither text nor tab: with columns 1 to 3 selected and 2 hidden, a
      // row is the text of 1, one tab and the text of 3.
      if (GetColumnWidth(col) <= 0) continue;
      text += GetCellText(CellToItem(CBgvCell(row, col))).str();
      if (col != r.maxCol) text += '\t';
    }
    if (row != r.maxRow) text += '\n';
  }

  CSharedFile file(kClipAllocFlags, 4096);
  file.Write(text.data(), (UINT)text.size());
  // CF_TEXT ends at a zero byte, so one is written after the text and counted in the size below.
  file.Write("", 1);
  HGLOBAL hBlock = file.Detach();
  if (!hBlock) return FALSE;
  // The memory file grows in steps of 4096 bytes; the block is cut to the text and its zero, 11
  // bytes for 10 characters. When GlobalReAlloc fails the old block is still allocated, so it is
  // freed here.
  HGLOBAL hShrunk = ::GlobalReAlloc(hBlock, text.size() + 1, kClipAllocFlags);
  if (!hShrunk) {
    ::GlobalFree(hBlock);
    return FALSE;
  }
  COleDataSource* pSource = new COleDataSource;
  pSource->CacheGlobalData(CF_TEXT, hShrunk);
  pSource->SetClipboard();  // the clipboard owns the source from here on
  return TRUE;
}

BOOL CBaseGrid::Cut() {
  if (CEdit* pEdit = GetInPlaceEdit()) {
    pEdit->SendMessage(WM_CUT);
    return TRUE;
  }
  CWaitCursor wait;
  // Cells are cleared only after the copy has succeeded; a refused or failed copy leaves the texts
  // in the grid.
  BOOL bCopied = Copy();
  if (bCopied) ClearSelectedCells();
  return bCopied;
}

BOOL CBaseGrid::Clear() {
  if (!CanClear()) return FALSE;
  if (CEdit* pEdit = GetInPlaceEdit()) pEdit->SendMessage(WM_CLEAR);
  else ClearSelectedCells();
  return TRUE;
}

BOOL CBaseGrid::ClearSelectedCells() {
  // Works on the first selected range only. Coming from Cut that is the sole one, since Copy
  // refuses any other count.
  CBgvRange r = GetSelectedRange(0, TRUE);
  if (!r.IsValid()) return FALSE;
  for (int row = r.minRow; row <= r.maxRow; ++row)
    for (int col = r.minCol; col <= r.maxCol; ++col) {
      CBgvCell cell(row, col);
      // A cell that CellToItem maps to another cell is passed over, so an item covering several
      // cells is cleared once, through its own cell.
      if (CellToItem(cell) == cell) SetCellText(cell, "");
    }
  RedrawRange(r);
  return TRUE;
}

BOOL CBaseGrid::Paste() {
  if (CEdit* pEdit = GetInPlaceEdit()) {
    pEdit->SendMessage(WM_PASTE);
    return TRUE;
  }
  if (GetSelectedRangeCount(TRUE) != 1) {
    TellNotOneRange(SJIS("貼り付けできません。\n連続する選択範囲を指定指定して下さい。"));
    return FALSE;
  }
  CWaitCursor wait;
  COleDataObject data;
  if (!data.AttachClipboard() || !data.IsDataAvailable(CF_TEXT)) return FALSE;
  HGLOBAL hBlock = data.GetGlobalData(CF_TEXT);
  if (!hBlock) return FALSE;
  std::string block;
  if (const char* p = (const char*)::GlobalLock(hBlock)) {
    block.assign(p, ::GlobalSize(hBlock));
    ::GlobalUnlock(hBlock);
  }
  ::GlobalFree(hBlock);
  // another program's block need not end in a zero byte: the text then ends with the block
  const std::string_view text = svy::ClipBlockText(block.data(), block.size());
  const svy::ClipTextShape shape = svy::MeasureClipText(text);

  // The targets are collected before anything is written, because PasteTextAt changes both the
  // focus and the selection. A single line is repeated over the selection: with rows 2 to 4 and
  // columns 1 to 3 selected, two fields go in three times, at column 1 of each row, and a single
  // field goes into all nine cells.
  std::vector<CBgvCell> anchors;
  if (shape.rows == 1 && GetSelectedRangeCount(TRUE) == 1) {
    CBgvRange r = GetSelectedRange(0, TRUE);
    for (int row = r.minRow; row <= r.maxRow && shape.cols >= 1; ++row) {
      if (shape.cols > 1) {
        anchors.emplace_back(row, r.minCol);
        continue;
      }
      for (int col = r.minCol; col <= r.maxCol; ++col) anchors.emplace_back(row, col);
    }
  } else if (shape.rows > 1) {
    // Several lines are pasted once, from the focus cell, whatever the size of the selection.
    anchors.push_back(CellToItem(GetFocusCell()));
  }
  // One target with a negative row or column drops all of them; nothing is written then, yet the
  // answer is still TRUE.
  for (const CBgvCell& a : anchors)
    if (a.row < 0 || a.col < 0) {
      anchors.clear();
      break;
    }
  for (const CBgvCell& a : anchors) {
    // Asked before each target, not once for all: when a later one is refused, the texts already
    // written for the earlier ones stay.
    if (!CanPasteAt(a, shape.rows, shape.cols)) return FALSE;
    PasteTextAt(text, a);
    OnPasted(a, shape.rows, shape.cols);
  }
  return TRUE;
}

void CBaseGrid::PasteTextAt(std::string_view text, const CBgvCell& anchor) {
  CBgvRange done;
  // The offset counts grid rows, not lines, as hidden rows are stepped over without using up a
  // line. From row 2 with row 3 hidden, the first line goes to row 2, the second to row 4 and the
  // third to row 5. Columns work the same way within each line.
  int rowOffset = 0;
  svy::ForEachClipLine(text, [&](int, std::string_view line) {
    int row = anchor.row + rowOffset;
    while (row >= 0 && row < GetRowCount() && GetRowHeight(row) <= 0) ++row, ++rowOffset;
    if (row >= GetRowCount()) return false;  // the lines left fall outside
    int colOffset = 0;
    svy::ForEachClipField(line, [&](int, std::string_view field) {
      int col = anchor.col + colOffset;
      while (col >= 0 && col < GetColumnCount() && GetColumnWidth(col) <= 0) ++col, ++colOffset;
      if (col >= GetColumnCount()) return false;
      CBgvCell cell(row, col);
      // Only cells whose SetCellText says yes join the new selection. The field is copied to a
      // string because a string_view has no ending zero.
      if (IsValid(cell) && SetCellText(cell, std::string(Trimmed(field)).c_str())) done |= CBgvRange(cell);
      ++colOffset;
      return true;
    });
    ++rowOffset;
    return true;
  });
  // The anchor is always included, so something is selected even when no text was taken.
  done |= CellToRange(anchor);
  SetFocusCell(anchor);
  SetSelectingRange(done);
  // Redraws the touched rows over all non-fixed columns, not just the pasted ones.
  if (done.IsValid()) RedrawRange(CBgvRange(done.minRow, GetFixedColumnCount(), done.maxRow, GetColumnCount() - 1));
}

void CBaseGrid::SelectAllCells() {
  // Ctrl+A comes here and takes in the rows without data too; the Select All command uses
  // SelectDataRows.
  SetSelectingRange(CBgvRange(GetFixedRowCount(), GetFixedColumnCount(), GetRowCount() - 1, GetColumnCount() - 1));
}

void CBaseGrid::SelectDataRows() {
  // With one fixed row, 5 data rows give rows 1 to 5.
  CBgvRange r(GetFixedRowCount(), GetFixedColumnCount(), GetDataRowCount(), GetColumnCount() - 1);
  SetSelectingRange(r);
  RedrawRange(r);
}

// ---- messages

BOOL CBaseGrid::OnMouseWheel(UINT, short zDelta, CPoint) {
  // The size of zDelta is ignored, only its sign counts. TRUE marks the message as handled.
  if (zDelta > 0) CBcxGridCtrl::OnVScroll(SB_LINEUP, 0, nullptr);
  else if (zDelta < 0) CBcxGridCtrl::OnVScroll(SB_LINEDOWN, 0, nullptr);
  return TRUE;
}

BOOL CBaseGrid::MoveToEditCell(const CBgvCell& cell) {
  // An open drop-down list keeps the focus where it is. On FALSE the key handler passes Home or
  // End on to the base grid.
  if (!IsValid(cell) || !IsEditable(cell) || GetDropDownListBox()) return FALSE;
  CBgvCell item = CellToItem(cell);
  SetFocusCell(item);
  EnsureVisible(item);
  return TRUE;
}

void CBaseGrid::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  const bool ctrl = KeyDown(VK_CONTROL), shift = KeyDown(VK_SHIFT);
  // Ctrl and Shift together belong to the base grid, so below this line at most one of the two
  // flags is set.
  if (ctrl && shift) return CBcxGridCtrl::OnKeyDown(nChar, nRepCnt, nFlags);
  // GetAsyncKeyState reads the keys as they are now, GetKeyState as of the message being handled.
  // This test also covers Alt, which the two flags above do not.
  const auto modified = [] { return AsyncKeyDown(VK_SHIFT) || AsyncKeyDown(VK_MENU) || AsyncKeyDown(VK_CONTROL); };
  switch (nChar) {
    case VK_END:
    case VK_HOME:
      if (!modified() && MoveToEditCell(nChar == VK_END ? GetLastEditCell() : GetFirstEditCell())) return;
      break;
    case VK_INSERT:
      if (ctrl) {
        Copy();
        return;
      }
      if (shift) {
        Paste();
        return;
      }
      break;
    case VK_DELETE:
      // Shift+Delete cuts; Delete alone or with Ctrl clears. The base grid never sees this key
      // from here.
      if (shift) Cut();
      else Clear();
      return;
    case 'A':
    case 'C':
    case 'V':
    case 'X':
      if (AsyncKeyDown(VK_SHIFT) || AsyncKeyDown(VK_MENU) || !AsyncKeyDown(VK_CONTROL)) break;
      if (nChar == 'A') SelectAllCells();
      else if (nChar == 'C') Copy();
      else if (nChar == 'V') Paste();
      else Cut();
      return;
    default: break;
  }
  CBcxGridCtrl::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CBaseGrid::OnEditSelectAll() { SelectDataRows(); }
// Stays disabled until a derived grid overrides GetDataRowCount, which is 0 in the base.
void CBaseGrid::OnUpdateEditSelectAll(CCmdUI* pCmdUI) { pCmdUI->Enable(GetDataRowCount() > 0); }
void CBaseGrid::OnEditCopy() { Copy(); }
void CBaseGrid::OnUpdateEditCopy(CCmdUI* pCmdUI) { pCmdUI->Enable(CanCopy()); }
void CBaseGrid::OnEditCut() { Cut(); }
void CBaseGrid::OnUpdateEditCut(CCmdUI* pCmdUI) { pCmdUI->Enable(CanCut()); }
void CBaseGrid::OnEditPaste() { Paste(); }
void CBaseGrid::OnUpdateEditPaste(CCmdUI* pCmdUI) { pCmdUI->Enable(CanPaste()); }
void CBaseGrid::OnEditClear() { Clear(); }
void CBaseGrid::OnUpdateEditClear(CCmdUI* pCmdUI) { pCmdUI->Enable(CanClear()); }

void CBaseGrid::OnEditKey(NMHDR* pNMHDR, LRESULT* pResult) {
  const auto* item = (const NMBGVITEM*)pNMHDR;
  *pResult = 0;
  if (item->key != VK_TAB && item->key != VK_RETURN) return;
  CWnd* pParent = GetParent();
  if (!pParent) return;
  const bool shift = KeyDown(VK_SHIFT);
  // Tab or Enter in the last row moves on to the parent's next control, and with Shift in the
  // first non-fixed row to the previous one (wParam 1). Posting lets this notification finish
  // before the focus moves.
  if (!shift && item->row == GetRowCount() - 1) pParent->PostMessage(WM_NEXTDLGCTL, 0, 0);
  else if (shift && item->row == GetFixedRowCount()) pParent->PostMessage(WM_NEXTDLGCTL, 1, 0);
}

// Rows after the data are answered with 1: with one fixed row and 5 data rows, row 6 is the first
// empty one.
void CBaseGrid::OnIsEmptyRow(NMHDR* pNMHDR, LRESULT* pResult) {
  const auto* item = (const NMBGVITEM*)pNMHDR;
  *pResult = item->row >= GetFixedRowCount() + GetDataRowCount() ? 1 : 0;
}

void CBaseGrid::OnSortRequest(NMHDR* pNMHDR, LRESULT* pResult) {
  const auto* sort = (const NMBGVSORT*)pNMHDR;
  *pResult = 0;
  // The notification carries a display position, which is turned into a column number before
  // sorting.
  SortByColumn(GetColumnNo(sort->col), sort->ascending);
  Invalidate(TRUE);
}
