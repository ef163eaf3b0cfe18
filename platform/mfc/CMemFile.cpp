/*
 * Keeps a file's bytes in one contiguous block, with a position, a file length and a buffer size.
 * The length stays within the buffer size, but the position may be sought beyond the length. Write
 * and SetLength go through GrowFile and the virtual Realloc when the block is too small, so a
 * pointer from GetData may go stale after either. Attach, Detach and Close switch the block and
 * decide by m_bAutoDelete who frees it.
 */
#include "mfc/CMemFile.h"

#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNAMIC(CMemFile, CFile)

CMemFile::CMemFile(UINT nGrowBytes) : m_nGrowBytes(nGrowBytes) {}

CMemFile::CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes) : m_nGrowBytes(nGrowBytes) {
  Attach(lpBuffer, nBufferSize, nGrowBytes);
}

// During destruction the virtual Free resolves to this class's version, even when a derived class
// overrides it.
CMemFile::~CMemFile() { Close(); }

void CMemFile::Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes) {
  Close();
  m_lpBuffer = lpBuffer;
  m_nBufferSize = lpBuffer ? nBufferSize : 0;
  m_nGrowBytes = nGrowBytes;
  // Attaching 100 bytes with growth 0 gives a length of 100; with growth 1024 the length is 0 and
  // the 100 bytes are room to write into.
  m_nFileSize = nGrowBytes == 0 ? m_nBufferSize : 0;
  m_nPosition = 0;
  m_bAutoDelete = FALSE;
}

// The length is reset too, so a caller who needs it reads GetLength first.
BYTE* CMemFile::Detach() {
  BYTE* p = m_lpBuffer;
  m_lpBuffer = nullptr;
  m_nBufferSize = m_nFileSize = m_nPosition = 0;
  m_bAutoDelete = TRUE;
  return p;
}

BOOL CMemFile::Open(LPCTSTR, UINT, CFileException* pError) {
  // A memory file has no name to open.
  if (pError) {
    pError->m_cause = CFileException::genericException;
    pError->m_lOsError = 50;  // ERROR_NOT_SUPPORTED
  }
  return FALSE;
}

ULONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom) {
  LONGLONG base = nFrom == begin     ? 0
                  : nFrom == current ? (LONGLONG)m_nPosition
                  : nFrom == end     ? (LONGLONG)m_nFileSize
                                     : -1;
  // Position and length are not negative, so -1 marks an unknown nFrom.
  if (base < 0) AfxThrowInvalidArgException();
  LONGLONG pos = base + lOff;
  if (pos < 0 || (lOff > 0 && pos < base)) AfxThrowFileException(CFileException::badSeek, 131, m_strFileName);
  m_nPosition = (size_t)pos;
  return (ULONGLONG)pos;
}

void CMemFile::GrowFile(size_t dwNewLen) {
  if (dwNewLen <= m_nBufferSize) return;
  if (m_nGrowBytes == 0) AfxThrowMemoryException();
  // Whole steps are added: from 0 with steps of 1024, a need for 1500 bytes gives 2048.
  size_t newSize = m_nBufferSize;
  while (newSize < dwNewLen) newSize += m_nGrowBytes;
  // The result is held apart because a failed realloc leaves the old block valid, and m_lpBuffer
  // must go on pointing to it.
  BYTE* p = Realloc(m_lpBuffer, newSize);
  if (p == nullptr) AfxThrowMemoryException();
  m_lpBuffer = p;
  m_nBufferSize = newSize;
}

BYTE* CMemFile::Realloc(BYTE* lpMem, size_t nBytes) { return static_cast<BYTE*>(std::realloc(lpMem, nBytes)); }
void CMemFile::Free(BYTE* lpMem) { std::free(lpMem); }

void CMemFile::SetLength(ULONGLONG dwNewLen) {
  size_t len = (size_t)dwNewLen;
  if (len > m_nBufferSize) GrowFile(len);
  if (len > m_nFileSize) std::memset(m_lpBuffer + m_nFileSize, 0, len - m_nFileSize);
  // Shortening keeps the buffer's size but pulls the position back to the new end.
  if (m_nPosition > len) m_nPosition = len;
  m_nFileSize = len;
}

UINT CMemFile::Read(void* lpBuf, UINT nCount) {
  // At or past the end this returns 0, before lpBuf is looked at.
  if (nCount == 0 || m_nPosition >= m_nFileSize) return 0;
  if (lpBuf == nullptr) AfxThrowInvalidArgException();
  size_t n = std::min<size_t>(nCount, m_nFileSize - m_nPosition);
  std::memcpy(lpBuf, m_lpBuffer + m_nPosition, n);
  m_nPosition += n;
  return (UINT)n;
}

void CMemFile::Write(const void* lpBuf, UINT nCount) {
  if (nCount == 0) return;
  if (lpBuf == nullptr) AfxThrowInvalidArgException();
  size_t end = m_nPosition + nCount;
  // Growth comes before any change, so if it throws, position and length are as they were.
  if (end > m_nBufferSize) GrowFile(end);
  // Bytes between the old end and a position sought beyond it read as zero.
  if (m_nPosition > m_nFileSize) std::memset(m_lpBuffer + m_nFileSize, 0, m_nPosition - m_nFileSize);
  std::memmove(m_lpBuffer + m_nPosition, lpBuf, nCount);
  m_nPosition = end;
  // Overwriting inside the file does not shorten it.
  if (end > m_nFileSize) m_nFileSize = end;
}

void CMemFile::Close() {
  // An attached buffer stays with its caller; the flag is then set again for a block the file
  // allocates later.
  if (m_lpBuffer && m_bAutoDelete) Free(m_lpBuffer);
  m_lpBuffer = nullptr;
  m_nBufferSize = m_nFileSize = m_nPosition = 0;
  m_bAutoDelete = TRUE;
}
