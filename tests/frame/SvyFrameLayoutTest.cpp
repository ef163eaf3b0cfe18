/*
 * Runs a frame with recording panes through the events that decide which panes show: loading and
 * restoring layouts, activating documents, hiding and showing under a mark, and swapping the two
 * launcher panes. The panes write what is done to them into PaneLog, and Take hands those lines
 * over and empties the log. Tests therefore check either the end state through Visible or the
 * exact order of calls through Take. Most start from ShowAll, so that a pane missing afterwards
 * was hidden by the step under test. System 3 stands for part documents and system 4 for CAD
 * documents.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framelib/CDockingManager.h"
#include "framelib/Tlk.h"
#include "framelib/VCmdInf.h"
#include "mfc/CWinApp.h"
#include "tests/frame/SvyPaneFrame.h"
#include "win32/WinUser.h"

namespace {

using Strings = std::vector<std::string>;
using svytest::PaneFrame;
using svytest::PaneLog;

// Adds two helpers to the shared pane fixture: Visible turns the state of six panes into a list of
// names, and ShowAll gives a known start with an empty log.
class SvyFrameLayout : public svytest::PaneFrameTest {
 public:
  // What shows of the panes the hooks decide on, "name" for each visible one.
  Strings Visible() const {
    // Names come out in the fixed order survey, cad, dm, part, flow, mini. Expected lists must use
    // the same order, because vectors compare element by element.
    Strings out;
    struct P {
      const char* name;
      CVBasePane* pane;
    } panes[] = {{"survey", frame->survey}, {"cad", frame->cad},   {"dm", frame->dm},
                 {"part", frame->part},     {"flow", frame->flow}, {"mini", frame->mini}};
    for (const P& p : panes)
      if (p.pane->IsVisible()) out.push_back(p.name);
    return out;
  }
  // The log is cleared last, so the lines these shows produce do not count in the next Take.
  void ShowAll() {
    for (CVBasePane* p : {(CVBasePane*)frame->survey, (CVBasePane*)frame->cad, (CVBasePane*)frame->dm,
                          (CVBasePane*)frame->part, (CVBasePane*)frame->flow, (CVBasePane*)frame->mini})
      frame->ShowPane(p, TRUE, FALSE, FALSE);
    PaneLog().clear();
  }
};

TEST_F(SvyFrameLayout, TheFirstStartHidesTheLauncherPanesAndTheSecondKeepsTheStoredLayout) {
  // first start: the stored layout is empty, the panes were made visible
  EXPECT_EQ(Visible(), (Strings{"part"}));  // no DM filter without a CAD document, no mini group, no flow
  EXPECT_EQ(frame->GetSettings()->bShowWinsInit, 0);
  // A change the first start would not make by itself: if the survey pane shows again in the
  // second frame, it came from the stored layout and not from the first-start rule.
  frame->ShowPane(frame->survey, TRUE, FALSE, FALSE);
  DropFrame();
  // The default 7 differs from the expected 0, so a missing entry would fail here.
  EXPECT_EQ(AfxGetApp()->GetProfileInt(SVYFRAME_SECTION, "_bShowWinsInit@101", 7), 0);
  MakeFrame();
  EXPECT_EQ(Visible(), (Strings{"survey", "part"}));
}

TEST_F(SvyFrameLayout, LoadedLayoutsFollowTheirRules) {
  OpenBinder();
  struct Row {
    const char* what;
    // Runs after the filter mode is set to 1, so a row can override it, as the "not wanted" row
    // does with 0.
    std::function<void(SvyFrameLayout&)> before;
    Strings visible;
  } rows[] = {
      {"part document, DM filter wanted", [](SvyFrameLayout& t) { t.NewDoc(3); }, {"survey", "cad", "part"}},
      {"CAD document, DM filter wanted", [](SvyFrameLayout& t) { t.NewDoc(4); }, {"survey", "cad", "dm", "part"}},
      {"CAD document, road work",
       [](SvyFrameLayout& t) {
         t.NewDoc(4);
         t.frame->road->SetActive(TRUE);
       },
       {"survey", "cad", "part"}},
      {"CAD document, DM filter not wanted",
       [](SvyFrameLayout& t) {
         t.NewDoc(4);
         t.frame->SetShowDmFilterMode(0);
       },
       {"survey", "cad", "part"}},
      {"mini pane with its group",
       [](SvyFrameLayout& t) { t.frame->WriteDetachMiniCmdPaneGroup("G", 3); },
       {"survey", "cad", "part", "mini"}},
      {"flow pane stored visible",
       [](SvyFrameLayout& t) { t.frame->flow->SaveVisibleBinder(1, 0); },
       {"survey", "cad", "part", "flow"}},
  };
  for (const Row& r : rows) {
    frame->SetShowDmFilterMode(1);
    r.before(*this);
    ShowAll();  // the document's activation swapped panes of its own
    // Called directly with the six panes visible, so what is missing afterwards was hidden by the
    // load rules. With a part document, for example, dm, flow and mini go and survey, cad and part
    // stay.
    frame->PostLoadState(frame->GetProfileName());
    EXPECT_EQ(Visible(), r.visible) << r.what;
    // Undoes what a row may have set, so that the road work, mini group, flow entry and open
    // documents of one row do not decide the next.
    frame->road->SetActive(FALSE);
    frame->WriteDetachMiniCmdPaneGroup("", 3);
    frame->flow->SaveVisibleBinder(0, 0);
    for (CVDocument* d : app->GetAllDocuments()) d->OnCloseDocument();
  }
}

TEST_F(SvyFrameLayout, TheDmFilterPaneIsAvailableForSurveyCadDocumentsOutsideRoadWork) {
  OpenBinder();
  EXPECT_FALSE(frame->IsAvailableDmFilterBar());  // no document
  CVDocument* part = NewDoc(3);
  EXPECT_FALSE(frame->IsAvailableDmFilterBar());
  // The part document is closed first, leaving the CAD document as the one open when the answer
  // turns TRUE.
  part->OnCloseDocument();
  NewDoc(4);
  EXPECT_TRUE(frame->IsAvailableDmFilterBar());
  EXPECT_TRUE(frame->IsAvailableDmFilterBarForPaneMenu());
  frame->road->SetActive(TRUE);
  EXPECT_FALSE(frame->IsAvailableDmFilterBar());
  EXPECT_FALSE(frame->IsAvailableDmFilterBarForPaneMenu());
  frame->road->SetActive(FALSE);

  // Throws away the lines logged so far, so that the Take below sees the two calls on the filter
  // pane.
  Take();
  frame->ShowDmFilterBar(TRUE, FALSE);
  EXPECT_TRUE(frame->IsDmFilterBarVisible());
  frame->ShowDmFilterBar(FALSE, FALSE);
  EXPECT_FALSE(frame->IsDmFilterBarVisible());
  EXPECT_EQ(Take("dm "), (Strings{"dm show", "dm hide"}));
  // without the pane nothing is shown and nothing is available
  CVSvyFrameWnd bare;
  bare.ShowDmFilterBar(TRUE, TRUE);
  EXPECT_FALSE(bare.IsDmFilterBarVisible());
  EXPECT_FALSE(bare.IsAvailableDmFilterBar());
}

// The number given when hiding is a mark, and showing works under the same number only. For a
// docked part pane, hiding with 5 logs part, survey and flow; showing with 6 does nothing, showing
// with 5 brings the three back, and a second 5 finds nothing left. A tabbed or auto-hidden part
// pane is left alone, while survey and flow still go.
TEST_F(SvyFrameLayout, HiddenPanesComeBackOnlyUnderTheirMark) {
  struct Row {
    const char* what;
    std::function<void(SvyFrameLayout&)> place;  // the part pane's place
    bool partHides;
  } places[] = {
      {"docked", [](SvyFrameLayout&) {}, true},
      {"tabbed", [](SvyFrameLayout& t) { t.frame->part->AttachToTabWnd(t.frame->cmd, DM_SHOW); }, false},
      {"floating",
       [](SvyFrameLayout& t) {
         t.frame->GetDockingManager()->FloatPane(t.frame->part, CRect(300, 300, 500, 500), TRUE);
       },
       true},
      {"auto-hide", [](SvyFrameLayout& t) { t.frame->part->ToggleAutoHide(); }, false},
  };
  for (const Row& r : places) {
    // Each place gets a new frame, so the docking state of one row does not carry over into the
    // next.
    DropFrame();
    MakeFrame(r.what);
    ShowAll();
    r.place(*this);
    frame->ShowPane(frame->part, TRUE, FALSE, FALSE);
    PaneLog().clear();
    // Remembered after placing instead of assumed, because the round trip has to give back
    // whatever visibility the placed pane had.
    const bool partShown = frame->part->IsVisible();
    EXPECT_EQ(frame->part->IsAutoHideMode(), std::string(r.what) == "auto-hide") << r.what;
    EXPECT_EQ(frame->part->IsFloating(), std::string(r.what) == "floating") << r.what;
    frame->HideAutoPartPane(5);
    Strings hidden = {"survey hide", "flow hide"};
    // The part pane is handled before the other two, so its line goes to the front of the expected
    // list.
    if (r.partHides) hidden.insert(hidden.begin(), "part hide");
    EXPECT_EQ(Take(), hidden) << r.what;
    frame->ShowAutoPartPane(6);
    EXPECT_EQ(Take(), Strings{}) << r.what;
    frame->ShowAutoPartPane(5);
    Strings shown = {"survey show", "flow show"};
    if (r.partHides) shown.insert(shown.begin(), "part show");
    EXPECT_EQ(Take(), shown) << r.what;
    frame->ShowAutoPartPane(5);
    EXPECT_EQ(Take(), Strings{}) << r.what;
    EXPECT_EQ(frame->part->IsVisible(), partShown) << r.what;
  }
}

TEST_F(SvyFrameLayout, PanesStayHiddenWhenTheirModeIsSwitchedOffBetween) {
  ShowAll();
  frame->HideAutoPartPane(5);
  EXPECT_EQ(Visible(), (Strings{"cad", "dm", "mini"}));
  // Switched off after hiding: showing with the right mark then brings nothing back. The mark
  // itself survives, since the same 5 works further down once both modes are on again.
  frame->WriteAutoPartPaneMode(0);
  frame->WriteAutoSvyFlowBarMode(0);
  frame->ShowAutoPartPane(5);
  EXPECT_EQ(Visible(), (Strings{"cad", "dm", "mini"}));
  // with the modes off nothing is hidden either
  frame->WriteAutoPartPaneMode(1);
  frame->WriteAutoSvyFlowBarMode(1);
  frame->ShowAutoPartPane(5);
  EXPECT_EQ(Visible(), (Strings{"survey", "cad", "dm", "part", "flow", "mini"}));
  // Only the part mode goes off here. The flow pane has its own mode, still 1, and is hidden,
  // while part and survey stay: the survey pane follows the part mode.
  frame->WriteAutoPartPaneMode(0);
  frame->HideAutoPartPane(7);
  EXPECT_EQ(Visible(), (Strings{"survey", "cad", "dm", "part", "mini"}));
}

// A swap disables the frame and both launchers, lets waiting messages run, hides one launcher,
// shows the other and enables the windows again. The hide comes before the show in both
// directions.
TEST_F(SvyFrameLayout, ASwapDisablesDispatchesShowsAndEnablesInOrder) {
  ShowAll();
  // a message waiting in the queue runs while the frame is disabled
  bool ranDisabled = false;
  // A window whose only task is to note, when its message is dispatched, whether the frame is
  // disabled at that moment.
  struct Probe : CWnd {
    bool* ran;
    CWnd* frame;
    LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override {
      if (m == WM_USER + 7) {
        *ran = !frame->IsWindowEnabled();
        PaneLog().push_back("posted");
      }
      return CWnd::WindowProc(m, w, l);
    }
  } probe;
  probe.ran = &ranDisabled;
  probe.frame = frame;
  ASSERT_TRUE(probe.CreateEx(0, "STATIC", "probe", WS_POPUP, CRect(0, 0, 1, 1), nullptr, 0));
  // Posted and not sent, so it stays in the queue until the swap itself dispatches messages.
  probe.PostMessage(WM_USER + 7, 0, 0);
  // FALSE asks for the CAD launcher in place of the survey launcher; the second argument adds
  // "activate" to both the hide and the show line.
  frame->ShowSvyWinsBar(FALSE, TRUE);
  EXPECT_EQ(Take(), (Strings{"frame disable", "cad disable", "survey disable", "posted", "survey hide activate",
                             "cad show activate", "frame enable", "survey enable", "cad enable"}));
  EXPECT_TRUE(ranDisabled);
  EXPECT_EQ(Visible(), (Strings{"cad", "dm", "part", "flow", "mini"}));
  frame->ShowSvyWinsBar(TRUE, FALSE);
  EXPECT_EQ(Take(), (Strings{"frame disable", "cad disable", "survey disable", "cad hide", "survey show",
                             "frame enable", "survey enable", "cad enable"}));
  for (CWnd* w : {(CWnd*)frame, (CWnd*)frame->survey, (CWnd*)frame->cad}) EXPECT_TRUE(w->IsWindowEnabled());
  probe.DestroyWindow();

  // without one of the panes nothing happens
  CVSvyFrameWnd bare;
  // The bare frame gets one launcher of the two, which is not enough for a swap. The pane belongs
  // to the fixture's frame and is taken back below.
  bare.SetSvyWinsBar(frame->survey);
  bare.ShowSvyWinsBar(FALSE, FALSE);
  EXPECT_EQ(Take(), Strings{});
  bare.SetSvyWinsBar(nullptr);
}

TEST_F(SvyFrameLayout, ASwapAskedForDuringASwapWaitsItsTurnAndAQuitIsKept) {
  ShowAll();
  struct Nested : CWnd {
    PaneFrame* frame;
    LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override {
      if (m == WM_USER + 8) {
        PaneLog().push_back("nested");
        // Runs while the outer swap is dispatching messages. The call returns at once, which is
        // why "nested back" directly follows "nested" in the log, and its swap runs after the
        // outer one has enabled the windows.
        frame->ShowSvyWinsBar(TRUE, FALSE);
        PaneLog().push_back("nested back");
      }
      return CWnd::WindowProc(m, w, l);
    }
  } nested;
  nested.frame = frame;
  ASSERT_TRUE(nested.CreateEx(0, "STATIC", "nested", WS_POPUP, CRect(0, 0, 1, 1), nullptr, 0));
  nested.PostMessage(WM_USER + 8, 0, 0);
  frame->ShowSvyWinsBar(FALSE, FALSE);
  EXPECT_EQ(Take(), (Strings{"frame disable", "cad disable", "survey disable", "nested", "nested back", "survey hide",
                             "cad show", "frame enable", "survey enable", "cad enable",
                             // the nested swap, after the first
                             "frame disable", "cad disable", "survey disable", "cad hide", "survey show",
                             "frame enable", "survey enable", "cad enable"}));
  // The outer swap showed cad and the nested one then showed survey, so the later request decides
  // the end state.
  EXPECT_EQ(Visible(), (Strings{"survey", "dm", "part", "flow", "mini"}));

  // a quit met while pumping ends the pumping and is posted again for the host's loop
  nested.PostMessage(WM_USER + 9, 0, 0);
  ::PostQuitMessage(3);
  frame->ShowSvyWinsBar(FALSE, FALSE);
  MSG m;
  // Either the message or the quit may come first, depending on where the pumping stopped. Both
  // have to be removed, or the quit would reach the next test's message loop.
  ASSERT_TRUE(::PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
  if (m.message != WM_QUIT) {
    EXPECT_EQ(m.message, (UINT)WM_USER + 9);  // still waiting: the queue comes before the quit
    ASSERT_TRUE(::PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
  }
  EXPECT_EQ(m.message, (UINT)WM_QUIT);
  // The exit code given to PostQuitMessage has to survive being taken out of the queue and posted
  // again.
  EXPECT_EQ(m.wParam, 3u);
  // The quit cuts the pumping short but not the swap: the windows must still be enabled again, or
  // the user could not reach them.
  for (CWnd* w : {(CWnd*)frame, (CWnd*)frame->survey, (CWnd*)frame->cad}) EXPECT_TRUE(w->IsWindowEnabled());
  nested.DestroyWindow();
}

TEST_F(SvyFrameLayout, RestoringALayoutShowsTheLauncherOfTheActiveDocument) {
  OpenBinder();
  ShowAll();
  frame->ShowPane(frame->survey, FALSE, FALSE, FALSE);
  // The saved layout has survey hidden and cad visible. With a part document active, restoring it
  // must still end with survey shown and cad hidden.
  frame->SaveLayoutInfo("cad-only");
  NewDoc(3);
  PaneLog().clear();
  EXPECT_TRUE(frame->RestoreLayoutInfoEx("cad-only"));
  EXPECT_TRUE(frame->survey->IsVisible());
  EXPECT_FALSE(frame->cad->IsVisible());
  EXPECT_FALSE(frame->RestoreLayoutInfoEx("never-saved"));
}

TEST_F(SvyFrameLayout, ActivatingADocumentSwapsTheLauncherAndShowsTheDmFilterAsTheFrameSays) {
  // (the recording filter pane has no dialog, so it is never bound: each CAD document
  // comes to it as the first)
  OpenBinder();
  CVDocument* part = NewDoc(3);
  CVDocument* cad = NewDoc(4);
  // The assertions inside return from the lambda only, not from the test. The last one makes sure
  // that the activation really changed the active document.
  auto activate = [this](CVDocument* d) {
    POSITION pos = nullptr;
    CVDocView* v = d->_GetFirstView(pos);
    ASSERT_NE(v, nullptr);
    frame->MDIActivate(v->GetParent());
    ASSERT_EQ(TlkGetActiveDocument(), d);
  };
  struct Case {
    const char* what;
    CVDocument* from;  // active before
    int mode;          // the frame's remembered filter visibility
    bool road;         // a road is being worked on
    CVDocument* to;
    Strings visible;  // of survey, cad, dm
  } cases[] = {
      {"part document: the survey launcher, no filter", cad, 1, false, part, {"survey"}},
      {"CAD document: the command palette, the filter as remembered", part, 1, false, cad, {"cad", "dm"}},
      {"CAD document, the filter remembered hidden", part, 0, false, cad, {"cad"}},
      {"CAD document during road work: no filter", part, 1, true, cad, {"cad"}},
  };
  for (const Case& c : cases) {
    // The other document is activated first, so that activating the wanted one is a real change.
    activate(c.from);
    for (CVBasePane* p : {(CVBasePane*)frame->survey, (CVBasePane*)frame->cad, (CVBasePane*)frame->dm})
      frame->ShowPane(p, TRUE, FALSE, FALSE);
    // Mode and road state are set after the first activation, so they are what the second
    // activation meets.
    frame->SetShowDmFilterMode(c.mode);
    frame->road->SetActive(c.road);
    activate(c.to);
    Strings visible;
    if (frame->survey->IsVisible()) visible.push_back("survey");
    if (frame->cad->IsVisible()) visible.push_back("cad");
    if (frame->dm->IsVisible()) visible.push_back("dm");
    EXPECT_EQ(visible, c.visible) << c.what;
    frame->road->SetActive(FALSE);
  }
}

TEST_F(SvyFrameLayout, TheMiniPaneGroupAndTheThreeDViewFrame) {
  VCmdInf group(1, "a", "", 0, "G");
  EXPECT_FALSE(frame->IsDetachMiniCmdPaneGroup(nullptr));
  EXPECT_FALSE(frame->IsDetachMiniCmdPaneGroup(&group));
  // The group counts as detached once its name G has been written; before that, both null and the
  // unwritten group gave FALSE.
  frame->WriteDetachMiniCmdPaneGroup("G", 0);
  EXPECT_TRUE(frame->IsDetachMiniCmdPaneGroup(&group));
  frame->WriteDetachMiniCmdPaneGroup("G", 4);
  frame->WriteDetachMiniCmdPaneGroup("", 3);
  EXPECT_FALSE(frame->IsDetachMiniCmdPaneGroup(&group));  // another system's group
  EXPECT_EQ(frame->P3DViewFrame(), nullptr);              // the pane has no dialog
  EXPECT_EQ(CVSvyFrameWnd().P3DViewFrame(), nullptr);
}

}  // namespace
