// What the launcher's three grids share: a column table and a display order (the user's
// order and widths read from the profile), a fixed title row and a fixed number column,
// a row count grown in whole blocks ahead of the data, column widths fitted to the window
// on every resize, and cell texts given on request from the bound group.
#pragma once
#include <vector>

#include "launcher/CBaseGrid.h"
#include "launcher/GCOLINFO.h"

class CWinsCmdGroup;

// The width rules of the three grids: the widths by display position after fitting them
// into a window of the width given (less the scroll bar) with the border width given.
enum class WinsFit { Commands, Parts, Documents };
std::vector<int> FitWinsColumnWidths(WinsFit fit, int nWidth, int nBorder, std::vector<int> widths);

// Row count of a grid with this many data rows: whole blocks ahead of the data.
int WinsGridRowCount(int nFixedRows, int nDataRows, int nBlock);

class WinsGridBase : public CBaseGrid {
  DECLARE_DYNAMIC(WinsGridBase)
 public:
  WinsGridBase(WinsFit fit, int nRowBlock, UINT nSelMode, BOOL bSortOnTitle);

  void SetupGrid();
  void SetupColumns(const GCOLINFO* pCols, int nCount);
  void LoadColumnLayout(LPCTSTR lpszSection);
  // Without a section, the column table's widths.
  void ApplyColumns(LPCTSTR lpszSection);
  virtual void SetCmdGroup(CWinsCmdGroup* pGroup);
  CWinsCmdGroup* GetCmdGroup() const { return m_pGroup; }
  const std::vector<GCOLINFO>& GetColumnInfo() const { return m_cols; }
  const std::vector<int>& GetColumnOrder() const { return m_order; }

  CBgvCell GetLastEditCell() override { return CBgvCell(); }
  int GetColumnNo(int nPos) override;
  int GetColumnPos(int nColumnNo) override;
  int GetDataRowCount() override;
  void UpdateRowCount() override;
  void FitColumnWidths() override;

 protected:
  // The rest of a data cell's information (item = row - 1), after the number column's
  // text; what the grid has nothing for stays as the grid control gave it.
  virtual void GetItemCellText(int nColumnNo, int nItem, NMBGVITEM* pItem);
  virtual void OnCellClick(const NMBGVCELL* pCell);
  virtual void OnCellDblClick(const NMBGVCELL* pCell);
  virtual void OnSelChanged();

  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnFixedLook(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnFocusChanged(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnRowHeight(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnClick(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnDblClick(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnSelChangedNotify(NMHDR* pNMHDR, LRESULT* pResult);
  void SelectFirstDataCell();

  WinsFit m_fit;
  int m_nRowBlock;
  UINT m_nSelMode;
  BOOL m_bSortOnTitle;
  std::vector<GCOLINFO> m_cols;
  std::vector<int> m_order;
  CWinsCmdGroup* m_pGroup = nullptr;
  DECLARE_MESSAGE_MAP()
};
