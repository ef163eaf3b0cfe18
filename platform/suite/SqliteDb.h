// The SQLite plumbing that the suite's databases share: a connection opened with
// the pragmas that keep every committed change on disk, prepared statements with
// bound parameters (SQL text is never built from data), and nested transactions.
//
// Durability: the file runs in WAL mode with synchronous=FULL, so a transaction
// that Commit() reported as done survives a killed process and a power cut.
// One connection belongs to one thread; the databases built on it keep their
// own in-memory working sets for readers on other threads.
#pragma once
#include <sqlite3.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace svy {

class SqliteStmt {
 public:
  SqliteStmt() = default;
  explicit SqliteStmt(sqlite3_stmt* st) : m_st(st) {}
  SqliteStmt(const SqliteStmt&) = delete;
  SqliteStmt& operator=(const SqliteStmt&) = delete;
  SqliteStmt(SqliteStmt&& o) noexcept : m_st(o.m_st) { o.m_st = nullptr; }
  SqliteStmt& operator=(SqliteStmt&& o) noexcept;
  ~SqliteStmt();

  bool Ok() const { return m_st != nullptr; }

  // Parameters count from 1, as in SQLite.
  SqliteStmt& Bind(int i, int64_t v);
  SqliteStmt& Bind(int i, double v);
  SqliteStmt& BindNull(int i);
  SqliteStmt& BindBlob(int i, std::string_view bytes);

  // SQLITE_ROW, SQLITE_DONE or the error code.
  int Step();
  // Steps to the end and resets; true when the statement ran to SQLITE_DONE.
  bool Run();
  // Makes the statement ready to run again and forgets the bound values.
  void Reset();

  int64_t Int(int col) const { return sqlite3_column_int64(m_st, col); }
  double Real(int col) const { return sqlite3_column_double(m_st, col); }
  bool IsNull(int col) const { return sqlite3_column_type(m_st, col) == SQLITE_NULL; }
  std::string_view Blob(int col) const;

 private:
  sqlite3_stmt* m_st = nullptr;
};

class SqliteDb {
 public:
  enum OpenMode { ReadWrite, Create };

  SqliteDb() = default;
  SqliteDb(const SqliteDb&) = delete;
  SqliteDb& operator=(const SqliteDb&) = delete;
  ~SqliteDb() { Close(); }

  // `osPath` is an operating-system path (UTF-8). ReadWrite never creates a file.
  // `applicationId` names the kind of database: Create stamps a file without any
  // table with it (IsFresh() then tells the caller to create its tables); a file
  // that carries another id, holds no table when opened otherwise, or is no SQLite
  // database at all, fails here untouched, with the reason in LastError().
  bool Open(const std::string& osPath, OpenMode mode, int32_t applicationId);
  bool IsFresh() const { return m_fresh; }
  // Rolls back whatever is still open and closes.
  void Close();
  bool IsOpen() const { return m_db != nullptr; }

  // Runs fixed SQL text (schema, pragmas). Never pass text that holds data.
  bool Exec(const char* sql);
  // A statement of fixed SQL text with `?` parameters; !Ok() on failure.
  SqliteStmt Prepare(const char* sql);
  // Whether a store's clean-close marker, read by `markerSql` (one bound key, one integer
  // column) for `key`, says the file was left open; no marker row counts as closed cleanly.
  bool MarkerSaysLeftOpen(const char* markerSql, int64_t key);
  // SQLite's own structure check, for a file that was not closed cleanly.
  bool QuickCheckOk();

  // Transactions nest: the outermost is BEGIN IMMEDIATE ... COMMIT, inner ones
  // are savepoints, so a failed inner step can be undone without losing the outer.
  bool Begin();
  bool Commit();
  void Rollback();
  int Depth() const { return m_depth; }
  // Called inside the first outermost transaction that changed a row, just before it
  // commits; false rolls it back. A store uses it to mark its file as in use only once
  // it writes to it, so that a file opened and closed unchanged keeps every byte.
  void SetOnFirstChange(std::function<bool()> f) { m_onFirstChange = std::move(f); }
  // Whether a transaction of this connection has committed a change.
  bool HasChanged() const { return m_changed; }

  // Writes the WAL back into the main file (after a clean close nothing is left over).
  bool Checkpoint();

  int64_t LastInsertRowid() const { return sqlite3_last_insert_rowid(m_db); }
  int LastCode() const { return m_code; }
  const std::string& LastError() const { return m_error; }
  sqlite3* Raw() const { return m_db; }

 private:
  bool Fail(int code);

  sqlite3* m_db = nullptr;
  int m_depth = 0;
  bool m_fresh = false;
  bool m_changed = false;
  int64_t m_changesAtBegin = 0;
  std::function<bool()> m_onFirstChange;
  int m_code = SQLITE_OK;
  std::string m_error;
};

// Scope guard: begins on construction, rolls back unless Commit() succeeded.
class SqliteTxn {
 public:
  explicit SqliteTxn(SqliteDb& db) : m_db(db), m_ok(db.Begin()) {}
  SqliteTxn(const SqliteTxn&) = delete;
  SqliteTxn& operator=(const SqliteTxn&) = delete;
  ~SqliteTxn() {
    if (m_ok && !m_done) m_db.Rollback();
  }
  bool Ok() const { return m_ok; }
  bool Commit() {
    if (!m_ok || m_done) return false;
    m_done = true;
    if (m_db.Commit()) return true;
    m_db.Rollback();
    return false;
  }

 private:
  SqliteDb& m_db;
  bool m_ok;
  bool m_done = false;
};

}  // namespace svy
