// The point search on its worker, seen from a window that handles its hits as the dialog
// does: what it lists, pausing, stopping and the bound on hits in flight.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "frame/CNoGenerator.h"
#include "frame/CZaSelSearch.h"
#include "frame/CZaSelThread.h"
#include "platform/mfc/DialogTestSupport.h"
#include "suite/VUtility.h"
#include "tests/platform/zadb/ZaDbFixture.h"

namespace {

// The message code and its value: a record address with ZASEL_POINT, a point number with
// ZASEL_UNUSED.
typedef std::pair<WPARAM, DWORD> Hit;

// The window the worker reports to. Hits are collected on the thread that pumps the window, so the
// tests read the list and the end flag without a lock.
class CHitWnd : public CWnd {
 public:
  std::vector<Hit> hits;
  bool ended = false;
  CZaSelSearch search;
  afx_msg LRESULT OnSearch(WPARAM code, LPARAM value) {
    // The end marker is not stored as a hit. Stop is called from inside the handler, so once a
    // pumping loop sees the flag the search no longer counts as running.
    if (code == ZASEL_DONE) {
      ended = true;
      search.Stop();
      return 0;
    }
    hits.push_back({code, (DWORD)value});
    // Each stored hit is reported back, one call per message. The slots themselves are given back
    // in OnSlots, which needs a turn of the message loop.
    search.HitHandled();
    return 0;
  }
  afx_msg LRESULT OnSlots(WPARAM, LPARAM) {
    search.ReturnSlots();
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CHitWnd, CWnd)
ON_MESSAGE(WM_ZASEL_SEARCH, &CHitWnd::OnSearch)
ON_MESSAGE(WM_ZASEL_SLOTS, &CHitWnd::OnSlots)
END_MESSAGE_MAP()

const DWORD kTop = 3500;

class ZaSelSearchThreaded : public zatest::ZaDbTest {
 protected:
  void SetUp() override {
    ZaDbTest::SetUp();
    svy::ClearShownLog();
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "hits", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    db = std::make_unique<CSvyZaDB>(m_handle);
    SvyZaDB::FlushSw(0);
    // gaps at every seventh number, every thirteenth point in the trash, two name families
    for (DWORD no = 1; no <= kTop; ++no) {
      // Of the 3500 numbers 500 are gaps, which leaves 3000 records, 231 of them in the trash.
      // Number 10 is named Q10, 12 is P12, 13 is trashed and 14 does not exist.
      if (no % 7 == 0) continue;
      char name[32];
      std::snprintf(name, sizeof name, "%c%lu", no % 5 == 0 ? 'Q' : 'P', (unsigned long)no);
      const DWORD addr = db->Append(zatest::Point(no, name, no, -(double)no));
      ASSERT_NE(addr, SVYZA_NOADDR);
      addrs.push_back(addr);
      if (no % 13 == 0) {
        ASSERT_TRUE(db->ToTrashCan(addr));
      }
    }
    SvyZaDB::FlushSw(1);
  }
  void TearDown() override {
    // The worker was given the window handle and the database pointer, so it is stopped before
    // either goes away.
    wnd.search.Stop();
    wnd.DestroyWindow();
    db.reset();
    AfxPumpWaitingMessages();
    CWnd::DeleteTempMap();
    ZaDbTest::TearDown();
  }

  bool Start(const char* no, const char* name) {
    DWORD start, end;
    CString message;
    const int r = ParseNoPattern(no, start, end, message);
    if (r < 0) return false;
    // Cleared before the worker starts, so that no hit of the new search is wiped and none of the
    // last one remains.
    wnd.hits.clear();
    wnd.ended = false;
    return wnd.search.Start(wnd.m_hWnd, db.get(), MakeNoGenerator(r, no, start, end), name) != FALSE;
  }
  void PumpUntilEnded() {
    // The wait returns on input or after 100 ms, and the flag is tested again each time; the
    // handlers run inside the pump.
    while (!wnd.ended) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
      AfxPumpWaitingMessages();
    }
  }
  void PumpUntil(size_t n) {
    // May return with more than n hits, since one pump handles all that is waiting, and with fewer
    // when the search ends first.
    while (wnd.hits.size() < n && !wnd.ended) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
      AfxPumpWaitingMessages();
    }
  }

  // What the search must list, worked out from the records alone.
  std::vector<Hit> Expected(const char* noText, const char* name) {
    std::vector<Hit> out;
    const bool byName = *name != 0;
    auto fits = [&](const SvyZaRec& r) { return !byName || V_WildcardFit(name, r.Name()); };
    DWORD start, end;
    CString message;
    const int kind = ParseNoPattern(noText, start, end, message);
    if (kind == ZANOPAT_EMPTY) {
      // A name without wildcard characters must equal the name of the record; otherwise the
      // wildcard match decides.
      const bool exact = byName && !strpbrk(name, "*?&");
      for (DWORD a : addrs) {
        SvyZaRec r;
        if (!db->GetRec(a, r) || !r.IsActive()) continue;
        if (exact ? r.Name().str() == name : fits(r)) out.push_back({ZASEL_POINT, a});
      }
      return out;
    }
    std::unique_ptr<CNoGenerator> gen(MakeNoGenerator(kind, noText, start, end));
    const DWORD maxNo = db->GetMaxNo();
    // number -> the active point holding it (SVYZA_NOADDR: only a trashed one)
    std::map<DWORD, DWORD> byNo;
    for (DWORD a : addrs) {
      SvyZaRec r;
      if (!db->GetRec(a, r)) continue;
      // An active point wins over a trashed one with the same number, whichever comes first: the
      // assignment overwrites, while emplace leaves an existing entry alone.
      if (r.IsActive()) byNo[r.No()] = a;
      else byNo.emplace(r.No(), SVYZA_NOADDR);
    }
    DWORD no;
    while (gen->Next(no)) {
      // Past the highest number no record can fit a name, so the walk ends. Without a name it goes
      // on, because those numbers count as unused.
      if (no > maxNo && byName) break;
      auto it = byNo.find(no);
      if (it != byNo.end() && it->second != SVYZA_NOADDR) {
        SvyZaRec r;
        db->GetRec(it->second, r);
        if (fits(r)) out.push_back({ZASEL_POINT, it->second});
      } else if (!byName && it == byNo.end() && no != 0) {
        out.push_back({ZASEL_UNUSED, no});
      }
    }
    return out;
  }

  CHitWnd wnd;
  std::unique_ptr<CSvyZaDB> db;
  std::vector<DWORD> addrs;
};

TEST_F(ZaSelSearchThreaded, ListsWhatAPlainFilterOverTheRecordsGives) {
  const char* numbers[] = {"", "*", "1?", "3*5", "20*40", "1??", "3490*", "?"};
  const char* names[] = {"", "P12", "Q*", "P1?", "*", "Z"};
  for (const char* no : numbers) {
    for (const char* name : names) {
      SCOPED_TRACE(std::string("no '") + no + "' name '" + name + "'");
      ASSERT_TRUE(Start(no, name));
      PumpUntilEnded();
      EXPECT_EQ(wnd.hits, Expected(no, name));
      EXPECT_FALSE(wnd.search.IsRunning());
    }
  }
}

TEST_F(ZaSelSearchThreaded, PausedWithinOneRecordWhileTheUiThreadWorksThenResumedLosesNothing) {
  const std::vector<Hit> all = Expected("", "");
  ASSERT_TRUE(Start("", ""));
  PumpUntil(50);
  wnd.search.Pause();
  // Pause is a request. The worker must be seen paused, and what it had already sent must be
  // pumped, before the number of hits is a fixed mark.
  ASSERT_TRUE(svy::ThreadIsPaused(wnd.search.ThreadHandle(), 10000));
  AfxPumpWaitingMessages();
  const size_t atPause = wnd.hits.size();
  // the database stays free for the user-interface thread
  SvyZaRec r;
  ASSERT_TRUE(db->GetRec(addrs[0], r));
  r.Name("EDITED");
  EXPECT_TRUE(db->PutRec(addrs[0], r));
  // The new record comes after all others in the order that an empty number pattern follows, so
  // its hit is expected last. Renaming the first record changes no hit, as the search asks for no
  // name.
  const DWORD added = db->Append(zatest::Point(kTop + 10, "NEW", 1, 1));
  EXPECT_NE(added, SVYZA_NOADDR);
  AfxPumpWaitingMessages();
  EXPECT_EQ(wnd.hits.size(), atPause) << "a paused worker sends nothing";
  wnd.search.Resume();
  PumpUntilEnded();
  std::vector<Hit> want = all;
  want.push_back({ZASEL_POINT, added});
  EXPECT_EQ(wnd.hits, want);
}

TEST_F(ZaSelSearchThreaded, StopWhilePausedKeepsEveryHitSentOnce) {
  const std::vector<Hit> all = Expected("*", "");
  ASSERT_TRUE(Start("*", ""));
  PumpUntil(30);
  wnd.search.Pause();
  ASSERT_TRUE(svy::ThreadIsPaused(wnd.search.ThreadHandle(), 10000));
  wnd.search.Stop();
  EXPECT_FALSE(wnd.search.IsRunning());
  ASSERT_GE(wnd.hits.size(), 30u);
  ASSERT_LE(wnd.hits.size(), all.size());
  // What arrived must be the beginning of the full list: no gap, no repeat and no change of order.
  EXPECT_EQ(wnd.hits, std::vector<Hit>(all.begin(), all.begin() + wnd.hits.size()));
  // a stop left unconsumed does not end the next search early
  ASSERT_TRUE(Start("3*5", ""));
  PumpUntilEnded();
  EXPECT_EQ(wnd.hits, Expected("3*5", ""));
}

TEST_F(ZaSelSearchThreaded, StopRacingTheWorkersOwnEndListsEveryHitOnce) {
  const std::vector<Hit> all = Expected("1?", "");
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(Start("1?", ""));
    // no pumping: the worker may end by itself before, during or after the stop
    wnd.search.Stop();
    ASSERT_LE(wnd.hits.size(), all.size());
    EXPECT_EQ(wnd.hits, std::vector<Hit>(all.begin(), all.begin() + wnd.hits.size()));
    // Seeing the end marker means that the worker got through by itself, so the list must then be
    // complete.
    if (wnd.ended) {
      EXPECT_EQ(wnd.hits, all);
    }
  }
}

TEST_F(ZaSelSearchThreaded, HitsInFlightStayBoundedUntilTheDialogTakesATurn) {
  const std::vector<Hit> all = Expected("", "");
  ASSERT_GT(all.size(), (size_t)ZASEL_MAXINFLIGHT);
  ASSERT_TRUE(Start("", ""));
  // handle sent hits only, never the posted turn marker that gives the slots back
  MSG msg;
  while (wnd.hits.size() < (size_t)ZASEL_MAXINFLIGHT) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
    // PeekMessage delivers messages sent from other threads whatever the filter is, while the
    // posted WM_ZASEL_SLOTS stays in the queue, so no slot is returned.
    PeekMessage(&msg, wnd.m_hWnd, WM_ZASEL_SEARCH, WM_ZASEL_SEARCH, PM_NOREMOVE);
  }
  // an unbounded worker would have flooded past the bound within one drain
  EXPECT_EQ(wnd.hits.size(), (size_t)ZASEL_MAXINFLIGHT);
  // One more chance to deliver: the count must stay at the bound until PumpUntilEnded lets OnSlots
  // run.
  MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
  PeekMessage(&msg, wnd.m_hWnd, WM_ZASEL_SEARCH, WM_ZASEL_SEARCH, PM_NOREMOVE);
  EXPECT_EQ(wnd.hits.size(), (size_t)ZASEL_MAXINFLIGHT);
  PumpUntilEnded();
  EXPECT_EQ(wnd.hits, all);
}

TEST_F(ZaSelSearchThreaded, TrashedNumbersAreNeverOfferedAsUnused) {
  ASSERT_TRUE(Start("1*200", ""));
  PumpUntilEnded();
  std::set<DWORD> unused;
  for (const Hit& h : wnd.hits) {
    if (h.first == ZASEL_UNUSED) unused.insert(h.second);
  }
  // 13 and 26 belong to trashed records, while 7 and 14 were never appended.
  EXPECT_EQ(unused.count(13), 0u);
  EXPECT_EQ(unused.count(26), 0u);
  EXPECT_EQ(unused.count(7), 1u);
  EXPECT_EQ(unused.count(14), 1u);
}

}  // namespace
