// One group button of a launcher page: two lists of records and, by its kind, the parts
// of the binder or the documents of a cabinet that it lists while the launcher runs.
//
// Kinds: 0 parts of the programs its lists name, 1 commands, 2 every part, 3, 4, 8, 9, 10
// documents of a cabinet (3 the application's current one, 4 997, 8 999, 9 and 10 998).
// Any other kind lists nothing.
#pragma once
#include <vector>

#include "launcher/CWinsCmdRec.h"
#include "launcher/DocInfoEx.h"
#include "mfc/CDWordArray.h"
#include "mfc/CObArray.h"
#include "mfc/CObject.h"
#include "mfc/CString.h"
#include "mfc/CTypedPtrArray.h"
#include "ole/COleVariant.h"
#include "win32/WinTypes.h"

class CArchive;
class CPartList;
class PelorinDocExDLL;
class PelorinDocTable;

// The cabinet of a number, opened, with its own record readable; null otherwise.
PelorinDocTable* OpenCabinet(PelorinDocExDLL& cab, int nCabinetNo);

enum WINSGROUP_KIND : DWORD {
  WINSGROUP_PARTPRG = 0,
  WINSGROUP_COMMAND = 1,
  WINSGROUP_ALLPARTS = 2,
  WINSGROUP_DOC_CURRENT = 3,
  WINSGROUP_DOC_997 = 4,
  WINSGROUP_DOC_999 = 8,
  WINSGROUP_DOC_998 = 9,
  WINSGROUP_DOC_998B = 10,
};

class CWinsCmdGroup : public CObject {
  DECLARE_SERIAL(CWinsCmdGroup)

 public:
  // The system's button-face colour, kind 0.
  CWinsCmdGroup();
  CWinsCmdGroup(LPCTSTR lpszName, DWORD dwColor, DWORD dwKind);
  // The stored part only: name, colour, kind, sort state, marker and both lists (each
  // record copied); no part numbers, no documents.
  CWinsCmdGroup(const CWinsCmdGroup& o);
  ~CWinsCmdGroup() override;

  void Serialize(CArchive& ar) override;

  CWinsCmdRec* AddRec1(LPCTSTR lpszName, DWORD dwID);
  CWinsCmdRec* AddRec2(LPCTSTR lpszName, DWORD dwID);
  CWinsCmdRec* GetRec1(int nIndex) const;
  CWinsCmdRec* GetRec2(int nIndex) const;

  BOOL IsPartGroup() const;
  BOOL IsDocGroup() const;
  int GetCabinetNo() const;
  int GetItemCount() const;
  // Deletes both lists, empties the part numbers and frees the documents.
  void RemoveAll();

  // ---- parts
  BOOL ContainsProgram(WORD wPrgNo) const;
  BOOL IsPartShown(CPartList* pList, DWORD dwRec) const;
  int AddPart(DWORD dwRec);
  int RemovePart(DWORD dwRec);
  int UpdatePart(DWORD dwRec, int nFlag);
  int NotifyPartEvent(DWORD dwRec);
  int GetPartCount() const { return (int)m_aPartNo.GetSize(); }
  // -1 at or past the end; a negative index throws the invalid-argument exception.
  DWORD GetPartNo(int nIndex) const;
  DWORD* GetPartNoData() { return m_aPartNo.GetData(); }
  void RefreshParts();

  // ---- documents, by their key in the group's cabinet
  BOOL ReadDocInfo(COleVariant varKey, DocInfoEx& info) const;
  int AddDoc(COleVariant varKey);
  int RemoveDoc(COleVariant varKey);
  int UpdateDoc(COleVariant varKey);
  int GetDocCount() const { return (int)m_aDocInfo.size(); }
  // Null at or past the end; a negative index throws the invalid-argument exception.
  DocInfoEx* GetDocInfo(int nIndex);
  DocInfoEx* GetDocInfoData() { return m_aDocInfo.data(); }
  void ClearDocs();
  void RefreshDocs();

  void Refresh();

  CTypedPtrArray<CObArray, CWinsCmdRec*> m_aRec1;  // first column of the command grid
  CTypedPtrArray<CObArray, CWinsCmdRec*> m_aRec2;  // second column
  CString m_strName;
  DWORD m_dwKind = WINSGROUP_PARTPRG;
  DWORD m_dwColor = 0;
  int m_nSortCol = -1;                // the grid's sort column, -1 for none
  DWORD m_dwSortAsc = 1;              // 1 ascending, 0 descending
  CDWordArray m_aPartNo;              // listed parts (run-time only)
  DWORD m_dwMarker = 0;               // the archive's marker word
  std::vector<DocInfoEx> m_aDocInfo;  // listed documents (run-time only)

 private:
  int FindDoc(const COleVariant& varKey) const;
};
