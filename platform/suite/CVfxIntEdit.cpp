/*
 * Turns a signed 32-bit value into decimal text and back. ReadValue parses into m_nValue and
 * checks the range, and StoreValue then copies it to the bound variable, if there is one.
 */
#include "suite/CVfxIntEdit.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "win32/Mbcs.h"

IMPLEMENT_DYNAMIC(CVfxIntEdit, CVfxEdit)

void CVfxIntEdit::Bind(int* pValue, int nMin, int nMax) {
  m_pValue = pValue;
  SetRange(nMin, nMax);
  if (pValue) m_nValue = *pValue;
}

void CVfxIntEdit::SetRange(int nMin, int nMax) {
  // Bounds given in reverse are swapped.
  m_nMin = nMin < nMax ? nMin : nMax;
  m_nMax = nMin < nMax ? nMax : nMin;
}

void CVfxIntEdit::SetValue(int nValue) {
  m_nValue = nValue;
  if (GetSafeHwnd()) SetWindowText(GetValueText(nValue));
}

CString CVfxIntEdit::GetValueText(int nValue) const {
  CString s;
  s.Format("%d", nValue);
  return s;
}

BOOL CVfxIntEdit::SetValueText(LPCTSTR lpszText) {
  CString t(lpszText ? lpszText : "");
  t.Trim();
  if (t.IsEmpty()) return FALSE;
  errno = 0;
  char* end = nullptr;
  long long v = std::strtoll(t, &end, 10);
  // Parsing in 64 bits lets 3000000000 be recognized as too large for an int instead of being cut;
  // ERANGE catches numbers beyond 64 bits.
  if (*end || errno == ERANGE || v < INT_MIN || v > INT_MAX) return FALSE;
  m_nValue = (int)v;
  return TRUE;
}

void CVfxIntEdit::ShowValue() { SetValue(m_pValue ? *m_pValue : m_nValue); }

BOOL CVfxIntEdit::ReadValue(CString* pMessage) {
  // A number outside the range is refused but remains in m_nValue.
  if (!SetValueText(svy::VfxEditText(this)) || m_nValue < m_nMin || m_nValue > m_nMax) {
    if (pMessage) pMessage->Format(SJIS("%d から %d までの整数を入力してください。"), m_nMin, m_nMax);
    return FALSE;
  }
  return TRUE;
}

void CVfxIntEdit::StoreValue() {
  if (m_pValue) *m_pValue = m_nValue;
}
