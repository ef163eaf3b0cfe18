// A failed archive operation: truncated data, an unknown class, a wrong schema or tag.
#pragma once
#include "mfc/CException.h"

class CArchiveException : public CException {
  DECLARE_DYNAMIC(CArchiveException)
 public:
  enum { none, genericException, readOnly, endOfFile, writeOnly, badIndex, badClass, badSchema };

  explicit CArchiveException(int cause = none, LPCTSTR lpszArchiveName = nullptr)
      : m_cause(cause), m_strFileName(lpszArchiveName ? lpszArchiveName : "") {}

  int m_cause;
  CString m_strFileName;

 protected:
  CString Message() const override;
};

[[noreturn]] void AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName = nullptr);
