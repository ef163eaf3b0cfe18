// Libraries of the suite that the module loads by name for one call (LoadLibrary, the entry,
// FreeLibrary): their file names and the forms of their entries. svyhost registers stand-ins
// (app/svyhost/SuiteLibraries.h); without them a caller finds nothing and gives its own answer.
#pragma once
#include "mfc/CDWordArray.h"
#include "win32/WinTypes.h"

class CWnd;

// The menu-box dialog library: the command menu bar keeps the items it will pop up.
inline constexpr char SVYMENUBOX_LIBNAME[] = "SvyMenuBox.dll";
typedef int (*PFN_SetMenuBoxParam)(UINT nValue, const RECT* pRect);
typedef int (*PFN_SetMenuBoxParamMulti)(const CDWordArray& commands, const RECT* pRect);
// The condition-form library: prints the list of parts.
inline constexpr char VCONDFORM_LIBNAME[] = "VCondForm.dll";
typedef int (*PFN_OutputPartListPrinter)(CWnd* pFrame, LPARAM* pParam, const CDWordArray& parts);
// The triangle-area library: the automatic triangle areas of one part.
inline constexpr char XJISAN_LIBNAME[] = "XJiSan.dll";
typedef int (*PFN_XJiSan)(DWORD nPart, int nMode);
