// The point search reads through the same database object on a worker thread while
// the user-interface thread reads and changes points.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <thread>

#include "tests/platform/zadb/ZaDbFixture.h"

namespace zatest {
namespace {

const DWORD kPoints = 100000;

// Every record keeps X = version, Y = -version and a name that spells both, so a
// record read half-old half-new shows.
SvyZaRec Versioned(DWORD no, int version) {
  char name[64];
  std::snprintf(name, sizeof name, "P%lu-%d", (unsigned long)no, version);
  return Point(no, name, version, -version, no);
}

bool Consistent(const SvyZaRec& r) {
  char name[64];
  std::snprintf(name, sizeof name, "P%lu-%d", (unsigned long)r.No(), (int)r.X());
  return r.Y() == -r.X() && r.Z() == (double)r.No() && r.Name().str() == name;
}

class ZaDbThreaded : public ZaDbTest {};

TEST_F(ZaDbThreaded, WorkerScanSeesWholeRecordsWhileTheUiThreadWorks) {
  CSvyZaDB db(m_handle);
  SvyZaDB::FlushSw(0);
  for (DWORD no = 1; no <= kPoints; ++no) ASSERT_NE(db.Append(Versioned(no, 0)), SVYZA_NOADDR);
  SvyZaDB::FlushSw(1);
  m_events.clear();

  std::atomic<bool> stop{false};
  std::atomic<long> bad{0}, scans{0};
  std::atomic<DWORD> lastCount{0};
  std::thread worker([&] {
    while (!stop.load()) {
      SVYZAFFBLK blk;
      DWORD seen = 0, prev = 0;
      while (db.FindNext(blk)) {
        if (blk.dwAddr <= prev) ++bad;  // addresses ascend
        prev = blk.dwAddr;
        SvyZaRec r;
        if (db.GetRec(blk.dwAddr, r) && !Consistent(r)) ++bad;
        ++seen;
      }
      lastCount = seen;
      ++scans;
    }
  });

  // the user-interface thread: reads, edits, appends and trashes while the scan runs
  int version = 1;
  while (scans.load() < 3) {
    for (DWORD no = 1; no <= 200; ++no) {
      DWORD addr = db.SearchNo(no * 37 % kPoints + 1);
      SvyZaRec r;
      if (addr == SVYZA_NOADDR || !db.GetRec(addr, r)) continue;
      if (!Consistent(r)) ++bad;
      SvyZaRec next = Versioned(r.No(), version);
      if (!db.PutRec(addr, next)) ++bad;
    }
    DWORD added = db.Append(Versioned(kPoints + version, version));
    if (added == SVYZA_NOADDR) ++bad;
    if (version % 2) db.ToTrashCan(added, 0);
    ++version;
  }
  stop = true;
  worker.join();
  EXPECT_EQ(bad.load(), 0);
  EXPECT_GE(lastCount.load(), kPoints);
  EXPECT_EQ(db.GetCnt(), kPoints + (DWORD)(version - 1) / 2);
}

}  // namespace
}  // namespace zatest
