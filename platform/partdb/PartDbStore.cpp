/*
 * Keeps a binder's parts in an SQLite file and a working set of them in memory, and answers reads
 * from memory. Opening the store loads the file and gives parts their missing places back. A
 * caller's change builds the new image, header or block list plus a journal entry, and passes them
 * to a Do function, which writes the rows and the journal row in one transaction and touches
 * memory once that has committed. Events go to the callback around the memory update, with the
 * part marked busy where a handler could disturb it. Undo and redo run the same Do functions
 * without a journal entry. Written changes gather in a batch until Flush; if that fails, memory is
 * read back from the file.
 */
#include "partdb/PartDbStore.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <ctime>
#include <mutex>
#include <unordered_set>

#include "partdb/PartDbMng.h"
#include "win32/Mbcs.h"
#include "zadb/SvyZaDbBase.h"

namespace {

// 'SVYP': the application id of a part database file.
const int32_t kAppId = 0x53565950;
// CreateSchema writes the same number as a literal into user_version, so the two have to change
// together.
const int kFormat = 1;

// Rows of partmeta.
const int kMetaNextRec = 1;
// Load passes this row by. The id goes to the shared store code through kKind, so it has to agree
// with the row that CreateSchema inserts.
const int kMetaClean = 2;
const int kMetaCurIndex = 3;

// Members of a block stand at sequence numbers this far apart, so that a part can be
// put between two others without rewriting the block.
const int64_t kGap = 1024;
// SeqAt returns this when no number is free at a place; the block is then rewritten with the even
// spacing of Respace.
const int64_t kNoSeq = INT64_MIN;
// Longest block or program name kept, in bytes.
const size_t kMaxBlkName = 255;

long Now() { return (long)std::time(nullptr); }

// The kinds in which a part stands once at most: one place in all parts, one group, one index. The
// search list is left out because it may hold the same part several times.
bool IsMemberType(int type) { return type == PARTDB_BLK_ALL || type == PARTDB_BLK_GROUP || type == PARTDB_BLK_INDEX; }
bool IsBlockType(int type) { return IsMemberType(type) || type == PARTDB_BLK_SEARCH; }

// Null gives an empty name. Lookups cut the name they are given in the same way, so a name that is
// too long still finds the block that was stored under its cut form.
CString CutName(const char* name) {
  if (!name) return CString();
  return CString(name, (int)PartDB_CutText(name, kMaxBlkName));
}

// Applied to names read from the file; a row whose name fails here is skipped by Load.
bool NameOk(std::string_view s) { return s.size() <= kMaxBlkName && PartDB_IsText(s.data(), s.size()); }

// Writes the low byte first, whatever the machine's byte order: 0x0102 in 2 bytes becomes 02 01.
// Bits above the given width are dropped.
void PutU(std::string& b, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b += (char)((v >> (8 * i)) & 0xFF);
}

// Four bytes a number and no count, so whoever stores the result has to put the count in front, as
// Journal does.
std::string PackRecs(const std::vector<DWORD>& recs) {
  std::string b;
  for (DWORD r : recs) PutU(b, r, 4);
  return b;
}

// The image with another header put in.
std::string WithHeader(const std::string& image, const PartRecHeader& head) {
  // An image too short to hold a header comes back unchanged, which keeps the copy inside the
  // buffer.
  std::string b = image;
  if (b.size() >= (size_t)PartData::OFS_DATA) std::memcpy(&b[PartData::OFS_HEAD], head.GetBytes(), PartRecHeader::SIZE);
  return b;
}

// An image too short to hold a header gives a default header instead of a read past its end.
PartRecHeader HeaderOf(const std::string& image) {
  PartRecHeader h;
  if (image.size() >= (size_t)PartData::OFS_DATA)
    h.SetBytes(reinterpret_cast<const BYTE*>(image.data()) + PartData::OFS_HEAD, PartRecHeader::SIZE);
  return h;
}

}  // namespace

// ---------------------------------------------------------------------------
// Opening and closing

const svy::SqliteStoreKind PartDbStore::kKind = {kAppId,     kFormat,    "パートデータベース", "partmeta",
                                                 kMetaClean, "partundo", &PartDB::GetFlushSw};

// Returns a store that the caller owns, or null with the reason in why. The object is held by a
// unique_ptr until the end, so each failing return destroys it, and Register is reached only by a
// store that loaded completely.
PartDbStore* PartDbStore::Open(const OpenArgs& args, std::string& why) {
  std::unique_ptr<PartDbStore> s(new PartDbStore());
  s->m_proc = args.proc;
  s->m_user = args.user;
  if (!s->OpenFile(args.osPath, args.isNew != 0, args.writable != 0, args.abort != 0, why)) return nullptr;
  if (!s->Prepare()) {
    why = s->Why("を開けません", true);
    return nullptr;
  }
  if (s->m_writable) {
    // repairs of the working set go in as one change
    svy::SqliteTxn txn(s->m_db);
    if (!txn.Ok()) {
      why = s->Why("に書き込めません", true);
      return nullptr;
    }
    if (!s->Load(why)) return nullptr;
    if (!txn.Commit()) {
      why = s->Why("に書き込めません", true);
      return nullptr;
    }
  } else if (!s->Load(why)) {
    // A store opened for reading gets the same repairs as a writable one where they can be made in
    // memory, but Load writes none of them to the file.
    return nullptr;
  }
  s->Register();
  return s.release();
}

// Creates the tables, the starting values and the three fixed blocks in one transaction, so a
// failure part way leaves no half-made schema committed. The partmeta rows mean: next record
// number 1, clean row 1, current index 0.
bool PartDbStore::CreateSchema() {
  svy::SqliteTxn txn(m_db);
  bool ok = txn.Ok() &&
            m_db.Exec(
                "CREATE TABLE partrec(rec INTEGER PRIMARY KEY, prg INTEGER NOT NULL, code INTEGER "
                "NOT NULL, status INTEGER NOT NULL, name BLOB NOT NULL, image BLOB NOT NULL)") &&
            m_db.Exec(
                "CREATE TABLE partprg(prg INTEGER PRIMARY KEY, ord INTEGER NOT NULL, grp BLOB NOT "
                "NULL, name BLOB NOT NULL, hidden INTEGER NOT NULL)") &&
            m_db.Exec(
                "CREATE TABLE partblk(type INTEGER NOT NULL, blk INTEGER NOT NULL, name BLOB NOT "
                "NULL, time INTEGER NOT NULL, PRIMARY KEY(type, blk))") &&
            m_db.Exec(
                "CREATE TABLE partmem(type INTEGER NOT NULL, blk INTEGER NOT NULL, seq INTEGER NOT "
                "NULL, rec INTEGER NOT NULL, PRIMARY KEY(type, blk, seq))") &&
            m_db.Exec(
                "CREATE TABLE partundo(seq INTEGER PRIMARY KEY, sid INTEGER, label INTEGER, op "
                "INTEGER NOT NULL, rec INTEGER NOT NULL, before BLOB, after BLOB, done INTEGER NOT "
                "NULL)") &&
            m_db.Exec("CREATE TABLE partmeta(id INTEGER PRIMARY KEY, value INTEGER NOT NULL)") &&
            m_db.Exec("INSERT INTO partmeta(id,value) VALUES(1,1),(2,1),(3,0)") && m_db.Exec("PRAGMA user_version=1");
  if (!ok) return false;
  // the blocks every binder has: all parts, the search list, the first part index
  svy::SqliteStmt st = m_db.Prepare("INSERT INTO partblk(type,blk,name,time) VALUES(?,?,?,?)");
  const std::pair<int, const char*> blocks[] = {
      {PARTDB_BLK_ALL, SJIS("全パート")}, {PARTDB_BLK_SEARCH, SJIS("検索一覧")}, {PARTDB_BLK_INDEX, SJIS("標準")}};
  // All three blocks get number 0, one for each type. For the index block this matches the current
  // index 0 written to partmeta above.
  for (const auto& b : blocks) {
    st.Bind(1, (int64_t)b.first).Bind(2, (int64_t)0).BindBlob(3, b.second).Bind(4, (int64_t)Now());
    if (!st.Run()) return false;
  }
  return txn.Commit();
}

// Compiles the statements that the write functions reuse with fresh bindings. They need the tables
// to exist, so this runs after the file is opened, and Close has to drop each one again; a new
// statement must be added to the check below and to the list in Close.
bool PartDbStore::Prepare() {
  m_stRec = m_db.Prepare("INSERT OR REPLACE INTO partrec(rec,prg,code,status,name,image) VALUES(?,?,?,?,?,?)");
  m_stDelRec = m_db.Prepare("DELETE FROM partrec WHERE rec=?");
  m_stMem = m_db.Prepare("INSERT INTO partmem(type,blk,seq,rec) VALUES(?,?,?,?)");
  m_stDelMem = m_db.Prepare("DELETE FROM partmem WHERE type=? AND blk=? AND seq=?");
  m_stDelBlkMem = m_db.Prepare("DELETE FROM partmem WHERE type=? AND blk=?");
  m_stBlk = m_db.Prepare("INSERT OR REPLACE INTO partblk(type,blk,name,time) VALUES(?,?,?,?)");
  m_stMeta = m_db.Prepare("INSERT OR REPLACE INTO partmeta(id,value) VALUES(?,?)");
  m_stJournal =
      m_db.Prepare("INSERT INTO partundo(seq,sid,label,op,rec,before,after,done) VALUES(?,NULL,NULL,?,?,?,?,1)");
  // Journal rows go in with sid and label NULL and done set to 1. This statement ties the rows
  // still without a sid to one step, which makes NULL the mark of a change not yet closed into a
  // step.
  m_stLabel = m_db.Prepare("UPDATE partundo SET sid=?, label=? WHERE sid IS NULL");
  m_stDone = m_db.Prepare("UPDATE partundo SET done=? WHERE sid=?");
  m_stDropRedo = m_db.Prepare("DELETE FROM partundo WHERE done=0");
  m_stPrg = m_db.Prepare("INSERT OR REPLACE INTO partprg(prg,ord,grp,name,hidden) VALUES(?,?,?,?,?)");
  return m_stRec.Ok() && m_stDelRec.Ok() && m_stMem.Ok() && m_stDelMem.Ok() && m_stDelBlkMem.Ok() && m_stBlk.Ok() &&
         m_stMeta.Ok() && m_stJournal.Ok() && m_stLabel.Ok() && m_stDone.Ok() && m_stDropRedo.Ok() && m_stPrg.Ok();
}

// The values set here for m_nextRec and m_curIndex are also the ones Load falls back on when their
// partmeta rows are absent or out of range.
void PartDbStore::ClearWorkingSet() {
  m_prgs.clear();
  m_recs.clear();
  m_byPrg.clear();
  m_refCnt.clear();
  m_blocks.clear();
  m_busy.clear();
  m_nextRec = 1;
  m_curIndex = 0;
}

// Reads in the order meta, blocks, programs, records, members, because each part is checked
// against the ones before it: programs look up their group blocks, and members need both their
// block and their record. A query that fails ends the load, while a single bad row is skipped or
// marked.
bool PartDbStore::Load(std::string& why) {
  auto damaged = [&](const std::string&) {
    why = Why("が壊れています", true);
    return false;
  };
  ClearWorkingSet();
  ClearRefused();
  {
    svy::SqliteStmt st = m_db.Prepare("SELECT id,value FROM partmeta");
    if (!st.Ok()) return damaged(m_db.LastError().c_str());
    while (st.Step() == SQLITE_ROW) {
      int64_t id = st.Int(0), v = st.Int(1);
      // A value outside the range is ignored and the default stays. For the next record number the
      // default is corrected further down from the highest record found.
      if (id == kMetaNextRec && v >= 1 && v < (int64_t)PARTDB_NOREC) m_nextRec = (DWORD)v;
      if (id == kMetaCurIndex && v >= 0 && v < PARTDB_BLKTOP) m_curIndex = (WORD)v;
    }
  }
  int rc;
  // blocks; a row that does not read is passed by
  {
    svy::SqliteStmt st = m_db.Prepare("SELECT type,blk,name,time FROM partblk ORDER BY type,blk");
    if (!st.Ok()) return damaged(m_db.LastError().c_str());
    while ((rc = st.Step()) == SQLITE_ROW) {
      int64_t type = st.Int(0), blk = st.Int(1);
      std::string_view name = st.Blob(2);
      if (!IsBlockType((int)type) || blk < 0 || blk >= PARTDB_BLKTOP || !NameOk(name)) continue;
      if (!IsMemberType((int)type) && type != PARTDB_BLK_SEARCH) continue;
      // These two types have a single block, number 0; other code looks them up under that number
      // without asking.
      if ((type == PARTDB_BLK_ALL || type == PARTDB_BLK_SEARCH) && blk != 0) continue;
      Block b;
      b.type = (int)type;
      b.blk = (WORD)blk;
      b.name = CString(name);
      b.time = (long)st.Int(3);
      m_blocks[{b.type, b.blk}] = std::move(b);
    }
    if (rc != SQLITE_DONE) return damaged(m_db.LastError().c_str());
  }
  // the blocks a binder always has
  const std::pair<int, const char*> always[] = {
      {PARTDB_BLK_ALL, SJIS("全パート")}, {PARTDB_BLK_SEARCH, SJIS("検索一覧")}, {PARTDB_BLK_INDEX, SJIS("標準")}};
  for (const auto& a : always) {
    if (FindBlock(a.first, 0)) continue;
    // Any index block will do here, not just number 0. If the file holds index 3 alone, no
    // standard index is added; one is made only when there is none.
    if (a.first == PARTDB_BLK_INDEX) {
      auto it = m_blocks.lower_bound({PARTDB_BLK_INDEX, 0});
      if (it != m_blocks.end() && it->first.first == PARTDB_BLK_INDEX) continue;
    }
    Block b;
    b.type = a.first;
    b.blk = 0;
    b.name = a.second;
    b.time = Now();
    if (m_writable && !WriteBlockHead(b)) return damaged(m_db.LastError().c_str());
    m_blocks[{b.type, 0}] = std::move(b);
  }
  // A current index that does not exist is replaced by the lowest-numbered index block. The loop
  // above made sure there is one, so the result of lower_bound can be read without a check.
  if (!FindBlock(PARTDB_BLK_INDEX, m_curIndex)) m_curIndex = m_blocks.lower_bound({PARTDB_BLK_INDEX, 0})->first.second;
  // programs
  {
    svy::SqliteStmt st = m_db.Prepare("SELECT prg,grp,name,hidden FROM partprg ORDER BY ord,prg");
    if (!st.Ok()) return damaged(m_db.LastError().c_str());
    while ((rc = st.Step()) == SQLITE_ROW) {
      int64_t prg = st.Int(0);
      std::string_view grp = st.Blob(1), name = st.Blob(2);
      if (prg < 1 || prg > 0xFFFF || !NameOk(grp) || !NameOk(name) || FindPrg((WORD)prg)) continue;
      // The group block is not stored with the program. It stays PARTDB_NOBLK until the next loop
      // finds it by name.
      m_prgs.push_back({(WORD)prg, CString(grp), CString(name), st.Int(3) ? 1 : 0, PARTDB_NOBLK});
    }
    if (rc != SQLITE_DONE) return damaged(m_db.LastError().c_str());
  }
  for (Prg& p : m_prgs) {
    // A program and its group block are tied by having the same name, nothing else. A missing
    // group is made in a writable store; in a read-only one the program stays without a group, and
    // so do those of its parts that no group holds.
    p.grpBlk = FindBlockByName(PARTDB_BLK_GROUP, p.name);
    if (p.grpBlk == PARTDB_NOBLK && m_writable) p.grpBlk = MakeBlock(PARTDB_BLK_GROUP, p.name);
  }
  // records; one whose image does not read stays known by its number and program, as
  // missing data
  {
    svy::SqliteStmt st = m_db.Prepare("SELECT rec,prg,image FROM partrec ORDER BY rec");
    if (!st.Ok()) return damaged(m_db.LastError().c_str());
    while ((rc = st.Step()) == SQLITE_ROW) {
      int64_t rec = st.Int(0), prg = st.Int(1);
      if (rec < 1 || rec >= (int64_t)PARTDB_NOREC || prg < 0 || prg > 0xFFFF) continue;
      Rec r;
      r.prg = (WORD)prg;
      std::string_view img = st.Blob(2);
      PartData d;
      // The image has to agree with the row about record number and program, be marked used, and
      // carry a reference count of 0. The count is zero by rule: it is derived from the other
      // parts in m_refCnt and put into the header on reading, so the write paths store it as 0.
      if (d.SetImage(img.data(), img.size()) && d.GetRecNo() == (DWORD)rec && d.GetPrgNo() == r.prg &&
          d.GetHeader().IsUsed() && d.GetHeader().GetRefCnt() == 0) {
        r.image = std::string(img);
        r.head = d.GetHeader();
        r.refs = RefsOf(d);
      } else {
        // stays known by its number and program as missing data, never read as it stands
        Refuse(rec, "レコードの形が合いません");
        // Image and references stay empty, so a damaged part counts as a user of nothing. It still
        // holds its number and its places, and a later Put can give it contents again.
        r.damaged = true;
        r.head.Init();
        r.head.SetRecNo((DWORD)rec);
        r.head.SetPrgNo(r.prg);
      }
      m_byPrg[r.prg].insert((DWORD)rec);
      m_recs[(DWORD)rec] = std::move(r);
    }
    if (rc != SQLITE_DONE) return damaged(m_db.LastError().c_str());
  }
  // Lifts the counter above the highest record in use, so that a new part cannot take a number
  // that is held. With record 40 present and 12 stored, the next number becomes 41.
  if (!m_recs.empty() && m_nextRec <= m_recs.rbegin()->first) m_nextRec = m_recs.rbegin()->first + 1;
  // Counting waits until the records are read because refs name parts by number; a count is kept
  // for a number even if no such part exists.
  for (const auto& kv : m_recs) AddRefs(kv.second.refs, +1);
  // block members; rows of unknown parts or blocks and second places are passed by
  {
    svy::SqliteStmt st = m_db.Prepare("SELECT type,blk,seq,rec FROM partmem ORDER BY type,blk,seq");
    if (!st.Ok()) return damaged(m_db.LastError().c_str());
    std::set<std::pair<int, DWORD>> placed;
    while ((rc = st.Step()) == SQLITE_ROW) {
      int type = (int)st.Int(0);
      int64_t blk = st.Int(1), rec = st.Int(3);
      if (blk < 0 || blk >= PARTDB_BLKTOP || rec < 1 || rec >= (int64_t)PARTDB_NOREC) continue;
      Block* b = FindBlock(type, (WORD)blk);
      if (!b || !Exists((DWORD)rec)) continue;
      // The key is the type and the part, not the block, so a part listed in group 2 and group 5
      // keeps the first one read, group 2. Search list rows skip this test and may repeat.
      if (IsMemberType(type) && !placed.insert({type, (DWORD)rec}).second) continue;
      // Rows arrive ordered by seq, so appending keeps mem sorted. The binary searches in
      // InsertMember and EraseMember depend on that order.
      b->mem.push_back({(DWORD)rec, st.Int(2)});
      NoteBlock((DWORD)rec, type, (WORD)blk);
    }
    if (rc != SQLITE_DONE) return damaged(m_db.LastError().c_str());
  }
  // a part without its places gets them back: at the end of all parts, of its
  // program's group and of the current index
  for (auto& kv : m_recs) {
    DWORD rec = kv.first;
    Rec& r = kv.second;
    // The missing places are collected first and filled afterwards, since filling them changes the
    // grp and idx values tested here.
    std::vector<std::pair<int, WORD>> lacks;
    size_t pos;
    // The block of all parts can be dereferenced without a check because the loop over the fixed
    // blocks has put it there.
    if (!PlaceOfRec(*FindBlock(PARTDB_BLK_ALL, 0), rec, pos)) lacks.push_back({PARTDB_BLK_ALL, 0});
    const Prg* p = FindPrg(r.prg);
    if (r.grp == PARTDB_NOBLK && p && p->grpBlk != PARTDB_NOBLK) lacks.push_back({PARTDB_BLK_GROUP, p->grpBlk});
    if (r.idx == PARTDB_NOBLK) lacks.push_back({PARTDB_BLK_INDEX, m_curIndex});
    for (const auto& l : lacks) {
      Block* b = FindBlock(l.first, l.second);
      Member m{rec, SeqAt(*b, b->mem.size())};
      if (m_writable && !WriteMember(b->type, b->blk, m)) return damaged(m_db.LastError().c_str());
      InsertMember(*b, m);
      NoteBlock(rec, b->type, b->blk);
    }
  }
  return true;
}

int PartDbStore::IsAbortFile(const std::string& osPath) { return SqliteStoreFile::IsAbortFile(kKind, osPath); }

bool PartDbStore::Close() {
  // The result is kept rather than returned at once, so the file is closed even when the gathered
  // changes could not be written.
  bool ok = Flush();
  // statements go before the connection
  for (svy::SqliteStmt* st : {&m_stRec, &m_stDelRec, &m_stMem, &m_stDelMem, &m_stDelBlkMem, &m_stBlk, &m_stMeta,
                              &m_stJournal, &m_stLabel, &m_stDone, &m_stDropRedo, &m_stPrg})
    *st = svy::SqliteStmt();
  // CloseFile stands before ok in the expression so that it runs after a failed flush too.
  return CloseFile() && ok;
}

// ---------------------------------------------------------------------------
// Programs

const PartDbStore::Prg* PartDbStore::FindPrg(WORD prg) const {
  // The pointer leads into m_prgs and may be invalid after AddDB, whose push_back can move the
  // vector.
  for (const Prg& p : m_prgs)
    if (p.prg == prg) return &p;
  return nullptr;
}

// Refuses program number 0, an empty name and a number already taken. Load skips program rows
// numbered 0 as well, so such a program would be lost on the next opening.
bool PartDbStore::AddDB(WORD prg, const char* group, const char* name, int hidden) {
  if (!m_writable || prg == 0 || !group || !name || !*name || FindPrg(prg)) return false;
  CString g = CutName(group), n = CutName(name);
  if (!EnsureBatch()) return false;
  svy::SqliteTxn txn(m_db);
  if (!txn.Ok()) return false;
  // the program's group block takes its name; one of that name already there is it
  WORD blk = SrchBlk(PARTDB_BLK_GROUP, n, 1);
  // The second value is the program's place in the order: the number of programs so far, so a new
  // one sorts behind those already there when Load reads by ord.
  m_stPrg.Bind(1, (int64_t)prg)
      .Bind(2, (int64_t)m_prgs.size())
      .BindBlob(3, g.str())
      .BindBlob(4, n.str())
      .Bind(5, (int64_t)(hidden ? 1 : 0));
  if (blk == PARTDB_NOBLK || !m_stPrg.Run() || !txn.Commit()) {
    // a block made for it stays: an empty group does no harm, and the file has it
    return false;
  }
  // Memory follows the commit, so a program whose row could not be written does not appear in the
  // list.
  m_prgs.push_back({prg, g, n, hidden ? 1 : 0, blk});
  return true;
}

// Walks the programs in their stored order; callers count i up from 0 until false comes back. The
// output arguments are left alone on failure.
bool PartDbStore::EnumDB(int i, CString& group, WORD& prg, CString& name) const {
  if (i < 0 || i >= (int)m_prgs.size()) return false;
  group = m_prgs[i].group;
  prg = m_prgs[i].prg;
  name = m_prgs[i].name;
  return true;
}

bool PartDbStore::GetPrgName(WORD prg, CString& name) const {
  const Prg* p = FindPrg(prg);
  if (!p) return false;
  name = p->name;
  return true;
}

bool PartDbStore::GetPrgGrpName(WORD prg, CString& group) const {
  const Prg* p = FindPrg(prg);
  if (!p) return false;
  group = p->group;
  return true;
}

// An unknown program counts as not hidden.
bool PartDbStore::IsHidePrg(WORD prg) const {
  const Prg* p = FindPrg(prg);
  return p && p->hidden;
}

// ---------------------------------------------------------------------------
// Reads

const PartDbStore::Rec* PartDbStore::FindRec(DWORD rec) const {
  auto it = m_recs.find(rec);
  return it == m_recs.end() ? nullptr : &it->second;
}

// Unknown, damaged and trashed parts all count as inactive.
bool PartDbStore::IsActive(DWORD rec) const {
  const Rec* r = FindRec(rec);
  return r && !r->damaged && !r->head.IsTrash();
}

bool PartDbStore::GetPrgNo(DWORD rec, WORD& prg) const {
  const Rec* r = FindRec(rec);
  if (!r) return false;
  prg = r->prg;
  return true;
}

// Unlike Get, this leaves the reference count as the image has it and does not look at the damaged
// flag.
PartData PartDbStore::Current(const Rec& r) const {
  PartData d;
  d.SetImage(r.image.data(), r.image.size());
  return d;
}

namespace {
// One set of counters for all stores of the process. Get and GetHeader raise them before they look
// the part up, so failed reads are counted too.
svy::PartDbReads g_reads;
}  // namespace

svy::PartDbReads svy::GetPartDbReads() { return g_reads; }

bool PartDbStore::Get(DWORD rec, PartData& data) const {
  ++g_reads.records;
  const Rec* r = FindRec(rec);
  // On failure the caller's object is reset, so it cannot go on holding the part of an earlier
  // call.
  if (!r || r->damaged || !data.SetImage(r->image.data(), r->image.size())) {
    data.Init();
    return false;
  }
  auto it = m_refCnt.find(rec);
  // The header field has 16 bits while the count has 32, so a count of 70000 is shown as 65535. A
  // number absent from m_refCnt has no users.
  data.Header().SetRefCnt(it == m_refCnt.end() ? 0 : (WORD)std::min<DWORD>(it->second, 0xFFFF));
  return true;
}

bool PartDbStore::GetHeader(DWORD rec, PartRecHeader& head) const {
  ++g_reads.headers;
  const Rec* r = FindRec(rec);
  if (!r || r->damaged) {
    head.Init();
    return false;
  }
  head = r->head;
  auto it = m_refCnt.find(rec);
  head.SetRefCnt(it == m_refCnt.end() ? 0 : (WORD)std::min<DWORD>(it->second, 0xFFFF));
  return true;
}

// Gives the lowest record number of the program, trashed and damaged parts included.
DWORD PartDbStore::GetTopNo(WORD prg) const {
  auto it = m_byPrg.find(prg);
  // DoRemove leaves an empty set behind when a program's last part goes, so finding the program is
  // not enough.
  if (it == m_byPrg.end() || it->second.empty()) return PARTDB_NOREC;
  return *it->second.begin();
}

// Looks for the next higher number and does not need rec itself to exist, so a walk can go on
// after its current part was removed: with 3, 7 and 9 held, the answer for 7 is 9 whether or not 7
// is still there.
DWORD PartDbStore::GetNextNo(WORD prg, DWORD rec) const {
  auto it = m_byPrg.find(prg);
  if (it == m_byPrg.end()) return PARTDB_NOREC;
  auto n = it->second.upper_bound(rec);
  return n == it->second.end() ? PARTDB_NOREC : *n;
}

// On entry code is the number to start from, with 0 taken as 1; on success it holds the first free
// one. With codes 1, 2 and 5 in use, 0 gives 3 and 5 gives 6. Trashed parts still hold their
// codes, damaged ones have none to read.
bool PartDbStore::GetVacantCode(WORD prg, DWORD& code) const {
  std::unordered_set<DWORD> held;
  auto it = m_byPrg.find(prg);
  if (it != m_byPrg.end())
    for (DWORD rec : it->second) {
      const Rec* r = FindRec(rec);
      if (!r->damaged) held.insert(r->head.GetNo());
    }
  // Counted in 64 bits so that the step past the highest code cannot wrap round to 0 before it is
  // compared.
  uint64_t n = code ? code : 1;
  while (n < PARTDB_NOREC && held.count((DWORD)n)) ++n;
  if (n >= PARTDB_NOREC) return false;
  code = (DWORD)n;
  return true;
}

// Searches by ascending record number, beginning after start, or at the first part when start is
// PARTDB_NOREC. Passing the last hit as start therefore finds the next one. Trashed and damaged
// parts are skipped.
DWORD PartDbStore::SearchName(WORD prg, const char* name, DWORD start, int exact) const {
  if (!name) return PARTDB_NOREC;
  auto it = m_byPrg.find(prg);
  if (it == m_byPrg.end()) return PARTDB_NOREC;
  // Without exact, both names go through MakeReportName before they are compared, so two spellings
  // that it maps to one form match.
  CString want = exact ? CString(name) : SvyZaDbBase::MakeReportName(name);
  auto from = start == PARTDB_NOREC ? it->second.begin() : it->second.upper_bound(start);
  for (auto i = from; i != it->second.end(); ++i) {
    const Rec* r = FindRec(*i);
    if (r->damaged || r->head.IsTrash()) continue;
    CString have = r->head.GetReportName();
    if ((exact ? have : SvyZaDbBase::MakeReportName(have)) == want) return *i;
  }
  return PARTDB_NOREC;
}

// Takes start as SearchName does, but trashed parts are found here, in line with GetVacantCode,
// which treats their codes as taken.
DWORD PartDbStore::SearchCode(WORD prg, DWORD code, DWORD start) const {
  auto it = m_byPrg.find(prg);
  if (it == m_byPrg.end()) return PARTDB_NOREC;
  auto from = start == PARTDB_NOREC ? it->second.begin() : it->second.upper_bound(start);
  for (auto i = from; i != it->second.end(); ++i) {
    const Rec* r = FindRec(*i);
    if (!r->damaged && r->head.GetNo() == code) return *i;
  }
  return PARTDB_NOREC;
}

DWORD PartDbStore::GetActiveRecNum(WORD prg) const {
  auto it = m_byPrg.find(prg);
  if (it == m_byPrg.end()) return 0;
  DWORD n = 0;
  for (DWORD rec : it->second)
    if (IsActive(rec)) ++n;
  return n;
}

std::vector<DWORD> PartDbStore::GetRefs(DWORD rec) const {
  const Rec* r = FindRec(rec);
  return r ? r->refs : std::vector<DWORD>();
}

// m_refCnt holds numbers without names, so finding who uses a part means going through every
// record. Trashed parts are listed as users too.
std::vector<DWORD> PartDbStore::GetUsers(DWORD rec) const {
  std::vector<DWORD> out;
  for (const auto& [no, r] : m_recs)
    if (std::find(r.refs.begin(), r.refs.end(), rec) != r.refs.end()) out.push_back(no);
  return out;
}

// Collects the parts that one part names, sorted and without repeats. A part that names part 5 in
// three places therefore adds one to the count of part 5, which makes the count a number of users
// and not of fields.
std::vector<DWORD> PartDbStore::RefsOf(const PartData& d) {
  std::set<DWORD> out;
  DWORD self = d.GetRecNo();
  for (int r = 0; r < d.GetRecTypeNum(); ++r) {
    for (int f = 0; f < d.GetFieldNum(r); ++f) {
      DWORD code = d.GetFieldCode(r, f);
      bool part = PartDB_IsFieldCodePartAddr(code), mix = PartDB_IsFieldCodeMix(code);
      if (!part && !mix) continue;
      // A fixed record has one set of fields and is read once; other record types are read once
      // for each repetition.
      int n = d.GetRecType(r) == PARTRT_FIX ? 1 : d.GetRepCnt(r);
      for (int i = 0; i < n; ++i) {
        DWORD v = 0;
        bool got = d.GetRecType(r) == PARTRT_FIX ? d.GetFixFieldData(r, code, v) : d.GetRepFieldData(r, i, code, v);
        if (!got) continue;
        // A mixed field has to be turned into a part number first; what it yields then passes the
        // same filter as a plain part field.
        if (mix) v = PartDB_MixToPart(v);
        // a part that names itself holds no reference on itself
        if (v != 0 && v != PARTDB_NOREC && v != self) out.insert(v);
      }
    }
  }
  return std::vector<DWORD>(out.begin(), out.end());
}

// ---------------------------------------------------------------------------
// Blocks: reads

PartDbStore::Block* PartDbStore::FindBlock(int type, WORD blk) {
  auto it = m_blocks.find({type, blk});
  return it == m_blocks.end() ? nullptr : &it->second;
}

const PartDbStore::Block* PartDbStore::FindBlock(int type, WORD blk) const {
  auto it = m_blocks.find({type, blk});
  return it == m_blocks.end() ? nullptr : &it->second;
}

// Finds the first place; in the search list the part may stand further on as well. pos is not set
// when the part is absent.
bool PartDbStore::PlaceOfRec(const Block& b, DWORD rec, size_t& pos) const {
  for (size_t i = 0; i < b.mem.size(); ++i)
    if (b.mem[i].rec == rec) {
      pos = i;
      return true;
    }
  return false;
}

bool PartDbStore::Members(int type, WORD blk, std::vector<DWORD>& recs) const {
  // Cleared before the block is looked up, so an unknown block leaves an empty list and not the
  // old contents.
  recs.clear();
  const Block* b = FindBlock(type, blk);
  if (!b) return false;
  recs.reserve(b->mem.size());
  for (const Member& m : b->mem) recs.push_back(m.rec);
  return true;
}

// Blocks are walked in ascending number, so the lowest one wins if two share a name.
WORD PartDbStore::FindBlockByName(int type, const CString& name) const {
  for (const auto& kv : m_blocks)
    if (kv.first.first == type && kv.second.name == name) return kv.first.second;
  return PARTDB_NOBLK;
}

// Takes the highest number of the type plus one and leaves gaps unused: with blocks 0, 1 and 4 the
// new one is 5. The map is ordered by type and number, so the last match seen is the highest. The
// caller has to have a batch or transaction open.
WORD PartDbStore::MakeBlock(int type, const CString& name) {
  WORD last = 0;
  bool any = false;
  for (const auto& kv : m_blocks)
    if (kv.first.first == type) {
      last = kv.first.second;
      any = true;
    }
  if (any && last + 1 >= PARTDB_BLKTOP) return PARTDB_NOBLK;
  Block b;
  b.type = type;
  b.blk = any ? (WORD)(last + 1) : 0;
  b.name = name;
  b.time = Now();
  // The row goes to the file before the block enters the map, so a failed write leaves no block in
  // memory alone.
  if (!WriteBlockHead(b)) return PARTDB_NOBLK;
  WORD blk = b.blk;
  m_blocks[{type, blk}] = std::move(b);
  return blk;
}

// Finds a block by name and, if create is set, makes a group or index that is missing.
// PARTDB_NOBLK stands for not found, not allowed and not written alike.
WORD PartDbStore::SrchBlk(int type, const char* name, int create) {
  if (!IsBlockType(type) || !name) return PARTDB_NOBLK;
  CString n = CutName(name);
  WORD found = FindBlockByName(type, n);
  if (found != PARTDB_NOBLK) return found;
  // only groups and indexes are made; there is one list of all parts and one search list
  if (!create || !m_writable || (type != PARTDB_BLK_GROUP && type != PARTDB_BLK_INDEX)) return PARTDB_NOBLK;
  if (!EnsureBatch()) return PARTDB_NOBLK;
  return MakeBlock(type, n);
}

// Steps through the blocks of one type. Starting with PARTDB_BLKTOP or PARTDB_NOBLK gives the
// first; passing the returned number back gives the next. At the end blk is PARTDB_NOBLK, so one
// more call would start over. With the active mask, blocks without an active part are left out.
bool PartDbStore::GetNextBlk(int type, WORD& blk, CString& name, long& time, int mask) const {
  auto it = (blk == PARTDB_BLKTOP || blk == PARTDB_NOBLK) ? m_blocks.lower_bound({type, 0})
                                                          : m_blocks.upper_bound({type, blk});
  for (; it != m_blocks.end() && it->first.first == type; ++it) {
    const Block& b = it->second;
    if (mask & PARTDB_MASK_ACTIVE) {
      bool active = false;
      for (const Member& m : b.mem)
        if (IsActive(m.rec)) {
          active = true;
          break;
        }
      if (!active) continue;
    }
    blk = b.blk;
    name = b.name;
    time = b.time;
    return true;
  }
  blk = PARTDB_NOBLK;
  return false;
}

// Decides where parts appended from now on are placed; parts that already stand in an index stay
// there. The setting is not journaled, so undo leaves it alone.
bool PartDbStore::SetCurrentIndexBlkNo(WORD blk) {
  if (!FindBlock(PARTDB_BLK_INDEX, blk) || !m_writable) return false;
  if (!EnsureBatch() || !WriteMeta(kMetaCurIndex, blk)) return false;
  m_curIndex = blk;
  return true;
}

bool PartDbStore::GetDataBlkNoName(DWORD rec, WORD& grp, WORD& idx, CString& grpName, CString& idxName) const {
  const Rec* r = FindRec(rec);
  if (!r) return false;
  grp = r->grp;
  idx = r->idx;
  const Block* g = FindBlock(PARTDB_BLK_GROUP, grp);
  const Block* i = FindBlock(PARTDB_BLK_INDEX, idx);
  grpName = g ? g->name : CString();
  idxName = i ? i->name : CString();
  return true;
}

// Gives the part that follows rec in its block. For groups and indexes the block comes from the
// part itself, for the other two types it is block 0. blk is set as soon as rec is found there, so
// it is valid even when rec is the last member and PARTDB_NOREC comes back.
DWORD PartDbStore::GetIDataNo(int type, DWORD rec, WORD& blk, int mask) const {
  blk = PARTDB_NOBLK;
  const Rec* r = FindRec(rec);
  if (!r) return PARTDB_NOREC;
  WORD in = PARTDB_NOBLK;
  if (type == PARTDB_BLK_ALL || type == PARTDB_BLK_SEARCH) in = 0;
  else if (type == PARTDB_BLK_GROUP) in = r->grp;
  else if (type == PARTDB_BLK_INDEX) in = r->idx;
  const Block* b = FindBlock(type, in);
  size_t pos;
  if (!b || !PlaceOfRec(*b, rec, pos)) return PARTDB_NOREC;
  blk = in;
  for (size_t i = pos + 1; i < b->mem.size(); ++i) {
    DWORD next = b->mem[i].rec;
    if (!(mask & PARTDB_MASK_ACTIVE) || IsActive(next)) return next;
  }
  return PARTDB_NOREC;
}

// ---------------------------------------------------------------------------
// Working set

void PartDbStore::AddRefs(const std::vector<DWORD>& refs, int delta) {
  for (DWORD p : refs) {
    // The subscript creates an entry for an unknown number even when counting down; the erase
    // below removes it again, so that no entry with a zero count remains.
    DWORD& n = m_refCnt[p];
    if (delta > 0) ++n;
    else if (n > 0) --n;
    if (n == 0) m_refCnt.erase(p);
  }
}

// Puts the member where its seq belongs, which keeps mem sorted. It does not set the part's grp or
// idx; callers follow it with NoteBlock.
void PartDbStore::InsertMember(Block& b, const Member& m) {
  auto it = std::lower_bound(b.mem.begin(), b.mem.end(), m.seq, [](const Member& a, int64_t s) { return a.seq < s; });
  b.mem.insert(it, m);
}

// Removes the member by its seq, since the search list can hold one part at several seqs. A seq
// that is not found changes nothing.
void PartDbStore::EraseMember(Block& b, int64_t seq) {
  auto it = std::lower_bound(b.mem.begin(), b.mem.end(), seq, [](const Member& a, int64_t s) { return a.seq < s; });
  if (it != b.mem.end() && it->seq == seq) {
    DWORD rec = it->rec;
    b.mem.erase(it);
    auto r = m_recs.find(rec);
    if (r != m_recs.end()) {
      // Cleared only if it still names this block. When a part moves from group 2 to group 5,
      // DoBlock enters it into 5 first and erases it from 2 afterwards; without the test the erase
      // would wipe out the new value.
      if (b.type == PARTDB_BLK_GROUP && r->second.grp == b.blk) r->second.grp = PARTDB_NOBLK;
      if (b.type == PARTDB_BLK_INDEX && r->second.idx == b.blk) r->second.idx = PARTDB_NOBLK;
    }
  }
}

void PartDbStore::NoteBlock(DWORD rec, int type, WORD blk) {
  auto r = m_recs.find(rec);
  if (r == m_recs.end()) return;
  if (type == PARTDB_BLK_GROUP) r->second.grp = blk;
  if (type == PARTDB_BLK_INDEX) r->second.idx = blk;
}

// Replaces the whole list: the old members lose this block as their group or index, then the new
// ones are noted. A part in both lists ends up noted again. mem must come sorted by seq, as
// Respace builds it.
void PartDbStore::SetMembership(Block& b, std::vector<Member> mem) {
  for (const Member& m : b.mem) {
    auto r = m_recs.find(m.rec);
    if (r == m_recs.end()) continue;
    if (b.type == PARTDB_BLK_GROUP && r->second.grp == b.blk) r->second.grp = PARTDB_NOBLK;
    if (b.type == PARTDB_BLK_INDEX && r->second.idx == b.blk) r->second.idx = PARTDB_NOBLK;
  }
  b.mem = std::move(mem);
  for (const Member& m : b.mem) NoteBlock(m.rec, b.type, b.blk);
}

// Finds a number for a member to be put in at pos. An empty block gives 1024, the end after 3072
// gives 4096, the front before 1024 gives 0, and between 1024 and 2048 it is 1536. Each insertion
// at the same spot halves the gap, so ten fit into 1024 before neighbours differ by 1 and kNoSeq
// comes back.
int64_t PartDbStore::SeqAt(const Block& b, size_t pos) const {
  const std::vector<Member>& m = b.mem;
  if (m.empty()) return kGap;
  // The limit of half the range keeps the addition from overflowing; the line below guards the
  // front in the same way.
  if (pos >= m.size()) return m.back().seq <= INT64_MAX / 2 ? m.back().seq + kGap : kNoSeq;
  if (pos == 0) return m.front().seq >= INT64_MIN / 2 ? m.front().seq - kGap : kNoSeq;
  int64_t a = m[pos - 1].seq, c = m[pos].seq;
  return c - a >= 2 ? a + (c - a) / 2 : kNoSeq;
}

// Numbers a list afresh from its order: parts 9 and 4 get 1024 and 2048. This opens the gaps
// again, at the price of rewriting the block's rows.
std::vector<PartDbStore::Member> PartDbStore::Respace(const std::vector<DWORD>& recs) const {
  std::vector<Member> out;
  out.reserve(recs.size());
  for (size_t i = 0; i < recs.size(); ++i) out.push_back({recs[i], (int64_t)(i + 1) * kGap});
  return out;
}

// A store without a callback stays silent. The handler runs inside the change and may call the
// store again, so callers have to bring m_busy and the working set into a fitting state first.
void PartDbStore::Tell(tagPARTDB_EVT_TYPE type, tagPARTDB_EVT_MODE mode, DWORD rec, int blkType, WORD n) const {
  if (m_proc) m_proc(type, mode, rec, (PARTDB_BLKTYPE)blkType, n, m_user);
}

// ---------------------------------------------------------------------------
// Writing

bool PartDbStore::Flush() {
  // With no batch open there is nothing waiting, which counts as success.
  if (!m_batch) return true;
  if (CommitBatch()) return true;
  // the file kept none of the gathered changes: what callers see is read back from it
  ReloadAfterFailure();
  return false;
}

void PartDbStore::ReloadAfterFailure() {
  while (m_db.Depth() > 0) m_db.Rollback();
  // Levels of open transactions are rolled back before this, so the load reads what the file
  // really holds.
  m_batch = false;
  std::string why;
  Load(why);
  // The history describes changes that the file did not keep, so it is dropped. The reset event
  // comes last, when a handler that reads again finds the reloaded state.
  m_journal.Close();
  Tell(PARTDB_EVT_RESET, PARTDB_EVTMODE_DIRECT, PARTDB_NOREC, PARTDB_BLK_DB, 0);
}

bool PartDbStore::Write() {
  // Changes of the batch are not committed until Flush has run, so the checkpoint has to come
  // after it.
  if (!Flush()) return false;
  return m_db.Checkpoint();
}

// Number, program, code, status and name are copied into columns of their own, but Load takes the
// contents from the image. r.head and r.image must therefore already agree when this is called.
bool PartDbStore::WriteRec(DWORD rec, const Rec& r) {
  m_stRec.Bind(1, (int64_t)rec)
      .Bind(2, (int64_t)r.prg)
      .Bind(3, (int64_t)r.head.GetNo())
      .Bind(4, (int64_t)r.head.GetStatus())
      .BindBlob(5, r.head.GetReportName().str())
      .BindBlob(6, r.image);
  return m_stRec.Run();
}

// A plain INSERT: a seq already taken in the block breaks the primary key and fails the change
// instead of overwriting another member.
bool PartDbStore::WriteMember(int type, WORD blk, const Member& m) {
  m_stMem.Bind(1, (int64_t)type).Bind(2, (int64_t)blk).Bind(3, m.seq).Bind(4, (int64_t)m.rec);
  return m_stMem.Run();
}

bool PartDbStore::DeleteMember(int type, WORD blk, int64_t seq) {
  m_stDelMem.Bind(1, (int64_t)type).Bind(2, (int64_t)blk).Bind(3, seq);
  return m_stDelMem.Run();
}

// The old rows go first, because the new numbering starts at 1024 again and would collide with
// them.
bool PartDbStore::WriteBlockRows(const Block& b, const std::vector<Member>& mem) {
  m_stDelBlkMem.Bind(1, (int64_t)b.type).Bind(2, (int64_t)b.blk);
  if (!m_stDelBlkMem.Run()) return false;
  for (const Member& m : mem)
    if (!WriteMember(b.type, b.blk, m)) return false;
  return true;
}

// Replaces the row of an existing block, so it serves for a new block and for a changed time
// alike.
bool PartDbStore::WriteBlockHead(const Block& b) {
  m_stBlk.Bind(1, (int64_t)b.type).Bind(2, (int64_t)b.blk).BindBlob(3, b.name.str()).Bind(4, (int64_t)b.time);
  return m_stBlk.Run();
}

bool PartDbStore::WriteMeta(int id, int64_t value) {
  m_stMeta.Bind(1, (int64_t)id).Bind(2, value);
  return m_stMeta.Run();
}

// Writes one journal row. A block change is stored as a run of blocks, each with 2 bytes of type,
// 2 of block number, 4 of count and 4 for each part: a block of three parts takes 8 + 12 = 20
// bytes. An emptied block still has its 8 bytes, so it is not mistaken for an absent value, which
// is stored as NULL.
bool PartDbStore::Journal(const JEntry& e) {
  std::string before = e.before, after = e.after;
  if (e.op == jBlock) {
    for (const BlockImage& b : e.blkBefore) {
      PutU(before, (uint64_t)b.type, 2);
      PutU(before, b.blk, 2);
      PutU(before, b.recs.size(), 4);
      before += PackRecs(b.recs);
    }
    for (const BlockImage& b : e.blkAfter) {
      PutU(after, (uint64_t)b.type, 2);
      PutU(after, b.blk, 2);
      PutU(after, b.recs.size(), 4);
      after += PackRecs(b.recs);
    }
  }
  m_stJournal.Bind(1, (int64_t)m_journal.NextSeq()).Bind(2, (int64_t)e.op).Bind(3, (int64_t)e.rec);
  if (before.empty()) m_stJournal.BindNull(4);
  else m_stJournal.BindBlob(4, before);
  if (after.empty()) m_stJournal.BindNull(5);
  else m_stJournal.BindBlob(5, after);
  if (!m_stJournal.Run()) return false;
  // The number moves on only after the row is in, so a failed insert uses none up.
  m_journal.Advance();
  return true;
}

// Writes the journal row of a change the caller made (inside the change's transaction).
bool PartDbStore::JournalIfOn(const JEntry& e, long long& seqSave) {
  // Handed back even when nothing is journaled, so that the caller can rewind to it without asking
  // whether a row was written.
  seqSave = m_journal.NextSeq();
  if (!m_journal.On() || m_replaying) return true;
  // A new change by the caller makes the undone steps unusable, so they are discarded in the same
  // transaction that writes the change.
  if (!m_journal.DiscardRedo()) return false;
  return Journal(e);
}

bool PartDbStore::Commit(svy::SqliteTxn& txn, const JEntry* journal, long long seqSave) {
  if (txn.Commit()) return true;
  // The journal row was lost with the transaction, so its sequence number is given back for the
  // next one.
  if (journal) m_journal.Rewind(seqSave);
  return false;
}

// The in-memory half of JournalIfOn, with the same conditions, so that the list and the rows stay
// in step. It is called after the commit and takes the entry over.
void PartDbStore::Journaled(JEntry&& e) {
  if (!m_journal.On() || m_replaying) return;
  m_journal.Add(std::move(e));
}

// Writes one part's row, with the journal row of the change, in one transaction; once
// committed the change waits for the host's next step.
bool PartDbStore::CommitRec(DWORD rec, const Rec& r, JEntry* journal) {
  if (!m_writable || !EnsureBatch()) return false;
  // Read before the transaction so that a failed commit can take the numbering back to this point.
  long long seqSave = m_journal.NextSeq();
  svy::SqliteTxn txn(m_db);
  bool ok = txn.Ok() && WriteRec(rec, r);
  if (ok && journal) ok = JournalIfOn(*journal, seqSave);
  if (!ok || !Commit(txn, journal, seqSave)) return false;
  if (journal) Journaled(std::move(*journal));
  return true;
}

// ---------------------------------------------------------------------------
// The changes

bool PartDbStore::DoInsert(DWORD rec, const std::string& image, const std::vector<Place>* places,
                           tagPARTDB_EVT_MODE mode, JEntry* journal) {
  // The number has to be free and may not be one that is being changed. Image, number and program
  // are checked before anything is written, so a refusal leaves file and memory as they were.
  if (rec == 0 || rec >= PARTDB_NOREC || Exists(rec) || Busy(rec)) return false;
  PartData d;
  if (!d.SetImage(image.data(), image.size()) || d.GetRecNo() != rec) return false;
  const Prg* p = FindPrg(d.GetPrgNo());
  if (!p) return false;
  Rec r;
  r.prg = d.GetPrgNo();
  r.image = image;
  r.head = d.GetHeader();
  r.refs = RefsOf(d);

  // where it goes: the places it had, else the end of all parts, of its program's group
  // and of the current index
  std::vector<Place> want;
  if (places) {
    want = *places;
  } else {
    // SIZE_MAX stands for the end; it is cut down to the length of the list when the place is
    // worked out.
    want.push_back({PARTDB_BLK_ALL, 0, SIZE_MAX});
    if (p->grpBlk != PARTDB_NOBLK) want.push_back({PARTDB_BLK_GROUP, p->grpBlk, SIZE_MAX});
    want.push_back({PARTDB_BLK_INDEX, m_curIndex, SIZE_MAX});
  }
  // per block the places it takes, in ascending order; one block of each kind that a
  // part stands in once
  std::map<std::pair<int, WORD>, std::vector<size_t>> at;
  std::set<int> kinds;
  for (const Place& pl : want) {
    // A place whose block no longer exists is dropped. After a replay RehomeParts gives the part a
    // place of that kind again.
    if (!FindBlock(pl.type, pl.blk)) continue;
    if (IsMemberType(pl.type) && !kinds.insert(pl.type).second) continue;
    at[{pl.type, pl.blk}].push_back(pl.pos);
  }
  struct Plan {
    Block* b;
    Member m;
    bool rewrite;
    std::vector<Member> mem;
  };
  std::vector<Plan> plans;
  for (auto& kv : at) {
    Block* b = FindBlock(kv.first.first, kv.first.second);
    std::vector<size_t>& pos = kv.second;
    // The positions were taken from the list with the part in it, so they fit only if the lowest
    // goes in first. Part 7 with positions 0 and 2 put into 5, 8 gives 7, 5, 8 and then 7, 5, 7,
    // 8.
    std::sort(pos.begin(), pos.end());
    Plan plan{b, {rec, kNoSeq}, false, {}};
    // One place costs one new row, as long as SeqAt finds a number. Several places in a block, or
    // no free number, leave kNoSeq standing and lead to a rewrite of the whole block.
    if (pos.size() == 1) plan.m.seq = SeqAt(*b, std::min(pos[0], b->mem.size()));
    if (plan.m.seq == kNoSeq) {
      std::vector<DWORD> recs;
      for (const Member& m : b->mem) recs.push_back(m.rec);
      for (size_t p : pos) recs.insert(recs.begin() + (ptrdiff_t)std::min(p, recs.size()), rec);
      plan.rewrite = true;
      plan.mem = Respace(recs);
    }
    plans.push_back(std::move(plan));
  }
  if (!m_writable || !EnsureBatch()) return false;
  long long seqSave = m_journal.NextSeq();
  svy::SqliteTxn txn(m_db);
  bool ok = txn.Ok() && WriteRec(rec, r);
  for (const Plan& q : plans) {
    if (!ok) break;
    ok = q.rewrite ? WriteBlockRows(*q.b, q.mem) : WriteMember(q.b->type, q.b->blk, q.m);
  }
  // The counter only grows. Bringing back part 5 while the counter is 12 leaves it at 12, and
  // inserting 12 makes it 13. As removal does not lower it, a redo finds its old number still free
  // of newer parts.
  DWORD next = std::max<DWORD>(m_nextRec, rec + 1);
  if (ok && next != m_nextRec) ok = WriteMeta(kMetaNextRec, next);
  if (ok && journal) ok = JournalIfOn(*journal, seqSave);
  if (!ok || !Commit(txn, journal, seqSave)) return false;

  // The file has the change from here on, so the steps below bring memory in line and have no
  // failure path.
  m_nextRec = next;
  // Has to come before r is moved into the map, which empties its list of references.
  AddRefs(r.refs, +1);
  m_byPrg[r.prg].insert(rec);
  m_recs[rec] = std::move(r);
  for (Plan& q : plans) {
    if (q.rewrite) SetMembership(*q.b, std::move(q.mem));
    else {
      InsertMember(*q.b, q.m);
      NoteBlock(rec, q.b->type, q.b->blk);
    }
  }
  if (journal) Journaled(std::move(*journal));
  Tell(PARTDB_EVT_APPEND, mode, rec, PARTDB_BLK_DB, m_recs[rec].prg);
  return true;
}

// Gives a part new contents. Number and program must stay the same, because the places and m_byPrg
// are not touched here.
bool PartDbStore::DoReplace(DWORD rec, const std::string& image, tagPARTDB_EVT_MODE mode, JEntry* journal) {
  auto it = m_recs.find(rec);
  if (it == m_recs.end() || Busy(rec)) return false;
  PartData d;
  if (!d.SetImage(image.data(), image.size()) || d.GetRecNo() != rec || d.GetPrgNo() != it->second.prg) return false;
  // Copying the old record carries grp and idx over; the image, the header and the references are
  // then replaced.
  Rec r = it->second;
  r.damaged = false;
  r.image = image;
  r.head = d.GetHeader();
  r.refs = RefsOf(d);
  if (!CommitRec(rec, r, journal)) return false;

  // Between the two events a handler may look at the part but not change it. At PREPUT the file
  // already has the new contents while reads from memory still give the old ones.
  m_busy.insert(rec);
  Tell(PARTDB_EVT_PREPUT, mode, rec, PARTDB_BLK_DB, r.prg);
  // Looked up again because a handler has run since the record was found.
  Rec& cur = m_recs[rec];
  // Old references are counted down before the list is replaced; afterwards it would no longer be
  // known which ones they were.
  AddRefs(cur.refs, -1);
  AddRefs(r.refs, +1);
  cur.damaged = false;
  cur.image = std::move(r.image);
  cur.head = r.head;
  cur.refs = std::move(r.refs);
  m_busy.erase(rec);
  Tell(PARTDB_EVT_PUT, mode, rec, PARTDB_BLK_DB, cur.prg);
  return true;
}

// Changes the header alone. References and places stay, because neither depends on it, and a
// single event follows the change, so the part need not be marked busy.
bool PartDbStore::DoHead(DWORD rec, const PartRecHeader& head, tagPARTDB_EVT_TYPE evt, tagPARTDB_EVT_MODE mode,
                         JEntry* journal) {
  auto it = m_recs.find(rec);
  if (it == m_recs.end() || it->second.damaged || Busy(rec)) return false;
  if (head.GetRecNo() != rec || head.GetPrgNo() != it->second.prg) return false;
  Rec r = it->second;
  r.head = head;
  // The count passed in is not stored; Load would refuse an image with a count other than 0.
  r.head.SetRefCnt(0);
  // The header exists twice, in r.head and inside the image, and both copies have to change
  // together.
  r.image = WithHeader(r.image, r.head);
  if (!CommitRec(rec, r, journal)) return false;
  Rec& cur = m_recs[rec];
  cur.head = r.head;
  cur.image = std::move(r.image);
  Tell(evt, mode, rec, PARTDB_BLK_DB, cur.prg);
  return true;
}

// Sets or clears the trash bit. A trashed part keeps its record, its places and its references, so
// the parts it uses still count it as a user.
bool PartDbStore::DoTrash(DWORD rec, int restore, tagPARTDB_EVT_MODE mode, JEntry* journal) {
  auto it = m_recs.find(rec);
  if (it == m_recs.end() || it->second.damaged || Busy(rec)) return false;
  bool trashed = it->second.head.IsTrash();
  // Trashing a part that is in the trash, or restoring one that is not, fails, so no journal entry
  // arises that would undo to a state that was not there.
  if (restore ? !trashed : trashed) return false;
  Rec r = it->second;
  WORD st = r.head.GetStatus();
  // Just the one bit changes; the other status bits are carried over.
  r.head.SetStatus(restore ? (WORD)(st & ~PARTST_TRASH) : (WORD)(st | PARTST_TRASH));
  r.image = WithHeader(r.image, r.head);
  if (!CommitRec(rec, r, journal)) return false;

  m_busy.insert(rec);
  Tell(restore ? PARTDB_EVT_PRERESTORE : PARTDB_EVT_PRETRASH, mode, rec, PARTDB_BLK_DB, r.prg);
  Rec& cur = m_recs[rec];
  cur.head = r.head;
  cur.image = std::move(r.image);
  m_busy.erase(rec);
  Tell(restore ? PARTDB_EVT_RESTORE : PARTDB_EVT_TRASH, mode, rec, PARTDB_BLK_DB, cur.prg);
  return true;
}

// Removes the part from the file and from every list. It does not ask whether other parts still
// refer to it; their references and the count for this number stay.
bool PartDbStore::DoRemove(DWORD rec, tagPARTDB_EVT_MODE mode, JEntry* journal) {
  auto it = m_recs.find(rec);
  if (it == m_recs.end() || Busy(rec)) return false;
  struct Out {
    Block* b;
    int64_t seq;
  };
  std::vector<Out> outs;
  std::vector<Place> places;
  for (auto& kv : m_blocks) {
    Block& b = kv.second;
    for (size_t i = 0; i < b.mem.size(); ++i)
      if (b.mem[i].rec == rec) {
        outs.push_back({&b, b.mem[i].seq});
        // The position is taken in the full list, with the part's other places included. DoInsert
        // relies on this when an undo puts the part back.
        places.push_back({b.type, b.blk, i});
      }
  }
  if (journal) journal->places = places;
  if (!m_writable || !EnsureBatch()) return false;
  long long seqSave = m_journal.NextSeq();
  svy::SqliteTxn txn(m_db);
  m_stDelRec.Bind(1, (int64_t)rec);
  bool ok = txn.Ok() && m_stDelRec.Run();
  for (const Out& o : outs) {
    if (!ok) break;
    ok = DeleteMember(o.b->type, o.b->blk, o.seq);
  }
  if (ok && journal) ok = JournalIfOn(*journal, seqSave);
  if (!ok || !Commit(txn, journal, seqSave)) return false;
  if (journal) Journaled(std::move(*journal));

  m_busy.insert(rec);
  WORD prg = it->second.prg;
  // its references go first, so that the parts it used see themselves free in the event
  AddRefs(it->second.refs, -1);
  // Emptied so that GetUsers no longer lists this part while the events run. The record itself can
  // still be read then; it goes after both events.
  it->second.refs.clear();
  Tell(PARTDB_EVT_PREREMOVE, mode, rec, PARTDB_BLK_DB, prg);
  Tell(PARTDB_EVT_REMOVE, mode, rec, PARTDB_BLK_DB, prg);
  // handlers changed nothing of it (it was busy), so its places stand as planned
  for (const Out& o : outs) EraseMember(*o.b, o.seq);
  // Clears by number whatever the erase by seq has left, so that no list names the part once its
  // record is gone. The erase has to come before m_recs loses the record, because EraseMember
  // looks it up there.
  for (auto& kv : m_blocks) {
    std::vector<Member>& mem = kv.second.mem;
    mem.erase(std::remove_if(mem.begin(), mem.end(), [&](const Member& x) { return x.rec == rec; }), mem.end());
  }
  m_byPrg[prg].erase(rec);
  m_recs.erase(rec);
  m_busy.erase(rec);
  return true;
}

// Gives blocks a new membership, each described by its complete list. Other blocks of the same
// kind that lose a part are worked out here and changed in the same transaction. Blocks already as
// wanted cost nothing, and ev decides which events are told.
bool PartDbStore::DoBlock(std::vector<BlockImage> blocks, tagPARTDB_EVT_MODE mode, JEntry* journal, BlockEvents ev,
                          DWORD rec) {
  // parts that are gone drop out; a part a group or index block takes leaves its other one
  std::vector<BlockImage> all;
  for (BlockImage& bi : blocks) {
    // One unknown block refuses the whole change, before anything is written.
    if (!FindBlock(bi.type, bi.blk)) return false;
    std::vector<DWORD> keep;
    std::set<DWORD> seen;
    for (DWORD r : bi.recs) {
      if (!Exists(r)) continue;
      if (IsMemberType(bi.type) && !seen.insert(r).second) continue;
      keep.push_back(r);
    }
    bi.recs = std::move(keep);
    // Copied, not moved: blocks is read again below for the parts taken over and for the target,
    // while all grows by the blocks that lose something.
    all.push_back(bi);
  }
  for (const BlockImage& bi : blocks) {
    if (!IsMemberType(bi.type)) continue;
    const Block* self = FindBlock(bi.type, bi.blk);
    for (DWORD r : bi.recs) {
      size_t pos;
      // A part that already stood in this block has no other one of the kind to leave.
      if (PlaceOfRec(*self, r, pos)) continue;
      for (const auto& kv : m_blocks) {
        if (kv.first.first != bi.type || kv.first.second == bi.blk) continue;
        if (!PlaceOfRec(kv.second, r, pos)) continue;
        BlockImage* other = nullptr;
        for (BlockImage& a : all)
          if (a.type == bi.type && a.blk == kv.first.second) other = &a;
        if (!other) {
          all.push_back({bi.type, kv.first.second, {}});
          Members(bi.type, kv.first.second, all.back().recs);
          // Points into all and holds until the next push_back there, so it is looked up afresh
          // for each part and block.
          other = &all.back();
        }
        other->recs.erase(std::remove(other->recs.begin(), other->recs.end(), r), other->recs.end());
      }
    }
  }
  // what changes, and how it is written: one row in or out where that does it
  struct Plan {
    Block* b;
    std::vector<Member> mem;  // the membership it will have
    int kind;                 // 0 rewrite, 1 one member in, 2 one member out
    Member one;
  };
  std::vector<Plan> plans;
  for (const BlockImage& bi : all) {
    Block* b = FindBlock(bi.type, bi.blk);
    std::vector<DWORD> cur;
    Members(bi.type, bi.blk, cur);
    // An unchanged block gets no plan, hence no rows, no new time and no event.
    if (cur == bi.recs) continue;
    Plan p{b, {}, 0, {0, 0}};
    // One part added at the end, such as 3, 5 becoming 3, 5, 9, is written as a single row. If
    // SeqAt has no number left, the block falls back to a rewrite.
    if (bi.recs.size() == cur.size() + 1 && std::equal(cur.begin(), cur.end(), bi.recs.begin())) {
      int64_t seq = SeqAt(*b, cur.size());
      if (seq != kNoSeq) {
        p.kind = 1;
        p.one = {bi.recs.back(), seq};
      }
    } else if (bi.recs.size() + 1 == cur.size()) {
      size_t i = 0;
      while (i < bi.recs.size() && bi.recs[i] == cur[i]) ++i;
      // One part taken out: from 3, 5, 9 to 3, 9 the lists part at i = 1, and the remaining 9
      // equals the old list from i + 1. Member i is then the one row to delete. A list of that
      // length which differs in more than this is rewritten.
      if (std::equal(bi.recs.begin() + (ptrdiff_t)i, bi.recs.end(), cur.begin() + (ptrdiff_t)i + 1)) {
        p.kind = 2;
        p.one = b->mem[i];
      }
    }
    if (p.kind == 0) p.mem = Respace(bi.recs);
    // a busy part's rows stay as its change planned them: it neither comes nor goes, and
    // no block holding it is rewritten
    if (p.kind != 0 && Busy(p.one.rec)) return false;
    if (p.kind == 0)
      for (DWORD r : cur)
        if (Busy(r)) return false;
    plans.push_back(std::move(p));
  }
  // Nothing to change is a success, without transaction, journal entry or event.
  if (plans.empty()) return true;
  if (!m_writable || !EnsureBatch()) return false;
  long now = Now();
  long long seqSave = m_journal.NextSeq();
  svy::SqliteTxn txn(m_db);
  bool ok = txn.Ok();
  for (const Plan& p : plans) {
    if (!ok) break;
    if (p.kind == 1) ok = WriteMember(p.b->type, p.b->blk, p.one);
    else if (p.kind == 2) ok = DeleteMember(p.b->type, p.b->blk, p.one.seq);
    else ok = WriteBlockRows(*p.b, p.mem);
    if (ok) {
      // The new time goes to the file through a temporary head, so that the block in memory keeps
      // its old time should the transaction fail.
      Block head;
      head.type = p.b->type;
      head.blk = p.b->blk;
      head.name = p.b->name;
      head.time = now;
      ok = WriteBlockHead(head);
    }
  }
  if (ok && journal) {
    journal->blkBefore.clear();
    journal->blkAfter.clear();
    // Records the blocks that lose a part along with the target, so an undo puts the part back
    // where it came from. Members still gives the old lists, since memory has not been changed
    // yet.
    for (const Plan& p : plans) {
      BlockImage before{p.b->type, p.b->blk, {}}, after{p.b->type, p.b->blk, {}};
      Members(p.b->type, p.b->blk, before.recs);
      for (const BlockImage& bi : all)
        if (bi.type == p.b->type && bi.blk == p.b->blk) after.recs = bi.recs;
      journal->blkBefore.push_back(std::move(before));
      journal->blkAfter.push_back(std::move(after));
    }
    ok = JournalIfOn(*journal, seqSave);
  }
  if (!ok || !Commit(txn, journal, seqSave)) return false;
  if (journal) Journaled(std::move(*journal));

  // the first block given is the one the part goes into; a part taken from one group or
  // index into another is told before it leaves the other
  const int tgtType = blocks.empty() ? 0 : blocks[0].type;
  const WORD tgtBlk = blocks.empty() ? 0 : blocks[0].blk;
  auto isTarget = [&](const Plan& p) { return p.b->type == tgtType && p.b->blk == tgtBlk; };
  if (ev == beRegroup) {
    // Marked busy while the handlers hear that the part leaves: memory still shows it in the old
    // block, and a change made to it now would upset the plans.
    m_busy.insert(rec);
    for (const Plan& p : plans)
      if (!isTarget(p)) Tell(PARTDB_EVT_BLKREMOVE, mode, rec, p.b->type, p.b->blk);
    m_busy.erase(rec);
  }
  // The blocks the caller gave come first in plans and the ones losing a part after them.
  // EraseMember and SetMembership allow for this by clearing a part's group or index only where it
  // still names their own block.
  for (Plan& p : plans) {
    p.b->time = now;
    if (p.kind == 1) {
      InsertMember(*p.b, p.one);
      NoteBlock(p.one.rec, p.b->type, p.b->blk);
    } else if (p.kind == 2) {
      EraseMember(*p.b, p.one.seq);
    } else {
      SetMembership(*p.b, std::move(p.mem));
    }
  }
  // Sent in a loop of its own, so that a handler sees all the blocks in their new state, not some
  // of them.
  for (const Plan& p : plans) {
    switch (ev) {
      case beAppend:
      case beRegroup:
        // The blocks that lost the part were told before the change, so only the target is told
        // here.
        if (isTarget(p)) Tell(PARTDB_EVT_BLKAPPEND, mode, rec, p.b->type, p.b->blk);
        break;
      case beMove: Tell(PARTDB_EVT_BLKMOVE, mode, rec, p.b->type, p.b->blk); break;
      case beReset: Tell(PARTDB_EVT_BLKRESET, mode, PARTDB_NOREC, p.b->type, p.b->blk); break;
    }
  }
  return true;
}

// ---------------------------------------------------------------------------
// The caller's changes

DWORD PartDbStore::Append(const PartData& data) {
  // Fails with PARTDB_NOREC for a program that is not registered or when the record numbers are
  // used up.
  if (!m_writable || !FindPrg(data.GetPrgNo()) || m_nextRec >= PARTDB_NOREC) return PARTDB_NOREC;
  DWORD rec = m_nextRec;
  // Works on a copy: the caller's object does not learn its record number, which is returned
  // instead.
  PartData d = data;
  PartRecHeader& h = d.Header();
  long now = Now();
  // The status starts afresh, so a part copied from a trashed one is not in the trash itself.
  h.SetStatus(PARTST_USED);
  h.SetRefCnt(0);
  h.SetTimes(now, now);
  h.SetRecNo(rec);
  std::string image = d.GetImage();
  JEntry e;
  e.op = jAppend;
  e.rec = rec;
  e.after = image;
  return DoInsert(rec, image, nullptr, PARTDB_EVTMODE_DIRECT, &e) ? rec : PARTDB_NOREC;
}

// Replaces the contents of a part but not its identity: record number, program, status and
// creation time come from the stored part, whatever data carries. Writing to a trashed part
// therefore leaves it in the trash.
bool PartDbStore::Put(DWORD rec, const PartData& data) {
  auto it = m_recs.find(rec);
  if (it == m_recs.end()) return false;
  const Rec& cur = it->second;
  // Program 0 in data means that none was given, and the part's own is filled in. Another
  // program's number is refused.
  if (data.GetPrgNo() != 0 && data.GetPrgNo() != cur.prg) return false;
  PartData d = data;
  PartRecHeader& h = d.Header();
  h.SetPrgNo(cur.prg);
  h.SetRecNo(rec);
  h.SetRefCnt(0);
  // A damaged part has no readable status or creation time to keep, so it is started like a new
  // one.
  if (cur.damaged) {
    h.SetStatus(PARTST_USED);
    h.SetTimes(Now(), Now());
  } else {
    h.SetStatus(cur.head.GetStatus());
    h.SetTimes(cur.head.GetCreateTime(), Now());
  }
  std::string image = d.GetImage();
  JEntry e;
  e.op = jPut;
  e.rec = rec;
  e.before = cur.image;
  e.after = image;
  return DoReplace(rec, image, PARTDB_EVTMODE_DIRECT, &e);
}

bool PartDbStore::SetCode(DWORD rec, DWORD code) {
  const Rec* r = FindRec(rec);
  if (!r || r->damaged) return false;
  // The same code again is a success without a write, an event or an undo step.
  if (r->head.GetNo() == code) return true;
  PartRecHeader h = r->head;
  h.SetNo(code);
  h.SetTimes(h.GetCreateTime(), Now());
  JEntry e;
  e.op = jHead;
  e.rec = rec;
  e.evt = PARTDB_EVT_HEAD;
  // Header changes journal the header bytes alone, not the image, so Replay can put them onto
  // whatever contents the part has by then.
  e.before.assign(reinterpret_cast<const char*>(r->head.GetBytes()), PartRecHeader::SIZE);
  e.after.assign(reinterpret_cast<const char*>(h.GetBytes()), PartRecHeader::SIZE);
  return DoHead(rec, h, PARTDB_EVT_HEAD, PARTDB_EVTMODE_DIRECT, &e);
}

// mask says which switches to touch and bits what they become. With mask 6 and bits 3, if
// PARTSW_MASK covers them, switch 2 is turned on, switch 4 off, and switch 1 stays since it is not
// in the mask. The part's times are not changed.
bool PartDbStore::SetSw(DWORD rec, DWORD mask, DWORD bits, tagPARTDB_EVT_TYPE evt) {
  const Rec* r = FindRec(rec);
  if (!r || r->damaged) return false;
  mask &= PARTSW_MASK;
  PartRecHeader h = r->head;
  for (DWORD bit = 1; bit <= PARTSW_MASK; bit <<= 1)
    if (mask & bit) h.SetSwBit(bit, (bits & bit) ? 1 : 0);
  // If no switch really changes, nothing is written and no event is sent.
  if (h == r->head) return true;
  // the drawing target is a display setting, set by the extraction of parts with the
  // system conditions, which no undo step takes back
  if (((h.GetSwFlag() ^ r->head.GetSwFlag()) & ~PARTSW_KANNIZU) == 0)
    return DoHead(rec, h, evt, PARTDB_EVTMODE_DIRECT, nullptr);
  JEntry e;
  e.op = jHead;
  e.rec = rec;
  e.evt = evt;
  e.before.assign(reinterpret_cast<const char*>(r->head.GetBytes()), PartRecHeader::SIZE);
  e.after.assign(reinterpret_cast<const char*>(h.GetBytes()), PartRecHeader::SIZE);
  return DoHead(rec, h, evt, PARTDB_EVTMODE_DIRECT, &e);
}

bool PartDbStore::ToTrashCan(DWORD rec, int restore) {
  JEntry e;
  // The entry needs no image: a replay just runs DoTrash in the other direction.
  e.op = restore ? jRestore : jTrash;
  e.rec = rec;
  return DoTrash(rec, restore, PARTDB_EVTMODE_DIRECT, &e);
}

bool PartDbStore::Remove(DWORD rec) {
  const Rec* r = FindRec(rec);
  if (!r) return false;
  JEntry e;
  e.op = jRemove;
  e.rec = rec;
  // The whole image is kept so that undo can insert the part again; DoRemove adds the places it
  // held.
  e.before = r->image;
  if (r->damaged) e.op = 0;  // a damaged record cannot come back: its removal is not journaled
  return DoRemove(rec, PARTDB_EVTMODE_DIRECT, r->damaged ? nullptr : &e);
}

// Puts a part at the end of a block. In a group or index this is a move, as DoBlock takes the part
// out of the block of that kind it stood in. In the search list it is an addition, even if the
// part is already there.
bool PartDbStore::AppendToBlk(int type, WORD blk, DWORD rec) {
  const Block* b = FindBlock(type, blk);
  const Rec* r = FindRec(rec);
  if (!b || !r || Busy(rec)) return false;
  size_t pos;
  if (IsMemberType(type) && PlaceOfRec(*b, rec, pos)) return true;  // it stands there already
  if (type == PARTDB_BLK_ALL) return false;
  BlockImage to{type, blk, {}};
  // DoBlock expects the full new list, so the present members are copied before the part is added.
  Members(type, blk, to.recs);
  to.recs.push_back(rec);
  JEntry e;
  e.op = jBlock;
  e.rec = rec;
  return DoBlock({to}, PARTDB_EVTMODE_DIRECT, &e, type == PARTDB_BLK_SEARCH ? beAppend : beRegroup, rec);
}

bool PartDbStore::AllDelFromBlk(int type, WORD blk) {
  // The search list alone can be emptied. Emptying another block would leave parts without the
  // place that each of them has to have.
  if (type != PARTDB_BLK_SEARCH || !FindBlock(type, blk)) return false;
  JEntry e;
  e.op = jBlock;
  return DoBlock({{type, blk, {}}}, PARTDB_EVTMODE_DIRECT, &e, beReset, PARTDB_NOREC);
}

// Moves rec to stand just before anchor, or to the end if anchor is PARTDB_NOREC. In 3, 5, 9,
// moving 9 before 3 gives 9, 3, 5. Both have to stand in the block already.
bool PartDbStore::MoveInBlk(int type, WORD blk, DWORD anchor, DWORD rec) {
  const Block* b = FindBlock(type, blk);
  size_t pos, at;
  if (!b || !PlaceOfRec(*b, rec, pos)) return false;
  if (anchor == rec) return true;
  if (anchor != PARTDB_NOREC && !PlaceOfRec(*b, anchor, at)) return false;
  BlockImage to{type, blk, {}};
  Members(type, blk, to.recs);
  to.recs.erase(to.recs.begin() + (ptrdiff_t)pos);
  if (anchor == PARTDB_NOREC) {
    to.recs.push_back(rec);
  } else {
    // The anchor is looked up after rec was taken out, because everything behind rec has moved up
    // by one.
    auto it = std::find(to.recs.begin(), to.recs.end(), anchor);
    to.recs.insert(it, rec);
  }
  JEntry e;
  e.op = jBlock;
  e.rec = rec;
  return DoBlock({to}, PARTDB_EVTMODE_DIRECT, &e, beMove, rec);
}

// Sets the order of a block. The search list becomes exactly order, repeats included, less the
// parts that do not exist. In other blocks order can rearrange but not add or drop: a block 1, 2,
// 3 with order 3, 8, 3 becomes 3, 1, 2, the unnamed parts following in their old order.
bool PartDbStore::ResetBlk(int type, WORD blk, const std::vector<DWORD>& order) {
  const Block* b = FindBlock(type, blk);
  if (!b) return false;
  BlockImage to{type, blk, {}};
  if (type == PARTDB_BLK_SEARCH) {
    for (DWORD r : order)
      if (Exists(r)) to.recs.push_back(r);
  } else {
    std::vector<DWORD> cur;
    Members(type, blk, cur);
    std::set<DWORD> own(cur.begin(), cur.end()), taken;
    for (DWORD r : order)
      if (own.count(r) && taken.insert(r).second) to.recs.push_back(r);
    for (DWORD r : cur)
      if (!taken.count(r)) to.recs.push_back(r);
  }
  JEntry e;
  e.op = jBlock;
  return DoBlock({to}, PARTDB_EVTMODE_DIRECT, &e, beReset, PARTDB_NOREC);
}

// ---------------------------------------------------------------------------
// Undo and redo

bool PartDbStore::MarkStep(long long sid, int done) {
  // Sets the done mark on all rows of the step at once, so the file agrees with the list the step
  // is moved to.
  m_stDone.Bind(1, (int64_t)done).Bind(2, (int64_t)sid);
  return m_stDone.Run();
}

// One journal entry undone (or redone), with the events of the change it makes.
// An entry that no longer fits what stands (a part made or removed by a handler
// meanwhile) is passed by.
bool PartDbStore::Replay(const JEntry& e, bool undo) {
  const tagPARTDB_EVT_MODE m = PARTDB_EVTMODE_UNDO;
  // what is not journaled stays as it stands: the trash state goes by its own entries,
  // the drawing target by none
  auto keepCurrent = [&](PartRecHeader& h) {
    const Rec* r = FindRec(e.rec);
    // With no readable part to take the state from, the header stays as the journaled image has
    // it.
    if (!r || r->damaged) return;
    h.SetStatus(r->head.GetStatus());
    h.SetSwBit(PARTSW_KANNIZU, r->head.GetKannizuSw());
  };
  auto withStatus = [&](const std::string& image) {
    PartRecHeader h = HeaderOf(image);
    keepCurrent(h);
    return WithHeader(image, h);
  };
  switch (e.op) {
    // Replays pass no journal entry, so they do not become steps of their own. A redone append has
    // no recorded places and goes to the end of its blocks, as the first time.
    case jAppend: return undo ? DoRemove(e.rec, m, nullptr) : DoInsert(e.rec, e.after, nullptr, m, nullptr);
    case jRemove: return undo ? DoInsert(e.rec, e.before, &e.places, m, nullptr) : DoRemove(e.rec, m, nullptr);
    case jPut:
      if (!Exists(e.rec)) return false;
      // Goes through DoReplace, so the references are worked out again from the image put back.
      return DoReplace(e.rec, withStatus(undo ? e.before : e.after), m, nullptr);
    case jHead: {
      const Rec* r = FindRec(e.rec);
      if (!r || r->damaged) return false;
      PartRecHeader h;
      const std::string& bytes = undo ? e.before : e.after;
      if (!h.SetBytes(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size())) return false;
      keepCurrent(h);
      return DoHead(e.rec, h, (tagPARTDB_EVT_TYPE)e.evt, m, nullptr);
    }
    // Undoing a trashing is a restore and redoing it trashes again; the next line is the mirror
    // image.
    case jTrash: return DoTrash(e.rec, undo ? 1 : 0, m, nullptr);
    case jRestore: return DoTrash(e.rec, undo ? 0 : 1, m, nullptr);
    // Both sides hold complete lists. DoBlock leaves out parts that have gone since, so an older
    // list can still be applied.
    case jBlock: return DoBlock(undo ? e.blkBefore : e.blkAfter, m, nullptr, beReset, PARTDB_NOREC);
  }
  return false;
}

// After a replay every part stands in all parts, in one group and in one index again.
void PartDbStore::RehomeParts() {
  // The numbers are copied first because DoBlock sends events, and a handler may add or remove
  // parts during the loop. That is also why each record is looked up again below.
  std::vector<DWORD> recs;
  for (const auto& kv : m_recs) recs.push_back(kv.first);
  for (DWORD rec : recs) {
    const Rec* found = FindRec(rec);
    if (!found) continue;
    const Rec& r = *found;
    const Prg* p = FindPrg(r.prg);
    size_t pos;
    std::vector<BlockImage> fix;
    auto add = [&](int type, WORD blk) {
      // Builds the block's present list with the part at its end, the form that DoBlock expects.
      BlockImage bi{type, blk, {}};
      Members(type, blk, bi.recs);
      bi.recs.push_back(rec);
      fix.push_back(std::move(bi));
    };
    if (!PlaceOfRec(*FindBlock(PARTDB_BLK_ALL, 0), rec, pos)) add(PARTDB_BLK_ALL, 0);
    if (r.grp == PARTDB_NOBLK && p && p->grpBlk != PARTDB_NOBLK) add(PARTDB_BLK_GROUP, p->grpBlk);
    if (r.idx == PARTDB_NOBLK) add(PARTDB_BLK_INDEX, m_curIndex);
    if (!fix.empty()) DoBlock(std::move(fix), PARTDB_EVTMODE_UNDO, nullptr, beReset, PARTDB_NOREC);
  }
}

// Undoes the newest `count` done steps, newest first, or redoes the next `count`, oldest
// first; one transaction a step. A step that cannot be written leaves the working set
// read back from the file, without history.
int PartDbStore::RunSteps(size_t count, bool undo) {
  if (m_replaying) return 1;  // a handler of a replayed change does not step itself
  // The last element of either list is the next step to take. Steps move from one to the other, so
  // undoing A, B, C newest first leaves A at the end, ready to be redone first.
  std::vector<Step>& from = undo ? m_journal.Done() : m_journal.Undone();
  std::vector<Step>& to = undo ? m_journal.Undone() : m_journal.Done();
  // Asking for more steps than there are ends early and still counts as success.
  for (size_t k = 0; k < count && !from.empty(); ++k) {
    if (!EnsureBatch()) return 1;
    svy::SqliteTxn txn(m_db);
    if (!txn.Ok()) return 1;
    Step step = std::move(from.back());
    from.pop_back();
    // While this is set, changes made by event handlers are not journaled either, so they neither
    // open a new step nor discard the steps waiting for redo.
    m_replaying = true;
    // Undo runs the entries backwards because later ones may rest on earlier ones: a part appended
    // and then put into a group has to leave the group before it is removed.
    if (undo)
      for (auto it = step.entries.rbegin(); it != step.entries.rend(); ++it) Replay(*it, true);
    else
      for (const JEntry& e : step.entries) Replay(e, false);
    RehomeParts();
    m_replaying = false;
    // The done mark is written in the step's own transaction, so the file cannot hold the change
    // without the mark or the mark without the change.
    if (!MarkStep(step.sid, undo ? 0 : 1) || !txn.Commit()) {
      ReloadAfterFailure();
      return 1;
    }
    // The step reaches the other list after the commit. On failure it is in neither, which fits,
    // since the reload closes the journal.
    to.push_back(std::move(step));
  }
  return 0;
}
