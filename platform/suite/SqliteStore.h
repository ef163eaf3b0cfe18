// The part the suite's document databases share over SqliteDb and UndoJournal: opening
// the file whole or refusing it with the reason, the clean-close marker, the batch of the
// module-wide flush switch, the list of open stores and the host's undo functions.
//
// Opening: only a file that does not exist makes a new database. A file that is there
// is used only when it can be read whole: a folder of that name, an empty file, a file
// that is not a whole number of pages or shorter than its header says, a file SQLite
// refuses, a foreign database or a newer format are refused untouched, with the reason
// in Japanese naming the file. A file that was not closed cleanly gets SQLite's
// structure check first. A record that does not read is kept out of the working set and
// listed in Notice().
//
// Nothing is written to the file until the first change: the marker that says the file
// is in use goes in with the first transaction that changes a row, and closing a store
// that changed nothing leaves the file as it was.
#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "suite/SqliteDb.h"
#include "suite/UndoJournal.h"

namespace svy {

// What tells one kind of database from another.
struct SqliteStoreKind {
  int32_t appId;          // SQLite application id of the file
  int format;             // user_version this build writes and reads
  const char* what;       // the database's name in messages, UTF-8 ("座標データベース")
  const char* metaTable;  // (id INTEGER PRIMARY KEY, value INTEGER) rows, the marker among them
  int64_t cleanKey;       // id of the clean-close marker row (1: closed cleanly)
  const char* undoTable;  // the undo journal's table (seq INTEGER PRIMARY KEY ...)
  int (*flushSw)();       // the module-wide flush switch of this kind
};

class SqliteStoreFile {
 public:
  SqliteStoreFile(const SqliteStoreFile&) = delete;
  SqliteStoreFile& operator=(const SqliteStoreFile&) = delete;

  bool IsAbortData() const { return m_abortData; }
  void ClearAbortFlag() { m_abortData = false; }
  // The records that did not read and were kept out (CP932, one message), empty when none.
  const std::string& Notice() const { return m_notice; }

  // 0 when the file's marker says it was left open, 1 otherwise (also for a missing or
  // unreadable file); nothing in the file changes.
  static int IsAbortFile(const SqliteStoreKind& kind, const std::string& osPath);
  // Why a file that exists cannot be opened whole, judged from its size and header before
  // SQLite reads it (UTF-8 text of the reason); empty when nothing is wrong.
  static std::string WholeFileFault(const std::string& osPath);

 protected:
  explicit SqliteStoreFile(const SqliteStoreKind& kind) : m_kind(kind) {}
  virtual ~SqliteStoreFile() = default;

  // Opens (or, when the file does not exist and `isNew`, creates) the file and checks its
  // format; false with the reason in `why`.
  bool OpenFile(const std::string& osPath, bool isNew, bool writable, bool abort, std::string& why);
  virtual bool CreateSchema() = 0;
  // The message for a failure: the database's name followed by `textUtf8`, the file and
  // the SQLite reason when `withDb`.
  std::string Why(const char* textUtf8, bool withDb = false) const;
  // A record kept out of the working set, with the reason (UTF-8).
  void Refuse(int64_t rec, const char* reasonUtf8);
  void ClearRefused() { m_notice.clear(); }

  // The flush switch's batch: changes gather in one transaction while the switch is off.
  bool EnsureBatch();
  // Commits the batch; false when the file kept none of it (the caller reloads).
  bool CommitBatch();
  // When this session changed the file: drops its journal, marks the file closed cleanly
  // and writes the WAL back. Then closes. False when the last write failed.
  bool CloseFile();

  // The journal rows of an earlier session that was not closed: those below this number
  // go with the first change of this one.
  long long FirstSessionSeq() const { return m_firstSeq; }
  const SqliteStoreKind& Kind() const { return m_kind; }

  SqliteDb m_db;
  std::string m_osPath;
  bool m_writable = true;
  bool m_batch = false;
  bool m_abortData = false;

 private:
  bool StartSession();

  const SqliteStoreKind& m_kind;
  std::string m_notice;
  long long m_firstSeq = 1;
  bool m_foundUnclean = false;
};

// The store's journal, the host's undo functions over it and the list of open stores of
// one kind. `Derived` replays steps: int RunSteps(size_t count, bool undo).
template <class Derived, class Entry>
class SqliteStore : public SqliteStoreFile {
 public:
  // Undo (0 on success, as the host's functions return).
  int UndoStart() { return m_journal.Start(m_writable); }
  int UndoStop() { return m_journal.Stop(m_writable); }
  int UndoStep(int step) { return m_journal.NewStep(step); }
  int DoUndoStep(int step) { return m_journal.UndoStep(step, Runner()); }
  int DoRedoStep(int step) { return m_journal.RedoStep(step, Runner()); }
  int DoUndoAll() { return m_journal.UndoAll(Runner()); }
  int DoRedoAll() { return m_journal.RedoAll(Runner()); }
  int DoUndoToPos(int step, int /*pos*/) { return m_journal.UndoToPos(step, Runner()); }

  // Every open store of this kind, for the module-wide flush switch.
  static std::vector<Derived*> OpenStores() {
    std::lock_guard<std::mutex> lock(Registry().mutex);
    std::vector<Derived*> out;
    for (SqliteStore* s : Registry().stores) out.push_back(static_cast<Derived*>(s));
    return out;
  }

 protected:
  using JournalType = UndoJournal<Entry>;

  explicit SqliteStore(const SqliteStoreKind& kind) : SqliteStoreFile(kind) {}
  ~SqliteStore() override {
    std::lock_guard<std::mutex> lock(Registry().mutex);
    // the derived part is gone by now: the list knows the store by this base
    auto& v = Registry().stores;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
  }
  // An opened store joins the list.
  void Register() {
    m_journal.Rewind(FirstSessionSeq());
    std::lock_guard<std::mutex> lock(Registry().mutex);
    Registry().stores.push_back(this);
  }

  // The journal's statements; Derived prepares them.
  SqliteStmt m_stLabel, m_stDropRedo;
  JournalType m_journal{m_db, Kind().undoTable, m_stLabel, m_stDropRedo, [this] { return EnsureBatch(); }};

 private:
  struct List {
    std::mutex mutex;
    std::vector<SqliteStore*> stores;
  };
  static List& Registry() {
    static List list;
    return list;
  }
  auto Runner() {
    return [this](size_t n, bool undo) { return static_cast<Derived*>(this)->RunSteps(n, undo); };
  }
};

// The host's functions on a store's handle: `f(store)`, or `fail` without a handle.
template <class Store, class F>
int OnStore(void* handle, F f, int fail = 1) {
  Store* s = static_cast<Store*>(handle);
  return s ? f(*s) : fail;
}

}  // namespace svy
