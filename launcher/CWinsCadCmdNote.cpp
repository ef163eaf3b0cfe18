/*
 * Manages a page's owned groups; copying and archiving reach down through each group to its
 * records.
 */
#include "launcher/CWinsCadCmdNote.h"

#include "launcher/WinsArchiveFrame.h"
#include "mfc/CArchive.h"

IMPLEMENT_SERIAL(CWinsCadCmdNote, CObject, 1)

CWinsCadCmdNote::CWinsCadCmdNote(const CWinsCadCmdNote& o)
    : CObject(), m_strName(o.m_strName), m_strBitmap(o.m_strBitmap), m_dwMarker(o.m_dwMarker) {
  // The group's copy constructor clones its records too, so the two pages share nothing that
  // either deletes.
  for (INT_PTR i = 0; i < o.m_aGroup.GetSize(); ++i) m_aGroup.Add(new CWinsCadCmdGroup(*o.m_aGroup.GetAt(i)));
}

void CWinsCadCmdNote::Serialize(CArchive& ar) {
  if (!WinsArchiveFrame::Head(ar, WINSCADCMD_MAGIC, m_dwMarker)) return;
  // Done after the header is accepted, so a rejected archive leaves the old groups in place.
  if (ar.IsLoading()) RemoveAll();
  WinsArchiveFrame::Field(ar, m_strName);
  WinsArchiveFrame::Field(ar, m_strBitmap);
  WinsArchiveFrame::Children(ar, m_aGroup);
}

CWinsCadCmdGroup* CWinsCadCmdNote::AddGroup(LPCTSTR lpszName, LPCTSTR lpszBitmap) {
  auto* p = new CWinsCadCmdGroup(lpszName, lpszBitmap);
  m_aGroup.Add(p);
  return p;
}

CWinsCadCmdGroup* CWinsCadCmdNote::GetGroup(int nIndex) const { return WinsArchiveFrame::At(m_aGroup, nIndex); }

void CWinsCadCmdNote::RemoveAll() { WinsArchiveFrame::DeleteAll(m_aGroup); }
