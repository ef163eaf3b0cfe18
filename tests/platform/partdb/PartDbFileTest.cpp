/*
 * Tests the part database as a file on disk: what is left after its writer is killed, which files
 * it declines to open, what a read-only handle refuses and when gathered changes reach the file.
 * Each test works in its own temporary folder and opens a handle, over which CPartDB reads and
 * writes parts and CPartList works on the lists. Handles are given back with PartDB_Close, which
 * also marks the file as closed cleanly. The kill test runs its writer in a child process and
 * follows its progress through a pipe.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "PartDbFixture.h"
#include "zadb/SvyZaDbMng.h"

namespace parttest {
namespace {

// Opens without an event receiver and without accepting a file left open by a dead writer; the
// result is null on failure.
void* OpenAt(const std::string& path, BOOL isNew, int writable = 1) {
  return PartDB_Open(path.c_str(), isNew, writable, FALSE, nullptr, 0);
}

// A writer appends and changes parts until it is killed; every part it reported as
// appended, and every change it reported, is there when the file is opened again.
TEST(PartDbFile, AKilledWriterLosesNoCommittedPart) {
  TempFolder dir;
  std::string path = dir.File(PARTDB_FILENAME);
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(fds[0]);
    void* h = OpenAt(path, TRUE);
    // The child leaves with _exit so that it does not run the exit handlers and buffers copied
    // from the test process; the codes 2, 3 and 4 tell which step failed.
    if (!h || PartDB_AddDB(h, kTraverse, "g", "t", 0) != 0) _exit(2);
    CPartDB db(h, kTraverse);
    CPartList list(h);
    for (DWORD no = 1;; ++no) {
      DWORD rec = db.Append(Traverse("T", no, {no, no + 1}));
      if (rec == PARTDB_NOREC) _exit(3);
      db.Put(rec, Traverse("U", no, {no, no + 1, no + 2}));  // may be cut short by the kill
      list.AppendToBlk(PARTDB_BLK_SEARCH, 0, rec);
      // The number is sent only after the append, the change and the list entry have returned, so
      // a number in the pipe vouches for all three.
      if (write(fds[1], &no, sizeof no) != sizeof no) _exit(4);
    }
  }
  // The parent must close its own copy of the writing end, or the reading loop after the kill
  // would never see the end of the pipe and would hang.
  close(fds[1]);
  DWORD last = 0, no = 0;
  while (last < 200 && read(fds[0], &no, sizeof no) == (ssize_t)sizeof no) last = no;
  kill(pid, SIGKILL);
  int status = 0;
  // Once the child is gone nothing more is written, and the loop below collects the numbers still
  // waiting in the pipe.
  waitpid(pid, &status, 0);
  while (read(fds[0], &no, sizeof no) == (ssize_t)sizeof no) last = no;
  close(fds[0]);
  ASSERT_TRUE(WIFSIGNALED(status)) << "writer ended by itself: " << WEXITSTATUS(status);
  ASSERT_GE(last, 200u);

  // 0 means the file was not closed cleanly and 1 that it was. The fourth argument of the next
  // open is TRUE to accept it in this state.
  EXPECT_EQ(PartDB_IsAbortFile(path.c_str()), 0);
  void* h = PartDB_Open(path.c_str(), FALSE, 1, TRUE, nullptr, 0);
  ASSERT_NE(h, nullptr) << PartDB_GetLastError();
  EXPECT_EQ(PartDB_IsAbortData(h), 0);
  CPartDB db(h, kTraverse);
  CPartList list(h);
  EXPECT_GE(db.GetActiveRecNum(), last);
  // The kill may fall between an append and its report, so one part more than reported can exist.
  EXPECT_LE(db.GetActiveRecNum(), last + 1) << "at most the append in flight besides";
  for (DWORD n = 1; n <= last; ++n) {
    DWORD rec = db.SearchCode(n);
    PartData d;
    ASSERT_TRUE(db.Get(rec, d)) << n;
    EXPECT_EQ(d.GetName(), "U") << n;
    // The change raised the stations from two to three, so 3 rows in type 1 show that the whole
    // new record is there, not just its name.
    EXPECT_EQ(d.GetRepCnt(1), 3) << n;
  }
  std::vector<DWORD> all;
  int n = list.EnumDataStat(PARTDB_BLK_ALL, 0);
  EXPECT_EQ((DWORD)n, db.GetActiveRecNum()) << "every part in the list of all parts";
  EXPECT_GE(list.EnumDataStat(PARTDB_BLK_SEARCH, 0), (int)last);
  PartDB_ClearAbortFlag(h);
  // Clearing the flag shows on the open handle at once, while the file counts as clean after the
  // close below.
  EXPECT_EQ(PartDB_IsAbortData(h), 1);
  PartDB_Close(h);
  EXPECT_EQ(PartDB_IsAbortFile(path.c_str()), 1) << "closed cleanly now";
}

TEST(PartDbFile, OtherFilesAreNotOpened) {
  TempFolder dir;
  EXPECT_EQ(OpenAt(dir.File("missing.dat"), FALSE), nullptr);
  EXPECT_NE(std::string(PartDB_GetLastError()), "");
  std::string text = dir.File("text.dat");
  std::ofstream(text) << "this is no database at all, not even close to one...";
  // Even when asked for a new database, the open does not overwrite a file of another kind.
  EXPECT_EQ(OpenAt(text, TRUE), nullptr);
  std::ifstream in(text);
  std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(kept.substr(0, 7), "this is") << "left as it was";
  // a coordinate-point database is no part database
  std::string za = dir.File("SvyZadb.dat");
  void* z = SvyZaDB_GetMng(1000000, 0, 0, 0, TRUE, 1, FALSE, "", za.c_str(), nullptr, nullptr, 0);
  ASSERT_NE(z, nullptr);
  SvyZaDB_ReleaseMng(z);
  EXPECT_EQ(OpenAt(za, FALSE), nullptr);
  EXPECT_EQ(PartDB_Open(nullptr, TRUE, 1, FALSE, nullptr, 0), nullptr);
  // A file that does not exist is not reported as aborted.
  EXPECT_EQ(PartDB_IsAbortFile(dir.File("missing.dat").c_str()), 1);
}

TEST(PartDbFile, AReadOnlyDatabaseRefusesChanges) {
  TempFolder dir;
  std::string path = dir.File(PARTDB_FILENAME);
  void* h = OpenAt(path, TRUE);
  ASSERT_NE(h, nullptr);
  PartDB_AddDB(h, kTraverse, "g", "t", 0);
  // The part is added through a writable handle first, so that the read-only one has something it
  // could change.
  DWORD a = CPartDB(h, kTraverse).Append(Traverse("A", 1, {}));
  PartDB_Close(h);
  h = OpenAt(path, FALSE, 0);
  ASSERT_NE(h, nullptr) << PartDB_GetLastError();
  CPartDB db(h, kTraverse);
  CPartList list(h);
  EXPECT_TRUE(list.IsActive(a));
  // From here each changing call must fail with its own value for failure: no record, false, no
  // block or a nonzero code.
  EXPECT_EQ(db.Append(Traverse("B", 2, {})), PARTDB_NOREC);
  EXPECT_FALSE(db.Put(a, Traverse("C", 3, {})));
  EXPECT_FALSE(list.ToTrashCan(a));
  EXPECT_FALSE(list.AppendToBlk(PARTDB_BLK_SEARCH, 0, a));
  EXPECT_EQ(list.SrchBlk(PARTDB_BLK_INDEX, "X", 1), PARTDB_NOBLK);
  EXPECT_NE(PartDB_AddDB(h, 5, "g", "n", 0), 0);
  PartDB_Close(h);
}

TEST(PartDbFile, GatheredChangesAreWrittenWhenTheFlushSwitchComesOn) {
  TempFolder dir;
  std::string path = dir.File(PARTDB_FILENAME);
  void* h = OpenAt(path, TRUE);
  ASSERT_NE(h, nullptr);
  PartDB_AddDB(h, kTraverse, "g", "t", 0);
  // The switch returns its former setting. It belongs to no handle, so it has to be on again when
  // the test ends.
  EXPECT_EQ(PartDB::FlushSw(0), 1);
  CPartDB db(h, kTraverse);
  DWORD a = db.Append(Traverse("A", 1, {}));
  EXPECT_TRUE(CPartList(h).IsActive(a)) << "seen at once";
  // a reader of the file does not see it yet
  void* other = OpenAt(path, FALSE, 0);
  // A second handle reads the file itself, unlike the first, which also knows the changes not yet
  // written.
  ASSERT_NE(other, nullptr) << PartDB_GetLastError();
  EXPECT_FALSE(CPartList(other).IsActive(a));
  PartDB_Close(other);
  // Turning the switch on writes what was gathered, with h still open; the reader is then opened
  // afresh to see it.
  EXPECT_EQ(PartDB::FlushSw(1), 0);
  other = OpenAt(path, FALSE, 0);
  ASSERT_NE(other, nullptr) << PartDB_GetLastError();
  EXPECT_TRUE(CPartList(other).IsActive(a));
  PartDB_Close(other);
  PartDB_Close(h);
}

}  // namespace
}  // namespace parttest
