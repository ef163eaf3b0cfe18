// The header of the class library's extended list: it shows which columns the rows are
// sorted by, with an arrow up (ascending) or down (descending); with multiple sort
// several columns keep their arrows, otherwise setting one clears the others.
#pragma once
#include "mfc/CHeaderCtrl.h"

class CMFCHeaderCtrl : public CHeaderCtrl {
  DECLARE_DYNAMIC(CMFCHeaderCtrl)
 public:
  CMFCHeaderCtrl() = default;
  void SetSortColumn(int iColumn, BOOL bAscending = TRUE, BOOL bAdd = FALSE);
  void RemoveSortColumn(int iColumn);
  void RemoveAllSortColumns();
  // The first sorted column, -1 when none is.
  int GetSortColumn() const;
  BOOL IsAscending() const;
  // 1 sorted ascending, -1 descending, 0 not sorted.
  int GetColumnState(int iColumn) const;
  void EnableMultipleSort(BOOL bEnable = TRUE);
  BOOL IsMultipleSort() const { return m_bMultipleSort; }

 protected:
  void SetArrow(int iColumn, int fmtSort);
  BOOL m_bMultipleSort = FALSE;
};
