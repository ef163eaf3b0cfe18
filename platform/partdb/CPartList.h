// The part list of a binder: its parts in blocks, on the binder's part-database handle.
//
// Blocks (PARTDB_BLKTYPE):
//   1  block 0: every part of the binder, in the part manager's order
//   2  block 0: the search list; a part may stand in it more than once
//   3  program groups: every part stands in exactly one; each program has the group
//      named after it (the parcels' group is the one named after program 101)
//   4  part indexes: every part stands in exactly one; new parts go into the current one
// A part in the trash can keeps its places; the walks give it, IsActive tells it apart.
//
// Every call can be made on a list whose handle is null: it finds nothing and changes
// nothing. Changes answer 1 for success and 0 for failure.
#pragma once
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "mfc/CString.h"
#include "mfc/CTime.h"
#include "partdb/PartData.h"
#include "partdb/PartDbDef.h"
#include "win32/WinTypes.h"

class PartDbStore;

class CPartList {
 public:
  explicit CPartList(void* handle) : m_store(static_cast<PartDbStore*>(handle)) {}

  int IsOpen() const { return m_store != nullptr; }
  void* GetHandle() const { return m_store; }

  // --- blocks
  // The block of the type with the name, made when missing and `create` is set (groups
  // and indexes only); PARTDB_NOBLK when none.
  WORD SrchBlk(int type, const char* name, int create = 0);
  // The next block of the type after `blk` (PARTDB_BLKTOP: the first); with mask
  // PARTDB_MASK_ACTIVE only blocks holding an active part. 0 and `blk` PARTDB_NOBLK
  // after the last.
  int GetNextBlk(int type, WORD& blk, CString& name, CTime& time, int mask = 0) const;
  WORD GetCurrentIndexBlkNo() const;
  int SetCurrentIndexBlkNo(WORD blk);

  // Enumeration: EnumDataStat takes the block's parts as they stand and gives their
  // count (0 for a block that does not exist); EnumData gives the part at an index of
  // that list (PARTDB_NOREC past its end), whatever changes meanwhile; EnumDataEnd lets
  // the list go. Enumerations of one block nest.
  int EnumDataStat(int type, WORD blk);
  DWORD EnumData(int type, WORD blk, int index) const;
  void EnumDataEnd(int type, WORD blk);

  // Empties the search list (other blocks always hold their parts).
  int AllDelFromBlk(int type, WORD blk);
  // Puts a part at the end of the block: into the search list (again), or into another
  // group or index, which it leaves its old one for.
  int AppendToBlk(int type, WORD blk, DWORD rec);
  // Places a part of the block in front of `anchor` (at the end for PARTDB_NOREC).
  int MoveInBlk(int type, WORD blk, DWORD anchor, DWORD rec);
  // Rewriting a block's order: start, give the parts in their new order, end. A group or
  // index keeps the parts it was not given behind the given ones.
  int ResetBlkStart(int type, WORD blk);
  int ResetBlkAppendData(int type, WORD blk, DWORD rec);
  int ResetBlkEnd();

  // The part's group and index blocks with their names; 0 for a part the list does not
  // know (trashed and damaged parts are known).
  int GetDataBlkNoName(DWORD rec, WORD& grpBlk, WORD& idxBlk, CString& grpName, CString& idxName) const;
  // The part that follows `rec` in its block of the type (with mask PARTDB_MASK_ACTIVE
  // the next active one), and that block's number in `blk`; PARTDB_NOREC when it is the
  // last or stands in no block of the type (`blk` PARTDB_NOBLK).
  DWORD GetIDataNo(int type, DWORD rec, WORD& blk, int mask = 0) const;

  // --- parts
  int IsActive(DWORD rec) const;
  int IsHidePrg(WORD prg) const;
  int GetPartData(DWORD rec, PartData& data) const;
  int GetPartHeader(DWORD rec, PartRecHeader& head) const;
  CString GetPrgName(WORD prg) const;
  // The part's program; 0xFFFF for a part the list does not know.
  WORD GetDBNoFromRecNo(DWORD rec) const;
  // Switches of the part's header; 0 for a part that cannot be read.
  int GetEditSw(DWORD rec) const;
  int GetCalcSw(DWORD rec) const;
  int GetPrintSw(DWORD rec) const;
  int GetKannizuSw(DWORD rec) const;
  int SetKannizuSw(DWORD rec, int sw);
  // The correction mark "訂".
  int SetTei(DWORD rec, int sw);
  // mode 0 moves the part into the trash can, 1 takes it back out.
  int ToTrashCan(DWORD rec, int mode = 0);
  // Deletes the part for good. Whether it may go (editing permitted, no part referring
  // to it) is the caller's to test.
  int Remove(DWORD rec);

  // Walks the parts `rec` refers to through its part fields (PartDB_IsFieldCodePartAddr),
  // depth first in field order: `visit`(part, depth) is told of each reference, depth 1
  // for those of `rec` itself, and answers whether to walk on into that part's own
  // references. A part already on the way down is told but not entered again, and the
  // walk goes no deeper than 64, so parts that refer to themselves or to one another
  // cannot hold it.
  void WalkRefParts(DWORD rec, const std::function<bool(DWORD part, int depth)>& visit) const;

 private:
  void Walk(DWORD rec, int depth, std::vector<DWORD>& path, const std::function<bool(DWORD, int)>& visit) const;

  PartDbStore* m_store;
  std::map<std::pair<int, WORD>, std::vector<std::vector<DWORD>>> m_enum;
  struct Reset {
    bool on = false;
    int type = 0;
    WORD blk = 0;
    std::vector<DWORD> recs;
  } m_reset;
};
