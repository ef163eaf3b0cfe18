#include "win32/OsPath.h"

#include "win32/Mbcs.h"

namespace svy {

std::string ToOsPath(const char* modulePath) {
  std::string s = modulePath ? modulePath : "";
  for (size_t i = 0; i < s.size(); ++i) {
    if (_ismbblead((unsigned char)s[i]) && i + 1 < s.size()) { ++i; continue; }
    if (s[i] == '\\') s[i] = '/';
  }
  return Cp932ToUtf8(s);
}

}  // namespace svy
