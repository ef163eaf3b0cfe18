// Fuzz target of the stored column order: what is read is never more numbers than the
// text holds pieces, each below the column count and none twice.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "launcher/GridClipText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int columns = data[0] % 8;  // the grids have 3 or 5; a few more try the bounds
  const std::string_view text((const char*)data + 1, size - 1);
  std::vector<int> order;
  const bool good = svy::ReadColumnOrder(text, columns, order);
  if (order.size() > (size_t)columns || order.size() > text.size()) abort();
  std::vector<bool> seen(columns, false);
  for (int n : order) {
    if (n < 0 || n >= columns || seen[n]) abort();
    seen[n] = true;
  }
  if (good && order.empty()) abort();
  return 0;
}
