// Shared by the window and dialog tests: a module of test resources in the resource
// chain, and a clean window system around each test.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "mfc/AfxWin.h"
#include "win32/Mbcs.h"
#include "win32/Resources.h"
#include "win32/Responder.h"

namespace dlgtest {

// Registers the resources (written in UTF-8 here, stored as CP932 as the files are) as a
// module of the resource chain, for the life of the object.
class TestModule {
 public:
  explicit TestModule(const char* name, const std::string& utf8Resources) {
    hInst_ = svy::RegisterModule(name);
    svy::ResourceSet* rs = svy::ModuleResources(hInst_);
    *rs = svy::ResourceSet();
    std::string err;
    ok_ = rs->Parse(svy::Utf8ToCp932(utf8Resources), name, &err);
    EXPECT_TRUE(ok_) << err;
    AfxInitExtensionModule(ext_, hInst_);
    link_ = new CDynLinkLibrary(ext_);
  }
  ~TestModule() {
    AfxTermExtensionModule(ext_);
    link_ = nullptr;
  }
  HINSTANCE Instance() const { return hInst_; }
  bool ok() const { return ok_; }

 private:
  HINSTANCE hInst_ = nullptr;
  AFX_EXTENSION_MODULE ext_;
  CDynLinkLibrary* link_ = nullptr;
  bool ok_ = false;
};

// Pumps and frees what a test left behind.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override { svy::ClearShownLog(); }
  void TearDown() override {
    svy::SetResponder(nullptr);
    AfxPumpWaitingMessages();
    CWnd::DeleteTempMap();
  }
};

}  // namespace dlgtest
