/*
 * Keeps a memory file's bytes in a global memory block that stays locked while the file uses it;
 * Realloc and Free are the hooks for its growth and release.
 */
#include "mfc/CSharedFile.h"

IMPLEMENT_DYNAMIC(CSharedFile, CMemFile)

CSharedFile::CSharedFile(UINT nAllocFlags, UINT nGrowBytes) : CMemFile(nGrowBytes), m_nAllocFlags(nAllocFlags) {}

// Closed here because a virtual call from the base destructor would no longer reach this class's
// Free.
CSharedFile::~CSharedFile() { Close(); }

BYTE* CSharedFile::Realloc(BYTE*, size_t nBytes) {
  if (!m_bAllowGrow) return nullptr;
  if (!m_hGlobalMemory) {
    m_hGlobalMemory = GlobalAlloc(m_nAllocFlags, nBytes);
  } else {
    // A locked block cannot be moved, so the lock is given up before resizing and taken again
    // afterwards.
    GlobalUnlock(m_hGlobalMemory);
    HGLOBAL h = GlobalReAlloc(m_hGlobalMemory, nBytes, m_nAllocFlags);
    if (!h) {
      GlobalLock(m_hGlobalMemory);  // the old block stays as it was
      return nullptr;
    }
    m_hGlobalMemory = h;
  }
  return m_hGlobalMemory ? static_cast<BYTE*>(GlobalLock(m_hGlobalMemory)) : nullptr;
}

void CSharedFile::Free(BYTE*) {
  if (!m_hGlobalMemory) return;
  GlobalUnlock(m_hGlobalMemory);
  GlobalFree(m_hGlobalMemory);
  m_hGlobalMemory = nullptr;
}

HGLOBAL CSharedFile::Detach() {
  HGLOBAL h = m_hGlobalMemory;
  if (h) GlobalUnlock(h);
  m_hGlobalMemory = nullptr;
  CMemFile::Detach();
  return h;
}

void CSharedFile::SetHandle(HGLOBAL hGlobalMemory, BOOL bAllowGrow) {
  Close();
  m_hGlobalMemory = hGlobalMemory;
  m_lpBuffer = static_cast<BYTE*>(GlobalLock(hGlobalMemory));
  m_nBufferSize = m_nFileSize = GlobalSize(hGlobalMemory);
  m_nPosition = 0;
  m_bAllowGrow = bAllowGrow;
  m_bAutoDelete = TRUE;
}
