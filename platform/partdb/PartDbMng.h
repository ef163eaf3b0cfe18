// The part database of a binder: one file per binder (PARTDB_FILENAME in the binder's
// system folder), opened once by the binder's part-system data, which keeps the handle
// and hands it to CPartDB, CPartList and CSvyKkDB objects.
//
// The file is SQLite: partrec holds one row per part (its record image, see PartData),
// partprg the programs, partblk and partmem the blocks of the part list, partundo the
// undo journal of the running session, partmeta the next record number, the current
// index block and the clean-close marker. Every change is one transaction (WAL,
// synchronous=FULL): a part whose Append returned is on disk, and a killed process or a
// power cut loses none. While the module-wide flush switch is off (PartDB::FlushSw(0))
// changes gather in one transaction that the switch turning on, PartDB_Flush or the
// close commits. The open database keeps every record in memory; reads never touch the
// file. Everything runs on the user-interface thread.
//
// Record numbers name parts for good: they are given out in ascending order across all
// programs and never reused. A part in the trash can keeps its record, its number and
// its block places; PartDB_IsActive, the name searches and GetActiveRecNum pass it by.
// A record whose stored image is damaged stays known by its number and program, but
// reads as missing data (PartDB_Get, GetPartHeader fail) until it is written anew or
// removed.
//
// The reference count of a part (upper 16 bits of the header's switch word) is kept by
// the database: the number of other parts, in the trash or not, whose part fields,
// survey part fields or mixed fields name it. A part naming itself does not count.
#pragma once
#include <vector>

#include "mfc/CString.h"
#include "partdb/PartData.h"
#include "partdb/PartDbDef.h"
#include "win32/WinTypes.h"

#define PARTDB_FILENAME "SvyPartDB.dat"

// Opens (or, with isNew, creates) the database at `dbPath` (a module path). A file that
// is there is opened whatever isNew says; a missing one with isNew 0 fails. `writable` 0
// refuses every change. `abort` 1 says the file was not closed cleanly (the file is then
// checked before use; an unclean file found here is treated the same). Null on failure,
// with the reason in PartDB_GetLastError(): a file that cannot be read whole (empty, a
// folder of that name, not a whole number of pages, damaged) is refused untouched, and
// nothing is written to a file until the first change.
void* PartDB_Open(const char* dbPath, BOOL isNew, int writable, BOOL abort, PARTDB_EVTPROC proc, long user);
// Commits what is pending, marks the file closed cleanly (when this session changed it or
// found it not closed cleanly) and closes it.
void PartDB_Close(void* handle);
const char* PartDB_GetLastError();
// What the opening kept out: the parts whose stored record did not read, by record
// number (CP932, one message); empty when every record read.
const char* PartDB_GetOpenNotice(void* handle);
// The callback of the events; the part-system data sets itself once it exists.
void PartDB_SetEventProc(void* handle, PARTDB_EVTPROC proc, long user);

// 0 when the file was left open (not closed cleanly); 1 otherwise or without a file.
int PartDB_IsAbortFile(const char* dbPath);
// 0 while the open data came from a file not closed cleanly; 1 otherwise.
int PartDB_IsAbortData(void* handle);
void PartDB_ClearAbortFlag(void* handle);
// Commits what is pending (0 on success); PartDB_Write also writes the journal back
// into the file.
int PartDB_Flush(void* handle);
int PartDB_Write(void* handle, int mode);

// Programs (part databases). The group names the program group of the numbering rules
// and the frame; a hidden program's parts are not listed by the launcher. Adding a
// program makes its group block (block type 3) named after the program. 0 on success.
int PartDB_AddDB(void* handle, WORD prg, const char* group, const char* name, int hidden);
int PartDB_GetDBCnt(void* handle);
int PartDB_EnumDB(void* handle, int index, CString& group, WORD& prg, CString& name);
int PartDB_GetPrgName(void* handle, WORD prg, CString& name);
int PartDB_GetPrgGrpName(void* handle, WORD prg, CString& group);

// Part access. Every function gives 0 for success and non-zero for failure.
// 0 when the part exists, reads and is not in the trash can.
int PartDB_IsActive(void* handle, DWORD rec);
int PartDB_GetDBNoFromRecNo(void* handle, DWORD rec, WORD& prg);
// The parts that refer to a part, those its reference count counts, in record order.
int PartDB_GetUsers(void* handle, DWORD rec, std::vector<DWORD>& users);
// Reads the part when it belongs to `prg`. Mode 0 reads only parts outside the trash
// can: the event handlers read a part with it on every event, and a part's points and
// drawings are let go when it goes into the trash, so its removal from there must find
// nothing to let go again. Mode PARTDB_GET_ALL reads trashed parts too.
#define PARTDB_GET_ALL 1
int PartDB_Get(void* handle, WORD prg, DWORD rec, PartData& data, int mode);
// The first and next parts of a program in record order, trashed ones included;
// PARTDB_NOREC after the last (the call still succeeds).
int PartDB_GetTopNo(void* handle, WORD prg, DWORD& rec);
int PartDB_GetNextNo(void* handle, WORD prg, DWORD& rec);
// Switches by the switch record (PARTRECHEAD_SWFLG); the event is 105 (the permission
// switches) or, when only the correction mark or drawing target changed, 109.
int PartDB_SetSw(void* handle, DWORD rec, const PARTRECHEAD_SWFLG& sw);
// The editing permission (PARTSW_EDIT) of one part.
int PartDB_SetEditSw(void* handle, DWORD rec, int sw);

// Undo and redo follow the document's steps, as in the coordinate-point database; all
// return 0 on success.
//   UndoStart / UndoStop  turn the journal on / off; both forget the history.
//   UndoStep(step)        closes the changes made since the last step as step `step`
//                         and forgets what could be redone.
//   DoUndoStep(step)      undoes step `step`, which must be the newest done step; a step
//                         we never saw holds none of our changes: 0, nothing done.
//   DoRedoStep(step)      redoes step `step`, which must be the next to redo.
//   DoUndoAll / DoRedoAll, DoUndoToPos(step, pos) as the coordinate-point database's.
// An undone or redone change raises the events of the change it makes, in mode 1, in
// the order the changes are undone (newest first) or redone (oldest first): an undone
// append 120, 121; an undone removal 101; an undone record change 114, 115; an undone
// trash 118, 119; an undone number or switch change 103, 105 or 109; an undone block
// change 207 for each block it rewrites. Changes that event handlers make while undo or
// redo runs are made, but not journaled.
int PartDB_UndoStart(void* handle);
int PartDB_UndoStop(void* handle);
int PartDB_UndoStep(void* handle, int step);
int PartDB_DoUndoStep(void* handle, int step);
int PartDB_DoUndoAll(void* handle);
int PartDB_DoRedoStep(void* handle, int step);
int PartDB_DoRedoAll(void* handle);
int PartDB_DoUndoToPos(void* handle, int step, int pos);

// The module-wide flush switch and the flush of every open part database.
class PartDB {
 public:
  // 1: every change is committed at once; 0: changes gather until the switch comes back
  // on or AllFlush. Turning it on flushes. Returns the old value.
  static int FlushSw(int sw);
  static int GetFlushSw();
  // 1 when every open database wrote what it gathered.
  static int AllFlush();
};

namespace svy {
// How many whole records and how many part headers the open databases have given out so
// far, counting failed reads too: lists that read lazily count their reads with them.
struct PartDbReads {
  unsigned long records = 0;
  unsigned long headers = 0;
};
PartDbReads GetPartDbReads();
}  // namespace svy
