/*
 * Opens the binder through the application object with a new survey data object attached, reads
 * that object and its database back from the application, and prints their settings. It then asks
 * for the number and name the next point of two kinds and the next part of the listed programs
 * would get, and closes the binder. Both ways out set the current binder path again, so the caller
 * goes on with the same binder.
 */
#include "svyhost/SampleSysData.h"

#include <cstdio>
#include <memory>

#include "datamodel/SvyNoNameMgr.h"
#include "datamodel/TrelkSvySysDB.h"
#include "datamodel/TrelkSvySysData.h"
#include "framelib/CVApp.h"
#include "suite/TrelkIni.h"

namespace svyhost {

namespace {

const char* Source(int source) {
  switch (source) {
    case TrelkSvySysDB::NONAME_BINDER: return "the binder's SvyNoName.inf";
    case TrelkSvySysDB::NONAME_SYSTEM: return "the system's SvyNoName.inf";
    default: return "the defaults (no numbering file could be read)";
  }
}

std::string U8(const CString& s) { return s.Utf8(); }

}  // namespace

int ShowSampleSysData(const CString& binderPath) {
  // the host's application object, made here when the host has none yet
  std::unique_ptr<CVApp> own;
  CVApp* app = TlkGetApp();
  if (!app) {
    own = std::make_unique<CVApp>("svyhost");
    app = own.get();
  }
  if (!app->OpenBinder(binderPath, TRELKSYS_PART, new TrelkSvySysData)) {
    std::fprintf(stderr, "svyhost: the binder's survey data did not open (its coordinate database)\n");
    TrelkIni::SetBinderPath(binderPath);
    return -1;
  }
  // The casts are unchecked: they rely on the data under TRELKSYS_PART being the object handed to
  // OpenBinder above.
  auto* data = static_cast<TrelkSvySysData*>(app->GetPartSysData(TRELKSYS_PART));
  auto* db = static_cast<TrelkSvySysDB*>(data->GetSysDB());
  std::printf("binder survey data:\n");
  std::printf("  common id mode %u, new point on pick %d, coordinate system %u, show all %d, part zoom %d\n",
              (unsigned)data->GetCommonIdMode(), data->IsAllowedNewZaOnPick(), (unsigned)db->GetCurZKEI(),
              data->GetAllSw(), data->GetZoomSw());
  std::printf("  numbering rules from %s\n", Source(db->GetNoNameSource()));
  for (int kind = 0; kind < 2; ++kind) {
    // The number goes back into the name call below, so the printed name belongs to the printed
    // number.
    ULONG no = data->ZaGenerateNextNo(kind);
    std::printf("  next %s: No %u, name \"%s\" (id mode %u)\n", U8(SvyNoNameMgr::GetZhyString(kind)).c_str(),
                (unsigned)no, U8(data->ZaGenerateNextName(kind, no)).c_str(), (unsigned)data->ZaGetIdMode(kind));
  }
  for (int i = 0; i < data->GetDBCnt(); ++i) {
    CString group, name;
    WORD prg = 0;
    // An index without a readable entry is skipped; prg then selects the part's numbering.
    if (!data->EnumDBNoName(i, group, prg, name)) continue;
    ULONG no = data->PartGenerateNextNo(prg);
    std::printf("  next part of %u %s (%s): No %u, name \"%s\"\n", (unsigned)prg, U8(name).c_str(), U8(group).c_str(),
                (unsigned)no, U8(data->PartGenerateNextName(prg, no)).c_str());
  }
  app->CloseBinder();
  // closing forgets the current binder; the demo goes on with it
  TrelkIni::SetBinderPath(binderPath);
  return 0;
}

}  // namespace svyhost
