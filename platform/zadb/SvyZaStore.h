// Inside of the coordinate-point database manager: the SQLite file, the in-memory
// working set with its indexes, the undo journal and the event callback. The handle
// that SvyZaDB_GetMng returns points at one of these; callers see it only through
// CSvyZaDB and the SvyZaDB_* functions.
#pragma once
#include <memory>
#include <mutex>
#include <shared_mutex>  // std::shared_lock
#include <string>
#include <unordered_set>
#include <vector>

#include "suite/SqliteStore.h"
#include "zadb/SvyZaDbDef.h"
#include "zadb/SvyZaRec.h"
#include "zadb/ZaFlatIndex.h"
#include "zadb/ZaRwLock.h"

class CSysDBLoader;
class SysDBBase;

// One change in the undo journal: the point before and after it.
struct SvyZaJEntry {
  int op = 0;
  DWORD addr = 0;
  SvyZaRec before, after;
};

class SvyZaStore : public svy::SqliteStore<SvyZaStore, SvyZaJEntry> {
  friend class svy::SqliteStore<SvyZaStore, SvyZaJEntry>;

 public:
  struct OpenArgs {
    DWORD maxCount = 1000000;
    BOOL isNew = FALSE;
    int writable = 1;
    BOOL abort = FALSE;
    std::string osPath;
    SVYZADB_EVTPROC proc = nullptr;
    long user = 0;
  };
  // Null on failure with the reason (CP932) in `why`.
  static SvyZaStore* Open(const OpenArgs& args, std::string& why);
  // 0 when the file's marker says it was left open, 1 otherwise.
  static int IsAbortFile(const std::string& osPath);
  static const svy::SqliteStoreKind kKind;
  ~SvyZaStore() override;
  // Commits, marks the file clean and closes it; false when the last write failed.
  bool Close();

  // Reads: safe from any thread while the user-interface thread reads.
  bool GetRec(DWORD addr, SvyZaRec& rec) const;
  bool GetNo(DWORD addr, DWORD& no) const;
  bool GetName(DWORD addr, CString& name) const;
  bool GetXY(DWORD addr, double& x, double& y) const;
  bool IsValid(DWORD addr) const;
  bool IsUserKannizu(DWORD addr) const;
  int GetRef(DWORD addr) const;
  DWORD SearchName(const char* name, DWORD start, int exact) const;
  DWORD SearchNo(DWORD no, DWORD def) const;
  bool GetVacantNo(DWORD& no) const;
  DWORD GetCnt() const;
  DWORD GetMaxNo() const;
  bool FindNext(SVYZAFFBLK& blk) const;
  bool IsImageAddr(DWORD addr) const;

  // Changes: user-interface thread only.
  DWORD Append(const SvyZaRec& rec, int calcPt, DWORD addr);
  bool PutRec(DWORD addr, const SvyZaRec& rec);
  bool SetRef(DWORD addr, WORD count);
  bool ToTrashCan(DWORD addr, int restore);
  DWORD AppendImage(const char* path);

  // Commits the changes gathered while the flush switch was off.
  bool Flush();
  bool Write();

  // The point-kind (101) and stake-kind (102) tables, opened on first use.
  SysDBBase* TenDB();
  SysDBBase* GenDB();

 private:
  enum ChangeOp { kInsert, kReplace, kRemove, kTrash, kRestore, kRef };
  struct Change {
    ChangeOp op;
    SvyZaRec rec;  // the record as it stands after the change (for kRemove: before)
  };
  enum JournalOp { jAppend = 1, jPut = 2, jTrash = 3, jRestore = 4 };
  using JEntry = SvyZaJEntry;
  using Step = JournalType::Step;

  SvyZaStore();
  bool Load(std::string& why);
  bool CreateSchema() override;
  bool Prepare();

  // Where a record lives in the working set, or -1.
  long Index(DWORD addr) const;
  const SvyZaRec* Find(DWORD addr) const;

  // Writes the changes (and the journal statements the caller prepared) in one
  // transaction, then applies them to the working set with their events.
  bool WriteRows(const std::vector<Change>& changes);
  void ApplyAndTell(const std::vector<Change>& changes, unsigned short flag);
  void ApplyOne(const Change& c);
  void IndexAdd(const SvyZaRec& r);
  void IndexRemove(const SvyZaRec& r);
  void Tell(tagSVYZADB_EVT_TYPE type, unsigned short flag, DWORD addr) const;

  bool BindRow(svy::SqliteStmt& st, const SvyZaRec& r);
  bool CheckContent(const SvyZaRec& rec, DWORD self) const;
  bool Journal(const JEntry& e);

  // The changes that undo (or redo) one journal entry against what stands now.
  void ReplayChanges(const JEntry& e, bool undo, std::vector<Change>& ch) const;
  int RunSteps(size_t count, bool undo);

  // file
  svy::SqliteStmt m_stPut, m_stDel, m_stMeta, m_stJournal, m_stDone, m_stImage;
  DWORD m_maxCount = 1000000;
  DWORD m_nextAddr = 1;

  // working set, under m_mutex
  mutable ZaRwLock m_mutex;
  std::vector<SvyZaRec> m_recs;  // ascending by address
  ZaFlatIndex m_byNo;            // number of an active point -> address
  ZaFlatIndex m_trashNo;         // number held by a trashed point -> address
  ZaFlatIndex m_byName;          // hash of the name -> address (every point)
  std::unordered_set<DWORD> m_images;
  DWORD m_active = 0;
  DWORD m_maxNo = 0;

  SVYZADB_EVTPROC m_proc = nullptr;
  long m_user = 0;

  std::once_flag m_kindOnce;
  std::unique_ptr<CSysDBLoader> m_tenDB, m_genDB;
};
