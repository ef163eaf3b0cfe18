// The class library's file over an OLE stream, so that archives read and write
// streams. A stream handed in by Attach (or the constructor) stays the caller's: it
// is never released here, only let go. One opened or created here is released by
// Close. Stream failures throw CFileException*, as file failures do.
#pragma once
#include "mfc/CFile.h"
#include "ole/Storage.h"

class COleStreamFile : public CFile {
  DECLARE_DYNAMIC(COleStreamFile)
 public:
  explicit COleStreamFile(LPSTREAM lpStream = nullptr);
  ~COleStreamFile() override;

  void Attach(LPSTREAM lpStream);
  // Lets go of the stream without releasing it and returns it.
  LPSTREAM Detach();
  IStream* GetStream() const { return m_lpStream; }

  // The element names are code page 932; the flags are the file's (which are the
  // storage's: read/write, sharing, create). A stream inside a file is always
  // opened exclusively.
  BOOL OpenStream(LPSTORAGE lpStorage, LPCTSTR lpszStreamName, DWORD nOpenFlags = modeReadWrite | shareExclusive,
                  CFileException* pError = nullptr);
  // With modeNoTruncate an existing stream is opened as it is.
  BOOL CreateStream(LPSTORAGE lpStorage, LPCTSTR lpszStreamName,
                    DWORD nOpenFlags = modeReadWrite | shareExclusive | modeCreate, CFileException* pError = nullptr);

  ULONGLONG GetPosition() const override;
  ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
  void SetLength(ULONGLONG dwNewLen) override;
  ULONGLONG GetLength() const override;
  UINT Read(void* lpBuf, UINT nCount) override;
  void Write(const void* lpBuf, UINT nCount) override;
  void Flush() override;
  void Close() override;
  void Abort() override;

  // The CFileException cause for a storage failure code.
  static int PASCAL CauseFromHresult(HRESULT hr);

 private:
  void CheckStream() const;
  [[noreturn]] void Throw(HRESULT hr) const;
  void Let();
  // Keeps a stream just opened or created, or reports why there is none.
  BOOL Opened(HRESULT hr, IStream* s, CFileException* pError);

  LPSTREAM m_lpStream = nullptr;
  BOOL m_bOwned = FALSE;  // opened or created here, so released here
};
