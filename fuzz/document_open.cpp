// Opens arbitrary bytes as a survey CAD document file: the compound file, the frame's
// stream, the model, the survey sub-data and the load finish (its areas and active area).
// A damaged file must give a refused open (and the user's message), never a crash, a leak
// or a half-made document.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "datamodel/TrelkSvySysData.h"
#include "documents/CVSvyCadDocument.h"
#include "framelib/CVApp.h"
#include "framelib/CVDocTemplate.h"
#include "framelib/CVDocView.h"
#include "framelib/CVMDIChildWnd.h"
#include "suite/TrelkIni.h"
#include "win32/AtomicFile.h"
#include "win32/OsPath.h"
#include "win32/Responder.h"

struct Host {
  CVApp app{"svyfuzz"};
  std::string osPath, modPath;
  Host() {
    std::filesystem::path root = std::filesystem::temp_directory_path() / ("svyfuzz_doc_" + std::to_string(getpid()));
    std::filesystem::create_directories(root);
    setenv("SVY_PRODUCT_ROOT", (root / "product").c_str(), 1);
    TrelkIni::CreateProductFolders({3, 4});
    const std::string binder = svy::FromOsPath((root / "binder").string());
    TrelkIni::CreateBinderFolders(binder.c_str(), {3, 4});
    osPath = (root / "doc.cdoc").string();
    modPath = svy::FromOsPath(osPath);
    // no main frame: the documents are made without windows
    app.AddDocTemplate(new CVDocTemplate(1, 4, RUNTIME_CLASS(CVSvyCadDocument), RUNTIME_CLASS(CVMDIChildWnd),
                                         RUNTIME_CLASS(CVDocView)));
    if (!app.OpenBinder(binder.c_str(), 3, new TrelkSvySysData)) abort();
  }
};

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Host* host = new Host;
  if (!svy::WriteWholeFile(host->osPath, std::string_view((const char*)data, size))) return 0;
  if (CVDocument* doc = host->app.DirectOpenDoc(host->modPath.c_str())) doc->OnCloseDocument();
  if (CVDocument* doc = host->app.PreOpenCadDoc(host->modPath.c_str())) doc->OnCloseDocument();
  svy::ClearShownLog();
  return 0;
}
