/*
 * Decides whether a database file can be used, opens it, and keeps a marker row that tells whether
 * a session that wrote to it also closed it. OpenFile() judges the raw file with WholeFileFault()
 * before SQLite reads it, then checks the format number, the structure after an unclean close, and
 * the journal's highest number. StartSession() runs from the first-change hook of SqliteDb and
 * sets the marker to 0; CloseFile() sets it back to 1. Reasons travel as UTF-8 and turn into CP932
 * when a message is put together.
 */
#include "suite/SqliteStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "win32/Mbcs.h"

namespace svy {

namespace {

// Header numbers are big-endian, so the bytes 10 00 (hex) give 4096 on any processor. `n` may be
// at most 4.
uint32_t Be(const unsigned char* p, int n) {
  uint32_t v = 0;
  for (int i = 0; i < n; ++i) v = (v << 8) | p[i];
  return v;
}

// SQLite's reasons, said the way the user reads them.
const char* ReasonOf(int code) {
  // The low byte is the primary code; extended codes carry detail above it, so SQLITE_IOERR_READ
  // (266, hex 10A) is treated as SQLITE_IOERR (10).
  switch (code & 0xFF) {
    case SQLITE_NOTADB: return "データベースの形式ではありません";
    case SQLITE_CORRUPT: return "内容が壊れています";
    case SQLITE_CANTOPEN: return "ファイルを開けません";
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_AUTH: return "書き込みが許されていません";
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return "ほかのプログラムが使用中です";
    case SQLITE_FULL: return "ディスクに空きがありません";
    case SQLITE_IOERR: return "読み書きに失敗しました";
    case SQLITE_NOMEM: return "メモリーが足りません";
    default: return "データベースの処理に失敗しました";
  }
}

}  // namespace

std::string SqliteStoreFile::WholeFileFault(const std::string& osPath) {
  struct stat st;
  if (::stat(osPath.c_str(), &st) != 0) return "ファイルの情報を読めません";
  if (S_ISDIR(st.st_mode)) return "同じ名前のフォルダーがあります";
  if (!S_ISREG(st.st_mode)) return "通常のファイルではありません";
  if (::access(osPath.c_str(), R_OK | W_OK) != 0) return "読み書きが許されていません";
  // pages still in the write-ahead log belong to the file: its own size says nothing then,
  // and SQLite checks the log's frames itself
  struct stat wal;
  if (::stat((osPath + "-wal").c_str(), &wal) == 0 && S_ISREG(wal.st_mode) && wal.st_size > 0) return std::string();
  if (st.st_size == 0) return "ファイルが空です";
  unsigned char h[100];
  int fd = ::open(osPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return "ファイルを開けません";
  ssize_t n = ::pread(fd, h, sizeof h, 0);
  ::close(fd);
  if (n != (ssize_t)sizeof h) return "ファイルが途中で切れています";
  // Sixteen bytes are compared because the terminating zero of the literal is part of the file's
  // signature.
  if (std::memcmp(h, "SQLite format 3", 16) != 0) return "データベースの形式ではありません";
  uint32_t page = Be(h + 16, 2);
  // 65536 does not fit the two-byte field, so the format stores it as 1.
  if (page == 1) page = 65536;
  if (page < 512 || (page & (page - 1)) != 0) return "ファイルの見出しが壊れています";
  if ((unsigned long long)st.st_size % page != 0) return "ファイルが途中で切れています";
  // the page count of the header holds when the change counter matches its own copy
  uint32_t pages = Be(h + 28, 4);
  // Catches a file cut exactly at a page border, which the remainder test lets through: with
  // 4096-byte pages and a count of 10, a file of 36864 bytes divides evenly but is shorter than
  // 40960. A count of 0 or differing counters make the field unusable, and the test is skipped.
  if (pages != 0 && Be(h + 24, 4) == Be(h + 92, 4) && (unsigned long long)pages * page > (unsigned long long)st.st_size)
    return "ファイルが途中で切れています";
  return std::string();
}

// Needs m_osPath set, and with `withDb` it reads the last code of m_db, so call it before another
// database call replaces that code.
std::string SqliteStoreFile::Why(const char* textUtf8, bool withDb) const {
  std::string s = Utf8ToCp932(std::string(m_kind.what) + textUtf8) + ": " + Utf8ToCp932(m_osPath);
  if (withDb) s += std::string(" (") + Utf8ToCp932(ReasonOf(m_db.LastCode())) + ")";
  return s;
}

void SqliteStoreFile::Refuse(int64_t rec, const char* reasonUtf8) {
  // The first refused record writes the heading with the path; later ones only add a line.
  if (m_notice.empty())
    m_notice = Utf8ToCp932(std::string(m_kind.what) + "の読めないレコードは使いません: ") + Utf8ToCp932(m_osPath);
  m_notice += "\r\n" + Utf8ToCp932("レコード ") + std::to_string(rec) + " (" + Utf8ToCp932(reasonUtf8) + ")";
}

bool SqliteStoreFile::OpenFile(const std::string& osPath, bool isNew, bool writable, bool abort, std::string& why) {
  why.clear();
  m_osPath = osPath;
  m_writable = writable;
  struct stat st;
  // Only ENOENT counts as missing. lstat() does not follow links, so a dangling link exists here
  // and is refused below by stat(), instead of a new database being created through it.
  bool exists = ::lstat(osPath.c_str(), &st) == 0 || errno != ENOENT;
  if (!exists && !isNew) {
    why = Why("のファイルがありません");
    return false;
  }
  if (exists) {
    std::string fault = WholeFileFault(osPath);
    if (!fault.empty()) {
      why = Why("を開けません") + " (" + Utf8ToCp932(fault) + ")";
      return false;
    }
  }
  if (!m_db.Open(osPath, exists ? SqliteDb::ReadWrite : SqliteDb::Create, m_kind.appId)) {
    why = Why(m_db.LastCode() == SQLITE_NOTADB ? "のファイルではありません" : "を開けません", true);
    return false;
  }
  m_db.SetOnFirstChange([this] { return StartSession(); });
  if (m_db.IsFresh()) {
    if (exists) {
      // a database without tables is not one of ours, even with our id
      why = Why("のファイルではありません");
      return false;
    }
    if (!CreateSchema()) {
      why = Why("を作成できません", true);
      return false;
    }
  }
  {
    SqliteStmt v = m_db.Prepare("PRAGMA user_version");
    if (!v.Ok() || v.Step() != SQLITE_ROW) {
      why = Why("が壊れています", true);
      return false;
    }
    // Only an equal format number passes; there is no conversion, and a newer file gets its own
    // message because it is not damaged.
    if (v.Int(0) > m_kind.format) {
      why = Utf8ToCp932(std::string("この") + m_kind.what + "は新しい版で作られています: ") + Utf8ToCp932(m_osPath);
      return false;
    }
    if (v.Int(0) < m_kind.format) {
      why = Why("が壊れています") + " (" + Utf8ToCp932("形式の番号が違います") + ")";
      return false;
    }
  }
  // an unclean close, said by the caller or found here, gets the file checked
  std::string markerSql = std::string("SELECT value FROM ") + m_kind.metaTable + " WHERE id=?";
  bool unclean = abort || (exists && m_db.MarkerSaysLeftOpen(markerSql.c_str(), m_kind.cleanKey));
  if (unclean && !m_db.QuickCheckOk()) {
    why = Why("が壊れています") + " (" + Utf8ToCp932("構造の検査で誤りが見つかりました") + ")";
    return false;
  }
  // Two flags, because ClearAbortFlag() resets only m_abortData; CloseFile() still needs to know
  // that the marker must be repaired.
  m_abortData = m_foundUnclean = unclean;
  // the journal rows of a session that never closed go with this session's first change
  {
    std::string sql = std::string("SELECT max(seq) FROM ") + m_kind.undoTable;
    SqliteStmt q = m_db.Prepare(sql.c_str());
    if (!q.Ok() || q.Step() != SQLITE_ROW) {
      why = Why("が壊れています", true);
      return false;
    }
    // max() over an empty table is NULL, which starts at 1. If the highest leftover row is 41,
    // this session starts at 42 and StartSession() deletes the rows below 42.
    m_firstSeq = q.IsNull(0) ? 1 : q.Int(0) + 1;
  }
  return true;
}

// Runs inside the transaction that made the first change, so marker and change reach the file
// together or not at all. Journal rows already written by this session have numbers from
// m_firstSeq up and stay.
bool SqliteStoreFile::StartSession() {
  std::string drop = std::string("DELETE FROM ") + m_kind.undoTable + " WHERE seq<?";
  std::string mark = std::string("INSERT OR REPLACE INTO ") + m_kind.metaTable + "(id,value) VALUES(?,0)";
  SqliteStmt d = m_db.Prepare(drop.c_str());
  SqliteStmt m = m_db.Prepare(mark.c_str());
  if (!d.Ok() || !m.Ok()) return false;
  d.Bind(1, (int64_t)m_firstSeq);
  m.Bind(1, m_kind.cleanKey);
  return d.Run() && m.Run();
}

int SqliteStoreFile::IsAbortFile(const SqliteStoreKind& kind, const std::string& osPath) {
  if (!WholeFileFault(osPath).empty()) return 1;
  SqliteDb db;
  if (!db.Open(osPath, SqliteDb::ReadWrite, kind.appId)) return 1;
  std::string sql = std::string("SELECT value FROM ") + kind.metaTable + " WHERE id=?";
  return db.MarkerSaysLeftOpen(sql.c_str(), kind.cleanKey) ? 0 : 1;
}

bool SqliteStoreFile::EnsureBatch() {
  // With the switch on, each caller's transaction stands alone; with it off, the batch is the
  // outermost one and theirs become savepoints in it.
  if (m_kind.flushSw() || m_batch) return true;
  if (!m_db.Begin()) return false;
  m_batch = true;
  return true;
}

bool SqliteStoreFile::CommitBatch() {
  if (!m_batch) return true;
  m_batch = false;
  return m_db.Commit();
}

// Commit the batch first: inside an open one the transaction here is just a savepoint, and Close()
// would roll the clean mark back with it.
bool SqliteStoreFile::CloseFile() {
  bool ok = true;
  // a file found not closed cleanly is marked closed now that it was checked and used
  if (m_writable && m_db.IsOpen() && (m_db.HasChanged() || m_foundUnclean)) {
    // Left in place for a session without changes, the hook would run before this commit and
    // overwrite the 1 with 0.
    m_db.SetOnFirstChange(nullptr);  // this change is the clean mark itself
    SqliteTxn txn(m_db);
    std::string drop = std::string("DELETE FROM ") + m_kind.undoTable;
    std::string mark = std::string("INSERT OR REPLACE INTO ") + m_kind.metaTable + "(id,value) VALUES(?,1)";
    SqliteStmt m = m_db.Prepare(mark.c_str());
    ok = txn.Ok() && m.Ok() && m_db.Exec(drop.c_str());
    if (ok) {
      m.Bind(1, m_kind.cleanKey);
      ok = m.Run();
    }
    m = SqliteStmt();
    ok = ok && txn.Commit();
    // The commit has already stored everything, so a failed checkpoint does not change the answer.
    if (ok) m_db.Checkpoint();
  }
  m_db.Close();
  return ok;
}

}  // namespace svy
