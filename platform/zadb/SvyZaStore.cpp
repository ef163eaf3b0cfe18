/*
 * Keeps the coordinate points of one SQLite file in memory, sorted by address, with hash indexes
 * by number and by name. Reads are answered from memory under a shared lock. A point change is
 * first written to the file in a transaction, together with its journal row if the journal is on,
 * and only after the commit is it applied to memory and reported to the callback. Transactions are
 * gathered in a batch that Flush commits; if that fails, memory is read back from the file. Undo
 * and redo turn journal entries into the same kind of change list.
 */
#include "zadb/SvyZaStore.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <functional>
#include <string_view>

#include "suite/SysDBLoader.h"
#include "win32/Mbcs.h"
#include "zadb/SvyZaDbBase.h"
#include "zadb/SvyZaDbMng.h"

namespace {

// 'SVYZ': the application id of a coordinate-point database file.
const int32_t kAppId = 0x5356595A;
const int kFormat = 1;

// Rows of zameta.
const int kMetaNextAddr = 1;
const int kMetaClean = 2;

// Columns of zapoint, in the order every statement uses.
const char* kPutSql =
    "INSERT OR REPLACE INTO zapoint(addr,no,name,x,y,z,geoid,ptkind,tenkind,genkind,obskind,"
    "perm,ref,trashed,ctime,utime,imgaddr,code) VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
// Load reads these columns by position, 0 to 17, and BindRow binds the same order as 1 to 18. The
// ORDER BY is needed as well: the loaded vector is searched by bisection and its last element is
// taken as the highest address.
const char* kSelectSql =
    "SELECT addr,no,name,x,y,z,geoid,ptkind,tenkind,genkind,obskind,perm,ref,trashed,ctime,utime,"
    "imgaddr,code FROM zapoint ORDER BY addr";

// Bits of the perm column. Load refuses a row with a bit outside these four, so a new switch needs
// its mask widened. The journal image packs the same switches at other positions.
enum Perm { kPermEdit = 1, kPermCalc = 2, kPermPrint = 4, kPermKannizu = 8 };

// Folds the hash to 32 bits and turns 0 into 1, so a key is never 0. Different names can share a
// key, so a hit must still be compared with the name itself.
uint32_t NameKey(std::string_view s) {
  uint64_t h = std::hash<std::string_view>()(s);
  uint32_t k = (uint32_t)(h ^ (h >> 32));
  return k ? k : 1;
}

bool IsCoordOk(double v) { return v == SVYZA_NOVAL || std::isfinite(v); }

// Journal images: a fixed little-endian layout (the session keeps its history in memory;
// the rows let others read what a session was doing).
void PutU(std::string& b, uint64_t v, int bytes) {
  // Lowest byte first, whatever the machine's own order: the value 0x0102 in two bytes becomes 02
  // 01.
  for (int i = 0; i < bytes; ++i) b += (char)((v >> (8 * i)) & 0xFF);
}
void PutD(std::string& b, double d) {
  uint64_t u;
  std::memcpy(&u, &d, 8);
  PutU(b, u, 8);
}

}  // namespace

// ---------------------------------------------------------------------------
// Opening and closing

const svy::SqliteStoreKind SvyZaStore::kKind = {kAppId,     kFormat,  "座標データベース",  "zameta",
                                                kMetaClean, "zaundo", &SvyZaDB::GetFlushSw};

// The caller owns the returned store. On failure the result is null, and the half-opened store is
// destroyed by the unique_ptr. A maxCount of 0 means 1000000 points. Load has to come after
// OpenFile because it reads through the connection opened there.
SvyZaStore* SvyZaStore::Open(const OpenArgs& args, std::string& why) {
  std::unique_ptr<SvyZaStore> s(new SvyZaStore());
  s->m_maxCount = args.maxCount ? args.maxCount : 1000000;
  s->m_proc = args.proc;
  s->m_user = args.user;
  if (!s->OpenFile(args.osPath, args.isNew != 0, args.writable != 0, args.abort != 0, why)) return nullptr;
  if (!s->Load(why)) return nullptr;
  if (!s->Prepare()) {
    why = s->Why("を開けません", true);
    return nullptr;
  }
  s->Register();
  return s.release();
}

// The chain stops at the first statement that fails, and the commit is reached only if all
// succeeded. The two zameta rows start the next address at 1 and the clean mark at 1.
bool SvyZaStore::CreateSchema() {
  svy::SqliteTxn txn(m_db);
  bool ok = txn.Ok() &&
            m_db.Exec(
                "CREATE TABLE zapoint(addr INTEGER PRIMARY KEY, no INTEGER NOT NULL, name BLOB NOT "
                "NULL, x REAL, y REAL, z REAL, geoid REAL, ptkind INTEGER NOT NULL, tenkind "
                "INTEGER NOT NULL, genkind INTEGER NOT NULL, obskind INTEGER NOT NULL, perm "
                "INTEGER NOT NULL, ref INTEGER NOT NULL, trashed INTEGER NOT NULL, ctime INTEGER "
                "NOT NULL, utime INTEGER NOT NULL, imgaddr INTEGER NOT NULL, code INTEGER NOT "
                "NULL)") &&
            m_db.Exec(
                "CREATE TABLE zaundo(seq INTEGER PRIMARY KEY, sid INTEGER, label INTEGER, op "
                "INTEGER NOT NULL, addr INTEGER NOT NULL, before BLOB, after BLOB, done INTEGER NOT "
                "NULL)") &&
            m_db.Exec("CREATE TABLE zameta(id INTEGER PRIMARY KEY, value INTEGER NOT NULL)") &&
            m_db.Exec("CREATE TABLE zaimage(addr INTEGER PRIMARY KEY, path BLOB NOT NULL)") &&
            m_db.Exec("INSERT INTO zameta(id,value) VALUES(1,1),(2,1)") && m_db.Exec("PRAGMA user_version=1");
  return ok && txn.Commit();
}

// A failing statement makes the whole load fail, while a row with bad values is only refused and
// the rest goes on. It takes no lock itself, because Flush calls it with m_mutex already held.
bool SvyZaStore::Load(std::string& why) {
  auto damaged = [&] {
    why = Why("が壊れています", true);
    return false;
  };
  ClearRefused();
  {
    svy::SqliteStmt st = m_db.Prepare("SELECT value FROM zameta WHERE id=?");
    if (!st.Ok()) return damaged();
    st.Bind(1, (int64_t)kMetaNextAddr);
    if (st.Step() == SQLITE_ROW) {
      int64_t v = st.Int(0);
      // A stored value outside the DWORD range is ignored; the checks against the highest address
      // further down can still raise m_nextAddr.
      if (v >= 1 && v <= (int64_t)0xFFFFFFFF) m_nextAddr = (DWORD)v;
    }
  }
  std::vector<SvyZaRec> recs;
  {
    // addresses are given in order and rarely skipped: the highest is about the count
    svy::SqliteStmt st = m_db.Prepare("SELECT max(addr) FROM zapoint");
    if (st.Ok() && st.Step() == SQLITE_ROW && st.Int(0) > 0) {
      // The cap keeps one stray high address from reserving a huge block: with a limit of 1000000
      // and a highest address of 3000000000, room for 1000000 records is reserved.
      recs.reserve((size_t)std::min<int64_t>(st.Int(0), (int64_t)m_maxCount));
      // a point kept out below keeps its address: no new point takes it over
      if (st.Int(0) < (int64_t)SVYZA_NOADDR - 1 && m_nextAddr <= (DWORD)st.Int(0)) m_nextAddr = (DWORD)st.Int(0) + 1;
    }
  }
  svy::SqliteStmt st = m_db.Prepare(kSelectSql);
  if (!st.Ok()) return damaged();
  int rc;
  while ((rc = st.Step()) == SQLITE_ROW) {
    SvyZaRec r;
    int64_t addr = st.Int(0), no = st.Int(1);
    // a point whose fields its own checks refuse stays out of the working set
    const char* bad = nullptr;
    // This is a view into the current row, which SQLite keeps only until the next step, so the
    // name is put into the record's own string before the loop moves on.
    std::string_view name = st.Blob(2);
    int64_t calc = st.Int(7), ten = st.Int(8), gen = st.Int(9), obs = st.Int(10), perm = st.Int(11), ref = st.Int(12),
            trashed = st.Int(13), img = st.Int(16), code = st.Int(17);
    r.m_x = st.IsNull(3) ? SVYZA_NOVAL : st.Real(3);
    r.m_y = st.IsNull(4) ? SVYZA_NOVAL : st.Real(4);
    r.m_z = st.IsNull(5) ? SVYZA_NOVAL : st.Real(5);
    r.m_n = st.IsNull(6) ? SVYZA_NOVAL : st.Real(6);
    // The ranges are tested on the 64-bit values, before the casts below could cut them down to
    // something that looks valid. Joining fields with | tests several at once: calc 2 and trashed
    // 1 give 3, and 3 & ~1 leaves 2, so the row is refused. A negative value fails too, through
    // its high bits.
    if (addr < 1 || addr >= (int64_t)SVYZA_NOADDR) bad = "アドレス";
    else if (no < 0 || no > (int64_t)SVYZA_MAXNO) bad = "点番号";
    else if (name.size() > SVYZA_MAXNAME || !svy::IsCp932Text(name)) bad = "点名";
    else if (!IsCoordOk(r.m_x) || !IsCoordOk(r.m_y) || !IsCoordOk(r.m_z) || !IsCoordOk(r.m_n)) bad = "座標値";
    else if ((calc | trashed) & ~1LL) bad = "種類";
    else if ((ten | gen | obs | ref) & ~0xFFFFLL) bad = "コード";
    else if (perm & ~0xFLL) bad = "スイッチ";
    else if ((img | code) & ~0xFFFFFFFFLL) bad = "画像";
    // The refused row is only left out of memory; nothing is deleted from the file.
    if (bad) {
      Refuse(addr, bad);
      continue;
    }
    r.m_addr = (DWORD)addr;
    r.m_no = (DWORD)no;
    r.m_name = CString(name);
    r.m_calc = (unsigned char)calc;
    r.m_tenKind = (WORD)ten;
    r.m_genKind = (WORD)gen;
    r.m_obsKind = (WORD)obs;
    r.m_canEdit = (perm & kPermEdit) ? 1 : 0;
    r.m_canCalc = (perm & kPermCalc) ? 1 : 0;
    r.m_canPrint = (perm & kPermPrint) ? 1 : 0;
    r.m_kannizu = (perm & kPermKannizu) ? 1 : 0;
    r.m_ref = (WORD)ref;
    r.m_trashed = (unsigned char)trashed;
    r.m_ctime = st.Int(14);
    r.m_utime = st.Int(15);
    r.m_image = (DWORD)img;
    r.m_code = (DWORD)code;
    recs.push_back(std::move(r));
  }
  if (rc != SQLITE_DONE) return damaged();
  // A file that already holds more points than the limit still loads in full. The limit then
  // equals the count, so Append refuses until a point is removed.
  if (recs.size() > m_maxCount) m_maxCount = (DWORD)recs.size();
  // The rows came sorted, so the last one has the highest address. With a stored next address of 5
  // and a last point at 9, the next address becomes 10.
  if (!recs.empty() && m_nextAddr <= recs.back().m_addr) m_nextAddr = recs.back().m_addr + 1;

  m_recs = std::move(recs);
  m_byNo.Reserve(m_recs.size());
  m_byName.Reserve(m_recs.size());
  for (const SvyZaRec& r : m_recs) IndexAdd(r);

  svy::SqliteStmt img = m_db.Prepare("SELECT addr FROM zaimage");
  if (!img.Ok()) return damaged();
  while ((rc = img.Step()) == SQLITE_ROW) m_images.insert((DWORD)img.Int(0));
  if (rc != SQLITE_DONE) return damaged();
  return true;
}

bool SvyZaStore::Prepare() {
  m_stPut = m_db.Prepare(kPutSql);
  m_stDel = m_db.Prepare("DELETE FROM zapoint WHERE addr=?");
  m_stMeta = m_db.Prepare("INSERT OR REPLACE INTO zameta(id,value) VALUES(?,?)");
  // A new row has no sid or label yet and counts as done. The label statement below later stamps
  // the rows whose sid is still NULL, which groups them into one step.
  m_stJournal =
      m_db.Prepare("INSERT INTO zaundo(seq,sid,label,op,addr,before,after,done) VALUES(?,NULL,NULL,?,?,?,?,1)");
  m_stLabel = m_db.Prepare("UPDATE zaundo SET sid=?, label=? WHERE sid IS NULL");
  // RunSteps runs this to mark all rows of a step as undone (0) or done (1) again. Rows left at 0
  // are the ones the next statement deletes.
  m_stDone = m_db.Prepare("UPDATE zaundo SET done=? WHERE sid=?");
  m_stDropRedo = m_db.Prepare("DELETE FROM zaundo WHERE done=0");
  m_stImage = m_db.Prepare("INSERT INTO zaimage(addr,path) VALUES(?,?)");
  return m_stPut.Ok() && m_stDel.Ok() && m_stMeta.Ok() && m_stJournal.Ok() && m_stLabel.Ok() && m_stDone.Ok() &&
         m_stDropRedo.Ok() && m_stImage.Ok();
}

int SvyZaStore::IsAbortFile(const std::string& osPath) { return SqliteStoreFile::IsAbortFile(kKind, osPath); }

SvyZaStore::SvyZaStore() : SqliteStore(kKind) {}
SvyZaStore::~SvyZaStore() = default;

// Flush comes first because it needs the open connection. CloseFile stands on the left of && so
// that it runs even when the flush failed; the result still reports that failure.
bool SvyZaStore::Close() {
  bool ok = Flush();
  // statements go before the connection
  for (svy::SqliteStmt* st :
       {&m_stPut, &m_stDel, &m_stMeta, &m_stJournal, &m_stLabel, &m_stDone, &m_stDropRedo, &m_stImage})
    *st = svy::SqliteStmt();
  return CloseFile() && ok;
}

// ---------------------------------------------------------------------------
// Reads

long SvyZaStore::Index(DWORD addr) const {
  // Bisection, which works only while m_recs stays sorted by address. The caller holds m_mutex.
  auto it =
      std::lower_bound(m_recs.begin(), m_recs.end(), addr, [](const SvyZaRec& r, DWORD a) { return r.m_addr < a; });
  if (it == m_recs.end() || it->m_addr != addr) return -1;
  return (long)(it - m_recs.begin());
}

// The pointer goes into m_recs, where an insert or erase can move the records. It may be used only
// while the lock is held, which is why the public reads copy values out.
const SvyZaRec* SvyZaStore::Find(DWORD addr) const {
  long i = Index(addr);
  return i < 0 ? nullptr : &m_recs[(size_t)i];
}

// Trashed points are returned too; a caller that wants only active ones has to test for it, as
// PutRec does.
bool SvyZaStore::GetRec(DWORD addr, SvyZaRec& rec) const {
  std::shared_lock<ZaRwLock> lock(m_mutex);
  const SvyZaRec* r = Find(addr);
  if (!r) return false;
  rec = *r;
  return true;
}

bool SvyZaStore::GetNo(DWORD addr, DWORD& no) const {
  std::shared_lock<ZaRwLock> lock(m_mutex);
  const SvyZaRec* r = Find(addr);
  if (!r) return false;
  no = r->m_no;
  return true;
}

bool SvyZaStore::GetName(DWORD addr, CString& name) const {
  std::shared_lock<ZaRwLock> lock(m_mutex);
  const SvyZaRec* r = Find(addr);
  if (!r) return false;
  name = r->m_name;
  return true;
}

// Returns false and leaves x and y untouched if the point is unknown or lacks either plane
// coordinate.
bool SvyZaStore::GetXY(DWORD addr, double& x, double& y) const {
  std::shared_lock<ZaRwLock> lock(m_mutex);
  const SvyZaRec* r = Find(addr);
  if (!r || !r->HasXY()) return false;
  x = r->m_x;
  y = r->m_y;
  return true;
}

bool SvyZaStore::IsValid(DWORD addr) const {
  std::shared_lock<ZaRwLock> lock(m_mutex);
  const SvyZaRec* r = Find(addr);
  return r && !r->m_trashed;
}

bool SvyZaStore::IsUserKannizu(DWORD addr) const {
  std::shared_lock<ZaRwLock> lock(m_mutex);
  const SvyZaRec* r = Find(addr);
  return r && r->m_kannizu;
}

int SvyZaStore::GetRef(DWORD addr) const {
  std::shared_lock<ZaRwLock> lock(m_mutex);
  const SvyZaRec* r = Find(addr);
  return r ? r->m_ref : 0;
}

// Finds the lowest address above start that is not in the trash, or searches from the beginning if
// start is SVYZA_NOADDR. With the same name at addresses 4 and 9, the calls give 4, then 9 for
// start 4, then SVYZA_NOADDR for start 9. The exact search uses the name index; the other compares
// report names point by point and so takes time in proportion to the number of points.
DWORD SvyZaStore::SearchName(const char* name, DWORD start, int exact) const {
  if (!name) return SVYZA_NOADDR;
  std::shared_lock<ZaRwLock> lock(m_mutex);
  DWORD best = SVYZA_NOADDR;
  auto after = [&](DWORD a) { return start == SVYZA_NOADDR || a > start; };
  if (exact) {
    std::string_view key(name);
    // The order in which the index yields addresses is not relied on, so all hits are visited and
    // the smallest is kept.
    m_byName.ForEach(NameKey(key), [&](uint32_t a) {
      if (after(a) && a < best) {
        const SvyZaRec* r = Find(a);
        if (r && !r->m_trashed && r->m_name.str() == key) best = a;
      }
      return true;
    });
    return best;
  }
  CString want = SvyZaDbBase::MakeReportName(name);
  auto it = m_recs.begin();
  if (start != SVYZA_NOADDR)
    it = std::upper_bound(m_recs.begin(), m_recs.end(), start, [](DWORD a, const SvyZaRec& r) { return a < r.m_addr; });
  for (; it != m_recs.end(); ++it) {
    if (it->m_trashed) continue;
    if (SvyZaDbBase::MakeReportName(it->m_name) == want) return it->m_addr;
  }
  return SVYZA_NOADDR;
}

// Only active points are in m_byNo, so a number held by a trashed point gives def. The number 0
// means no number and is never indexed.
DWORD SvyZaStore::SearchNo(DWORD no, DWORD def) const {
  if (no == 0) return def;
  std::shared_lock<ZaRwLock> lock(m_mutex);
  DWORD best = SVYZA_NOADDR;
  m_byNo.ForEach(no, [&](uint32_t a) {
    if (a < best) best = a;
    return true;
  });
  return best == SVYZA_NOADDR ? def : best;
}

bool SvyZaStore::GetVacantNo(DWORD& no) const {
  std::shared_lock<ZaRwLock> lock(m_mutex);
  // The search includes the number passed in, with 0 taken as 1. If 5 and 6 are in use and 7
  // belongs to a trashed point, a call with 5 gives 8. The counter is 64 bits wide so that
  // stepping past SVYZA_MAXNO cannot wrap round.
  unsigned long long n = no ? no : 1;
  while (n <= SVYZA_MAXNO && (m_byNo.Has((DWORD)n) || m_trashNo.Has((DWORD)n))) ++n;
  if (n > SVYZA_MAXNO) return false;
  no = (DWORD)n;
  return true;
}

DWORD SvyZaStore::GetCnt() const {
  std::shared_lock<ZaRwLock> lock(m_mutex);
  return m_active;
}

DWORD SvyZaStore::GetMaxNo() const {
  std::shared_lock<ZaRwLock> lock(m_mutex);
  return m_maxNo;
}

// Continues after blk.dwAddr and moves the block on to the point found, so a caller repeats the
// call with the same block until it returns false. The block is not changed when nothing more
// matches.
bool SvyZaStore::FindNext(SVYZAFFBLK& blk) const {
  std::shared_lock<ZaRwLock> lock(m_mutex);
  size_t i;
  // dwCursor is the position of the last hit plus one. With cursor 3, record 2 must still have the
  // address dwAddr, and the scan goes on at record 3. If points were added or removed in between
  // and the test fails, the place is found again by address, even if that point is gone.
  if (blk.dwAddr == SVYZA_NOADDR) {
    i = 0;
  } else if (blk.dwCursor >= 1 && blk.dwCursor <= m_recs.size() && m_recs[blk.dwCursor - 1].m_addr == blk.dwAddr) {
    i = blk.dwCursor;  // the cursor still stands on the last point found
  } else {
    i = (size_t)(std::upper_bound(m_recs.begin(), m_recs.end(), blk.dwAddr,
                                  [](DWORD a, const SvyZaRec& r) { return a < r.m_addr; }) -
                 m_recs.begin());
  }
  const DWORD flag = blk.dwFlag;
  const bool activeOnly = (flag & SVYZAFF_ACTIVE) != 0;
  const bool byNo = (flag & SVYZAFF_NO) != 0;
  const bool byName = (flag & SVYZAFF_NAME) != 0;
  std::string_view name;
  // strnlen limits the length to the array, so a name that fills it without a terminating zero is
  // not read past its end.
  if (byName) name = std::string_view(blk.szName, strnlen(blk.szName, sizeof(blk.szName)));
  for (size_t n = m_recs.size(); i < n; ++i) {
    const SvyZaRec& r = m_recs[i];
    if (activeOnly && r.m_trashed) continue;
    // Both ends of the number range are included.
    if (byNo && (r.m_no < blk.dwNo[0] || r.m_no > blk.dwNo[1])) continue;
    if (byName && r.m_name.str() != name) continue;
    blk.dwAddr = r.m_addr;
    blk.dwCursor = (DWORD)(i + 1);
    return true;
  }
  return false;
}

bool SvyZaStore::IsImageAddr(DWORD addr) const {
  if (addr == 0 || addr == SVYZA_NOADDR) return false;
  std::shared_lock<ZaRwLock> lock(m_mutex);
  return m_images.count(addr) != 0;
}

// ---------------------------------------------------------------------------
// Working set

void SvyZaStore::IndexAdd(const SvyZaRec& r) {
  // The name index also holds trashed points, so its users must check the trash state. A number
  // goes into one of two indexes, active or trashed, while the count and the highest number cover
  // active points only. Callers keep other threads out while this runs.
  m_byName.Insert(NameKey(r.m_name.str()), r.m_addr);
  if (r.m_trashed) {
    if (r.m_no) m_trashNo.Insert(r.m_no, r.m_addr);
    return;
  }
  ++m_active;
  if (r.m_no) {
    m_byNo.Insert(r.m_no, r.m_addr);
    if (r.m_no > m_maxNo) m_maxNo = r.m_no;
  }
}

void SvyZaStore::IndexRemove(const SvyZaRec& r) {
  // The record must still have the name, number and trash state it was indexed with, since these
  // select the entries to erase. Call this before changing any of them.
  m_byName.Erase(NameKey(r.m_name.str()), r.m_addr);
  if (r.m_trashed) {
    if (r.m_no) m_trashNo.Erase(r.m_no, r.m_addr);
    return;
  }
  --m_active;
  if (r.m_no) {
    m_byNo.Erase(r.m_no, r.m_addr);
    // Only losing the highest number needs a rescan. With 3, 8 and 12, removing 12 scans and finds
    // 8, while removing 3 leaves the maximum as it is.
    if (r.m_no == m_maxNo) {
      m_maxNo = 0;
      m_byNo.ForAll([&](uint32_t no, uint32_t) {
        if (no > m_maxNo) m_maxNo = no;
      });
    }
  }
}

void SvyZaStore::ApplyOne(const Change& c) {
  // The lock covers one change only and is released on return, so the events around it are sent
  // without the lock and a callback can read the store.
  std::unique_lock<ZaRwLock> lock(m_mutex);
  DWORD addr = c.rec.m_addr;
  long i = Index(addr);
  switch (c.op) {
    case kInsert: {
      if (i >= 0) return;
      // Inserting at the lower bound keeps the vector sorted, also when an undone removal or a
      // caller's own address falls between existing points.
      auto it =
          std::lower_bound(m_recs.begin(), m_recs.end(), addr, [](const SvyZaRec& r, DWORD a) { return r.m_addr < a; });
      it = m_recs.insert(it, c.rec);
      IndexAdd(*it);
      return;
    }
    case kRemove:
      if (i < 0) return;
      IndexRemove(m_recs[(size_t)i]);
      m_recs.erase(m_recs.begin() + i);
      return;
    case kRef:
      // The use count is in none of the indexes, so they need no update here.
      if (i >= 0) m_recs[(size_t)i].m_ref = c.rec.m_ref;
      return;
    default:
      if (i < 0) return;
      // Serves replace, trash and restore. The old record leaves the indexes before it is
      // overwritten, because its old name, number and trash state are needed to find its entries.
      IndexRemove(m_recs[(size_t)i]);
      m_recs[(size_t)i] = c.rec;
      IndexAdd(m_recs[(size_t)i]);
      return;
  }
}

void SvyZaStore::Tell(tagSVYZADB_EVT_TYPE type, unsigned short flag, DWORD addr) const {
  if (m_proc) m_proc(type, flag, addr, m_user);
}

// Runs after the commit, so a callback cannot stop a change. During a PRE event the store still
// shows the old state of that point, and during the later event the new one. An insert has no PRE
// event.
void SvyZaStore::ApplyAndTell(const std::vector<Change>& changes, unsigned short flag) {
  for (const Change& c : changes) {
    DWORD a = c.rec.m_addr;
    switch (c.op) {
      case kInsert:
        ApplyOne(c);
        Tell(SVYZADB_EVT_APPEND, flag, a);
        break;
      case kReplace:
        Tell(SVYZADB_EVT_PREPUT, flag, a);
        ApplyOne(c);
        Tell(SVYZADB_EVT_PUT, flag, a);
        break;
      case kRemove:
        Tell(SVYZADB_EVT_PREDELETE, flag, a);
        ApplyOne(c);
        Tell(SVYZADB_EVT_DELETE, flag, a);
        break;
      case kTrash:
        Tell(SVYZADB_EVT_PRETRASH, flag, a);
        ApplyOne(c);
        Tell(SVYZADB_EVT_TRASH, flag, a);
        break;
      case kRestore:
        Tell(SVYZADB_EVT_PRERESTORE, flag, a);
        ApplyOne(c);
        Tell(SVYZADB_EVT_RESTORE, flag, a);
        break;
      case kRef:
        Tell(SVYZADB_EVT_PREREF, flag, a);
        ApplyOne(c);
        Tell(SVYZADB_EVT_REF, flag, a);
        break;
    }
  }
}

// ---------------------------------------------------------------------------
// Writing

bool SvyZaStore::BindRow(svy::SqliteStmt& st, const SvyZaRec& r) {
  // A missing coordinate is stored as NULL, and Load turns NULL back into SVYZA_NOVAL.
  auto coord = [&](int i, double v) {
    if (v == SVYZA_NOVAL) st.BindNull(i);
    else st.Bind(i, v);
  };
  int64_t perm = (r.m_canEdit ? kPermEdit : 0) | (r.m_canCalc ? kPermCalc : 0) | (r.m_canPrint ? kPermPrint : 0) |
                 (r.m_kannizu ? kPermKannizu : 0);
  st.Bind(1, (int64_t)r.m_addr).Bind(2, (int64_t)r.m_no).BindBlob(3, r.m_name.str());
  coord(4, r.m_x);
  coord(5, r.m_y);
  coord(6, r.m_z);
  coord(7, r.m_n);
  st.Bind(8, (int64_t)r.m_calc)
      .Bind(9, (int64_t)r.m_tenKind)
      .Bind(10, (int64_t)r.m_genKind)
      .Bind(11, (int64_t)r.m_obsKind)
      .Bind(12, perm)
      .Bind(13, (int64_t)r.m_ref)
      .Bind(14, (int64_t)r.m_trashed)
      .Bind(15, r.m_ctime)
      .Bind(16, r.m_utime)
      .Bind(17, (int64_t)r.m_image)
      .Bind(18, (int64_t)r.m_code);
  return st.Run();
}

bool SvyZaStore::Flush() {
  if (!m_batch) return true;
  if (CommitBatch()) return true;
  // The file kept none of the gathered changes: read the working set back from it so
  // that what the readers see is what is on disk.
  m_db.Rollback();
  {
    // The lock is held from the first clear to the end of Load, so no reader sees an empty or
    // half-filled set.
    std::unique_lock<ZaRwLock> lock(m_mutex);
    m_recs.clear();
    m_byNo.Clear();
    m_trashNo.Clear();
    m_byName.Clear();
    m_images.clear();
    m_active = 0;
    m_maxNo = 0;
    std::string why;
    Load(why);
  }
  // The steps it holds describe changes that the file did not keep, so they can no longer be
  // undone.
  m_journal.Close();
  return false;
}

bool SvyZaStore::Write() {
  if (!Flush()) return false;
  return m_db.Checkpoint();
}

// Everything except a removal replaces the whole row, so a change must carry the complete record
// even if only its use count differs. The caller provides the transaction and gives it up when
// this returns false.
bool SvyZaStore::WriteRows(const std::vector<Change>& changes) {
  for (const Change& c : changes) {
    if (c.op == kRemove) {
      m_stDel.Bind(1, (int64_t)c.rec.m_addr);
      if (!m_stDel.Run()) return false;
    } else if (!BindRow(m_stPut, c.rec)) {
      return false;
    }
  }
  return true;
}

namespace {
// The fixed part takes 73 bytes, followed by the name, whose length is in the last two of them.
// Use count and trash state are not included. In the switch byte, a computed point that may be
// edited but has the other switches off gives 1 + 2 = 3.
std::string Image(const SvyZaRec& r, DWORD addr) {
  std::string b;
  PutU(b, addr, 4);
  PutU(b, r.No(), 4);
  PutD(b, r.X());
  PutD(b, r.Y());
  PutD(b, r.Z());
  PutD(b, r.N());
  PutU(b, (uint64_t)r.CreateTime(), 8);
  PutU(b, (uint64_t)r.UpdateTime(), 8);
  PutU(b, r.ImageAddr(), 4);
  PutU(b, r.Code(), 4);
  PutU(b, r.TenKind(), 2);
  PutU(b, r.GenKind(), 2);
  PutU(b, r.ObsKind(), 2);
  PutU(b,
       (uint64_t)((r.IsCalcPt() ? 1 : 0) | (r.CanEdit() ? 2 : 0) | (r.CanCalc() ? 4 : 0) | (r.CanPrint() ? 8 : 0) |
                  (r.IsUserKannizu() ? 16 : 0)),
       1);
  PutU(b, (uint64_t)r.Name().GetLength(), 2);
  b += r.Name().str();
  return b;
}
}  // namespace

bool SvyZaStore::Journal(const JEntry& e) {
  m_stJournal.Bind(1, (int64_t)m_journal.NextSeq()).Bind(2, (int64_t)e.op).Bind(3, (int64_t)e.addr);
  // A put stores both images and an append only the later one. For trash and restore the op and
  // the address say enough, so both stay NULL.
  if (e.op == jPut) m_stJournal.BindBlob(4, Image(e.before, e.addr));
  else m_stJournal.BindNull(4);
  if (e.op == jAppend || e.op == jPut) m_stJournal.BindBlob(5, Image(e.after, e.addr));
  else m_stJournal.BindNull(5);
  if (!m_stJournal.Run()) return false;
  // The sequence number moves on only once the row is written; the callers rewind it if their
  // transaction fails afterwards.
  m_journal.Advance();
  return true;
}

// self is the address of the point being written, so that its own number does not count as taken.
// Append passes SVYZA_NOADDR, which no stored point has.
bool SvyZaStore::CheckContent(const SvyZaRec& rec, DWORD self) const {
  if (rec.m_name.GetLength() > SVYZA_MAXNAME || !svy::IsCp932Text(rec.m_name.str())) return false;
  if (!IsCoordOk(rec.m_x) || !IsCoordOk(rec.m_y) || !IsCoordOk(rec.m_z) || !IsCoordOk(rec.m_n)) return false;
  if (rec.m_no > SVYZA_MAXNO) return false;
  if (rec.m_no) {
    // a number belongs to one point; a trashed point keeps its number for its return
    std::shared_lock<ZaRwLock> lock(m_mutex);
    bool taken = false;
    m_byNo.ForEach(rec.m_no, [&](uint32_t a) {
      taken = a != self;
      return !taken;
    });
    // Keeps a hit from the first index. If point 7 has number 20 it may be written again with 20,
    // but not if trashed point 9 holds 20 as well.
    m_trashNo.ForEach(rec.m_no, [&](uint32_t a) {
      taken = taken || a != self;
      return !taken;
    });
    if (taken) return false;
  }
  return true;
}

DWORD SvyZaStore::Append(const SvyZaRec& rec, int calcPt, DWORD addr) {
  if (!m_writable || !CheckContent(rec, SVYZA_NOADDR)) return SVYZA_NOADDR;
  SvyZaRec r = rec;
  {
    std::shared_lock<ZaRwLock> lock(m_mutex);
    if (m_recs.size() >= m_maxCount) return SVYZA_NOADDR;
    if (addr == 0) return SVYZA_NOADDR;
    // SVYZA_NOADDR asks for the next free address. Any other address is accepted only if no point
    // has it, and a trashed point counts as having it.
    if (addr == SVYZA_NOADDR) {
      if (m_nextAddr >= SVYZA_NOADDR) return SVYZA_NOADDR;
      addr = m_nextAddr;
    } else if (Find(addr)) {
      return SVYZA_NOADDR;
    }
  }
  r.m_addr = addr;
  r.m_calc = calcPt ? 1 : 0;
  r.m_trashed = 0;
  r.m_ref = 0;
  r.m_ctime = r.m_utime = (int64_t)std::time(nullptr);
  // An address chosen by the caller can only push the next one up: with 10 as the next address, 25
  // makes it 26, while 4 leaves it at 10.
  DWORD next = std::max<DWORD>(m_nextAddr, addr + 1);

  std::vector<Change> ch{{kInsert, r}};
  JEntry e;
  e.op = jAppend;
  e.addr = addr;
  e.after = r;
  if (!EnsureBatch()) return SVYZA_NOADDR;
  // Remembered before anything is written, so that a failure can set the journal's numbering back
  // to this point.
  long long seq = m_journal.NextSeq();
  svy::SqliteTxn txn(m_db);
  bool ok = txn.Ok() && WriteRows(ch);
  if (ok) {
    // Written in the same transaction as the point, so the file never holds one without the other.
    m_stMeta.Bind(1, (int64_t)kMetaNextAddr).Bind(2, (int64_t)next);
    ok = m_stMeta.Run();
  }
  // A new change makes the undone steps invalid, so their rows go before the new entry is written.
  if (ok && m_journal.On()) ok = m_journal.DiscardRedo() && Journal(e);
  if (!ok || !txn.Commit()) {
    m_journal.Rewind(seq);
    return SVYZA_NOADDR;
  }
  // Memory follows only after the commit, so a failed append leaves the next address, the journal
  // list and the points as they were.
  m_nextAddr = next;
  if (m_journal.On()) m_journal.Add(e);
  ApplyAndTell(ch, SVYZADB_EVTFLAG_DIRECT);
  return addr;
}

bool SvyZaStore::PutRec(DWORD addr, const SvyZaRec& rec) {
  if (!m_writable || !CheckContent(rec, addr)) return false;
  SvyZaRec cur;
  // The current record is needed for the undo image and for the fields a caller may not set: use
  // count and creation time are taken from it. A trashed point cannot be changed.
  if (!GetRec(addr, cur) || cur.m_trashed) return false;
  SvyZaRec r = rec;
  r.m_addr = addr;
  r.m_ref = cur.m_ref;
  r.m_trashed = 0;
  r.m_ctime = cur.m_ctime;
  r.m_utime = (int64_t)std::time(nullptr);

  std::vector<Change> ch{{kReplace, r}};
  JEntry e;
  e.op = jPut;
  e.addr = addr;
  e.before = cur;
  e.after = r;
  if (!EnsureBatch()) return false;
  long long seq = m_journal.NextSeq();
  svy::SqliteTxn txn(m_db);
  bool ok = txn.Ok() && WriteRows(ch);
  if (ok && m_journal.On()) ok = m_journal.DiscardRedo() && Journal(e);
  if (!ok || !txn.Commit()) {
    m_journal.Rewind(seq);
    return false;
  }
  if (m_journal.On()) m_journal.Add(e);
  ApplyAndTell(ch, SVYZADB_EVTFLAG_DIRECT);
  return true;
}

// Not journaled, so undo never brings back an old count; ReplayChanges keeps the present one when
// it replaces a point. The update time stays as it is, and trashed points are accepted.
bool SvyZaStore::SetRef(DWORD addr, WORD count) {
  if (!m_writable) return false;
  SvyZaRec cur;
  if (!GetRec(addr, cur)) return false;
  cur.m_ref = count;
  std::vector<Change> ch{{kRef, cur}};
  if (!EnsureBatch()) return false;
  svy::SqliteTxn txn(m_db);
  if (!txn.Ok() || !WriteRows(ch) || !txn.Commit()) return false;
  ApplyAndTell(ch, SVYZADB_EVTFLAG_DIRECT);
  return true;
}

bool SvyZaStore::ToTrashCan(DWORD addr, int restore) {
  if (!m_writable) return false;
  SvyZaRec cur;
  if (!GetRec(addr, cur)) return false;
  if (restore) {
    if (!cur.m_trashed) return false;
    // the number stays reserved while the point is in the trash, so it is still free
    cur.m_trashed = 0;
  } else {
    // Moving a point to the state it is already in fails, so no journal entry is made without a
    // real change.
    if (cur.m_trashed) return false;
    cur.m_trashed = 1;
  }
  std::vector<Change> ch{{restore ? kRestore : kTrash, cur}};
  JEntry e;
  e.op = restore ? jRestore : jTrash;
  e.addr = addr;
  if (!EnsureBatch()) return false;
  long long seq = m_journal.NextSeq();
  svy::SqliteTxn txn(m_db);
  bool ok = txn.Ok() && WriteRows(ch);
  if (ok && m_journal.On()) ok = m_journal.DiscardRedo() && Journal(e);
  if (!ok || !txn.Commit()) {
    m_journal.Rewind(seq);
    return false;
  }
  if (m_journal.On()) m_journal.Add(e);
  ApplyAndTell(ch, SVYZADB_EVTFLAG_DIRECT);
  return true;
}

DWORD SvyZaStore::AppendImage(const char* path) {
  if (!m_writable || !path) return SVYZA_NOADDR;
  DWORD addr;
  {
    std::shared_lock<ZaRwLock> lock(m_mutex);
    // One more than the highest address in use, without filling gaps: images 1, 2 and 5 give 6,
    // and an empty set gives 1. The same path added twice gets two addresses.
    addr = 1;
    for (DWORD a : m_images) addr = std::max(addr, a + 1);
  }
  if (addr >= SVYZA_NOADDR || !EnsureBatch()) return SVYZA_NOADDR;
  m_stImage.Bind(1, (int64_t)addr).BindBlob(2, path);
  if (!m_stImage.Run()) return SVYZA_NOADDR;
  std::unique_lock<ZaRwLock> lock(m_mutex);
  // Added only after the row was written, so IsImageAddr does not report an image whose insert
  // failed.
  m_images.insert(addr);
  return addr;
}

// ---------------------------------------------------------------------------
// Undo and redo

void SvyZaStore::ReplayChanges(const JEntry& e, bool undo, std::vector<Change>& ch) const {
  // Changes are built from the point's present state, and an entry that no longer fits is skipped,
  // such as undoing the append of a point that is already gone.
  SvyZaRec cur;
  bool have = GetRec(e.addr, cur);
  switch (e.op) {
    case jAppend:
      if (undo && have) {
        ch.push_back({kRemove, cur});
      } else if (!undo && !have) {
        SvyZaRec r = e.after;
        r.m_addr = e.addr;
        ch.push_back({kInsert, r});
      }
      break;
    case jPut:
      if (have) {
        SvyZaRec r = undo ? e.before : e.after;
        r.m_addr = e.addr;
        // Use count and trash state are not part of a put, so the present values survive it in
        // both directions.
        r.m_ref = cur.m_ref;
        r.m_trashed = cur.m_trashed;
        ch.push_back({kReplace, r});
      }
      break;
    case jTrash:
    case jRestore:
      // The test below reads as follows: undoing a trash gives false and restores the point,
      // redoing it gives true, and undoing a restore gives true and puts the point back into the
      // trash.
      if (have) {
        // undoing a move into the trash takes the point out again, and the other way round
        bool toTrash = (e.op == jTrash) != undo;
        cur.m_trashed = toTrash ? 1 : 0;
        ch.push_back({toTrash ? kTrash : kRestore, cur});
      }
      break;
  }
}

// Undoes the newest `count` done steps, newest first, or redoes the next `count`,
// oldest first; one transaction a step.
int SvyZaStore::RunSteps(size_t count, bool undo) {
  // Both lists are used as stacks with the next step to run at the back. Running out of steps
  // before count is reached is no error and returns 0. A failure returns 1, and the steps finished
  // before it stay done.
  std::vector<Step>& from = undo ? m_journal.Done() : m_journal.Undone();
  std::vector<Step>& to = undo ? m_journal.Undone() : m_journal.Done();
  for (size_t k = 0; k < count && !from.empty(); ++k) {
    Step step = from.back();
    std::vector<Change> ch;
    if (undo)
      for (auto it = step.entries.rbegin(); it != step.entries.rend(); ++it) ReplayChanges(*it, true, ch);
    else
      for (const JEntry& e : step.entries) ReplayChanges(e, false, ch);
    if (!EnsureBatch()) return 1;
    svy::SqliteTxn txn(m_db);
    bool ok = txn.Ok() && WriteRows(ch);
    if (ok) {
      // The done mark changes in the same transaction as the points, so the journal rows agree
      // with the data in the file.
      m_stDone.Bind(1, (int64_t)(undo ? 0 : 1)).Bind(2, (int64_t)step.sid);
      ok = m_stDone.Run();
    }
    if (!ok || !txn.Commit()) return 1;
    // The step changes lists only after the commit; until then a failure leaves it where it was.
    from.pop_back();
    to.push_back(std::move(step));
    ApplyAndTell(ch, undo ? SVYZADB_EVTFLAG_UNDO : SVYZADB_EVTFLAG_REDO);
  }
  return 0;
}

// ---------------------------------------------------------------------------
// Kind tables

SysDBBase* SvyZaStore::TenDB() {
  // The first call opens both tables, even when several threads arrive at once, and later calls
  // only fetch the pointer.
  std::call_once(m_kindOnce, [this] {
    m_tenDB.reset(new CSysDBLoader());
    m_genDB.reset(new CSysDBLoader());
    m_tenDB->Open(101, 1);
    m_genDB->Open(102, 1);
  });
  return m_tenDB->DBPtr();
}

SysDBBase* SvyZaStore::GenDB() {
  // Called for its effect, not its result: it makes sure that m_genDB exists before it is used.
  TenDB();
  return m_genDB->DBPtr();
}
