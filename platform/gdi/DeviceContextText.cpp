// Text on a device context: runs aligned at a reference point, rectangle text with line
// breaking, ellipses and & prefixes, state drawing, and the measuring calls. All text is code
// page 932; a double-byte character is always taken whole.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "gdi/CDC.h"
#include "gdi/DeviceContext.h"
#include "win32/Mbcs.h"

namespace svy::gdi {

namespace {

// Turns code page 932 bytes into runs handed to the backend, and turns measured widths back into
// logical units. Rectangle and state text first go through Prepare, which strips prefixes and
// records marks as byte offsets. DrawText then splits and wraps the result, and FitLine shortens
// each line before it is drawn. Output converges on TextRunAt and Underline, which work in backend
// pixels, while Measure supplies the widths, so spacing and alignment agree. Functions that walk
// text step by CharLen, which counts a lead byte with nothing after it as one byte. Font metrics
// are cached in device pixels and converted only on the way out to callers.
size_t CharLen(std::string_view s, size_t i) { return (_ismbblead((unsigned char)s[i]) && i + 1 < s.size()) ? 2 : 1; }

// One pass over the text: & prefixes taken out (their characters marked), tabs expanded, and
// line ends dropped from single-line text.
std::string Prepare(std::string_view in, bool prefixes, bool expandTabs, int tabChars, bool singleLine,
                    std::vector<size_t>& marks) {
  std::string out;
  out.reserve(in.size());
  int column = 0;
  for (size_t i = 0; i < in.size();) {
    size_t n = CharLen(in, i);
    char c = in[i];
    if (n == 1 && prefixes && c == '&') {
      // A doubled && yields one literal & and no mark, so "a&&b" becomes "a&b".
      if (i + 1 < in.size() && in[i + 1] == '&') {
        out += '&';
        ++column;
        i += 2;
        continue;
      }
      // The mark is the offset in the output where the next character will land: "a&b" becomes
      // "ab" with mark 1. An & at the very end is dropped without a mark.
      if (i + 1 < in.size()) marks.push_back(out.size());
      ++i;
      continue;
    }
    if (n == 1 && (c == '\r' || c == '\n')) {
      // Line ends survive in multi-line text because DrawText splits on them later. The column
      // restarts in both cases.
      if (!singleLine) out += c;
      column = 0;
      ++i;
      continue;
    }
    if (n == 1 && c == '\t' && expandTabs) {
      // Pads to the next multiple of tabChars and so adds at least one space: at column 3 with 8
      // per stop it adds 5, at column 8 it adds 8. Double-byte characters count as two columns.
      int spaces = tabChars - column % tabChars;
      out.append((size_t)spaces, ' ');
      column += spaces;
      ++i;
      continue;
    }
    out.append(in.substr(i, n));
    column += (int)n;
    i += n;
  }
  return out;
}

}  // namespace

// Returns a reference to the cached device-pixel metrics. A caller that wants to alter or convert
// them must work on a copy.
const TEXTMETRICA& DeviceContext::DevMetrics() {
  const RealFont& f = Font();
  if (!m_tmValid) {
    m_backend->Metrics(f, &m_tm);
    m_tmValid = true;
  }
  return m_tm;
}

int DeviceContext::LenToLogX(int dev) const {
  if (m_plainMap) return dev;
  // Only the ratio's magnitude counts, so a mirrored axis still gives a positive length. With a
  // window extent of 1000 over a viewport extent of 500, 10 pixels become 20 units.
  return (int)std::lround(dev * std::fabs((double)m_s.xf.windowExt.cx / m_s.xf.viewportExt.cx));
}

int DeviceContext::LenToLogY(int dev) const {
  if (m_plainMap) return dev;
  return (int)std::lround(dev * std::fabs((double)m_s.xf.windowExt.cy / m_s.xf.viewportExt.cy));
}

// The ends are running widths, one per character, so the spacing accumulates. With a spacing of 2,
// ends of 8, 16, 24 become 10, 20, 30 and the total grows from 24 to 30. A caller that needs the
// ends must set wantEnds itself, since it is forced on here only when there is spacing.
void DeviceContext::Measure(std::string_view text, TextExtent* out) {
  int extra = ScaleX(m_s.charExtra);
  if (extra != 0) out->wantEnds = true;  // the spacing is added per character
  m_backend->Measure(Font(), text, out);
  if (extra != 0) {
    for (size_t i = 0; i < out->ends.size(); ++i) out->ends[i] += extra * (int)(i + 1);
    out->size.cx += extra * (int)out->ends.size();
  }
}

int DeviceContext::TextWidth(std::string_view text) {
  if (text.empty()) return 0;
  TextExtent e;
  Measure(text, &e);
  return e.size.cx;
}

// Draws one run and returns its size in device pixels. Both ref and backRect must already be
// backend pixels, and the text is drawn as given, with no handling of prefixes or line breaks.
SIZE DeviceContext::TextRunAt(POINT ref, UINT align, UINT options, const RECT* backRect, std::string_view text,
                              const INT* dx, COLORREF color) {
  const RealFont& f = Font();
  const TEXTMETRICA& tm = DevMetrics();
  std::vector<int> advances;
  int width = 0;
  if (dx) {
    // one advance per byte in this interface: a double-byte character takes both of its own
    for (size_t i = 0; i < text.size();) {
      size_t n = CharLen(text, i);
      int a = ScaleX(dx[i]) + (n == 2 ? ScaleX(dx[i + 1]) : 0);
      // The list handed to the backend has one entry per character, not per byte. Byte advances of
      // 8, 5, 5 for a single-byte and then a double-byte character become 8, 10.
      advances.push_back(a);
      width += a;
      i += n;
    }
  } else {
    width = TextWidth(text);
  }
  TextRun run;
  run.ref = ref;
  // TA_CENTER contains the TA_RIGHT bit, and TA_BASELINE the TA_BOTTOM bit, so the whole field is
  // masked and compared. Testing single bits would mistake centred text for right-aligned.
  switch (align & TA_CENTER) {
    case TA_CENTER: run.cellDx = -width / 2; break;
    case TA_RIGHT: run.cellDx = -width; break;
    default: run.cellDx = 0; break;
  }
  switch (align & TA_BASELINE) {
    // Moving the cell up by the ascent puts the baseline on the reference point; moving it up by
    // the full height puts the bottom edge there.
    case TA_BASELINE: run.cellDy = -tm.tmAscent; break;
    case TA_BOTTOM: run.cellDy = -tm.tmHeight; break;
    default: run.cellDy = 0; break;
  }
  run.angle10 = f.lf.lfEscapement;
  run.ascent = tm.tmAscent;
  run.extent = SIZE{width, tm.tmHeight};
  run.text = text;
  // This points into the local vector and is valid only until this function returns.
  run.dx = advances.empty() ? nullptr : advances.data();
  // Explicit advances replace the character spacing. Their sum above leaves it out too, so the
  // drawn run and the returned width agree.
  run.charExtra = dx ? 0 : ScaleX(m_s.charExtra);
  run.opaqueCell = m_s.bkMode == OPAQUE;
  if (backRect && (options & ETO_OPAQUE)) {
    run.opaque = true;
    run.opaqueRect = *backRect;
  }
  if (backRect && (options & ETO_CLIPPED)) {
    run.clipped = true;
    run.clipRect = *backRect;
  }
  m_backend->Text(run, f, color, MakeGc());
  return SIZE{width, tm.tmHeight};
}

BOOL DeviceContext::TextOut(int x, int y, const char* s, int len) {
  // The outermost Call sets the name, so the one inside ExtTextOut leaves "TextOut" in place.
  Call c(this, "TextOut");
  return ExtTextOut(x, y, 0, nullptr, s, len, nullptr);
}

BOOL DeviceContext::ExtTextOut(int x, int y, UINT options, const RECT* rc, const char* s, int len, const INT* dx) {
  if (len < 0 || (!s && len > 0)) return FALSE;
  Call c(this, "ExtTextOut");
  // With TA_UPDATECP the x and y arguments are ignored and the text starts at the current
  // position.
  bool update = m_s.textAlign & TA_UPDATECP;
  POINT ref = update ? ToBack(m_s.cp.x, m_s.cp.y) : ToBack(x, y);
  RECT br{};
  if (rc) br = ToBackRect(*rc, true);
  SIZE e = TextRunAt(ref, m_s.textAlign, options, rc ? &br : nullptr, std::string_view(s ? s : "", (size_t)len), dx,
                     m_s.textColor);
  // The position moves by the logical width so that the next run continues from this one. From x =
  // 100, a width of 40 gives 140 for left-aligned text and 60 for right-aligned text; centred text
  // leaves it alone.
  if (update) {
    int w = LenToLogX(e.cx);
    switch (m_s.textAlign & TA_CENTER) {
      case TA_CENTER: break;
      case TA_RIGHT: m_s.cp.x -= w; break;
      default: m_s.cp.x += w; break;
    }
  }
  return TRUE;
}

// The start is found by measuring the text before the marked character, so it includes character
// spacing. The bar is one pixel high, at row y.
void DeviceContext::Underline(int x, int y, std::string_view before, std::string_view ch, COLORREF color) {
  int x0 = x + TextWidth(before);
  int x1 = x0 + TextWidth(ch);
  BrushObj b;
  b.style = BS_SOLID;
  b.color = color;
  FillBack(Region::FromRect(x0, y, x1, y + 1), b, PATCOPY);
}

// Returns the line unchanged when no ellipsis flag is set or it already fits. The result can still
// be wider than maxWidth when not even the dots fit.
std::string DeviceContext::FitLine(const std::string& line, int maxWidth, UINT format) {
  if (!(format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS))) return line;
  if (TextWidth(line) <= maxWidth) return line;
  static const std::string dots = "...";
  std::string head = line, tail;
  if (format & DT_PATH_ELLIPSIS) {
    // keep the last part of a path and shorten what comes before it
    size_t cut = std::string::npos;
    // Stepping by whole characters matters here: the second byte of a double-byte character can
    // equal a backslash and must not count as a separator.
    for (size_t i = 0; i < line.size(); i += CharLen(line, i))
      if (CharLen(line, i) == 1 && (line[i] == '\\' || line[i] == '/')) cut = i;
    // A separator at offset 0 leaves nothing in front to shorten, so the line is then cut at its
    // end like ordinary text.
    if (cut != std::string::npos && cut > 0) {
      head = line.substr(0, cut);
      tail = line.substr(cut);
    }
  }
  // The dots and the kept tail are reserved first, and the head gets what is left. With character
  // ends of 10, 20, 30, a reserve of 30 and a limit of 55, two characters stay, since 20 + 30 fits
  // and 30 + 30 does not.
  int tailW = TextWidth(dots + tail);
  TextExtent e;
  e.wantEnds = true;
  Measure(head, &e);
  size_t bytes = 0, pos = 0;
  for (size_t k = 0; k < e.ends.size(); ++k) {
    pos += CharLen(head, pos);
    if (e.ends[k] + tailW > maxWidth) break;
    bytes = pos;
  }
  std::string out = head.substr(0, bytes) + dots + tail;
  // When the last path part is too wide even with the whole head gone, its end is cut as well. The
  // recursion stops there, because DT_END_ELLIPSIS alone never produces a tail.
  if (!tail.empty() && bytes == 0 && TextWidth(out) > maxWidth) return FitLine(out, maxWidth, DT_END_ELLIPSIS);
  return out;
}

int DeviceContext::DrawText(const char* s, int len, RECT* rc, UINT format) {
  if (!rc || !s) return 0;
  if (len < 0) len = (int)strlen(s);
  Call c(this, "DrawText");
  int tabChars = 8;
  if (format & DT_TABSTOP) {
    tabChars = (int)((format >> 8) & 0xFF);
    if (tabChars == 0) tabChars = 8;
    // These bits held the tab width, but they are also the positions of other flags. A width of 4
    // is 0x0400, which would read as DT_CALCRECT, so they must be cleared before any such flag is
    // tested.
    format &= ~0xFF00u;
  }
  bool single = format & DT_SINGLELINE;
  const TEXTMETRICA tm = DevMetrics();
  int lineH = tm.tmHeight + ((format & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
  RECT box = ToBackRect(*rc, true);
  int boxW = box.right - box.left, boxH = box.bottom - box.top;
  std::vector<size_t> marks;
  std::string text = Prepare(std::string_view(s, (size_t)len), !(format & DT_NOPREFIX), format & DT_EXPANDTABS,
                             tabChars, single, marks);

  struct Line {
    size_t begin, end;
  };
  std::vector<Line> lines;
  if (single) {
    lines.push_back(Line{0, text.size()});
  } else {
    size_t start = 0;
    for (size_t i = 0; i < text.size();) {
      size_t n = CharLen(text, i);
      if (n == 1 && (text[i] == '\r' || text[i] == '\n')) {
        lines.push_back(Line{start, i});
        // A CR LF pair is one break; a lone CR or LF is one too.
        i += (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
        start = i;
        continue;
      }
      i += n;
    }
    // The rest is added even when empty, so there is at least one line to lay out.
    lines.push_back(Line{start, text.size()});
  }

  if ((format & DT_WORDBREAK) && !single) {
    // break where a space ends a word or beside a double-byte character; a word longer than the
    // line stays whole unless the text is an edit control's
    std::vector<Line> wrapped;
    bool dbcsBreak = !(format & DT_NOFULLWIDTHCHARBREAK);
    for (const Line& ln : lines) {
      std::string_view sv(text.data() + ln.begin, ln.end - ln.begin);
      if (sv.empty()) {
        wrapped.push_back(ln);
        continue;
      }
      std::vector<size_t> offs;
      for (size_t i = 0; i < sv.size(); i += CharLen(sv, i)) offs.push_back(i);
      // The closing offset lets offs[k + 1] - offs[k] give the byte length of the last character
      // too. From here on ci, lineStart and lastBreak count characters, matching e.ends, and offs
      // turns them back into bytes.
      offs.push_back(sv.size());
      TextExtent e;
      e.wantEnds = true;
      Measure(sv, &e);
      size_t n = offs.size() - 1;
      size_t lineStart = 0;
      long lastBreak = -1;  // a break is allowed after this character
      size_t ci = 0;
      while (ci < n) {
        int startX = lineStart > 0 ? e.ends[lineStart - 1] : 0;
        int x = e.ends[ci] - startX;
        bool isSpace = offs[ci + 1] - offs[ci] == 1 && sv[offs[ci]] == ' ';
        // A space never forces a break; it may hang past the edge and is trimmed. Requiring ci >
        // lineStart keeps at least one character on each line, so a box narrower than a character
        // cannot stall the loop.
        if (x > boxW && ci > lineStart && !isSpace) {
          size_t cutAfter = 0;  // characters [lineStart, cutAfter) make the line
          if (lastBreak >= (long)lineStart) cutAfter = (size_t)lastBreak + 1;
          else if (format & DT_EDITCONTROL) cutAfter = ci;
          // For "ab cd" with ends 10 to 50 and a width of 35, the "c" reaches 40. The last break
          // is after the space, so the line becomes "ab" and the next one starts at "c", measured
          // from 30. Without a permitted break cutAfter stays 0 and the word runs on.
          if (cutAfter > lineStart) {
            size_t trimmed = offs[cutAfter];
            while (trimmed > offs[lineStart] && sv[trimmed - 1] == ' ') --trimmed;
            wrapped.push_back(Line{ln.begin + offs[lineStart], ln.begin + trimmed});
            size_t next = cutAfter;
            while (next < n && offs[next + 1] - offs[next] == 1 && sv[offs[next]] == ' ') ++next;
            // The spaces at the break belong to neither line. The scan resumes at the new start,
            // and the old break must be forgotten because it lies before it.
            lineStart = next;
            lastBreak = -1;
            ci = next;
            continue;
          }
        }
        bool dbcs = offs[ci + 1] - offs[ci] == 2;
        bool nextDbcs = ci + 1 < n && offs[ci + 2] - offs[ci + 1] == 2;
        if (isSpace || (dbcsBreak && (dbcs || nextDbcs))) lastBreak = (long)ci;
        ++ci;
      }
      // Nothing is added when the spaces skipped after the last break reached the end of the text,
      // which avoids a blank line.
      if (lineStart < n) {
        size_t trimmed = sv.size();
        while (trimmed > offs[lineStart] && sv[trimmed - 1] == ' ') --trimmed;
        wrapped.push_back(Line{ln.begin + offs[lineStart], ln.begin + trimmed});
      }
    }
    lines.swap(wrapped);
  }

  int maxW = 0;
  int total = (int)lines.size() * lineH;
  int firstY = box.top;
  if (single) {
    // Vertical placement applies to single-line text only. A 16 pixel line in a 40 pixel box
    // starts 12 pixels down.
    if (format & DT_VCENTER) firstY = box.top + (boxH - lineH) / 2;
    else if (format & DT_BOTTOM) firstY = box.bottom - lineH;
  }
  bool calc = format & DT_CALCRECT;
  for (size_t li = 0; li < lines.size(); ++li) {
    std::string line = text.substr(lines[li].begin, lines[li].end - lines[li].begin);
    // Shortening also happens under DT_CALCRECT, so the reported width is that of the line as it
    // would be drawn.
    line = FitLine(line, boxW, format);
    int w = TextWidth(line);
    maxW = std::max(maxW, w);
    if (calc) continue;
    int x = box.left;
    if (format & DT_CENTER) x = box.left + (boxW - w) / 2;
    else if (format & DT_RIGHT) x = box.right - w;
    int y = firstY + (int)li * lineH;
    if (!(format & DT_PREFIXONLY))
      TextRunAt(POINT{x, y}, TA_LEFT | TA_TOP, (format & DT_NOCLIP) ? 0 : ETO_CLIPPED, &box, line, nullptr,
                m_s.textColor);
    if (!(format & DT_HIDEPREFIX)) {
      for (size_t m : marks) {
        // Marks are offsets into the whole prepared text, so each is matched to its line and made
        // relative to it. FitLine may have changed the line; the underline is drawn only if all
        // bytes before the mark are still the same, as its position is measured from them.
        if (m < lines[li].begin || m >= lines[li].end) continue;
        size_t at = m - lines[li].begin;
        if (at >= line.size() || line.compare(0, at, text, lines[li].begin, at) != 0) continue;
        Underline(x, y + tm.tmAscent + 1, std::string_view(line).substr(0, at),
                  std::string_view(line).substr(at, CharLen(line, at)), m_s.textColor);
      }
    }
  }
  if (calc) {
    // the rectangle the text needs, from the given top-left corner
    if (!(format & (DT_WORDBREAK)) || single || maxW > 0) rc->right = rc->left + LenToLogX(maxW);
    int h = LenToLogY(total);
    // When exactly one of the two vertical extents is negative, logical y grows upwards and the
    // bottom lies below the top numerically: top -10 and height 40 give bottom -50. The returned
    // height stays positive.
    bool flipY = (m_s.xf.viewportExt.cy < 0) != (m_s.xf.windowExt.cy < 0);
    rc->bottom = rc->top + (flipY ? -h : h);
    return h;
  }
  // The result runs from the top of the box to the bottom of the text, so the offset counts: 12 +
  // 16 = 28 for a 16 pixel line centred in 40.
  if (single && (format & (DT_VCENTER | DT_BOTTOM))) return LenToLogY(firstY - box.top + lineH);
  return LenToLogY(total);
}

BOOL DeviceContext::DrawState(HBRUSH hbr, DRAWSTATEPROC proc, LPARAM ldata, WPARAM wdata, int x, int y, int cx, int cy,
                              UINT flags) {
  Call c(this, "DrawState");
  UINT type = flags & 0x000F;
  switch (type) {
    case DST_TEXT:
    case DST_PREFIXTEXT: {
      const char* s = reinterpret_cast<const char*>(ldata);
      if (!s) return FALSE;
      // A length of 0 means the text is null-terminated.
      size_t n = wdata ? (size_t)wdata : strlen(s);
      std::vector<size_t> marks;
      std::string text = Prepare(std::string_view(s, n), type == DST_PREFIXTEXT, false, 8, true, marks);
      const TEXTMETRICA tm = DevMetrics();
      int w = TextWidth(text);
      if (cx == 0) cx = LenToLogX(w);
      if (cy == 0) cy = LenToLogY(tm.tmHeight);
      RECT box = ToBackRect(RECT{x, y, x + cx, y + cy}, true);
      POINT ref{box.left, box.top};
      if (flags & DSS_RIGHT) ref.x = box.right - w;
      int mode = m_s.bkMode;
      // TextRunAt reads the mode from the state, so it is switched there and must be put back
      // before returning.
      m_s.bkMode = TRANSPARENT;  // the state image has no background of its own
      auto draw = [&](POINT at, COLORREF color) {
        // The clip box moves with the text. Otherwise the highlight copy, drawn one pixel right
        // and down, would lose its last column and row.
        RECT b = box;
        b.left += at.x - ref.x;
        b.right += at.x - ref.x;
        b.top += at.y - ref.y;
        b.bottom += at.y - ref.y;
        if (!(flags & DSS_PREFIXONLY)) TextRunAt(at, TA_LEFT | TA_TOP, ETO_CLIPPED, &b, text, nullptr, color);
        if (!(flags & DSS_HIDEPREFIX))
          for (size_t m : marks)
            if (m < text.size())
              Underline(at.x, at.y + tm.tmAscent + 1, std::string_view(text).substr(0, m),
                        std::string_view(text).substr(m, CharLen(text, m)), color);
      };
      if (flags & DSS_DISABLED) {
        // The order makes the embossed look: the shadow copy must be drawn second so that it
        // covers the highlight except along the lower right edges.
        draw(POINT{ref.x + 1, ref.y + 1}, ::GetSysColor(COLOR_3DHILIGHT));
        draw(ref, ::GetSysColor(COLOR_3DSHADOW));
      } else if (flags & DSS_MONO) {
        auto brush = gdi::Find<BrushObj>(hbr);
        draw(ref, brush ? brush->color : m_s.textColor);
      } else {
        draw(ref, m_s.textColor);
      }
      m_s.bkMode = mode;
      return TRUE;
    }
    case DST_BITMAP: return DrawStateBitmap(hbr, reinterpret_cast<HBITMAP>(ldata), x, y, cx, cy, flags);
    case DST_COMPLEX: {
      if (!proc) return FALSE;
      // the callback draws its image from (0, 0), clipped to the image
      int saved = SaveDC();
      // The clip is set while x and y still have the caller's meaning, before the window origin
      // moves.
      IntersectClipRect(x, y, x + cx, y + cy);
      POINT wo = GetWindowOrg();
      // Lowering the window origin by x and y makes logical (0, 0) land where (x, y) did: with an
      // origin of 0 and x = 30 it becomes -30, so 0 maps to pixel 30. RestoreDC undoes this
      // together with the clip and the state changes left by the callback.
      SetWindowOrg(wo.x - x, wo.y - y);
      BOOL ok = proc(Handle(), ldata, wdata, cx, cy);
      RestoreDC(saved);
      return ok;
    }
    default: return FALSE;  // icons are drawn by the icon functions
  }
}

BOOL DeviceContext::DrawStateBitmap(HBRUSH hbr, HBITMAP hbm, int x, int y, int cx, int cy, UINT flags) {
  auto bmp = gdi::Find<BitmapObj>(hbm);
  if (!bmp || !bmp->canvas) return FALSE;
  Canvas& src = *bmp->canvas;
  if (cx == 0) cx = LenToLogX(src.Width());
  if (cy == 0) cy = LenToLogY(src.Height());
  POINT d = ToBack(x, y);
  BltArgs b;
  // The right and bottom members carry width and height here, not edges. The source rectangle
  // takes the same size, so the image is copied pixel for pixel and not stretched.
  b.dst = RECT{d.x, d.y, ScaleX(cx), ScaleY(cy)};
  b.srcRect = RECT{0, 0, b.dst.right, b.dst.bottom};
  b.srcMonoFg = m_s.textColor;
  b.srcMonoBg = m_s.bkColor;
  if (!(flags & (DSS_DISABLED | DSS_MONO))) {
    b.src = &src;
    b.rop = SRCCOPY;
    m_backend->Blt(b, m_s.brush.get(), MakeGc());
    return TRUE;
  }
  // the image as a mask: its dark pixels are ink, drawn in one colour (embossed when disabled)
  std::shared_ptr<Canvas> mask = Canvas::Create(src.Width(), src.Height(), 1);
  if (!mask) return FALSE;
  src.Flush();
  for (int yy = 0; yy < src.Height(); ++yy) {
    const uint32_t* in = src.Row(yy);
    uint32_t* out = mask->Row(yy);
    // Each pixel is reduced to one of the mask's two colours. The rows are accessed directly,
    // hence the Flush before reading the source and the MarkDirty after writing the mask.
    for (int xx = 0; xx < src.Width(); ++xx) out[xx] = mask->Quantize(in[xx]);
  }
  mask->MarkDirty();
  b.src = mask.get();
  // The raster operation chooses between brush and destination bit by bit, so the mask must come
  // out pure black or white. The text and background colours set earlier would blend the two.
  b.srcMonoFg = RGB(0, 0, 0);
  b.srcMonoBg = RGB(255, 255, 255);
  b.rop = 0x00B8074A;  // where the source is black the brush, elsewhere what is there
  BrushObj ink;
  ink.style = BS_SOLID;
  if (flags & DSS_DISABLED) {
    ink.color = ::GetSysColor(COLOR_3DHILIGHT);
    BltArgs up = b;
    // Only the position moves; the size is held separately in right and bottom. This highlight
    // copy goes first so that the shadow copy lands on top.
    up.dst.left += 1;
    up.dst.top += 1;
    m_backend->Blt(up, &ink, MakeGc());
    ink.color = ::GetSysColor(COLOR_3DSHADOW);
  } else {
    auto brush = gdi::Find<BrushObj>(hbr);
    ink.color = brush ? brush->color : m_s.textColor;
  }
  m_backend->Blt(b, &ink, MakeGc());
  return TRUE;
}

SIZE DeviceContext::GetTextExtent(const char* s, int len) {
  // A null string or a length of zero or less has no width but still reports the font height. A
  // negative length does not mean null-terminated here, unlike in DrawText.
  if (!s || len <= 0) return SIZE{0, LenToLogY(DevMetrics().tmHeight)};
  TextExtent e;
  Measure(std::string_view(s, (size_t)len), &e);
  return SIZE{LenToLogX(e.size.cx), LenToLogY(DevMetrics().tmHeight)};
}

BOOL DeviceContext::GetTextExtentEx(const char* s, int len, int maxExtent, int* fit, int* dx, SIZE* size) {
  if (len < 0 || (!s && len > 0)) return FALSE;
  std::string_view sv(s ? s : "", (size_t)len);
  TextExtent e;
  e.wantEnds = true;
  Measure(sv, &e);
  int fitted = 0;
  size_t pos = 0;
  for (size_t k = 0; k < e.ends.size(); ++k) {
    size_t n = CharLen(sv, pos);
    int end = LenToLogX(e.ends[k]);
    // one entry per byte: both bytes of a double-byte character end where it ends
    if (dx)
      for (size_t b = 0; b < n; ++b) dx[pos + b] = end;
    // A negative maxExtent means no limit. The fit counts bytes: logical ends of 8, 24, 32 with a
    // double-byte second character fill dx with 8, 24, 24, 32, and a limit of 25 gives a fit of 3.
    // The early exit is taken only without dx, which has to be filled for the whole text; the size
    // also covers all of it.
    if (maxExtent < 0 || end <= maxExtent) fitted = (int)(pos + n);
    else if (!dx) break;
    pos += n;
  }
  if (fit) *fit = fitted;
  if (size) *size = SIZE{LenToLogX(e.size.cx), LenToLogY(DevMetrics().tmHeight)};
  return TRUE;
}

BOOL DeviceContext::GetTextMetrics(TEXTMETRICA* tm) {
  if (!tm) return FALSE;
  *tm = DevMetrics();
  if (!m_plainMap) {
    tm->tmHeight = LenToLogY(tm->tmHeight);
    tm->tmAscent = LenToLogY(tm->tmAscent);
    tm->tmDescent = LenToLogY(tm->tmDescent);
    tm->tmInternalLeading = LenToLogY(tm->tmInternalLeading);
    tm->tmExternalLeading = LenToLogY(tm->tmExternalLeading);
    tm->tmAveCharWidth = LenToLogX(tm->tmAveCharWidth);
    tm->tmMaxCharWidth = LenToLogX(tm->tmMaxCharWidth);
  }
  return TRUE;
}

int DeviceContext::GetTextFace(int cb, char* face) const {
  const char* f = m_s.font->lf.lfFaceName;
  // The search is bounded because a name may fill the whole array without a terminator.
  int n = (int)strnlen(f, LF_FACESIZE);
  // Without a buffer the result is the size needed, including the terminator; with one it is the
  // number of bytes copied, without it.
  if (!face) return n + 1;
  if (cb <= 0) return 0;
  int copy = std::min(n, cb - 1);
  // never cut a double-byte character in two
  int i = 0;
  while (i < copy) {
    int k = _ismbblead((unsigned char)f[i]) ? 2 : 1;
    // With a name of two double-byte characters and a buffer of 4, three bytes are available, so
    // only the first character is copied and 2 is returned.
    if (i + k > copy) break;
    i += k;
  }
  memcpy(face, f, (size_t)i);
  face[i] = '\0';
  return i;
}

// Fills last - first + 1 entries, so widths must have room for that many. Each character is
// measured alone and includes the character spacing.
BOOL DeviceContext::GetCharWidth(UINT first, UINT last, int* widths) {
  if (!widths || last < first || last - first > 0xFFFF) return FALSE;
  for (UINT c = first; c <= last; ++c) {
    char buf[2];
    int n;
    // Codes above 0xFF are double-byte characters with the lead byte in the high half, so 0x82A0
    // is measured as the bytes 0x82, 0xA0.
    if (c > 0xFF) {
      buf[0] = (char)(c >> 8);
      buf[1] = (char)(c & 0xFF);
      n = 2;
    } else {
      buf[0] = (char)c;
      n = 1;
    }
    widths[c - first] = LenToLogX(TextWidth(std::string_view(buf, (size_t)n)));
  }
  return TRUE;
}

}  // namespace svy::gdi
