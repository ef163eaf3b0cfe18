/*
 * Turns GDI-style calls in logical units into shapes, region fills and blits on a backend. A
 * drawing method maps its coordinates, fills in a Shape, Region or BltArgs and hands it over with
 * the Gc that MakeGc builds from the current state. That state is one State value, which SaveDC
 * copies and RestoreDC puts back. Pen width, plain-mapping shift and effective clip are derived
 * from it and cached, so a change of mapping, pen, font or clip must be followed by
 * TransformChanged, FontChanged or ClipChanged. Live contexts stand in a locked registry, through
 * which handles are resolved.
 */
#include "gdi/DeviceContext.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstring>
#include <mutex>
#include <unordered_set>
#include <utility>

#include "gdi/CDC.h"
#include "gdi/RasterOps.h"
#include "gdi/RecordingBackend.h"

namespace svy::gdi {

namespace {

// The contexts alive now, by address, and a counter that moves on whenever one dies. The mutex
// guards the set; the counter is atomic so that Generation can read it without the lock.
struct Registry {
  std::mutex mu;
  std::unordered_set<const DeviceContext*> live;
  std::atomic<unsigned> generation{1};
};

Registry& Reg() {
  // Allocated once and never deleted, so a context destroyed late in the program's exit, after
  // other statics, still finds a working registry and mutex.
  static Registry* r = new Registry();
  return *r;
}

std::atomic<unsigned> g_clipSerial{0};

// Numbers each computed clip, so that a changed clip can be noticed without comparing regions.
// When the counter wraps round to 0, that value is skipped.
unsigned NextClipSerial() {
  unsigned s = ++g_clipSerial;
  if (s == 0) s = ++g_clipSerial;  // 0 means "no clip"
  return s;
}

// Rounds to the nearest unit and keeps to half the int range, so that the sum or difference of two
// such coordinates still fits an int: 1073741823 + 1073741823 = 2147483646.
LONG Clamp(double v) { return (LONG)std::clamp(std::llround(v), (long long)INT_MIN / 2, (long long)INT_MAX / 2); }
LONG Clamp64(int64_t v) { return (LONG)std::clamp<int64_t>(v, INT_MIN / 2, INT_MAX / 2); }

// Mixes in every byte of the structure, also those behind the end of the face name. Equal fonts
// get equal keys only if those bytes are cleared first, as Font does.
uint64_t HashFont(const LOGFONTA& lf) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(&lf);
  uint64_t h = 1469598103934665603ull;
  for (size_t i = 0; i < sizeof lf; ++i) {
    h ^= p[i];
    h *= 1099511628211ull;
  }
  // The lowest bit is set so that a key is never 0.
  return h | 1;
}

}  // namespace

DeviceCaps DeviceCaps::Screen() { return DeviceCaps{}; }

DeviceCaps DeviceCaps::Printer(int widthPx, int heightPx, int dpi) {
  DeviceCaps c;
  c.technology = DT_RASPRINTER;
  c.horzRes = c.physWidth = widthPx;
  c.vertRes = c.physHeight = heightPx;
  c.logPixelsX = c.logPixelsY = dpi;
  c.bitsPixel = 24;
  return c;
}

DeviceContext::DeviceContext(std::shared_ptr<Backend> backend, DeviceClass cls, const DeviceCaps& caps, SIZE deviceSize)
    : m_backend(std::move(backend)), m_class(cls), m_caps(caps), m_size(deviceSize) {
  // TransformChanged below reads the pen's width, so the stock objects have to be in place before
  // it runs.
  m_s.pen = std::static_pointer_cast<PenObj>(StockObject(BLACK_PEN));
  m_s.brush = std::static_pointer_cast<BrushObj>(StockObject(WHITE_BRUSH));
  m_s.font = std::static_pointer_cast<FontObj>(StockObject(SYSTEM_FONT));
  // A memory context starts on the default bitmap with a size of 1 by 1, whatever deviceSize says;
  // SelectBitmap later takes the size from the canvas of the bitmap selected.
  if (cls == DeviceClass::Memory) {
    m_s.bitmap = DefaultBitmap();
    m_backend->SetTarget(m_s.bitmap->canvas);
    m_size = SIZE{1, 1};
  }
  TransformChanged();
  ClipChanged();
  // Registered last, so that Find can't hand out a context whose mapping and clip aren't worked
  // out yet.
  std::lock_guard<std::mutex> lock(Reg().mu);
  Reg().live.insert(this);
}

DeviceContext::~DeviceContext() {
  {
    // Leaves the registry first, so that Find stops resolving the handle before the rest is taken
    // apart. The raised generation shows anyone who remembered a pointer that it needs looking up
    // again.
    std::lock_guard<std::mutex> lock(Reg().mu);
    Reg().live.erase(this);
    ++Reg().generation;
  }
  // SelectObject refuses a bitmap marked as held by another context, so the mark has to go with
  // its holder.
  if (m_s.bitmap && m_s.bitmap->selectedInto == this) m_s.bitmap->selectedInto = nullptr;
  // A CDC that outlives this object is left with null handles instead of the address of freed
  // memory.
  if (m_temporary) m_temporary->m_hDC = m_temporary->m_hAttribDC = nullptr;
  if (m_permanent) m_permanent->m_hDC = m_permanent->m_hAttribDC = nullptr;
  // A job still open is ended with false, as in AbortDoc.
  if (m_inDoc) m_backend->EndDoc(false);
}

DeviceContext* DeviceContext::Find(HDC h) {
  if (!h) return nullptr;
  // A handle is the object's address. It is compared with the registered ones and not
  // dereferenced, so a stale or foreign handle simply gives null.
  auto* dc = reinterpret_cast<DeviceContext*>(h);
  std::lock_guard<std::mutex> lock(Reg().mu);
  return Reg().live.count(dc) ? dc : nullptr;
}

unsigned DeviceContext::Generation() { return Reg().generation.load(); }

size_t DeviceContext::LiveCount() {
  std::lock_guard<std::mutex> lock(Reg().mu);
  return Reg().live.size();
}

void DeviceContext::SetDeviceOrigin(POINT origin) {
  m_origin = origin;
  // The effective clip is stored in backend coordinates, which include the origin, so it is worked
  // out again after a move. The system region is not shifted along.
  ClipChanged();
}

void DeviceContext::SetSystemRegion(const Region* rgn) {
  if (rgn) m_sysRgn = *rgn;
  else m_sysRgn.reset();
  ClipChanged();
}

void DeviceContext::LimitSystemRegion(const RECT& rc) {
  // rc is in this context's device units and m_sysRgn in backend units, hence the shift. The first
  // call sets the region when there is none; later ones can only narrow it.
  Region r = Region::FromRect(rc);
  r.Offset(m_origin.x, m_origin.y);
  m_sysRgn = m_sysRgn ? Region::Combine(*m_sysRgn, r, RGN_AND) : r;
  ClipChanged();
}

Gc DeviceContext::MakeGc() {
  // The Gc carries plain pointers to the pen, brush, clip and transform held by this object, so it
  // is good for one backend call and not beyond the next change of state.
  Gc g;
  g.pen = m_s.pen.get();
  g.brush = m_s.brush.get();
  g.penWidth = m_penWidth;
  // the dashes of a one-pixel pen keep their length on paper as they have on the screen
  g.dashScale = m_caps.logPixelsX > 96 ? m_caps.logPixelsX / 96.0 : 1.0;
  g.textColor = m_s.textColor;
  g.bkColor = m_s.bkColor;
  g.bkMode = m_s.bkMode;
  g.rop2 = m_s.rop2;
  g.polyFillMode = m_s.polyFillMode;
  g.stretchMode = m_s.stretchMode;
  // An axis is mirrored when its two extents differ in sign, and two mirrored axes cancel out. In
  // MM_LOENGLISH at 96 dpi the extents are 100 and 96 on x but 100 and -96 on y, so flipped ends
  // up true.
  bool flipped = (m_s.xf.viewportExt.cx < 0) != (m_s.xf.windowExt.cx < 0);
  flipped ^= (m_s.xf.viewportExt.cy < 0) != (m_s.xf.windowExt.cy < 0);
  // arcs turn as seen in logical space: a mapping that mirrors one axis reverses them on the device
  g.arcDirection = flipped ? (m_s.arcDirection == AD_CLOCKWISE ? AD_COUNTERCLOCKWISE : AD_CLOCKWISE) : m_s.arcDirection;
  g.textAlign = m_s.textAlign;
  g.brushOrg = POINT{m_s.brushOrg.x + m_origin.x, m_s.brushOrg.y + m_origin.y};
  g.clip = m_hasClip ? &m_effClip : nullptr;
  g.clipSerial = m_hasClip ? m_clipSerial : 0;
  g.call = m_call ? m_call : "";
  m_xfSnapshot = m_s.xf;
  m_xfSnapshot.deviceOrigin = m_origin;
  g.xform = &m_xfSnapshot;
  return g;
}

// ---- mapping

void DeviceContext::TransformChanged() {
  const Transform& x = m_s.xf;
  // With equal extents one unit is one pixel, and mapping is a mere integer shift: a viewport
  // origin of 10 and a window origin of 3 give 7.
  m_plainMap = x.windowExt.cx == x.viewportExt.cx && x.windowExt.cy == x.viewportExt.cy;
  m_shift = POINT{x.viewportOrg.x - x.windowOrg.x, x.viewportOrg.y - x.windowOrg.y};
  const PenObj& pen = *m_s.pen;
  // a cosmetic pen and the pen of width 0 are one pixel whatever the mapping
  bool cosmetic = (pen.extended && !(pen.style & PS_GEOMETRIC)) || pen.width == 0;
  // A scaled pen never gets thinner than one pixel: 10 twips at 96 dpi are 0.67 and round to 1,
  // but 5 twips are 0.33, round to 0 and need the floor.
  m_penWidth = cosmetic ? 1 : std::max(1, ScaleX(pen.width));
  FontChanged();
}

POINT DeviceContext::ToDev(int x, int y) const {
  if (m_plainMap) return POINT{Clamp64((int64_t)x + m_shift.x), Clamp64((int64_t)y + m_shift.y)};
  const Transform& t = m_s.xf;
  // Widened to 64 bits before subtracting, as two ints can lie further apart than an int can hold.
  // In MM_LOENGLISH at 96 dpi the point (50, 100) becomes 50 * 96 / 100 = 48 and 100 * -96 / 100 =
  // -96.
  double dx = (double)((int64_t)x - t.windowOrg.x) * t.viewportExt.cx / t.windowExt.cx + t.viewportOrg.x;
  double dy = (double)((int64_t)y - t.windowOrg.y) * t.viewportExt.cy / t.windowExt.cy + t.viewportOrg.y;
  return POINT{Clamp(dx), Clamp(dy)};
}

POINT DeviceContext::LPtoDP(POINT p) const { return ToDev(p.x, p.y); }

POINT DeviceContext::DPtoLP(POINT p) const {
  const Transform& t = m_s.xf;
  if (m_plainMap) return POINT{Clamp64((int64_t)p.x - m_shift.x), Clamp64((int64_t)p.y - m_shift.y)};
  // The inverse of ToDev, though rounding means a point need not come back unchanged: with 1440
  // units to 96 pixels, unit 20 maps to pixel 1, and pixel 1 maps back to unit 15.
  double lx = (double)((int64_t)p.x - t.viewportOrg.x) * t.windowExt.cx / t.viewportExt.cx + t.windowOrg.x;
  double ly = (double)((int64_t)p.y - t.viewportOrg.y) * t.windowExt.cy / t.viewportExt.cy + t.windowOrg.y;
  return POINT{Clamp(lx), Clamp(ly)};
}

int DeviceContext::ScaleX(int len) const {
  if (m_plainMap) return len;
  // This scales a length, so the origins play no part and fabs leaves out any mirroring of the
  // axis. The sign of len itself is kept.
  return (int)Clamp(len * std::fabs((double)m_s.xf.viewportExt.cx / m_s.xf.windowExt.cx));
}

int DeviceContext::ScaleY(int len) const {
  if (m_plainMap) return len;
  return (int)Clamp(len * std::fabs((double)m_s.xf.viewportExt.cy / m_s.xf.windowExt.cy));
}

int DeviceContext::SetMapMode(int mode) {
  if (mode < MM_TEXT || mode > MM_ANISOTROPIC) return 0;
  int old = m_s.xf.mapMode;
  Transform& t = m_s.xf;
  t.mapMode = mode;
  int lx = m_caps.logPixelsX, ly = m_caps.logPixelsY;
  // The window extent is the number of units in an inch and the viewport extent the pixels in an
  // inch: 1440 twips to 96 pixels makes 15 twips a pixel. The negative y extent makes y grow
  // upwards.
  auto metric = [&](int perInch) {
    t.windowExt = SIZE{perInch, perInch};
    t.viewportExt = SIZE{lx, -ly};
  };
  switch (mode) {
    case MM_TEXT:
      t.windowExt = SIZE{1, 1};
      t.viewportExt = SIZE{1, 1};
      break;
    case MM_LOMETRIC: metric(254); break;
    case MM_HIMETRIC: metric(2540); break;
    case MM_LOENGLISH: metric(100); break;
    case MM_HIENGLISH: metric(1000); break;
    case MM_TWIPS: metric(1440); break;
    case MM_ISOTROPIC:
      // Coming from a fixed mode, isotropic starts with the scale of MM_LOMETRIC; coming from one
      // of the two free modes, it keeps the extents it finds.
      if (old != MM_ISOTROPIC && old != MM_ANISOTROPIC) metric(254);
      break;
    default: break;  // anisotropic keeps the extents it had
  }
  TransformChanged();
  return old;
}

POINT DeviceContext::SetViewportOrg(int x, int y) {
  POINT old = m_s.xf.viewportOrg;
  m_s.xf.viewportOrg = POINT{x, y};
  TransformChanged();
  return old;
}

POINT DeviceContext::OffsetViewportOrg(int dx, int dy) {
  POINT old = m_s.xf.viewportOrg;
  SetViewportOrg(old.x + dx, old.y + dy);
  return old;
}

POINT DeviceContext::SetWindowOrg(int x, int y) {
  POINT old = m_s.xf.windowOrg;
  m_s.xf.windowOrg = POINT{x, y};
  TransformChanged();
  return old;
}

POINT DeviceContext::OffsetWindowOrg(int dx, int dy) {
  POINT old = m_s.xf.windowOrg;
  SetWindowOrg(old.x + dx, old.y + dy);
  return old;
}

namespace {
// Isotropic mapping keeps one unit equally long on both axes: the longer extent gives way.
void Isotropic(Transform& t) {
  // Compares the pixels per unit of both axes and shrinks the viewport where there are more: a
  // window of 100 by 100 in a viewport of 200 by 100 gives 2 against 1, so cx drops to 100.
  // copysign keeps the direction of the axis. The reduced extent replaces the requested one for
  // good, so the window extent should be set before the viewport extent.
  double sx = std::fabs((double)t.viewportExt.cx / t.windowExt.cx);
  double sy = std::fabs((double)t.viewportExt.cy / t.windowExt.cy);
  if (sx > sy) {
    t.viewportExt.cx = (LONG)std::lround(std::copysign(std::fabs((double)t.windowExt.cx) * sy, t.viewportExt.cx));
  } else if (sy > sx) {
    t.viewportExt.cy = (LONG)std::lround(std::copysign(std::fabs((double)t.windowExt.cy) * sx, t.viewportExt.cy));
  }
  // An extent that rounded to 0 would make DPtoLP divide by zero.
  if (t.viewportExt.cx == 0) t.viewportExt.cx = 1;
  if (t.viewportExt.cy == 0) t.viewportExt.cy = 1;
}
}  // namespace

BOOL DeviceContext::SetViewportExt(int x, int y, SIZE* old) {
  if (old) *old = m_s.xf.viewportExt;
  // The fixed modes own their extents: the request is ignored but reported as a success, with the
  // old extent filled in.
  if (m_s.xf.mapMode != MM_ISOTROPIC && m_s.xf.mapMode != MM_ANISOTROPIC) return TRUE;
  if (x == 0 || y == 0) return FALSE;
  m_s.xf.viewportExt = SIZE{x, y};
  if (m_s.xf.mapMode == MM_ISOTROPIC) Isotropic(m_s.xf);
  TransformChanged();
  return TRUE;
}

BOOL DeviceContext::SetWindowExt(int x, int y, SIZE* old) {
  if (old) *old = m_s.xf.windowExt;
  if (m_s.xf.mapMode != MM_ISOTROPIC && m_s.xf.mapMode != MM_ANISOTROPIC) return TRUE;
  // Extents serve as divisors in the mapping, so a zero is refused and the old extents stay.
  if (x == 0 || y == 0) return FALSE;
  m_s.xf.windowExt = SIZE{x, y};
  if (m_s.xf.mapMode == MM_ISOTROPIC) Isotropic(m_s.xf);
  TransformChanged();
  return TRUE;
}

RECT DeviceContext::ToBackRect(const RECT& rc, bool normalise) const {
  POINT a = ToBack(rc.left, rc.top), b = ToBack(rc.right, rc.bottom);
  bool flipX = (m_s.xf.viewportExt.cx < 0) != (m_s.xf.windowExt.cx < 0);
  bool flipY = (m_s.xf.viewportExt.cy < 0) != (m_s.xf.windowExt.cy < 0);
  RECT r{a.x, a.y, b.x, b.y};
  // A mirrored axis reverses the edges of a proper rectangle, which is put right here. Without
  // normalise an unmirrored axis is left alone, so a rectangle passed with its edges reversed
  // stays reversed, and FillRect then draws nothing.
  if (normalise || flipX) {
    if (r.left > r.right) std::swap(r.left, r.right);
  }
  if (normalise || flipY) {
    if (r.top > r.bottom) std::swap(r.top, r.bottom);
  }
  return r;
}

RECT DeviceContext::BoxOf(int l, int t, int r, int b) const { return ToBackRect(RECT{l, t, r, b}, true); }

// ---- objects and attributes

HGDIOBJ DeviceContext::SelectObject(HGDIOBJ h) {
  std::shared_ptr<GdiObj> obj = FindObject(h);
  if (!obj) return nullptr;
  switch (obj->kind) {
    case Kind::Pen: {
      HGDIOBJ old = m_s.pen->handle;
      m_s.pen = std::static_pointer_cast<PenObj>(obj);
      // The pen's width in pixels is cached, so it has to be worked out again for the new pen.
      TransformChanged();
      return old;
    }
    case Kind::Brush: {
      HGDIOBJ old = m_s.brush->handle;
      m_s.brush = std::static_pointer_cast<BrushObj>(obj);
      return old;
    }
    case Kind::Font: {
      HGDIOBJ old = m_s.font->handle;
      m_s.font = std::static_pointer_cast<FontObj>(obj);
      FontChanged();
      return old;
    }
    case Kind::Bitmap: {
      auto bmp = std::static_pointer_cast<BitmapObj>(obj);
      if (m_class != DeviceClass::Memory || !bmp->canvas) return nullptr;
      if (bmp->selectedInto && bmp->selectedInto != this) return nullptr;  // one context at a time
      HGDIOBJ old = m_s.bitmap ? m_s.bitmap->handle : nullptr;
      SelectBitmap(bmp);
      return old;
    }
    case Kind::Region: {
      // The region is copied into the clip and not held. The value returned is the complexity code
      // of the clip cast to a handle, not a previous object, so it must not be selected back.
      Region copy = std::static_pointer_cast<RegionObj>(obj)->rgn;
      return reinterpret_cast<HGDIOBJ>((INT_PTR)SelectClipRgn(&copy, RGN_COPY));
    }
  }
  return nullptr;
}

void DeviceContext::SelectBitmap(const std::shared_ptr<BitmapObj>& bmp) {
  if (m_s.bitmap && m_s.bitmap->selectedInto == this) m_s.bitmap->selectedInto = nullptr;
  m_s.bitmap = bmp;
  // The mark limits a bitmap to one context at a time. Stock bitmaps go unmarked, so several
  // contexts can hold the same one.
  if (!bmp->stock) bmp->selectedInto = this;
  m_backend->SetTarget(bmp->canvas);
  SetSize(SIZE{bmp->canvas->Width(), bmp->canvas->Height()});
}

HGDIOBJ DeviceContext::CurrentObject(UINT type) const {
  switch (type) {
    case OBJ_PEN:
    case OBJ_EXTPEN: return m_s.pen->handle;
    case OBJ_BRUSH: return m_s.brush->handle;
    case OBJ_FONT: return m_s.font->handle;
    case OBJ_BITMAP: return m_s.bitmap ? m_s.bitmap->handle : nullptr;
    default: return nullptr;
  }
}

bool DeviceContext::Holds(const GdiObj* obj) const {
  // Saved states count as well, since RestoreDC would bring their objects back into use.
  auto holds = [&](const State& s) {
    return s.pen.get() == obj || s.brush.get() == obj || s.font.get() == obj || s.bitmap.get() == obj;
  };
  if (holds(m_s)) return true;
  for (const State& s : m_saved)
    if (holds(s)) return true;
  return false;
}

int DeviceContext::SaveDC() {
  m_saved.push_back(m_s);
  // The count after the push is the level to give to RestoreDC, so levels start at 1.
  return (int)m_saved.size();
}

BOOL DeviceContext::RestoreDC(int saved) {
  int n = (int)m_saved.size();
  // Negative values count back from the newest level, positive ones name a level. With three
  // levels saved, -1 gives index 2 and 2 gives index 1. The chosen level and those above it are
  // dropped, so restoring level 2 loses level 3 too.
  int idx = saved < 0 ? n + saved : saved - 1;
  if (saved == 0 || idx < 0 || idx >= n) return FALSE;
  State st = std::move(m_saved[idx]);
  m_saved.resize(idx);
  std::shared_ptr<BitmapObj> current = m_s.bitmap, bmp = st.bitmap;
  m_s = std::move(st);
  // m_s already names the saved bitmap while the backend still draws on the current one. The
  // switch therefore has to go through SelectBitmap, which moves the mark, the target and the size
  // together.
  if (m_class == DeviceClass::Memory && bmp && bmp != current) {
    m_s.bitmap = current;  // let go of the bitmap selected now, then take the saved one back
    SelectBitmap(bmp);
  }
  TransformChanged();
  ClipChanged();
  return TRUE;
}

int DeviceContext::GetDeviceCaps(int index) const {
  const DeviceCaps& c = m_caps;
  bool printer = c.technology == DT_RASPRINTER;
  switch (index) {
    case DRIVERVERSION: return 0x4000;
    case TECHNOLOGY: return c.technology;
    // Pixels over dots per inch, times 25.4, gives millimetres: 4800 pixels at 600 dpi are 8
    // inches or 203 mm.
    case HORZSIZE: return (int)std::lround(c.horzRes * 25.4 / c.logPixelsX);
    case VERTSIZE: return (int)std::lround(c.vertRes * 25.4 / c.logPixelsY);
    case HORZRES: return c.horzRes;
    case VERTRES: return c.vertRes;
    case BITSPIXEL: return c.bitsPixel;
    case PLANES: return 1;
    case NUMBRUSHES: return -1;
    case NUMPENS: return -1;
    case NUMFONTS: return 0;
    case NUMCOLORS: return -1;
    case CURVECAPS: return 511;
    case LINECAPS: return 254;
    case POLYGONALCAPS: return 255;
    case TEXTCAPS: return 0x7FFF;
    case CLIPCAPS: return 1;
    case RASTERCAPS:
      return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_BIGFONT | RC_STRETCHBLT | RC_STRETCHDIB |
             (printer ? RC_BANDING : RC_FLOODFILL);
    case ASPECTX: return 36;
    case ASPECTY: return 36;
    case ASPECTXY: return 51;
    case LOGPIXELSX: return c.logPixelsX;
    case LOGPIXELSY: return c.logPixelsY;
    case SIZEPALETTE: return 0;
    case NUMRESERVED: return 20;
    case COLORRES: return 24;
    case PHYSICALWIDTH: return printer ? c.physWidth : 0;
    case PHYSICALHEIGHT: return printer ? c.physHeight : 0;
    case PHYSICALOFFSETX: return printer ? c.physOffsetX : 0;
    case PHYSICALOFFSETY: return printer ? c.physOffsetY : 0;
    case SCALINGFACTORX: return 0;
    case SCALINGFACTORY: return 0;
    case VREFRESH: return printer ? 0 : 60;
    case DESKTOPHORZRES: return printer ? 0 : c.horzRes;
    case DESKTOPVERTRES: return printer ? 0 : c.vertRes;
    case BLTALIGNMENT: return 0;
    default: return 0;
  }
}

// The top byte is cut off, so the colour stored, and returned by the next call, is a plain 24-bit
// RGB value.
COLORREF DeviceContext::SetTextColor(COLORREF c) { return std::exchange(m_s.textColor, c & 0x00FFFFFF); }

COLORREF DeviceContext::SetBkColor(COLORREF c) { return std::exchange(m_s.bkColor, c & 0x00FFFFFF); }

int DeviceContext::SetBkMode(int mode) {
  // A bad mode changes nothing and returns 0, which is not a valid mode and so can't be mistaken
  // for the old one.
  if (mode != TRANSPARENT && mode != OPAQUE) return 0;
  return std::exchange(m_s.bkMode, mode);
}

int DeviceContext::SetROP2(int rop) {
  // PaintRgn uses this value as a table index, so the range check also keeps that lookup within
  // bounds.
  if (rop < R2_BLACK || rop > R2_WHITE) return 0;
  return std::exchange(m_s.rop2, rop);
}

int DeviceContext::SetPolyFillMode(int mode) {
  if (mode != ALTERNATE && mode != WINDING) return 0;
  return std::exchange(m_s.polyFillMode, mode);
}

int DeviceContext::SetStretchBltMode(int mode) {
  if (mode < BLACKONWHITE || mode > HALFTONE) return 0;
  return std::exchange(m_s.stretchMode, mode);
}

UINT DeviceContext::SetTextAlign(UINT align) { return std::exchange(m_s.textAlign, align & TA_MASK); }

int DeviceContext::SetArcDirection(int dir) {
  if (dir != AD_CLOCKWISE && dir != AD_COUNTERCLOCKWISE) return 0;
  int old = m_s.arcDirection;
  m_s.arcDirection = dir;
  return old;
}

int DeviceContext::SetTextCharacterExtra(int extra) {
  int old = m_s.charExtra;
  m_s.charExtra = extra;
  m_tmValid = false;
  return old;
}

POINT DeviceContext::SetBrushOrg(int x, int y) {
  POINT old = m_s.brushOrg;
  m_s.brushOrg = POINT{x, y};
  return old;
}

// ---- clip

Region DeviceContext::DeviceRegion() const { return Region::FromRect(0, 0, m_size.cx, m_size.cy); }

// Having no clip counts as the whole device area, so that a rectangle excluded from no clip leaves
// the device area less that rectangle.
Region DeviceContext::ClipOrDevice() const { return m_s.clip ? *m_s.clip : DeviceRegion(); }

Region DeviceContext::ToBackRegion(const Region& rgn) const {
  // Only the origin is added and the mapping is not applied, so the region is read as device
  // units.
  Region r = rgn;
  r.Offset(m_origin.x, m_origin.y);
  return r;
}

void DeviceContext::ClipChanged() {
  m_hasClip = m_s.clip.has_value() || m_sysRgn.has_value();
  if (m_hasClip) {
    // The selected clip and the device area are in device units and m_sysRgn is in backend units.
    // The shift by the origin has to stand between the two intersections, or mismatched
    // coordinates would be combined.
    Region r = m_s.clip ? Region::Combine(*m_s.clip, DeviceRegion(), RGN_AND) : DeviceRegion();
    r.Offset(m_origin.x, m_origin.y);
    if (m_sysRgn) r = Region::Combine(r, *m_sysRgn, RGN_AND);
    m_effClip = std::move(r);
  } else {
    m_effClip.Clear();
  }
  m_clipSerial = NextClipSerial();
}

int DeviceContext::SelectClipRgn(const Region* rgn, int mode) {
  if (mode < RGN_AND || mode > RGN_COPY) return ERROR;
  if (!rgn) {
    // A null region can only drop the clip; there is nothing to combine in the other modes.
    if (mode != RGN_COPY) return ERROR;
    m_s.clip.reset();
    ClipChanged();
    return SIMPLEREGION;
  }
  Region nr = mode == RGN_COPY ? *rgn : Region::Combine(ClipOrDevice(), *rgn, mode);
  m_s.clip = std::move(nr);
  ClipChanged();
  // The stored clip may reach beyond the device and isn't cut down, but the complexity returned is
  // that of the part on the device.
  return Region::Combine(*m_s.clip, DeviceRegion(), RGN_AND).Complexity();
}

int DeviceContext::IntersectClipRect(int l, int t, int r, int b) {
  POINT a = ToDev(l, t), c = ToDev(r, b);
  // A mirrored axis turns the corners round, so they are sorted first: in MM_LOENGLISH at 96 dpi,
  // top 0 and bottom 100 land at 0 and -96.
  Region rr = Region::FromRect(std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y));
  m_s.clip = Region::Combine(ClipOrDevice(), rr, RGN_AND);
  ClipChanged();
  return m_s.clip->Complexity();
}

int DeviceContext::ExcludeClipRect(int l, int t, int r, int b) {
  POINT a = ToDev(l, t), c = ToDev(r, b);
  Region rr = Region::FromRect(std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y));
  m_s.clip = Region::Combine(ClipOrDevice(), rr, RGN_DIFF);
  ClipChanged();
  return m_s.clip->Complexity();
}

int DeviceContext::OffsetClipRgn(int dx, int dy) {
  if (!m_s.clip) return SIMPLEREGION;
  // ScaleX and ScaleY leave out the mirroring, so the direction is put back here: in MM_LOENGLISH
  // at 96 dpi a dy of 100 moves the clip by -96.
  m_s.clip->Offset(ScaleX(dx) * ((m_s.xf.viewportExt.cx < 0) != (m_s.xf.windowExt.cx < 0) ? -1 : 1),
                   ScaleY(dy) * ((m_s.xf.viewportExt.cy < 0) != (m_s.xf.windowExt.cy < 0) ? -1 : 1));
  ClipChanged();
  return m_s.clip->Complexity();
}

int DeviceContext::GetClipBox(RECT* rc) const {
  Region r = m_s.clip ? Region::Combine(*m_s.clip, DeviceRegion(), RGN_AND) : DeviceRegion();
  if (m_sysRgn) {
    Region sys = *m_sysRgn;
    // The other regions here haven't been shifted by the origin, so the system region is taken
    // back to device units before they meet.
    sys.Offset(-m_origin.x, -m_origin.y);
    r = Region::Combine(r, sys, RGN_AND);
  }
  RECT b = r.Box();
  POINT a = DPtoLP(POINT{b.left, b.top}), c = DPtoLP(POINT{b.right, b.bottom});
  if (rc) *rc = RECT{std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y)};
  return r.Complexity();
}

int DeviceContext::GetClipRgn(Region* out) const {
  if (!m_s.clip) return 0;
  if (out) *out = *m_s.clip;
  return 1;
}

BOOL DeviceContext::PtVisible(int x, int y) const {
  POINT p = ToBack(x, y);
  if (m_hasClip) return m_effClip.Contains(p.x, p.y);
  return p.x >= 0 && p.y >= 0 && p.x < m_size.cx && p.y < m_size.cy;
}

BOOL DeviceContext::RectVisible(const RECT& rc) const {
  RECT r = ToBackRect(rc, true);
  if (m_hasClip) return m_effClip.Intersects(r);
  return r.left < m_size.cx && r.top < m_size.cy && r.right > 0 && r.bottom > 0;
}

// ---- lines and figures

void DeviceContext::DrawShape(Shape& s) { m_backend->Draw(s, MakeGc()); }

POINT DeviceContext::MoveTo(int x, int y) {
  POINT old = m_s.cp;
  // The current position is kept in logical units and mapped only when a line is drawn, so a
  // change of mapping in between moves the line's start on the device.
  m_s.cp = POINT{x, y};
  return old;
}

BOOL DeviceContext::LineTo(int x, int y) {
  Call c(this, "LineTo");
  POINT pts[2] = {ToBack(m_s.cp.x, m_s.cp.y), ToBack(x, y)};
  Shape s;
  s.op = Op::Polyline;
  s.pts = pts;
  s.npts = 2;
  DrawShape(s);
  m_s.cp = POINT{x, y};
  return TRUE;
}

BOOL DeviceContext::Polyline(const POINT* pts, int count) {
  if (!pts || count < 2) return FALSE;
  Call c(this, "Polyline");
  // m_pts is one buffer shared by the figure methods, which saves an allocation for each call. The
  // Shape points into it, so its points last only until the next figure is filled in.
  m_pts.resize(count);
  for (int i = 0; i < count; ++i) m_pts[i] = ToBack(pts[i].x, pts[i].y);
  Shape s;
  s.op = Op::Polyline;
  s.pts = m_pts.data();
  s.npts = count;
  DrawShape(s);
  return TRUE;
}

BOOL DeviceContext::PolylineTo(const POINT* pts, int count) {
  if (!pts || count < 1) return FALSE;
  Call c(this, "PolylineTo");
  m_pts.resize(count + 1);
  // The current position goes in front of the caller's points, so count points make count
  // segments, and the last point becomes the new position.
  m_pts[0] = ToBack(m_s.cp.x, m_s.cp.y);
  for (int i = 0; i < count; ++i) m_pts[i + 1] = ToBack(pts[i].x, pts[i].y);
  Shape s;
  s.op = Op::Polyline;
  s.pts = m_pts.data();
  s.npts = count + 1;
  DrawShape(s);
  m_s.cp = pts[count - 1];
  return TRUE;
}

BOOL DeviceContext::PolyPolyline(const POINT* pts, const DWORD* counts, int polys) {
  if (!pts || !counts || polys < 1) return FALSE;
  // The counts are checked and narrowed to int up front, so a bad one returns before anything is
  // drawn. The Shape points at cn, which therefore has to live until DrawShape is done.
  std::vector<int> cn(polys);
  int64_t total = 0;
  for (int i = 0; i < polys; ++i) {
    if (counts[i] < 2 || counts[i] > (DWORD)INT_MAX) return FALSE;
    cn[i] = (int)counts[i];
    total += counts[i];
  }
  if (total > INT_MAX) return FALSE;
  Call c(this, "PolyPolyline");
  m_pts.resize(total);
  for (int64_t i = 0; i < total; ++i) m_pts[i] = ToBack(pts[i].x, pts[i].y);
  Shape s;
  s.op = Op::PolyPolyline;
  s.pts = m_pts.data();
  s.npts = (int)total;
  s.counts = cn.data();
  s.npolys = polys;
  DrawShape(s);
  return TRUE;
}

BOOL DeviceContext::Polygon(const POINT* pts, int count) {
  if (!pts || count < 2) return FALSE;
  Call c(this, "Polygon");
  m_pts.resize(count);
  for (int i = 0; i < count; ++i) m_pts[i] = ToBack(pts[i].x, pts[i].y);
  Shape s;
  s.op = Op::Polygon;
  s.pts = m_pts.data();
  s.npts = count;
  DrawShape(s);
  return TRUE;
}

BOOL DeviceContext::PolyPolygon(const POINT* pts, const INT* counts, int polys) {
  if (!pts || !counts || polys < 1) return FALSE;
  // Summed in 64 bits, since counts that each fit an int may not fit one together. Here the counts
  // are ints already and go to the Shape without a copy.
  int64_t total = 0;
  for (int i = 0; i < polys; ++i) {
    if (counts[i] < 2) return FALSE;
    total += counts[i];
  }
  if (total > INT_MAX) return FALSE;
  Call c(this, "PolyPolygon");
  m_pts.resize(total);
  for (int64_t i = 0; i < total; ++i) m_pts[i] = ToBack(pts[i].x, pts[i].y);
  Shape s;
  s.op = Op::PolyPolygon;
  s.pts = m_pts.data();
  s.npts = (int)total;
  s.counts = counts;
  s.npolys = polys;
  DrawShape(s);
  return TRUE;
}

BOOL DeviceContext::BoxFigure(Op op, const char* call, int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
  Call c(this, call);
  Shape s;
  s.op = op;
  s.box = BoxOf(l, t, r, b);
  // The radials matter to arcs, pies and chords; Rectangle and Ellipse pass zeros.
  s.r1 = ToBack(x1, y1);
  s.r2 = ToBack(x2, y2);
  if (s.box.right == s.box.left || s.box.bottom == s.box.top) return TRUE;  // nothing to draw
  DrawShape(s);
  return TRUE;
}

BOOL DeviceContext::Rectangle(int l, int t, int r, int b) {
  return BoxFigure(Op::Rectangle, "Rectangle", l, t, r, b, 0, 0, 0, 0);
}

BOOL DeviceContext::RoundRect(int l, int t, int r, int b, int w, int h) {
  Call c(this, "RoundRect");
  Shape s;
  s.op = Op::RoundRect;
  s.box = BoxOf(l, t, r, b);
  // The corner is a pair of lengths, so it is scaled without the origins, and its signs are
  // dropped.
  s.corner = SIZE{ScaleX(std::abs(w)), ScaleY(std::abs(h))};
  if (s.box.right == s.box.left || s.box.bottom == s.box.top) return TRUE;
  DrawShape(s);
  return TRUE;
}

BOOL DeviceContext::Ellipse(int l, int t, int r, int b) {
  return BoxFigure(Op::Ellipse, "Ellipse", l, t, r, b, 0, 0, 0, 0);
}

BOOL DeviceContext::Arc(int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
  return BoxFigure(Op::Arc, "Arc", l, t, r, b, x1, y1, x2, y2);
}

BOOL DeviceContext::Pie(int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
  return BoxFigure(Op::Pie, "Pie", l, t, r, b, x1, y1, x2, y2);
}

BOOL DeviceContext::Chord(int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
  return BoxFigure(Op::Chord, "Chord", l, t, r, b, x1, y1, x2, y2);
}

BOOL DeviceContext::ArcTo(int l, int t, int r, int b, int x1, int y1, int x2, int y2) {
  Call c(this, "ArcTo");
  // the points where the radials meet the ellipse, in logical units
  double cx = (l + r) / 2.0, cy = (t + b) / 2.0, rx = std::fabs(r - l) / 2.0, ry = std::fabs(b - t) / 2.0;
  auto onEllipse = [&](int x, int y) {
    // Dividing by the radii turns the ellipse into a circle, so the angle leads to the point on
    // the same ray. For the box 0, 0, 200, 100 and the point (200, 100) both quotients are 1, the
    // angle is 45 degrees and the result is (171, 85). A radius of 0 is replaced by 1 as the
    // divisor.
    double a = std::atan2((y - cy) / (ry > 0 ? ry : 1), (x - cx) / (rx > 0 ? rx : 1));
    return POINT{(LONG)std::lround(cx + rx * std::cos(a)), (LONG)std::lround(cy + ry * std::sin(a))};
  };
  POINT start = onEllipse(x1, y1), end = onEllipse(x2, y2);
  // LineTo leaves the position at the start of the arc and Arc doesn't move it, so the end has to
  // be set afterwards.
  LineTo(start.x, start.y);
  Arc(l, t, r, b, x1, y1, x2, y2);
  m_s.cp = end;
  return TRUE;
}

void DeviceContext::FillBack(const Region& backRgn, const BrushObj& brush, DWORD rop) {
  if (backRgn.IsEmpty()) return;
  m_backend->Fill(backRgn, brush, rop, MakeGc());
}

BOOL DeviceContext::FillRect(const RECT& rc, const BrushObj& brush) {
  Call c(this, "FillRect");
  RECT r = ToBackRect(rc, false);
  if (r.right <= r.left || r.bottom <= r.top) return TRUE;
  FillBack(Region::FromRect(r), brush, PATCOPY);
  return TRUE;
}

BOOL DeviceContext::FrameRect(const RECT& rc, const BrushObj& brush) {
  Call c(this, "FrameRect");
  RECT r = ToBackRect(rc, false);
  if (r.right <= r.left || r.bottom <= r.top) return TRUE;
  // The inner rectangle is taken after mapping, so the frame is one device pixel wide at any
  // scale.
  Region ring = Region::Combine(Region::FromRect(r), Region::FromRect(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1),
                                RGN_DIFF);
  FillBack(ring, brush, PATCOPY);
  return TRUE;
}

BOOL DeviceContext::InvertRect(const RECT& rc) {
  Call c(this, "InvertRect");
  RECT r = ToBackRect(rc, false);
  if (r.right <= r.left || r.bottom <= r.top) return TRUE;
  // DSTINVERT flips the destination without reading a pattern; the brush is there only because
  // Fill takes one.
  FillBack(Region::FromRect(r), *m_s.brush, DSTINVERT);
  return TRUE;
}

BOOL DeviceContext::DrawFocusRect(const RECT& rc) {
  Call c(this, "DrawFocusRect");
  RECT r = ToBackRect(rc, false);
  if (r.right <= r.left || r.bottom <= r.top) return TRUE;
  // a dotted frame inverted onto what is there, so that drawing it again removes it
  BrushObj dots;
  dots.style = BS_PATTERN;
  dots.hasBits = true;
  dots.fixedColors = true;
  dots.fg = RGB(255, 255, 255);
  dots.bg = RGB(0, 0, 0);
  // Neighbouring rows have opposite bits, which makes a checkerboard and so dots along all four
  // sides. Under PATINVERT the white dots flip a pixel and the black ones leave it.
  for (int y = 0; y < 8; ++y) dots.bits[y] = (y & 1) ? 0xAA : 0x55;
  Region ring = Region::Combine(Region::FromRect(r), Region::FromRect(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1),
                                RGN_DIFF);
  FillBack(ring, dots, PATINVERT);
  return TRUE;
}

BOOL DeviceContext::FillSolidRect(const RECT& rc, COLORREF color) {
  Call c(this, "FillSolidRect");
  // as the class library does it: the background colour is set and stays set
  SetBkColor(color);
  // Unlike in FillRect the edges are always put in order, which Draw3dRect relies on.
  RECT r = ToBackRect(rc, true);
  if (r.right <= r.left || r.bottom <= r.top) return TRUE;
  BrushObj solid;
  solid.style = BS_SOLID;
  solid.color = color & 0x00FFFFFF;
  FillBack(Region::FromRect(r), solid, PATCOPY);
  return TRUE;
}

BOOL DeviceContext::Draw3dRect(int x, int y, int cx, int cy, COLORREF tl, COLORREF br) {
  Call c(this, "Draw3dRect");
  FillSolidRect(RECT{x, y, x + cx - 1, y + 1}, tl);
  FillSolidRect(RECT{x, y, x + 1, y + cy - 1}, tl);
  // Left lies beyond right here, and FillSolidRect swaps them: with x = 0 and cx = 10 the edges 10
  // and 9 become column 9. The two strips above stop one pixel short of the far corners, which go
  // to the second colour.
  FillSolidRect(RECT{x + cx, y, x + cx - 1, y + cy}, br);
  FillSolidRect(RECT{x, y + cy, x + cx, y + cy - 1}, br);
  return TRUE;
}

BOOL DeviceContext::DrawEdge(RECT* rc, UINT edge, UINT flags) {
  if (!rc) return FALSE;
  Call c(this, "DrawEdge");
  RECT r = *rc;
  // colours of the outer and inner ring, top-left and bottom-right
  COLORREF otl = 0, obr = 0, itl = 0, ibr = 0;
  // Each mask covers the raised and the sunken bit of its ring, so these tell whether the ring is
  // drawn at all.
  bool outer = edge & BDR_OUTER, inner = edge & BDR_INNER;
  bool soft = flags & BF_SOFT;
  if (edge & BDR_RAISEDOUTER) {
    otl = ::GetSysColor(soft ? COLOR_3DHILIGHT : COLOR_3DLIGHT);
    obr = ::GetSysColor(COLOR_3DDKSHADOW);
  } else if (edge & BDR_SUNKENOUTER) {
    otl = ::GetSysColor(soft ? COLOR_3DDKSHADOW : COLOR_3DSHADOW);
    obr = ::GetSysColor(COLOR_3DHILIGHT);
  }
  if (edge & BDR_RAISEDINNER) {
    itl = ::GetSysColor(soft ? COLOR_3DLIGHT : COLOR_3DHILIGHT);
    ibr = ::GetSysColor(COLOR_3DSHADOW);
  } else if (edge & BDR_SUNKENINNER) {
    itl = ::GetSysColor(soft ? COLOR_3DSHADOW : COLOR_3DDKSHADOW);
    ibr = ::GetSysColor(COLOR_3DLIGHT);
  }
  COLORREF face = ::GetSysColor(COLOR_3DFACE);
  // Mono and flat override the colours picked above, so they have to come after them; mono wins if
  // both are set.
  if (flags & BF_MONO) {
    otl = obr = ::GetSysColor(COLOR_WINDOWFRAME);
    itl = ibr = face = ::GetSysColor(COLOR_WINDOW);
  } else if (flags & BF_FLAT) {
    otl = obr = ::GetSysColor(COLOR_3DSHADOW);
    itl = ibr = face;
  }
  // Draws one ring and then shrinks r on the sides that were drawn, so the second call lands just
  // inside the first and the middle fills what is left. Right and bottom are painted last and so
  // take the top-right and bottom-left corners.
  auto ring = [&](COLORREF tl, COLORREF br) {
    if (r.right <= r.left || r.bottom <= r.top) return;
    BrushObj b;
    b.style = BS_SOLID;
    b.color = tl;
    if (flags & BF_LEFT) FillRect(RECT{r.left, r.top, r.left + 1, r.bottom}, b);
    if (flags & BF_TOP) FillRect(RECT{r.left, r.top, r.right, r.top + 1}, b);
    b.color = br;
    if (flags & BF_RIGHT) FillRect(RECT{r.right - 1, r.top, r.right, r.bottom}, b);
    if (flags & BF_BOTTOM) FillRect(RECT{r.left, r.bottom - 1, r.right, r.bottom}, b);
    if (flags & BF_LEFT) ++r.left;
    if (flags & BF_TOP) ++r.top;
    if (flags & BF_RIGHT) --r.right;
    if (flags & BF_BOTTOM) --r.bottom;
  };
  if (outer) ring(otl, obr);
  if (inner) ring(itl, ibr);
  if ((flags & BF_MIDDLE) && r.right > r.left && r.bottom > r.top) {
    BrushObj b;
    b.style = BS_SOLID;
    b.color = face;
    FillRect(r, b);
  }
  if (flags & BF_ADJUST) *rc = r;
  return TRUE;
}

BOOL DeviceContext::PatBlt(int x, int y, int w, int h, DWORD rop) {
  Call c(this, "PatBlt");
  // The edges are put in order after mapping, so a negative size works: w = -5 covers the five
  // units left of x.
  RECT r = ToBackRect(RECT{x, y, x + w, y + h}, true);
  FillBack(Region::FromRect(r), *m_s.brush, rop);
  return TRUE;
}

BOOL DeviceContext::FillRgn(const Region& rgn, const BrushObj& brush) {
  Call c(this, "FillRgn");
  FillBack(ToBackRegion(rgn), brush, PATCOPY);
  return TRUE;
}

BOOL DeviceContext::FrameRgn(const Region& rgn, const BrushObj& brush, int w, int h) {
  Call c(this, "FrameRgn");
  if (w <= 0 || h <= 0) return FALSE;
  // the frame is the region less the region shrunk by w and h: a pixel stays inside the
  // shrunk region only when its neighbours that far off are inside too
  Region in = rgn;
  // For a row 10 pixels wide and w = 2, the copies span -2 to 7 and 2 to 11. Together with the
  // original they leave 2 to 7, so columns 0, 1, 8 and 9 become the frame.
  for (int dx : {-w, w}) {
    Region s = rgn;
    s.Offset(dx, 0);
    in = Region::Combine(in, s, RGN_AND);
  }
  for (int dy : {-h, h}) {
    Region s = rgn;
    s.Offset(0, dy);
    in = Region::Combine(in, s, RGN_AND);
  }
  FillBack(ToBackRegion(Region::Combine(rgn, in, RGN_DIFF)), brush, PATCOPY);
  return TRUE;
}

BOOL DeviceContext::InvertRgn(const Region& rgn) {
  Call c(this, "InvertRgn");
  FillBack(ToBackRegion(rgn), *m_s.brush, DSTINVERT);
  return TRUE;
}

BOOL DeviceContext::PaintRgn(const Region& rgn) {
  Call c(this, "PaintRgn");
  // the current brush under the binary raster operation, as a filled figure would be
  static const uint8_t kRop2To3[17] = {0,    0x00, 0x05, 0x0A, 0x0F, 0x50, 0x55, 0x5A, 0x5F,
                                       0xA0, 0xA5, 0xAA, 0xAF, 0xF0, 0xF5, 0xFA, 0xFF};
  // A ternary raster code carries its operation index in bits 16 to 23, hence the shift. SetROP2
  // lets through only 1 to 16, so entry 0 merely fills the gap.
  FillBack(ToBackRegion(rgn), *m_s.brush, (DWORD)kRop2To3[m_s.rop2] << 16);
  return TRUE;
}

COLORREF DeviceContext::SetPixel(int x, int y, COLORREF color) {
  Call c(this, "SetPixel");
  POINT p = ToBack(x, y);
  m_backend->SetPixel(p.x, p.y, color & 0x00FFFFFF, MakeGc());
  return color & 0x00FFFFFF;
}

COLORREF DeviceContext::GetPixel(int x, int y) {
  POINT p = ToBack(x, y);
  if (m_hasClip && !m_effClip.Contains(p.x, p.y)) return CLR_INVALID;
  return m_backend->GetPixel(p.x, p.y);
}

BOOL DeviceContext::BitBlt(int x, int y, int w, int h, DeviceContext* src, int sx, int sy, DWORD rop) {
  Call c(this, "BitBlt");
  BltArgs b;
  POINT d = ToBack(x, y);
  int dw = ScaleX(w), dh = ScaleY(h);
  // The last two fields of this RECT hold width and height, not edges, and srcRect is laid out
  // likewise. The source takes the destination's scaled size, so its own mapping affects only
  // where reading starts.
  b.dst = RECT{d.x, d.y, dw, dh};
  b.rop = rop;
  if (src) {
    POINT s = src->ToBack(sx, sy);
    b.srcRect = RECT{s.x, s.y, dw, dh};
    b.src = src->m_backend->Pixels();
    b.srcDC = src->Handle();
  } else if (Rop3UsesS(rop)) {
    return FALSE;
  }
  // The colours for a monochrome source come from the destination context, not from the source.
  b.srcMonoFg = m_s.textColor;
  b.srcMonoBg = m_s.bkColor;
  m_backend->Blt(b, m_s.brush.get(), MakeGc());
  return TRUE;
}

BOOL DeviceContext::StretchBlt(int x, int y, int w, int h, DeviceContext* src, int sx, int sy, int sw, int sh,
                               DWORD rop) {
  Call c(this, "StretchBlt");
  BltArgs b;
  POINT d = ToBack(x, y);
  POINT d2 = ToBack(x + w, y + h);
  // Both corners are mapped and subtracted, so a mirrored axis or a negative size leaves a
  // negative extent that keeps the direction: w = -20 under a plain mapping gives -20.
  b.dst = RECT{d.x, d.y, d2.x - d.x, d2.y - d.y};
  b.rop = rop;
  b.stretch = true;
  if (src) {
    // The source corners go through the source's own mapping, so the two sizes may differ.
    POINT s = src->ToBack(sx, sy), s2 = src->ToBack(sx + sw, sy + sh);
    b.srcRect = RECT{s.x, s.y, s2.x - s.x, s2.y - s.y};
    b.src = src->m_backend->Pixels();
    b.srcDC = src->Handle();
  } else if (Rop3UsesS(rop)) {
    return FALSE;
  }
  b.srcMonoFg = m_s.textColor;
  b.srcMonoBg = m_s.bkColor;
  m_backend->Blt(b, m_s.brush.get(), MakeGc());
  return TRUE;
}

// ---- printing

int DeviceContext::StartDoc(const DOCINFOA*) {
  // Only a printer context takes a job, and only one at a time.
  if (m_caps.technology != DT_RASPRINTER || m_inDoc) return -1;
  m_inDoc = true;
  return 1;
}

int DeviceContext::EndDoc() {
  if (!m_inDoc) return -1;
  // Cleared before the backend is called, so the destructor won't end the job a second time, even
  // if this attempt fails.
  m_inDoc = false;
  return m_backend->EndDoc(true) ? 1 : -1;
}

int DeviceContext::AbortDoc() {
  if (!m_inDoc) return -1;
  m_inDoc = false;
  m_backend->EndDoc(false);
  return 1;
}

int DeviceContext::StartPage() {
  if (m_caps.technology != DT_RASPRINTER) return -1;
  return m_backend->StartPage() ? 1 : -1;
}

int DeviceContext::EndPage() {
  if (m_caps.technology != DT_RASPRINTER) return -1;
  return m_backend->EndPage() ? 1 : -1;
}

// ---- fonts

const RealFont& DeviceContext::Font() {
  // The device font is worked out on demand and reused while nothing has changed. The reference
  // returned is to a member that a later call may overwrite.
  if (!m_fontDirty) return m_font;
  LOGFONTA lf;
  memset(&lf, 0, sizeof lf);
  const LOGFONTA& src = m_s.font->lf;
  lf = src;
  // Bytes behind the name's terminator may hold leftovers, which would give equal fonts different
  // keys. The name is therefore cleared and copied only up to its terminator, with at least one
  // zero left at the end.
  memset(lf.lfFaceName, 0, LF_FACESIZE);
  memcpy(lf.lfFaceName, src.lfFaceName, strnlen(src.lfFaceName, LF_FACESIZE - 1));
  if (lf.lfHeight == 0) {
    // Half the divisor is added for rounding: at 96 dpi (1152 + 36) / 72 gives 16, so the height
    // is -16. The mapping is not applied to this default.
    lf.lfHeight = -(12 * m_caps.logPixelsY + 36) / 72;  // GDI's default: 12 points
  } else {
    // The sign has a meaning, character height when negative and cell height when positive, so
    // only the size is scaled. A result of 0 is raised to 1, as 0 would ask for the default
    // height.
    int h = ScaleY(std::abs(lf.lfHeight));
    if (h == 0) h = 1;
    lf.lfHeight = lf.lfHeight < 0 ? -h : h;
  }
  // A width of 0 leaves the proportions to the font and must stay 0; other widths keep at least
  // one pixel.
  if (lf.lfWidth != 0) lf.lfWidth = std::max(1, ScaleX(std::abs(lf.lfWidth)));
  m_font.lf = lf;
  m_font.key = HashFont(lf);
  m_fontDirty = false;
  m_tmValid = false;
  return m_font;
}

}  // namespace svy::gdi
