// A file written whole or not at all: bytes go to a temporary file in the target's
// folder, which is renamed over the target only when every write succeeded. The
// profile, registry, copy and C-file writers of platform/win32 all write through it.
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
  // takes the target's permissions when the target exists.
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
  // Flushes and renames into place; false (target unchanged) after any failed write.
  bool Commit();
  void Abort();
  bool IsOpen() const { return m_fd >= 0; }
  // errno of the first failure, 0 when none.
  int Error() const { return m_err; }

 private:
  // A write at the file's position (offset < 0) or at the offset.
  bool Put(const void* data, size_t len, long long offset);

  int m_fd = -1;
  int m_err = 0;
  std::string m_target;
  std::string m_temp;
};

// Writes `bytes` to `osPath` through an AtomicFile; errno-style code in `err`.
bool WriteWholeFile(const std::string& osPath, std::string_view bytes, int* err = nullptr);
// Reads a whole file; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& osPath, std::string& bytes);

// Test hook: the n-th AtomicFile::Write from now on (1 = the next one) fails with EIO,
// as a full disk would; 0 switches it off. Counts writes of every AtomicFile.
void SetAtomicWriteFailure(int nthWrite);
// Consumes one write of that count; true when this write must fail. Writers that do not
// go through AtomicFile (the class library's files) call it before each write, so that
// one count covers every writer.
bool AtomicWriteHookFires();

}  // namespace svy
