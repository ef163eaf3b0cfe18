// A failed OLE call, as the class library reports it: the failure code travels in
// an exception made with new; the catcher calls Delete.
#pragma once
#include "mfc/CException.h"
#include "ole/OleBase.h"

class COleException : public CException {
  DECLARE_DYNAMIC(COleException)
 public:
  explicit COleException(SCODE sc = E_FAIL) : m_sc(sc) {}
  // The failure code of any of the library's exceptions.
  static SCODE PASCAL Process(const CException* pAnyException);

  SCODE m_sc;

 protected:
  CString Message() const override;
};

[[noreturn]] void AfxThrowOleException(SCODE sc);
