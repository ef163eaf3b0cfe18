/*
 * Turns an empty field into the no-value constant and back, and records user changes in m_bTyped.
 * Code here only sets that flag; clearing it is up to the class's user.
 */
#include "frame/CVZEdit.h"

#include "zadb/SvyZaDbDef.h"

IMPLEMENT_DYNAMIC(CVZEdit, CVfxDblEdit)

BEGIN_MESSAGE_MAP(CVZEdit, CVfxDblEdit)
ON_WM_CHAR()
ON_CONTROL_REFLECT_EX(EN_CHANGE, &CVZEdit::OnChangeReflect)
END_MESSAGE_MAP()

CString CVZEdit::GetValueText(double dValue) const {
  if (dValue == SVYZA_NOVAL) return CString();
  return CVfxDblEdit::GetValueText(dValue);
}

BOOL CVZEdit::SetValueText(LPCTSTR lpszText) {
  CString t(lpszText ? lpszText : "");
  t.Trim();
  // Tested after trimming, so a field of blanks also means no value.
  if (t.IsEmpty()) {
    m_dValue = SVYZA_NOVAL;
    return TRUE;
  }
  return CVfxDblEdit::SetValueText(t);
}

void CVZEdit::ShowValue() {
  m_bShowing = TRUE;
  CVfxDblEdit::ShowValue();
  m_bShowing = FALSE;
}

void CVZEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  m_bTyped = TRUE;
  CVfxDblEdit::OnChar(nChar, nRepCnt, nFlags);
}

BOOL CVZEdit::OnChangeReflect() {
  // Changes made while ShowValue runs are the program's own and do not count.
  if (!m_bShowing) m_bTyped = TRUE;
  return FALSE;  // the dialog hears of it too
}
