// A file in memory. Its buffer grows in steps of the growth bytes; a buffer attached
// with no growth bytes is fixed, and writing past its end throws CMemoryException*.
// The buffer is allocated with malloc, so a detached buffer is freed with free().
#pragma once
#include "mfc/CFile.h"

class CMemFile : public CFile {
  DECLARE_DYNAMIC(CMemFile)
 public:
  explicit CMemFile(UINT nGrowBytes = 1024);
  CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
  ~CMemFile() override;

  // The file then works on the caller's buffer. With nGrowBytes 0 the file is the
  // whole buffer; otherwise it starts empty and may grow the buffer with realloc.
  void Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
  // Hands the buffer to the caller and leaves the file empty.
  BYTE* Detach();

  BOOL Open(LPCTSTR, UINT, CFileException* pError = nullptr) override;
  ULONGLONG GetPosition() const override { return m_nPosition; }
  ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
  void SetLength(ULONGLONG dwNewLen) override;
  ULONGLONG GetLength() const override { return m_nFileSize; }
  UINT Read(void* lpBuf, UINT nCount) override;
  void Write(const void* lpBuf, UINT nCount) override;
  void Flush() override {}
  void Close() override;
  void Abort() override { Close(); }

  // Our own: the bytes of the file, for callers that inspect what was written.
  const BYTE* GetData() const { return m_lpBuffer; }

 protected:
  void GrowFile(size_t dwNewLen);
  // Where the buffer's memory comes from (a shared file: global memory). A class that
  // overrides them closes the file in its own destructor.
  virtual BYTE* Realloc(BYTE* lpMem, size_t nBytes);
  virtual void Free(BYTE* lpMem);

  UINT m_nGrowBytes;
  size_t m_nPosition = 0;
  size_t m_nBufferSize = 0;
  size_t m_nFileSize = 0;
  BYTE* m_lpBuffer = nullptr;
  BOOL m_bAutoDelete = TRUE;
};
