// The system's millisecond clock and the thread's sleep. GetTickCount is the real
// monotonic clock (timers on the host's own clock, which tests advance, are elsewhere).
#pragma once
#include "win32/WinTypes.h"

// Milliseconds since an arbitrary start, wrapping at 2^32 like Windows.
DWORD GetTickCount();
ULONGLONG GetTickCount64();
// Sleep(0) gives up the rest of the time slice.
void Sleep(DWORD dwMilliseconds);
#ifndef INFINITE
#define INFINITE 0xFFFFFFFF
#endif

// The wall clock in local time (milliseconds 0), or the time a test fixed.
void GetLocalTime(SYSTEMTIME* lpSystemTime);
namespace svy {
// Fixes what GetLocalTime answers (null: the wall clock again).
void SetLocalTimeForTest(const SYSTEMTIME* pTime);
}  // namespace svy
