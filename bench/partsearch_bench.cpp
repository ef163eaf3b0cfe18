// The binder's part drawings at two sizes of the same density in one run: 1,000 points and 100
// parcels, and 100,000 points and 10,000 parcels, over 1000 x 1000 and 10000 x 10000 drawing
// units. A nearest-point search (through the store's point grid) and a snap over a small
// rectangle, each at both sizes; the ratios of the large to the small are the counters
// "large_over_small" of BM_*_Ratio.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "datamodel/CVSvyObjMap.h"
#include "datamodel/TrelkSvySysData.h"
#include "dem/DemSnapData.h"
#include "documents/CVSvyPartDocument.h"
#include "documents/CVTamrelSubData.h"
#include "framelib/CVApp.h"
#include "partdrawing/SVYPZJKN.h"
#include "partdrawing/TSvyPartzuDB.h"
#include "suite/GENESTR.h"
#include "suite/TrelkIni.h"
#include "win32/Mbcs.h"
#include "win32/OsPath.h"
#include "zadb/CSvyZaDB.h"
#include "zadb/SvyZaRec.h"

namespace {

class BenchPartDoc : public CVSvyPartDocument {
 public:
  BOOL NewModel() {
    InitDemData();
    return MakeDem(nullptr) && CreatePage();
  }
};

// A binder in a fresh folder with its survey data, a current part document and a filled store.
struct Binder {
  std::string os;
  std::unique_ptr<CVApp> app;
  std::unique_ptr<BenchPartDoc> doc;
  TrelkSvySysData* data = nullptr;
  SVYPZJKN jkn;
  double side = 0;

  Binder(int points, int parcels, double sideLen, const char* name) : side(sideLen) {
    std::string tmpl = (std::filesystem::temp_directory_path() / (std::string("svybench_") + name + "XXXXXX")).string();
    os = mkdtemp(tmpl.data());
    setenv("SVY_PRODUCT_ROOT", (os + "/product").c_str(), 1);
    TrelkIni::CreateProductFolders({3});
    const std::string binder = svy::FromOsPath(os + "/binder");
    TrelkIni::CreateBinderFolders(binder.c_str(), {3});
    app = std::make_unique<CVApp>("svybench");
    if (!app->OpenBinder(binder.c_str(), 3, new TrelkSvySysData)) abort();
    data = static_cast<TrelkSvySysData*>(app->GetPartSysData(3));
    doc = std::make_unique<BenchPartDoc>();
    if (!doc->NewModel()) abort();
    auto* sub = new CVTamrelSubData(doc.get(), nullptr, 1);
    doc->_SetSubData(sub);
    if (sub->CreatePartArea(MTRX()) != 1) abort();
    app->SetCurPartDocument(doc.get());
    TSvyPartzuDB* db = data->GetPartzuDB();
    CVSvyObjMap* zmap = sub->GetObjMap(0, 1);
    CVSvyObjMap* pmap = sub->GetObjMap(0, 2);
    std::mt19937 rng(26);
    std::uniform_real_distribution<double> at(0, side);
    CSvyZaDB z(data->GetZaDBHandle());
    for (int i = 0; i < points; i++) {
      SvyZaRec r;
      r.No((ULONG)i + 1);
      r.XY(at(rng), at(rng));
      const DWORD addr = z.Append(r);
      zmap->NewMap(addr);
      db->UpdateZa(addr);
    }
    for (int i = 0; i < parcels; i++) {
      const DWORD part = (DWORD)i + 1;
      pmap->NewMap(part);
      const double x = at(rng), y = at(rng);
      POLY ka(5);
      for (const PT& p : {PT(x, y), PT(x + 30, y), PT(x + 30, y + 30), PT(x, y + 30), PT(x, y)}) ka.Add(p);
      db->AppendKa(part, 0, ka, 1, 1, 0, 1, 1, 0, GENESTR(PT(x + 15, y + 15), "1", 2), ZokStrKA{}, 0, 0, 0, 0);
    }
  }
  ~Binder() {
    app->SetCurPartDocument(nullptr);
    doc.reset();
    app->CloseBinder();
    app.reset();
    unsetenv("SVY_PRODUCT_ROOT");
    std::error_code ec;
    std::filesystem::remove_all(os, ec);
  }
};

Binder& Small() {
  static Binder b(1000, 100, 1000, "small");
  return b;
}
Binder& Large() {
  static Binder b(100000, 10000, 10000, "large");
  return b;
}

// one query of each kind at a place that follows i
void Nearest(Binder& b, int i) {
  const double t = (i * 7919 % 1000) / 1000.0;
  benchmark::DoNotOptimize(b.data->SearchZa(5.0, PT(t * b.side, (1 - t) * b.side), MTRX(), &b.jkn));
}
void SnapAt(Binder& b, int i) {
  const double t = (i * 7919 % 1000) / 1000.0;
  MTRX view;
  view.Move(-t * b.side + 500, -(1 - t) * b.side + 500);
  DemSnapData snap(b.doc->GetDem(), nullptr, 0, view, 0, POINT{500, 500});
  snap.SetElmMtrx(MTRX());
  b.data->Snap(snap, &b.jkn);
}

template <void (*Query)(Binder&, int)>
void Ratio(benchmark::State& state) {
  Binder& s = Small();
  Binder& l = Large();
  double small = 0, large = 0;
  int i = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    for (int k = 0; k < 20; k++) Query(s, i + k);
    auto t1 = std::chrono::steady_clock::now();
    for (int k = 0; k < 20; k++) Query(l, i + k);
    auto t2 = std::chrono::steady_clock::now();
    small += std::chrono::duration<double>(t1 - t0).count();
    large += std::chrono::duration<double>(t2 - t1).count();
    i += 20;
  }
  state.counters["large_over_small"] = small > 0 ? large / small : 0;
}

void BM_NearestPoint_Ratio(benchmark::State& state) { Ratio<Nearest>(state); }
void BM_Snap_Ratio(benchmark::State& state) { Ratio<SnapAt>(state); }

}  // namespace

BENCHMARK(BM_NearestPoint_Ratio)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Snap_Ratio)->Unit(benchmark::kMillisecond);
