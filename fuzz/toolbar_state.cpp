// The block of a tool bar's saved buttons on arbitrary bytes: taken whole or not at all,
// and what it gives encodes back to a block that reads the same.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "framelib/ToolBarState.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<ToolBarButtonRec> recs, again;
  if (!DecodeToolBarButtons(std::string(reinterpret_cast<const char*>(data), size), recs)) return 0;
  if (!DecodeToolBarButtons(EncodeToolBarButtons(recs), again) || again != recs) std::abort();
  return 0;
}
