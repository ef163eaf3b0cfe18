// The binder's part drawings at two sizes of the same density in one run: 1,000 points and 100
// parcels over 1000 x 1000 drawing units, and 100,000 points and 10,000 parcels over 10000 x
// 10000. Each parcel's sides join four of the binder's points. A snap over a small rectangle, a
// nearest-point search and a connection-line search (SearchPartzuKsn) are timed at both sizes;
// the ratios of the large to the small are the counters "large_over_small" of BM_*_Ratio, and
// "small_us" and "large_us" the median times of a query.
//
// The searches find the current part document through the application object, of which there
// is one at a time: the small binder is built, timed and closed first, then the large one
// (each timed over several rounds, the median kept).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "datamodel/CSvyPartzuKsn.h"
#include "datamodel/CVSvyObjMap.h"
#include "datamodel/TrelkSvySysData.h"
#include "dem/DemSnapData.h"
#include "documents/CVSvyPartDocument.h"
#include "documents/CVTamrelSubData.h"
#include "framelib/CVApp.h"
#include "mfc/CArray.h"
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
    DWORD no = 0;
    auto point = [&](double x, double y) {
      SvyZaRec r;
      r.No(++no);
      r.XY(x, y);
      const DWORD addr = z.Append(r);
      zmap->NewMap(addr);
      db->UpdateZa(addr);
    };
    // the parcels' corners are points of the binder, the rest lie anywhere
    for (int i = 0; i < parcels; i++) {
      const DWORD part = (101u << 16) | (DWORD)(i + 1);
      pmap->NewMap(part);
      const double x = at(rng), y = at(rng);
      POLY ka(5);
      for (const PT& p : {PT(x, y), PT(x + 30, y), PT(x + 30, y + 30), PT(x, y + 30), PT(x, y)}) ka.Add(p);
      for (int k = 0; k < 4; k++) point(ka[k].x, ka[k].y);
      db->AppendKa(part, 0, ka, 1, 1, 0, 1, 1, 0, GENESTR(PT(x + 15, y + 15), "1", 2), ZokStrKA{}, 0, 0, 0, 0);
    }
    for (int i = 4 * parcels; i < points; i++) point(at(rng), at(rng));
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

// one query of each kind at a place that follows i
PT Place(const Binder& b, int i) {
  const double t = (i * 7919 % 1000) / 1000.0;
  return PT(t * b.side, (1 - t) * b.side);
}
void Nearest(Binder& b, int i) { benchmark::DoNotOptimize(b.data->SearchZa(5.0, Place(b, i), MTRX(), &b.jkn)); }
void SnapAt(Binder& b, int i) {
  const PT p = Place(b, i);
  MTRX view;
  view.Move(-p.x + 500, -p.y + 500);
  DemSnapData snap(b.doc->GetDem(), nullptr, 0, view, DEMSNAP_ALL, POINT{500, 500});
  snap.SetElmMtrx(MTRX());
  b.data->Snap(snap, &b.jkn);
  benchmark::DoNotOptimize(snap.IsFound());
}
void Ksn(Binder& b, int i) {
  CArray<CSvyPartzuKsn> out;
  benchmark::DoNotOptimize(b.data->SearchPartzuKsn(20.0, Place(b, i), MTRX(), out, &b.jkn));
}

using Query = void (*)(Binder&, int);
constexpr Query kQueries[] = {&Nearest, &SnapAt, &Ksn};
constexpr int kKinds = 3;

// The median time of one query of each kind, in microseconds, over rounds of 200 queries at
// the 1,000 places, after one pass over them all: a query near the last ones, as the cursor
// goes, finds what it reads in the cache; the first visit of a place far off does not, and on
// the large binder that alone costs several times the query.
std::vector<double> Time(Binder& b) {
  std::vector<double> out;
  for (Query q : kQueries) {
    for (int k = 0; k < 1000; k++) q(b, k);
    std::vector<double> rounds;
    for (int round = 0; round < 7; round++) {
      const auto t0 = std::chrono::steady_clock::now();
      for (int k = 0; k < 200; k++) q(b, round * 200 + k);
      rounds.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() / 200);
    }
    std::sort(rounds.begin(), rounds.end());
    out.push_back(rounds[rounds.size() / 2]);
  }
  return out;
}

// the times of both sizes, measured once for every benchmark of the run
const std::vector<double>& Small() {
  static const std::vector<double> t = [] {
    Binder b(1000, 100, 1000, "small");
    return Time(b);
  }();
  return t;
}
const std::vector<double>& Large() {
  static const std::vector<double> t = [] {
    Binder b(100000, 10000, 10000, "large");
    return Time(b);
  }();
  return t;
}

template <int kKind>
void Ratio(benchmark::State& state) {
  const double small = Small()[kKind], large = Large()[kKind];
  for (auto _ : state) benchmark::DoNotOptimize(small + large);
  state.counters["small_us"] = small;
  state.counters["large_us"] = large;
  state.counters["large_over_small"] = small > 0 ? large / small : 0;
}

void BM_NearestPoint_Ratio(benchmark::State& state) { Ratio<0>(state); }
void BM_Snap_Ratio(benchmark::State& state) { Ratio<1>(state); }
void BM_SearchPartzuKsn_Ratio(benchmark::State& state) { Ratio<2>(state); }
static_assert(kKinds == 3);

}  // namespace

BENCHMARK(BM_NearestPoint_Ratio)->Iterations(1);
BENCHMARK(BM_Snap_Ratio)->Iterations(1);
BENCHMARK(BM_SearchPartzuKsn_Ratio)->Iterations(1);
