/*
 * Selects pens, brushes and fonts by value and draws text with them. Each Select method builds a
 * key from its arguments, makes the object when its map has none, selects it, and keeps the first
 * handle it displaced. Restore selects those first handles again; it must run before FreeAll,
 * because a GDI object must not be deleted while it is selected. The device context therefore has
 * to outlive this object.
 */
#include "suite/XGd.h"

#include <cstdio>
#include <cstring>

namespace {

// Style 1, width 2 and colour 0xFF give 0x00010002000000FF; all ones in m_curPen or m_curBrush
// marks that nothing is selected yet.
uint64_t PenKey(int style, int width, COLORREF c) {
  return ((uint64_t)(uint32_t)style << 48) ^ ((uint64_t)(uint32_t)width << 32) ^ (uint64_t)c;
}

// The comma keeps neighbouring numbers apart, so 1 and 23 do not read like 12 and 3.
void AppendInt(std::string& s, long v) {
  char buf[24];
  int n = std::snprintf(buf, sizeof buf, "%ld,", v);
  s.append(buf, (size_t)n);
}

}  // namespace

XGd::XGd(CDC* dc) : m_dc(dc) {}

XGd::~XGd() {
  Restore();
  FreeAll();
}

COLORREF XGd::GetBkColor() const { return m_dc ? ::GetBkColor(m_dc->GetSafeHdc()) : CLR_INVALID; }

COLORREF XGd::SetBkColor(COLORREF c) { return m_dc ? ::SetBkColor(m_dc->GetSafeHdc(), c) : CLR_INVALID; }

void XGd::SelectPen(int style, int width, COLORREF color) {
  if (!m_dc) return;
  const uint64_t key = PenKey(style, width, color);
  if (key == m_curPen) return;
  HPEN& pen = m_pens[key];
  if (!pen) pen = ::CreatePen(style, width, color);
  HGDIOBJ old = ::SelectObject(m_dc->GetSafeHdc(), pen);
  // Only the first displaced pen belongs to the device context; later ones come from the cache.
  if (!m_oldPen) m_oldPen = old;
  m_curPen = key;
}

void XGd::SelectBrush(int pattern, COLORREF color) {
  if (!m_dc) return;
  // A hollow brush drops its colour from the key, so all hollow requests share one entry.
  const uint64_t key = PenKey(pattern, 0, pattern == XGD_BRUSH_HOLLOW ? 0 : color);
  if (key == m_curBrush) return;
  HBRUSH& brush = m_brushes[key];
  if (!brush) {
    if (pattern == XGD_BRUSH_HOLLOW) brush = (HBRUSH)::GetStockObject(NULL_BRUSH);
    else if (pattern == XGD_BRUSH_SOLID) brush = ::CreateSolidBrush(color);
    else brush = ::CreateHatchBrush(pattern, color);
  }
  HGDIOBJ old = ::SelectObject(m_dc->GetSafeHdc(), brush);
  if (!m_oldBrush) m_oldBrush = old;
  m_curBrush = key;
}

void XGd::SelectFont(const LOGFONTA& in) {
  if (!m_dc) return;
  LOGFONTA lf = in;
  // The weight changes before the key is built, so bold and normal forms are cached apart.
  if (m_bold) lf.lfWeight = FW_BOLD;
  m_fontKey.clear();
  AppendInt(m_fontKey, lf.lfHeight);
  AppendInt(m_fontKey, lf.lfWidth);
  AppendInt(m_fontKey, lf.lfEscapement);
  AppendInt(m_fontKey, lf.lfOrientation);
  AppendInt(m_fontKey, lf.lfWeight);
  AppendInt(m_fontKey, lf.lfItalic);
  AppendInt(m_fontKey, lf.lfCharSet);
  m_fontKey.append(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
  auto it = m_fonts.find(m_fontKey);
  if (it == m_fonts.end()) {
    // a view zoomed through many sizes would otherwise keep every size it ever showed
    if (m_fonts.size() >= kMaxFonts) DropFonts();
    it = m_fonts.emplace(m_fontKey, ::CreateFontIndirectA(&lf)).first;
  }
  HFONT font = it->second;
  if (font == m_curFont) return;
  HGDIOBJ old = ::SelectObject(m_dc->GetSafeHdc(), font);
  if (!m_oldFont) m_oldFont = old;
  m_curFont = font;
}

BOOL XGd::TextOut(int x, int y, LPCSTR s, int len, COLORREF color) {
  if (!m_dc || !s || len <= 0) return FALSE;
  HDC hdc = m_dc->GetSafeHdc();
  const int oldMode = ::SetBkMode(hdc, m_opaque ? OPAQUE : TRANSPARENT);
  const COLORREF oldColor = ::GetTextColor(hdc);
  BOOL ok = TRUE;
  if (m_openface) {
    // the ring first, in the background colour, then the glyphs over it
    ::SetTextColor(hdc, ::GetBkColor(hdc));
    // For a text at (10, 20) the eight passes cover x 9 to 11 and y 19 to 21, leaving out the
    // centre.
    for (int dy = -1; dy <= 1; dy++)
      for (int dx = -1; dx <= 1; dx++)
        if (dx || dy) ok &= ::TextOutA(hdc, x + dx, y + dy, s, len);
    ::SetBkMode(hdc, TRANSPARENT);
  }
  ::SetTextColor(hdc, color);
  ok &= ::TextOutA(hdc, x, y, s, len);
  ::SetTextColor(hdc, oldColor);
  ::SetBkMode(hdc, oldMode);
  return ok;
}

void XGd::DropFonts() {
  if (m_oldFont && m_dc) ::SelectObject(m_dc->GetSafeHdc(), m_oldFont);
  m_oldFont = nullptr;
  // Forces the next SelectFont to select, even if a new font gets the handle value of a deleted
  // one.
  m_curFont = nullptr;
  for (auto& [k, h] : m_fonts) ::DeleteObject(h);
  m_fonts.clear();
}

void XGd::Restore() {
  if (!m_dc) return;
  HDC hdc = m_dc->GetSafeHdc();
  if (m_oldPen) ::SelectObject(hdc, m_oldPen);
  if (m_oldBrush) ::SelectObject(hdc, m_oldBrush);
  if (m_oldFont) ::SelectObject(hdc, m_oldFont);
  m_oldPen = m_oldBrush = m_oldFont = nullptr;
  // Without this the next request for the same pen would count as already selected and be skipped.
  m_curPen = m_curBrush = ~0ull;
  m_curFont = nullptr;
}

void XGd::Reset(int mode) {
  (void)mode;
  Restore();
}

void XGd::FreeAll() {
  for (auto& [k, h] : m_pens) ::DeleteObject(h);
  // The stock hollow brush belongs to the system, so it is not deleted.
  for (auto& [k, h] : m_brushes)
    if (h != (HBRUSH)::GetStockObject(NULL_BRUSH)) ::DeleteObject(h);
  for (auto& [k, h] : m_fonts) ::DeleteObject(h);
  m_pens.clear();
  m_brushes.clear();
  m_fonts.clear();
}
