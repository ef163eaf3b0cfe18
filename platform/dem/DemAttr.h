// The attribute set of a model: tables of pen patterns, pen widths, colours, layers, fonts,
// paint patterns and drawing orders, and the attribute record (view colours, mark colours and
// two switches). It is stored with its model and, on its own, in a file of its own.
#pragma once

#include <vector>

#include "dem/DemTypes.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

// a record is hidden from the pickers while this bit of its flag byte is set
inline constexpr BYTE DEMATTR_HIDE = 0x04;
// bit 0 of the flag byte: the record is in use for the running drawing
inline constexpr BYTE DEMATTR_USED = 0x01;
// a layer, colour or pen-width record with this bit set keeps its elements from being drawn
// (the drawing-switch control flips it; it is stored with the model)
inline constexpr BYTE DEMATTR_NODRAW = 0x80;

struct DEMATTR_PENPAT {
  CString strName;
  BYTE bFlag = 0;
  BYTE bCode = 0;  // the pattern's code (0 solid)
  template <class Self>
  static auto Fields(Self& s) {
    return std::tie(s.strName, s.bFlag, s.bCode);
  }
  friend bool operator==(const DEMATTR_PENPAT&, const DEMATTR_PENPAT&) = default;
};
DEM_FIELDS_COVER(DEMATTR_PENPAT);
struct DEMATTR_PENWIDTH {
  CString strName;
  BYTE bFlag = 0;
  BYTE bCode = 0;
  double dWidth = 0.0;  // millimetres
  template <class Self>
  static auto Fields(Self& s) {
    return std::tie(s.strName, s.bFlag, s.bCode, s.dWidth);
  }
  friend bool operator==(const DEMATTR_PENWIDTH&, const DEMATTR_PENWIDTH&) = default;
};
DEM_FIELDS_COVER(DEMATTR_PENWIDTH);
struct DEMATTR_COLOR {
  BYTE bFlag = 0;
  COLORREF rgb = 0;
  template <class Self>
  static auto Fields(Self& s) {
    return std::tie(s.bFlag, s.rgb);
  }
  friend bool operator==(const DEMATTR_COLOR&, const DEMATTR_COLOR&) = default;
};
DEM_FIELDS_COVER(DEMATTR_COLOR);
struct DEMATTR_LAYER {
  CString strLabel;
  CString strName;
  BYTE bFlag = 0;
  WORD wColor = 0;
  WORD wPenPat = 0;
  template <class Self>
  static auto Fields(Self& s) {
    return std::tie(s.strLabel, s.strName, s.bFlag, s.wColor, s.wPenPat);
  }
  friend bool operator==(const DEMATTR_LAYER&, const DEMATTR_LAYER&) = default;
};
DEM_FIELDS_COVER(DEMATTR_LAYER);
struct DEMATTR_FONT {
  CString strName;
  BYTE bFlag = 0;
  BYTE bStyle = 0;
  template <class Self>
  static auto Fields(Self& s) {
    return std::tie(s.strName, s.bFlag, s.bStyle);
  }
  friend bool operator==(const DEMATTR_FONT&, const DEMATTR_FONT&) = default;
};
DEM_FIELDS_COVER(DEMATTR_FONT);
struct DEMATTR_PAINT {
  CString strName;
  BYTE bFlag = 0;
  BYTE bCode = 0;
  template <class Self>
  static auto Fields(Self& s) {
    return std::tie(s.strName, s.bFlag, s.bCode);
  }
  friend bool operator==(const DEMATTR_PAINT&, const DEMATTR_PAINT&) = default;
};
DEM_FIELDS_COVER(DEMATTR_PAINT);
struct DEMATTR_ORDER {
  CString strName;
  BYTE bFlag = 0;
  template <class Self>
  static auto Fields(Self& s) {
    return std::tie(s.strName, s.bFlag);
  }
  friend bool operator==(const DEMATTR_ORDER&, const DEMATTR_ORDER&) = default;
};
DEM_FIELDS_COVER(DEMATTR_ORDER);

// The attribute record: colours of the views and of the marks drawn over them.
struct DEMATTR_RECORD {
  COLORREF crBack = RGB(255, 255, 255);
  COLORREF crPaper = RGB(255, 255, 255);
  COLORREF crMonitor = RGB(0, 0, 0);
  COLORREF crMark = RGB(255, 0, 0);
  COLORREF crCross = RGB(0, 0, 255);
  WORD wMarkColorNo = 1;       // colour number of marked (selected) drawing
  WORD wAreaColorNo = 2;       // area marks
  WORD wActAreaColorNo = 1;    // the active area's mark
  WORD wInactAreaColorNo = 8;  // the other areas' marks
  BYTE bPenFollowLayer = 0;    // picking a layer also picks its colour and pen pattern
  BYTE bLayerByLabel = 0;      // layers are listed by their label text
  DEMATTR_COLOR selColor;      // the colour record of selected drawing, apart from the table
  template <class Self>
  static auto Fields(Self& s) {
    return std::tie(s.crBack, s.crPaper, s.crMonitor, s.crMark, s.crCross, s.wMarkColorNo, s.wAreaColorNo,
                    s.wActAreaColorNo, s.wInactAreaColorNo, s.bPenFollowLayer, s.bLayerByLabel, s.selColor);
  }
  friend bool operator==(const DEMATTR_RECORD&, const DEMATTR_RECORD&) = default;
};
DEM_FIELDS_COVER(DEMATTR_RECORD);

class DemAttr {
 public:
  // the seven table sizes: pen patterns, pen widths, colours, layers, fonts, paint patterns,
  // drawing orders; each table is filled with the default records
  DemAttr(int nPenPat = 32, int nPenWidth = 32, int nColor = 256, int nLayer = 256, int nFont = 32, int nPaint = 32,
          int nOrder = 256);
  DemAttr(const DemAttr&) = default;
  DemAttr& operator=(const DemAttr&) = default;

  std::vector<DEMATTR_PENPAT>& PenPat() { return m_penPat; }
  std::vector<DEMATTR_PENWIDTH>& PenWidth() { return m_penWidth; }
  std::vector<DEMATTR_COLOR>& Color() { return m_color; }
  std::vector<DEMATTR_LAYER>& Layer() { return m_layer; }
  std::vector<DEMATTR_FONT>& Font() { return m_font; }
  std::vector<DEMATTR_PAINT>& Paint() { return m_paint; }
  std::vector<DEMATTR_ORDER>& Order() { return m_order; }
  const std::vector<DEMATTR_PENPAT>& PenPat() const { return m_penPat; }
  const std::vector<DEMATTR_PENWIDTH>& PenWidth() const { return m_penWidth; }
  const std::vector<DEMATTR_COLOR>& Color() const { return m_color; }
  const std::vector<DEMATTR_LAYER>& Layer() const { return m_layer; }
  const std::vector<DEMATTR_FONT>& Font() const { return m_font; }
  const std::vector<DEMATTR_PAINT>& Paint() const { return m_paint; }
  const std::vector<DEMATTR_ORDER>& Order() const { return m_order; }
  DEMATTR_RECORD& Record() { return m_rec; }
  const DEMATTR_RECORD& Record() const { return m_rec; }

  // the colour of a colour number (black when out of range)
  COLORREF GetColor(int no) const;
  // the number of the table colour nearest to rgb (squared distance in RGB; the lowest
  // number among equals); 0 for an empty table
  WORD GetNearColorNo(COLORREF rgb) const;
  BYTE GetFontStyle(BYTE font) const { return font < m_font.size() ? m_font[font].bStyle : 0; }
  // an element of that layer, colour and pen width is switched off for drawing
  bool IsDrawOff(WORD layer, WORD pen, BYTE width) const {
    return (layer < m_layer.size() && (m_layer[layer].bFlag & DEMATTR_NODRAW)) ||
           (pen < m_color.size() && (m_color[pen].bFlag & DEMATTR_NODRAW)) ||
           (width < m_penWidth.size() && (m_penWidth[width].bFlag & DEMATTR_NODRAW));
  }

  // Own file: written whole to a temporary file beside the target and renamed over it. Load
  // replaces the set only when the whole file was read (mode is not used).
  BOOL Save(LPCSTR path) const;
  BOOL Load(LPCSTR path, int mode);

  // the stored form (also the model's "Attr" stream)
  void ToBytes(std::vector<BYTE>& out) const;
  BOOL FromBytes(const BYTE* data, size_t size);

  friend bool operator==(const DemAttr&, const DemAttr&) = default;

 private:
  std::vector<DEMATTR_PENPAT> m_penPat;
  std::vector<DEMATTR_PENWIDTH> m_penWidth;
  std::vector<DEMATTR_COLOR> m_color;
  std::vector<DEMATTR_LAYER> m_layer;
  std::vector<DEMATTR_FONT> m_font;
  std::vector<DEMATTR_PAINT> m_paint;
  std::vector<DEMATTR_ORDER> m_order;
  DEMATTR_RECORD m_rec;
};
