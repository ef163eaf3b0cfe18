/*
 * Keeps the palette's pages, which the table owns through raw pointers, and moves them to and from
 * an archive or a file. Serialize handles the table's own fields and passes each page on through
 * the shared frame helpers.
 */
#include "launcher/CWinsCadCmdTbl.h"

#include "launcher/WinsArchiveFrame.h"
#include "mfc/CArchive.h"

IMPLEMENT_SERIAL(CWinsCadCmdTbl, CObject, 1)

CWinsCadCmdTbl::CWinsCadCmdTbl(const CWinsCadCmdTbl& o) : CObject(), m_strName(o.m_strName), m_dwMarker(o.m_dwMarker) {
  // Each page is cloned because both tables delete their own pages.
  for (INT_PTR i = 0; i < o.m_aNote.GetSize(); ++i) m_aNote.Add(new CWinsCadCmdNote(*o.m_aNote.GetAt(i)));
}

void CWinsCadCmdTbl::Serialize(CArchive& ar) {
  if (!WinsArchiveFrame::Head(ar, WINSCADCMD_MAGIC, m_dwMarker)) return;
  // Runs only after Head has accepted the header, so a refused one leaves the pages alone.
  if (ar.IsLoading()) RemoveAll();
  WinsArchiveFrame::Field(ar, m_strName);
  WinsArchiveFrame::Children(ar, m_aNote);
}

CWinsCadCmdNote* CWinsCadCmdTbl::AddNote(LPCTSTR lpszName, LPCTSTR lpszBitmap) {
  auto* p = new CWinsCadCmdNote(lpszName, lpszBitmap);
  m_aNote.Add(p);
  return p;
}

CWinsCadCmdNote* CWinsCadCmdTbl::GetNote(int nIndex) const { return WinsArchiveFrame::At(m_aNote, nIndex); }

void CWinsCadCmdTbl::RemoveAll() { WinsArchiveFrame::DeleteAll(m_aNote); }

int CWinsCadCmdTbl::LoadFile(LPCTSTR lpszPath) { return WinsArchiveFrame::LoadTable(lpszPath, *this); }

int CWinsCadCmdTbl::SaveFile(LPCTSTR lpszPath) { return WinsArchiveFrame::SaveTable(lpszPath, *this); }
