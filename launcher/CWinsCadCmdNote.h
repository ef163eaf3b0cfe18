// One page of the CAD palette: its page button's picture and its groups in button order.
#pragma once
#include "launcher/CWinsCadCmdGroup.h"
#include "mfc/CObArray.h"
#include "mfc/CObject.h"
#include "mfc/CString.h"
#include "mfc/CTypedPtrArray.h"
#include "win32/WinTypes.h"

class CArchive;

class CWinsCadCmdNote : public CObject {
  DECLARE_SERIAL(CWinsCadCmdNote)

 public:
  CWinsCadCmdNote() = default;
  CWinsCadCmdNote(LPCTSTR lpszName, LPCTSTR lpszBitmap) : m_strName(lpszName), m_strBitmap(lpszBitmap) {}
  CWinsCadCmdNote(const CWinsCadCmdNote& o);
  ~CWinsCadCmdNote() override { RemoveAll(); }

  void Serialize(CArchive& ar) override;

  CWinsCadCmdGroup* AddGroup(LPCTSTR lpszName, LPCTSTR lpszBitmap);
  CWinsCadCmdGroup* GetGroup(int nIndex) const;
  void RemoveAll();

  CString m_strName;    // tool tip of the palette's page button
  CString m_strBitmap;  // file name of the page button's picture
  CTypedPtrArray<CObArray, CWinsCadCmdGroup*> m_aGroup;
  DWORD m_dwMarker = 0;  // the archive's marker word
};
