// The database file under a killed writer, and files that are not what they claim.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "tests/platform/zadb/ZaDbFixture.h"

namespace zatest {
namespace {

// Opens for writing with room for a million points. isNew allows a missing file to be created; the
// result is null on failure, and otherwise the caller has to release it.
void* OpenAt(const std::string& path, BOOL isNew = FALSE) {
  return SvyZaDB_GetMng(1000000, 0, 0, 0, isNew, 1, FALSE, "", path.c_str(), nullptr, nullptr, 0);
}

TEST(ZaDbFile, KilledWriterLosesNoCommittedPoint) {
  TempFolder dir;
  std::string path = dir.File("SvyZadb.dat");
  int fds[2];
  // The pipe must exist before the fork so that both processes share it; the writer sends point
  // numbers through it to the test.
  ASSERT_EQ(pipe(fds), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // the writer: appends and changes points for ever, reporting each committed append
    close(fds[0]);
    // The child opens the database itself, as an SQLite connection must not be carried across a
    // fork. It leaves through _exit so that the test program's own clean-up does not run twice;
    // the exit code names the step that failed.
    void* h = OpenAt(path, TRUE);
    if (!h) _exit(2);
    CSvyZaDB db(h);
    for (DWORD no = 1;; ++no) {
      // The coordinates are worked out from the number, so the reader can check them without a
      // list: number 4 has 6.0 and -10.0.
      SvyZaRec r = Point(no, "P", no * 1.5, no * -2.5);
      DWORD addr = db.Append(r);
      if (addr == SVYZA_NOADDR) _exit(3);
      r.Z(no);
      db.PutRec(addr, r);  // a transaction that may be cut short by the kill
      // Sent only after both the append and the change have returned, so a number in the pipe
      // vouches for the Z value too. A write this small goes into a pipe whole, so the kill cannot
      // leave half a number.
      if (write(fds[1], &no, sizeof no) != sizeof no) _exit(4);
    }
  }
  // The test must give up its own writing end, or the draining loop would wait for ever once the
  // child is gone.
  close(fds[1]);
  DWORD last = 0, no = 0;
  while (last < 300 && read(fds[0], &no, sizeof no) == (ssize_t)sizeof no) last = no;
  kill(pid, SIGKILL);
  int status = 0;
  // Waiting for the child's end first makes sure nothing more can enter the pipe while it is
  // drained.
  waitpid(pid, &status, 0);
  // what the writer committed after our last read is there too; drain the pipe
  while (read(fds[0], &no, sizeof no) == (ssize_t)sizeof no) last = no;
  close(fds[0]);
  ASSERT_TRUE(WIFSIGNALED(status)) << "writer ended by itself: " << WEXITSTATUS(status);
  ASSERT_GE(last, 300u);

  // 0 means that the file was not closed properly; 1 means that it was, or that there is no file.
  EXPECT_EQ(SvyZaDB_IsAbortFile("", path.c_str()), 0);
  void* h = SvyZaDB_GetMng(1000000, 0, 0, 0, FALSE, 1, TRUE, "", path.c_str(), nullptr, nullptr, 0);
  ASSERT_NE(h, nullptr) << SvyZaDB_GetLastError();
  EXPECT_EQ(SvyZaDB_IsAbortData(h), 0);
  CSvyZaDB db(h);
  EXPECT_GE(db.GetCnt(), last);
  // The kill may fall between the commit of an append and its report: with 300 as the last number
  // reported, the file holds 300 or 301 points.
  EXPECT_LE(db.GetCnt(), last + 1) << "at most the append in flight besides";
  for (DWORD n = 1; n <= last; ++n) {
    SvyZaRec r;
    DWORD addr = db.SearchNo(n);
    ASSERT_TRUE(db.GetRec(addr, r)) << n;
    EXPECT_EQ(r.X(), n * 1.5);
    EXPECT_EQ(r.Y(), n * -2.5);
    EXPECT_EQ(r.Z(), (double)n) << "its change was reported after it committed";
  }
  // Clearing the flag settles the handle's own state; the file is reported as closed once the
  // handle has been released.
  SvyZaDB_ClearAbortFlag(h);
  EXPECT_EQ(SvyZaDB_IsAbortData(h), 1);
  SvyZaDB_ReleaseMng(h);
  EXPECT_EQ(SvyZaDB_IsAbortFile("", path.c_str()), 1) << "closed cleanly now";
}

// With the flush switch off, changes gather in one transaction: a writer killed between
// two flushes loses what it gathered since the last, nothing that was flushed, and the
// file opens checked.
TEST(ZaDbFile, AWriterKilledInBatchModeKeepsEveryFlushedPoint) {
  TempFolder dir;
  std::string path = dir.File("SvyZadb.dat");
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  // Set before the fork, since the child flushes by it and the test computes its limits from it.
  const DWORD kBatch = 25;
  if (pid == 0) {
    close(fds[0]);
    void* h = OpenAt(path, TRUE);
    if (!h) _exit(2);
    // Turned off in the child alone; after the fork the test process has its own copy of the
    // switch, which stays as it was.
    SvyZaDB::FlushSw(0);
    CSvyZaDB db(h);
    for (DWORD no = 1;; ++no) {
      if (db.Append(Point(no, "B", no, no)) == SVYZA_NOADDR) _exit(3);
      // Only multiples of 25 go on to the flush and the report, so the pipe carries 25, 50, 75 and
      // so on.
      if (no % kBatch) continue;
      if (!SvyZaDB::AllFlush()) _exit(4);
      if (write(fds[1], &no, sizeof no) != sizeof no) _exit(5);
    }
  }
  close(fds[1]);
  DWORD flushed = 0, no = 0;
  while (flushed < 20 * kBatch && read(fds[0], &no, sizeof no) == (ssize_t)sizeof no) flushed = no;
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  while (read(fds[0], &no, sizeof no) == (ssize_t)sizeof no) flushed = no;
  close(fds[0]);
  ASSERT_TRUE(WIFSIGNALED(status)) << "writer ended by itself: " << WEXITSTATUS(status);

  EXPECT_EQ(SvyZaDB_IsAbortFile("", path.c_str()), 0);
  void* h = SvyZaDB_GetMng(1000000, 0, 0, 0, FALSE, 1, TRUE, "", path.c_str(), nullptr, nullptr, 0);
  ASSERT_NE(h, nullptr) << SvyZaDB_GetLastError();
  CSvyZaDB db(h);
  EXPECT_GE(db.GetCnt(), flushed);
  // A batch may be committed but not yet reported when the kill comes: after a report of 500 the
  // file holds 500 or 525 points.
  EXPECT_LE(db.GetCnt(), flushed + kBatch) << "at most the batch being flushed besides";
  EXPECT_EQ(db.GetCnt() % kBatch, 0u) << "a batch is all or nothing";
  for (DWORD n = 1; n <= flushed; ++n) EXPECT_NE(db.SearchNo(n), SVYZA_NOADDR) << n;
  SvyZaDB_ReleaseMng(h);
}

TEST(ZaDbFile, OpenFileIsReportedAsNotClosed) {
  TempFolder dir;
  std::string path = dir.File("SvyZadb.dat");
  EXPECT_EQ(SvyZaDB_IsAbortFile("", path.c_str()), 1) << "no file, no abort";
  void* h = OpenAt(path, TRUE);
  ASSERT_NE(h, nullptr);
  // The handle tells in what state the file was found at opening, while IsAbortFile looks at the
  // file as it is now; that is why the two differ for a new file.
  EXPECT_EQ(SvyZaDB_IsAbortData(h), 1);
  EXPECT_EQ(SvyZaDB_IsAbortFile("", path.c_str()), 0) << "a new file is in use at once";
  SvyZaDB_ReleaseMng(h);
  EXPECT_EQ(SvyZaDB_IsAbortFile("", path.c_str()), 1);
  // an existing file is marked in use by the first change, not by the opening
  h = OpenAt(path);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(SvyZaDB_IsAbortFile("", path.c_str()), 1);
  CSvyZaDB(h).Append(Point(1, "P", 1, 1));
  EXPECT_EQ(SvyZaDB_IsAbortFile("", path.c_str()), 0);
  SvyZaDB_ReleaseMng(h);
  EXPECT_EQ(SvyZaDB_IsAbortFile("", path.c_str()), 1);
  // the caller's word alone is enough
  h = SvyZaDB_GetMng(1000000, 0, 0, 0, FALSE, 1, TRUE, "", path.c_str(), nullptr, nullptr, 0);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(SvyZaDB_IsAbortData(h), 0);
  SvyZaDB_ReleaseMng(h);
}

// The temporary stream is closed at the end of the statement, so the bytes are in the file when
// the function returns. Earlier content is replaced.
void WriteFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// A file that cannot be opened reads as an empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Changes the file through plain SQLite, past the checks the database makes on its own records.
void RawSql(const std::string& path, const char* sql) {
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(raw, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(raw);
  sqlite3_close(raw);
}

// A closed database of a few points, its bytes.
std::string GoodFile(const TempFolder& dir) {
  std::string path = dir.File("good.dat");
  void* h = OpenAt(path, TRUE);
  CSvyZaDB db(h);
  // 200 points take the file beyond two pages of 4096 bytes, which the page cases need, and they
  // occupy addresses 1 to 200, which the bad-row cases count on.
  for (DWORD n = 1; n <= 200; ++n) db.Append(Point(n, "P", n, n));
  SvyZaDB_ReleaseMng(h);
  return ReadFile(path);
}

TEST(ZaDbFile, BadFilesFailToOpenWithAReason) {
  TempFolder dir;
  std::string good = GoodFile(dir);
  ASSERT_GT(good.size(), 8192u);
  std::string flipped = good;
  // Starts at 4096 to leave the SQLite header whole, then inverts one byte in every 97, so the
  // damage shows only once later pages are read.
  for (size_t i = 4096; i < flipped.size(); i += 97) flipped[i] = (char)~flipped[i];
  struct Case {
    const char* what;
    // The bytes are written first and the SQL, if there is one, runs on them afterwards; with
    // empty bytes SQLite builds a new database in the file.
    std::string bytes;
    const char* sql;
  } cases[] = {
      {"text", "V,2\r\nZ, 0, 0, 1, \"&N\"\r\n", nullptr},
      {"random bytes", std::string(5000, '\xA5'), nullptr},
      {"truncated", good.substr(0, good.size() / 2), nullptr},
      {"damaged pages", flipped, nullptr},
      {"header only", good.substr(0, 100), nullptr},
      {"foreign database", "", "CREATE TABLE parts(a); INSERT INTO parts VALUES(1)"},
      {"our id, no tables", "", "PRAGMA application_id=1398167898; CREATE TABLE x(a)"},
      {"newer format", good, "PRAGMA user_version=9"},
      {"empty file", "", nullptr},
      {"one byte cut", good.substr(0, good.size() - 1), nullptr},
      {"whole pages cut", good.substr(0, good.size() - 4096), nullptr},
      {"zeroed header", std::string(100, '\0') + good.substr(100), nullptr},
      {"zeroed page", good.substr(0, 4096) + std::string(4096, '\0') + good.substr(8192), nullptr},
  };
  for (const Case& c : cases) {
    std::string path = dir.File("bad.dat");
    std::remove(path.c_str());
    // SQLite takes files with these endings as belonging to the database beside them, so leftovers
    // from one case could change what the next one opens.
    std::remove((path + "-wal").c_str());
    std::remove((path + "-shm").c_str());
    WriteFile(path, c.bytes);
    if (c.sql) RawSql(path, c.sql);
    // Read after the SQL has run, so this is the file exactly as the opening finds it.
    std::string before = ReadFile(path);
    void* h = OpenAt(path);
    EXPECT_EQ(h, nullptr) << c.what;
    if (h) SvyZaDB_ReleaseMng(h);
    EXPECT_STRNE(SvyZaDB_GetLastError(), "") << c.what;
    if (!c.sql) {
      EXPECT_EQ(ReadFile(path), before) << c.what << ": a refused file is left as it was";
    }
  }
}

TEST(ZaDbFile, MissingFileIsCreatedOnlyWhenNew) {
  TempFolder dir;
  std::string path = dir.File("none.dat");
  // Without isNew a missing file is an error with a reason, and no database is made in its place.
  EXPECT_EQ(OpenAt(path, FALSE), nullptr);
  EXPECT_STRNE(SvyZaDB_GetLastError(), "");
  void* h = OpenAt(path, TRUE);
  ASSERT_NE(h, nullptr);
  SvyZaDB_ReleaseMng(h);
  // only a file that does not exist makes a new database: an empty one is refused as it is
  WriteFile(dir.File("empty.dat"), "");
  EXPECT_EQ(OpenAt(dir.File("empty.dat"), TRUE), nullptr);
  EXPECT_NE(std::string(SvyZaDB_GetLastError()).find(SJIS("ファイルが空です")), std::string::npos);
  EXPECT_EQ(ReadFile(dir.File("empty.dat")), "");
  mkdir(dir.File("folder.dat").c_str(), 0755);
  EXPECT_EQ(OpenAt(dir.File("folder.dat"), TRUE), nullptr);
  EXPECT_NE(std::string(SvyZaDB_GetLastError()).find(SJIS("フォルダー")), std::string::npos);
  EXPECT_EQ(OpenAt("", TRUE), nullptr);
  // Only the file itself can be created; folders missing on the way to it make the opening fail.
  EXPECT_EQ(OpenAt(dir.File("no/such/folder.dat"), TRUE), nullptr);
}

// A point whose stored fields its own checks refuse stays out with its address named;
// the others open, and the file keeps the refused row and its address.
TEST(ZaDbFile, BadRowsAreKeptOutAndNamed) {
  TempFolder dir;
  std::string good = GoodFile(dir);
  struct Case {
    const char* what;
    // SQLite reads 9e999 as infinity, zeroblob(300) is longer than a name may be, and x'93' is a
    // CP932 lead byte with no trail after it.
    const char* sql;
    DWORD addr;
    const char* reason;
  } cases[] = {
      {"kind", "UPDATE zapoint SET ptkind=5 WHERE addr=3", 3, "種類"},
      {"address", "UPDATE zapoint SET addr=0 WHERE addr=3", 0, "アドレス"},
      {"long name", "UPDATE zapoint SET name=zeroblob(300) WHERE addr=3", 3, "点名"},
      {"half character", "UPDATE zapoint SET name=x'41' || x'93' WHERE addr=3", 3, "点名"},
      {"coordinate", "UPDATE zapoint SET x=9e999 WHERE addr=3", 3, "座標値"},
      {"last point", "UPDATE zapoint SET perm=99 WHERE addr=200", 200, "スイッチ"},
  };
  for (const Case& c : cases) {
    std::string path = dir.File("rows.dat");
    std::remove(path.c_str());
    // Each case starts again from the good bytes, so one broken row at a time is tested.
    WriteFile(path, good);
    RawSql(path, c.sql);
    void* h = OpenAt(path);
    ASSERT_NE(h, nullptr) << c.what << ": " << SvyZaDB_GetLastError();
    std::string notice = SvyZaDB_GetOpenNotice(h);
    // The notice is CP932 while the reasons in the table are UTF-8, hence the conversion. For the
    // first case the text looked for is "レコード 3 (種類)".
    EXPECT_NE(
        notice.find(std::string(SJIS("レコード ")) + std::to_string(c.addr) + " (" + svy::Utf8ToCp932(c.reason) + ")"),
        std::string::npos)
        << c.what << ": " << svy::Cp932ToUtf8(notice);
    CSvyZaDB db(h);
    EXPECT_EQ(db.GetCnt(), 199u) << c.what;
    EXPECT_FALSE(db.IsValid(c.addr)) << c.what;
    DWORD addr = db.Append(Point(500, "N", 1, 1));
    // The last case matters most: with row 200 refused, the highest address among the opened
    // points is 199, yet the new point must not get 200.
    EXPECT_GT(addr, 200u) << c.what << ": a new point never takes the refused one's address";
    SvyZaDB_ReleaseMng(h);
  }
  // The untouched file is the counter-check: when no row is refused, the notice is an empty string
  // and not null.
  void* h = OpenAt(dir.File("good.dat"));
  ASSERT_NE(h, nullptr);
  EXPECT_STREQ(SvyZaDB_GetOpenNotice(h), "");
  SvyZaDB_ReleaseMng(h);
}

}  // namespace
}  // namespace zatest
