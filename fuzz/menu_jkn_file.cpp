// The menu condition file's reader on arbitrary bytes: every line that fits is kept, the
// rest passed over, and the tree stays within its kinds.
#include <cstdint>
#include <string>

#include "framelib/CVMenuObj.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CVMenuObj menu;
  menu.LoadBytes(3, std::string(reinterpret_cast<const char*>(data), size), TRUE);
  int n = 0;
  for (int i = 0; i < menu.GetCnt(); ++i)
    for (int k = 0; k < menu.GetData(i)->GetCnt(); ++k) n += menu.GetData(i)->GetData(k)->GetCnt();
  return n < 0;
}
