// Fuzz target of the image turn: any bytes are taken whole or refused, and a picture turned
// one way and back is the picture it was in its pixels.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "suite/RotateDocImageFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string in((const char*)data, size);
  std::string cw, back;
  if (!RotateBmpBytes(in, true, cw)) return 0;
  if (!RotateBmpBytes(cw, false, back)) abort();
  std::string again;
  if (!RotateBmpBytes(back, true, again) || again != cw) abort();
  return 0;
}
