// The launcher's command table: pages of groups of records. The launcher builds it from
// its built-in pages; the table can also be stored in and read from a file.
//
// File: one table object in the frame of WinsArchiveFrame.h (magic "tcW@"); the layout
// of each object is in launcher/README.md.
#pragma once
#include "launcher/CWinsCmdNote.h"
#include "mfc/CObArray.h"
#include "mfc/CObject.h"
#include "mfc/CString.h"
#include "mfc/CTypedPtrArray.h"
#include "ole/COleVariant.h"
#include "win32/WinTypes.h"

class CArchive;

class CWinsCmdTbl : public CObject {
  DECLARE_SERIAL(CWinsCmdTbl)

 public:
  CWinsCmdTbl() = default;
  explicit CWinsCmdTbl(LPCTSTR lpszName) : m_strName(lpszName) {}
  CWinsCmdTbl(const CWinsCmdTbl& o);
  ~CWinsCmdTbl() override { RemoveAll(); }

  void Serialize(CArchive& ar) override;

  CWinsCmdNote* AddNote(LPCTSTR lpszName, DWORD dwTabFlag);
  CWinsCmdNote* GetNote(int nIndex) const;
  void RemoveAll();

  // 1 when the whole file was read (the table then holds it), 0 otherwise (the table is
  // as it was).
  int LoadFile(LPCTSTR lpszPath);
  // 1 when the file was written; 0 otherwise, and a file that was there stays as it was.
  int SaveFile(LPCTSTR lpszPath);

  // Each answers 1 when any group of any page did; no page is skipped.
  int AddPart(DWORD dwRec);
  int RemovePart(DWORD dwRec);
  int UpdatePart(DWORD dwRec, int nFlag);
  int NotifyPartEvent(DWORD dwRec);
  int AddDoc(COleVariant varKey);
  int RemoveDoc(COleVariant varKey);
  int UpdateDoc(COleVariant varKey);
  void RefreshAll();

  CTypedPtrArray<CObArray, CWinsCmdNote*> m_aNote;
  CString m_strName;
  DWORD m_dwMarker = 0;  // the archive's marker word

 private:
  template <class F>
  int AskAll(F&& f);
};
