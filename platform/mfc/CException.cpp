/*
 * Gives the exceptions their texts and copies them out. Both GetErrorMessage forms go through the
 * virtual Message, so a derived class supplies only its text. The Afx functions throw with new,
 * which is what Delete relies on.
 */
#include "mfc/CException.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CMemoryException, CException)
IMPLEMENT_DYNAMIC(CInvalidArgException, CException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CException)

void CException::Delete() {
  if (m_bAutoDelete) delete this;
}

BOOL CException::CopyMessage(const CString& msg, LPTSTR lpszError, UINT nMaxError) {
  if (lpszError == nullptr || nMaxError == 0) return FALSE;
  // Emptied first, so that a missing message still leaves a terminated string.
  lpszError[0] = '\0';
  if (msg.IsEmpty()) return FALSE;
  // Cut at a character boundary so that no lead byte is left without its trail byte.
  const char* s = msg.GetString();
  size_t n = 0, len = (size_t)msg.GetLength();
  while (n < len) {
    size_t step = (_ismbblead((unsigned char)s[n]) && n + 1 < len) ? 2 : 1;
    // One byte is kept for the terminator. With two double-byte characters and nMaxError 4, the
    // first fits in the 3 bytes left, the second would need 4, so 2 bytes are copied.
    if (n + step > (size_t)nMaxError - 1) break;
    n += step;
  }
  std::memcpy(lpszError, s, n);
  lpszError[n] = '\0';
  return TRUE;
}

BOOL CException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
  if (pnHelpContext) *pnHelpContext = 0;
  return CopyMessage(Message(), lpszError, nMaxError);
}

CString CException::GetErrorMessage() const { return Message(); }

CString CMemoryException::Message() const { return CString(SJIS("メモリが不足しています。")); }
CString CInvalidArgException::Message() const { return CString(SJIS("無効な引数です。")); }
CString CNotSupportedException::Message() const { return CString(SJIS("この操作はサポートされていません。")); }

void AfxThrowMemoryException() { throw new CMemoryException; }
void AfxThrowInvalidArgException() { throw new CInvalidArgException; }
void AfxThrowNotSupportedException() { throw new CNotSupportedException; }
