// A survey CAD document's drawing of 10,000 parcels of its binder: the part drawings merged
// into the model's passes by DrawEx (the interleaved order) against the same part drawings
// drawn once straight through the document's sub-data, the two timed in alternating turns
// in one run. The counter "drawex_over_subdata" of BM_DrawEx_Ratio is their ratio. The main
// window is a survey frame with its default settings, so DrawEx draws the part drawings twice
// at their level (the switch-2 blocks, then the switch-1 blocks).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "datamodel/CVSvyObjMap.h"
#include "datamodel/TrelkSvySysData.h"
#include "dem/DEM.h"
#include "dem/DEMPAGE.h"
#include "dem/DemDrawData.h"
#include "documents/CVSvyCadDocument.h"
#include "documents/CVSvyPartDocument.h"
#include "documents/CVTamrelSubData.h"
#include "frame/CVSvyFrameWnd.h"
#include "framelib/CVApp.h"
#include "gdi/CDC.h"
#include "gdi/GdiDevice.h"
#include "partdrawing/TSvyPartzuDB.h"
#include "suite/GENESTR.h"
#include "suite/TrelkIni.h"
#include "win32/OsPath.h"

namespace {

constexpr int kViewW = 1920, kViewH = 1080;

class BenchPartDoc : public CVSvyPartDocument {
 public:
  BOOL NewModel() {
    InitDemData();
    return MakeDem(nullptr) && CreatePage();
  }
};

class BenchCadDoc : public CVSvyCadDocument {
 public:
  BOOL NewModel(CVApp* app, TrelkSysData* data) {
    _Link(app, data, 2);
    InitDemData();
    if (!MakeDem(nullptr)) return FALSE;
    _SetSubData(CreateSubData(nullptr));
    return CreateNewData();
  }
};

class DrawDC : public CDC {
 public:
  explicit DrawDC(HDC h) { Attach(h); }
};

struct Binder {
  std::string os;
  std::unique_ptr<CVApp> app;
  CVSvyFrameWnd frame;  // no window: only its settings are read
  std::unique_ptr<BenchPartDoc> part;
  std::unique_ptr<BenchCadDoc> cad;

  Binder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "svybench_caddrawXXXXXX").string();
    os = mkdtemp(tmpl.data());
    setenv("SVY_PRODUCT_ROOT", (os + "/product").c_str(), 1);
    TrelkIni::CreateProductFolders({3, 4});
    const std::string binder = svy::FromOsPath(os + "/binder");
    TrelkIni::CreateBinderFolders(binder.c_str(), {3, 4});
    app = std::make_unique<CVApp>("svybench");
    app->m_pMainWnd = &frame;
    if (!app->OpenBinder(binder.c_str(), 3, new TrelkSvySysData)) abort();
    auto* data = static_cast<TrelkSvySysData*>(app->GetPartSysData(3));
    part = std::make_unique<BenchPartDoc>();
    if (!part->NewModel()) abort();
    auto* sub = new CVTamrelSubData(part.get(), nullptr, 1);
    part->_SetSubData(sub);
    if (sub->CreatePartArea(MTRX()) != 1) abort();
    app->SetCurPartDocument(part.get());
    TSvyPartzuDB* db = data->GetPartzuDB();
    CVSvyObjMap* pmap = sub->GetObjMap(0, 2);
    // parcels over the 250 x 250 metres that the first area puts on its 1000 mm page
    std::mt19937 rng(28);
    std::uniform_real_distribution<double> at(0, 240);
    for (int i = 0; i < 10000; i++) {
      const DWORD no = (DWORD)i + 1;
      pmap->NewMap(no);
      const double x = at(rng), y = at(rng);
      POLY ka(5);
      for (const PT& p : {PT(x, y), PT(x + 5, y), PT(x + 5, y + 5), PT(x, y + 5), PT(x, y)}) ka.Add(p);
      db->AppendKa(no, 0, ka, 1, 1, 0, 1, 1, 0, GENESTR(PT(x + 2, y + 2), "1", 2), ZokStrKA{}, 0, 0, 0, 0);
    }
    cad = std::make_unique<BenchCadDoc>();
    if (!cad->NewModel(app.get(), data)) abort();
  }
  ~Binder() {
    cad.reset();
    app->SetCurPartDocument(nullptr);
    part.reset();
    app->CloseBinder();
    app->m_pMainWnd = nullptr;
    app.reset();
    unsetenv("SVY_PRODUCT_ROOT");
    std::error_code ec;
    std::filesystem::remove_all(os, ec);
  }
};

Binder& B() {
  static Binder b;
  return b;
}

void BM_DrawEx_Ratio(benchmark::State& state) {
  Binder& b = B();
  DrawDC dc(svy::CreateRecordingDC(kViewW, kViewH));
  MTRX view;
  view.Scale(1.0, -1.0);
  view.Move(0.0, 1000.0);
  view.Zoom(kViewH / 1000.0);
  const CRect rect(0, 0, kViewW, kViewH);
  auto* sub = static_cast<CVTamrelSubData*>(b.cad->GetSubData());
  std::unique_ptr<DEMPAGE> page(b.cad->GetDem()->CreatePageObjFromOrder(0));
  double merged = 0, once = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    {
      DemDrawData dd(&dc, b.cad->GetDem(), page.get(), 0, view, 0x2000);
      dd.SetDrawRect(RECTX(0, 0, kViewW, kViewH));
      b.cad->DrawEx(&dd, page.get(), &dc, 0, view, rect, sub, 5, 0, 1, 1);
    }
    auto t1 = std::chrono::steady_clock::now();
    CRect r = rect;
    sub->DrawData(&dc, 0, r, view);
    auto t2 = std::chrono::steady_clock::now();
    merged += std::chrono::duration<double>(t1 - t0).count();
    once += std::chrono::duration<double>(t2 - t1).count();
  }
  state.counters["drawex_over_subdata"] = once > 0 ? merged / once : 0;
}

}  // namespace

BENCHMARK(BM_DrawEx_Ratio)->Unit(benchmark::kMillisecond);
