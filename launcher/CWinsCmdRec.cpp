/*
 * Stores and loads one launcher record: the frame header, then name, then id.
 */
#include "launcher/CWinsCmdRec.h"

#include "launcher/WinsArchiveFrame.h"
#include "mfc/CArchive.h"

IMPLEMENT_SERIAL(CWinsCmdRec, CObject, 1)

void CWinsCmdRec::Serialize(CArchive& ar) {
  if (!WinsArchiveFrame::Head(ar, WINSCMD_MAGIC, m_dwMarker)) return;
  WinsArchiveFrame::Field(ar, m_strName);
  WinsArchiveFrame::Field(ar, m_dwID);
}
