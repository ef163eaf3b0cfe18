// The Windows file and folder functions on module paths (code page 932, `\\`), over the
// operating system's files. Failures set the thread's last error as Windows would.
#pragma once
#include <string>
#include "win32/WinError.h"
#include "win32/WinTypes.h"

#define INVALID_FILE_ATTRIBUTES ((DWORD)-1)
#define FILE_ATTRIBUTE_READONLY 0x00000001
#define FILE_ATTRIBUTE_HIDDEN 0x00000002
#define FILE_ATTRIBUTE_SYSTEM 0x00000004
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020
#define FILE_ATTRIBUTE_NORMAL 0x00000080
#define FILE_ATTRIBUTE_TEMPORARY 0x00000100

#define MOVEFILE_REPLACE_EXISTING 0x00000001
#define MOVEFILE_COPY_ALLOWED 0x00000002
#define MOVEFILE_WRITE_THROUGH 0x00000008

typedef struct _SECURITY_ATTRIBUTES {
  DWORD nLength;
  LPVOID lpSecurityDescriptor;
  BOOL bInheritHandle;
} SECURITY_ATTRIBUTES, *LPSECURITY_ATTRIBUTES;

typedef struct _WIN32_FIND_DATAA {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwReserved0;
  DWORD dwReserved1;
  CHAR cFileName[MAX_PATH];  // code page 932
  CHAR cAlternateFileName[14];
} WIN32_FIND_DATAA, WIN32_FIND_DATA, *LPWIN32_FIND_DATA, *PWIN32_FIND_DATA;

DWORD GetFileAttributes(LPCSTR lpFileName);
// FILE_ATTRIBUTE_READONLY takes the write permission away; without it the owner may write.
BOOL SetFileAttributes(LPCSTR lpFileName, DWORD dwFileAttributes);
BOOL CreateDirectory(LPCSTR lpPathName, LPSECURITY_ATTRIBUTES lpSecurityAttributes);
BOOL RemoveDirectory(LPCSTR lpPathName);
BOOL DeleteFile(LPCSTR lpFileName);
// The copy is written beside the target and renamed into place: a failed copy leaves
// the old target as it was. Permissions and the modification time go with it.
BOOL CopyFile(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, BOOL bFailIfExists);
BOOL MoveFile(LPCSTR lpExistingFileName, LPCSTR lpNewFileName);
BOOL MoveFileEx(LPCSTR lpExistingFileName, LPCSTR lpNewFileName, DWORD dwFlags);

// `*` stands for any run of characters, `?` for one character (a double-byte character
// counts as one); names compare without regard to ASCII case, "*.*" is "*". Entries come
// sorted by name, "." and ".." first, as the file system of Windows lists them. Names
// that have no code page 932 spelling are not listed (module code could not open them).
HANDLE FindFirstFile(LPCSTR lpFileName, LPWIN32_FIND_DATA lpFindFileData);
BOOL FindNextFile(HANDLE hFindFile, LPWIN32_FIND_DATA lpFindFileData);
BOOL FindClose(HANDLE hFindFile);

// The temporary folder, ending in `\\`: TMPDIR or /tmp, as a module path.
DWORD GetTempPath(DWORD nBufferLength, LPSTR lpBuffer);
// path\PPPxxxx.TMP; with uUnique 0 a fresh name is found and the empty file made.
UINT GetTempFileName(LPCSTR lpPathName, LPCSTR lpPrefixString, UINT uUnique, LPSTR lpTempFileName);
// The running program's path (NULL module) or a named library's (see Module.h).
DWORD GetModuleFileName(HMODULE hModule, LPSTR lpFilename, DWORD nSize);

// The C run-time's split of a path into drive ("C:"), folder (with its last `\\`), name and
// extension (with its dot), DBCS-aware; a null part is not wanted.
#define _MAX_DRIVE 3
#define _MAX_DIR 256
#define _MAX_FNAME 256
#define _MAX_EXT 256
void _splitpath(const char* path, char* drive, char* dir, char* fname, char* ext);
// Text for a debugger: written to standard error when SVY_DEBUG_OUTPUT is set.
void OutputDebugString(LPCSTR lpOutputString);
#define OutputDebugStringA OutputDebugString

// The C run-time's check: mode 0 exists, 2 writable, 4 readable, 6 both; 0 or -1.
int _access(const char* path, int mode);
#define _taccess _access
#define GetFileAttributesA GetFileAttributes
#define SetFileAttributesA SetFileAttributes
#define CreateDirectoryA CreateDirectory
#define RemoveDirectoryA RemoveDirectory
#define DeleteFileA DeleteFile
#define CopyFileA CopyFile
#define MoveFileA MoveFile
#define MoveFileExA MoveFileEx
#define FindFirstFileA FindFirstFile
#define FindNextFileA FindNextFile
#define GetTempPathA GetTempPath
#define GetTempFileNameA GetTempFileName
#define GetModuleFileNameA GetModuleFileName

namespace svy {
// Windows file-name wildcard test: `*` any run, `?` one character (double-byte aware),
// ASCII case folded.
bool FileNameMatches(const char* pattern, const char* name);
// For tests: while on, OutputDebugString also keeps what it is given (CP932), which
// TakeDebugOutput hands over and forgets.
void CaptureDebugOutput(bool bOn);
std::string TakeDebugOutput();
}  // namespace svy
