/*
 * Fills the attribute tables with default records, answers colour lookups and turns the whole set
 * into bytes and back. The stored form is a magic number, a version, seven 16-bit counts, the
 * attribute record and then the tables in the order of their counts, so ToBytes and FromBytes have
 * to change together. Save and Load only carry those bytes to and from a file.
 */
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

// ToBytes stores each table size in 16 bits, and a negative size would become huge in the cast to
// size_t, so both ends are held here.
int Clamp(int n) { return n < 0 ? 0 : (n > kMaxTable ? kMaxTable : n); }

// the sixteen basic colours, then a ramp of the colour cube
COLORREF DefaultColor(int i) {
  static const COLORREF basic[16] = {RGB(0, 0, 0),       RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(0, 0, 255),
                                     RGB(255, 255, 0),   RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255),
                                     RGB(128, 128, 128), RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(0, 0, 128),
                                     RGB(128, 128, 0),   RGB(128, 0, 128), RGB(0, 128, 128), RGB(192, 192, 192)};
  if (i < 16) return basic[i];
  int k = i - 16;
  // Red steps fastest, then green, then blue, each by 51. Entry 23 has k = 7 and gives RGB(51, 51,
  // 0); entry 231 has k = 215 and gives white, and from 232 on the ramp starts again at black.
  return RGB((k % 6) * 51, ((k / 6) % 6) * 51, ((k / 36) % 6) * 51);
}
}  // namespace

DemAttr::DemAttr(int nPenPat, int nPenWidth, int nColor, int nLayer, int nFont, int nPaint, int nOrder) {
  m_penPat.resize((size_t)Clamp(nPenPat));
  for (size_t i = 0; i < m_penPat.size(); i++) {
    m_penPat[i].bCode = (BYTE)i;
    if (i == 0) m_penPat[i].strName = SJIS("実線");
    else m_penPat[i].strName.Format(SJIS("線種%d"), (int)i);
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
    // best is -1 until a first record is taken. The strict comparison is what leaves the lowest
    // number in place among equals.
    if (best < 0 || d < best) {
      best = d;
      bestNo = (WORD)i;
    }
  }
  return bestNo;
}

namespace {
template <class T>
void PutTable(DemByteWriter& w, const std::vector<T>& table) {
  for (const T& rec : table) w.Field(rec);
}
template <class T>
void GetTable(DemByteReader& r, std::vector<T>& table, WORD n) {
  // Stops as soon as the reader fails. The record that was being read is still appended, so the
  // caller has to check Ok before using the table.
  for (WORD i = 0; i < n && r.Ok(); i++) {
    T rec;
    r.Field(rec);
    table.push_back(rec);
  }
}
}  // namespace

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
  w.Field(m_rec);
  PutTable(w, m_penPat);
  PutTable(w, m_penWidth);
  PutTable(w, m_color);
  PutTable(w, m_layer);
  PutTable(w, m_font);
  PutTable(w, m_paint);
  PutTable(w, m_order);
}

BOOL DemAttr::FromBytes(const BYTE* data, size_t size) {
  DemByteReader r(data, size);
  if (r.U32() != kAttrMagic || r.U16() != kAttrVersion) return FALSE;
  WORD n[7];
  for (WORD& k : n) k = r.U16();
  // every record takes at least two bytes: counts beyond what remains are damage
  size_t least = 0;
  // The test comes before any record is added, so a damaged count cannot make the tables grow. The
  // default sizes add up to 896 records and so need at least 1792 bytes.
  for (WORD k : n) least += 2 * (size_t)k;
  if (!r.Ok() || least > r.Left()) return FALSE;
  // GetTable appends, so the tables have to start empty. Reading into a second set leaves this one
  // unchanged on every failure.
  DemAttr a(0, 0, 0, 0, 0, 0, 0);
  r.Field(a.m_rec);
  GetTable(r, a.m_penPat, n[0]);
  GetTable(r, a.m_penWidth, n[1]);
  GetTable(r, a.m_color, n[2]);
  GetTable(r, a.m_layer, n[3]);
  GetTable(r, a.m_font, n[4]);
  GetTable(r, a.m_paint, n[5]);
  GetTable(r, a.m_order, n[6]);
  // Bytes left over after the last table are refused too.
  if (!r.Ok() || r.Left() != 0) return FALSE;
  *this = std::move(a);
  return TRUE;
}

BOOL DemAttr::Save(LPCSTR path) const {
  if (!path || !*path) return FALSE;
  std::vector<BYTE> bytes;
  ToBytes(bytes);
  return svy::WriteWholeFile(svy::ToOsPath(path), std::string_view((const char*)bytes.data(), bytes.size())) ? TRUE
                                                                                                             : FALSE;
}

BOOL DemAttr::Load(LPCSTR path, int mode) {
  (void)mode;
  if (!path || !*path) return FALSE;
  std::string bytes;
  if (!svy::ReadWholeFile(svy::ToOsPath(path), bytes)) return FALSE;
  return FromBytes((const BYTE*)bytes.data(), bytes.size());
}
