// A point in time to the second, in local time, as file status and dates need it.
#pragma once
#include <ctime>

#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CTime {
 public:
  CTime() = default;
  CTime(time_t time) : m_time(time) {}
  CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST = -1);

  static CTime GetCurrentTime() { return CTime(::time(nullptr)); }
  time_t GetTime() const { return m_time; }

  int GetYear() const { return Local().tm_year + 1900; }
  int GetMonth() const { return Local().tm_mon + 1; }
  int GetDay() const { return Local().tm_mday; }
  int GetHour() const { return Local().tm_hour; }
  int GetMinute() const { return Local().tm_min; }
  int GetSecond() const { return Local().tm_sec; }
  int GetDayOfWeek() const { return Local().tm_wday + 1; }  // 1 is Sunday
  // The local time formatted as strftime does, with "%c" as "YYYY/MM/DD HH:MM:SS" (the
  // form a Japanese Windows gives it). Empty when the time cannot be had as local time.
  CString Format(LPCTSTR pszFormat) const;
  friend bool operator==(CTime a, CTime b) { return a.m_time == b.m_time; }
  friend bool operator!=(CTime a, CTime b) { return a.m_time != b.m_time; }
  friend bool operator<(CTime a, CTime b) { return a.m_time < b.m_time; }
  friend bool operator>(CTime a, CTime b) { return a.m_time > b.m_time; }
  friend bool operator<=(CTime a, CTime b) { return a.m_time <= b.m_time; }
  friend bool operator>=(CTime a, CTime b) { return a.m_time >= b.m_time; }

 private:
  struct tm Local() const;
  time_t m_time = 0;
};
