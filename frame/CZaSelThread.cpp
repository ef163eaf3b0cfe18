/*
 * Searches the point database on a worker thread and sends each hit to the dialog's window. Run
 * picks one scan, which passes its hits through Send and polls Stopped between steps. A scan
 * returns true when it ended by itself and false once a stop was seen; only the first case sends
 * the end message. The done event is set after the scan, because whoever stops the search waits
 * for it.
 */
#include "frame/CZaSelThread.h"

#include <cstdint>
#include <cstring>

#include "frame/CNoGenerator.h"
#include "win32/Mbcs.h"
#include "win32/WinSync.h"
#include "win32/WinUser.h"
#include "zadb/CSvyZaDB.h"

IMPLEMENT_DYNCREATE(CZaSelThread, CWinThread)

CZaSelThread::~CZaSelThread() { delete m_pGenerator; }

int CZaSelThread::Run() {
  int code = -1;
  if (m_hTarget) {
    bool capped = false;
    bool complete;
    // With a generator the name only filters the points found. Without one, "T1" goes to the exact
    // search, while "T*" or an empty name goes to the full scan.
    if (m_pGenerator) complete = ScanNumbers(capped);
    else if (!m_strName.IsEmpty() && std::strpbrk(m_strName, "*?&") == nullptr) complete = FindExactName();
    else complete = ScanAll();
    // This message bypasses Send, so it takes no slot.
    if (complete) ::SendNotifyMessage(m_hTarget, WM_ZASEL_SEARCH, ZASEL_DONE, capped ? 1 : 0);
    code = 0;
  }
  // on every way out: the dialog may be waiting for it
  if (m_hDone) ::SetEvent(m_hDone);
  return code;
}

// The wait consumes the auto-reset event, so a caller that gets true must leave at once: a second
// check would read false and the scan would run on.
bool CZaSelThread::Stopped() { return m_hStop && ::WaitForSingleObject(m_hStop, 0) == WAIT_OBJECT_0; }

bool CZaSelThread::Send(WPARAM code, DWORD value) {
  if (m_hSlots) {
    HANDLE both[2] = {m_hStop, m_hSlots};
    const DWORD n = m_hStop ? 2 : 1;
    // The stop handle stands first because the wait reports the lowest signalled index, so a stop
    // wins over a free slot. Without a stop event only the semaphore is waited for.
    const DWORD r = ::WaitForMultipleObjects(n, m_hStop ? both : both + 1, FALSE, INFINITE);
    if (m_hStop && r == WAIT_OBJECT_0) return false;
  }
  ::SendNotifyMessage(m_hTarget, WM_ZASEL_SEARCH, code, (LPARAM)value);
  return true;
}

namespace {

size_t CharLen(const char* s) { return (_ismbblead((unsigned char)s[0]) && s[1]) ? 2 : 1; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The range "&m_n" at p: its bounds and the length of its text; false when p holds none.
bool ReadRange(const char* p, uint64_t& lo, uint64_t& hi, size_t& len) {
  if (*p != '&') return false;
  const char* q = p + 1;
  auto number = [&q](uint64_t& v) {
    const char* start = q;
    v = 0;
    // Saturates instead of overflowing: below 10^17 one more digit still fits in 64 bits, above
    // that the value sticks at the maximum.
    for (; IsDigit(*q); ++q) v = v < 100000000000000000ULL ? v * 10 + (uint64_t)(*q - '0') : UINT64_MAX;
    return q > start;
  };
  if (!number(lo) || *q != '_') return false;
  ++q;
  if (!number(hi)) return false;
  len = (size_t)(q - p);
  return true;
}

bool Fits(const char* p, const char* t) {
  while (*p) {
    if (*p == '*') {
      while (*p == '*') ++p;
      if (!*p) return true;
      // Tries the rest of the pattern at every character start, the empty tail included: "*3" on
      // "T3" fails at "T3" and fits at "3". Stepping by CharLen keeps s off the second byte of a
      // double-byte character.
      for (const char* s = t;; s += CharLen(s)) {
        if (Fits(p, s)) return true;
        if (!*s) return false;
      }
    }
    uint64_t lo = 0, hi = 0;
    size_t len = 0;
    if (ReadRange(p, lo, hi, len)) {
      // the whole number written at this place, as the user reads it
      const char* e = t;
      uint64_t v = 0;
      // All digits are read before the test, so "T&3_5" refuses "T42": 42 is above 5, although 4
      // alone would fit.
      for (; IsDigit(*e); ++e) v = v < 100000000000000000ULL ? v * 10 + (uint64_t)(*e - '0') : UINT64_MAX;
      if (e == t || v < lo || v > hi) return false;
      p += len;
      t = e;
      continue;
    }
    if (!*t) return false;
    const size_t pl = CharLen(p), tl = CharLen(t);
    if (*p == '?') {
      ++p;
      t += tl;
      continue;
    }
    if (pl != tl || std::memcmp(p, t, pl) != 0) return false;
    p += pl;
    t += tl;
  }
  return !*t;
}

bool PointNameFits(const CSvyZaDB& db, DWORD addr, const CString& pattern) {
  CString name;
  if (!db.GetName(addr, name)) return true;  // an unreadable name is shown, not hidden
  return CZaSelThread::NameFits(pattern, name);
}

}  // namespace

bool CZaSelThread::NameFits(const char* pattern, const char* name) { return pattern && name && Fits(pattern, name); }

bool CZaSelThread::ScanNumbers(bool& capped) {
  if (!m_pDB) return true;
  const bool byName = !m_strName.IsEmpty();
  const DWORD maxNo = m_pDB->GetMaxNo();
  DWORD unused = 0;
  DWORD no = 0;
  while (m_pGenerator->Next(no)) {
    if (Stopped()) return false;
    if (no > maxNo) {
      if (byName) return true;
      // no point lies beyond: past the cap nothing more can be listed
      if (unused >= ZASEL_MAXUNUSED) {
        capped = true;
        return true;
      }
    }
    const DWORD addr = m_pDB->SearchNo(no, SVYZA_NOADDR);
    if (addr != SVYZA_NOADDR) {
      if (!byName || PointNameFits(*m_pDB, addr, m_strName))
        if (!Send(ZASEL_POINT, addr)) return false;
    } else if (!byName) {
      // a trashed point's number stays taken: only a number no point holds is unused
      DWORD vacant = no;
      // The number counts as unused only when GetVacantNo leaves it unchanged; 0 is never listed.
      if (no != 0 && m_pDB->GetVacantNo(vacant) && vacant == no) {
        if (unused < ZASEL_MAXUNUSED) {
          if (!Send(ZASEL_UNUSED, no)) return false;
        } else {
          // Past the cap the scan goes on, since later numbers up to maxNo may still be points.
          capped = true;
        }
        ++unused;
      }
    }
    ::Sleep(0);
    if (Stopped()) return false;
  }
  return true;
}

bool CZaSelThread::FindExactName() {
  if (!m_pDB) return true;
  SVYZAFFBLK blk;
  blk.dwFlag = SVYZAFF_DEFAULT | SVYZAFF_NAME;
  blk.SetName(m_strName);
  for (;;) {
    if (Stopped()) return false;
    if (!m_pDB->FindNext(blk)) return true;
    if (!Send(ZASEL_POINT, blk.dwAddr)) return false;
    ::Sleep(0);
    if (Stopped()) return false;
  }
}

bool CZaSelThread::ScanAll() {
  if (!m_pDB) return true;
  SVYZAFFBLK blk;
  const bool byName = !m_strName.IsEmpty();
  for (;;) {
    if (Stopped()) return false;
    if (!m_pDB->FindNext(blk)) return true;
    CString name;
    const bool fits = !byName || (m_pDB->GetName(blk.dwAddr, name) && NameFits(m_strName, name));
    if (fits && !Send(ZASEL_POINT, blk.dwAddr)) return false;
    ::Sleep(0);
    if (Stopped()) return false;
  }
}
