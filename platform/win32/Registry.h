// The registry functions under HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE, kept in one
// file ("registry.dat") in the user's settings folder. Each call reads the file and each
// change rewrites it whole through a temporary file, so a crash never leaves it half
// written. Key and value names match without regard to ASCII case (double-byte
// characters as they are); value data are kept byte for byte as given.
#pragma once
#include "win32/WinError.h"
#include "win32/WinTypes.h"

typedef DWORD ACCESS_MASK;
typedef ACCESS_MASK REGSAM;
typedef HKEY* PHKEY;
typedef LONG LSTATUS;
struct _SECURITY_ATTRIBUTES;

#define HKEY_CLASSES_ROOT ((HKEY)(ULONG_PTR)0x80000000)
#define HKEY_CURRENT_USER ((HKEY)(ULONG_PTR)0x80000001)
#define HKEY_LOCAL_MACHINE ((HKEY)(ULONG_PTR)0x80000002)
#define HKEY_USERS ((HKEY)(ULONG_PTR)0x80000003)

#define REG_NONE 0
#define REG_SZ 1
#define REG_EXPAND_SZ 2
#define REG_BINARY 3
#define REG_DWORD 4
#define REG_MULTI_SZ 7
#define REG_QWORD 11

#define KEY_QUERY_VALUE 0x0001
#define KEY_SET_VALUE 0x0002
#define KEY_CREATE_SUB_KEY 0x0004
#define KEY_ENUMERATE_SUB_KEYS 0x0008
#define KEY_NOTIFY 0x0010
#define KEY_CREATE_LINK 0x0020
#define KEY_WOW64_64KEY 0x0100
#define KEY_WOW64_32KEY 0x0200
#define KEY_READ 0x20019
#define KEY_WRITE 0x20006
#define KEY_EXECUTE 0x20019
#define KEY_ALL_ACCESS 0xF003F

#define REG_OPTION_NON_VOLATILE 0x00000000
#define REG_OPTION_VOLATILE 0x00000001
#define REG_CREATED_NEW_KEY 0x00000001
#define REG_OPENED_EXISTING_KEY 0x00000002

LONG RegCreateKeyEx(HKEY hKey, LPCSTR lpSubKey, DWORD Reserved, LPSTR lpClass, DWORD dwOptions, REGSAM samDesired,
                    _SECURITY_ATTRIBUTES* lpSecurityAttributes, PHKEY phkResult, LPDWORD lpdwDisposition);
LONG RegOpenKeyEx(HKEY hKey, LPCSTR lpSubKey, DWORD ulOptions, REGSAM samDesired, PHKEY phkResult);
LONG RegCreateKey(HKEY hKey, LPCSTR lpSubKey, PHKEY phkResult);
LONG RegOpenKey(HKEY hKey, LPCSTR lpSubKey, PHKEY phkResult);
LONG RegSetValueEx(HKEY hKey, LPCSTR lpValueName, DWORD Reserved, DWORD dwType, const BYTE* lpData, DWORD cbData);
// With lpData NULL only the size is told; with a buffer too small for the data the
// answer is ERROR_MORE_DATA and *lpcbData the size needed, the buffer untouched.
LONG RegQueryValueEx(HKEY hKey, LPCSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData,
                     LPDWORD lpcbData);
LONG RegDeleteValue(HKEY hKey, LPCSTR lpValueName);
LONG RegCloseKey(HKEY hKey);
// The sub-key (value) at an index, in name order without regard to ASCII case; past the
// last, ERROR_NO_MORE_ITEMS. Sizes count characters without the terminating zero; a
// buffer too small gives ERROR_MORE_DATA and is left untouched.
LONG RegEnumKeyEx(HKEY hKey, DWORD dwIndex, LPSTR lpName, LPDWORD lpcchName, LPDWORD lpReserved, LPSTR lpClass,
                  LPDWORD lpcchClass, FILETIME* lpftLastWriteTime);
LONG RegEnumValue(HKEY hKey, DWORD dwIndex, LPSTR lpValueName, LPDWORD lpcchValueName, LPDWORD lpReserved,
                  LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData);
// Deletes a key with its values; a key that still has sub-keys is refused
// (ERROR_ACCESS_DENIED), as is a root.
LONG RegDeleteKey(HKEY hKey, LPCSTR lpSubKey);

#define RegCreateKeyExA RegCreateKeyEx
#define RegOpenKeyExA RegOpenKeyEx
#define RegSetValueExA RegSetValueEx
#define RegQueryValueExA RegQueryValueEx
#define RegDeleteValueA RegDeleteValue
#define RegEnumKeyExA RegEnumKeyEx
#define RegEnumValueA RegEnumValue
#define RegDeleteKeyA RegDeleteKey

namespace svy {
// Holds the registry's changes in memory while it lives and writes the file once at its
// end (a frame saving its whole layout writes hundreds of values); batches nest, and the
// outermost writes. Commit ends it early and tells whether the file was written.
class RegistryBatch {
 public:
  RegistryBatch();
  ~RegistryBatch();
  RegistryBatch(const RegistryBatch&) = delete;
  RegistryBatch& operator=(const RegistryBatch&) = delete;
  LONG Commit();

 private:
  bool m_bDone = false;
  LONG m_nResult = ERROR_SUCCESS;
};
}  // namespace svy
