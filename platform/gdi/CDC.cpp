/*
 * Wraps a GDI device handle in an MFC-style object and forwards its calls to the DeviceContext
 * behind that handle. Dc() finds the context and caches it, and the SVY_DC macro opens many of the
 * methods with that lookup and a failure value to return when there is none. Region calls and a
 * few fills pass the raw handle to the global functions instead. Attach and Detach maintain the
 * context's link back to its wrapper, which FromHandle relies on. The window classes at the end
 * take a handle when built and give it back when destroyed.
 */
#include "gdi/CDC.h"

#include <cstring>

#include "gdi/DeviceContext.h"

using svy::gdi::DeviceContext;

// The context behind m_hDC, looked up again only when the handle changed or a context died.
DeviceContext* CDC::Dc() const {
  // The handle is compared on each call because FromHandle sets m_hDC directly, without going
  // through Attach. The generation covers the other case: the handle is unchanged but its context
  // has died, which would leave the cached pointer dangling.
  unsigned gen = DeviceContext::Generation();
  if (m_hDC != m_cachedHdc || gen != m_cachedGen) {
    m_cachedDc = DeviceContext::Find(m_hDC);
    m_cachedHdc = m_hDC;
    m_cachedGen = gen;
  }
  return m_cachedDc;
}

// An object that still holds a handle deletes the device with itself. Code that only borrows a
// device has to call Detach before the object goes out of scope.
CDC::~CDC() {
  if (m_hDC) ::DeleteDC(Detach());
}

// Gives the attached wrapper if there is one, otherwise a temporary one made on first use and
// reused afterwards. The context owns the temporary, so callers must not delete it or keep it
// beyond the context's life.
CDC* CDC::FromHandle(HDC h) {
  DeviceContext* dc = DeviceContext::Find(h);
  if (!dc) return nullptr;
  if (dc->m_permanent) return dc->m_permanent;
  if (!dc->m_temporary) {
    dc->m_temporary = std::make_unique<CDC>();
    // The handles are set directly because Attach would register the temporary as the permanent
    // wrapper and block a later real one.
    dc->m_temporary->m_hDC = dc->m_temporary->m_hAttribDC = h;
    dc->m_temporary->m_bPrinting = dc->Caps().technology == DT_RASPRINTER;
  }
  return dc->m_temporary.get();
}

// A handle with no context gives FALSE and leaves the object as it was. The object should be empty
// beforehand, since a handle it already holds is overwritten and not released.
BOOL CDC::Attach(HDC h) {
  DeviceContext* dc = DeviceContext::Find(h);
  if (!dc) return FALSE;
  m_hDC = m_hAttribDC = h;
  m_bPrinting = dc->Caps().technology == DT_RASPRINTER;
  // The first wrapper attached stays registered. A second one on the same handle can draw, but
  // FromHandle keeps returning the first.
  if (!dc->m_permanent) dc->m_permanent = this;
  return TRUE;
}

HDC CDC::Detach() {
  HDC h = m_hDC;
  // This lookup needs m_hDC, so it has to run before the handles are cleared. Only the registered
  // wrapper removes the link; another one on the same handle leaves it in place.
  if (DeviceContext* dc = Dc(); dc && dc->m_permanent == this) dc->m_permanent = nullptr;
  m_hDC = m_hAttribDC = nullptr;
  return h;
}

BOOL CDC::CreateDC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* init) {
  return Attach(::CreateDCA(driver, device, output, init));
}

BOOL CDC::CreateIC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* init) {
  return Attach(::CreateICA(driver, device, output, init));
}

// A null dc passes a null handle, which in GDI asks for a memory context that matches the screen.
BOOL CDC::CreateCompatibleDC(CDC* dc) { return Attach(::CreateCompatibleDC(dc ? dc->m_hDC : nullptr)); }

BOOL CDC::DeleteDC() {
  if (!m_hDC) return FALSE;
  // Detach empties the object before the device is deleted, so the destructor finds no handle and
  // does not delete it a second time.
  return ::DeleteDC(Detach());
}

// Declares the local dc and returns from the calling method when there is no context, so it stands
// first in a body and can appear only once per scope. The argument is the method's failure value.
#define SVY_DC(fail)        \
  DeviceContext* dc = Dc(); \
  if (!dc) return fail

int CDC::SaveDC() {
  // 0 can serve as failure because GDI numbers its saved states from 1.
  SVY_DC(0);
  return dc->SaveDC();
}
BOOL CDC::RestoreDC(int saved) {
  SVY_DC(FALSE);
  return dc->RestoreDC(saved);
}
int CDC::GetDeviceCaps(int index) const {
  SVY_DC(0);
  return dc->GetDeviceCaps(index);
}

CPen* CDC::GetCurrentPen() const {
  SVY_DC(nullptr);
  // The cast is unchecked; it holds because OBJ_PEN asks for the pen. The brush, font and bitmap
  // getters below follow the same pattern.
  return (CPen*)CGdiObject::FromHandle(dc->CurrentObject(OBJ_PEN));
}
CBrush* CDC::GetCurrentBrush() const {
  SVY_DC(nullptr);
  return (CBrush*)CGdiObject::FromHandle(dc->CurrentObject(OBJ_BRUSH));
}
CFont* CDC::GetCurrentFont() const {
  SVY_DC(nullptr);
  return (CFont*)CGdiObject::FromHandle(dc->CurrentObject(OBJ_FONT));
}
CBitmap* CDC::GetCurrentBitmap() const {
  SVY_DC(nullptr);
  return (CBitmap*)CGdiObject::FromHandle(dc->CurrentObject(OBJ_BITMAP));
}

CGdiObject* CDC::SelectStockObject(int index) {
  SVY_DC(nullptr);
  // Returns the object that was selected before, of the same kind as the stock object, so the
  // caller can select it back.
  return CGdiObject::FromHandle(dc->SelectObject(::GetStockObject(index)));
}
CPen* CDC::SelectObject(CPen* pen) {
  SVY_DC(nullptr);
  // A null pen changes nothing and gives nullptr, the same result as a missing context. The
  // context does not take ownership: the pen has to stay alive until another one is selected.
  return pen ? (CPen*)CGdiObject::FromHandle(dc->SelectObject(pen->m_hObject)) : nullptr;
}
CBrush* CDC::SelectObject(CBrush* brush) {
  SVY_DC(nullptr);
  return brush ? (CBrush*)CGdiObject::FromHandle(dc->SelectObject(brush->m_hObject)) : nullptr;
}
CFont* CDC::SelectObject(CFont* font) {
  SVY_DC(nullptr);
  return font ? (CFont*)CGdiObject::FromHandle(dc->SelectObject(font->m_hObject)) : nullptr;
}
CBitmap* CDC::SelectObject(CBitmap* bitmap) {
  SVY_DC(nullptr);
  return bitmap ? (CBitmap*)CGdiObject::FromHandle(dc->SelectObject(bitmap->m_hObject)) : nullptr;
}
// Unlike the other overloads this returns the kind of the resulting clip region, not the previous
// object.
int CDC::SelectObject(CRgn* rgn) { return SelectClipRgn(rgn); }
CGdiObject* CDC::SelectObject(CGdiObject* obj) {
  SVY_DC(nullptr);
  return obj ? CGdiObject::FromHandle(dc->SelectObject(obj->m_hObject)) : nullptr;
}
HGDIOBJ CDC::SelectObject(HGDIOBJ h) {
  SVY_DC(nullptr);
  return dc->SelectObject(h);
}

COLORREF CDC::GetBkColor() const {
  // Colours fail with CLR_INVALID because 0 is a valid colour, black.
  SVY_DC(CLR_INVALID);
  return dc->GetBkColor();
}
COLORREF CDC::SetBkColor(COLORREF c) {
  SVY_DC(CLR_INVALID);
  return dc->SetBkColor(c);
}
int CDC::GetBkMode() const {
  SVY_DC(0);
  return dc->GetBkMode();
}
int CDC::SetBkMode(int mode) {
  SVY_DC(0);
  return dc->SetBkMode(mode);
}
int CDC::GetPolyFillMode() const {
  SVY_DC(0);
  return dc->GetPolyFillMode();
}
int CDC::SetPolyFillMode(int mode) {
  SVY_DC(0);
  return dc->SetPolyFillMode(mode);
}
int CDC::GetROP2() const {
  SVY_DC(0);
  return dc->GetROP2();
}
int CDC::SetROP2(int rop) {
  SVY_DC(0);
  return dc->SetROP2(rop);
}
int CDC::GetStretchBltMode() const {
  SVY_DC(0);
  return dc->GetStretchBltMode();
}
int CDC::SetStretchBltMode(int mode) {
  SVY_DC(0);
  return dc->SetStretchBltMode(mode);
}
COLORREF CDC::GetTextColor() const {
  SVY_DC(CLR_INVALID);
  return dc->GetTextColor();
}
COLORREF CDC::SetTextColor(COLORREF c) {
  SVY_DC(CLR_INVALID);
  return dc->SetTextColor(c);
}
CPoint CDC::GetBrushOrg() const {
  // The extra parentheses keep the comma inside the braces from splitting the macro argument. A
  // missing context reads the same as an origin at (0, 0).
  SVY_DC((POINT{0, 0}));
  return dc->GetBrushOrg();
}
CPoint CDC::SetBrushOrg(int x, int y) {
  SVY_DC((POINT{0, 0}));
  return dc->SetBrushOrg(x, y);
}

int CDC::GetMapMode() const {
  SVY_DC(0);
  return dc->GetMapMode();
}
int CDC::SetMapMode(int mode) {
  SVY_DC(0);
  return dc->SetMapMode(mode);
}
CPoint CDC::GetViewportOrg() const {
  SVY_DC((POINT{0, 0}));
  return dc->GetViewportOrg();
}
CPoint CDC::SetViewportOrg(int x, int y) {
  SVY_DC((POINT{0, 0}));
  return dc->SetViewportOrg(x, y);
}
CPoint CDC::OffsetViewportOrg(int dx, int dy) {
  SVY_DC((POINT{0, 0}));
  return dc->OffsetViewportOrg(dx, dy);
}
CSize CDC::GetViewportExt() const {
  SVY_DC((SIZE{0, 0}));
  return dc->GetViewportExt();
}
CSize CDC::SetViewportExt(int x, int y) {
  SVY_DC((SIZE{0, 0}));
  // The previous extent comes back through the last argument and stays (0, 0) if the call does not
  // fill it in.
  SIZE old{0, 0};
  dc->SetViewportExt(x, y, &old);
  return old;
}
CSize CDC::ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom) {
  SVY_DC((SIZE{0, 0}));
  SIZE e = dc->GetViewportExt();
  // A zero denominator would divide by zero, so the extent is left alone and returned as it
  // stands.
  if (xDenom == 0 || yDenom == 0) return e;
  SIZE old{0, 0};
  // The product is taken in 64 bits: 100000 * 30000 is 3,000,000,000, more than an int holds.
  // Division drops the fraction, so 100 * 2 / 3 gives 66. The result returned is the extent before
  // scaling.
  dc->SetViewportExt((int)((int64_t)e.cx * xNum / xDenom), (int)((int64_t)e.cy * yNum / yDenom), &old);
  return old;
}
CPoint CDC::GetWindowOrg() const {
  SVY_DC((POINT{0, 0}));
  return dc->GetWindowOrg();
}
CPoint CDC::SetWindowOrg(int x, int y) {
  SVY_DC((POINT{0, 0}));
  return dc->SetWindowOrg(x, y);
}
CPoint CDC::OffsetWindowOrg(int dx, int dy) {
  SVY_DC((POINT{0, 0}));
  return dc->OffsetWindowOrg(dx, dy);
}
CSize CDC::GetWindowExt() const {
  SVY_DC((SIZE{0, 0}));
  return dc->GetWindowExt();
}
CSize CDC::SetWindowExt(int x, int y) {
  SVY_DC((SIZE{0, 0}));
  SIZE old{0, 0};
  dc->SetWindowExt(x, y, &old);
  return old;
}
CSize CDC::ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom) {
  SVY_DC((SIZE{0, 0}));
  SIZE e = dc->GetWindowExt();
  if (xDenom == 0 || yDenom == 0) return e;
  SIZE old{0, 0};
  // Scaled like the viewport extent, with the fraction dropped: 1000 * 1 / 3 gives 333.
  dc->SetWindowExt((int)((int64_t)e.cx * xNum / xDenom), (int)((int64_t)e.cy * yNum / yDenom), &old);
  return old;
}

void CDC::DPtoLP(LPPOINT pts, int count) const {
  DeviceContext* dc = Dc();
  // Converts in place and reports nothing: with no context or no array the points keep their old
  // values.
  if (!dc || !pts) return;
  for (int i = 0; i < count; ++i) pts[i] = dc->DPtoLP(pts[i]);
}
// A RECT is laid out as two points, left-top and right-bottom, so it converts as an array of two.
// Where the mapping flips an axis, top can end up greater than bottom.
void CDC::DPtoLP(LPRECT rc) const { DPtoLP(reinterpret_cast<LPPOINT>(rc), 2); }
void CDC::DPtoLP(LPSIZE size) const {
  DeviceContext* dc = Dc();
  if (!dc || !size) return;
  // A size is the distance between two converted points, which cancels the origins. With two
  // device units per logical unit and a viewport origin of 10, 0 becomes -5 and 50 becomes 20, so
  // the size is 25. The absolute value removes the sign of a flipped axis.
  POINT a = dc->DPtoLP(POINT{0, 0}), b = dc->DPtoLP(POINT{size->cx, size->cy});
  size->cx = std::abs(b.x - a.x);
  size->cy = std::abs(b.y - a.y);
}
void CDC::LPtoDP(LPPOINT pts, int count) const {
  DeviceContext* dc = Dc();
  if (!dc || !pts) return;
  for (int i = 0; i < count; ++i) pts[i] = dc->LPtoDP(pts[i]);
}
void CDC::LPtoDP(LPRECT rc) const { LPtoDP(reinterpret_cast<LPPOINT>(rc), 2); }
void CDC::LPtoDP(LPSIZE size) const {
  DeviceContext* dc = Dc();
  if (!dc || !size) return;
  // The same difference in the other direction: at that mapping 0 becomes 10 and 50 becomes 110,
  // so a size of 50 gives 100.
  POINT a = dc->LPtoDP(POINT{0, 0}), b = dc->LPtoDP(POINT{size->cx, size->cy});
  size->cx = std::abs(b.x - a.x);
  size->cy = std::abs(b.y - a.y);
}

int CDC::GetClipBox(LPRECT rc) const {
  // ERROR differs from NULLREGION, which GDI uses for a clip that is merely empty.
  SVY_DC(ERROR);
  return dc->GetClipBox(rc);
}
BOOL CDC::PtVisible(int x, int y) const {
  SVY_DC(FALSE);
  return dc->PtVisible(x, y);
}
BOOL CDC::RectVisible(LPCRECT rc) const {
  SVY_DC(FALSE);
  return rc ? dc->RectVisible(*rc) : FALSE;
}
// A null region reaches GDI as a null handle, which removes the clip so that the whole device can
// be drawn on again.
int CDC::SelectClipRgn(CRgn* rgn) { return ::SelectClipRgn(m_hDC, rgn ? (HRGN)rgn->m_hObject : nullptr); }
int CDC::SelectClipRgn(CRgn* rgn, int mode) {
  return ::ExtSelectClipRgn(m_hDC, rgn ? (HRGN)rgn->m_hObject : nullptr, mode);
}
int CDC::ExcludeClipRect(int l, int t, int r, int b) {
  SVY_DC(ERROR);
  return dc->ExcludeClipRect(l, t, r, b);
}
int CDC::IntersectClipRect(int l, int t, int r, int b) {
  SVY_DC(ERROR);
  return dc->IntersectClipRect(l, t, r, b);
}
int CDC::OffsetClipRgn(int dx, int dy) {
  SVY_DC(ERROR);
  return dc->OffsetClipRgn(dx, dy);
}

CPoint CDC::GetCurrentPosition() const {
  SVY_DC((POINT{0, 0}));
  return dc->GetCurrentPosition();
}
CPoint CDC::MoveTo(int x, int y) {
  SVY_DC((POINT{0, 0}));
  // Returns the position before the move, so the caller can go back to it.
  return dc->MoveTo(x, y);
}
BOOL CDC::LineTo(int x, int y) {
  SVY_DC(FALSE);
  return dc->LineTo(x, y);
}
// The first four numbers bound the whole ellipse; the two points only set the directions in which
// the arc starts and ends, and need not lie on the curve.
BOOL CDC::Arc(int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
  SVY_DC(FALSE);
  return dc->Arc(l, t, r, b, x1, y1, x2, y2);
}
BOOL CDC::Arc(LPCRECT rc, POINT s, POINT e) {
  return rc ? Arc(rc->left, rc->top, rc->right, rc->bottom, s.x, s.y, e.x, e.y) : FALSE;
}
BOOL CDC::ArcTo(int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
  SVY_DC(FALSE);
  // Unlike Arc, GDI's ArcTo first draws a line from the current position to the start of the arc
  // and then moves the position to its end.
  return dc->ArcTo(l, t, r, b, x1, y1, x2, y2);
}
BOOL CDC::ArcTo(LPCRECT rc, POINT s, POINT e) {
  return rc ? ArcTo(rc->left, rc->top, rc->right, rc->bottom, s.x, s.y, e.x, e.y) : FALSE;
}
BOOL CDC::Polyline(const POINT* pts, int count) {
  SVY_DC(FALSE);
  return dc->Polyline(pts, count);
}
BOOL CDC::PolylineTo(const POINT* pts, int count) {
  SVY_DC(FALSE);
  return dc->PolylineTo(pts, count);
}
BOOL CDC::PolyPolyline(const POINT* pts, const DWORD* counts, int polys) {
  SVY_DC(FALSE);
  // The points of all the lines lie one after another in pts: counts of 3 and 2 take five points,
  // the second line starting at index 3.
  return dc->PolyPolyline(pts, counts, polys);
}
int CDC::GetArcDirection() const {
  SVY_DC(0);
  return dc->GetArcDirection();
}
int CDC::SetArcDirection(int dir) {
  SVY_DC(0);
  return dc->SetArcDirection(dir);
}

// The lookup is left to the global function, so a missing context goes unreported here. A null
// brush is passed on as a null handle.
void CDC::FillRect(LPCRECT rc, CBrush* brush) { ::FillRect(m_hDC, rc, brush ? (HBRUSH)brush->m_hObject : nullptr); }
void CDC::FrameRect(LPCRECT rc, CBrush* brush) { ::FrameRect(m_hDC, rc, brush ? (HBRUSH)brush->m_hObject : nullptr); }
void CDC::InvertRect(LPCRECT rc) { ::InvertRect(m_hDC, rc); }
BOOL CDC::DrawEdge(LPRECT rc, UINT edge, UINT flags) {
  SVY_DC(FALSE);
  return dc->DrawEdge(rc, edge, flags);
}
void CDC::Draw3dRect(LPCRECT rc, COLORREF tl, COLORREF br) {
  // The other overload takes a width and height: left 10 and right 50 become x 10 and width 40.
  if (rc) Draw3dRect(rc->left, rc->top, rc->right - rc->left, rc->bottom - rc->top, tl, br);
}
void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF tl, COLORREF br) {
  if (DeviceContext* dc = Dc()) dc->Draw3dRect(x, y, cx, cy, tl, br);
}
void CDC::FillSolidRect(LPCRECT rc, COLORREF c) {
  DeviceContext* dc = Dc();
  if (dc && rc) dc->FillSolidRect(*rc, c);
}
void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF c) {
  // The right and bottom edges are exclusive: x 10 with cx 5 gives right 15 and fills columns 10
  // to 14.
  if (DeviceContext* dc = Dc()) dc->FillSolidRect(RECT{x, y, x + cx, y + cy}, c);
}
void CDC::DrawFocusRect(LPCRECT rc) {
  DeviceContext* dc = Dc();
  if (dc && rc) dc->DrawFocusRect(*rc);
}
// The low four bits of the flags name the kind of picture. Each overload clears them and puts in
// its own kind, so the flags cannot contradict the argument: 0x0021 becomes 0x0024 for a bitmap,
// keeping the disabled look of 0x0020.
BOOL CDC::DrawState(POINT pt, SIZE size, HBITMAP bitmap, UINT flags, HBRUSH brush) {
  SVY_DC(FALSE);
  return dc->DrawState(brush, nullptr, (LPARAM)bitmap, 0, pt.x, pt.y, size.cx, size.cy,
                       (flags & ~0x000Fu) | DST_BITMAP);
}
BOOL CDC::DrawState(POINT pt, SIZE size, HICON icon, UINT flags, HBRUSH brush) {
  return ::DrawState(m_hDC, brush, nullptr, (LPARAM)icon, 0, pt.x, pt.y, size.cx, size.cy,
                     (flags & ~0x000Fu) | DST_ICON);
}
BOOL CDC::DrawState(POINT pt, SIZE size, CBitmap* bitmap, UINT flags, CBrush* brush) {
  return DrawState(pt, size, bitmap ? (HBITMAP)bitmap->m_hObject : nullptr, flags,
                   brush ? (HBRUSH)brush->m_hObject : nullptr);
}
BOOL CDC::DrawState(POINT pt, SIZE size, LPCSTR text, UINT flags, BOOL prefixText, int textLen, HBRUSH brush) {
  SVY_DC(FALSE);
  // A length of 0 or less is passed as 0, which tells DrawState to measure the text up to its
  // terminating null.
  return dc->DrawState(brush, nullptr, (LPARAM)text, (WPARAM)(textLen > 0 ? textLen : 0), pt.x, pt.y, size.cx, size.cy,
                       (flags & ~0x000Fu) | (prefixText ? DST_PREFIXTEXT : DST_TEXT));
}
BOOL CDC::DrawState(POINT pt, SIZE size, LPCSTR text, UINT flags, BOOL prefixText, int textLen, CBrush* brush) {
  return DrawState(pt, size, text, flags, prefixText, textLen, brush ? (HBRUSH)brush->m_hObject : nullptr);
}
BOOL CDC::DrawState(POINT pt, SIZE size, DRAWSTATEPROC proc, LPARAM data, UINT flags, HBRUSH brush) {
  SVY_DC(FALSE);
  // DST_COMPLEX is 0, so clearing the kind bits already selects it; the callback then draws the
  // picture from data.
  return dc->DrawState(brush, proc, data, 0, pt.x, pt.y, size.cx, size.cy, (flags & ~0x000Fu) | DST_COMPLEX);
}
BOOL CDC::FillRgn(CRgn* rgn, CBrush* brush) {
  return ::FillRgn(m_hDC, rgn ? (HRGN)rgn->m_hObject : nullptr, brush ? (HBRUSH)brush->m_hObject : nullptr);
}
BOOL CDC::FrameRgn(CRgn* rgn, CBrush* brush, int w, int h) {
  // w and h are the thickness of the frame along the vertical and horizontal edges, not the size
  // of the region.
  return ::FrameRgn(m_hDC, rgn ? (HRGN)rgn->m_hObject : nullptr, brush ? (HBRUSH)brush->m_hObject : nullptr, w, h);
}
BOOL CDC::InvertRgn(CRgn* rgn) { return ::InvertRgn(m_hDC, rgn ? (HRGN)rgn->m_hObject : nullptr); }
BOOL CDC::PaintRgn(CRgn* rgn) { return ::PaintRgn(m_hDC, rgn ? (HRGN)rgn->m_hObject : nullptr); }

BOOL CDC::Chord(int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
  SVY_DC(FALSE);
  return dc->Chord(l, t, r, b, x1, y1, x2, y2);
}
BOOL CDC::Chord(LPCRECT rc, POINT s, POINT e) {
  // A null rectangle fails before any drawing is tried.
  return rc ? Chord(rc->left, rc->top, rc->right, rc->bottom, s.x, s.y, e.x, e.y) : FALSE;
}
BOOL CDC::Ellipse(int l, int t, int r, int b) {
  SVY_DC(FALSE);
  return dc->Ellipse(l, t, r, b);
}
BOOL CDC::Pie(int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
  SVY_DC(FALSE);
  return dc->Pie(l, t, r, b, x1, y1, x2, y2);
}
BOOL CDC::Pie(LPCRECT rc, POINT s, POINT e) {
  return rc ? Pie(rc->left, rc->top, rc->right, rc->bottom, s.x, s.y, e.x, e.y) : FALSE;
}
BOOL CDC::Polygon(const POINT* pts, int count) {
  SVY_DC(FALSE);
  return dc->Polygon(pts, count);
}
BOOL CDC::PolyPolygon(const POINT* pts, const INT* counts, int polys) {
  SVY_DC(FALSE);
  // Laid out like PolyPolyline, but each group of points is closed into a polygon and the counts
  // are signed.
  return dc->PolyPolygon(pts, counts, polys);
}
BOOL CDC::Rectangle(int l, int t, int r, int b) {
  SVY_DC(FALSE);
  return dc->Rectangle(l, t, r, b);
}
BOOL CDC::RoundRect(int l, int t, int r, int b, int w, int h) {
  SVY_DC(FALSE);
  return dc->RoundRect(l, t, r, b, w, h);
}

BOOL CDC::PatBlt(int x, int y, int w, int h, DWORD rop) {
  SVY_DC(FALSE);
  return dc->PatBlt(x, y, w, h, rop);
}
BOOL CDC::BitBlt(int x, int y, int w, int h, CDC* src, int sx, int sy, DWORD rop) {
  SVY_DC(FALSE);
  // The source is looked up through its own cache. It may be null for raster operations that read
  // no source, such as a plain pattern fill.
  return dc->BitBlt(x, y, w, h, src ? src->Dc() : nullptr, sx, sy, rop);
}
BOOL CDC::StretchBlt(int x, int y, int w, int h, CDC* src, int sx, int sy, int sw, int sh, DWORD rop) {
  SVY_DC(FALSE);
  return dc->StretchBlt(x, y, w, h, src ? src->Dc() : nullptr, sx, sy, sw, sh, rop);
}
COLORREF CDC::GetPixel(int x, int y) const {
  SVY_DC(CLR_INVALID);
  return dc->GetPixel(x, y);
}
COLORREF CDC::SetPixel(int x, int y, COLORREF c) {
  SVY_DC(CLR_INVALID);
  return dc->SetPixel(x, y, c);
}
BOOL CDC::SetPixelV(int x, int y, COLORREF c) {
  SVY_DC(FALSE);
  // Reduces the colour result to success or failure, for callers that do not need the colour
  // actually set.
  return dc->SetPixel(x, y, c) != CLR_INVALID;
}

BOOL CDC::TextOut(int x, int y, LPCSTR s, int count) {
  SVY_DC(FALSE);
  return dc->TextOut(x, y, s, count);
}
BOOL CDC::ExtTextOut(int x, int y, UINT options, LPCRECT rc, LPCSTR s, UINT count, LPINT dx) {
  SVY_DC(FALSE);
  return dc->ExtTextOut(x, y, options, rc, s, (int)count, dx);
}
int CDC::DrawText(LPCSTR s, int count, LPRECT rc, UINT format) {
  SVY_DC(0);
  // With DT_CALCRECT in the format, DrawText measures instead of drawing and writes the needed
  // size into rc, so rc is not const.
  return dc->DrawText(s, count, rc, format);
}
CSize CDC::GetTextExtent(LPCSTR s, int count) const {
  SVY_DC((SIZE{0, 0}));
  return dc->GetTextExtent(s, count);
}
UINT CDC::GetTextAlign() const {
  SVY_DC(0);
  return dc->GetTextAlign();
}
UINT CDC::SetTextAlign(UINT align) {
  SVY_DC(0);
  return dc->SetTextAlign(align);
}
int CDC::GetTextFace(int count, LPSTR face) const {
  SVY_DC(0);
  return dc->GetTextFace(count, face);
}
int CDC::GetTextFace(CString& face) const {
  SVY_DC(0);
  // The buffer has one byte more than the longest face name with its null. Without a context the
  // macro has already returned and face keeps its old text.
  char buf[LF_FACESIZE + 1];
  int n = dc->GetTextFace(sizeof buf, buf);
  face = CString(buf);
  return n;
}
BOOL CDC::GetTextMetrics(LPTEXTMETRICA tm) const {
  SVY_DC(FALSE);
  return dc->GetTextMetrics(tm);
}
int CDC::SetTextCharacterExtra(int extra) {
  SVY_DC(0);
  return dc->SetTextCharacterExtra(extra);
}
int CDC::GetTextCharacterExtra() const {
  SVY_DC(0);
  return dc->GetTextCharacterExtra();
}
BOOL CDC::GetCharWidth(UINT first, UINT last, LPINT widths) const {
  SVY_DC(FALSE);
  return dc->GetCharWidth(first, last, widths);
}

int CDC::StartDoc(LPDOCINFOA di) {
  // Failure is -1 here while GDI may also return 0, so callers test for more than 0, as PrintToPdf
  // does. The order is StartDoc, then StartPage and EndPage around each page, then EndDoc, or
  // AbortDoc to drop the job.
  SVY_DC(-1);
  return dc->StartDoc(di);
}
int CDC::StartDoc(LPCSTR docName) {
  // Zeroing leaves the output file and data type null, so the job goes to the device's own output.
  DOCINFOA di{};
  di.cbSize = sizeof di;
  di.lpszDocName = docName;
  return StartDoc(&di);
}
int CDC::StartPage() {
  SVY_DC(-1);
  return dc->StartPage();
}
int CDC::EndPage() {
  SVY_DC(-1);
  return dc->EndPage();
}
int CDC::EndDoc() {
  SVY_DC(-1);
  return dc->EndDoc();
}
int CDC::AbortDoc() {
  SVY_DC(-1);
  return dc->AbortDoc();
}

#undef SVY_DC

// BeginPaint fills m_ps, which has to be kept because EndPaint needs the same structure.
CPaintDC::CPaintDC(HWND hWnd) : m_hWnd(hWnd) { Attach(::BeginPaint(hWnd, &m_ps)); }
CPaintDC::~CPaintDC() {
  // The device belongs to BeginPaint and EndPaint, so the object is emptied first; otherwise the
  // base destructor, which runs afterwards, would delete it.
  Detach();
  ::EndPaint(m_hWnd, &m_ps);
}

CClientDC::CClientDC(HWND hWnd) : m_hWnd(hWnd) { Attach(::GetDC(hWnd)); }
CClientDC::~CClientDC() {
  // A device from GetDC is returned with ReleaseDC, not deleted. Detach hands over the handle and
  // leaves nothing for the base destructor; a null handle means there is nothing to release.
  HDC h = Detach();
  if (h) ::ReleaseDC(m_hWnd, h);
}

// GetWindowDC covers the whole window, title bar and borders included, with its origin at the
// window's corner. It is given back in the same way as a client device.
CWindowDC::CWindowDC(HWND hWnd) : m_hWnd(hWnd) { Attach(::GetWindowDC(hWnd)); }
CWindowDC::~CWindowDC() {
  HDC h = Detach();
  if (h) ::ReleaseDC(m_hWnd, h);
}
