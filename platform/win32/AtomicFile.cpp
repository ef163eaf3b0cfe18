#include "win32/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

namespace svy {

namespace {
std::atomic<int> g_failCountdown{0};
}  // namespace

// True when this write is the one the test hook picked to fail.
bool AtomicWriteHookFires() {
  int n = g_failCountdown.load();
  while (n > 0) {
    if (g_failCountdown.compare_exchange_weak(n, n - 1)) return n == 1;
  }
  return false;
}

void SetAtomicWriteFailure(int nthWrite) { g_failCountdown.store(nthWrite > 0 ? nthWrite : 0); }

AtomicFile::~AtomicFile() { Abort(); }

bool AtomicFile::Open(const std::string& osPath) {
  Abort();
  m_err = 0;
  m_target = osPath;
  size_t slash = osPath.rfind('/');
  std::string folder = slash == std::string::npos ? std::string(".") : osPath.substr(0, slash + 1);
  std::string name = slash == std::string::npos ? osPath : osPath.substr(slash + 1);
  m_temp = (slash == std::string::npos ? std::string() : folder) + "." + name + ".~svytmpXXXXXX";
  m_fd = mkstemp(m_temp.data());
  if (m_fd < 0) {
    m_err = errno;
    m_temp.clear();
    return false;
  }
  struct stat st;
  mode_t mode;
  if (stat(osPath.c_str(), &st) == 0) {
    mode = st.st_mode & 07777;
  } else {
    mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  fchmod(m_fd, mode);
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
  if (m_err) return false;
  if (AtomicWriteHookFires()) {
    m_err = EIO;
    return false;
  }
  const char* p = static_cast<const char*>(data);
  while (len > 0) {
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
    if (n <= 0) return false;
    p += n;
    len -= (size_t)n;
    offset += (size_t)n;
  }
  return true;
}

bool AtomicFile::Sync() {
  if (m_fd < 0 || m_err) return false;
  if (::fsync(m_fd) != 0) {
    m_err = errno;
    return false;
  }
  return true;
}

bool AtomicFile::Commit() {
  if (m_fd < 0) return false;
  if (m_err) {
    Abort();
    return false;
  }
  if (::close(m_fd) != 0) {
    m_fd = -1;
    m_err = errno;
    Abort();
    return false;
  }
  m_fd = -1;
  if (::rename(m_temp.c_str(), m_target.c_str()) != 0) {
    m_err = errno;
    ::unlink(m_temp.c_str());
    m_temp.clear();
    return false;
  }
  m_temp.clear();
  return true;
}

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
  bytes.clear();
  char buf[16384];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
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
