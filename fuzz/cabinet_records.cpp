// Fuzz target of a cabinet's record file: a table is taken only whole, and one taken writes
// back the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "suite/PelorinDocTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes((const char*)data, size);
  PelorinDocTable t(12);
  if (!t.FromBytes(bytes)) {
    if (t.ToBytes() != PelorinDocTable(12).ToBytes()) abort();  // nothing half-read
    return 0;
  }
  if (t.ToBytes() != bytes) abort();
  return 0;
}
