// The extended-GDI object of the suite: the device context a drawing goes to, with the pens,
// brushes and fonts it has realised on it and the text styles (bold, open-face, opaque) that
// every text drawn through it takes. Drawing code asks it for a pen, brush or font by value; it
// makes each once, keeps it selected while the next drawing needs the same, and gives the device
// context back as it found it when it is reset or destroyed.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "gdi/CDC.h"
#include "win32/WinTypes.h"

// paint patterns that SelectBrush takes besides the hatch styles (HS_*, 0 to 5)
inline constexpr int XGD_BRUSH_HOLLOW = -1;
inline constexpr int XGD_BRUSH_SOLID = -2;

class XGd {
 public:
  explicit XGd(CDC* dc);
  ~XGd();
  XGd(const XGd&) = delete;
  XGd& operator=(const XGd&) = delete;

  CDC* GetDC() const { return m_dc; }

  // the text styles of every text drawn through TextOut
  BOOL GetFontBold() const { return m_bold; }
  void SetFontBold(BOOL on) { m_bold = on ? TRUE : FALSE; }
  // open-face: the glyphs are ringed with the background colour, so that a text stays
  // readable over lines
  BOOL GetOpenface() const { return m_openface; }
  void SetOpenface(BOOL on) { m_openface = on ? TRUE : FALSE; }
  // opaque: the text's cell is filled with the background colour first
  BOOL GetOpaque() const { return m_opaque; }
  void SetOpaque(BOOL on) { m_opaque = on ? TRUE : FALSE; }

  // the background colour of the device context (open-face rings and opaque cells)
  COLORREF GetBkColor() const;
  COLORREF SetBkColor(COLORREF c);

  // Selects a pen of that style (PS_*), width in device pixels and colour, made once.
  void SelectPen(int style, int width, COLORREF color);
  // Selects a brush: XGD_BRUSH_HOLLOW, XGD_BRUSH_SOLID or a hatch style, in that colour.
  void SelectBrush(int pattern, COLORREF color);
  // Selects the font; with bold on the weight becomes bold.
  void SelectFont(const LOGFONTA& lf);

  // Draws the text with the selected font at (x, y) under the device context's alignment, in
  // that colour, with the three text styles.
  BOOL TextOut(int x, int y, LPCSTR s, int len, COLORREF color);

  // Gives the device context its own pen, brush and font back; what was made stays cached by
  // its value, so the next drawing selects it again without making it anew (mode 0; no other
  // mode yet). The objects are freed when the XGd goes.
  void Reset(int mode = 0);

 private:
  void Restore();
  void DropFonts();
  void FreeAll();
  static constexpr size_t kMaxFonts = 256;

  CDC* m_dc;
  BOOL m_bold = FALSE;
  BOOL m_openface = FALSE;
  BOOL m_opaque = FALSE;

  // what was selected when this object first selected something of its own
  HGDIOBJ m_oldPen = nullptr;
  HGDIOBJ m_oldBrush = nullptr;
  HGDIOBJ m_oldFont = nullptr;
  // realised objects by value; the selected ones by their key
  std::unordered_map<uint64_t, HPEN> m_pens;
  std::unordered_map<uint64_t, HBRUSH> m_brushes;
  std::unordered_map<std::string, HFONT> m_fonts;
  uint64_t m_curPen = ~0ull;
  uint64_t m_curBrush = ~0ull;
  HFONT m_curFont = nullptr;
  std::string m_fontKey;  // reused for every lookup
};
