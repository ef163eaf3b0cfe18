#include "frame/CVSvyMenuSwMgr.h"

#include "mfc/CArchive.h"

int CVSvyMenuSwMgr::GetSw(LPCTSTR lpszText) const {
  void* v = nullptr;
  if (!m_map.Lookup(lpszText, v)) return 1;
  return (int)(INT_PTR)v;
}

void CVSvyMenuSwMgr::SetSw(LPCTSTR lpszText, BOOL bOn) {
  if (bOn) m_map.RemoveKey(lpszText);
  else m_map.SetAt(lpszText, nullptr);
}

void CVSvyMenuSwMgr::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    DWORD count = 0;
    for (POSITION pos = m_map.GetStartPosition(); pos;) {
      CString key;
      void* v = nullptr;
      m_map.GetNextAssoc(pos, key, v);
      if (!v) ++count;
    }
    ar << (DWORD)0 << count;
    for (POSITION pos = m_map.GetStartPosition(); pos;) {
      CString key;
      void* v = nullptr;
      m_map.GetNextAssoc(pos, key, v);
      if (!v) ar << key;
    }
    return;
  }
  m_map.RemoveAll();
  DWORD format = 0, count = 0;
  ar >> format;
  if (format != 0) return;
  ar >> count;
  // each text takes at least its one length byte: a count beyond the block is cut by the
  // archive's end, never allocated for
  for (DWORD i = 0; i < count; ++i) {
    CString text;
    ar >> text;
    m_map.SetAt(text, nullptr);
  }
}
