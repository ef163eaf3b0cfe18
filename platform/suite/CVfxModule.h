// The dialog-control library's view of a module: its instance and its strings.
#pragma once
#include "mfc/CString.h"
#include "win32/WinUser.h"

class CVfxModule {
 public:
  explicit CVfxModule(HINSTANCE hInstance) : m_hInstance(hInstance) {}
  HINSTANCE GetInstance() const { return m_hInstance; }
  // String nID of the module's own table; FALSE (and an empty text) when it has none.
  BOOL LoadString(UINT nID, CString& rString) const;
  CString LoadString(UINT nID) const;
  // Its registered name ("tamrel.dll").
  CString GetModuleName() const;

 private:
  HINSTANCE m_hInstance;
};
