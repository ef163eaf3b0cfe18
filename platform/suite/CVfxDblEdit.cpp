/*
 * Shows a double with a limited number of decimals and reads it back with the same rounding.
 * ReadValue parses into m_dValue and checks the range; only StoreValue writes the bound variable.
 */
#include "suite/CVfxDblEdit.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "win32/Mbcs.h"

IMPLEMENT_DYNAMIC(CVfxDblEdit, CVfxEdit)

namespace {

// Rounded to n decimals where the double can hold that many; a value too large keeps its own.
double RoundTo(double v, int n) {
  // With n = 2, 12.346 is scaled to 1234.6, rounded to 1235 and divided back to 12.35.
  double scale = std::pow(10.0, n);
  double s = v * scale;
  // From 2^53 on a double has no fraction left to round, so the value is returned as it is.
  if (!std::isfinite(s) || std::fabs(s) >= 9007199254740992.0) return v;
  return std::round(s) / scale;
}

}  // namespace

void CVfxDblEdit::Bind(double* pValue, double dMin, double dMax, int nDecimals) {
  m_pValue = pValue;
  SetRange(dMin, dMax);
  SetDecimals(nDecimals);
  if (pValue) m_dValue = *pValue;
}

void CVfxDblEdit::SetRange(double dMin, double dMax) {
  m_dMin = dMin < dMax ? dMin : dMax;
  m_dMax = dMin < dMax ? dMax : dMin;
}

void CVfxDblEdit::SetDecimals(int nDecimals) { m_nDecimals = nDecimals < 0 ? 0 : nDecimals > 15 ? 15 : nDecimals; }

void CVfxDblEdit::SetValue(double dValue) {
  m_dValue = dValue;
  if (GetSafeHwnd()) SetWindowText(GetValueText(dValue));
}

CString CVfxDblEdit::GetValueText(double dValue) const {
  CString s;
  s.Format("%.*f", m_nDecimals, RoundTo(dValue, m_nDecimals));
  // Zeros are cut only behind a decimal point: "3.00" becomes "3", while "100" keeps its zeros.
  if (s.Find('.') >= 0) {
    s.TrimRight('0');
    s.TrimRight('.');
  }
  // With two decimals, -0.001 formats as "-0.00" and is trimmed to "-0".
  if (s == "-0") s = "0";
  return s;
}

BOOL CVfxDblEdit::SetValueText(LPCTSTR lpszText) {
  CString t(lpszText ? lpszText : "");
  t.Trim();
  if (t.IsEmpty()) return FALSE;
  errno = 0;
  char* end = nullptr;
  double v = std::strtod(t, &end);
  // strtod also accepts "inf" and "nan", which the finite test refuses.
  if (*end || errno == ERANGE || !std::isfinite(v)) return FALSE;
  m_dValue = RoundTo(v, m_nDecimals);
  return TRUE;
}

void CVfxDblEdit::ShowValue() { SetValue(m_pValue ? *m_pValue : m_dValue); }

BOOL CVfxDblEdit::ReadValue(CString* pMessage) {
  // The range is checked after rounding: with two decimals and a maximum of 1, "1.004" is accepted
  // as 1.
  if (!SetValueText(svy::VfxEditText(this)) || !(m_dValue >= m_dMin && m_dValue <= m_dMax)) {
    if (pMessage)
      pMessage->Format(SJIS("%s から %s までの数値を入力してください。"), (LPCTSTR)GetValueText(m_dMin),
                       (LPCTSTR)GetValueText(m_dMax));
    return FALSE;
  }
  return TRUE;
}

void CVfxDblEdit::StoreValue() {
  if (m_pValue) *m_pValue = m_dValue;
}
