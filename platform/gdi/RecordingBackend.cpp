/*
 * Turns drawing calls into records instead of pixels, so that what was drawn can be examined
 * afterwards in call order. Start copies the graphics state into a Record, the drawing method adds
 * its own geometry, text or source, and the result is appended to the recording. Text is measured
 * by simple arithmetic on the LOGFONT, so sizes do not depend on installed fonts.
 */
#include "gdi/RecordingBackend.h"

#include <algorithm>
#include <cstdio>

#include "win32/Mbcs.h"

namespace svy::gdi {

const char* OpName(Op op) {
  switch (op) {
    case Op::Polyline: return "Polyline";
    case Op::PolyPolyline: return "PolyPolyline";
    case Op::Polygon: return "Polygon";
    case Op::PolyPolygon: return "PolyPolygon";
    case Op::Rectangle: return "Rectangle";
    case Op::RoundRect: return "RoundRect";
    case Op::Ellipse: return "Ellipse";
    case Op::Arc: return "Arc";
    case Op::Pie: return "Pie";
    case Op::Chord: return "Chord";
    case Op::Fill: return "Fill";
    case Op::Text: return "Text";
    case Op::SetPixel: return "SetPixel";
    case Op::Blt: return "Blt";
    case Op::StartPage: return "StartPage";
    case Op::EndPage: return "EndPage";
  }
  return "?";
}

// The record keeps the CP932 bytes as drawn; they are converted only when read.
std::string Record::Text() const { return svy::Cp932ToUtf8(text); }

// Gives one line per record, with at most eight points and then an ellipsis. Colours print as raw
// COLORREF values, blue first, so RGB(255, 0, 0) appears as 0000FF.
std::string Record::Describe() const {
  char buf[256];
  std::string s = call + ":" + OpName(op);
  for (size_t i = 0; i < pts.size() && i < 8; ++i) {
    snprintf(buf, sizeof buf, " (%d,%d)", (int)pts[i].x, (int)pts[i].y);
    s += buf;
  }
  if (pts.size() > 8) s += " …";
  // This range test relies on the order in which Op declares its values: the shapes defined by a
  // box must lie between Rectangle and Chord.
  if (op >= Op::Rectangle && op <= Op::Chord) {
    snprintf(buf, sizeof buf, " [%d,%d,%d,%d]", (int)box.left, (int)box.top, (int)box.right, (int)box.bottom);
    s += buf;
  }
  if (op == Op::Text) s += " \"" + Text() + "\"";
  snprintf(buf, sizeof buf, " pen=%u/%d/%06X brush=%u/%06X rop2=%d", pen.lopnStyle & PS_STYLE_MASK, penWidth,
           (unsigned)pen.lopnColor, brush.lbStyle, (unsigned)brush.lbColor, rop2);
  s += buf;
  return s;
}

std::vector<std::string> Recording::Calls() const {
  std::vector<std::string> out;
  out.reserve(m_records.size());
  for (const Record& r : m_records) out.push_back(r.call + ":" + OpName(r.op));
  return out;
}

// The match is exact and the records are copies in drawing order; a call that was not made gives
// an empty vector.
std::vector<Record> Recording::OfCall(const std::string& call) const {
  std::vector<Record> out;
  for (const Record& r : m_records)
    if (r.call == call) out.push_back(r);
  return out;
}

// Pen, brush, clip and transform are copied by value, because the record must still show them
// after the caller changes or deletes its objects. A null pointer in gc leaves that part of the
// record at its default.
Record RecordingBackend::Start(Op op, const Gc& gc) const {
  Record r;
  r.call = gc.call ? gc.call : "";
  r.op = op;
  if (gc.pen) {
    r.pen.lopnStyle = gc.pen->style;
    r.pen.lopnWidth = POINT{gc.pen->width, 0};
    r.pen.lopnColor = gc.pen->color;
  }
  r.penWidth = gc.penWidth;
  if (gc.brush) {
    r.brush.lbStyle = gc.brush->style;
    r.brush.lbColor = gc.brush->color;
    r.brush.lbHatch = gc.brush->hatch;
  }
  r.rop2 = gc.rop2;
  r.textColor = gc.textColor;
  r.bkColor = gc.bkColor;
  r.bkMode = gc.bkMode;
  r.polyFillMode = gc.polyFillMode;
  r.textAlign = gc.textAlign;
  r.arcDirection = gc.arcDirection;
  if (gc.clip) {
    // Set even when the region has no rectangles, which tells drawing that was clipped away
    // entirely from drawing with no clip.
    r.clipped = true;
    r.clip = gc.clip->Rects();
  }
  if (gc.xform) r.xform = *gc.xform;
  return r;
}

void RecordingBackend::Draw(const Shape& s, const Gc& gc) {
  Record r = Start(s.op, gc);
  r.pts.assign(s.pts, s.pts + s.npts);
  if (s.counts) r.counts.assign(s.counts, s.counts + s.npolys);
  r.box = s.box;
  r.r1 = s.r1;
  r.r2 = s.r2;
  r.corner = s.corner;
  m_rec->Add(std::move(r));
}

void RecordingBackend::Fill(const Region& rgn, const BrushObj& brush, DWORD rop3, const Gc& gc) {
  Record r = Start(Op::Fill, gc);
  // A fill uses no pen, so the one Start copied is cleared, and the brush passed in replaces the
  // one from gc. Describe then prints pen=0/0/000000.
  r.pen = LOGPEN{};
  r.penWidth = 0;
  r.brush.lbStyle = brush.style;
  r.brush.lbColor = brush.color;
  r.brush.lbHatch = brush.hatch;
  r.rop3 = rop3;
  r.rects = rgn.Rects();
  r.box = rgn.Box();
  m_rec->Add(std::move(r));
}

void RecordingBackend::Text(const TextRun& run, const RealFont& font, COLORREF color, const Gc& gc) {
  Record r = Start(Op::Text, gc);
  r.font = font.lf;
  r.text = std::string(run.text);
  r.pts.push_back(run.ref);
  // The cell is the reference point moved by the run's offset: ref (100,50), offset (-20,0) and
  // extent 40x16 give 80,50,120,66. The angle is stored separately and does not turn this
  // rectangle.
  r.cell = RECT{run.ref.x + run.cellDx, run.ref.y + run.cellDy, run.ref.x + run.cellDx + run.extent.cx,
                run.ref.y + run.cellDy + run.extent.cy};
  r.angle10 = run.angle10;
  r.color = color;
  r.opaque = run.opaque;
  r.opaqueRect = run.opaqueRect;
  r.textClipped = run.clipped;
  r.textClip = run.clipRect;
  m_rec->Add(std::move(r));
}

void RecordingBackend::Blt(const BltArgs& b, const BrushObj* brush, const Gc& gc) {
  Record r = Start(Op::Blt, gc);
  // Without a brush argument the operation takes no pattern, so the brush Start copied from gc
  // would be misleading.
  if (!brush) r.brush = LOGBRUSH{};
  r.box = b.dst;
  r.srcRect = b.srcRect;
  r.srcDC = b.srcDC;
  r.rop3 = b.rop;
  m_rec->Add(std::move(r));
}

void RecordingBackend::SetPixel(int x, int y, COLORREF c, const Gc& gc) {
  Record r = Start(Op::SetPixel, gc);
  r.pts.push_back(POINT{x, y});
  r.color = c;
  m_rec->Add(std::move(r));
}

// There are no pixels to read back, so the answer is GDI's failure value.
COLORREF RecordingBackend::GetPixel(int, int) { return CLR_INVALID; }

bool RecordingBackend::StartPage() {
  // A page mark has no drawing state, so a default Gc carries only the call name; Calls lists it
  // as StartPage:StartPage.
  Gc gc;
  gc.call = "StartPage";
  m_rec->Add(Start(Op::StartPage, gc));
  return true;
}

bool RecordingBackend::EndPage() {
  Gc gc;
  gc.call = "EndPage";
  m_rec->Add(Start(Op::EndPage, gc));
  return true;
}

namespace {
// Negative and positive heights count alike, so -12 and 12 both give 12, and 0 falls back to 16.
int Em(const RealFont& f) {
  int h = f.lf.lfHeight < 0 ? -f.lf.lfHeight : f.lf.lfHeight;
  return h == 0 ? 16 : h;
}
// An explicit lfWidth wins; otherwise it is half the height, rounded down but at least 1, so a
// height of 13 gives 6.
int SingleWidth(const RealFont& f) {
  int w = f.lf.lfWidth < 0 ? -f.lf.lfWidth : f.lf.lfWidth;
  return w > 0 ? w : std::max(1, Em(f) / 2);
}
}  // namespace

void RecordingBackend::CellMetrics(const RealFont& font, TEXTMETRICA* tm) {
  *tm = TEXTMETRICA{};
  int em = Em(font);
  tm->tmHeight = em;
  // Seven eighths of the height, rounded to nearest: 16 gives 14 and 12 gives 11. The descent is
  // the remainder, so the two always add up to tmHeight.
  tm->tmAscent = (em * 7 + 4) / 8;
  tm->tmDescent = em - tm->tmAscent;
  tm->tmAveCharWidth = SingleWidth(font);
  tm->tmMaxCharWidth = SingleWidth(font) * 2;
  tm->tmWeight = font.lf.lfWeight == 0 ? FW_NORMAL : font.lf.lfWeight;
  tm->tmDigitizedAspectX = tm->tmDigitizedAspectY = 96;
  tm->tmFirstChar = 0x20;
  tm->tmLastChar = 0xFC;
  tm->tmDefaultChar = 0x81;
  tm->tmBreakChar = 0x20;
  tm->tmItalic = font.lf.lfItalic;
  tm->tmUnderlined = font.lf.lfUnderline;
  tm->tmStruckOut = font.lf.lfStrikeOut;
  // TMPF_FIXED_PITCH is left out because that bit, despite its name, marks a variable-pitch font.
  tm->tmPitchAndFamily = TMPF_TRUETYPE | TMPF_VECTOR | FF_MODERN;
  tm->tmCharSet = font.lf.lfCharSet;
}

void RecordingBackend::CellMeasure(const RealFont& font, std::string_view text, TextExtent* out) {
  int sw = SingleWidth(font);
  int x = 0;
  out->ends.clear();
  for (size_t i = 0; i < text.size();) {
    // A lead byte with nothing after it counts as a single-width character, so the loop never
    // steps past the end.
    bool dbcs = _ismbblead((unsigned char)text[i]) && i + 1 < text.size();
    x += dbcs ? 2 * sw : sw;
    i += dbcs ? 2 : 1;
    // One entry per character, not per byte: with a width of 8, a single-byte character followed
    // by a double-byte one gives 8 and 24. Empty text gives no entries and zero width, but still
    // the full height.
    out->ends.push_back(x);
  }
  out->size = SIZE{x, Em(font)};
}

void RecordingBackend::Metrics(const RealFont& font, TEXTMETRICA* tm) { CellMetrics(font, tm); }
void RecordingBackend::Measure(const RealFont& font, std::string_view text, TextExtent* out) {
  CellMeasure(font, text, out);
}

}  // namespace svy::gdi
