/*
 * Draws GDI calls into a canvas of pixels or onto a PDF page. Figures that ignore the destination
 * go to cairo as paths; on a canvas the others are rendered to masks and combined pixel by pixel,
 * and on paper the destination counts as white. Direct pixel writes are bracketed by Flush and
 * MarkDirty, because cairo draws on the same surface. Clip, solid source, stroke state, brush tile
 * and text layout are cached, so code that changes cairo behind them must reset them. A PDF is
 * written to a temporary file and takes its final name only in EndDoc.
 */
#include "gdi/CairoBackend.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <vector>

#include "gdi/FontMapper.h"
#include "gdi/RasterOps.h"
#include "win32/Mbcs.h"

namespace svy::gdi {

// A font made ready for pango. It owns desc and attrs; attrs stays null without underline or
// strikeout. xscale stretches text horizontally to honour lfWidth, and serial tells SetLayoutText
// which font the shared layout holds.
struct CairoBackend::FontEntry {
  PangoFontDescription* desc = nullptr;
  PangoAttrList* attrs = nullptr;
  double xscale = 1;
  uint64_t serial = 0;
  TEXTMETRICA tm{};
  ~FontEntry() {
    if (desc) pango_font_description_free(desc);
    if (attrs) pango_attr_list_unref(attrs);
  }
};

namespace {

constexpr double kPi = 3.14159265358979323846;
// cairo keeps coordinates in 24.8 fixed point; figures reaching beyond this are cut first.
constexpr double kFar = 1 << 20;

struct Pt {
  double x, y;
};

bool IsFar(double v) { return v < -kFar || v > kFar; }

void SetColor(cairo_t* cr, COLORREF c) {
  cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

// Liang–Barsky: the part of a segment inside the far box.
bool ClipSegment(Pt& a, Pt& b) {
  // The segment is a + t * d with t from 0 to 1, and each edge narrows that range. Negative p
  // means the line enters through the edge, so t0 rises; positive p means it leaves, so t1 falls;
  // zero means it runs parallel and only its side matters. From (0, 0) to (2^21, 0) the right edge
  // gives t1 = 0.5 and the segment ends at 2^20.
  double t0 = 0, t1 = 1, dx = b.x - a.x, dy = b.y - a.y;
  auto edge = [&](double p, double q) {
    if (p == 0) return q >= 0;
    double r = q / p;
    if (p < 0) {
      if (r > t1) return false;
      if (r > t0) t0 = r;
    } else {
      if (r < t0) return false;
      if (r < t1) t1 = r;
    }
    return true;
  };
  if (!edge(-dx, a.x + kFar) || !edge(dx, kFar - a.x) || !edge(-dy, a.y + kFar) || !edge(dy, kFar - a.y)) return false;
  Pt na{a.x + t0 * dx, a.y + t0 * dy}, nb{a.x + t1 * dx, a.y + t1 * dy};
  a = na;
  b = nb;
  return true;
}

// Sutherland–Hodgman against the far box; winding inside the box is kept.
std::vector<Pt> ClipPolygon(std::vector<Pt> poly) {
  // Each pass cuts the polygon against one side of the box and hands the result to the next. A
  // corner inside is kept, and a crossing adds a point on the side, so a polygon wholly outside
  // one side comes back empty.
  for (int side = 0; side < 4 && !poly.empty(); ++side) {
    auto inside = [&](const Pt& p) {
      switch (side) {
        case 0: return p.x >= -kFar;
        case 1: return p.x <= kFar;
        case 2: return p.y >= -kFar;
        default: return p.y <= kFar;
      }
    };
    // Called only for two points on different sides of the line, so the divisor is not zero.
    auto cut = [&](const Pt& a, const Pt& b) {
      double t;
      switch (side) {
        case 0: t = (-kFar - a.x) / (b.x - a.x); break;
        case 1: t = (kFar - a.x) / (b.x - a.x); break;
        case 2: t = (-kFar - a.y) / (b.y - a.y); break;
        default: t = (kFar - a.y) / (b.y - a.y); break;
      }
      return Pt{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
    };
    std::vector<Pt> out;
    for (size_t i = 0; i < poly.size(); ++i) {
      const Pt& cur = poly[i];
      const Pt& prev = poly[(i + poly.size() - 1) % poly.size()];
      bool ci = inside(cur), pi = inside(prev);
      if (ci) {
        if (!pi) out.push_back(cut(prev, cur));
        out.push_back(cur);
      } else if (pi) {
        out.push_back(cut(prev, cur));
      }
    }
    poly.swap(out);
  }
  return poly;
}

// Adds a polygon or a polyline to the path. Points within the far box go in unchanged. A closed
// figure is clipped as an area and stays closed, while an open one is clipped segment by segment,
// because closing it along the box would add lines that are not in the figure.
void AddPoints(cairo_t* cr, const std::vector<Pt>& p, bool close) {
  bool far = false;
  for (const Pt& q : p)
    if (IsFar(q.x) || IsFar(q.y)) {
      far = true;
      break;
    }
  if (p.empty()) return;
  if (!far) {
    cairo_move_to(cr, p[0].x, p[0].y);
    for (size_t i = 1; i < p.size(); ++i) cairo_line_to(cr, p[i].x, p[i].y);
    if (close) cairo_close_path(cr);
    return;
  }
  if (close) {
    std::vector<Pt> c = ClipPolygon(p);
    if (c.size() < 2) return;
    cairo_move_to(cr, c[0].x, c[0].y);
    for (size_t i = 1; i < c.size(); ++i) cairo_line_to(cr, c[i].x, c[i].y);
    cairo_close_path(cr);
    return;
  }
  bool open = false;
  for (size_t i = 0; i + 1 < p.size(); ++i) {
    Pt a = p[i], b = p[i + 1];
    bool whole = !IsFar(a.x) && !IsFar(a.y) && !IsFar(b.x) && !IsFar(b.y);
    if (!whole && !ClipSegment(a, b)) {
      open = false;
      continue;
    }
    // A segment joins the last one only when that one reached its own end point and this one is
    // uncut; otherwise it starts a new subpath. Joining keeps line joins and a running dash
    // pattern.
    if (!open || !whole) cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    open = whole || (b.x == p[i + 1].x && b.y == p[i + 1].y);
  }
}

void AddPoly(cairo_t* cr, const POINT* pts, int n, bool close, double off) {
  if (n <= 0) return;
  bool far = false;
  for (int i = 0; i < n; ++i)
    if (IsFar(pts[i].x) || IsFar(pts[i].y)) {
      far = true;
      break;
    }
  if (!far) {
    cairo_move_to(cr, pts[0].x + off, pts[0].y + off);
    // A single point becomes a zero-length line, which cairo draws as a dot when the cap is round.
    if (n == 1) cairo_line_to(cr, pts[0].x + off, pts[0].y + off);
    for (int i = 1; i < n; ++i) cairo_line_to(cr, pts[i].x + off, pts[i].y + off);
    if (close) cairo_close_path(cr);
    return;
  }
  std::vector<Pt> p(n);
  for (int i = 0; i < n; ++i) p[i] = Pt{pts[i].x + off, pts[i].y + off};
  AddPoints(cr, p, close);
}

// kind: 0 whole ellipse, 1 arc, 2 pie, 3 chord.
void AddEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, double a1, double a2, int kind, bool ccw) {
  if (rx <= 0 || ry <= 0) {
    if (rx <= 0 && ry <= 0) return;
    // a flat ellipse is its diameter
    cairo_move_to(cr, cx - rx, cy - ry);
    cairo_line_to(cr, cx + rx, cy + ry);
    return;
  }
  bool whole = kind == 0;
  bool far = IsFar(cx - rx) || IsFar(cx + rx) || IsFar(cy - ry) || IsFar(cy + ry);
  if (!far) {
    // A unit circle is drawn in a space scaled by rx and ry. The old matrix comes back before any
    // stroke, so the pen keeps an even width around the ellipse.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    if (whole) {
      cairo_new_sub_path(cr);
      cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
      cairo_close_path(cr);
    } else {
      if (kind == 2) cairo_move_to(cr, 0, 0);
      else cairo_new_sub_path(cr);
      // Angles grow clockwise on screen because y points down, so the counterclockwise direction
      // uses the negative arc.
      if (ccw) cairo_arc_negative(cr, 0, 0, 1, a1, a2);
      else cairo_arc(cr, 0, 0, 1, a1, a2);
      if (kind != 1) cairo_close_path(cr);
    }
    cairo_restore(cr);
    return;
  }
  // too large for cairo's coordinates: flatten to a polygon, a pixel's accuracy
  double sweep;
  if (whole) {
    a1 = 0;
    sweep = -2 * kPi;
  } else if (ccw) {
    // The angles come from atan2, so the plain difference may have the wrong sign; full turns are
    // added or taken until the sweep runs in the direction asked for. From 0 to pi/2
    // counterclockwise it becomes -3 pi/2.
    sweep = a2 - a1;
    while (sweep >= 0) sweep -= 2 * kPi;
  } else {
    sweep = a2 - a1;
    while (sweep <= 0) sweep += 2 * kPi;
  }
  double r = std::max(rx, ry);
  // A chord across an angle s strays r * (1 - cos(s / 2)) from the arc; the step sets this to half
  // a pixel. For r = 2^20 the step is about 0.00195, so a whole ellipse takes about 3217 segments.
  double step = 2 * std::acos(std::max(-1.0, 1 - 0.5 / r));
  int n = std::clamp((int)std::ceil(std::fabs(sweep) / std::max(step, 1e-6)), 8, 200000);
  std::vector<Pt> p;
  p.reserve(n + 2);
  if (kind == 2) p.push_back(Pt{cx, cy});
  for (int i = 0; i <= n; ++i) {
    double a = a1 + sweep * i / n;
    p.push_back(Pt{cx + rx * std::cos(a), cy + ry * std::sin(a)});
  }
  AddPoints(cr, p, kind != 1);
}

// Angle of a radial in the unit circle the ellipse is scaled from, as AddEllipse expects, so the
// offsets are divided by the radii first. On a 200 by 100 box a point 100 right and 50 below the
// centre gives pi/4, not the angle seen on screen. A point at the centre gives 0.
double RadialAngle(const POINT& r, double cx, double cy, double rx, double ry) {
  double dx = (r.x - cx) / (rx > 0 ? rx : 1), dy = (r.y - cy) / (ry > 0 ? ry : 1);
  if (dx == 0 && dy == 0) return 0;
  return std::atan2(dy, dx);
}

void AddRoundRect(cairo_t* cr, double l, double t, double r, double b, double ew, double eh) {
  // Each radius is half the corner ellipse and at most half the side: a corner 30 wide on a box 20
  // wide gives 10. With a radius of 0 the figure is a plain rectangle.
  double rx = std::min(std::fabs(ew) / 2, (r - l) / 2), ry = std::min(std::fabs(eh) / 2, (b - t) / 2);
  if (rx <= 0 || ry <= 0) {
    cairo_rectangle(cr, l, t, r - l, b - t);
    return;
  }
  auto corner = [&](double cx, double cy, double a1, double a2) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, a1, a2);
    cairo_restore(cr);
  };
  cairo_new_sub_path(cr);
  corner(r - rx, t + ry, -kPi / 2, 0);
  corner(r - rx, b - ry, 0, kPi / 2);
  corner(l + rx, b - ry, kPi / 2, kPi);
  corner(l + rx, t + ry, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

bool IsClosed(Op op) {
  return op == Op::Polygon || op == Op::PolyPolygon || op == Op::Rectangle || op == Op::RoundRect ||
         op == Op::Ellipse || op == Op::Pie || op == Op::Chord;
}

bool HasBrush(const Gc& gc) { return gc.brush && gc.brush->style != BS_NULL; }
bool HasPen(const Gc& gc) { return gc.pen && gc.pen->Style() != PS_NULL; }

int PenWidth(const Gc& gc) { return gc.penWidth <= 1 ? 1 : gc.penWidth; }

// Builds the figure's path. For the outline the path runs through pixel centres (odd widths);
// the interior runs along pixel edges, so a pixel is inside when its centre is.
void BuildPath(cairo_t* cr, const Shape& s, const Gc& gc, bool outline) {
  int w = PenWidth(gc);
  double off = outline ? ((w & 1) ? 0.5 : 0.0) : 0.0;
  bool nullPen = !HasPen(gc);
  RECT bx = s.box;
  if (outline && gc.pen && gc.pen->Style() == PS_INSIDEFRAME && w > 1 &&
      (s.op == Op::Rectangle || s.op == Op::RoundRect || s.op == Op::Ellipse || s.op == Op::Pie || s.op == Op::Chord ||
       s.op == Op::Arc)) {
    // An inside-frame pen moves the box in so that the whole line stays inside. With width 5 the
    // left edge goes in 2 and the right 2; with width 4 it is 2 and 1, since an even line lies on
    // the pixel edge. Either way the stroke touches the given edges and does not cross them.
    int in = w / 2;
    bx.left += in;
    bx.top += in;
    bx.right -= (w - 1) / 2;
    bx.bottom -= (w - 1) / 2;
  }
  // figures bounded by a box: the outline lies on [left, right - 1]; without a pen GDI makes
  // the interior one pixel smaller on the right and bottom
  double l = bx.left, t = bx.top, r = bx.right, b = bx.bottom;
  double ol, ot, orr, ob;
  // For a box from 0 to 10 the outline of a width 1 pen runs from 0.5 to 9.5, the interior under a
  // pen from 0 to 10, and the interior without a pen from 0 to 9.
  if (outline) {
    ol = l + off;
    ot = t + off;
    orr = r - 1 + off;
    ob = b - 1 + off;
  } else if (nullPen) {
    ol = l;
    ot = t;
    orr = r - 1;
    ob = b - 1;
  } else {
    ol = l;
    ot = t;
    orr = r;
    ob = b;
  }
  switch (s.op) {
    case Op::Polyline: AddPoly(cr, s.pts, s.npts, false, off); break;
    case Op::Polygon: AddPoly(cr, s.pts, s.npts, true, off); break;
    case Op::PolyPolyline:
    case Op::PolyPolygon: {
      const POINT* p = s.pts;
      for (int i = 0; i < s.npolys; ++i) {
        AddPoly(cr, p, s.counts[i], s.op == Op::PolyPolygon, off);
        p += s.counts[i];
      }
      break;
    }
    case Op::Rectangle: {
      std::vector<Pt> p = {{ol, ot}, {orr, ot}, {orr, ob}, {ol, ob}};
      AddPoints(cr, p, true);
      break;
    }
    case Op::RoundRect: AddRoundRect(cr, ol, ot, orr, ob, s.corner.cx, s.corner.cy); break;
    case Op::Ellipse:
    case Op::Arc:
    case Op::Pie:
    case Op::Chord: {
      double cx = (ol + orr) / 2, cy = (ot + ob) / 2, rx = (orr - ol) / 2, ry = (ob - ot) / 2;
      // radials are taken about the centre of the given box, whatever the pen
      double bcx = (bx.left + bx.right) / 2.0, bcy = (bx.top + bx.bottom) / 2.0;
      double brx = (bx.right - bx.left) / 2.0, bry = (bx.bottom - bx.top) / 2.0;
      double a1 = RadialAngle(s.r1, bcx, bcy, brx, bry), a2 = RadialAngle(s.r2, bcx, bcy, brx, bry);
      int kind = s.op == Op::Ellipse ? 0 : s.op == Op::Arc ? 1 : s.op == Op::Pie ? 2 : 3;
      if (std::fabs(a1 - a2) < 1e-12) kind = 0;  // equal radials: the whole ellipse
      AddEllipse(cr, cx, cy, rx, ry, a1, a2, kind, gc.arcDirection != AD_CLOCKWISE);
      break;
    }
    default: break;
  }
}

// A user style fills at most 16, and doubling an odd count gives at most 30, so 32 entries are
// enough.
struct Dashes {
  double v[32];
  int n = 0;
  void Set(std::initializer_list<double> l) {
    n = 0;
    for (double x : l) v[n++] = x;
  }
};

bool IsDashed(const Gc& gc) {
  if (!gc.pen) return false;
  int style = gc.pen->Style();
  if (gc.penWidth > 1 && !gc.pen->extended) return false;  // wide pens of CreatePen draw solid
  return (style >= PS_DASH && style <= PS_DASHDOTDOT) || style == PS_ALTERNATE ||
         (style == PS_USERSTYLE && !gc.pen->userStyle.empty());
}

void DashesFor(const Gc& gc, Dashes& d) {
  d.n = 0;
  if (!IsDashed(gc)) return;
  const PenObj* pen = gc.pen;
  bool wide = gc.penWidth > 1;
  // Wide pens measure dashes in pen widths, so a PS_DASH of width 4 is 12 on and 4 off. Thin pens
  // use fixed lengths, scaled by dashScale at the end.
  double u = wide ? gc.penWidth : 1;
  switch (pen->Style()) {
    case PS_DASH: wide ? d.Set({3 * u, u}) : d.Set({18, 6}); break;
    case PS_DOT: wide ? d.Set({u, u}) : d.Set({3, 3}); break;
    case PS_DASHDOT: wide ? d.Set({3 * u, u, u, u}) : d.Set({9, 6, 3, 6}); break;
    case PS_DASHDOTDOT: wide ? d.Set({3 * u, u, u, u, u, u}) : d.Set({9, 3, 3, 3, 3, 3}); break;
    case PS_ALTERNATE: d.Set({1, 1}); break;
    case PS_USERSTYLE: {
      double sum = 0;
      for (DWORD v : pen->userStyle) {
        if (d.n >= 16) break;
        d.v[d.n++] = (double)v;
        sum += v;
      }
      if (d.n % 2) {  // an odd pattern repeats with on and off swapped
        // The count is frozen in k because d.n grows inside the loop: 5, 2, 3 becomes 5, 2, 3, 5,
        // 2, 3, so the second round begins with a gap.
        for (int i = 0, k = d.n; i < k; ++i) d.v[d.n++] = d.v[i];
      }
      // cairo puts the context into an error state when every dash length is 0, so such a style
      // draws solid.
      if (sum <= 0) d.n = 0;
      break;
    }
    default: break;
  }
  if (!wide && gc.dashScale != 1)
    for (int i = 0; i < d.n; ++i) d.v[i] *= gc.dashScale;
}

void SetupStroke(cairo_t* cr, const Gc& gc, bool dashed) {
  int w = PenWidth(gc);
  cairo_set_line_width(cr, w);
  if (w <= 1) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  } else {
    // Round is the default for caps and joins, matching the zero values PS_ENDCAP_ROUND and
    // PS_JOIN_ROUND, so a plain CreatePen pen gets round ends.
    DWORD st = gc.pen ? gc.pen->style : 0;
    switch (st & PS_ENDCAP_MASK) {
      case PS_ENDCAP_SQUARE: cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE); break;
      case PS_ENDCAP_FLAT: cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT); break;
      default: cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND); break;
    }
    switch (st & PS_JOIN_MASK) {
      case PS_JOIN_BEVEL: cairo_set_line_join(cr, CAIRO_LINE_JOIN_BEVEL); break;
      case PS_JOIN_MITER: cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER); break;
      default: cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND); break;
    }
  }
  Dashes d;
  if (dashed) DashesFor(gc, d);
  cairo_set_dash(cr, d.n ? d.v : nullptr, d.n, 0);
}

// The colour a raster operation that ignores the destination gives; on paper the destination
// is taken as white.
COLORREF Rop2Solid(int rop2, COLORREF c) {
  uint32_t p = ToPixel(c);
  return ToColorRef(Rop2(rop2, p, 0xFFFFFFFFu));
}

cairo_fill_rule_t FillRule(const Gc& gc) {
  return gc.polyFillMode == WINDING ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD;
}

RECT Intersect(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  return r;
}

bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

RECT ShapeBounds(const Shape& s, int pad) {
  RECT r;
  if (s.npts > 0) {
    r = RECT{s.pts[0].x, s.pts[0].y, s.pts[0].x, s.pts[0].y};
    for (int i = 1; i < s.npts; ++i) {
      r.left = std::min(r.left, s.pts[i].x);
      r.top = std::min(r.top, s.pts[i].y);
      r.right = std::max(r.right, s.pts[i].x);
      r.bottom = std::max(r.bottom, s.pts[i].y);
    }
  } else {
    r = s.box;
  }
  // Padding is added in 64 bits, since a coordinate near the limit of LONG would overflow, and the
  // result is held within 2^30 either way. The extra 1 turns the last pixel into an exclusive
  // edge.
  auto sat = [](int64_t v) { return (LONG)std::clamp<int64_t>(v, -(1 << 30), 1 << 30); };
  return RECT{sat((int64_t)r.left - pad), sat((int64_t)r.top - pad), sat((int64_t)r.right + pad + 1),
              sat((int64_t)r.bottom + pad + 1)};
}

// The colour of the brush at a pixel; false leaves the pixel (a hatch's background on a
// transparent background).
bool BrushPixel(const BrushObj& b, const Gc& gc, int x, int y, uint32_t& out) {
  if (b.style == BS_NULL) return false;
  if (b.pattern) {
    int w = b.pattern->Width(), h = b.pattern->Height();
    // The second remainder step keeps the index in range left of and above the origin: for an
    // offset of -3 and a width of 8, -3 % 8 is -3 and the result is 5.
    int px = ((x - gc.brushOrg.x) % w + w) % w, py = ((y - gc.brushOrg.y) % h + h) % h;
    uint32_t v = b.pattern->Row(py)[px];
    // A monochrome pattern has no colours of its own: its white pixels take the background colour
    // and the others the text colour.
    if (b.pattern->IsMono()) out = (v & 0xFFFFFF) == 0xFFFFFF ? ToPixel(gc.bkColor) : ToPixel(gc.textColor);
    else out = v;
    return true;
  }
  if (b.hasBits) {
    bool fg = b.PatternBit(x - gc.brushOrg.x, y - gc.brushOrg.y);
    if (b.fixedColors) {
      out = ToPixel(fg ? b.fg : b.bg);
      return true;
    }
    if (b.monoPattern) {
      out = ToPixel(fg ? gc.textColor : gc.bkColor);
      return true;
    }
    if (fg) {
      out = ToPixel(b.color);
      return true;
    }
    if (gc.bkMode != OPAQUE) return false;
    out = ToPixel(gc.bkColor);
    return true;
  }
  out = ToPixel(b.color);
  return true;
}

// The region of the device that a call may touch: `area` within the canvas and the clip.
Region Reach(const RECT& area, const Canvas& c, const Gc& gc) {
  Region r = Region::FromRect(Intersect(area, RECT{0, 0, c.Width(), c.Height()}));
  if (gc.clip) r = Region::Combine(r, *gc.clip, RGN_AND);
  return r;
}

void SetupPango(PangoContext* ctx, bool raster) {
  cairo_font_options_t* fo = cairo_font_options_create();
  if (raster) {
    // On a canvas text is hinted and its advances are rounded to whole pixels; on paper both are
    // off, so that glyph shapes and advances scale freely.
    cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_ON);
  } else {
    cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
  }
  pango_cairo_context_set_font_options(ctx, fo);
  cairo_font_options_destroy(fo);
  pango_context_set_language(ctx, pango_language_from_string("ja-jp"));
}

}  // namespace

// ---------------------------------------------------------------------------------------------

std::unique_ptr<CairoBackend> CairoBackend::ForCanvas(std::shared_ptr<Canvas> canvas) {
  if (!canvas) return nullptr;
  std::unique_ptr<CairoBackend> b(new CairoBackend());
  // m_canvas has to be set before MakeContext, which takes the font options for a canvas or for
  // paper from it.
  b->m_canvas = std::move(canvas);
  b->MakeContext(cairo_create(b->m_canvas->Surface()));
  return b;
}

std::unique_ptr<CairoBackend> CairoBackend::ForPdf(const std::string& utf8Path, int widthPx, int heightPx, int dpi) {
  if (widthPx <= 0 || heightPx <= 0 || dpi <= 0) return nullptr;
  std::unique_ptr<CairoBackend> b(new CairoBackend());
  b->m_pdfPath = utf8Path;
  // The temporary file sits beside the target, so the rename in EndDoc stays in one directory, and
  // the process id keeps two processes from writing the same one.
  b->m_pdfTemp = utf8Path + ".tmp" + std::to_string(getpid());
  // A PDF page is measured in points of 1/72 inch: 4960 pixels at 600 dpi become 595.2 points.
  b->m_scale = 72.0 / dpi;
  b->m_pdf = cairo_pdf_surface_create(b->m_pdfTemp.c_str(), widthPx * b->m_scale, heightPx * b->m_scale);
  if (cairo_surface_status(b->m_pdf) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(b->m_pdf);
    b->m_pdf = nullptr;
    std::error_code ec;
    std::filesystem::remove(b->m_pdfTemp, ec);
    return nullptr;
  }
  cairo_t* cr = cairo_create(b->m_pdf);
  // text is laid out in device pixels: the layout context is made before the page is scaled
  b->MakeContext(cr);
  cairo_scale(cr, b->m_scale, b->m_scale);
  return b;
}

void CairoBackend::MakeContext(cairo_t* cr) {
  m_cr = cr;
  cairo_set_antialias(m_cr, CAIRO_ANTIALIAS_NONE);
  m_pango = pango_cairo_create_context(m_cr);
  SetupPango(m_pango, m_canvas != nullptr);
  m_layout = pango_layout_new(m_pango);
  pango_layout_set_single_paragraph_mode(m_layout, TRUE);
  m_layoutFont = 0;
  m_layoutText.clear();
  // No clip has been applied yet; ~0 differs from the serial 0 that stands for no clip, so the
  // first ApplyClip does its work.
  m_clipSerial = ~0u;
}

CairoBackend::~CairoBackend() {
  // A document dropped without EndDoc is discarded along with its temporary file.
  if (m_pdf && !m_ended) EndDoc(false);
  m_fonts.clear();
  if (m_hatch) cairo_pattern_destroy(m_hatch);
  if (m_layout) g_object_unref(m_layout);
  if (m_pango) g_object_unref(m_pango);
  if (m_cr) cairo_destroy(m_cr);
  if (m_pdf) cairo_surface_destroy(m_pdf);
}

// Switches to another canvas and keeps fonts, layout and tile. The new cairo context starts with
// default state, so antialiasing is turned off again and the clip, source and stroke caches are
// dropped. A backend made for PDF ignores the call.
void CairoBackend::SetTarget(std::shared_ptr<Canvas> canvas) {
  if (!canvas || !m_canvas || canvas == m_canvas) return;
  m_canvas = std::move(canvas);
  cairo_destroy(m_cr);
  m_cr = cairo_create(m_canvas->Surface());
  cairo_set_antialias(m_cr, CAIRO_ANTIALIAS_NONE);
  m_clipSerial = ~0u;
  Forget();
}

void CairoBackend::ApplyClip(const Gc& gc) {
  unsigned serial = gc.clip ? gc.clipSerial : 0;
  if (serial == m_clipSerial) return;
  // cairo_clip can only narrow the clip, so the old one is removed before the new is set.
  cairo_reset_clip(m_cr);
  if (gc.clip) {
    cairo_new_path(m_cr);
    for (const Region::Band& b : gc.clip->Bands())
      for (size_t i = 0; i + 1 < b.xs.size(); i += 2)
        cairo_rectangle(m_cr, b.xs[i], b.top, b.xs[i + 1] - b.xs[i], b.bottom - b.top);
    cairo_clip(m_cr);
  }
  m_clipSerial = serial;
}

void CairoBackend::SetBrushSource(cairo_t* cr, const BrushObj& brush, const Gc& gc, int rop2) {
  if (!brush.pattern && !brush.hasBits) {
    if (cr == m_cr) Solid(Rop2Solid(rop2, brush.color));
    else SetColor(cr, Rop2Solid(rop2, brush.color));
    return;
  }
  if (cr == m_cr) m_sourceValid = false;
  // an 8x8 tile (or the pattern bitmap); background pixels of a transparent hatch stay clear
  uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits |= (uint64_t)brush.bits[i] << (8 * i);
  // The key holds the bits, colours and modes that an 8x8 tile is painted from, so a run of
  // figures with one hatch reuses it. The bitmap of a pattern brush is not in the key, so its tile
  // is built each time.
  std::array<uint64_t, 5> key = {bits, ((uint64_t)brush.color << 32) | gc.textColor,
                                 ((uint64_t)gc.bkColor << 32) | (uint32_t)gc.bkMode,
                                 ((uint64_t)brush.fg << 32) | brush.bg,
                                 ((uint64_t)rop2 << 8) | (brush.fixedColors ? 1 : 0) | (brush.monoPattern ? 2 : 0)};
  if (!m_hatch || brush.pattern || key != m_hatchKey) {
    if (m_hatch) cairo_pattern_destroy(m_hatch);
    int w = brush.pattern ? brush.pattern->Width() : 8, h = brush.pattern ? brush.pattern->Height() : 8;
    if (brush.pattern) brush.pattern->Flush();
    cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_surface_flush(tile);
    unsigned char* data = cairo_image_surface_get_data(tile);
    int stride = cairo_image_surface_get_stride(tile);
    Gc g0 = gc;
    // The tile is painted with its origin at 0 and moved by the pattern matrix below, so a change
    // of brush origin needs no new tile. The matrix maps page to tile, hence the minus signs.
    g0.brushOrg = POINT{0, 0};
    for (int y = 0; y < h; ++y) {
      uint32_t* row = reinterpret_cast<uint32_t*>(data + (size_t)y * stride);
      for (int x = 0; x < w; ++x) {
        uint32_t px;
        row[x] = BrushPixel(brush, g0, x, y, px) ? (Rop2(rop2, px, 0xFFFFFFFFu) | 0xFF000000u) : 0;
      }
    }
    cairo_surface_mark_dirty(tile);
    m_hatch = cairo_pattern_create_for_surface(tile);
    cairo_surface_destroy(tile);
    cairo_pattern_set_extend(m_hatch, CAIRO_EXTEND_REPEAT);
    cairo_pattern_set_filter(m_hatch, CAIRO_FILTER_NEAREST);
    m_hatchKey = key;
  }
  cairo_matrix_t m;
  cairo_matrix_init_translate(&m, -gc.brushOrg.x, -gc.brushOrg.y);
  cairo_pattern_set_matrix(m_hatch, &m);
  cairo_set_source(cr, m_hatch);
}

void CairoBackend::Draw(const Shape& s, const Gc& gc) {
  if (gc.rop2 == R2_NOP) return;
  // On paper, operations that Rop2SelfInverse reports draw nothing; others that use the
  // destination go on to DrawVector, where it counts as white.
  if (!m_canvas && Rop2SelfInverse(gc.rop2)) return;
  if (m_canvas && Rop2UsesDest(gc.rop2)) {
    DrawMasked(s, gc);
    return;
  }
  DrawVector(s, gc);
}

void CairoBackend::Solid(COLORREF c) {
  if (m_sourceValid && m_source == c) return;
  SetColor(m_cr, c);
  m_source = c;
  m_sourceValid = true;
}

// The pen itself is part of the key only for PS_USERSTYLE, whose dash lengths are in the pen and
// not in its style bits.
void CairoBackend::Stroke(const Gc& gc, bool dashes) {
  // most figures come one after another in one pen: cairo's stroke state is set only on change
  StrokeKey key{PenWidth(gc),
                gc.pen ? gc.pen->style : 0,
                gc.pen && gc.pen->extended,
                dashes && IsDashed(gc),
                gc.dashScale,
                gc.pen && gc.pen->Style() == PS_USERSTYLE ? gc.pen : nullptr};
  if (m_strokeValid && key == m_stroke) return;
  SetupStroke(m_cr, gc, dashes);
  m_stroke = key;
  m_strokeValid = true;
}

// To be called after the cairo state has changed without Solid or Stroke knowing; the next figure
// then sets source and stroke again.
void CairoBackend::Forget() {
  m_sourceValid = false;
  m_strokeValid = false;
}

void CairoBackend::DrawVector(const Shape& s, const Gc& gc) {
  ApplyClip(gc);
  cairo_t* cr = m_cr;
  if (IsClosed(s.op) && HasBrush(gc)) {
    cairo_new_path(cr);
    BuildPath(cr, s, gc, false);
    cairo_set_fill_rule(cr, FillRule(gc));
    SetBrushSource(cr, *gc.brush, gc, gc.rop2);
    cairo_fill(cr);
  }
  if (HasPen(gc)) {
    bool dashed = IsDashed(gc);
    if (dashed && gc.bkMode == OPAQUE) {
      // the gaps of a styled line take the background colour on an opaque background
      cairo_new_path(cr);
      // cairo_stroke consumes the path, so the figure is built once for the gaps and again for the
      // dashes.
      BuildPath(cr, s, gc, true);
      Stroke(gc, false);
      Solid(Rop2Solid(gc.rop2, gc.bkColor));
      cairo_stroke(cr);
    }
    cairo_new_path(cr);
    BuildPath(cr, s, gc, true);
    Stroke(gc, true);
    Solid(Rop2Solid(gc.rop2, gc.pen->color));
    cairo_stroke(cr);
  }
}

// For operations that read the destination, such as XOR. Brush, dashes and gaps are each rendered
// to a mask of the figure's area, then every covered pixel is combined once, so a line that
// crosses itself does not cancel out there. Pen wins over gap and gap over brush.
void CairoBackend::DrawMasked(const Shape& s, const Gc& gc) {
  Canvas& cv = *m_canvas;
  RECT area = ShapeBounds(s, PenWidth(gc) + 2);
  area = Intersect(area, RECT{0, 0, cv.Width(), cv.Height()});
  if (gc.clip) area = Intersect(area, gc.clip->Box());
  if (Empty(area)) return;
  int bw = area.right - area.left, bh = area.bottom - area.top;
  bool fill = IsClosed(s.op) && HasBrush(gc);
  bool pen = HasPen(gc);
  bool dashed = pen && IsDashed(gc);
  bool gaps = dashed && gc.bkMode == OPAQUE;

  auto render = [&](bool outline, bool dashes) -> cairo_surface_t* {
    cairo_surface_t* m = cairo_image_surface_create(CAIRO_FORMAT_A8, bw, bh);
    cairo_t* cr = cairo_create(m);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_translate(cr, -area.left, -area.top);
    if (gc.clip) {
      for (const RECT& r : gc.clip->Rects()) {
        if (r.right <= area.left || r.left >= area.right || r.bottom <= area.top || r.top >= area.bottom) continue;
        cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
      }
      cairo_clip(cr);
    }
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    BuildPath(cr, s, gc, outline);
    if (outline) {
      SetupStroke(cr, gc, dashes);
      cairo_stroke(cr);
    } else {
      cairo_set_fill_rule(cr, FillRule(gc));
      cairo_fill(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(m);
    return m;
  };
  cairo_surface_t* fm = fill ? render(false, false) : nullptr;
  cairo_surface_t* sm = pen ? render(true, true) : nullptr;
  cairo_surface_t* gm = gaps ? render(true, false) : nullptr;

  uint32_t penPx = pen ? ToPixel(gc.pen->color) : 0, bkPx = ToPixel(gc.bkColor);
  auto maskRow = [](cairo_surface_t* m, int y) -> const unsigned char* {
    return m ? cairo_image_surface_get_data(m) + (size_t)y * cairo_image_surface_get_stride(m) : nullptr;
  };
  cv.Flush();
  for (int y = 0; y < bh; ++y) {
    const unsigned char* fr = maskRow(fm, y);
    const unsigned char* sr = maskRow(sm, y);
    const unsigned char* gr = maskRow(gm, y);
    uint32_t* row = cv.Row(area.top + y) + area.left;
    for (int x = 0; x < bw; ++x) {
      uint32_t p;
      if (sr && sr[x] >= 128) p = penPx;
      else if (gr && gr[x] >= 128) p = bkPx;
      else if (fr && fr[x] >= 128) {
        if (!BrushPixel(*gc.brush, gc, area.left + x, area.top + y, p)) continue;
      } else {
        continue;
      }
      row[x] = cv.Quantize((Rop2(gc.rop2, p, row[x]) & 0x00FFFFFFu) | 0xFF000000u);
    }
  }
  cv.MarkDirty();
  if (fm) cairo_surface_destroy(fm);
  if (sm) cairo_surface_destroy(sm);
  if (gm) cairo_surface_destroy(gm);
}

void CairoBackend::Fill(const Region& rgn, const BrushObj& brush, DWORD rop3, const Gc& gc) {
  if (m_canvas) {
    FillPixels(rgn, brush, rop3, gc);
    return;
  }
  // paper: the destination is white, so every operation comes down to one colour or the brush
  uint8_t code = Rop3Code(rop3);
  if (code == 0xAA || Rop3SelfInverse(rop3)) return;
  ApplyClip(gc);
  cairo_new_path(m_cr);
  for (const Region::Band& b : rgn.Bands())
    for (size_t i = 0; i + 1 < b.xs.size(); i += 2)
      cairo_rectangle(m_cr, b.xs[i], b.top, b.xs[i + 1] - b.xs[i], b.bottom - b.top);
  if (code == 0xF0 && brush.style != BS_NULL) {
    SetBrushSource(m_cr, brush, gc, R2_COPYPEN);
  } else {
    // An operation other than a plain brush copy is reduced to one colour, with the brush sampled
    // at (0, 0). Where that pixel is transparent nothing is drawn, and the path is dropped so that
    // it does not join the next figure.
    uint32_t p = 0;
    if (Rop3UsesP(rop3) && !BrushPixel(brush, gc, 0, 0, p)) {
      cairo_new_path(m_cr);
      return;
    }
    Solid(ToColorRef(Rop3(code, p, 0, 0xFFFFFFFFu)));
  }
  cairo_fill(m_cr);
}

void CairoBackend::FillPixels(const Region& rgn, const BrushObj& brush, DWORD rop3, const Gc& gc) {
  Canvas& cv = *m_canvas;
  uint8_t code = Rop3Code(rop3);
  if (code == 0xAA) return;
  bool usesP = Rop3UsesP(rop3);
  if (usesP && brush.style == BS_NULL) return;
  // Cut to the canvas first, so the rows and columns below need no checks.
  Region reach = Region::Combine(rgn, Region::FromRect(0, 0, cv.Width(), cv.Height()), RGN_AND);
  if (gc.clip) reach = Region::Combine(reach, *gc.clip, RGN_AND);
  if (reach.IsEmpty()) return;
  bool solid = !brush.pattern && !brush.hasBits;
  uint32_t sp = ToPixel(brush.color);
  cv.Flush();
  for (const Region::Band& b : reach.Bands()) {
    for (int y = b.top; y < b.bottom; ++y) {
      uint32_t* row = cv.Row(y);
      for (size_t i = 0; i + 1 < b.xs.size(); i += 2) {
        for (int x = b.xs[i]; x < b.xs[i + 1]; ++x) {
          uint32_t p = sp;
          if (usesP && !solid && !BrushPixel(brush, gc, x, y, p)) continue;
          row[x] = cv.Quantize((Rop3(code, p, 0, row[x]) & 0x00FFFFFFu) | 0xFF000000u);
        }
      }
    }
  }
  cv.MarkDirty();
}

void CairoBackend::SetPixel(int x, int y, COLORREF c, const Gc& gc) {
  if (m_canvas) {
    if (!m_canvas->Contains(x, y) || (gc.clip && !gc.clip->Contains(x, y))) return;
    m_canvas->Flush();
    m_canvas->Row(y)[x] = m_canvas->Quantize(ToPixel(c));
    m_canvas->MarkDirty();
    return;
  }
  ApplyClip(gc);
  cairo_new_path(m_cr);
  cairo_rectangle(m_cr, x, y, 1, 1);
  Solid(c);
  cairo_fill(m_cr);
}

// A page cannot be read back, so paper gives CLR_INVALID, as does a point off the canvas.
COLORREF CairoBackend::GetPixel(int x, int y) {
  if (!m_canvas || !m_canvas->Contains(x, y)) return CLR_INVALID;
  return ToColorRef(m_canvas->Pixel(x, y));
}

// ---- text

CairoBackend::FontEntry& CairoBackend::Font(const RealFont& font) {
  // Entries are built on first use and kept by key. The reference returned stays good until the
  // cache passes 256 entries and is emptied, so it must not be kept across calls for other fonts.
  auto it = m_fonts.find(font.key);
  if (it != m_fonts.end()) return *it->second;
  if (m_fonts.size() > 256) {  // a drawing that keeps making fonts
    m_fonts.clear();
    m_layoutFont = 0;
  }
  auto fe = std::make_unique<FontEntry>();
  fe->serial = ++m_fontSerial;
  const LOGFONTA& lf = font.lf;
  std::string face(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
  fe->desc = pango_font_description_new();
  std::string family = FontFamilyFor(face);
  pango_font_description_set_family(fe->desc, family.c_str());
  int weight = lf.lfWeight == 0 ? FW_NORMAL : std::clamp<int>(lf.lfWeight, 100, 1000);
  pango_font_description_set_weight(fe->desc, (PangoWeight)weight);
  pango_font_description_set_style(fe->desc, lf.lfItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  PangoLanguage* ja = pango_language_from_string("ja-jp");
  // a positive height is the cell (ascent + descent), a negative one the em
  double em = lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight;
  if (em <= 0) em = 16;
  if (lf.lfHeight > 0) {
    // pango sizes fonts by em, so a cell height is converted by measuring the font at an em of
    // 1000. If that gives a cell of 1200, a height of 24 needs an em of 20.
    pango_font_description_set_absolute_size(fe->desc, 1000.0 * PANGO_SCALE);
    PangoFontMetrics* m = pango_context_get_metrics(m_pango, fe->desc, ja);
    double cell = (pango_font_metrics_get_ascent(m) + pango_font_metrics_get_descent(m)) / (double)PANGO_SCALE;
    pango_font_metrics_unref(m);
    if (cell > 0) em = lf.lfHeight * 1000.0 / cell;
  }
  em = std::min(em, 20000.0);
  pango_font_description_set_absolute_size(fe->desc, std::max(em, 1.0) * PANGO_SCALE);
  PangoFontMetrics* m = pango_context_get_metrics(m_pango, fe->desc, ja);
  double asc = pango_font_metrics_get_ascent(m) / (double)PANGO_SCALE;
  double desc = pango_font_metrics_get_descent(m) / (double)PANGO_SCALE;
  double digit = pango_font_metrics_get_approximate_digit_width(m) / (double)PANGO_SCALE;
  pango_font_metrics_unref(m);
  // lfWidth asks for an average character width: 10 with digits 8 wide stretches the text by 1.25.
  if (lf.lfWidth != 0 && digit > 0) fe->xscale = std::abs(lf.lfWidth) / digit;
  TEXTMETRICA& tm = fe->tm;
  tm.tmAscent = (LONG)std::lround(asc);
  tm.tmDescent = (LONG)std::lround(desc);
  tm.tmHeight = tm.tmAscent + tm.tmDescent;
  // Internal leading is the part of the cell beyond the em: ascent 18, descent 4 and em 20 give 2.
  tm.tmInternalLeading = std::max<LONG>(0, tm.tmHeight - (LONG)std::lround(em));
  tm.tmExternalLeading = 0;
  tm.tmAveCharWidth = std::max<LONG>(1, (LONG)std::lround(digit * fe->xscale));
  tm.tmMaxCharWidth = std::max<LONG>(1, (LONG)std::lround(em * fe->xscale));
  tm.tmWeight = weight;
  tm.tmDigitizedAspectX = tm.tmDigitizedAspectY = 96;
  tm.tmFirstChar = 0x20;
  tm.tmLastChar = 0xFC;
  tm.tmDefaultChar = 0x81;
  tm.tmBreakChar = 0x20;
  tm.tmItalic = lf.lfItalic;
  tm.tmUnderlined = lf.lfUnderline;
  tm.tmStruckOut = lf.lfStrikeOut;
  bool fixed = family == "IPAGothic" || family == "IPAMincho";
  // TMPF_FIXED_PITCH is set for fonts of varying pitch: Win32 defines the bit the opposite way to
  // its name.
  tm.tmPitchAndFamily = (BYTE)(TMPF_TRUETYPE | TMPF_VECTOR | (fixed ? 0 : TMPF_FIXED_PITCH) |
                               (family.find("Mincho") != std::string::npos ? FF_ROMAN : FF_MODERN));
  tm.tmCharSet = lf.lfCharSet;
  if (lf.lfUnderline || lf.lfStrikeOut) {
    fe->attrs = pango_attr_list_new();
    if (lf.lfUnderline) pango_attr_list_insert(fe->attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    if (lf.lfStrikeOut) pango_attr_list_insert(fe->attrs, pango_attr_strikethrough_new(TRUE));
  }
  FontEntry& ref = *fe;
  m_fonts.emplace(font.key, std::move(fe));
  return ref;
}

// Puts font and text into the one shared layout and skips what it already holds, so measuring a
// string and then drawing it converts and sets it once. m_utf8 stays in step with m_layoutText,
// and Measure reads it afterwards.
void CairoBackend::SetLayoutText(FontEntry& fe, std::string_view text) {
  uint64_t key = fe.serial;
  if (m_layoutFont != key) {
    pango_layout_set_font_description(m_layout, fe.desc);
    pango_layout_set_attributes(m_layout, fe.attrs);
    m_layoutFont = key;
  }
  if (m_layoutText != text) {
    m_layoutText.assign(text);
    Cp932ToUtf8Into(text, m_utf8);
    pango_layout_set_text(m_layout, m_utf8.c_str(), (int)m_utf8.size());
  }
}

void CairoBackend::Metrics(const RealFont& font, TEXTMETRICA* tm) { *tm = Font(font).tm; }

void CairoBackend::Measure(const RealFont& font, std::string_view text, TextExtent* out) {
  FontEntry& fe = Font(font);
  out->ends.clear();
  if (text.empty()) {
    out->size = SIZE{0, fe.tm.tmHeight};
    return;
  }
  SetLayoutText(fe, text);
  PangoRectangle logical;
  pango_layout_get_extents(m_layout, nullptr, &logical);
  // The layout knows nothing of xscale, so widths are scaled here; Text applies the same factor
  // when it draws.
  out->size = SIZE{(LONG)std::lround(logical.width / (double)PANGO_SCALE * fe.xscale), fe.tm.tmHeight};
  if (!out->wantEnds) return;
  // where each character ends: walk the CP932 characters beside the UTF-8 code points
  size_t u = 0;
  // i counts CP932 bytes and u UTF-8 bytes. For an A and then a full-width kana, i goes to 1 and 3
  // while u goes to 1 and 4; ends gets one entry per character, not per byte.
  for (size_t i = 0; i < text.size();) {
    bool dbcs = _ismbblead((unsigned char)text[i]) && i + 1 < text.size();
    i += dbcs ? 2 : 1;
    if (u < m_utf8.size()) {
      ++u;
      while (u < m_utf8.size() && ((unsigned char)m_utf8[u] & 0xC0) == 0x80) ++u;
    }
    int x;
    if (i >= text.size() || u >= m_utf8.size()) {
      // The last character ends at the rounded total, so the last entry agrees with the size.
      x = out->size.cx;
    } else {
      PangoRectangle pos;
      pango_layout_index_to_pos(m_layout, (int)u, &pos);
      x = (int)std::lround(pos.x / (double)PANGO_SCALE * fe.xscale);
    }
    out->ends.push_back(x);
  }
}

void CairoBackend::Text(const TextRun& run, const RealFont& font, COLORREF color, const Gc& gc) {
  ApplyClip(gc);
  cairo_t* cr = m_cr;
  FontEntry& fe = Font(font);
  // angle10 is in tenths of a degree, counterclockwise; cairo turns clockwise for positive angles
  // with y down, hence the minus. 900 gives -pi/2.
  double angle = -run.angle10 * kPi / 1800.0;
  if (run.opaque && !Empty(run.opaqueRect)) {
    cairo_new_path(cr);
    const RECT& o = run.opaqueRect;
    cairo_rectangle(cr, o.left, o.top, o.right - o.left, o.bottom - o.top);
    Solid(gc.bkColor);
    cairo_fill(cr);
  }
  if (run.text.empty()) return;
  cairo_save(cr);
  if (run.clipped) {
    cairo_new_path(cr);
    const RECT& c = run.clipRect;
    cairo_rectangle(cr, c.left, c.top, std::max<LONG>(0, c.right - c.left), std::max<LONG>(0, c.bottom - c.top));
    cairo_clip(cr);
  }
  cairo_translate(cr, run.ref.x, run.ref.y);
  if (angle != 0) cairo_rotate(cr, angle);
  if (run.opaqueCell) {
    cairo_new_path(cr);
    cairo_rectangle(cr, run.cellDx, run.cellDy, run.extent.cx, run.extent.cy);
    // Inside the save, colours go straight to cairo: Solid would record a source that
    // cairo_restore then takes away.
    SetColor(cr, gc.bkColor);
    cairo_fill(cr);
  }
  SetColor(cr, color);
  double baseY = run.cellDy + run.ascent;
  if (!run.dx && run.charExtra == 0) {
    SetLayoutText(fe, run.text);
    cairo_move_to(cr, run.cellDx, baseY);
    if (fe.xscale != 1) {
      // The origin moves to the baseline first, so that scaling stretches the glyphs and not their
      // position.
      cairo_translate(cr, run.cellDx, baseY);
      cairo_scale(cr, fe.xscale, 1);
      cairo_move_to(cr, 0, 0);
    }
    pango_cairo_show_layout_line(cr, pango_layout_get_line_readonly(m_layout, 0));
  } else {
    // the caller placed every character itself (or spaced them out)
    double x = run.cellDx;
    int k = 0;
    TextExtent one;
    // k counts characters and i bytes: dx has one advance for each character. Each one is laid out
    // alone, so the font's own spacing between neighbours has no say.
    for (size_t i = 0; i < run.text.size(); ++k) {
      size_t n = (_ismbblead((unsigned char)run.text[i]) && i + 1 < run.text.size()) ? 2 : 1;
      std::string_view ch = run.text.substr(i, n);
      SetLayoutText(fe, ch);
      cairo_save(cr);
      cairo_translate(cr, x, baseY);
      if (fe.xscale != 1) cairo_scale(cr, fe.xscale, 1);
      cairo_move_to(cr, 0, 0);
      pango_cairo_show_layout_line(cr, pango_layout_get_line_readonly(m_layout, 0));
      cairo_restore(cr);
      if (run.dx) {
        x += run.dx[k];
      } else {
        Measure(font, ch, &one);
        x += one.size.cx + run.charExtra;
      }
      i += n;
    }
  }
  cairo_restore(cr);  // brings back the source and stroke that the caches describe
}

// ---- bit blocks

void CairoBackend::Blt(const BltArgs& b, const BrushObj* brush, const Gc& gc) {
  if (m_canvas) BltRaster(b, brush, gc);
  else BltVector(b, brush, gc);
}

namespace {

struct Axis {
  int dstStart, dstLen;  // dstLen > 0
  int srcStart, srcLen;  // srcLen > 0
  bool mirror;
};

Axis MakeAxis(int d, int dl, int s, int sl) {
  Axis a;
  bool dn = dl < 0, sn = sl < 0;
  // An extent of -3 from 10 covers 8, 9 and 10, so the start is 8. Two negative extents cancel out
  // and the copy is not mirrored.
  a.dstStart = dn ? d + dl + 1 : d;
  a.dstLen = std::abs(dl);
  a.srcStart = sn ? s + sl + 1 : s;
  a.srcLen = std::abs(sl);
  a.mirror = dn != sn;
  // a negative extent of BitBlt/StretchBlt counts from the given corner outwards: from x back to x + w + 1
  return a;
}

int SrcIndex(const Axis& a, int d) {
  // With 2 source pixels spread over 4, offsets 0 to 3 read 0, 0, 1, 1, and mirrored 1, 1, 0, 0.
  // The product is taken in 64 bits because two large lengths would overflow int.
  int64_t off = (int64_t)(d - a.dstStart) * a.srcLen / a.dstLen;
  if (a.mirror) off = a.srcLen - 1 - off;
  return a.srcStart + (int)off;
}

uint32_t SourcePixel(Canvas* src, int sx, int sy, const BltArgs& b, bool& ok) {
  // A point outside the source clears ok, and BltRaster then leaves the destination pixel as it
  // was.
  if (!src->Contains(sx, sy)) {
    ok = false;
    return 0;
  }
  uint32_t v = src->Row(sy)[sx];
  if (src->IsMono()) v = (v & 0xFFFFFF) == 0xFFFFFF ? ToPixel(b.srcMonoBg) : ToPixel(b.srcMonoFg);
  return v;
}

}  // namespace

void CairoBackend::BltRaster(const BltArgs& b, const BrushObj* brush, const Gc& gc) {
  Canvas& cv = *m_canvas;
  uint8_t code = Rop3Code(b.rop);
  bool usesS = Rop3UsesS(b.rop), usesP = Rop3UsesP(b.rop);
  if (code == 0xAA) return;
  if (usesP && (!brush || brush->style == BS_NULL)) return;
  if (usesS && !b.src) return;
  // right and bottom of these rectangles hold widths and heights, possibly negative, not edges.
  // Without stretching the source takes the destination's extents, signs included.
  int dw = b.dst.right, dh = b.dst.bottom;
  int sw = b.stretch ? b.srcRect.right : dw, sh = b.stretch ? b.srcRect.bottom : dh;
  if (dw == 0 || dh == 0 || (usesS && (sw == 0 || sh == 0))) return;
  Axis ax = MakeAxis(b.dst.left, dw, b.srcRect.left, sw);
  Axis ay = MakeAxis(b.dst.top, dh, b.srcRect.top, sh);
  if (!usesS) {
    // Without a source its extents may be 0, so they are set to the destination's to keep the
    // lengths positive.
    ax.srcLen = ax.dstLen;
    ay.srcLen = ay.dstLen;
  }
  RECT area{ax.dstStart, ay.dstStart, ax.dstStart + ax.dstLen, ay.dstStart + ay.dstLen};
  Region reach = Reach(area, cv, gc);
  if (reach.IsEmpty()) return;
  cv.Flush();
  // a source that is also the destination is read from a copy taken first
  std::shared_ptr<Canvas> copy;
  Canvas* src = b.src;
  if (src) src->Flush();
  if (usesS && src == &cv) {
    copy = Canvas::Create(cv.Width(), cv.Height(), cv.BitsPixel());
    if (!copy) return;
    for (int y = 0; y < cv.Height(); ++y) memcpy(copy->Row(y), cv.Row(y), (size_t)cv.Width() * 4);
    src = copy.get();
  }
  bool solidP = usesP && !brush->pattern && !brush->hasBits;
  uint32_t sp = usesP ? ToPixel(brush->color) : 0;
  for (const Region::Band& band : reach.Bands()) {
    for (int y = band.top; y < band.bottom; ++y) {
      uint32_t* row = cv.Row(y);
      int sy = usesS ? SrcIndex(ay, y) : 0;
      for (size_t i = 0; i + 1 < band.xs.size(); i += 2) {
        for (int x = band.xs[i]; x < band.xs[i + 1]; ++x) {
          uint32_t s = 0, p = sp;
          if (usesS) {
            bool ok = true;
            s = SourcePixel(src, SrcIndex(ax, x), sy, b, ok);
            if (!ok) continue;
          }
          if (usesP && !solidP && !BrushPixel(*brush, gc, x, y, p)) continue;
          row[x] = cv.Quantize((Rop3(code, p, s, row[x]) & 0x00FFFFFFu) | 0xFF000000u);
        }
      }
    }
  }
  cv.MarkDirty();
}

void CairoBackend::BltVector(const BltArgs& b, const BrushObj* brush, const Gc& gc) {
  if (Rop3SelfInverse(b.rop)) return;
  bool usesS = Rop3UsesS(b.rop);
  int dw = b.dst.right, dh = b.dst.bottom;
  if (!usesS) {
    if (dw == 0 || dh == 0) return;
    Axis ax = MakeAxis(b.dst.left, dw, 0, dw), ay = MakeAxis(b.dst.top, dh, 0, dh);
    BrushObj none;
    // A missing brush becomes a null one, which Fill passes over when the operation needs a brush.
    none.style = BS_NULL;
    Fill(Region::FromRect(ax.dstStart, ay.dstStart, ax.dstStart + ax.dstLen, ay.dstStart + ay.dstLen),
         brush ? *brush : none, b.rop, gc);
    return;
  }
  if (!b.src) return;
  int sw = b.stretch ? b.srcRect.right : dw, sh = b.stretch ? b.srcRect.bottom : dh;
  if (dw == 0 || dh == 0 || sw == 0 || sh == 0) return;
  Axis ax = MakeAxis(b.dst.left, dw, b.srcRect.left, sw), ay = MakeAxis(b.dst.top, dh, b.srcRect.top, sh);
  // the source block combined with a white page, then laid onto the page scaled
  RECT sr = Intersect(RECT{ax.srcStart, ay.srcStart, ax.srcStart + ax.srcLen, ay.srcStart + ay.srcLen},
                      RECT{0, 0, b.src->Width(), b.src->Height()});
  if (Empty(sr)) return;
  int w = sr.right - sr.left, h = sr.bottom - sr.top;
  cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_surface_flush(img);
  unsigned char* data = cairo_image_surface_get_data(img);
  int stride = cairo_image_surface_get_stride(img);
  uint8_t code = Rop3Code(b.rop);
  uint32_t p = 0;
  // The brush comes down to one colour here, sampled at (0, 0); a transparent pixel there counts
  // as white.
  if (Rop3UsesP(b.rop) && brush) {
    if (!BrushPixel(*brush, gc, 0, 0, p)) p = 0xFFFFFFFFu;
  }
  b.src->Flush();
  for (int y = 0; y < h; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(data + (size_t)y * stride);
    for (int x = 0; x < w; ++x) {
      bool ok = true;
      uint32_t s = SourcePixel(b.src, sr.left + x, sr.top + y, b, ok);
      row[x] = Rop3(code, p, s, 0xFFFFFFFFu) | 0xFF000000u;
    }
  }
  cairo_surface_mark_dirty(img);
  ApplyClip(gc);
  cairo_save(m_cr);
  // The scale comes from the full extents, not from the part of the source that was inside its
  // bitmap, so a clipped source keeps its size on the page.
  double kx = (double)ax.dstLen / ax.srcLen, ky = (double)ay.dstLen / ay.srcLen;
  cairo_new_path(m_cr);
  // cairo_paint covers the whole clip, so it is first narrowed to the destination block.
  cairo_rectangle(m_cr, ax.dstStart, ay.dstStart, ax.dstLen, ay.dstLen);
  cairo_clip(m_cr);
  if (ax.mirror) {
    cairo_translate(m_cr, ax.dstStart + ax.dstLen, 0);
    cairo_scale(m_cr, -kx, 1);
    cairo_translate(m_cr, -(sr.left - ax.srcStart), 0);
  } else {
    cairo_translate(m_cr, ax.dstStart, 0);
    cairo_scale(m_cr, kx, 1);
    cairo_translate(m_cr, sr.left - ax.srcStart, 0);
  }
  if (ay.mirror) {
    cairo_translate(m_cr, 0, ay.dstStart + ay.dstLen);
    cairo_scale(m_cr, 1, -ky);
    cairo_translate(m_cr, 0, -(sr.top - ay.srcStart));
  } else {
    cairo_translate(m_cr, 0, ay.dstStart);
    cairo_scale(m_cr, 1, ky);
    cairo_translate(m_cr, 0, sr.top - ay.srcStart);
  }
  cairo_set_source_surface(m_cr, img, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(m_cr),
                           gc.stretchMode == HALFTONE ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
  cairo_paint(m_cr);
  cairo_restore(m_cr);
  cairo_surface_destroy(img);
  Forget();
}

// ---- pages

bool CairoBackend::EndPage() {
  if (!m_pdf || m_ended) return false;
  // cairo_show_page writes the page out and starts an empty one with the same state, so the caches
  // still hold.
  cairo_show_page(m_cr);
  return cairo_status(m_cr) == CAIRO_STATUS_SUCCESS;
}

bool CairoBackend::EndDoc(bool commit) {
  if (!m_pdf || m_ended) return false;
  // Set first so that neither a second call nor the destructor ends the document again.
  m_ended = true;
  cairo_surface_finish(m_pdf);
  // Errors in writing may show up only once the surface is finished, so the status is read after
  // it.
  bool ok = cairo_surface_status(m_pdf) == CAIRO_STATUS_SUCCESS && cairo_status(m_cr) == CAIRO_STATUS_SUCCESS;
  std::error_code ec;
  if (commit && ok) {
    // The target is replaced only by a complete file; with commit false, a failure or a refused
    // rename, the temporary file is removed and the old target stays.
    std::filesystem::rename(m_pdfTemp, m_pdfPath, ec);
    if (!ec) return true;
  }
  std::filesystem::remove(m_pdfTemp, ec);
  return false;
}

}  // namespace svy::gdi
