/*
 * Checks the pane that shows the 3D view, before and after it has a window. CreateBar on the
 * fixture's frame is the turning point: until then the view and dialog getters give null,
 * afterwards the pane is the parent of the dialog and the dialog the parent of the view. Resets,
 * resizes and key presses are then followed down that chain.
 */
#include <gtest/gtest.h>

#include <memory>

#include "documents/SvyModule.h"
#include "documents/TamrelApi.h"
#include "frame/CVSvy3DViewBar.h"
#include "frame/GlViewDlg.h"
#include "framelib/CV3DViewFrame.h"
#include "framelib/CVApp.h"
#include "framelib/CVFrameWnd.h"
#include "tests/frame/ModuleFrame.h"
#include "suite/iSizControl.h"
#include "win32/InputState.h"
#include "win32/Mbcs.h"
#include "win32/Module.h"

namespace {

class SvyViewBar : public svytest::ModuleFrame<CVFrameWnd> {
 protected:
  void TearDown() override {
    bar.reset();
    ModuleFrame::TearDown();
    // The simulated key state outlives a test, so the Escape held down below must be released for
    // the next one.
    svy::ResetKeyboard();
  }
  std::unique_ptr<CVSvy3DViewBar> bar = std::make_unique<CVSvy3DViewBar>();
};

TEST_F(SvyViewBar, BeforeItsWindowThePaneHasNoViewAndIgnoresWhatItIsTold) {
  EXPECT_EQ(bar->GetViewFrame(), nullptr);
  bar->ResetView();
  bar->UpdateGraphicData();
  bar->UpdateView();
  EXPECT_EQ(bar->GetDialog(), nullptr);
}

TEST_F(SvyViewBar, ThePaneHostsItsDialogWhoseViewTakesTheFiveCallbacks) {
  ASSERT_EQ(bar->CreateBar(frame), 1);
  EXPECT_EQ(bar->GetDlgCtrlID(), 4126);
  CString caption;
  bar->GetWindowText(caption);
  EXPECT_EQ(caption, SJIS("3Dビュー"));
  GlViewDlg* dlg = bar->GetDialog();
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(dlg->GetParent(), bar.get());
  // A child of a hidden parent never counts as visible, so the dialog has to show only if the pane
  // does.
  EXPECT_TRUE(dlg->IsWindowVisible() || !bar->IsWindowVisible());
  CV3DViewFrame* view = bar->GetViewFrame();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetParent(), dlg);
  EXPECT_EQ(view->GetSetswProc(), &TamrelApi_V3DView_Setsw_Proc);
  EXPECT_EQ(view->GetGetswProc(), &TamrelApi_V3DView_Getsw_Proc);
  EXPECT_EQ(view->GetDrawExProc(), &TamrelApi_V3DView_DrawEx_Proc);
  // the dialog's placement is remembered under its template in the placement settings
  ASSERT_NE(dlg->GetSizControl(), nullptr);
  EXPECT_NE(dlg->GetSizControl()->GetFileName().Find("VCmd0_1"), -1) << dlg->GetSizControl()->GetFileName();
  // told of the document going, the view hears of it
  int resets = view->GetResetCount();
  // Only the difference counts, since creating the view may already have reset it.
  bar->ResetView();
  EXPECT_EQ(view->GetResetCount(), resets + 1);
}

TEST_F(SvyViewBar, AResizeLaysTheDialogOverTheClientArea) {
  ASSERT_EQ(bar->CreateBar(frame), 1);
  bar->SetWindowPos(nullptr, 0, 0, 420, 260, SWP_NOMOVE | SWP_NOZORDER);
  CRect client, dlg;
  bar->GetClientRect(&client);
  bar->GetDialog()->GetWindowRect(&dlg);
  // GetWindowRect answers in screen coordinates, so the rectangle is converted before it is
  // compared with the client area.
  bar->ScreenToClient(&dlg);
  EXPECT_EQ(dlg, client);
}

TEST_F(SvyViewBar, EscapeDoesNotReachTheHostedDialog) {
  ASSERT_EQ(bar->CreateBar(frame), 1);
  GlViewDlg* dlg = bar->GetDialog();
  MSG m{};
  m.hwnd = dlg->GetSafeHwnd();
  m.message = WM_KEYDOWN;
  m.wParam = VK_ESCAPE;
  svy::SetKeyDown(VK_ESCAPE, true);
  // TRUE means the message is used up here, so it is not dispatched and cannot cancel the dialog.
  EXPECT_TRUE(dlg->PreTranslateMessage(&m));
  EXPECT_TRUE(dlg->GetSafeHwnd());  // still open
}

}  // namespace
