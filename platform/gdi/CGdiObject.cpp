/*
 * Ties wrapper objects to GDI handles through the entry that FindObject returns for a handle. The
 * Create and Load methods get a handle from the matching global function and give it to Attach, so
 * a failed creation arrives there as null and comes back as FALSE. Attach notes the wrapper in the
 * entry as permanent; FromHandle returns that wrapper, or else one it builds and stores as
 * temporary. Detach removes the note again, and deletion goes through Detach first.
 */
#include "gdi/CGdiObject.h"

#include <cstring>

#include "gdi/CDC.h"
#include "gdi/GdiObject.h"
#include "mfc/CDynLinkLibrary.h"

using namespace svy::gdi;

CGdiObject::~CGdiObject() { DeleteObject(); }

// Repeated calls for a handle give the same pointer while its entry and wrapper stay in place. A
// temporary wrapper belongs to the entry, so the caller must not delete it. An unknown handle
// gives null.
CGdiObject* CGdiObject::FromHandle(HGDIOBJ h) {
  std::shared_ptr<GdiObj> obj = FindObject(h);
  if (!obj) return nullptr;
  if (obj->permanent) return obj->permanent;
  if (!obj->temporary) {
    CGdiObject* w = nullptr;
    // The class built here must match the kind, because the typed FromHandle methods cast the
    // result without a check. A new kind needs its own case, since w is used right after the
    // switch.
    switch (obj->kind) {
      case Kind::Pen: w = new CPen(); break;
      case Kind::Brush: w = new CBrush(); break;
      case Kind::Font: w = new CFont(); break;
      case Kind::Bitmap: w = new CBitmap(); break;
      case Kind::Region: w = new CRgn(); break;
    }
    // Set directly instead of through Attach, which would record this wrapper as the permanent
    // one.
    w->m_hObject = h;
    obj->temporary.reset(w);
  }
  return obj->temporary.get();
}

BOOL CGdiObject::Attach(HGDIOBJ h) {
  if (!h) return FALSE;
  std::shared_ptr<GdiObj> obj = FindObject(h);
  if (!obj) return FALSE;
  // Overwrites any handle already held without deleting it, so call DeleteObject or Detach first
  // when the wrapper is in use.
  m_hObject = h;
  // The first wrapper attached stays the recorded one; a later wrapper still gets the handle but
  // not the record. Stock objects are shared, so no wrapper is recorded for them.
  if (!obj->permanent && !obj->stock) obj->permanent = this;
  return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
  HGDIOBJ h = m_hObject;
  if (h) {
    std::shared_ptr<GdiObj> obj = FindObject(h);
    // Clears the record only if it names this wrapper, so detaching a second wrapper leaves the
    // first one findable.
    if (obj && obj->permanent == this) obj->permanent = nullptr;
  }
  m_hObject = nullptr;
  return h;
}

BOOL CGdiObject::DeleteObject() {
  if (!m_hObject) return FALSE;
  // Detaching first means the entry no longer points at this wrapper when the handle goes, and
  // that a second call, or the destructor, finds null and stops.
  HGDIOBJ h = Detach();
  return ::DeleteObject(h);
}

int CGdiObject::GetObject(int count, LPVOID buffer) const { return ::GetObject(m_hObject, count, buffer); }
UINT CGdiObject::GetObjectType() const { return (UINT)::GetObjectType(m_hObject); }

BOOL CGdiObject::CreateStockObject(int index) { return Attach(::GetStockObject(index)); }

BOOL CGdiObject::UnrealizeObject() { return ::UnrealizeObject(m_hObject); }

BOOL CPen::CreatePen(int style, int width, COLORREF color) { return Attach(::CreatePen(style, width, color)); }

BOOL CPen::CreatePen(int style, int width, const LOGBRUSH* lb, int styleCount, const DWORD* styles) {
  return Attach(::ExtCreatePen((DWORD)style, (DWORD)width, lb, (DWORD)styleCount, styles));
}

BOOL CPen::CreatePenIndirect(const LOGPEN* lp) { return Attach(::CreatePenIndirect(lp)); }

BOOL CBrush::CreateSolidBrush(COLORREF color) { return Attach(::CreateSolidBrush(color)); }
BOOL CBrush::CreateHatchBrush(int hatch, COLORREF color) { return Attach(::CreateHatchBrush(hatch, color)); }
BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* lb) { return Attach(::CreateBrushIndirect(lb)); }
BOOL CBrush::CreatePatternBrush(CBitmap* bitmap) {
  return bitmap ? Attach(::CreatePatternBrush((HBITMAP)bitmap->m_hObject)) : FALSE;
}
// The colour is read once, at creation, so the brush does not follow a later change of the system
// colours.
BOOL CBrush::CreateSysColorBrush(int index) { return Attach(::CreateSolidBrush(::GetSysColor(index))); }

BOOL CFont::CreateFontIndirect(const LOGFONTA* lf) { return Attach(::CreateFontIndirectA(lf)); }

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                       BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                       BYTE pitchAndFamily, LPCSTR face) {
  return Attach(::CreateFontA(height, width, escapement, orientation, weight, italic, underline, strikeOut, charSet,
                              outPrecision, clipPrecision, quality, pitchAndFamily, face));
}

BOOL CFont::CreatePointFont(int pointSize, LPCSTR face, CDC* dc) {
  LOGFONTA lf;
  memset(&lf, 0, sizeof lf);
  lf.lfCharSet = DEFAULT_CHARSET;
  // Still in tenths of a point at this stage; CreatePointFontIndirect turns it into pixels.
  lf.lfHeight = pointSize;
  // Copies at most LF_FACESIZE - 1 characters into the zeroed structure, so a long name is cut but
  // stays terminated.
  if (face) strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return CreatePointFontIndirect(&lf, dc);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONTA* lf, CDC* dc) {
  if (!lf) return FALSE;
  LOGFONTA l = *lf;
  // Used when there is no device to ask. An inch has 720 tenths of a point and the added 360
  // rounds to the nearest pixel: 120 (12 points) at 96 gives 11880 / 720 = 16, stored as -16.
  int dpi = 96;
  if (dc && dc->m_hDC) dpi = ::GetDeviceCaps(dc->m_hDC, LOGPIXELSY);
  // tenths of a point to pixels, as a character height (negative)
  l.lfHeight = -(int)((l.lfHeight * (long)dpi + 360) / 720);
  return CreateFontIndirect(&l);
}

BOOL CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  return Attach(::CreateBitmap(width, height, planes, bitsPerPixel, bits));
}

BOOL CBitmap::CreateBitmapIndirect(const BITMAP* bm) {
  if (!bm) return FALSE;
  return CreateBitmap(bm->bmWidth, bm->bmHeight, bm->bmPlanes, bm->bmBitsPixel, bm->bmBits);
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height) {
  return Attach(::CreateCompatibleBitmap(dc ? dc->m_hDC : nullptr, width, height));
}

SIZE CBitmap::SetBitmapDimension(int w, int h) {
  // Starts at zero so that the result is 0 by 0 if the call writes nothing.
  SIZE old{0, 0};
  ::SetBitmapDimensionEx((HBITMAP)m_hObject, w, h, &old);
  return old;
}

SIZE CBitmap::GetBitmapDimension() const {
  SIZE s{0, 0};
  ::GetBitmapDimensionEx((HBITMAP)m_hObject, &s);
  return s;
}

BOOL CRgn::CreateRectRgn(int l, int t, int r, int b) { return Attach(::CreateRectRgn(l, t, r, b)); }
BOOL CRgn::CreateRectRgnIndirect(LPCRECT rc) { return Attach(::CreateRectRgnIndirect(rc)); }
BOOL CRgn::CreateEllipticRgn(int l, int t, int r, int b) { return Attach(::CreateEllipticRgn(l, t, r, b)); }
BOOL CRgn::CreateEllipticRgnIndirect(LPCRECT rc) { return Attach(::CreateEllipticRgnIndirect(rc)); }
BOOL CRgn::CreateRoundRectRgn(int l, int t, int r, int b, int w, int h) {
  return Attach(::CreateRoundRectRgn(l, t, r, b, w, h));
}
BOOL CRgn::CreatePolygonRgn(const POINT* pts, int count, int mode) {
  return Attach(::CreatePolygonRgn(pts, count, mode));
}
BOOL CRgn::CreatePolyPolygonRgn(const POINT* pts, const INT* counts, int polys, int mode) {
  return Attach(::CreatePolyPolygonRgn(pts, counts, polys, mode));
}
// The result goes into the region this object already holds, so create one first, even an empty
// one.
int CRgn::CombineRgn(const CRgn* a, const CRgn* b, int mode) {
  return ::CombineRgn((HRGN)m_hObject, a ? (HRGN)a->m_hObject : nullptr, b ? (HRGN)b->m_hObject : nullptr, mode);
}
int CRgn::CopyRgn(const CRgn* src) {
  return ::CombineRgn((HRGN)m_hObject, src ? (HRGN)src->m_hObject : nullptr, nullptr, RGN_COPY);
}
BOOL CRgn::EqualRgn(const CRgn* o) const { return o ? ::EqualRgn((HRGN)m_hObject, (HRGN)o->m_hObject) : FALSE; }

BOOL CBitmap::LoadBitmap(LPCSTR lpszResourceName) {
  // The resource chain is searched for the module that has this bitmap, and the bitmap is then
  // loaded from that module under the same name.
  return Attach(::LoadBitmap(AfxFindResourceHandle(lpszResourceName, RT_BITMAP), lpszResourceName));
}
BOOL CBitmap::LoadBitmap(UINT nIDResource) { return LoadBitmap(MAKEINTRESOURCE(nIDResource)); }
