// A product folder and a binder in a fresh temporary folder, with the path settings
// pointed at them, for the frame library's tests.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "platform/win32/Win32TestUtil.h"
#include "suite/TrelkIni.h"
#include "win32/WinUser.h"

namespace svytest {

class FrameFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SVY_PRODUCT_ROOT", tmp.Os("product").c_str(), 1);
    // the application's profile too: frames write their settings into it when they go
    setenv("SVY_SETTINGS_DIR", tmp.Os("settings").c_str(), 1);
    TrelkIni::CreateProductFolders({3, 4});
    binder = tmp.Mod("binder");
    TrelkIni::CreateBinderFolders(binder.c_str(), {3, 4});
    TrelkIni::SetBinderPath(binder.c_str());
  }
  void TearDown() override {
    TrelkIni::SetBinderPath(nullptr);
    unsetenv("SVY_PRODUCT_ROOT");
    unsetenv("SVY_SETTINGS_DIR");
    // A test that destroys the application's main window leaves the quit it posts for the
    // thread's message loop, as the host's loop would take it at its end; taken here, the
    // next test's modal loops do not end at once.
    MSG m;
    while (::PeekMessage(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
  }
  TempFolder tmp;
  std::string binder;  // module path of the binder folder
};

}  // namespace svytest
