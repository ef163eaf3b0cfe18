/*
 * Holds what a binder's part system needs: its path and number, the part database and part list,
 * its own database object, and a queue of parts to calculate. Much of it is thin forwarding that
 * turns the part database's 0-for-success codes into non-zero for success. The numbering, naming
 * and selection methods give neutral answers. SetBinder and SetPartDB supply the data the lookups
 * rely on; until a part database is set, lookups find nothing while undo and flush calls report
 * success.
 */
#include "framelib/TrelkSysData.h"

#include "framelib/CVDocument.h"
#include "framelib/TrelkSysDB.h"
#include "partdb/CPartList.h"
#include "partdb/PartDbMng.h"

IMPLEMENT_DYNAMIC(TrelkSysData, CObject)

TrelkSysData::TrelkSysData() = default;

TrelkSysData::~TrelkSysData() {
  // The database object is the only pointer freed here; the part database and part list belong to
  // others.
  delete m_pSysDB;
  m_pSysDB = nullptr;
}

int TrelkSysData::ChangePartzuArea(CVDocument* pDoc, int /*nMode*/, ULONG ulPart) {
  // 0 and 0xFFFFFFFF both stand for no part here, as in the other part lookups.
  if (!pDoc || ulPart == 0 || ulPart == 0xFFFFFFFF) return 0;
  WORD wFlag = 0;
  RECTX rect;
  if (!GetPartPRect(pDoc, ulPart, wFlag, rect)) return 0;
  return pDoc->ShowAreaInViews(rect);
}

int TrelkSysData::ReMakePartzu(int /*bRedraw*/) { return 0; }

int TrelkSysData::GetPartPRect(CVDocument*, ULONG, WORD& wFlag, RECTX&) {
  wFlag = 0;
  return 0;
}

// May be called again: the previous database object is deleted before a new one is made. The
// answer is that of its Load.
int TrelkSysData::InitEx() {
  delete m_pSysDB;
  m_pSysDB = new TrelkSysDB(this);
  return m_pSysDB->Load();
}

void TrelkPartDbEventProc(tagPARTDB_EVT_TYPE type, tagPARTDB_EVT_MODE mode, unsigned long record, PARTDB_BLKTYPE block,
                          unsigned short n, long user) {
  // `user` must have been passed as a CObject pointer, because the cast back relies on exactly
  // that type. An object of another CObject class is ignored.
  CObject* obj = reinterpret_cast<CObject*>(user);
  if (auto* data = dynamic_cast<TrelkSysData*>(obj)) data->OnPartDbEvent(type, mode, record, block, n);
}

int TrelkSysData::GetDBCnt() { return m_hPartDB ? PartDB_GetDBCnt(m_hPartDB) : 0; }

int TrelkSysData::EnumDBNoName(int nIndex, CString& strGroup, WORD& wPrgNo, CString& strName) {
  if (!m_hPartDB || nIndex < 0) return 0;
  // The part database answers 0 for success, which becomes 1 here.
  return PartDB_EnumDB(m_hPartDB, nIndex, strGroup, wPrgNo, strName) == 0 ? 1 : 0;
}

int TrelkSysData::EnumPrgInfo(int nIndex, TRELK_PRGINFO& info) {
  return EnumDBNoName(nIndex, info.strGroup, info.wPrgNo, info.strName);
}

void TrelkSysData::OnPartDbEvent(tagPARTDB_EVT_TYPE, tagPARTDB_EVT_MODE, unsigned long, PARTDB_BLKTYPE,
                                 unsigned short) {}

// Without numbering rules of its own the base asks for both a number and a name.
WORD TrelkSysData::PartGetIdMode(WORD) { return 3; }
// 0xFFFFFFFF is the answer for no number or no part; 0 can't be mistaken for it.
ULONG TrelkSysData::PartGenerateNextNo(WORD) { return 0xFFFFFFFF; }
CString TrelkSysData::PartGenerateNextName(WORD, ULONG) { return CString(); }
int TrelkSysData::PartUpdateNextNo(WORD, ULONG) { return 0; }
int TrelkSysData::PartUpdateNextName(WORD, const char*) { return 0; }
ULONG TrelkSysData::PartSelectDialog(CWnd*, WORD) { return 0xFFFFFFFF; }
ULONG TrelkSysData::PartSelectSameName(CWnd*, WORD, const char*) { return 0xFFFFFFFF; }
ULONG TrelkSysData::PartGetAddrFromInputName(CWnd*, WORD, const char*) { return 0xFFFFFFFF; }

void TrelkSysData::SetBinder(const char* pszBinderPath, WORD wSysNo) {
  m_strBinderPath = pszBinderPath ? pszBinderPath : "";
  m_wSysNo = wSysNo;
}

// Both are borrowed, so they must stay valid until replaced or until this object is no longer
// used.
void TrelkSysData::SetPartDB(void* hPartDB, CPartList* pPartList) {
  m_hPartDB = hPartDB;
  m_pPartList = pPartList;
}

void TrelkSysData::SetZaDbSettings(WORD w1, WORD w2, BYTE b3) {
  m_wZaDbSet1 = w1;
  m_wZaDbSet2 = w2;
  m_bZaDbSet3 = b3;
}

void TrelkSysData::GetZaDbSettings(WORD& w1, WORD& w2, BYTE& b3) const {
  w1 = m_wZaDbSet1;
  w2 = m_wZaDbSet2;
  b3 = m_bZaDbSet3;
}

CString TrelkSysData::GetSysFolderPath() const {
  CString s;
  // The number is padded to five digits: system 12 in binder C:\B gives C:\B\Sys00012.
  s.Format("%s\\Sys%05u", (const char*)m_strBinderPath, (unsigned)m_wSysNo);
  return s;
}

WORD TrelkSysData::ToPrgNo(ULONG ulPart) const {
  if (!m_hPartDB || ulPart == 0 || ulPart == 0xFFFFFFFF) return 0;
  WORD prg = 0;
  // A failed lookup gives 0, the same answer as for no part.
  return PartDB_GetDBNoFromRecNo(m_hPartDB, ulPart, prg) == 0 ? prg : 0;
}

BOOL TrelkSysData::IsFieldCodePartAddr(ULONG ulCode) { return PartDB_IsFieldCodePartAddr(ulCode); }

BOOL TrelkSysData::PrgName(WORD wPrgNo, CString& strName) const {
  return m_hPartDB && PartDB_GetPrgName(m_hPartDB, wPrgNo, strName) == 0 ? TRUE : FALSE;
}

BOOL TrelkSysData::PrgGrpName(WORD wPrgNo, CString& strGroup) const {
  return m_hPartDB && PartDB_GetPrgGrpName(m_hPartDB, wPrgNo, strGroup) == 0 ? TRUE : FALSE;
}

BOOL TrelkSysData::RecIndexName(ULONG ulPart, CString& strName) const {
  if (!m_pPartList || ulPart == 0 || ulPart == 0xFFFFFFFF) return FALSE;
  WORD grp = 0, idx = 0;
  CString grpName, idxName;
  // A part can be found and still have no index block, which counts as having no name. `strName`
  // is written only on success.
  if (!m_pPartList->GetDataBlkNoName(ulPart, grp, idx, grpName, idxName) || idx == PARTDB_NOBLK) return FALSE;
  strName = idxName;
  return TRUE;
}

void TrelkSysData::ClearCalcPartList() {
  m_calcParts.RemoveAll();
  // The position must go back with the list, or the next run would start partway through its new
  // parts.
  m_nCalcPos = 0;
}

void TrelkSysData::AppendCalcPart(ULONG ulPart) { m_calcParts.Add(ulPart); }

// Only the lower end is limited. A position past the last part is harmless, since GetNextCalcPart
// then reports the end.
void TrelkSysData::SetCalcPartPos(int nPos) { m_nCalcPos = nPos < 0 ? 0 : nPos; }

BOOL TrelkSysData::GetNextCalcPart(ULONG& ulPart) {
  if (m_nCalcPos >= (int)m_calcParts.GetSize()) return FALSE;
  // Hands out the part and moves on: with three parts and position 1, two calls give the second
  // and third, and the next answers FALSE.
  ulPart = m_calcParts[m_nCalcPos++];
  return TRUE;
}

// Without a part database there is nothing to record or undo, so this and the calls below answer
// TRUE and callers need no special case.
BOOL TrelkSysData::PartUndoStart() { return !m_hPartDB || PartDB_UndoStart(m_hPartDB) == 0; }
BOOL TrelkSysData::PartUndoStop() { return !m_hPartDB || PartDB_UndoStop(m_hPartDB) == 0; }
BOOL TrelkSysData::PartUndoStep(int nStep) { return !m_hPartDB || PartDB_UndoStep(m_hPartDB, nStep) == 0; }
BOOL TrelkSysData::DoPartUndoStep(int nStep) { return !m_hPartDB || PartDB_DoUndoStep(m_hPartDB, nStep) == 0; }
BOOL TrelkSysData::DoPartUndoAll() { return !m_hPartDB || PartDB_DoUndoAll(m_hPartDB) == 0; }
BOOL TrelkSysData::DoPartRedoStep(int nStep) { return !m_hPartDB || PartDB_DoRedoStep(m_hPartDB, nStep) == 0; }
BOOL TrelkSysData::DoPartRedoAll() { return !m_hPartDB || PartDB_DoRedoAll(m_hPartDB) == 0; }
BOOL TrelkSysData::DoPartUndoToPos(int nStep, int nPos) {
  return !m_hPartDB || PartDB_DoUndoToPos(m_hPartDB, nStep, nPos) == 0;
}

// The part database's flush switch is module-wide: every binder's changes gather while
// it is off.
void TrelkSysData::SetPartFlushSw(int nSw) {
  // Only a copy of the value for this object; another binder's call can change the shared switch
  // without updating it.
  m_nPartFlushSw = nSw;
  PartDB::FlushSw(nSw);
}

// Writes out this binder's database only, unlike the switch above, which affects all of them.
BOOL TrelkSysData::PartFlush() { return !m_hPartDB || PartDB_Flush(m_hPartDB) == 0; }
