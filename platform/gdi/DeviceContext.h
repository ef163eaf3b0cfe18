// The device context behind an HDC: its drawing state (selected objects, colours, modes,
// mapping, clip, current position, saved states) and every drawing call of GDI, resolved to
// device pixels and handed to its backend. The plain functions of WinGdi.h and the members of
// CDC both land here.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gdi/Backend.h"
#include "gdi/GdiObject.h"
#include "gdi/Region.h"
#include "gdi/WinGdi.h"

class CDC;

namespace svy::gdi {

class Recording;

struct DeviceCaps {
  int technology = DT_RASDISPLAY;
  int horzRes = 1920, vertRes = 1080;  // pixels of the screen or the printable page
  int logPixelsX = 96, logPixelsY = 96;
  int physWidth = 0, physHeight = 0;  // printers: the whole sheet
  int physOffsetX = 0, physOffsetY = 0;
  int bitsPixel = 32;
  static DeviceCaps Screen();
  static DeviceCaps Printer(int widthPx, int heightPx, int dpi);
};

class DeviceContext {
 public:
  DeviceContext(std::shared_ptr<Backend> backend, DeviceClass cls, const DeviceCaps& caps, SIZE deviceSize);
  ~DeviceContext();
  DeviceContext(const DeviceContext&) = delete;
  DeviceContext& operator=(const DeviceContext&) = delete;

  HDC Handle() const { return reinterpret_cast<HDC>(const_cast<DeviceContext*>(this)); }
  // The context of a handle, or null when the handle is not a live device context.
  static DeviceContext* Find(HDC h);
  // Changes whenever a device context is deleted, so that a cached lookup can be trusted.
  static unsigned Generation();
  static size_t LiveCount();

  Backend& GetBackend() { return *m_backend; }
  std::shared_ptr<Backend> SharedBackend() const { return m_backend; }
  DeviceClass Class() const { return m_class; }
  const DeviceCaps& Caps() const { return m_caps; }
  SIZE DeviceSize() const { return m_size; }
  std::shared_ptr<Recording> GetRecording() const { return m_recording; }
  void SetRecording(std::shared_ptr<Recording> r) { m_recording = std::move(r); }
  // Window contexts: where the window's (0, 0) lies on the shared device, and the part of the
  // device the window may touch (null: all of it).
  void SetDeviceOrigin(POINT origin);
  void SetSystemRegion(const Region* rgn);
  // Narrows what the context may touch to a rectangle of its own device pixels.
  void LimitSystemRegion(const RECT& rc);
  // The class-library object attached to this context, and the one FromHandle made.
  CDC* m_permanent = nullptr;
  std::unique_ptr<CDC> m_temporary;

  // ---- objects and attributes
  HGDIOBJ SelectObject(HGDIOBJ h);
  HGDIOBJ CurrentObject(UINT type) const;
  bool Holds(const GdiObj* obj) const;
  int SaveDC();
  BOOL RestoreDC(int saved);
  int GetDeviceCaps(int index) const;

  COLORREF SetTextColor(COLORREF c);
  COLORREF GetTextColor() const { return m_s.textColor; }
  COLORREF SetBkColor(COLORREF c);
  COLORREF GetBkColor() const { return m_s.bkColor; }
  int SetBkMode(int mode);
  int GetBkMode() const { return m_s.bkMode; }
  int SetROP2(int rop);
  int GetROP2() const { return m_s.rop2; }
  int SetPolyFillMode(int mode);
  int GetPolyFillMode() const { return m_s.polyFillMode; }
  int SetStretchBltMode(int mode);
  int GetStretchBltMode() const { return m_s.stretchMode; }
  UINT SetTextAlign(UINT align);
  UINT GetTextAlign() const { return m_s.textAlign; }
  int SetArcDirection(int dir);
  int GetArcDirection() const { return m_s.arcDirection; }
  int SetTextCharacterExtra(int extra);
  int GetTextCharacterExtra() const { return m_s.charExtra; }
  POINT SetBrushOrg(int x, int y);
  POINT GetBrushOrg() const { return m_s.brushOrg; }

  // ---- mapping
  int SetMapMode(int mode);
  int GetMapMode() const { return m_s.xf.mapMode; }
  POINT SetViewportOrg(int x, int y);
  POINT GetViewportOrg() const { return m_s.xf.viewportOrg; }
  POINT OffsetViewportOrg(int dx, int dy);
  BOOL SetViewportExt(int x, int y, SIZE* old);
  SIZE GetViewportExt() const { return m_s.xf.viewportExt; }
  POINT SetWindowOrg(int x, int y);
  POINT GetWindowOrg() const { return m_s.xf.windowOrg; }
  POINT OffsetWindowOrg(int dx, int dy);
  BOOL SetWindowExt(int x, int y, SIZE* old);
  SIZE GetWindowExt() const { return m_s.xf.windowExt; }
  POINT LPtoDP(POINT p) const;
  POINT DPtoLP(POINT p) const;
  int ScaleX(int len) const;  // a logical length in device pixels
  int ScaleY(int len) const;

  // ---- clip (regions are in device pixels of this context)
  int SelectClipRgn(const Region* rgn, int mode);
  int IntersectClipRect(int l, int t, int r, int b);
  int ExcludeClipRect(int l, int t, int r, int b);
  int OffsetClipRgn(int dx, int dy);
  int GetClipBox(RECT* rc) const;
  int GetClipRgn(Region* out) const;
  BOOL PtVisible(int x, int y) const;
  BOOL RectVisible(const RECT& rc) const;

  // ---- lines and figures (logical coordinates)
  POINT MoveTo(int x, int y);
  POINT GetCurrentPosition() const { return m_s.cp; }
  BOOL LineTo(int x, int y);
  BOOL Polyline(const POINT* pts, int count);
  BOOL PolylineTo(const POINT* pts, int count);
  BOOL PolyPolyline(const POINT* pts, const DWORD* counts, int polys);
  BOOL Polygon(const POINT* pts, int count);
  BOOL PolyPolygon(const POINT* pts, const INT* counts, int polys);
  BOOL Rectangle(int l, int t, int r, int b);
  BOOL RoundRect(int l, int t, int r, int b, int w, int h);
  BOOL Ellipse(int l, int t, int r, int b);
  BOOL Arc(int l, int t, int r, int b, int x1, int y1, int x2, int y2);
  BOOL ArcTo(int l, int t, int r, int b, int x1, int y1, int x2, int y2);
  BOOL Pie(int l, int t, int r, int b, int x1, int y1, int x2, int y2);
  BOOL Chord(int l, int t, int r, int b, int x1, int y1, int x2, int y2);
  BOOL FillRect(const RECT& rc, const BrushObj& brush);
  BOOL FrameRect(const RECT& rc, const BrushObj& brush);
  BOOL InvertRect(const RECT& rc);
  BOOL DrawFocusRect(const RECT& rc);
  BOOL FillSolidRect(const RECT& rc, COLORREF c);
  BOOL Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight);
  BOOL DrawEdge(RECT* rc, UINT edge, UINT flags);
  BOOL PatBlt(int x, int y, int w, int h, DWORD rop);
  BOOL FillRgn(const Region& rgn, const BrushObj& brush);
  BOOL FrameRgn(const Region& rgn, const BrushObj& brush, int w, int h);
  BOOL InvertRgn(const Region& rgn);
  BOOL PaintRgn(const Region& rgn);
  COLORREF SetPixel(int x, int y, COLORREF c);
  COLORREF GetPixel(int x, int y);
  BOOL BitBlt(int x, int y, int w, int h, DeviceContext* src, int sx, int sy, DWORD rop);
  BOOL StretchBlt(int x, int y, int w, int h, DeviceContext* src, int sx, int sy, int sw, int sh, DWORD rop);

  // ---- text (code page 932)
  BOOL TextOut(int x, int y, const char* s, int len);
  BOOL ExtTextOut(int x, int y, UINT options, const RECT* rc, const char* s, int len, const INT* dx);
  int DrawText(const char* s, int len, RECT* rc, UINT format);
  BOOL DrawState(HBRUSH hbr, DRAWSTATEPROC proc, LPARAM ldata, WPARAM wdata, int x, int y, int cx, int cy, UINT flags);
  SIZE GetTextExtent(const char* s, int len);
  BOOL GetTextExtentEx(const char* s, int len, int maxExtent, int* fit, int* dx, SIZE* size);
  BOOL GetTextMetrics(TEXTMETRICA* tm);
  int GetTextFace(int cb, char* face) const;
  BOOL GetCharWidth(UINT first, UINT last, int* widths);

  // ---- printing
  int StartDoc(const DOCINFOA* di);
  int EndDoc();
  int AbortDoc();
  int StartPage();
  int EndPage();

 private:
  struct State {
    std::shared_ptr<PenObj> pen;
    std::shared_ptr<BrushObj> brush;
    std::shared_ptr<FontObj> font;
    std::shared_ptr<BitmapObj> bitmap;
    COLORREF textColor = 0;
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    int polyFillMode = ALTERNATE;
    int stretchMode = BLACKONWHITE;
    int arcDirection = AD_COUNTERCLOCKWISE;
    UINT textAlign = 0;
    int charExtra = 0;
    POINT brushOrg{0, 0};
    POINT cp{0, 0};
    Transform xf;
    std::optional<Region> clip;  // device pixels of this context
  };

  // The drawing call a primitive comes from, as the outermost call names it.
  class Call {
   public:
    Call(DeviceContext* dc, const char* name) : m_dc(dc), m_outer(dc->m_call == nullptr) {
      if (m_outer) dc->m_call = name;
    }
    ~Call() {
      if (m_outer) m_dc->m_call = nullptr;
    }

   private:
    DeviceContext* m_dc;
    bool m_outer;
  };

  Gc MakeGc();
  void TransformChanged();
  void ClipChanged();
  void FontChanged() { m_fontDirty = true; }
  const RealFont& Font();
  POINT ToDev(int x, int y) const;
  POINT ToBack(int x, int y) const {
    POINT p = ToDev(x, y);
    return POINT{p.x + m_origin.x, p.y + m_origin.y};
  }
  RECT ToBackRect(const RECT& rc, bool normalise) const;
  RECT BoxOf(int l, int t, int r, int b) const;
  Region DeviceRegion() const;
  Region ClipOrDevice() const;
  Region ToBackRegion(const Region& rgn) const;
  void DrawShape(Shape& s);
  BOOL BoxFigure(Op op, const char* call, int l, int t, int r, int b, int x1, int y1, int x2, int y2);
  void FillBack(const Region& backRgn, const BrushObj& brush, DWORD rop);
  // One run of text at a reference point on the backend, aligned by `align`.
  SIZE TextRunAt(POINT ref, UINT align, UINT options, const RECT* backRect, std::string_view text, const INT* dx,
                 COLORREF color);
  void Measure(std::string_view text, TextExtent* out);
  const TEXTMETRICA& DevMetrics();
  int LenToLogX(int dev) const;
  int LenToLogY(int dev) const;
  int TextWidth(std::string_view text);
  // The underline GDI draws under a character marked with & (device pixels, on the backend).
  void Underline(int x, int y, std::string_view before, std::string_view ch, COLORREF color);
  std::string FitLine(const std::string& line, int maxWidth, UINT format);
  BOOL DrawStateBitmap(HBRUSH hbr, HBITMAP hbm, int x, int y, int cx, int cy, UINT flags);
  void SelectBitmap(const std::shared_ptr<BitmapObj>& bmp);
  void SetSize(SIZE size) {
    m_size = size;
    ClipChanged();
  }

  std::shared_ptr<Backend> m_backend;
  DeviceClass m_class;
  DeviceCaps m_caps;
  SIZE m_size;
  std::shared_ptr<Recording> m_recording;
  State m_s;
  std::vector<State> m_saved;
  POINT m_origin{0, 0};
  std::optional<Region> m_sysRgn;  // backend pixels
  // derived
  bool m_plainMap = true;  // MM_TEXT-like: one logical unit is one pixel
  POINT m_shift{0, 0};     // device = logical + shift, when plain
  Region m_effClip;        // backend pixels
  bool m_hasClip = false;
  unsigned m_clipSerial = 0;
  RealFont m_font;
  bool m_fontDirty = true;
  TEXTMETRICA m_tm{};
  bool m_tmValid = false;
  int m_penWidth = 0;
  const char* m_call = nullptr;
  bool m_inDoc = false;
  std::vector<POINT> m_pts;  // scratch
  Transform m_xfSnapshot;
};

}  // namespace svy::gdi
