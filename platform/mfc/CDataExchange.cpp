/*
 * Moves values between a dialog's members and its controls and refuses input that does not parse
 * or lies out of range. CWnd::UpdateData makes a CDataExchange and passes it to DoDataExchange,
 * whose DDX_ and DDV_ calls read the direction from m_bSaveAndValidate. PrepareCtrl and
 * PrepareEditCtrl record the control in use, and Fail and DDV_MaxChars act on that record, so a
 * DDV_ call must directly follow the DDX_ call for its value. A refused value leaves
 * DoDataExchange as a CUserException, which UpdateData turns into FALSE.
 */
#include "mfc/CDataExchange.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "mfc/CException.h"
#include "mfc/CUserException.h"
#include "win32/Controls.h"

namespace svy {
const char* const kPromptParseInt = SJIS("整数を入力してください。");
const char* const kPromptParseUInt = SJIS("正の整数を入力してください。");
const char* const kPromptParseReal = SJIS("数値を入力してください。");
const char* const kPromptParseByte = SJIS("0 から 255 までの整数を入力してください。");
const char* const kPromptParseIntRange = SJIS("%1 から %2 までの整数を入力してください。");
const char* const kPromptParseRealRange = SJIS("%1 から %2 までの数値を入力してください。");
const char* const kPromptParseStringSize = SJIS("%1 文字以内で入力してください。");
const char* const kPromptInternalFailure = SJIS("内部アプリケーション エラーが発生しました。");

CString FormatPrompt(const char* prompt, const char* first, const char* second) {
  CString out;
  for (const char* p = prompt; *p;) {
    // A double-byte character is copied as a pair, so its second byte is never examined by itself.
    // The test of p[1] keeps a lead byte at the very end from carrying p past the terminator.
    if (_ismbblead((unsigned char)*p) && p[1]) {
      out.Append(p, 2);
      p += 2;
    } else if (p[0] == '%' && (p[1] == '1' || p[1] == '2')) {
      // A null argument puts in nothing. With "1" and "10", "%1 から %2" becomes "1 から 10"; a %
      // before anything but 1 or 2 is copied as it stands.
      out += (p[1] == '1' ? first : second) ? (p[1] == '1' ? first : second) : "";
      p += 2;
    } else {
      out += *p++;
    }
  }
  return out;
}
}  // namespace svy

namespace {

CString TextOf(HWND h) {
  int n = ::GetWindowTextLength(h);
  // One byte more than the length, because GetWindowText also writes a terminator.
  std::string buf(n + 1, '\0');
  ::GetWindowText(h, buf.data(), n + 1);
  // Going through c_str() ends the text at the terminator; the reported length may be larger than
  // the text really copied.
  return CString(buf.c_str());
}

// Shows the message before Fail moves the focus and throws. As it never returns, callers can use
// the scanned number right after the check.
[[noreturn]] void FailWith(CDataExchange* pDX, const CString& prompt) {
  AfxMessageBox(prompt, MB_ICONEXCLAMATION);
  pDX->Fail();
}

// The class library's number reading: blanks around, digits, nothing else. A number too
// large for its type is refused rather than cut to the largest one.
bool ScanSigned(const char* s, long long lo, long long hi, long long* out) {
  while (*s == ' ' || *s == '\t') ++s;
  // Kept so that a result of 0 can be told from text that merely yields 0.
  char first = *s;
  char* end = nullptr;
  // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would refuse
  // a good number.
  errno = 0;
  long long v = std::strtoll(s, &end, 10);
  // No digits leaves end at s. A zero must begin with the digit 0: "0" and "007" pass, "-0" and
  // "+0" do not.
  if (end == s || (v == 0 && first != '0')) return false;
  // strtoll cuts an overflowing number to its limit, so only ERANGE reveals it. The bounds do the
  // rest: 40000 is refused for a short, whose hi is 32767.
  if (errno == ERANGE || v < lo || v > hi) return false;
  while (*end == ' ' || *end == '\t') ++end;
  // Blanks may follow the digits, nothing else: "12 " passes and "12a" fails. On failure *out
  // stays unwritten.
  if (*end) return false;
  *out = v;
  return true;
}
bool ScanUnsigned(const char* s, unsigned long long hi, unsigned long long* out) {
  while (*s == ' ' || *s == '\t') ++s;
  // strtoull accepts a minus sign and wraps the result round, so "-18446744073709551615" would
  // come out as 1.
  if (*s == '-') return false;
  char first = *s;
  char* end = nullptr;
  errno = 0;
  unsigned long long v = std::strtoull(s, &end, 10);
  if (end == s || (v == 0 && first != '0')) return false;
  if (errno == ERANGE || v > hi) return false;
  while (*end == ' ' || *end == '\t') ++end;
  if (*end) return false;
  *out = v;
  return true;
}
// A number that is not finite (inf, nan) is no number a user meant.
bool ScanReal(const char* s, double* out) {
  while (*s == ' ' || *s == '\t') ++s;
  char first = *s;
  char* end = nullptr;
  double d = std::strtod(s, &end);
  // An overflow gives infinity and fails the isfinite test, so errno is not needed. "0.5" and ".5"
  // pass, but a zero has to start with 0: "0.0" passes, ".0" and "-0.0" are refused.
  if (end == s || (d == 0.0 && first != '0') || !std::isfinite(d)) return false;
  while (*end == ' ' || *end == '\t') ++end;
  if (*end) return false;
  *out = d;
  return true;
}

// The type of the member sets the accepted range through numeric_limits. The member is assigned
// only after the scan succeeds, so refused input leaves its old value.
template <class T>
void TextSigned(CDataExchange* pDX, int nIDC, T& value, const char* prompt) {
  HWND h = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    long long v;
    if (!ScanSigned(TextOf(h), std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), &v)) FailWith(pDX, prompt);
    value = (T)v;
  } else {
    char buf[32];
    // Widening to long long lets one format serve int, long and short.
    std::snprintf(buf, sizeof buf, "%lld", (long long)value);
    AfxSetWindowText(h, buf);
  }
}

// The unsigned twin of TextSigned; the lower bound of 0 comes from ScanUnsigned refusing a minus
// sign.
template <class T>
void TextUnsigned(CDataExchange* pDX, int nIDC, T& value, const char* prompt) {
  HWND h = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    unsigned long long v;
    if (!ScanUnsigned(TextOf(h), std::numeric_limits<T>::max(), &v)) FailWith(pDX, prompt);
    value = (T)v;
  } else {
    char buf[32];
    // The cast also makes a BYTE print as a number: 65 shows "65", not the letter A.
    std::snprintf(buf, sizeof buf, "%llu", (unsigned long long)value);
    AfxSetWindowText(h, buf);
  }
}

template <class T>
void TextReal(CDataExchange* pDX, int nIDC, T& value, int digits) {
  HWND h = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    double d;
    // Text such as "1e39" is a valid double but exceeds the largest float, and casting it would be
    // undefined; the magnitude test refuses it first.
    if (!ScanReal(TextOf(h), &d) || std::fabs(d) > (double)std::numeric_limits<T>::max())
      FailWith(pDX, svy::kPromptParseReal);
    value = (T)d;
  } else {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*g", digits, (double)value);
    AfxSetWindowText(h, buf);
  }
}

// lo and hi go through snprintf's variable arguments, so fmt must match T after promotion. The
// short and BYTE checks therefore pass int and unsigned values.
template <class T>
void FailRange(CDataExchange* pDX, T lo, T hi, const char* fmt, const char* prompt) {
  char a[64], b[64];
  std::snprintf(a, sizeof a, fmt, lo);
  std::snprintf(b, sizeof b, fmt, hi);
  FailWith(pDX, svy::FormatPrompt(prompt, a, b));
}

}  // namespace

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

HWND CDataExchange::PrepareCtrl(int nIDC) {
  HWND h = ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC);
  if (!h) AfxThrowNotSupportedException();  // no control of that id: a fault of the dialog itself
  m_idLastControl = (UINT)nIDC;
  // Cleared for each control, so that an earlier edit control's flag does not stick to a check box
  // or list.
  m_bEditLastControl = FALSE;
  return h;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC) {
  HWND h = PrepareCtrl(nIDC);
  // Must come after PrepareCtrl, which clears the flag.
  m_bEditLastControl = TRUE;
  return h;
}

void CDataExchange::Fail() {
  // The focus moves only while saving, and only if some control has been prepared; an id of 0
  // means none has.
  if (m_bSaveAndValidate && m_idLastControl != 0) {
    HWND h = ::GetDlgItem(m_pDlgWnd->m_hWnd, (int)m_idLastControl);
    if (h) {
      ::SetFocus(h);
      // The range 0 to -1 selects the whole text, so the user's next typing replaces it.
      if (m_bEditLastControl) ::SendMessage(h, EM_SETSEL, 0, -1);
    }
  }
  // The throw skips the remaining exchange calls; members saved before this point keep their new
  // values.
  AfxThrowUserException();
}

// Text needs no parsing, so nothing is refused here; a length limit is left to DDV_MaxChars.
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
  HWND h = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) value = TextOf(h);
  else AfxSetWindowText(h, value);
}
void DDX_Text(CDataExchange* pDX, int nIDC, int& value) { TextSigned(pDX, nIDC, value, svy::kPromptParseInt); }
void DDX_Text(CDataExchange* pDX, int nIDC, long& value) { TextSigned(pDX, nIDC, value, svy::kPromptParseInt); }
void DDX_Text(CDataExchange* pDX, int nIDC, short& value) { TextSigned(pDX, nIDC, value, svy::kPromptParseInt); }
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) { TextUnsigned(pDX, nIDC, value, svy::kPromptParseUInt); }
// The BYTE type gives the limits 0 to 255 that the prompt names; "256" is refused.
void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value) { TextUnsigned(pDX, nIDC, value, svy::kPromptParseByte); }
void DDX_Text(CDataExchange* pDX, int nIDC, double& value) { TextReal(pDX, nIDC, value, DBL_DIG); }
void DDX_Text(CDataExchange* pDX, int nIDC, float& value) { TextReal(pDX, nIDC, value, FLT_DIG); }

void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
  HWND h = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    value = (int)::SendMessage(h, BM_GETCHECK, 0, 0);
  } else {
    // value is a reference, so the caller's member is changed to 0 as well.
    if (value < 0 || value > 2) value = 0;  // not a check state: shown unchecked, as the class library does
    ::SendMessage(h, BM_SETCHECK, (WPARAM)value, 0);
  }
}

// nIDC is the first button of a group and value the zero-based position of the checked one. Of
// three buttons with the second checked, saving gives 1; with none checked it gives -1. Filling
// with -1 unchecks them all.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
  HWND h = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) value = -1;
  int i = 0;
  do {
    // Other controls inside the group, such as a label, are passed over without using up an index.
    if (::SendMessage(h, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) {
      if (pDX->m_bSaveAndValidate) {
        // The first checked button wins, even if a later one is checked too.
        if (::SendMessage(h, BM_GETCHECK, 0, 0) != 0 && value == -1) value = i;
      } else {
        ::SendMessage(h, BM_SETCHECK, i == value ? BST_CHECKED : BST_UNCHECKED, 0);
      }
      ++i;
    }
    // Follows the sibling order until a control with WS_GROUP starts the next group. The test
    // comes at the end of the loop because the first button normally carries WS_GROUP itself.
    h = ::GetWindow(h, GW_HWNDNEXT);
  } while (h && !(::GetWindowLong(h, GWL_STYLE) & WS_GROUP));
}

// An index of -1 means no selection in both directions: CB_GETCURSEL returns it as CB_ERR, and
// CB_SETCURSEL clears the selection for it.
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
  HWND h = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) index = (int)::SendMessage(h, CB_GETCURSEL, 0, 0);
  else ::SendMessage(h, CB_SETCURSEL, (WPARAM)index, 0);
}

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value) {
  HWND h = pDX->PrepareCtrl(nIDC);
  // CBS_DROPDOWNLIST is 3, which includes the bits of CBS_SIMPLE (1) and CBS_DROPDOWN (2), so the
  // whole value is compared. The other two styles have an edit field, and the flag lets
  // DDV_MaxChars limit it.
  if ((::GetWindowLong(h, GWL_STYLE) & CBS_DROPDOWNLIST) != CBS_DROPDOWNLIST) pDX->m_bEditLastControl = TRUE;
  if (pDX->m_bSaveAndValidate) {
    value = TextOf(h);
  } else if (::SendMessage(h, CB_SELECTSTRING, (WPARAM)-1, (LPARAM)(LPCTSTR)value) == CB_ERR) {
    // the class library selects the first item that starts with the text, or else just
    // writes the text (which a drop-down list ignores)
    AfxSetWindowText(h, value);
  }
}

// Differs from DDX_CBString when filling: the whole item must match, not just its start, and an
// empty value clears the selection.
void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value) {
  HWND h = pDX->PrepareCtrl(nIDC);
  if ((::GetWindowLong(h, GWL_STYLE) & CBS_DROPDOWNLIST) != CBS_DROPDOWNLIST) pDX->m_bEditLastControl = TRUE;
  if (pDX->m_bSaveAndValidate) {
    value = TextOf(h);
  } else if (!value.IsEmpty()) {
    // Starting at -1 searches the list from its first item.
    int i = (int)::SendMessage(h, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)(LPCTSTR)value);
    if (i < 0) AfxSetWindowText(h, value);
    else ::SendMessage(h, CB_SETCURSEL, (WPARAM)i, 0);
  } else {
    ::SendMessage(h, CB_SETCURSEL, (WPARAM)-1, 0);
  }
}

// As with DDX_CBIndex, -1 stands for no selection.
void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index) {
  HWND h = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) index = (int)::SendMessage(h, LB_GETCURSEL, 0, 0);
  else ::SendMessage(h, LB_SETCURSEL, (WPARAM)index, 0);
}

void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value) {
  HWND h = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    int i = (int)::SendMessage(h, LB_GETCURSEL, 0, 0);
    // LB_ERR is negative: with nothing selected the member becomes empty instead of keeping its
    // old text.
    if (i < 0) {
      value.Empty();
    } else {
      // The length leaves out the terminator, hence n + 1 below.
      int n = (int)::SendMessage(h, LB_GETTEXTLEN, (WPARAM)i, 0);
      std::string buf(n > 0 ? n + 1 : 1, '\0');
      ::SendMessage(h, LB_GETTEXT, (WPARAM)i, (LPARAM)buf.data());
      value = buf.c_str();
    }
  } else {
    ::SendMessage(h, LB_SELECTSTRING, (WPARAM)-1, (LPARAM)(LPCTSTR)value);
  }
}

void DDX_LBStringExact(CDataExchange* pDX, int nIDC, CString& value) {
  HWND h = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    // Reading the selected text is the same for both functions; only the search made when filling
    // differs.
    DDX_LBString(pDX, nIDC, value);
  } else {
    int i = (int)::SendMessage(h, LB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)(LPCTSTR)value);
    // Without an exact match the list keeps its present selection.
    if (i >= 0) ::SendMessage(h, LB_SETCURSEL, (WPARAM)i, 0);
  }
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
  // Later exchanges find the object attached and return, so the control is subclassed once.
  // m_idLastControl then still names the previous control.
  if (rControl.m_hWnd) return;
  HWND h = pDX->PrepareCtrl(nIDC);
  if (!rControl.SubclassWindow(h)) AfxThrowNotSupportedException();
}

// Saving checks the length; filling sets a typing limit on the last prepared control instead,
// provided it has an edit field.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars) {
  if (pDX->m_bSaveAndValidate) {
    if (value.GetLength() > nChars) {
      char n[16];
      std::snprintf(n, sizeof n, "%d", nChars);
      FailWith(pDX, svy::FormatPrompt(svy::kPromptParseStringSize, n));
    }
  } else if (pDX->m_idLastControl && pDX->m_bEditLastControl) {
    // the control itself takes no more than that
    HWND h = ::GetDlgItem(pDX->m_pDlgWnd->m_hWnd, (int)pDX->m_idLastControl);
    if (svy::KindOf(h) == svy::ControlKind::ComboBox) ::SendMessage(h, CB_LIMITTEXT, (WPARAM)nChars, 0);
    else ::SendMessage(h, EM_LIMITTEXT, (WPARAM)nChars, 0);
  }
}

// Both limits are allowed values. Filling is not checked, so a member out of range is still shown.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int lo, int hi) {
  if (pDX->m_bSaveAndValidate && (value < lo || value > hi)) FailRange(pDX, lo, hi, "%d", svy::kPromptParseIntRange);
}
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT lo, UINT hi) {
  if (pDX->m_bSaveAndValidate && (value < lo || value > hi)) FailRange(pDX, lo, hi, "%u", svy::kPromptParseIntRange);
}
void DDV_MinMaxLong(CDataExchange* pDX, long value, long lo, long hi) {
  if (pDX->m_bSaveAndValidate && (value < lo || value > hi)) FailRange(pDX, lo, hi, "%ld", svy::kPromptParseIntRange);
}
void DDV_MinMaxShort(CDataExchange* pDX, short value, short lo, short hi) {
  if (pDX->m_bSaveAndValidate && (value < lo || value > hi))
    FailRange(pDX, (int)lo, (int)hi, "%d", svy::kPromptParseIntRange);
}
void DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE lo, BYTE hi) {
  if (pDX->m_bSaveAndValidate && (value < lo || value > hi))
    FailRange(pDX, (unsigned)lo, (unsigned)hi, "%u", svy::kPromptParseIntRange);
}
void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double lo, double hi) {
  // Written as a negated "in range" so that a NaN, for which every comparison is false, is refused
  // too.
  if (pDX->m_bSaveAndValidate && !(value >= lo && value <= hi))
    FailRange(pDX, lo, hi, "%.15g", svy::kPromptParseRealRange);
}
void DDV_MinMaxFloat(CDataExchange* pDX, const float& value, float lo, float hi) {
  if (pDX->m_bSaveAndValidate && !(value >= lo && value <= hi))
    FailRange(pDX, (double)lo, (double)hi, "%.6g", svy::kPromptParseRealRange);
}

// Runs one exchange in the given direction; TRUE means that DoDataExchange came to its end without
// an exception.
BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
  CDataExchange dx(this, bSaveAndValidate);
  HWND old = svy::SetNotifyLockout(m_hWnd);  // the filling of controls is no user's change
  BOOL ok = FALSE;
  try {
    DoDataExchange(&dx);
    ok = TRUE;
  } catch (CUserException* e) {
    e->Delete();  // the check has told the user already
  } catch (CException* e) {
    CString msg = e->GetErrorMessage();
    // An exception without text of its own gets the general prompt, so the user does not see an
    // empty box.
    AfxMessageBox(msg.IsEmpty() ? CString(svy::kPromptInternalFailure) : msg, MB_ICONEXCLAMATION);
    e->Delete();
  }
  // Puts back the previous lockout window rather than none, so an exchange nested in another
  // leaves the outer one's lockout in force.
  svy::SetNotifyLockout(old);
  return ok;
}
