// The launcher's part grid: one row per part of a part group (number, report name,
// program name, update date), the part program started on the selected parts, and the
// parts sorted by a column.
#pragma once
#include <unordered_map>
#include <vector>

#include "launcher/WinsGridBase.h"
#include "mfc/CString.h"
#include "mfc/CDWordArray.h"

#define WINSGRID2_ID 604
#define WINSGRID2_SECTION "Tamrel\\CVSvyWinsDlg_PageDlg2"

class CPartList;
class TrelkSysData;

// Context-menu commands of the part grid.
enum : UINT {
  ID_WINSPART_EDIT = 611,
  ID_WINSPART_CALC = 612,
  ID_WINSPART_REPORT = 613,
  ID_WINSPART_DELETE = 614,
  ID_WINSPART_EXTRACTON = 617,
  ID_WINSPART_NONDRAW = 618,
  ID_WINSPART_EXTRACTOFF = 619,
  ID_WINSPART_SEARCH = 620,
  ID_WINSPART_PROPERTY = 621,
  ID_WINSPART_INPUTLIST = 622,
  ID_WINSPART_SHEET = 623,
  ID_WINSPART_PREVIEW = 624,
  ID_WINSPART_SHOWSELECT = 625,
  ID_WINSPART_SHOWCENTER = 626,
};

// The host's part-processing message: wParam the part-system number, lParam the mode
// (1 edit, 2 calculation, 3 calculation report, 5 input list).
#define WM_TRELK_PARTPROCESS (WM_APP + 11)

// One item of the part grid's context menu (id 0: a separator).
struct WinsMenuItem {
  UINT nID;
  CString strText;
  BOOL bChecked;
};

// The grids' context menu at a screen point: the default window procedure outside the
// client area or without a parent; nothing on a title cell; else the items, tracked with
// the right button and owned by the grid.
void TrackWinsGridMenu(WinsGridBase* pGrid, CPoint point, const std::vector<WinsMenuItem>& items);

class WinsGrid2 : public WinsGridBase {
  DECLARE_DYNAMIC(WinsGrid2)
 public:
  WinsGrid2();

  void SetCmdGroup(CWinsCmdGroup* pGroup) override;
  void SortByColumn(int nColumnNo, BOOL bAscending) override;

  // A part's text in a column; left as it is without the binder's parts or for part -1.
  // For sorting the date is written year first, so that texts sort as times do.
  void GetPartCellText(int nColumnNo, DWORD dwPart, CString& strText, BOOL bForSort);
  void RedrawPart(DWORD dwPart);
  // Empties the binder's calculation-part list and fills the list with the parts of the
  // selected data rows; nothing without a group, the binder's parts or an active document.
  void GetSelectedParts(CDWordArray& parts);
  void RunPartProcess(int nProcess);
  void DeleteParts();
  // Hands the selected parts to the launcher dialog's part display when it shows any.
  void ShowSelectedParts();
  // Extraction on (617), hidden (618) or off (619) in the active document's part drawings.
  void ExtractParts(UINT nID);
  // The selected parts into the part manager's search list, then the part pane forward.
  void AddSearchList();
  void ShowPartPane();
  // A drawing sheet from the selected parts, its kind asked.
  void MakeZumen();
  // The context menu as it would be shown now.
  std::vector<WinsMenuItem> GetMenuItems();
  int GetShownPart() const { return m_nShownPart; }

 protected:
  void GetItemCellText(int nColumnNo, int nItem, NMBGVITEM* pItem) override;
  void OnCellClick(const NMBGVCELL* pCell) override;
  void OnCellDblClick(const NMBGVCELL* pCell) override;
  void OnSelChanged() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);

  // The data rows selected, range by range, ascending within a range.
  std::vector<int> SelectedDataRows();
  TrelkSysData* PartSysData();
  // A part's text from the list; with a cache of date texts by time when given.
  static void PartCellText(CPartList* list, int nColumnNo, DWORD dwPart, CString& strText, BOOL bForSort,
                           std::unordered_map<long, CString>* pDates);
  // Fills the calculation-part list with the selected parts; their count.
  int FillCalcParts(TrelkSysData* pData);
  void PostPartProcess(int nProcess);

  int m_nShownPart = -1;  // the part the dialog shows alone, -1 for none or several
  DECLARE_MESSAGE_MAP()
};
