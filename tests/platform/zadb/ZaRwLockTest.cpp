#include "zadb/ZaRwLock.h"

#include <gtest/gtest.h>

#include <mutex>
#include <shared_mutex>
#include <thread>
#include <vector>

namespace {

// Three readers and a writer: the writer keeps two plain fields equal inside the lock,
// so a reader that ever sees them differ has been let in during a write.
TEST(ZaRwLockThreaded, ReadersNeverSeeAHalfWrite) {
  ZaRwLock lock;
  long a = 0, b = 0;
  const long kWrites = 20000;
  std::vector<std::thread> readers;
  std::vector<long> torn(3, 0), reads(3, 0);
  for (int t = 0; t < 3; ++t) {
    readers.emplace_back([&, t] {
      for (;;) {
        std::shared_lock<ZaRwLock> g(lock);
        if (a != b) ++torn[t];
        ++reads[t];
        if (a == kWrites) return;
      }
    });
  }
  for (long i = 1; i <= kWrites; ++i) {
    std::unique_lock<ZaRwLock> g(lock);
    a = i;
    b = i;
  }
  for (std::thread& r : readers) r.join();
  for (int t = 0; t < 3; ++t) {
    EXPECT_EQ(torn[t], 0);
    EXPECT_GT(reads[t], 0);
  }
}

}  // namespace
