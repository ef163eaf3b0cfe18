// The in-memory tree of a compound file: what the storage and stream objects work
// on while a file is open, and what the file reader and writer fill and store.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include "ole/Storage.h"

namespace svy::ole {

// Bytes that are not zeroed when the buffer grows: they are always written over at
// once (a stream's new bytes, a file read in), and zeroing 50 MB costs as much as
// copying it. Where a gap must read as zeros, the writer fills it.
template <class T>
struct UninitAllocator : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = UninitAllocator<U>;
  };
  UninitAllocator() = default;
  template <class U>
  UninitAllocator(const UninitAllocator<U>&) noexcept {}
  template <class U>
  void construct(U* p) noexcept {
    ::new ((void*)p) U;
  }
  template <class U, class... A>
  void construct(U* p, A&&... args) {
    ::new ((void*)p) U(std::forward<A>(args)...);
  }
};
using ByteBuffer = std::vector<uint8_t, UninitAllocator<uint8_t>>;

struct StgNode {
  std::u16string name;
  DWORD type = STGTY_STORAGE;  // STGTY_STORAGE or STGTY_STREAM
  // A stream's bytes. Snapshots of a transacted storage share them; a writer
  // takes its own copy first (UniqueData).
  std::shared_ptr<ByteBuffer> data;
  // A storage's elements, kept in the compound file's order (CompareNames).
  std::vector<std::shared_ptr<StgNode>> children;
  CLSID clsid = {};
  DWORD stateBits = 0;
  FILETIME ctime = {}, mtime = {}, atime = {};
  int openCount = 0;      // storage and stream objects open on this element
  bool reverted = false;  // destroyed, reverted or its file closed: open objects fail

  ByteBuffer& UniqueData();
  size_t Size() const { return data ? data->size() : 0; }
  // The element of that name (case-insensitive, as compound files compare), or null.
  std::shared_ptr<StgNode> Find(const std::u16string& n) const;
  void Insert(std::shared_ptr<StgNode> child);
  bool Remove(const StgNode* child);
};

std::shared_ptr<StgNode> NewStorageNode(std::u16string name);
std::shared_ptr<StgNode> NewStreamNode(std::u16string name);
// A copy of the whole subtree, sharing the stream bytes; nothing in it is open.
std::shared_ptr<StgNode> DeepCopy(const StgNode& node);
// Marks the subtree reverted, so that objects still open on it fail.
void MarkReverted(StgNode& node);
// The compound file's order of names: shorter first, then by upper-cased units.
int CompareNames(const std::u16string& a, const std::u16string& b);
FILETIME CurrentFileTime();

}  // namespace svy::ole
