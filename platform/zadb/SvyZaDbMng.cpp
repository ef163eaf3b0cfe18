/*
 * Turns the handle functions of the manager into calls on one SvyZaStore and translates its
 * results into the interface's codes. SvyZaDB_GetMng creates the store, the write and undo
 * functions work on it, and SvyZaDB_ReleaseMng ends its life. Two states live outside the stores:
 * the last error text, one per thread, and the flush switch shared by all managers.
 */
#include "zadb/SvyZaDbMng.h"

#include <string>

#include "win32/OsPath.h"
#include "zadb/SvyZaStore.h"

namespace {

thread_local std::string t_lastError;
int g_flushSw = 1;  // user-interface thread only, as the switch's callers are

SvyZaStore* Store(void* handle) { return static_cast<SvyZaStore*>(handle); }

}  // namespace

void* SvyZaDB_GetMng(DWORD maxCount, WORD /*setting1*/, WORD /*setting2*/, BYTE /*setting3*/, BOOL isNew, int writable,
                     BOOL abort, const char* /*tempFolder*/, const char* dbPath, void* /*reserved*/,
                     SVYZADB_EVTPROC proc, long user) {
  // Cleared first, so the reason of an earlier failed opening is not taken for this one's. It also
  // ends the use of a pointer that SvyZaDB_GetLastError gave out on this thread.
  t_lastError.clear();
  if (!dbPath || !*dbPath) {
    t_lastError = SJIS("座標データベースのファイル名がありません。");
    return nullptr;
  }
  SvyZaStore::OpenArgs a;
  a.maxCount = maxCount;
  a.isNew = isNew;
  a.writable = writable;
  a.abort = abort;
  a.osPath = svy::ToOsPath(dbPath);
  a.proc = proc;
  a.user = user;
  return SvyZaStore::Open(a, t_lastError);
}

void SvyZaDB_ReleaseMng(void* handle) {
  SvyZaStore* s = Store(handle);
  if (!s) return;
  s->Close();
  delete s;
}

const char* SvyZaDB_GetLastError() { return t_lastError.c_str(); }

const char* SvyZaDB_GetOpenNotice(void* handle) {
  SvyZaStore* s = Store(handle);
  return s ? s->Notice().c_str() : "";
}

int SvyZaDB_IsAbortFile(const char* /*tempFolder*/, const char* dbPath) {
  if (!dbPath || !*dbPath) return 1;
  return SvyZaStore::IsAbortFile(svy::ToOsPath(dbPath));
}

int SvyZaDB_IsAbortData(void* handle) {
  SvyZaStore* s = Store(handle);
  // The sense is inverted: 0 means the data is marked as aborted, and a null handle gives 1.
  return s && s->IsAbortData() ? 0 : 1;
}

void SvyZaDB_ClearAbortFlag(void* handle) {
  if (SvyZaStore* s = Store(handle)) s->ClearAbortFlag();
}

int SvyZaDB_Write(void* handle, int /*mode*/) {
  SvyZaStore* s = Store(handle);
  if (!s) return 1;
  return s->Write() ? 0 : 1;
}

int SvyZaDB_UndoStart(void* h) {
  return svy::OnStore<SvyZaStore>(h, [](auto& s) { return s.UndoStart(); });
}
int SvyZaDB_UndoStop(void* h) {
  return svy::OnStore<SvyZaStore>(h, [](auto& s) { return s.UndoStop(); });
}
int SvyZaDB_UndoStep(void* h, int step) {
  return svy::OnStore<SvyZaStore>(h, [=](auto& s) { return s.UndoStep(step); });
}
int SvyZaDB_DoUndoStep(void* h, int step) {
  return svy::OnStore<SvyZaStore>(h, [=](auto& s) { return s.DoUndoStep(step); });
}
int SvyZaDB_DoUndoAll(void* h) {
  return svy::OnStore<SvyZaStore>(h, [](auto& s) { return s.DoUndoAll(); });
}
int SvyZaDB_DoRedoStep(void* h, int step) {
  return svy::OnStore<SvyZaStore>(h, [=](auto& s) { return s.DoRedoStep(step); });
}
int SvyZaDB_DoRedoAll(void* h) {
  return svy::OnStore<SvyZaStore>(h, [](auto& s) { return s.DoRedoAll(); });
}
int SvyZaDB_DoUndoToPos(void* h, int step, int pos) {
  return svy::OnStore<SvyZaStore>(h, [=](auto& s) { return s.DoUndoToPos(step, pos); });
}

// Returns the old value so that calls can nest: an inner FlushSw(0) under an outer one returns 0,
// and restoring that 0 commits nothing until the outer caller sets 1.
int SvyZaDB::FlushSw(int sw) {
  int old = g_flushSw;
  g_flushSw = sw ? 1 : 0;
  if (g_flushSw) AllFlush();
  return old;
}

int SvyZaDB::GetFlushSw() { return g_flushSw; }

int SvyZaDB::AllFlush() {
  int ok = 1;
  // A store that fails does not stop the loop; the others are still flushed.
  for (SvyZaStore* s : SvyZaStore::OpenStores())
    if (!s->Flush()) ok = 0;
  return ok;
}
