/*
 * Wraps a packed DIB in a global memory handle, paints it, and can build such a block from pixel
 * rows. Attach checks the block and caches its size; PaintEx then locks the block just for the
 * paint. Nothing here frees a handle, so the caller must keep an attached one alive until Detach
 * and must release what MakePackedDib returns.
 */
#include "suite/CDib.h"

#include <cstring>

#include "gdi/CDC.h"
#include "gdi/DibImage.h"
#include "gdi/WinGdi.h"

namespace {

// Reads the handle's block as a packed DIB; the header when it is one.
bool Inspect(HGLOBAL h, int& w, int& hgt) {
  const SIZE_T size = GlobalSize(h);
  if (!size) return false;
  const auto* p = static_cast<const uint8_t*>(GlobalLock(h));
  if (!p) return false;
  svy::gdi::DibImage img;
  const bool ok = svy::gdi::ReadPackedDib(p, size, false, &img);
  // Unlocked before the result is tested, so a rejected block does not stay locked.
  GlobalUnlock(h);
  if (!ok) return false;
  w = img.width;
  hgt = img.height;
  return true;
}

}  // namespace

BOOL CDib::Attach(HGLOBAL hDib) {
  int w = 0, h = 0;
  if (!hDib || !Inspect(hDib, w, h)) return FALSE;
  m_h = hDib;
  m_w = w;
  m_hgt = h;
  return TRUE;
}

HGLOBAL CDib::Detach() {
  HGLOBAL h = m_h;
  m_h = nullptr;
  m_w = m_hgt = 0;
  return h;
}

BOOL CDib::PaintEx(CDC* pDC, const RECT& target, const RECT& source, DWORD rop, int mode) const {
  if (!m_h || !pDC) return FALSE;
  const auto* p = static_cast<const BYTE*>(GlobalLock(m_h));
  if (!p) return FALSE;
  // Offset from the start of the block to the pixels; 0 means the header cannot be used, and
  // nothing is painted.
  const size_t info = svy::gdi::DibInfoSize(p, GlobalSize(m_h));
  BOOL ok = FALSE;
  if (info) {
    RECT src = source;
    if (src.right <= src.left || src.bottom <= src.top) src = RECT{0, 0, m_w, m_hgt};
    const int oldMode = mode ? pDC->SetStretchBltMode(mode) : 0;
    ok = ::StretchDIBits(pDC->GetSafeHdc(), target.left, target.top, target.right - target.left,
                         target.bottom - target.top, src.left, src.top, src.right - src.left, src.bottom - src.top,
                         p + info, reinterpret_cast<const BITMAPINFO*>(p), DIB_RGB_COLORS, rop) != 0;
    // Puts the device's own stretching mode back, so the paint leaves no trace in later drawing.
    if (mode) pDC->SetStretchBltMode(oldMode);
  }
  GlobalUnlock(m_h);
  return ok;
}

HGLOBAL CDib::MakePackedDib(int w, int h, const DWORD* rows) {
  if (w <= 0 || h <= 0 || !rows) return nullptr;
  // Rounds a row up to a multiple of four bytes, as a DIB requires: 5 pixels take 15 bytes and are
  // stored in 16. The zeroed allocation keeps the padding bytes 0.
  const size_t stride = ((size_t)w * 3 + 3) & ~size_t(3);
  HGLOBAL g = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(BITMAPINFOHEADER) + stride * (size_t)h);
  if (!g) return nullptr;
  auto* p = static_cast<BYTE*>(GlobalLock(g));
  BITMAPINFOHEADER bh{};
  bh.biSize = sizeof bh;
  bh.biWidth = w;
  bh.biHeight = h;
  bh.biPlanes = 1;
  bh.biBitCount = 24;
  bh.biCompression = BI_RGB;
  bh.biSizeImage = (DWORD)(stride * (size_t)h);
  std::memcpy(p, &bh, sizeof bh);
  BYTE* bits = p + sizeof bh;
  for (int y = 0; y < h; y++) {
    // With h 3, the first input row goes to stored row 2.
    BYTE* row = bits + stride * (size_t)(h - 1 - y);  // bottom-up
    for (int x = 0; x < w; x++) {
      const DWORD c = rows[(size_t)y * w + x];
      // Stored blue, green, red: 0x112233 becomes 33 22 11.
      row[3 * x] = BYTE(c);
      row[3 * x + 1] = BYTE(c >> 8);
      row[3 * x + 2] = BYTE(c >> 16);
    }
  }
  GlobalUnlock(g);
  return g;
}
