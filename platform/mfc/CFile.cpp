/*
 * Implements the file class on POSIX descriptors and turns errno values into CFileException. Open
 * either opens the target in place or, when it is to be replaced, creates a temporary file and
 * records its name in m_osTempPath. That name decides the rest: when it is set, Close syncs,
 * compares and renames, and Discard unlinks. A failed Write or SetLength sets m_bWriteFailed,
 * which makes Close drop the temporary file. m_fd is negative whenever no file is open.
 */
#include "mfc/CFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>

#include "mfc/WriteFailureHook.h"
#include "win32/AtomicFile.h"
#include "win32/WriteBack.h"
#include "win32/OsPath.h"
#include "win32/WinError.h"

IMPLEMENT_DYNAMIC(CFile, CObject)

const HANDLE CFile::hFileNull = INVALID_HANDLE_VALUE;

namespace {

// "a.txt" gives ".", "/a.txt" gives "/" and "/d/a.txt" gives "/d".
std::string ParentOf(const std::string& osPath) {
  size_t slash = osPath.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return osPath.substr(0, slash);
}

bool IsFolder(const std::string& osPath) {
  struct stat st;
  return ::stat(osPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Windows reports a missing folder on the way as a bad path, a missing file as not found.
int OpenErrno(const std::string& osPath, int err) {
  // The error arrives by value because the stat inside IsFolder may overwrite errno.
  if (err == ENOENT && !IsFolder(ParentOf(osPath))) return ENOTDIR;
  return err;
}

void FillException(CFileException* pError, int err, LPCTSTR lpszFileName) {
  if (pError == nullptr) return;
  pError->m_cause = CFileException::ErrnoToException(err);
  pError->m_lOsError = CFileException::ErrnoToOsError(err);
  pError->m_strFileName = lpszFileName ? lpszFileName : "";
}

}  // namespace

CFile::CFile() : m_hFile(hFileNull) {}

CFile::CFile(LPCTSTR lpszFileName, UINT nOpenFlags) : m_hFile(hFileNull) {
  CFileException e;
  // The local exception dies with the constructor, so its fields go into a new one that the
  // catcher can delete.
  if (!Open(lpszFileName, nOpenFlags, &e)) throw new CFileException(e.m_cause, e.m_lOsError, e.m_strFileName);
}

// Compares counts instead of testing for zero: a file opened by cleanup code during an unwinding
// starts at 1 and, if still at 1 when destroyed, is closed normally.
bool CFile::IsUnwinding() const { return std::uncaught_exceptions() > m_nUncaughtAtOpen; }

CFile::~CFile() {
  if (m_fd < 0) return;
  if (IsUnwinding()) {
    Discard();
    return;
  }
  try {
    // An exception leaving a destructor would end the program, so a failure is dropped here. Code
    // that must know whether the save succeeded has to call Close itself.
    CFile::Close();
  } catch (CException* e) {
    e->Delete();
  }
}

BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
  // Reusing an open object abandons its earlier file, including a replacement not yet renamed.
  if (m_fd >= 0) Abort();
  if (pError) pError->Clear();
  m_strFileName = lpszFileName ? lpszFileName : "";
  m_osPath = svy::ToOsPath(m_strFileName);
  m_bWriteFailed = false;
  m_osTempPath.clear();

  int access = nOpenFlags & 0x3;
  int oflags = O_CLOEXEC | (access == modeWrite ? O_WRONLY : access == modeReadWrite ? O_RDWR : O_RDONLY);
  bool writable = access == modeWrite || access == modeReadWrite;
  // modeCreate with modeWrite (0x1001) replaces the target; adding modeNoTruncate (0x3001) opens
  // it in place and keeps its content.
  bool replace = (nOpenFlags & modeCreate) && !(nOpenFlags & modeNoTruncate) && writable;

  if (m_strFileName.IsEmpty()) {
    FillException(pError, ENOENT, lpszFileName);
    return FALSE;
  }
  int fd;
  if (replace) {
    struct stat st;
    // The target is checked up front because rename needs write permission on the folder, not on
    // the file, and would replace a read-only file.
    bool exists = ::stat(m_osPath.c_str(), &st) == 0;
    int err = 0;
    if (exists && S_ISDIR(st.st_mode)) err = EISDIR;
    else if (exists && ::access(m_osPath.c_str(), W_OK) != 0) err = EACCES;
    else if (!IsFolder(ParentOf(m_osPath))) err = ENOTDIR;
    if (err) {
      FillException(pError, err, lpszFileName);
      return FALSE;
    }
    fd = svy::CreateTempBeside(m_osPath, oflags, m_osTempPath);
    if (fd < 0) {
      FillException(pError, errno, lpszFileName);
      m_osTempPath.clear();
      return FALSE;
    }
    // The temporary file takes the target's place, so it also takes over its permission bits.
    if (exists) (void)::fchmod(fd, st.st_mode & 07777);
  } else {
    if (nOpenFlags & modeCreate) oflags |= O_CREAT;
    fd = ::open(m_osPath.c_str(), oflags, 0666);
    if (fd < 0) {
      FillException(pError, OpenErrno(m_osPath, errno), lpszFileName);
      return FALSE;
    }
    struct stat st;
    // POSIX lets a folder be opened for reading, so it is refused here as access denied.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
      ::close(fd);
      FillException(pError, EACCES, lpszFileName);
      return FALSE;
    }
  }
  m_fd = fd;
  // The offset of one keeps descriptor 0 from looking like a null handle.
  m_hFile = reinterpret_cast<HANDLE>((intptr_t)fd + 1);
  m_nUncaughtAtOpen = std::uncaught_exceptions();
  return TRUE;
}

void CFile::ThrowErrno(int err) const { CFileException::ThrowErrno(err, m_strFileName); }

void CFile::CheckOpen() const {
  if (m_fd < 0) AfxThrowFileException(CFileException::invalidFile, ERROR_INVALID_HANDLE, m_strFileName);
}

ULONGLONG CFile::GetPosition() const {
  CheckOpen();
  off_t pos = ::lseek(m_fd, 0, SEEK_CUR);
  if (pos < 0) ThrowErrno(errno);
  return (ULONGLONG)pos;
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom) {
  CheckOpen();
  int whence = nFrom == begin ? SEEK_SET : nFrom == current ? SEEK_CUR : nFrom == end ? SEEK_END : -1;
  if (whence < 0) AfxThrowInvalidArgException();
  off_t pos = ::lseek(m_fd, (off_t)lOff, whence);
  if (pos < 0) AfxThrowFileException(CFileException::badSeek, 131, m_strFileName);  // ERROR_NEGATIVE_SEEK
  return (ULONGLONG)pos;
}

void CFile::SetLength(ULONGLONG dwNewLen) {
  CheckOpen();
  if (::ftruncate(m_fd, (off_t)dwNewLen) != 0) {
    m_bWriteFailed = true;
    ThrowErrno(errno);
  }
}

ULONGLONG CFile::GetLength() const {
  CheckOpen();
  struct stat st;
  if (::fstat(m_fd, &st) != 0) ThrowErrno(errno);
  return (ULONGLONG)st.st_size;
}

UINT CFile::Read(void* lpBuf, UINT nCount) {
  CheckOpen();
  if (nCount == 0) return 0;
  if (lpBuf == nullptr) AfxThrowInvalidArgException();
  char* p = static_cast<char*>(lpBuf);
  UINT done = 0;
  while (done < nCount) {
    // read may deliver less than asked, so the loop goes on until the count is met or a read
    // returns 0 at the end of the file.
    ssize_t n = ::read(m_fd, p + done, nCount - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno(errno);
    }
    if (n == 0) break;
    done += (UINT)n;
  }
  return done;
}

void CFile::Write(const void* lpBuf, UINT nCount) {
  CheckOpen();
  if (nCount == 0) return;
  if (lpBuf == nullptr) AfxThrowInvalidArgException();
  if (svy::FileWriteShouldFail()) {
    // Set before the throw, so that a later Close keeps the old file even if the caller swallows
    // the exception.
    m_bWriteFailed = true;
    ThrowErrno(ENOSPC);
  }
  const char* p = static_cast<const char*>(lpBuf);
  UINT done = 0;
  while (done < nCount) {
    // A short write is continued: if 4 of 10 bytes are taken, the next call starts at p + 4 with 6
    // left.
    ssize_t n = ::write(m_fd, p + done, nCount - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      m_bWriteFailed = true;
      ThrowErrno(errno);
    }
    done += (UINT)n;
  }
}

void CFile::Flush() {
  if (m_fd < 0) return;
  // EINVAL comes from descriptors that cannot be synced, such as pipes, and does not count as a
  // failure.
  if (::fdatasync(m_fd) != 0 && errno != EINVAL && errno != EBADF) ThrowErrno(errno);
}

// Resets all the open state, so a following Close or destructor finds nothing to do. For a file
// opened in place only the descriptor is closed; bytes already written stay.
void CFile::Discard() {
  if (m_fd >= 0) ::close(m_fd);
  if (!m_osTempPath.empty()) ::unlink(m_osTempPath.c_str());
  m_fd = -1;
  m_hFile = hFileNull;
  m_osTempPath.clear();
  m_bWriteFailed = false;
}

void CFile::Close() {
  if (m_fd < 0) return;
  if (m_osTempPath.empty()) {
    // The members are reset before close, so a throw leaves the object closed and the destructor
    // does not close the descriptor twice. Linux releases the descriptor even on EINTR.
    int fd = m_fd;
    m_fd = -1;
    m_hFile = hFileNull;
    if (::close(fd) != 0 && errno != EINTR) ThrowErrno(errno);
    return;
  }
  // A write already failed and was reported: the old file stays.
  if (m_bWriteFailed) {
    Discard();
    return;
  }
  // Errors are collected rather than thrown at once, so that the descriptor is still closed and
  // the temporary file removed. The sync comes before the rename, otherwise a crash could leave
  // the target's name on incomplete data.
  int err = 0;
  if (svy::FileStepHookFires(svy::FileStep::Sync)) err = EIO;
  else if (::fsync(m_fd) != 0) err = errno;
  // a write that would say again what the file said when it was read is left out
  if (!err && svy::SameAsRead(m_osPath, m_osTempPath)) {
    Discard();
    return;
  }
  bool closeFails = svy::FileStepHookFires(svy::FileStep::Close);
  // close runs even when the hook asks for a failure, so the descriptor is not leaked. An earlier
  // sync error is kept as the one reported.
  if ((::close(m_fd) != 0 && errno != EINTR) || closeFails) {
    if (!err) err = closeFails ? EIO : errno;
  }
  m_fd = -1;
  m_hFile = hFileNull;
  if (!err) {
    bool renameFails = svy::FileStepHookFires(svy::FileStep::Rename);
    // rename swaps the name in one step: other processes see the old file or the complete new one.
    if (renameFails || ::rename(m_osTempPath.c_str(), m_osPath.c_str()) != 0) err = renameFails ? EIO : errno;
  }
  if (err) {
    ::unlink(m_osTempPath.c_str());
    // With m_fd already -1 and the name cleared, the destructor will not touch the file again
    // after the throw.
    m_osTempPath.clear();
    ThrowErrno(err);
  }
  m_osTempPath.clear();
  svy::NoteFileWritten(m_osPath);
}

void CFile::Abort() { Discard(); }

CString CFile::GetFileName() const {
  // The last separator that is a character of its own, never the trail byte of one.
  const char* s = m_strFileName.GetString();
  const char* name = s;
  for (const char* p = s; *p;) {
    // In CP932 the bytes 83 5C form one character though 5C alone is a backslash, so both are
    // skipped. Testing p[1] keeps a lone lead byte at the end from carrying p past the terminator.
    if (_ismbblead((unsigned char)*p) && p[1]) {
      p += 2;
      continue;
    }
    if (*p == '\\' || *p == '/' || *p == ':') name = p + 1;
    ++p;
  }
  return CString(name);
}

CString CFile::GetFileTitle() const {
  CString name = GetFileName();
  int dot = name.ReverseFind('.');
  // "a.tar.gz" gives "a.tar"; a name whose only dot comes first, such as ".cfg", is kept whole.
  return dot > 0 ? name.Left(dot) : name;
}

BOOL CFile::GetStatus(CFileStatus& rStatus) const { return GetStatus(m_strFileName, rStatus); }

BOOL PASCAL CFile::GetStatus(LPCTSTR lpszFileName, CFileStatus& rStatus) {
  // Clears the result even on failure, and zeroes the name buffer, which supplies the terminator
  // when strncpy fills all MAX_PATH - 1 bytes.
  rStatus = CFileStatus();
  if (lpszFileName == nullptr || *lpszFileName == '\0') return FALSE;
  std::string os = svy::ToOsPath(lpszFileName);
  struct stat st;
  if (::stat(os.c_str(), &st) != 0) return FALSE;
  rStatus.m_size = S_ISDIR(st.st_mode) ? 0 : (ULONGLONG)st.st_size;
  rStatus.m_mtime = CTime(st.st_mtime);
  rStatus.m_atime = CTime(st.st_atime);
  rStatus.m_ctime = CTime(st.st_ctime);
  BYTE attr = 0;
  if (S_ISDIR(st.st_mode)) attr |= directory;
  if (::access(os.c_str(), W_OK) != 0) attr |= readOnly;
  if (!S_ISDIR(st.st_mode)) attr |= archive;
  rStatus.m_attribute = attr;
  // Full names longer than a Windows path are cut, as the fixed buffer allows.
  std::strncpy(rStatus.m_szFullName, lpszFileName, MAX_PATH - 1);
  return TRUE;
}

void PASCAL CFile::Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName) {
  std::string from = svy::ToOsPath(lpszOldName), to = svy::ToOsPath(lpszNewName);
  // The kernel tests for the new name and renames in one step, so no file created in between can
  // be overwritten.
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return;
  int err = errno;
  if (err == EINVAL || err == ENOSYS) {
    // File systems without the no-replace rename: link then unlink keeps the rule.
    if (::link(from.c_str(), to.c_str()) == 0) {
      ::unlink(from.c_str());
      return;
    }
    // link also reports EEXIST for a taken name, so the test below serves both ways.
    err = errno;
  }
  if (err == EEXIST) throw new CFileException(CFileException::accessDenied, ERROR_ALREADY_EXISTS, lpszOldName);
  CFileException::ThrowErrno(OpenErrno(from, err), lpszOldName);
}

void PASCAL CFile::Remove(LPCTSTR lpszFileName) {
  std::string os = svy::ToOsPath(lpszFileName);
  if (::unlink(os.c_str()) != 0) CFileException::ThrowErrno(OpenErrno(os, errno), lpszFileName);
}
