// One record of a launcher group: a command (its id and display name) or, in a group of
// part programs, a program number.
#pragma once
#include "mfc/CObject.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CArchive;

class CWinsCmdRec : public CObject {
  DECLARE_SERIAL(CWinsCmdRec)

 public:
  CWinsCmdRec() = default;
  CWinsCmdRec(LPCTSTR lpszName, DWORD dwID) : m_strName(lpszName), m_dwID(dwID) {}
  CWinsCmdRec(const CWinsCmdRec& o) : CObject(), m_strName(o.m_strName), m_dwID(o.m_dwID), m_dwMarker(o.m_dwMarker) {}

  void Serialize(CArchive& ar) override;

  CString m_strName;
  DWORD m_dwID = 0;
  DWORD m_dwMarker = 0;  // the archive's marker word
};
