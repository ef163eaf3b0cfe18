// The string-record library's text record: where a text stands, how high, turned how far, and
// how it is placed on its base point, with the text itself. Drawing and hit-testing lay a text
// out with the same step (Layout), so that the outline a search tests is the cell that the
// device paints.
//
// Angles are radians on the sheet, counter-clockwise from the sheet's reading direction: the
// direction in which the drawing's east axis (a survey frame, x north and y east) or its x axis
// (a paper frame, x right and y up) appears on the device. A text of angle 0 therefore reads
// along the sheet and turns with the view.
#pragma once

#include <cstddef>

#include "gdi/WinGdi.h"
#include "geometry/MTRX.h"
#include "geometry/POLY.h"
#include "geometry/PT.h"
#include "mfc/CString.h"

class XGd;

// placement bits of the first flag byte: horizontal (bits 0-1) and vertical (bits 2-3)
inline constexpr BYTE GENESTR_H_LEFT = 0x00;
inline constexpr BYTE GENESTR_H_CENTER = 0x01;
inline constexpr BYTE GENESTR_H_RIGHT = 0x02;
inline constexpr BYTE GENESTR_H_MASK = 0x03;
inline constexpr BYTE GENESTR_V_BASE = 0x00;    // the base line on the point
inline constexpr BYTE GENESTR_V_MIDDLE = 0x04;  // the middle of the cell on the point
inline constexpr BYTE GENESTR_V_TOP = 0x08;     // the top of the cell on the point
inline constexpr BYTE GENESTR_V_BOTTOM = 0x0C;  // the bottom of the cell on the point
inline constexpr BYTE GENESTR_V_MASK = 0x0C;
// the flag byte at offset 82: bit 0 rings the text with a circle
inline constexpr BYTE GENESTR_FLAG_CIRCLE = 0x01;
// font style bits (the style byte of a font of the attribute set, and the draw data's font)
inline constexpr BYTE GENESTR_STYLE_BOLD = 0x01;
inline constexpr BYTE GENESTR_STYLE_ITALIC = 0x02;

// The fixed part of the record, laid out as the library stores it.
#pragma pack(push, 1)
struct GENESTR_REC {
  PT pt;                 // 0: base point
  double dAng = 0.0;     // 24: angle on the sheet
  double dHeight = 3.0;  // 32: character height, in the units of the point
  double dRatio = 1.0;   // 40: character width over height
  double dSpace = 0.0;   // 48: extra space between characters, in heights
  double dRes[3] = {};   // 56: kept as stored, not read
  BYTE bPlace = 0;       // 80: placement bits
  BYTE bFont = 0;        // 81: font number of the attribute set
  BYTE bFlag = 0;        // 82: flag bits (GENESTR_FLAG_…)
  BYTE bRes = 0;         // 83
};
#pragma pack(pop)
static_assert(offsetof(GENESTR_REC, bFlag) == 82);

// A text laid out on a device: the font to select, the top-left corner of its cell (where the
// text is drawn with TA_TOP | TA_LEFT), the cell's size and its two directions in device pixels.
struct GENESTR_LAYOUT {
  LOGFONTA lf{};
  POINT org{0, 0};
  int width = 0;
  int height = 0;
  double ux = 1.0, uy = 0.0;  // along the base line
  double vx = 0.0, vy = 1.0;  // down the cell
  // the four corners of the cell, from the top-left one along the base line
  void Corners(double x[4], double y[4]) const;
};

class GENESTR {
 public:
  GENESTR() = default;
  GENESTR(const PT& pt, LPCSTR text, double height, double ang = 0.0, double ratio = 1.0, BYTE place = 0);

  GENESTR_REC& Rec() { return m_rec; }
  const GENESTR_REC& Rec() const { return m_rec; }
  const PT& GetPt() const { return m_rec.pt; }
  void SetPt(const PT& p) { m_rec.pt = p; }
  double GetHeight() const { return m_rec.dHeight; }
  void SetHeight(double h) { m_rec.dHeight = h; }
  double GetAng() const { return m_rec.dAng; }
  void SetAng(double a) { m_rec.dAng = a; }
  double GetRatio() const { return m_rec.dRatio; }
  void SetRatio(double r) { m_rec.dRatio = r; }
  BYTE GetPlace() const { return m_rec.bPlace; }
  void SetPlace(BYTE b) { m_rec.bPlace = b; }
  BYTE GetFont() const { return m_rec.bFont; }
  void SetFont(BYTE f) { m_rec.bFont = f; }
  BYTE GetFlag() const { return m_rec.bFlag; }
  void SetFlag(BYTE f) { m_rec.bFlag = f; }
  BOOL IsCircle() const { return (m_rec.bFlag & GENESTR_FLAG_CIRCLE) ? TRUE : FALSE; }
  void SetCircle(BOOL on) {
    m_rec.bFlag = on ? (BYTE)(m_rec.bFlag | GENESTR_FLAG_CIRCLE) : (BYTE)(m_rec.bFlag & ~GENESTR_FLAG_CIRCLE);
  }
  const CString& GetText() const { return m_text; }
  void SetText(LPCSTR s) { m_text = s; }

  // Lays the text out for the device that `v` maps the point's units onto, with the font face
  // (CP932; null: ＭＳ ゴシック) and style bits, measured through `gd` with its font selected
  // (null: a raster device that measures as the screen and the images paint). FALSE when the
  // text is empty or smaller than half a pixel there.
  BOOL Layout(const MTRX& v, LPCSTR face, BYTE style, XGd* gd, GENESTR_LAYOUT& out) const;

  // The outline of the text: the four corners of its cell on the device of `v`, widened by
  // `margin` device pixels on every side, mapped back into the point's units. FALSE (and no
  // outline) when Layout finds nothing to draw.
  BOOL GetStrPolygon(const MTRX& v, BYTE margin, BYTE style, POLY& out, LPCSTR face = nullptr) const;

  friend bool operator==(const GENESTR& a, const GENESTR& b);

 private:
  GENESTR_REC m_rec;
  CString m_text;
};
