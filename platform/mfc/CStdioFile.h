// A buffered file read and written as text. In text mode (the default) a line feed is
// written as CR LF and a CR LF pair reads as one line feed; with typeBinary the bytes
// pass unchanged.
#pragma once
#include <string>

#include "mfc/CFile.h"

class CStdioFile : public CFile {
  DECLARE_DYNAMIC(CStdioFile)
 public:
  CStdioFile() = default;
  CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags);
  ~CStdioFile() override;

  BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;

  // The next line without its line end; FALSE at the end of the file.
  virtual BOOL ReadString(CString& rString);
  // As fgets: at most nMax - 1 bytes, up to and including the line feed; null at the end.
  virtual LPTSTR ReadString(LPTSTR lpsz, UINT nMax);
  virtual void WriteString(LPCTSTR lpsz);

  ULONGLONG GetPosition() const override;
  ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
  void SetLength(ULONGLONG dwNewLen) override;
  ULONGLONG GetLength() const override;
  UINT Read(void* lpBuf, UINT nCount) override;
  void Write(const void* lpBuf, UINT nCount) override;
  void Flush() override;
  void Close() override;
  void Abort() override;

 private:
  static constexpr size_t kBufSize = 4096;
  bool FillBuffer() const;
  int GetByte();  // -1 at the end; CR LF comes back as one line feed in text mode
  void FlushWrites() const;
  void DropReadAhead() const;

  bool m_bText = true;
  mutable std::string m_read;  // bytes read ahead from the file, not yet consumed
  mutable size_t m_readPos = 0;
  mutable std::string m_write;  // bytes to write, already translated
};
