/*
 * Checks the hand-over of chosen parts to the host for making a sheet, and the query for part
 * extraction. Tamrel_PartMakeZumen puts the part addresses on the document's board, posts one
 * message to the window of the running command and one WM_COMMAND to the frame, and raises a flag
 * that Tamrel_GetPartMakeZumen reports. The tests start a command with a real window, make the
 * call, then read both message queues and the board. Without parts, without a command window or
 * after a cancelled dialog, nothing is posted.
 */
#include "documents/TamrelParts.h"

#include <gtest/gtest.h>

#include <memory>

#include "documents/SubDataTestUtil.h"
#include "documents/SvyModule.h"
#include "documents/TamrelBinderProfile.h"
#include "framelib/VCmdProc.h"
#include "partdrawing/SvyPzDocJkn.h"
#include "partdrawing/SvyPzSysJkn.h"
#include "framelib/VCmdProcMng.h"
#include "framelib/VDocBoard_PartAddr.h"
#include "tests/frame/ModuleStart.h"
#include "win32/Module.h"
#include "win32/ScriptedResponder.h"

namespace {

// A running command with a window, as the host's part pane has when it asks.
class WindowCmd : public VCmdProc {
 public:
  WindowCmd(CVDocument* doc, CWnd* wnd) : VCmdProc(doc, 1), m_wnd(wnd) {}
  CWnd* GetCmdWnd() const override { return m_wnd; }
  CWnd* m_wnd;
};

class PartMakeZumen : public subdatatest::SubDataTest {
 protected:
  void SetUp() override {
    SubDataTest::SetUp();
    module = std::make_unique<svytest::ModuleStart>();
    ASSERT_TRUE(module->Attached());
    ASSERT_TRUE(cmdWnd.CreateEx(0, nullptr, "cmd", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr));
    doc = NewPart();
    ASSERT_NE(doc, nullptr);
    // Whatever opening the document posted to the frame is dropped here, so that later reads see
    // only what the call under test posts.
    Drain(frame->m_hWnd);
  }
  void TearDown() override {
    // A failed assertion in SetUp can leave the window uncreated, hence the check. The module goes
    // last because the base class closes its documents while it is still loaded.
    if (cmdWnd.m_hWnd) cmdWnd.DestroyWindow();
    SubDataTest::TearDown();
    module.reset();
  }
  // The messages posted to a window, taken off its queue.
  static std::vector<MSG> Drain(HWND w) {
    std::vector<MSG> got;
    MSG m;
    while (PeekMessage(&m, w, 0, 0, PM_REMOVE)) got.push_back(m);
    return got;
  }
  // This empties the whole queue of the window, other messages included, so a second call for the
  // same step finds nothing.
  static std::vector<WPARAM> Commands(HWND w) {
    std::vector<WPARAM> ids;
    for (const MSG& m : Drain(w))
      if (m.message == WM_COMMAND) ids.push_back(m.wParam);
    return ids;
  }
  std::unique_ptr<svytest::ModuleStart> module;
  CWnd cmdWnd;
  CVSvyPartDocument* doc = nullptr;
};

TEST_F(PartMakeZumen, ThePartsGoOnTheBoardAndTheHostIsToldToMakeTheSheet) {
  ASSERT_TRUE(doc->GetCmdProcMng()->StartCmd(new WindowCmd(doc, &cmdWnd)));
  CDWordArray parts;
  // The numbers are out of order on purpose: the board must keep the order of the array, not sort
  // it.
  for (DWORD p : {7u, 3u, 11u}) parts.Add(p);
  doc->AppendBoard(VDOCBOARD_PARTADDR, new VDocBoard_PartAddr(99));  // what was there goes
  Tamrel_PartMakeZumen(parts, 171);
  ASSERT_EQ(doc->GetBoardCnt(VDOCBOARD_PARTADDR), 3);
  for (int i = 0; i < 3; ++i) {
    ULONG got = 0;
    static_cast<VDocBoard_PartAddr*>(doc->GetBoard(VDOCBOARD_PARTADDR, i))->GetAddr(got);
    EXPECT_EQ(got, parts[i]);
  }
  std::vector<MSG> toCmd = Drain(cmdWnd.m_hWnd);
  ASSERT_EQ(toCmd.size(), 1u);
  EXPECT_EQ(toCmd[0].message, 0x8024u);
  // The document travels as a CVDocument pointer. The cast to that base comes before the cast to a
  // number because the address of a base part need not equal that of the whole object.
  EXPECT_EQ(toCmd[0].wParam, (WPARAM) static_cast<CVDocument*>(doc));
  EXPECT_EQ(toCmd[0].lParam, 0);
  // The command id is 0x8600 plus the sheet kind, here 171.
  EXPECT_EQ(Commands(frame->m_hWnd), std::vector<WPARAM>{0x8600 + 171});
  EXPECT_EQ(Tamrel_GetPartMakeZumen(), 1);
}

// Kind 0 opens dialog 240. Its button 244 leads to kind 256, and OK without a choice leads to 152.
TEST_F(PartMakeZumen, KindNoneAsksTheUserAndNothingHappensWithoutParts) {
  ASSERT_TRUE(doc->GetCmdProcMng()->StartCmd(new WindowCmd(doc, &cmdWnd)));
  CDWordArray parts;
  parts.Add(5);
  struct Case {
    int click;  // the user's choice in the sheet-kind dialog (0: none)
    int button;
    std::vector<WPARAM> commands;
  } cases[] = {{244, IDOK, {0x8600 + 256}}, {0, IDOK, {0x8600 + 152}}, {243, IDCANCEL, {}}};
  for (const Case& c : cases) {
    // Each round starts from the same stored selection, so the row that clicks nothing does not
    // depend on the row before it.
    AfxGetApp()->WriteProfileInt("SelZumenKindDlg", "DefSel", 0);
    svy::ScriptedResponder user;
    auto& turn = user.Dialog(240);
    if (c.click) turn.Click(c.click);
    turn.Click(c.button);
    svy::ResponderScope scope(&user);
    Tamrel_PartMakeZumen(parts, 0);
    EXPECT_EQ(Commands(frame->m_hWnd), c.commands) << c.click;
    // The command window gets its one message exactly when the frame gets a command, so the two
    // counts match, also at zero after a cancel.
    EXPECT_EQ(Drain(cmdWnd.m_hWnd).size(), c.commands.size()) << c.click;
    EXPECT_EQ(user.Remaining(), 0u);
  }
  // Reading the flag resets it. Without this call the last check could see the flag of the rounds
  // above.
  Tamrel_GetPartMakeZumen();  // cleared
  CDWordArray none;
  Tamrel_PartMakeZumen(none, 171);
  EXPECT_TRUE(Commands(frame->m_hWnd).empty());
  EXPECT_TRUE(Drain(cmdWnd.m_hWnd).empty());
  EXPECT_EQ(Tamrel_GetPartMakeZumen(), 0);
}

TEST_F(PartMakeZumen, WithoutACommandWindowNothingIsPosted) {
  CDWordArray parts;
  parts.Add(5);
  Tamrel_PartMakeZumen(parts, 171);
  EXPECT_TRUE(Commands(frame->m_hWnd).empty());
  EXPECT_EQ(doc->GetBoardCnt(VDOCBOARD_PARTADDR), 0);
}

using PartExtract = subdatatest::SubDataTest;

// One survey block with its display switch at 0 is enough to turn extraction on, even the last in
// the list. Names outside the survey blocks do not count.
TEST_F(PartExtract, ExtractionIsOnWhileASurveyBlockIsNotDisplayed) {
  EXPECT_EQ(Tamrel_IsPartExtract(), 0);  // no document
  CVSvyPartDocument* part = NewPart();
  ASSERT_NE(part, nullptr);
  SvyPzDocJkn& jkn = Sub(part)->PzDocJkn();
  ASSERT_NE(jkn.GetSysJkn(), nullptr);
  std::vector<CString> names;
  for (SvyPzDocJkn_Blk* b = jkn.GetSvyTopBlk().GetChild(); b; b = b->GetNext()) names.push_back(b->GetDataName());
  ASSERT_GE(names.size(), 2u);
  for (const CString& n : names) jkn.GetSysJkn()->SetDispSelSw(n, 1);
  EXPECT_EQ(Tamrel_IsPartExtract(), 0);
  jkn.GetSysJkn()->SetDispSelSw(names.back(), 0);
  EXPECT_EQ(Tamrel_IsPartExtract(), 1);
  jkn.GetSysJkn()->SetDispSelSw(names.back(), 1);
  jkn.GetSysJkn()->SetDispSelSw("not a survey block", 0);
  EXPECT_EQ(Tamrel_IsPartExtract(), 0);
}

}  // namespace
