// Parses arbitrary bytes as the number field of the point search and runs the generator
// it gives: no crash, every number below 2^31, strictly rising (so the sequence ends).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "frame/CNoGenerator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (text.find('\0') != std::string::npos) return 0;
  DWORD start = 0, end = 0;
  CString message;
  const int result = ParseNoPattern(text.c_str(), start, end, message);
  if (result < -1 || result > 2) __builtin_trap();
  if (result == ZANOPAT_ERROR && message.IsEmpty()) __builtin_trap();
  if (result == ZANOPAT_RANGE && (start >= 0x80000000UL || end >= 0x80000000UL)) __builtin_trap();
  std::unique_ptr<CNoGenerator> gen(MakeNoGenerator(result, text.c_str(), start, end));
  if (!gen) return 0;
  DWORD no = 0, last = 0;
  // a billion numbers are allowed; a few thousand show the sequence rising
  for (int i = 0; i < 5000 && gen->Next(no); ++i) {
    if (no >= 0x80000000UL || (i > 0 && no <= last)) __builtin_trap();
    last = no;
  }
  return 0;
}
