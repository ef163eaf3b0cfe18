/*
 * Keeps a process-wide table of memory blocks keyed by handle, and serves the Global functions
 * from it under one mutex. A moveable block gets a made-up number as its handle, so its bytes can
 * be replaced while the handle stays; a fixed block's handle is its data address. GlobalAlloc puts
 * a block in the table, GlobalLock gives its address and counts the lock, and GlobalFree takes it
 * out whatever its lock count.
 */
#include "win32/GlobalMemory.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <set>

#include "win32/WinError.h"

namespace {

struct Block {
  std::unique_ptr<unsigned char[]> data;
  size_t size = 0;
  UINT flags = 0;
  UINT locks = 0;
};

struct Heap {
  std::mutex mutex;
  std::map<HGLOBAL, Block> blocks;
  std::set<HGLOBAL> freed;   // moveable handles are never given twice
  uintptr_t next = 0x50000;  // moveable handles: not pointers, so a pointer is not taken for one
  size_t failures = 0;
};
// Allocated once and not deleted, so the table can still be used while static objects are being
// destroyed.
Heap& H() {
  static Heap* h = new Heap;
  return *h;
}

// Returns null when memory runs out instead of throwing; callers turn that into
// ERROR_NOT_ENOUGH_MEMORY. Without zero the bytes are left uninitialized.
std::unique_ptr<unsigned char[]> Bytes(size_t n, bool zero) {
  // a block of 0 bytes still has an address
  auto p = std::unique_ptr<unsigned char[]>(new (std::nothrow) unsigned char[n ? n : 1]);
  if (p && zero) std::memset(p.get(), 0, n ? n : 1);
  return p;
}

// Call with the heap mutex held: the pointer is good only until the block is erased.
Block* Find(Heap& h, HGLOBAL m) {
  auto it = h.blocks.find(m);
  return it == h.blocks.end() ? nullptr : &it->second;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT uFlags, SIZE_T dwBytes) {
  // Exactly 2 GiB (0x80000000 bytes) is still accepted; one byte more fails.
  if (dwBytes > ((SIZE_T)1 << 31)) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  Block b;
  b.data = Bytes(dwBytes, uFlags & GMEM_ZEROINIT);
  if (!b.data) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  b.size = dwBytes;
  b.flags = uFlags & ~(UINT)GMEM_ZEROINIT;
  Heap& h = H();
  std::lock_guard<std::mutex> lk(h.mutex);
  HGLOBAL handle;
  if (uFlags & GMEM_MOVEABLE) {
    handle = (HGLOBAL)h.next;
    // Handles step by 8: 0x50000, then 0x50008, and so on.
    h.next += 8;
  } else {
    handle = b.data.get();
    h.freed.erase(handle);  // the allocator may give an address again
  }
  h.blocks[handle] = std::move(b);
  return handle;
}

LPVOID GlobalLock(HGLOBAL hMem) {
  Heap& h = H();
  std::lock_guard<std::mutex> lk(h.mutex);
  Block* b = Find(h, hMem);
  if (!b) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // Fixed blocks are not counted. The count stops at 255 so that it fits the low byte that
  // GlobalFlags reports.
  if ((b->flags & GMEM_MOVEABLE) && b->locks < GMEM_LOCKCOUNT) ++b->locks;
  return b->data.get();
}

BOOL GlobalUnlock(HGLOBAL hMem) {
  Heap& h = H();
  std::lock_guard<std::mutex> lk(h.mutex);
  Block* b = Find(h, hMem);
  if (!b) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // A fixed block ends here as well, since GlobalLock leaves its count at 0.
  if (b->locks == 0) {
    SetLastError(ERROR_NOT_LOCKED);
    return FALSE;
  }
  --b->locks;
  // FALSE also means the last lock has gone, so the last error is cleared to tell this from a
  // failure.
  if (b->locks == 0) SetLastError(ERROR_SUCCESS);
  return b->locks > 0;
}

SIZE_T GlobalSize(HGLOBAL hMem) {
  Heap& h = H();
  std::lock_guard<std::mutex> lk(h.mutex);
  Block* b = Find(h, hMem);
  return b ? b->size : 0;
}

HGLOBAL GlobalReAlloc(HGLOBAL hMem, SIZE_T dwBytes, UINT uFlags) {
  Heap& h = H();
  std::unique_lock<std::mutex> lk(h.mutex);
  Block* b = Find(h, hMem);
  if (!b) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // With GMEM_MODIFY dwBytes is ignored and only the discardable flag changes.
  if (uFlags & GMEM_MODIFY) {
    b->flags = (b->flags & ~(UINT)GMEM_DISCARDABLE) | (uFlags & GMEM_DISCARDABLE);
    return hMem;
  }
  if (dwBytes > ((SIZE_T)1 << 31)) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  bool moveable = b->flags & GMEM_MOVEABLE;
  // a fixed block that must stay where it is can only shrink
  if (!moveable && dwBytes > b->size && !(uFlags & GMEM_MOVEABLE)) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  auto data = Bytes(dwBytes, false);
  if (!data) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  size_t keep = std::min<size_t>(b->size, dwBytes);
  std::memcpy(data.get(), b->data.get(), keep);
  // Growing from 10 to 16 bytes keeps bytes 0 to 9 and clears 10 to 15; without GMEM_ZEROINIT the
  // added bytes are undefined.
  if (dwBytes > keep && (uFlags & GMEM_ZEROINIT)) std::memset(data.get() + keep, 0, dwBytes - keep);
  if (moveable || dwBytes <= b->size) {
    if (!moveable) {
      b->size = dwBytes;  // shrunk in place: the handle is the pointer and stays
      return hMem;
    }
    b->data = std::move(data);
    b->size = dwBytes;
    return hMem;
  }
  // a fixed block moves to a new address, which is its new handle
  Block moved;
  moved.data = std::move(data);
  moved.size = dwBytes;
  moved.flags = b->flags;
  HGLOBAL handle = moved.data.get();
  // The erase destroys the block b points to, so its contents and flags were copied to moved
  // first.
  h.blocks.erase(hMem);
  h.freed.insert(hMem);
  h.freed.erase(handle);
  h.blocks[handle] = std::move(moved);
  return handle;
}

HGLOBAL GlobalFree(HGLOBAL hMem) {
  Heap& h = H();
  std::lock_guard<std::mutex> lk(h.mutex);
  auto it = h.blocks.find(hMem);
  if (it == h.blocks.end()) {
    // Freeing null is not counted as a failure, though it sets the last error; the null returned
    // looks like success.
    if (hMem) ++h.failures;
    SetLastError(ERROR_INVALID_HANDLE);
    return hMem;
  }
  h.blocks.erase(it);
  h.freed.insert(hMem);
  return nullptr;
}

UINT GlobalFlags(HGLOBAL hMem) {
  Heap& h = H();
  std::lock_guard<std::mutex> lk(h.mutex);
  Block* b = Find(h, hMem);
  if (!b) return GMEM_INVALID_HANDLE;
  // A shared block locked twice gives 0x2002.
  return (b->flags & (GMEM_DISCARDABLE | GMEM_SHARE)) | b->locks;
}

HGLOBAL GlobalHandle(LPCVOID pMem) {
  Heap& h = H();
  std::lock_guard<std::mutex> lk(h.mutex);
  // Searches block by block and matches only a block's first byte; a pointer into the middle finds
  // nothing.
  for (auto& [handle, b] : h.blocks)
    if (b.data.get() == pMem) return handle;
  return nullptr;
}

namespace svy {
size_t LiveGlobalBlocks() {
  Heap& h = H();
  std::lock_guard<std::mutex> lk(h.mutex);
  return h.blocks.size();
}
size_t GlobalFreeFailures() {
  Heap& h = H();
  std::lock_guard<std::mutex> lk(h.mutex);
  return h.failures;
}
}  // namespace svy
