// Inside of the part database: the SQLite file, the in-memory working set (records,
// programs, blocks, reference counts), the undo journal and the event callback. The
// handle that PartDB_Open returns points at one of these; callers see it only through
// the PartDB_* functions, CPartDB, CPartList and CSvyKkDB.
//
// Every change runs the same way: it is checked against the working set, written in
// one transaction (with its journal row), and only then applied to the working set,
// with its "before" event ahead of the application and its "after" event behind it.
// A part being changed is busy until its change is applied: a handler of the "before"
// event cannot change it (or its block places) under the change.
#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "mfc/CString.h"
#include "partdb/PartData.h"
#include "partdb/PartDbDef.h"
#include "suite/SqliteStore.h"

// Where a part stood in a block, a block's membership as it stood or should stand, and
// one change in the undo journal.
struct PartDbPlace {
  int type;
  WORD blk;
  size_t pos;  // index in the block
};
// A block's membership as it stood or should stand.
struct PartDbBlockImage {
  int type;
  WORD blk;
  std::vector<DWORD> recs;
};
struct PartDbJEntry {
  int op = 0;
  DWORD rec = 0;
  std::string before, after;                          // images (jPut, jAppend, jRemove) or header bytes (jHead)
  int evt = 0;                                        // jHead: the event of the change
  std::vector<PartDbPlace> places;                    // jRemove: where the part stood
  std::vector<PartDbBlockImage> blkBefore, blkAfter;  // jBlock
};

class PartDbStore : public svy::SqliteStore<PartDbStore, PartDbJEntry> {
  friend class svy::SqliteStore<PartDbStore, PartDbJEntry>;

 public:
  struct OpenArgs {
    std::string osPath;
    BOOL isNew = FALSE;
    int writable = 1;
    BOOL abort = FALSE;
    PARTDB_EVTPROC proc = nullptr;
    long user = 0;
  };
  // Null on failure with the reason (CP932) in `why`.
  static PartDbStore* Open(const OpenArgs& args, std::string& why);
  // 0 when the file's marker says it was left open, 1 otherwise.
  static int IsAbortFile(const std::string& osPath);
  static const svy::SqliteStoreKind kKind;
  // Commits, marks the file clean and closes it; false when the last write failed.
  bool Close();
  void SetEventProc(PARTDB_EVTPROC proc, long user) {
    m_proc = proc;
    m_user = user;
  }

  // Programs (part databases) of the binder, in the order they were added.
  bool AddDB(WORD prg, const char* group, const char* name, int hidden);
  int GetDBCnt() const { return (int)m_prgs.size(); }
  bool EnumDB(int i, CString& group, WORD& prg, CString& name) const;
  bool HasDB(WORD prg) const { return FindPrg(prg) != nullptr; }
  bool GetPrgName(WORD prg, CString& name) const;
  bool GetPrgGrpName(WORD prg, CString& group) const;
  bool IsHidePrg(WORD prg) const;

  // Records.
  bool Exists(DWORD rec) const { return m_recs.count(rec) != 0; }
  bool IsActive(DWORD rec) const;
  bool GetPrgNo(DWORD rec, WORD& prg) const;
  bool Get(DWORD rec, PartData& data) const;
  bool GetHeader(DWORD rec, PartRecHeader& head) const;
  DWORD GetTopNo(WORD prg) const;
  DWORD GetNextNo(WORD prg, DWORD rec) const;
  bool GetVacantCode(WORD prg, DWORD& code) const;
  DWORD SearchName(WORD prg, const char* name, DWORD start, int exact) const;
  DWORD SearchCode(WORD prg, DWORD code, DWORD start) const;
  DWORD GetActiveRecNum(WORD prg) const;
  // The parts a record refers to (part fields, survey part fields, the part values of
  // mixed fields), each once, without itself; empty for a record that cannot be read.
  std::vector<DWORD> GetRefs(DWORD rec) const;
  // The records that refer to a record (those its reference count counts, in the trash can
  // or not), in record order.
  std::vector<DWORD> GetUsers(DWORD rec) const;

  DWORD Append(const PartData& data);
  bool Put(DWORD rec, const PartData& data);
  bool SetCode(DWORD rec, DWORD code);
  // Sets the switch bits `bits` under `mask` (PARTSW_MASK at most) and tells `evt`.
  bool SetSw(DWORD rec, DWORD mask, DWORD bits, tagPARTDB_EVT_TYPE evt);
  bool ToTrashCan(DWORD rec, int restore);
  bool Remove(DWORD rec);

  // Blocks.
  WORD SrchBlk(int type, const char* name, int create);
  bool GetNextBlk(int type, WORD& blk, CString& name, long& time, int mask) const;
  WORD GetCurrentIndexBlkNo() const { return m_curIndex; }
  bool SetCurrentIndexBlkNo(WORD blk);
  // The parts of a block in order; false for a block that does not exist.
  bool Members(int type, WORD blk, std::vector<DWORD>& recs) const;
  bool GetDataBlkNoName(DWORD rec, WORD& grp, WORD& idx, CString& grpName, CString& idxName) const;
  DWORD GetIDataNo(int type, DWORD rec, WORD& blk, int mask) const;
  bool AppendToBlk(int type, WORD blk, DWORD rec);
  bool AllDelFromBlk(int type, WORD blk);
  bool MoveInBlk(int type, WORD blk, DWORD anchor, DWORD rec);
  // Rewrites the block in the given order. The search list takes any parts, a part
  // given twice standing twice. Other blocks only take their own parts, each once; a
  // part of theirs left out keeps its place in order behind the given ones.
  bool ResetBlk(int type, WORD blk, const std::vector<DWORD>& order);

  bool Flush();
  bool Write();

 private:
  struct Prg {
    WORD prg;
    CString group, name;
    int hidden;
    WORD grpBlk;
  };
  struct Rec {
    WORD prg = 0;
    bool damaged = false;  // the stored image did not read: missing data
    std::string image;     // the stored image (reference count bits 0)
    PartRecHeader head;    // its header
    std::vector<DWORD> refs;
    WORD grp = PARTDB_NOBLK, idx = PARTDB_NOBLK;
  };
  struct Member {
    DWORD rec;
    int64_t seq;
  };
  struct Block {
    int type = 0;
    WORD blk = 0;
    CString name;
    long time = 0;
    std::vector<Member> mem;  // ascending by seq
  };
  enum JournalOp { jAppend = 1, jPut, jHead, jTrash, jRestore, jRemove, jBlock };
  using Place = PartDbPlace;
  using BlockImage = PartDbBlockImage;
  using JEntry = PartDbJEntry;
  using Step = JournalType::Step;

  PartDbStore() : SqliteStore(kKind) {}
  bool CreateSchema() override;
  bool Load(std::string& why);
  bool Prepare();
  void ClearWorkingSet();

  const Prg* FindPrg(WORD prg) const;
  const Rec* FindRec(DWORD rec) const;
  WORD FindBlockByName(int type, const CString& name) const;
  WORD MakeBlock(int type, const CString& name);  // written, not batched
  Block* FindBlock(int type, WORD blk);
  const Block* FindBlock(int type, WORD blk) const;
  bool Busy(DWORD rec) const { return m_busy.count(rec) != 0; }
  static std::vector<DWORD> RefsOf(const PartData& data);
  PartData Current(const Rec& r) const;

  // Writing: each returns false with nothing written.
  bool WriteRec(DWORD rec, const Rec& r);
  bool WriteMember(int type, WORD blk, const Member& m);
  bool DeleteMember(int type, WORD blk, int64_t seq);
  bool WriteBlockRows(const Block& b, const std::vector<Member>& mem);
  bool WriteBlockHead(const Block& b);
  bool WriteMeta(int id, int64_t value);
  bool Journal(const JEntry& e);
  bool JournalIfOn(const JEntry& e, long long& seqSave);
  void Journaled(JEntry&& e);

  // The working set.
  void AddRefs(const std::vector<DWORD>& refs, int delta);
  void InsertMember(Block& b, const Member& m);
  void EraseMember(Block& b, int64_t seq);
  void SetMembership(Block& b, std::vector<Member> mem);
  void NoteBlock(DWORD rec, int type, WORD blk);
  int64_t SeqAt(const Block& b, size_t pos) const;  // a free seq to stand at pos
  std::vector<Member> Respace(const std::vector<DWORD>& recs) const;
  bool PlaceOfRec(const Block& b, DWORD rec, size_t& pos) const;

  void Tell(tagPARTDB_EVT_TYPE type, tagPARTDB_EVT_MODE mode, DWORD rec, int blkType, WORD n) const;

  // The changes themselves, shared by the callers and by undo and redo.
  bool DoInsert(DWORD rec, const std::string& image, const std::vector<Place>* places, tagPARTDB_EVT_MODE mode,
                JEntry* journal);
  bool DoReplace(DWORD rec, const std::string& image, tagPARTDB_EVT_MODE mode, JEntry* journal);
  bool DoHead(DWORD rec, const PartRecHeader& head, tagPARTDB_EVT_TYPE evt, tagPARTDB_EVT_MODE mode, JEntry* journal);
  bool DoTrash(DWORD rec, int restore, tagPARTDB_EVT_MODE mode, JEntry* journal);
  bool DoRemove(DWORD rec, tagPARTDB_EVT_MODE mode, JEntry* journal);
  // How a block change is told: each changed block as rewritten (207), the part put
  // in (209), the part taken from one group or index block into another (211 before,
  // 209 after), the part moved inside its block (213).
  enum BlockEvents { beReset, beAppend, beRegroup, beMove };
  bool DoBlock(std::vector<BlockImage> blocks, tagPARTDB_EVT_MODE mode, JEntry* journal, BlockEvents ev, DWORD rec);
  void ReloadAfterFailure();
  bool Commit(svy::SqliteTxn& txn, const JEntry* journal, long long seqSave);
  bool CommitRec(DWORD rec, const Rec& r, JEntry* journal);

  // Undo.
  bool Replay(const JEntry& e, bool undo);
  void RehomeParts();
  int RunSteps(size_t count, bool undo);
  bool MarkStep(long long sid, int done);

  // file
  svy::SqliteStmt m_stRec, m_stDelRec, m_stMem, m_stDelMem, m_stDelBlkMem, m_stBlk, m_stMeta, m_stJournal, m_stDone,
      m_stPrg;
  DWORD m_nextRec = 1;
  WORD m_curIndex = 0;

  // working set (user-interface thread only)
  std::vector<Prg> m_prgs;
  std::map<DWORD, Rec> m_recs;
  std::map<WORD, std::set<DWORD>> m_byPrg;
  std::unordered_map<DWORD, DWORD> m_refCnt;
  std::map<std::pair<int, WORD>, Block> m_blocks;
  std::set<DWORD> m_busy;

  // journal

  bool m_replaying = false;

  PARTDB_EVTPROC m_proc = nullptr;
  long m_user = 0;
};
