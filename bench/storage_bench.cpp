// A document of 1,000 streams totalling 50 MB, written (committed to disk) and
// reopened, against the same bytes as one plain file written, synced, renamed and
// read back. The ratio benchmark times both in each iteration.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ole/Storage.h"
#include "win32/Mbcs.h"

namespace {

constexpr size_t kStreams = 1000;
// 50 * 1,048,576 = 52,428,800 bytes. The stream sizes must add up to exactly this, since both
// readers compare their byte count with it.
constexpr size_t kTotal = 50u << 20;

struct Fixture {
  Fixture() {
    // mkdtemp writes the final name over the X's, so it needs a mutable string.
    std::string tmpl = (std::filesystem::temp_directory_path() / "svybench-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) std::abort();
    dir = tmpl;
    // sizes from a few hundred bytes (the mini stream) to about 100 KB, 50 MB in all
    size_t left = kTotal;
    uint32_t x = 12345;
    for (size_t i = 0; i < kStreams; ++i) {
      // Every tenth stream gets 300 + i bytes (310 for i = 10, 1,290 for i = 990), the others
      // 40,000 to 89,998. min() caps the sum at kTotal; once left is 0 the following streams are
      // empty, and if bytes remain the last stream takes them all.
      size_t size =
          i + 1 == kStreams ? left : std::min(left, (size_t)(i % 10 == 0 ? 300 + i : 40000 + (x % 25000) * 2));
      left -= size;
      std::vector<uint8_t> b(size);
      // The fixed seed and the wrapping 32-bit arithmetic give the same bytes in every run. x also
      // carries over into the size of the next stream.
      for (auto& c : b) c = (uint8_t)((x = x * 1103515245u + 12345u) >> 16);
      streams.push_back(std::move(b));
    }
  }
  ~Fixture() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::string dir;
  std::vector<std::vector<uint8_t>> streams;
};

Fixture& Data() {
  static Fixture f;
  return f;
}

void WriteAndReopenDocument(benchmark::State& state) {
  Fixture& f = Data();
  std::string path = svy::Utf8ToCp932(f.dir + "/bench.svd");
  IStorage* root = nullptr;
  if (FAILED(StgCreateDocfile(svy::OleName(path), 0x11012, 0, &root))) state.SkipWithError("create failed");
  for (size_t i = 0; root && i < f.streams.size(); ++i) {
    char16_t name[32];
    std::string n = "S" + std::to_string(i);
    // The loop runs one step past the last character to write the terminating zero.
    for (size_t k = 0; k <= n.size(); ++k) name[k] = (char16_t)(k < n.size() ? n[k] : 0);
    IStream* s = nullptr;
    ULONG w = 0;
    // A failed CreateStream short-circuits the test, so Write is reached only with a created
    // stream. Empty streams are created but not written.
    if (FAILED(root->CreateStream(name, 0x1011, 0, 0, &s)) ||
        (!f.streams[i].empty() && FAILED(s->Write(f.streams[i].data(), (ULONG)f.streams[i].size(), &w))))
      state.SkipWithError("write failed");
    if (s) s->Release();
  }
  if (root && FAILED(root->Commit(STGC_OVERWRITE))) state.SkipWithError("commit failed");
  if (root) root->Release();

  // root was released above, so the reading starts from a newly opened document.
  if (FAILED(StgOpenStorage(svy::OleName(path), nullptr, 0x10, nullptr, 0, &root))) {
    state.SkipWithError("open failed");
    return;
  }
  size_t total = 0;
  std::vector<uint8_t> buf;
  for (size_t i = 0; i < f.streams.size(); ++i) {
    char16_t name[32];
    std::string n = "S" + std::to_string(i);
    for (size_t k = 0; k <= n.size(); ++k) name[k] = (char16_t)(k < n.size() ? n[k] : 0);
    IStream* s = nullptr;
    if (FAILED(root->OpenStream(name, nullptr, 0x10, 0, &s))) {
      state.SkipWithError("stream missing");
      break;
    }
    buf.resize(f.streams[i].size());
    ULONG r = 0;
    if (!buf.empty()) s->Read(buf.data(), (ULONG)buf.size(), &r);
    // Adds the bytes Read reported, not the size asked for, so a short stream shows up in the
    // final check.
    total += r;
    s->Release();
  }
  root->Release();
  if (total != kTotal) state.SkipWithError("short read");
}

void WriteAndReadPlainFile(benchmark::State& state) {
  Fixture& f = Data();
  std::string path = f.dir + "/plain.bin", tmp = path + ".tmp";
  int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    state.SkipWithError("open failed");
    return;
  }
  for (const auto& s : f.streams)
    if (!s.empty() && write(fd, s.data(), s.size()) != (ssize_t)s.size()) state.SkipWithError("write failed");
  // Synced before the rename, so the timing includes reaching the disk, as the document's Commit
  // does, and the final name never refers to unsynced data.
  fsync(fd);
  close(fd);
  std::rename(tmp.c_str(), path.c_str());
  fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  size_t total = 0;
  std::vector<uint8_t> buf;
  for (const auto& s : f.streams) {
    // Reads consecutive chunks in the order and sizes of the writes, so no offsets are needed.
    buf.resize(s.size());
    if (!buf.empty()) total += (size_t)read(fd, buf.data(), buf.size());
  }
  close(fd);
  if (total != kTotal) state.SkipWithError("short read");
}

void BM_CompoundFile1000Streams50MB(benchmark::State& state) {
  for (auto _ : state) WriteAndReopenDocument(state);
  // Counts the payload once per iteration, although it is both written and read back.
  state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)kTotal);
}

void BM_PlainFile50MB(benchmark::State& state) {
  for (auto _ : state) WriteAndReadPlainFile(state);
  state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)kTotal);
}

// Both in each iteration, so that the ratio is measured under the same conditions.
void BM_CompoundToPlainRatio(benchmark::State& state) {
  double compound = 0, plain = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    WriteAndReopenDocument(state);
    auto t1 = std::chrono::steady_clock::now();
    WriteAndReadPlainFile(state);
    auto t2 = std::chrono::steady_clock::now();
    compound += std::chrono::duration<double>(t1 - t0).count();
    plain += std::chrono::duration<double>(t2 - t1).count();
  }
  state.counters["compound_s"] = compound / (double)state.iterations();
  state.counters["plain_s"] = plain / (double)state.iterations();
  // A ratio of sums, not a mean of ratios: 0.4 s and 0.2 s against 0.1 s and 0.2 s give 0.6 / 0.3
  // = 2, not 2.5.
  state.counters["ratio"] = plain > 0 ? compound / plain : 0;
}

}  // namespace

BENCHMARK(BM_CompoundFile1000Streams50MB)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PlainFile50MB)->Unit(benchmark::kMillisecond)->MinTime(2.0);
// MinTime leaves the iteration count to the library, hence the counters' division by
// state.iterations().
BENCHMARK(BM_CompoundToPlainRatio)->Unit(benchmark::kMillisecond)->MinTime(3.0);
