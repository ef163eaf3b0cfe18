/*
 * Carries out the Windows file calls with POSIX ones. A call turns its module path into a system
 * path, works on that, and on failure sets the last error from errno through FailErrno or
 * FailPath, or directly where Windows has a more exact code. CopyFile and a MoveFileEx across file
 * systems share CopyBytes, which writes beside the target and commits at the end. A directory
 * search reads the whole folder in FindFirstFile; FindNextFile only walks that list and FindClose
 * frees it.
 */
#include "win32/FileApi.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <utility>
#include <ctime>
#include <string>
#include <vector>

#include "win32/AtomicFile.h"
#include "win32/Mbcs.h"
#include "win32/Module.h"
#include "win32/OsPath.h"

namespace {

// Always answers FALSE, so a caller can return it directly. errno is passed in as a value, before
// another call can change it.
BOOL FailErrno(int err) {
  SetLastError(svy::ErrnoToWin32(err));
  return FALSE;
}

// A missing file whose folder is missing too is "path not found", as on Windows.
DWORD MissingCode(const std::string& os) {
  size_t slash = os.rfind('/');
  // A name without a folder, or directly under the root, has no folder that could be missing. For
  // "/a/b/c.txt" the folder tested below is "/a/b".
  if (slash == std::string::npos || slash == 0) return ERROR_FILE_NOT_FOUND;
  struct stat st;
  std::string folder = os.substr(0, slash);
  if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return ERROR_PATH_NOT_FOUND;
  return ERROR_FILE_NOT_FOUND;
}

BOOL FailPath(int err, const std::string& os) {
  // ENOTDIR means that a part of the path is a file, so it too is sorted out by looking at the
  // folder.
  if (err == ENOENT || err == ENOTDIR) {
    SetLastError(MissingCode(os));
    return FALSE;
  }
  return FailErrno(err);
}

// "/tmp/x//" becomes "/tmp/x", while the root "/" stays.
std::string StripTrailingSeparators(std::string os) {
  while (os.size() > 1 && os.back() == '/') os.pop_back();
  return os;
}

// The name is passed in because stat does not know it. A leading dot means hidden, except for "."
// and ".."; read-only is judged by the owner's write bit alone.
DWORD AttributesOf(const struct stat& st, const std::string& name) {
  DWORD a = 0;
  if (S_ISDIR(st.st_mode)) a |= FILE_ATTRIBUTE_DIRECTORY;
  else a |= FILE_ATTRIBUTE_ARCHIVE;
  if (!(st.st_mode & S_IWUSR)) a |= FILE_ATTRIBUTE_READONLY;
  if (!name.empty() && name[0] == '.' && name != "." && name != "..") a |= FILE_ATTRIBUTE_HIDDEN;
  return a;
}

// The Unix epoch, 0 seconds, gives 116444736000000000. A time before 1970 wraps in the cast and
// wraps back in the addition, so it comes out right as far back as 1601.
FILETIME ToFileTime(const struct timespec& ts) {
  // 100-nanosecond steps since 1601-01-01
  uint64_t t = ((uint64_t)ts.tv_sec + 11644473600ull) * 10000000ull + (uint64_t)ts.tv_nsec / 100;
  return FILETIME{(DWORD)t, (DWORD)(t >> 32)};
}

// Copies the bytes of `src` to `dst` through a temporary file; errno in `err`.
// Copies through a temporary file; with bNew only onto a name that is free when the copy
// lands (a file made meanwhile is kept).
bool CopyBytes(const std::string& src, const std::string& dst, int& err, bool bNew = false) {
  int in = ::open(src.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) {
    err = errno;
    return false;
  }
  struct stat st;
  if (fstat(in, &st) != 0 || S_ISDIR(st.st_mode)) {
    err = S_ISDIR(st.st_mode) ? EACCES : errno;
    ::close(in);
    return false;
  }
  // The target's name is not touched before the commit below, so a failed read or write leaves the
  // old file.
  svy::AtomicFile out;
  if (!out.Open(dst)) {
    err = out.Error();
    ::close(in);
    return false;
  }
  char buf[65536];
  bool ok = true;
  for (;;) {
    ssize_t n = ::read(in, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      err = errno;
      ok = false;
      break;
    }
    if (n == 0) break;
    if (!out.Write(buf, (size_t)n)) {
      err = out.Error();
      ok = false;
      break;
    }
  }
  ::close(in);
  if (!ok) return false;
  if (!(bNew ? out.CommitNew() : out.Commit())) {
    err = out.Error();
    return false;
  }
  // Done after the commit, because only then does the name stand for the new file. Mode and times
  // follow the source; the copy counts as done even if these two calls fail.
  chmod(dst.c_str(), st.st_mode & 07777);
  struct timespec times[2] = {st.st_atim, st.st_mtim};
  utimensat(AT_FDCWD, dst.c_str(), times, 0);
  return true;
}

// What a search handle points to: the sorted matches and the index of the one to hand out next.
struct FindState {
  std::vector<WIN32_FIND_DATA> entries;
  size_t next = 0;
};

unsigned char FoldAscii(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; }

// One character (one or two bytes) of a code page 932 text.
size_t CharLen(const char* s) { return (_ismbblead((unsigned char)s[0]) && s[1]) ? 2 : 1; }

// Compares whole characters, since the second byte of a double-byte character can look like an
// ASCII letter or a backslash. Letters match in either case for ASCII only, and the whole name
// must be used up.
bool Match(const char* p, const char* n) {
  while (*p) {
    if (*p == '*') {
      while (*p == '*') ++p;
      // A star at the end takes whatever is left, even nothing.
      if (!*p) return true;
      // Tries the rest of the pattern at each character of the name. For "a*.txt" and "ab.txt",
      // ".txt" fails at "b.txt" and matches at ".txt".
      for (const char* t = n; *t; t += CharLen(t)) {
        if (Match(p, t)) return true;
      }
      return false;
    }
    if (!*n) return false;
    size_t pl = CharLen(p), nl = CharLen(n);
    // A question mark takes one character of one or two bytes and needs one to be there: "a?" does
    // not match "a".
    if (*p == '?') {
      p += 1;
      n += nl;
      continue;
    }
    if (pl != nl) return false;
    if (pl == 2) {
      if (p[0] != n[0] || p[1] != n[1]) return false;
    } else if (FoldAscii((unsigned char)*p) != FoldAscii((unsigned char)*n)) {
      return false;
    }
    p += pl;
    n += nl;
  }
  return !*n;
}

}  // namespace

namespace svy {

bool FileNameMatches(const char* pattern, const char* name) {
  if (!pattern || !name) return false;
  // This one pattern also takes names without a dot, as on Windows.
  if (!strcmp(pattern, "*.*")) pattern = "*";
  return Match(pattern, name);
}

}  // namespace svy

DWORD GetFileAttributes(LPCSTR lpFileName) {
  std::string os = StripTrailingSeparators(svy::ToOsPath(lpFileName));
  struct stat st;
  // For an empty path stat is not called and errno is stale, so ENOENT is given explicitly.
  if (os.empty() || stat(os.c_str(), &st) != 0) {
    FailPath(os.empty() ? ENOENT : errno, os);
    return INVALID_FILE_ATTRIBUTES;
  }
  return AttributesOf(st, svy::ModulePathFileName(lpFileName));
}

BOOL SetFileAttributes(LPCSTR lpFileName, DWORD dwFileAttributes) {
  std::string os = StripTrailingSeparators(svy::ToOsPath(lpFileName));
  struct stat st;
  if (os.empty() || stat(os.c_str(), &st) != 0) {
    FailPath(os.empty() ? ENOENT : errno, os);
    return FALSE;
  }
  mode_t mode = st.st_mode & 07777;
  // Only the read-only attribute has an effect. Setting it turns 0664 into 0444; clearing it gives
  // back the owner's write bit alone, so 0444 becomes 0644.
  mode =
      (dwFileAttributes & FILE_ATTRIBUTE_READONLY) ? (mode & ~(mode_t)(S_IWUSR | S_IWGRP | S_IWOTH)) : (mode | S_IWUSR);
  if (::chmod(os.c_str(), mode) != 0) return FailErrno(errno);
  return TRUE;
}

// "C:\dir\a.tar.gz" splits into "C:", "\dir\", "a.tar" and ".gz". The folder keeps its last
// separator and the extension its dot, so the parts join up to the path again when none is cut.
void _splitpath(const char* path, char* drive, char* dir, char* fname, char* ext) {
  std::string p = path ? path : "";
  std::string d;
  if (p.size() >= 2 && p[1] == ':' && !IsDBCSLeadByte((BYTE)p[0])) {
    d = p.substr(0, 2);
    p = p.substr(2);
  }
  // the last separator and the last dot after it, stepping over double-byte characters
  size_t lastSep = std::string::npos, lastDot = std::string::npos;
  for (size_t i = 0; i < p.size(); ++i) {
    // The second byte of a double-byte character can equal a backslash, so it is stepped over and
    // not taken for a separator.
    if (IsDBCSLeadByte((BYTE)p[i]) && i + 1 < p.size()) {
      ++i;
      continue;
    }
    if (p[i] == '\\' || p[i] == '/') {
      lastSep = i;
      // A dot before a separator belongs to a folder: "a.b\c" has no extension. This also keeps
      // lastDot from lying before nameStart, which the length below relies on.
      lastDot = std::string::npos;
    } else if (p[i] == '.') {
      lastDot = i;
    }
  }
  size_t nameStart = lastSep == std::string::npos ? 0 : lastSep + 1;
  std::string folder = p.substr(0, nameStart);
  std::string name = p.substr(nameStart, (lastDot == std::string::npos ? p.size() : lastDot) - nameStart);
  std::string extension = lastDot == std::string::npos ? "" : p.substr(lastDot);
  // A null part is skipped. A long one is cut to max - 1 bytes plus the zero byte, so each buffer
  // must have its _MAX_ size.
  auto put = [](char* out, const std::string& v, size_t max) {
    if (!out) return;
    size_t n = std::min(v.size(), max - 1);
    v.copy(out, n);
    out[n] = 0;
  };
  put(drive, d, _MAX_DRIVE);
  put(dir, folder, _MAX_DIR);
  put(fname, name, _MAX_FNAME);
  put(ext, extension, _MAX_EXT);
}

namespace {
std::mutex g_debugMutex;
bool g_captureDebug = false;
std::string g_debugOutput;
}  // namespace

void svy::CaptureDebugOutput(bool bOn) {
  std::lock_guard<std::mutex> g(g_debugMutex);
  g_captureDebug = bOn;
  // Text not yet taken is dropped when capturing ends, so the next capture starts empty.
  if (!bOn) g_debugOutput.clear();
}

std::string svy::TakeDebugOutput() {
  std::lock_guard<std::mutex> g(g_debugMutex);
  // Taking and emptying happen under one lock, so text from another thread falls into this take or
  // the next and is not lost.
  return std::exchange(g_debugOutput, {});
}

void OutputDebugString(LPCSTR lpOutputString) {
  if (!lpOutputString) return;
  {
    std::lock_guard<std::mutex> g(g_debugMutex);
    if (g_captureDebug) g_debugOutput += lpOutputString;
  }
  // Being captured does not keep the text from stderr; the variable alone decides that.
  if (!std::getenv("SVY_DEBUG_OUTPUT")) return;
  std::string utf8 = svy::Cp932ToUtf8(lpOutputString);
  std::fwrite(utf8.data(), 1, utf8.size(), stderr);
}

BOOL CreateDirectory(LPCSTR lpPathName, LPSECURITY_ATTRIBUTES) {
  std::string os = StripTrailingSeparators(svy::ToOsPath(lpPathName));
  if (os.empty()) return FailErrno(ENOENT);
  if (::mkdir(os.c_str(), 0777) != 0) {
    // mkdir answers ENOENT when the parent folder is missing, which Windows calls "path not
    // found".
    if (errno == ENOENT) {
      SetLastError(ERROR_PATH_NOT_FOUND);
      return FALSE;
    }
    return FailErrno(errno);
  }
  return TRUE;
}

BOOL RemoveDirectory(LPCSTR lpPathName) {
  std::string os = StripTrailingSeparators(svy::ToOsPath(lpPathName));
  if (::rmdir(os.c_str()) != 0) {
    // rmdir answers ENOTDIR when the name is a file.
    if (errno == ENOTDIR) {
      SetLastError(ERROR_DIRECTORY);
      return FALSE;
    }
    return FailPath(errno, os);
  }
  return TRUE;
}

BOOL DeleteFile(LPCSTR lpFileName) {
  std::string os = svy::ToOsPath(lpFileName);
  struct stat st;
  // lstat does not follow links, so a link to a folder is deleted as a link while a real folder is
  // refused.
  if (lstat(os.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return FailErrno(EACCES);
  if (::unlink(os.c_str()) != 0) return FailPath(errno, os);
  return TRUE;
}

BOOL CopyFile(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, BOOL bFailIfExists) {
  std::string src = svy::ToOsPath(lpExistingFileName);
  std::string dst = svy::ToOsPath(lpNewFileName);
  struct stat st;
  if (stat(src.c_str(), &st) != 0) return FailPath(errno, src);
  struct stat dt;
  if (stat(dst.c_str(), &dt) == 0) {
    if (bFailIfExists) {
      SetLastError(ERROR_FILE_EXISTS);
      return FALSE;
    }
    // The commit is a rename, which asks for rights on the folder and not on the file, so a
    // read-only target has to be refused here.
    if (S_ISDIR(dt.st_mode) || !(dt.st_mode & S_IWUSR)) return FailErrno(EACCES);
    // The same device and inode mean one file under two names, or one name given twice.
    if (dt.st_dev == st.st_dev && dt.st_ino == st.st_ino) return FailErrno(EBUSY);
  }
  int err = 0;
  // The flag is passed on because a file can appear after the test above; the commit then reports
  // EEXIST.
  if (!CopyBytes(src, dst, err, bFailIfExists)) {
    if (err == EEXIST) {
      SetLastError(ERROR_FILE_EXISTS);
      return FALSE;
    }
    // The source was found above, so what is missing here is taken to be the target's folder.
    if (err == ENOENT) {
      SetLastError(ERROR_PATH_NOT_FOUND);
      return FALSE;
    }
    return FailErrno(err);
  }
  return TRUE;
}

BOOL MoveFileEx(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, DWORD dwFlags) {
  std::string src = StripTrailingSeparators(svy::ToOsPath(lpExistingFileName));
  std::string dst = StripTrailingSeparators(svy::ToOsPath(lpNewFileName));
  struct stat st;
  // lstat, so a link is moved itself and even a dangling one can be.
  if (lstat(src.c_str(), &st) != 0) return FailPath(errno, src);
  bool replace = dwFlags & MOVEFILE_REPLACE_EXISTING;
  struct stat dt;
  bool dstExists = lstat(dst.c_str(), &dt) == 0;
  bool same = dstExists && dt.st_dev == st.st_dev && dt.st_ino == st.st_ino;
  if (dstExists && !same) {
    if (!replace) {
      SetLastError(ERROR_ALREADY_EXISTS);
      return FALSE;
    }
    if (S_ISDIR(dt.st_mode)) return FailErrno(EACCES);  // Windows never replaces a folder
  }
  // Without replacing, the kernel tests for the target and renames in one step, which covers a
  // file made since the lstat.
  int r = replace ? ::rename(src.c_str(), dst.c_str())
                  : ::renameat2(AT_FDCWD, src.c_str(), AT_FDCWD, dst.c_str(), RENAME_NOREPLACE);
  // File systems that do not know the flag answer EINVAL; the plain rename then relies on the test
  // above.
  if (r != 0 && !replace && errno == EINVAL) r = ::rename(src.c_str(), dst.c_str());
  if (r == 0) return TRUE;
  if (errno == EEXIST) {
    SetLastError(ERROR_ALREADY_EXISTS);
    return FALSE;
  }
  // A rename cannot cross file systems. A file is copied when the caller allows it, and its source
  // is unlinked only after the copy has landed; a folder gets ERROR_NOT_SAME_DEVICE.
  if (errno == EXDEV && (dwFlags & MOVEFILE_COPY_ALLOWED) && !S_ISDIR(st.st_mode)) {
    int err = 0;
    if (!CopyBytes(src, dst, err)) return FailErrno(err);
    ::unlink(src.c_str());
    return TRUE;
  }
  if (errno == EXDEV) {
    SetLastError(ERROR_NOT_SAME_DEVICE);
    return FALSE;
  }
  if (errno == ENOENT) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  return FailErrno(errno);
}

BOOL MoveFile(LPCSTR lpExistingFileName, LPCSTR lpNewFileName) {
  // An existing target makes this fail, as the replace flag is not given.
  return MoveFileEx(lpExistingFileName, lpNewFileName, MOVEFILE_COPY_ALLOWED);
}

HANDLE FindFirstFile(LPCSTR lpFileName, LPWIN32_FIND_DATA lpFindFileData) {
  if (!lpFileName || !lpFindFileData) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  std::string folder = svy::ModulePathFolder(lpFileName);
  std::string pattern = svy::ModulePathFileName(lpFileName);
  bool hasSep = folder.size() < strlen(lpFileName);
  std::string osFolder = hasSep ? svy::ToOsPath(folder.empty() ? "\\" : (folder + "\\").c_str()) : ".";
  // The path ended in a separator, so there is no name to look for.
  if (pattern.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  DIR* dir = opendir(osFolder.c_str());
  if (!dir) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  auto* state = new FindState;
  while (dirent* e = readdir(dir)) {
    std::string utf8 = e->d_name;
    std::string name = svy::Utf8ToCp932(utf8);
    // A name that does not survive the trip to code page 932 and back is left out, as module code
    // could not name that file again. MAX_PATH bounds the copy into cFileName, zero byte included.
    if (svy::Cp932ToUtf8(name) != utf8 || name.size() >= MAX_PATH) continue;
    if (!svy::FileNameMatches(pattern.c_str(), name.c_str())) continue;
    struct stat st;
    std::string full = osFolder + (osFolder.back() == '/' ? "" : "/") + utf8;
    // stat describes what a link points to; lstat lets a dangling link still be listed. An entry
    // deleted since readdir fails both and is skipped.
    if (stat(full.c_str(), &st) != 0 && lstat(full.c_str(), &st) != 0) continue;
    WIN32_FIND_DATA fd;
    memset(&fd, 0, sizeof fd);
    fd.dwFileAttributes = AttributesOf(st, name);
    // This is the time of the last change to the inode, as struct stat holds no creation time.
    fd.ftCreationTime = ToFileTime(st.st_ctim);
    fd.ftLastAccessTime = ToFileTime(st.st_atim);
    fd.ftLastWriteTime = ToFileTime(st.st_mtim);
    if (!S_ISDIR(st.st_mode)) {
      // A size of 0x140000000 is split into 1 and 0x40000000. Folders keep the zeros from memset.
      fd.nFileSizeHigh = (DWORD)((uint64_t)st.st_size >> 32);
      fd.nFileSizeLow = (DWORD)st.st_size;
    }
    memcpy(fd.cFileName, name.c_str(), name.size() + 1);
    state->entries.push_back(fd);
  }
  closedir(dir);
  // readdir has no fixed order, so the list is sorted: "." and ".." first, then by name without
  // case. Names differing only in case fall back to strcmp, which keeps the order definite.
  auto rank = [](const char* n) { return !strcmp(n, ".") ? 0 : !strcmp(n, "..") ? 1 : 2; };
  std::sort(state->entries.begin(), state->entries.end(), [&](const WIN32_FIND_DATA& a, const WIN32_FIND_DATA& b) {
    int ra = rank(a.cFileName), rb = rank(b.cFileName);
    if (ra != rb) return ra < rb;
    int c = svy::MbcsCompareNoCase(a.cFileName, b.cFileName);
    return c != 0 ? c < 0 : strcmp(a.cFileName, b.cFileName) < 0;
  });
  if (state->entries.empty()) {
    delete state;
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  *lpFindFileData = state->entries[0];
  // Entry 0 has just been handed out. The state returned below is the handle itself, and the
  // caller must pass it to FindClose.
  state->next = 1;
  SetLastError(ERROR_SUCCESS);
  return state;
}

BOOL FindNextFile(HANDLE hFindFile, LPWIN32_FIND_DATA lpFindFileData) {
  if (!hFindFile || hFindFile == INVALID_HANDLE_VALUE || !lpFindFileData) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // The handle is used as a pointer unchecked, so it must come from FindFirstFile and not be
  // closed yet.
  auto* state = static_cast<FindState*>(hFindFile);
  // `next` stays at the end, so further calls give the same answer.
  if (state->next >= state->entries.size()) {
    SetLastError(ERROR_NO_MORE_FILES);
    return FALSE;
  }
  *lpFindFileData = state->entries[state->next++];
  return TRUE;
}

BOOL FindClose(HANDLE hFindFile) {
  if (!hFindFile || hFindFile == INVALID_HANDLE_VALUE) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  delete static_cast<FindState*>(hFindFile);
  return TRUE;
}

DWORD GetTempPath(DWORD nBufferLength, LPSTR lpBuffer) {
  const char* env = getenv("TMPDIR");
  std::string os = (env && *env) ? env : "/tmp";
  if (os.back() != '/') os += '/';
  std::string mod = svy::FromOsPath(os);
  // Too small a buffer is left untouched and the answer includes the zero byte; on success it does
  // not. For a path of 5 bytes, a buffer of 5 gives 6 and a buffer of 6 gives 5.
  if (!lpBuffer || nBufferLength <= mod.size()) return (DWORD)mod.size() + 1;
  memcpy(lpBuffer, mod.c_str(), mod.size() + 1);
  return (DWORD)mod.size();
}

UINT GetTempFileName(LPCSTR lpPathName, LPCSTR lpPrefixString, UINT uUnique, LPSTR lpTempFileName) {
  if (!lpPathName || !lpTempFileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::string folder = lpPathName;
  std::string prefix = lpPrefixString ? std::string(lpPrefixString).substr(0, 3) : "";
  if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
  auto nameFor = [&](UINT n) {
    char hex[8];
    snprintf(hex, sizeof hex, "%X", n & 0xFFFF);
    return folder + prefix + hex + ".TMP";
  };
  std::string result;
  UINT number = uUnique & 0xFFFF;
  // With a number given, the name is only composed: no file is made and none is looked for.
  if (uUnique) {
    result = nameFor(number);
  } else {
    // Time and process id are mixed so that processes tend to begin at different numbers.
    UINT start = (UINT)(((unsigned)time(nullptr) ^ (unsigned)getpid() * 2654435761u) & 0xFFFF);
    for (UINT i = 0; i < 0xFFFF; ++i) {
      // Gives 1 to 0xFFFF and never 0, which means failure. A start of 0xFFFE gives 0xFFFF first
      // and then 1, so the loop tries each number once.
      number = (start + i) % 0xFFFF + 1;
      std::string candidate = nameFor(number);
      // O_EXCL makes creating the file the test for a free name, so two processes cannot get the
      // same one. The empty file stays for the caller.
      int fd = ::open(svy::ToOsPath(candidate.c_str()).c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
      if (fd >= 0) {
        ::close(fd);
        result = candidate;
        break;
      }
      // Only a taken name is worth another number. ENOENT here means the folder is missing, so it
      // is passed on as ENOTDIR.
      if (errno != EEXIST) {
        FailErrno(errno == ENOENT ? ENOTDIR : errno);
        return 0;
      }
    }
    if (result.empty()) {
      SetLastError(ERROR_FILE_EXISTS);
      return 0;
    }
  }
  // The caller's buffer is taken to hold MAX_PATH bytes, zero byte included.
  if (result.size() >= MAX_PATH) {
    SetLastError(ERROR_BUFFER_OVERFLOW);
    return 0;
  }
  memcpy(lpTempFileName, result.c_str(), result.size() + 1);
  return number;
}

DWORD GetModuleFileName(HMODULE hModule, LPSTR lpFilename, DWORD nSize) {
  std::string mod;
  char exe[4096];
  ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  // readlink adds no zero byte, so the string is built from the length; a fixed name serves when
  // the link cannot be read.
  std::string exePath = n > 0 ? std::string(exe, (size_t)n) : std::string("/svyhost");
  if (!hModule) {
    mod = svy::FromOsPath(exePath);
  } else {
    std::string lib = svy::NamedLibraryFileName(hModule);
    if (lib.empty()) {
      SetLastError(ERROR_MOD_NOT_FOUND);
      return 0;
    }
    // a stand-in library sits, as far as module code can tell, beside the program
    mod = svy::FromOsPath(exePath.substr(0, exePath.rfind('/') + 1)) + lib;
  }
  if (!lpFilename || nSize == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  // A path that does not fit is cut and still ends in a zero byte. With 12 bytes and nSize 10, 9
  // are copied and 10 is returned; a full copy returns less than nSize.
  if (mod.size() >= nSize) {
    memcpy(lpFilename, mod.data(), nSize - 1);
    lpFilename[nSize - 1] = 0;
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return nSize;
  }
  memcpy(lpFilename, mod.c_str(), mod.size() + 1);
  return (DWORD)mod.size();
}

int _access(const char* path, int mode) {
  std::string os = svy::ToOsPath(path);
  // F_OK is 0, so mode 0 asks only whether the file exists; 2 adds writing, 4 reading and 6 both.
  int m = F_OK;
  if (mode & 2) m |= W_OK;
  if (mode & 4) m |= R_OK;
  return ::access(os.c_str(), m) == 0 ? 0 : -1;
}
