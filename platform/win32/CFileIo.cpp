/*
 * Gives out stdio streams whose bytes pass through our own callbacks. Win_fopen chooses the
 * backing from the mode, keeps it in a Stream and hands that Stream to fopencookie as the cookie.
 * After that stdio calls ReadFn, WriteFn, SeekFn and CloseFn as its buffer fills and drains, and
 * CloseFn frees the Stream, so the FILE must be closed with fclose. The rename and delete calls at
 * the end share only the path conversion with the streams.
 */
#include "win32/CFileIo.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

#include "win32/AtomicFile.h"
#include "win32/OsPath.h"

namespace {

// One open stream's state. Just one backing is in use: with `atomic` set, fd stays -1, which is
// why ReadFn answers EBADF on a "w" stream.
struct Stream {
  int fd = -1;
  std::unique_ptr<svy::AtomicFile> atomic;  // "w": written aside, renamed on close
  bool text = true;
  bool pendingCr = false;  // a CR read at the end of a chunk, waiting for its LF
  bool textEnd = false;    // Ctrl-Z seen
  off64_t written = 0;     // bytes given to the atomic file
};

ssize_t RawRead(Stream* s, char* buf, size_t size) {
  for (;;) {
    ssize_t n = ::read(s->fd, buf, size);
    if (n < 0 && errno == EINTR) continue;
    return n;
  }
}

ssize_t ReadFn(void* cookie, char* buf, size_t size) {
  auto* s = static_cast<Stream*>(cookie);
  if (s->fd < 0) {
    errno = EBADF;
    return -1;
  }
  if (!s->text) return RawRead(s, buf, size);
  // Ctrl-Z holds until a seek clears it. A size of 0 must leave here, because the `size - 1` below
  // would wrap around.
  if (s->textEnd || size == 0) return 0;
  std::string raw(size, '\0');
  for (;;) {
    // A waiting CR will put a "\n" ahead of the new bytes, so one byte of room is kept for it:
    // with size 4 at most 3 bytes are read, and the output still fits in buf.
    ssize_t n = RawRead(s, raw.data(), s->pendingCr ? size - 1 : size);
    if (n < 0) return -1;
    size_t out = 0;
    if (n == 0) {
      if (s->pendingCr) {  // a CR at the very end ends the last line
        s->pendingCr = false;
        buf[out++] = '\n';
      }
      return (ssize_t)out;
    }
    for (ssize_t i = 0; i < n; ++i) {
      char c = raw[i];
      if (s->pendingCr) {
        // CRLF and a lone CR both end a line
        s->pendingCr = false;
        // The line end is written when the byte after the CR is known. "a\r\nb" gives "a\nb"
        // because the LF is swallowed; in "a\rb" the b goes on to be handled as usual.
        buf[out++] = '\n';
        if (c == '\n') continue;
      }
      if (c == '\r') {
        s->pendingCr = true;
      } else if (c == 0x1A) {
        s->textEnd = true;
        return (ssize_t)out;
      } else {
        buf[out++] = c;
      }
    }
    // A chunk holding nothing but a CR yields no output yet. Returning 0 would tell stdio that the
    // file has ended, so another chunk is read instead.
    if (out > 0) return (ssize_t)out;
  }
}

bool RawWrite(Stream* s, const char* p, size_t len) {
  if (s->atomic) {
    if (!s->atomic->Write(p, len)) {
      // An error code of 0 is turned into EIO, so the caller never sees a failure with errno 0.
      errno = s->atomic->Error() ? s->atomic->Error() : EIO;
      return false;
    }
    // Counts bytes after the LF translation, so the position SeekFn reports is the one in the
    // file: "a\n" in text mode adds 3.
    s->written += (off64_t)len;
    return true;
  }
  while (len > 0) {
    // write may take only part of the bytes; the loop goes on with the rest until all are out or a
    // real error comes.
    ssize_t n = ::write(s->fd, p, len);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    len -= (size_t)n;
  }
  return true;
}

ssize_t WriteFn(void* cookie, const char* buf, size_t size) {
  auto* s = static_cast<Stream*>(cookie);
  if (!s->text) return RawWrite(s, buf, size) ? (ssize_t)size : -1;
  std::string out;
  out.reserve(size + size / 8 + 1);
  for (size_t i = 0; i < size; ++i) {
    // Each LF gets a CR whatever stands before it, so "\r\n" from the caller becomes "\r\r\n" in
    // the file.
    if (buf[i] == '\n') out += '\r';
    out += buf[i];
  }
  // Answers the caller's count and not the translated one, as stdio compares it with what it
  // handed over.
  return RawWrite(s, out.data(), out.size()) ? (ssize_t)size : -1;
}

int SeekFn(void* cookie, off64_t* offset, int whence) {
  auto* s = static_cast<Stream*>(cookie);
  if (s->atomic) {
    // A file being written aside can only tell its position; a real move is refused with ESPIPE.
    if (whence == SEEK_CUR && *offset == 0) {
      *offset = s->written;
      return 0;
    }
    errno = ESPIPE;
    return -1;
  }
  off64_t r = lseek64(s->fd, *offset, whence);
  if (r < 0) return -1;
  // The waiting CR and the Ctrl-Z mark belong to the old position; without this a rewound text
  // would still read as ended.
  s->pendingCr = false;
  s->textEnd = false;
  *offset = r;
  return 0;
}

int CloseFn(void* cookie) {
  // Takes the Stream back from stdio, so it is freed on each way out, also when the commit fails.
  std::unique_ptr<Stream> s(static_cast<Stream*>(cookie));
  if (s->atomic) {
    if (!s->atomic->Commit()) {
      errno = s->atomic->Error() ? s->atomic->Error() : EIO;
      return -1;
    }
    return 0;
  }
  return ::close(s->fd);
}

}  // namespace

FILE* Win_fopen(const char* modulePath, const char* mode) {
  if (!modulePath || !mode || !*modulePath) {
    errno = EINVAL;
    return nullptr;
  }
  char kind = mode[0];
  if (kind != 'r' && kind != 'w' && kind != 'a') {
    errno = EINVAL;
    return nullptr;
  }
  bool plus = false, binary = false;
  // What follows a comma is not looked at. "+" may stand before or after the letter ("r+b",
  // "rb+"), and the last of b and t wins.
  for (const char* m = mode + 1; *m && *m != ','; ++m) {
    if (*m == '+') plus = true;
    else if (*m == 'b') binary = true;
    else if (*m == 't') binary = false;
  }
  std::string os = svy::ToOsPath(modulePath);
  auto s = std::make_unique<Stream>();
  s->text = !binary;
  if (kind == 'w' && !plus) {
    struct stat st;
    // A folder is refused at opening, before anything is written that could not be renamed over
    // it.
    if (stat(os.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
      errno = EISDIR;
      return nullptr;
    }
    s->atomic = std::make_unique<svy::AtomicFile>();
    if (!s->atomic->Open(os)) {
      errno = s->atomic->Error();
      return nullptr;
    }
  } else {
    // These modes work on the file in place: "w+" empties it at once, and O_APPEND makes each
    // write of "a" land at the end wherever the position was.
    int flags = O_CLOEXEC;
    if (kind == 'r') flags |= plus ? O_RDWR : O_RDONLY;
    else if (kind == 'w') flags |= O_RDWR | O_CREAT | O_TRUNC;
    else flags |= (plus ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND;
    s->fd = ::open(os.c_str(), flags, 0666);
    if (s->fd < 0) return nullptr;
  }
  cookie_io_functions_t io = {ReadFn, WriteFn, SeekFn, CloseFn};
  // Neither b nor t is passed on, since the callbacks do the translation; stdio needs only the
  // direction.
  std::string cmode = std::string(1, kind) + (plus ? "+" : "");
  Stream* raw = s.get();
  FILE* f = fopencookie(raw, cmode.c_str(), io);
  // CloseFn does not run for a stream that was never made, so the descriptor is closed by hand;
  // the unique_ptr still owns the Stream and frees it.
  if (!f) {
    if (raw->fd >= 0) ::close(raw->fd);
    return nullptr;
  }
  // From here the FILE owns the Stream. Releasing it before the check above would leak it on
  // failure.
  s.release();
  return f;
}

FILE* _tfopen(const char* modulePath, const char* mode) { return Win_fopen(modulePath, mode); }

// The sharing flag is accepted and has no effect.
FILE* _fsopen(const char* modulePath, const char* mode, int) { return Win_fopen(modulePath, mode); }

// remove also takes an empty folder, unlike _unlink below.
int _tremove(const char* modulePath) { return ::remove(svy::ToOsPath(modulePath).c_str()); }

// As on Windows, an existing target is not replaced.
int _trename(const char* oldModulePath, const char* newModulePath) {
  std::string from = svy::ToOsPath(oldModulePath), to = svy::ToOsPath(newModulePath);
  int r = ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
  // A file system that does not know RENAME_NOREPLACE answers EINVAL; there the target is looked
  // for first and a plain rename follows.
  if (r != 0 && errno == EINVAL) {
    if (::access(to.c_str(), F_OK) == 0) {
      errno = EEXIST;
      return -1;
    }
    r = ::rename(from.c_str(), to.c_str());
  }
  return r;
}

int _unlink(const char* modulePath) { return ::unlink(svy::ToOsPath(modulePath).c_str()); }
