/*
 * Stores and loads one palette slot: the frame header with its marker, then name, then id.
 */
#include "launcher/CWinsCadCmdRec.h"

#include "launcher/WinsArchiveFrame.h"
#include "mfc/CArchive.h"

IMPLEMENT_SERIAL(CWinsCadCmdRec, CObject, 1)

void CWinsCadCmdRec::Serialize(CArchive& ar) {
  if (!WinsArchiveFrame::Head(ar, WINSCADCMD_MAGIC, m_dwMarker)) return;
  WinsArchiveFrame::Field(ar, m_strName);
  WinsArchiveFrame::Field(ar, m_dwID);
}
