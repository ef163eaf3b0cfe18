// The host application object of the frame library, as small as its callers need
// today: the system number the host works under now. It is the process's class-library
// application object, so the host and tests set it by constructing one.
#pragma once
#include "mfc/CWinApp.h"
#include "win32/WinTypes.h"

class CVApp : public CWinApp {
  DECLARE_DYNAMIC(CVApp)

 public:
  explicit CVApp(LPCSTR lpszAppName = NULL) : CWinApp(lpszAppName) {}
  ~CVApp() override = default;

  // The current system number: the number under which the host looks up the part
  // system data of the active system and finds the system's definition data.
  virtual UINT GetCurSysNo() const { return m_nCurSysNo; }
  void SetCurSysNo(UINT sysNo) { m_nCurSysNo = sysNo; }

 protected:
  UINT m_nCurSysNo = 3;  // the survey system
};

// The host application object; NULL while none exists (or the application is not one).
CVApp* TlkGetApp();
