/*
 * Turns an unsigned 32-bit value into decimal text and back. ReadValue parses into m_dwValue and
 * checks the range; StoreValue alone writes the bound variable, so a refused text never reaches
 * it.
 */
#include "suite/CVfxDWordEdit.h"

#include <cerrno>
#include <cstdlib>

#include "win32/Mbcs.h"

IMPLEMENT_DYNAMIC(CVfxDWordEdit, CVfxEdit)

void CVfxDWordEdit::Bind(DWORD* pValue, DWORD dwMin, DWORD dwMax) {
  m_pValue = pValue;
  SetRange(dwMin, dwMax);
  if (pValue) m_dwValue = *pValue;
}

void CVfxDWordEdit::SetRange(DWORD dwMin, DWORD dwMax) {
  // Bounds given in reverse are swapped: 10 and 1 become 1 to 10.
  m_dwMin = dwMin < dwMax ? dwMin : dwMax;
  m_dwMax = dwMin < dwMax ? dwMax : dwMin;
}

void CVfxDWordEdit::SetValue(DWORD dwValue) {
  m_dwValue = dwValue;
  if (GetSafeHwnd()) SetWindowText(GetValueText(dwValue));
}

CString CVfxDWordEdit::GetValueText(DWORD dwValue) const {
  CString s;
  s.Format("%lu", (unsigned long)dwValue);
  return s;
}

BOOL CVfxDWordEdit::SetValueText(LPCTSTR lpszText) {
  CString t(lpszText ? lpszText : "");
  t.Trim();
  m_bOverflow = FALSE;
  // strtoull would accept a sign and wrap a negative number, so signs are refused first.
  if (t.IsEmpty() || t[0] == '-' || t[0] == '+') return FALSE;
  errno = 0;
  char* end = nullptr;
  unsigned long long v = std::strtoull(t, &end, 10);
  // Anything left after the digits, as in "12a", refuses the whole text.
  if (*end) return FALSE;
  if (errno == ERANGE || v > 0xFFFFFFFFull) {
    m_bOverflow = TRUE;
    return FALSE;
  }
  m_dwValue = (DWORD)v;
  return TRUE;
}

void CVfxDWordEdit::ShowValue() { SetValue(m_pValue ? *m_pValue : m_dwValue); }

BOOL CVfxDWordEdit::ReadValue(CString* pMessage) {
  // A whole number outside the range is refused too, but stays in m_dwValue.
  if (!SetValueText(svy::VfxEditText(this)) || m_dwValue < m_dwMin || m_dwValue > m_dwMax) {
    if (pMessage)
      pMessage->Format(SJIS("%lu から %lu までの整数を入力してください。"), (unsigned long)m_dwMin,
                       (unsigned long)m_dwMax);
    return FALSE;
  }
  return TRUE;
}

void CVfxDWordEdit::StoreValue() {
  if (m_pValue) *m_pValue = m_dwValue;
}
