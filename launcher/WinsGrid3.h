// The launcher's document grid: one row per document of a document group (title, update
// date); it opens, prints, previews, plots and deletes the selected documents and edits
// their properties.
#pragma once
#include <vector>

#include "launcher/WinsGrid2.h"
#include "launcher/WinsGridBase.h"
#include "ole/COleVariant.h"

#define WINSGRID3_ID 605
#define WINSGRID3_SECTION "Tamrel\\CVSvyWinsDlg_PageDlg3"

class DocInfoEx;

// Context-menu commands of the document grid.
enum : UINT {
  ID_WINSDOC_OPEN = 611,
  ID_WINSDOC_PRINT = 612,
  ID_WINSDOC_PREVIEW = 613,
  ID_WINSDOC_PLOT = 614,
  ID_WINSDOC_DELETE = 615,
  ID_WINSDOC_PROPERTY = 616,
  ID_WINSDOC_LISTVIEW = 621,
  ID_WINSDOC_THUMBVIEW = 622,
  ID_WINSDOC_CARDVIEW = 623,
  ID_WINSDOC_DOCPREVIEW = 624,
};

class WinsGrid3 : public WinsGridBase {
  DECLARE_DYNAMIC(WinsGrid3)
 public:
  WinsGrid3();

  void SortByColumn(int nColumnNo, BOOL bAscending) override;
  // Sorts the group's documents by the grid's sort column and direction, keeping the
  // group's stored sort state.
  void SortDocs();
  // For sorting the date is written year first, so that texts sort as dates do.
  static void GetDocCellText(int nColumnNo, const DocInfoEx& doc, CString& strText, BOOL bForSort);
  void SelectDoc(const COleVariant& varDocNo);
  BOOL GetSelectedDocNos(std::vector<DWORD>& docNos);
  DocInfoEx* GetFirstSelectedDoc();
  void ShowDocProperty();
  std::vector<WinsMenuItem> GetMenuItems();

 protected:
  void GetItemCellText(int nColumnNo, int nItem, NMBGVITEM* pItem) override;
  void OnCellClick(const NMBGVCELL* pCell) override;
  void OnCellDblClick(const NMBGVCELL* pCell) override;
  void OnSelChanged() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);

  std::vector<int> SelectedDataRows();
  void SortDocsBy(int nColumnNo, BOOL bAscending);
  DECLARE_MESSAGE_MAP()
};
