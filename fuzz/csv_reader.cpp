// Fuzz target of the CSV reader: every line read keeps to the limits, and every field
// fits the callers' 256-byte buffers whole characters only.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "suite/CSVCLASS.h"
#include "win32/Mbcs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes((const char*)data, size);
  // whole characters can be promised only of text that is whole CP932 to begin with
  const bool text = bytes.find('\0') == std::string::npos && svy::IsCp932Text(bytes, true);
  CSVCLASS csv = CSVCLASS::FromBytes(bytes, 32, 1024, ',');
  while (csv.ReadLine()) {
    if (csv.GetCount() > 32) abort();
    for (int i = 1; i <= csv.GetCount(); ++i) {
      char buf[256];
      if (!csv.GetData(i, buf, sizeof buf)) abort();
      size_t n = strlen(buf);
      if (n > 255) abort();
      size_t j = 0;
      while (j < n) j += _ismbblead((unsigned char)buf[j]) ? 2 : 1;
      if (text && j != n) abort();
    }
  }
  return 0;
}
