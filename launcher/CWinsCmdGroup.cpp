/*
 * Holds a launcher group's two record lists and, by its kind, fills a run-time list of part
 * numbers from the current binder or of document records from a cabinet. Serialize and the copy
 * constructor handle the stored part alone, so a loaded or copied group lists nothing until
 * Refresh or an Add call fills it. The Add, Remove and Update calls for single entries answer 0
 * when the group's kind is not theirs. Cabinets are opened through OpenCabinet with the number
 * that GetCabinetNo derives from the kind.
 */
#include "launcher/CWinsCmdGroup.h"

#include <memory>

#include "frame/CVSvyFrameWnd.h"
#include "framelib/CVApp.h"
#include "framelib/CVPartPane.h"
#include "framelib/TrelkSysData.h"
#include "gdi/WinGdi.h"
#include "launcher/WinsArchiveFrame.h"
#include "mfc/CArchive.h"
#include "mfc/CException.h"
#include "partdb/CPartList.h"
#include "partdb/PartDbDef.h"
#include "suite/PelorinDocExDLL.h"

IMPLEMENT_SERIAL(CWinsCmdGroup, CObject, 1)

namespace {

// The part list of the application's current binder; null without one.
CPartList* CurPartList() {
  CVApp* app = TlkGetApp();
  if (!app || app->GetBinderPath().IsEmpty()) return nullptr;
  TrelkSysData* data = app->GetPartSysData(app->GetPartSysNo());
  return data ? data->GetPartList() : nullptr;
}

// A variant's value as a 32-bit number; false when it has none.
bool AsLong(const COleVariant& v, LONG& n) {
  // Converts a copy, so the caller's variant keeps its type. ChangeType throws when no conversion
  // exists; that becomes false here. The text "997", for example, gives 997.
  try {
    COleVariant c(v);
    c.ChangeType(VT_I4);
    n = c.lVal;
    return true;
  } catch (CException* e) {
    e->Delete();
    return false;
  }
}

// Appends clones, since each group deletes its own records in RemoveAll; sharing the pointers
// would delete them twice.
void CopyRecs(CTypedPtrArray<CObArray, CWinsCmdRec*>& to, const CTypedPtrArray<CObArray, CWinsCmdRec*>& from) {
  for (INT_PTR i = 0; i < from.GetSize(); ++i) to.Add(new CWinsCmdRec(*from.GetAt(i)));
}

}  // namespace

PelorinDocTable* OpenCabinet(PelorinDocExDLL& cab, int nCabinetNo) {
  if (!cab.Create(nCabinetNo) || cab.IsError()) return nullptr;
  // The table is obtained from cab, so callers keep cab alive for as long as they use the returned
  // pointer.
  PelorinDocTable* table = cab;
  PelorinDocTable::CABINFO ci;
  ci.varCabinetNo = (LONG)nCabinetNo;
  return table && table->ReadCabInfo(&ci) ? table : nullptr;
}

CWinsCmdGroup::CWinsCmdGroup() : m_dwColor(::GetSysColor(COLOR_BTNFACE)) {}

CWinsCmdGroup::CWinsCmdGroup(LPCTSTR lpszName, DWORD dwColor, DWORD dwKind)
    : m_strName(lpszName), m_dwKind(dwKind), m_dwColor(dwColor) {}

CWinsCmdGroup::CWinsCmdGroup(const CWinsCmdGroup& o)
    : CObject(),
      m_strName(o.m_strName),
      m_dwKind(o.m_dwKind),
      m_dwColor(o.m_dwColor),
      m_nSortCol(o.m_nSortCol),
      m_dwSortAsc(o.m_dwSortAsc),
      m_dwMarker(o.m_dwMarker) {
  CopyRecs(m_aRec1, o.m_aRec1);
  CopyRecs(m_aRec2, o.m_aRec2);
}

CWinsCmdGroup::~CWinsCmdGroup() { RemoveAll(); }

void CWinsCmdGroup::Serialize(CArchive& ar) {
  if (!WinsArchiveFrame::Head(ar, WINSCMD_MAGIC, m_dwMarker)) return;
  // Loading replaces both lists and also drops the run-time parts and documents, which belonged to
  // the old content.
  if (ar.IsLoading()) RemoveAll();
  // This order is the stored layout and differs from the order of the members; changing it would
  // make existing files unreadable.
  WinsArchiveFrame::Field(ar, m_strName);
  WinsArchiveFrame::Field(ar, m_dwColor);
  WinsArchiveFrame::Field(ar, m_dwKind);
  WinsArchiveFrame::Field(ar, m_nSortCol);
  WinsArchiveFrame::Field(ar, m_dwSortAsc);
  WinsArchiveFrame::Children(ar, m_aRec1);
  WinsArchiveFrame::Children(ar, m_aRec2);
}

CWinsCmdRec* CWinsCmdGroup::AddRec1(LPCTSTR lpszName, DWORD dwID) {
  auto* p = new CWinsCmdRec(lpszName, dwID);
  m_aRec1.Add(p);
  return p;
}

CWinsCmdRec* CWinsCmdGroup::AddRec2(LPCTSTR lpszName, DWORD dwID) {
  auto* p = new CWinsCmdRec(lpszName, dwID);
  m_aRec2.Add(p);
  return p;
}

CWinsCmdRec* CWinsCmdGroup::GetRec1(int nIndex) const { return WinsArchiveFrame::At(m_aRec1, nIndex); }

CWinsCmdRec* CWinsCmdGroup::GetRec2(int nIndex) const { return WinsArchiveFrame::At(m_aRec2, nIndex); }

BOOL CWinsCmdGroup::IsPartGroup() const { return m_dwKind == WINSGROUP_PARTPRG || m_dwKind == WINSGROUP_ALLPARTS; }

BOOL CWinsCmdGroup::IsDocGroup() const {
  switch (m_dwKind) {
    case WINSGROUP_DOC_CURRENT:
    case WINSGROUP_DOC_997:
    case WINSGROUP_DOC_999:
    case WINSGROUP_DOC_998:
    case WINSGROUP_DOC_998B: return TRUE;
    default: return FALSE;
  }
}

// Kinds 9 and 10 both give 998. Kind 3, like the kinds without documents, falls to the default:
// the application's current cabinet, or 0 without an application.
int CWinsCmdGroup::GetCabinetNo() const {
  CVApp* app = TlkGetApp();
  int n = app ? app->GetCurCabinetNo() : 0;
  switch (m_dwKind) {
    case WINSGROUP_DOC_997: return 997;
    case WINSGROUP_DOC_999: return 999;
    case WINSGROUP_DOC_998:
    case WINSGROUP_DOC_998B: return 998;
    default: return n;
  }
}

// Counts run-time entries only; a command group answers 0 however many records its lists hold.
int CWinsCmdGroup::GetItemCount() const {
  if (IsDocGroup()) return GetDocCount();
  if (IsPartGroup()) return GetPartCount();
  return 0;
}

void CWinsCmdGroup::RemoveAll() {
  WinsArchiveFrame::DeleteAll(m_aRec1);
  WinsArchiveFrame::DeleteAll(m_aRec2);
  m_aPartNo.RemoveAll();
  ClearDocs();
}

// ---- parts

BOOL CWinsCmdGroup::ContainsProgram(WORD wPrgNo) const {
  if (m_dwKind == WINSGROUP_ALLPARTS) return TRUE;
  if (m_dwKind != WINSGROUP_PARTPRG) return FALSE;
  // Either list may name the program. The ids are 32 bits wide and are compared whole, so an id of
  // 65541 does not match program 5 although its low word is 5.
  for (const auto* list : {&m_aRec1, &m_aRec2})
    for (INT_PTR i = 0; i < list->GetSize(); ++i)
      if (list->GetAt(i)->m_dwID == wPrgNo) return TRUE;
  return FALSE;
}

BOOL CWinsCmdGroup::IsPartShown(CPartList* pList, DWORD dwRec) const {
  if (!IsPartGroup() || !pList) return FALSE;
  // Visibility is decided per program, not per part: the record number is first mapped to its
  // program number, and the later tests use that.
  WORD prg = pList->GetDBNoFromRecNo(dwRec);
  if (pList->IsHidePrg(prg)) return FALSE;
  CVSvyFrameWnd* frame = SvyGetMainFrame();
  CVPartPane* pane = frame ? frame->PPartPane() : nullptr;
  if (!pane) return TRUE;
  if (!pane->IsPartVisible(prg)) return FALSE;
  return ContainsProgram(prg);
}

int CWinsCmdGroup::AddPart(DWORD dwRec) {
  if (!IsPartGroup()) return 0;
  CPartList* list = CurPartList();
  // IsActive comes first, so a deleted part is turned down before its program is looked up.
  if (!list || !list->IsActive(dwRec) || !IsPartShown(list, dwRec)) return 0;
  m_aPartNo.Add(dwRec);
  return 1;
}

int CWinsCmdGroup::RemovePart(DWORD dwRec) {
  // A listed part goes whatever the group would show now: its program may have been
  // hidden, or the part deleted, since it was listed.
  if (!IsPartGroup()) return 0;
  for (INT_PTR i = 0; i < m_aPartNo.GetSize(); ++i) {
    if (m_aPartNo.GetAt(i) != dwRec) continue;
    // Returning right after the removal matters: the later entries have moved down by one, and
    // going on with i would skip one.
    m_aPartNo.RemoveAt(i);
    return 1;
  }
  return 0;
}

int CWinsCmdGroup::UpdatePart(DWORD, int) { return 0; }

int CWinsCmdGroup::NotifyPartEvent(DWORD) { return 0; }

DWORD CWinsCmdGroup::GetPartNo(int nIndex) const {
  if (nIndex < 0) AfxThrowInvalidArgException();
  // With three parts listed, index 2 gives the last one and index 3 gives 0xFFFFFFFF.
  return nIndex < m_aPartNo.GetSize() ? m_aPartNo.GetAt(nIndex) : (DWORD)-1;
}

void CWinsCmdGroup::RefreshParts() {
  if (!IsPartGroup()) return;
  // Emptied before the part list is looked up, so closing the binder leaves an empty list rather
  // than stale numbers.
  m_aPartNo.RemoveAll();
  CPartList* list = CurPartList();
  if (!list) return;
  // blk starts at the top marker and is then advanced by GetNextBlk from block to block. The name
  // and time are required by the call but not used here.
  WORD blk = PARTDB_BLKTOP;
  CString name;
  CTime time;
  while (list->GetNextBlk(PARTDB_BLK_ALL, blk, name, time, PARTDB_MASK_ACTIVE)) {
    // Opens the enumeration of this block and gives its count; EnumDataEnd below closes it before
    // the next block is fetched.
    int n = list->EnumDataStat(PARTDB_BLK_ALL, blk);
    for (int i = 0; i < n; ++i) {
      DWORD rec = list->EnumData(PARTDB_BLK_ALL, blk, i);
      if (list->IsActive(rec) && IsPartShown(list, rec)) m_aPartNo.Add(rec);
    }
    list->EnumDataEnd(PARTDB_BLK_ALL, blk);
  }
}

// ---- documents

BOOL CWinsCmdGroup::ReadDocInfo(COleVariant varKey, DocInfoEx& info) const {
  const int cabNo = GetCabinetNo();
  PelorinDocExDLL cab;
  PelorinDocTable* table = OpenCabinet(cab, cabNo);
  if (!table) return FALSE;
  VDocTable::INFO rec;
  if (!table->ReadDocInfo(varKey, rec)) return FALSE;
  LONG n = 0;
  // The record must name the cabinet that was asked: a group of kind 4 reads cabinet 997 and turns
  // down a record that says 998. Until this test has passed, info stays untouched.
  if (!AsLong(rec.varCabinetNo, n) || n != cabNo) return FALSE;
  info = DocInfoEx(std::move(rec));
  return TRUE;
}

int CWinsCmdGroup::FindDoc(const COleVariant& varKey) const {
  for (size_t i = 0; i < m_aDocInfo.size(); ++i)
    if (m_aDocInfo[i].varDocNo == varKey) return (int)i;
  return -1;
}

int CWinsCmdGroup::AddDoc(COleVariant varKey) {
  if (!IsDocGroup()) return 0;
  DocInfoEx fresh;
  // The read has to come first because it fills fresh. The search then uses the record's own
  // number instead of the caller's key, so both sides of the comparison come from the same field,
  // and a document already listed is not added again.
  if (!ReadDocInfo(varKey, fresh) || FindDoc(fresh.varDocNo) >= 0) return 0;
  m_aDocInfo.push_back(std::move(fresh));
  return 1;
}

int CWinsCmdGroup::RemoveDoc(COleVariant varKey) {
  if (!IsDocGroup()) return 0;
  // Searches the list without reading the cabinet, so a document whose record is already gone can
  // still be taken off.
  int i = FindDoc(varKey);
  if (i < 0) return 0;
  m_aDocInfo.erase(m_aDocInfo.begin() + i);
  return 1;
}

int CWinsCmdGroup::UpdateDoc(COleVariant varKey) {
  if (!IsDocGroup()) return 0;
  DocInfoEx fresh;
  if (!ReadDocInfo(varKey, fresh)) return 0;
  int i = FindDoc(fresh.varDocNo);
  if (i < 0) return 0;
  // Keeps the entry's place in the list. The copy assignment also frees the entry's old thumbnail,
  // which may no longer match the document.
  m_aDocInfo[i] = fresh;
  return 1;
}

DocInfoEx* CWinsCmdGroup::GetDocInfo(int nIndex) {
  if (nIndex < 0) AfxThrowInvalidArgException();
  // The pointer leads into the vector, so adding, removing or refreshing documents can invalidate
  // it.
  return nIndex < GetDocCount() ? &m_aDocInfo[nIndex] : nullptr;
}

void CWinsCmdGroup::ClearDocs() {
  // FreeThumbnail nulls the handle, so the destructors that clear() runs do not free it again.
  for (DocInfoEx& d : m_aDocInfo) d.FreeThumbnail();
  m_aDocInfo.clear();
}

void CWinsCmdGroup::RefreshDocs() {
  if (!IsDocGroup()) return;
  // Cleared before the cabinet is opened: if opening or listing fails, the group ends up empty.
  ClearDocs();
  const int cabNo = GetCabinetNo();
  PelorinDocExDLL cab;
  PelorinDocTable* table = OpenCabinet(cab, cabNo);
  if (!table) return;
  std::vector<DWORD> nos;
  if (!table->GetDocNoList(COleVariant((LONG)cabNo), nos, 0)) return;
  for (DWORD no : nos) {
    VDocTable::INFO rec;
    // A document whose record can't be read is left out and the others are still listed.
    if (table->ReadDocInfo(COleVariant((LONG)no), rec)) m_aDocInfo.emplace_back(std::move(rec));
  }
}

void CWinsCmdGroup::Refresh() {
  // No kind is both a part and a document kind, so at most one of these runs; a command group does
  // nothing.
  if (IsPartGroup()) RefreshParts();
  if (IsDocGroup()) RefreshDocs();
}
