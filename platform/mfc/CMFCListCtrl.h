// The class library's extended list view: its header is a CMFCHeaderCtrl that shows the
// sort arrows; a click on a column's header sorts by that column (ascending first, then
// turning), comparing rows by OnCompareItems, and the sorted column may be marked by a
// background of its own. Cell colours come from OnGetCellTextColor/OnGetCellBkColor.
#pragma once
#include "mfc/CListCtrl.h"
#include "mfc/CMFCHeaderCtrl.h"

class CMFCListCtrl : public CListCtrl {
  DECLARE_DYNAMIC(CMFCListCtrl)
 public:
  CMFCListCtrl() = default;

  virtual CMFCHeaderCtrl& GetHeaderCtrl() { return m_wndHeader; }
  void EnableMultipleSort(BOOL bEnable = TRUE) { m_wndHeader.EnableMultipleSort(bEnable); }
  BOOL IsMultipleSort() const { return m_wndHeader.IsMultipleSort(); }
  // Sorts the rows by a column and shows its arrow; bAdd (with multiple sort) keeps the
  // other columns' arrows.
  virtual void Sort(int iColumn, BOOL bAscending = TRUE, BOOL bAdd = FALSE);
  // Shows a column's sort arrow without sorting.
  void SetSortColumn(int iColumn, BOOL bAscending = TRUE, BOOL bAdd = FALSE);
  void RemoveSortColumn(int iColumn);
  void EnableMarkSortedColumn(BOOL bMark = TRUE, BOOL bRedraw = TRUE);

  // The order of two rows (by their item data) for a column; 0 keeps their order.
  virtual int OnCompareItems(LPARAM lParam1, LPARAM lParam2, int iColumn);
  // A cell's colours; CLR_DEFAULT leaves the list's own.
  virtual COLORREF OnGetCellTextColor(int nRow, int nColumn);
  virtual COLORREF OnGetCellBkColor(int nRow, int nColumn);

 protected:
  // Takes the list's header window into m_wndHeader (once the list window exists).
  virtual BOOL InitList();
  void PreSubclassWindow() override;
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);

  CMFCHeaderCtrl m_wndHeader;
  int m_iSortedColumn = -1;
  BOOL m_bAscending = TRUE;
  BOOL m_bMarkSortedColumn = FALSE;
  COLORREF m_clrSortedColumn = RGB(247, 247, 247);
  DECLARE_MESSAGE_MAP()
};
