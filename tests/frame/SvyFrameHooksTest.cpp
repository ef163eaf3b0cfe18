/*
 * Checks hooks of CVSvyFrameWnd on frames that are constructed but not given a window here: fixed
 * answers, switches, the mini command pane calls and the choice of look. The switches and the 3D
 * view manager are static to the class and the visual manager is shared, so the order of setting,
 * constructing and checking matters. Panes are built on the stack and lent to the frame, which
 * records a detached group in the application profile.
 */
#include <gtest/gtest.h>

#include "frame/CVSvyFrameWnd.h"
#include "framelib/CMFCToolBar.h"
#include "framelib/CVApp.h"
#include "framelib/CVCmdPane.h"
#include "framelib/CVMiniCmdPane.h"
#include "framelib/CVVisualManager.h"
#include "framelib/VCmdInf.h"
#include "framelib/VCmdManager.h"
#include "suite/VTriVeiw64Mng.h"

namespace {

TEST(SvyFrameHooks, ConstantAnswersAndSwitchesOfANewFrame) {
  // Set before the frame exists, so the FALSE expected below shows that constructing a frame
  // resets the static switch.
  CVSvyFrameWnd::SetGsiMapTemhideSw(TRUE);
  CVSvyFrameWnd frame;
  EXPECT_EQ(frame.GetCreatableUserToolBarCount(), 10);
  EXPECT_TRUE(frame.UseKeyCodeEdit());
  EXPECT_TRUE(frame.UseLayoutMenu());
  EXPECT_TRUE(frame.UseToolBarSwManager());
  EXPECT_FALSE(frame.IsDetachMiniCmdPaneAvailable());
  EXPECT_FALSE(CVSvyFrameWnd::GetGsiMapTemhideSw());
  EXPECT_EQ(CVSvyFrameWnd::GetflgPutZavle(), 0);
  EXPECT_FALSE(CVSvyFrameWnd::IsEnablePaneMinSize());
  EXPECT_EQ(frame.IsDrawMsg(), 1);
  EXPECT_EQ(frame.GetAreaMarkMode(), 1);
  EXPECT_EQ(frame.PSvyCmdPain(), nullptr);
  frame.CmdPainSetChild(nullptr);  // no survey command pane: nothing happens
  // The casts to void* give the braced list one element type, since the getters return different
  // pane classes.
  for (auto* p : {(void*)frame.PSvyPartMainBar(), (void*)frame.PCategoryBar(), (void*)frame.PCmdPane(),
                  (void*)frame.PMiniCmdBar(), (void*)frame.PKktBar(), (void*)frame.PSvyDrawSwBar()})
    EXPECT_EQ(p, nullptr);
  ASSERT_NE(CVSvyFrameWnd::PVTriVeiw64Mng(), nullptr);
  EXPECT_EQ(CVSvyFrameWnd::PVTriVeiw64Mng()->GetFrame(), &frame);
  frame.EnablePaneMinSize(TRUE);  // no panes to expand
  EXPECT_TRUE(CVSvyFrameWnd::IsEnablePaneMinSize());
  frame.EnablePaneMinSize(FALSE);
  EXPECT_FALSE(CVSvyFrameWnd::IsEnablePaneMinSize());
}

TEST(SvyFrameHooks, TheThreeDViewManagerGoesWithItsFrame) {
  {
    // The inner scope ends the frame's life, so the static pointer can be checked after the
    // destructor has run.
    CVSvyFrameWnd frame;
    EXPECT_NE(CVSvyFrameWnd::PVTriVeiw64Mng(), nullptr);
  }
  EXPECT_EQ(CVSvyFrameWnd::PVTriVeiw64Mng(), nullptr);
}

TEST(SvyFrameHooks, WithoutMiniCommandPaneNoHookTakesAGroup) {
  CVSvyFrameWnd frame;
  VCmdManager manager(3);
  VCmdInf group(1, "a", "", 0, "G");
  CVMiniCmdPane stray;
  EXPECT_FALSE(frame.AttachMiniCmdPane(&stray));
  EXPECT_FALSE(frame.DetachMiniCmdPane(&manager, &group));
  frame.BeginDeferDetachMiniCmdPanes();
  EXPECT_FALSE(frame.DeferDetachMiniCmdPane(&manager, &group));
  frame.EndDeferDetachMiniCmdPanes();
}

TEST(SvyFrameHooks, DetachAttachAndOneGroupPerDeferredBatch) {
  CVApp app("svyframehooks");
  CVSvyFrameWnd frame;
  CVMiniCmdPane mini;
  CVCmdPane cmd;
  frame.SetMiniCmdPane(&mini);
  frame.SetCmdPane(&cmd);
  EXPECT_TRUE(frame.IsDetachMiniCmdPaneAvailable());
  VCmdManager manager(3), other(4);
  VCmdInf first(1, "a", "", 0, SJIS("座標"));
  VCmdInf second(2, "b", "", 0, "B");

  CVMiniCmdPane stray;
  EXPECT_FALSE(frame.AttachMiniCmdPane(&stray));
  EXPECT_FALSE(frame.DetachMiniCmdPane(&manager, nullptr));
  ASSERT_TRUE(frame.DetachMiniCmdPane(&manager, &first));
  EXPECT_EQ(cmd.GetDetachedGroup(), &first);
  // The entry name ends in the manager's number padded to five digits: 3 gives 00003.
  EXPECT_EQ(app.GetProfileString("vframe\\SvyFrameWnd", "_DetachCmdGroup_00003"), first.GetGroupName());
  ASSERT_TRUE(frame.AttachMiniCmdPane(&mini));
  EXPECT_EQ(cmd.GetDetachedGroup(), nullptr);
  // The default "x" tells an entry stored empty from a missing one, which would give back "x".
  EXPECT_EQ(app.GetProfileString("vframe\\SvyFrameWnd", "_DetachCmdGroup_00003", "x"), "");

  frame.BeginDeferDetachMiniCmdPanes();
  EXPECT_TRUE(frame.DeferDetachMiniCmdPane(&manager, &first));
  EXPECT_FALSE(frame.DeferDetachMiniCmdPane(&manager, &second));  // one group a batch
  EXPECT_FALSE(frame.DeferDetachMiniCmdPane(&other, &second));    // one manager a batch
  frame.EndDeferDetachMiniCmdPanes();
  EXPECT_EQ(mini.GetGroup(), &first);
  EXPECT_EQ(mini.GetManager(), &manager);

  // the batch is over: another end sets nothing up again
  mini.Setup(&other, &second);
  frame.EndDeferDetachMiniCmdPanes();
  EXPECT_EQ(mini.GetGroup(), &second);
  // Both panes are declared after the frame and so destroyed before it; taking them back keeps the
  // frame from holding dead pointers.
  frame.SetMiniCmdPane(nullptr);
  frame.SetCmdPane(nullptr);
}

TEST(SvyFrameHooks, FrameLookSetsTheManagerOnlyForKnownLooks) {
  CVSvyFrameWnd frame;
  CVVisualManager::SetTo(VLOOK_STANDARD);
  frame.ChangeFrameLook(CVSvyFrameWnd::LOOK_AQUA);
  auto* vm = dynamic_cast<CVVisualManager*>(CMFCVisualManager::GetInstance());
  ASSERT_NE(vm, nullptr);
  EXPECT_EQ(vm->GetLook(), CVSvyFrameWnd::LOOK_AQUA);
  frame.ChangeFrameLook(CVSvyFrameWnd::LOOK_NONE);
  vm = dynamic_cast<CVVisualManager*>(CMFCVisualManager::GetInstance());
  EXPECT_EQ(vm->GetLook(), CVSvyFrameWnd::LOOK_AQUA);
  // The visual manager outlives the test, so the standard look is put back for the tests that
  // follow.
  CVVisualManager::SetTo(VLOOK_STANDARD);
}

}  // namespace
