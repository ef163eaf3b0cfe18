// The parcel list pane "画地一覧": the pane of the binder's parcels. For now it keeps the
// binder data it shows and the part-database events its list is to follow.
#pragma once
#include <vector>

#include "framelib/CVBasePane.h"
#include "partdb/PartDbDef.h"

class TrelkSysData;

class CVSvyKktBar : public CVBasePane {
 public:
  CVSvyKktBar() = default;
  ~CVSvyKktBar() override = default;

  // The binder's part system data the list shows (null: none).
  void SetPartSysData(TrelkSysData* pData) { m_pPartSysData = pData; }
  TrelkSysData* GetPartSysData() const { return m_pPartSysData; }
  // A part-database event, for the list as it came.
  void OnPartDbEvent(tagPARTDB_EVT_TYPE type, tagPARTDB_EVT_MODE mode, unsigned long record, PARTDB_BLKTYPE block,
                     unsigned short n);
  const std::vector<PARTDB_EVENT>& GetPartEvents() const { return m_events; }

 private:
  TrelkSysData* m_pPartSysData = nullptr;
  std::vector<PARTDB_EVENT> m_events;
};
