/*
 * Applies the digit limit when an edit is attached and reads edit texts trimmed, giving an empty
 * text without a window.
 */
#include "suite/CVfxEdit.h"

IMPLEMENT_DYNAMIC(CVfxEdit, CEdit)

void CVfxEdit::PreSubclassWindow() {
  CEdit::PreSubclassWindow();
  if (m_nDigits > 0) SetLimitText((UINT)m_nDigits);
}

CString svy::VfxEditText(const CWnd* pEdit) {
  CString s;
  if (pEdit && pEdit->GetSafeHwnd()) pEdit->GetWindowText(s);
  s.Trim();
  return s;
}
