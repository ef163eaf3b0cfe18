/*
 * Adds sorting by header click and per-cell colours to the list view. InitList attaches
 * m_wndHeader to the list's header window, and that header then shows the arrows and remembers the
 * direction. A click goes through OnColumnClick to Sort, which orders the rows by OnCompareItems
 * and then updates the arrow. During custom drawing each cell asks the colour methods for its
 * colours.
 */
#include "mfc/CMFCListCtrl.h"

IMPLEMENT_DYNAMIC(CMFCListCtrl, CListCtrl)

BEGIN_MESSAGE_MAP(CMFCListCtrl, CListCtrl)
ON_WM_CREATE()
ON_WM_SIZE()
ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, &CMFCListCtrl::OnColumnClick)
ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &CMFCListCtrl::OnCustomDraw)
END_MESSAGE_MAP()

BOOL CMFCListCtrl::InitList() {
  HWND header = m_hWnd ? (HWND)SendMessage(LVM_GETHEADER) : nullptr;
  if (!header) return TRUE;  // no header yet: taken when the list window is created
  // Both PreSubclassWindow and OnCreate lead here, so a header that is already attached must not
  // be subclassed again.
  if (m_wndHeader.m_hWnd == header) return TRUE;
  if (m_wndHeader.m_hWnd) m_wndHeader.UnsubclassWindow();
  return m_wndHeader.SubclassWindow(header);
}

void CMFCListCtrl::PreSubclassWindow() {
  CListCtrl::PreSubclassWindow();
  InitList();
}

int CMFCListCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CListCtrl::OnCreate(lpCreateStruct) == -1) return -1;
  return InitList() ? 0 : -1;
}

void CMFCListCtrl::OnSize(UINT nType, int cx, int cy) {
  CListCtrl::OnSize(nType, cx, cy);
  if (m_wndHeader.m_hWnd) m_wndHeader.Invalidate();
}

// Treats all rows as equal, so sorting has no meaningful order until a derived class compares
// them.
int CMFCListCtrl::OnCompareItems(LPARAM, LPARAM, int) { return 0; }
COLORREF CMFCListCtrl::OnGetCellTextColor(int, int) { return CLR_DEFAULT; }
COLORREF CMFCListCtrl::OnGetCellBkColor(int, int nColumn) {
  return m_bMarkSortedColumn && nColumn == m_iSortedColumn ? m_clrSortedColumn : CLR_DEFAULT;
}

void CMFCListCtrl::Sort(int iColumn, BOOL bAscending, BOOL bAdd) {
  // Set before SortItems, because the callback reads both fields while the sort is running.
  m_iSortedColumn = iColumn;
  m_bAscending = bAscending;
  SortItems(
      [](LPARAM a, LPARAM b, LPARAM self) -> int {
        // The lambda captures nothing, so that it can serve as a plain function pointer; the list
        // reaches it through the data argument.
        auto* list = (CMFCListCtrl*)self;
        int r = list->OnCompareItems(a, b, list->m_iSortedColumn);
        return list->m_bAscending ? r : -r;
      },
      (DWORD_PTR)this);
  SetSortColumn(iColumn, bAscending, bAdd);
}

void CMFCListCtrl::SetSortColumn(int iColumn, BOOL bAscending, BOOL bAdd) {
  m_wndHeader.SetSortColumn(iColumn, bAscending, bAdd);
  m_iSortedColumn = iColumn;
  m_bAscending = bAscending;
  if (m_bMarkSortedColumn && m_hWnd) Invalidate();
}

void CMFCListCtrl::RemoveSortColumn(int iColumn) {
  m_wndHeader.RemoveSortColumn(iColumn);
  // Falls back to the first column that still has an arrow, or -1 if none has.
  if (iColumn == m_iSortedColumn) m_iSortedColumn = m_wndHeader.GetSortColumn();
  if (m_bMarkSortedColumn && m_hWnd) Invalidate();
}

void CMFCListCtrl::EnableMarkSortedColumn(BOOL bMark, BOOL bRedraw) {
  m_bMarkSortedColumn = bMark;
  if (bRedraw && m_hWnd) Invalidate();
}

void CMFCListCtrl::OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult) {
  int col = ((NMLISTVIEW*)pNMHDR)->iSubItem;
  // a click on the sorted column turns its order; with shift held (multiple sort) the
  // column joins the others
  BOOL add = IsMultipleSort() && GetKeyState(VK_SHIFT) < 0;
  // State 1 (ascending) gives FALSE and so descending; -1 and 0 both give ascending. An unsorted
  // column therefore starts ascending.
  Sort(col, m_wndHeader.GetColumnState(col) <= 0, add);
  *pResult = 0;
}

void CMFCListCtrl::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult) {
  auto* cd = (NMLVCUSTOMDRAW*)pNMHDR;
  switch (cd->nmcd.dwDrawStage) {
    // Each stage must ask for the next: without these two replies the control would never send the
    // per-cell notification handled below.
    case CDDS_PREPAINT: *pResult = CDRF_NOTIFYITEMDRAW; return;
    case CDDS_ITEMPREPAINT: *pResult = CDRF_NOTIFYSUBITEMDRAW; return;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
      int row = (int)cd->nmcd.dwItemSpec;
      // a selected row keeps the selection's colours
      bool selected = (cd->nmcd.uItemState & CDIS_SELECTED) != 0;
      COLORREF fg = OnGetCellTextColor(row, cd->iSubItem);
      COLORREF bg = OnGetCellBkColor(row, cd->iSubItem);
      // CLR_DEFAULT means "no wish", leaving the control's own colour in place.
      if (fg != CLR_DEFAULT && !selected) cd->clrText = fg;
      if (bg != CLR_DEFAULT && !selected) cd->clrTextBk = bg;
      *pResult = CDRF_DODEFAULT;
      return;
    }
    default: *pResult = CDRF_DODEFAULT; return;
  }
}
