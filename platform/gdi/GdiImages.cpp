// Pictures: device-independent bitmaps, bitmaps and icons loaded from a module's resources or
// from files, and the drawing of icons (a mask blitted with AND, then the colours with XOR).
#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>

#include "gdi/DeviceContext.h"
#include "gdi/DibImage.h"
#include "gdi/GdiObject.h"
#include "gdi/WinGdi.h"
#include "win32/OsPath.h"
#include "win32/Resources.h"
#include "win32/WinError.h"

using namespace svy::gdi;

namespace {

// BITMAPINFO arrives as a bare pointer without a length, so this bound of 2064 bytes is passed to
// the size functions in its place.
constexpr size_t kInfoMax = 1024 + 16 + 256 * 4;  // the most a header with its colours can ask for

// A 32-bit bitmap of the image's colours; with `blackUnderMask` the transparent pixels are
// black, as an icon's XOR image has them.
HBITMAP MakeBitmap(const DibImage& img, bool blackUnderMask) {
  // Each pixel 0x00RRGGBB is written as blue, green, red and a zero byte: 0x112233 becomes 33 22
  // 11 00. The sides are widened before multiplying so that the product is not computed in int.
  std::vector<uint8_t> bgra((size_t)img.width * (size_t)img.height * 4);
  for (size_t i = 0; i < img.pixels.size(); ++i) {
    uint32_t p = img.pixels[i];
    // Where the mask is white the AND step keeps the destination, and XOR with black keeps it too.
    // An image without alpha retains its colours there, so it can still invert what lies beneath.
    if (blackUnderMask && !img.mask.empty() && img.mask[i] && img.hasAlpha) p = 0;
    bgra[i * 4] = (uint8_t)p;
    bgra[i * 4 + 1] = (uint8_t)(p >> 8);
    bgra[i * 4 + 2] = (uint8_t)(p >> 16);
    bgra[i * 4 + 3] = 0;
  }
  return CreateBitmap(img.width, img.height, 1, 32, bgra.data());
}

// The mask as a 32-bit bitmap: white where transparent, black where the icon shows.
HBITMAP MakeMask(const DibImage& img) {
  DibImage m;
  m.width = img.width;
  m.height = img.height;
  m.pixels.resize(img.pixels.size());
  // An image without a mask gives black everywhere, which makes the icon fully opaque.
  for (size_t i = 0; i < m.pixels.size(); ++i) m.pixels[i] = (!img.mask.empty() && img.mask[i]) ? 0xFFFFFFu : 0;
  return MakeBitmap(m, false);
}

// Nearest-pixel stretching, as a picture stretched at load time is.
void Stretch(DibImage* img, int cx, int cy) {
  // Both sides must be given: with a zero or negative one the picture keeps its own size, which is
  // how 0, 0 means "as stored". A side above kMaxDibSide also leaves it unchanged.
  if (cx <= 0 || cy <= 0 || (cx == img->width && cy == img->height)) return;
  if (cx > kMaxDibSide || cy > kMaxDibSide) return;
  DibImage s;
  s.width = cx;
  s.height = cy;
  s.hasAlpha = img->hasAlpha;
  s.bitCount = img->bitCount;
  s.pixels.resize((size_t)cx * (size_t)cy);
  if (!img->mask.empty()) s.mask.resize(s.pixels.size());
  for (int y = 0; y < cy; ++y) {
    // Rounds down, so 4 rows shrunk to 2 take rows 0 and 2, and 2 rows grown to 4 take 0, 0, 1, 1.
    // As y is below cy, the result stays below the source height; the 64-bit product cannot
    // overflow.
    int sy = (int)((int64_t)y * img->height / cy);
    for (int x = 0; x < cx; ++x) {
      int sx = (int)((int64_t)x * img->width / cx);
      size_t from = (size_t)sy * (size_t)img->width + (size_t)sx, to = (size_t)y * (size_t)cx + (size_t)x;
      s.pixels[to] = img->pixels[from];
      if (!s.mask.empty()) s.mask[to] = img->mask[from];
    }
  }
  *img = std::move(s);
}

// An icon owns both bitmaps, and they are deleted with it. `shared` marks one that DestroyIcon
// must leave alone.
struct IconObj {
  HBITMAP color = nullptr;
  HBITMAP mask = nullptr;
  int width = 0, height = 0;
  bool shared = false;
};

struct IconTable {
  std::map<HICON, IconObj> icons;
  // Handles are counted numbers, not addresses: 0x30000, 0x30004 and so on. They are not handed
  // out again, so the handle of a destroyed icon is simply not found.
  uintptr_t next = 0x30000;
  // LR_SHARED pictures: (module, resource id or file, type, cx, cy)
  std::map<std::tuple<HINSTANCE, std::string, UINT, int, int>, HANDLE> shared;
};
IconTable& Icons() {
  static IconTable* t = new IconTable;
  return *t;
}

// The pointer leads into the map: adding icons leaves it valid, erasing this icon does not.
IconObj* FindIcon(HICON h) {
  auto it = Icons().icons.find(h);
  return it == Icons().icons.end() ? nullptr : &it->second;
}

// Takes ownership of both bitmaps even when it fails: if one is null the other is deleted, so
// callers can pass two fresh results unchecked.
HICON AddIcon(HBITMAP color, HBITMAP mask, int w, int h, bool shared) {
  if (!color || !mask) {
    if (color) DeleteObject(color);
    if (mask) DeleteObject(mask);
    return nullptr;
  }
  IconTable& t = Icons();
  HICON icon = (HICON)t.next;
  t.next += 4;
  t.icons[icon] = IconObj{color, mask, w, h, shared};
  return icon;
}

HICON IconFromImage(const DibImage& img, bool shared) {
  return AddIcon(MakeBitmap(img, true), MakeMask(img), img.width, img.height, shared);
}

// Copies by blitting between two memory contexts, so the result is a separate 32-bit bitmap that
// the caller owns.
HBITMAP CopyBitmap(HBITMAP b) {
  auto obj = Find<BitmapObj>(b);
  if (!obj || !obj->canvas) return nullptr;
  int w = obj->canvas->Width(), h = obj->canvas->Height();
  HBITMAP out = CreateBitmap(w, h, 1, 32, nullptr);
  HDC src = CreateCompatibleDC(nullptr), dst = CreateCompatibleDC(nullptr);
  HGDIOBJ os = SelectObject(src, b), od = SelectObject(dst, out);
  BitBlt(dst, 0, 0, w, h, src, 0, 0, SRCCOPY);
  // Both bitmaps are selected out before the contexts go, since they outlive them.
  SelectObject(src, os);
  SelectObject(dst, od);
  DeleteDC(src);
  DeleteDC(dst);
  return out;
}

// The bytes of a picture: from the module's resources, or from a file (a module path).
bool PictureBytes(HINSTANCE hInst, LPCSTR name, UINT type, UINT fuLoad, std::string* bytes, std::string* key) {
  if (!name) return false;
  if (fuLoad & LR_LOADFROMFILE) {
    // A resource number packed into the pointer is not a string and must be refused before it is
    // read as a path.
    if (IS_INTRESOURCE(name)) return false;
    std::ifstream f(svy::ToOsPath(name), std::ios::binary);
    if (!f) return false;
    std::ostringstream ss;
    ss << f.rdbuf();
    *bytes = ss.str();
    *key = std::string("file:") + name;
    // An empty file counts as a failure, just like one that cannot be opened.
    return !bytes->empty();
  }
  svy::ResourceSet* rs = svy::ModuleResources(hInst);
  UINT id = svy::ResourceId(name);
  const std::string* found = !rs || !id ? nullptr : type == IMAGE_BITMAP ? rs->FindBitmap(id) : rs->FindIcon(id);
  if (!found) return false;
  *bytes = *found;
  *key = "#" + std::to_string(id);
  return true;
}

const uint8_t* U8(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

// Fetches the bytes, looks for a shared picture, and only then decodes, stretches and makes the
// handle. The bytes are fetched even when a shared picture exists, because PictureBytes also
// builds the key for the lookup.
HANDLE Load(HINSTANCE hInst, LPCSTR name, UINT type, int cx, int cy, UINT fuLoad) {
  if (type != IMAGE_BITMAP && type != IMAGE_ICON) return nullptr;
  // One zero side is enough to replace both: 16 x 0 becomes the system's icon size, not 16 by
  // something.
  if (type == IMAGE_ICON && (cx == 0 || cy == 0) && (fuLoad & LR_DEFAULTSIZE)) {
    cx = GetSystemMetrics(SM_CXICON);
    cy = GetSystemMetrics(SM_CYICON);
  }
  std::string bytes, key;
  if (!PictureBytes(hInst, name, type, fuLoad, &bytes, &key)) {
    SetLastError(fuLoad & LR_LOADFROMFILE ? ERROR_FILE_NOT_FOUND : ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  IconTable& t = Icons();
  // The requested size is part of the key, so one icon shared at 16 and at 32 pixels has two
  // entries. The prefix, "#" or "file:", keeps resource numbers and paths apart.
  auto sharedKey = std::make_tuple(hInst, key, type, cx, cy);
  if (fuLoad & LR_SHARED) {
    auto it = t.shared.find(sharedKey);
    // a shared bitmap that was deleted all the same is loaded anew
    if (it != t.shared.end() &&
        (type == IMAGE_ICON ? FindIcon((HICON)it->second) != nullptr : Find<BitmapObj>(it->second) != nullptr))
      return it->second;
  }
  DibImage img;
  bool ok = type == IMAGE_BITMAP ? ReadBmpFile(U8(bytes), bytes.size(), &img)
                                 : ReadIconFile(U8(bytes), bytes.size(), cx, cy, &img);
  if (!ok) return nullptr;
  // Only the icon reader is told the wanted size, but either kind is brought to it here.
  Stretch(&img, cx, cy);
  HANDLE h = type == IMAGE_BITMAP ? (HANDLE)MakeBitmap(img, false) : (HANDLE)IconFromImage(img, fuLoad & LR_SHARED);
  if (h && (fuLoad & LR_SHARED)) t.shared[sharedKey] = h;
  return h;
}

// The DIB that a header and bits describe, read with the checks of the file readers.
bool ReadInfoAndBits(const BITMAPINFO* bmi, const void* bits, DibImage* img) {
  const uint8_t* info = reinterpret_cast<const uint8_t*>(bmi);
  // The API passes no lengths, so both are derived from the header; if either comes out as 0, the
  // bits are not read.
  size_t infoSize = DibInfoSize(info, kInfoMax);
  size_t bitsSize = DibBitsSize(info, kInfoMax);
  if (!infoSize || !bitsSize) return false;
  return ReadDibBits(info, infoSize, static_cast<const uint8_t*>(bits), bitsSize, img);
}

// The pictures of buttons and statics.
void PaintControlImage(HDC hdc, HANDLE image, UINT type, const RECT& r, bool centre, bool disabled) {
  SIZE size{0, 0};
  if (type == IMAGE_ICON) {
    size = IconSize((HICON)image);
  } else if (auto b = Find<BitmapObj>(image); b && b->canvas) {
    size = {b->canvas->Width(), b->canvas->Height()};
  }
  // An unknown handle leaves the size at 0 and draws nothing.
  if (size.cx <= 0) return;
  int x = r.left, y = r.top;
  if (centre) {
    // An image larger than the rectangle hangs over on both sides: 40 pixels centred in 0 to 30
    // start at -5.
    x = r.left + (r.right - r.left - size.cx) / 2;
    y = r.top + (r.bottom - r.top - size.cy) / 2;
  }
  UINT state = disabled ? DSS_DISABLED : DSS_NORMAL;
  DrawStateA(hdc, nullptr, nullptr, (LPARAM)image, 0, x, y, size.cx, size.cy,
             state | (type == IMAGE_ICON ? DST_ICON : DST_BITMAP));
}

// Installs the painter during static initialization; the constant exists only to run the lambda.
const bool g_painter = [] {
  svy::SetImagePainter(&PaintControlImage);
  return true;
}();

}  // namespace

namespace svy::gdi {
size_t LiveIconCount() {
  size_t n = 0;
  // Shared icons are left out because they are never freed, and a check for leaks would otherwise
  // count them.
  for (const auto& [h, i] : Icons().icons) n += !i.shared;
  return n;
}
bool IsIcon(HICON hIcon) { return FindIcon(hIcon) != nullptr; }
SIZE IconSize(HICON hIcon) {
  IconObj* i = FindIcon(hIcon);
  return i ? SIZE{i->width, i->height} : SIZE{0, 0};
}
}  // namespace svy::gdi

// ---- device-independent bitmaps

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* pbmi, UINT usage, void** ppvBits, HANDLE hSection, DWORD) {
  // Cleared first, so that each refusal below leaves the caller a null pointer.
  if (ppvBits) *ppvBits = nullptr;
  if (!pbmi || usage != DIB_RGB_COLORS || hSection) return nullptr;
  const BITMAPINFOHEADER& h = pbmi->bmiHeader;
  // Only uncompressed 32-bit top-down DIBs (negative biHeight) fit, because the caller gets the
  // canvas rows directly and those run from the top down. The height is widened before negation,
  // as the smallest int has no positive counterpart.
  if (h.biSize < 40 || h.biBitCount != 32 || h.biCompression != BI_RGB || h.biHeight >= 0 || h.biWidth <= 0 ||
      h.biWidth > kMaxDibSide || -(int64_t)h.biHeight > kMaxDibSide)
    return nullptr;
  HBITMAP b = CreateBitmap(h.biWidth, -h.biHeight, 1, 32, nullptr);
  auto obj = Find<BitmapObj>(b);
  if (!obj || !obj->canvas) return nullptr;
  obj->canvas->Flush();
  // This is the canvas's own memory, so what the caller writes is in the bitmap without a copying
  // step. The pointer must not be used once the bitmap is gone.
  if (ppvBits) *ppvBits = obj->canvas->Row(0);
  return b;
}

BOOL GdiFlush() { return TRUE; }

HBITMAP CreateDIBitmap(HDC, const BITMAPINFOHEADER* pbmih, DWORD flInit, const void* pjBits, const BITMAPINFO* pbmi,
                       UINT iUsage) {
  if (!pbmih || iUsage != DIB_RGB_COLORS) return nullptr;
  int w = pbmih->biWidth, h = pbmih->biHeight < 0 ? -pbmih->biHeight : pbmih->biHeight;
  // Without CBM_INIT, bits or colour info, only a bitmap of the header's size is made. Otherwise
  // the size comes from `pbmi`, not from `pbmih`.
  if (!(flInit & CBM_INIT) || !pjBits || !pbmi) return CreateBitmap(w, h, 1, 32, nullptr);
  DibImage img;
  if (!ReadInfoAndBits(pbmi, pjBits, &img)) return nullptr;
  return MakeBitmap(img, false);
}

int StretchDIBits(HDC hdc, int xDest, int yDest, int DestWidth, int DestHeight, int xSrc, int ySrc, int SrcWidth,
                  int SrcHeight, const void* lpBits, const BITMAPINFO* lpbmi, UINT iUsage, DWORD rop) {
  if (!lpbmi || !lpBits || iUsage != DIB_RGB_COLORS) return 0;
  DibImage img;
  if (!ReadInfoAndBits(lpbmi, lpBits, &img)) return 0;
  // the source rectangle of a bottom-up DIB counts its rows from the bottom
  if (lpbmi->bmiHeader.biHeight > 0) ySrc = img.height - ySrc - SrcHeight;
  // From here on ySrc counts from the top: in a bottom-up DIB of 100 rows, ySrc 10 with SrcHeight
  // 20 has become 70, so rows 70 to 89 are used.
  HBITMAP b = MakeBitmap(img, false);
  HDC mem = CreateCompatibleDC(hdc);
  HGDIOBJ old = SelectObject(mem, b);
  BOOL ok = StretchBlt(hdc, xDest, yDest, DestWidth, DestHeight, mem, xSrc, ySrc, SrcWidth, SrcHeight, rop);
  // The bitmap has to leave the context before it can be deleted, hence this order.
  SelectObject(mem, old);
  DeleteDC(mem);
  DeleteObject(b);
  // Success is reported as the number of source rows, without the sign that a mirrored source
  // height carries.
  return ok ? std::abs(SrcHeight) : 0;
}

int GetDIBits(HDC, HBITMAP hbm, UINT start, UINT cLines, LPVOID lpvBits, LPBITMAPINFO lpbmi, UINT usage) {
  auto obj = Find<BitmapObj>(hbm);
  if (!obj || !obj->canvas || !lpbmi || usage != DIB_RGB_COLORS) return 0;
  Canvas& c = *obj->canvas;
  BITMAPINFOHEADER& h = lpbmi->bmiHeader;
  if (h.biSize < 40) return 0;
  // Without a buffer the call only answers questions: a biBitCount of 0 asks for the bitmap's own
  // form, while another value keeps the caller's format and yields just the image size.
  if (!lpvBits) {
    if (h.biBitCount == 0) {
      // the bitmap's own form
      h.biWidth = c.Width();
      h.biHeight = c.Height();
      h.biPlanes = 1;
      h.biBitCount = 32;
      h.biCompression = BI_RGB;
    }
    // Rows are padded to whole 4-byte units: 5 pixels of 24 bits are 120 bits, which round up to
    // 16 bytes a row.
    h.biSizeImage = (DWORD)((((size_t)h.biWidth * h.biBitCount + 31) / 32) * 4 * (size_t)std::abs(h.biHeight));
    return 1;
  }
  if ((h.biBitCount != 24 && h.biBitCount != 32) || h.biCompression != BI_RGB) return 0;
  // Nothing is scaled or cropped, so the header must match the canvas in both directions; only the
  // sign of the height is free.
  if (h.biWidth != c.Width() || std::abs(h.biHeight) != c.Height()) return 0;
  int rows = c.Height();
  // Checked before the subtraction below, which would wrap around in unsigned arithmetic. With 100
  // rows, start 90 and cLines 50, ten lines are copied.
  if (start >= (UINT)rows) return 0;
  UINT n = std::min<UINT>(cLines, (UINT)rows - start);
  size_t stride = (((size_t)c.Width() * h.biBitCount + 31) / 32) * 4;
  int bpp = h.biBitCount / 8;
  bool topDown = h.biHeight < 0;
  c.Flush();
  auto* out = static_cast<uint8_t*>(lpvBits);
  for (UINT i = 0; i < n; ++i) {
    UINT line = start + i;  // scan lines of a bottom-up DIB count from the bottom
    int y = topDown ? (int)line : rows - 1 - (int)line;
    uint8_t* row = out + stride * i;
    // Clearing the row first zeroes the padding and, at 32 bits, the fourth byte, neither of which
    // the loop writes.
    std::memset(row, 0, stride);
    const uint32_t* in = c.Row(y);
    for (int x = 0; x < c.Width(); ++x) {
      uint32_t p = in[x];
      row[x * bpp] = (uint8_t)p;
      row[x * bpp + 1] = (uint8_t)(p >> 8);
      row[x * bpp + 2] = (uint8_t)(p >> 16);
    }
  }
  return (int)n;
}

// ---- bitmaps and icons

HBITMAP LoadBitmapA(HINSTANCE hInstance, LPCSTR lpBitmapName) {
  // No size and no flags: the bitmap keeps its stored size, is not shared, and is the caller's to
  // delete.
  return (HBITMAP)Load(hInstance, lpBitmapName, IMAGE_BITMAP, 0, 0, 0);
}

HANDLE LoadImageA(HINSTANCE hInst, LPCSTR name, UINT type, int cx, int cy, UINT fuLoad) {
  return Load(hInst, name, type, cx, cy, fuLoad);
}

// Loads shared at the default size, so repeated calls return the same handle and DestroyIcon does
// not free it.
HICON LoadIconA(HINSTANCE hInstance, LPCSTR lpIconName) {
  (void)g_painter;
  return (HICON)Load(hInstance, lpIconName, IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED);
}

HICON CreateIconIndirect(PICONINFO ii) {
  if (!ii || !ii->hbmMask) return nullptr;
  auto mask = Find<BitmapObj>(ii->hbmMask);
  if (!mask || !mask->canvas) return nullptr;
  // The mask alone sets the icon's size; the colour bitmap is not consulted for it.
  int w = mask->canvas->Width(), h = mask->canvas->Height();
  // Both bitmaps are copied, so the caller keeps its own. A missing colour bitmap is replaced by a
  // new one of the mask's size, because AddIcon refuses null.
  HBITMAP color = ii->hbmColor ? CopyBitmap(ii->hbmColor) : CreateBitmap(w, h, 1, 32, nullptr);
  return AddIcon(color, CopyBitmap(ii->hbmMask), w, h, false);
}

BOOL GetIconInfo(HICON hIcon, PICONINFO ii) {
  IconObj* i = FindIcon(hIcon);
  if (!i || !ii) return FALSE;
  ii->fIcon = TRUE;
  // No hotspot is stored, so the centre is reported: 16, 16 for a 32 x 32 icon.
  ii->xHotspot = (DWORD)i->width / 2;
  ii->yHotspot = (DWORD)i->height / 2;
  // The caller receives copies and must delete them; the icon's own bitmaps stay untouched.
  ii->hbmColor = CopyBitmap(i->color);
  ii->hbmMask = CopyBitmap(i->mask);
  return TRUE;
}

HICON CopyIcon(HICON hIcon) {
  IconObj* i = FindIcon(hIcon);
  if (!i) return nullptr;
  IconObj src = *i;
  // The copy is not shared even when its source is, so DestroyIcon really frees it.
  return AddIcon(CopyBitmap(src.color), CopyBitmap(src.mask), src.width, src.height, false);
}

BOOL DestroyIcon(HICON hIcon) {
  IconObj* i = FindIcon(hIcon);
  if (!i) return FALSE;
  if (i->shared) return TRUE;  // a shared icon lives as long as the program
  // `i` points into the map, so the bitmaps are deleted before the entry is erased.
  DeleteObject(i->color);
  DeleteObject(i->mask);
  Icons().icons.erase(hIcon);
  return TRUE;
}

BOOL DrawIconEx(HDC hdc, int x, int y, HICON hIcon, int cx, int cy, UINT, HBRUSH hbrFlickerFreeDraw, UINT flags) {
  IconObj* i = FindIcon(hIcon);
  // DI_NORMAL is DI_MASK and DI_IMAGE together, so at least one of the two must be set.
  if (!i || !(flags & DI_NORMAL)) return FALSE;
  IconObj icon = *i;
  // Each zero side is filled in separately, from the system's icon size with DI_DEFAULTSIZE and
  // otherwise from the icon itself.
  if (cx == 0) cx = (flags & DI_DEFAULTSIZE) ? GetSystemMetrics(SM_CXICON) : icon.width;
  if (cy == 0) cy = (flags & DI_DEFAULTSIZE) ? GetSystemMetrics(SM_CYICON) : icon.height;
  if (hbrFlickerFreeDraw) {
    RECT r{x, y, x + cx, y + cy};
    FillRect(hdc, &r, hbrFlickerFreeDraw);
  }
  HDC mem = CreateCompatibleDC(hdc);
  if (!mem) return FALSE;
  HGDIOBJ old = SelectObject(mem, icon.mask);
  BOOL ok = TRUE;
  // With both flags, the AND blackens the destination where the mask is black and keeps it where
  // white; the XOR then sets the colours. Over 0x00FF00, an icon pixel 0x112233 goes through 0 to
  // 0x112233. With one flag, that image is simply copied.
  if (flags & DI_MASK)
    ok = StretchBlt(hdc, x, y, cx, cy, mem, 0, 0, icon.width, icon.height, (flags & DI_IMAGE) ? SRCAND : SRCCOPY);
  if (ok && (flags & DI_IMAGE)) {
    SelectObject(mem, icon.color);
    ok = StretchBlt(hdc, x, y, cx, cy, mem, 0, 0, icon.width, icon.height, (flags & DI_MASK) ? SRCINVERT : SRCCOPY);
  }
  // `old` was taken before the mask went in, so this one call frees whichever of the two bitmaps
  // is selected.
  SelectObject(mem, old);
  DeleteDC(mem);
  return ok;
}

// DI_NORMAL without DI_DEFAULTSIZE and with zero sides draws the icon at its own size.
BOOL DrawIcon(HDC hDC, int X, int Y, HICON hIcon) { return DrawIconEx(hDC, X, Y, hIcon, 0, 0, 0, nullptr, DI_NORMAL); }

BOOL svy::gdi::DrawStateIcon(HDC hdc, HBRUSH hbr, HICON hIcon, int x, int y, int cx, int cy, UINT flags) {
  IconObj* i = FindIcon(hIcon);
  if (!i || !DeviceContext::Find(hdc)) return FALSE;
  // Without a disabled or mono state there is nothing to convert, so the icon is drawn directly.
  if (!(flags & (DSS_DISABLED | DSS_MONO))) return DrawIconEx(hdc, x, y, hIcon, cx, cy, 0, nullptr, DI_NORMAL);
  // the icon over white: its dark pixels become the ink of the state image
  IconObj icon = *i;
  HBITMAP flat = CreateBitmap(icon.width, icon.height, 1, 32, nullptr);
  HDC mem = CreateCompatibleDC(hdc);
  HGDIOBJ old = SelectObject(mem, flat);
  // White has to be laid down first, because transparent pixels keep whatever the destination
  // holds.
  PatBlt(mem, 0, 0, icon.width, icon.height, WHITENESS);
  DrawIconEx(mem, 0, 0, hIcon, 0, 0, 0, nullptr, DI_NORMAL);
  SelectObject(mem, old);
  DeleteDC(mem);
  // The low four bits name the kind of image and are replaced, since the icon is now a plain
  // bitmap; the state bits stay. DST_ICON with DSS_DISABLED, 0x23, becomes 0x24.
  BOOL ok = DrawStateA(hdc, hbr, nullptr, (LPARAM)flat, 0, x, y, cx, cy, (flags & ~0x000Fu) | DST_BITMAP);
  DeleteObject(flat);
  return ok;
}
