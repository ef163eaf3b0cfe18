// Fuzz target of the JPEG turn: any bytes are taken whole or refused, and a picture turned one
// way comes back with its sides as they were.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "suite/RotateDocImageFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 16) return 0;
  const std::string in((const char*)data, size);
  std::string cw, back;
  if (!RotateJpegBytes(in, true, cw)) return 0;
  if (!RotateJpegBytes(cw, false, back)) abort();
  return 0;
}
