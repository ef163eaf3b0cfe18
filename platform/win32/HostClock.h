// The host's clock: the time that timers, GetTickCount and message times read. It moves
// only when the host or a test advances it, so that timer-driven code runs the same on
// every run.
#pragma once
#include "win32/WinTypes.h"

namespace svy {
ULONGLONG HostClockNow();
// Moves the clock on; timers that fall due are delivered as WM_TIMER the next time
// their thread looks at its queue (one WM_TIMER per timer however far the clock moved).
void AdvanceHostClock(DWORD milliseconds);
// The number of timers still set (for tests).
int ActiveTimerCount();
}  // namespace svy
