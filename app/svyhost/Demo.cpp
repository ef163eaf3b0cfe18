/*
 * Builds a product folder and a sample binder under one root, fills the binder, draws from it and
 * then runs the host demo. The order matters: LayOutSampleBinder sets the current binder, and
 * later steps ask TrelkIni for it instead of being handed a path. The first step that fails ends
 * the run with 1, and what was already written stays on disk.
 */
#include "svyhost/Demo.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "suite/TrelkIni.h"
#include "svyhost/Host.h"
#include "svyhost/HostDemo.h"
#include "svyhost/SampleCad.h"
#include "svyhost/SampleDocs.h"
#include "svyhost/SampleBinder.h"
#include "svyhost/SampleParts.h"
#include "svyhost/SamplePartzu.h"
#include "svyhost/SampleSysData.h"
#include "win32/OsPath.h"

namespace svyhost {

namespace {

void Report(const char* what, const std::vector<CString>& made) {
  // One folder prints as "1 folder made", none as "0 folders made".
  std::printf("%s: %zu folder%s made\n", what, made.size(), made.size() == 1 ? "" : "s");
  for (const CString& f : made) std::printf("  %s\n", svy::ToOsPath(f).c_str());
}

// Step 1: the product folder, laid out by the path-settings library.
bool LayOutProduct(const std::filesystem::path& root) {
  std::filesystem::path product = root / "product";
  // Set before the first TrelkIni call of the run; the final 1 replaces a value already in the
  // environment.
  setenv("SVY_PRODUCT_ROOT", product.c_str(), 1);
  std::vector<CString> made = TrelkIni::CreateProductFolders({TRELKSYS_PART, TRELKSYS_CAD});
  CString productRoot = TrelkIni::GetProductRootPath();
  // The list of made folders is only reported. This call alone decides whether the step failed.
  if (!TrelkIni::CreateDir(productRoot)) {
    std::fprintf(stderr, "svyhost: cannot create the product folder %s\n", product.c_str());
    return false;
  }
  std::printf("product folder: %s\n", svy::ToOsPath(productRoot).c_str());
  Report("product", made);
  return true;
}

// Step 2: the sample binder, opened as the current binder.
bool LayOutSampleBinder(const std::filesystem::path& root) {
  CString binder(svy::FromOsPath((root / "binders" / "sample").string()));
  std::vector<CString> made = TrelkIni::CreateBinderFolders(binder, {TRELKSYS_PART, TRELKSYS_CAD});
  TrelkIni::SetBinderPath(binder);
  if (!TrelkIni::CreateDir(binder)) {
    std::fprintf(stderr, "svyhost: cannot create the sample binder %s\n", svy::ToOsPath(binder).c_str());
    return false;
  }
  std::printf("sample binder:  %s\n", svy::ToOsPath(TrelkIni().GetBinderPath()).c_str());
  Report("binder", made);
  return true;
}

}  // namespace

int RunDemo(const std::string& folder) {
  std::error_code ec;
  // Resolved once, so a relative folder no longer depends on the current directory; with ec a
  // failure is reported here and not thrown.
  std::filesystem::path root = std::filesystem::absolute(folder, ec);
  if (ec) {
    std::fprintf(stderr, "svyhost: bad folder %s: %s\n", folder.c_str(), ec.message().c_str());
    return 1;
  }
  if (!LayOutProduct(root)) return 1;
  if (!LayOutSampleBinder(root)) return 1;
  // The sample steps signal failure with a negative number, so 0 passes; RunHostDemo differs and
  // fails on anything but 0.
  if (FillSampleZaDB(TrelkIni().GetBinderPath()) < 0) return 1;
  if (FillSampleParts(TrelkIni().GetBinderPath()) < 0) return 1;
  if (FillSampleDocuments(kHostCabinetNo) < 0) return 1;
  if (DrawSamplePartzu(TrelkIni().GetBinderPath(), (root / "sample-partzu.png").string()) < 0) return 1;
  if (DrawSampleCad(TrelkIni().GetBinderPath(), (root / "sample-cad.png").string()) < 0) return 1;
  if (ShowSampleSysData(TrelkIni().GetBinderPath()) < 0) return 1;
  if (RunHostDemo(root) != 0) return 1;
  return 0;
}

}  // namespace svyhost
