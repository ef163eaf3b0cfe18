/*
 * Answers two questions for the numbering rules, the next free number and whether a name is in
 * use, by asking a point database, one part database or the databases of a program group in turn.
 * The group checker reaches its databases through DB(), which opens each on first need, and both
 * of its queries skip those that do not open.
 */
#include "datamodel/CVacantChecker.h"

#include "datamodel/SvyNoNameInfo.h"
#include "partdb/CPartDB.h"
#include "zadb/CSvyZaDB.h"

BOOL CZaVacantChecker::GetVacantNo(ULONG& n) {
  if (!m_pZaDB) return FALSE;
  DWORD no = n;
  if (!m_pZaDB->GetVacantNo(no)) return FALSE;
  n = no;
  return TRUE;
}

BOOL CZaVacantChecker::IsUsedName(const char* pszName) {
  return m_pZaDB && m_pZaDB->SearchName(pszName, 0xFFFFFFFF, 1) != 0xFFFFFFFF;
}

BOOL CPrgVacantChecker::GetVacantNo(ULONG& n) {
  if (!m_pPartDB) return FALSE;
  DWORD code = n;
  if (!m_pPartDB->GetVacantCode(code)) return FALSE;
  n = code;
  return TRUE;
}

BOOL CPrgVacantChecker::IsUsedName(const char* pszName) {
  return m_pPartDB && m_pPartDB->SearchName(pszName, 0xFFFFFFFF, 1) != 0xFFFFFFFF;
}

CGrpVacantChecker::CGrpVacantChecker(void* hPartDB, const SvyGrpNoNameInfo* pGrp)
    : m_hPartDB(hPartDB), m_pGrp(pGrp), m_nPrgCnt(pGrp ? (int)pGrp->m_prgNos.GetSize() : 0) {
  m_dbs.resize(m_nPrgCnt);
  m_tried.assign(m_nPrgCnt, false);
}

CGrpVacantChecker::~CGrpVacantChecker() = default;

CPartDB* CGrpVacantChecker::DB(int i) {
  // The try is recorded before the open, so a program that fails to open keeps its null slot and
  // is not opened again.
  if (!m_tried[i]) {
    m_tried[i] = true;
    auto db = std::make_unique<CPartDB>(m_hPartDB, m_pGrp->m_prgNos[i]);
    if (db->IsOpen()) m_dbs[i] = std::move(db);
  }
  return m_dbs[i].get();
}

BOOL CGrpVacantChecker::GetVacantNo(ULONG& n) {
  // A number free in one program may be taken in the next: go round until a whole
  // round leaves it where it was.
  for (int round = 0; round < 1000; ++round) {
    // If the first program uses 5 and the second uses 6, then n = 5 becomes 6, then 7; the next
    // round leaves 7 alone and the loop ends.
    ULONG before = n;
    for (int i = 0; i < m_nPrgCnt; ++i) {
      CPartDB* db = DB(i);
      if (!db) continue;
      DWORD code = n;
      if (!db->GetVacantCode(code)) return FALSE;
      n = code;
    }
    if (n == before) break;
  }
  return TRUE;
}

BOOL CGrpVacantChecker::IsUsedName(const char* pszName) {
  for (int i = 0; i < m_nPrgCnt; ++i) {
    CPartDB* db = DB(i);
    if (db && db->SearchName(pszName, 0xFFFFFFFF, 1) != 0xFFFFFFFF) return TRUE;
  }
  return FALSE;
}
