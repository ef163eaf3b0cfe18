// One page (tab) of the launcher: its groups in button order. The part and document
// operations ask every group in turn.
#pragma once
#include "launcher/CWinsCmdGroup.h"
#include "mfc/CObArray.h"
#include "mfc/CObject.h"
#include "mfc/CString.h"
#include "mfc/CTypedPtrArray.h"
#include "ole/COleVariant.h"
#include "win32/WinTypes.h"

class CArchive;

class CWinsCmdNote : public CObject {
  DECLARE_SERIAL(CWinsCmdNote)

 public:
  CWinsCmdNote() = default;
  CWinsCmdNote(LPCTSTR lpszName, DWORD dwTabFlag) : m_strName(lpszName), m_dwTabFlag(dwTabFlag) {}
  // Name, tab flag, marker and the stored part of every group.
  CWinsCmdNote(const CWinsCmdNote& o);
  ~CWinsCmdNote() override { RemoveAll(); }

  void Serialize(CArchive& ar) override;

  CWinsCmdGroup* AddGroup(LPCTSTR lpszName, DWORD dwColor, DWORD dwKind);
  CWinsCmdGroup* GetGroup(int nIndex) const;
  void RemoveAll();

  // Each answers 1 when any group did; no group is skipped.
  int AddPart(DWORD dwRec);
  int RemovePart(DWORD dwRec);
  int UpdatePart(DWORD dwRec, int nFlag);
  int NotifyPartEvent(DWORD dwRec);
  int AddDoc(COleVariant varKey);
  int RemoveDoc(COleVariant varKey);
  int UpdateDoc(COleVariant varKey);
  void RefreshAll();

  CTypedPtrArray<CObArray, CWinsCmdGroup*> m_aGroup;
  CString m_strName;
  DWORD m_dwTabFlag = 1;  // 0: the page stays in the table but gets no tab
  DWORD m_dwMarker = 0;   // the archive's marker word

 private:
  template <class F>
  int AskAll(F&& f);
};
