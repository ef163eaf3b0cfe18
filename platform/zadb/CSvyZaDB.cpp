/*
 * Forwards each call on a point database to the SvyZaStore behind the handle and gives a neutral
 * answer when that handle is null. Success results become 1 or 0, while addresses fall back to
 * SVYZA_NOADDR, counts to 0 and table pointers to null. The store is borrowed from the manager:
 * nothing here opens or deletes it, so an object must not be used after SvyZaDB_ReleaseMng.
 */
#include "zadb/CSvyZaDB.h"

#include "zadb/SvyZaStore.h"

DWORD CSvyZaDB::Append(const SvyZaRec& rec, int calcPt, DWORD addr) {
  return m_store ? m_store->Append(rec, calcPt, addr) : SVYZA_NOADDR;
}

int CSvyZaDB::PutRec(DWORD addr, const SvyZaRec& rec) { return m_store && m_store->PutRec(addr, rec) ? 1 : 0; }

int CSvyZaDB::GetRec(DWORD addr, SvyZaRec& rec) const { return m_store && m_store->GetRec(addr, rec) ? 1 : 0; }

int CSvyZaDB::GetNo(DWORD addr, DWORD& no) const { return m_store && m_store->GetNo(addr, no) ? 1 : 0; }

int CSvyZaDB::GetName(DWORD addr, CString& name) const { return m_store && m_store->GetName(addr, name) ? 1 : 0; }

int CSvyZaDB::GetInputName(DWORD addr, CString& name) const { return GetName(addr, name); }

int CSvyZaDB::GetXY(DWORD addr, double& x, double& y) const { return m_store && m_store->GetXY(addr, x, y) ? 1 : 0; }

int CSvyZaDB::IsValid(DWORD addr) const { return m_store && m_store->IsValid(addr) ? 1 : 0; }

DWORD CSvyZaDB::SearchName(const char* name, DWORD start, int exact) const {
  return m_store ? m_store->SearchName(name, start, exact) : SVYZA_NOADDR;
}

// With a null handle the answer is the caller's own `def`, not SVYZA_NOADDR: a caller that passes
// 0 gets 0 back.
DWORD CSvyZaDB::SearchNo(DWORD no, DWORD def) const { return m_store ? m_store->SearchNo(no, def) : def; }

// `no` is both the start and the result; with a null handle it keeps the value passed in.
int CSvyZaDB::GetVacantNo(DWORD& no) const { return m_store && m_store->GetVacantNo(no) ? 1 : 0; }

DWORD CSvyZaDB::GetCnt() const { return m_store ? m_store->GetCnt() : 0; }

DWORD CSvyZaDB::GetMaxNo() const { return m_store ? m_store->GetMaxNo() : 0; }

int CSvyZaDB::FindNext(SVYZAFFBLK& blk) const { return m_store && m_store->FindNext(blk) ? 1 : 0; }

int CSvyZaDB::GetRef(DWORD addr) const { return m_store ? m_store->GetRef(addr) : 0; }

int CSvyZaDB::SetRef(DWORD addr, WORD count) { return m_store && m_store->SetRef(addr, count) ? 1 : 0; }

int CSvyZaDB::ToTrashCan(DWORD addr, int mode) { return m_store && m_store->ToTrashCan(addr, mode) ? 1 : 0; }

int CSvyZaDB::IsUserKannizu(DWORD addr) const { return m_store && m_store->IsUserKannizu(addr) ? 1 : 0; }

SysDBBase* CSvyZaDB::TenDBPtr() const { return m_store ? m_store->TenDB() : nullptr; }

SysDBBase* CSvyZaDB::GenDBPtr() const { return m_store ? m_store->GenDB() : nullptr; }
