/*
 * Sets up the application object's names and reads and writes its profile values. The constructor
 * derives the names, the last one built becomes the AfxGetApp instance, and each profile call asks
 * GetProfilePath for the file anew, so a replaced m_pszProfileName takes effect at once. Binary
 * values travel as text through the string functions.
 */
#include "mfc/CWinApp.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "win32/Mbcs.h"
#include "win32/OsPath.h"
#include "win32/Profile.h"
#include "win32/UserFolders.h"

IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

namespace {
CWinApp* g_app = nullptr;

std::string ProgramName() {
  char exe[4096];
  // readlink adds no terminator, so the string is built from the returned length.
  ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n <= 0) return "svyhost";
  std::string path(exe, (size_t)n);
  // Without a slash, rfind gives npos and npos + 1 wraps to 0, which keeps the whole name.
  return svy::FromOsPath(path.substr(path.rfind('/') + 1));
}

// strdup matches the free() in the destructor and in code that replaces a name.
char* Dup(const std::string& s) { return strdup(s.c_str()); }
}  // namespace

CWinApp* AfxGetApp() { return g_app; }

LPCSTR AfxGetAppName() { return g_app ? g_app->m_pszAppName : ""; }

CWinApp::CWinApp(LPCSTR lpszAppName) {
  std::string exe = ProgramName();
  m_pszExeName = Dup(exe);
  m_pszAppName = Dup(lpszAppName && *lpszAppName ? std::string(lpszAppName) : exe);
  // Built from m_pszAppName, so it must come after it.
  m_pszProfileName = Dup(std::string(m_pszAppName) + ".ini");
  g_app = this;
  AttachToCurrentThread();
}

CWinApp::~CWinApp() {
  free(const_cast<char*>(m_pszAppName));
  free(const_cast<char*>(m_pszProfileName));
  free(const_cast<char*>(m_pszExeName));
  free(const_cast<char*>(m_pszRegistryKey));
  // A later application object may have taken the place; its pointer is then kept.
  if (g_app == this) g_app = nullptr;
}

CString CWinApp::GetProfilePath() const {
  const char* name = m_pszProfileName ? m_pszProfileName : "";
  // A name that includes a folder is used unchanged.
  if (!svy::ModulePathFolder(name).empty()) return CString(name);
  // the private-profile functions put a bare name in the settings folder; the folder is
  // made here so that the first write succeeds
  svy::MakeOsDirs(svy::GetSettingsDir());
  return CString(svy::FromOsPath(svy::GetSettingsDir())) + "\\" + name;
}

UINT CWinApp::GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault) {
  return GetPrivateProfileInt(lpszSection, lpszEntry, nDefault, GetProfilePath());
}

BOOL CWinApp::WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue) {
  char buf[16];
  snprintf(buf, sizeof buf, "%d", nValue);
  return WritePrivateProfileString(lpszSection, lpszEntry, buf, GetProfilePath());
}

CString CWinApp::GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault) {
  // grow until the value fits, so that long values are not cut at a fixed size
  for (DWORD size = 4096;; size *= 4) {
    std::string buf(size, '\0');
    DWORD n = GetPrivateProfileString(lpszSection, lpszEntry, lpszDefault ? lpszDefault : "", buf.data(), size,
                                      GetProfilePath());
    // A result of size - 1 means the value may have been cut: 4095 characters in the first buffer
    // lead to a retry with 16384. Growth ends at 1 << 26 bytes, where the text is returned as it
    // is.
    if (n < size - 1 || size >= (1u << 26)) return CString(buf.c_str(), (int)n);
  }
}

BOOL CWinApp::WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue) {
  return WritePrivateProfileString(lpszSection, lpszEntry, lpszValue, GetProfilePath());
}

BOOL CWinApp::GetProfileBinary(LPCSTR lpszSection, LPCSTR lpszEntry, LPBYTE* ppData, UINT* pBytes) {
  if (!ppData || !pBytes) return FALSE;
  *ppData = NULL;
  *pBytes = 0;
  CString text = GetProfileString(lpszSection, lpszEntry, NULL);
  int len = text.GetLength();
  // An empty value counts as missing, so a block written with zero bytes reads back as FALSE.
  if (len == 0 || len % 2) return FALSE;
  // All letters are checked before the allocation, so a bad value leaves nothing to free.
  for (int i = 0; i < len; ++i) {
    if (text[i] < 'A' || text[i] > 'P') return FALSE;
  }
  UINT n = (UINT)len / 2;
  auto* data = new BYTE[n];
  for (UINT i = 0; i < n; ++i) {
    // The second letter is the high half: "KE" gives (4 << 4) | 10 = 0x4A.
    data[i] = (BYTE)(((text[2 * i + 1] - 'A') << 4) | (text[2 * i] - 'A'));
  }
  *ppData = data;
  *pBytes = n;
  return TRUE;
}

BOOL CWinApp::WriteProfileBinary(LPCSTR lpszSection, LPCSTR lpszEntry, LPBYTE pData, UINT nBytes) {
  // A null pointer is accepted only with a zero count, which stores an empty value.
  if (!pData && nBytes) return FALSE;
  std::string text;
  text.reserve((size_t)nBytes * 2);
  for (UINT i = 0; i < nBytes; ++i) {
    text += (char)('A' + (pData[i] & 0x0F));
    text += (char)('A' + ((pData[i] >> 4) & 0x0F));
  }
  return WritePrivateProfileString(lpszSection, lpszEntry, text.c_str(), GetProfilePath());
}
