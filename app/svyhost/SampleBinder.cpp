/*
 * Fills the coordinate-point database of a binder from the survey CSV and reports what it holds.
 * Each CSV line is checked and turned into a record in memory first, so a file that fails to read
 * stores nothing. The records are then appended through the database handle, written out and
 * counted. Once the database is open, errors only clear a flag, so the handle is released on every
 * path.
 */
#include "svyhost/SampleBinder.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "suite/TrelkIni.h"
#include "svyhost/SampleCsv.h"
#include "win32/OsPath.h"
#include "win32/UserFolders.h"
#include "zadb/CSvyZaDB.h"
#include "zadb/SvyZaDbMng.h"

namespace svyhost {

namespace {

// The survey of the sample binder: a closed traverse, the boundary points of three
// rows of lots, their reference marks, details and computed points (CP932, CRLF):
//   点No,点名,X座標,Y座標,標高,計算点,点種別,杭種別,観測種別
std::string SampleCsvPath() { return svy::GetProductDataPath("app/sample/SamplePoints.csv"); }

bool ReadNumber(const std::string& s, double& v) {
  if (s.empty()) return false;
  char* end = nullptr;
  errno = 0;
  // errno has to be cleared first, as strtod sets it on a range error but does not reset it on
  // success. "1e999" fails by errno and "12.5m" by the characters left over.
  v = std::strtod(s.c_str(), &end);
  return errno == 0 && end && *end == '\0';
}

bool ReadUnsigned(const std::string& s, unsigned long max, unsigned long& v) {
  // Digits only, because strtoul itself would accept a sign and turn "-1" into a huge value.
  if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos || s.size() > 10) return false;
  v = std::strtoul(s.c_str(), nullptr, 10);
  return v <= max;
}

struct SamplePoint {
  SvyZaRec rec;
  int calc = 0;
};

bool ReadSample(const std::string& path, std::vector<SamplePoint>& out, std::string& why) {
  return ReadSampleCsv(
      path, "a point",
      [&](const std::vector<std::string>& f) {
        unsigned long no, calc, ten, gen, obs;
        double x, y, z = SVYZA_NOVAL;
        // The field count is tested first, so the indexes after it exist. Only the height may be
        // blank, and it then stays SVYZA_NOVAL.
        bool ok = f.size() == 9 && ReadUnsigned(f[0], SVYZA_MAXNO, no) && !f[1].empty() && ReadNumber(f[2], x) &&
                  ReadNumber(f[3], y) && (f[4].empty() || ReadNumber(f[4], z)) && ReadUnsigned(f[5], 1, calc) &&
                  ReadUnsigned(f[6], 65535, ten) && ReadUnsigned(f[7], 65535, gen) && ReadUnsigned(f[8], 65535, obs);
        if (!ok) return false;
        SamplePoint p;
        p.rec.No((DWORD)no);
        p.rec.Name(f[1].c_str());
        p.rec.XY(x, y);
        p.rec.Z(z);
        p.rec.TenKind((WORD)ten);
        p.rec.GenKind((WORD)gen);
        p.rec.ObsKind((WORD)obs);
        p.calc = (int)calc;
        out.push_back(p);
        return true;
      },
      why);
}

}  // namespace

long FillSampleZaDB(const CString& binderPath) {
  // the binder's system folder of the part documents, as the binder data opens it
  CString dbPath = binderPath + "\\Sys00003\\SvyZadb.dat";
  TrelkIni::CreateDir(binderPath + "\\Sys00003");
  CString temp = TrelkIni().GetSystemTempPath(TRELKSYS_PART);
  // Asked before the database is opened, since the answer decides the seventh argument of the open
  // call.
  int clean = SvyZaDB_IsAbortFile(temp, dbPath);
  void* h = SvyZaDB_GetMng(1000000, 0, 0, 0, TRUE, 1, clean ? FALSE : TRUE, temp, dbPath, nullptr, nullptr, 0);
  if (!h) {
    std::fprintf(stderr, "svyhost: %s\n", CString(SvyZaDB_GetLastError()).Utf8().c_str());
    return -1;
  }
  CSvyZaDB db(h);
  long stored = 0;
  bool ok = true;
  // A database that already has points is left as it is, so a second run adds no duplicates and
  // reports 0 stored now.
  if (db.GetCnt() == 0) {
    std::vector<SamplePoint> points;
    std::string why;
    if (!ReadSample(SampleCsvPath(), points, why)) {
      std::fprintf(stderr, "svyhost: %s\n", why.c_str());
      ok = false;
    } else {
      // The switch is off while the points are appended. A failed append leaves the loop by break,
      // not by return, so the old setting is put back below.
      int old = SvyZaDB::FlushSw(0);
      for (const SamplePoint& p : points) {
        if (db.Append(p.rec, p.calc) == SVYZA_NOADDR) {
          std::fprintf(stderr, "svyhost: point %lu (%s) not stored\n", (unsigned long)p.rec.No(),
                       p.rec.Name().Utf8().c_str());
          ok = false;
          break;
        }
        ++stored;
      }
      SvyZaDB::FlushSw(old);
      // The write stands on the left of the && so that it runs even after a failed append.
      ok = SvyZaDB_Write(h, 0) == 0 && ok;
    }
  }
  long count = (long)db.GetCnt();
  long computed = 0;
  SVYZAFFBLK blk;
  SvyZaRec r;
  // `blk` carries the position from one call to the next. With 120 points of which 45 are
  // computed, the line below reports 75 survey points.
  while (db.FindNext(blk))
    if (db.GetRec(blk.dwAddr, r) && r.IsCalcPt()) ++computed;
  std::printf("coordinate points: %ld (%ld survey, %ld computed; %ld stored now) in %s\n", count, count - computed,
              computed, stored, svy::ToOsPath(dbPath).c_str());
  SvyZaDB_ReleaseMng(h);
  return ok ? count : -1;
}

}  // namespace svyhost
