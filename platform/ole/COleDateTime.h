// The class library's date and time over an automation date. Text comes out as a
// Japanese system gives it, whatever the process locale: "2026/12/26 6:05:09" by
// default, "%x" and "%c" in the same short forms. A date that cannot be one (a
// failed conversion, a field out of range) is invalid and formats as the library's
// "Invalid DateTime"; a null one formats as empty text.
#pragma once
#include <ctime>

#include "mfc/CRuntimeClass.h"
#include "mfc/CString.h"
#include "ole/OleAuto.h"

// What a field of an invalid date gives.
#define AFX_OLE_DATETIME_ERROR (-1)

class COleDateTime {
 public:
  enum DateTimeStatus { error = -1, valid = 0, invalid = 1, null = 2 };

  static COleDateTime PASCAL GetCurrentTime();

  COleDateTime() = default;
  COleDateTime(const VARIANT& varSrc) { *this = varSrc; }
  COleDateTime(DATE dtSrc) : m_dt(dtSrc) { CheckRange(); }
  COleDateTime(time_t timeSrc) { *this = timeSrc; }
  COleDateTime(const SYSTEMTIME& systimeSrc) { *this = systimeSrc; }
  COleDateTime(const FILETIME& filetimeSrc) { *this = filetimeSrc; }
  COleDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec) {
    SetDateTime(nYear, nMonth, nDay, nHour, nMin, nSec);
  }

  // A variant of another type is converted; one that cannot be gives an invalid date.
  const COleDateTime& operator=(const VARIANT& varSrc);
  const COleDateTime& operator=(DATE dtSrc);
  // Seconds since 1970 in local time; a negative count gives an invalid date.
  const COleDateTime& operator=(const time_t& timeSrc);
  const COleDateTime& operator=(const SYSTEMTIME& systimeSrc);
  // A file time is universal time: it is taken over to local time.
  const COleDateTime& operator=(const FILETIME& filetimeSrc);

  DateTimeStatus GetStatus() const { return m_status; }
  void SetStatus(DateTimeStatus status) { m_status = status; }

  bool GetAsSystemTime(SYSTEMTIME& sysTime) const;
  int GetYear() const;
  int GetMonth() const;
  int GetDay() const;
  int GetHour() const;
  int GetMinute() const;
  int GetSecond() const;
  int GetDayOfWeek() const;  // 1 is Sunday
  int GetDayOfYear() const;  // 1 is the first of January

  // 0 when set; 1, and an invalid date, when a field is out of its range.
  int SetDateTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec);
  int SetDate(int nYear, int nMonth, int nDay) { return SetDateTime(nYear, nMonth, nDay, 0, 0, 0); }
  int SetTime(int nHour, int nMin, int nSec) { return SetDateTime(1899, 12, 30, nHour, nMin, nSec); }

  // Reads the forms Format gives; false, and an invalid date, for other text.
  bool ParseDateTime(LPCTSTR lpszDate, DWORD dwFlags = 0, LCID lcid = LANG_USER_DEFAULT);

  // The default text; VAR_DATEVALUEONLY / VAR_TIMEVALUEONLY ask for one half.
  CString Format(DWORD dwFlags = 0, LCID lcid = LANG_USER_DEFAULT) const;
  // strftime-like fields ("%Y/%m/%d", "%x", "%c", "%H:%M", "%#d" without zeros …).
  CString Format(LPCTSTR lpszFormat) const;

  operator DATE() const { return m_dt; }

  // Ordering of valid dates (an invalid or null date is ordered by its value).
  bool operator==(const COleDateTime& d) const { return m_status == d.m_status && m_dt == d.m_dt; }
  bool operator!=(const COleDateTime& d) const { return !(*this == d); }
  bool operator<(const COleDateTime& d) const { return svy::ole::DateToLinear(m_dt) < svy::ole::DateToLinear(d.m_dt); }
  bool operator>(const COleDateTime& d) const { return d < *this; }
  bool operator<=(const COleDateTime& d) const { return !(d < *this); }
  bool operator>=(const COleDateTime& d) const { return !(*this < d); }

  DATE m_dt = 0;
  DateTimeStatus m_status = valid;

 private:
  void CheckRange();
  bool Parts(svy::ole::DateParts& p) const;
};
