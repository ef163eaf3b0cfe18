// One slot of a CAD palette group: a command (its id and display name), or an empty slot
// (id 0, no name) that keeps its place in the tool window's grid.
#pragma once
#include "mfc/CObject.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CArchive;

class CWinsCadCmdRec : public CObject {
  DECLARE_SERIAL(CWinsCadCmdRec)

 public:
  CWinsCadCmdRec() = default;
  CWinsCadCmdRec(LPCTSTR lpszName, DWORD dwID) : m_strName(lpszName), m_dwID(dwID) {}
  CWinsCadCmdRec(const CWinsCadCmdRec& o)
      : CObject(), m_strName(o.m_strName), m_dwID(o.m_dwID), m_dwMarker(o.m_dwMarker) {}

  void Serialize(CArchive& ar) override;

  CString m_strName;
  DWORD m_dwID = 0;      // 0: an empty slot
  DWORD m_dwMarker = 0;  // the archive's marker word
};
