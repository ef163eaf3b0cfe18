// The date-time picker of the class library.
#pragma once
#include "mfc/CTime.h"
#include "mfc/CWnd.h"
#include "win32/CommCtrl.h"

class CDateTimeCtrl : public CWnd {
  DECLARE_DYNAMIC(CDateTimeCtrl)
 public:
  CDateTimeCtrl() = default;
  using CWnd::Create;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(DATETIMEPICK_CLASS, nullptr, dwStyle, rect, pParentWnd, nID);
  }
  // GDT_VALID with the time, GDT_NONE when the picker shows none.
  DWORD GetTime(CTime& timeDest) const;
  DWORD GetTime(LPSYSTEMTIME pTimeDest) const { return (DWORD)SendMessage(DTM_GETSYSTEMTIME, 0, (LPARAM)pTimeDest); }
  // Silent: DTN_DATETIMECHANGE comes for the user's edits only. A null time shows none.
  BOOL SetTime(const CTime* pTimeNew);
  BOOL SetTime(const CTime& timeNew) { return SetTime(&timeNew); }
  BOOL SetTime(LPSYSTEMTIME pTimeNew = nullptr) {
    return (BOOL)SendMessage(DTM_SETSYSTEMTIME, pTimeNew ? GDT_VALID : GDT_NONE, (LPARAM)pTimeNew);
  }
  BOOL SetFormat(LPCTSTR pstrFormat) { return (BOOL)SendMessage(DTM_SETFORMATA, 0, (LPARAM)pstrFormat); }
  BOOL SetRange(const CTime* pMinRange, const CTime* pMaxRange);
  DWORD GetRange(CTime* pMinRange, CTime* pMaxRange) const;
};
