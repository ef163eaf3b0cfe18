// A file on disk opened by its module path. Errors throw CFileException*, except Open,
// which returns FALSE and fills the caller's exception. A file created for writing
// (modeCreate without modeNoTruncate) is written to a temporary file in the same folder
// and renamed over the target on Close, so that a failed or abandoned save leaves the
// old file byte for byte.
#pragma once
#include <string>

#include "mfc/CFileException.h"
#include "mfc/CObject.h"
#include "mfc/CString.h"
#include "mfc/CTime.h"

struct CFileStatus {
  CTime m_ctime;
  CTime m_mtime;
  CTime m_atime;
  ULONGLONG m_size = 0;
  BYTE m_attribute = 0;
  char m_szFullName[MAX_PATH] = {};
};

class CFile : public CObject {
  DECLARE_DYNAMIC(CFile)
 public:
  enum OpenFlags : UINT {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareCompat = 0x0000,
    shareExclusive = 0x0010,
    shareDenyWrite = 0x0020,
    shareDenyRead = 0x0030,
    shareDenyNone = 0x0040,
    modeNoInherit = 0x0080,
    modeCreate = 0x1000,
    modeNoTruncate = 0x2000,
    typeText = 0x4000,
    typeBinary = 0x8000,
    osNoBuffer = 0x10000,
    osWriteThrough = 0x20000,
    osRandomAccess = 0x40000,
    osSequentialScan = 0x80000,
  };
  enum Attribute : BYTE {
    normal = 0x00,
    readOnly = 0x01,
    hidden = 0x02,
    system = 0x04,
    volume = 0x08,
    directory = 0x10,
    archive = 0x20
  };
  enum SeekPosition : UINT { begin = 0x0, current = 0x1, end = 0x2 };

  static const HANDLE hFileNull;

  CFile();
  // Opens the file or throws CFileException*.
  CFile(LPCTSTR lpszFileName, UINT nOpenFlags);
  // A file still open is closed (its new content kept), unless the destructor runs
  // while an exception unwinds the stack: then it is abandoned as by Abort.
  ~CFile() override;

  virtual BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr);

  virtual ULONGLONG GetPosition() const;
  virtual ULONGLONG Seek(LONGLONG lOff, UINT nFrom);
  void SeekToBegin() { Seek(0, begin); }
  ULONGLONG SeekToEnd() { return Seek(0, end); }
  virtual void SetLength(ULONGLONG dwNewLen);
  virtual ULONGLONG GetLength() const;

  // Returns the bytes read, fewer than asked only at the end of the file.
  virtual UINT Read(void* lpBuf, UINT nCount);
  virtual void Write(const void* lpBuf, UINT nCount);
  virtual void Flush();
  // Closes the file; a file created for writing replaces its target now.
  virtual void Close();
  // Closes without throwing; a file created for writing is discarded, the target untouched.
  virtual void Abort();

  virtual CString GetFileName() const;
  virtual CString GetFileTitle() const;
  virtual CString GetFilePath() const { return m_strFileName; }
  virtual void SetFilePath(LPCTSTR lpszNewName) { m_strFileName = lpszNewName; }

  BOOL GetStatus(CFileStatus& rStatus) const;
  static BOOL PASCAL GetStatus(LPCTSTR lpszFileName, CFileStatus& rStatus);
  // Fails when the new name already exists, as on Windows.
  static void PASCAL Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName);
  static void PASCAL Remove(LPCTSTR lpszFileName);

  BOOL IsOpen() const { return m_fd >= 0; }

  HANDLE m_hFile;

 protected:
  [[noreturn]] void ThrowErrno(int err) const;
  void CheckOpen() const;
  // True while an exception thrown since Open unwinds the stack.
  bool IsUnwinding() const;

  CString m_strFileName;

 private:
  void Discard();

  int m_fd = -1;
  std::string m_osPath;      // the target, as the operating system names it
  std::string m_osTempPath;  // the temporary file being written, when replacing the target
  bool m_bWriteFailed = false;
  int m_nUncaughtAtOpen = 0;
};
