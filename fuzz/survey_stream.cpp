// Fuzz target of a survey document's stream: the first byte picks the form (0 the CAD
// document's, 1 the part document's, 2 the export stream's area block and identifier); the
// rest is the stream. Whatever the bytes, reading gives 1 or 0 and leaves a document that
// writes again.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "datamodel/TrelkSvySysData.h"
#include "documents/CVSvyCadDocument.h"
#include "documents/CVSvyPartDocument.h"
#include "documents/CVTamrelSubData.h"
#include "framelib/CVApp.h"
#include "framelib/CVDocTemplate.h"
#include "framelib/CVDocView.h"
#include "framelib/CVMDIChildWnd.h"
#include "ole/Storage.h"
#include "suite/TrelkIni.h"
#include "win32/OsPath.h"
#include "win32/Responder.h"

namespace {

// Holds the application, an open binder and one document of each kind, which the sub data under
// test belongs to.
struct Host {
  CVApp app{"svyfuzz"};
  CVDocument* cad = nullptr;
  CVDocument* part = nullptr;
  Host() {
    std::filesystem::path root = std::filesystem::temp_directory_path() / ("svyfuzz_sub_" + std::to_string(getpid()));
    std::filesystem::create_directories(root);
    // Set before the first TrelkIni call, so that the product folders are made under this root;
    // the process id in its name keeps parallel runs apart.
    setenv("SVY_PRODUCT_ROOT", (root / "product").c_str(), 1);
    TrelkIni::CreateProductFolders({3, 4});
    const std::string binder = svy::FromOsPath((root / "binder").string());
    TrelkIni::CreateBinderFolders(binder.c_str(), {3, 4});
    // The templates must be added before NewDocument is called. Its argument matches the second
    // number here: 4 makes the CAD document, 3 the part document.
    app.AddDocTemplate(new CVDocTemplate(1, 4, RUNTIME_CLASS(CVSvyCadDocument), RUNTIME_CLASS(CVMDIChildWnd),
                                         RUNTIME_CLASS(CVDocView)));
    app.AddDocTemplate(new CVDocTemplate(2, 3, RUNTIME_CLASS(CVSvyPartDocument), RUNTIME_CLASS(CVMDIChildWnd),
                                         RUNTIME_CLASS(CVDocView)));
    if (!app.OpenBinder(binder.c_str(), 3, new TrelkSvySysData)) abort();
    part = app.NewDocument(3);
    cad = app.NewDocument(4);
    // Every input goes through one of these pointers, so a missing document stops the run during
    // setup.
    if (!part || !cad) abort();
  }
};

// The cast is unchecked and relies on both documents of Host carrying a CVTamrelSubData.
CVTamrelSubData* Sub(CVDocument* d) { return static_cast<CVTamrelSubData*>(d->GetSubData()); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Made on the first call and never deleted, so the same two documents serve all inputs and no
  // Host destructor runs at exit.
  static Host* host = new Host;
  if (size < 1) return 0;
  IStorage* stg = nullptr;
  if (svy::StgCreateInMemory(&stg) != S_OK) abort();
  IStream* stm = nullptr;
  if (stg->CreateStream(svy::OleName("SysSvySubBlk"), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0,
                        &stm) != S_OK)
    abort();
  ULONG done = 0;
  if (size > 1) stm->Write(data + 1, (ULONG)(size - 1), &done);
  LARGE_INTEGER zero{};
  // Writing left the position at the end; form 2 reads through this same pointer and needs it at
  // the start.
  stm->Seek(zero, STREAM_SEEK_SET, nullptr);
  // The remainder picks the form: a first byte of 7 gives 1, the part document; 8 gives 2, which
  // reads its area block into the CAD document.
  CVDocument* doc = data[0] % 3 == 1 ? host->part : host->cad;
  int r = 0;
  if (data[0] % 3 == 2) {
    r = Sub(doc)->_ReadAreaData(stm);
    char id[SVY_GUID_SIZE] = {};
    // The identifier follows the area block in the stream, so it is read only when the block was
    // read and the position stands behind it.
    if (r) CVTamrelSubData::ReadSubDataText(stm, id);
    stm->Release();
  } else {
    // The stream was created with exclusive sharing, so it has to be released before
    // ReadFromStorage can open it by name from the storage.
    stm->Release();
    r = Sub(doc)->ReadFromStorage(stg);
  }
  if (r != 0 && r != 1) abort();
  stg->Release();
  // what was read writes again
  IStorage* out = nullptr;
  if (svy::StgCreateInMemory(&out) != S_OK) abort();
  // This runs after a refused read too: a failure must still leave a document that can be written.
  Sub(doc)->WriteToStorage(out);
  out->Release();
  svy::ClearShownLog();
  return 0;
}
