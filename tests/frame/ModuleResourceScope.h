// The module's own resource files (templates, pictures, strings) in the resource chain for
// the life of the object, as the module has them once the host has loaded it.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "mfc/CDynLinkLibrary.h"
#include "win32/Resources.h"

namespace svytest {

class ModuleResourceScope {
 public:
  explicit ModuleResourceScope(const char* name = "tamrel-frame-panes-test.dll") {
    std::string err;
    hInst_ = svy::LoadResourceModule(name, svy::DefaultResourceFolder(), &err);
    EXPECT_TRUE(hInst_) << err;
    if (hInst_) {
      AfxInitExtensionModule(ext_, hInst_);
      new CDynLinkLibrary(ext_);
    }
  }
  ~ModuleResourceScope() {
    if (hInst_) AfxTermExtensionModule(ext_);
  }
  ModuleResourceScope(const ModuleResourceScope&) = delete;
  ModuleResourceScope& operator=(const ModuleResourceScope&) = delete;
  HINSTANCE Instance() const { return hInst_; }

 private:
  HINSTANCE hInst_ = nullptr;
  AFX_EXTENSION_MODULE ext_;
};

}  // namespace svytest
