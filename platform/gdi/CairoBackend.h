// The cairo device: raster (an image of pixels, saved as PNG) and vector (pages of a PDF file,
// the printer). Figures are drawn without anti-aliasing, as GDI draws them, so that a pixel is
// either drawn or not and the raster operations that combine with what is already there (XOR
// and its kin) work pixel by pixel on the image.
#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>

#include "gdi/Backend.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_pattern cairo_pattern_t;
typedef struct _PangoLayout PangoLayout;
typedef struct _PangoContext PangoContext;
typedef struct _PangoFontDescription PangoFontDescription;
typedef struct _PangoAttrList PangoAttrList;

namespace svy::gdi {

class CairoBackend : public Backend {
 public:
  // Draws into the pixels of `canvas` (a raster device or the bitmap of a memory device).
  static std::unique_ptr<CairoBackend> ForCanvas(std::shared_ptr<Canvas> canvas);
  // Pages of `widthPx` x `heightPx` device pixels at `dpi`, written to `utf8Path` when the
  // document is ended (through a temporary file beside it); null when the file cannot be made.
  static std::unique_ptr<CairoBackend> ForPdf(const std::string& utf8Path, int widthPx, int heightPx, int dpi);
  ~CairoBackend() override;

  void Draw(const Shape& s, const Gc& gc) override;
  void Fill(const Region& rgn, const BrushObj& brush, DWORD rop3, const Gc& gc) override;
  void Text(const TextRun& run, const RealFont& font, COLORREF color, const Gc& gc) override;
  void Blt(const BltArgs& b, const BrushObj* brush, const Gc& gc) override;
  void SetPixel(int x, int y, COLORREF c, const Gc& gc) override;
  COLORREF GetPixel(int x, int y) override;
  void Metrics(const RealFont& font, TEXTMETRICA* tm) override;
  void Measure(const RealFont& font, std::string_view text, TextExtent* out) override;
  Canvas* Pixels() override { return m_canvas.get(); }
  void SetTarget(std::shared_ptr<Canvas> canvas) override;
  bool EndPage() override;
  bool EndDoc(bool commit) override;

 private:
  struct FontEntry;
  CairoBackend() = default;
  void MakeContext(cairo_t* cr);
  void ApplyClip(const Gc& gc);
  FontEntry& Font(const RealFont& font);
  void SetLayoutText(FontEntry& fe, std::string_view text);
  void DrawVector(const Shape& s, const Gc& gc);
  void Solid(COLORREF c);
  void Stroke(const Gc& gc, bool dashes);
  void Forget();
  void DrawMasked(const Shape& s, const Gc& gc);
  void FillPixels(const Region& rgn, const BrushObj& brush, DWORD rop3, const Gc& gc);
  void SetBrushSource(cairo_t* cr, const BrushObj& brush, const Gc& gc, int rop2);
  void BltRaster(const BltArgs& b, const BrushObj* brush, const Gc& gc);
  void BltVector(const BltArgs& b, const BrushObj* brush, const Gc& gc);

  std::shared_ptr<Canvas> m_canvas;  // raster
  cairo_surface_t* m_pdf = nullptr;  // vector
  std::string m_pdfPath, m_pdfTemp;
  bool m_ended = false;
  double m_scale = 1;  // device pixels to surface units
  cairo_t* m_cr = nullptr;
  unsigned m_clipSerial = ~0u;
  PangoContext* m_pango = nullptr;
  PangoLayout* m_layout = nullptr;
  std::map<uint64_t, std::unique_ptr<FontEntry>> m_fonts;
  uint64_t m_layoutFont = 0;
  std::string m_layoutText, m_utf8;
  // pattern cache for hatched brushes
  cairo_pattern_t* m_hatch = nullptr;
  std::array<uint64_t, 5> m_hatchKey{};
  // what cairo's state on m_cr holds, so that it is set only when it changes
  struct StrokeKey {
    int width;
    DWORD style;
    bool extended, dashed;
    double dashScale;
    const void* user;
    bool operator==(const StrokeKey&) const = default;
  };
  StrokeKey m_stroke{};
  bool m_strokeValid = false;
  COLORREF m_source = 0;
  bool m_sourceValid = false;
  uint64_t m_fontSerial = 0;
};

}  // namespace svy::gdi
