// The list-control library's sorting list: a click on a column's header sorts the rows by
// that column's texts ascending, a second click descending, a third puts back the order the
// rows had before the first sort (rows are told apart by their item data; rows added while
// sorted come last). The header's arrow shows the column and the order.
#pragma once
#include <vector>

#include "suite/SMFCListCtrl.h"

class C3StateSortListCtrl : public SMFCListCtrl {
  DECLARE_DYNAMIC(C3StateSortListCtrl)
 public:
  enum SortState { kNone = 0, kAscending = 1, kDescending = 2 };
  C3StateSortListCtrl() = default;
  int GetSortColumn() const { return m_nSortCol; }
  SortState GetSortState() const { return m_state; }
  // Sorts as the header click does (kNone puts the first order back).
  void SortColumn(int nCol, SortState state);
  // Texts compared without regard to ASCII case, double-byte characters as bytes.
  virtual int CompareTexts(const CString& a, const CString& b, int nCol) const;

 protected:
  afx_msg BOOL OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult);
  int m_nSortCol = -1;
  SortState m_state = kNone;
  std::vector<DWORD_PTR> m_natural;  // item data in the order before the first sort
  DECLARE_MESSAGE_MAP()
};
