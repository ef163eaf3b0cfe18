/*
 * Drives a document, its view and the main frame through window messages and direct calls, and
 * checks the outcome mostly by comparing a shared call log with an expected list of strings.
 * Recording classes write to that log as the library calls them, so a comparison covers which
 * hooks ran and also their order. The fixture opens one document of type 4, paints its view and
 * empties the log, so a test body starts from silence; later steps clear it again before the part
 * they check. The last test uses another fixture and builds its own app and frame, because there
 * the building itself is what gets logged.
 */
#include <gtest/gtest.h>

#include "win32/Responder.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "dem/DEM.h"
#include "dem/DEMDIVISION.h"
#include "dem/DEMELM.h"
#include "dem/DEMPAGE.h"
#include "dem/DemSnapData.h"
#include "framelib/CVBasePane.h"
#include "framelib/CVPartPrg.h"
#include "framelib/Tlk.h"
#include "framelib/VCmdManager.h"
#include "framelib/VCmdProcMng.h"
#include "framelib/VDocBoard_PartAddr.h"
#include "framelib/VDocBoard_SvyZaAddr.h"
#include "framelib/VDemDrawDC.h"
#include "framelib/VDocPrintData.h"
#include "gdi/CDC.h"
#include "gdi/GdiDevice.h"
#include "mfc/CCmdUI.h"
#include "platform/framelib/HostFixture.h"
#include "win32/Module.h"
#include "win32/OsPath.h"

namespace {

using svytest::CallLog;
using svytest::Log;
using svytest::RecCadDoc;
using svytest::RecPartDoc;
using Strings = std::vector<std::string>;

// A command that logs the mouse messages it is given and ends on a right click.
class RecProc : public VCmdProc {
 public:
  using VCmdProc::VCmdProc;
  BOOL OnStart() override {
    Log("proc start " + std::to_string(GetCmdID()));
    return TRUE;
  }
  void OnEnd() override { Log("proc end " + std::to_string(GetCmdID())); }
  // Turns the window point back into model coordinates and rounds to whole units, since a point
  // that has passed through integer pixels rarely returns exactly. A test can then expect the text
  // "100,200".
  BOOL OnMouseMsg(CVDocView* v, UINT msg, UINT, CPoint pt) override {
    PT m = v->WindowToModel(pt);
    Log("proc mouse " + std::to_string(msg) + " " + std::to_string((int)std::lround(m.x)) + "," +
        std::to_string((int)std::lround(m.y)));
    // Finishes from inside the handler, after the message is logged, so "proc end" follows "proc
    // mouse 516" in the log.
    if (msg == WM_RBUTTONDOWN) Finish();
    return TRUE;
  }
};

// Has the plain function signature that SetCreateProc takes; the new object is handed to the
// caller, and one function serves both command numbers because the id is passed through.
VCmdProc* MakeRecProc(CVDocument* doc, UINT id) { return new RecProc(doc, id); }

// Fixture holding one open document and its active view. Both are plain pointers that the tests
// use but never delete, and they are of no use once a test has closed the document.
class DocumentOps : public svytest::HostTest {
 protected:
  void SetUp() override {
    svytest::HostTest::SetUp();
    // The manager for system 4 has to know the commands before they are sent. The two ids travel
    // different routes: 0x8101 reaches the document as OnDocCmd, while 0x8402 goes through
    // OnUpdateUIDocEx and then OnDocExCmd.
    VCmdManager* m = app->GetCmdManager(4, true);
    m->AddInf(new VCmdInf(0x8101, "test"))->SetCreateProc(&MakeRecProc);
    m->AddInf(new VCmdInf(0x8402, "ex"))->SetCreateProc(&MakeRecProc);
    cad = dynamic_cast<RecCadDoc*>(app->NewDocument(4));
    // A fatal failure here leaves SetUp, and the test body is then not run, so the tests can use
    // cad and view without checking them.
    ASSERT_NE(cad, nullptr);
    view = TlkGetActiveView();
    ASSERT_NE(view, nullptr);
    Pump();  // the first paint of the new view
    CallLog().clear();
  }
  // SendMessage returns after the command has been handled, so the log can be compared at once.
  // The id fills the low word of wParam and the notification code in the high word stays 0.
  LRESULT Command(UINT id) { return frame->SendMessage(WM_COMMAND, id, 0); }
  RecCadDoc* cad = nullptr;
  CVDocView* view = nullptr;
};

// Starting a command ends the one that is running: 33025 (0x8101) is started, and when 33794
// (0x8402) arrives "proc end 33025" is logged before "proc start 33794".
TEST_F(DocumentOps, CommandsReachTheActiveDocumentThroughTheMainWindow) {
  Command(0x8101);
  Command(0x8402);
  // a command runs only while it is enabled: its state is asked first
  EXPECT_EQ(CallLog(), (Strings{"CAD OnDocCmd 33025", "proc start 33025", "CAD OnUpdateUIDocEx", "CAD OnDocExCmd 33794",
                                "proc end 33025", "proc start 33794"}));
  ASSERT_NE(cad->GetCmdProcMng()->CurrentCmdData(), nullptr);
  EXPECT_EQ(cad->GetCmdProcMng()->CurrentCmdData()->GetCmdID(), 0x8402u);
  // a posted command runs when the queue is pumped
  CallLog().clear();
  frame->PostMessage(WM_COMMAND, 0x8101, 0);
  // Still empty because posting only queues the message; this is what tells PostMessage from the
  // SendMessage used by Command.
  EXPECT_TRUE(CallLog().empty());
  Pump();
  EXPECT_EQ(CallLog(), (Strings{"CAD OnDocCmd 33025", "proc end 33794", "proc start 33025"}));
  // the state of an extended command is asked of the document
  CallLog().clear();
  CTestCmdUI ui;
  ui.m_nID = 0x8403;
  // Asks for the state without running anything: the log holds the update call alone, with no
  // OnDocExCmd after it. No command is registered under 0x8403 in SetUp, and it still comes back
  // enabled.
  EXPECT_TRUE(frame->OnCmdMsg(0x8403, (int)CN_UPDATE_COMMAND_UI, &ui, nullptr));
  EXPECT_TRUE(ui.m_bEnabled);
  EXPECT_EQ(CallLog(), (Strings{"CAD OnUpdateUIDocEx"}));
  EXPECT_TRUE(app->AllDocCmdEnd_of_AllSystem());
  EXPECT_EQ(cad->GetCmdProcMng()->GetCmdCount(), 0);
}

// The document sees a mouse message before the running command does. The numbers in the log are
// the window messages: 513 is left down, 514 left up and 516 right down.
TEST_F(DocumentOps, MouseMessagesGoToTheDocumentThenToTheCommand) {
  Command(0x8101);
  CallLog().clear();
  CPoint at = view->ModelToWindow(PT(100.0, 200.0, PT_NONE));
  view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  // With this set the document claims the message, so "CAD OnMouseMsg 514" has no "proc mouse 514"
  // after it. It is cleared again so that the right click can reach the command and end it.
  cad->m_eatMouse = TRUE;
  view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  cad->m_eatMouse = FALSE;
  view->SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(at.x, at.y));
  EXPECT_EQ(CallLog(), (Strings{"CAD OnMouseMsg 513", "proc mouse 513 100,200", "CAD OnMouseMsg 514",
                                "CAD OnMouseMsg 516", "proc mouse 516 100,200", "proc end 33025"}));
  // The right click made the command finish itself, and a finished command is also removed from
  // the document's list.
  EXPECT_EQ(cad->GetCmdProcMng()->GetCmdCount(), 0);
}

int g_calcs = 0;
class CalcPrg : public CVPartPrg {
 public:
  CalcPrg(CVDocument* d, WORD p) : CVPartPrg(d, p) {}
  // Logs the program number, the record and the mode. A record of 0xFFFFFFFF appears as
  // 4294967295, which is what the menu command passes along with mode 1.
  int Calc(ULONG rec, int mode, void*) override {
    Log("calc " + std::to_string(GetPrgNo()) + " " + std::to_string((long)rec) + " " + std::to_string(mode));
    ++g_calcs;
    return 1;
  }
};
CVPartPrg* MakeCalcPrg(CVDocument* d, WORD p) { return new CalcPrg(d, p); }

// The offset from VCMD_PARTPRG_BASE selects the program: 101 leads to the library name
// PartPrg00101.dll, with the number padded to five digits. The library is registered in memory
// under that name, so no file is needed.
TEST_F(DocumentOps, APartProgramCommandRunsItsProgram) {
  svy::RegisterNamedLibrary("PartPrg00101.dll", {{PARTPRG_ENTRY, &MakeCalcPrg}});
  Command(VCMD_PARTPRG_BASE + 101);
  EXPECT_EQ(CallLog(), (Strings{"CAD OnDocCmd 34405", "calc 101 4294967295 1"}));
  // A count of 0 after the command means that the library was released again once the program had
  // run.
  EXPECT_EQ(svy::NamedLibraryLoadCount("PartPrg00101.dll"), 0);
  svy::UnregisterNamedLibrary("PartPrg00101.dll");
}

TEST_F(DocumentOps, FileCommandsOfTheDocument) {
  const std::string path = DocPath(4, "cmd.cdoc");
  // Saving under a path first gives the document a name, so the save command below can write
  // without asking for one. The modified flag is then set by hand to show that the command clears
  // it.
  ASSERT_TRUE(cad->DoSave(path.c_str()));
  cad->SetModifiedFlag(TRUE);
  CallLog().clear();
  Command(ID_FILE_SAVE);
  EXPECT_EQ(CallLog(), (Strings{"CAD OnSaveDocument", "CAD WriteToStorage"}));
  EXPECT_FALSE(cad->IsModified());
  CallLog().clear();
  Command(ID_FILE_CLOSE);
  // Compares the first entry alone, because closing may log more after it. The document has left
  // the application's list by then, so cad is not touched again.
  EXPECT_EQ(CallLog().front(), "CAD OnCloseDocument");
  EXPECT_TRUE(app->GetAllDocuments().empty());
}

TEST_F(DocumentOps, TheBoardKeepsValuesByKindInOrder) {
  // A null value is refused with 0 and takes no place: after 7 and 8 are added, the count for this
  // kind is 2 and not 3.
  EXPECT_EQ(cad->AppendBoard(VDOCBOARD_PARTADDR, nullptr), 0);
  cad->AppendBoard(VDOCBOARD_PARTADDR, new VDocBoard_PartAddr(7));
  cad->AppendBoard(VDOCBOARD_SVYZAADDR, new VDocBoard_SvyZaAddr(9));
  cad->AppendBoard(VDOCBOARD_PARTADDR, new VDocBoard_PartAddr(8));
  ASSERT_EQ(cad->GetBoardCnt(VDOCBOARD_PARTADDR), 2);
  EXPECT_EQ(cad->GetBoardCnt(VDOCBOARD_SVYZAADDR), 1);
  std::vector<ULONG> parts;
  // Indexes count within one kind. The SVYZAADDR value 9 was added between 7 and 8, yet those two
  // are found at 0 and 1.
  for (int i = 0; i < cad->GetBoardCnt(VDOCBOARD_PARTADDR); ++i) {
    ULONG a = 0;
    auto* p = dynamic_cast<VDocBoard_PartAddr*>(cad->GetBoard(VDOCBOARD_PARTADDR, i));
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->GetAddr(a));
    parts.push_back(a);
  }
  EXPECT_EQ(parts, (std::vector<ULONG>{7, 8}));
  // An index past the end gives null, and so does a kind that holds nothing, as on the next line.
  EXPECT_EQ(cad->GetBoard(VDOCBOARD_PARTADDR, 2), nullptr);
  EXPECT_EQ(cad->GetBoard(5, 0), nullptr);
  cad->ClearBoard(VDOCBOARD_PARTADDR);
  EXPECT_EQ(cad->GetBoardCnt(VDOCBOARD_PARTADDR), 0);
  EXPECT_EQ(cad->GetBoardCnt(VDOCBOARD_SVYZAADDR), 1);
  cad->ClearBoardAll();
  EXPECT_EQ(cad->GetBoardCnt(VDOCBOARD_SVYZAADDR), 0);
}

TEST_F(DocumentOps, HelpContextsPopWhatTheirPushGave) {
  EXPECT_EQ(cad->GetHelpContext(), 0u);
  // HelpPush returns a mark to give back to HelpPop, and the context in force is the last one
  // pushed, or 0 when none is left. Popping b uncovers 100; popping a later removes both 300 and
  // 100.
  UINT a = cad->HelpPush(100);
  UINT b = cad->HelpPush(200);
  EXPECT_EQ(cad->GetHelpContext(), 200u);
  cad->HelpPop(b);
  EXPECT_EQ(cad->GetHelpContext(), 100u);
  cad->HelpPush(300);
  cad->HelpPop(a);  // what was pushed since goes too
  EXPECT_EQ(cad->GetHelpContext(), 0u);
  cad->HelpPop(a);  // popped already: nothing
  EXPECT_EQ(cad->GetHelpContext(), 0u);
}

std::vector<std::pair<WPARAM, LPARAM>> g_painted;
// Keeps the parameters of the observer message in a global, since a window procedure has no access
// to the test object. The message still goes on to the default handling like the others.
LRESULT ObserverProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == VMSG_PAINTOBSERVER) g_painted.push_back({w, l});
  return DefWindowProc(h, m, w, l);
}

TEST_F(DocumentOps, PaintObserversHearOfEveryPaintOfAView) {
  WNDCLASS wc{};
  wc.lpfnWndProc = &ObserverProc;
  wc.lpszClassName = "SvyTestObserver";
  RegisterClass(&wc);
  HWND obs = CreateWindowEx(0, "SvyTestObserver", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(obs, nullptr);
  // The list is global and outlives a test, so it is emptied before counting starts.
  g_painted.clear();
  cad->AddPaintObserver(obs);
  cad->AddPaintObserver(obs);  // once only
  view->ReDraw();
  ASSERT_EQ(g_painted.size(), 1u);
  // The observer is told which view was painted through wParam; lParam must merely be nonzero.
  EXPECT_EQ(g_painted[0].first, (WPARAM)view);
  EXPECT_NE(g_painted[0].second, 0);
  EXPECT_EQ(CallLog(), (Strings{"CAD DrawData 0"}));
  // Removed before the window is destroyed, so the document does not keep a handle to a window
  // that is gone. The next redraw must leave the count at 1.
  cad->RemovePaintObserver(obs);
  view->ReDraw();
  EXPECT_EQ(g_painted.size(), 1u);
  DestroyWindow(obs);
}

TEST_F(DocumentOps, UndoAndRedoStepTheModelAndRedrawTheViews) {
  DEM* dem = cad->GetDem();
  std::unique_ptr<DEMPAGE> page(dem->CreatePageObjFromOrder(0));
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(cad->IsModified());
  DEMDIVISION div(dem, DEM_NONE, page->GetNo());
  div.SetId(7);
  ASSERT_TRUE(div.Append());
  EXPECT_TRUE(cad->IsModified());  // the model's event marks the document
  // UndoStep has two uses: with a name it closes the changes made so far into a numbered step, and
  // without one it goes back a step. Both return the number of the step concerned.
  EXPECT_EQ(cad->UndoStep("add"), 1);
  EXPECT_NE(page->GetDivisionNoFromID(7), DEM_NONE);
  CallLog().clear();
  EXPECT_EQ(cad->UndoStep(), 1);  // the number of the step undone
  EXPECT_EQ(page->GetDivisionNoFromID(7), DEM_NONE);
  EXPECT_EQ(cad->RedoStep(), 1);
  EXPECT_NE(page->GetDivisionNoFromID(7), DEM_NONE);
  EXPECT_EQ(CallLog(), (Strings{"CAD UndoStep", "CAD DrawData 0", "CAD RedoStep", "CAD DrawData 0"}));
  EXPECT_EQ(cad->GetStepPos(), 1);
  // The only step has already been redone, so there is nothing ahead and the answer is -1.
  EXPECT_EQ(cad->RedoStep(), -1);
}

// The databases label their changes by the number a named step gets and undo the step whose
// number undo gives, so steps without model changes must be numbered too.
TEST_F(DocumentOps, UndoNumbersNameTheStepMadeUndoneOrRedone) {
  DEM* dem = cad->GetDem();
  std::unique_ptr<DEMPAGE> page(dem->CreatePageObjFromOrder(0));
  ASSERT_NE(page, nullptr);
  enum Op { kAddStep, kStep, kUndo, kRedo, kStepRecordingOff };
  // One operation with what must hold after it: the number returned, the step position, and
  // whether division 7 exists. The rows build on each other, so moving or removing one changes
  // what the later ones should expect.
  struct Row {
    Op op;
    int result;
    int pos;
    bool divThere;
  };
  // Numbers are reused after an undo. Once steps 2 and 1 are undone and 1 is redone, the position
  // is 1, so the next named step gets number 2 again and the old step 2 can no longer be redone.
  const Row rows[] = {
      {kAddStep, 1, 1, true},            // a model change
      {kStep, 2, 2, true},               // no model change: still a step of its own
      {kUndo, 2, 1, true},               // undoes the empty step
      {kUndo, 1, 0, false},              // undoes the change
      {kUndo, -1, 0, false},             // nothing left
      {kRedo, 1, 1, true},               // the step redone
      {kStep, 2, 2, true},               // a new empty step ends what could be redone
      {kRedo, -1, 2, true},              //
      {kStepRecordingOff, -1, 2, true},  // a step that cannot be recorded
      {kUndo, 2, 1, true},               //
  };
  int n = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(n++);
    // A value that no row expects, so an operation that failed to set a result could not pass by
    // chance.
    int got = -9;
    switch (r.op) {
      case kAddStep: {
        DEMDIVISION div(dem, DEM_NONE, page->GetNo());
        div.SetId(7);
        ASSERT_TRUE(div.Append());
        got = cad->UndoStep("add");
        break;
      }
      case kStep: got = cad->UndoStep("mark"); break;
      case kUndo: got = cad->UndoStep(); break;
      case kRedo: got = cad->RedoStep(); break;
      case kStepRecordingOff:
        // While recording is stopped a named step returns -1 and the position stays at 2. Stopping
        // and starting keep the earlier steps, as the last row shows by undoing step 2.
        cad->UndoStop();
        got = cad->UndoStep("off");
        cad->UndoStart();
        break;
    }
    EXPECT_EQ(got, r.result);
    EXPECT_EQ(cad->GetStepPos(), r.pos);
    EXPECT_EQ(page->GetDivisionNoFromID(7) != DEM_NONE, r.divThere);
  }
}

TEST_F(DocumentOps, FlushSwitchAndDividedNumbering) {
  cad->SetFlushSw(0);
  EXPECT_EQ(cad->GetFlushSw(), 0);
  // The switch is passed down to the model, so document and model must agree on it.
  EXPECT_EQ(cad->GetDem()->GetDemMapFlushSw(), 0);
  CallLog().clear();
  cad->SetFlushSw(1);  // switched on: flushed and drawn
  EXPECT_EQ(cad->GetDem()->GetDemMapFlushSw(), 1);
  EXPECT_EQ(CallLog(), (Strings{"CAD DrawData 0"}));

  EXPECT_EQ(cad->GetDivNum(), 1);
  EXPECT_EQ(cad->GetDivMsk(), 1);
  EXPECT_TRUE(cad->IsDivNo(12345));
  // A number belongs to the document when bit (number mod 3) of the mask is set. Mask 5 has bits 0
  // and 2: 2 gives bit 2 and is accepted, 7 gives bit 1 and is not. 0xFFFFFFFF divides by 3 evenly
  // when taken as unsigned, so it falls on bit 0 and is accepted.
  cad->SetDivision(3, 0x5);
  struct Case {
    ULONG no;
    BOOL mine;
  } cases[] = {{0, TRUE}, {1, FALSE}, {2, TRUE}, {3, TRUE}, {4, FALSE}, {7, FALSE}, {0xFFFFFFFF, TRUE}};
  for (const Case& c : cases) EXPECT_EQ(cad->IsDivNo(c.no), c.mine) << c.no;
  cad->SetDivision(0, 0);  // a count or mask that gives no number keeps the whole range
  EXPECT_EQ(cad->GetDivNum(), 1);
  EXPECT_EQ(cad->GetDivMsk(), 1);
}

TEST_F(DocumentOps, TheDocumentsTemporaryFolderGoesWithIt) {
  // Copied into a string of its own, because the path is needed after the document has closed.
  std::string temp = svy::ToOsPath(cad->GetTempPathA());
  ASSERT_FALSE(temp.empty());
  EXPECT_TRUE(std::filesystem::is_directory(temp));
  EXPECT_EQ(std::string(cad->GetTempPathA()), std::string(svy::FromOsPath(temp)));
  cad->OnCloseDocument();
  EXPECT_FALSE(std::filesystem::exists(temp));
}

TEST_F(DocumentOps, TheViewShowsItsAreaAndMapsBothWays) {
  RECTX paper;
  ASSERT_TRUE(cad->GetRealPaperArea(0, paper));
  RECTX area;
  view->GetDispArea(area);
  // A new view starts out showing the whole paper. The zoom checks below rely on this: twice the
  // scale shows half the paper's width, and DispAll returns to the starting scale.
  EXPECT_EQ(area, paper);
  for (PT p : {PT(0.0, 0.0, PT_NONE), PT(123.0, 456.0, PT_NONE), PT(paper.x2, paper.y2, PT_NONE)}) {
    PT back = view->GetInvMtrx().XY(view->GetMtrx().XY(p));
    EXPECT_NEAR(back.x, p.x, 1e-9);
    EXPECT_NEAR(back.y, p.y, 1e-9);
  }
  // y runs up in the model and down in the window
  EXPECT_GT(view->ModelToWindow(PT(0.0, 0.0, PT_NONE)).y, view->ModelToWindow(PT(0.0, 100.0, PT_NONE)).y);
  double before = view->GetScale();
  view->Zoom(2.0);
  EXPECT_NEAR(view->GetScale(), before * 2, 1e-9);
  view->GetDispArea(area);
  EXPECT_NEAR(area.Width(), paper.Width() / 2, 1e-9);
  view->DispAll();
  EXPECT_NEAR(view->GetScale(), before, 1e-9);
  // The new document has a single page, so index 1 is refused while index 0 is accepted.
  EXPECT_FALSE(view->ChangePage(1));
  EXPECT_TRUE(view->ChangePage(0));
}

TEST_F(DocumentOps, AViewDrawsToAnImageAndTheDocumentPrintsToPdf) {
  const std::string png = tmp.Mod("view.png"), pdf = tmp.Mod("doc.pdf");
  ASSERT_TRUE(view->DrawToPng(png.c_str()));
  // The first eight bytes are the fixed PNG signature, which is enough to show that an image file
  // was written.
  EXPECT_EQ(svytest::ReadBytes(tmp.Os("view.png")).substr(0, 8), "\x89PNG\r\n\x1a\n");
  EXPECT_EQ(CallLog(), (Strings{"CAD DrawData 0"}));
  CallLog().clear();
  ASSERT_EQ(cad->PrintToPdf(pdf.c_str()), 1);
  EXPECT_EQ(svytest::ReadBytes(tmp.Os("doc.pdf")).substr(0, 5), "%PDF-");
  // The document's drawing routine is told its target: the view and its image log 0, while
  // printing logs 1.
  EXPECT_EQ(CallLog(), (Strings{"CAD DrawData 1"}));
  std::unique_ptr<VDocPrintData> pd(cad->CreateVDocPrintData());
  ASSERT_NE(pd, nullptr);
  EXPECT_EQ(pd->CanDraw(0), 1);
  EXPECT_EQ(pd->CanDraw(1), 0);
  EXPECT_EQ(pd->DrawAlphaPaint(nullptr, 0), 1);
}

TEST_F(DocumentOps, TheModelIsDrawnAndSnappedThroughItsDrawAndSnapData) {
  DEM* dem = cad->GetDem();
  std::unique_ptr<DEMPAGE> page(dem->CreatePageObjFromOrder(0));
  ASSERT_NE(page, nullptr);
  // The line is put into the page's existing division 0, so no division has to be appended first.
  std::unique_ptr<DEMDIVISION> div(page->CreateDivisionFromID(0));
  ASSERT_NE(div, nullptr);
  DELM_LN ln(dem, DEM_NONE, DEM_NONE, div.get());
  ln.SetLn(LN(PT(10.0, 10.0, PT_NONE), PT(100.0, 50.0, PT_NONE)));
  ln.Pen(1);
  ASSERT_TRUE(ln.Append());

  CRect rc;
  ASSERT_TRUE(view->GetDrawRect(rc));
  // Draws the view into a recording device context and counts the recorded Polyline calls. The
  // recording is read before DeleteDC, because it is reached through that handle.
  auto lines = [&] {
    HDC h = svy::CreateRecordingDC(rc.Width(), rc.Height());
    CDC dc;
    dc.Attach(h);
    view->DrawTo(&dc);
    size_t n = 0;
    for (const std::string& c : svy::GetRecording(h)->Calls()) n += c.find("Polyline") != std::string::npos;
    dc.DeleteDC();
    return n;
  };
  EXPECT_EQ(lines(), 1u);
  cad->m_checkAnswer = 0;  // the document leaves its divisions out of the drawing
  EXPECT_EQ(lines(), 0u);
  cad->m_checkAnswer = 1;

  CPoint end = view->ModelToWindow(PT(100.0, 50.0, PT_NONE));
  PT got;
  CVDocSnapResult res;
  // The cursor is 2 and 1 pixels away from the line's end, yet the result is the exact model point
  // (100, 50) and not the cursor position.
  ASSERT_EQ(cad->Snap(view, DEMSNAP_END, CPoint(end.x + 2, end.y + 1), got, &res), 1);
  EXPECT_NEAR(got.x, 100.0, 1e-9);
  EXPECT_NEAR(got.y, 50.0, 1e-9);
  EXPECT_EQ(res.m_ulObjNo, ln.GetNo());
  EXPECT_EQ(res.m_wKind, DEMSNAP_END);
  // With no snap kind requested nothing is found, even exactly on the end point. The next call
  // asks for ends but far from the line, and also shows that the result argument may be null.
  EXPECT_EQ(cad->Snap(view, 0, end, got, &res), 0);
  CPoint far = view->ModelToWindow(PT(300.0, 250.0, PT_NONE));
  EXPECT_EQ(cad->Snap(view, DEMSNAP_END, far, got, nullptr), 0);

  // the places that show the document, for drawing between repaints
  VDemDrawDC ddc(cad, 1, 0);
  EXPECT_EQ(ddc.GetDem(), dem);
  // BeginDraw gives the number of places to draw in, here the one view. GetData then fills in the
  // kind, device context and draw data for an index, and these are used before EndDraw.
  EXPECT_EQ(ddc.BeginDraw(0), 1);
  int kind = 0;
  CDC* dc = nullptr;
  DemDrawData* dd = nullptr;
  ASSERT_TRUE(ddc.GetData(0, kind, dc, dd));
  EXPECT_EQ(kind, VDEMDRAW_VIEW);
  EXPECT_EQ(dd->GetViewMtrx(), view->GetMtrx());
  ddc.EndDraw();
}

// Supplies a rectangle for part 5 alone and returns 0 for other parts. ChangePartzuArea passes
// that 0 on, so parts 6 and 0 are refused, and for part 5 the view shows exactly this rectangle.
class ZoomData : public TrelkSysData {
 public:
  int GetPartPRect(CVDocument*, ULONG part, WORD& flag, RECTX& r) override {
    flag = 0;
    if (part != 5) return 0;
    r = RECTX(10.0, 20.0, 30.0, 40.0);
    return 1;
  }
};

TEST_F(DocumentOps, APartZoomShowsThePartInTheViews) {
  ZoomData data;
  EXPECT_EQ(data.ChangePartzuArea(cad, 0, 6), 0);
  EXPECT_EQ(data.ChangePartzuArea(cad, 0, 0), 0);
  ASSERT_EQ(data.ChangePartzuArea(cad, 0, 5), 1);
  RECTX area;
  view->GetDispArea(area);
  EXPECT_EQ(area, RECTX(10.0, 20.0, 30.0, 40.0));
}

TEST_F(DocumentOps, TheMainFrameLaysItsPanesAlongItsSides) {
  auto* pane = new CVBasePane;
  RECT r = {0, 0, 150, 100};
  ASSERT_TRUE(pane->CreatePane("pane", frame, r, 4100));
  ASSERT_TRUE(frame->AppendPane(pane));
  // The same pane cannot be added twice; the second attempt returns false.
  EXPECT_FALSE(frame->AppendPane(pane));
  pane->SetDockSize(150);
  frame->DockingPane(AFX_IDW_DOCKBAR_LEFT, pane);
  RECT client, mdi;
  frame->GetClientRect(&client);
  GetWindowRect(frame->m_hWndMDIClient, &mdi);
  EXPECT_EQ(mdi.right - mdi.left, client.right - client.left);  // hidden: takes no room
  frame->ShowPane(pane, TRUE, FALSE, TRUE);
  EXPECT_TRUE(pane->IsVisibleEx(TRUE));
  GetWindowRect(frame->m_hWndMDIClient, &mdi);
  // Once shown on the left, the pane takes its dock size of 150 from the width of the MDI client
  // area.
  EXPECT_EQ(mdi.right - mdi.left, client.right - client.left - 150);
  frame->ShowPane(pane, FALSE, FALSE, FALSE);
  EXPECT_FALSE(pane->IsActive());
  // buttons borrow the images of other commands
  EXPECT_EQ(frame->GetButtonImageCommandId(33539), 33539u);
  frame->SetButtonImageWithAnotherCommandId(33539, 33580);
  EXPECT_EQ(frame->GetButtonImageCommandId(33539), 33580u);
  frame->SetButtonImageWithAnotherCommandId(33539, 0);
  EXPECT_EQ(frame->GetButtonImageCommandId(33539), 33539u);
  // The name given last comes directly after the base name, followed by the two numbers joined
  // with hyphens.
  EXPECT_STREQ((const char*)CVBasePane::GetProfileSection("Workspace", 0, 4100, "VDmFilterBar"),
               "WorkspaceVDmFilterBar-0-4100");
}

using MainFrame = svytest::FrameFolders;

TEST_F(MainFrame, TheFrameIsBuiltInTheFrameLibrarysOrderAndToldOfTheBinder) {
  CallLog().clear();
  CVApp app("svytest");
  auto* f = new svytest::RecFrame;
  ASSERT_TRUE(f->LoadFrame(128));
  // The application must know its main window before the binder is opened, since the frame is the
  // one told of the part data.
  app.m_pMainWnd = f;
  ASSERT_TRUE(app.OpenBinder(binder.c_str(), 3, new TrelkSysData));
  app.SetCurSysNo(4);
  // Setting the same system again is not a change, so "frame OnChangeSystem 4" is expected once.
  app.SetCurSysNo(4);
  app.CloseBinder();
  // The frame is taken down while the application still exists, and the pointer is cleared
  // afterwards so that it does not refer to a destroyed window.
  f->DestroyWindow();
  app.m_pMainWnd = nullptr;
  EXPECT_EQ(CallLog(), (Strings{"frame CreateToolBars", "frame CreatePanes", "frame DockToolBars", "frame DockPanes",
                                "frame PreLoadState", "frame PostLoadState", "frame OnCreatePartSysData",
                                "frame OnChangeSystem 4", "frame OnDestroyPartSysData"}));
  // a frame whose panes cannot be made opens without them, docks what was made and says so once
  CallLog().clear();
  svy::ClearShownLog();
  auto* bad = new svytest::RecFrame;
  // Must be set before LoadFrame, because the panes are created during loading. The call order is
  // the same as for a good frame, and the failure shows up as a single message box.
  bad->m_bPanesOk = FALSE;
  EXPECT_TRUE(bad->LoadFrame(128));
  auto shown = svy::ShownLog();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].kind, svy::UiShown::MessageBox);
  EXPECT_EQ(CallLog(), (Strings{"frame CreateToolBars", "frame CreatePanes", "frame DockToolBars", "frame DockPanes",
                                "frame PreLoadState", "frame PostLoadState"}));
  bad->DestroyWindow();
}

}  // namespace
