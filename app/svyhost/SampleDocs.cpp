/*
 * Reads and checks the whole document list, groups it by cabinet, then opens the cabinets one
 * after another and registers a cabinet's list only where it reports no documents. The count
 * returned is taken from the cabinets, not from the list, so a second run gives the number already
 * there.
 */
#include "svyhost/SampleDocs.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "suite/PelorinDocExDLL.h"
#include "svyhost/SampleCsv.h"
#include "win32/Mbcs.h"
#include "win32/OsPath.h"
#include "win32/UserFolders.h"

namespace svyhost {

namespace {

struct SampleDoc {
  int cabinet;
  std::string file;   // a base name in app/sample/documents/
  std::string title;  // CP932
};

bool ReadSample(const std::string& path, int current, std::vector<SampleDoc>& out, std::string& why) {
  return ReadSampleCsv(
      path, "a document",
      [&](const std::vector<std::string>& f) {
        // Digits only and at most five of them keep std::stoul from throwing and the number within
        // int. The file must be a plain base name, because it is appended to the documents folder
        // below.
        const bool ok = f.size() == 3 && !f[0].empty() && f[0].find_first_not_of("0123456789") == std::string::npos &&
                        f[0].size() <= 5 && !f[1].empty() && f[1].find_first_of("/\\:") == std::string::npos &&
                        f[1] != "." && f[1] != ".." && !f[2].empty();
        // With current cabinet 3, a line "0,a.txt,T" goes to cabinet 3; without a positive current
        // cabinet such a line is refused.
        const unsigned long cab = ok ? std::stoul(f[0]) : 0;
        if (!ok || (cab == 0 && current <= 0)) return false;
        out.push_back({cab == 0 ? current : (int)cab, f[1], f[2]});
        return true;
      },
      why);
}

}  // namespace

long FillSampleDocuments(int nCurCabinetNo) {
  std::vector<SampleDoc> docs;
  std::string why;
  if (!ReadSample(svy::GetProductDataPath("app/sample/SampleDocs.csv"), nCurCabinetNo, docs, why)) {
    std::fprintf(stderr, "svyhost: %s\n", why.c_str());
    return -1;
  }
  // The pointers stay valid because docs does not grow after this point.
  std::map<int, std::vector<const SampleDoc*>> byCabinet;
  for (const SampleDoc& d : docs) byCabinet[d.cabinet].push_back(&d);
  long total = 0;
  for (const auto& [cab, list] : byCabinet) {
    PelorinDocExDLL dll(cab);
    PelorinDocTable* table = dll;
    if (dll.IsError() || !table) {
      std::fprintf(stderr, "svyhost: the cabinet %d cannot be opened\n", cab);
      return -1;
    }
    std::vector<DWORD> nos;
    table->GetDocNoList(COleVariant((LONG)cab), nos, 0);
    long stored = 0;
    if (nos.empty()) {
      for (const SampleDoc* d : list) {
        std::string src = svy::FromOsPath(svy::GetProductDataPath("app/sample/documents/" + d->file));
        if (!table->AddDoc(src.c_str(), d->title.c_str())) {
          std::fprintf(stderr, "svyhost: the sample document %s is not registered in cabinet %d\n", d->file.c_str(),
                       cab);
          return -1;
        }
        ++stored;
      }
      // Read again so that the count includes what was just added.
      nos.clear();
      table->GetDocNoList(COleVariant((LONG)cab), nos, 0);
    }
    std::printf("cabinet %d: %zu documents (%ld registered now)\n", cab, nos.size(), stored);
    total += (long)nos.size();
  }
  return total;
}

}  // namespace svyhost
