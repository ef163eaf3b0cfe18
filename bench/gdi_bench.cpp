// The drawing device on a 1920 x 1080 image: 200,000 short line segments and 20,000 text labels
// drawn through CDC (MoveTo/LineTo, TextOut in ＭＳ ゴシック, text in CP932) against the same
// primitives drawn straight with cairo and pango (text already in UTF-8) in the same run. The
// ratio of each pair is the layer's overhead.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "gdi/CDC.h"
#include "gdi/GdiDevice.h"
#include "win32/Mbcs.h"

namespace {

// Draws the same random lines and labels through CDC and through cairo with pango, and compares
// the times. Work makes the coordinates and both encodings of the texts once, before timing
// starts. LayerImage and CairoImage each own one image with its font and settings ready, chosen so
// that both sides do like work: black lines of width 1 and text of size 12. Four benchmarks time
// one side alone; the two ratio benchmarks hand both sides to Alternate, which switches between
// them in chunks and adds up their times separately.
const int kW = 1920, kH = 1080;
const int kSegments = 200000, kLabels = 20000;

struct Work {
  std::vector<POINT> from, to;
  std::vector<POINT> at;
  std::vector<std::string> cp932, utf8;
  static const Work& Get() {
    static Work w;
    return w;
  }

 private:
  Work() {
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> x(0, kW - 1), y(0, kH - 1), d(-12, 12);
    for (int i = 0; i < kSegments; ++i) {
      POINT a{x(rng), y(rng)};
      from.push_back(a);
      // An end may lie up to 12 pixels off the image, as from x = 1915 to 1927; it is not clamped,
      // so both sides get lines that cross the edge.
      to.push_back(POINT{a.x + d(rng), a.y + d(rng)});
    }
    char buf[64];
    for (int i = 0; i < kLabels; ++i) {
      at.push_back(POINT{x(rng), y(rng)});
      if (i % 2) snprintf(buf, sizeof buf, "No.%d", i);
      else snprintf(buf, sizeof buf, "測点%d", i);
      utf8.push_back(buf);
      // Converted here, outside the timed loops. The byte lengths differ for the even labels: 測点
      // takes 6 bytes in UTF-8 and 4 in CP932.
      cp932.push_back(svy::Utf8ToCp932(buf));
    }
  }
};

class LayerImage {
 public:
  LayerImage() : m_pen(PS_SOLID, 1, RGB(0, 0, 0)) {
    m_dc.Attach(svy::CreateRasterDC(kW, kH));
    // A negative height asks for the character height without internal leading, here 12 pixels,
    // the size that CairoImage sets too.
    m_font.CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, SJIS("ＭＳ ゴシック"));
    m_dc.SelectObject(&m_pen);
    m_dc.SelectObject(&m_font);
    m_dc.SetBkMode(TRANSPARENT);
  }
  ~LayerImage() {
    // Members are destroyed last to first, so the font and the pen go before the device context;
    // stock objects take their place so that neither is deleted while selected.
    m_dc.SelectStockObject(BLACK_PEN);
    m_dc.SelectStockObject(SYSTEM_FONT);
  }
  CDC& dc() { return m_dc; }

 private:
  CDC m_dc;
  CPen m_pen;
  CFont m_font;
};

class CairoImage {
 public:
  CairoImage() {
    m_surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kW, kH);
    m_cr = cairo_create(m_surface);
    cairo_set_antialias(m_cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_line_width(m_cr, 1);
    cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_source_rgb(m_cr, 0, 0, 0);
    m_layout = pango_cairo_create_layout(m_cr);
    cairo_font_options_t* fo = cairo_font_options_create();
    cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_ON);
    pango_cairo_context_set_font_options(pango_layout_get_context(m_layout), fo);
    cairo_font_options_destroy(fo);
    // The layout caches results from its context, so it must be told that the font options have
    // changed.
    pango_layout_context_changed(m_layout);
    PangoFontDescription* desc = pango_font_description_from_string("IPAGothic");
    // An absolute size is in device units, so 12 means 12 pixels whatever the resolution;
    // PANGO_SCALE turns it into Pango units.
    pango_font_description_set_absolute_size(desc, 12 * PANGO_SCALE);
    pango_layout_set_font_description(m_layout, desc);
    PangoFontMetrics* m = pango_context_get_metrics(pango_layout_get_context(m_layout), desc, nullptr);
    m_ascent = pango_font_metrics_get_ascent(m) / (double)PANGO_SCALE;
    pango_font_metrics_unref(m);
    pango_font_description_free(desc);
  }
  ~CairoImage() {
    g_object_unref(m_layout);
    cairo_destroy(m_cr);
    cairo_surface_destroy(m_surface);
  }
  cairo_t* cr() { return m_cr; }
  PangoLayout* layout() { return m_layout; }
  double ascent() const { return m_ascent; }

 private:
  cairo_surface_t* m_surface;
  cairo_t* m_cr;
  PangoLayout* m_layout;
  double m_ascent = 0;
};

void BM_Lines_Layer(benchmark::State& state) {
  const Work& w = Work::Get();
  LayerImage img;
  for (auto _ : state) {
    for (int i = 0; i < kSegments; ++i) {
      img.dc().MoveTo(w.from[i].x, w.from[i].y);
      img.dc().LineTo(w.to[i].x, w.to[i].y);
    }
    benchmark::DoNotOptimize(img.dc().GetPixel(0, 0));
  }
}

void BM_Lines_Cairo(benchmark::State& state) {
  const Work& w = Work::Get();
  CairoImage img;
  for (auto _ : state) {
    for (int i = 0; i < kSegments; ++i) {
      // Whole coordinates are pixel corners in cairo, and the centres lie at the halves. A level
      // line of width 1 at y = 20.5 covers just row 20; at y = 20 it would straddle rows 19 and
      // 20.
      cairo_move_to(img.cr(), w.from[i].x + 0.5, w.from[i].y + 0.5);
      cairo_line_to(img.cr(), w.to[i].x + 0.5, w.to[i].y + 0.5);
      // One stroke per segment, as each LineTo draws on its own; gathering the path and stroking
      // it once would measure other work.
      cairo_stroke(img.cr());
    }
    // Finishes drawing that cairo may still hold back, so that it falls within the timed pass.
    cairo_surface_flush(cairo_get_target(img.cr()));
  }
}

void BM_Labels_Layer(benchmark::State& state) {
  const Work& w = Work::Get();
  LayerImage img;
  for (auto _ : state) {
    for (int i = 0; i < kLabels; ++i)
      img.dc().TextOut(w.at[i].x, w.at[i].y, w.cp932[i].c_str(), (int)w.cp932[i].size());
    benchmark::DoNotOptimize(img.dc().GetPixel(0, 0));
  }
}

void BM_Labels_Cairo(benchmark::State& state) {
  const Work& w = Work::Get();
  CairoImage img;
  for (auto _ : state) {
    for (int i = 0; i < kLabels; ++i) {
      pango_layout_set_text(img.layout(), w.utf8[i].c_str(), (int)w.utf8[i].size());
      // Pango's line is placed by its baseline, TextOut by default by the top of the text: with y
      // = 100 and an ascent of 10 the baseline is at 110.
      cairo_move_to(img.cr(), w.at[i].x, w.at[i].y + img.ascent());
      pango_cairo_show_layout_line(img.cr(), pango_layout_get_line_readonly(img.layout(), 0));
    }
    cairo_surface_flush(cairo_get_target(img.cr()));
  }
}

// Both sides in turns of a few thousand primitives, timed apart, so that a busy machine slows
// them alike; "ratio" is the layer's time over cairo's.
template <class Layer, class Cairo>
void Alternate(benchmark::State& state, int total, int chunk, Layer layer, Cairo cairo) {
  using Clock = std::chrono::steady_clock;
  double tl = 0, tc = 0;
  for (auto _ : state) {
    for (int start = 0; start < total; start += chunk) {
      // Caps the last turn when total is no multiple of chunk; 200,000 lines in chunks of 2,000
      // make 100 full turns.
      int end = std::min(total, start + chunk);
      auto t0 = Clock::now();
      layer(start, end);
      auto t1 = Clock::now();
      cairo(start, end);
      auto t2 = Clock::now();
      tl += std::chrono::duration<double>(t1 - t0).count();
      tc += std::chrono::duration<double>(t2 - t1).count();
    }
  }
  // tl is the sum over all iterations; kAvgIterations divides it by their number, so the counter
  // shows milliseconds per pass.
  state.counters["layer_ms"] = benchmark::Counter(tl * 1000, benchmark::Counter::kAvgIterations);
  state.counters["cairo_ms"] = benchmark::Counter(tc * 1000, benchmark::Counter::kAvgIterations);
  state.counters["ratio"] = tc > 0 ? tl / tc : 0;
}

void BM_Lines_Ratio(benchmark::State& state) {
  const Work& w = Work::Get();
  LayerImage li;
  CairoImage ci;
  Alternate(
      state, kSegments, 2000,
      [&](int a, int b) {
        for (int i = a; i < b; ++i) {
          li.dc().MoveTo(w.from[i].x, w.from[i].y);
          li.dc().LineTo(w.to[i].x, w.to[i].y);
        }
      },
      [&](int a, int b) {
        for (int i = a; i < b; ++i) {
          cairo_move_to(ci.cr(), w.from[i].x + 0.5, w.from[i].y + 0.5);
          cairo_line_to(ci.cr(), w.to[i].x + 0.5, w.to[i].y + 0.5);
          cairo_stroke(ci.cr());
        }
      });
}

void BM_Labels_Ratio(benchmark::State& state) {
  const Work& w = Work::Get();
  LayerImage li;
  CairoImage ci;
  Alternate(
      state, kLabels, 200,
      [&](int a, int b) {
        for (int i = a; i < b; ++i) li.dc().TextOut(w.at[i].x, w.at[i].y, w.cp932[i].c_str(), (int)w.cp932[i].size());
      },
      [&](int a, int b) {
        for (int i = a; i < b; ++i) {
          pango_layout_set_text(ci.layout(), w.utf8[i].c_str(), (int)w.utf8[i].size());
          cairo_move_to(ci.cr(), w.at[i].x, w.at[i].y + ci.ascent());
          pango_cairo_show_layout_line(ci.cr(), pango_layout_get_line_readonly(ci.layout(), 0));
        }
      });
}

BENCHMARK(BM_Lines_Ratio)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Labels_Ratio)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lines_Layer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lines_Cairo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Labels_Layer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Labels_Cairo)->Unit(benchmark::kMillisecond);

}  // namespace
