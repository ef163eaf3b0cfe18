// The parameter block of the point selection dialog: what the caller asks for (options,
// title, patterns, the point to preselect) and what it gets back on OK (the chosen
// point's address, number and name; an unused number comes back with address
// 0xFFFFFFFF). Callers derive from it to filter the points listed and accepted.
#pragma once
#include "mfc/CString.h"
#include "win32/WinTypes.h"
#include "zadb/SvyZaDbDef.h"

class CWnd;

class SvyZaSelInfo {
 public:
  virtual ~SvyZaSelInfo() = default;
  // Whether a found point is listed.
  virtual int ShouldShowAddr(DWORD /*addr*/) { return TRUE; }
  // Whether the point may be chosen: a value above 0 accepts it.
  virtual int CanAcceptAddr(CWnd* /*dlg*/, DWORD /*addr*/) { return TRUE; }

  DWORD dwFlag = 0;  // the dialog's option bits
  CString strTitle;
  DWORD dwSelAddr = SVYZA_NOADDR;  // point to preselect
  CString strNo;                   // number pattern
  CString strName;                 // name pattern
  DWORD dwRetAddr = SVYZA_NOADDR;
  DWORD dwRetNo = 0;
  CString strRetName;
};
