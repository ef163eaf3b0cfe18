// Whole-or-nothing writes: a failure at any step leaves the old file, a killed writer's
// temporary file goes with the next save, and the process's umask is never touched.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "mfc/CStdioFile.h"
#include "platform/win32/Win32TestUtil.h"
#include "win32/AtomicFile.h"

namespace {

using svytest::ReadBytes;
using svytest::WriteBytes;

// The temporary files of the writers of `name` in a folder.
int Temps(const std::string& folder, const std::string& name) {
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    if (e.path().filename().string().rfind("." + name + ".~svytmp", 0) == 0) ++n;
  return n;
}

TEST(AtomicFile, AFailureAtAnyStepLeavesTheOldFileAndNoTemporaryFile) {
  svytest::TempFolder tmp;
  const std::string path = tmp.Os("a.ini");
  struct Case {
    const char* what;
    svy::FileStep step;
  } cases[] = {{"write", svy::FileStep::Write},
               {"flush to disk", svy::FileStep::Sync},
               {"close", svy::FileStep::Close},
               {"rename", svy::FileStep::Rename}};
  for (const Case& c : cases) {
    WriteBytes(path, "old\r\n");
    svy::SetFileStepFailure(c.step, 1);
    svy::AtomicFile f;
    ASSERT_TRUE(f.Open(path)) << c.what;
    bool ok = f.Write("new content\r\n");
    ok = f.Commit() && ok;
    svy::SetFileStepFailure(c.step, 0);
    EXPECT_FALSE(ok) << c.what;
    EXPECT_EQ(f.Error(), EIO) << c.what;
    EXPECT_EQ(ReadBytes(path), "old\r\n") << c.what;
    EXPECT_EQ(Temps(tmp.Os(), "a.ini"), 0) << c.what << ": no temporary file left";

    // the class library's files take the same steps
    svy::SetFileStepFailure(c.step, 1);
    bool thrown = false;
    try {
      CStdioFile s(tmp.Mod("a.ini").c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText);
      s.WriteString("new content\n");
      s.Close();
    } catch (CException* e) {
      e->Delete();
      thrown = true;
    }
    svy::SetFileStepFailure(c.step, 0);
    EXPECT_TRUE(thrown) << c.what;
    EXPECT_EQ(ReadBytes(path), "old\r\n") << c.what;
    EXPECT_EQ(Temps(tmp.Os(), "a.ini"), 0) << c.what;
  }
}

TEST(AtomicFile, AKilledWritersTemporaryFileGoesWithTheNextSave) {
  svytest::TempFolder tmp;
  const std::string path = tmp.Os("doc.dat");
  WriteBytes(path, "committed");
  for (int round = 0; round < 3; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      svy::AtomicFile f;
      if (!f.Open(path) || !f.Write("half a save")) _exit(2);
      char c = 1;
      if (write(fds[1], &c, 1) != 1) _exit(3);
      pause();  // killed here, its temporary file open
      _exit(4);
    }
    close(fds[1]);
    char c = 0;
    ASSERT_EQ(read(fds[0], &c, 1), 1);
    close(fds[0]);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
  }
  // each writer took away the one killed before it: the last one's is there
  EXPECT_EQ(Temps(tmp.Os(), "doc.dat"), 1) << "the killed writer's temporary file";
  EXPECT_EQ(ReadBytes(path), "committed");

  // a live writer's temporary file stays while another save of the target runs
  svy::AtomicFile live;
  ASSERT_TRUE(live.Open(path));
  ASSERT_TRUE(svy::WriteWholeFile(path, "next"));
  EXPECT_EQ(ReadBytes(path), "next");
  EXPECT_EQ(Temps(tmp.Os(), "doc.dat"), 1) << "only the live writer's file";
  ASSERT_TRUE(live.Write("last") && live.Commit());
  EXPECT_EQ(ReadBytes(path), "last");
  EXPECT_EQ(Temps(tmp.Os(), "doc.dat"), 0);
}

TEST(AtomicFile, ANewFileTakesTheUmaskWhichStaysAsItWas) {
  svytest::TempFolder tmp;
  mode_t old = umask(027);
  ASSERT_TRUE(svy::WriteWholeFile(tmp.Os("new.txt"), "x"));
  mode_t now = umask(old);
  EXPECT_EQ(now, (mode_t)027);
  struct stat st;
  ASSERT_EQ(stat(tmp.Os("new.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, (mode_t)0640);
  // an existing file keeps its own permissions
  chmod(tmp.Os("new.txt").c_str(), 0604);
  ASSERT_TRUE(svy::WriteWholeFile(tmp.Os("new.txt"), "y"));
  ASSERT_EQ(stat(tmp.Os("new.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, (mode_t)0604);
}

}  // namespace

namespace {

TEST(AtomicFile, ACommitOfANewFileKeepsAFileThatAppearedMeanwhile) {
  svytest::TempFolder tmp;
  const std::string path = tmp.Os("u.dat");
  {
    svy::AtomicFile f;
    ASSERT_TRUE(f.Open(path));
    ASSERT_TRUE(f.Write("copy\r\n"));
    WriteBytes(path, "theirs\r\n");  // made by another writer after our look
    EXPECT_FALSE(f.CommitNew());
    EXPECT_EQ(f.Error(), EEXIST);
  }
  EXPECT_EQ(ReadBytes(path), "theirs\r\n");
  EXPECT_EQ(Temps(tmp.Os(), "u.dat"), 0);
  // onto a free name it lands as a plain commit would
  std::filesystem::remove(path);
  svy::AtomicFile f;
  ASSERT_TRUE(f.Open(path));
  ASSERT_TRUE(f.Write("copy\r\n"));
  EXPECT_TRUE(f.CommitNew());
  EXPECT_EQ(ReadBytes(path), "copy\r\n");
  EXPECT_EQ(Temps(tmp.Os(), "u.dat"), 0);
}

}  // namespace
