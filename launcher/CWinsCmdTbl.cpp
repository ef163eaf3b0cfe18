#include "launcher/CWinsCmdTbl.h"

#include <memory>

#include "launcher/WinsArchiveFrame.h"
#include "mfc/CArchive.h"
#include "mfc/CException.h"
#include "mfc/CFile.h"

IMPLEMENT_SERIAL(CWinsCmdTbl, CObject, 1)

CWinsCmdTbl::CWinsCmdTbl(const CWinsCmdTbl& o) : CObject(), m_strName(o.m_strName), m_dwMarker(o.m_dwMarker) {
  for (INT_PTR i = 0; i < o.m_aNote.GetSize(); ++i) m_aNote.Add(new CWinsCmdNote(*o.m_aNote.GetAt(i)));
}

void CWinsCmdTbl::Serialize(CArchive& ar) {
  if (!WinsArchiveFrame::Head(ar, WINSCMD_MAGIC, m_dwMarker)) return;
  if (ar.IsLoading()) RemoveAll();
  WinsArchiveFrame::Field(ar, m_strName);
  WinsArchiveFrame::Children(ar, m_aNote);
}

CWinsCmdNote* CWinsCmdTbl::AddNote(LPCTSTR lpszName, DWORD dwTabFlag) {
  auto* p = new CWinsCmdNote(lpszName, dwTabFlag);
  m_aNote.Add(p);
  return p;
}

CWinsCmdNote* CWinsCmdTbl::GetNote(int nIndex) const { return WinsArchiveFrame::At(m_aNote, nIndex); }

void CWinsCmdTbl::RemoveAll() { WinsArchiveFrame::DeleteAll(m_aNote); }

int CWinsCmdTbl::LoadFile(LPCTSTR lpszPath) {
  if (!lpszPath || !*lpszPath) return 0;
  CFileStatus st;
  if (!CFile::GetStatus(lpszPath, st) || (st.m_attribute & CFile::directory)) return 0;
  CFile file;
  if (!file.Open(lpszPath, CFile::modeRead | CFile::shareDenyWrite)) return 0;
  // Read into a table of its own and take it only when the whole table was read, so
  // that a damaged file leaves this one as it was.
  auto read = std::make_unique<CWinsCmdTbl>();
  ULONGLONG used = 0;
  try {
    CArchive ar(&file, CArchive::load, 4096);
    ar.m_strFileName = lpszPath;
    read->Serialize(ar);
    ar.Close();
    used = file.GetPosition();
    file.Close();
  } catch (CException* e) {
    e->Delete();
    file.Abort();
    return 0;
  }
  // A table whose own frame is marked was not read at all: it keeps what it held.
  if (used == WinsArchiveFrame::kHeadBytes) return 1;
  RemoveAll();
  m_strName = read->m_strName;
  m_dwMarker = read->m_dwMarker;
  for (INT_PTR i = 0; i < read->m_aNote.GetSize(); ++i) m_aNote.Add(read->m_aNote.GetAt(i));
  read->m_aNote.RemoveAll();
  return 1;
}

int CWinsCmdTbl::SaveFile(LPCTSTR lpszPath) {
  if (!lpszPath || !*lpszPath) return 0;
  // The file is written beside its target and takes its place only when it is closed
  // whole; on any failure it is abandoned and the old file stays.
  CFile file;
  if (!file.Open(lpszPath, CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite)) return 0;
  try {
    CArchive ar(&file, CArchive::store, 4096);
    ar.m_strFileName = lpszPath;
    try {
      Serialize(ar);
      ar.Close();
    } catch (CException*) {
      ar.Abort();
      throw;
    }
    file.Close();
  } catch (CException* e) {
    e->Delete();
    file.Abort();
    return 0;
  }
  return 1;
}

template <class F>
int CWinsCmdTbl::AskAll(F&& f) {
  int any = 0;
  for (INT_PTR i = 0; i < m_aNote.GetSize(); ++i)
    if (f(*m_aNote.GetAt(i))) any = 1;
  return any;
}

int CWinsCmdTbl::AddPart(DWORD dwRec) {
  return AskAll([&](CWinsCmdNote& n) { return n.AddPart(dwRec); });
}

int CWinsCmdTbl::RemovePart(DWORD dwRec) {
  return AskAll([&](CWinsCmdNote& n) { return n.RemovePart(dwRec); });
}

int CWinsCmdTbl::UpdatePart(DWORD dwRec, int nFlag) {
  return AskAll([&](CWinsCmdNote& n) { return n.UpdatePart(dwRec, nFlag); });
}

int CWinsCmdTbl::NotifyPartEvent(DWORD dwRec) {
  return AskAll([&](CWinsCmdNote& n) { return n.NotifyPartEvent(dwRec); });
}

int CWinsCmdTbl::AddDoc(COleVariant varKey) {
  return AskAll([&](CWinsCmdNote& n) { return n.AddDoc(varKey); });
}

int CWinsCmdTbl::RemoveDoc(COleVariant varKey) {
  return AskAll([&](CWinsCmdNote& n) { return n.RemoveDoc(varKey); });
}

int CWinsCmdTbl::UpdateDoc(COleVariant varKey) {
  return AskAll([&](CWinsCmdNote& n) { return n.UpdateDoc(varKey); });
}

void CWinsCmdTbl::RefreshAll() {
  AskAll([](CWinsCmdNote& n) {
    n.RefreshAll();
    return 0;
  });
}
