/*
 * Keeps one page's groups, which it owns and deletes, and stores them between the page's name and
 * its tab flag. The part and document calls go through AskAll, which hands them to the groups one
 * by one; each group decides by its kind whether the call concerns it.
 */
#include "launcher/CWinsCmdNote.h"

#include "launcher/WinsArchiveFrame.h"
#include "mfc/CArchive.h"

IMPLEMENT_SERIAL(CWinsCmdNote, CObject, 1)

CWinsCmdNote::CWinsCmdNote(const CWinsCmdNote& o)
    : CObject(), m_strName(o.m_strName), m_dwTabFlag(o.m_dwTabFlag), m_dwMarker(o.m_dwMarker) {
  // Cloned, as both pages delete their groups.
  for (INT_PTR i = 0; i < o.m_aGroup.GetSize(); ++i) m_aGroup.Add(new CWinsCmdGroup(*o.m_aGroup.GetAt(i)));
}

void CWinsCmdNote::Serialize(CArchive& ar) {
  if (!WinsArchiveFrame::Head(ar, WINSCMD_MAGIC, m_dwMarker)) return;
  if (ar.IsLoading()) RemoveAll();
  WinsArchiveFrame::Field(ar, m_strName);
  WinsArchiveFrame::Children(ar, m_aGroup);
  // The tab flag follows the groups in the stored layout, so it must stay last.
  WinsArchiveFrame::Field(ar, m_dwTabFlag);
}

CWinsCmdGroup* CWinsCmdNote::AddGroup(LPCTSTR lpszName, DWORD dwColor, DWORD dwKind) {
  auto* p = new CWinsCmdGroup(lpszName, dwColor, dwKind);
  m_aGroup.Add(p);
  return p;
}

CWinsCmdGroup* CWinsCmdNote::GetGroup(int nIndex) const { return WinsArchiveFrame::At(m_aGroup, nIndex); }

void CWinsCmdNote::RemoveAll() { WinsArchiveFrame::DeleteAll(m_aGroup); }

template <class F>
int CWinsCmdNote::AskAll(F&& f) {
  int any = 0;
  // The loop doesn't stop at the first 1, because several groups may list the same part or
  // document. Answers of 0, 1, 0 give 1, with the third group still asked.
  for (INT_PTR i = 0; i < m_aGroup.GetSize(); ++i)
    if (f(*m_aGroup.GetAt(i))) any = 1;
  return any;
}

int CWinsCmdNote::AddPart(DWORD dwRec) {
  return AskAll([&](CWinsCmdGroup& g) { return g.AddPart(dwRec); });
}

int CWinsCmdNote::RemovePart(DWORD dwRec) {
  return AskAll([&](CWinsCmdGroup& g) { return g.RemovePart(dwRec); });
}

int CWinsCmdNote::UpdatePart(DWORD dwRec, int nFlag) {
  return AskAll([&](CWinsCmdGroup& g) { return g.UpdatePart(dwRec, nFlag); });
}

int CWinsCmdNote::NotifyPartEvent(DWORD dwRec) {
  return AskAll([&](CWinsCmdGroup& g) { return g.NotifyPartEvent(dwRec); });
}

int CWinsCmdNote::AddDoc(COleVariant varKey) {
  return AskAll([&](CWinsCmdGroup& g) { return g.AddDoc(varKey); });
}

int CWinsCmdNote::RemoveDoc(COleVariant varKey) {
  return AskAll([&](CWinsCmdGroup& g) { return g.RemoveDoc(varKey); });
}

int CWinsCmdNote::UpdateDoc(COleVariant varKey) {
  return AskAll([&](CWinsCmdGroup& g) { return g.UpdateDoc(varKey); });
}

void CWinsCmdNote::RefreshAll() {
  // AskAll needs an answer to test, hence the 0; the combined result is dropped.
  AskAll([](CWinsCmdGroup& g) {
    g.Refresh();
    return 0;
  });
}
