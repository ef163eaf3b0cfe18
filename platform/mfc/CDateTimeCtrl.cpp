/*
 * Lets callers use CTime with a date-time picker whose messages take SYSTEMTIME. The CTime methods
 * convert and then send the message themselves or go through the SYSTEMTIME overloads.
 */
#include "mfc/CDateTimeCtrl.h"

IMPLEMENT_DYNAMIC(CDateTimeCtrl, CWnd)

namespace {
SYSTEMTIME ToSystemTime(const CTime& t) {
  SYSTEMTIME s{};
  s.wYear = (WORD)t.GetYear();
  s.wMonth = (WORD)t.GetMonth();
  s.wDay = (WORD)t.GetDay();
  // CTime counts Sunday as 1, SYSTEMTIME as 0.
  s.wDayOfWeek = (WORD)(t.GetDayOfWeek() - 1);
  s.wHour = (WORD)t.GetHour();
  s.wMinute = (WORD)t.GetMinute();
  s.wSecond = (WORD)t.GetSecond();
  return s;
}
CTime FromSystemTime(const SYSTEMTIME& s) { return CTime(s.wYear, s.wMonth, s.wDay, s.wHour, s.wMinute, s.wSecond); }
}  // namespace

DWORD CDateTimeCtrl::GetTime(CTime& timeDest) const {
  SYSTEMTIME s{};
  DWORD r = GetTime(&s);
  // With GDT_NONE the caller's time stays unchanged.
  if (r == GDT_VALID) timeDest = FromSystemTime(s);
  return r;
}

BOOL CDateTimeCtrl::SetTime(const CTime* pTimeNew) {
  // The cast picks the SYSTEMTIME overload, which sends GDT_NONE.
  if (!pTimeNew) return SetTime((LPSYSTEMTIME) nullptr);
  SYSTEMTIME s = ToSystemTime(*pTimeNew);
  return SetTime(&s);
}

BOOL CDateTimeCtrl::SetRange(const CTime* pMin, const CTime* pMax) {
  SYSTEMTIME r[2]{};
  DWORD flags = 0;
  // A null limit leaves its flag off, so its zeroed entry is not taken as a date.
  if (pMin) r[0] = ToSystemTime(*pMin), flags |= GDTR_MIN;
  if (pMax) r[1] = ToSystemTime(*pMax), flags |= GDTR_MAX;
  return (BOOL)SendMessage(DTM_SETRANGE, flags, (LPARAM)r);
}

DWORD CDateTimeCtrl::GetRange(CTime* pMin, CTime* pMax) const {
  SYSTEMTIME r[2]{};
  DWORD flags = (DWORD)SendMessage(DTM_GETRANGE, 0, (LPARAM)r);
  if (pMin && (flags & GDTR_MIN)) *pMin = FromSystemTime(r[0]);
  if (pMax && (flags & GDTR_MAX)) *pMax = FromSystemTime(r[1]);
  return flags;
}
