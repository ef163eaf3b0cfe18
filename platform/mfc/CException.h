// Exceptions of the class library. They are thrown as pointers made with new
// (`throw new CFileException(...)`); the catcher calls Delete when it is done.
#pragma once
#include "mfc/CObject.h"
#include "mfc/CString.h"

class CException : public CObject {
  DECLARE_DYNAMIC(CException)
 public:
  explicit CException(BOOL bAutoDelete = TRUE) : m_bAutoDelete(bAutoDelete) {}
  ~CException() override = default;

  // Frees an exception made with new; one that is not auto-deleted stays.
  void Delete();
  // Copies the message into the buffer (cut to nMaxError - 1 bytes at a character
  // boundary); FALSE when the exception has no message.
  virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const;
  // The message as a string; empty when there is none.
  CString GetErrorMessage() const;

 protected:
  // The exception's message in CP932, empty when it has none.
  virtual CString Message() const { return CString(); }
  // Shared by the exceptions that fill a caller's buffer.
  static BOOL CopyMessage(const CString& msg, LPTSTR lpszError, UINT nMaxError);

 public:
  BOOL m_bAutoDelete;
};

class CMemoryException : public CException {
  DECLARE_DYNAMIC(CMemoryException)
 public:
  CMemoryException() = default;

 protected:
  CString Message() const override;
};

class CInvalidArgException : public CException {
  DECLARE_DYNAMIC(CInvalidArgException)
 public:
  CInvalidArgException() = default;

 protected:
  CString Message() const override;
};

class CNotSupportedException : public CException {
  DECLARE_DYNAMIC(CNotSupportedException)
 public:
  CNotSupportedException() = default;

 protected:
  CString Message() const override;
};

[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowInvalidArgException();
[[noreturn]] void AfxThrowNotSupportedException();

// The class library's argument checks: a failed one throws CInvalidArgException.
#define ENSURE_ARG(cond)                        \
  do {                                          \
    if (!(cond)) AfxThrowInvalidArgException(); \
  } while (0)
#define ENSURE(cond) ENSURE_ARG(cond)
