// Timers of windows and threads on the host's clock.
#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

#include "win32/Clock.h"
#include "win32/HostClock.h"
#include "win32/MessageQueue.h"
#include "win32/WinSync.h"
#include "win32/WindowObject.h"

namespace {

// Keeps the timers of windows and threads in one mutex-guarded list and measures them against a
// clock that moves only when AdvanceHostClock adds to it. SetTimer adds an entry or rearms a
// matching one, and TakeDueTimer turns a thread's earliest due entry into a WM_TIMER message.
// Nothing fires by itself: a due timer waits in the list until it is asked for.
struct Timer {
  HWND hwnd;
  UINT_PTR id;
  UINT elapse;
  TIMERPROC proc;
  ULONGLONG due;
  DWORD threadId;
};

struct Timers {
  std::mutex mutex;
  std::vector<Timer> list;
  UINT_PTR nextThreadTimer = 0x7FF0;
};
Timers& T() {
  // Never freed, so the list and its mutex stay usable while other statics are destroyed at exit.
  static Timers* t = new Timers;
  return *t;
}

// Starts past zero, so that "no time yet" is never mistaken for a time.
std::atomic<ULONGLONG> g_clock{1000};

}  // namespace

ULONGLONG svy::HostClockNow() { return g_clock.load(); }

void svy::AdvanceHostClock(DWORD ms) {
  // The time moves before the waiters wake, so a woken thread reads the new time.
  g_clock.fetch_add(ms);
  WakeWaiters();
}

int svy::ActiveTimerCount() {
  std::lock_guard<std::mutex> lk(T().mutex);
  return (int)T().list.size();
}

UINT_PTR SetTimer(HWND h, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  if (h && !IsWindow(h)) return 0;
  elapse = std::clamp<UINT>(elapse, USER_TIMER_MINIMUM, 0x7FFFFFFF);
  Timers& t = T();
  std::lock_guard<std::mutex> lk(t.mutex);
  DWORD tid = h ? svy::WindowThreadId(h) : GetCurrentThreadId();
  ULONGLONG due = svy::HostClockNow() + elapse;
  if (h) {
    for (Timer& x : t.list)
      if (x.hwnd == h && x.id == id) {
        x.elapse = elapse;
        x.proc = proc;
        x.due = due;
        return id ? id : 1;
      }
    t.list.push_back(Timer{h, id, elapse, proc, due, tid});
    return id ? id : 1;
  }
  for (Timer& x : t.list)
    if (!x.hwnd && id && x.id == id && x.threadId == tid) {
      x.elapse = elapse;
      x.proc = proc;
      x.due = due;
      return id;
    }
  // A thread timer whose id matches none of the thread's timers gets a fresh id instead, the first
  // being 0x7FF1.
  UINT_PTR nid = ++t.nextThreadTimer;
  t.list.push_back(Timer{nullptr, nid, elapse, proc, due, tid});
  return nid;
}

BOOL KillTimer(HWND h, UINT_PTR id) {
  Timers& t = T();
  std::lock_guard<std::mutex> lk(t.mutex);
  DWORD tid = GetCurrentThreadId();
  // A thread timer is found only from its own thread, a window's timer from any thread.
  auto it = std::find_if(t.list.begin(), t.list.end(),
                         [&](const Timer& x) { return x.hwnd == h && x.id == id && (h || x.threadId == tid); });
  if (it == t.list.end()) return FALSE;
  t.list.erase(it);
  return TRUE;
}

void svy::KillWindowTimers(HWND h) {
  Timers& t = T();
  std::lock_guard<std::mutex> lk(t.mutex);
  t.list.erase(std::remove_if(t.list.begin(), t.list.end(), [&](const Timer& x) { return x.hwnd == h; }), t.list.end());
}

bool svy::TakeDueTimer(DWORD tid, HWND h, bool remove, MSG* out) {
  Timers& t = T();
  std::lock_guard<std::mutex> lk(t.mutex);
  ULONGLONG now = HostClockNow();
  Timer* best = nullptr;
  for (Timer& x : t.list) {
    if (x.threadId != tid || x.due > now) continue;
    if (h && x.hwnd != h) continue;
    // The strict comparison lets the earlier entry win when two are due at the same time.
    if (!best || x.due < best->due) best = &x;
  }
  if (!best) return false;
  if (out) *out = MSG{best->hwnd, WM_TIMER, best->id, (LPARAM)best->proc, GetTickCount(), {}};
  // Taking a timer rearms it from now, so missed periods collapse into one message: with a period
  // of 100 due at 1100 and taken at 1450, it is next due at 1550. Without remove it stays due and
  // is reported again.
  if (remove) best->due = now + best->elapse;
  return true;
}
