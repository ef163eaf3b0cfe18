/*
 * Keeps images of one size as 32-bit pixel values, fills the list from bitmaps or other lists and
 * paints from it with transparency. The list has two states: at 24 bits a pixel is clear when its
 * colour equals m_clrTransparent, and at 32 bits when its alpha byte is zero. The two-argument
 * Clear is the test for both, and code that adds pixels has to write them in the terms of the
 * current state. Pixels are indexed through m_size, which therefore has to be set before images
 * are added.
 */
#include "framelib/CMFCToolBarImages.h"

#include "gdi/CDC.h"
#include "gdi/CGdiObject.h"
#include "mfc/CDynLinkLibrary.h"

CMFCToolBarImages::CMFCToolBarImages() = default;
CMFCToolBarImages::~CMFCToolBarImages() = default;

namespace {
// A COLORREF has red in its low byte while the pixels have it in bits 16 to 23: RGB(192, 0, 255)
// becomes 0xC000FF.
uint32_t Rgb(COLORREF c) { return ((uint32_t)GetRValue(c) << 16) | ((uint32_t)GetGValue(c) << 8) | GetBValue(c); }
}  // namespace

// At 24 bits a new transparent colour takes effect at the next draw; at 32 bits the stored alpha
// decides and the images already held do not change.
bool CMFCToolBarImages::Clear(const Image& im, size_t k) const {
  if (m_nBitsPerPixel == 32) return (im.px[k] >> 24) == 0;
  return m_clrTransparent != CLR_NONE && (im.px[k] & 0xFFFFFF) == Rgb(m_clrTransparent);
}

// Takes 32-bit bitmaps only. Whole images are cut from the top left, so a strip 70 wide with
// images 16 wide gives four, and the last 6 columns and rows below the image height are ignored.
int CMFCToolBarImages::AddImage(HBITMAP hbmp, BOOL) {
  BITMAP bm{};
  if (!hbmp || !::GetObject(hbmp, sizeof bm, &bm) || bm.bmBitsPixel != 32) return -1;
  const int cx = m_size.cx, cy = m_size.cy;
  if (cx <= 0 || cy <= 0 || bm.bmWidth < cx || bm.bmHeight < cy) return -1;
  std::vector<uint8_t> bits((size_t)bm.bmWidthBytes * (size_t)bm.bmHeight);
  if (::GetBitmapBits(hbmp, (LONG)bits.size(), bits.data()) != (LONG)bits.size()) return -1;
  int first = (int)m_images.size();
  for (int n = 0; n < bm.bmWidth / cx; ++n) {
    Image im;
    im.px.resize((size_t)cx * cy);
    for (int y = 0; y < cy; ++y)
      for (int x = 0; x < cx; ++x) {
        const uint8_t* p = &bits[(size_t)y * bm.bmWidthBytes + (size_t)(n * cx + x) * 4];
        // The bytes lie in blue, green, red order; the fourth is not read, and the alpha is set
        // below.
        uint32_t c = ((uint32_t)p[2] << 16) | ((uint32_t)p[1] << 8) | p[0];
        // a list already turned to 32 bits clears its transparent colour as it takes images
        bool clear = m_nBitsPerPixel == 32 && m_clrTransparent != CLR_NONE && c == Rgb(m_clrTransparent);
        im.px[(size_t)y * cx + x] = clear ? 0 : 0xFF000000u | c;
      }
    m_images.push_back(std::move(im));
  }
  return first;
}

int CMFCToolBarImages::Load(UINT uiResID, HINSTANCE hinstRes, BOOL bAdd) {
  // The old images go before the resource is looked up, so a failed load without bAdd leaves the
  // list empty.
  if (!bAdd) m_images.clear();
  HINSTANCE h = hinstRes ? hinstRes : AfxFindResourceHandle(MAKEINTRESOURCE(uiResID), RT_BITMAP);
  HBITMAP hbmp = ::LoadBitmap(h, MAKEINTRESOURCE(uiResID));
  if (!hbmp) return -1;
  // AddImage copies the pixels, so the bitmap can be deleted straight after.
  int first = AddImage(hbmp);
  ::DeleteObject(hbmp);
  return first;
}

int CMFCToolBarImages::AddImage(const CMFCToolBarImages& src, int iImage, BOOL bDisabled) {
  if (iImage < 0 || iImage >= src.GetCount() || src.m_size.cx != m_size.cx || src.m_size.cy != m_size.cy) return -1;
  // Working on a copy keeps the source unchanged and lets a list add one of its own images.
  Image im = src.m_images[(size_t)iImage];
  for (size_t k = 0; k < im.px.size(); ++k) {
    // clear in the source, or of the colour this list takes for transparent
    bool ownClear =
        m_nBitsPerPixel == 32 && m_clrTransparent != CLR_NONE && (im.px[k] & 0xFFFFFF) == Rgb(m_clrTransparent);
    if (src.Clear(src.m_images[(size_t)iImage], k) || ownClear) {
      // keep it clear in this list's terms
      im.px[k] = m_nBitsPerPixel == 32 || m_clrTransparent == CLR_NONE ? 0 : Rgb(m_clrTransparent) | 0xFF000000u;
      continue;
    }
    if (bDisabled) {
      uint32_t p = im.px[k];
      // Weighs red, green and blue 3:6:1, then moves the result into the light half, 128 to 255.
      // Pure red gives 765 / 10 = 76, then 128 + 38 = 166.
      uint32_t g = (((p >> 16) & 0xFF) * 3 + ((p >> 8) & 0xFF) * 6 + (p & 0xFF)) / 10;
      g = 128 + g / 2;
      im.px[k] = (p & 0xFF000000u) | (g << 16) | (g << 8) | g;
    }
  }
  m_images.push_back(std::move(im));
  return (int)m_images.size() - 1;
}

BOOL CMFCToolBarImages::CopyTo(CMFCToolBarImages& dest) const {
  if (&dest == this) return TRUE;
  dest.m_size = m_size;
  // The pixels can be read correctly only with the size, transparent colour and depth they were
  // stored under, so all four are copied.
  dest.m_images = m_images;
  dest.m_clrTransparent = m_clrTransparent;
  dest.m_nBitsPerPixel = m_nBitsPerPixel;
  return TRUE;
}

void CMFCToolBarImages::Clear() {
  m_images.clear();
  // An emptied list is back in the colour-compare state; its image size and transparent colour
  // stay.
  m_nBitsPerPixel = 24;
}

COLORREF CMFCToolBarImages::SetTransparentColor(COLORREF clr) {
  COLORREF old = m_clrTransparent;
  m_clrTransparent = clr;
  return old;
}

BOOL CMFCToolBarImages::ConvertTo32Bits(COLORREF clrTransparent) {
  // A second call does nothing, even with another colour, because the first has already fixed the
  // alpha values.
  if (m_nBitsPerPixel == 32) return TRUE;
  for (Image& im : m_images)
    for (uint32_t& p : im.px) {
      uint32_t c = p & 0xFFFFFF;
      bool clear = (clrTransparent != (COLORREF)-1 && c == Rgb(clrTransparent)) ||
                   (m_clrTransparent != CLR_NONE && c == Rgb(m_clrTransparent));
      p = clear ? 0 : (0xFF000000u | c);
    }
  m_nBitsPerPixel = 32;
  return TRUE;
}

// An index or point out of range gives 0, which is also the value of a clear pixel in a converted
// list.
uint32_t CMFCToolBarImages::GetPixel(int iImage, int x, int y) const {
  if (iImage < 0 || iImage >= GetCount() || x < 0 || y < 0 || x >= m_size.cx || y >= m_size.cy) return 0;
  return m_images[(size_t)iImage].px[(size_t)y * m_size.cx + x];
}

BOOL CMFCToolBarImages::Draw(CDC* pDC, int x, int y, int iImage, BOOL bDisabled) const {
  if (!pDC || iImage < 0 || iImage >= GetCount()) return FALSE;
  const Image& im = m_images[(size_t)iImage];
  const int cx = m_size.cx, cy = m_size.cy;
  // the colour image with black under the clear pixels, and a mask white where clear:
  // AND the mask, then OR the colours, as an image list draws transparent
  std::vector<uint8_t> color((size_t)cx * cy * 4), mask((size_t)cx * cy * 4);
  bool anyClear = false;
  for (size_t k = 0; k < im.px.size(); ++k) {
    uint32_t p = im.px[k];
    bool clear = Clear(im, k);
    anyClear |= clear;
    // The same grey formula as in AddImage, applied here to the drawn copy while the list keeps
    // its colours.
    if (bDisabled && !clear) {
      uint32_t g = (((p >> 16) & 0xFF) * 3 + ((p >> 8) & 0xFF) * 6 + (p & 0xFF)) / 10;
      g = 128 + g / 2;
      p = (g << 16) | (g << 8) | g;
    }
    uint8_t* c = &color[k * 4];
    uint8_t* m = &mask[k * 4];
    if (!clear) {
      c[0] = (uint8_t)p;
      c[1] = (uint8_t)(p >> 8);
      c[2] = (uint8_t)(p >> 16);
    } else {
      m[0] = m[1] = m[2] = 0xFF;
    }
  }
  CDC mem;
  if (!mem.CreateCompatibleDC(pDC)) return FALSE;
  CBitmap cb, mb;
  cb.CreateBitmap(cx, cy, 1, 32, color.data());
  CBitmap* old = mem.SelectObject(&cb);
  BOOL ok;
  // With no clear pixel a single copy does; the two-step draw is needed only to keep some of the
  // background.
  if (!anyClear) {
    ok = pDC->BitBlt(x, y, cx, cy, &mem, 0, 0, SRCCOPY);
  } else {
    mb.CreateBitmap(cx, cy, 1, 32, mask.data());
    mem.SelectObject(&mb);
    // Where the mask is white the background survives the AND and the OR adds black, so it stays;
    // where the mask is black the background is wiped and the OR puts in the image's colour.
    ok = pDC->BitBlt(x, y, cx, cy, &mem, 0, 0, SRCAND);
    mem.SelectObject(&cb);
    ok = ok && pDC->BitBlt(x, y, cx, cy, &mem, 0, 0, SRCPAINT);
  }
  // The bitmaps are destroyed before mem, and a bitmap still selected into a device context cannot
  // be deleted.
  mem.SelectObject(old);
  return ok;
}
