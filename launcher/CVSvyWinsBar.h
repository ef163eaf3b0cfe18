// The command launcher pane "ZARPHメニュー": the pane that holds the launcher dialog. For
// now it keeps what the dialog is to act on: the launcher page shown (its group button id)
// and the part-database events of the part and document blocks.
#pragma once
#include <vector>

#include "framelib/CVBasePane.h"
#include "partdb/PartDbDef.h"

class CVSvyWinsDlg;

// The group buttons of the launcher's two page groups.
#define SVYWINS_GROUP1_FIRST 701
#define SVYWINS_GROUP1_LAST 730
#define SVYWINS_GROUP2_FIRST 751
#define SVYWINS_GROUP2_LAST 780

class CVSvyWinsBar : public CVBasePane {
 public:
  CVSvyWinsBar() = default;
  ~CVSvyWinsBar() override = default;

  // The launcher dialog; null until it is made (the pane does not own it).
  CVSvyWinsDlg* GetWinsDlg() const { return m_pDlg; }
  void SetWinsDlg(CVSvyWinsDlg* pDlg) { m_pDlg = pDlg; }
  // The group button of the page shown.
  UINT GetCurrentID() const { return m_nCurrentID; }
  void SetCurrentID(UINT nID) { m_nCurrentID = nID; }

  // A part-database event for the dialog: it acts on the blocks of types 3 and 8 only.
  void OnPartDbEvent(tagPARTDB_EVT_TYPE type, tagPARTDB_EVT_MODE mode, unsigned long record, PARTDB_BLKTYPE block,
                     unsigned short n);
  const std::vector<PARTDB_EVENT>& GetPartEvents() const { return m_events; }
  // A part document has loaded: the dialog goes back to the page remembered for the binder
  // (BinderProfile.ini [CVSvyWinsDlg] "CurretnID"); an id of neither page group changes
  // nothing.
  void AfterLoadData();

 private:
  CVSvyWinsDlg* m_pDlg = nullptr;
  UINT m_nCurrentID = SVYWINS_GROUP1_FIRST;
  std::vector<PARTDB_EVENT> m_events;
};
