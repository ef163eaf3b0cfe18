// The DM filter's rule for the elements of a survey CAD document: 1,000,000 calls of
// IsFilterCheck (100,000 line elements with DM codes, ten rounds) against a code list of
// 5,000 codes, against reading the same elements' DM information alone, the two timed in
// alternating turns in one run. The counter "filter_over_dminfo" of BM_FilterCheck_Ratio is
// their ratio.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "datamodel/TrelkSvySysData.h"
#include "dem/DEMDIVISION.h"
#include "dem/DEMELM.h"
#include "dem/DmExtElm.h"
#include "dem/DmFilterManager.h"
#include "dem/VDmExtAPI.h"
#include "documents/CVSvyCadDocument.h"
#include "documents/CVTamrelSubData.h"
#include "frame/CVDmFilterDlg.h"
#include "framelib/CVApp.h"
#include "suite/CDMCodeRec.h"
#include "suite/TrelkIni.h"
#include "win32/OsPath.h"

namespace {

// Times the dialog's filter rule against the bare reading of DM information over one fixed set of
// elements. Fixture sets up a throwaway product and binder in a temporary directory, writes the
// code list file, opens a document, appends line elements with random codes and then creates the
// dialog on that document. The file is written before the document and the dialog are made, as the
// dialog's list is expected to hold its codes. FilterRounds and DmInfoRounds go through the same
// elements in the same order, and BM_FilterCheck_Ratio runs them in turn.
constexpr int kCodes = 5000;
constexpr int kElements = 100000;
constexpr int kRounds = 10;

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

struct Fixture {
  std::string os;
  std::unique_ptr<CVApp> app;
  std::unique_ptr<BenchCadDoc> cad;
  std::unique_ptr<DEMDIVISION> area;
  std::vector<std::unique_ptr<DELM_LN>> elms;
  std::unique_ptr<CVDmFilterDlg> dlg;

  Fixture() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "svybench_dmfilterXXXXXX").string();
    // mkdtemp overwrites the six X in place, so it gets tmpl's own buffer; the product root, the
    // settings directory and the binder all lie under the directory it makes.
    os = mkdtemp(tmpl.data());
    setenv("SVY_PRODUCT_ROOT", (os + "/product").c_str(), 1);
    setenv("SVY_SETTINGS_DIR", (os + "/settings").c_str(), 1);
    TrelkIni::CreateProductFolders({3, 4});
    const std::string binder = svy::FromOsPath(os + "/binder");
    TrelkIni::CreateBinderFolders(binder.c_str(), {3, 4});
    app = std::make_unique<CVApp>("svybench");
    if (!app->OpenBinder(binder.c_str(), 3, new TrelkSvySysData)) abort();
    // 5,000 codes of class 0 (face and line) in one group
    std::string rec = "1,\"g\"\r\n";
    // Codes 1000 to 5999; the first line reads 2,1000,0,0,0,"c".
    for (int i = 0; i < kCodes; i++) rec += "2," + std::to_string(1000 + i) + ",0,0,0,\"c\"\r\n";
    rec += "0\r\n";
    FILE* f = fopen(svy::ToOsPath(GetDMCodeRecFileName()).c_str(), "wb");
    if (!f) abort();
    fwrite(rec.data(), 1, rec.size(), f);
    fclose(f);
    cad = std::make_unique<BenchCadDoc>();
    if (!cad->NewModel(app.get(), app->GetPartSysData(3))) abort();
    auto* sub = dynamic_cast<CVTamrelSubData*>(cad->GetSubData());
    area.reset(sub->CreateAreaDivision(sub->GetActiveAreaNo()));
    if (!area) abort();
    // a tenth of the elements carry codes that the list lacks
    std::mt19937 rng(44);
    // Both ends count: the codes run from 1000 to 6500, and the 501 values above 5999 are not in
    // the list, about one draw in eleven.
    std::uniform_int_distribution<int> code(1000, 1000 + kCodes * 11 / 10);
    for (int i = 0; i < kElements; i++) {
      auto e = std::make_unique<DELM_LN>(cad->GetDem(), DEM_NONE, area->GetNo(), area.get());
      if (!e->Append()) abort();
      CDMElementRec r;
      r.wDmCode = (WORD)code(rng);
      if (!SetDM_ExtElm(e.get(), r)) abort();
      elms.push_back(std::move(e));
    }
    dlg = std::make_unique<CVDmFilterDlg>();
    dlg->SetDocument(cad.get());
    // 5,001 entries are expected, one more than the codes; a list of another length would make the
    // timing meaningless, so the run stops.
    if (dlg->GetCodeList().size() != kCodes + 1) abort();
    // some codes switched off, so the rule answers both ways
    for (int i = 0; i < kCodes; i += 7) dlg->GetManager()->SetCodeSwBit((WORD)(1000 + i), 0, 0, DMFILTER_DRAW, FALSE);
  }
  // Takes things down in the reverse order of their making: the dialog was given the document, the
  // elements its model and the document the application, so each goes before what it was given.
  ~Fixture() {
    dlg.reset();
    elms.clear();
    area.reset();
    cad.reset();
    app->CloseBinder();
    app.reset();
    unsetenv("SVY_PRODUCT_ROOT");
    unsetenv("SVY_SETTINGS_DIR");
    std::error_code ec;
    // With an error code remove_all does not throw for a file it cannot delete; an exception
    // leaving a destructor would end the program.
    std::filesystem::remove_all(os, ec);
  }
};

Fixture& F() {
  static Fixture f;
  return f;
}

long FilterRounds(Fixture& f) {
  long passed = 0;
  for (int r = 0; r < kRounds; r++)
    for (const auto& e : f.elms) passed += f.dlg->IsFilterCheck(f.cad.get(), e.get(), 1, 0, 0);
  return passed;
}

long DmInfoRounds(Fixture& f) {
  long sum = 0;
  for (int r = 0; r < kRounds; r++)
    for (const auto& e : f.elms) {
      WORD code = 0xFFFF;
      BYTE sub = 0xFF, third = 0;
      if (VDmExtAPI_GetDmInfoSimple(e.get(), &code, &sub, &third, 1)) sum += code;
    }
  return sum;
}

void BM_FilterCheck_Ratio(benchmark::State& state) {
  Fixture& f = F();
  double filter = 0, info = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(FilterRounds(f));
    auto t1 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(DmInfoRounds(f));
    auto t2 = std::chrono::steady_clock::now();
    filter += std::chrono::duration<double>(t1 - t0).count();
    info += std::chrono::duration<double>(t2 - t1).count();
  }
  state.counters["filter_over_dminfo"] = info > 0 ? filter / info : 0;
  // Seconds to nanoseconds over all calls: 5 iterations of 10 rounds of 100,000 elements are
  // 5,000,000 calls, so 1 second in total gives 200 ns.
  state.counters["filter_ns_per_call"] = filter * 1e9 / (double(state.iterations()) * kRounds * kElements);
}
BENCHMARK(BM_FilterCheck_Ratio)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
