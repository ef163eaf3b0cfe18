// Reads arbitrary bytes as an .ico file at several asked-for sizes. A bad file is refused
// with nothing made; an icon that is read has a mask entry for every pixel.
#include <cstddef>
#include <cstdint>

#include "gdi/DibImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const int kSizes[][2] = {{0, 0}, {16, 16}, {32, 32}, {48, 24}};
  for (const auto& s : kSizes) {
    svy::gdi::DibImage img;
    bool ok = svy::gdi::ReadIconFile(data, size, s[0], s[1], &img);
    if (!ok) {
      if (img.width || img.height || !img.pixels.empty() || !img.mask.empty()) __builtin_trap();
      continue;
    }
    if (img.width <= 0 || img.height <= 0 || img.width > svy::gdi::kMaxDibSide || img.height > svy::gdi::kMaxDibSide)
      __builtin_trap();
    if (img.pixels.size() != (size_t)img.width * (size_t)img.height) __builtin_trap();
    if (img.mask.size() != img.pixels.size()) __builtin_trap();
  }
  return 0;
}
