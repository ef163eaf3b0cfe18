// The compound-file format through libgsf: a storage tree from the bytes of a file
// and the bytes of a file from a tree, and the safe save beside the target.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include "ole/StorageTree.h"

namespace svy::ole {

// The bytes of a written compound file, held in the writer's memory sink until
// the object goes.
class CompoundImage {
 public:
  CompoundImage() = default;
  CompoundImage(const CompoundImage&) = delete;
  CompoundImage& operator=(const CompoundImage&) = delete;
  ~CompoundImage();
  const uint8_t* data() const { return m_data; }
  size_t size() const { return m_size; }
  void Reset(void* sink, const uint8_t* data, size_t size);

 private:
  void* m_sink = nullptr;
  const uint8_t* m_data = nullptr;
  size_t m_size = 0;
};

// Reads a whole compound file into a tree. The bytes are checked first (see
// CompoundFileCheck.h); then STG_E_INVALIDHEADER, STG_E_DOCFILECORRUPT or S_OK.
HRESULT ReadCompoundFile(const uint8_t* data, size_t size, std::shared_ptr<StgNode>& root);
// The compound-file image of a tree.
HRESULT WriteCompoundFile(const StgNode& root, CompoundImage& image);

// The file at an operating-system path, read whole (STG_E_FILENOTFOUND,
// STG_E_ACCESSDENIED, STG_E_READFAULT on failure).
HRESULT ReadFileBytes(const std::string& osPath, ByteBuffer& bytes);
// STG_E_FILENOTFOUND for a missing file in an existing folder, else STG_E_PATHNOTFOUND.
HRESULT MissingFileCode(const std::string& osPath);
// Writes the tree to a temporary file in the target's folder (svy::AtomicFile, so
// the writers' failure hook covers it), flushes it to the disk and renames it over
// the target; on any failure the target is untouched and the temporary file removed.
HRESULT SaveCompoundFile(const StgNode& root, const std::string& osPath);
// The same for bytes already made.
HRESULT ReplaceFileSafely(const std::string& osPath, const uint8_t* data, size_t size);

}  // namespace svy::ole
