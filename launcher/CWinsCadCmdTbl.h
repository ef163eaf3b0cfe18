// The CAD palette's command table: pages of groups of command slots. The palette keeps it
// in "WinsCadCmd.dat"; the command-set files ("*.tmj") hold the same.
//
// File: one table object in the frame of WinsArchiveFrame.h (magic "taW@"); the layout
// of each object is in launcher/README.md.
#pragma once
#include "launcher/CWinsCadCmdNote.h"
#include "mfc/CObArray.h"
#include "mfc/CObject.h"
#include "mfc/CString.h"
#include "mfc/CTypedPtrArray.h"
#include "win32/WinTypes.h"

class CArchive;

class CWinsCadCmdTbl : public CObject {
  DECLARE_SERIAL(CWinsCadCmdTbl)

 public:
  CWinsCadCmdTbl() = default;
  explicit CWinsCadCmdTbl(LPCTSTR lpszName) : m_strName(lpszName) {}
  CWinsCadCmdTbl(const CWinsCadCmdTbl& o);
  ~CWinsCadCmdTbl() override { RemoveAll(); }

  void Serialize(CArchive& ar) override;

  CWinsCadCmdNote* AddNote(LPCTSTR lpszName, LPCTSTR lpszBitmap);
  CWinsCadCmdNote* GetNote(int nIndex) const;
  void RemoveAll();

  // 1 when the whole file was read (the table then holds it), 0 otherwise (the table is
  // as it was).
  int LoadFile(LPCTSTR lpszPath);
  // 1 when the file was written; 0 otherwise, and a file that was there stays as it was.
  int SaveFile(LPCTSTR lpszPath);

  CTypedPtrArray<CObArray, CWinsCadCmdNote*> m_aNote;
  CString m_strName;     // empty in every table the system builds
  DWORD m_dwMarker = 0;  // the archive's marker word
};
