/*
 * Narrows the shared PartDbStore to one program. Walks and searches hand it the program number,
 * while reading or changing a given record goes through Mine first, as the store's Get, Put and
 * SetCode take no program.
 */
#include "partdb/CPartDB.h"

#include "partdb/PartDbStore.h"

CPartDB::CPartDB(void* handle, WORD prg) : m_store(static_cast<PartDbStore*>(handle)), m_prg(prg) {
  // A program the store does not have is treated like a null handle, so one null test covers both.
  if (m_store && !m_store->HasDB(prg)) m_store = nullptr;
}

// True also means m_store is not null, which Get, Put and SetPartCode rely on.
bool CPartDB::Mine(DWORD rec) const {
  WORD prg = 0;
  return m_store && m_store->GetPrgNo(rec, prg) && prg == m_prg;
}

DWORD CPartDB::GetTopRecNo() const { return m_store ? m_store->GetTopNo(m_prg) : PARTDB_NOREC; }

DWORD CPartDB::GetNextRecNo(DWORD rec) const { return m_store ? m_store->GetNextNo(m_prg, rec) : PARTDB_NOREC; }

BOOL CPartDB::Get(DWORD rec, PartData& data) const {
  if (!Mine(rec)) {
    data.Init();
    return FALSE;
  }
  return m_store->Get(rec, data) ? TRUE : FALSE;
}

DWORD CPartDB::Append(const PartData& data) {
  if (!m_store) return PARTDB_NOREC;
  // The caller's record may carry another program's number; the copy is stamped with this one.
  PartData d = data;
  d.Header().SetPrgNo(m_prg);
  return m_store->Append(d);
}

BOOL CPartDB::Put(DWORD rec, const PartData& data) {
  if (!Mine(rec)) return FALSE;
  PartData d = data;
  d.Header().SetPrgNo(m_prg);
  return m_store->Put(rec, d) ? TRUE : FALSE;
}

BOOL CPartDB::GetVacantCode(DWORD& code) const { return m_store && m_store->GetVacantCode(m_prg, code) ? TRUE : FALSE; }

DWORD CPartDB::SearchName(const char* name, DWORD start, int exact) const {
  return m_store ? m_store->SearchName(m_prg, name, start, exact) : PARTDB_NOREC;
}

DWORD CPartDB::SearchCode(DWORD code, DWORD start) const {
  return m_store ? m_store->SearchCode(m_prg, code, start) : PARTDB_NOREC;
}

BOOL CPartDB::SetPartCode(DWORD rec, DWORD code) { return Mine(rec) && m_store->SetCode(rec, code) ? TRUE : FALSE; }

DWORD CPartDB::GetActiveRecNum() const { return m_store ? m_store->GetActiveRecNum(m_prg) : 0; }
