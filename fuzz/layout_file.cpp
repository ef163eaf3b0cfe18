// The layout file's reader on arbitrary bytes: a file is taken whole or not at all, and
// what it holds is cleaned before a frame would use it.
#include <cstdint>
#include <string>

#include "framelib/PaneState.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  LayoutInfo info;
  if (!DecodeLayout(std::string(reinterpret_cast<const char*>(data), size), info)) return 0;
  for (PaneState& s : info.panes) SanitizePaneState(s);
  return 0;
}
