/*
 * Drives a real frame window with four panes through docking, tabbing, floating, auto-hiding,
 * saving and loading, and checks the result both in the manager's pane states and in window
 * rectangles. The fixture makes the frame, which docks its panes and then takes over any layout
 * saved in the settings store; destroying the frame writes that layout back. Tests therefore
 * change stored values only between destroying one frame and making the next. The layout file has
 * tests of its own for its exact bytes, for damaged input and for unknown panes, and one test
 * compares a drawn picture with a reference image.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "framelib/CDockingManager.h"
#include "framelib/CDockingPanesRow.h"
#include "framelib/CMFCAutoHideBar.h"
#include "framelib/CTabbedPane.h"
#include "framelib/CVBasePane.h"
#include "framelib/CVFrameWnd.h"
#include "mfc/CSettingsStore.h"
#include "mfc/CWinApp.h"
#include "platform/framelib/FrameTestUtil.h"
#include "platform/gdi/GdiTestUtil.h"
#include "platform/win32/Win32TestUtil.h"

namespace {

// A pane whose state section is gated by a version, as the survey bars keep theirs.
class VersionedPane : public CVBasePane {
 public:
  // Takes the base state only when the upper 16 bits of the stored version are zero: 1 passes,
  // 0x10000 does not. The unsigned cast keeps a negative version out as well. A newer version
  // still answers TRUE, with the pane left as it was made; only a section that cannot be opened
  // answers FALSE.
  BOOL LoadState(LPCTSTR name, int index, UINT id) override {
    CSettingsStoreSP sp;
    CSettingsStore& store = sp.Create(FALSE, TRUE);
    if (!store.Open(GetProfileSection(name, index, id, "TestPane"))) return FALSE;
    int version = 0;
    store.Read("Version", version);
    if ((unsigned)version >> 16) return TRUE;
    return CVBasePane::LoadState(name, index, id);
  }
  // floats at the size it had while floating, never beyond 2000 from the screen's corner
  BOOL OnBeforeFloat(CRect& rect, AFX_DOCK_METHOD method) override {
    // The place is checked before the size is replaced. A left edge of 2500 is refused, while (10,
    // 20, 500, 500) becomes (10, 20, 133, 65).
    if (rect.left > 2000) return FALSE;
    rect.right = rect.left + 123;
    rect.bottom = rect.top + 45;
    return CVBasePane::OnBeforeFloat(rect, method);
  }
  // Writes the version beside the base state on every save, so a version a test has put there
  // lasts only until the next save.
  BOOL SaveState(LPCTSTR name, int index, UINT id) override {
    CSettingsStoreSP sp;
    CSettingsStore& store = sp.Create(FALSE, FALSE);
    if (store.CreateKey(GetProfileSection(name, index, id, "TestPane"))) store.Write("Version", 1);
    return CVBasePane::SaveState(name, index, id);
  }
};

// A frame with four panes: two tabbed on the left, one under them, one on the right.
class TestFrame : public CVFrameWnd {
 public:
  CVBasePane* pane[4] = {};
  BOOL CreatePanes() override {
    const char* names[] = {"one", "two", "three", "four"};
    // The panes are 150, 160, 170 and 180 wide with ids 5000 to 5003. The layout checks count on
    // these widths, and the ids name the sections the panes are saved under, so they must stay the
    // same from one frame to the next.
    for (int i = 0; i < 4; ++i) {
      pane[i] = i == 3 ? new VersionedPane : new CVBasePane;
      if (!pane[i]->Create(names[i], this, CSize(150 + 10 * i, 200), TRUE, 5000 + i, WS_CHILD | WS_VISIBLE,
                           AFX_CBRS_REGULAR_TABS, AFX_DEFAULT_DOCKING_PANE_STYLE))
        return FALSE;
      AppendPane(pane[i]);
    }
    return TRUE;
  }
  // The order matters: pane 0 has to be docked before pane 1 can join it as a tab, and pane 2 is
  // placed against pane 1, by then in the group, so it lands under the whole group.
  void DockPanes() override {
    DockingPane(AFX_IDW_DOCKBAR_LEFT, pane[0]);
    AttachToPane(pane[0], pane[1], DM_SHOW, 0);
    DockingToPane(pane[1], pane[2], CBRS_ALIGN_BOTTOM);
    DockingPane(AFX_IDW_DOCKBAR_RIGHT, pane[3]);
  }
};

class Docking : public svytest::FrameFolders {
 public:
  void SetUp() override {
    svytest::FrameFolders::SetUp();
    frame = New();
  }
  void TearDown() override {
    if (frame) frame->DestroyWindow();
    svytest::FrameFolders::TearDown();
  }
  // Dispatches what is waiting and returns when the queue is empty, so it does not block as a
  // normal message loop would.
  static void AfxPumpWaitingMessages() {
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessage(&msg);
  }
  static TestFrame* New() {
    auto* f = new TestFrame;
    EXPECT_TRUE(f->LoadFrame(128));
    f->ShowWindow(SW_SHOW);
    return f;
  }
  // Destroying the old frame comes first because that saves the layout the new frame then loads.
  void Restart() {
    frame->DestroyWindow();
    frame = New();
  }
  // The frame as made, without what earlier cases saved.
  void Fresh() {
    frame->DestroyWindow();
    CSettingsStoreSP sp;
    // The settings are deleted between the two frames: any earlier and destroying the old frame
    // would write them again, any later and the new frame would already have read them.
    sp.Create(FALSE, FALSE).DeleteKey(CSettingsStore::FullPath(""));
    frame = New();
  }
  CDockingManager& Dock() { return *frame->GetDockingManager(); }
  PaneState State(int i) { return Dock().GetPaneState(frame->pane[i]); }
  // Gives null for a pane that is in no tab group.
  CMFCBaseTabCtrl* Strip(int i) {
    CTabbedPane* g = frame->pane[i]->GetParentTabbedPane();
    return g ? g->GetUnderlyingWindow() : nullptr;
  }
  // What the frame-level code of the survey frame asks before hiding a pane by itself.
  static bool MayHideAutomatically(CVBasePane* p) { return !p->IsTabbed() && (!p->IsDocked() || !p->IsAutoHideMode()); }
  // A member of the fixture, so it exists before SetUp makes the frame.
  CWinApp app{"svytest"};
  TestFrame* frame = nullptr;
};

TEST_F(Docking, TheLayoutIsRowsOfPanesWithTabGroups) {
  PaneState s0 = State(0), s1 = State(1), s2 = State(2), s3 = State(3);
  EXPECT_EQ(s0.dwAlignment, CBRS_ALIGN_LEFT);
  EXPECT_EQ(s0.nTabGroup, 1);
  EXPECT_EQ(s1.nTabGroup, 1);
  // Tab places count from 0, so the second pane attached has index 1.
  EXPECT_EQ(s1.nTabIndex, 1);
  EXPECT_TRUE(s1.bTabActive);  // attached with DM_SHOW
  EXPECT_EQ(s2.nRow, s0.nRow);
  EXPECT_EQ(s2.nRowPos, 1);  // under the group
  EXPECT_EQ(s3.dwAlignment, CBRS_ALIGN_RIGHT);
  // the strip is the tabbed panes' parent; the group's row lays it out over the left side
  EXPECT_EQ(frame->pane[0]->GetParent(), Strip(0));
  EXPECT_EQ(Strip(0)->GetTabsNum(), 2);
  CRect client, mdi, group, three;
  frame->GetClientRect(&client);
  ::GetWindowRect(frame->m_hWndMDIClient, &mdi);
  frame->pane[0]->GetParentTabbedPane()->GetWindowRect(&group);
  frame->pane[2]->GetWindowRect(&three);
  // On the left the widest of 150, 160 and 170 counts, on the right the single pane of 180; the
  // MDI client gets what remains.
  EXPECT_EQ(mdi.Width(), client.Width() - 170 - 180);  // a row is as wide as its widest pane
  EXPECT_EQ(group.Width(), 170);
  EXPECT_EQ(group.bottom, three.top);
  // The group and the pane under it share the full height with no gap between them.
  EXPECT_EQ(group.Height() + three.Height(), client.Height());
}

TEST_F(Docking, RulesOfTabsFloatingAndAutoHide) {
  struct Case {
    const char* what;
    // An ASSERT that fails in here returns from this function only, so the check in holds still
    // runs afterwards.
    std::function<void(Docking&)> act;
    std::function<bool(Docking&)> holds;
  };
  std::vector<Case> cases = {
      {"only the active tab's window shows", [](Docking&) {},
       [](Docking& t) {
         // Pane 0 lies behind the active tab: it is shown as far as the layout goes, which
         // IsVisibleEx(FALSE) reports, but its window is not on view, which IsVisibleEx(TRUE) and
         // the window style report.
         return t.frame->pane[1]->IsVisibleEx(TRUE) && !t.frame->pane[0]->IsVisibleEx(TRUE) &&
                t.frame->pane[0]->IsVisibleEx(FALSE) && !(t.frame->pane[0]->GetStyle() & WS_VISIBLE);
       }},
      {"hiding the active tab activates the next",
       [](Docking& t) { t.frame->ShowPane(t.frame->pane[1], FALSE, FALSE, FALSE); },
       [](Docking& t) {
         return t.Strip(0)->GetActiveWnd() == t.frame->pane[0] && t.frame->pane[0]->IsVisibleEx(TRUE) &&
                !t.frame->pane[1]->IsVisible();
       }},
      {"hiding every tab hides the group and frees its room",
       [](Docking& t) {
         // The active tab goes first, which activates pane 0; hiding that one leaves the group
         // with nothing to show.
         t.frame->ShowPane(t.frame->pane[1], FALSE, FALSE, FALSE);
         t.frame->ShowPane(t.frame->pane[0], FALSE, FALSE, FALSE);
       },
       [](Docking& t) {
         CRect three;
         t.frame->pane[2]->GetWindowRect(&three);
         CRect client;
         t.frame->GetClientRect(&client);
         // With the group hidden, the pane below it grows to the full height of the side.
         return !t.frame->pane[0]->GetParentTabbedPane()->IsVisible() && three.Height() == client.Height();
       }},
      {"float then dock returns the pane to its row and place",
       [](Docking& t) {
         // Floating must not forget the docked place, since DockPane is given no target and has to
         // find row and position by itself.
         ASSERT_TRUE(t.frame->pane[2]->FloatPane(CRect(40, 50, 200, 250)));
         ASSERT_TRUE(t.frame->pane[2]->IsFloating());
         ASSERT_EQ(t.State(2).nFloatLeft, 40);
         ASSERT_TRUE(t.frame->pane[2]->DockPane());
       },
       [](Docking& t) {
         return t.State(2).nRow == t.State(0).nRow && t.State(2).nRowPos == 1 && !t.State(2).bFloating;
       }},
      {"a floated tab docks back into its group",
       [](Docking& t) {
         ASSERT_TRUE(t.frame->pane[1]->FloatPane(CRect(0, 0, 100, 100)));
         // The group lives on with one tab while the other floats, so there is something to dock
         // back into.
         ASSERT_EQ(t.Strip(0)->GetTabsNum(), 1);
         ASSERT_TRUE(t.frame->pane[1]->DockToRecentPos());
       },
       [](Docking& t) { return t.State(1).nTabGroup == 1 && t.Strip(0)->GetTabsNum() == 2; }},
      {"Slide shows and hides an auto-hidden pane",
       [](Docking& t) {
         // Turning auto-hide on slides the pane in at once; Slide then moves it out and in without
         // ending the mode.
         t.frame->pane[3]->ToggleAutoHide();
         ASSERT_TRUE(t.frame->pane[3]->IsAutoHideMode());
         ASSERT_FALSE(t.frame->pane[3]->GetStyle() & WS_VISIBLE);  // slid in: out of view
         t.frame->pane[3]->Slide(TRUE);
         ASSERT_TRUE(t.frame->pane[3]->GetStyle() & WS_VISIBLE);
         t.frame->pane[3]->Slide(FALSE);
       },
       [](Docking& t) {
         // IsVisible tells whether the pane is meant to be shown, so it stays true while the pane
         // is slid in and its window lacks WS_VISIBLE. The pane also stays listed in its side's
         // bar.
         return !(t.frame->pane[3]->GetStyle() & WS_VISIBLE) && t.frame->pane[3]->IsVisible() &&
                t.Dock().GetAutoHideBar(CBRS_ALIGN_RIGHT)->GetPanes().size() == 1;
       }},
      {"an auto-hidden pane takes no room but its bar does, and comes back to its row",
       [](Docking& t) {
         t.frame->pane[3]->ToggleAutoHide();
         CRect client, mdi;
         t.frame->GetClientRect(&client);
         ::GetWindowRect(t.frame->m_hWndMDIClient, &mdi);
         // The right side gives up the pane's 180 and takes only the thickness of the auto-hide
         // bar; the 170 on the left is unchanged.
         ASSERT_EQ(mdi.Width(), client.Width() - 170 - AFX_AUTOHIDE_BAR_SIZE);
         t.frame->pane[3]->ToggleAutoHide();
       },
       [](Docking& t) {
         return !t.frame->pane[3]->IsAutoHideMode() && t.State(3).dwAlignment == CBRS_ALIGN_RIGHT &&
                (t.frame->pane[3]->GetStyle() & WS_VISIBLE);
       }},
      {"may be hidden automatically: docked yes, tabbed no", [](Docking&) {},
       [](Docking& t) { return MayHideAutomatically(t.frame->pane[2]) && !MayHideAutomatically(t.frame->pane[0]); }},
      {"may be hidden automatically: floating yes, auto-hidden no",
       [](Docking& t) {
         // One call of each kind is enough, because the rule is asked of both panes afterwards:
         // pane 2 floats and may be hidden, pane 3 is auto-hidden and may not.
         t.frame->pane[2]->FloatPane(CRect(0, 0, 100, 100));
         t.frame->pane[3]->ToggleAutoHide();
       },
       [](Docking& t) { return MayHideAutomatically(t.frame->pane[2]) && !MayHideAutomatically(t.frame->pane[3]); }},
      {"the frame docks a bar back where it was, or on a side asked for",
       [](Docking& t) {
         t.frame->pane[2]->FloatPane(CRect(0, 0, 100, 100));
         // Without a side the bar returns to its last docked place; with one, as on the next line,
         // it moves there.
         t.frame->DockControlBar(t.frame->pane[2]);
         t.frame->DockControlBar(t.frame->pane[3], AFX_IDW_DOCKBAR_BOTTOM);
       },
       [](Docking& t) {
         // Pane 3 was alone on the right, so moving it to the bottom must also remove its row
         // there and not leave an empty one.
         return t.State(2).nRow == t.State(0).nRow && t.State(2).nRowPos == 1 &&
                t.State(3).dwAlignment == CBRS_ALIGN_BOTTOM && t.Dock().GetRows(CBRS_ALIGN_RIGHT).empty();
       }},
      {"a pane destroyed on its own leaves the layout and the frame",
       [](Docking& t) {
         // Covers three ways of being destroyed: as one tab of two, as the last tab, where the
         // group has to go too, and while held by an auto-hide bar.
         t.frame->pane[1]->DestroyWindow();  // tabbed
         t.frame->pane[0]->DestroyWindow();  // the group's last tab
         t.frame->pane[3]->ToggleAutoHide();
         t.frame->pane[3]->DestroyWindow();
         // Lets messages left by the destroyed windows be handled before the layout is looked at.
         AfxPumpWaitingMessages();
       },
       [](Docking& t) {
         CRect three, client;
         t.frame->pane[2]->GetWindowRect(&three);
         t.frame->GetClientRect(&client);
         // Only pane 2 is left, in the single row on the left, and it has the full height because
         // the group above it is gone.
         bool ok = t.frame->EnumPanes().size() == 1 && t.Dock().GetTabbedPanes().empty() &&
                   three.Height() == client.Height() && t.Dock().GetRows(CBRS_ALIGN_LEFT).size() == 1;
         // Those windows no longer exist, so the array must not go on pointing at them.
         for (int i : {0, 1, 3}) t.frame->pane[i] = nullptr;
         return ok;
       }},
      {"a pane may move or refuse the place it floats at",
       [](Docking& t) {
         // The refusal must leave the pane able to float, as the next line does with a place that
         // is allowed.
         ASSERT_FALSE(t.frame->pane[3]->FloatPane(CRect(2500, 0, 2600, 100)));
         ASSERT_TRUE(t.frame->pane[3]->FloatPane(CRect(10, 20, 500, 500)));
       },
       [](Docking& t) {
         PaneState s = t.State(3);
         CRect inside;
         t.frame->pane[3]->GetWindowRect(&inside);
         // the pane fills its mini frame below the caption, and heard of its size
         return s.bFloating && s.FloatRect() == CRect(10, 20, 133, 65) &&
                inside == CRect(10, 20 + AFX_PANE_CAPTION_HEIGHT, 133, 65);
       }},
      {"the close button hides a pane", [](Docking& t) { t.frame->pane[2]->OnPressCloseButton(); },
       [](Docking& t) { return !t.frame->pane[2]->IsVisible() && t.State(2).nRow >= 0; }},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from the layout as made, so no case depends on what the one before it did
    // or saved.
    Fresh();
    c.act(*this);
    EXPECT_TRUE(c.holds(*this));
  }
}

TEST_F(Docking, TheLayoutIsSavedAndLoadedWithTheFrame) {
  // Together these lines put an auto-hidden group, a floating pane, a hidden pane and a toolbar
  // switch into one saved layout.
  frame->pane[0]->ToggleAutoHide();  // the whole group goes to the bar
  frame->pane[2]->FloatPane(CRect(30, 40, 230, 340));
  frame->ShowPane(frame->pane[3], FALSE, FALSE, FALSE);
  frame->SetToolBarVisibleSw(4, 4111, TRUE);
  std::vector<PaneState> before;
  // The states are copied out before the restart, since the frame and the panes they are read from
  // are destroyed by it.
  for (int i = 0; i < 4; ++i) before.push_back(State(i));
  Restart();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(State(i), before[i]) << i;
  // Auto-hide may be reported by the pane or by its group, since the two went to the bar together;
  // either answer will do.
  EXPECT_TRUE(frame->pane[1]->IsAutoHideMode() || frame->pane[1]->GetParentTabbedPane()->IsAutoHideMode());
  EXPECT_TRUE(frame->GetToolBarVisibleSw(4, 4111, FALSE));
}

TEST_F(Docking, AVersionFromALaterSchemaLeavesThePaneAsMade) {
  frame->pane[3]->FloatPane(CRect(10, 10, 210, 210));
  Restart();
  EXPECT_TRUE(frame->pane[3]->IsFloating());  // written with version 1: loaded
  // Destroyed before the version is changed, because destroying saves the panes and would put
  // version 1 back over it.
  frame->DestroyWindow();
  {
    CSettingsStoreSP sp;
    CSettingsStore& store = sp.Create(FALSE, FALSE);
    ASSERT_TRUE(store.Open(CVBasePane::GetProfileSection("Workspace", 0, 5003, "TestPane")));
    // 0x10000 shifted right by 16 is 1, the smallest version that LoadState turns away.
    ASSERT_TRUE(store.Write("Version", 0x10000));
  }
  frame = New();  // the base state still says floating, but is not taken
  EXPECT_FALSE(frame->pane[3]->IsFloating());
  EXPECT_EQ(State(3).dwAlignment, CBRS_ALIGN_RIGHT);
  // a section that is not there: nothing loaded
  EXPECT_FALSE(frame->pane[3]->LoadState("Elsewhere", 0, 5003));
}

// One bad value at a time is written into pane 2's section, and the pane has to fall back for that
// value alone: a dock size of -5 or 99999, for example, gives the 170 it was created with.
TEST_F(Docking, BadSavedValuesAreDroppedOneByOne) {
  struct Case {
    const char* value;
    int v;
    std::function<bool(Docking&)> holds;
  };
  std::vector<Case> cases = {
      {"DockSize", -5, [](Docking& t) { return t.State(2).nDockSize == 170; }},
      {"DockSize", 99999, [](Docking& t) { return t.State(2).nDockSize == 170; }},
      {"Alignment", 0x1234, [](Docking& t) { return t.State(2).dwAlignment == CBRS_ALIGN_LEFT; }},
      {"FloatLeft", -90000, [](Docking& t) { return !t.frame->pane[2]->IsFloating(); }},  // off every monitor
      {"TabIndex", 7, [](Docking& t) { return t.State(2).nRow == t.State(0).nRow && !t.State(2).nTabGroup; }},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(std::string(c.value) + " " + std::to_string(c.v));
    // The frame has to be gone before the section is edited, or its own save would overwrite the
    // bad value.
    frame->DestroyWindow();
    {
      CSettingsStoreSP sp;
      CSettingsStore& store = sp.Create(FALSE, FALSE);
      ASSERT_TRUE(store.Open("WorkspacePane-0-5002"));
      // The pane must be marked as floating for its place to count at all. The right edge of
      // -89000 gives it a width of 1000, so it is turned down for lying off the screen and not for
      // being empty.
      if (std::string(c.value) == "FloatLeft") {
        store.Write("Floating", 1);
        store.Write("FloatRight", -89000);
      }
      // The index alone says nothing without a group, so the pane also claims group 1; it must
      // still end up docked in its row and in no group.
      if (std::string(c.value) == "TabIndex") store.Write("TabGroup", 1);
      ASSERT_TRUE(store.Write(c.value, c.v));
    }
    frame = New();
    EXPECT_TRUE(c.holds(*this));
    // back to the layout as made
    CSettingsStoreSP sp;
    frame->DestroyWindow();
    // Deleted after the frame is destroyed, because that saves the section once more.
    sp.Create(FALSE, FALSE).DeleteKey("WorkspacePane-0-5002");
    frame = New();
  }
}

TEST_F(Docking, AnExportedLayoutImportsWholeAndADamagedOneChangesNothing) {
  std::string file = tmp.Mod("TempLayout.ba_");
  frame->pane[2]->FloatPane(CRect(5, 6, 105, 206));
  ASSERT_TRUE(frame->ExportLayoutInfo(file.c_str()));
  LayoutInfo exported = frame->GetLayoutInfo();
  frame->pane[2]->DockPane();
  // Every pane is hidden before the import, so what matches afterwards was restored and had not
  // simply stayed.
  frame->ShowCtrlBars(SVY_CTRLBARS_PANES | SVY_CTRLBARS_FLOATING | SVY_CTRLBARS_TOOLBARS, FALSE, TRUE);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(frame->pane[i]->IsVisible()) << i;
  ASSERT_TRUE(frame->ImportLayoutInfo(file.c_str()));
  LayoutInfo imported = frame->GetLayoutInfo();
  ASSERT_EQ(imported.panes.size(), exported.panes.size());
  for (size_t i = 0; i < imported.panes.size(); ++i) EXPECT_EQ(imported.panes[i], exported.panes[i]) << i;
  // a pane the frame does not have is passed over
  LayoutInfo withStranger = exported;
  PaneState stranger;
  stranger.nID = 9999;
  stranger.dwAlignment = CBRS_ALIGN_TOP;
  // Put in front of the known panes, so that passing over it must not shift or drop the entries
  // that follow.
  withStranger.panes.insert(withStranger.panes.begin(), stranger);
  svytest::WriteBytes(tmp.Os("stranger.ba_"), EncodeLayout(withStranger));
  frame->pane[2]->DockPane();
  ASSERT_TRUE(frame->ImportLayoutInfo(tmp.Mod("stranger.ba_").c_str()));
  imported = frame->GetLayoutInfo();
  for (size_t i = 0; i < imported.panes.size(); ++i) EXPECT_EQ(imported.panes[i], exported.panes[i]) << i;
  // damaged: cut short, a wrong tag, a trailing byte
  std::string bytes = svytest::ReadBytes(tmp.Os("TempLayout.ba_"));
  // The second case changes only the last character of the eight-byte tag and keeps everything
  // after it, so the tag alone must be enough to refuse the file.
  for (std::string bad : {bytes.substr(0, bytes.size() - 3), "SVYLAYT2" + bytes.substr(8), bytes + "x"}) {
    svytest::WriteBytes(tmp.Os("TempLayout.ba_"), bad);
    // The file holds pane 2 as floating. Docking it first makes a partly applied import show up as
    // a difference from the state taken next.
    frame->pane[2]->DockPane();
    LayoutInfo was = frame->GetLayoutInfo();
    EXPECT_FALSE(frame->ImportLayoutInfo(file.c_str()));
    LayoutInfo now = frame->GetLayoutInfo();
    for (size_t i = 0; i < now.panes.size(); ++i) EXPECT_EQ(now.panes[i], was.panes[i]);
  }
  EXPECT_FALSE(frame->ImportLayoutInfo(tmp.Mod("missing.ba_").c_str()));
}

TEST(LayoutFile, BytesAreTheTagCountsAndLittleEndianWords) {
  LayoutInfo info;
  PaneState s;
  s.nID = 0x1004;
  s.dwAlignment = CBRS_ALIGN_LEFT;
  s.nRow = 1;
  s.nRowPos = 0;
  s.nDockSize = 200;
  s.bVisible = 1;
  info.panes.push_back(s);
  info.switches.push_back({3, 4111, 0});
  // Writes a word lowest byte first, so 0x1004 becomes 04 10 00 00.
  auto w = [](uint32_t v) {
    return std::string{(char)(v & 0xFF), (char)(v >> 8 & 0xFF), (char)(v >> 16 & 0xFF), (char)(v >> 24)};
  };
  // After the tag come the number of panes, 1, and the number of words for each pane, 15.
  std::string want = "SVYLAYT1" + w(1) + w(15);
  // id, side, row, place, size, floating, rectangle (4), shown, group, tab, active, auto-hide
  for (uint32_t v : {0x1004u, 0x1000u, 1u, 0u, 200u, 0u, 0u, 0u, 0u, 0u, 1u, 0u, 0xFFFFFFFFu, 0u, 0u}) want += w(v);
  // The switches follow the panes: their count, then three words for each.
  want += w(1) + w(3) + w(4111) + w(0);
  EXPECT_EQ(EncodeLayout(info), want);
  LayoutInfo back;
  ASSERT_TRUE(DecodeLayout(want, back));
  ASSERT_EQ(back.panes.size(), 1u);
  EXPECT_EQ(back.panes[0], s);
  EXPECT_EQ(back.switches, info.switches);
  // a file of a later version with more fields a pane still reads the fields it knows
  std::string wider = "SVYLAYT1" + w(1) + w(16) + want.substr(16, 60) + w(77) + want.substr(76);
  // The first pane starts at byte 16, after the tag and two counts, and its 15 words take 60
  // bytes, up to 76. The extra word 77 goes in there, and the reader must step over it by the
  // stored count of 16 or it would misread the switches.
  ASSERT_TRUE(DecodeLayout(wider, back));
  EXPECT_EQ(back.panes[0], s);
}

TEST_F(Docking, TheFramesPictureShowsPanesTabsAndAFloatingPane) {
  frame->pane[2]->FloatPane(CRect(420, 300, 620, 500));
  // The picture must have the size of the reference, so the frame is set to 800 by 600 whatever
  // size it opened with.
  frame->SetWindowPos(nullptr, 0, 0, 800, 600, SWP_NOMOVE | SWP_NOZORDER);
  std::string out = tmp.Mod("frame.png");
  ASSERT_TRUE(frame->DrawLayoutToPng(out.c_str()));
  std::filesystem::path ref = std::filesystem::path(SVY_SOURCE_DIR) / "tests/fixtures/framelib/panes.png";
  // With this variable set, the picture just drawn becomes the new reference and the test is
  // skipped, because comparing it with itself would prove nothing.
  if (std::getenv("SVY_UPDATE_GDI_REFERENCE")) {
    std::filesystem::create_directories(ref.parent_path());
    std::filesystem::copy_file(tmp.Os("frame.png"), ref, std::filesystem::copy_options::overwrite_existing);
    GTEST_SKIP() << "reference written";
  }
  long differ = svytest::PngPixelsThatDiffer(tmp.Os("frame.png"), ref.string());
  // A negative count fails here; without this check it would pass the upper limit below.
  EXPECT_GE(differ, 0) << ref;
  // 800 * 600 / 200 allows 2400 pixels, half a percent, to differ.
  EXPECT_LE(differ, 800L * 600 / 200) << "pixels that differ from " << ref;
}

}  // namespace
