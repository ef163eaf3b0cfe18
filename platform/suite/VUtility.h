// The general utility library: file and folder copy and removal, wildcard matching,
// string comparison and formatting, and profile values of whole numbers and doubles.
// Paths are module paths (code page 932, `\\`); results are TRUE/1 for success.
#pragma once
#include "mfc/CString.h"
#include "win32/WinTypes.h"

// Copies a file over any existing target (written aside and renamed into place).
BOOL V_CopyFile(LPCSTR source, LPCSTR target);
// TRUE when no file is there afterwards; a read-only file is deleted all the same.
BOOL V_DeleteFile(LPCSTR path);
// Removes the files of `folder` that fit `pattern` ("*.*": all) and, with `recursive`,
// every sub-folder's the same way; then the folders left empty, `folder` itself too.
// A folder that is not there is already removed. Refuses an empty path and a root.
BOOL V_RemoveFolder(LPCSTR folder, LPCSTR pattern = "*.*", BOOL recursive = TRUE);
// Makes the folder with every missing folder above it.
BOOL V_MakeFolder(LPCSTR folder);
// Copies the files of `source` that fit `pattern` into `target` (made when missing),
// with `recursive` every sub-folder too; existing files are replaced.
BOOL V_CopyFolder(LPCSTR source, LPCSTR target, LPCSTR pattern = "*.*", BOOL recursive = TRUE);
// The folder part of a path: the text before its last `\\` ("" without one).
CString V_GetFilePath(LPCSTR path);

// TRUE when the text holds "*" or "?".
BOOL V_IsWildcard(LPCSTR text);
// 1 when `text` fits `pattern`: "*" any run of characters, "?" exactly one character,
// a double-byte character counting as one; everything else compares byte for byte.
int V_WildcardFit(LPCSTR pattern, LPCSTR text);
// Byte-wise order of two texts: below, equal to or above 0.
int V_CompareString(LPCSTR a, LPCSTR b);
// The number rounded to `decimals` places with a comma every three digits before the
// point, and `suffix` after it: V_CommaStr(1234567, 0, "[KB]") is "1,234,567[KB]".
CString V_CommaStr(double value, int decimals = 0, LPCSTR suffix = NULL);

// Profile values in an INI file, through the private-profile functions.
int V_GetProfileInt(LPCSTR file, LPCSTR section, LPCSTR key, int defaultValue);
BOOL V_WriteProfileInt(LPCSTR file, LPCSTR section, LPCSTR key, int value);
// A value that is not a number reads as the default; written in the shortest form that
// reads back as the same double.
double V_GetProfileDouble(LPCSTR file, LPCSTR section, LPCSTR key, double defaultValue);
BOOL V_WriteProfileDouble(LPCSTR file, LPCSTR section, LPCSTR key, double value);
