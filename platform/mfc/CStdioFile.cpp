/*
 * Buffers reads and writes over CFile and translates line ends in text mode. Bytes read ahead wait
 * in m_read from m_readPos on, pending output in m_write, and the two never hold data together:
 * Write drops the read-ahead, and FillBuffer flushes the output before it reads. Positions count
 * bytes of the file, not translated characters.
 */
#include "mfc/CStdioFile.h"

#include <cstring>
#include <exception>

IMPLEMENT_DYNAMIC(CStdioFile, CFile)

CStdioFile::CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags) {
  CFileException e;
  if (!Open(lpszFileName, nOpenFlags, &e)) throw new CFileException(e.m_cause, e.m_lOsError, e.m_strFileName);
}

CStdioFile::~CStdioFile() {
  if (!IsOpen()) return;
  // While unwinding the file is abandoned as the base class does; otherwise the
  // buffered lines are written before it closes.
  if (IsUnwinding()) {
    Abort();
    return;
  }
  try {
    Close();
  } catch (CException* e) {
    // An exception must not leave the destructor, so the error is lost here; a caller who needs it
    // calls Close first.
    e->Delete();
  }
}

BOOL CStdioFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
  m_read.clear();
  m_readPos = 0;
  m_write.clear();
  m_bText = !(nOpenFlags & typeBinary);
  // Text is the default, and the mode bits are withheld from the base because the translation
  // happens here.
  return CFile::Open(lpszFileName, nOpenFlags & ~(UINT)(typeText | typeBinary), pError);
}

void CStdioFile::FlushWrites() const {
  if (m_write.empty()) return;
  std::string data;
  // Emptied before the write, so a failed write is not repeated by the next flush.
  data.swap(m_write);
  const_cast<CStdioFile*>(this)->CFile::Write(data.data(), (UINT)data.size());
}

void CStdioFile::DropReadAhead() const {
  size_t unread = m_read.size() - m_readPos;
  m_read.clear();
  m_readPos = 0;
  // The base file stands past the caller's position: with 500 bytes fetched and 100 consumed, it
  // goes back 400.
  if (unread) const_cast<CStdioFile*>(this)->CFile::Seek(-(LONGLONG)unread, current);
}

bool CStdioFile::FillBuffer() const {
  if (m_readPos < m_read.size()) return true;
  FlushWrites();
  m_read.resize(kBufSize);
  m_readPos = 0;
  UINT n = const_cast<CStdioFile*>(this)->CFile::Read(m_read.data(), (UINT)kBufSize);
  m_read.resize(n);
  return n > 0;
}

int CStdioFile::GetByte() {
  if (!FillBuffer()) return -1;
  unsigned char c = (unsigned char)m_read[m_readPos++];
  // text mode: CRLF and a lone CR both end a line, as a lone LF does
  if (m_bText && c == '\r') {
    // Refilling here joins a CRLF even when the pair is split across two buffers.
    if (FillBuffer() && m_read[m_readPos] == '\n') ++m_readPos;
    return '\n';
  }
  return c;
}

BOOL CStdioFile::ReadString(CString& rString) {
  CheckOpen();
  std::string line;
  int c;
  bool any = false;
  while ((c = GetByte()) >= 0) {
    any = true;
    if (c == '\n') break;
    line += (char)c;
  }
  rString = CString(std::move(line));
  // An empty line gives TRUE with an empty string; only the end of the file gives FALSE.
  return any;
}

LPTSTR CStdioFile::ReadString(LPTSTR lpsz, UINT nMax) {
  CheckOpen();
  if (lpsz == nullptr || nMax == 0) AfxThrowInvalidArgException();
  UINT n = 0;
  while (n + 1 < nMax) {
    int c = GetByte();
    if (c < 0) break;
    lpsz[n++] = (char)c;
    if (c == '\n') break;
  }
  lpsz[n] = '\0';
  // The line feed is kept, unlike in the CString overload. With nMax 4, "abcdef" yields "abc";
  // with nMax 1 there is room for the terminator only, so the result is an empty string, not null.
  return n == 0 && nMax > 1 ? nullptr : lpsz;
}

void CStdioFile::WriteString(LPCTSTR lpsz) {
  if (lpsz == nullptr) AfxThrowInvalidArgException();
  Write(lpsz, (UINT)std::strlen(lpsz));
}

UINT CStdioFile::Read(void* lpBuf, UINT nCount) {
  CheckOpen();
  if (nCount == 0) return 0;
  if (lpBuf == nullptr) AfxThrowInvalidArgException();
  char* p = static_cast<char*>(lpBuf);
  UINT n = 0;
  while (n < nCount) {
    int c = GetByte();
    if (c < 0) break;
    p[n++] = (char)c;
  }
  return n;
}

void CStdioFile::Write(const void* lpBuf, UINT nCount) {
  CheckOpen();
  if (nCount == 0) return;
  if (lpBuf == nullptr) AfxThrowInvalidArgException();
  DropReadAhead();
  const char* p = static_cast<const char*>(lpBuf);
  for (UINT i = 0; i < nCount; ++i) {
    if (m_bText && p[i] == '\n') m_write += '\r';
    m_write += p[i];
  }
  if (m_write.size() >= kBufSize) FlushWrites();
}

ULONGLONG CStdioFile::GetPosition() const {
  // With the base at 500 and 400 bytes unread this gives 100; with 20 bytes pending instead, 520.
  return CFile::GetPosition() - (m_read.size() - m_readPos) + m_write.size();
}

ULONGLONG CStdioFile::Seek(LONGLONG lOff, UINT nFrom) {
  CheckOpen();
  FlushWrites();
  // Makes the offset relative to the caller's position: at base 500 with 400 unread, an offset of
  // 10 becomes -390 and lands on 110.
  if (nFrom == current) lOff -= (LONGLONG)(m_read.size() - m_readPos);
  m_read.clear();
  m_readPos = 0;
  return CFile::Seek(lOff, nFrom);
}

void CStdioFile::SetLength(ULONGLONG dwNewLen) {
  CheckOpen();
  FlushWrites();
  DropReadAhead();
  CFile::SetLength(dwNewLen);
}

ULONGLONG CStdioFile::GetLength() const {
  CheckOpen();
  // Pending output has to reach the file to be counted.
  FlushWrites();
  return CFile::GetLength();
}

void CStdioFile::Flush() {
  FlushWrites();
  CFile::Flush();
}

void CStdioFile::Close() {
  if (!IsOpen()) return;
  try {
    FlushWrites();
  } catch (CException*) {
    // After a failed flush the file is still released, and then the caller gets the exception.
    Abort();
    throw;
  }
  m_read.clear();
  m_readPos = 0;
  CFile::Close();
}

void CStdioFile::Abort() {
  m_read.clear();
  m_readPos = 0;
  m_write.clear();
  CFile::Abort();
}
