/*
 * Manages an ordered array of heap-allocated records that the group owns: adding, placing by
 * position, deleting, copying and archiving. Serialize runs one sequence of steps for loading and
 * storing, so both directions share the same layout.
 */
#include "launcher/CWinsCadCmdGroup.h"

#include "launcher/WinsArchiveFrame.h"
#include "mfc/CArchive.h"

IMPLEMENT_SERIAL(CWinsCadCmdGroup, CObject, 1)

CWinsCadCmdGroup::CWinsCadCmdGroup(const CWinsCadCmdGroup& o)
    : CObject(),
      m_strName(o.m_strName),
      m_strBitmap(o.m_strBitmap),
      m_nLeft(o.m_nLeft),
      m_nTop(o.m_nTop),
      m_dwFloat(o.m_dwFloat),
      m_dwColumns(o.m_dwColumns),
      m_dwMarker(o.m_dwMarker) {
  // The records are cloned, as each group deletes its own.
  for (INT_PTR i = 0; i < o.m_aRec.GetSize(); ++i) m_aRec.Add(new CWinsCadCmdRec(*o.m_aRec.GetAt(i)));
}

void CWinsCadCmdGroup::Serialize(CArchive& ar) {
  if (!WinsArchiveFrame::Head(ar, WINSCADCMD_MAGIC, m_dwMarker)) return;
  // Loading replaces the records; a rejected header returns earlier and keeps them.
  if (ar.IsLoading()) RemoveAll();
  WinsArchiveFrame::Field(ar, m_strName);
  WinsArchiveFrame::Field(ar, m_strBitmap);
  WinsArchiveFrame::Field(ar, m_nLeft);
  WinsArchiveFrame::Field(ar, m_nTop);
  WinsArchiveFrame::Field(ar, m_dwFloat);
  WinsArchiveFrame::Field(ar, m_dwColumns);
  WinsArchiveFrame::Children(ar, m_aRec);
}

CWinsCadCmdRec* CWinsCadCmdGroup::AddRec(LPCTSTR lpszName, DWORD dwID) {
  auto* p = new CWinsCadCmdRec(lpszName, dwID);
  m_aRec.Add(p);
  return p;
}

CWinsCadCmdRec* CWinsCadCmdGroup::GetRec(int nIndex) const { return WinsArchiveFrame::At(m_aRec, nIndex); }

void CWinsCadCmdGroup::InsertRec(int nPos, DWORD dwID, LPCTSTR lpszName) {
  // As unsigned, -1 becomes a huge number, so one test covers both ends.
  if ((unsigned)nPos >= (unsigned)kMaxInsertPos) return;
  auto* rec = lpszName ? new CWinsCadCmdRec(lpszName, dwID) : new CWinsCadCmdRec();
  if (nPos < m_aRec.GetSize()) {
    m_aRec.InsertAt(nPos, rec);
    // Past the end, gaps are padded: with two records, position 5 adds empty ones at 2 to 4.
    return;
  }
  while (m_aRec.GetSize() < nPos) m_aRec.Add(new CWinsCadCmdRec());
  m_aRec.Add(rec);
}

void CWinsCadCmdGroup::DeleteRec(int nIndex) {
  CWinsCadCmdRec* rec = GetRec(nIndex);
  if (!rec) return;
  m_aRec.RemoveAt(nIndex);
  delete rec;
}

void CWinsCadCmdGroup::RemoveAll() { WinsArchiveFrame::DeleteAll(m_aRec); }
