// The launcher pane in a survey frame: its creation, sizes, layout state, the frame's
// notices and the documents it is offered for.
#include "launcher/CVSvyWinsBar.h"

#include <gtest/gtest.h>

#include <memory>

#include "documents/SvyModule.h"
#include "frame/CVSvyFrameWnd.h"
#include "framelib/CVApp.h"
#include "framelib/CVCadDocument.h"
#include "framelib/CVDocTemplate.h"
#include "framelib/CVDocView.h"
#include "framelib/CVMDIChildWnd.h"
#include "framelib/CVPartDocument.h"
#include "framelib/TrelkSysData.h"
#include "launcher/CVSvyWinsDlg.h"
#include "mfc/CSettingsStore.h"
#include "platform/framelib/FrameTestUtil.h"
#include "tests/frame/ModuleFrame.h"
#include "win32/Mbcs.h"
#include "win32/Module.h"

namespace {

// Bare document types for the templates below: the macros give each a runtime class, through which
// a template creates its document by type alone.
class WinsBarCadDoc : public CVCadDocument {
  DECLARE_DYNCREATE(WinsBarCadDoc)
};
IMPLEMENT_DYNCREATE(WinsBarCadDoc, CVCadDocument)
class WinsBarPartDoc : public CVPartDocument {
  DECLARE_DYNCREATE(WinsBarPartDoc)
};
IMPLEMENT_DYNCREATE(WinsBarPartDoc, CVPartDocument)

class LauncherPane : public svytest::ModuleFrame<CVSvyFrameWnd> {
 protected:
  void SetUp() override {
    ModuleFrame::SetUp();
    // A failed assertion in the base SetUp leaves just that function, so without this check frame
    // and app would be used half set up.
    if (HasFatalFailure()) return;
    frame->ShowWindow(SW_SHOW);
    // The second number is the document type that NewDocument takes later: 4 for the CAD document
    // here, 3 for the part document below.
    app->AddDocTemplate(new CVDocTemplate(129, 4, RUNTIME_CLASS(WinsBarCadDoc), RUNTIME_CLASS(CVMDIChildWnd),
                                          RUNTIME_CLASS(CVDocView)));
    app->AddDocTemplate(new CVDocTemplate(130, 3, RUNTIME_CLASS(WinsBarPartDoc), RUNTIME_CLASS(CVMDIChildWnd),
                                          RUNTIME_CLASS(CVDocView)));
    ASSERT_TRUE(app->OpenBinder(binder.c_str(), 3, new TrelkSysData));
  }
  void TearDown() override {
    // Documents are closed while the frame and the application still exist, before the base takes
    // those down.
    for (CVDocument* d : app->GetAllDocuments()) d->OnCloseDocument();
    ModuleFrame::TearDown();
  }
};

TEST_F(LauncherPane, TheFrameMakesThePaneAroundTheDialog) {
  ASSERT_EQ(frame->CreateWinsPane(), 1);
  CVSvyWinsBar* pane = frame->PSvyWinsBar();
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ(pane->GetDlgCtrlID(), 4121);
  EXPECT_TRUE(pane->GetStyle() & WS_VISIBLE);
  CString text;
  pane->GetWindowText(text);
  EXPECT_EQ(std::string(text), SJIS("ZARPHメニュー"));
  CVSvyWinsDlg* d = pane->GetDlg();
  ASSERT_NE(d, nullptr);
  CRect dr, wr, cr;
  d->GetWindowRect(&dr);
  pane->GetWindowRect(&wr);
  pane->GetClientRect(&cr);
  EXPECT_EQ(dr.Size(), CSize(cr.Width() - 4, cr.Height() - 4));
  // the dialog lies in the pane, two pixels in, and hides with it
  EXPECT_EQ(d->GetParent(), pane);
  CPoint at(0, 0);
  d->ClientToScreen(&at);
  pane->ScreenToClient(&at);
  EXPECT_EQ(at, CPoint(2, 2));
  pane->ShowWindow(SW_HIDE);
  EXPECT_FALSE(d->IsWindowVisible());
  pane->ShowWindow(SW_SHOW);
  EXPECT_EQ(pane->GetFloatSize(), pane->GetNeedSize());
  EXPECT_FALSE(pane->CanBeClosed());
  EXPECT_FALSE(pane->CanBeResized());
  // docked, a new size leaves the floating size; floating takes it
  pane->SetWindowPos(nullptr, 0, 0, 300, 500, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_EQ(pane->GetFloatSize(), pane->GetNeedSize());
  CRect fl(10, 10, 20, 20);
  // The 10 x 10 rectangle passed in is replaced by one of the needed size.
  pane->OnBeforeFloat(fl, DM_SHOW);
  EXPECT_EQ(fl.Size(), pane->GetNeedSize());
}

TEST_F(LauncherPane, OfferedOnThePaneMenuForDocumentsOtherThanSurveyCad) {
  CVSvyWinsBar pane;
  EXPECT_EQ(pane.AllowShowOnPaneMenu(), 0);  // no document
  ASSERT_NE(app->NewDocument(4), nullptr);
  // Lets waiting messages run first, since the answer depends on the document that is open.
  AfxPumpWaitingMessages();
  EXPECT_EQ(pane.AllowShowOnPaneMenu(), 0);
  for (CVDocument* d : app->GetAllDocuments()) d->OnCloseDocument();
  ASSERT_NE(app->NewDocument(3), nullptr);
  AfxPumpWaitingMessages();
  EXPECT_EQ(pane.AllowShowOnPaneMenu(), 1);
}

TEST_F(LauncherPane, TheMinimumSizeFollowsTheFramesSwitch) {
  ASSERT_EQ(frame->CreateWinsPane(), 1);
  CVSvyWinsBar* pane = frame->PSvyWinsBar();
  // The qualified call goes past the override and fetches the plain base minimum to compare with.
  CSize base;
  pane->CVBasePane::GetMinSize(base);
  frame->EnablePaneMinSize(FALSE);
  CSize got;
  pane->GetMinSize(got);
  EXPECT_EQ(got, base);
  frame->EnablePaneMinSize(TRUE);
  pane->GetMinSize(got);
  const CSize need = pane->GetNeedSize();
  EXPECT_EQ(got.cx, std::max(base.cx, need.cx));
  // Height takes the larger of the two and a docked pane adds 29 to it: a base of 50 and a need of
  // 200 would give 229.
  EXPECT_EQ(got.cy, std::max(base.cy, need.cy) + (pane->IsDocked() ? 29 : 0));
  // with a main window that is not the survey frame the base's minimum stands
  CWnd* keep = app->m_pMainWnd;
  CVFrameWnd other;
  // The pane finds its switch through the application's main window, so that is swapped for a
  // frame of another class. The real one is put back before the local frame goes out of scope, or
  // the pointer would dangle.
  app->m_pMainWnd = &other;
  pane->GetMinSize(got);
  EXPECT_EQ(got, base);
  app->m_pMainWnd = keep;
  frame->EnablePaneMinSize(FALSE);
}

TEST_F(LauncherPane, TheLayoutStateCarriesItsVersion) {
  CVSvyWinsBar pane;
  const CString section = CVBasePane::GetProfileSectionA("Layout", 0, 4121, "VSvyWinsBar");
  EXPECT_FALSE(pane.LoadState("Layout", 0, 4121));  // no section
  EXPECT_TRUE(pane.SaveState("Layout", 0, 4121));
  {
    // Read only and in a block of its own, so the store is closed before the next one opens the
    // section for writing.
    CSettingsStore store(FALSE, TRUE);
    ASSERT_TRUE(store.Open(section));
    int v = 0;
    ASSERT_TRUE(store.Read("Version", v));
    EXPECT_EQ(v, 1);
  }
  {
    CSettingsStore store(FALSE, FALSE);
    ASSERT_TRUE(store.CreateKey(section));
    // A version other than the saved 1 does not make the load fail.
    store.Write("Version", 0x10000);
  }
  EXPECT_TRUE(pane.LoadState("Layout", 0, 4121));
}

TEST_F(LauncherPane, NoticesWithoutADialogDoNothing) {
  // This pane was never created and so has no dialog; each notice has to cope with that null
  // pointer.
  CVSvyWinsBar pane;
  pane.SetuptData();
  pane.AfterLoadData();
  pane.OnPartDbEvent((tagPARTDB_EVT_TYPE)2, (tagPARTDB_EVT_MODE)0, 0xFFFFFFFF, (PARTDB_BLKTYPE)3, 0);
  pane.OnDocTblEvent(DOCTBLE_VENT_ADD, COleVariant((LONG)1));
  pane.ChangeFrameLook();
  pane.DrawMarking();
  EXPECT_EQ(pane.GetDlg(), nullptr);
}

TEST_F(LauncherPane, TheBinderDataReachesTheDialog) {
  ASSERT_EQ(frame->CreateWinsPane(), 1);
  CVSvyWinsDlg* d = frame->PSvyWinsBar()->GetDlg();
  // Hidden beforehand, so that being visible afterwards has to come from the frame's call.
  d->ShowWindow(SW_HIDE);
  frame->OnCreatePartSysData(app->GetPartSysData(3));
  EXPECT_TRUE(d->IsWindowVisible());
  // a cabinet event through the frame's message
  d->OnExistingButton(751 + 14);
  const int before = d->GetCurrentGroup()->GetDocCount();
  frame->SendMessage(0x8013, 12345, DOCTBLE_VENT_ADD);  // a number the cabinet lacks
  EXPECT_EQ(d->GetCurrentGroup()->GetDocCount(), before);
}

}  // namespace
