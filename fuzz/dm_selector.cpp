// Fuzz target of the DM selector file: the selectors read have names, distinct ids and
// names, and ids of zero or more.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "dem/DmFilterManager.h"
#include "win32/Mbcs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto s = ReadDmSelectors(std::string((const char*)data, size));
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i].nID < 0 || s[i].strName.IsEmpty()) abort();
    for (size_t j = 0; j < i; ++j)
      if (s[j].nID == s[i].nID || svy::MbcsCompareNoCase((const char*)s[j].strName, (const char*)s[i].strName) == 0)
        abort();
  }
  return 0;
}
