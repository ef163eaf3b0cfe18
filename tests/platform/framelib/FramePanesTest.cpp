/*
 * Creates the frame library's panes and bars inside a real frame window and drives them through
 * their own setters and getters. The fixture makes a fresh frame over temporary folders for each
 * test and destroys only that frame afterwards, so panes handed to it are not deleted by the
 * tests. The flow bar test goes through the binder's ini file on disk, and the last test checks
 * how a pane divides its client area between a bar and a view.
 */
#include <gtest/gtest.h>

#include <string>

#include "framelib/CVAllWinPane.h"
#include "framelib/CVCmdPane.h"
#include "framelib/CVFrameWnd.h"
#include "framelib/CVMiniCmdPane.h"
#include "framelib/CVOutputPane.h"
#include "framelib/CVPartPane.h"
#include "framelib/CVSelectSwPane.h"
#include "framelib/CVSnapSwPane.h"
#include "framelib/CVZoomWinPane.h"
#include "framelib/Tlk.h"
#include "framelib/VCmdInf.h"
#include "framelib/VCmdManager.h"
#include "gdi/CDC.h"
#include "gdi/GdiDevice.h"
#include "gdi/RecordingBackend.h"
#include "mfc/CDWordArray.h"
#include "mfc/CWinApp.h"
#include "platform/framelib/FrameTestUtil.h"
#include "platform/win32/Win32TestUtil.h"
#include "framelib/CVSvyFlowBar.h"
#include "framelib/CVSvyNaviBar.h"
#include "framelib/CVSvyRoadBar.h"
#include "win32/Mbcs.h"

namespace {

// Counts the notifications without passing them to the base, so a test can tell whether applying
// the drawing attributes told the frame.
class GraphicFrame : public CVFrameWnd {
 public:
  int changes = 0;
  void OnChangeGraphicData() override { ++changes; }
};

class FramePanes : public svytest::FrameFolders {
 protected:
  void SetUp() override {
    // The folders and path settings must be in place before the frame is loaded.
    svytest::FrameFolders::SetUp();
    frame = new GraphicFrame;
    ASSERT_TRUE(frame->LoadFrame(128));
  }
  void TearDown() override {
    // The window goes first: a frame writes its settings as it is destroyed, and the base's
    // TearDown clears the path they are written to. Nothing deletes the frame here, because it
    // deletes itself with its window.
    frame->DestroyWindow();
    svytest::FrameFolders::TearDown();
  }
  CWinApp app{"svytest"};
  GraphicFrame* frame = nullptr;
};

TEST_F(FramePanes, EachPaneIsMadeWithItsCaptionAndId) {
  struct Made {
    CBasePane* pane;
    BOOL ok;
    UINT id;
    const char* caption;
  };
  auto* cmd = new CVCmdPane;
  auto* mini = new CVMiniCmdPane;
  auto* part = new CVPartPane;
  auto* all = new CVAllWinPane;
  auto* zoom = new CVZoomWinPane;
  auto* out = new CVOutputPane;
  auto* sel = new CVSelectSwPane;
  auto* snap = new CVSnapSwPane;
  auto* navi = new CVSvyNaviBar;
  auto* road = new CVSvyRoadBar;
  // Building the table creates the panes: each Create runs as its row is initialised, so the
  // windows already exist when the loop checks the first one.
  Made made[] = {
      {cmd, cmd->Create(frame), 4141, "コマンドパレット"},
      {mini, mini->Create(frame, 4123), 4123, "ミニコマンドパレット"},
      {part, part->Create(frame), 4142, "パート一覧"},
      {all, all->Create(frame), 4143, "全体図"},
      {zoom, zoom->Create(frame), 4144, "拡大図"},
      {out, out->Create(frame), 4145, "情報表示"},
      {sel, sel->Create(frame), 4146, "プロパティ"},
      {snap, snap->Create(frame), 4147, "スナップスイッチ"},
      {navi, navi->Init(frame), 4151, "ガイドメニュー"},
      {road, road->Create(frame), 4135, "縦横断図面作成"},
  };
  for (const Made& m : made) {
    SCOPED_TRACE(m.caption);
    ASSERT_TRUE(m.ok);
    EXPECT_EQ((UINT)m.pane->GetDlgCtrlID(), m.id);
    CString text;
    m.pane->GetWindowText(text);
    // The captions above are UTF-8 while the window text is code page 932, so the expected text is
    // converted before comparing.
    EXPECT_EQ(std::string(text), svy::Utf8ToCp932(m.caption));
    EXPECT_FALSE(m.pane->IsVisible());  // shown by the frame that made it
    ASSERT_TRUE(frame->AppendPane(m.pane));
  }
}

TEST_F(FramePanes, PanesKeepWhatTheFrameTellsThem) {
  auto* part = new CVPartPane;
  ASSERT_TRUE(part->Create(frame));
  frame->AppendPane(part);
  CVPartMngBar* bar = part->GetPartMngBar();
  ASSERT_NE(bar, nullptr);
  // A part that was never set reads as visible, and hiding part 12 leaves part 13 alone.
  EXPECT_TRUE(part->IsPartVisible(12));
  part->SetPartVisible(12, FALSE);
  EXPECT_FALSE(part->IsPartVisible(12));
  EXPECT_TRUE(part->IsPartVisible(13));
  ASSERT_NE(bar->GetView(3), nullptr);
  EXPECT_EQ(bar->GetView(7), nullptr);
  EXPECT_TRUE(bar->SetActiveViewType(3));
  // A view type the bar does not have is refused, and type 3 stays active.
  EXPECT_FALSE(bar->SetActiveViewType(7));
  EXPECT_EQ(bar->GetActiveViewType(), 3);
  // The recording DC keeps the drawing calls, so the test can show that something was drawn
  // without looking at pixels.
  HDC hdc = svy::CreateRecordingDC(200, 100);
  bar->DrawPartState(CDC::FromHandle(hdc), RECT{10, 20, 90, 38}, 0x00010001);
  EXPECT_EQ(bar->GetLastDrawnPart(), 0x00010001u);
  EXPECT_GT(svy::GetRecording(hdc)->size(), 0u);
  ::DeleteDC(hdc);

  auto* snap = new CVSnapSwPane;
  ASSERT_TRUE(snap->Create(frame));
  frame->AppendPane(snap);
  snap->SnapModeChanged(0x12, 0x3);
  EXPECT_EQ(snap->GetSnapMode(), 0x12);
  EXPECT_EQ(snap->GetSnapFlags(), 0x3);

  VCmdManager mgr(4);
  VCmdInf group(0, SJIS("作図"), "", 0, SJIS("作図"));
  auto* mini = new CVMiniCmdPane;
  ASSERT_TRUE(mini->Create(frame, 4123));
  frame->AppendPane(mini);
  // Without a group there is nothing to set up, so the call must fail before the same pane accepts
  // a real one.
  EXPECT_FALSE(mini->Setup(&mgr, nullptr));
  EXPECT_TRUE(mini->Setup(&mgr, &group));
  EXPECT_EQ(mini->GetGroup(), &group);
  auto* cmd = new CVCmdPane;
  ASSERT_TRUE(cmd->Create(frame));
  frame->AppendPane(cmd);
  // The command pane remembers the group only while it is detached; attaching it again clears the
  // pointer.
  cmd->OnDetachedMiniCmdPaneGroup(&mgr, &group);
  EXPECT_EQ(cmd->GetDetachedGroup(), &group);
  cmd->OnAttachedMiniCmdPaneGroup();
  EXPECT_EQ(cmd->GetDetachedGroup(), nullptr);

  auto* road = new CVSvyRoadBar;
  ASSERT_TRUE(road->Create(frame));
  frame->AppendToolBar(road);
  EXPECT_FALSE(road->IsActive());
  road->SetActive(TRUE);
  EXPECT_TRUE(road->IsActive());
  road->CancelZumen();
  EXPECT_FALSE(road->IsActive());

  // the frame's drawing attributes become its own when applied, and the bars hear of it
  frame->GetCurrentGraphicData().nColor = 5;
  // Changing the current data leaves the applied data at 0 until it is applied. The FALSE call
  // leaves the frame's count at 0, the TRUE call raises it to 1, and the two sets are compared
  // only after both calls.
  frame->GetCurrentGraphicData().nLayer = 3;
  EXPECT_EQ(frame->GetAppliedGraphicData().nColor, 0);
  frame->ApplyCurrentGraphicData(FALSE);
  EXPECT_EQ(frame->changes, 0);
  frame->ApplyCurrentGraphicData(TRUE);
  EXPECT_EQ(frame->changes, 1);
  EXPECT_EQ(frame->GetAppliedGraphicData(), frame->GetCurrentGraphicData());

  CDWordArray parts;
  EXPECT_FALSE(TlkShowPartProperty(&parts));
  parts.Add(0x10001);
  parts.Add(0x10002);
  EXPECT_TRUE(TlkShowPartProperty(&parts));
  EXPECT_EQ(TlkGetShownPartProperty(), (std::vector<DWORD>{0x10001, 0x10002}));
}

TEST_F(FramePanes, TheFlowPaneKeepsItsVisibilityPerBinder) {
  CVSvyFlowBar flow;
  // Starting from 9 shows that the load itself writes the zeros.
  int visible = 9, floating = 9;
  flow.LoadVisibleBinder(visible, floating);  // nothing stored yet
  EXPECT_EQ(visible, 0);
  EXPECT_EQ(floating, 0);
  ASSERT_TRUE(flow.SaveVisibleBinder(1, 0));
  flow.LoadVisibleBinder(visible, floating);
  EXPECT_EQ(visible, 1);
  EXPECT_EQ(floating, 0);
  // The bytes are compared exactly, so the key order and the CRLF line ends are part of the
  // format.
  EXPECT_EQ(svytest::ReadBytes(tmp.Os("binder/SvyFlowBar.ini")), "[FlowBar]\r\nVisible=1\r\nFloating=0\r\n");
  // a damaged file reads as nothing stored
  svytest::WriteBytes(tmp.Os("binder/SvyFlowBar.ini"), "[FlowBar]\r\nVisible=yes\r\nFloating=7\r\n");
  // visible still holds 1 from the previous load, so reading 0 shows that "yes" resets it;
  // Floating=7 comes back as 0, not 7.
  flow.LoadVisibleBinder(visible, floating);
  EXPECT_EQ(visible, 0);
  EXPECT_EQ(floating, 0);
  // another binder has its own
  TrelkIni::SetBinderPath(tmp.Mod("missing").c_str());
  // The folder "missing" was never created, so the save has nowhere to write and fails.
  EXPECT_FALSE(flow.SaveVisibleBinder(1, 1));
  flow.SetKind(3);
  EXPECT_EQ(flow.GetKind(), 3);
}

}  // namespace

namespace {

TEST_F(FramePanes, BarsInsideAPaneTakeTheirStripOfRepositionBars) {
  auto* pane = new CVOutputPane;
  ASSERT_TRUE(pane->Create(frame));
  frame->AppendPane(pane);
  pane->ShowPane(TRUE, FALSE, TRUE);
  pane->MoveWindow(0, 0, 300, 200, FALSE);
  CBasePane bar;  // a bar of the pane's own, along its top
  // The bar's id 0xE801 lies in the range 0xE800 to 0xE8FF that is passed to RepositionBars below;
  // the view's 0xE900 lies outside it and names the window that gets the remaining area.
  ASSERT_TRUE(bar.CreatePane("bar", pane, RECT{0, 0, 300, 24}, 0xE801, WS_CHILD | CBRS_ALIGN_TOP));
  bar.SetDockSize(24);
  bar.ShowWindow(SW_SHOW);
  CWnd view;
  ASSERT_TRUE(view.CreateEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 5, 5, 10, 10, pane->GetSafeHwnd(),
                            (HMENU)(UINT_PTR)0xE900, nullptr));
  CRect client, left, was;
  pane->GetClientRect(&client);
  view.GetWindowRect(&was);
  pane->RepositionBars(0xE800, 0xE8FF, 0xE900, CWnd::reposQuery, &left);
  // The bar takes 24 rows from the top, and the other three edges stay as they were.
  EXPECT_EQ(left, CRect(client.left, client.top + 24, client.right, client.bottom));
  CRect now;
  view.GetWindowRect(&now);
  EXPECT_EQ(now, was);  // a query moves nothing
  pane->RepositionBars(0xE800, 0xE8FF, 0xE900);
  view.GetWindowRect(&now);
  // GetWindowRect answers in screen coordinates, but the queried rectangle is in the pane's client
  // coordinates.
  pane->ScreenToClient(&now);
  EXPECT_EQ(now, left);
  // A hidden bar takes no strip, so the whole client area is left over.
  bar.ShowWindow(SW_HIDE);
  pane->RepositionBars(0xE800, 0xE8FF, 0xE900, CWnd::reposQuery, &left);
  EXPECT_EQ(left, client);
  // Both windows belong to local objects, so they are destroyed here while their parent pane still
  // exists.
  view.DestroyWindow();
  bar.DestroyWindow();
}

}  // namespace
