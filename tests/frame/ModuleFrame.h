// A main frame of the given class made after the module was started as the host starts it
// (loaded, attached), over an application of the test's own in the test's own folders; the
// frame destroyed and the module detached again afterwards.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "framelib/CVApp.h"
#include "platform/framelib/FrameTestUtil.h"
#include "tests/frame/ModuleStart.h"

namespace svytest {

template <class Frame>
class ModuleFrame : public FrameFolders {
 protected:
  void SetUp() override {
    FrameFolders::SetUp();
    module = std::make_unique<ModuleStart>();
    ASSERT_TRUE(module->Attached());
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
    module.reset();
    FrameFolders::TearDown();
  }
  std::unique_ptr<ModuleStart> module;
  std::unique_ptr<CVApp> app;
  Frame* frame = nullptr;
};

}  // namespace svytest
