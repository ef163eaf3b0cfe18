/*
 * Turns exceptions into failure codes and failure codes into exceptions, with a Japanese message
 * showing the code in hexadecimal.
 */
#include "ole/COleException.h"

IMPLEMENT_DYNAMIC(COleException, CException)

SCODE PASCAL COleException::Process(const CException* pAnyException) {
  if (!pAnyException) return S_OK;
  // An OLE exception already carries its code; other kinds are mapped by class, and an unknown
  // class gives E_UNEXPECTED.
  if (auto* ole = dynamic_cast<const COleException*>(pAnyException)) return ole->m_sc;
  if (dynamic_cast<const CMemoryException*>(pAnyException)) return E_OUTOFMEMORY;
  if (dynamic_cast<const CNotSupportedException*>(pAnyException)) return E_NOTIMPL;
  if (dynamic_cast<const CInvalidArgException*>(pAnyException)) return E_INVALIDARG;
  return E_UNEXPECTED;
}

CString COleException::Message() const {
  CString msg;
  msg.Format(SJIS("OLE の処理でエラーが発生しました (0x%08X)。"), (unsigned)m_sc);
  return msg;
}

void AfxThrowOleException(SCODE sc) { throw new COleException(sc); }
