// The coordinate-point database manager: one per open binder, on the binder's
// database file "SvyZadb.dat". Callers keep the handle it returns and open their own
// CSvyZaDB objects on it.
//
// The file is SQLite: table zapoint holds one row per point, zaundo the undo journal
// of the running session, zameta the next address and the clean-close marker. Every
// change is one transaction (WAL, synchronous=FULL): a point whose Append returned
// is on disk, and a killed process or a power cut loses none. While the module-wide
// flush switch is off (SvyZaDB::FlushSw(0)) changes gather in one transaction that
// the switch turning on, SvyZaDB::AllFlush, SvyZaDB_Write or the release commits.
// The open manager keeps every record in memory; reads never touch the file.
//
// Threads: any thread may read through a CSvyZaDB while the user-interface thread
// reads; changes, undo and the manager functions belong to the user-interface thread.
// Events go to the callback synchronously, on the thread that made the change, after
// the change is on disk and without any lock held, so a handler may call back in.
#pragma once
#include "win32/WinTypes.h"
#include "zadb/SvyZaDbDef.h"

// Opens (or, for a new binder, creates) the database at `dbPath` (a module path).
//   maxCount      the most points the database may hold (the callers pass 1,000,000);
//   setting1..3   the frame library's coordinate-database settings, kept as given;
//   isNew         1 when the file does not exist yet: it is created. A file that is
//                 there is opened as it is, whatever isNew says; a missing file with
//                 isNew 0 is a failure;
//   writable      1 to open for changes; 0 refuses every change;
//   abort         1 when SvyZaDB_IsAbortFile reported the file as not closed cleanly:
//                 the file is checked before use and IsAbortData reports it (an unclean
//                 file found by the manager itself is treated the same);
//   tempFolder    the system's temporary folder (nothing is kept there);
//   reserved      null;
//   proc, user    the event callback and the value handed back to it.
// Returns the handle, or null with the reason in SvyZaDB_GetLastError(): a missing
// file, a file that is not a coordinate-point database, a damaged file (an empty file,
// a folder of that name, a file not a whole number of pages or shorter than its
// header says, a failing structure check). Nothing is written to the file until the
// first change, so a file opened and released unchanged keeps its bytes.
void* SvyZaDB_GetMng(DWORD maxCount, WORD setting1, WORD setting2, BYTE setting3, BOOL isNew, int writable, BOOL abort,
                     const char* tempFolder, const char* dbPath, void* reserved, SVYZADB_EVTPROC proc, long user);
// Commits what is pending, marks the file closed cleanly (when this session changed it or
// found it not closed cleanly) and closes it.
void SvyZaDB_ReleaseMng(void* handle);
// The reason of the last failure of this thread (CP932 text), empty when none.
const char* SvyZaDB_GetLastError();
// What the opening kept out: the points whose stored fields did not read, by address,
// each with its reason (CP932, one message); empty when every point read.
const char* SvyZaDB_GetOpenNotice(void* handle);

// 0 when the file at `dbPath` was left open (not closed cleanly); 1 otherwise,
// also for a missing file or one that cannot be read (SvyZaDB_GetMng reports those).
int SvyZaDB_IsAbortFile(const char* tempFolder, const char* dbPath);
// 0 while the open data came from a file that was not closed cleanly and the flag
// has not been cleared; 1 otherwise (also without a handle).
int SvyZaDB_IsAbortData(void* handle);
void SvyZaDB_ClearAbortFlag(void* handle);
// Commits what is pending and writes the journal back into the file; 0 on success.
// `mode` is 0 (no other mode exists).
int SvyZaDB_Write(void* handle, int mode);

// Undo and redo follow the document's steps. Every function returns 0 on success.
//   UndoStart / UndoStop  turn the journal on / off; both forget the history.
//   UndoStep(step)        closes the changes made since the last step as step `step`
//                         (an empty step is kept too) and forgets what could be redone.
//   DoUndoStep(step)      undoes step `step`, which must be the newest done step of ours;
//                         a step we never saw holds none of our changes: 0, nothing done.
//                         Changes not yet closed into a step go with the newest step.
//   DoRedoStep(step)      redoes step `step`, which must be the next to redo.
//   DoUndoAll / DoRedoAll every done step, newest first / every undone step, oldest first.
//   DoUndoToPos(step,pos) undoes from the newest step down to and including `step`;
//                         `pos` is the document's position of that step and not read.
// An undone or redone change raises the same events as the change itself (an undone
// append: 6, 7; an undone change: 4, 5; an undone trash: 10, 11 ...), with flag 1 for
// undo and 2 for redo, in the order the changes are undone or redone. Use counts are
// not journaled: the part database's own undo puts them back through its events.
int SvyZaDB_UndoStart(void* handle);
int SvyZaDB_UndoStop(void* handle);
int SvyZaDB_UndoStep(void* handle, int step);
int SvyZaDB_DoUndoStep(void* handle, int step);
int SvyZaDB_DoUndoAll(void* handle);
int SvyZaDB_DoRedoStep(void* handle, int step);
int SvyZaDB_DoRedoAll(void* handle);
int SvyZaDB_DoUndoToPos(void* handle, int step, int pos);

// The module-wide flush switch and the flush of every open manager.
class SvyZaDB {
 public:
  // Sets the switch (1: every change is committed at once; 0: changes gather until the
  // switch comes back on or AllFlush). Turning it on flushes. Returns the old value.
  static int FlushSw(int sw);
  static int GetFlushSw();
  // Commits the gathered changes of every open manager; 1 when all were written.
  static int AllFlush();
};
