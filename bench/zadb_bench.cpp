// The coordinate-point database on a binder of 1,000,000 points.
//   open: SvyZaDB_GetMng against a plain SELECT of every row and column through SQLite;
//   scan: FindNext with the default block over every point against a loop over a
//         std::vector of the same records testing the same condition, taking the same
//         shared lock per record as FindNext takes per call.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <vector>

#include "zadb/CSvyZaDB.h"
#include "zadb/SvyZaDbMng.h"
#include "zadb/ZaRwLock.h"

namespace {

const DWORD kPoints = 1000000;

// One database file shared by the benchmarks in this program. It is built once and its folder is
// removed when the program exits.
class Binder {
 public:
  // The function-local static is built on the first call. The benchmarks reach it before their
  // timing loop starts, so making the million points is not measured.
  static Binder& Get() {
    static Binder b;
    return b;
  }
  const std::string& Path() const { return m_path; }

 private:
  Binder() {
    // The process id keeps two runs at the same time out of each other's folder.
    m_dir = std::filesystem::temp_directory_path() / ("zadb_bench_" + std::to_string(getpid()));
    std::filesystem::create_directories(m_dir);
    m_path = (m_dir / "SvyZadb.dat").string();
    void* h = SvyZaDB_GetMng(kPoints, 0, 0, 0, TRUE, 1, FALSE, "", m_path.c_str(), nullptr, nullptr, 0);
    CSvyZaDB db(h);
    SvyZaDB::FlushSw(0);
    char name[32];
    for (DWORD i = 1; i <= kPoints; ++i) {
      SvyZaRec r;
      r.No(i);
      std::snprintf(name, sizeof name, "P-%lu", (unsigned long)i);
      r.Name(name);
      // Points lie on a grid 1.25 apart, 1000 to a row: point 1 is at (-34998.75, -8000) and point
      // 1001 at (-34998.75, -7998.75).
      r.XY(-35000.0 + (i % 1000) * 1.25, -8000.0 + (i / 1000) * 1.25);
      r.Z(12.0 + (i % 37) * 0.01);
      r.TenKind((WORD)(i % 20 + 1));
      db.Append(r);
    }
    // Trashes 7, 108, 209 and so on, 9,901 points in all, so the scans have records to pass over.
    for (DWORD i = 7; i <= kPoints; i += 101) db.ToTrashCan(i, 0);
    SvyZaDB::FlushSw(1);
    SvyZaDB_ReleaseMng(h);
  }
  ~Binder() {
    // The error_code form reports failure without throwing, which a destructor must not do.
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
  }
  std::filesystem::path m_dir;
  std::string m_path;
};

void BM_SqliteSelectAll(benchmark::State& state) {
  const std::string& path = Binder::Get().Path();
  for (auto _ : state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT addr,no,name,x,y,z,geoid,ptkind,tenkind,genkind,obskind,perm,ref,"
                       "trashed,ctime,utime,imgaddr,code FROM zapoint ORDER BY addr",
                       -1, &st, nullptr);
    // The values read are summed and handed to DoNotOptimize, so the column reads cannot be
    // dropped as unused work.
    int64_t sum = 0;
    double dsum = 0;
    size_t bytes = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
      sum += sqlite3_column_int64(st, 0) + sqlite3_column_int64(st, 1);
      bytes += sqlite3_column_bytes(st, 2);
      benchmark::DoNotOptimize(sqlite3_column_blob(st, 2));
      // Columns 3 to 6 are x, y, z and geoid; 7 to 17 run from ptkind to code. Both ranges follow
      // the SELECT list and must change with it.
      for (int c = 3; c <= 6; ++c) dsum += sqlite3_column_double(st, c);
      for (int c = 7; c <= 17; ++c) sum += sqlite3_column_int64(st, c);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(dsum);
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_SqliteSelectAll)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ZaOpen(benchmark::State& state) {
  const std::string& path = Binder::Get().Path();
  for (auto _ : state) {
    void* h = SvyZaDB_GetMng(kPoints, 0, 0, 0, FALSE, 1, FALSE, "", path.c_str(), nullptr, nullptr, 0);
    // Only the opening is timed. The check and the release run with the clock stopped, and the
    // release lets the next iteration open the database again.
    state.PauseTiming();
    // An empty database counts as a failure too, since its short opening time would look like a
    // good result.
    if (!h || CSvyZaDB(h).GetCnt() == 0) state.SkipWithError("open failed");
    SvyZaDB_ReleaseMng(h);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ZaOpen)->Unit(benchmark::kMillisecond)->Iterations(5);

// Opened on the first call and shared by the scan benchmarks; it stays open until the program
// ends.
void* OpenHandle() {
  static void* h =
      SvyZaDB_GetMng(kPoints, 0, 0, 0, FALSE, 1, FALSE, "", Binder::Get().Path().c_str(), nullptr, nullptr, 0);
  return h;
}

void BM_ZaFindNextScan(benchmark::State& state) {
  CSvyZaDB db(OpenHandle());
  for (auto _ : state) {
    // A new block for each iteration makes the scan start again from the first point.
    SVYZAFFBLK blk;
    DWORD n = 0, last = 0;
    while (db.FindNext(blk)) {
      ++n;
      last = blk.dwAddr;
    }
    benchmark::DoNotOptimize(n);
    benchmark::DoNotOptimize(last);
  }
}
BENCHMARK(BM_ZaFindNextScan)->Unit(benchmark::kMillisecond);

void BM_VectorScan(benchmark::State& state) {
  CSvyZaDB db(OpenHandle());
  std::vector<SvyZaRec> recs;
  // The records are copied out before the timing loop, so the loop measures only locking, testing
  // and counting.
  recs.reserve(kPoints);
  SvyZaRec r;
  for (DWORD a = 1; a <= kPoints; ++a)
    if (db.GetRec(a, r)) recs.push_back(r);
  ZaRwLock mutex;
  for (auto _ : state) {
    DWORD n = 0, last = 0;
    for (const SvyZaRec& rec : recs) {
      // The lock is taken before the test, so records that are passed over pay for it as well.
      std::shared_lock<ZaRwLock> lock(mutex);
      if (!rec.IsActive()) continue;
      ++n;
      last = rec.Addr();
    }
    benchmark::DoNotOptimize(n);
    benchmark::DoNotOptimize(last);
  }
}
BENCHMARK(BM_VectorScan)->Unit(benchmark::kMillisecond);

// For reference: the vector scan under one lock for the whole loop.
void BM_VectorScanOneLock(benchmark::State& state) {
  CSvyZaDB db(OpenHandle());
  std::vector<SvyZaRec> recs;
  recs.reserve(kPoints);
  SvyZaRec r;
  for (DWORD a = 1; a <= kPoints; ++a)
    if (db.GetRec(a, r)) recs.push_back(r);
  ZaRwLock mutex;
  for (auto _ : state) {
    DWORD n = 0, last = 0;
    // Held for one whole iteration. The gap between this result and BM_VectorScan is the cost of
    // locking per record.
    std::shared_lock<ZaRwLock> lock(mutex);
    for (const SvyZaRec& rec : recs) {
      if (!rec.IsActive()) continue;
      ++n;
      last = rec.Addr();
    }
    benchmark::DoNotOptimize(n);
    benchmark::DoNotOptimize(last);
  }
}
BENCHMARK(BM_VectorScanOneLock)->Unit(benchmark::kMillisecond);

}  // namespace
