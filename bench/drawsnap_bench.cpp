// Drawing through the model's draw data onto a 1920 x 1080 image: 100,000 polylines of ten
// vertices and 10,000 texts through DemDrawData (drawing units mapped by its matrix, pens from
// the attribute set, texts laid out from their records) against the same primitives drawn
// straight through the device layer (device points, pens and fonts made beforehand) in the same
// run; the ratio of the two is the draw data's overhead. And the page's snap over 1,000,000
// line elements, in queries per second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "dem/DEM.h"
#include "dem/DEMDIVISION.h"
#include "dem/DEMELM.h"
#include "dem/DEMPAGE.h"
#include "dem/DemAttr.h"
#include "dem/DemDrawData.h"
#include "dem/DemSnapData.h"
#include "gdi/CDC.h"
#include "gdi/GdiDevice.h"
#include "suite/GENESTR.h"
#include "win32/Mbcs.h"

namespace {

const int kW = 1920, kH = 1080;
const int kPolylines = 100000, kVertices = 10, kTexts = 10000, kPens = 8;

// drawing units (metres of a survey: x north, y east) onto the image at 4 pixels a metre
MTRX View() {
  MTRX m;
  m.Axis().Scale(4, -4).Move(0, kH);
  return m;
}

struct Work {
  std::vector<POLY> polys;
  std::vector<std::vector<POINT>> devPolys;
  std::vector<GENESTR> texts;
  std::vector<POINT> textAt;
  static const Work& Get() {
    static Work w;
    return w;
  }

 private:
  Work() {
    std::mt19937 rng(4711);
    std::uniform_real_distribution<double> north(0, kH / 4.0), east(0, kW / 4.0), step(-3, 3);
    const MTRX v = View();
    for (int i = 0; i < kPolylines; i++) {
      POLY p(kVertices);
      PT at(north(rng), east(rng));
      std::vector<POINT> dev;
      for (int k = 0; k < kVertices; k++) {
        p.Add(at);
        PT d = v.XY(at);
        dev.push_back(POINT{(LONG)std::lround(d.x), (LONG)std::lround(d.y)});
        at += PT(step(rng), step(rng));
      }
      polys.push_back(std::move(p));
      devPolys.push_back(std::move(dev));
    }
    char buf[64];
    for (int i = 0; i < kTexts; i++) {
      if (i % 2) snprintf(buf, sizeof buf, "No.%d", i);
      else snprintf(buf, sizeof buf, "測点%d", i);
      texts.emplace_back(PT(north(rng), east(rng)), svy::Utf8ToCp932(buf).c_str(), 3.0);
      // where the device layer draws the same text: the top left of its cell
      GENESTR_LAYOUT lay;
      texts.back().Layout(v, SJIS("ＭＳ ゴシック"), 0, nullptr, lay);
      textAt.push_back(lay.org);
    }
  }
};

// The draw data's side: a model whose attribute set gives the pens.
struct DrawSide {
  DEM dem;
  CDC dc;
  std::unique_ptr<DemDrawData> dd;
  DrawSide() {
    dem.Init(DemInitData());
    dc.Attach(svy::CreateRasterDC(kW, kH));
    dd = std::make_unique<DemDrawData>(&dc, &dem, nullptr, 0, View());
  }
  ~DrawSide() {
    dd.reset();
    dc.DeleteDC();
  }
  void Polylines(const Work& w, int a, int b) {
    for (int i = a; i < b; i++) {
      DEMELMDATA d;
      d.ulPen = DemPenWord((WORD)(i % kPens), 0, 0);
      dd->SetDrawAttr(d, 0);
      dd->DrawPolyline(w.polys[(size_t)i]);
    }
  }
  void Texts(const Work& w, int a, int b) {
    dd->SetColor(0);
    for (int i = a; i < b; i++) dd->DrawStr(w.texts[(size_t)i]);
  }
};

// The device layer's side: device points, one pen per colour and the font made beforehand.
struct GdiSide {
  CDC dc;
  std::vector<std::unique_ptr<CPen>> pens;
  CFont font;
  GdiSide() {
    dc.Attach(svy::CreateRasterDC(kW, kH));
    DemAttr attr;
    for (int i = 0; i < kPens; i++) pens.push_back(std::make_unique<CPen>(PS_SOLID, 1, attr.GetColor(i)));
    font.CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, FIXED_PITCH | FF_MODERN,
                    SJIS("ＭＳ ゴシック"));
    dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextAlign(TA_TOP | TA_LEFT);
  }
  ~GdiSide() {
    dc.SelectStockObject(BLACK_PEN);
    dc.SelectStockObject(SYSTEM_FONT);
    dc.DeleteDC();
  }
  void Polylines(const Work& w, int a, int b) {
    for (int i = a; i < b; i++) {
      dc.SelectObject(pens[(size_t)(i % kPens)].get());
      const auto& p = w.devPolys[(size_t)i];
      dc.Polyline(p.data(), (int)p.size());
    }
  }
  void Texts(const Work& w, int a, int b) {
    dc.SetTextColor(RGB(0, 0, 0));
    for (int i = a; i < b; i++) {
      const CString& s = w.texts[(size_t)i].GetText();
      dc.TextOut(w.textAt[(size_t)i].x, w.textAt[(size_t)i].y, s);
    }
  }
};

// Both sides in turns of a few thousand primitives, timed apart, so that a busy machine slows
// them alike; "ratio" is the draw data's time over the device layer's.
template <class A, class B>
void Alternate(benchmark::State& state, int total, int chunk, A dem, B gdi) {
  using Clock = std::chrono::steady_clock;
  double ta = 0, tb = 0;
  for (auto _ : state) {
    for (int start = 0; start < total; start += chunk) {
      const int end = std::min(total, start + chunk);
      auto t0 = Clock::now();
      dem(start, end);
      auto t1 = Clock::now();
      gdi(start, end);
      auto t2 = Clock::now();
      ta += std::chrono::duration<double>(t1 - t0).count();
      tb += std::chrono::duration<double>(t2 - t1).count();
    }
  }
  state.counters["drawdata_ms"] = benchmark::Counter(ta * 1000, benchmark::Counter::kAvgIterations);
  state.counters["gdi_ms"] = benchmark::Counter(tb * 1000, benchmark::Counter::kAvgIterations);
  state.counters["ratio"] = tb > 0 ? ta / tb : 0;
}

void BM_DrawPolylines_Ratio(benchmark::State& state) {
  const Work& w = Work::Get();
  DrawSide a;
  GdiSide b;
  Alternate(
      state, kPolylines, 5000, [&](int s, int e) { a.Polylines(w, s, e); },
      [&](int s, int e) { b.Polylines(w, s, e); });
}
BENCHMARK(BM_DrawPolylines_Ratio)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_DrawTexts_Ratio(benchmark::State& state) {
  const Work& w = Work::Get();
  DrawSide a;
  GdiSide b;
  Alternate(
      state, kTexts, 500, [&](int s, int e) { a.Texts(w, s, e); }, [&](int s, int e) { b.Texts(w, s, e); });
}
BENCHMARK(BM_DrawTexts_Ratio)->Unit(benchmark::kMillisecond)->Iterations(5);

// ---------------------------------------------------------------------------------------------

const int kSnapElements = 1000000;

struct SnapModel {
  DEM dem;
  std::unique_ptr<DEMPAGE> page;
  static SnapModel& Get() {
    static SnapModel m;
    return m;
  }

 private:
  SnapModel() {
    DemInitData init;
    init.ulUndoSize = 0;
    dem.Init(init);
    dem.UndoStop();
    DEMPAGE p(&dem);
    p.Append();
    DEMDIVISION d(&dem, DEM_NONE, p.GetNo());
    d.Append();
    std::mt19937 rng(99);
    std::uniform_real_distribution<double> north(0, kH / 4.0), east(0, kW / 4.0), step(-2, 2);
    for (int i = 0; i < kSnapElements; i++) {
      DELM_LN e(&dem, DEM_NONE, d.GetNo());
      const PT a(north(rng), east(rng));
      e.SetLn(LN(a, a + PT(step(rng), step(rng))));
      e.Append();
    }
    page.reset(dem.CreatePageObjFromOrder(0));
  }
};

void BM_SnapPage(benchmark::State& state) {
  SnapModel& m = SnapModel::Get();
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> x(0, kW - 1), y(0, kH - 1);
  long found = 0;
  for (auto _ : state) {
    DemSnapData sd(&m.dem, nullptr, 0, View(), DEMSNAP_END | DEMSNAP_MID | DEMSNAP_ON, POINT{x(rng), y(rng)});
    found += m.page->SnapPt(sd);
  }
  state.counters["queries_per_s"] = benchmark::Counter((double)state.iterations(), benchmark::Counter::kIsRate);
  state.counters["found"] = (double)found / (double)state.iterations();
}
BENCHMARK(BM_SnapPage)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
