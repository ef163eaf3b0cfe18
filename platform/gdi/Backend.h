// What a device context draws into. The device context resolves everything that GDI defines
// (mapping, current position, alignment, text layout, clip) and hands each primitive over in
// device pixels with the state it is drawn with; a backend records it or renders it.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gdi/GdiObject.h"
#include "gdi/WinGdi.h"

namespace svy::gdi {

enum class Op : uint8_t {
  Polyline,      // pts (open)
  PolyPolyline,  // pts, counts
  Polygon,       // pts (closed)
  PolyPolygon,   // pts, counts
  Rectangle,     // box
  RoundRect,     // box, corner
  Ellipse,       // box
  Arc,           // box, r1, r2
  Pie,           // box, r1, r2
  Chord,         // box, r1, r2
  Fill,          // a region painted with a brush and a ternary raster operation
  Text,
  SetPixel,
  Blt,
  StartPage,
  EndPage,
};
const char* OpName(Op op);

enum class DeviceClass { Display, Printer, Memory };

struct Transform {
  int mapMode = MM_TEXT;
  POINT windowOrg{0, 0};
  SIZE windowExt{1, 1};
  POINT viewportOrg{0, 0};
  SIZE viewportExt{1, 1};
  POINT deviceOrigin{0, 0};  // where the context's device (0, 0) lies on the backend
};

struct Shape {
  Op op = Op::Polyline;
  const POINT* pts = nullptr;
  int npts = 0;
  const int* counts = nullptr;
  int npolys = 0;
  RECT box{0, 0, 0, 0};  // normalised
  POINT r1{0, 0}, r2{0, 0};
  SIZE corner{0, 0};
};

// The state a primitive is drawn with.
struct Gc {
  const PenObj* pen = nullptr;
  const BrushObj* brush = nullptr;
  int penWidth = 0;      // device pixels; 0 and 1 are the one-pixel pen
  double dashScale = 1;  // one-pixel pens: device pixels per screen pixel of their dashes
  COLORREF textColor = 0;
  COLORREF bkColor = RGB(255, 255, 255);
  int bkMode = OPAQUE;
  int rop2 = R2_COPYPEN;
  int polyFillMode = ALTERNATE;
  int stretchMode = BLACKONWHITE;
  int arcDirection = AD_COUNTERCLOCKWISE;
  UINT textAlign = 0;
  POINT brushOrg{0, 0};
  const Region* clip = nullptr;  // backend pixels; null: the whole device
  unsigned clipSerial = 0;       // changes whenever the clip does
  const char* call = "";         // the drawing call the primitive came from
  const Transform* xform = nullptr;
};

// A font as realised on a device: heights and widths in device pixels.
struct RealFont {
  LOGFONTA lf{};
  uint64_t key = 0;  // equal keys are equal fonts
};

struct TextRun {
  POINT ref{0, 0};  // reference point on the backend
  int angle10 = 0;  // escapement, tenths of a degree counter-clockwise
  int cellDx = 0;   // top-left of the text cell from ref, in the unrotated text frame
  int cellDy = 0;
  int ascent = 0;
  SIZE extent{0, 0};
  std::string_view text;    // code page 932
  const int* dx = nullptr;  // per-character advances, when the caller gave them
  bool opaqueCell = false;  // fill the text cell (turned with the text) with the background colour
  bool opaque = false;      // fill `opaqueRect` with the background colour first
  RECT opaqueRect{0, 0, 0, 0};
  bool clipped = false;  // clip the glyphs to `clipRect`
  RECT clipRect{0, 0, 0, 0};
  int charExtra = 0;
};

struct TextExtent {
  SIZE size{0, 0};
  bool wantEnds = false;  // asked for by line breaking and fitting; plain measuring skips it
  std::vector<int> ends;  // x after each character (a double-byte character counts once)
};

struct BltArgs {
  RECT dst{0, 0, 0, 0};      // x, y of the top-left and signed width and height in `right`/`bottom`
  Canvas* src = nullptr;     // null: the source has no pixels (or the operation uses none)
  RECT srcRect{0, 0, 0, 0};  // the same form as dst, on the source's pixels
  HDC srcDC = nullptr;
  DWORD rop = SRCCOPY;
  COLORREF srcMonoFg = 0, srcMonoBg = RGB(255, 255, 255);  // colours of a monochrome source
  bool stretch = false;
};

class Backend {
 public:
  virtual ~Backend() = default;
  virtual void Draw(const Shape& s, const Gc& gc) = 0;
  virtual void Fill(const Region& rgn, const BrushObj& brush, DWORD rop3, const Gc& gc) = 0;
  virtual void Text(const TextRun& run, const RealFont& font, COLORREF color, const Gc& gc) = 0;
  virtual void Blt(const BltArgs& b, const BrushObj* brush, const Gc& gc) = 0;
  virtual void SetPixel(int x, int y, COLORREF c, const Gc& gc) = 0;
  virtual COLORREF GetPixel(int x, int y) = 0;
  virtual void Metrics(const RealFont& font, TEXTMETRICA* tm) = 0;
  virtual void Measure(const RealFont& font, std::string_view text, TextExtent* out) = 0;
  // The pixels of the device, when it keeps them.
  virtual Canvas* Pixels() { return nullptr; }
  // A memory device draws into the bitmap selected into it.
  virtual void SetTarget(std::shared_ptr<Canvas> canvas) { (void)canvas; }
  virtual bool StartPage() { return true; }
  virtual bool EndPage() { return true; }
  // Printers: commit or abandon the document.
  virtual bool EndDoc(bool commit) {
    (void)commit;
    return true;
  }
};

}  // namespace svy::gdi
