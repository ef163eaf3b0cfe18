/*
 * Answers tick counts from the steady clock, which changes of the wall clock do not move, and
 * local time from the wall clock or from a fixed value. The fixed value and its flag share one
 * lock, so a reader sees both from the same call.
 */
#include "win32/Clock.h"

#include "win32/WinSync.h"

#include <chrono>
#include <ctime>
#include <mutex>
#include <thread>

ULONGLONG GetTickCount64() {
  using namespace std::chrono;
  return (ULONGLONG)duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Keeps the low 32 bits. Unsigned subtraction still gives the right interval across the wrap: 5 -
// 0xFFFFFFFB is 10.
DWORD GetTickCount() { return (DWORD)GetTickCount64(); }

void Sleep(DWORD dwMilliseconds) {
  svy::ThreadCheckPoint();  // where a worker that was asked to pause does so
  if (dwMilliseconds == 0) {
    std::this_thread::yield();
    return;
  }
  // INFINITE would otherwise count as about 49.7 days; this loop never returns.
  if (dwMilliseconds == INFINITE) {
    for (;;) std::this_thread::sleep_for(std::chrono::hours(24));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(dwMilliseconds));
}

namespace {
std::mutex g_localLock;
bool g_bFixedLocal = false;
SYSTEMTIME g_fixedLocal{};
}  // namespace

void GetLocalTime(SYSTEMTIME* lpSystemTime) {
  if (!lpSystemTime) return;
  {
    // The lock covers only the fixed time; the wall clock is read without it.
    std::lock_guard<std::mutex> g(g_localLock);
    if (g_bFixedLocal) {
      *lpSystemTime = g_fixedLocal;
      return;
    }
  }
  time_t now = ::time(nullptr);
  struct tm t {};
  // Fills our own struct, where localtime would share one between threads. Years count from 1900
  // and months from 0, so 124 and 0 become 2024 and 1.
  localtime_r(&now, &t);
  *lpSystemTime = SYSTEMTIME{(WORD)(t.tm_year + 1900), (WORD)(t.tm_mon + 1), (WORD)t.tm_wday, (WORD)t.tm_mday,
                             (WORD)t.tm_hour,          (WORD)t.tm_min,       (WORD)t.tm_sec,  0};
}

namespace svy {
void SetLocalTimeForTest(const SYSTEMTIME* pTime) {
  std::lock_guard<std::mutex> g(g_localLock);
  g_bFixedLocal = pTime != nullptr;
  if (pTime) g_fixedLocal = *pTime;
}
}  // namespace svy
