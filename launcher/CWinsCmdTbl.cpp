/*
 * Keeps the launcher's pages, which the table owns, and saves or loads them as a whole through the
 * shared frame helpers. Part and document events enter here and travel down from table to page to
 * group; the answers come back up combined into a single 0 or 1.
 */
#include "launcher/CWinsCmdTbl.h"

#include "launcher/WinsArchiveFrame.h"
#include "mfc/CArchive.h"

IMPLEMENT_SERIAL(CWinsCmdTbl, CObject, 1)

CWinsCmdTbl::CWinsCmdTbl(const CWinsCmdTbl& o) : CObject(), m_strName(o.m_strName), m_dwMarker(o.m_dwMarker) {
  // Copies the whole tree: the page's copy constructor clones its groups, and theirs the records.
  // Listed parts and documents are not carried over.
  for (INT_PTR i = 0; i < o.m_aNote.GetSize(); ++i) m_aNote.Add(new CWinsCmdNote(*o.m_aNote.GetAt(i)));
}

void CWinsCmdTbl::Serialize(CArchive& ar) {
  if (!WinsArchiveFrame::Head(ar, WINSCMD_MAGIC, m_dwMarker)) return;
  // Comes after the header check, so a refused header costs no pages.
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

int CWinsCmdTbl::LoadFile(LPCTSTR lpszPath) { return WinsArchiveFrame::LoadTable(lpszPath, *this); }

int CWinsCmdTbl::SaveFile(LPCTSTR lpszPath) { return WinsArchiveFrame::SaveTable(lpszPath, *this); }

template <class F>
int CWinsCmdTbl::AskAll(F&& f) {
  // Becomes 1 once a page answers nonzero and stays so; the remaining pages are still asked, since
  // they may list the same item.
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
  // The 0 only satisfies AskAll, which tests each answer.
  AskAll([](CWinsCmdNote& n) {
    n.RefreshAll();
    return 0;
  });
}
