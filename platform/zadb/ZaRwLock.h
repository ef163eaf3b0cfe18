// The lock over the working set: many readers or one writer, the writer first. Reads
// are one record or one find step long and writes one record long, so waiters spin
// with a yield instead of sleeping; a reader pays one atomic add to enter and one to
// leave, which keeps a scan of a million FindNext calls cheap. Meets the standard
// SharedMutex requirements, so std::shared_lock and std::unique_lock work on it.
#pragma once
#include <atomic>
#include <cstdint>
#include <thread>

class ZaRwLock {
 public:
  void lock() {
    // take the writer bit (new readers now wait), then let the readers inside leave
    while (m_state.fetch_or(kWriter, std::memory_order_acquire) & kWriter) std::this_thread::yield();
    while (m_state.load(std::memory_order_acquire) & ~kWriter) std::this_thread::yield();
  }
  void unlock() { m_state.fetch_and(~kWriter, std::memory_order_release); }

  void lock_shared() {
    for (;;) {
      if (!(m_state.fetch_add(1, std::memory_order_acquire) & kWriter)) return;
      m_state.fetch_sub(1, std::memory_order_relaxed);
      while (m_state.load(std::memory_order_relaxed) & kWriter) std::this_thread::yield();
    }
  }
  void unlock_shared() { m_state.fetch_sub(1, std::memory_order_release); }

 private:
  static constexpr uint32_t kWriter = 0x80000000u;
  std::atomic<uint32_t> m_state{0};
};
