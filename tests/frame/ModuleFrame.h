// A main frame of the given class made after the module was started as the host starts it
// (loaded, attached), over an application of the test's own in the test's own folders; the
// frame destroyed and the module detached again afterwards.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "documents/SvyModule.h"
#include "framelib/CVApp.h"
#include "platform/framelib/FrameTestUtil.h"
#include "win32/Module.h"

namespace svytest {

template <class Frame>
class ModuleFrame : public FrameFolders {
 protected:
  void SetUp() override {
    FrameFolders::SetUp();
    h = LoadLibrary(SVY_MODULE_FILENAME);
    ASSERT_EQ(DllMain((HINSTANCE)h, DLL_PROCESS_ATTACH, nullptr), 1);
    app = std::make_unique<CVApp>("svytest");
    frame = new Frame;
    ASSERT_TRUE(frame->LoadFrame(128));
    app->m_pMainWnd = frame;
  }
  void TearDown() override {
    // the frame deletes itself with its window
    if (frame) frame->DestroyWindow();
    frame = nullptr;
    if (app) app->m_pMainWnd = nullptr;
    app.reset();
    DllMain((HINSTANCE)h, DLL_PROCESS_DETACH, nullptr);
    FreeLibrary(h);
    FrameFolders::TearDown();
  }
  HMODULE h = nullptr;
  std::unique_ptr<CVApp> app;
  Frame* frame = nullptr;
};

}  // namespace svytest
