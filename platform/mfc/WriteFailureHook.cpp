#include "mfc/WriteFailureHook.h"

#include <atomic>

namespace svy {

namespace {
std::atomic<int> g_writesUntilFailure{0};
}

void SetFileWriteFailureHook(int n) { g_writesUntilFailure.store(n > 0 ? n : 0); }

bool FileWriteShouldFail() {
  int n = g_writesUntilFailure.load();
  while (n > 0) {
    if (g_writesUntilFailure.compare_exchange_weak(n, n - 1)) return n == 1;
  }
  return false;
}

}  // namespace svy
