/*
 * Turns DIB, .bmp and icon bytes into a DibImage whose pixels are top-down 0xAARRGGBB. The public
 * readers locate the header and the bits and then meet in ReadDib, which has ParseHeader check and
 * normalise the header, finds the palette and passes everything to Decode. Header carries the
 * result between these steps, and the limits it has passed let Decode size its buffers and index
 * rows. The readers clear the output first and again on failure, since Decode may already have
 * filled part of it.
 */
#include "gdi/DibImage.h"

#include <cstdlib>

namespace svy::gdi {
namespace {

uint16_t U16(const uint8_t* p) { return (uint16_t)(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
  return (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24);
}
int32_t I32(const uint8_t* p) { return (int32_t)U32(p); }

constexpr uint32_t kBiRgb = 0, kBiBitfields = 3, kBiAlphaBitfields = 6;

struct Header {
  int width = 0;
  int height = 0;  // rows of the colour image
  bool topDown = false;
  int bits = 0;
  uint32_t compression = kBiRgb;
  uint32_t masks[4] = {0, 0, 0, 0};  // red, green, blue, alpha
  size_t colors = 0;                 // palette entries
  size_t colorSize = 4;              // 3 for the core header's RGB triples
  size_t headerBytes = 0;            // header and masks: where the palette starts
};

// One channel of a bit-field pixel, scaled to 8 bits.
uint32_t Channel(uint32_t v, uint32_t mask) {
  // A zero mask is an absent channel, and it has no set bit for the loop below to stop at.
  if (!mask) return 0;
  int shift = 0;
  while (!((mask >> shift) & 1)) ++shift;
  // Held in 64 bits because the width loop shifts by 32 when the mask is 0xFFFFFFFF.
  uint64_t m = mask >> shift;
  int width = 0;
  while ((m >> width) & 1) ++width;
  uint32_t c = (v & mask) >> shift;
  if (width >= 8) return c >> (width - 8);
  // widen by repeating the top bits, so the largest value becomes 255
  uint32_t out = 0;
  // A 5-bit 16 (10000) is repeated to the ten bits 1000010000, and the top eight of them give 132;
  // 31 gives 255.
  for (int have = 0; have < 8; have += width) out = (out << width) | c;
  int total = ((8 + width - 1) / width) * width;
  return (out >> (total - 8)) & 0xFF;
}

// Fills `h` from the header at `p`, reading at most `n` bytes, and gives false for a form that
// Decode does not handle. Whether the palette fits in the data is not tested here; ReadDib does
// that.
bool ParseHeader(const uint8_t* p, size_t n, bool icon, Header* h) {
  if (n < 4) return false;
  uint32_t size = U32(p);
  int64_t height = 0;
  if (size == 12) {
    if (n < 12) return false;
    h->width = U16(p + 4);
    height = U16(p + 6);
    if (U16(p + 8) != 1) return false;
    h->bits = U16(p + 10);
    h->colorSize = 3;
    h->headerBytes = 12;
  } else if (size >= 40 && size <= 1024) {
    if (n < size) return false;
    h->width = I32(p + 4);
    height = I32(p + 8);
    if (U16(p + 12) != 1) return false;
    h->bits = U16(p + 14);
    h->compression = U32(p + 16);
    uint32_t used = U32(p + 32);
    h->headerBytes = size;
    if (h->compression == kBiBitfields || h->compression == kBiAlphaBitfields) {
      if (h->bits != 16 && h->bits != 32) return false;
      int count = h->compression == kBiAlphaBitfields ? 4 : 3;
      if (size >= 52) {
        // later headers hold the masks themselves
        for (int i = 0; i < count && 40 + 4 * i + 4 <= (int)size; ++i) h->masks[i] = U32(p + 40 + 4 * i);
      } else {
        if (n < 40 + 4 * (size_t)count) return false;
        for (int i = 0; i < count; ++i) h->masks[i] = U32(p + 40 + 4 * i);
        // With a 40-byte header the masks come after it, so they count as header bytes: three
        // masks put the palette at byte 52.
        h->headerBytes = 40 + 4 * (size_t)count;
      }
      if (!h->masks[0] && !h->masks[1] && !h->masks[2]) return false;
    } else if (h->compression != kBiRgb) {
      return false;  // run-length and embedded formats are not read
    }
    if (h->bits <= 8) {
      if (used > (1u << h->bits)) return false;
      // A stored count of 0 means the full palette, so 4 bits per pixel give 16 entries.
      h->colors = used ? used : (1u << h->bits);
    } else if (used > 256) {
      return false;
    } else {
      h->colors = used;  // an optional palette for devices; the pixels do not use it
    }
  } else {
    return false;
  }
  if (h->bits != 1 && h->bits != 4 && h->bits != 8 && h->bits != 16 && h->bits != 24 && h->bits != 32) return false;
  if (h->bits <= 8 && h->colors == 0) return false;
  // A negative height marks rows stored top-down. Icons with one are refused, as Decode reads
  // their mask rows bottom-up. In 64 bits the negation holds even for the lowest 32-bit value.
  if (height < 0) {
    if (icon) return false;
    h->topDown = true;
    height = -height;
  }
  // An icon's stored height covers colour rows and mask rows, so 64 stands for an image of 32
  // rows.
  if (icon) height /= 2;
  if (h->width <= 0 || height <= 0 || h->width > kMaxDibSide || height > kMaxDibSide) return false;
  // Two sides can each be within the limit and still be too much together: 16384 by 16384 is
  // 268435456 pixels, four times what is allowed.
  if ((int64_t)h->width * height > kMaxDibPixels) return false;
  h->height = (int)height;
  return true;
}

// Bytes in a row padded to 32 bits: five 24-bit pixels are 120 bits, which take four words or 16
// bytes.
size_t Stride(int width, int bits) { return (((size_t)width * (size_t)bits + 31) / 32) * 4; }

// Colour rows (and an icon's mask rows) from `bits`; `n` is what there is of them.
bool Decode(const Header& h, const uint8_t* palette, const uint8_t* bits, size_t n, bool icon, DibImage* out) {
  size_t stride = Stride(h.width, h.bits);
  size_t need = stride * (size_t)h.height;
  if (need > n) return false;
  size_t maskStride = Stride(h.width, 1);
  // The test of `need` above keeps this subtraction from wrapping. Mask rows that are cut short
  // count as no mask at all.
  bool haveMask = icon && n - need >= maskStride * (size_t)h.height;
  out->width = h.width;
  out->height = h.height;
  out->bitCount = h.bits;
  out->pixels.assign((size_t)h.width * (size_t)h.height, 0xFF000000u);
  uint32_t masks[4] = {h.masks[0], h.masks[1], h.masks[2], h.masks[3]};
  bool fields = h.compression == kBiBitfields || h.compression == kBiAlphaBitfields;
  // Plain 16-bit pixels come without masks and hold five bits each of red, green and blue, the top
  // bit being unused.
  if (!fields && h.bits == 16) {
    masks[0] = 0x7C00;
    masks[1] = 0x03E0;
    masks[2] = 0x001F;
  }
  bool anyAlpha = false;
  for (int y = 0; y < h.height; ++y) {
    const uint8_t* row = bits + stride * (size_t)(h.topDown ? y : h.height - 1 - y);
    uint32_t* o = &out->pixels[(size_t)y * (size_t)h.width];
    for (int x = 0; x < h.width; ++x) {
      uint32_t px = 0xFF000000u;
      if (h.bits <= 8) {
        // The leftmost pixel sits in the high bits of its byte. At 4 bits, x = 3 starts at bit 12,
        // which is the low half of byte 1.
        size_t bitPos = (size_t)x * (size_t)h.bits;
        unsigned v = (row[bitPos / 8] >> (8 - h.bits - (bitPos % 8))) & ((1u << h.bits) - 1);
        if (v >= h.colors) v = 0;  // an index past the palette takes the first colour
        const uint8_t* c = palette + v * h.colorSize;
        px |= ((uint32_t)c[2] << 16) | ((uint32_t)c[1] << 8) | c[0];
      } else if (h.bits == 24) {
        const uint8_t* c = row + (size_t)x * 3;
        px |= ((uint32_t)c[2] << 16) | ((uint32_t)c[1] << 8) | c[0];
      } else if (h.bits == 16 || fields) {
        uint32_t v = h.bits == 16 ? U16(row + (size_t)x * 2) : U32(row + (size_t)x * 4);
        px = (Channel(v, masks[0]) << 16) | (Channel(v, masks[1]) << 8) | Channel(v, masks[2]);
        px |= masks[3] ? Channel(v, masks[3]) << 24 : 0xFF000000u;
        if (masks[3] && (px >> 24) != 0xFF) anyAlpha = true;
      } else {
        const uint8_t* c = row + (size_t)x * 4;
        uint32_t a = c[3];
        px = ((uint32_t)c[2] << 16) | ((uint32_t)c[1] << 8) | c[0];
        // The fourth byte is taken as alpha in icons only; elsewhere the pixel is made opaque
        // whatever that byte holds.
        if (icon) {
          px |= a << 24;
          if (a) anyAlpha = true;
        } else {
          px |= 0xFF000000u;
        }
      }
      o[x] = px;
    }
  }
  if (icon) {
    // a 32-bit icon with alpha bytes: they say what shows; an icon without any alpha is opaque
    if (h.bits == 32 && !anyAlpha)
      for (uint32_t& px : out->pixels) px |= 0xFF000000u;
    out->hasAlpha = h.bits == 32 && anyAlpha;
    if (haveMask) {
      out->mask.assign(out->pixels.size(), 0);
      const uint8_t* mbits = bits + need;
      for (int y = 0; y < h.height; ++y) {
        const uint8_t* row = mbits + maskStride * (size_t)(h.height - 1 - y);
        for (int x = 0; x < h.width; ++x)
          out->mask[(size_t)y * (size_t)h.width + (size_t)x] = (row[x / 8] >> (7 - x % 8)) & 1;
      }
    } else if (!out->hasAlpha) {
      return false;  // nothing says which pixels are transparent
    }
    // With alpha but no mask rows the mask is derived from the alpha: values under 0x80 count as
    // transparent.
    if (out->hasAlpha && out->mask.empty()) {
      out->mask.assign(out->pixels.size(), 0);
      for (size_t i = 0; i < out->pixels.size(); ++i) out->mask[i] = (out->pixels[i] >> 24) < 0x80;
    }
  }
  return true;
}

// A null `bits` means packed data: the bits are taken to start right after the palette and
// `bitsSize` is replaced by what remains.
bool ReadDib(const uint8_t* p, size_t n, const uint8_t* bits, size_t bitsSize, bool icon, DibImage* out) {
  Header h;
  if (!ParseHeader(p, n, icon, &h)) return false;
  // The header is tested first so that the subtraction cannot wrap. Passing both tests keeps the
  // palette reads in Decode within the data, as its indices stay below h.colors.
  if (h.headerBytes > n || h.colors * h.colorSize > n - h.headerBytes) return false;
  const uint8_t* palette = p + h.headerBytes;
  if (!bits) {
    size_t at = h.headerBytes + h.colors * h.colorSize;
    bits = p + at;
    bitsSize = n - at;
  }
  return Decode(h, palette, bits, bitsSize, icon, out);
}

}  // namespace

bool ReadPackedDib(const uint8_t* p, size_t n, bool icon, DibImage* out) {
  out->Clear();
  if (!p || !ReadDib(p, n, nullptr, 0, icon, out)) {
    out->Clear();
    return false;
  }
  return true;
}

bool ReadDibBits(const uint8_t* info, size_t infoSize, const uint8_t* bits, size_t bitsSize, DibImage* out) {
  out->Clear();
  if (!info || !bits || !ReadDib(info, infoSize, bits, bitsSize, false, out)) {
    out->Clear();
    return false;
  }
  return true;
}

// `available` has to cover the header and masks but not the palette. A 40-byte header with 8 bits
// and a stored count of 0 gives 40 + 256 * 4 = 1064.
size_t DibInfoSize(const uint8_t* info, size_t available) {
  Header h;
  if (!info || !ParseHeader(info, available, false, &h)) return 0;
  return h.headerBytes + h.colors * h.colorSize;
}

// For example, 100 by 50 pixels at 24 bits have rows of 300 bytes and need 15000.
size_t DibBitsSize(const uint8_t* info, size_t available) {
  Header h;
  if (!info || !ParseHeader(info, available, false, &h)) return 0;
  return Stride(h.width, h.bits) * (size_t)h.height;
}

bool ReadBmpFile(const uint8_t* p, size_t n, DibImage* out) {
  out->Clear();
  if (!p || n < 14 + 12 || p[0] != 'B' || p[1] != 'M') return false;
  uint32_t offBits = U32(p + 10);
  bool ok;
  // An offset of 0 is read as bits that follow the palette directly; any other offset counts from
  // the start of the file, not from the info header.
  if (offBits == 0) {
    ok = ReadDib(p + 14, n - 14, nullptr, 0, false, out);
  } else {
    if (offBits < 14 + 12 || offBits > n) return false;
    ok = ReadDib(p + 14, n - 14, p + offBits, n - offBits, false, out);
  }
  if (!ok) out->Clear();
  return ok;
}

bool ReadIconFile(const uint8_t* p, size_t n, int cx, int cy, DibImage* out) {
  out->Clear();
  if (!p || n < 6 || U16(p) != 0 || U16(p + 2) != 1) return false;
  size_t count = U16(p + 4);
  if (count == 0 || count > (n - 6) / 16) return false;
  // the nearest size, then the most colours; PNG images are not read
  int best = -1;
  int64_t bestScore = 0;
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* e = p + 6 + i * 16;
    uint32_t size = U32(e + 8), off = U32(e + 12);
    // Comparing with n - off avoids a sum that could wrap. The minimum size also guarantees the
    // two bytes read by the PNG test below.
    if (off > n || size > n - off || size < 8) continue;
    if (p[off] == 0x89 && p[off + 1] == 'P') continue;
    // The directory stores each side in one byte, where 0 stands for 256.
    int w = e[0] ? e[0] : 256, h = e[1] ? e[1] : 256;
    int bits = U16(e + 6);
    // A pixel of distance costs 1000, so bit counts up to 32 decide only between equal distances.
    // For 32 by 32, an exact 4-bit entry scores 4 and a 48 by 48 entry with 8 bits scores -31992.
    // With no size given, the lowest usable index wins; on a tie the earlier entry stays.
    int64_t score = (cx <= 0 && cy <= 0) ? -(int64_t)i : -((int64_t)std::abs(w - cx) + std::abs(h - cy)) * 1000 + bits;
    if (best < 0 || score > bestScore) {
      best = (int)i;
      bestScore = score;
    }
  }
  if (best < 0) return false;
  const uint8_t* e = p + 6 + (size_t)best * 16;
  uint32_t size = U32(e + 8), off = U32(e + 12);
  if (!ReadDib(p + off, size, nullptr, 0, true, out)) {
    out->Clear();
    return false;
  }
  return true;
}

}  // namespace svy::gdi
