// Device-independent bitmaps and icons as bytes: the readers of .bmp files, packed DIBs (the
// form in global memory and on the clipboard) and .ico files. They read product and user
// files, so every count and size is checked against the bytes there are before anything is
// made; a bad file gives false and leaves the output empty.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace svy::gdi {

struct DibImage {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // rows top-down, 0xAARRGGBB (alpha 0xFF unless the image has its own)
  std::vector<uint8_t> mask;     // icons: 1 where the pixel is transparent; empty when there is no mask
  bool hasAlpha = false;         // a 32-bit icon whose alpha bytes say what is transparent
  int bitCount = 0;              // as stored
  void Clear() { *this = DibImage(); }
};

// The largest image we make from outside bytes (either side, and in all).
constexpr int kMaxDibSide = 16384;
constexpr int64_t kMaxDibPixels = 64ll * 1024 * 1024;

// A .bmp file: file header, info header (core, 40-byte or later), colours, bits; 1, 4, 8, 16,
// 24 and 32 bits per pixel, rows bottom-up or top-down, BI_RGB or BI_BITFIELDS.
bool ReadBmpFile(const uint8_t* p, size_t n, DibImage* out);
// A packed DIB: info header, colours and bits one after another. With `icon` the header's
// height counts the colour rows and the rows of the AND mask that follow them.
bool ReadPackedDib(const uint8_t* p, size_t n, bool icon, DibImage* out);
// A DIB whose bits lie apart from its header and colours (StretchDIBits, CreateDIBitmap).
bool ReadDibBits(const uint8_t* info, size_t infoSize, const uint8_t* bits, size_t bitsSize, DibImage* out);
// The bytes of the header and colours that a DIB's header asks for; 0 for a header we cannot read.
size_t DibInfoSize(const uint8_t* info, size_t available);
// The bytes of the bits that a DIB's header asks for; 0 for a header we cannot read.
size_t DibBitsSize(const uint8_t* info, size_t available);
// An .ico file: the image whose size is nearest cx by cy (the largest with the most colours
// among equals; 0 by 0: the first image), 1 to 32 bits per pixel with its mask.
bool ReadIconFile(const uint8_t* p, size_t n, int cx, int cy, DibImage* out);

}  // namespace svy::gdi
