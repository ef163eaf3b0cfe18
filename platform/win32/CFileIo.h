// The C run-time's file opening on module paths, with Windows text mode.
//
// Module code opens C files with the run-time's TCHAR names (`_tfopen`, `_fsopen`) and
// then uses the ordinary stdio calls (fgets, fputs, fprintf, fread, fclose, ...) on the
// FILE* it gets. That FILE* is a stdio stream of our own (fopencookie) whose reads and
// writes pass through the Windows text translation: without "b" in the mode, CRLF
// becomes LF on reading (so a line read with fgets ends in one "\n"), Ctrl-Z ends the
// text, and LF becomes CRLF on writing. `fopen` itself is left as the C library's: it
// takes operating-system paths and is not for module paths. `Win_fopen` is the same
// function under a name of ours, for code that is not written in the module's terms.
//
// A file opened with "w" (not "w+") is written to a temporary file beside the target
// and renamed over it by fclose, so a failed write leaves the old file; fclose then
// answers EOF.
#pragma once
#include <cstdio>

FILE* Win_fopen(const char* modulePath, const char* mode);
FILE* _tfopen(const char* modulePath, const char* mode);
FILE* _fsopen(const char* modulePath, const char* mode, int shflag);
int _tremove(const char* modulePath);
int _trename(const char* oldModulePath, const char* newModulePath);
int _unlink(const char* modulePath);
#define _tunlink _unlink

#ifndef _SH_DENYNO
#define _SH_DENYRW 0x10
#define _SH_DENYWR 0x20
#define _SH_DENYRD 0x30
#define _SH_DENYNO 0x40
#endif
