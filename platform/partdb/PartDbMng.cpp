/*
 * Turns the handle-based C calls of the part database into calls on a PartDbStore, which does the
 * work behind them. PartDB_Open builds the store and hands it out as an untyped handle; the later
 * calls cast that handle back, forward their arguments and translate the store's answer into the
 * caller's convention, mostly 0 for success. Two pieces of state live here: the text of the last
 * open failure and the module-wide flush switch, which applies to all open stores rather than to
 * one handle.
 */
#include "partdb/PartDbMng.h"

#include <string>

#include "partdb/PartDbStore.h"
#include "win32/Mbcs.h"
#include "win32/OsPath.h"

namespace {

// Kept per thread, so a failed open must be asked about on the thread that made it. The pointer
// PartDB_GetLastError gives out is good only until the next PartDB_Open there.
thread_local std::string t_lastError;
int g_flushSw = 1;  // user-interface thread only, as the switch's callers are

// The cast checks nothing: a handle must be null or come from PartDB_Open and not yet be closed.
PartDbStore* Store(void* handle) { return static_cast<PartDbStore*>(handle); }

// Callers pass `s && s->Call()`, so a null handle skips the call and comes out as 1, like a
// refused one.
int Fail(bool ok) { return ok ? 0 : 1; }

}  // namespace

void* PartDB_Open(const char* dbPath, BOOL isNew, int writable, BOOL abort, PARTDB_EVTPROC proc, long user) {
  t_lastError.clear();
  if (!dbPath || !*dbPath) {
    t_lastError = SJIS("パートデータベースのファイル名がありません。");
    return nullptr;
  }
  PartDbStore::OpenArgs a;
  a.osPath = svy::ToOsPath(dbPath);
  a.isNew = isNew;
  a.writable = writable;
  a.abort = abort;
  a.proc = proc;
  a.user = user;
  return PartDbStore::Open(a, t_lastError);
}

void PartDB_Close(void* handle) {
  PartDbStore* s = Store(handle);
  // Null is accepted, so a failed open needs no special case. After the delete every copy of the
  // handle is dangling.
  if (!s) return;
  s->Close();
  delete s;
}

const char* PartDB_GetLastError() { return t_lastError.c_str(); }

const char* PartDB_GetOpenNotice(void* handle) {
  PartDbStore* s = Store(handle);
  return s ? s->Notice().c_str() : "";
}

void PartDB_SetEventProc(void* handle, PARTDB_EVTPROC proc, long user) {
  if (PartDbStore* s = Store(handle)) s->SetEventProc(proc, user);
}

int PartDB_IsAbortFile(const char* dbPath) {
  if (!dbPath || !*dbPath) return 1;
  return PartDbStore::IsAbortFile(svy::ToOsPath(dbPath));
}

int PartDB_IsAbortData(void* handle) {
  PartDbStore* s = Store(handle);
  // Inverted on purpose of the interface: 0 means yes, and a null handle answers 1.
  return s && s->IsAbortData() ? 0 : 1;
}

void PartDB_ClearAbortFlag(void* handle) {
  if (PartDbStore* s = Store(handle)) s->ClearAbortFlag();
}

int PartDB_Flush(void* handle) {
  PartDbStore* s = Store(handle);
  return Fail(s && s->Flush());
}

int PartDB_Write(void* handle, int /*mode*/) {
  PartDbStore* s = Store(handle);
  return Fail(s && s->Write());
}

int PartDB_AddDB(void* handle, WORD prg, const char* group, const char* name, int hidden) {
  PartDbStore* s = Store(handle);
  return Fail(s && s->AddDB(prg, group, name, hidden));
}

int PartDB_GetDBCnt(void* handle) {
  PartDbStore* s = Store(handle);
  return s ? s->GetDBCnt() : 0;
}

int PartDB_EnumDB(void* handle, int index, CString& group, WORD& prg, CString& name) {
  PartDbStore* s = Store(handle);
  return Fail(s && s->EnumDB(index, group, prg, name));
}

int PartDB_GetPrgName(void* handle, WORD prg, CString& name) {
  PartDbStore* s = Store(handle);
  return Fail(s && s->GetPrgName(prg, name));
}

int PartDB_GetPrgGrpName(void* handle, WORD prg, CString& group) {
  PartDbStore* s = Store(handle);
  return Fail(s && s->GetPrgGrpName(prg, group));
}

int PartDB_IsActive(void* handle, DWORD rec) {
  PartDbStore* s = Store(handle);
  return Fail(s && s->IsActive(rec));
}

int PartDB_GetDBNoFromRecNo(void* handle, DWORD rec, WORD& prg) {
  PartDbStore* s = Store(handle);
  return Fail(s && s->GetPrgNo(rec, prg));
}

int PartDB_GetUsers(void* handle, DWORD rec, std::vector<DWORD>& users) {
  PartDbStore* s = Store(handle);
  if (s) users = s->GetUsers(rec);
  return Fail(s != nullptr);
}

int PartDB_Get(void* handle, WORD prg, DWORD rec, PartData& data, int mode) {
  PartDbStore* s = Store(handle);
  WORD have = 0;
  // GetPrgNo must run first, since it fills `have` for the comparison. A refusal here empties
  // `data`, so nothing from an earlier read remains in it.
  if (!s || !s->GetPrgNo(rec, have) || have != prg || (mode != PARTDB_GET_ALL && !s->IsActive(rec))) {
    data.Init();
    return 1;
  }
  return Fail(s->Get(rec, data));
}

int PartDB_GetTopNo(void* handle, WORD prg, DWORD& rec) {
  PartDbStore* s = Store(handle);
  // HasDB tells an unknown program, which fails and leaves `rec` alone, from one without parts,
  // which succeeds with PARTDB_NOREC.
  if (!s || !s->HasDB(prg)) return 1;
  rec = s->GetTopNo(prg);
  return 0;
}

int PartDB_GetNextNo(void* handle, WORD prg, DWORD& rec) {
  PartDbStore* s = Store(handle);
  if (!s || !s->HasDB(prg)) return 1;
  // `rec` is both the starting point and the result, so a loop can pass the same variable until it
  // holds PARTDB_NOREC.
  rec = s->GetNextNo(prg, rec);
  return 0;
}

int PartDB_SetSw(void* handle, DWORD rec, const PARTRECHEAD_SWFLG& sw) {
  PartDbStore* s = Store(handle);
  if (!s) return 1;
  DWORD mask = 0, bits = 0;
  for (int i = 0; i < 7; ++i) {
    if (!(sw.mask & (1u << i)) || sw.sw[i] > 1) continue;  // 2: left as it is
    DWORD bit = PARTSW_TEI << i;
    mask |= bit;
    if (sw.sw[i]) bits |= bit;
  }
  const DWORD perm = PARTSW_EDIT | PARTSW_CALC | PARTSW_PRINT;
  PartRecHeader head;
  if (!s->GetHeader(rec, head)) return 1;
  // Only selected bits that really differ count. With header switches 0x7800, entry 3 off and
  // entry 6 on, mask is 0x4800, bits 0x4000 and changed 0x0800: a permission, hence PARTDB_EVT_SW.
  // A mixed change also reports PARTDB_EVT_SW, as does a request that changes nothing.
  DWORD changed = (head.GetSwFlag() ^ bits) & mask;
  return Fail(s->SetSw(rec, mask, bits, (changed & perm) || !changed ? PARTDB_EVT_SW : PARTDB_EVT_MARK));
}

int PartDB_SetEditSw(void* handle, DWORD rec, int sw) {
  PartDbStore* s = Store(handle);
  return Fail(s && s->SetSw(rec, PARTSW_EDIT, sw ? PARTSW_EDIT : 0, PARTDB_EVT_SW));
}

int PartDB_UndoStart(void* h) {
  return svy::OnStore<PartDbStore>(h, [](auto& s) { return s.UndoStart(); });
}
int PartDB_UndoStop(void* h) {
  return svy::OnStore<PartDbStore>(h, [](auto& s) { return s.UndoStop(); });
}
int PartDB_UndoStep(void* h, int step) {
  return svy::OnStore<PartDbStore>(h, [=](auto& s) { return s.UndoStep(step); });
}
int PartDB_DoUndoStep(void* h, int step) {
  return svy::OnStore<PartDbStore>(h, [=](auto& s) { return s.DoUndoStep(step); });
}
int PartDB_DoUndoAll(void* h) {
  return svy::OnStore<PartDbStore>(h, [](auto& s) { return s.DoUndoAll(); });
}
int PartDB_DoRedoStep(void* h, int step) {
  return svy::OnStore<PartDbStore>(h, [=](auto& s) { return s.DoRedoStep(step); });
}
int PartDB_DoRedoAll(void* h) {
  return svy::OnStore<PartDbStore>(h, [](auto& s) { return s.DoRedoAll(); });
}
int PartDB_DoUndoToPos(void* h, int step, int pos) {
  return svy::OnStore<PartDbStore>(h, [=](auto& s) { return s.DoUndoToPos(step, pos); });
}

// Callers can save and restore: an inner FlushSw(0) returns 0 inside an outer one, so restoring
// that value commits nothing until the outer caller puts back 1.
int PartDB::FlushSw(int sw) {
  int old = g_flushSw;
  g_flushSw = sw ? 1 : 0;
  if (g_flushSw) AllFlush();
  return old;
}

int PartDB::GetFlushSw() { return g_flushSw; }

// Returns 1 for success, unlike PartDB_Flush. One failing store does not keep the rest from being
// flushed, and with none open the result is 1.
int PartDB::AllFlush() {
  int ok = 1;
  for (PartDbStore* s : PartDbStore::OpenStores())
    if (!s->Flush()) ok = 0;
  return ok;
}
