/*
 * Fills a date from the several forms a caller may hold and gives it back as fields or text. Each
 * way in ends by setting both the number and the status, or, on failure, only the status, so an
 * invalid date can still carry its earlier number. The getters and Format go through Parts, which
 * refuses anything not valid. The calendar arithmetic, parsing and text layout are left to the
 * svy::ole functions.
 */
#include "ole/COleDateTime.h"

#include <cmath>
#include <ctime>

using svy::ole::DateParts;

namespace {
// The class library's text for a date that is none.
constexpr const char* kInvalidDateTime = "Invalid DateTime";
// 100-nanosecond ticks from 1601-01-01 to 1970-01-01.
constexpr int64_t kFileTimeEpoch = 116444736000000000LL;
}  // namespace

COleDateTime PASCAL COleDateTime::GetCurrentTime() { return COleDateTime(::time(nullptr)); }

// Overwrites the status whatever it was. A NaN fails both comparisons and so becomes invalid.
void COleDateTime::CheckRange() {
  m_status = m_dt >= svy::ole::kMinDate && m_dt <= svy::ole::kMaxDate ? valid : invalid;
}

const COleDateTime& COleDateTime::operator=(const VARIANT& varSrc) {
  if (varSrc.vt == VT_DATE) {
    m_dt = varSrc.date;
    CheckRange();
    return *this;
  }
  VARIANT tmp;
  VariantInit(&tmp);
  // The conversion goes through a temporary, so varSrc is left as it was. VariantInit has to come
  // first, because VariantChangeType clears its destination.
  if (SUCCEEDED(VariantChangeType(&tmp, &varSrc, 0, VT_DATE))) {
    m_dt = tmp.date;
    CheckRange();
  } else {
    m_status = invalid;
  }
  VariantClear(&tmp);
  return *this;
}

const COleDateTime& COleDateTime::operator=(DATE dtSrc) {
  m_dt = dtSrc;
  CheckRange();
  return *this;
}

const COleDateTime& COleDateTime::operator=(const time_t& timeSrc) {
  DATE dt;
  if (timeSrc >= 0 && svy::ole::LocalTimeToDate((int64_t)timeSrc, dt)) {
    m_dt = dt;
    m_status = valid;
  } else {
    m_status = invalid;
  }
  return *this;
}

const COleDateTime& COleDateTime::operator=(const SYSTEMTIME& st) {
  // SetDateTime checks the fields; wDayOfWeek and wMilliseconds are not used.
  SetDateTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
  return *this;
}

const COleDateTime& COleDateTime::operator=(const FILETIME& ft) {
  // The two halves form one 64-bit tick count; a value with the top bit set turns negative and is
  // refused below.
  int64_t ticks = (int64_t)(((uint64_t)ft.dwHighDateTime << 32) | ft.dwLowDateTime);
  if (ticks < 0) {
    m_status = invalid;
    return *this;
  }
  // whole seconds before the epoch round down, as the ticks do
  int64_t since1970 = ticks - kFileTimeEpoch;
  // Plain division would round towards zero: one tick before 1970 gives -((1 + 9999999) /
  // 10000000) = -1, not 0, and 10000001 ticks before gives -2.
  int64_t seconds = since1970 >= 0 ? since1970 / 10000000 : -((-since1970 + 9999999) / 10000000);
  DATE dt;
  if (svy::ole::LocalTimeToDate(seconds, dt)) {
    m_dt = dt;
    m_status = valid;
  } else {
    m_status = invalid;
  }
  return *this;
}

// The status is tested first, so a null or invalid date never has its number split into fields.
bool COleDateTime::Parts(DateParts& p) const { return m_status == valid && svy::ole::DateToParts(m_dt, p); }

bool COleDateTime::GetAsSystemTime(SYSTEMTIME& st) const {
  DateParts p;
  if (!Parts(p)) return false;
  st.wYear = (WORD)p.year;
  st.wMonth = (WORD)p.month;
  st.wDayOfWeek = (WORD)p.dayOfWeek;
  st.wDay = (WORD)p.day;
  st.wHour = (WORD)p.hour;
  st.wMinute = (WORD)p.minute;
  st.wSecond = (WORD)p.second;
  st.wMilliseconds = 0;
  return true;
}

int COleDateTime::GetYear() const {
  DateParts p;
  return Parts(p) ? p.year : AFX_OLE_DATETIME_ERROR;
}
int COleDateTime::GetMonth() const {
  DateParts p;
  return Parts(p) ? p.month : AFX_OLE_DATETIME_ERROR;
}
int COleDateTime::GetDay() const {
  DateParts p;
  return Parts(p) ? p.day : AFX_OLE_DATETIME_ERROR;
}
int COleDateTime::GetHour() const {
  DateParts p;
  return Parts(p) ? p.hour : AFX_OLE_DATETIME_ERROR;
}
int COleDateTime::GetMinute() const {
  DateParts p;
  return Parts(p) ? p.minute : AFX_OLE_DATETIME_ERROR;
}
int COleDateTime::GetSecond() const {
  DateParts p;
  return Parts(p) ? p.second : AFX_OLE_DATETIME_ERROR;
}
int COleDateTime::GetDayOfWeek() const {
  DateParts p;
  // The parts count from 0 for Sunday, as SYSTEMTIME does; this getter counts from 1.
  return Parts(p) ? p.dayOfWeek + 1 : AFX_OLE_DATETIME_ERROR;
}
int COleDateTime::GetDayOfYear() const {
  DateParts p;
  return Parts(p) ? p.dayOfYear : AFX_OLE_DATETIME_ERROR;
}

int COleDateTime::SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) {
  DATE dt;
  if (!svy::ole::PartsToDate(nYear, nMonth, nDay, nHour, nMin, nSec, dt)) {
    m_status = invalid;
    return 1;
  }
  m_dt = dt;
  m_status = valid;
  return 0;
}

bool COleDateTime::ParseDateTime(LPCTSTR lpszDate, DWORD dwFlags, LCID) {
  DATE dt;
  if (!lpszDate || !svy::ole::ParseDateText(lpszDate, dt)) {
    m_status = invalid;
    return false;
  }
  // one half only: the date's day, or the time on day zero
  double day = std::trunc(dt), timeOfDay = std::fabs(dt - day);
  // An automation date keeps its time as a fraction without sign: -1.25 is day -1 at 0.25, that is
  // 6:00. Hence trunc and fabs rather than floor. If both flags are given, the date half wins.
  if (dwFlags & VAR_DATEVALUEONLY) dt = day;
  else if (dwFlags & VAR_TIMEVALUEONLY) dt = timeOfDay;
  m_dt = dt;
  m_status = valid;
  return true;
}

CString COleDateTime::Format(DWORD dwFlags, LCID) const {
  // Null is told apart before Parts, which would fail for it too and yield the invalid text.
  if (m_status == null) return CString();
  DateParts p;
  if (!Parts(p)) return CString(kInvalidDateTime);
  return CString(svy::ole::FormatDateDefault(m_dt, dwFlags & VAR_DATEVALUEONLY, dwFlags & VAR_TIMEVALUEONLY));
}

CString COleDateTime::Format(LPCTSTR lpszFormat) const {
  if (m_status == null) return CString();
  DateParts p;
  if (!Parts(p)) return CString(kInvalidDateTime);
  return CString(svy::ole::FormatDatePattern(m_dt, lpszFormat ? lpszFormat : ""));
}
