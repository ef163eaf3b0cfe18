// The point grid of the part-drawing store on two binders of one density (a point every 2 m):
// 10,000 and 1,000,000 points, every point filed with UpdateZa. A 1920x1080 view over the
// middle of each covers about 1,000 points; DrawZa (0xFFFFFFFF) in a pass walks the grid cells
// of the view and draws each point's mark and label. BM_DrawZaRatio times both sizes in
// alternating turns (goal: 1,000,000 within 3x of 10,000); BM_UpdateZa files every point of the large binder into a
// fresh store. The point map of the part document keeps the 5003 hash buckets its format gives it, so at a million
// points its lookups walk chains of some 200 entries: BM_DrawZaViewMapRatio draws the same views with point maps that
// hold only the points in view, which leaves the store's own share (the grid walk and the record reads).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "datamodel/CVSvyObjMap.h"
#include "datamodel/TrelkSvySysData.h"
#include "dem/DemDrawData.h"
#include "documents/CVSvyPartDocument.h"
#include "documents/CVTamrelSubData.h"
#include "framelib/CVApp.h"
#include "framelib/Tlk.h"
#include "gdi/CDC.h"
#include "gdi/GdiDevice.h"
#include "partdrawing/SVYPZJKN.h"
#include "partdrawing/SvyPzJkn_Attr.h"
#include "partdrawing/SvyPzJkn_AttrRec.h"
#include "partdrawing/SvyPzJkn_AttrSet.h"
#include "partdrawing/SvyPzSysJkn.h"
#include "win32/Mbcs.h"
#include "partdrawing/TSvyPartzuDB.h"
#include "suite/TrelkIni.h"
#include "tests/datamodel/ModelPartDoc.h"
#include "win32/OsPath.h"
#include "zadb/CSvyZaDB.h"
#include "zadb/SvyZaDbMng.h"

namespace {

constexpr double kSpacing = 2.0;
constexpr int kViewW = 1920, kViewH = 1080;
constexpr double kViewPoints = 1000;

// A part document with its own area, whose point map the store consults.
struct MapDoc {
  std::unique_ptr<svytest::ModelPartDoc> doc;
  CVSvyObjMap* zmap = nullptr;
  void Make() {
    doc = std::make_unique<svytest::ModelPartDoc>();
    doc->NewModel();
    auto* sub = new CVTamrelSubData(doc.get(), nullptr, 1);
    doc->_SetSubData(sub);
    sub->CreatePartArea(MTRX());
    zmap = sub->GetObjMap(0, 1);
  }
};

struct Site {
  std::string binder;  // module path
  std::unique_ptr<TrelkSvySysData> data;
  MapDoc all;   // every point mapped
  MapDoc only;  // only the points in view
  MTRX view;
  DWORD points = 0;
};

class DrawDC : public CDC {
 public:
  explicit DrawDC(HDC h) { Attach(h); }
};

class Bench {
 public:
  static Bench& Get() {
    static Bench b;
    return b;
  }
  Site small, large;

 private:
  Bench() {
    m_dir = std::filesystem::temp_directory_path() / ("partzu_bench_" + std::to_string(getpid()));
    std::filesystem::create_directories(m_dir);
    setenv("SVY_PRODUCT_ROOT", (m_dir / "product").c_str(), 1);
    TrelkIni::CreateProductFolders({3});
    m_app = std::make_unique<CVApp>("partzu_bench");
    Make(small, "small", 100);
    Make(large, "large", 1000);
  }
  ~Bench() {
    m_app->SetCurPartDocument(nullptr);
    for (Site* s : {&small, &large}) {
      s->all.doc.reset();
      s->only.doc.reset();
      s->data.reset();
    }
    m_app.reset();
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
  }

  void Make(Site& s, const char* name, int side) {
    s.binder = svy::FromOsPath((m_dir / name).string());
    TrelkIni::CreateBinderFolders(s.binder.c_str(), {3});
    const std::string db = (m_dir / name / "Sys00003" / "SvyZadb.dat").string();
    void* h = SvyZaDB_GetMng(1000000, 0, 0, 0, TRUE, 1, FALSE, "", db.c_str(), nullptr, nullptr, 0);
    {
      CSvyZaDB z(h);
      SvyZaDB::FlushSw(0);
      char pname[32];
      for (int i = 0; i < side * side; ++i) {
        SvyZaRec r;
        r.No((DWORD)i + 1);
        // names of their own: the name index hashes them
        std::snprintf(pname, sizeof pname, "P-%d", i + 1);
        r.Name(pname);
        r.XY((i % side) * kSpacing, (i / side) * kSpacing);
        z.Append(r);
      }
      SvyZaDB::FlushSw(1);
    }
    SvyZaDB_ReleaseMng(h);
    TrelkIni::SetBinderPath(s.binder.c_str());
    s.data = std::make_unique<TrelkSvySysData>();
    s.data->SetBinder(s.binder.c_str(), 3);
    s.data->InitEx();
    // the point blocks' records: a mark and the number/name label for every point
    if (SvyPzSysJkn* sys = s.data->GetPzSysJknPtr()) {
      CStringArray blocks;
      for (const char* b : {"基準点", "境界点", "多角点", "引照点", "細部点", "計算点", "その他の点"})
        blocks.Add(CString(svy::Utf8ToCp932(b).c_str()));
      sys->UpDateKind(blocks);
      SvyPzJkn_PointSet* ps = sys->GetPointSet(nullptr);
      SvyPzJkn_Attr* attr = ps ? ps->GetSelectAttr() : nullptr;
      for (int i = 0; attr && i < attr->GetRecCnt(); ++i) attr->GetAttrRec(i)->SetString(SJIS("座標NO名称"));
      if (ps) ps->SetStrSize(112);
    }
    // a view of about kViewPoints points at the site's middle
    const double area = kViewPoints * kSpacing * kSpacing;
    const double w = std::sqrt(area * kViewW / kViewH), hgt = w * kViewH / kViewW;
    const double c = side * kSpacing / 2;
    s.view.Move(-c, -c).Scale(kViewW / w, kViewW / w).Move(kViewW / 2.0, kViewH / 2.0);
    const RECTX inView(c - w / 2, c - hgt / 2, c + w / 2, c + hgt / 2);
    s.all.Make();
    s.only.Make();
    CSvyZaDB z(s.data->GetZaDBHandle());
    SVYZAFFBLK blk;
    SvyZaRec r;
    while (z.FindNext(blk)) {
      s.all.zmap->NewMap(blk.dwAddr);
      if (z.GetRec(blk.dwAddr, r) && inView.PtIn(PT(r.X(), r.Y()))) s.only.zmap->NewMap(blk.dwAddr);
      s.data->GetPartzuDB()->UpdateZa(blk.dwAddr);
      ++s.points;
    }
  }

  std::filesystem::path m_dir;
  std::unique_ptr<CVApp> m_app;
};

bool g_viewMap = false;

// One pass drawing every point in view; the count of points drawn.
void DrawView(Site& s, SVYPZJKN& jkn) {
  TlkGetApp()->SetCurPartDocument(g_viewMap ? s.only.doc.get() : s.all.doc.get());
  DrawDC dc(svy::CreateRecordingDC(kViewW, kViewH));
  DemDrawData dd(&dc, nullptr);
  dd.SetDrawRect(RECTX(0, 0, kViewW, kViewH));
  dd.SetViewMtrx(s.view);
  TSvyPartzuDB* db = s.data->GetPartzuDB();
  db->BeginDraw(&dd, 1);
  db->DrawZa(0xFFFFFFFF, &jkn, 1, 0);
  db->EndDraw();
}

void DrawZaRatio(benchmark::State& state, bool viewMap) {
  Bench& b = Bench::Get();
  g_viewMap = viewMap;
  SVYPZJKN jkn;
  double tSmall = 0, tLarge = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    DrawView(b.small, jkn);
    auto t1 = std::chrono::steady_clock::now();
    DrawView(b.large, jkn);
    auto t2 = std::chrono::steady_clock::now();
    tSmall += std::chrono::duration<double>(t1 - t0).count();
    tLarge += std::chrono::duration<double>(t2 - t1).count();
  }
  state.counters["small_ms"] = tSmall * 1e3 / (double)state.iterations();
  state.counters["large_ms"] = tLarge * 1e3 / (double)state.iterations();
  state.counters["ratio"] = tSmall > 0 ? tLarge / tSmall : 0;
  // each point in view drawn with its mark and label
  state.counters["us_per_point"] = tSmall * 1e6 / (double)state.iterations() / kViewPoints;
  g_viewMap = false;
}

void BM_DrawZaRatio(benchmark::State& state) { DrawZaRatio(state, false); }
BENCHMARK(BM_DrawZaRatio)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_DrawZaViewMapRatio(benchmark::State& state) { DrawZaRatio(state, true); }
BENCHMARK(BM_DrawZaViewMapRatio)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_UpdateZa(benchmark::State& state) {
  Bench& b = Bench::Get();
  std::vector<DWORD> addrs;
  {
    CSvyZaDB z(b.large.data->GetZaDBHandle());
    SVYZAFFBLK blk;
    while (z.FindNext(blk)) addrs.push_back(blk.dwAddr);
  }
  for (auto _ : state) {
    state.PauseTiming();
    auto db = std::make_unique<TSvyPartzuDB>(b.large.data.get());
    state.ResumeTiming();
    for (DWORD a : addrs) db->UpdateZa(a);
    state.PauseTiming();
    db.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed((int64_t)state.iterations() * (int64_t)addrs.size());
}
BENCHMARK(BM_UpdateZa)->Unit(benchmark::kMillisecond);

}  // namespace
