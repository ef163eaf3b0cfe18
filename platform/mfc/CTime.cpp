/*
 * Converts between calendar fields in local time and the seconds held in m_time.
 */
#include "mfc/CTime.h"

CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST) {
  struct tm t = {};
  // tm counts years from 1900 and months from 0, so May 2024 becomes 124 and 4.
  t.tm_year = nYear - 1900;
  t.tm_mon = nMonth - 1;
  t.tm_mday = nDay;
  t.tm_hour = nHour;
  t.tm_min = nMin;
  t.tm_sec = nSec;
  t.tm_isdst = nDST;
  m_time = mktime(&t);
}

struct tm CTime::Local() const {
  struct tm t = {};
  localtime_r(&m_time, &t);
  return t;
}

CString CTime::Format(LPCTSTR pszFormat) const {
  struct tm t = {};
  if (!pszFormat || !localtime_r(&m_time, &t)) return CString();
  char buf[256];
  const size_t n = strftime(buf, sizeof buf, pszFormat, &t);
  return CString(buf, (int)n);
}
