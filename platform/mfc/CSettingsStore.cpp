/*
 * Keeps named values in one registry key at a time. CreateKey or Open turns a store path into a
 * registry path and leaves the key handle in m_hKey; Write, Read and DeleteValue then work on that
 * handle and return FALSE while no key is open. The reads share Query, which fetches a value's
 * type and bytes, and then check the type before handing anything out. DeleteKey works from a path
 * and does not touch the open key.
 */
#include "mfc/CSettingsStore.h"

#include <cstring>
#include <string>
#include <vector>

#include "mfc/CWinApp.h"

CSettingsStore::CSettingsStore(BOOL bAdmin, BOOL bReadOnly) : m_bAdmin(bAdmin), m_bReadOnly(bReadOnly) {}

CSettingsStore::~CSettingsStore() { Close(); }

CString CSettingsStore::FullPath(LPCTSTR lpszPath) {
  // Leading backslashes go first, so that "\Software\X" is recognised as a full path too.
  CString path = lpszPath ? lpszPath : "";
  while (!path.IsEmpty() && path[0] == '\\') path = path.Mid(1);
  // Nine characters include the backslash, so a bare "Software" still lands under the
  // application's key. With neither a registry key nor an application name, "Layout" becomes
  // "Software\Trelk\Application\Layout".
  if (path.Left(9).CompareNoCase("Software\\") == 0) return path;
  CWinApp* app = AfxGetApp();
  CString key = app && app->m_pszRegistryKey && *app->m_pszRegistryKey ? app->m_pszRegistryKey : "Trelk";
  CString name = AfxGetAppName();
  CString full = "Software\\" + key + "\\" + (name.IsEmpty() ? CString("Application") : name);
  if (!path.IsEmpty()) full += "\\" + path;
  return full;
}

BOOL CSettingsStore::CreateKey(LPCTSTR lpszPath) {
  // Tested before Close, so a refused call leaves the current key open.
  if (m_bReadOnly) return FALSE;
  Close();
  return RegCreateKeyEx(Root(), FullPath(lpszPath), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                        &m_hKey, nullptr) == ERROR_SUCCESS;
}

BOOL CSettingsStore::Open(LPCTSTR lpszPath) {
  Close();
  // A read-only store asks for read access alone, so it can open keys the user may not change.
  REGSAM sam = m_bReadOnly ? KEY_READ : KEY_ALL_ACCESS;
  return RegOpenKeyEx(Root(), FullPath(lpszPath), 0, sam, &m_hKey) == ERROR_SUCCESS;
}

void CSettingsStore::Close() {
  if (m_hKey) RegCloseKey(m_hKey);
  m_hKey = nullptr;
}

// Stored by bit pattern: -1 is written as 0xFFFFFFFF and the int Read casts it back.
BOOL CSettingsStore::Write(LPCTSTR lpszValueName, int nValue) { return Write(lpszValueName, (DWORD)nValue); }

BOOL CSettingsStore::Write(LPCTSTR lpszValueName, DWORD dwValue) {
  if (m_bReadOnly || !m_hKey) return FALSE;
  return RegSetValueEx(m_hKey, lpszValueName, 0, REG_DWORD, (const BYTE*)&dwValue, sizeof dwValue) == ERROR_SUCCESS;
}

BOOL CSettingsStore::Write(LPCTSTR lpszValueName, LPCTSTR lpszValue) {
  if (m_bReadOnly || !m_hKey || !lpszValue) return FALSE;
  // The terminating zero is stored as well: "abc" takes 4 bytes.
  return RegSetValueEx(m_hKey, lpszValueName, 0, REG_SZ, (const BYTE*)lpszValue, (DWORD)strlen(lpszValue) + 1) ==
         ERROR_SUCCESS;
}

BOOL CSettingsStore::Write(LPCTSTR lpszValueName, const BYTE* pData, UINT nBytes) {
  if (m_bReadOnly || !m_hKey || (!pData && nBytes)) return FALSE;
  return RegSetValueEx(m_hKey, lpszValueName, 0, REG_BINARY, pData, nBytes) == ERROR_SUCCESS;
}

namespace {
// The value's type and bytes; false when it is not there.
bool Query(HKEY key, LPCTSTR name, DWORD& type, std::vector<BYTE>& data) {
  if (!key) return false;
  DWORD size = 0;
  if (RegQueryValueEx(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return false;
  data.assign(size, 0);
  // An empty value exists, so this is a success with no bytes to fetch.
  if (!size) return true;
  // A value that grew or shrank between the two calls fails here instead of coming back cut or
  // padded.
  return RegQueryValueEx(key, name, nullptr, &type, data.data(), &size) == ERROR_SUCCESS && size == data.size();
}
}  // namespace

BOOL CSettingsStore::Read(LPCTSTR lpszValueName, int& nValue) {
  DWORD v = 0;
  if (!Read(lpszValueName, v)) return FALSE;
  nValue = (int)v;
  return TRUE;
}

BOOL CSettingsStore::Read(LPCTSTR lpszValueName, DWORD& dwValue) {
  DWORD type = 0;
  std::vector<BYTE> data;
  if (!Query(m_hKey, lpszValueName, type, data) || type != REG_DWORD || data.size() != sizeof(DWORD)) return FALSE;
  memcpy(&dwValue, data.data(), sizeof dwValue);
  return TRUE;
}

BOOL CSettingsStore::Read(LPCTSTR lpszValueName, CString& strValue) {
  DWORD type = 0;
  std::vector<BYTE> data;
  if (!Query(m_hKey, lpszValueName, type, data) || (type != REG_SZ && type != REG_EXPAND_SZ)) return FALSE;
  size_t n = 0;
  while (n < data.size() && data[n]) ++n;  // an unterminated text ends with its bytes
  strValue = CString((const char*)data.data(), (int)n);
  return TRUE;
}

BOOL CSettingsStore::Read(LPCTSTR lpszValueName, BYTE** ppData, UINT* pBytes) {
  if (!ppData || !pBytes) return FALSE;
  *ppData = nullptr;
  *pBytes = 0;
  DWORD type = 0;
  std::vector<BYTE> data;
  if (!Query(m_hKey, lpszValueName, type, data) || type != REG_BINARY) return FALSE;
  *ppData = new BYTE[data.size() ? data.size() : 1];
  // An empty value still gets a one-byte block, so success gives the caller a pointer to delete[]
  // with a count of 0.
  if (!data.empty()) memcpy(*ppData, data.data(), data.size());
  *pBytes = (UINT)data.size();
  return TRUE;
}

BOOL CSettingsStore::DeleteValue(LPCTSTR lpszValueName) {
  if (m_bReadOnly || !m_hKey) return FALSE;
  return RegDeleteValue(m_hKey, lpszValueName) == ERROR_SUCCESS;
}

namespace {
// Deletes the sub-keys of a key depth first, then the key.
bool DeleteTree(HKEY root, const CString& path) {
  HKEY key = nullptr;
  if (RegOpenKeyEx(root, path, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return false;
  // Names are collected before anything is deleted, because deleting during the enumeration would
  // shift the indexes and skip keys.
  std::vector<CString> subs;
  char name[256];
  for (DWORD i = 0;; ++i) {
    // Reset on each round, since the call overwrites it with the length of the name found.
    DWORD cch = sizeof name;
    if (RegEnumKeyEx(key, i, name, &cch, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    subs.push_back(name);
  }
  RegCloseKey(key);
  for (const CString& s : subs)
    if (!DeleteTree(root, path + "\\" + s)) return false;
  // RegDeleteKey refuses a key that still has sub-keys, hence the children first; after a failure,
  // those already deleted stay deleted.
  return RegDeleteKey(root, path) == ERROR_SUCCESS;
}
}  // namespace

BOOL CSettingsStore::DeleteKey(LPCTSTR lpszPath, BOOL bAdmin) {
  if (m_bReadOnly || !lpszPath || !*lpszPath) return FALSE;
  // The root comes from the argument, not from the store's own m_bAdmin.
  return DeleteTree(bAdmin ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER, FullPath(lpszPath)) ? TRUE : FALSE;
}

// A second call deletes the store from the first, so references to that one become invalid.
CSettingsStore& CSettingsStoreSP::Create(BOOL bAdmin, BOOL bReadOnly) {
  (void)m_dwUserData;
  delete m_pRegistry;
  m_pRegistry = new CSettingsStore(bAdmin, bReadOnly);
  return *m_pRegistry;
}
