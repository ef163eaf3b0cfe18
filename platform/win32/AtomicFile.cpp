/*
 * Replaces files by way of a locked temporary file in the same folder, so that a failed save
 * leaves the target as it was. Open makes the temporary file, Put writes to it, and Finish syncs,
 * closes and renames it. The first write or sync error stays in m_err and makes the later steps
 * refuse, so a caller may check Commit alone. Abort removes whatever was not committed, and the
 * destructor calls it. Countdown hooks let tests make a chosen step fail.
 */
#include "win32/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>
#include <sys/file.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <random>

#include "win32/WriteBack.h"

namespace svy {

namespace {
// One counter for each FileStep, indexed by its value; 0 means off.
std::atomic<int> g_failCountdown[4];

// "a/b" gives "a", "/b" gives "/", and a bare "b" gives ".".
std::string FolderOf(const std::string& osPath) {
  size_t slash = osPath.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : osPath.substr(0, slash);
}
std::string NameOf(const std::string& osPath) {
  size_t slash = osPath.rfind('/');
  return slash == std::string::npos ? osPath : osPath.substr(slash + 1);
}
const char kTempMark[] = ".~svytmp";
const size_t kTempSuffix = 6;
}  // namespace

bool FileStepHookFires(FileStep step) {
  std::atomic<int>& c = g_failCountdown[(int)step];
  int n = c.load();
  while (n > 0) {
    // A failed exchange reloads n, so threads sharing a counter each use up a different step. Set
    // to 3, it answers false twice, then true, and then stays off.
    if (c.compare_exchange_weak(n, n - 1)) return n == 1;
  }
  return false;
}

void SetFileStepFailure(FileStep step, int nth) { g_failCountdown[(int)step].store(nth > 0 ? nth : 0); }

bool AtomicWriteHookFires() { return FileStepHookFires(FileStep::Write); }

void SetAtomicWriteFailure(int nthWrite) { SetFileStepFailure(FileStep::Write, nthWrite); }

void RemoveStaleTemps(const std::string& osPath) {
  std::string folder = FolderOf(osPath);
  std::string prefix = "." + NameOf(osPath) + kTempMark;
  DIR* d = ::opendir(folder.c_str());
  if (!d) return;
  while (dirent* e = ::readdir(d)) {
    std::string name = e->d_name;
    // The exact length keeps other files out: for "a.ini" the prefix has 14 characters, so only
    // names of 20 match.
    if (name.size() != prefix.size() + kTempSuffix || name.compare(0, prefix.size(), prefix) != 0) continue;
    std::string path = folder + "/" + name;
    // O_NONBLOCK keeps a pipe of that name from blocking the open, and O_NOFOLLOW refuses a
    // symbolic link.
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    // a live writer holds its lock; a killed one's went with it
    struct stat st;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) ::unlink(path.c_str());
    ::close(fd);
  }
  ::closedir(d);
}

int CreateTempBeside(const std::string& osPath, int oflags, std::string& tempPath) {
  static thread_local std::mt19937_64 rng{std::random_device{}()};
  static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  RemoveStaleTemps(osPath);
  std::string base = (osPath.rfind('/') == std::string::npos ? std::string() : FolderOf(osPath) + "/") + "." +
                     NameOf(osPath) + kTempMark;
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempPath = base;
    for (size_t i = 0; i < kTempSuffix; ++i) tempPath += kChars[rng() % (sizeof kChars - 1)];
    // 0666 under the umask: the mode a new file gets, without touching the umask
    int fd = ::open(tempPath.c_str(), oflags | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      // Only a name already taken is worth another try; other errors, such as a missing folder,
      // would come back each time.
      if (errno == EEXIST) continue;
      return -1;
    }
    // locked before anyone may take it for stale; one removed meanwhile is given up
    struct stat st;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &st) == 0 && st.st_nlink > 0) return fd;
    ::close(fd);
  }
  errno = EEXIST;
  return -1;
}

AtomicFile::~AtomicFile() { Abort(); }

bool AtomicFile::Open(const std::string& osPath) {
  // Reusing the object throws away an uncommitted file first.
  Abort();
  m_err = 0;
  m_target = osPath;
  m_fd = CreateTempBeside(osPath, O_RDWR, m_temp);
  if (m_fd < 0) {
    m_err = errno;
    m_temp.clear();
    return false;
  }
  struct stat st;
  // The rename brings the temporary file's mode along, so the target's permission bits are copied
  // now.
  if (stat(osPath.c_str(), &st) == 0) fchmod(m_fd, st.st_mode & 07777);
  return true;
}

bool AtomicFile::Write(const void* data, size_t len) { return Put(data, len, -1); }

bool AtomicFile::WriteAt(const void* data, size_t len, unsigned long long offset) {
  return Put(data, len, (long long)offset);
}

bool AtomicFile::Put(const void* data, size_t len, long long offset) {
  if (m_fd < 0) {
    if (!m_err) m_err = EBADF;
    return false;
  }
  // After one failure nothing more is written, since a later success would hide the gap.
  if (m_err) return false;
  if (AtomicWriteHookFires()) {
    m_err = EIO;
    return false;
  }
  const char* p = static_cast<const char*>(data);
  while (len > 0) {
    // A call may take only part of the bytes, so the loop goes on with the rest; a negative offset
    // means the file's own position.
    ssize_t n = offset < 0 ? ::write(m_fd, p, len) : ::pwrite(m_fd, p, len, (off_t)offset);
    if (n < 0) {
      if (errno == EINTR) continue;
      m_err = errno;
      return false;
    }
    p += n;
    len -= (size_t)n;
    if (offset >= 0) offset += n;
  }
  return true;
}

bool AtomicFile::ReadAt(void* data, size_t len, unsigned long long offset) {
  if (m_fd < 0 || m_err) return false;
  char* p = static_cast<char*>(data);
  while (len > 0) {
    ssize_t n = ::pread(m_fd, p, len, (off_t)offset);
    if (n < 0 && errno == EINTR) continue;
    // The end of the file before len bytes also counts as failure. m_err stays unset, so a failed
    // read does not prevent a commit.
    if (n <= 0) return false;
    p += n;
    len -= (size_t)n;
    offset += (size_t)n;
  }
  return true;
}

bool AtomicFile::Sync() {
  if (m_fd < 0 || m_err) return false;
  if (FileStepHookFires(FileStep::Sync)) {
    m_err = EIO;
    return false;
  }
  if (::fsync(m_fd) != 0) {
    m_err = errno;
    return false;
  }
  return true;
}

bool AtomicFile::Commit() { return Finish(true); }
bool AtomicFile::CommitNew() { return Finish(false); }

namespace {
// Renames without replacing: the kernel's no-replace rename, else a hard link (which
// fails on an existing name too) where the file system lacks that rename.
int RenameNoReplace(const char* from, const char* to) {
  if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return -1;
  // The link fails with EEXIST when the target exists, which keeps the no-replace promise.
  if (::link(from, to) != 0) return -1;
  ::unlink(from);
  return 0;
}
}  // namespace

bool AtomicFile::Finish(bool bReplace) {
  if (m_fd < 0) return false;
  if (m_err || !Sync()) {
    Abort();
    return false;
  }
  // a write that would say again what the file said when it was read is left out
  if (bReplace && SameAsRead(m_target, m_temp)) {
    // The target already holds these bytes, so dropping the temporary file counts as success.
    Abort();
    return true;
  }
  int fd = m_fd;
  // Cleared before the close, so that Abort cannot close the same descriptor number again.
  m_fd = -1;
  bool closeFails = FileStepHookFires(FileStep::Close);
  if (::close(fd) != 0 || closeFails) {
    m_err = closeFails ? EIO : errno;
    Abort();
    return false;
  }
  bool renameFails = FileStepHookFires(FileStep::Rename);
  // A simulated failure skips the real rename, leaving the target untouched and the temporary file
  // for Abort to remove.
  if (renameFails || (bReplace ? ::rename(m_temp.c_str(), m_target.c_str())
                               : RenameNoReplace(m_temp.c_str(), m_target.c_str())) != 0) {
    m_err = renameFails ? EIO : errno;
    Abort();
    return false;
  }
  // With the name cleared, a later Abort or the destructor has nothing to unlink.
  m_temp.clear();
  NoteFileWritten(m_target);
  return true;
}

// May be called repeatedly, and keeps m_err so that Error() still tells the cause afterwards.
void AtomicFile::Abort() {
  if (m_fd >= 0) {
    ::close(m_fd);
    m_fd = -1;
  }
  if (!m_temp.empty()) {
    ::unlink(m_temp.c_str());
    m_temp.clear();
  }
}

bool WriteWholeFile(const std::string& osPath, std::string_view bytes, int* err) {
  AtomicFile f;
  bool ok = f.Open(osPath) && f.Write(bytes) && f.Commit();
  // EIO stands in when a step failed without recording a code.
  if (err) *err = ok ? 0 : (f.Error() ? f.Error() : EIO);
  return ok;
}

bool ReadWholeFile(const std::string& osPath, std::string& bytes) {
  int fd = ::open(osPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    errno = EISDIR;
    return false;
  }
  // Cleared only once the file is open, so a failed open leaves the caller's bytes alone; a failed
  // read can leave part of the file in them.
  bytes.clear();
  char buf[16384];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      // Saved because close may overwrite errno before the caller reads it.
      int e = errno;
      ::close(fd);
      errno = e;
      return false;
    }
    if (n == 0) break;
    bytes.append(buf, (size_t)n);
  }
  ::close(fd);
  return true;
}

}  // namespace svy
