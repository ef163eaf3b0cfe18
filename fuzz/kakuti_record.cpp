// Fuzz target of the parcel builder: a parcel record decoded from the bytes (outline kind,
// boundary points with arc sides of any radius, triangles, attributes) over a small point
// database, drawn through the builder in the mode the first byte picks. Whatever the record,
// the builder makes a whole parcel or none, and never reads outside what it was given.
//
// Layout: flags (mode = b % 3, id label 0x04, triangles 0x08, no-store 0x10, open 0x20, plot
// form 0x40, attribute texts 0x80), boundary count (mod 64), triangle count (mod 32), then per
// boundary point a point byte (below 8: a point of the database, else an address of none) and
// an arc byte (odd: an arc whose radius, 8 bytes, and direction, 2 bytes, follow), then three
// point bytes per triangle, then the registered area (8 bytes).
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "datamodel/CVSvyObjMap.h"
#include "datamodel/TrelkSvySysData.h"
#include "documents/CVSvyPartDocument.h"
#include "documents/CVTamrelSubData.h"
#include "framelib/CVApp.h"
#include "framelib/CVDocTemplate.h"
#include "framelib/CVDocView.h"
#include "framelib/CVMDIChildWnd.h"
#include "framelib/VCmdInf.h"
#include "framelib/VCmdManager.h"
#include "partdb/CSvyKkDB.h"
#include "partdb/PartDbDef.h"
#include "partdb/PartDbMng.h"
#include "partdb/SvyKkData.h"
#include "partdrawing/SvyPartZu.h"
#include "partdrawing/TSvyPartzuDB.h"
#include "suite/TrelkIni.h"
#include "win32/Mbcs.h"
#include "win32/OsPath.h"
#include "zadb/CSvyZaDB.h"

namespace {

struct Host {
  CVApp app{"svyfuzz"};
  CVSvyPartDocument* doc = nullptr;
  DWORD points[8] = {};
  DWORD part = 0;  // the parcel of the database that each record is written over
  Host() {
    std::filesystem::path root = std::filesystem::temp_directory_path() / ("svyfuzz_kk_" + std::to_string(getpid()));
    std::filesystem::create_directories(root);
    setenv("SVY_PRODUCT_ROOT", (root / "product").c_str(), 1);
    TrelkIni::CreateProductFolders({3});
    const std::string binder = svy::FromOsPath((root / "binder").string());
    TrelkIni::CreateBinderFolders(binder.c_str(), {3});
    app.AddDocTemplate(new CVDocTemplate(2, 3, RUNTIME_CLASS(CVSvyPartDocument), RUNTIME_CLASS(CVMDIChildWnd),
                                         RUNTIME_CLASS(CVDocView)));
    app.GetCmdManager(3, true)->AddPrgInf(new VCmdInf(0, SJIS("画地"), "", 101, SJIS("土地")));
    if (!app.OpenBinder(binder.c_str(), 3, new TrelkSvySysData)) abort();
    doc = dynamic_cast<CVSvyPartDocument*>(app.NewDocument(3));
    if (!doc) abort();
    auto* data = static_cast<TrelkSvySysData*>(app.GetPartSysData(3));
    CSvyZaDB za(data->GetZaDBHandle());
    CVSvyObjMap* zmap = static_cast<CVTamrelSubData*>(doc->GetSubData())->GetObjMap(0, 1);
    const double xy[8][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {5, 5}, {5, 5}, {1e12, -1e12}, {3, 7}};
    for (int i = 0; i < 8; ++i) {
      SvyZaRec r;
      r.No((DWORD)i + 1);
      r.Name("P");
      if (i != 7) r.XY(xy[i][0], xy[i][1]);  // the last has no position
      points[i] = za.Append(r);
      if (zmap) zmap->NewMap(points[i]);
    }
    part = CSvyKkDB(data->GetPartDBHandle()).Append(SvyKkData());
    if (part == PARTDB_NOREC) abort();
    PartDB::FlushSw(0);  // the record written over each run need not reach the disk
  }
};

struct Reader {
  const uint8_t* p;
  size_t n;
  bool Byte(uint8_t& b) {
    if (!n) return false;
    b = *p++, --n;
    return true;
  }
  template <class T>
  bool Value(T& v) {
    if (n < sizeof v) return false;
    std::memcpy(&v, p, sizeof v);
    p += sizeof v, n -= sizeof v;
    return true;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Host* host = new Host;
  Reader in{data, size};
  uint8_t flags = 0, nKk = 0, nT3 = 0;
  if (!in.Byte(flags) || !in.Byte(nKk) || !in.Byte(nT3)) return 0;
  auto addr = [&](uint8_t b) { return b < 8 ? host->points[b] : 0xFFFF0000u + b; };
  SvyKkData rec;
  rec.SetCode(7);
  rec.SetName("F");
  rec.Set_Cls0Opn1((flags & 0x20) ? 1 : 0);
  for (int i = 0; i < nKk % 64; ++i) {
    uint8_t pt = 0, arc = 0;
    if (!in.Byte(pt) || !in.Byte(arc)) break;
    rec.AppendKk(addr(pt));
    double r = 0;
    uint16_t dir = 0;
    if ((arc & 1) && in.Value(r) && in.Value(dir)) rec.SetKkArc(i, CSvyKkArc(r, dir));
  }
  for (int i = 0; i < nT3 % 32; ++i) {
    uint8_t a = 0, b = 0, c = 0;
    if (!in.Byte(a) || !in.Byte(b) || !in.Byte(c)) break;
    rec.AppendT3(addr(a), addr(b), addr(c));
  }
  double area = 0;
  if (in.Value(area)) {
    SVY_KKDB_ZOKUSEI z{};
    z.dKoboMen = area;
    std::strcpy(z.szFudosanNo, "1");
    rec.SetZoku(z);
  }
  ZokStrKA zok;
  const WORD mode = flags % 3;
  {
    SvyPartZu zu(host->doc, mode, 0, 500, 0, nullptr, nullptr, "");
    ZokStrKA* pZok = (flags & 0x80) ? &zok : nullptr;
    if (flags & 0x40) {
      zu.PartStart(7);
      zu.MakeKakutiPlot(&rec, flags & 0x04, flags & 0x08, 0, flags & 0x10, pZok);
    } else {
      zu.PartStart(host->part);
      if (CSvyKkDB(host->doc->GetPartDBHandle()).Set(host->part, rec))
        zu.MakeKakuti(host->part, flags & 0x04, flags & 0x08, 0, flags & 0x10, pZok);
    }
    POLY poly;
    int closed = 0;
    if (flags & 0x40) zu.MakeKakutiPlotPoly(rec, poly, closed);
    else zu.MakeKakutiPoly(rec, poly, closed);
    zu.PartEnd(0);
  }
  auto* data2 = static_cast<TrelkSvySysData*>(host->app.GetPartSysData(3));
  data2->GetPartzuDB()->EmptyPart(host->part);
  data2->GetPartzuDB()->EmptyPart(7);
  return 0;
}
