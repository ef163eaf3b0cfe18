// Reads arbitrary bytes as a resource text file. A fault must be refused with its line
// and leave nothing behind; what is accepted must make dialogs, strings, menus and tool
// bars that keep within the bounds the format promises, and pictures only from the folder.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "win32/Resources.h"

namespace {
void CheckMenu(const std::vector<svy::MenuTemplateItem>& items, int depth) {
  if (depth > 17) __builtin_trap();
  for (const auto& it : items) CheckMenu(it.children, depth + 1);
}
// A folder with two picture files for BITMAP and ICON statements to name.
const std::string& PictureFolder() {
  static const std::string folder = [] {
    auto dir = std::filesystem::temp_directory_path() / "svy_fuzz_resource_text";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "a.bmp", std::ios::binary) << "BM picture bytes";
    std::ofstream(dir / "a.ico", std::ios::binary) << "icon bytes";
    return dir.string();
  }();
  return folder;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  svy::ResourceSet rs;
  std::string err;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!rs.Parse(text, "fuzz.txt", &err, PictureFolder())) {
    if (err.rfind("fuzz.txt:", 0) != 0) __builtin_trap();
    if (!rs.dialogs.empty() || !rs.strings.empty() || !rs.menus.empty() || !rs.toolBars.empty()) __builtin_trap();
    if (!rs.bitmaps.empty() || !rs.icons.empty()) __builtin_trap();
    return 0;
  }
  for (const auto* pictures : {&rs.bitmaps, &rs.icons})
    for (const auto& [id, bytes] : *pictures)
      if (id == 0 || bytes.empty()) __builtin_trap();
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
