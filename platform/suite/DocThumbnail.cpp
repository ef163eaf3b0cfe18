/*
 * Reads a picture file whole, decodes it and shrinks it by averaging blocks of source pixels into
 * a packed DIB. ReadPicture picks the decoder by the leading bytes, not by the file name, and
 * brings both formats into one pixel layout, so the scaling needs no knowledge of the format.
 */
#include "suite/DocThumbnail.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "gdi/DibImage.h"
#include "suite/CDib.h"
#include "suite/JpegCodec.h"
#include "win32/AtomicFile.h"

namespace {

constexpr uintmax_t kMaxPictureFile = 64u << 20;

// The picture as rows of 0x00RRGGBB, top-down.
bool ReadPicture(const std::string& bytes, int& w, int& h, std::vector<DWORD>& px) {
  if (IsJpegBytes(bytes)) {
    JpegPicture p;
    if (!DecodeJpeg(bytes, p)) return false;
    w = (int)p.w, h = (int)p.h;
    px.resize((size_t)w * h);
    for (size_t i = 0; i < px.size(); i++) {
      const unsigned char* s = &p.px[i * (size_t)p.comps];
      // A one-component picture repeats its grey value in all three channels.
      px[i] =
          p.comps == 1 ? (DWORD(s[0]) << 16 | DWORD(s[0]) << 8 | s[0]) : (DWORD(s[0]) << 16 | DWORD(s[1]) << 8 | s[2]);
    }
    return true;
  }
  svy::gdi::DibImage img;
  if (bytes.size() < 2 || bytes[0] != 'B' || bytes[1] != 'M' ||
      !svy::gdi::ReadBmpFile(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &img))
    return false;
  w = img.width, h = img.height;
  px.resize(img.pixels.size());
  for (size_t i = 0; i < px.size(); i++) px[i] = img.pixels[i] & 0xFFFFFF;
  return w > 0 && h > 0;
}

}  // namespace

HGLOBAL MakeDocThumbnail(const std::string& osPath, int maxW, int maxH) {
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(osPath, ec);
  // The size is tested before reading, so a file above 64 MiB is not loaded.
  if (ec || size > kMaxPictureFile || maxW <= 0 || maxH <= 0) return nullptr;
  std::string bytes;
  if (!svy::ReadWholeFile(osPath, bytes)) return nullptr;
  int w = 0, h = 0;
  std::vector<DWORD> px;
  if (!ReadPicture(bytes, w, h, px)) return nullptr;
  // The 1.0 keeps small pictures from growing. A 1440 by 620 picture in a 144 by 124 box gets
  // min(1, 0.1, 0.2) = 0.1 and becomes 144 by 62.
  const double s = std::min({1.0, (double)maxW / w, (double)maxH / h});
  // A very thin picture still keeps one pixel across.
  const int tw = std::max(1, (int)(w * s + 0.5)), th = std::max(1, (int)(h * s + 0.5));
  std::vector<DWORD> out((size_t)tw * th);
  for (int ty = 0; ty < th; ty++) {
    // The source rows under this output row; neighbouring ranges meet without a gap. With h = 5
    // and th = 2 they are rows 0 to 1 and 2 to 4. The max guarantees at least one row, so n below
    // cannot be zero.
    const int y0 = (int)((long long)ty * h / th), y1 = std::max(y0 + 1, (int)((long long)(ty + 1) * h / th));
    for (int tx = 0; tx < tw; tx++) {
      const int x0 = (int)((long long)tx * w / tw), x1 = std::max(x0 + 1, (int)((long long)(tx + 1) * w / tw));
      unsigned long long r = 0, g = 0, b = 0, n = 0;
      for (int y = y0; y < y1; y++)
        for (int x = x0; x < x1; x++) {
          const DWORD c = px[(size_t)y * w + x];
          r += c >> 16 & 0xFF, g += c >> 8 & 0xFF, b += c & 0xFF, n++;
        }
      // Adding half of n rounds the mean to the nearest value: a sum of 7 over 2 pixels gives 4,
      // not 3.
      out[(size_t)ty * tw + tx] = DWORD((r + n / 2) / n) << 16 | DWORD((g + n / 2) / n) << 8 | DWORD((b + n / 2) / n);
    }
  }
  return CDib::MakePackedDib(tw, th, out.data());
}
