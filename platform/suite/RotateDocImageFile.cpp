#include "suite/RotateDocImageFile.h"

#include <limits>
#include <cstring>

#include "suite/JpegCodec.h"
#include "suite/PelorinDocExDLL.h"
#include "win32/AtomicFile.h"
#include "win32/LeBytes.h"
#include "win32/OsPath.h"

namespace {

DWORD Get32(const std::string& b, size_t at) { return svy::GetLe32(b.data() + at); }
WORD Get16(const std::string& b, size_t at) { return svy::GetLe16(b.data() + at); }
void Put32(std::string& b, size_t at, DWORD v) { svy::PutLe32(&b[at], v); }

constexpr size_t kFileHeader = 14;
constexpr size_t kInfoHeader = 40;
constexpr LONG kMaxSide = 32768;

}  // namespace

bool RotateBmpBytes(const std::string& in, bool clockwise, std::string& out) {
  if (in.size() < kFileHeader + kInfoHeader || in[0] != 'B' || in[1] != 'M') return false;
  const DWORD offBits = Get32(in, 10);
  const size_t ih = kFileHeader;
  if (Get32(in, ih) != kInfoHeader || Get16(in, ih + 12) != 1 || Get32(in, ih + 16) != 0) return false;
  const LONG w = (LONG)Get32(in, ih + 4);
  const LONG hRaw = (LONG)Get32(in, ih + 8);
  const WORD bpp = Get16(in, ih + 14);
  if (bpp != 8 && bpp != 24 && bpp != 32) return false;
  const bool topDown = hRaw < 0;
  if (hRaw == std::numeric_limits<LONG>::min()) return false;  // no height can be taken from it
  const LONG h = topDown ? -hRaw : hRaw;
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return false;
  const size_t px = bpp / 8;
  auto stride = [&](LONG width) { return ((size_t)width * px + 3) & ~size_t(3); };
  const size_t inStride = stride(w), outStride = stride(h);
  if (offBits < kFileHeader + kInfoHeader || offBits > in.size() || (in.size() - offBits) / inStride < (size_t)h)
    return false;
  if (bpp == 8 && offBits < kFileHeader + kInfoHeader + 4 * 256 && Get32(in, ih + 32) == 0) return false;
  std::string r = in.substr(0, offBits);
  r.resize(offBits + outStride * (size_t)w, '\0');
  // row index in the file of logical row y (0 the top)
  auto fileRow = [&](LONG y, LONG height) { return topDown ? y : height - 1 - y; };
  for (LONG y = 0; y < h; ++y) {
    const char* src = in.data() + offBits + inStride * (size_t)fileRow(y, h);
    for (LONG x = 0; x < w; ++x) {
      // clockwise: (x, y) goes to (h-1-y, x); the other way to (y, w-1-x)
      LONG nx = clockwise ? h - 1 - y : y;
      LONG ny = clockwise ? x : w - 1 - x;
      memcpy(&r[offBits + outStride * (size_t)fileRow(ny, w) + (size_t)nx * px], src + (size_t)x * px, px);
    }
  }
  Put32(r, 2, (DWORD)r.size());
  Put32(r, ih + 4, (DWORD)h);
  Put32(r, ih + 8, (DWORD)(topDown ? -w : w));
  if (Get32(in, ih + 20)) Put32(r, ih + 20, (DWORD)(outStride * (size_t)w));
  // the pixel sizes turn with the picture
  Put32(r, ih + 24, Get32(in, ih + 28));
  Put32(r, ih + 28, Get32(in, ih + 24));
  out = std::move(r);
  return true;
}

// The quarter turn of a JPEG picture: decoded, turned pixel by pixel and coded again at a high
// quality. Pixel densities turn with the picture; other markers are not kept.
bool RotateJpegBytes(const std::string& in, bool clockwise, std::string& out) {
  if (!IsJpegBytes(in)) return false;
  JpegPicture src;
  if (!DecodeJpeg(in, src)) return false;
  JpegPicture dst = src;
  dst.w = src.h;
  dst.h = src.w;
  std::swap(dst.xDensity, dst.yDensity);
  const size_t n = (size_t)src.comps;
  for (unsigned y = 0; y < src.h; ++y)
    for (unsigned x = 0; x < src.w; ++x) {
      // clockwise: (x, y) goes to (h-1-y, x); the other way to (y, w-1-x)
      const unsigned nx = clockwise ? src.h - 1 - y : y;
      const unsigned ny = clockwise ? x : src.w - 1 - x;
      memcpy(&dst.px[((size_t)ny * dst.w + nx) * n], &src.px[((size_t)y * src.w + x) * n], n);
    }
  std::string r;
  if (!EncodeJpeg(dst, r, 95)) return false;
  out = std::move(r);
  return true;
}

BOOL RotateDocImageFile(const VARIANT& docNo, int nCode) {
  if (nCode != DOCIMAGE_ROTATE_CW && nCode != DOCIMAGE_ROTATE_CCW) return FALSE;
  PelorinDocExDLL cab(DOCIMAGE_CABINET);
  PelorinDocTable* t = cab;
  CString path;
  if (!t || !t->GetDataFilePath(docNo, path)) return FALSE;
  std::string bytes, turned;
  const std::string os = svy::ToOsPath(path);
  if (!svy::ReadWholeFile(os, bytes)) return FALSE;
  const bool cw = nCode == DOCIMAGE_ROTATE_CW;
  if (!(IsJpegBytes(bytes) ? RotateJpegBytes(bytes, cw, turned) : RotateBmpBytes(bytes, cw, turned))) return FALSE;
  return svy::WriteWholeFile(os, turned) ? TRUE : FALSE;
}
