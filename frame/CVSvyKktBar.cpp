#include "frame/CVSvyKktBar.h"

void CVSvyKktBar::OnPartDbEvent(tagPARTDB_EVT_TYPE type, tagPARTDB_EVT_MODE mode, unsigned long record,
                                PARTDB_BLKTYPE block, unsigned short n) {
  m_events.push_back({type, mode, record, block, n});
}
