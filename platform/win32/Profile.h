// The private-profile (INI file) functions, with the semantics module code relies on:
// section and key names match without regard to ASCII case (double-byte characters as
// they are), a missing key gives the default, the file is made on the first write, a
// NULL value deletes the key and a NULL key the section, and the returned lengths and
// truncation follow Windows. Text is bytes (Shift-JIS passes through untouched); files
// are written with CRLF and read with CRLF or LF; a write goes to a temporary file that
// is renamed over the old one, so a failed write leaves the old file as it was.
//
// A file name without a folder lives in the user's settings folder (where Windows would
// use its own folder). Lines starting with ';' are comments; a line that is neither a
// section header nor "key=value" is kept in the file but never matches a key.
#pragma once
#include "win32/WinError.h"
#include "win32/WinTypes.h"

DWORD GetPrivateProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault, LPSTR lpReturnedString, DWORD nSize,
                              LPCSTR lpFileName);
UINT GetPrivateProfileInt(LPCSTR lpAppName, LPCSTR lpKeyName, int nDefault, LPCSTR lpFileName);
DWORD GetPrivateProfileSection(LPCSTR lpAppName, LPSTR lpReturnedString, DWORD nSize, LPCSTR lpFileName);
DWORD GetPrivateProfileSectionNames(LPSTR lpszReturnBuffer, DWORD nSize, LPCSTR lpFileName);
BOOL WritePrivateProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString, LPCSTR lpFileName);
BOOL WritePrivateProfileSection(LPCSTR lpAppName, LPCSTR lpString, LPCSTR lpFileName);

#define GetPrivateProfileStringA GetPrivateProfileString
#define GetPrivateProfileIntA GetPrivateProfileInt
#define GetPrivateProfileSectionA GetPrivateProfileSection
#define GetPrivateProfileSectionNamesA GetPrivateProfileSectionNames
#define WritePrivateProfileStringA WritePrivateProfileString
#define WritePrivateProfileSectionA WritePrivateProfileSection

#include <string>
#include <utility>
#include <vector>
namespace svy {
// The operating-system path a profile file name stands for (see above).
std::string ProfileOsPath(const char* fileName);
// Sets the keys of one section, in order, as that many WritePrivateProfileString calls
// would (the same bytes), in one rewrite: the file holds all of them or none.
using ProfileKeys = std::vector<std::pair<std::string, std::string>>;
BOOL WritePrivateProfileKeys(LPCSTR lpAppName, const ProfileKeys& keys, LPCSTR lpFileName);
}  // namespace svy
