// The application object, as far as module code reaches it today: the one instance
// (AfxGetApp), its names, and the profile values. The profile is an INI file: the
// name in m_pszProfileName (default: the application name + ".ini") in the user's
// settings folder, or that path when it names a folder. Sections may hold "\\"
// ("vframe\\SvyFrameWnd"); binary values are stored as the class library stores them
// in an INI file (two letters 'A'..'P' a byte, low nibble first).
//
// The application is the user-interface thread's thread object (its main window, message
// loop and idle work come from CWinThread).
#pragma once
#include "mfc/CObject.h"
#include "mfc/CWinThread.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CWinApp : public CWinThread {
  DECLARE_DYNAMIC(CWinApp)

 public:
  // Without a name the application is named after the running program.
  explicit CWinApp(LPCSTR lpszAppName = NULL);
  ~CWinApp() override;

  BOOL InitInstance() override { return TRUE; }
  int ExitInstance() override { return 0; }

  UINT GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault);
  BOOL WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue);
  CString GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault = NULL);
  // A NULL value deletes the entry, a NULL entry the whole section.
  BOOL WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue);
  // *ppData is allocated with new BYTE[] for the caller to delete[]; FALSE (and NULL,
  // 0) when the entry is missing or not in the binary form.
  BOOL GetProfileBinary(LPCSTR lpszSection, LPCSTR lpszEntry, LPBYTE* ppData, UINT* pBytes);
  BOOL WriteProfileBinary(LPCSTR lpszSection, LPCSTR lpszEntry, LPBYTE pData, UINT nBytes);

  // The module path of the profile file.
  CString GetProfilePath() const;

  // Owned by the object and freed with free(), as the class library does, so that
  // code may replace them with a _tcsdup'ed text after freeing the old one.
  LPCSTR m_pszAppName = NULL;
  LPCSTR m_pszProfileName = NULL;
  LPCSTR m_pszExeName = NULL;
  LPCSTR m_pszRegistryKey = NULL;
};

// The application object; NULL before one exists.
CWinApp* AfxGetApp();
LPCSTR AfxGetAppName();
