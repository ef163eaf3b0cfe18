/*
 * Keeps image lists in memory: a handle is only a key into one process-wide table, and the images
 * are plain colour and mask arrays, not GDI bitmaps. Bitmaps are read into pixels, cut into pieces
 * of the list's size and appended or swapped in; icons are drawn and compared instead. Drawing and
 * icon making go the other way and build temporary bitmaps from the arrays. The CImageList methods
 * at the end hold one handle and pass their work to these functions.
 */
#include "gdi/CImageList.h"

#include <map>
#include <vector>

#include "gdi/CDC.h"
#include "mfc/CDynLinkLibrary.h"

namespace {

// Both arrays hold cx * cy entries, rows top-down. Transparent pixels must be 0 in color, because
// ImageList_Draw lays the colours on with XOR and a 0 leaves the destination alone.
struct Image {
  std::vector<uint32_t> color;  // 0x00RRGGBB, black where transparent
  std::vector<uint8_t> mask;    // 1 where transparent
};

struct ImageListObj {
  int cx = 0, cy = 0;
  UINT flags = 0;
  COLORREF bk = CLR_NONE;
  std::vector<Image> images;
  bool Masked() const { return (flags & ILC_MASK) != 0; }
};

// Handles count up from 0x40000 in steps of 4 and are not reused. Map nodes stay put, so a pointer
// from L() holds until its own list is destroyed.
struct Table {
  std::map<HIMAGELIST, ImageListObj> lists;
  uintptr_t next = 0x40000;
};
// Allocated once and not freed, so a static object's destructor can still destroy its list at
// exit.
Table& T() {
  static Table* t = new Table;
  return *t;
}
ImageListObj* L(HIMAGELIST h) {
  auto it = T().lists.find(h);
  return it == T().lists.end() ? nullptr : &it->second;
}

// The pixels of a bitmap, rows top-down.
bool Pixels(HBITMAP hbm, int* w, int* h, std::vector<uint32_t>* out) {
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  // With no buffer GetDIBits only fills in the header, which gives the size for the second call.
  if (!hbm || !GetDIBits(nullptr, hbm, 0, 0, nullptr, &bi, DIB_RGB_COLORS)) return false;
  *w = bi.bmiHeader.biWidth;
  *h = bi.bmiHeader.biHeight;
  // A negative height asks for top-down rows.
  bi.bmiHeader.biHeight = -*h;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  out->assign((size_t)*w * (size_t)*h, 0);
  if (GetDIBits(nullptr, hbm, 0, (UINT)*h, out->data(), &bi, DIB_RGB_COLORS) != *h) return false;
  // The top byte is cleared so that the comparisons with 0xFFFFFF and with a colour key see colour
  // alone.
  for (uint32_t& p : *out) p &= 0xFFFFFF;
  return true;
}

HBITMAP MakeBitmap(int w, int h, const std::vector<uint32_t>& px) {
  // Bytes go out blue, green, red, and the fourth stays 0: 0x00112233 becomes 33 22 11 00.
  std::vector<uint8_t> bgra(px.size() * 4);
  for (size_t i = 0; i < px.size(); ++i) {
    bgra[i * 4] = (uint8_t)px[i];
    bgra[i * 4 + 1] = (uint8_t)(px[i] >> 8);
    bgra[i * 4 + 2] = (uint8_t)(px[i] >> 16);
  }
  return CreateBitmap(w, h, 1, 32, bgra.data());
}

// COLORREF has red in the low byte and the pixels have it in the third: RGB(255, 0, 0) is
// 0x000000FF and becomes 0x00FF0000.
inline uint32_t Rgb(COLORREF c) {
  return ((uint32_t)GetRValue(c) << 16) | ((uint32_t)GetGValue(c) << 8) | GetBValue(c);
}

// Cuts a bitmap into images of the list's size; `transparent` says which pixels are.
template <class F>
std::vector<Image> Cut(const ImageListObj& l, int w, int h, const std::vector<uint32_t>& px, F transparent) {
  std::vector<Image> out;
  if (l.cx <= 0 || l.cy <= 0) return out;
  // Columns left over are dropped: a width of 70 cut at 16 gives 4 images and ignores the last 6
  // columns. A bitmap narrower than one image gives none, which the callers report as failure.
  int n = w / l.cx;
  for (int k = 0; k < n; ++k) {
    Image im;
    im.color.assign((size_t)l.cx * (size_t)l.cy, 0);
    im.mask.assign(im.color.size(), 0);
    // Rows past the bitmap's height stay black and opaque; rows past the list's height are not
    // read.
    for (int y = 0; y < l.cy && y < h; ++y)
      for (int x = 0; x < l.cx; ++x) {
        size_t from = (size_t)y * (size_t)w + (size_t)(k * l.cx + x), to = (size_t)y * (size_t)l.cx + (size_t)x;
        bool t = l.Masked() && transparent(from);
        im.mask[to] = t;
        im.color[to] = t ? 0 : px[from];
      }
    out.push_back(std::move(im));
  }
  return out;
}

std::vector<Image> FromBitmaps(const ImageListObj& l, HBITMAP image, HBITMAP mask) {
  int w, h;
  std::vector<uint32_t> px;
  if (!Pixels(image, &w, &h, &px)) return {};
  std::vector<uint32_t> mpx;
  int mw = 0, mh = 0;
  // A mask of another size than the image is ignored, and the images then go in opaque.
  bool haveMask = mask && Pixels(mask, &mw, &mh, &mpx) && mw == w && mh == h;
  return Cut(l, w, h, px, [&](size_t i) { return haveMask && mpx[i] == 0xFFFFFF; });
}

}  // namespace

HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int, int) {
  if (cx <= 0 || cy <= 0 || cx > 4096 || cy > 4096) return nullptr;
  Table& t = T();
  HIMAGELIST h = (HIMAGELIST)t.next;
  t.next += 4;
  ImageListObj& l = t.lists[h];
  l.cx = cx;
  l.cy = cy;
  l.flags = flags;
  return h;
}

BOOL ImageList_Destroy(HIMAGELIST himl) { return T().lists.erase(himl) ? TRUE : FALSE; }

int ImageList_GetImageCount(HIMAGELIST himl) {
  ImageListObj* l = L(himl);
  return l ? (int)l->images.size() : 0;
}

BOOL ImageList_GetIconSize(HIMAGELIST himl, int* cx, int* cy) {
  ImageListObj* l = L(himl);
  if (!l || !cx || !cy) return FALSE;
  *cx = l->cx;
  *cy = l->cy;
  return TRUE;
}

int ImageList_Add(HIMAGELIST himl, HBITMAP hbmImage, HBITMAP hbmMask) {
  ImageListObj* l = L(himl);
  if (!l) return -1;
  std::vector<Image> add = FromBitmaps(*l, hbmImage, hbmMask);
  // Nothing has been appended yet, so a failure leaves the list as it was.
  if (add.empty()) return -1;
  int first = (int)l->images.size();
  for (auto& im : add) l->images.push_back(std::move(im));
  return first;
}

int ImageList_AddMasked(HIMAGELIST himl, HBITMAP hbmImage, COLORREF crMask) {
  ImageListObj* l = L(himl);
  int w, h;
  std::vector<uint32_t> px;
  if (!l || !Pixels(hbmImage, &w, &h, &px)) return -1;
  uint32_t key = Rgb(crMask);
  std::vector<Image> add = Cut(*l, w, h, px, [&](size_t i) { return crMask != CLR_NONE && px[i] == key; });
  if (add.empty()) return -1;
  int first = (int)l->images.size();
  for (auto& im : add) l->images.push_back(std::move(im));
  return first;
}

BOOL ImageList_Replace(HIMAGELIST himl, int i, HBITMAP hbmImage, HBITMAP hbmMask) {
  ImageListObj* l = L(himl);
  if (!l || i < 0 || i >= (int)l->images.size()) return FALSE;
  // A wide bitmap may give several images; only the first is used.
  std::vector<Image> one = FromBitmaps(*l, hbmImage, hbmMask);
  if (one.empty()) return FALSE;
  l->images[(size_t)i] = std::move(one[0]);
  return TRUE;
}

int ImageList_ReplaceIcon(HIMAGELIST himl, int i, HICON hicon) {
  ImageListObj* l = L(himl);
  if (!l || i < -1 || i >= (int)l->images.size()) return -1;
  // the icon drawn at the list's size, once over black and once over white: where both
  // agree it shows, where they differ it is transparent
  int cx = l->cx, cy = l->cy;
  std::vector<uint32_t> over[2];
  for (int pass = 0; pass < 2; ++pass) {
    HBITMAP b = CreateBitmap(cx, cy, 1, 32, nullptr);
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, b);
    PatBlt(mem, 0, 0, cx, cy, pass ? WHITENESS : BLACKNESS);
    BOOL ok = DrawIconEx(mem, 0, 0, hicon, cx, cy, 0, nullptr, DI_NORMAL);
    // The bitmap has to leave the DC before Pixels reads it with GetDIBits.
    SelectObject(mem, old);
    DeleteDC(mem);
    int w, h;
    bool got = ok && Pixels(b, &w, &h, &over[pass]);
    DeleteObject(b);
    if (!got) return -1;
  }
  Image im;
  im.color = over[0];
  im.mask.assign(im.color.size(), 0);
  // A half-transparent pixel differs between the passes too, so it becomes fully transparent. In a
  // list without masks such pixels turn opaque black.
  for (size_t k = 0; k < im.color.size(); ++k)
    if (over[0][k] != over[1][k]) {
      im.mask[k] = l->Masked();
      im.color[k] = 0;
    }
  if (i == -1) {
    l->images.push_back(std::move(im));
    return (int)l->images.size() - 1;
  }
  l->images[(size_t)i] = std::move(im);
  return i;
}

BOOL ImageList_Remove(HIMAGELIST himl, int i) {
  ImageListObj* l = L(himl);
  if (!l || i < -1 || i >= (int)l->images.size()) return FALSE;
  if (i == -1) l->images.clear();
  else l->images.erase(l->images.begin() + i);
  return TRUE;
}

COLORREF ImageList_SetBkColor(HIMAGELIST himl, COLORREF clrBk) {
  ImageListObj* l = L(himl);
  if (!l) return CLR_NONE;
  COLORREF old = l->bk;
  l->bk = clrBk;
  return old;
}

COLORREF ImageList_GetBkColor(HIMAGELIST himl) {
  ImageListObj* l = L(himl);
  return l ? l->bk : CLR_NONE;
}

BOOL ImageList_Draw(HIMAGELIST himl, int i, HDC hdcDst, int x, int y, UINT fStyle) {
  ImageListObj* l = L(himl);
  if (!l || i < 0 || i >= (int)l->images.size() || !hdcDst) return FALSE;
  const Image& im = l->images[(size_t)i];
  HBITMAP color = MakeBitmap(l->cx, l->cy, im.color);
  HDC mem = CreateCompatibleDC(hdcDst);
  HGDIOBJ old = SelectObject(mem, color);
  BOOL ok;
  // A masked list is drawn transparent on request or when it has no background colour; ILD_IMAGE
  // overrides both and copies the colours as they are.
  bool transparent = l->Masked() && ((fStyle & ILD_TRANSPARENT) || l->bk == CLR_NONE);
  if (!l->Masked() || (fStyle & ILD_IMAGE)) {
    ok = BitBlt(hdcDst, x, y, l->cx, l->cy, mem, 0, 0, SRCCOPY);
  } else if (!transparent) {
    // over the list's background colour
    std::vector<uint32_t> flat = im.color;
    for (size_t k = 0; k < flat.size(); ++k)
      if (im.mask[k]) flat[k] = Rgb(l->bk);
    HBITMAP b = MakeBitmap(l->cx, l->cy, flat);
    SelectObject(mem, b);
    ok = BitBlt(hdcDst, x, y, l->cx, l->cy, mem, 0, 0, SRCCOPY);
    SelectObject(mem, color);
    DeleteObject(b);
  } else {
    // White in the mask keeps the destination under AND and black clears it; XOR then puts the
    // colours into the cleared pixels, while transparent ones are XORed with 0. ILD_MASK stops
    // after the AND.
    std::vector<uint32_t> m(im.mask.size());
    for (size_t k = 0; k < m.size(); ++k) m[k] = im.mask[k] ? 0xFFFFFF : 0;
    HBITMAP mb = MakeBitmap(l->cx, l->cy, m);
    SelectObject(mem, mb);
    ok = BitBlt(hdcDst, x, y, l->cx, l->cy, mem, 0, 0, SRCAND);
    if (ok && !(fStyle & ILD_MASK)) {
      SelectObject(mem, color);
      ok = BitBlt(hdcDst, x, y, l->cx, l->cy, mem, 0, 0, SRCINVERT);
    }
    SelectObject(mem, old);
    DeleteObject(mb);
  }
  SelectObject(mem, old);
  DeleteDC(mem);
  DeleteObject(color);
  return ok;
}

HICON ImageList_GetIcon(HIMAGELIST himl, int i, UINT) {
  ImageListObj* l = L(himl);
  if (!l || i < 0 || i >= (int)l->images.size()) return nullptr;
  const Image& im = l->images[(size_t)i];
  std::vector<uint32_t> m(im.mask.size());
  for (size_t k = 0; k < m.size(); ++k) m[k] = im.mask[k] ? 0xFFFFFF : 0;
  ICONINFO ii{TRUE, 0, 0, MakeBitmap(l->cx, l->cy, m), MakeBitmap(l->cx, l->cy, im.color)};
  HICON icon = CreateIconIndirect(&ii);
  // CreateIconIndirect copies the bitmaps, so both are still ours to delete.
  DeleteObject(ii.hbmMask);
  DeleteObject(ii.hbmColor);
  return icon;
}

// ---- CImageList

CImageList::~CImageList() { DeleteImageList(); }

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow) {
  return Attach(ImageList_Create(cx, cy, nFlags, nInitial, nGrow));
}

BOOL CImageList::Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask) {
  HINSTANCE h = AfxFindResourceHandle(MAKEINTRESOURCE(nBitmapID), RT_BITMAP);
  HBITMAP b = LoadBitmap(h, MAKEINTRESOURCE(nBitmapID));
  if (!b) return FALSE;
  BITMAP bm{};
  ::GetObject(b, sizeof bm, &bm);
  // The bitmap's height sets the image height, and a mask is kept only if there is a colour to
  // mask.
  BOOL ok = Create(cx, bm.bmHeight, ILC_COLOR24 | (crMask != CLR_NONE ? ILC_MASK : 0), 0, nGrow) &&
            ImageList_AddMasked(m_hImageList, b, crMask) >= 0;
  DeleteObject(b);
  if (!ok) DeleteImageList();
  return ok;
}

BOOL CImageList::DeleteImageList() {
  if (!m_hImageList) return FALSE;
  return ImageList_Destroy(Detach());
}

BOOL CImageList::Attach(HIMAGELIST hImageList) {
  // A handle already held is not replaced: the caller must detach or delete it first.
  if (!hImageList || m_hImageList) return FALSE;
  m_hImageList = hImageList;
  return TRUE;
}

HIMAGELIST CImageList::Detach() {
  HIMAGELIST h = m_hImageList;
  m_hImageList = nullptr;
  return h;
}

// A null image makes the add fail; a null mask adds the images opaque.
int CImageList::Add(CBitmap* pbmImage, CBitmap* pbmMask) {
  return ImageList_Add(m_hImageList, pbmImage ? (HBITMAP)*pbmImage : nullptr, pbmMask ? (HBITMAP)*pbmMask : nullptr);
}
int CImageList::Add(CBitmap* pbmImage, COLORREF crMask) {
  return ImageList_AddMasked(m_hImageList, pbmImage ? (HBITMAP)*pbmImage : nullptr, crMask);
}
BOOL CImageList::Replace(int nImage, CBitmap* pbmImage, CBitmap* pbmMask) {
  return ImageList_Replace(m_hImageList, nImage, pbmImage ? (HBITMAP)*pbmImage : nullptr,
                           pbmMask ? (HBITMAP)*pbmMask : nullptr);
}
BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle) {
  return pDC && ImageList_Draw(m_hImageList, nImage, pDC->GetSafeHdc(), pt.x, pt.y, nStyle);
}
