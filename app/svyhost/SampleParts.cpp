/*
 * Builds a binder's part database from a comma-separated list: ReadSample turns the lines into
 * SamplePart values, the Make functions turn those into database records, and FillSampleParts
 * opens the database, adds the programs and appends the records. References are resolved in two
 * stages. Point names become addresses while the file is read, so the point database must be
 * filled by then; parcel numbers become record numbers while the parts are stored, so a parcel
 * must stand before the road that names it.
 */
#include "svyhost/SampleParts.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "partdb/CPartDB.h"
#include "partdb/CSvyKkDB.h"
#include "partdb/PartDbMng.h"
#include "suite/TrelkIni.h"
#include "win32/Mbcs.h"
#include "win32/OsPath.h"
#include "win32/UserFolders.h"
#include "zadb/CSvyZaDB.h"
#include "zadb/SvyZaDbMng.h"

namespace svyhost {

namespace {

// The parts of the sample binder (CP932, CRLF), one a line:
//   プログラム,No,名称,点名,参照画地No,土地種別
// the point names separated by blanks (a parcel's boundary in order, a traverse's
// stations, a road's centre-line points), the parcel numbers a road runs along, and a
// parcel's land-kind code.
std::string SampleCsvPath() { return svy::GetProductDataPath("app/sample/SampleParts.csv"); }

struct SamplePart {
  WORD prg = 0;
  DWORD no = 0;
  std::string name;
  std::vector<DWORD> points;   // addresses
  std::vector<DWORD> parcels;  // parcel numbers
  // -1 means the field was empty, and MakeParcel then writes no land kind; 0 is a real code and is
  // written.
  long landKind = -1;
};

// Keeps empty pieces, so "a,,b" gives three and an empty string gives one. The check for exactly
// six fields relies on this; the callers that split at blanks skip the empty pieces, so doubled
// blanks do no harm.
std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : s) {
    if (c == sep) {
      out.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  out.push_back(cur);
  return out;
}

// The limit of ten digits still lets 9999999999 through to strtoul. Where unsigned long has 32
// bits that saturates at 0xFFFFFFFF, which is above the largest limit used here, 0xFFFFFFFE, so it
// is refused either way.
bool ReadUnsigned(const std::string& s, unsigned long max, unsigned long& v) {
  if (s.empty() || s.size() > 10 || s.find_first_not_of("0123456789") != std::string::npos) return false;
  v = std::strtoul(s.c_str(), nullptr, 10);
  return v <= max;
}

// Every line is checked, and every point found, before anything is stored.
bool ReadSample(const std::string& path, CSvyZaDB& za, std::vector<SamplePart>& out, std::string& why) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    why = "cannot read " + path;
    return false;
  }
  std::string line;
  int lineNo = 0;
  // The parcels accepted so far. A road may only name one of these, which is what lets MakeRoad
  // look up their records with at().
  std::map<DWORD, bool> parcelNos;
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (lineNo == 1 || line.empty()) continue;  // the header
    std::vector<std::string> f = Split(line, ',');
    std::string where = path + ": line " + std::to_string(lineNo);
    unsigned long prg = 0, no = 0, kind = 0;
    // The field count is tested first because the tests after it index f[0] to f[5]. A part number
    // of 0 is refused, while an empty land kind is accepted.
    if (f.size() != 6 || !ReadUnsigned(f[0], 0xFFFF, prg) || !ReadUnsigned(f[1], 0xFFFFFFFE, no) || no == 0 ||
        f[2].empty() || f[2].size() > PARTDB_MAXNAME || !PartDB_IsText(f[2].data(), f[2].size()) ||
        (!f[5].empty() && !ReadUnsigned(f[5], 0xFFFF, kind))) {
      why = where + " is not a part";
      return false;
    }
    if (prg != kSamplePrgKakuti && prg != kSamplePrgTraverse && prg != kSamplePrgRoad) {
      why = where + ": no sample program " + std::to_string(prg);
      return false;
    }
    SamplePart p;
    p.prg = (WORD)prg;
    p.no = (DWORD)no;
    p.name = f[2];
    p.landKind = f[5].empty() ? -1 : (long)kind;
    for (const std::string& name : Split(f[3], ' ')) {
      if (name.empty()) continue;
      DWORD addr = za.SearchName(name.c_str());
      if (addr == SVYZA_NOADDR) {
        why = where + ": no point " + svy::Cp932ToUtf8(name);
        return false;
      }
      p.points.push_back(addr);
    }
    for (const std::string& n : Split(f[4], ' ')) {
      if (n.empty()) continue;
      unsigned long v = 0;
      if (!ReadUnsigned(n, 0xFFFFFFFE, v) || !parcelNos.count((DWORD)v)) {
        why = where + ": no parcel " + n + " before it";
        return false;
      }
      p.parcels.push_back((DWORD)v);
    }
    // A boundary needs three points to enclose an area, a line needs two.
    size_t least = p.prg == kSamplePrgKakuti ? 3 : 2;
    if (p.points.size() < least) {
      why = where + ": too few points";
      return false;
    }
    if (p.prg == kSamplePrgKakuti) parcelNos[p.no] = true;
    out.push_back(std::move(p));
  }
  return true;
}

// A parcel: its boundary, and triangles fanned from its first point for the area.
SvyKkData MakeParcel(const SamplePart& p) {
  SvyKkData k;
  k.SetName(p.name.c_str());
  k.SetCode(p.no);
  for (DWORD a : p.points) k.AppendKk(a);
  // Five points give the triangles (0,1,2), (0,2,3) and (0,3,4), so n points give n - 2.
  for (size_t i = 1; i + 1 < p.points.size(); ++i) k.AppendT3(p.points[0], p.points[i], p.points[i + 1]);
  if (p.landKind >= 0) k.Put_TK({(WORD)p.landKind});
  return k;
}

// A traverse: the points it runs through, each a station the traverse only uses.
PartData MakeTraverse(const SamplePart& p) {
  PartData d(kSamplePrgTraverse);
  d.SetName(p.name.c_str());
  d.SetCode(p.no);
  // SamplePrg::Points looks for this same field code in a traverse, so the two must change
  // together.
  const PARTFIELDDEF st[] = {{PARTFC_ZA1(1), PARTFK_DWORD, 4}};
  int r = d.AddRecType(PARTRT_REP, st, 1);
  for (DWORD a : p.points) d.SetRepFieldData(r, d.AppendRep(r), PARTFC_ZA1(1), a);
  return d;
}

// A road centre line: its points, computed by the road, and the parcels along it.
PartData MakeRoad(const SamplePart& p, const std::map<DWORD, DWORD>& parcelRecs) {
  PartData d(kSamplePrgRoad);
  d.SetName(p.name.c_str());
  d.SetCode(p.no);
  // The road's counterpart of the traverse field: SamplePrg::Points reads a road's line from
  // PARTFC_ZA2(1).
  const PARTFIELDDEF cl[] = {{PARTFC_ZA2(1), PARTFK_DWORD, 4}};
  int r = d.AddRecType(PARTRT_REP, cl, 1);
  for (DWORD a : p.points) d.SetRepFieldData(r, d.AppendRep(r), PARTFC_ZA2(1), a);
  // This field holds the record numbers of the parcels, not their numbers in the file; parcelRecs
  // translates from one to the other.
  const PARTFIELDDEF kk[] = {{PARTFC_PART(kSamplePrgKakuti, 1), PARTFK_DWORD, 4}};
  int s = d.AddRecType(PARTRT_REP, kk, 1);
  for (DWORD no : p.parcels) d.SetRepFieldData(s, d.AppendRep(s), PARTFC_PART(kSamplePrgKakuti, 1), parcelRecs.at(no));
  return d;
}

bool AddPrograms(void* h) {
  struct P {
    WORD prg;
    const char* group;
    const char* name;
  };
  const P prgs[] = {{kSamplePrgKakuti, SJIS("画地"), SJIS("画地")},
                    {kSamplePrgTraverse, SJIS("基準点"), SJIS("多角")},
                    {kSamplePrgRoad, SJIS("道路"), SJIS("道路中心線")}};
  for (const P& p : prgs) {
    // A program that is already in the database is left alone, so the call can be repeated on an
    // existing file.
    if (CPartDB(h, p.prg).IsOpen()) continue;
    if (PartDB_AddDB(h, p.prg, p.group, p.name, 0) != 0) return false;
  }
  return true;
}

}  // namespace

long FillSampleParts(const CString& binderPath) {
  CString folder = binderPath + "\\Sys00003";
  TrelkIni::CreateDir(folder);
  CString dbPath = folder + "\\" PARTDB_FILENAME;
  int clean = PartDB_IsAbortFile(dbPath);
  void* h = PartDB_Open(dbPath, TRUE, 1, clean ? FALSE : TRUE, nullptr, 0);
  if (!h) {
    std::fprintf(stderr, "svyhost: %s\n", CString(PartDB_GetLastError()).Utf8().c_str());
    return -1;
  }
  bool ok = AddPrograms(h);
  long stored = 0;
  auto count = [&](WORD prg) { return (long)CPartDB(h, prg).GetActiveRecNum(); };
  // A single part of any of the three programs is enough to leave the database as it is.
  if (ok && count(kSamplePrgKakuti) + count(kSamplePrgTraverse) + count(kSamplePrgRoad) == 0) {
    CString zaPath = folder + "\\SvyZadb.dat";
    void* z = SvyZaDB_GetMng(1000000, 0, 0, 0, FALSE, 0, FALSE, "", zaPath, nullptr, nullptr, 0);
    std::vector<SamplePart> parts;
    std::string why;
    if (!z) {
      why = CString(SvyZaDB_GetLastError()).Utf8();
      ok = false;
    } else {
      // The parts keep point addresses only, so the point database can be released before they are
      // stored.
      CSvyZaDB za(z);
      ok = ReadSample(SampleCsvPath(), za, parts, why);
      SvyZaDB_ReleaseMng(z);
    }
    if (!ok) std::fprintf(stderr, "svyhost: %s\n", why.c_str());
    // The old switch value is put back after the loop on failure too, since the breaks leave only
    // the loop.
    int old = PartDB::FlushSw(0);
    std::map<DWORD, DWORD> parcelRecs;
    for (const SamplePart& p : parts) {
      // After a bad line, parts still holds the good lines before it; this test keeps them from
      // being stored.
      if (!ok) break;
      DWORD rec = PARTDB_NOREC;
      if (p.prg == kSamplePrgKakuti) {
        rec = CSvyKkDB(h).Append(MakeParcel(p));
        // Kept for the roads further down the list.
        parcelRecs[p.no] = rec;
      } else if (p.prg == kSamplePrgTraverse) {
        rec = CPartDB(h, p.prg).Append(MakeTraverse(p));
      } else {
        rec = CPartDB(h, p.prg).Append(MakeRoad(p, parcelRecs));
      }
      if (rec == PARTDB_NOREC) {
        std::fprintf(stderr, "svyhost: part %s not stored\n", svy::Cp932ToUtf8(p.name).c_str());
        ok = false;
        break;
      }
      ++stored;
    }
    PartDB::FlushSw(old);
    // PartDB_Write stands first so that it runs even when ok is already false; an earlier failure
    // still decides the result.
    ok = PartDB_Write(h, 0) == 0 && ok;
  }
  // Counted afresh from the database, so the printed line also holds when nothing was stored in
  // this run.
  long kk = count(kSamplePrgKakuti), trv = count(kSamplePrgTraverse), road = count(kSamplePrgRoad);
  std::printf("parts: %ld (%ld parcels, %ld traverse, %ld road; %ld stored now) in %s\n", kk + trv + road, kk, trv,
              road, stored, svy::ToOsPath(dbPath).c_str());
  PartDB_Close(h);
  return ok ? kk + trv + road : -1;
}

}  // namespace svyhost
