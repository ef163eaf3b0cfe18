/*
 * Exercises the command chain and the command table. Starting a command hands its object to the
 * chain, which ends and deletes it later, or deletes it at once when the start is refused. A
 * nested command stacks on the running one, while one that is not nested first needs the whole
 * chain to end from the top. The order of these calls is read from a log string that the test
 * commands write to.
 */
#include <gtest/gtest.h>

#include <string>

#include "win32/Mbcs.h"
#include "framelib/CVApp.h"
#include "framelib/VCmdManager.h"
#include "framelib/VCmdProcMng.h"

namespace {

// Global because the chain deletes the commands, and what their destructors write must outlive
// them; a test that reads it clears it first.
std::string g_log;

// Answers the chain's questions from constructor flags, so a test can make a command that refuses
// to start or to end.
class Proc : public VCmdProc {
 public:
  Proc(UINT id, BOOL nested = FALSE, BOOL canEnd = TRUE, BOOL start = TRUE, CWnd* wnd = nullptr)
      : VCmdProc(nullptr, id), m_nested(nested), m_canEnd(canEnd), m_start(start), m_wnd(wnd) {}
  ~Proc() override { g_log += "~" + std::to_string(GetCmdID()) + " "; }
  BOOL IsNested() const override { return m_nested; }
  BOOL OnStart() override {
    g_log += "start" + std::to_string(GetCmdID()) + " ";
    return m_start;
  }
  BOOL CanEnd() const override { return m_canEnd; }
  void OnEnd() override { g_log += "end" + std::to_string(GetCmdID()) + " "; }
  CWnd* GetCmdWnd() const override { return m_wnd; }
  BOOL m_nested, m_canEnd, m_start;
  CWnd* m_wnd;
};

TEST(CommandChain, ANewCommandEndsTheChainANestedOneStacks) {
  g_log.clear();
  VCmdProcMng m(nullptr);
  EXPECT_EQ(m.CurrentCmdData(), nullptr);
  ASSERT_TRUE(m.StartCmd(new Proc(1)));
  ASSERT_TRUE(m.StartCmd(new Proc(2, TRUE)));
  EXPECT_EQ(m.GetCmdCount(), 2);
  EXPECT_EQ(m.CurrentCmdData()->GetCmdID(), 2u);
  EXPECT_EQ(m.CurrentCmdData(FALSE)->GetCmdID(), 1u);
  EXPECT_TRUE(m.IsRunning(1));
  ASSERT_TRUE(m.StartCmd(new Proc(3)));
  EXPECT_EQ(m.GetCmdCount(), 1);
  EXPECT_EQ(g_log, "start1 start2 end2 ~2 end1 ~1 start3 ");
}

TEST(CommandChain, ACommandThatCannotEndKeepsTheChain) {
  g_log.clear();
  VCmdProcMng m(nullptr);
  ASSERT_TRUE(m.StartCmd(new Proc(1)));
  ASSERT_TRUE(m.StartCmd(new Proc(2, TRUE, FALSE)));
  // Command 2 cannot end, so command 3 is deleted without its OnStart, and command 1 stays too
  // although it could end.
  EXPECT_FALSE(m.StartCmd(new Proc(3)));  // refused and deleted
  EXPECT_FALSE(m.AllCmdEnd());
  EXPECT_EQ(m.GetCmdCount(), 2);
  EXPECT_FALSE(m.StartCmd(new Proc(4)));
  EXPECT_EQ(g_log, "start1 start2 ~3 ~4 ");
}

TEST(CommandChain, ARefusedStartIsDeletedWithoutEnd) {
  g_log.clear();
  VCmdProcMng m(nullptr);
  EXPECT_FALSE(m.StartCmd(new Proc(5, FALSE, TRUE, FALSE)));
  EXPECT_EQ(m.GetCmdCount(), 0);
  EXPECT_EQ(g_log, "start5 ~5 ");
}

TEST(CommandChain, CurrentCommandWindowSearchesDownTheChain) {
  VCmdProcMng m(nullptr);
  CWnd* w = reinterpret_cast<CWnd*>(0x1000);  // never dereferenced
  ASSERT_TRUE(m.StartCmd(new Proc(1, FALSE, TRUE, TRUE, w)));
  ASSERT_TRUE(m.StartCmd(new Proc(2, TRUE)));
  // Command 2 has no window, so TRUE goes on down to command 1's, while FALSE looks at the top
  // alone.
  EXPECT_EQ(m.CurrentCmdWnd(TRUE), w);
  EXPECT_EQ(m.CurrentCmdWnd(FALSE), nullptr);
}

TEST(CommandChain, FinishedCommandsEndFromTheTop) {
  g_log.clear();
  VCmdProcMng m(nullptr);
  ASSERT_TRUE(m.StartCmd(new Proc(1)));
  Proc* p2 = new Proc(2, TRUE);
  ASSERT_TRUE(m.StartCmd(p2));
  p2->Finish();
  // Command 1 has not finished, so it stays. Command 2 is deleted by now, and p2 must not be used
  // any more.
  m.EndFinished();
  EXPECT_EQ(m.GetCmdCount(), 1);
  EXPECT_EQ(g_log, "start1 start2 end2 ~2 ");
}

TEST(CommandTable, EntriesByIdAndProgram) {
  CVApp app;
  EXPECT_EQ(app.GetCmdManager(3, false), nullptr);
  VCmdManager* m = app.GetCmdManager(3, true);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(app.GetCmdManager(3, false), m);
  m->AddPrgInf(new VCmdInf(0, SJIS("画地"), "", 101, SJIS("土地")));
  // The command's id is its program's number plus 0x8600; the last argument, 101, is what leads
  // from the command back to its program entry.
  m->AddInf(new VCmdInf(101 + 0x8600, SJIS("画地作成"), "kakuti.ico", 101));
  EXPECT_EQ(m->GetInf(1), nullptr);
  VCmdInf* c = m->GetInf(101 + 0x8600);
  ASSERT_NE(c, nullptr);
  ASSERT_NE(m->GetPrgInf(c->GetPrgNo()), nullptr);
  EXPECT_STREQ((const char*)m->GetPrgInf(c->GetPrgNo())->GetProName(), SJIS("画地"));
  EXPECT_EQ(m->AddPrgInf(new VCmdInf(0, "none")), nullptr);  // a program entry needs its number
  EXPECT_EQ(m->GetPrgInfs().size(), 1u);
  EXPECT_EQ(m->GetImageSizeL(), CSize(48, 48));
}

}  // namespace
