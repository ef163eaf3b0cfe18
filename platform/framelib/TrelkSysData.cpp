#include "framelib/TrelkSysData.h"

#include "framelib/TrelkSysDB.h"

IMPLEMENT_DYNAMIC(TrelkSysData, CObject)

TrelkSysData::TrelkSysData() = default;

TrelkSysData::~TrelkSysData() {
  delete m_pSysDB;
  m_pSysDB = nullptr;
}

int TrelkSysData::ChangePartzuArea(CVDocument* pDoc, int /*nMode*/, ULONG ulPart) {
  if (!pDoc || ulPart == 0 || ulPart == 0xFFFFFFFF) return 0;
  WORD wFlag = 0;
  RECTX rect;
  return GetPartPRect(pDoc, ulPart, wFlag, rect);
}

int TrelkSysData::ReMakePartzu(int /*bRedraw*/) { return 0; }

int TrelkSysData::GetPartPRect(CVDocument*, ULONG, WORD& wFlag, RECTX&) {
  wFlag = 0;
  return 0;
}

int TrelkSysData::InitEx() {
  delete m_pSysDB;
  m_pSysDB = new TrelkSysDB(this);
  return m_pSysDB->Load();
}

int TrelkSysData::GetDBCnt() { return (int)m_prgs.size(); }

int TrelkSysData::EnumDBNoName(int nIndex, CString& strGroup, WORD& wPrgNo, CString& strName) {
  if (nIndex < 0 || nIndex >= (int)m_prgs.size()) return 0;
  const TRELK_PRGINFO& p = m_prgs[(size_t)nIndex];
  strGroup = p.strGroup;
  wPrgNo = p.wPrgNo;
  strName = p.strName;
  return 1;
}

int TrelkSysData::EnumPrgInfo(int nIndex, TRELK_PRGINFO& info) {
  if (nIndex < 0 || nIndex >= (int)m_prgs.size()) return 0;
  info = m_prgs[(size_t)nIndex];
  return 1;
}

void TrelkSysData::OnPartDbEvent(int, int, ULONG, int, WORD) {}

// Without numbering rules of its own the base asks for both a number and a name.
WORD TrelkSysData::PartGetIdMode(WORD) { return 3; }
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
  s.Format("%s\\Sys%05u", (const char*)m_strBinderPath, (unsigned)m_wSysNo);
  return s;
}

WORD TrelkSysData::ToPrgNo(ULONG ulPart) const {
  if (!m_hPartDB || ulPart == 0 || ulPart == 0xFFFFFFFF) return 0;
  return 0;
}

// A part field: class 0x300000 whose 0xF0000 nibble names neither a point (0xD) nor a
// value (0xF) kind.
BOOL TrelkSysData::IsFieldCodePartAddr(ULONG ulCode) {
  if ((ulCode & 0xF00000UL) != 0x300000UL) return FALSE;
  ULONG n = ulCode & 0xF0000UL;
  return (n != 0xD0000UL && n != 0xF0000UL) ? TRUE : FALSE;
}

BOOL TrelkSysData::PrgName(WORD wPrgNo, CString& strName) const {
  for (const TRELK_PRGINFO& p : m_prgs)
    if (p.wPrgNo == wPrgNo) {
      strName = p.strName;
      return TRUE;
    }
  return FALSE;
}

BOOL TrelkSysData::PrgGrpName(WORD wPrgNo, CString& strGroup) const {
  for (const TRELK_PRGINFO& p : m_prgs)
    if (p.wPrgNo == wPrgNo) {
      strGroup = p.strGroup;
      return TRUE;
    }
  return FALSE;
}

BOOL TrelkSysData::RecIndexName(ULONG ulPart, CString&) const {
  if (!m_pPartList || ulPart == 0 || ulPart == 0xFFFFFFFF) return FALSE;
  return FALSE;
}

void TrelkSysData::ClearCalcPartList() {
  m_calcParts.RemoveAll();
  m_nCalcPos = 0;
}

void TrelkSysData::AppendCalcPart(ULONG ulPart) { m_calcParts.Add(ulPart); }

void TrelkSysData::SetCalcPartPos(int nPos) { m_nCalcPos = nPos < 0 ? 0 : nPos; }

BOOL TrelkSysData::GetNextCalcPart(ULONG& ulPart) {
  if (m_nCalcPos >= (int)m_calcParts.GetSize()) return FALSE;
  ulPart = m_calcParts[m_nCalcPos++];
  return TRUE;
}

// Without a part database there is nothing to record or step: every request succeeds.
BOOL TrelkSysData::PartUndoStart() { return TRUE; }
BOOL TrelkSysData::PartUndoStop() { return TRUE; }
BOOL TrelkSysData::PartUndoStep(int) { return TRUE; }
BOOL TrelkSysData::DoPartUndoStep(int) { return TRUE; }
BOOL TrelkSysData::DoPartUndoAll() { return TRUE; }
BOOL TrelkSysData::DoPartRedoStep(int) { return TRUE; }
BOOL TrelkSysData::DoPartRedoAll() { return TRUE; }
BOOL TrelkSysData::DoPartUndoToPos(int, int) { return TRUE; }

void TrelkSysData::SetPartFlushSw(int nSw) { m_nPartFlushSw = nSw; }

BOOL TrelkSysData::PartFlush() { return TRUE; }
