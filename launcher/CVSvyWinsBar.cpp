#include "launcher/CVSvyWinsBar.h"

#include "documents/TamrelBinderProfile.h"

void CVSvyWinsBar::OnPartDbEvent(tagPARTDB_EVT_TYPE type, tagPARTDB_EVT_MODE mode, unsigned long record,
                                 PARTDB_BLKTYPE block, unsigned short n) {
  if (!m_pDlg || (block != 3 && block != 8)) return;
  m_events.push_back({type, mode, record, block, n});
}

void CVSvyWinsBar::AfterLoadData() {
  if (!m_pDlg) return;
  const unsigned id = Tamrel_GetBinderProfileInt("CVSvyWinsDlg", "CurretnID", (int)m_nCurrentID);
  if ((id >= SVYWINS_GROUP1_FIRST && id <= SVYWINS_GROUP1_LAST) ||
      (id >= SVYWINS_GROUP2_FIRST && id <= SVYWINS_GROUP2_LAST))
    m_nCurrentID = id;
}
