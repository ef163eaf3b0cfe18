// A memory file in a global memory block, which the caller detaches to hand on (to the
// clipboard); the block grows in steps of the growth bytes, so a detached block is as large
// as the steps made it, not as the bytes written.
#pragma once
#include "mfc/CMemFile.h"
#include "win32/GlobalMemory.h"

class CSharedFile : public CMemFile {
  DECLARE_DYNAMIC(CSharedFile)
 public:
  explicit CSharedFile(UINT nAllocFlags = GMEM_DDESHARE | GMEM_MOVEABLE, UINT nGrowBytes = 4096);
  ~CSharedFile() override;

  // The block, unlocked; the file is left empty and no longer frees it.
  HGLOBAL Detach();
  // The file then works on the block (grown in place when bAllowGrow).
  void SetHandle(HGLOBAL hGlobalMemory, BOOL bAllowGrow = TRUE);

 protected:
  BYTE* Realloc(BYTE* lpMem, size_t nBytes) override;
  void Free(BYTE* lpMem) override;

  UINT m_nAllocFlags;
  HGLOBAL m_hGlobalMemory = nullptr;
  BOOL m_bAllowGrow = TRUE;
};
