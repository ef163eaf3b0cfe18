// Reads arbitrary bytes as a .bmp file and as a packed DIB (plain and as an icon image). A
// bad file is refused with nothing made; what is read keeps within the size limits and has
// one pixel (and one mask entry) for every place of the image.
#include <cstddef>
#include <cstdint>

#include "gdi/DibImage.h"

namespace {
void Check(bool ok, const svy::gdi::DibImage& img) {
  if (!ok) {
    if (img.width || img.height || !img.pixels.empty() || !img.mask.empty()) __builtin_trap();
    return;
  }
  if (img.width <= 0 || img.height <= 0 || img.width > svy::gdi::kMaxDibSide || img.height > svy::gdi::kMaxDibSide)
    __builtin_trap();
  if (img.pixels.size() != (size_t)img.width * (size_t)img.height) __builtin_trap();
  if (!img.mask.empty() && img.mask.size() != img.pixels.size()) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  svy::gdi::DibImage img;
  Check(svy::gdi::ReadBmpFile(data, size, &img), img);
  Check(svy::gdi::ReadPackedDib(data, size, false, &img), img);
  Check(svy::gdi::ReadPackedDib(data, size, true, &img), img);
  if (size_t info = svy::gdi::DibInfoSize(data, size); info && info <= size)
    Check(svy::gdi::ReadDibBits(data, info, data + info, size - info, &img), img);
  return 0;
}
