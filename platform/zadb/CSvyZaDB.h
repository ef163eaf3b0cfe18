// A caller's view of a binder's coordinate-point database, opened on the handle of
// its manager (SvyZaDB_GetMng). Every call can be made on an object whose handle is
// null: it then finds nothing and changes nothing.
//
// Addresses name points for good: they are given out in ascending order and never
// reused. A point in the trash can keeps its record (GetRec, IsActive 0) and its
// number, which no other point can take, but searches, counts and IsValid pass it by.
// Numbers are unique among points; 0 means "no number".
//
// Reads may come from several threads at once (the point search runs on a worker);
// changes come from the user-interface thread.
#pragma once
#include "mfc/CString.h"
#include "win32/WinTypes.h"
#include "zadb/SvyZaDbBase.h"
#include "zadb/SvyZaDbDef.h"
#include "zadb/SvyZaRec.h"

class SysDBBase;
class SvyZaStore;

class CSvyZaDB : public SvyZaDbBase {
 public:
  explicit CSvyZaDB(void* handle) : m_store(static_cast<SvyZaStore*>(handle)) {}

  int IsOpen() const { return m_store != nullptr; }
  void* GetHandle() const { return m_store; }

  // Adds a point (kind from the calculated-point switch: 0 survey point, 1 computed
  // point) at a new address; `addr` 0xFFFFFFFF asks for the next one. Returns the
  // address, 0xFFFFFFFF when the record cannot be stored (its number is taken, a
  // name over 255 bytes or not whole CP932 text, a coordinate that is no number, the
  // database full or read-only, a write failure).
  DWORD Append(const SvyZaRec& rec, int calcPt = 0, DWORD addr = SVYZA_NOADDR);
  // Replaces what the caller may set of a point outside the trash can; the use
  // count, the creation time and the address stay. Non-zero on success.
  int PutRec(DWORD addr, const SvyZaRec& rec);

  int GetRec(DWORD addr, SvyZaRec& rec) const;
  int GetNo(DWORD addr, DWORD& no) const;
  int GetName(DWORD addr, CString& name) const;
  // The name as it was entered: the database keeps names as entered, so this is GetName.
  int GetInputName(DWORD addr, CString& name) const;
  // Non-zero after storing the plane coordinates; 0 for a point without them.
  int GetXY(DWORD addr, double& x, double& y) const;
  // A point that exists and is outside the trash can.
  int IsValid(DWORD addr) const;

  // The first point after `start` (0xFFFFFFFF: from the beginning), in address order,
  // whose name equals `name` (exact 1) or whose report name equals the report name
  // of `name` (exact 0); 0xFFFFFFFF when none.
  DWORD SearchName(const char* name, DWORD start = SVYZA_NOADDR, int exact = 1) const;
  DWORD SearchNo(DWORD no, DWORD def = SVYZA_NOADDR) const;
  // The lowest number at or above `no` (1 for 0) that no point holds, trashed ones
  // included; FALSE when none is left below 2^31.
  int GetVacantNo(DWORD& no) const;
  DWORD GetCnt() const;
  DWORD GetMaxNo() const;
  // Non-zero with the next point that meets the block's conditions in blk.dwAddr.
  int FindNext(SVYZAFFBLK& blk) const;

  // Use counts: how many parts refer to a point. Not journaled for undo.
  int GetRef(DWORD addr) const;
  int SetRef(DWORD addr, WORD count);
  // mode 0 moves a point into the trash can, 1 takes it back out; non-zero on success.
  int ToTrashCan(DWORD addr, int mode = 0);
  int IsUserKannizu(DWORD addr) const;

  // The point-kind (system database 101) and stake-kind (102) tables, or null.
  SysDBBase* TenDBPtr() const;
  SysDBBase* GenDBPtr() const;

 private:
  SvyZaStore* m_store;
};
