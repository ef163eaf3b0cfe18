// Launching a command: which number reaches the main window, whether the active document
// is switched into its element mode first, and that the number is posted, not sent.
#include <gtest/gtest.h>

#include <vector>

#include "framelib/CVApp.h"
#include "framelib/CVCadDocument.h"
#include "framelib/CVDocTemplate.h"
#include "framelib/CVDocView.h"
#include "framelib/CVFrameWnd.h"
#include "framelib/CVMDIChildWnd.h"
#include "framelib/TrelkSysData.h"
#include "launcher/LaunchCommand.h"
#include "mfc/CWinThread.h"
#include "platform/framelib/FrameTestUtil.h"

namespace {

int g_demModes = 0;

class DemModeDoc : public CVCadDocument {
  DECLARE_DYNCREATE(DemModeDoc)
 public:
  int ToDemMode() override {
    ++g_demModes;
    return CVCadDocument::ToDemMode();
  }
};
IMPLEMENT_DYNCREATE(DemModeDoc, CVCadDocument)

struct Got {
  UINT id;
  bool sent;
  bool operator==(const Got& o) const { return id == o.id && sent == o.sent; }
};

// A main frame that keeps the commands it gets instead of running them.
class CommandFrame : public CVFrameWnd {
 public:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    EXPECT_EQ(lParam, 0);
    got.push_back({(UINT)wParam, ::InSendMessage() != FALSE});
    return TRUE;
  }
  std::vector<Got> got;
};

class Launch : public svytest::FrameFolders {
 protected:
  void SetUp() override {
    FrameFolders::SetUp();
    app = new CVApp("svytest");
    frame = new CommandFrame;
    ASSERT_TRUE(frame->LoadFrame(128));
    app->m_pMainWnd = frame;
    frame->ShowWindow(SW_SHOW);
    app->AddDocTemplate(
        new CVDocTemplate(129, 4, RUNTIME_CLASS(DemModeDoc), RUNTIME_CLASS(CVMDIChildWnd), RUNTIME_CLASS(CVDocView)));
    ASSERT_TRUE(app->OpenBinder(binder.c_str(), 3, new TrelkSysData));
  }
  void TearDown() override {
    for (CVDocument* d : app->GetAllDocuments()) d->OnCloseDocument();
    app->m_pMainWnd = frame;
    if (frame->GetSafeHwnd()) frame->DestroyWindow();
    app->m_pMainWnd = nullptr;
    delete app;
    FrameFolders::TearDown();
  }
  // The WM_COMMAND waiting in the frame's queue, if any.
  bool Queued(MSG& m) { return ::PeekMessage(&m, frame->GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_NOREMOVE); }

  CVApp* app = nullptr;
  CommandFrame* frame = nullptr;
};

TEST_F(Launch, NumbersReachTheMainWindowAsTheRangeTableSays) {
  struct Case {
    DWORD number;
    UINT posted;  // 0: nothing
    bool demMode;
  } cases[] = {
      {0, 0, false},        {1, 34305, true},     {23000, 57304, true},  {23001, 23001, false}, {32767, 32767, false},
      {32768, 32768, true}, {57343, 57343, true}, {57344, 57344, false}, {98304, 32768, false},  // the low 16 bits only
  };
  ASSERT_NE(app->NewDocument(4), nullptr);
  AfxPumpWaitingMessages();
  for (int mode = 0; mode < 3; ++mode) {  // active document; main frame without one; no main window
    if (mode == 1) {
      for (CVDocument* d : app->GetAllDocuments()) d->OnCloseDocument();
      AfxPumpWaitingMessages();
    }
    if (mode == 2) {
      ASSERT_NE(app->NewDocument(4), nullptr);
      AfxPumpWaitingMessages();
    }
    for (const Case& c : cases) {
      frame->got.clear();
      g_demModes = 0;
      if (mode == 2) app->m_pMainWnd = nullptr;
      LaunchCommand(c.number);
      app->m_pMainWnd = frame;
      const bool posts = mode == 0 && c.posted != 0;
      EXPECT_EQ(g_demModes, mode == 0 && c.demMode ? 1 : 0) << "mode " << mode << " number " << c.number;
      // nothing reaches the frame before its queue is pumped
      EXPECT_TRUE(frame->got.empty()) << c.number;
      MSG m;
      ASSERT_EQ(Queued(m), posts) << "mode " << mode << " number " << c.number;
      if (posts) {
        EXPECT_EQ(m.wParam, (WPARAM)c.posted) << c.number;
        EXPECT_EQ(m.lParam, 0) << c.number;
      }
      AfxPumpWaitingMessages();
      std::vector<Got> want;
      if (posts) want.push_back({c.posted, false});
      EXPECT_EQ(frame->got, want) << "mode " << mode << " number " << c.number;
    }
  }
}

}  // namespace
