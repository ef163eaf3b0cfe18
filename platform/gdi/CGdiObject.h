// The class library's drawing objects: a CGdiObject owns its handle and deletes it when it is
// destroyed (unless detached); FromHandle gives a wrapper for a handle the caller does not own.
#pragma once
#include "gdi/WinGdi.h"

// The font and bitmap classes take only pointers to it, so CDC.h, which itself includes this
// header, need not be included here.
class CDC;

// Copying is deleted because two wrappers owning one handle would both delete it.
class CGdiObject {
 public:
  CGdiObject() = default;
  // Virtual because wrappers of every kind are also handled as plain CGdiObject pointers, as in
  // FromHandle.
  virtual ~CGdiObject();
  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;

  // Writing to it directly skips the bookkeeping in Attach and Detach, so FromHandle would not
  // know this wrapper.
  HGDIOBJ m_hObject = nullptr;

  operator HGDIOBJ() const { return m_hObject; }
  HGDIOBJ GetSafeHandle() const { return m_hObject; }
  static CGdiObject* FromHandle(HGDIOBJ h);
  BOOL Attach(HGDIOBJ h);
  HGDIOBJ Detach();
  BOOL DeleteObject();
  int GetObject(int count, LPVOID buffer) const;
  UINT GetObjectType() const;
  BOOL CreateStockObject(int index);
  BOOL UnrealizeObject();
  // Compares handles, not contents: two pens made with the same style, width and colour are
  // unequal, while two empty wrappers are equal.
  BOOL operator==(const CGdiObject& o) const { return m_hObject == o.m_hObject; }
  BOOL operator!=(const CGdiObject& o) const { return m_hObject != o.m_hObject; }
};

class CPen : public CGdiObject {
 public:
  CPen() = default;
  // A constructor cannot return the result of CreatePen. If creation fails the handle stays null,
  // so test GetSafeHandle where that matters.
  CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
  CPen(int style, int width, const LOGBRUSH* lb, int styleCount = 0, const DWORD* styles = nullptr) {
    CreatePen(style, width, lb, styleCount, styles);
  }
  // The cast is unchecked, so the handle must really be a pen's. Null from the base method stays
  // null. The other classes' FromHandle methods work the same way.
  static CPen* FromHandle(HPEN h) { return static_cast<CPen*>(CGdiObject::FromHandle(h)); }
  operator HPEN() const { return (HPEN)m_hObject; }
  BOOL CreatePen(int style, int width, COLORREF color);
  BOOL CreatePen(int style, int width, const LOGBRUSH* lb, int styleCount = 0, const DWORD* styles = nullptr);
  BOOL CreatePenIndirect(const LOGPEN* lp);
  int GetLogPen(LOGPEN* lp) const { return GetObject(sizeof(LOGPEN), lp); }
  // The size given has room for one style entry only. For a pen with a longer custom dash list,
  // call GetObject with a larger buffer.
  int GetExtLogPen(EXTLOGPEN* lp) const { return GetObject(sizeof(EXTLOGPEN), lp); }
};

// Named early because CBrush takes a pointer to it before the class is defined.
class CBitmap;

class CBrush : public CGdiObject {
 public:
  CBrush() = default;
  // Explicit, so that a bare colour number does not silently turn into a brush.
  explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
  // With two arguments the first is the hatch style, not the colour as in the form above.
  CBrush(int hatch, COLORREF color) { CreateHatchBrush(hatch, color); }
  explicit CBrush(CBitmap* bitmap) { CreatePatternBrush(bitmap); }
  static CBrush* FromHandle(HBRUSH h) { return static_cast<CBrush*>(CGdiObject::FromHandle(h)); }
  operator HBRUSH() const { return (HBRUSH)m_hObject; }
  BOOL CreateSolidBrush(COLORREF color);
  BOOL CreateHatchBrush(int hatch, COLORREF color);
  BOOL CreateBrushIndirect(const LOGBRUSH* lb);
  BOOL CreatePatternBrush(CBitmap* bitmap);
  BOOL CreateSysColorBrush(int index);
  int GetLogBrush(LOGBRUSH* lb) const { return GetObject(sizeof(LOGBRUSH), lb); }
};

class CFont : public CGdiObject {
 public:
  static CFont* FromHandle(HFONT h) { return static_cast<CFont*>(CGdiObject::FromHandle(h)); }
  operator HFONT() const { return (HFONT)m_hObject; }
  BOOL CreateFontIndirect(const LOGFONTA* lf);
  BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                  BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                  BYTE pitchAndFamily, LPCSTR face);
  // Height in tenths of a point, converted with the device's (or the screen's) pixels per inch.
  BOOL CreatePointFont(int pointSize, LPCSTR face, CDC* dc = nullptr);
  // lfHeight is read as tenths of a point here, not as the usual logical height. The caller's
  // structure is left unchanged because the conversion works on a copy.
  BOOL CreatePointFontIndirect(const LOGFONTA* lf, CDC* dc = nullptr);
  int GetLogFont(LOGFONTA* lf) const { return GetObject(sizeof(LOGFONTA), lf); }
};

class CBitmap : public CGdiObject {
 public:
  static CBitmap* FromHandle(HBITMAP h) { return static_cast<CBitmap*>(CGdiObject::FromHandle(h)); }
  operator HBITMAP() const { return (HBITMAP)m_hObject; }
  BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
  BOOL CreateBitmapIndirect(const BITMAP* bm);
  BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
  // A bitmap resource of the resource chain.
  BOOL LoadBitmap(UINT nIDResource);
  BOOL LoadBitmap(LPCSTR lpszResourceName);
  int GetBitmap(BITMAP* bm) const { return GetObject(sizeof(BITMAP), bm); }
  // count is in bytes, not pixels, and the result is the number of bytes copied, 0 on failure.
  DWORD SetBitmapBits(DWORD count, const void* bits) { return (DWORD)::SetBitmapBits((HBITMAP)m_hObject, count, bits); }
  DWORD GetBitmapBits(DWORD count, LPVOID bits) const {
    return (DWORD)::GetBitmapBits((HBITMAP)m_hObject, count, bits);
  }
  // Stores a pair of numbers with the bitmap and returns the previous pair; the pixel width and
  // height stay as they are.
  SIZE SetBitmapDimension(int w, int h);
  SIZE GetBitmapDimension() const;
};

class CRgn : public CGdiObject {
 public:
  static CRgn* FromHandle(HRGN h) { return static_cast<CRgn*>(CGdiObject::FromHandle(h)); }
  operator HRGN() const { return (HRGN)m_hObject; }
  BOOL CreateRectRgn(int l, int t, int r, int b);
  BOOL CreateRectRgnIndirect(LPCRECT rc);
  BOOL CreateEllipticRgn(int l, int t, int r, int b);
  BOOL CreateEllipticRgnIndirect(LPCRECT rc);
  BOOL CreateRoundRectRgn(int l, int t, int r, int b, int w, int h);
  BOOL CreatePolygonRgn(const POINT* pts, int count, int mode);
  BOOL CreatePolyPolygonRgn(const POINT* pts, const INT* counts, int polys, int mode);
  // Reshapes the region already held and keeps its handle, whereas CreateRectRgn makes a new
  // region and attaches it. It therefore needs a region to exist.
  void SetRectRgn(int l, int t, int r, int b) { ::SetRectRgn((HRGN)m_hObject, l, t, r, b); }
  void SetRectRgn(LPCRECT rc) { ::SetRectRgn((HRGN)m_hObject, rc->left, rc->top, rc->right, rc->bottom); }
  // Either source may be this region itself, so a region can be added to in place:
  // r.CombineRgn(&r, &other, RGN_OR).
  int CombineRgn(const CRgn* a, const CRgn* b, int mode);
  int CopyRgn(const CRgn* src);
  BOOL EqualRgn(const CRgn* o) const;
  // Moves the region itself, so calls add up: two moves by (5, 0) shift it by 10.
  int OffsetRgn(int dx, int dy) { return ::OffsetRgn((HRGN)m_hObject, dx, dy); }
  int OffsetRgn(POINT p) { return ::OffsetRgn((HRGN)m_hObject, p.x, p.y); }
  int GetRgnBox(LPRECT rc) const { return ::GetRgnBox((HRGN)m_hObject, rc); }
  BOOL PtInRegion(int x, int y) const { return ::PtInRegion((HRGN)m_hObject, x, y); }
  BOOL PtInRegion(POINT p) const { return ::PtInRegion((HRGN)m_hObject, p.x, p.y); }
  BOOL RectInRegion(LPCRECT rc) const { return ::RectInRegion((HRGN)m_hObject, rc); }
};
