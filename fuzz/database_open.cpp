// Opens a coordinate-point or part database through the store's own opening, after rows
// made from arbitrary bytes went into a fresh file of that kind. SQLite keeps the file
// sound; what is tested is our reading of its rows: a row that does not fit is kept out
// or refuses the file, never read as it stands, and whatever opened reads whole.
//
// Input: byte 0 picks the kind (even: points, odd: parts); then rows, each a table byte
// and, for every column of that table, a type byte (0 NULL, 1 integer, 2 real, 3 blob)
// followed by 8 bytes (integer, real) or a length byte and as many bytes (blob).
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "partdb/CPartList.h"
#include "partdb/PartData.h"
#include "partdb/PartDbMng.h"
#include "win32/Responder.h"
#include "zadb/CSvyZaDB.h"
#include "zadb/SvyZaDbMng.h"

namespace {

struct Table {
  const char* name;
  int columns;
};
const Table kZaTables[] = {{"zapoint", 18}, {"zameta", 2}, {"zaimage", 2}, {"zaundo", 8}};
const Table kPartTables[] = {{"partrec", 6}, {"partprg", 5},  {"partblk", 4},
                             {"partmem", 4}, {"partmeta", 2}, {"partundo", 8}};

std::string Folder() {
  static std::string dir = [] {
    char tmpl[] = "/tmp/svyfuzzdbXXXXXX";
    return std::string(mkdtemp(tmpl) ? tmpl : "/tmp");
  }();
  return dir;
}

void Remove(const std::string& path) {
  unlink(path.c_str());
  unlink((path + "-wal").c_str());
  unlink((path + "-shm").c_str());
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A fresh, closed file of the kind: made by the store itself once, copied for every run.
bool Fresh(bool parts, const std::string& path) {
  static std::string images[2];
  std::string& image = images[parts ? 1 : 0];
  if (image.empty()) {
    Remove(path);
    if (parts) {
      void* h = PartDB_Open(path.c_str(), TRUE, 1, FALSE, nullptr, 0);
      if (!h) return false;
      PartDB_Close(h);
    } else {
      void* h = SvyZaDB_GetMng(1000, 0, 0, 0, TRUE, 1, FALSE, "", path.c_str(), nullptr, nullptr, 0);
      if (!h) return false;
      SvyZaDB_ReleaseMng(h);
    }
    image = ReadAll(path);
    if (image.empty()) return false;
  }
  Remove(path);
  std::ofstream(path, std::ios::binary) << image;
  return true;
}

class Reader {
 public:
  Reader(const uint8_t* d, size_t n) : m_d(d), m_n(n) {}
  bool More() const { return m_at < m_n; }
  bool Byte(uint8_t& b) {
    if (m_at >= m_n) return false;
    b = m_d[m_at++];
    return true;
  }
  bool Bytes(size_t n, std::string& out) {
    if (m_n - m_at < n) return false;
    out.assign(reinterpret_cast<const char*>(m_d + m_at), n);
    m_at += n;
    return true;
  }

 private:
  const uint8_t* m_d;
  size_t m_n;
  size_t m_at = 0;
};

// The rows of the input into the file, up to the first that the input cuts short.
void PutRows(const std::string& path, const Table* tables, size_t count, Reader& r) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return;
  }
  sqlite3_exec(db, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  uint8_t pick;
  while (r.Byte(pick)) {
    const Table& t = tables[pick % count];
    std::string sql = std::string("INSERT OR REPLACE INTO ") + t.name + " VALUES(?";
    for (int i = 1; i < t.columns; ++i) sql += ",?";
    sql += ")";
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) break;
    bool whole = true;
    for (int c = 1; c <= t.columns && whole; ++c) {
      uint8_t type;
      std::string v;
      if (!r.Byte(type)) {
        whole = false;
        break;
      }
      switch (type % 4) {
        case 0: sqlite3_bind_null(st, c); break;
        case 1:
        case 2: {
          if (!(whole = r.Bytes(8, v))) break;
          if (type % 4 == 1) {
            int64_t i;
            std::memcpy(&i, v.data(), 8);
            sqlite3_bind_int64(st, c, i);
          } else {
            double d;
            std::memcpy(&d, v.data(), 8);
            sqlite3_bind_double(st, c, d);
          }
          break;
        }
        default: {
          uint8_t len;
          if (!(whole = r.Byte(len) && r.Bytes(len, v))) break;
          sqlite3_bind_blob(st, c, v.data(), (int)v.size(), SQLITE_TRANSIENT);
        }
      }
    }
    if (whole) sqlite3_step(st);  // a row its constraints refuse is simply not there
    sqlite3_finalize(st);
    if (!whole) break;
  }
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

void ReadPoints(void* h) {
  CSvyZaDB db(h);
  SVYZAFFBLK blk;
  DWORD n = 0;
  while (db.FindNext(blk)) {
    SvyZaRec rec;
    if (!db.GetRec(blk.dwAddr, rec)) __builtin_trap();  // found but does not read
    CString name;
    if (!db.GetName(blk.dwAddr, name) || name.GetLength() > 255) __builtin_trap();
    if (++n > db.GetCnt()) __builtin_trap();
  }
  if (n != db.GetCnt()) __builtin_trap();
}

void ReadParts(void* h) {
  int n = PartDB_GetDBCnt(h);
  for (int i = 0; i < n; ++i) {
    CString group, name;
    WORD prg = 0;
    if (PartDB_EnumDB(h, i, group, prg, name) != 0) __builtin_trap();
    DWORD rec = 0;
    int steps = 0;
    if (PartDB_GetTopNo(h, prg, rec) != 0) __builtin_trap();
    while (rec != PARTDB_NOREC && ++steps < 10000) {
      PartData d;
      if (PartDB_IsActive(h, rec) == 0 && PartDB_Get(h, prg, rec, d, 0) != 0) __builtin_trap();
      if (PartDB_GetNextNo(h, prg, rec) != 0) break;
    }
  }
  CPartList list(h);
  for (int type : {PARTDB_BLK_ALL, PARTDB_BLK_GROUP, PARTDB_BLK_INDEX, PARTDB_BLK_SEARCH}) {
    WORD blk = PARTDB_BLKTOP;
    CString name;
    CTime time;
    for (int k = 0; k < 256 && list.GetNextBlk(type, blk, name, time); ++k) {
      int n = list.EnumDataStat(type, blk);
      for (int i = 0; i < n; ++i)
        if (list.EnumData(type, blk, i) == PARTDB_NOREC) __builtin_trap();  // counted but not there
      list.EnumDataEnd(type, blk);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  svy::ClearShownLog();
  const bool parts = data[0] & 1;
  const std::string path = Folder() + (parts ? "/SvyPartDB.dat" : "/SvyZadb.dat");
  if (!Fresh(parts, path)) __builtin_trap();
  Reader r(data + 1, size - 1);
  if (parts) PutRows(path, kPartTables, sizeof kPartTables / sizeof *kPartTables, r);
  else PutRows(path, kZaTables, sizeof kZaTables / sizeof *kZaTables, r);
  // the store's own opening, as a binder opens it; a refusal must say why
  if (parts) {
    void* h = PartDB_Open(path.c_str(), FALSE, 1, PartDB_IsAbortFile(path.c_str()) == 0, nullptr, 0);
    if (!h && !*PartDB_GetLastError()) __builtin_trap();
    if (h) {
      ReadParts(h);
      PartDB_Close(h);
    }
  } else {
    void* h = SvyZaDB_GetMng(1000, 0, 0, 0, FALSE, 1, SvyZaDB_IsAbortFile("", path.c_str()) == 0, "", path.c_str(),
                             nullptr, nullptr, 0);
    if (!h && !*SvyZaDB_GetLastError()) __builtin_trap();
    if (h) {
      ReadPoints(h);
      SvyZaDB_ReleaseMng(h);
    }
  }
  return 0;
}
