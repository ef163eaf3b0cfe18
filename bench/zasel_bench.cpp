// The point selection dialog's search on a binder of 1,000,000 points, made as
// bench/zadb_bench.cpp makes them (names P-1 .. P-1000000, every 101st point from 7 on in the
// trash). The dialog runs modeless on a hidden host window; a probe thread posts a message
// to a window of the dialog's thread every millisecond, and the delay from the post to its
// handling is the stall. Baseline, in the same run: a plain loop of FindNext, GetName and
// V_WildcardFit over the same records.
//   BM_ZaSel_AllHits: both patterns empty, every point listed;
//   BM_ZaSel_DozenHits: the name pattern "P-12345?" (ten names, one of them trashed).
// Three rounds each, medians in the counters: baseline_ms, search_ms, max_stall_ms, stall_over_baseline (goal <= 0.01)
// and search_over_baseline (goal <= 3 for the dozen hits).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "datamodel/SvyZaSelInfo.h"
#include "datamodel/TrelkSvySysData.h"
#include "documents/SvyModule.h"
#include "frame/CZaSelDlg.h"
#include "framelib/CVApp.h"
#include "suite/TrelkIni.h"
#include "suite/VUtility.h"
#include "win32/Module.h"
#include "win32/OsPath.h"
#include "win32/WinUser.h"
#include "zadb/CSvyZaDB.h"
#include "zadb/SvyZaDbMng.h"

namespace {

using Clock = std::chrono::steady_clock;
const DWORD kPoints = 1000000;
const UINT WM_PROBE = WM_APP + 7;

int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

// The window of the dialog's thread that takes the probe's messages and keeps the longest delay.
class CProbeWnd : public CWnd {
 public:
  int64_t maxDelayNs = 0;
  afx_msg LRESULT OnProbe(WPARAM, LPARAM lParam) {
    const int64_t d = NowNs() - (int64_t)lParam;
    if (d > maxDelayNs) maxDelayNs = d;
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CProbeWnd, CWnd)
ON_MESSAGE(WM_PROBE, &CProbeWnd::OnProbe)
END_MESSAGE_MAP()

// A product folder and a binder of 1,000,000 points, opened with its survey data.
// Made and closed by each benchmark, so that nothing of it is left to the program's exit.
class Binder {
 public:
  TrelkSvySysData* data = nullptr;
  CWnd host;

  Binder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "svybench_zaselXXXXXX").string();
    m_os = mkdtemp(tmpl.data());
    setenv("SVY_PRODUCT_ROOT", (m_os + "/product").c_str(), 1);
    TrelkIni::CreateProductFolders({3});
    const std::string binder = svy::FromOsPath(m_os + "/binder");
    TrelkIni::CreateBinderFolders(binder.c_str(), {3});
    {
      const CString path = CString(binder.c_str()) + "\\Sys00003\\SvyZadb.dat";
      void* h = SvyZaDB_GetMng(kPoints, 0, 0, 0, TRUE, 1, FALSE, "", path, nullptr, nullptr, 0);
      if (!h) abort();
      CSvyZaDB db(h);
      SvyZaDB::FlushSw(0);
      char name[32];
      for (DWORD i = 1; i <= kPoints; ++i) {
        SvyZaRec r;
        r.No(i);
        std::snprintf(name, sizeof name, "P-%lu", (unsigned long)i);
        r.Name(name);
        r.XY(-35000.0 + (i % 1000) * 1.25, -8000.0 + (i / 1000) * 1.25);
        r.Z(12.0 + (i % 37) * 0.01);
        r.TenKind((WORD)(i % 20 + 1));
        db.Append(r);
      }
      for (DWORD i = 7; i <= kPoints; i += 101) db.ToTrashCan(i, 0);
      SvyZaDB::FlushSw(1);
      SvyZaDB_Write(h, 0);
      SvyZaDB_ReleaseMng(h);
    }
    m_module = LoadLibrary(SVY_MODULE_FILENAME);
    if (DllMain((HINSTANCE)m_module, DLL_PROCESS_ATTACH, nullptr) != 1) abort();
    m_app = std::make_unique<CVApp>("svybench");
    if (!m_app->OpenBinder(binder.c_str(), 3, new TrelkSvySysData)) abort();
    data = static_cast<TrelkSvySysData*>(m_app->GetPartSysData(3));
    if (!host.CreateEx(0, nullptr, "host", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr)) abort();
  }
  ~Binder() {
    host.DestroyWindow();
    m_app->CloseBinder();
    m_app.reset();
    DllMain((HINSTANCE)m_module, DLL_PROCESS_DETACH, nullptr);
    FreeLibrary(m_module);
    unsetenv("SVY_PRODUCT_ROOT");
    std::error_code ec;
    std::filesystem::remove_all(m_os, ec);
  }

 private:
  std::string m_os;
  HMODULE m_module = nullptr;
  std::unique_ptr<CVApp> m_app;
};

// The plain loop the search is measured against, in milliseconds.
double Baseline(Binder& b, const char* pattern, long* hits) {
  CSvyZaDB db(b.data->GetZaDBHandle());
  const auto t0 = Clock::now();
  SVYZAFFBLK blk;
  long n = 0;
  CString name;
  while (db.FindNext(blk)) {
    if (db.GetName(blk.dwAddr, name) && V_WildcardFit(pattern, name)) ++n;
  }
  *hits = n;
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// One search in the dialog with the probe running: its time and the longest stall, in ms.
void Search(Binder& b, const char* name, double* searchMs, double* stallMs, long* listed) {
  SvyZaSelInfo info;
  info.dwFlag = ZASEL_NOUNUSED;
  info.strName = name;
  CZaSelDlg dlg(b.data, &info, &b.host);
  if (!dlg.Create(CZaSelDlg::IDD, &b.host)) abort();
  CProbeWnd probe;
  if (!probe.CreateEx(0, nullptr, "probe", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr)) abort();
  std::atomic<bool> run{true};
  const HWND target = probe.m_hWnd;
  std::thread prober([&] {
    while (run) {
      ::PostMessage(target, WM_PROBE, 0, (LPARAM)NowNs());
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  const auto t0 = Clock::now();
  dlg.SendMessage(WM_COMMAND, MAKEWPARAM(10094, BN_CLICKED), 0);
  MSG msg;
  while (dlg.IsSearching()) {
    if (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      ::TranslateMessage(&msg);
      ::DispatchMessage(&msg);
    } else {
      ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
    }
  }
  *searchMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  run = false;
  prober.join();
  while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessage(&msg);
  *stallMs = probe.maxDelayNs / 1e6;
  *listed = dlg.List().GetItemCount();
  probe.DestroyWindow();
  dlg.DestroyWindow();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Three rounds of baseline and search in turn; the medians are reported.
void Run(benchmark::State& state, const char* dialogPattern, const char* baselinePattern) {
  Binder b;
  std::vector<double> base, search, stall;
  long hits = 0, listed = 0;
  for (auto _ : state) {
    for (int round = 0; round < 3; ++round) {
      double bm = 0, sm = 0, st = 0;
      bm = Baseline(b, baselinePattern, &hits);
      Search(b, dialogPattern, &sm, &st, &listed);
      base.push_back(bm);
      search.push_back(sm);
      stall.push_back(st);
    }
    state.SetIterationTime(Median(search) / 1000);
  }
  const double bm = Median(base), sm = Median(search), st = Median(stall);
  state.counters["baseline_ms"] = bm;
  state.counters["search_ms"] = sm;
  state.counters["max_stall_ms"] = st;
  state.counters["stall_over_baseline"] = st / bm;
  state.counters["search_over_baseline"] = sm / bm;
  state.counters["hits"] = (double)hits;
  state.counters["listed"] = (double)listed;
}

void BM_ZaSel_AllHits(benchmark::State& state) { Run(state, "", "*"); }
void BM_ZaSel_DozenHits(benchmark::State& state) { Run(state, "P-12345?", "P-12345?"); }

}  // namespace

BENCHMARK(BM_ZaSel_AllHits)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZaSel_DozenHits)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
