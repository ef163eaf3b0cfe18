/*
 * Runs the common part of the launcher's grids: columns, row count, widths and the grid control's
 * notifications. SetupColumns must come first, then LoadColumnLayout, which picks the display
 * order and applies it, and then SetupGrid, which uses the fixed row and column counts set there.
 * SetCmdGroup then binds the data. Each cell is asked for through OnGetDispInfo, which answers for
 * titles and row numbers and leaves the rest to the derived grid's GetItemCellText. The control
 * works with display positions and the column table with column numbers; m_order maps the first to
 * the second.
 */
#include "launcher/WinsGridBase.h"

#include <algorithm>
#include <string>

#include "gdi/WinGdi.h"
#include "launcher/CWinsCmdGroup.h"
#include "launcher/GridClipText.h"
#include "mfc/CWinApp.h"

IMPLEMENT_DYNAMIC(WinsGridBase, CBaseGrid)

BEGIN_MESSAGE_MAP(WinsGridBase, CBaseGrid)
ON_WM_SIZE()
ON_WM_SYSKEYDOWN()
ON_NOTIFY_REFLECT(BGVN_GETDISPINFO, &WinsGridBase::OnGetDispInfo)
ON_NOTIFY_REFLECT(BGVN_FIXEDLOOK, &WinsGridBase::OnFixedLook)
ON_NOTIFY_REFLECT(BGVN_FOCUSCHANGED, &WinsGridBase::OnFocusChanged)
ON_NOTIFY_REFLECT(BGVN_ROWHEIGHT, &WinsGridBase::OnRowHeight)
ON_NOTIFY_REFLECT(BGVN_CLICK, &WinsGridBase::OnClick)
ON_NOTIFY_REFLECT(BGVN_DBLCLICK, &WinsGridBase::OnDblClick)
ON_NOTIFY_REFLECT(BGVN_SELCHANGED, &WinsGridBase::OnSelChangedNotify)
END_MESSAGE_MAP()

namespace {

constexpr int kMaxStoredWidth = 4096;  // a stored width beyond this is not the user's
constexpr UINT kTitleFormat = BGVF_BOLD | BGVF_TOP;

// ⌊n / 2⌋ - 1, or 0 (nothing to set) when that is not above 0.
int Half(int n) { return n >= 0 && n / 2 - 1 > 0 ? n / 2 - 1 : 0; }

}  // namespace

// Too few columns or no width returns the widths unchanged, which also covers a resize before the
// columns exist.
std::vector<int> FitWinsColumnWidths(WinsFit fit, int w, int border, std::vector<int> widths) {
  const size_t need = fit == WinsFit::Parts ? 5 : 3;
  if (widths.size() < need || w <= 0) return widths;
  switch (fit) {
    case WinsFit::Commands:
      if (int h = Half(w - 2 * border)) widths[1] = widths[2] = h;
      break;
    // The fixed widths 40, 80 and 100 make up the 220 taken off below. For w 800 and border 1, 578
    // is left and h is 288, so the columns get 326 and 250. For w 600, h is 188 and both get 188.
    // When h is 0 the two keep their widths.
    case WinsFit::Parts: {
      widths[0] = 40, widths[1] = 80, widths[4] = 100;
      int h = Half(w - 2 * border - 220);
      if (h >= 250) widths[2] = 2 * h - 250, widths[3] = 250;
      else if (h > 0) widths[2] = widths[3] = h;
      break;
    }
    case WinsFit::Documents: {
      widths[0] = 40;
      // For w 500, border 1 and a date column of 100, the title column gets 500 - 2 - 40 - 100 - 2
      // = 356.
      int rest = w - 2 * border - widths[0] - widths[2] - 2;
      if (rest > 0) widths[1] = rest;
      break;
    }
  }
  return widths;
}

// At least two empty rows follow the data. With one fixed row and blocks of 100, 98 data rows give
// 101 rows and 99 give 201. nBlock must not be 0.
int WinsGridRowCount(int nFixedRows, int nDataRows, int nBlock) {
  return nFixedRows + nBlock * ((nDataRows + 1) / nBlock + 1);
}

WinsGridBase::WinsGridBase(WinsFit fit, int nRowBlock, UINT nSelMode, BOOL bSortOnTitle)
    : m_fit(fit), m_nRowBlock(nRowBlock), m_nSelMode(nSelMode), m_bSortOnTitle(bSortOnTitle) {}

// Works for an empty group too, since the row count always includes at least one block below the
// title row.
void WinsGridBase::SelectFirstDataCell() {
  CBgvCell first(GetFixedRowCount(), GetFixedColumnCount());
  SetSelectingRange(CBgvRange(first));
  SetFocusCell(first);
  EnsureVisible(first);
}

void WinsGridBase::SetupGrid() {
  ModifyStyleEx(0, WS_EX_CLIENTEDGE);
  SetSelectionMode(m_nSelMode);
  SetSelFrameMode(BGVSF_FOCUS);
  SetShowSelAlways(TRUE);
  SetScrollBarMode(BGVSB_HORZ | BGVSB_VERT | BGVSB_HORZ_ALWAYS | BGVSB_VERT_ALWAYS);
  SetAskRowHeight(FALSE);
  if (m_bSortOnTitle) SetFixedRowClickMode(BGVFC_SORT);
  ClearSelectedRanges();
  SetRowCount(GetFixedRowCount());
  UpdateRowCount();
  FitColumnWidths();
  SetFocusCell(CBgvCell(GetFixedRowCount(), GetFixedColumnCount()));
}

void WinsGridBase::SetupColumns(const GCOLINFO* pCols, int nCount) {
  m_cols.assign(pCols, pCols + std::max(nCount, 0));
}

// The saved order is used only if it can be read and holds each column whose low two flag bits are
// 2. Otherwise the order is rebuilt from the columns where those bits are not 0. With the document
// table, a saved order lacking column 0 is dropped, while one lacking only column 1 passes this
// check.
void WinsGridBase::LoadColumnLayout(LPCTSTR lpszSection) {
  const int n = (int)m_cols.size();
  CWinApp* pApp = AfxGetApp();
  CString text = pApp && lpszSection ? pApp->GetProfileString(lpszSection, "ColumnOrder", "") : CString();
  m_order.clear();
  bool good = text.IsEmpty() ? false : svy::ReadColumnOrder(text.str(), n, m_order);
  for (int c = 0; good && c < n; ++c)
    if ((m_cols[c].dwFlags & 3) == 2 && std::find(m_order.begin(), m_order.end(), c) == m_order.end()) good = false;
  if (!good) {
    m_order.clear();
    for (int c = 0; c < n; ++c)
      if (m_cols[c].dwFlags & 3) m_order.push_back(c);
  }
  ApplyColumns(lpszSection);
}

void WinsGridBase::ApplyColumns(LPCTSTR lpszSection) {
  DeleteAllColumns();
  SetColumnCount((int)m_order.size());  // the grid control takes fixed columns only once they exist
  SetFixedColumnCount(1);
  SetFixedRowCount(1);
  CWinApp* pApp = lpszSection ? AfxGetApp() : nullptr;  // none: the table's widths
  for (int pos = 0; pos < (int)m_order.size(); ++pos) {
    const GCOLINFO& col = m_cols[m_order[pos]];
    SetColumnAttr(pos, col.dwAttr | BGVCA_READONLY);
    SetColumnForeColor(pos, 0xFFFFFFFF);
    int width = col.nWidth;
    if (pApp) {
      // Widths are stored under the column number, not the position, so a width follows its column
      // when the order changes.
      std::string key = "Column#" + std::to_string(m_order[pos]);
      int stored = (int)pApp->GetProfileInt(lpszSection, key.c_str(), col.nWidth);
      // A stored 0 is accepted; a negative or too large value falls back to the table's width.
      if (stored >= 0 && stored <= kMaxStoredWidth) width = stored;
    }
    SetColumnWidth(pos, width);
  }
}

// The group is not owned and must outlive its binding here. It is stored first because
// GetDataRowCount reads it. Only the sort column and direction are shown again; the records are
// not sorted here. A null group leaves one block of empty rows.
void WinsGridBase::SetCmdGroup(CWinsCmdGroup* pGroup) {
  m_pGroup = pGroup;
  ClearSelectedRanges();
  if (m_bSortOnTitle && pGroup && SetSortColumn(GetColumnPos(pGroup->m_nSortCol)))
    SetSortAscending(pGroup->m_dwSortAsc != 0);
  if (GetRowCount() != WinsGridRowCount(GetFixedRowCount(), GetDataRowCount(), m_nRowBlock)) {
    SetRowCount(GetFixedRowCount());
    UpdateRowCount();
  }
  SelectFirstDataCell();
}

int WinsGridBase::GetColumnNo(int nPos) { return nPos < 0 || nPos >= (int)m_order.size() ? -1 : m_order[nPos]; }

// Gives -1 for a column that is not displayed.
int WinsGridBase::GetColumnPos(int nColumnNo) {
  for (int pos = 0; pos < GetColumnCount(); ++pos)
    if (GetColumnNo(pos) == nColumnNo) return pos;
  return -1;
}

int WinsGridBase::GetDataRowCount() { return m_pGroup ? m_pGroup->GetItemCount() : 0; }

void WinsGridBase::UpdateRowCount() {
  SetRowCount(WinsGridRowCount(GetFixedRowCount(), GetDataRowCount(), m_nRowBlock));
}

// Starts from the whole window's width and takes off the vertical scroll bar, which SetupGrid
// keeps always shown. Only widths that differ are set.
void WinsGridBase::FitColumnWidths() {
  if (!GetSafeHwnd()) return;
  CRect r;
  GetWindowRect(&r);
  std::vector<int> widths;
  for (int pos = 0; pos < GetColumnCount(); ++pos) widths.push_back(GetColumnWidth(pos));
  std::vector<int> fitted =
      FitWinsColumnWidths(m_fit, r.Width() - ::GetSystemMetrics(SM_CXVSCROLL), ::GetSystemMetrics(SM_CXBORDER), widths);
  for (int pos = 0; pos < (int)fitted.size(); ++pos)
    if (fitted[pos] != widths[pos]) SetColumnWidth(pos, fitted[pos]);
}

// ---- messages

void WinsGridBase::OnSize(UINT nType, int cx, int cy) {
  CBcxGridCtrl::OnSize(nType, cx, cy);
  FitColumnWidths();
}

void WinsGridBase::OnSysKeyDown(UINT nChar, UINT, UINT) {
  if (nChar == VK_RETURN) return;  // Alt+Enter would open properties the grids have none of
  Default();
}

void WinsGridBase::GetItemCellText(int, int, NMBGVITEM*) {}
void WinsGridBase::OnCellClick(const NMBGVCELL*) {}
void WinsGridBase::OnCellDblClick(const NMBGVCELL*) {}
void WinsGridBase::OnSelChanged() {}

// The mask says what the control wants, and only that is filled in. item->col is a display
// position and is turned into a column number first.
void WinsGridBase::OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult) {
  auto* item = (NMBGVITEM*)pNMHDR;
  *pResult = 0;
  const int colNo = GetColumnNo(item->col);
  if (item->row < GetFixedRowCount()) {
    if ((item->mask & BGVIF_TEXT) && colNo >= 0 && colNo < (int)m_cols.size()) item->strText = m_cols[colNo].strTitle;
    if (item->mask & BGVIF_FORMAT) item->format |= kTitleFormat;
    return;
  }
  // With one title row the row index is also the number to show, from 1. Empty rows past the data
  // are numbered too.
  if ((item->mask & BGVIF_TEXT) && colNo == 0) item->strText.Format("%2d", item->row);
  GetItemCellText(colNo, item->row - 1, item);
}

void WinsGridBase::OnFixedLook(NMHDR*, LRESULT* pResult) { *pResult = 1; }
void WinsGridBase::OnFocusChanged(NMHDR*, LRESULT* pResult) {
  *pResult = 0;
  // Lets the grid grow when the group has gained items since the last count: going from 98 to 99
  // adds a block of 100 at the next focus change.
  UpdateRowCount();
}
void WinsGridBase::OnRowHeight(NMHDR*, LRESULT* pResult) { *pResult = 0; }
void WinsGridBase::OnClick(NMHDR* pNMHDR, LRESULT* pResult) {
  *pResult = 0;
  OnCellClick((const NMBGVCELL*)pNMHDR);
}
void WinsGridBase::OnDblClick(NMHDR* pNMHDR, LRESULT* pResult) {
  *pResult = 0;
  OnCellDblClick((const NMBGVCELL*)pNMHDR);
}
void WinsGridBase::OnSelChangedNotify(NMHDR*, LRESULT* pResult) {
  *pResult = 0;
  OnSelChanged();
}
