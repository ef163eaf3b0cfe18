/*
 * Wraps one SQLite connection and its prepared statements. Open checks that the file is of the
 * caller's kind before it writes to it, then sets the journal mode. Begin, Commit and Rollback
 * nest through m_depth: the outermost level is a real transaction, inner ones are savepoints.
 * Failed calls that go through Fail leave their code and text in m_code and m_error.
 */
#include "suite/SqliteDb.h"

#include <string>

namespace svy {

SqliteStmt& SqliteStmt::operator=(SqliteStmt&& o) noexcept {
  if (this != &o) {
    if (m_st) sqlite3_finalize(m_st);
    m_st = o.m_st;
    // The source gives up its handle, so the statement is finalized only once.
    o.m_st = nullptr;
  }
  return *this;
}

SqliteStmt::~SqliteStmt() {
  if (m_st) sqlite3_finalize(m_st);
}

SqliteStmt& SqliteStmt::Bind(int i, int64_t v) {
  sqlite3_bind_int64(m_st, i, v);
  return *this;
}

SqliteStmt& SqliteStmt::Bind(int i, double v) {
  sqlite3_bind_double(m_st, i, v);
  return *this;
}

SqliteStmt& SqliteStmt::BindNull(int i) {
  sqlite3_bind_null(m_st, i);
  return *this;
}

SqliteStmt& SqliteStmt::BindBlob(int i, std::string_view bytes) {
  // a zero-length blob must not become NULL: SQLite takes a null pointer for NULL
  static const char kEmpty = 0;
  // SQLITE_TRANSIENT makes SQLite copy the bytes, so the view need not outlive this call.
  sqlite3_bind_blob(m_st, i, bytes.empty() ? &kEmpty : bytes.data(), (int)bytes.size(), SQLITE_TRANSIENT);
  return *this;
}

int SqliteStmt::Step() { return m_st ? sqlite3_step(m_st) : SQLITE_MISUSE; }

bool SqliteStmt::Run() {
  if (!m_st) return false;
  int rc;
  while ((rc = sqlite3_step(m_st)) == SQLITE_ROW) {
  }
  // Reset and unbound, the statement can be bound and run again; the result comes from the last
  // step, not from the reset.
  sqlite3_reset(m_st);
  sqlite3_clear_bindings(m_st);
  return rc == SQLITE_DONE;
}

void SqliteStmt::Reset() {
  if (!m_st) return;
  sqlite3_reset(m_st);
  sqlite3_clear_bindings(m_st);
}

// The view points into SQLite's own memory and holds only until the next step, reset or finalize.
// NULL and a zero-length blob both come back empty.
std::string_view SqliteStmt::Blob(int col) const {
  const void* p = sqlite3_column_blob(m_st, col);
  int n = sqlite3_column_bytes(m_st, col);
  if (!p || n <= 0) return {};
  return std::string_view(static_cast<const char*>(p), (size_t)n);
}

bool SqliteDb::Fail(int code) {
  m_code = code;
  m_error = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(code);
  return false;
}

bool SqliteDb::Open(const std::string& osPath, OpenMode mode, int32_t applicationId) {
  Close();
  m_fresh = false;
  m_changed = false;
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
  if (mode == Create) flags |= SQLITE_OPEN_CREATE;
  int rc = sqlite3_open_v2(osPath.c_str(), &m_db, flags, nullptr);
  if (rc != SQLITE_OK) {
    // The message is read from the connection, so this must come before Close.
    Fail(rc);
    Close();
    return false;
  }
  m_code = SQLITE_OK;
  m_error.clear();
  sqlite3_extended_result_codes(m_db, 1);
  sqlite3_busy_timeout(m_db, 5000);
  // Reading the schema reads the file header: a foreign or damaged file fails here,
  // before anything is written to it.
  bool ok = false;
  {
    // The block finalizes the statement at its end; a read still open would keep the journal mode
    // from changing below.
    SqliteStmt st = Prepare("SELECT count(*) FROM sqlite_schema");
    if (st.Ok()) {
      rc = st.Step();
      if (rc == SQLITE_ROW) {
        m_fresh = st.Int(0) == 0;
        ok = true;
      } else {
        Fail(rc);
      }
    }
  }
  if (ok && !m_fresh) {
    SqliteStmt st = Prepare("PRAGMA application_id");
    ok = st.Ok() && st.Step() == SQLITE_ROW;
    if (ok && (int32_t)st.Int(0) != applicationId) {
      ok = false;
      m_code = SQLITE_NOTADB;
      m_error = "the file is a database of another kind";
    }
  }
  // A database without tables is accepted only in Create mode, where it is stamped with the id
  // that later opens compare.
  if (ok && m_fresh && mode != Create) {
    ok = false;
    m_code = SQLITE_NOTADB;
    m_error = "the file holds no tables";
  }
  if (ok && m_fresh) {
    // the id is the caller's constant, not data: the pragma takes no parameters
    std::string sql = "PRAGMA application_id=" + std::to_string(applicationId);
    ok = Exec(sql.c_str());
  }
  if (ok) ok = Exec("PRAGMA journal_mode=WAL") && Exec("PRAGMA synchronous=FULL");
  if (!ok) {
    int code = m_code;
    std::string err = m_error;
    Close();
    m_code = code;
    m_error = err;
    return false;
  }
  return true;
}

void SqliteDb::Close() {
  if (!m_db) return;
  if (m_depth > 0) {
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    m_depth = 0;
  }
  // With statements still alive, close_v2 puts off the real closing until the last one is
  // finalized.
  sqlite3_close_v2(m_db);
  m_db = nullptr;
}

bool SqliteDb::Exec(const char* sql) {
  if (!m_db) return Fail(SQLITE_MISUSE);
  char* msg = nullptr;
  int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, &msg);
  if (msg) sqlite3_free(msg);
  if (rc != SQLITE_OK) return Fail(rc);
  return true;
}

SqliteStmt SqliteDb::Prepare(const char* sql) {
  sqlite3_stmt* st = nullptr;
  if (!m_db) {
    Fail(SQLITE_MISUSE);
    return SqliteStmt();
  }
  int rc = sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr);
  if (rc != SQLITE_OK) {
    Fail(rc);
    if (st) sqlite3_finalize(st);
    return SqliteStmt();
  }
  return SqliteStmt(st);
}

bool SqliteDb::Begin() {
  bool ok;
  if (m_depth == 0) {
    // IMMEDIATE takes the write lock now, waiting up to the 5000 ms set in Open, rather than at
    // the first write.
    ok = Exec("BEGIN IMMEDIATE");
    m_changesAtBegin = sqlite3_total_changes64(m_db);
  } else {
    // Savepoints are named by the depth before the increment: at depth 1 this makes s1 and the
    // depth becomes 2, so Commit and Rollback use m_depth - 1.
    std::string sql = "SAVEPOINT s" + std::to_string(m_depth);
    ok = Exec(sql.c_str());
  }
  if (ok) ++m_depth;
  return ok;
}

bool SqliteDb::Commit() {
  if (m_depth <= 0) return Fail(SQLITE_MISUSE);
  if (m_depth == 1) {
    bool first = !m_changed && sqlite3_total_changes64(m_db) != m_changesAtBegin;
    // The hook runs before the first commit that changed rows. If it refuses, or COMMIT fails, the
    // transaction stays open at the same depth and the caller has to roll back; m_changed stays
    // false, so the hook is asked again next time.
    if (first && m_onFirstChange && !m_onFirstChange()) return false;
    if (!Exec("COMMIT")) return false;
    if (first) m_changed = true;
  } else {
    std::string sql = "RELEASE s" + std::to_string(m_depth - 1);
    if (!Exec(sql.c_str())) return false;
  }
  --m_depth;
  return true;
}

void SqliteDb::Rollback() {
  if (m_depth <= 0) return;
  if (m_depth == 1) {
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
  } else {
    std::string sp = "s" + std::to_string(m_depth - 1);
    // ROLLBACK TO undoes the changes but keeps the savepoint, so RELEASE must follow to remove it.
    std::string sql = "ROLLBACK TO " + sp + "; RELEASE " + sp;
    sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr);
  }
  --m_depth;
}

bool SqliteDb::Checkpoint() {
  if (!m_db) return Fail(SQLITE_MISUSE);
  // TRUNCATE copies the whole log into the database file and cuts the log to zero length.
  int rc = sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (rc != SQLITE_OK) return Fail(rc);
  return true;
}

}  // namespace svy

namespace svy {

// The SQL takes the key as parameter 1 and gives a number first; only a row with 0 answers true,
// while no row or a failed statement answers false.
bool SqliteDb::MarkerSaysLeftOpen(const char* markerSql, int64_t key) {
  SqliteStmt st = Prepare(markerSql);
  if (!st.Ok()) return false;
  st.Bind(1, key);
  return st.Step() == SQLITE_ROW && st.Int(0) == 0;
}

bool SqliteDb::QuickCheckOk() {
  SqliteStmt st = Prepare("PRAGMA quick_check");
  // A sound database gives the single row "ok"; otherwise the rows describe the problems.
  return st.Ok() && st.Step() == SQLITE_ROW && st.Blob(0) == "ok";
}

}  // namespace svy
