// Building part drawings through the builder on a generated binder of 100,000 points (a grid
// at 2 m) and 10,000 parcels of six boundary points each with four fanned triangles, under
// the shipped conditions, no view open: as the binder data fills a loaded part document, every
// point and part goes into the document's maps, every point is drawn through the builder
// (MakeZahyou), then the parcel program runs in drawing mode on every parcel (MakeKakuti).
// The baseline, timed in alternating turns in the same run, reads the same point and parcel
// records from the two databases and makes as many drawing-model elements directly (a point
// per point; per parcel its outline, its three inner triangle sides and four labels).
// BM_BuildRatio reports both and their ratio (goal: within 2x); BM_DrawBuilt draws the built
// store in the document's two passes into a 1920x1080 image of the whole site.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "datamodel/CVSvyObjMap.h"
#include "datamodel/TrelkSvySysData.h"
#include "dem/DEM.h"
#include "dem/DEMELM.h"
#include "dem/DemDrawData.h"
#include "documents/CVSvyPartDocument.h"
#include "documents/CVTamrelSubData.h"
#include "framelib/CVApp.h"
#include "framelib/CVPartPrg.h"
#include "framelib/CVPartPrgLoader.h"
#include "framelib/Tlk.h"
#include "framelib/VCmdInf.h"
#include "framelib/VCmdManager.h"
#include "gdi/CDC.h"
#include "gdi/GdiDevice.h"
#include "partdb/CSvyKkDB.h"
#include "partdb/PartDbDef.h"
#include "partdb/PartDbMng.h"
#include "partdrawing/SVYPZJKN.h"
#include "partdrawing/SvyPartZu.h"
#include "partdrawing/TSvyPartzuDB.h"
#include "suite/TrelkIni.h"
#include "tests/datamodel/ModelPartDoc.h"
#include "win32/Mbcs.h"
#include "win32/Module.h"
#include "win32/OsPath.h"
#include "zadb/CSvyZaDB.h"
#include "zadb/SvyZaDbMng.h"

namespace {

constexpr int kCols = 250, kRows = 400;             // 100,000 points
constexpr int kParcelRows = 80, kParcelCols = 125;  // 10,000 parcels of 2 x 1 cells
constexpr double kSpacing = 2.0;
constexpr int kViewW = 1920, kViewH = 1080;

// the parcel program: each parcel through the parcel builder
class KakutiPrg : public CVPartPrg {
 public:
  KakutiPrg(CVDocument* d, WORD p) : CVPartPrg(d, p) {}
  int Calc(ULONG rec, int mode, void*) override {
    auto* doc = dynamic_cast<CVSvyPartDocument*>(GetDocument());
    if (mode != PARTPRG_CALC_DRAW || !doc) return 0;
    SvyPartZu zu(doc);
    zu.PartStart(rec);
    zu.MakeKakuti(rec, 1, 0, 0, 0, nullptr);
    zu.PartEnd(1);
    return 1;
  }
};
CVPartPrg* CreateKakutiPrg(CVDocument* d, WORD p) { return new KakutiPrg(d, p); }

class DrawDC : public CDC {
 public:
  explicit DrawDC(HDC h) { Attach(h); }
};

class Site {
 public:
  static Site& Get() {
    static Site s;
    return s;
  }
  TrelkSvySysData* data = nullptr;
  std::unique_ptr<svytest::ModelPartDoc> doc;
  CVTamrelSubData* sub = nullptr;
  std::vector<DWORD> points, parcels;

 private:
  Site() {
    m_dir = std::filesystem::temp_directory_path() / ("partzu_build_bench_" + std::to_string(getpid()));
    std::filesystem::create_directories(m_dir);
    setenv("SVY_PRODUCT_ROOT", (m_dir / "product").c_str(), 1);
    TrelkIni::CreateProductFolders({3});
    const std::string binder = svy::FromOsPath((m_dir / "binder").string());
    TrelkIni::CreateBinderFolders(binder.c_str(), {3});
    Generate(m_dir / "binder" / "Sys00003");
    svy::RegisterNamedLibrary(CVPartPrgLoader::LibraryName(101), {{PARTPRG_ENTRY, &CreateKakutiPrg}});
    if (!TlkGetApp()) m_app = std::make_unique<CVApp>("partzu_build_bench");
    CVApp* app = TlkGetApp();
    app->GetCmdManager(3, true)->AddPrgInf(new VCmdInf(0, SJIS("画地"), "", 101, SJIS("土地")));
    if (!app->OpenBinder(binder.c_str(), 3, new TrelkSvySysData)) std::abort();
    data = static_cast<TrelkSvySysData*>(app->GetPartSysData(3));
    doc = std::make_unique<svytest::ModelPartDoc>();
    doc->_Link(app, data, 1);
    doc->NewModel();
    sub = new CVTamrelSubData(doc.get(), nullptr, 1);
    doc->_SetSubData(sub);
    MTRX axis;
    axis.Axis();
    sub->CreatePartArea(axis);
    sub->OnAfterCreateData();
    app->SetCurPartDocument(doc.get());
    CSvyZaDB za(data->GetZaDBHandle());
    SVYZAFFBLK blk;
    while (za.FindNext(blk)) points.push_back(blk.dwAddr);
    CSvyKkDB kk(data->GetPartDBHandle());
    for (DWORD r = kk.GetTopRecNo(); r != PARTDB_NOREC; r = kk.GetNextRecNo(r)) parcels.push_back(r);
  }
  ~Site() {
    CVApp* app = TlkGetApp();
    if (app) app->SetCurPartDocument(nullptr);
    doc.reset();
    if (app) app->CloseBinder();
    m_app.reset();
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
  }
  static void Generate(const std::filesystem::path& sys) {
    void* z = SvyZaDB_GetMng(1000000, 0, 0, 0, TRUE, 1, FALSE, "", (sys / "SvyZadb.dat").c_str(), nullptr, nullptr, 0);
    std::vector<DWORD> addr((size_t)kCols * kRows);
    {
      CSvyZaDB za(z);
      SvyZaDB::FlushSw(0);
      char name[32];
      for (int i = 0; i < kCols * kRows; ++i) {
        SvyZaRec r;
        r.No((DWORD)i + 1);
        std::snprintf(name, sizeof name, "K-%d", i + 1);
        r.Name(name);
        r.XY((i / kCols) * kSpacing, (i % kCols) * kSpacing);
        addr[(size_t)i] = za.Append(r);
      }
      SvyZaDB::FlushSw(1);
    }
    SvyZaDB_ReleaseMng(z);
    void* h = PartDB_Open((sys / PARTDB_FILENAME).c_str(), TRUE, 1, TRUE, nullptr, 0);
    PartDB_AddDB(h, 101, SJIS("土地"), SJIS("画地"), 0);
    {
      CSvyKkDB kk(h);
      int old = PartDB::FlushSw(0);
      auto at = [&](int row, int col) { return addr[(size_t)row * kCols + col]; };
      for (int pr = 0; pr < kParcelRows; ++pr)
        for (int pc = 0; pc < kParcelCols; ++pc) {
          const int r = pr * 2, c = pc * 2;
          const DWORD b[6] = {at(r, c), at(r, c + 1), at(r, c + 2), at(r + 1, c + 2), at(r + 1, c + 1), at(r + 1, c)};
          SvyKkData k;
          k.SetCode((DWORD)(pr * kParcelCols + pc + 1));
          k.SetName("P");
          for (DWORD a : b) k.AppendKk(a);
          for (int i = 1; i + 1 < 6; ++i) k.AppendT3(b[0], b[i], b[i + 1]);
          kk.Append(k);
        }
      PartDB::FlushSw(old);
    }
    PartDB_Write(h, 0);
    PartDB_Close(h);
  }
  std::filesystem::path m_dir;
  std::unique_ptr<CVApp> m_app;
};

// the time of each step of the build, summed over the runs
double g_maps = 0, g_points = 0, g_parcels = 0;

double Since(std::chrono::steady_clock::time_point& t) {
  auto now = std::chrono::steady_clock::now();
  double d = std::chrono::duration<double>(now - t).count();
  t = now;
  return d;
}

// as the binder data fills a loaded part document
void Build(Site& s) {
  auto t = std::chrono::steady_clock::now();
  CVSvyObjMap* zmap = s.sub->GetObjMap(0, 1);
  CVSvyObjMap* pmap = s.sub->GetObjMap(0, 2);
  for (DWORD a : s.points) zmap->NewMap(a);
  for (DWORD p : s.parcels) pmap->NewMap(p);
  g_maps += Since(t);
  for (DWORD a : s.points) SvyPartZu(s.doc.get()).MakeZahyou(a, 0);
  g_points += Since(t);
  CVPartPrg* prg = s.data->GetPartProgram(101);
  for (DWORD p : s.parcels) prg->Calc(p, PARTPRG_CALC_DRAW, nullptr);
  g_parcels += Since(t);
}

// the same records read, as many elements made straight on the model
long Baseline(Site& s) {
  DEM* dem = s.doc->GetDem();
  CSvyZaDB za(s.data->GetZaDBHandle());
  CSvyKkDB kk(s.data->GetPartDBHandle());
  long made = 0;
  SvyZaRec r;
  for (DWORD a : s.points) {
    if (!za.GetRec(a, r)) continue;
    DELM_PT e(dem);
    e.SetPt(r.GetPT());
    ++made;
  }
  SvyKkData k;
  for (DWORD p : s.parcels) {
    if (!kk.Get(p, k)) continue;
    POLY poly((unsigned short)(k.GetKkCnt() + 1));
    for (int i = 0; i < k.GetKkCnt(); ++i) {
      DWORD a = 0;
      k.GetKk(i, a);
      za.GetRec(a, r);
      poly.Add(r.GetPT());
    }
    poly.Add(poly[0]);
    DELM_PLN outline(dem);
    outline.SetPoly(poly);
    ++made;
    for (int t = 0; t < k.GetT3Cnt(); ++t) {
      DWORD v[3];
      k.GetT3(t, v[0], v[1], v[2]);
      PT q[3];
      for (int i = 0; i < 3; ++i) {
        za.GetRec(v[i], r);
        q[i] = r.GetPT();
      }
      if (t + 1 < k.GetT3Cnt()) {
        DELM_LN ln(dem);
        ln.SetLn(LN(q[0], q[2]));
        ++made;
      }
      DELM_STR label(dem);
      DEM_STRDATA sd;
      sd.pt = PT((q[0].x + q[1].x + q[2].x) / 3, (q[0].y + q[1].y + q[2].y) / 3);
      sd.text = "A";
      label.SetStr(sd);
      ++made;
    }
  }
  return made;
}

void BM_BuildRatio(benchmark::State& state) {
  Site& s = Site::Get();
  double tBuild = 0, tBase = 0;
  long made = 0;
  g_maps = g_points = g_parcels = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    Build(s);
    auto t1 = std::chrono::steady_clock::now();
    made = Baseline(s);
    auto t2 = std::chrono::steady_clock::now();
    tBuild += std::chrono::duration<double>(t1 - t0).count();
    tBase += std::chrono::duration<double>(t2 - t1).count();
  }
  state.counters["build_ms"] = tBuild * 1e3 / (double)state.iterations();
  state.counters["baseline_ms"] = tBase * 1e3 / (double)state.iterations();
  state.counters["ratio"] = tBase > 0 ? tBuild / tBase : 0;
  state.counters["elements"] = (double)made;
  const double n = (double)state.iterations();
  state.counters["maps_ms"] = g_maps * 1e3 / n;
  state.counters["points_ms"] = g_points * 1e3 / n;
  state.counters["parcels_ms"] = g_parcels * 1e3 / n;
}
BENCHMARK(BM_BuildRatio)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_DrawBuilt(benchmark::State& state) {
  Site& s = Site::Get();
  Build(s);
  MTRX area;
  s.sub->GetUPMtrx(0, area);
  const double w = kCols * kSpacing, h = kRows * kSpacing;  // paper: east across, north up
  const double k = std::min(kViewW / w, kViewH / h);
  MTRX view;
  view.Scale(k, -k).Move(0, kViewH);
  SVYPZJKN& jkn = s.sub->SvyPzJkn();
  for (auto _ : state) {
    DrawDC dc(svy::CreateRasterDC(kViewW, kViewH));
    DemDrawData dd(&dc, s.doc->GetDem(), nullptr, 0, view, 0x2000);
    dd.SetMtrx(area);
    dd.SetDrawRect(RECTX(0, 0, kViewW, kViewH));
    for (unsigned char pass : {2, 1}) {
      jkn.SetDispMode(pass);
      s.sub->DrawPartzuData(&dd);
    }
  }
}
BENCHMARK(BM_DrawBuilt)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
