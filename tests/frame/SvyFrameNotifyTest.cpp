/*
 * Sends the frame its private messages, notifications and close requests, and checks the answers
 * and what reaches the bars and panes. The fixture lends the frame a snap pane and another bar,
 * while recording bars write their calls to PaneLog. Message boxes go to ShownLog, the part-list
 * printer is replaced by a recorder, and the running processes by a table. A test that closes the
 * frame must go through Closed, which forgets the pointer before the teardown uses it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dem/DEM.h"
#include "dem/DEMPAGE.h"
#include "frame/CVSvyKktBar.h"
#include "frame/SvyFrameMessages.h"
#include "framelib/CMFCBaseTabCtrl.h"
#include "framelib/CMFCToolBar.h"
#include "framelib/CTabbedPane.h"
#include "framelib/CVSnapSwPane.h"
#include "framelib/Tlk.h"
#include "framelib/VDocBoard_PartAddr.h"
#include "mfc/CWinApp.h"
#include "suite/PelorinDocTable.h"
#include "suite/SuiteLibraries.h"
#include "suite/VTriVeiw64Mng.h"
#include "tests/frame/ModuleResourceScope.h"
#include "tests/frame/SvyPaneFrame.h"
#include "documents/SvyCompanion.h"
#include "win32/Mbcs.h"
#include "win32/Process.h"
#include "win32/Module.h"
#include "win32/Responder.h"
#include "win32/WinUser.h"

namespace {

using Strings = std::vector<std::string>;
using svytest::PaneLog;

// Extends the pane fixture with an open binder and two lent members, and keeps track of whether
// the frame still exists.
class SvyFrameNotify : public svytest::PaneFrameTest {
 public:
  void SetUp() override {
    PaneFrameTest::SetUp();
    OpenBinder();
    frame->SetKktBar(&kkt);
    // The qualified name goes straight to the base class's Create and bypasses a Create of the
    // snap pane's own. The frame is its parent, so the base SetUp has to run first.
    snap.CDockablePane::Create("snap", frame, CSize(100, 100), TRUE, 4147, WS_CHILD, AFX_CBRS_REGULAR_TABS,
                               AFX_DEFAULT_DOCKING_PANE_STYLE);
    SetSnapPane(&snap);
    // Both logs are cleared last, so the lines produced by the set-up do not count.
    svy::ClearShownLog();
    PaneLog().clear();
  }
  void TearDown() override {
    // The frame is null after a successful close. Otherwise it gives back the lent members before
    // the base teardown runs, because they belong to the fixture.
    if (frame) {
      frame->SetKktBar(nullptr);
      SetSnapPane(nullptr);
    }
    // The pane is a child of the frame and loses its window when the frame closes, so the handle
    // is checked first.
    if (snap.GetSafeHwnd()) snap.DestroyWindow();
    PaneFrameTest::TearDown();
  }
  // The frame took a close: it is gone when its window is.
  bool Closed(HWND h) {
    // Asks the system about the handle, since the frame pointer may no longer be usable. On
    // success the fixture and the application both drop their pointers, so that nothing reaches
    // the closed frame later.
    if (::IsWindow(h)) return false;
    frame = nullptr;
    app->m_pMainWnd = nullptr;
    return true;
  }
  void SetSnapPane(CVSnapSwPane* p) { frame->SetSnapSwPane(p); }
  // Parts put on a document's board as a sender of a part message does.
  static void PutParts(CVDocument* doc, std::initializer_list<ULONG> parts) {
    for (ULONG p : parts) doc->AppendBoard(SVY_PARTMSG_BOARD, new VDocBoard_PartAddr(p));
  }

  CVSvyKktBar kkt;
  CVSnapSwPane snap;
};

// What the part-list printer was given.
struct Printed {
  int calls = 0;
  LPARAM param = 0;
  std::vector<DWORD> parts;
};
// The recorder is registered as a plain function and cannot carry state of its own, so the record
// is a function-level static that the test can reset.
Printed& PrintLog() {
  static Printed p;
  return p;
}
int RecordPrint(CWnd*, LPARAM* pParam, const CDWordArray& parts) {
  Printed& p = PrintLog();
  ++p.calls;
  p.param = *pParam;
  // The numbers are copied, because the array belongs to the caller and may be gone when the test
  // looks.
  p.parts.assign(parts.GetData(), parts.GetData() + parts.GetSize());
  return 1;
}

// Each row prepares the shared document, sends one message and checks the answer, the 3D bar's
// lines and the side effects. The extract messages empty the board, mark the document modified and
// update the 3D view, even when the board was empty. Sheet making also empties the board, but
// leaves an unmodified document unmodified when there is nothing on it.
TEST_F(SvyFrameNotify, EachPrivateMessageCallsWhatItNamesAndAnswers) {
  CVDocument* doc = NewDoc(3);
  ASSERT_NE(doc, nullptr);
  ASSERT_NE(doc->GetPartSysData(), nullptr);
  ASSERT_NE(doc->GetPartSysData()->GetPartList(), nullptr);
  // The part messages carry the document's address in wParam.
  const WPARAM wDoc = reinterpret_cast<WPARAM>(doc);
  struct Row {
    const char* what;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    std::function<void()> before;
    Strings calls;  // the recording bars' lines
    LRESULT answer;
    std::function<void()> after;
  } rows[] = {
      {"DM codes changed", WM_VMSG_DMMESSAGE, 1, 0, {}, {}, 1, {}},
      {"DM message, other wParam", WM_VMSG_DMMESSAGE, 2, 0, {}, {}, 1, {}},
      {"display switches changed", WM_VMSG_CHANGEDEMATTRSW, 0, 0, {}, {}, 1, {}},
      {"extract, parts on the board",
       WM_VMSG_PARTEXTRACT,
       wDoc,
       0,
       [&] {
         PutParts(doc, {5, 0, 7});
         // Cleared after the parts are put on the board, so the modified flag seen afterwards
         // comes from the message.
         doc->SetModifiedFlag(FALSE);
       },
       {"3d UpdateView"},
       1,
       [&] {
         EXPECT_EQ(doc->GetBoardCnt(SVY_PARTMSG_BOARD), 0);
         EXPECT_TRUE(doc->IsModified());
       }},
      {"extract, empty board",
       WM_VMSG_PARTEXTRACT,
       wDoc,
       0,
       [&] { doc->SetModifiedFlag(FALSE); },
       {"3d UpdateView"},
       1,
       [&] { EXPECT_TRUE(doc->IsModified()); }},
      {"extract, no document", WM_VMSG_PARTEXTRACT, 0, 0, {}, {}, 1, {}},
      {"extract off",
       WM_VMSG_PARTEXTRACTOFF,
       wDoc,
       0,
       [&] {
         PutParts(doc, {9});
         doc->SetModifiedFlag(FALSE);
       },
       {"3d UpdateView"},
       1,
       [&] {
         EXPECT_EQ(doc->GetBoardCnt(SVY_PARTMSG_BOARD), 0);
         EXPECT_TRUE(doc->IsModified());
       }},
      {"sheet making, empty board",
       WM_VMSG_PARTMAKEZUMEN,
       wDoc,
       0,
       [&] { doc->SetModifiedFlag(FALSE); },
       {},
       1,
       [&] { EXPECT_FALSE(doc->IsModified()); }},
      {"sheet making takes the board",
       WM_VMSG_PARTMAKEZUMEN,
       wDoc,
       0,
       [&] { PutParts(doc, {4}); },
       {},
       1,
       [&] { EXPECT_EQ(doc->GetBoardCnt(SVY_PARTMSG_BOARD), 0); }},
      {"snap mode, low words only",
       WM_VMSG_SNAPMODECHANGED,
       0x50003,
       0x70009,
       {},
       {},
       1,
       [&] {
         // The high words 5 and 7 are dropped: 0x50003 gives mode 3 and 0x70009 gives flags 9.
         EXPECT_EQ(snap.GetSnapMode(), 3);
         EXPECT_EQ(snap.GetSnapFlags(), 9);
       }},
      {"part list printed",
       WM_VMSG_PARTLISTPRINT,
       wDoc,
       77,
       [&] {
         TrelkSysData* data = doc->GetPartSysData();
         data->ClearCalcPartList();
         // Of the four entries, 0 and 0xFFFFFFFF are not passed on, so the printer gets 3 and 8.
         for (ULONG p : {3ul, 0ul, 0xFFFFFFFFul, 8ul}) data->AppendCalcPart(p);
         data->SetCalcPartPos(3);  // a walk left off is started again
       },
       {},
       1,
       [&] {
         EXPECT_EQ(PrintLog().calls, 1);
         EXPECT_EQ(PrintLog().param, 77);
         EXPECT_EQ(PrintLog().parts, (std::vector<DWORD>{3, 8}));
       }},
      {"part list without parts",
       WM_VMSG_PARTLISTPRINT,
       wDoc,
       0,
       [&] {
         doc->GetPartSysData()->ClearCalcPartList();
         // A list holding nothing but 0 counts as empty, and the printer is not called.
         doc->GetPartSysData()->AppendCalcPart(0);
       },
       {},
       1,
       [&] { EXPECT_EQ(PrintLog().calls, 0); }},
      {"document table event", WM_VMSG_DOCTBLEVENT, 12, 1, {}, {}, 0, {}},
      {"field data, other lParam",
       WM_VMSG_QRXSTOCKERLOAD,
       0,
       2,
       {},
       {},
       0,
       [&] {
         MSG m;
         EXPECT_FALSE(::PeekMessage(&m, frame->GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE));
       }},
      {"field data, post the command",
       WM_VMSG_QRXSTOCKERLOAD,
       0,
       1,
       {},
       {},
       0,
       [&] {
         MSG m;
         // The command is posted, so it is still in the queue after SendMessage returns. Removing
         // it keeps it from running later.
         ASSERT_TRUE(::PeekMessage(&m, frame->GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE));
         EXPECT_EQ(m.wParam, (WPARAM)ID_SVY_QRXSTOCKERLOAD);
       }},
      {"3D view",
       WM_VMSG_3DVIEWX64PROC,
       4,
       5,
       {},
       {},
       1,
       [&] {
         ASSERT_FALSE(CVSvyFrameWnd::PVTriVeiw64Mng()->GetCalls().empty());
         EXPECT_EQ(CVSvyFrameWnd::PVTriVeiw64Mng()->GetCalls().back().wParam, 4u);
         EXPECT_EQ(CVSvyFrameWnd::PVTriVeiw64Mng()->GetCalls().back().lParam, 5);
       }},
  };
  // The recorder stands under the name the frame looks up in the library, so its signature has to
  // match what the frame calls.
  svy::RegisterNamedLibrary(VCONDFORM_LIBNAME, {{"OutputPartListPrinter", &RecordPrint}});
  for (const Row& r : rows) {
    PrintLog() = {};
    // The preparation runs before the log is cleared, so its own calls are not taken for those of
    // the message.
    if (r.before) r.before();
    PaneLog().clear();
    EXPECT_EQ(frame->SendMessage(r.message, r.wParam, r.lParam), r.answer) << r.what;
    EXPECT_EQ(Take("3d "), r.calls) << r.what;
    if (r.after) r.after();
  }
  // the printer's library is loaded for the call only
  EXPECT_EQ(svy::NamedLibraryLoadCount(VCONDFORM_LIBNAME), 0);
  svy::UnregisterNamedLibrary(VCONDFORM_LIBNAME);
  svy::ClearShownLog();
  EXPECT_EQ(frame->SendMessage(WM_VMSG_PARTLISTPRINT, wDoc, 0), 1);  // no library: nothing, nothing said
  EXPECT_TRUE(svy::ShownLog().empty());
}

TEST_F(SvyFrameNotify, APartMessageForADocumentClosedMeanwhileDoesNothing) {
  CVDocument* doc = NewDoc(3);
  ASSERT_NE(doc, nullptr);
  const WPARAM wDoc = reinterpret_cast<WPARAM>(doc);
  // From here wDoc names no open document. The frame still answers 1 to the four messages, and no
  // bar or pane logs a call.
  doc->OnCloseDocument();
  PaneLog().clear();
  for (UINT m : {WM_VMSG_PARTEXTRACT, WM_VMSG_PARTEXTRACTOFF, WM_VMSG_PARTMAKEZUMEN, WM_VMSG_PARTLISTPRINT})
    EXPECT_EQ(frame->SendMessage(m, wDoc, 0), 1) << m;
  EXPECT_EQ(Take(), Strings{});
}

// The order of the lines matters: lists are set up before the current values are selected in them,
// and the 3D view comes last. The notifications build on each other, from graphic data through
// table data to a change of document, which adds the divisions.
TEST_F(SvyFrameNotify, NotificationsReachTheBarsInOrder) {
  TrelkSysData* data = app->GetPartSysData(3);
  frame->OnCreatePartSysData(data);
  // without a document the graphic and table changes go nowhere
  frame->OnChangeGraphicData();
  frame->OnChangeTableData();
  EXPECT_EQ(Take(), Strings{});

  CVDocument* doc = NewDoc(4);
  ASSERT_NE(doc, nullptr);
  // A reference to the frame's own data, so the values set here are the ones the bars are told
  // below: layer 2, colour 3, line style 1, width 4 and order 5.
  CURGRAPHICDATA& g = frame->GetCurrentGraphicData();
  g.nLayer = 2, g.nColor = 3, g.nPattern = 1, g.nWidth = 4, g.nOrder = 5;
  PaneLog().clear();
  frame->OnChangeGraphicData();
  EXPECT_EQ(Take(), (Strings{"attr SelectLayer 2", "attr SelectColor 3", "attr SelectLnStyle 1", "attr SelectLnWidth 4",
                             "attr SelectOrder 5", "cadattr UpdateDemAttrSelect", "3d UpdateGraphicData"}));
  // New tables refill the five lists first and then repeat the whole selection of a graphic
  // change.
  frame->OnChangeTableData();
  EXPECT_EQ(Take(), (Strings{"attr SetupLayer", "attr SetupColor", "attr SetupLnStyle", "attr SetupLnWidth",
                             "attr SetupOrder", "attr SelectLayer 2", "attr SelectColor 3", "attr SelectLnStyle 1",
                             "attr SelectLnWidth 4", "attr SelectOrder 5", "cadattr UpdateDemAttr",
                             "cadattr UpdateDemAttrSelect", "3d UpdateGraphicData"}));
  frame->OnChangeCurrentXY(0, PT(1, 2));
  EXPECT_EQ(Take(), (Strings{"position SetXY"}));

  ASSERT_NE(TlkGetActiveView(), nullptr);
  // The page object belongs to the test and is deleted further down, after the last use of its
  // division number.
  DEMPAGE* page = doc->GetDem()->CreatePageObjFromOrder(TlkGetActiveView()->GetPageOrder());
  ASSERT_NE(page, nullptr);
  const ULONG cur = page->GetCurrentDivisionNo();
  const std::string n = std::to_string(cur);
  frame->OnChangeCurrentDocument(doc);
  EXPECT_EQ(Take(), (Strings{"attr SetupDivision", "attr SetupLayer", "attr SetupColor", "attr SetupLnStyle",
                             "attr SetupLnWidth", "attr SetupOrder", "attr SelectDivision " + n, "attr SelectLayer 2",
                             "attr SelectColor 3", "attr SelectLnStyle 1", "attr SelectLnWidth 4", "attr SelectOrder 5",
                             "cadattr UpdateDemAttr", "position SetDivision " + n, "3d UpdateGraphicData"}));
  frame->OnChangeCurrentDocument(nullptr);
  EXPECT_EQ(Take(), Strings{});

  // a division of a paper page lists the page's divisions; of another page, only the position
  for (int paper : {0, 1}) {
    page->SetPaper(paper);
    // The paper flag is changed on the test's own page object, so it is written back before the
    // frame is told about the division.
    ASSERT_TRUE(page->Flush());
    DEMDIVISION division(doc->GetDem(), cur);
    frame->OnChangeCurrentDivision(doc, &division);
    Strings want = {"position SetDivision " + n};
    // For paper 1 the two attribute lines come ahead of the position line; for paper 0 the
    // position line stands alone.
    if (paper) want.insert(want.begin(), {"attr SetupDivision", "attr SelectDivision " + n});
    EXPECT_EQ(Take(), want) << paper;
  }
  frame->OnChangeCurrentDivision(doc, nullptr);
  EXPECT_EQ(Take(), Strings{});
  delete page;

  frame->OnDestroyPartSysData(data);
  EXPECT_EQ(Take(), (Strings{"3d ResetView"}));
}

TEST_F(SvyFrameNotify, TheCadSystemBringsTheCommandPanesTabBeforeThePartPane) {
  frame->part->AttachToTabWnd(frame->cmd, DM_SHOW);
  CTabbedPane* group = frame->cmd->GetParentTabbedPane();
  ASSERT_NE(group, nullptr);
  CMFCBaseTabCtrl* tabs = group->GetUnderlyingWindow();
  // Tab positions are looked up by window handle, so the test does not rely on the order in which
  // the panes were joined.
  const int cmdTab = tabs->GetTabFromHwnd(frame->cmd->GetSafeHwnd());
  const int partTab = tabs->GetTabFromHwnd(frame->part->GetSafeHwnd());
  struct Row {
    const char* what;
    UINT sysNo;
    bool autoHide;
    int front;  // the tab in front before
    int after;
  } rows[] = {
      {"CAD system, part pane in front", 4, false, partTab, cmdTab},
      {"CAD system, command pane in front", 4, false, cmdTab, cmdTab},
      {"part system", 3, false, partTab, partTab},
      {"CAD system, command pane auto-hidden", 4, true, partTab, partTab},
  };
  for (const Row& r : rows) {
    // the command pane hides automatically with its group
    if (r.autoHide != (group->IsAutoHideMode() != FALSE)) frame->cmd->ToggleAutoHide();
    ASSERT_EQ(group->IsAutoHideMode() != FALSE, r.autoHide) << r.what;
    ASSERT_TRUE(tabs->SetActiveTab(r.front)) << r.what;
    frame->OnChangeSystem(1);  // another system first: the frame library acts on changes
    frame->OnChangeSystem(r.sysNo);
    // The tab changes only for system 4 with the group not auto-hidden. System 3, or an
    // auto-hidden group, leaves the part pane in front.
    EXPECT_EQ(tabs->GetActiveTab(), r.after) << r.what;
  }
}

// The close is refused when three things hold together: the first state word is set, the second is
// clear and the companion is running. Each of the other rows changes one of them, and the frame
// closes.
TEST_F(SvyFrameNotify, CloseIsRefusedWhileTheCompanionRunsUnderTheHostsState) {
  const std::string kText = SJIS("バインダーを終了できません。\n先に起動中の「MELQUA Korvex」を終了してください。");
  struct Row {
    const char* what;
    DWORD state1, state2;
    bool companion;
    bool refused;
  } rows[] = {
      {"companion running", 1, 0, true, true},
      {"first state word clear", 0, 0, true, false},
      {"second state word set", 1, 1, true, false},
      {"no companion", 1, 0, false, false},
  };
  for (const Row& r : rows) {
    // The row before may have closed the frame, so a new one is made when needed.
    if (!frame) MakeFrame();
    // The table holds the host itself and, if the row wants it, the companion. The override is a
    // local of the loop body and ends with the row.
    std::vector<svy::ProcessRecord> processes = {{100, "svyhost.exe", {}, true}};
    if (r.companion) processes.push_back({101, SVY_COMPANION_CAD_EXE, {}, true});
    svy::ProcessTableOverride table(processes);
    app->m_dwState1 = r.state1;
    app->m_dwState2 = r.state2;
    frame->road->SetActive(TRUE);
    svy::ClearShownLog();
    // The handle is taken before the message, because the frame cannot be asked for it once it has
    // closed.
    const HWND h = frame->GetSafeHwnd();
    frame->SendMessage(WM_CLOSE, 0, 0);
    if (r.refused) {
      ASSERT_EQ(svy::ShownLog().size(), 1u) << r.what;
      EXPECT_EQ(svy::ShownLog()[0].text, kText);
      // The type also carries the button bits, so only the icon part is compared.
      EXPECT_EQ(svy::ShownLog()[0].type & MB_ICONMASK, (UINT)MB_ICONEXCLAMATION);
      EXPECT_TRUE(frame->road->IsActive()) << "refused before the road sheet is touched";
      EXPECT_FALSE(Closed(h)) << r.what;
    } else {
      EXPECT_TRUE(svy::ShownLog().empty()) << r.what;
      EXPECT_TRUE(Closed(h)) << r.what;
    }
  }
}

TEST_F(SvyFrameNotify, TheSystemMenusCloseWaitsForTheRoadBarButWmCloseDoesNot) {
  frame->road->SetActive(TRUE);
  frame->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
  ASSERT_TRUE(::IsWindow(frame->GetSafeHwnd()));
  EXPECT_TRUE(frame->road->IsActive());
  // The system uses the four low bits of a system command for itself, so SC_CLOSE | 2 must be
  // treated like SC_CLOSE and also wait for the road bar.
  frame->SendMessage(WM_SYSCOMMAND, SC_CLOSE | 2, 0);  // the low bits are the system's
  ASSERT_TRUE(::IsWindow(frame->GetSafeHwnd()));
  const HWND h = frame->GetSafeHwnd();
  // Sent directly, the close does not pass through the system command and goes ahead although the
  // road bar is still active.
  frame->SendMessage(WM_CLOSE, 0, 0);
  EXPECT_TRUE(Closed(h));
}

TEST_F(SvyFrameNotify, TheSystemMenusCloseClosesWithoutRoadWork) {
  const HWND h = frame->GetSafeHwnd();
  frame->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_TRUE(Closed(h));
}

TEST_F(SvyFrameNotify, AColourChangeMakesTheBarsGreenClearAgain) {
  // the bars' shared pictures are the process's: kept and put back
  CMFCToolBarImages kept;
  CMFCToolBar::m_Images.CopyTo(kept);
  CMFCToolBar::m_Images.Clear();
  frame->SendMessage(WM_SYSCOLORCHANGE, 0, 0);  // no pictures: nothing to clear
  EXPECT_EQ(CMFCToolBar::m_Images.GetCount(), 0);
  {
    // Makes the module's resources available while the strip is loaded; the loaded pictures are
    // still used after the scope ends.
    svytest::ModuleResourceScope resources;
    CMFCToolBar::m_Images.SetImageSize(CSize(16, 16));
    ASSERT_EQ(CMFCToolBar::m_Images.Load(4361), 0);
  }
  CMFCToolBar::m_Images.SetTransparentColor(RGB(1, 2, 3));  // as another look may leave it
  frame->SendMessage(WM_SYSCOLORCHANGE, 0, 0);
  // The colour change has to replace the odd colour set above with green as the transparent one.
  EXPECT_EQ(CMFCToolBar::m_Images.GetTransparentColor(), RGB(0, 255, 0));
  EXPECT_EQ(CMFCToolBar::m_Images.GetBitsPerPixel(), 32);
  EXPECT_EQ(CMFCToolBar::m_Images.GetPixel(0, 0, 8), 0u);  // the green is clear
  // The test's pictures are removed before the saved ones are copied back, so later tests find the
  // shared set as it was.
  CMFCToolBar::m_Images.Clear();
  kept.CopyTo(CMFCToolBar::m_Images);
}

}  // namespace
