// A file written whole or not at all: bytes go to a temporary file in the target's
// folder, which is flushed to the disk and renamed over the target only when every write
// succeeded. The profile, registry, copy and C-file writers of platform/win32 all write
// through it; the class library's files make their temporary files the same way.
//
// A temporary file is named ".NAME.~svytmpXXXXXX" and locked by its writer for as long as
// it is open. A writer killed halfway leaves it unlocked: the next save of the same target
// removes it, so none stays for ever.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace svy {

class AtomicFile {
 public:
  AtomicFile() = default;
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;
  ~AtomicFile();  // an uncommitted file is thrown away

  // `osPath` is the final name (UTF-8, `/`); the temporary file is made beside it and
  // takes the target's permissions when the target exists (else those of a new file
  // under the process's umask, which is never changed).
  bool Open(const std::string& osPath);
  bool Write(const void* data, size_t len);
  bool Write(std::string_view s) { return Write(s.data(), s.size()); }
  // Positional forms, for writers that go back over what they wrote (a compound
  // file's header and directory); WriteAt counts for the test hook like Write.
  bool WriteAt(const void* data, size_t len, unsigned long long offset);
  bool ReadAt(void* data, size_t len, unsigned long long offset);
  // Makes what was written so far reach the disk (fsync), for writers whose files
  // must survive a power cut once saved; false (and Error()) when it fails.
  bool Sync();
  // Flushes to the disk and renames into place; false (target unchanged) after any
  // failed write, flush, close or rename.
  bool Commit();
  // The same, but only when no file of the target's name exists at that moment: false
  // with EEXIST, the other file kept, when one does (also one made while this was written).
  bool CommitNew();
  void Abort();
  bool IsOpen() const { return m_fd >= 0; }
  // errno of the first failure, 0 when none.
  int Error() const { return m_err; }

 private:
  // A write at the file's position (offset < 0) or at the offset.
  bool Put(const void* data, size_t len, long long offset);
  bool Finish(bool bReplace);

  int m_fd = -1;
  int m_err = 0;
  std::string m_target;
  std::string m_temp;
};

// Writes `bytes` to `osPath` through an AtomicFile; errno-style code in `err`.
bool WriteWholeFile(const std::string& osPath, std::string_view bytes, int* err = nullptr);
// Reads a whole file; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& osPath, std::string& bytes);

// A new temporary file beside `osPath`, opened with `oflags` (plus O_CREAT | O_EXCL) and
// locked, its name in `tempPath`; the stale temporary files of the same target go first.
// -1 with errno on failure.
int CreateTempBeside(const std::string& osPath, int oflags, std::string& tempPath);
// Removes the temporary files of `osPath` that no live writer holds.
void RemoveStaleTemps(const std::string& osPath);

// Test hook: the n-th step of that kind from now on (1 = the next one) fails with EIO, as
// a full disk or a failing device would; 0 switches it off. Counts the steps of every
// writer of files (AtomicFile and the class library's files).
enum class FileStep { Write, Sync, Close, Rename };
void SetFileStepFailure(FileStep step, int nth);
void SetAtomicWriteFailure(int nthWrite);  // the write step
// Consumes one step of that count; true when this one must fail.
bool FileStepHookFires(FileStep step);
bool AtomicWriteHookFires();

}  // namespace svy
