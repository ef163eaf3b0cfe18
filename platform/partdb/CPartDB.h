// A caller's view of one program's part database, opened on the binder's part-database
// handle. Every call can be made on an object that did not open (no handle, or a
// program the binder does not have): it then finds nothing and changes nothing.
#pragma once
#include "mfc/CString.h"
#include "partdb/PartData.h"
#include "partdb/PartDbDef.h"
#include "win32/WinTypes.h"

class PartDbStore;

class CPartDB {
 public:
  CPartDB(void* handle, WORD prg);
  virtual ~CPartDB() = default;

  int IsOpen() const { return m_store != nullptr; }
  void* GetHandle() const { return m_store; }
  WORD GetPrgNo() const { return m_prg; }

  // Record numbers of the program in ascending order, trashed parts included;
  // PARTDB_NOREC after the last.
  DWORD GetTopRecNo() const;
  DWORD GetNextRecNo(DWORD rec) const;

  // Reads a part of this program (trashed ones too); FALSE for another program's part
  // and for a record that is missing or damaged.
  BOOL Get(DWORD rec, PartData& data) const;
  // Adds a part of this program; the record's program, number, times and status are the
  // database's. The new record number, PARTDB_NOREC when it cannot be stored.
  DWORD Append(const PartData& data);
  // Replaces a part's record; its record number, program, status, reference count and
  // creation time stay, the update time becomes now.
  BOOL Put(DWORD rec, const PartData& data);

  // The lowest number (code) at or above `code` (1 for 0) that no part of the program
  // holds, trashed ones included; FALSE when none is left below 0xFFFFFFFF.
  BOOL GetVacantCode(DWORD& code) const;
  // The first part after `start` (PARTDB_NOREC: from the beginning), not in the trash
  // can, whose name equals `name` (exact 1) or whose report form equals that of `name`
  // (exact 0); PARTDB_NOREC when none.
  DWORD SearchName(const char* name, DWORD start = PARTDB_NOREC, int exact = 1) const;
  // The first part after `start` holding the number, trashed ones included.
  DWORD SearchCode(DWORD code, DWORD start = PARTDB_NOREC) const;
  // Sets a part's number. Numbers are not kept unique here: callers test them with
  // SearchCode, and renumbering passes through numbers held twice for a moment.
  BOOL SetPartCode(DWORD rec, DWORD code);
  // The program's parts outside the trash can.
  DWORD GetActiveRecNum() const;

 protected:
  bool Mine(DWORD rec) const;

  PartDbStore* m_store;
  WORD m_prg;
};
