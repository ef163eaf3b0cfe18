// The class library's settings store: named values under registry keys. A path that does
// not start with "Software\\" is taken under the application's own key
// ("Software\\<registry key>\\<application name>", the registry key "Trelk" when the
// application names none), so that layouts of different programs never mix. Paths and
// value names compare without regard to ASCII case, as the registry does.
#pragma once
#include "mfc/CString.h"
#include "win32/Registry.h"

class CSettingsStore {
 public:
  // bAdmin: under HKEY_LOCAL_MACHINE instead of HKEY_CURRENT_USER.
  CSettingsStore(BOOL bAdmin, BOOL bReadOnly);
  virtual ~CSettingsStore();
  CSettingsStore(const CSettingsStore&) = delete;
  CSettingsStore& operator=(const CSettingsStore&) = delete;

  // Creates (or opens) the key for writing; FALSE for a read-only store or a failure.
  virtual BOOL CreateKey(LPCTSTR lpszPath);
  // Opens an existing key; FALSE when it is not there.
  virtual BOOL Open(LPCTSTR lpszPath);
  virtual void Close();

  virtual BOOL Write(LPCTSTR lpszValueName, int nValue);
  virtual BOOL Write(LPCTSTR lpszValueName, DWORD dwValue);
  virtual BOOL Write(LPCTSTR lpszValueName, LPCTSTR lpszValue);
  virtual BOOL Write(LPCTSTR lpszValueName, const BYTE* pData, UINT nBytes);
  // FALSE (the out value untouched) when the value is missing or of another kind.
  virtual BOOL Read(LPCTSTR lpszValueName, int& nValue);
  virtual BOOL Read(LPCTSTR lpszValueName, DWORD& dwValue);
  virtual BOOL Read(LPCTSTR lpszValueName, CString& strValue);
  // *ppData is allocated with new BYTE[] for the caller to delete[].
  virtual BOOL Read(LPCTSTR lpszValueName, BYTE** ppData, UINT* pBytes);
  virtual BOOL DeleteValue(LPCTSTR lpszValueName);
  // Deletes a key (relative to the store's root, not the open key) with everything under it.
  virtual BOOL DeleteKey(LPCTSTR lpszPath, BOOL bAdmin = FALSE);

  // The registry path a store path names.
  static CString FullPath(LPCTSTR lpszPath);
  HKEY GetKey() const { return m_hKey; }

 protected:
  HKEY Root() const { return m_bAdmin ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER; }

  BOOL m_bAdmin;
  BOOL m_bReadOnly;
  HKEY m_hKey = nullptr;
};

// The store the class library hands out (its settings-store factory): here always the
// registry store above.
class CSettingsStoreSP {
 public:
  explicit CSettingsStoreSP(DWORD dwUserData = 0) : m_dwUserData(dwUserData) {}
  ~CSettingsStoreSP() { delete m_pRegistry; }
  CSettingsStoreSP(const CSettingsStoreSP&) = delete;
  CSettingsStoreSP& operator=(const CSettingsStoreSP&) = delete;
  // The store, owned by this object (one per object).
  CSettingsStore& Create(BOOL bAdmin, BOOL bReadOnly);

 private:
  CSettingsStore* m_pRegistry = nullptr;
  DWORD m_dwUserData;
};
