// Fuzz target of the sequence labels: any bytes as a label give a kind of 0 to 4 without
// reading past the text; a number and kind from the bytes make a label that reads back to
// its kind and place within the cycle.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "partdrawing/TamrelFugo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  int pos = 0;
  if (Tamrel_Str2Fugo(text.c_str(), &pos) > 4) __builtin_trap();
  Tamrel_Str2Fugo(text.c_str(), nullptr);
  if (size < 5) return 0;
  int32_t n = 0;
  std::memcpy(&n, data, sizeof n);
  const unsigned char kind = data[4];
  const CString label = Tamrel_No2Fugo(n, kind);
  if (n < 0) {
    if (!label.IsEmpty()) __builtin_trap();
    return 0;
  }
  if (kind > 3) return 0;
  const int letters = kind <= 1 ? 47 : kind == 2 ? 26 : 46;
  if (kind == 2 && n / 26 >= 3) return 0;  // lower case reads as no letter
  if (Tamrel_Str2Fugo(label, &pos) != kind || pos != n % letters) __builtin_trap();
  return 0;
}
