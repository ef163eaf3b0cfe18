// The drawing-element model with 1,000,000 line elements, each with one extension block.
//   walk: every element of the division through a kept DELM_LN, reading its line, pen and the
//         first byte of its block, against the same reads over heap objects in a vector of
//         pointers;
//   save/load: the model into and out of a compound-file storage, against a raw copy of the
//         same number of bytes into and out of one stream of the same kind of storage.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "dem/DEM.h"
#include "dem/DEMDIVISION.h"
#include "dem/DEMELM.h"
#include "dem/DEMEXT.h"
#include "dem/DEMPAGE.h"
#include "ole/Storage.h"

namespace {

// Weighs the DEM model against plain memory and raw stream copies. Model builds one data set on
// first use, before any timing loop, and the benchmarks share it: the same lines, pens and blocks
// go once into a DEM and once into heap objects. The two walks read the same fields from each
// side, and BM_WalkRatio times them in turn within one iteration. The save and load runs report
// Model::streamBytes as their byte count, and the raw stream runs move exactly that many bytes, so
// the throughputs compare directly.
const int kElements = 1000000;

struct Plain {
  LN ln;
  WORD pen = 0;
  BYTE width = 0;
  // A heap block of its own: a walk goes from the pointer to the object and from there to the
  // bytes, the counterpart of opening a DEMEXT by number.
  std::vector<BYTE> ext;
};

class Model {
 public:
  static Model& Get() {
    static Model m;
    return m;
  }
  DEM dem;
  ULONG div = DEM_NONE;
  std::vector<Plain*> plain;
  size_t streamBytes = 0;

 private:
  Model() {
    dem.Init(DemInitData{});
    dem.UndoStop();  // a bulk import: nothing to undo
    DEMPAGE page(&dem);
    page.Append();
    DEMDIVISION d(&dem, DEM_NONE, DEM_NONE, &page);
    d.Append();
    // d ends with this constructor, so only its number is kept; DemWalk opens the division again
    // from it.
    div = d.GetNo();
    BYTE data[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    for (int i = 0; i < kElements; i++) {
      DEMEXT x(&dem);
      // The low byte of i, so the blocks differ: element 255 gives 255 and element 256 gives 0
      // again.
      data[0] = (BYTE)i;
      x.SetData(DEMEXT_HEAD{0, 4, 1100}, data, sizeof data);
      // The block goes in before the line, because the line stores the number that the block has
      // after Append.
      x.Append();
      DELM_LN ln(&dem, DEM_NONE, DEM_NONE, &d);
      ln.SetLn(LN(PT(i, 0.5 * i), PT(i + 1.0, 0.5 * i + 2.0)));
      ln.Pen((WORD)(i & 15));
      ln.SetExtDataNo(x.GetNo());
      ln.ExtMode(1);
      ln.Append();
      Plain* p = new Plain;
      p->ln = LN(PT(i, 0.5 * i), PT(i + 1.0, 0.5 * i + 2.0));
      p->pen = (WORD)(i & 15);
      p->ext.assign(data, data + sizeof data);
      plain.push_back(p);
    }
    // The bytes are dropped at the end; just their count is needed, as the size for the raw
    // streams and the throughput figures.
    std::vector<BYTE> bytes;
    dem.SaveToBytes(bytes);
    streamBytes = bytes.size();
  }
};

void DemWalk(Model& m) {
  DEMDIVISION div(&m.dem, m.div);
  DELM_LN ln(&m.dem);
  DEMEXT ext(&m.dem);
  double sum = 0;
  long bytes = 0;
  // Puts the child walk back to its start; GetNextChild then refills the one ln for each element,
  // so the loop makes no element object per step.
  div.ResetChild();
  while (div.GetNextChild(ln, DEMWALK_LIVE)) {
    const LN l = ln.GetLn();
    sum += l.sp.x + l.ep.y + ln.GetPen();
    if (ext.Open(ln.GetExtDataNo())) bytes += ext.GetDataPtr()[0];
  }
  benchmark::DoNotOptimize(sum);
  benchmark::DoNotOptimize(bytes);
}

void VectorWalk(Model& m) {
  double sum = 0;
  long bytes = 0;
  for (const Plain* p : m.plain) {
    sum += p->ln.sp.x + p->ln.ep.y + p->pen;
    bytes += p->ext[0];
  }
  benchmark::DoNotOptimize(sum);
  benchmark::DoNotOptimize(bytes);
}

void BM_DemWalk(benchmark::State& state) {
  Model& m = Model::Get();
  for (auto _ : state) DemWalk(m);
  state.SetItemsProcessed(state.iterations() * kElements);
}
BENCHMARK(BM_DemWalk)->Unit(benchmark::kMillisecond);

void BM_VectorWalk(benchmark::State& state) {
  Model& m = Model::Get();
  for (auto _ : state) VectorWalk(m);
  state.SetItemsProcessed(state.iterations() * kElements);
}
BENCHMARK(BM_VectorWalk)->Unit(benchmark::kMillisecond);

// both walks in alternating turns, so that a busy machine slows both alike; the counter is
// the model walk's time over the vector walk's
void BM_WalkRatio(benchmark::State& state) {
  Model& m = Model::Get();
  double dem = 0, vec = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    DemWalk(m);
    auto t1 = std::chrono::steady_clock::now();
    VectorWalk(m);
    auto t2 = std::chrono::steady_clock::now();
    dem += std::chrono::duration<double>(t1 - t0).count();
    vec += std::chrono::duration<double>(t2 - t1).count();
  }
  state.counters["ratio"] = vec > 0 ? dem / vec : 0;
}
BENCHMARK(BM_WalkRatio)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_DemSave(benchmark::State& state) {
  Model& m = Model::Get();
  for (auto _ : state) {
    IStorage* root = nullptr;
    svy::StgCreateInMemory(&root);
    if (m.dem.Save(root) != DEM_OK) state.SkipWithError("save failed");
    root->Release();
  }
  state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)m.streamBytes);
}
BENCHMARK(BM_DemSave)->Unit(benchmark::kMillisecond);

void BM_RawStreamWrite(benchmark::State& state) {
  Model& m = Model::Get();
  std::vector<BYTE> bytes(m.streamBytes, 0x5A);
  for (auto _ : state) {
    // Each pass starts from an empty storage; creating and releasing it is timed here and in
    // BM_DemSave alike.
    IStorage* root = nullptr;
    svy::StgCreateInMemory(&root);
    IStream* s = nullptr;
    root->CreateStream(svy::OleName("Raw"), STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &s);
    ULONG done = 0;
    s->Write(bytes.data(), (ULONG)bytes.size(), &done);
    s->Commit(STGC_DEFAULT);
    s->Release();
    root->Release();
  }
  state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)m.streamBytes);
}
BENCHMARK(BM_RawStreamWrite)->Unit(benchmark::kMillisecond);

void BM_DemLoad(benchmark::State& state) {
  Model& m = Model::Get();
  IStorage* root = nullptr;
  svy::StgCreateInMemory(&root);
  m.dem.Save(root);
  for (auto _ : state) {
    // A new model for each pass, so the time holds its construction, Init and destruction besides
    // the load.
    DEM dem;
    dem.Init(DemInitData{});
    if (dem.Load(root) != DEM_OK) state.SkipWithError("load failed");
  }
  root->Release();
  state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)m.streamBytes);
}
BENCHMARK(BM_DemLoad)->Unit(benchmark::kMillisecond);

void BM_RawStreamRead(benchmark::State& state) {
  Model& m = Model::Get();
  std::vector<BYTE> bytes(m.streamBytes, 0x5A);
  IStorage* root = nullptr;
  svy::StgCreateInMemory(&root);
  IStream* s = nullptr;
  root->CreateStream(svy::OleName("Raw"), STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &s);
  ULONG done = 0;
  s->Write(bytes.data(), (ULONG)bytes.size(), &done);
  // The stream must be closed first: it was opened with STGM_SHARE_EXCLUSIVE, and a second open
  // while it is in use would be refused.
  s->Release();
  for (auto _ : state) {
    IStream* r = nullptr;
    root->OpenStream(svy::OleName("Raw"), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &r);
    // Allocated and zero-filled inside the timed loop, so the raw read also pays for fresh memory.
    std::vector<BYTE> in(m.streamBytes);
    r->Read(in.data(), (ULONG)in.size(), &done);
    r->Release();
    benchmark::DoNotOptimize(in.data());
  }
  root->Release();
  state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)m.streamBytes);
}
BENCHMARK(BM_RawStreamRead)->Unit(benchmark::kMillisecond);

}  // namespace
