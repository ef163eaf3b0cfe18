// The launcher's command grid: a command group's two command lists side by side, one per
// data column, 50 rows of them, and a double-click that launches the command.
#pragma once
#include "launcher/WinsGridBase.h"

#define WINSGRID1_ID 603
#define WINSGRID1_SECTION "Tamrel\\CVSvyWinsDlg_PageDlg1"

class WinsGrid1 : public WinsGridBase {
  DECLARE_DYNAMIC(WinsGrid1)
 public:
  WinsGrid1();
  int GetDataRowCount() override { return 50; }

 protected:
  void GetItemCellText(int nColumnNo, int nItem, NMBGVITEM* pItem) override;
  void OnCellDblClick(const NMBGVCELL* pCell) override;
  DECLARE_MESSAGE_MAP()
};
