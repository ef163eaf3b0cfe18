// The compound-file format through libgsf: a storage tree from the bytes of a file
// and the bytes of a file from a tree, and the safe save beside the target.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "ole/StorageTree.h"

namespace svy::ole {

// Reads a whole compound file into a tree. The bytes are checked first (see
// CompoundFileCheck.h); then STG_E_INVALIDHEADER, STG_E_DOCFILECORRUPT or S_OK.
HRESULT ReadCompoundFile(const uint8_t* data, size_t size, std::shared_ptr<StgNode>& root);
// The compound-file image of a tree.
HRESULT WriteCompoundFile(const StgNode& root, std::vector<uint8_t>& bytes);

// A file's bytes in memory, read whole.
class FileBytes {
 public:
  FileBytes() = default;
  FileBytes(const FileBytes&) = delete;
  FileBytes& operator=(const FileBytes&) = delete;
  ~FileBytes();
  bool Allocate(size_t size);
  void Shrink(size_t size) { m_size = size < m_size ? size : m_size; }
  uint8_t* data() const { return m_data; }
  size_t size() const { return m_size; }

 private:
  uint8_t* m_data = nullptr;
  size_t m_size = 0;
  size_t m_capacity = 0;
  bool m_mapped = false;
};

// The file at an operating-system path, read whole (STG_E_FILENOTFOUND,
// STG_E_ACCESSDENIED, STG_E_READFAULT on failure).
HRESULT ReadFileBytes(const std::string& osPath, FileBytes& bytes);
// STG_E_FILENOTFOUND for a missing file in an existing folder, else STG_E_PATHNOTFOUND.
HRESULT MissingFileCode(const std::string& osPath);
// Writes the tree to a temporary file in the target's folder (svy::AtomicFile, so
// the writers' failure hook covers it), flushes it to the disk and renames it over
// the target; on any failure the target is untouched and the temporary file removed.
HRESULT SaveCompoundFile(const StgNode& root, const std::string& osPath);

}  // namespace svy::ole
