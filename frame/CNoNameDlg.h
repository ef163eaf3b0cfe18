// The binder's numbering defaults: for the two kinds of coordinate point, each program group
// and each program with a rule of its own, the first number, the name macro ("&P" the
// program name, "&N" the number) and the input mode. The rules are edited on a copy of the
// binder's numbering manager in a grid whose first column shows them as a tree; OK hands
// the copy back, Cancel drops it.
#pragma once
#include <vector>

#include "mfc/CString.h"
#include "mfc/CTreeCtrl.h"
#include "suite/CBcxGridCtrl.h"
#include "suite/CVfxDialog.h"

class SvyNoNameMgr;
class TrelkSvySysData;
class VCmdManager;
struct SvyNoNameInfo;

class CNoNameDlg : public CVfxDialog {
  DECLARE_DYNAMIC(CNoNameDlg)
 public:
  enum { IDD = 10019 };
  enum { IDC_GRID = 10049, IDC_TREE = 10149 };
  // The kinds of tree item.
  enum { KIND_HEADING = 0, KIND_ZAHYO = 1, KIND_PROGRAM = 2, KIND_GROUP = 3 };
  // The grid's column widths.
  static constexpr int kColumnWidths[4] = {250, 80, 120, 120};

  // One tree item: the rule it edits (in the working copy), deleted with the tree item.
  struct ITEM {
    WORD wKind = KIND_HEADING;
    SvyNoNameInfo* pInfo = nullptr;
    HTREEITEM hItem = nullptr;
    DWORD dwIcon = 0xFFFFFFFF;
  };

  CNoNameDlg(SvyNoNameMgr* pMgr, CWnd* pParent);
  ~CNoNameDlg() override;

  // The text of an input mode (0 to 3; empty for another).
  static const char* ModeText(int nMode);
  // Reads a first number as typed: decimal digits only (blanks around allowed), 1 to the
  // largest number the numbering proposes; FALSE for anything else.
  static BOOL ParseNumber(const CString& text, ULONG& ulNo);

  // ---- what the dialog shows (for its callers' checks)
  int GetRowItemCount() const { return (int)m_items.size(); }
  const ITEM* GetRowItem(int nIndex) const;
  CString GetItemText(const ITEM* pItem) const;
  int GetItemLevel(const ITEM* pItem) const;
  BOOL IsExpanded(const ITEM* pItem) const;
  // Expands or collapses the item (nCode TVE_EXPAND, TVE_COLLAPSE, TVE_TOGGLE), with its
  // children too for bAll, and lays the rows out again.
  void ExpandItem(const ITEM* pItem, UINT nCode, BOOL bAll = FALSE);
  // Where the item's expand box, icon and text lie in its column-0 cell (grid client area).
  BOOL GetItemParts(int nRow, CRect& box, CRect& icon, CRect& text);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  afx_msg void OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnIsEmptyRow(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnDrawCell(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnBeginEdit(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnEndEdit(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnListFill(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnListClose(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnClick(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnDblClick(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnSelChanged(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnTreeDeleteItem(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  HTREEITEM AddItem(const CString& text, WORD wKind, SvyNoNameInfo* pInfo, HTREEITEM hParent, DWORD dwIcon);
  void BuildTree();
  // The rows from the visible items; the focus stays on its item while that is shown.
  void BuildRows();
  ITEM* RowItem(int nRow) const;
  ITEM* ItemOf(HTREEITEM h) const;
  BOOL HasChildren(const ITEM* pItem) const;
  // Keys on the focused row's item; TRUE when the key was used.
  BOOL OnTreeKey(UINT nKey);
  // Stores a typed text in the row's rule; FALSE after telling the user why not.
  BOOL StoreNumber(ITEM* pItem, const CString& text);
  BOOL StoreName(ITEM* pItem, const CString& text);
  BOOL StoreModeText(ITEM* pItem, const CString& text);
  void Refuse(const CString& text);
  void RedrawRow(int nRow);

  SvyNoNameMgr* m_pMgr;
  SvyNoNameMgr* m_pCopy;
  TrelkSvySysData* m_pSysData;
  CBcxGridCtrl m_grid;
  CTreeCtrl m_tree;
  std::vector<ITEM*> m_items;
  VCmdManager* m_pCmdMng = nullptr;
};
