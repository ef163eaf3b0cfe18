// The inside of the message queues and timers, shared by the window, message, timer and
// wait code of platform/win32.
#pragma once
#include "win32/WinUser.h"

namespace svy {

// The thread whose queue a window's messages go to; 0 when the handle is not a window.
DWORD WindowThreadId(HWND hWnd);
// True when the thread's queue holds a posted or sent message (or the quit flag).
bool ThreadQueueHasMessages(DWORD threadId);
// Wakes every thread blocked in a wait function, so that it looks at its queue again.
void WakeWaiters();
// Delivers the messages that other threads sent to this thread's windows.
void ProcessSentMessages();

// A timer of this thread that is due (filtered to one window unless hWnd is null); with
// remove, it is scheduled again one period from now.
bool TakeDueTimer(DWORD threadId, HWND hWnd, bool remove, MSG* out);
void KillWindowTimers(HWND hWnd);

// A window of this thread that waits to be painted (visible, with an update region).
HWND FindWindowToPaint(DWORD threadId, HWND hWnd);

}  // namespace svy
