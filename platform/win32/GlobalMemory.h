// Global memory blocks: handles to blocks that a caller locks for a pointer, sizes, grows
// and frees; the form in which DIBs and clipboard data are handed about. A freed handle
// is never valid again: freeing it twice fails, and each such failure is counted.
#pragma once
#include "win32/WinTypes.h"

#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_NOCOMPACT 0x0010
#define GMEM_NODISCARD 0x0020
#define GMEM_ZEROINIT 0x0040
#define GMEM_MODIFY 0x0080
#define GMEM_DISCARDABLE 0x0100
#define GMEM_SHARE 0x2000
#define GMEM_DDESHARE 0x2000
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)
#define GMEM_INVALID_HANDLE 0x8000
#define GMEM_LOCKCOUNT 0x00FF

// A fixed block's handle is its pointer; a moveable block's handle is not.
HGLOBAL GlobalAlloc(UINT uFlags, SIZE_T dwBytes);
LPVOID GlobalLock(HGLOBAL hMem);
BOOL GlobalUnlock(HGLOBAL hMem);  // TRUE while the block is still locked
SIZE_T GlobalSize(HGLOBAL hMem);  // 0 for a handle that is not a live block
// A moveable block keeps its handle; a fixed one may move to a new one (with GMEM_MOVEABLE).
HGLOBAL GlobalReAlloc(HGLOBAL hMem, SIZE_T dwBytes, UINT uFlags);
HGLOBAL GlobalFree(HGLOBAL hMem);  // null on success, the handle when it was not a live block
UINT GlobalFlags(HGLOBAL hMem);
HGLOBAL GlobalHandle(LPCVOID pMem);

namespace svy {
size_t LiveGlobalBlocks();    // blocks allocated and not yet freed
size_t GlobalFreeFailures();  // GlobalFree calls on handles that were not live blocks
}  // namespace svy
