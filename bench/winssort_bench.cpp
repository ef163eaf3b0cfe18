// Sorting the launcher's part grid: a group of 20,000 parts sorted by "パート名" (column 2)
// and by "更新日" (column 4) through WinsGrid2::SortByColumn, against a stable sort of the
// same texts made beforehand with the same comparison. The two sides are timed in
// alternating turns in one run (medians of 7); "grid_over_texts" is the ratio.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "framelib/CVApp.h"
#include "framelib/TrelkSysData.h"
#include "launcher/CWinsCmdGroup.h"
#include "launcher/WinsGrid2.h"
#include "launcher/WinsStartup.h"
#include "partdb/CPartDB.h"
#include "partdb/CPartList.h"
#include "partdb/PartData.h"
#include "partdb/PartDbMng.h"
#include "suite/TrelkIni.h"
#include "suite/VUtility.h"
#include "win32/Mbcs.h"
#include "win32/OsPath.h"

namespace {

constexpr int kParts = 20000;

// The windows, group and app live in one object because the destructor must take them down in a
// fixed order: both windows first, then the app that has the binder open, then the folder on disk.
struct SortBinder {
  std::string os;
  std::unique_ptr<CVApp> app;
  std::vector<DWORD> order;  // the group's order before each sort
  CWinsCmdGroup group{"g", 0, WINSGROUP_ALLPARTS};
  CWnd host;
  WinsGrid2 grid;

  SortBinder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "svybench_winssortXXXXXX").string();
    // mkdtemp overwrites the XXXXXX in place, so it gets the string's own writable buffer.
    os = mkdtemp(tmpl.data());
    setenv("SVY_PRODUCT_ROOT", (os + "/product").c_str(), 1);
    TrelkIni::CreateProductFolders({3});
    const std::string binder = svy::FromOsPath(os + "/binder");
    TrelkIni::CreateBinderFolders(binder.c_str(), {3});
    app = std::make_unique<CVApp>("svybench");
    if (!app->OpenBinder(binder.c_str(), 3, new TrelkSysData)) abort();
    CPartList* list = app->GetPartSysData(3)->GetPartList();
    void* h = list->GetHandle();
    if (PartDB_AddDB(h, 5, "grp", SJIS("地積"), 0) != 0) abort();
    std::vector<int> names(kParts);
    std::iota(names.begin(), names.end(), 0);
    // The fixed seed gives the same shuffled order in each run with the same library, so timings
    // can be compared between runs.
    std::shuffle(names.begin(), names.end(), std::mt19937(49));
    CPartDB db(h, 5);
    // Appending in shuffled order keeps the name sort from starting on sorted input. Append's
    // return value is kept as the part number, and order records the sequence in which the parts
    // were added.
    for (int n : names) {
      PartData d(5);
      d.SetName((SJIS("画地") + std::to_string(n)).c_str());
      order.push_back(db.Append(d));
    }
    if (!host.CreateEx(0, "Static", "", WS_POPUP, 0, 0, 600, 400, nullptr, nullptr)) abort();
    if (!grid.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 580, 380), &host, WINSGRID2_ID)) abort();
    grid.SetupGrid();
    int cols = 0;
    const GCOLINFO* table = GetWinsPartColumns(&cols);
    std::vector<GCOLINFO> columns = MakeGridColumns(table, cols, 6);
    grid.SetupColumns(columns.data(), cols);
    grid.SetCmdGroup(&group);
  }
  ~SortBinder() {
    grid.DestroyWindow();
    host.DestroyWindow();
    app.reset();
    std::filesystem::remove_all(os);
  }
  // Refills the group from order. Without it the second and later rounds would sort a list that
  // the round before had already sorted.
  void Restore() {
    group.m_aPartNo.RemoveAll();
    for (DWORD p : order) group.m_aPartNo.Add(p);
  }
};

// Takes a copy, so the caller's samples keep their order. With 7 values it returns index 3, the
// fourth smallest; the list must not be empty.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Each round times the grid and then the plain sort, so a slow spell of the machine tends to touch
// both sides.
void SortRatio(benchmark::State& state, int column) {
  SortBinder b;
  std::vector<double> gridUs, textUs;
  for (auto _ : state) {
    // The samples are cleared per iteration, so the counters describe the last iteration only.
    gridUs.clear();
    textUs.clear();
    for (int round = 0; round < 7; ++round) {
      b.Restore();
      auto t0 = std::chrono::steady_clock::now();
      b.grid.SortByColumn(column, TRUE);
      auto t1 = std::chrono::steady_clock::now();
      gridUs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
      // the same texts, made before the clock starts
      b.Restore();
      std::vector<CString> texts(kParts);
      // texts[i] belongs to part order[i]; the final step of the plain sort relies on this
      // pairing.
      for (int i = 0; i < kParts; ++i) b.grid.GetPartCellText(column, b.order[i], texts[i], TRUE);
      std::vector<int> idx(kParts);
      std::iota(idx.begin(), idx.end(), 0);
      auto t2 = std::chrono::steady_clock::now();
      // Indices are sorted, not strings, so no text moves. Equal texts keep their order from
      // before the sort.
      std::stable_sort(idx.begin(), idx.end(), [&](int x, int y) { return V_CompareString(texts[x], texts[y]) < 0; });
      std::vector<DWORD> sorted(kParts);
      // Turning indices back into part numbers belongs to the timed work: idx[0] = 5 puts order[5]
      // first.
      for (int i = 0; i < kParts; ++i) sorted[i] = b.order[idx[i]];
      auto t3 = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(sorted.data());
      textUs.push_back(std::chrono::duration<double, std::micro>(t3 - t2).count());
    }
  }
  state.counters["grid_us"] = Median(gridUs);
  state.counters["texts_us"] = Median(textUs);
  // This is the ratio of the two medians, not the median of the per-round ratios; above 1 the grid
  // is slower.
  state.counters["grid_over_texts"] = Median(gridUs) / Median(textUs);
}

void BM_WinsPartSortByName_Ratio(benchmark::State& state) { SortRatio(state, 2); }
void BM_WinsPartSortByDate_Ratio(benchmark::State& state) { SortRatio(state, 4); }

}  // namespace

// One iteration is enough because it already holds seven rounds. The time the library prints also
// covers Restore and making the texts, so read the counters instead.
BENCHMARK(BM_WinsPartSortByName_Ratio)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WinsPartSortByDate_Ratio)->Iterations(1)->Unit(benchmark::kMillisecond);
