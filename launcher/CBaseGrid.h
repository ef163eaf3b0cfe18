// The common base of the launcher's grids: the edit commands (Cut, Copy, Paste, Clear,
// Select All) exchanging cell texts with the clipboard as tab-separated text, their keys,
// Home and End to the first and last edit cell, one line per mouse-wheel message, and the
// answers to the grid control's edit-key, row and sort notifications. A derived grid says
// through the virtual operations below how many rows hold data, how display positions map
// to column numbers, and how texts are given and taken.
#pragma once
#include <string_view>

#include "suite/CBcxGridCtrl.h"

#ifndef ID_EDIT_CLEAR
#define ID_EDIT_CLEAR 0xE120
#define ID_EDIT_COPY 0xE122
#define ID_EDIT_CUT 0xE123
#define ID_EDIT_PASTE 0xE125
#define ID_EDIT_SELECT_ALL 0xE12A
#endif

class CCmdUI;

class CBaseGrid : public CBcxGridCtrl {
  DECLARE_DYNAMIC(CBaseGrid)
 public:
  CBaseGrid() = default;

  virtual CBgvCell GetFirstEditCell();
  virtual CBgvCell GetLastEditCell();
  virtual BOOL Cut();
  virtual BOOL Copy();
  virtual BOOL Paste();
  virtual BOOL Clear();
  virtual BOOL CanCut();
  virtual BOOL CanCopy();
  virtual BOOL CanPaste();
  virtual BOOL CanClear();
  virtual CString GetCellText(const CBgvCell& cell);
  // The base stores nothing and answers 1; grids that keep texts store them here.
  virtual BOOL SetCellText(const CBgvCell& cell, LPCTSTR lpszText);
  virtual BOOL CanPasteAt(const CBgvCell& anchor, int nRows, int nCols);
  virtual void OnPasted(const CBgvCell& anchor, int nRows, int nCols);
  virtual int GetColumnNo(int nPos);
  virtual int GetColumnPos(int nColumnNo);
  virtual void SortByColumn(int nColumnNo, BOOL bAscending);
  virtual int GetDataRowCount();
  virtual void FitColumnWidths();
  virtual void UpdateRowCount();

  void SelectAllCells();
  void SelectDataRows();
  BOOL ClearSelectedCells();
  void PasteTextAt(std::string_view text, const CBgvCell& anchor);

  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);

 protected:
  afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  afx_msg void OnEditSelectAll();
  afx_msg void OnUpdateEditSelectAll(CCmdUI* pCmdUI);
  afx_msg void OnEditCopy();
  afx_msg void OnUpdateEditCopy(CCmdUI* pCmdUI);
  afx_msg void OnEditCut();
  afx_msg void OnUpdateEditCut(CCmdUI* pCmdUI);
  afx_msg void OnEditPaste();
  afx_msg void OnUpdateEditPaste(CCmdUI* pCmdUI);
  afx_msg void OnEditClear();
  afx_msg void OnUpdateEditClear(CCmdUI* pCmdUI);
  afx_msg void OnEditKey(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnIsEmptyRow(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnSortRequest(NMHDR* pNMHDR, LRESULT* pResult);

  // End and Home: the focus onto the cell when it can take it, else FALSE.
  BOOL MoveToEditCell(const CBgvCell& cell);
  BOOL EditorHasSelection();
  // The message box of a copy or paste without exactly one range, the focus kept.
  void TellNotOneRange(LPCTSTR lpszText);
  DECLARE_MESSAGE_MAP()
};
