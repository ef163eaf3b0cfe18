// A product folder and a binder in a fresh temporary folder, with the path settings pointed
// at them, for the document cabinet's tests.
#pragma once
#include <stdlib.h>

#include <filesystem>

#include "platform/win32/Win32TestUtil.h"
#include "suite/TrelkIni.h"

namespace svytest {

struct CabinetFolders {
  CabinetFolders() {
    setenv("SVY_PRODUCT_ROOT", tmp.Os("product").c_str(), 1);
    std::filesystem::create_directories(tmp.Os("binder"));
    TrelkIni::SetBinderPath(tmp.Mod("binder").c_str());
  }
  ~CabinetFolders() {
    TrelkIni::SetBinderPath(nullptr);
    unsetenv("SVY_PRODUCT_ROOT");
  }
  CabinetFolders(const CabinetFolders&) = delete;
  CabinetFolders& operator=(const CabinetFolders&) = delete;
  TempFolder tmp;
};

}  // namespace svytest
