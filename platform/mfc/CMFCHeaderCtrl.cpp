/*
 * Marks sorted columns with the arrow bits in the header items' own format. Those bits are the
 * sole record of the sort state: setters change them through SetArrow, and queries scan the
 * columns from the left to read them back.
 */
#include "mfc/CMFCHeaderCtrl.h"

IMPLEMENT_DYNAMIC(CMFCHeaderCtrl, CHeaderCtrl)

void CMFCHeaderCtrl::SetArrow(int iColumn, int fmtSort) {
  HDITEM hd{};
  hd.mask = HDI_FORMAT;
  if (!GetItem(iColumn, &hd)) return;
  // Both arrow bits are cleared before the new one is set, so a column never shows two; other
  // format bits such as the alignment survive. A zero fmtSort just removes the arrow.
  int fmt = (hd.fmt & ~(HDF_SORTUP | HDF_SORTDOWN)) | fmtSort;
  if (fmt == hd.fmt) return;
  hd.fmt = fmt;
  SetItem(iColumn, &hd);
}

void CMFCHeaderCtrl::SetSortColumn(int iColumn, BOOL bAscending, BOOL bAdd) {
  if (!m_hWnd || iColumn < 0 || iColumn >= GetItemCount()) return;
  if (!(bAdd && m_bMultipleSort)) {
    for (int i = 0; i < GetItemCount(); ++i)
      if (i != iColumn) SetArrow(i, 0);
  }
  SetArrow(iColumn, bAscending ? HDF_SORTUP : HDF_SORTDOWN);
}

void CMFCHeaderCtrl::RemoveSortColumn(int iColumn) {
  if (m_hWnd) SetArrow(iColumn, 0);
}

void CMFCHeaderCtrl::RemoveAllSortColumns() {
  for (int i = 0; m_hWnd && i < GetItemCount(); ++i) SetArrow(i, 0);
}

int CMFCHeaderCtrl::GetColumnState(int iColumn) const {
  HDITEM hd{};
  hd.mask = HDI_FORMAT;
  if (!m_hWnd || !GetItem(iColumn, &hd)) return 0;
  return (hd.fmt & HDF_SORTUP) ? 1 : (hd.fmt & HDF_SORTDOWN) ? -1 : 0;
}

int CMFCHeaderCtrl::GetSortColumn() const {
  for (int i = 0; m_hWnd && i < GetItemCount(); ++i)
    if (GetColumnState(i) != 0) return i;
  return -1;
}

BOOL CMFCHeaderCtrl::IsAscending() const {
  int col = GetSortColumn();
  return col >= 0 && GetColumnState(col) > 0;
}

void CMFCHeaderCtrl::EnableMultipleSort(BOOL bEnable) {
  if (m_bMultipleSort == bEnable) return;
  m_bMultipleSort = bEnable;
  // leaving multiple sort keeps the first sorted column only
  if (!bEnable) {
    int col = GetSortColumn();
    // The flag is already off, so this call clears the other arrows.
    if (col >= 0) SetSortColumn(col, GetColumnState(col) > 0);
  }
}
