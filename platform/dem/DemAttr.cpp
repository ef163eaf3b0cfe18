#include "dem/DemAttr.h"

#include "dem/DemBytes.h"
#include "win32/AtomicFile.h"
#include "win32/Mbcs.h"
#include "win32/OsPath.h"

namespace {
constexpr DWORD kAttrMagic = 0x52544144;  // "DATR"
constexpr WORD kAttrVersion = 1;
// a table never holds more records than a 16-bit number can name
constexpr int kMaxTable = 0xFFFF;

int Clamp(int n) { return n < 0 ? 0 : (n > kMaxTable ? kMaxTable : n); }

// the sixteen basic colours, then a ramp of the colour cube
COLORREF DefaultColor(int i) {
  static const COLORREF basic[16] = {RGB(0, 0, 0),       RGB(255, 0, 0),     RGB(0, 255, 0),
                                     RGB(0, 0, 255),     RGB(255, 255, 0),   RGB(255, 0, 255),
                                     RGB(0, 255, 255),   RGB(255, 255, 255), RGB(128, 128, 128),
                                     RGB(128, 0, 0),     RGB(0, 128, 0),     RGB(0, 0, 128),
                                     RGB(128, 128, 0),   RGB(128, 0, 128),   RGB(0, 128, 128),
                                     RGB(192, 192, 192)};
  if (i < 16) return basic[i];
  int k = i - 16;
  return RGB((k % 6) * 51, ((k / 6) % 6) * 51, ((k / 36) % 6) * 51);
}
}  // namespace

DemAttr::DemAttr(int nPenPat, int nPenWidth, int nColor, int nLayer, int nFont, int nPaint, int nOrder) {
  m_penPat.resize((size_t)Clamp(nPenPat));
  for (size_t i = 0; i < m_penPat.size(); i++) {
    m_penPat[i].bCode = (BYTE)i;
    if (i == 0)
      m_penPat[i].strName = SJIS("実線");
    else
      m_penPat[i].strName.Format(SJIS("線種%d"), (int)i);
  }
  m_penWidth.resize((size_t)Clamp(nPenWidth));
  for (size_t i = 0; i < m_penWidth.size(); i++) {
    m_penWidth[i].bCode = (BYTE)i;
    m_penWidth[i].dWidth = 0.1 * (double)(i + 1);
    m_penWidth[i].strName.Format("%.1fmm", m_penWidth[i].dWidth);
  }
  m_color.resize((size_t)Clamp(nColor));
  for (size_t i = 0; i < m_color.size(); i++) m_color[i].rgb = DefaultColor((int)i);
  m_layer.resize((size_t)Clamp(nLayer));
  for (size_t i = 0; i < m_layer.size(); i++) {
    m_layer[i].strName.Format(SJIS("レイヤ%d"), (int)i);
    m_layer[i].strLabel.Format("%d", (int)i);
  }
  m_font.resize((size_t)Clamp(nFont));
  for (size_t i = 0; i < m_font.size(); i++) m_font[i].strName = (i % 2) ? SJIS("ＭＳ 明朝") : SJIS("ＭＳ ゴシック");
  m_paint.resize((size_t)Clamp(nPaint));
  for (size_t i = 0; i < m_paint.size(); i++) {
    m_paint[i].bCode = (BYTE)i;
    m_paint[i].strName.Format(SJIS("塗り%d"), (int)i);
  }
  m_order.resize((size_t)Clamp(nOrder));
  for (size_t i = 0; i < m_order.size(); i++) m_order[i].strName.Format("%d", (int)i);
}

COLORREF DemAttr::GetColor(int no) const {
  return no >= 0 && (size_t)no < m_color.size() ? m_color[(size_t)no].rgb : RGB(0, 0, 0);
}

WORD DemAttr::GetNearColorNo(COLORREF rgb) const {
  long best = -1;
  WORD bestNo = 0;
  for (size_t i = 0; i < m_color.size(); i++) {
    long dr = (long)GetRValue(m_color[i].rgb) - GetRValue(rgb);
    long dg = (long)GetGValue(m_color[i].rgb) - GetGValue(rgb);
    long db = (long)GetBValue(m_color[i].rgb) - GetBValue(rgb);
    long d = dr * dr + dg * dg + db * db;
    if (best < 0 || d < best) {
      best = d;
      bestNo = (WORD)i;
    }
  }
  return bestNo;
}

void DemAttr::ToBytes(std::vector<BYTE>& out) const {
  DemByteWriter w(out);
  w.U32(kAttrMagic);
  w.U16(kAttrVersion);
  w.U16((WORD)m_penPat.size());
  w.U16((WORD)m_penWidth.size());
  w.U16((WORD)m_color.size());
  w.U16((WORD)m_layer.size());
  w.U16((WORD)m_font.size());
  w.U16((WORD)m_paint.size());
  w.U16((WORD)m_order.size());
  const DEMATTR_RECORD& r = m_rec;
  for (COLORREF c : {r.crBack, r.crPaper, r.crMonitor, r.crMark, r.crCross}) w.U32(c);
  for (WORD c : {r.wMarkColorNo, r.wAreaColorNo, r.wActAreaColorNo, r.wInactAreaColorNo}) w.U16(c);
  w.U8(r.bPenFollowLayer);
  w.U8(r.bLayerByLabel);
  w.U8(r.selColor.bFlag);
  w.U32(r.selColor.rgb);
  for (const auto& p : m_penPat) {
    w.Str(p.strName);
    w.U8(p.bFlag);
    w.U8(p.bCode);
  }
  for (const auto& p : m_penWidth) {
    w.Str(p.strName);
    w.U8(p.bFlag);
    w.U8(p.bCode);
    w.F64(p.dWidth);
  }
  for (const auto& c : m_color) {
    w.U8(c.bFlag);
    w.U32(c.rgb);
  }
  for (const auto& l : m_layer) {
    w.Str(l.strLabel);
    w.Str(l.strName);
    w.U8(l.bFlag);
    w.U16(l.wColor);
    w.U16(l.wPenPat);
  }
  for (const auto& f : m_font) {
    w.Str(f.strName);
    w.U8(f.bFlag);
    w.U8(f.bStyle);
  }
  for (const auto& p : m_paint) {
    w.Str(p.strName);
    w.U8(p.bFlag);
    w.U8(p.bCode);
  }
  for (const auto& o : m_order) {
    w.Str(o.strName);
    w.U8(o.bFlag);
  }
}

BOOL DemAttr::FromBytes(const BYTE* data, size_t size) {
  DemByteReader r(data, size);
  if (r.U32() != kAttrMagic || r.U16() != kAttrVersion) return FALSE;
  WORD n[7];
  for (WORD& k : n) k = r.U16();
  // every record takes at least two bytes: counts beyond what remains are damage
  size_t least = 0;
  for (WORD k : n) least += 2 * (size_t)k;
  if (!r.Ok() || least > r.Left()) return FALSE;
  DemAttr a(0, 0, 0, 0, 0, 0, 0);
  DEMATTR_RECORD& rc = a.m_rec;
  rc.crBack = r.U32();
  rc.crPaper = r.U32();
  rc.crMonitor = r.U32();
  rc.crMark = r.U32();
  rc.crCross = r.U32();
  rc.wMarkColorNo = r.U16();
  rc.wAreaColorNo = r.U16();
  rc.wActAreaColorNo = r.U16();
  rc.wInactAreaColorNo = r.U16();
  rc.bPenFollowLayer = r.U8();
  rc.bLayerByLabel = r.U8();
  rc.selColor.bFlag = r.U8();
  rc.selColor.rgb = r.U32();
  for (WORD i = 0; i < n[0] && r.Ok(); i++) {
    DEMATTR_PENPAT p;
    p.strName = r.Str();
    p.bFlag = r.U8();
    p.bCode = r.U8();
    a.m_penPat.push_back(p);
  }
  for (WORD i = 0; i < n[1] && r.Ok(); i++) {
    DEMATTR_PENWIDTH p;
    p.strName = r.Str();
    p.bFlag = r.U8();
    p.bCode = r.U8();
    p.dWidth = r.F64();
    a.m_penWidth.push_back(p);
  }
  for (WORD i = 0; i < n[2] && r.Ok(); i++) {
    DEMATTR_COLOR c;
    c.bFlag = r.U8();
    c.rgb = r.U32();
    a.m_color.push_back(c);
  }
  for (WORD i = 0; i < n[3] && r.Ok(); i++) {
    DEMATTR_LAYER l;
    l.strLabel = r.Str();
    l.strName = r.Str();
    l.bFlag = r.U8();
    l.wColor = r.U16();
    l.wPenPat = r.U16();
    a.m_layer.push_back(l);
  }
  for (WORD i = 0; i < n[4] && r.Ok(); i++) {
    DEMATTR_FONT f;
    f.strName = r.Str();
    f.bFlag = r.U8();
    f.bStyle = r.U8();
    a.m_font.push_back(f);
  }
  for (WORD i = 0; i < n[5] && r.Ok(); i++) {
    DEMATTR_PAINT p;
    p.strName = r.Str();
    p.bFlag = r.U8();
    p.bCode = r.U8();
    a.m_paint.push_back(p);
  }
  for (WORD i = 0; i < n[6] && r.Ok(); i++) {
    DEMATTR_ORDER o;
    o.strName = r.Str();
    o.bFlag = r.U8();
    a.m_order.push_back(o);
  }
  if (!r.Ok() || r.Left() != 0) return FALSE;
  *this = std::move(a);
  return TRUE;
}

BOOL DemAttr::Save(LPCSTR path) const {
  if (!path || !*path) return FALSE;
  std::vector<BYTE> bytes;
  ToBytes(bytes);
  return svy::WriteWholeFile(svy::ToOsPath(path), std::string_view((const char*)bytes.data(), bytes.size()))
             ? TRUE
             : FALSE;
}

BOOL DemAttr::Load(LPCSTR path, int mode) {
  (void)mode;
  if (!path || !*path) return FALSE;
  std::string bytes;
  if (!svy::ReadWholeFile(svy::ToOsPath(path), bytes)) return FALSE;
  return FromBytes((const BYTE*)bytes.data(), bytes.size());
}
