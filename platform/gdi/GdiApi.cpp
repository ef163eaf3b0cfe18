// The plain GDI functions: handles looked up, then the device context or the object does the work.
#include <pango/pangocairo.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <strings.h>
#include <mutex>
#include <string>
#include <vector>

#include "gdi/CairoBackend.h"
#include "gdi/DeviceContext.h"
#include "gdi/GdiObject.h"
#include "gdi/RecordingBackend.h"
#include "gdi/WinGdi.h"
#include "win32/Mbcs.h"

using namespace svy::gdi;

namespace {

// Turns a handle into its context. The functions below test the result for null and then give
// their own failure value, so a bad handle does not reach a DeviceContext method.
DeviceContext* D(HDC h) { return DeviceContext::Find(h); }

// Registers a newly made object under its base type and returns the handle. Callers finish filling
// in the object before this call, because from here on it can be found through its handle.
template <class T>
HGDIOBJ Add(std::shared_ptr<T> obj) {
  return AddObject(std::static_pointer_cast<GdiObj>(std::move(obj)));
}

// Rows of a device-dependent bitmap: 1 bit per pixel (set is white) padded to 16 bits, or
// 4 bytes per pixel (blue, green, red, unused).
int RowBytes(int width, int bits) { return bits == 1 ? ((width + 15) / 16) * 2 : width * 4; }

// Fills the canvas from packed rows, top row first. `size` bounds the reading: it stops at the
// first row that is not wholly there and leaves the remaining rows as they were. Rows are written
// directly, so Flush comes before the first access and MarkDirty after the last.
void ReadBits(Canvas& c, const unsigned char* bits, size_t size, int srcBits) {
  int w = c.Width(), h = c.Height();
  // 24-bit rows are padded to 16 bits, not to 32 as in a DIB: three pixels are 9 bytes and take
  // 10.
  int stride = srcBits == 1 ? RowBytes(w, 1) : srcBits == 24 ? ((w * 3 + 1) / 2) * 2 : w * 4;
  c.Flush();
  for (int y = 0; y < h; ++y) {
    if ((size_t)(y + 1) * stride > size) break;
    const unsigned char* row = bits + (size_t)y * stride;
    uint32_t* out = c.Row(y);
    for (int x = 0; x < w; ++x) {
      if (srcBits == 1) {
        out[x] = ((row[x >> 3] >> (7 - (x & 7))) & 1) ? 0xFFFFFFFFu : 0xFF000000u;
      } else if (srcBits == 24) {
        const unsigned char* p = row + x * 3;
        out[x] = 0xFF000000u | ((uint32_t)p[2] << 16) | ((uint32_t)p[1] << 8) | p[0];
      } else {
        const unsigned char* p = row + x * 4;
        out[x] = c.Quantize(0xFF000000u | ((uint32_t)p[2] << 16) | ((uint32_t)p[1] << 8) | p[0]);
      }
    }
  }
  c.MarkDirty();
}

// Gives null when the canvas cannot be made, so a BitmapObj from here has a canvas. The object is
// not registered yet; the caller does that with Add once any bits are in.
std::shared_ptr<BitmapObj> NewBitmap(int w, int h, int bits, uint32_t fill) {
  auto b = std::make_shared<BitmapObj>();
  b->canvas = Canvas::Create(w, h, bits, fill);
  if (!b->canvas) return nullptr;
  return b;
}

// Takes the region by value and moves it into a new object, so the handle owns its own region and
// shares nothing with the caller.
HRGN AddRegion(Region r) {
  auto o = std::make_shared<RegionObj>();
  o->rgn = std::move(r);
  return (HRGN)Add(o);
}

// Looks up a region handle. Callers test for null before they touch `rgn`.
std::shared_ptr<RegionObj> R(HRGN h) { return Find<RegionObj>(h); }

}  // namespace

// ---- objects

HGDIOBJ GetStockObject(int i) {
  auto o = StockObject(i);
  return o ? o->handle : nullptr;
}

BOOL DeleteObject(HGDIOBJ h) {
  std::shared_ptr<GdiObj> obj = FindObject(h);
  if (!obj) return FALSE;
  // A bitmap that is selected into a context is refused and stays valid; select another bitmap
  // there first. Pens, brushes, fonts and regions have no such test here and go on to RemoveObject
  // directly.
  if (obj->kind == Kind::Bitmap && static_cast<BitmapObj*>(obj.get())->selectedInto) return FALSE;
  return RemoveObject(h) ? TRUE : FALSE;
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ h) {
  DeviceContext* dc = D(hdc);
  return dc ? dc->SelectObject(h) : nullptr;
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT type) {
  DeviceContext* dc = D(hdc);
  return dc ? dc->CurrentObject(type) : nullptr;
}

// Objects are looked up before device contexts, since both kinds of handle can be passed here. A
// context that is not a memory context reports OBJ_DC, and a handle found in neither place gives
// 0.
DWORD GetObjectType(HGDIOBJ h) {
  if (auto obj = FindObject(h)) {
    switch (obj->kind) {
      case Kind::Pen: return static_cast<PenObj*>(obj.get())->extended ? OBJ_EXTPEN : OBJ_PEN;
      case Kind::Brush: return OBJ_BRUSH;
      case Kind::Font: return OBJ_FONT;
      case Kind::Bitmap: return OBJ_BITMAP;
      case Kind::Region: return OBJ_REGION;
    }
  }
  if (DeviceContext* dc = D((HDC)h)) return dc->Class() == DeviceClass::Memory ? OBJ_MEMDC : OBJ_DC;
  return 0;
}

// With a null `pv` this returns the size a caller must provide, and otherwise the number of bytes
// copied. Pens, brushes and bitmaps fail with 0 when `cb` is too small for the whole structure,
// while a font is cut to `cb` bytes. Regions give 0.
int GetObject(HGDIOBJ h, int cb, LPVOID pv) {
  std::shared_ptr<GdiObj> obj = FindObject(h);
  if (!obj || cb < 0) return 0;
  auto copy = [&](const void* src, int size) {
    if (!pv) return size;
    int n = std::min(cb, size);
    memcpy(pv, src, (size_t)n);
    return n;
  };
  switch (obj->kind) {
    case Kind::Pen: {
      auto* p = static_cast<PenObj*>(obj.get());
      if (!p->extended) {
        LOGPEN lp{p->style, POINT{p->width, 0}, p->color};
        if (pv && cb < (int)sizeof lp) return 0;
        return copy(&lp, sizeof lp);
      }
      size_t n = p->userStyle.size();
      // The buffer has room for at least one style entry, although `size` below counts just the
      // entries in use. With three entries the caller gets the fixed part and 12 bytes more.
      std::vector<unsigned char> buf(offsetof(EXTLOGPEN, elpStyleEntry) + sizeof(DWORD) * std::max<size_t>(n, 1));
      auto* e = reinterpret_cast<EXTLOGPEN*>(buf.data());
      e->elpPenStyle = p->style;
      e->elpWidth = (DWORD)p->width;
      e->elpBrushStyle = p->brushStyle;
      e->elpColor = p->color;
      e->elpHatch = p->hatch;
      e->elpNumEntries = (DWORD)n;
      for (size_t i = 0; i < n; ++i) e->elpStyleEntry[i] = p->userStyle[i];
      int size = (int)(offsetof(EXTLOGPEN, elpStyleEntry) + sizeof(DWORD) * n);
      if (pv && cb < size) return 0;
      return copy(buf.data(), size);
    }
    case Kind::Brush: {
      auto* b = static_cast<BrushObj*>(obj.get());
      LOGBRUSH lb{b->style, b->color, b->hatch};
      if (pv && cb < (int)sizeof lb) return 0;
      return copy(&lb, sizeof lb);
    }
    case Kind::Font: return copy(&static_cast<FontObj*>(obj.get())->lf, sizeof(LOGFONTA));
    case Kind::Bitmap: {
      auto* b = static_cast<BitmapObj*>(obj.get());
      // The bits pointer is null, because the canvas rows are not in the layout that RowBytes
      // describes; GetBitmapBits converts them. A mono bitmap 10 pixels wide reports 2 bytes per
      // row.
      BITMAP bm{0,
                b->canvas->Width(),
                b->canvas->Height(),
                RowBytes(b->canvas->Width(), b->canvas->BitsPixel()),
                1,
                (WORD)b->canvas->BitsPixel(),
                nullptr};
      if (pv && cb < (int)sizeof bm) return 0;
      return copy(&bm, sizeof bm);
    }
    case Kind::Region: return 0;
  }
  return 0;
}

// Nothing is reset here; the result only tells whether the handle names an object.
BOOL UnrealizeObject(HGDIOBJ h) { return FindObject(h) ? TRUE : FALSE; }

// Makes a simple pen from one of the styles up to PS_INSIDEFRAME. A negative width becomes 0, and
// the top byte of the colour is dropped so that only red, green and blue are stored.
HPEN CreatePen(int style, int width, COLORREF color) {
  if ((style & PS_STYLE_MASK) > PS_INSIDEFRAME) return nullptr;
  auto p = std::make_shared<PenObj>();
  p->style = (DWORD)(style & PS_STYLE_MASK);
  p->width = std::max(0, width);
  p->color = color & 0x00FFFFFF;
  return (HPEN)Add(p);
}

HPEN CreatePenIndirect(const LOGPEN* lp) {
  return lp ? CreatePen((int)lp->lopnStyle, lp->lopnWidth.x, lp->lopnColor) : nullptr;
}

// Makes an extended pen, checking the combination before anything is created. PS_ALTERNATE is for
// cosmetic pens only; PS_USERSTYLE needs 1 to 16 lengths, and other styles must come with none.
// The width has to fit a signed int because PenObj stores it as one.
HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* lb, DWORD styleCount, const DWORD* styles) {
  if (!lb) return nullptr;
  DWORD kind = style & PS_STYLE_MASK;
  bool geometric = (style & PS_TYPE_MASK) == PS_GEOMETRIC;
  if (kind > PS_ALTERNATE) return nullptr;
  if (!geometric && width != 1) return nullptr;  // a cosmetic pen is one pixel wide
  if (kind == PS_ALTERNATE && geometric) return nullptr;
  if (kind == PS_USERSTYLE) {
    if (styleCount == 0 || styleCount > 16 || !styles) return nullptr;
  } else if (styleCount != 0) {
    return nullptr;
  }
  if (width > 0x7FFFFFFF) return nullptr;
  auto p = std::make_shared<PenObj>();
  p->style = style;
  // A null brush makes a pen that draws nothing, so the line style is replaced by PS_NULL while
  // the type, cap and join bits stay.
  if (lb->lbStyle == BS_NULL) p->style = (style & ~(DWORD)PS_STYLE_MASK) | PS_NULL;
  p->width = (int)width;
  p->color = lb->lbColor & 0x00FFFFFF;
  p->extended = true;
  p->brushStyle = lb->lbStyle;
  p->hatch = lb->lbHatch;
  if (kind == PS_USERSTYLE) p->userStyle.assign(styles, styles + styleCount);
  return (HPEN)Add(p);
}

HBRUSH CreateSolidBrush(COLORREF color) {
  auto b = std::make_shared<BrushObj>();
  b->style = BS_SOLID;
  b->color = color & 0x00FFFFFF;
  return (HBRUSH)Add(b);
}

// Stores the 8 by 8 pattern along with the hatch index: HatchBits fills `bits`, and `hasBits`
// marks them as present. An index outside HS_HORIZONTAL to HS_DIAGCROSS is refused before it
// reaches HatchBits.
HBRUSH CreateHatchBrush(int hatch, COLORREF color) {
  if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) return nullptr;
  auto b = std::make_shared<BrushObj>();
  b->style = BS_HATCHED;
  b->color = color & 0x00FFFFFF;
  b->hatch = (ULONG_PTR)hatch;
  b->hasBits = true;
  HatchBits(hatch, b->bits);
  return (HBRUSH)Add(b);
}

HBRUSH CreatePatternBrush(HBITMAP hbm) {
  auto src = Find<BitmapObj>(hbm);
  if (!src || !src->canvas) return nullptr;
  // the brush keeps its own copy: the bitmap may be changed or deleted afterwards
  Canvas& c = *src->canvas;
  auto copy = Canvas::Create(c.Width(), c.Height(), c.BitsPixel());
  if (!copy) return nullptr;
  c.Flush();
  // A canvas row holds four bytes per pixel whatever its depth, mono included, so one copy size
  // serves both.
  for (int y = 0; y < c.Height(); ++y) memcpy(copy->Row(y), c.Row(y), (size_t)c.Width() * 4);
  copy->MarkDirty();
  auto b = std::make_shared<BrushObj>();
  b->style = BS_PATTERN;
  // Kept so that GetObject can report it as lbHatch. The pixels come from `pattern`, so this
  // handle may outlive the bitmap it names.
  b->hatch = reinterpret_cast<ULONG_PTR>(hbm);
  b->pattern = copy;
  b->monoPattern = c.IsMono();
  return (HBRUSH)Add(b);
}

// Sends each brush style to the function that makes it. lbHatch changes meaning with the style: a
// hatch index for BS_HATCHED and a bitmap handle for the two pattern styles. DIB patterns and
// other styles give null.
HBRUSH CreateBrushIndirect(const LOGBRUSH* lb) {
  if (!lb) return nullptr;
  switch (lb->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(lb->lbColor);
    case BS_NULL: {
      auto b = std::make_shared<BrushObj>();
      b->style = BS_NULL;
      return (HBRUSH)Add(b);
    }
    case BS_HATCHED: return CreateHatchBrush((int)lb->lbHatch, lb->lbColor);
    case BS_PATTERN:
    case BS_PATTERN8X8: return CreatePatternBrush(reinterpret_cast<HBITMAP>(lb->lbHatch));
    default: return nullptr;
  }
}

// Copies the description but rebuilds the face name so that it ends in a zero and never in half a
// two-byte character. The name field is cleared first, which supplies the terminator whatever
// length is copied back.
HFONT CreateFontIndirectA(const LOGFONTA* lf) {
  if (!lf) return nullptr;
  auto f = std::make_shared<FontObj>();
  f->lf = *lf;
  memset(f->lf.lfFaceName, 0, LF_FACESIZE);
  // a face name that fills its field has no terminator of its own
  size_t n = strnlen(lf->lfFaceName, LF_FACESIZE);
  if (n == LF_FACESIZE) n = LF_FACESIZE - 1;
  size_t i = 0;
  // Steps by whole characters and stops before one that does not fit. Sixteen two-byte characters
  // fill all 32 bytes; n is then 31, the loop ends at 30, and the last character is dropped whole.
  while (i < n) {
    size_t k = _ismbblead((unsigned char)lf->lfFaceName[i]) ? 2 : 1;
    if (i + k > n) break;
    i += k;
  }
  memcpy(f->lf.lfFaceName, lf->lfFaceName, i);
  return (HFONT)Add(f);
}

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                  DWORD pitchAndFamily, LPCSTR face) {
  LOGFONTA lf;
  memset(&lf, 0, sizeof lf);
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfEscapement = escapement;
  lf.lfOrientation = orientation;
  lf.lfWeight = weight;
  lf.lfItalic = (BYTE)(italic ? 1 : 0);
  lf.lfUnderline = (BYTE)(underline ? 1 : 0);
  lf.lfStrikeOut = (BYTE)(strikeOut ? 1 : 0);
  lf.lfCharSet = (BYTE)charSet;
  lf.lfOutPrecision = (BYTE)outPrecision;
  lf.lfClipPrecision = (BYTE)clipPrecision;
  lf.lfQuality = (BYTE)quality;
  lf.lfPitchAndFamily = (BYTE)pitchAndFamily;
  // The structure was zeroed, so copying at most LF_FACESIZE - 1 bytes leaves a terminator. If the
  // cut splits a two-byte character, CreateFontIndirectA removes the half that is left.
  if (face) strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return CreateFontIndirectA(&lf);
}

// Accepts 1, 24 and 32 bits, counted as planes times bits per pixel, and stores the last two alike
// as 32. `bits` comes without a length, so the caller must provide a full stride for each row: 10
// bytes per row for three 24-bit pixels.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  if (width < 0 || height < 0) return nullptr;
  UINT depth = planes * bitsPerPixel;
  // An empty size yields a 1 by 1 mono bitmap instead of a failure. If `bits` is given as well,
  // two bytes are read from it, one padded mono row.
  if (width == 0 || height == 0) {
    width = height = 1;
    depth = 1;
  }
  if (depth != 1 && depth != 24 && depth != 32) return nullptr;
  auto b = NewBitmap(width, height, depth == 1 ? 1 : 32, 0xFF000000u);
  if (!b) return nullptr;
  if (bits) {
    int stride = depth == 1 ? RowBytes(width, 1) : depth == 24 ? ((width * 3 + 1) / 2) * 2 : width * 4;
    ReadBits(*b->canvas, static_cast<const unsigned char*>(bits), (size_t)stride * height, (int)depth);
  }
  return (HBITMAP)Add(b);
}

// Gives a 32-bit bitmap, or a mono one when the context is a memory context whose current bitmap
// is mono. To get colour for a memory context, pass the display context or null. A handle that is
// not null but names no context fails.
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
  if (width < 0 || height < 0) return nullptr;
  if (width == 0 || height == 0) return CreateBitmap(1, 1, 1, 1, nullptr);
  // a memory context still holding its first bitmap is monochrome, and so is what it makes
  bool mono = false;
  if (DeviceContext* dc = D(hdc)) {
    if (dc->Class() == DeviceClass::Memory) {
      auto cur = Find<BitmapObj>(dc->CurrentObject(OBJ_BITMAP));
      mono = cur && cur->canvas && cur->canvas->IsMono();
    }
  } else if (hdc) {
    return nullptr;
  }
  auto b = NewBitmap(width, height, mono ? 1 : 32, 0xFF000000u);
  return b ? (HBITMAP)Add(b) : nullptr;
}

// Writes rows in the RowBytes layout, top row first, and returns the bytes written. With null
// `bits` it returns the full size. Unlike SetBitmapBits it may end in the middle of a row when
// `cb` runs out.
LONG GetBitmapBits(HBITMAP hbm, LONG cb, LPVOID bits) {
  auto b = Find<BitmapObj>(hbm);
  if (!b || !b->canvas || cb < 0) return 0;
  Canvas& c = *b->canvas;
  int stride = RowBytes(c.Width(), c.BitsPixel());
  LONG total = (LONG)std::min<int64_t>((int64_t)stride * c.Height(), 0x7FFFFFFF);
  if (!bits) return total;
  LONG n = std::min(cb, total);
  std::vector<unsigned char> row((size_t)stride);
  c.Flush();
  unsigned char* out = static_cast<unsigned char*>(bits);
  LONG done = 0;
  for (int y = 0; y < c.Height() && done < n; ++y) {
    // Mono pixels are added to the row with OR, so bits from the row before would remain without
    // this. It also keeps the fourth byte of a colour pixel at 0.
    std::fill(row.begin(), row.end(), 0);
    const uint32_t* in = c.Row(y);
    for (int x = 0; x < c.Width(); ++x) {
      if (c.IsMono()) {
        // Only pure white sets a bit, and the alpha byte is ignored. The pixel at x = 9 is bit
        // 0x40 of byte 1.
        if ((in[x] & 0xFFFFFF) == 0xFFFFFF) row[x >> 3] |= (unsigned char)(0x80 >> (x & 7));
      } else {
        row[x * 4] = in[x] & 0xFF;
        row[x * 4 + 1] = (in[x] >> 8) & 0xFF;
        row[x * 4 + 2] = (in[x] >> 16) & 0xFF;
      }
    }
    LONG k = std::min<LONG>(stride, n - done);
    memcpy(out + done, row.data(), (size_t)k);
    done += k;
  }
  return done;
}

LONG SetBitmapBits(HBITMAP hbm, DWORD cb, const void* bits) {
  auto b = Find<BitmapObj>(hbm);
  if (!b || !b->canvas || !bits) return 0;
  Canvas& c = *b->canvas;
  int stride = RowBytes(c.Width(), c.BitsPixel());
  size_t total = (size_t)stride * c.Height();
  size_t n = std::min<size_t>(cb, total);
  ReadBits(c, static_cast<const unsigned char*>(bits), n, c.BitsPixel());
  // ReadBits skips an incomplete last row, so only whole rows are reported: with a stride of 40,
  // 100 bytes given count as 80.
  return (LONG)(n / stride * stride);
}

BOOL GetBitmapDimensionEx(HBITMAP hbm, LPSIZE size) {
  auto b = Find<BitmapObj>(hbm);
  if (!b || !size) return FALSE;
  *size = b->dimension;
  return TRUE;
}

// The dimension is a note kept for the caller. Setting it changes neither the canvas nor its width
// and height, and the earlier value goes to `old` before it is overwritten.
BOOL SetBitmapDimensionEx(HBITMAP hbm, int w, int h, LPSIZE old) {
  auto b = Find<BitmapObj>(hbm);
  if (!b) return FALSE;
  if (old) *old = b->dimension;
  b->dimension = SIZE{w, h};
  return TRUE;
}

// ---- regions

HRGN CreateRectRgn(int l, int t, int r, int b) { return AddRegion(Region::FromRect(l, t, r, b)); }
HRGN CreateRectRgnIndirect(const RECT* rc) {
  return rc ? CreateRectRgn(rc->left, rc->top, rc->right, rc->bottom) : nullptr;
}
HRGN CreateEllipticRgn(int l, int t, int r, int b) { return AddRegion(Region::FromEllipse(RECT{l, t, r, b})); }
HRGN CreateEllipticRgnIndirect(const RECT* rc) { return rc ? AddRegion(Region::FromEllipse(*rc)) : nullptr; }
HRGN CreateRoundRectRgn(int l, int t, int r, int b, int w, int h) {
  return AddRegion(Region::FromRoundRect(RECT{l, t, r, b}, w, h));
}
HRGN CreatePolygonRgn(const POINT* pts, int count, int fillMode) {
  if (!pts || count < 2 || (fillMode != ALTERNATE && fillMode != WINDING)) return nullptr;
  return AddRegion(Region::FromPolygons(pts, &count, 1, fillMode));
}
HRGN CreatePolyPolygonRgn(const POINT* pts, const INT* counts, int polys, int fillMode) {
  if (!pts || !counts || polys < 1 || (fillMode != ALTERNATE && fillMode != WINDING)) return nullptr;
  // The counts are checked before the points are used. `pts` must hold as many points as all the
  // counts together, which cannot be tested here.
  for (int i = 0; i < polys; ++i)
    if (counts[i] < 2) return nullptr;
  return AddRegion(Region::FromPolygons(pts, counts, polys, fillMode));
}

// Stores the result in `dst`, which must already exist, and returns its complexity. `b` is looked
// up only when the mode needs it, so RGN_COPY works with a null `b`. The combined region is
// complete before it is assigned, so `dst` may be the same handle as `a` or `b`.
int CombineRgn(HRGN dst, HRGN a, HRGN b, int mode) {
  auto d = R(dst), ra = R(a);
  if (!d || !ra || mode < RGN_AND || mode > RGN_COPY) return ERROR;
  if (mode == RGN_COPY) {
    d->rgn = ra->rgn;
  } else {
    auto rb = R(b);
    if (!rb) return ERROR;
    d->rgn = Region::Combine(ra->rgn, rb->rgn, mode);
  }
  return d->rgn.Complexity();
}

// Two handles that name no region are not equal; both must be found before the regions are
// compared.
BOOL EqualRgn(HRGN a, HRGN b) {
  auto ra = R(a), rb = R(b);
  return ra && rb && ra->rgn == rb->rgn;
}

int OffsetRgn(HRGN h, int dx, int dy) {
  auto r = R(h);
  if (!r) return ERROR;
  r->rgn.Offset(dx, dy);
  return r->rgn.Complexity();
}

int GetRgnBox(HRGN h, LPRECT rc) {
  auto r = R(h);
  if (!r || !rc) return ERROR;
  *rc = r->rgn.Box();
  return r->rgn.Complexity();
}

BOOL PtInRegion(HRGN h, int x, int y) {
  auto r = R(h);
  return r && r->rgn.Contains(x, y);
}

BOOL RectInRegion(HRGN h, const RECT* rc) {
  auto r = R(h);
  if (!r || !rc) return FALSE;
  // The corners may come in either order: (10, 10, 0, 0) is tested as (0, 0, 10, 10).
  RECT n{std::min(rc->left, rc->right), std::min(rc->top, rc->bottom), std::max(rc->left, rc->right),
         std::max(rc->top, rc->bottom)};
  return r->rgn.Intersects(n);
}

// Replaces the region inside the existing object, so the handle stays the same for whoever holds
// it.
BOOL SetRectRgn(HRGN h, int l, int t, int r, int b) {
  auto rg = R(h);
  if (!rg) return FALSE;
  rg->rgn = Region::FromRect(l, t, r, b);
  return TRUE;
}

// The region, the brush and the context must all be found, or nothing is drawn. The shared
// pointers `r` and `b` keep the objects alive until the drawing call returns. FrameRgn works the
// same way.
BOOL FillRgn(HDC hdc, HRGN h, HBRUSH hbr) {
  DeviceContext* dc = D(hdc);
  auto r = R(h);
  auto b = Find<BrushObj>(hbr);
  return dc && r && b ? dc->FillRgn(r->rgn, *b) : FALSE;
}

BOOL FrameRgn(HDC hdc, HRGN h, HBRUSH hbr, int w, int hgt) {
  DeviceContext* dc = D(hdc);
  auto r = R(h);
  auto b = Find<BrushObj>(hbr);
  return dc && r && b ? dc->FrameRgn(r->rgn, *b, w, hgt) : FALSE;
}

BOOL InvertRgn(HDC hdc, HRGN h) {
  DeviceContext* dc = D(hdc);
  auto r = R(h);
  return dc && r ? dc->InvertRgn(r->rgn) : FALSE;
}

BOOL PaintRgn(HDC hdc, HRGN h) {
  DeviceContext* dc = D(hdc);
  auto r = R(h);
  return dc && r ? dc->PaintRgn(r->rgn) : FALSE;
}

// ---- device contexts

HDC CreateCompatibleDC(HDC hdc) {
  // A null handle asks for a context compatible with the screen, while one that is not null must
  // name a context. This is why the lookup is inside the test.
  DeviceContext* src = nullptr;
  if (hdc) {
    src = D(hdc);
    if (!src) return nullptr;
  }
  // A new memory context draws on the canvas of the default bitmap, with a size of 1 by 1. Callers
  // select a bitmap of their own before they draw anything larger.
  std::shared_ptr<Canvas> first = DefaultBitmap()->canvas;
  std::shared_ptr<Backend> backend;
  std::shared_ptr<Recording> recording;
  if (src && src->GetRecording()) {
    // compatible with a recording device: record as well, and keep the pixels
    auto rec = std::make_shared<RecordingBackend>();
    recording = rec->GetRecording();
    // Drawing goes to both back ends: the recorder keeps the commands and the cairo one keeps the
    // pixels. The recording is attached to the new context below, so a context made compatible
    // with this one records too.
    backend = std::make_shared<TeeBackend>(rec, CairoBackend::ForCanvas(first));
  } else {
    backend = CairoBackend::ForCanvas(first);
  }
  DeviceCaps caps = src ? src->Caps() : DeviceCaps::Screen();
  // No owner is kept here. The context is reached through its handle from now on and lives until
  // DeleteDC deletes it, so each handle returned needs that call.
  auto* dc = new DeviceContext(backend, DeviceClass::Memory, caps, SIZE{1, 1});
  if (recording) dc->SetRecording(recording);
  return dc->Handle();
}

HDC CreateDCA(LPCSTR driver, LPCSTR, LPCSTR, const void*) {
  // only the display is a device here; printers are made by the print set-up (CreatePdfDC)
  if (!driver || strcasecmp(driver, "DISPLAY") != 0) return nullptr;
  int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  // The context gets a new canvas of its own, as large as the screen, so what is drawn through it
  // stays on that canvas. DeleteDC ends the context.
  std::shared_ptr<Canvas> canvas = Canvas::Create(w, h, 32);
  if (!canvas) return nullptr;
  auto* dc = new DeviceContext(CairoBackend::ForCanvas(canvas), DeviceClass::Display, DeviceCaps::Screen(), SIZE{w, h});
  return dc->Handle();
}

HDC CreateICA(LPCSTR driver, LPCSTR, LPCSTR, const void*) {
  // an information context answers questions and draws nothing
  if (!driver || strcasecmp(driver, "DISPLAY") != 0) return nullptr;
  int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  // The recorder takes the place of a canvas, so no pixel memory of screen size is allocated. The
  // caps and size are still those of the screen.
  auto rec = std::make_shared<RecordingBackend>();
  auto* dc = new DeviceContext(rec, DeviceClass::Display, DeviceCaps::Screen(), SIZE{w, h});
  return dc->Handle();
}

BOOL DeleteDC(HDC hdc) {
  DeviceContext* dc = D(hdc);
  if (!dc) return FALSE;
  delete dc;
  return TRUE;
}

int SaveDC(HDC hdc) {
  DeviceContext* dc = D(hdc);
  return dc ? dc->SaveDC() : 0;
}
// `saved` is passed on unchanged; its meaning and range are left to DeviceContext, as is the level
// that SaveDC returns.
BOOL RestoreDC(HDC hdc, int saved) {
  DeviceContext* dc = D(hdc);
  return dc ? dc->RestoreDC(saved) : FALSE;
}
int GetDeviceCaps(HDC hdc, int index) {
  DeviceContext* dc = D(hdc);
  return dc ? dc->GetDeviceCaps(index) : 0;
}

// Returns the colour that was set before. Failure is CLR_INVALID and not 0, because 0 is black;
// the other colour functions do the same.
COLORREF SetTextColor(HDC hdc, COLORREF c) {
  DeviceContext* dc = D(hdc);
  return dc ? dc->SetTextColor(c) : CLR_INVALID;
}
COLORREF GetTextColor(HDC hdc) {
  DeviceContext* dc = D(hdc);
  return dc ? dc->GetTextColor() : CLR_INVALID;
}
COLORREF SetBkColor(HDC hdc, COLORREF c) {
  DeviceContext* dc = D(hdc);
  return dc ? dc->SetBkColor(c) : CLR_INVALID;
}
COLORREF GetBkColor(HDC hdc) {
  DeviceContext* dc = D(hdc);
  return dc ? dc->GetBkColor() : CLR_INVALID;
}
int SetBkMode(HDC hdc, int mode) {
  DeviceContext* dc = D(hdc);
  return dc ? dc->SetBkMode(mode) : 0;
}
int GetBkMode(HDC hdc) {
  DeviceContext* dc = D(hdc);
  return dc ? dc->GetBkMode() : 0;
}
int SetROP2(HDC hdc, int rop) {
  DeviceContext* dc = D(hdc);
  return dc ? dc->SetROP2(rop) : 0;
}
int GetROP2(HDC hdc) {
  DeviceContext* dc = D(hdc);
  return dc ? dc->GetROP2() : 0;
}
int SetPolyFillMode(HDC hdc, int mode) {
  DeviceContext* dc = D(hdc);
  return dc ? dc->SetPolyFillMode(mode) : 0;
}
int GetPolyFillMode(HDC hdc) {
  DeviceContext* dc = D(hdc);
  return dc ? dc->GetPolyFillMode() : 0;
}
int SetStretchBltMode(HDC hdc, int mode) {
  DeviceContext* dc = D(hdc);
  return dc ? dc->SetStretchBltMode(mode) : 0;
}
int GetStretchBltMode(HDC hdc) {
  DeviceContext* dc = D(hdc);
  return dc ? dc->GetStretchBltMode() : 0;
}
// Failure is GDI_ERROR, since 0 is a valid alignment: left, top, without moving the current
// position.
UINT SetTextAlign(HDC hdc, UINT align) {
  DeviceContext* dc = D(hdc);
  return dc ? dc->SetTextAlign(align) : GDI_ERROR;
}
UINT GetTextAlign(HDC hdc) {
  DeviceContext* dc = D(hdc);
  return dc ? dc->GetTextAlign() : GDI_ERROR;
}
int SetArcDirection(HDC hdc, int dir) {
  DeviceContext* dc = D(hdc);
  return dc ? dc->SetArcDirection(dir) : 0;
}
int GetArcDirection(HDC hdc) {
  DeviceContext* dc = D(hdc);
  return dc ? dc->GetArcDirection() : 0;
}
// Failure is 0x80000000, since 0 and small negative values are ordinary amounts of extra spacing.
int SetTextCharacterExtra(HDC hdc, int extra) {
  DeviceContext* dc = D(hdc);
  return dc ? dc->SetTextCharacterExtra(extra) : (int)0x80000000;
}
int GetTextCharacterExtra(HDC hdc) {
  DeviceContext* dc = D(hdc);
  return dc ? dc->GetTextCharacterExtra() : (int)0x80000000;
}

BOOL SetBrushOrgEx(HDC hdc, int x, int y, LPPOINT old) {
  DeviceContext* dc = D(hdc);
  if (!dc) return FALSE;
  // The old origin is taken into a local first, so `old` may be null and is written only when the
  // context exists.
  POINT o = dc->SetBrushOrg(x, y);
  if (old) *old = o;
  return TRUE;
}

BOOL GetBrushOrgEx(HDC hdc, LPPOINT pt) {
  DeviceContext* dc = D(hdc);
  if (!dc || !pt) return FALSE;
  *pt = dc->GetBrushOrg();
  return TRUE;
}

int SetMapMode(HDC hdc, int mode) {
  DeviceContext* dc = D(hdc);
  return dc ? dc->SetMapMode(mode) : 0;
}
int GetMapMode(HDC hdc) {
  DeviceContext* dc = D(hdc);
  return dc ? dc->GetMapMode() : 0;
}

// Defines the functions that set or shift an origin, which differ only in the DeviceContext method
// they call. The method returns the earlier origin, which is handed out when `old` is given.
#define SVY_ORG(Name, Call)                       \
  BOOL Name(HDC hdc, int x, int y, LPPOINT old) { \
    DeviceContext* dc = D(hdc);                   \
    if (!dc) return FALSE;                        \
    POINT o = dc->Call(x, y);                     \
    if (old) *old = o;                            \
    return TRUE;                                  \
  }
SVY_ORG(SetViewportOrgEx, SetViewportOrg)
SVY_ORG(OffsetViewportOrgEx, OffsetViewportOrg)
SVY_ORG(SetWindowOrgEx, SetWindowOrg)
SVY_ORG(OffsetWindowOrgEx, OffsetWindowOrg)
#undef SVY_ORG

BOOL GetViewportOrgEx(HDC hdc, LPPOINT pt) {
  DeviceContext* dc = D(hdc);
  if (!dc || !pt) return FALSE;
  *pt = dc->GetViewportOrg();
  return TRUE;
}
BOOL GetWindowOrgEx(HDC hdc, LPPOINT pt) {
  DeviceContext* dc = D(hdc);
  if (!dc || !pt) return FALSE;
  *pt = dc->GetWindowOrg();
  return TRUE;
}
// Unlike with the origins, the context itself decides whether the new extent is accepted and
// receives `old` directly, so its result is returned unchanged.
BOOL SetViewportExtEx(HDC hdc, int x, int y, LPSIZE old) {
  DeviceContext* dc = D(hdc);
  return dc ? dc->SetViewportExt(x, y, old) : FALSE;
}
BOOL SetWindowExtEx(HDC hdc, int x, int y, LPSIZE old) {
  DeviceContext* dc = D(hdc);
  return dc ? dc->SetWindowExt(x, y, old) : FALSE;
}
BOOL GetViewportExtEx(HDC hdc, LPSIZE sz) {
  DeviceContext* dc = D(hdc);
  if (!dc || !sz) return FALSE;
  *sz = dc->GetViewportExt();
  return TRUE;
}
BOOL GetWindowExtEx(HDC hdc, LPSIZE sz) {
  DeviceContext* dc = D(hdc);
  if (!dc || !sz) return FALSE;
  *sz = dc->GetWindowExt();
  return TRUE;
}
BOOL LPtoDP(HDC hdc, LPPOINT pts, int count) {
  DeviceContext* dc = D(hdc);
  // Null points are an error only when there is something to convert. A count of 0 or less changes
  // nothing and succeeds. The conversion overwrites the caller's array, here and in DPtoLP.
  if (!dc || (!pts && count > 0)) return FALSE;
  for (int i = 0; i < count; ++i) pts[i] = dc->LPtoDP(pts[i]);
  return TRUE;
}
BOOL DPtoLP(HDC hdc, LPPOINT pts, int count) {
  DeviceContext* dc = D(hdc);
  if (!dc || (!pts && count > 0)) return FALSE;
  for (int i = 0; i < count; ++i) pts[i] = dc->DPtoLP(pts[i]);
  return TRUE;
}

int SelectClipRgn(HDC hdc, HRGN h) { return ExtSelectClipRgn(hdc, h, RGN_COPY); }

int ExtSelectClipRgn(HDC hdc, HRGN h, int mode) {
  DeviceContext* dc = D(hdc);
  if (!dc) return ERROR;
  // A null handle is a request of its own and goes to the context as a null region together with
  // the mode. A handle that is not null but names no region is an error and leaves the clipping
  // unchanged.
  if (!h) return dc->SelectClipRgn(nullptr, mode);
  auto r = R(h);
  if (!r) return ERROR;
  Region copy = r->rgn;  // the context keeps its own copy
  return dc->SelectClipRgn(&copy, mode);
}

int IntersectClipRect(HDC hdc, int l, int t, int r, int b) {
  DeviceContext* dc = D(hdc);
  return dc ? dc->IntersectClipRect(l, t, r, b) : ERROR;
}
int ExcludeClipRect(HDC hdc, int l, int t, int r, int b) {
  DeviceContext* dc = D(hdc);
  return dc ? dc->ExcludeClipRect(l, t, r, b) : ERROR;
}
int OffsetClipRgn(HDC hdc, int dx, int dy) {
  DeviceContext* dc = D(hdc);
  return dc ? dc->OffsetClipRgn(dx, dy) : ERROR;
}
int GetClipBox(HDC hdc, LPRECT rc) {
  DeviceContext* dc = D(hdc);
  return dc ? dc->GetClipBox(rc) : ERROR;
}

int GetClipRgn(HDC hdc, HRGN h) {
  DeviceContext* dc = D(hdc);
  auto r = R(h);
  if (!dc || !r) return -1;
  Region out;
  int got = dc->GetClipRgn(&out);
  // The caller's region is replaced only when the context reports 1. For other results it keeps
  // its old contents, so look at the return value before using it. A bad handle gives -1.
  if (got == 1) r->rgn = std::move(out);
  return got;
}

BOOL PtVisible(HDC hdc, int x, int y) {
  DeviceContext* dc = D(hdc);
  return dc ? dc->PtVisible(x, y) : FALSE;
}
BOOL RectVisible(HDC hdc, const RECT* rc) {
  DeviceContext* dc = D(hdc);
  return dc && rc ? dc->RectVisible(*rc) : FALSE;
}

// ---- lines and figures

BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT old) {
  DeviceContext* dc = D(hdc);
  if (!dc) return FALSE;
  // Moves first and writes `old` afterwards. The point written is the position before the move.
  POINT o = dc->MoveTo(x, y);
  if (old) *old = o;
  return TRUE;
}
BOOL GetCurrentPositionEx(HDC hdc, LPPOINT pt) {
  DeviceContext* dc = D(hdc);
  if (!dc || !pt) return FALSE;
  *pt = dc->GetCurrentPosition();
  return TRUE;
}
BOOL LineTo(HDC hdc, int x, int y) {
  DeviceContext* dc = D(hdc);
  return dc ? dc->LineTo(x, y) : FALSE;
}
BOOL Polyline(HDC hdc, const POINT* pts, int count) {
  DeviceContext* dc = D(hdc);
  return dc ? dc->Polyline(pts, count) : FALSE;
}
BOOL PolylineTo(HDC hdc, const POINT* pts, DWORD count) {
  DeviceContext* dc = D(hdc);
  // The count arrives unsigned but the context takes an int, so values over 0x7FFFFFFF are refused
  // before the cast could make them negative.
  return dc && count <= 0x7FFFFFFF ? dc->PolylineTo(pts, (int)count) : FALSE;
}
BOOL PolyPolyline(HDC hdc, const POINT* pts, const DWORD* counts, DWORD polys) {
  DeviceContext* dc = D(hdc);
  return dc && polys <= 0x7FFFFFFF ? dc->PolyPolyline(pts, counts, (int)polys) : FALSE;
}
BOOL Polygon(HDC hdc, const POINT* pts, int count) {
  DeviceContext* dc = D(hdc);
  return dc ? dc->Polygon(pts, count) : FALSE;
}
BOOL PolyPolygon(HDC hdc, const POINT* pts, const INT* counts, int polys) {
  DeviceContext* dc = D(hdc);
  return dc ? dc->PolyPolygon(pts, counts, polys) : FALSE;
}
BOOL Rectangle(HDC hdc, int l, int t, int r, int b) {
  DeviceContext* dc = D(hdc);
  return dc ? dc->Rectangle(l, t, r, b) : FALSE;
}
BOOL RoundRect(HDC hdc, int l, int t, int r, int b, int w, int h) {
  DeviceContext* dc = D(hdc);
  return dc ? dc->RoundRect(l, t, r, b, w, h) : FALSE;
}
BOOL Ellipse(HDC hdc, int l, int t, int r, int b) {
  DeviceContext* dc = D(hdc);
  return dc ? dc->Ellipse(l, t, r, b) : FALSE;
}
BOOL Arc(HDC hdc, int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
  DeviceContext* dc = D(hdc);
  return dc ? dc->Arc(l, t, r, b, x1, y1, x2, y2) : FALSE;
}
BOOL ArcTo(HDC hdc, int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
  DeviceContext* dc = D(hdc);
  return dc ? dc->ArcTo(l, t, r, b, x1, y1, x2, y2) : FALSE;
}
BOOL Pie(HDC hdc, int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
  DeviceContext* dc = D(hdc);
  return dc ? dc->Pie(l, t, r, b, x1, y1, x2, y2) : FALSE;
}
BOOL Chord(HDC hdc, int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
  DeviceContext* dc = D(hdc);
  return dc ? dc->Chord(l, t, r, b, x1, y1, x2, y2) : FALSE;
}
// `hbr` may be a real brush handle or a small number from 1 to 31. COLOR_WINDOW + 1, for example,
// is 6 and selects SysColorBrush(5). Numbers in that range are not looked up as handles, and 0 is
// not treated as a colour.
int FillRect(HDC hdc, const RECT* rc, HBRUSH hbr) {
  DeviceContext* dc = D(hdc);
  // a system colour index + 1 stands for its brush, as window classes pass it
  std::shared_ptr<BrushObj> b =
      (uintptr_t)hbr >= 1 && (uintptr_t)hbr <= 31 ? SysColorBrush((int)(uintptr_t)hbr - 1) : Find<BrushObj>(hbr);
  return dc && rc && b ? dc->FillRect(*rc, *b) : FALSE;
}
int FrameRect(HDC hdc, const RECT* rc, HBRUSH hbr) {
  DeviceContext* dc = D(hdc);
  // Only real brush handles work here; the small colour numbers that FillRect accepts are looked
  // up as handles like any other value.
  auto b = Find<BrushObj>(hbr);
  return dc && rc && b ? dc->FrameRect(*rc, *b) : FALSE;
}
BOOL InvertRect(HDC hdc, const RECT* rc) {
  DeviceContext* dc = D(hdc);
  return dc && rc ? dc->InvertRect(*rc) : FALSE;
}
BOOL DrawFocusRect(HDC hdc, const RECT* rc) {
  DeviceContext* dc = D(hdc);
  return dc && rc ? dc->DrawFocusRect(*rc) : FALSE;
}
BOOL DrawEdge(HDC hdc, LPRECT rc, UINT edge, UINT flags) {
  DeviceContext* dc = D(hdc);
  return dc ? dc->DrawEdge(rc, edge, flags) : FALSE;
}
BOOL PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop) {
  DeviceContext* dc = D(hdc);
  return dc ? dc->PatBlt(x, y, w, h, rop) : FALSE;
}
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF c) {
  DeviceContext* dc = D(hdc);
  return dc ? dc->SetPixel(x, y, c) : CLR_INVALID;
}
BOOL SetPixelV(HDC hdc, int x, int y, COLORREF c) {
  DeviceContext* dc = D(hdc);
  // Reports success alone, by comparing the colour that SetPixel returns with CLR_INVALID.
  return dc ? dc->SetPixel(x, y, c) != CLR_INVALID : FALSE;
}
COLORREF GetPixel(HDC hdc, int x, int y) {
  DeviceContext* dc = D(hdc);
  return dc ? dc->GetPixel(x, y) : CLR_INVALID;
}

BOOL BitBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, DWORD rop) {
  DeviceContext* d = D(dst);
  if (!d) return FALSE;
  // A null source is passed on as null, for operations that use only the destination and the
  // brush. A source handle that is not null must name a context, or nothing is drawn. StretchBlt
  // follows the same rule.
  DeviceContext* s = src ? D(src) : nullptr;
  if (src && !s) return FALSE;
  return d->BitBlt(x, y, w, h, s, sx, sy, rop);
}

BOOL StretchBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh, DWORD rop) {
  DeviceContext* d = D(dst);
  if (!d) return FALSE;
  DeviceContext* s = src ? D(src) : nullptr;
  if (src && !s) return FALSE;
  return d->StretchBlt(x, y, w, h, s, sx, sy, sw, sh, rop);
}

// ---- text

BOOL TextOutA(HDC hdc, int x, int y, LPCSTR s, int len) {
  DeviceContext* dc = D(hdc);
  return dc ? dc->TextOut(x, y, s, len) : FALSE;
}
BOOL ExtTextOutA(HDC hdc, int x, int y, UINT options, const RECT* rc, LPCSTR s, UINT len, const INT* dx) {
  DeviceContext* dc = D(hdc);
  // A length beyond the int range is refused, as the cast would turn it negative. The string,
  // rectangle and spacing array go to the context without being tested here.
  return dc && len <= 0x7FFFFFFF ? dc->ExtTextOut(x, y, options, rc, s, (int)len, dx) : FALSE;
}
int DrawTextA(HDC hdc, LPCSTR s, int len, LPRECT rc, UINT format) {
  DeviceContext* dc = D(hdc);
  return dc ? dc->DrawText(s, len, rc, format) : 0;
}
BOOL DrawStateA(HDC hdc, HBRUSH hbr, DRAWSTATEPROC proc, LPARAM ldata, WPARAM wdata, int x, int y, int cx, int cy,
                UINT flags) {
  DeviceContext* dc = D(hdc);
  // The low four bits of the flags give the kind of image. Icons leave here for DrawStateIcon,
  // with `ldata` read as the icon handle; `proc` and `wdata` play no part for them. The other
  // kinds go to the context.
  if (dc && (flags & 0x000F) == DST_ICON)
    return svy::gdi::DrawStateIcon(hdc, hbr, reinterpret_cast<HICON>(ldata), x, y, cx, cy, flags);
  return dc ? dc->DrawState(hbr, proc, ldata, wdata, x, y, cx, cy, flags) : FALSE;
}
BOOL GetTextExtentPoint32A(HDC hdc, LPCSTR s, int len, LPSIZE size) {
  DeviceContext* dc = D(hdc);
  // A null string is accepted with length 0 only. A negative length fails; it does not mean a
  // string that ends in a zero.
  if (!dc || !size || len < 0 || (!s && len > 0)) return FALSE;
  *size = dc->GetTextExtent(s, len);
  return TRUE;
}
BOOL GetTextExtentPointA(HDC hdc, LPCSTR s, int len, LPSIZE size) { return GetTextExtentPoint32A(hdc, s, len, size); }
// Passes its pointers on unchecked, so which of `fit`, `dx` and `size` may be null is settled by
// DeviceContext.
BOOL GetTextExtentExPointA(HDC hdc, LPCSTR s, int len, int maxExtent, LPINT fit, LPINT dx, LPSIZE size) {
  DeviceContext* dc = D(hdc);
  return dc ? dc->GetTextExtentEx(s, len, maxExtent, fit, dx, size) : FALSE;
}
BOOL GetTextMetricsA(HDC hdc, LPTEXTMETRICA tm) {
  DeviceContext* dc = D(hdc);
  return dc ? dc->GetTextMetrics(tm) : FALSE;
}
int GetTextFaceA(HDC hdc, int cb, LPSTR face) {
  DeviceContext* dc = D(hdc);
  return dc ? dc->GetTextFace(cb, face) : 0;
}
BOOL GetCharWidth32A(HDC hdc, UINT first, UINT last, LPINT widths) {
  DeviceContext* dc = D(hdc);
  return dc ? dc->GetCharWidth(first, last, widths) : FALSE;
}

namespace {

// Ties a face name offered to programs to the installed font that must exist for it to be offered.
struct Face {
  const char* utf8;
  BYTE pitchAndFamily;
  const char* installed;  // the font it is drawn with
};

// The order here is the order of enumeration. The `installed` names have to agree with what
// FontFamilyFor chooses, or a face would be offered because of one font and drawn with another. A
// new face therefore needs both places to be looked at.
const Face kFaces[] = {
    {"ＭＳ ゴシック", FIXED_PITCH | FF_MODERN, "IPAGothic"},
    {"ＭＳ Ｐゴシック", VARIABLE_PITCH | FF_MODERN, "IPAPGothic"},
    {"ＭＳ 明朝", FIXED_PITCH | FF_ROMAN, "IPAMincho"},
    {"ＭＳ Ｐ明朝", VARIABLE_PITCH | FF_ROMAN, "IPAPMincho"},
    {"MS UI Gothic", VARIABLE_PITCH | FF_MODERN, "IPAPGothic"},
    {"メイリオ", VARIABLE_PITCH | FF_SWISS, "IPAGothic"},
};

// Tells whether a family is installed, by exact name and case. The list is read from pango once,
// under call_once, and kept until the process ends, so a font added while the program runs is not
// noticed.
bool Installed(const char* family) {
  static std::once_flag once;
  static std::vector<std::string>* names = new std::vector<std::string>();
  std::call_once(once, [] {
    PangoFontMap* map = pango_cairo_font_map_get_default();
    PangoFontFamily** fams = nullptr;
    int n = 0;
    pango_font_map_list_families(map, &fams, &n);
    for (int i = 0; i < n; ++i) names->push_back(pango_font_family_get_name(fams[i]));
    // Only the array belongs to the caller; the families in it are owned by the font map.
    g_free(fams);
  });
  return std::find(names->begin(), names->end(), family) != names->end();
}

std::vector<svy::gdi::FontFace>& TestFaces() {
  static std::vector<svy::gdi::FontFace> s;
  return s;
}
// Kept apart from the list so that a test can offer an empty list and still replace the installed
// faces.
bool g_bTestFaces = false;

// The faces offered: the test's, or the installed Japanese faces.
std::vector<svy::gdi::FontFace> OfferedFaces() {
  // The result is a copy. An enumeration callback can therefore call SetFontFacesForTest without
  // disturbing the loop that is calling it.
  if (g_bTestFaces) return TestFaces();
  std::vector<svy::gdi::FontFace> out;
  for (const Face& f : kFaces)
    if (Installed(f.installed)) out.push_back({svy::Utf8ToCp932(f.utf8), SHIFTJIS_CHARSET, TRUETYPE_FONTTYPE});
  return out;
}

// Compares in code page 932, the encoding of the offered names. A face outside the table, such as
// one supplied by a test, counts as variable pitch and swiss.
BYTE PitchAndFamilyOf(const std::string& faceCp932) {
  for (const Face& f : kFaces)
    if (svy::Utf8ToCp932(f.utf8) == faceCp932) return f.pitchAndFamily;
  return VARIABLE_PITCH | FF_SWISS;
}

// Calls `proc` for each offered face that passes both filters and returns its last result. A null
// or empty family lets all names through, as DEFAULT_CHARSET does for character sets. A callback
// that returns 0 ends the loop; if no face matches, the result is 1.
int EnumFaces(const char* familyCp932, BYTE charset, FONTENUMPROCA proc, LPARAM lp) {
  if (!proc) return 0;
  int last = 1;
  for (const svy::gdi::FontFace& f : OfferedFaces()) {
    if (charset != DEFAULT_CHARSET && charset != f.charSet) continue;
    const std::string& face = f.face;
    if (familyCp932 && *familyCp932 && face != familyCp932) continue;
    LOGFONTA lf;
    memset(&lf, 0, sizeof lf);
    lf.lfHeight = 16;
    lf.lfWidth = 8;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = f.charSet;
    lf.lfOutPrecision = OUT_STROKE_PRECIS;
    lf.lfClipPrecision = CLIP_STROKE_PRECIS;
    lf.lfQuality = DRAFT_QUALITY;
    lf.lfPitchAndFamily = PitchAndFamilyOf(face);
    // The structure was zeroed, so a name cut to LF_FACESIZE - 1 bytes still ends in a zero.
    strncpy(lf.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    RealFont rf;
    rf.lf = lf;
    TEXTMETRICA tm;
    RecordingBackend::CellMetrics(rf, &tm);
    // CellMetrics is given the font description, but the character set reported to the callback is
    // set explicitly to that of the face.
    tm.tmCharSet = f.charSet;
    // `lf` and `tm` are locals of this iteration, so a callback that wants to keep them must copy
    // them.
    last = proc(&lf, &tm, f.fontType, lp);
    if (last == 0) break;
  }
  return last;
}

}  // namespace

namespace svy::gdi {
// Replaces the offered faces with a copy of `faces`, so the caller's vector may go away
// afterwards. Null brings the installed faces back and empties the test list.
void SetFontFacesForTest(const std::vector<FontFace>* faces) {
  g_bTestFaces = faces != nullptr;
  TestFaces() = faces ? *faces : std::vector<FontFace>();
}
}  // namespace svy::gdi

// The context is not used: the same faces are offered for every device, with no filter on the
// character set.
int EnumFontFamiliesA(HDC, LPCSTR family, FONTENUMPROCA proc, LPARAM lp) {
  return EnumFaces(family, DEFAULT_CHARSET, proc, lp);
}

int EnumFontFamiliesExA(HDC, LPLOGFONTA lf, FONTENUMPROCA proc, LPARAM lp, DWORD) {
  if (!lf) return 0;
  // The extra byte stays 0, so a name that fills all LF_FACESIZE bytes of the field still ends as
  // a string. An empty name lists the faces of the character set in `lf`.
  char face[LF_FACESIZE + 1] = {};
  memcpy(face, lf->lfFaceName, LF_FACESIZE);
  return EnumFaces(face, lf->lfCharSet, proc, lp);
}

// ---- printing

int StartDocA(HDC hdc, const DOCINFOA* di) {
  // The printing functions report a bad handle as -1, not as the 0 or FALSE used by the drawing
  // functions. Callers should therefore test for a result above 0 and not merely for one other
  // than 0.
  DeviceContext* dc = D(hdc);
  return dc ? dc->StartDoc(di) : -1;
}
int EndDoc(HDC hdc) {
  DeviceContext* dc = D(hdc);
  return dc ? dc->EndDoc() : -1;
}
int AbortDoc(HDC hdc) {
  DeviceContext* dc = D(hdc);
  return dc ? dc->AbortDoc() : -1;
}
int StartPage(HDC hdc) {
  DeviceContext* dc = D(hdc);
  return dc ? dc->StartPage() : -1;
}
int EndPage(HDC hdc) {
  DeviceContext* dc = D(hdc);
  return dc ? dc->EndPage() : -1;
}
