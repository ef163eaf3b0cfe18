// Reads arbitrary bytes as a resource text file. A fault must be refused with its line
// and leave nothing behind; what is accepted must make dialogs, strings, menus and tool
// bars that keep within the bounds the format promises.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "win32/Resources.h"

namespace {
void CheckMenu(const std::vector<svy::MenuTemplateItem>& items, int depth) {
  if (depth > 17) __builtin_trap();
  for (const auto& it : items) CheckMenu(it.children, depth + 1);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  svy::ResourceSet rs;
  std::string err;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!rs.Parse(text, "fuzz.txt", &err)) {
    if (err.rfind("fuzz.txt:", 0) != 0) __builtin_trap();
    if (!rs.dialogs.empty() || !rs.strings.empty() || !rs.menus.empty() || !rs.toolBars.empty()) __builtin_trap();
    return 0;
  }
  for (const auto& [id, d] : rs.dialogs) {
    if (d.id != id || d.cx < 0 || d.cy < 0) __builtin_trap();
    for (const auto& it : d.items)
      if (it.className.empty()) __builtin_trap();
  }
  for (const auto& [id, m] : rs.menus) CheckMenu(m.items, 0);
  for (const auto& [id, t] : rs.toolBars)
    if (t.width < 1 || t.width > 256 || t.height < 1 || t.height > 256) __builtin_trap();
  // a second read of the same text adds nothing new and is refused
  if (!rs.dialogs.empty() || !rs.strings.empty() || !rs.menus.empty() || !rs.toolBars.empty())
    if (rs.Parse(text, "fuzz.txt", &err)) __builtin_trap();
  return 0;
}
