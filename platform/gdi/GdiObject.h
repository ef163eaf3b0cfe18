// Drawing objects behind the handles: pens, brushes, fonts, bitmaps and regions, and the table
// that gives out their handles. A device context holds the objects it has selected, so deleting
// a selected pen leaves it usable until the context lets go of it, as GDI does.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "gdi/Canvas.h"
#include "gdi/Region.h"
#include "gdi/WinGdi.h"

class CGdiObject;

namespace svy::gdi {

class DeviceContext;

enum class Kind { Pen, Brush, Font, Bitmap, Region };

// Deletes a class-library wrapper (defined where CGdiObject is complete).
struct WrapperDeleter {
  void operator()(CGdiObject* w) const;
};

struct GdiObj {
  explicit GdiObj(Kind k) : kind(k) {}
  virtual ~GdiObj();
  Kind kind;
  HGDIOBJ handle = nullptr;
  bool stock = false;
  CGdiObject* permanent = nullptr;                        // the class-library object attached to the handle
  std::unique_ptr<CGdiObject, WrapperDeleter> temporary;  // the one FromHandle made, when none is attached
};

struct PenObj : GdiObj {
  PenObj() : GdiObj(Kind::Pen) {}
  DWORD style = PS_SOLID;  // style, end cap, join and type bits
  int width = 0;           // logical units; 0 is the one-pixel cosmetic pen
  COLORREF color = 0;
  bool extended = false;  // made by ExtCreatePen
  UINT brushStyle = BS_SOLID;
  ULONG_PTR hatch = 0;
  std::vector<DWORD> userStyle;
  int Style() const { return (int)(style & PS_STYLE_MASK); }
  bool Geometric() const { return (style & PS_TYPE_MASK) == PS_GEOMETRIC || (!extended && width > 1); }
};

struct BrushObj : GdiObj {
  BrushObj() : GdiObj(Kind::Brush) {}
  UINT style = BS_SOLID;
  COLORREF color = 0;
  ULONG_PTR hatch = 0;
  // 8x8 patterns (hatches, monochrome pattern bitmaps): bit x of row y set is foreground.
  // Foreground is `color` for hatches and the text colour for monochrome bitmaps, background the
  // background colour (left untouched for hatches on a transparent background).
  bool hasBits = false;
  bool monoPattern = false;
  uint8_t bits[8] = {};
  // Explicit colours for internal patterns that ignore the device context's colours.
  bool fixedColors = false;
  COLORREF fg = 0, bg = 0;
  std::shared_ptr<Canvas> pattern;  // colour pattern bitmaps
  bool PatternBit(int x, int y) const { return (bits[y & 7] >> (x & 7)) & 1; }
};

struct FontObj : GdiObj {
  FontObj() : GdiObj(Kind::Font) {}
  LOGFONTA lf{};
};

struct BitmapObj : GdiObj {
  BitmapObj() : GdiObj(Kind::Bitmap) {}
  std::shared_ptr<Canvas> canvas;
  DeviceContext* selectedInto = nullptr;
  SIZE dimension{0, 0};
};

struct RegionObj : GdiObj {
  RegionObj() : GdiObj(Kind::Region) {}
  Region rgn;
};

// Registers an object and gives it its handle.
HGDIOBJ AddObject(std::shared_ptr<GdiObj> obj);
std::shared_ptr<GdiObj> FindObject(HGDIOBJ h);
template <class T>
std::shared_ptr<T> Find(HGDIOBJ h) {
  return std::dynamic_pointer_cast<T>(FindObject(h));
}
// Takes the object out of the table; false for a stock object or an unknown handle.
bool RemoveObject(HGDIOBJ h);
std::shared_ptr<GdiObj> StockObject(int index);
// The one-pixel monochrome bitmap a memory device context starts with.
std::shared_ptr<BitmapObj> DefaultBitmap();
// The brush of a system colour (never deleted), as GetSysColorBrush gives it.
std::shared_ptr<BrushObj> SysColorBrush(int index);
// Objects made and not yet deleted (stock objects not counted): a test's leak check.
size_t LiveObjectCount();

// Fills the 8x8 pattern of a hatch style.
void HatchBits(int hatch, uint8_t bits[8]);

}  // namespace svy::gdi
