// Basic Windows types, as the module's code is written against them.
#pragma once
#include <cstddef>
#include <cstdint>

// Gives the Windows type names, handles, small structures and bit-packing macros that the other
// headers and sources build on, using only the standard headers. The 32-bit names DWORD, LONG and
// ULONG rest on fixed-width types, while WPARAM, LPARAM and LRESULT are pointer-sized and so can
// carry a handle or an address through a message. Text types are plain char, so _T and TEXT leave
// a literal as it stands. The packing macros work together: MAKELPARAM joins two 16-bit halves,
// and LOWORD and HIWORD take them apart again.
typedef int BOOL;
typedef unsigned char BYTE;
typedef unsigned short WORD;
typedef uint32_t DWORD;
typedef unsigned int UINT;
typedef int32_t LONG;
typedef uint32_t ULONG;
typedef long long LONGLONG;  // never `long`: that is 64 bits here and 32 on Windows
typedef unsigned long long ULONGLONG;
typedef short SHORT;
typedef unsigned short USHORT;
typedef char CHAR;
typedef unsigned char UCHAR;
typedef char TCHAR;
typedef wchar_t WCHAR;
typedef float FLOAT;
typedef double DOUBLE;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef char* LPTSTR;
typedef const char* LPCTSTR;
typedef BYTE* LPBYTE;
typedef DWORD* LPDWORD;
typedef WORD* LPWORD;
typedef LONG* LPLONG;
typedef BOOL* LPBOOL;
typedef int* LPINT;
typedef intptr_t INT_PTR;
typedef uintptr_t UINT_PTR;
typedef intptr_t LONG_PTR;
typedef uintptr_t ULONG_PTR;
typedef ULONG_PTR SIZE_T;
typedef uintptr_t DWORD_PTR;
typedef UINT_PTR WPARAM;
typedef LONG_PTR LPARAM;
typedef LONG_PTR LRESULT;
typedef DWORD COLORREF;
typedef LONG HRESULT;
typedef WORD ATOM;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
#ifndef _T
#define _T(x) x
#endif
#ifndef TEXT
#define TEXT(x) x
#endif
#ifndef MAX_PATH
#define MAX_PATH 260
#endif

// Handles are opaque ids; each kind is its own type so that they do not mix.
#define SVY_DECLARE_HANDLE(name) \
  struct name##__ {              \
    int unused;                  \
  };                             \
  typedef struct name##__* name
SVY_DECLARE_HANDLE(HWND);
SVY_DECLARE_HANDLE(HINSTANCE);
SVY_DECLARE_HANDLE(HDC);
SVY_DECLARE_HANDLE(HPEN);
SVY_DECLARE_HANDLE(HBRUSH);
SVY_DECLARE_HANDLE(HFONT);
SVY_DECLARE_HANDLE(HBITMAP);
SVY_DECLARE_HANDLE(HRGN);
SVY_DECLARE_HANDLE(HICON);
SVY_DECLARE_HANDLE(HCURSOR);
SVY_DECLARE_HANDLE(HMENU);
SVY_DECLARE_HANDLE(HKEY);
SVY_DECLARE_HANDLE(HACCEL);
SVY_DECLARE_HANDLE(HMONITOR);
SVY_DECLARE_HANDLE(HPALETTE);
// Being void*, this takes a pen, brush or font without a cast, but in C++ the way back to the
// specific handle type needs one.
typedef void* HGDIOBJ;
typedef void* HANDLE;
typedef HINSTANCE HMODULE;
typedef void* HGLOBAL;
// void(*)() so that module code may cast it to any function type without a warning
typedef void (*FARPROC)();

// LONG_PTR widens -1 to pointer size before the cast. The result is not null, so a plain null test
// does not catch it.
#define INVALID_HANDLE_VALUE ((HANDLE)(LONG_PTR)-1)

typedef struct tagPOINT {
  LONG x;
  LONG y;
} POINT, *LPPOINT;
typedef struct tagSIZE {
  LONG cx;
  LONG cy;
} SIZE, *LPSIZE;
typedef struct tagRECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
} RECT, *LPRECT;
typedef const RECT* LPCRECT;

typedef struct _FILETIME {
  DWORD dwLowDateTime;
  DWORD dwHighDateTime;
} FILETIME;
typedef struct _SYSTEMTIME {
  WORD wYear, wMonth, wDayOfWeek, wDay, wHour, wMinute, wSecond, wMilliseconds;
} SYSTEMTIME;

typedef struct _GUID {
  uint32_t Data1;
  uint16_t Data2;
  uint16_t Data3;
  uint8_t Data4[8];
} GUID;
typedef GUID IID;
typedef GUID CLSID;
typedef const GUID& REFGUID;
typedef const IID& REFIID;
typedef const CLSID& REFCLSID;

// Red sits in the low byte and blue in the third: RGB(240, 128, 16) is 0x001080F0.
#define RGB(r, g, b) ((COLORREF)(((BYTE)(r) | ((WORD)((BYTE)(g)) << 8)) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(rgb) ((BYTE)(rgb))
#define GetGValue(rgb) ((BYTE)(((WORD)(rgb)) >> 8))
#define GetBValue(rgb) ((BYTE)((rgb) >> 16))

#define LOWORD(l) ((WORD)(((DWORD_PTR)(l)) & 0xffff))
#define HIWORD(l) ((WORD)((((DWORD_PTR)(l)) >> 16) & 0xffff))
#define LOBYTE(w) ((BYTE)(((DWORD_PTR)(w)) & 0xff))
#define HIBYTE(w) ((BYTE)((((DWORD_PTR)(w)) >> 8) & 0xff))
#define MAKELONG(a, b) \
  ((LONG)(((WORD)(((DWORD_PTR)(a)) & 0xffff)) | ((DWORD)((WORD)(((DWORD_PTR)(b)) & 0xffff))) << 16))
#define MAKEWORD(a, b) ((WORD)(((BYTE)(((DWORD_PTR)(a)) & 0xff)) | ((WORD)((BYTE)(((DWORD_PTR)(b)) & 0xff))) << 8))
// MAKELONG yields a signed LONG. The step through DWORD keeps a high half of 0x8000 or more from
// spreading its sign into the upper 32 bits of the LPARAM.
#define MAKELPARAM(l, h) ((LPARAM)(DWORD)MAKELONG(l, h))
#define MAKEWPARAM(l, h) ((WPARAM)(DWORD)MAKELONG(l, h))

#define S_OK ((HRESULT)0)
#define S_FALSE ((HRESULT)1)
#define E_FAIL ((HRESULT)0x80004005L)
#define E_NOTIMPL ((HRESULT)0x80004001L)
#define E_INVALIDARG ((HRESULT)0x80070057L)
#define E_OUTOFMEMORY ((HRESULT)0x8007000EL)
#define E_POINTER ((HRESULT)0x80004003L)
#define E_NOINTERFACE ((HRESULT)0x80004002L)
// Only the sign counts, so S_FALSE (1) is a success; the E_ codes turn negative through the cast
// to 32 bits.
#define SUCCEEDED(hr) (((HRESULT)(hr)) >= 0)
#define FAILED(hr) (((HRESULT)(hr)) < 0)

#define UNREFERENCED_PARAMETER(p) ((void)(p))
#ifndef ASSERT
// The argument is dropped unevaluated, so it must not hold a needed side effect; VERIFY below
// still evaluates its own.
#define ASSERT(x) ((void)0)
#endif
#ifndef VERIFY
#define VERIFY(x) ((void)(x))
#endif
#ifndef TRACE
#define TRACE(...) ((void)0)
#endif
