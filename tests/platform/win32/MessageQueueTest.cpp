/*
 * Tests windows, messages, timers, atoms, input, monitors, threads and events of the Win32 layer.
 * A recorder window procedure writes the messages it gets into the running fixture's list through
 * g_seen; most tests send or post something, call PumpPending to deliver what is queued, and
 * compare that list. Timer tests move the host clock by hand instead of waiting. The thread tests
 * start real workers, which must have ended before the data they share goes away.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "win32/Dialogs.h"
#include "win32/HostClock.h"
#include "win32/InputState.h"
#include "win32/WinSync.h"
#include "win32/WinUser.h"

namespace {

// A window class that writes down every message it gets.
struct Seen {
  HWND hwnd;
  UINT msg;
  WPARAM wp;
  LPARAM lp;
};
// Points at the list of the running fixture and is null between tests, when nothing is recorded.
// It has no lock: the worker below only posts, and the window procedure runs on the thread that
// made the window.
std::vector<Seen>* g_seen = nullptr;

// For WM_USER + 60 and + 61: whether each came from the queue; + 60 sends + 61 to itself.
std::vector<std::pair<UINT, bool>> g_fromQueue;

// The named messages all lie below WM_USER, so the two recording conditions never both hold and a
// message is written down once. WM_USER + 50 answers with twice its wParam, which lets a test see
// that a result comes back to the sender; the rest goes on to DefWindowProc.
LRESULT RecorderProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_USER + 60 || msg == WM_USER + 61) {
    // Noted before the nested send, so the outer message stands ahead of the inner one in the
    // list.
    g_fromQueue.push_back({msg, svy::IsDispatchedFromQueue(h, msg, wp, lp)});
    if (msg == WM_USER + 60) SendMessage(h, WM_USER + 61, wp, lp);
  }
  if (g_seen && msg >= WM_USER) g_seen->push_back({h, msg, wp, lp});
  if (g_seen && (msg == WM_TIMER || msg == WM_COMMAND || msg == WM_PAINT || msg == WM_SIZE || msg == WM_DESTROY ||
                 msg == WM_NCDESTROY || msg == WM_SETFOCUS || msg == WM_KILLFOCUS))
    g_seen->push_back({h, msg, wp, lp});
  if (msg == WM_USER + 50) return (LRESULT)(wp * 2);
  return DefWindowProc(h, msg, wp, lp);
}

class MessageQueue : public ::testing::Test {
 protected:
  void SetUp() override {
    // The static's initialiser runs once per process, as a class name can be registered only once
    // while every test runs SetUp.
    static bool registered = [] {
      WNDCLASS wc{};
      wc.lpfnWndProc = RecorderProc;
      wc.lpszClassName = "SvyTestRecorder";
      return RegisterClass(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    g_seen = &seen;
    main = CreateWindowEx(0, "SvyTestRecorder", "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 400, 300, nullptr,
                          nullptr, nullptr, nullptr);
    ASSERT_TRUE(main);
    // Delivers what creating the window left behind, then drops it, so a test starts with an empty
    // list and nothing left to paint.
    svy::PumpPending();
    seen.clear();
  }
  void TearDown() override {
    // Some tests destroy the window themselves. g_seen is reset last, since destroying still sends
    // messages to the recorder, but before the list goes away with the fixture.
    if (IsWindow(main)) DestroyWindow(main);
    svy::PumpPending();
    g_seen = nullptr;
  }
  // Filters by message number, keeping the order of arrival. A lower start still lets the WM_USER
  // messages through: Messages(WM_TIMER) returns those too, but not WM_PAINT or WM_COMMAND, whose
  // numbers are smaller.
  std::vector<UINT> Messages(UINT from = WM_USER) const {
    std::vector<UINT> m;
    for (auto& s : seen)
      if (s.msg >= from) m.push_back(s.msg);
    return m;
  }
  std::vector<Seen> seen;
  HWND main = nullptr;
};

TEST_F(MessageQueue, SentRunsAtOncePostedWaitsForThePump) {
  EXPECT_EQ(SendMessage(main, WM_USER + 50, 21, 0), 42);
  ASSERT_EQ(Messages().size(), 1u);
  ASSERT_TRUE(PostMessage(main, WM_USER + 1, 1, 0));
  ASSERT_TRUE(PostMessage(main, WM_USER + 2, 2, 0));
  EXPECT_EQ(Messages().size(), 1u);  // nothing yet
  svy::PumpPending();
  EXPECT_EQ(Messages(), (std::vector<UINT>{WM_USER + 50, WM_USER + 1, WM_USER + 2}));
}

TEST_F(MessageQueue, APostedMessageIsToldFromOneSentWhileItRuns) {
  g_fromQueue.clear();
  // The sent pair comes first, then the posted one. While the posted + 60 is being handled it
  // sends + 61 with equal wParam and lParam, so the answer has to depend on the message itself and
  // not just on a dispatch being under way.
  SendMessage(main, WM_USER + 60, 1, 2);
  PostMessage(main, WM_USER + 60, 1, 2);
  svy::PumpPending();
  using P = std::pair<UINT, bool>;
  EXPECT_EQ(g_fromQueue, (std::vector<P>{{WM_USER + 60, false},
                                         {WM_USER + 61, false},
                                         {WM_USER + 60, true},
                                         {WM_USER + 61, false}}));  // the same words, but sent
}

TEST_F(MessageQueue, AMessagePostedToADestroyedWindowIsDropped) {
  HWND other =
      CreateWindowEx(0, "SvyTestRecorder", "other", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  // Accepted, because the window still exists; destroying it must then take this message out of
  // the queue and leave the one for main.
  PostMessage(other, WM_USER + 7, 0, 0);
  PostMessage(main, WM_USER + 8, 0, 0);
  DestroyWindow(other);
  EXPECT_FALSE(IsWindow(other));
  EXPECT_FALSE(PostMessage(other, WM_USER + 9, 0, 0));
  // The recorder would have answered 2 for a wParam of 1, so 0 shows that it was not called.
  EXPECT_EQ(SendMessage(other, WM_USER + 50, 1, 0), 0);
  seen.clear();
  svy::PumpPending();
  EXPECT_EQ(Messages(), (std::vector<UINT>{WM_USER + 8}));
}

TEST_F(MessageQueue, PeekFiltersByWindowAndRangeAndLeavesTheRest) {
  HWND other =
      CreateWindowEx(0, "SvyTestRecorder", "other", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  PostMessage(main, WM_USER + 1, 0, 0);
  PostMessage(other, WM_USER + 2, 0, 0);
  PostMessage(main, WM_USER + 3, 0, 0);
  MSG m;
  // A range of 0 to 0 means no filter by number; here only the window counts, so the older message
  // for main is passed over.
  ASSERT_TRUE(PeekMessage(&m, other, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.message, (UINT)WM_USER + 2);
  // PM_NOREMOVE leaves + 3 queued. The next two calls then return + 1 and + 3, in the order of
  // posting.
  ASSERT_TRUE(PeekMessage(&m, nullptr, WM_USER + 3, WM_USER + 3, PM_NOREMOVE));
  EXPECT_EQ(m.message, (UINT)WM_USER + 3);
  ASSERT_TRUE(PeekMessage(&m, nullptr, WM_USER, WM_USER + 10, PM_REMOVE));
  EXPECT_EQ(m.message, (UINT)WM_USER + 1);
  ASSERT_TRUE(PeekMessage(&m, nullptr, WM_USER, WM_USER + 10, PM_REMOVE));
  EXPECT_EQ(m.message, (UINT)WM_USER + 3);
  EXPECT_FALSE(PeekMessage(&m, nullptr, WM_USER, WM_USER + 10, PM_REMOVE));
  DestroyWindow(other);
}

TEST_F(MessageQueue, ThreadMessagesAndQuit) {
  PostThreadMessage(GetCurrentThreadId(), WM_USER + 5, 9, 0);
  PostQuitMessage(3);
  MSG m;
  ASSERT_TRUE(GetMessage(&m, nullptr, 0, 0));
  EXPECT_EQ(m.hwnd, nullptr);
  EXPECT_EQ(m.message, (UINT)WM_USER + 5);
  // GetMessage returns FALSE for WM_QUIT but still fills in the message, with the exit code given
  // to PostQuitMessage in wParam.
  EXPECT_FALSE(GetMessage(&m, nullptr, 0, 0));
  EXPECT_EQ(m.message, (UINT)WM_QUIT);
  EXPECT_EQ(m.wParam, 3u);
}

TEST_F(MessageQueue, TimersFireOnTheHostClockOncePerPeriod) {
  ASSERT_EQ(SetTimer(main, 7, 1000, nullptr), 7u);
  svy::PumpPending();
  EXPECT_TRUE(Messages(WM_TIMER).empty());
  // The period is 1000 ms: at 999 nothing is due, and the one millisecond added next makes the
  // timer fire.
  svy::AdvanceHostClock(999);
  svy::PumpPending();
  EXPECT_TRUE(Messages(WM_TIMER).empty());
  svy::AdvanceHostClock(1);
  svy::PumpPending();
  ASSERT_EQ(Messages(WM_TIMER).size(), 1u);
  EXPECT_EQ(seen.back().wp, 7u);
  // a long wait still gives one tick, as WM_TIMER is no queue of missed ticks
  svy::AdvanceHostClock(5000);
  svy::PumpPending();
  EXPECT_EQ(Messages(WM_TIMER).size(), 2u);
  EXPECT_TRUE(KillTimer(main, 7));
  // The timer is gone after the first call, so a second KillTimer reports failure.
  EXPECT_FALSE(KillTimer(main, 7));
  svy::AdvanceHostClock(5000);
  svy::PumpPending();
  EXPECT_EQ(Messages(WM_TIMER).size(), 2u);
}

TEST_F(MessageQueue, ATimerDiesWithItsWindow) {
  // Compared with a count taken beforehand, so timers left by other code do not matter.
  int before = svy::ActiveTimerCount();
  SetTimer(main, 1, 100, nullptr);
  EXPECT_EQ(svy::ActiveTimerCount(), before + 1);
  DestroyWindow(main);
  EXPECT_EQ(svy::ActiveTimerCount(), before);
}

TEST_F(MessageQueue, InvalidatedWindowsArePaintedWhenTheQueueIsEmpty) {
  // Invalidated before the post, yet painted after it: WM_PAINT is made up only when no posted
  // message is waiting.
  InvalidateRect(main, nullptr, TRUE);
  PostMessage(main, WM_USER + 1, 0, 0);
  svy::PumpPending();
  std::vector<UINT> m;
  for (auto& s : seen) m.push_back(s.msg);
  EXPECT_EQ(m, (std::vector<UINT>{WM_USER + 1, WM_PAINT}));
  seen.clear();
  svy::PumpPending();
  EXPECT_TRUE(seen.empty());  // painted once: the update region is gone
  RECT r;
  EXPECT_FALSE(GetUpdateRect(main, &r, FALSE));
}

TEST_F(MessageQueue, RegisteredMessagesAndAtomsAreSharedByName) {
  UINT a = RegisterWindowMessage("PELORIN MSGWIN");
  EXPECT_GE(a, 0xC000u);
  // Names are matched without regard to case, and a registered message is 0xC000 or above, clear
  // of the WM_USER numbers.
  EXPECT_EQ(RegisterWindowMessage("pelorin msgwin"), a);
  EXPECT_NE(RegisterWindowMessage("another"), a);
  ATOM x = GlobalAddAtom("SvyAtom");
  ASSERT_NE(x, 0);
  // Adding the name in another case gives the same atom and a second reference. The spelling of
  // the first add is the one kept, as the name read back below shows.
  EXPECT_EQ(GlobalAddAtom("SVYATOM"), x);
  EXPECT_EQ(GlobalFindAtom("svyatom"), x);
  char buf[32];
  // The length returned leaves out the terminating NUL: "SvyAtom" is 7.
  EXPECT_EQ(GlobalGetAtomName(x, buf, sizeof buf), 7u);
  EXPECT_STREQ(buf, "SvyAtom");
  // Here 0 means success, not failure.
  EXPECT_EQ(GlobalDeleteAtom(x), 0);
  EXPECT_EQ(GlobalFindAtom("SvyAtom"), x);  // one reference left
  GlobalDeleteAtom(x);
  EXPECT_EQ(GlobalFindAtom("SvyAtom"), 0);
  // A name of the form "#123" stands for the number itself.
  EXPECT_EQ(GlobalAddAtom("#123"), 123);
}

TEST_F(MessageQueue, FindWindowByClassAndTitle) {
  EXPECT_EQ(FindWindow("svytestrecorder", "main"), main);
  // A null class matches windows of any class, so the title alone decides.
  EXPECT_EQ(FindWindow(nullptr, "main"), main);
  EXPECT_EQ(FindWindow("SvyTestRecorder", "nothing"), nullptr);
  DestroyWindow(main);
  EXPECT_EQ(FindWindow(nullptr, "main"), nullptr);
}

TEST_F(MessageQueue, KeyStateAndKeyboardTranslation) {
  EXPECT_FALSE(GetKeyState(VK_SHIFT) < 0);
  // Pressing the left key also sets the general VK_SHIFT. The high bit means down, which makes the
  // returned SHORT negative.
  svy::SetKeyDown(VK_LSHIFT, true);
  EXPECT_TRUE(GetKeyState(VK_SHIFT) < 0);
  EXPECT_TRUE(GetAsyncKeyState(VK_LSHIFT) & 0x8000);
  MSG down{main, WM_KEYDOWN, 'A', 1, 0, {}};
  // The character is settled at this call from the Shift state of the moment: 'A' now, and 'a' for
  // the same key once Shift is released.
  TranslateMessage(&down);
  svy::SetKeyDown(VK_LSHIFT, false);
  MSG low{main, WM_KEYDOWN, 'A', 1, 0, {}};
  TranslateMessage(&low);
  MSG m;
  // each character is the next message: the later one comes first
  ASSERT_TRUE(PeekMessage(&m, main, WM_CHAR, WM_CHAR, PM_REMOVE));
  EXPECT_EQ(m.wParam, (WPARAM)'a');
  ASSERT_TRUE(PeekMessage(&m, main, WM_CHAR, WM_CHAR, PM_REMOVE));
  EXPECT_EQ(m.wParam, (WPARAM)'A');
  EXPECT_FALSE(PeekMessage(&m, main, WM_CHAR, WM_CHAR, PM_REMOVE));
  // Press and release together flip the toggle bit, which stays set although the key is up.
  // ResetKeyboard clears it, so later tests do not inherit Caps Lock.
  svy::SetKeyDown(VK_CAPITAL, true);
  svy::SetKeyDown(VK_CAPITAL, false);
  EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, 1);
  svy::ResetKeyboard();
  EXPECT_EQ(GetKeyState(VK_CAPITAL), 0);
}

TEST_F(MessageQueue, MonitorsAndWorkAreas) {
  RECT work;
  ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
  EXPECT_EQ(work.right, 1920);
  EXPECT_EQ(work.bottom, 1040);
  // Puts a second monitor of 1280 by 1024 to the right of the first. The window moved to x = 2000
  // then lies wholly on it.
  svy::SetMonitors(
      {{RECT{0, 0, 1920, 1080}, RECT{0, 0, 1920, 1040}}, {RECT{1920, 0, 3200, 1024}, RECT{1920, 0, 3200, 984}}});
  MoveWindow(main, 2000, 100, 300, 200, FALSE);
  // cbSize has to be filled in before GetMonitorInfo is called.
  MONITORINFO mi{sizeof mi, {}, {}, 0};
  ASSERT_TRUE(GetMonitorInfo(MonitorFromWindow(main, MONITOR_DEFAULTTONULL), &mi));
  EXPECT_EQ(mi.rcWork.bottom, 984);
  // MONITORINFOF_PRIMARY is not set, so this is the secondary monitor.
  EXPECT_EQ(mi.dwFlags, 0u);
  EXPECT_EQ(MonitorFromPoint(POINT{5000, 5000}, MONITOR_DEFAULTTONULL), nullptr);
  // The point is on no monitor, but the right one, ending at x = 3200, is nearer than the left
  // one, ending at 1920.
  ASSERT_TRUE(GetMonitorInfo(MonitorFromPoint(POINT{5000, 500}, MONITOR_DEFAULTTONEAREST), &mi));
  EXPECT_EQ(mi.rcMonitor.left, 1920);
  // Puts back the single monitor, as the setting outlives this test and the work area check above
  // counts on it.
  svy::SetMonitors({{RECT{0, 0, 1920, 1080}, RECT{0, 0, 1920, 1040}}});
}

TEST_F(MessageQueue, StaleHandlesAreDetectable) {
  HWND w = CreateWindowEx(0, "SvyTestRecorder", "x", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  // For a child window the menu argument carries the control ID, which GetDlgCtrlID gives back.
  HWND child = CreateWindowEx(0, "Static", "c", WS_CHILD | WS_VISIBLE, 0, 0, 5, 5, w, (HMENU)5, nullptr, nullptr);
  ASSERT_TRUE(IsWindow(child));
  EXPECT_EQ(GetParent(child), w);
  EXPECT_EQ(GetDlgCtrlID(child), 5);
  DestroyWindow(w);
  EXPECT_FALSE(IsWindow(w));
  EXPECT_FALSE(IsWindow(child));
  HWND again = CreateWindowEx(0, "SvyTestRecorder", "y", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  EXPECT_NE(again, w);  // a handle is never given twice
  EXPECT_FALSE(IsWindow(w));
  DestroyWindow(again);
}

TEST_F(MessageQueue, DestroyingSendsDestroyParentFirstAndNcDestroyChildFirst) {
  HWND child = CreateWindowEx(0, "SvyTestRecorder", "c", WS_CHILD, 0, 0, 5, 5, main, (HMENU)1, nullptr, nullptr);
  seen.clear();
  // WM_DESTROY goes from the parent down, while the children still exist; WM_NCDESTROY follows
  // from the child up, so the parent's is the last message of all.
  DestroyWindow(main);
  std::vector<std::pair<HWND, UINT>> order;
  for (auto& s : seen)
    if (s.msg == WM_DESTROY || s.msg == WM_NCDESTROY) order.push_back({s.hwnd, s.msg});
  std::vector<std::pair<HWND, UINT>> want{
      {main, WM_DESTROY}, {child, WM_DESTROY}, {child, WM_NCDESTROY}, {main, WM_NCDESTROY}};
  EXPECT_EQ(order, want);
}

TEST_F(MessageQueue, FocusMovesWithKillAndSetFocus) {
  HWND a =
      CreateWindowEx(0, "SvyTestRecorder", "a", WS_CHILD | WS_VISIBLE, 0, 0, 5, 5, main, (HMENU)1, nullptr, nullptr);
  HWND b =
      CreateWindowEx(0, "SvyTestRecorder", "b", WS_CHILD | WS_VISIBLE, 0, 0, 5, 5, main, (HMENU)2, nullptr, nullptr);
  // The focus is placed on a first and the list then cleared, so only the change from a to b is
  // looked at.
  SetFocus(a);
  seen.clear();
  EXPECT_EQ(SetFocus(b), a);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].hwnd, a);
  EXPECT_EQ(seen[0].msg, (UINT)WM_KILLFOCUS);
  // WM_KILLFOCUS names the window that gets the focus in wParam, and it arrives before that
  // window's WM_SETFOCUS.
  EXPECT_EQ((HWND)seen[0].wp, b);
  EXPECT_EQ(seen[1].hwnd, b);
  EXPECT_EQ(seen[1].msg, (UINT)WM_SETFOCUS);
  EXPECT_EQ(GetFocus(), b);
  EnableWindow(b, FALSE);  // a disabled window loses the focus
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_EQ(SetCapture(a), nullptr);
  EXPECT_EQ(GetCapture(), a);
  // Destroying the window that holds the mouse capture must also release the capture.
  DestroyWindow(a);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(MessageQueue, GeometryOfFramesAndClients) {
  // an overlapped window has a caption and a sizing frame
  RECT wr, cr;
  GetWindowRect(main, &wr);
  GetClientRect(main, &cr);
  EXPECT_EQ(wr.left, 10);
  EXPECT_EQ(wr.right - wr.left, 400);
  // The frame takes 4 pixels on each side and the caption 23: the client area is 392 by 269.
  EXPECT_EQ(cr.right, 400 - 8);
  EXPECT_EQ(cr.bottom, 300 - 8 - 23);
  HWND child = CreateWindowEx(WS_EX_CLIENTEDGE, "Static", "", WS_CHILD | WS_VISIBLE, 20, 30, 100, 50, main, (HMENU)3,
                              nullptr, nullptr);
  POINT p{0, 0};
  ClientToScreen(child, &p);
  // Window origin 10, frame 4, child position 20 and client edge 2 add up to 36; downwards the
  // caption is added, giving 69. Taken back into main's client area, which starts at (14, 37), the
  // point is (22, 32).
  EXPECT_EQ(p.x, 10 + 4 + 20 + 2);
  EXPECT_EQ(p.y, 10 + 4 + 23 + 30 + 2);
  ScreenToClient(main, &p);
  EXPECT_EQ(p.x, 22);
  EXPECT_EQ(p.y, 32);
  seen.clear();
  SetWindowPos(main, nullptr, 0, 0, 500, 400, SWP_NOMOVE | SWP_NOZORDER);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front().msg, (UINT)WM_SIZE);
  // The low word of lParam is the client width, not the window width: 500 - 8 = 492.
  EXPECT_EQ(LOWORD(seen.front().lp), 492);
  seen.clear();
  SetWindowPos(main, nullptr, 0, 0, 500, 400, SWP_NOMOVE | SWP_NOZORDER);
  for (auto& s : seen) EXPECT_NE(s.msg, (UINT)WM_SIZE);  // the same size again is no change
}

// ---- threads

DWORD PostNumbers(LPVOID p) {
  HWND h = (HWND)p;
  for (int i = 0; i < 200; ++i) {
    PostMessage(h, WM_USER + 10, i, 0);
    if (i % 50 == 0) Sleep(0);
  }
  SendNotifyMessage(h, WM_USER + 11, 0, 0);
  return 7;
}

// Adds nothing but a suite name of its own, by which gtest can select the thread tests or leave
// them out.
class MessageQueueThreaded : public MessageQueue {};

TEST_F(MessageQueueThreaded, WorkerMessagesArriveInOrder) {
  HANDLE t = CreateThread(nullptr, 0, PostNumbers, main, 0, nullptr);
  ASSERT_TRUE(t);
  ASSERT_EQ(WaitForSingleObject(t, 10000), WAIT_OBJECT_0);
  DWORD code = 0;
  GetExitCodeThread(t, &code);
  EXPECT_EQ(code, 7u);
  CloseHandle(t);
  // The worker has ended, so everything it sent is waiting and one pump delivers it all.
  svy::PumpPending();
  std::vector<WPARAM> got;
  bool done = false;
  for (auto& s : seen) {
    if (s.msg == WM_USER + 10) got.push_back(s.wp);
    if (s.msg == WM_USER + 11) done = true;
  }
  ASSERT_EQ(got.size(), 200u);
  // Together with the count of 200, this shows that no message was lost, doubled or moved out of
  // order.
  for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], i);
  EXPECT_TRUE(done);
}

// Shared by the test and its worker. It lives on the test's stack, so the worker must have ended
// before the test returns. Both numbers are touched only through Interlocked calls, as the test
// reads them without the lock.
struct PauseBox {
  CRITICAL_SECTION cs;
  HANDLE stop;
  LONG counter = 0;
  LONG insideLock = 0;
};

DWORD CountUntilStopped(LPVOID p) {
  auto* b = (PauseBox*)p;
  for (;;) {
    EnterCriticalSection(&b->cs);
    InterlockedExchange(&b->insideLock, 1);
    Sleep(0);  // a check point inside the lock: a pause must not happen here
    InterlockedExchange(&b->insideLock, 0);
    LeaveCriticalSection(&b->cs);
    // Counts finished rounds, after the lock has been left, so a counter that stands still means
    // the worker is paused.
    InterlockedIncrement(&b->counter);
    // A timeout of 0 only looks at the event and does not block.
    if (WaitForSingleObject(b->stop, 0) == WAIT_OBJECT_0) return 0;
    Sleep(0);
  }
}

TEST_F(MessageQueueThreaded, SuspendPausesAtACheckPointNeverInsideALock) {
  PauseBox b;
  InitializeCriticalSection(&b.cs);
  b.stop = CreateEvent(nullptr, FALSE, FALSE, nullptr);
  HANDLE t = CreateThread(nullptr, 0, CountUntilStopped, &b, CREATE_SUSPENDED, nullptr);
  ASSERT_TRUE(t);
  Sleep(20);
  // Swapping 0 for 0 changes nothing, which makes this an atomic read.
  EXPECT_EQ(InterlockedCompareExchange(&b.counter, 0, 0), 0);  // made suspended: it has not started
  // ResumeThread and SuspendThread return the suspend count as it was before the call: 1 here, 0
  // for the suspend below.
  EXPECT_EQ(ResumeThread(t), 1u);
  while (InterlockedCompareExchange(&b.counter, 0, 0) < 10) Sleep(1);
  EXPECT_EQ(SuspendThread(t), 0u);
  // it stops at its next check point, which is never inside the lock
  ASSERT_TRUE(svy::ThreadIsPaused(t, 10000));
  LONG a = InterlockedCompareExchange(&b.counter, 0, 0);
  Sleep(10);
  EXPECT_EQ(InterlockedCompareExchange(&b.counter, 0, 0), a);
  EXPECT_EQ(InterlockedCompareExchange(&b.insideLock, 0, 0), 0);
  // Succeeds only if the paused worker does not hold the lock; otherwise any thread needing it
  // would be stuck until the resume.
  EXPECT_TRUE(TryEnterCriticalSection(&b.cs));
  LeaveCriticalSection(&b.cs);
  // The event stays set until a wait takes it, so the worker still finds it after being resumed.
  SetEvent(b.stop);
  EXPECT_EQ(WaitForSingleObject(t, 50), (DWORD)WAIT_TIMEOUT);  // paused: it cannot see the stop
  EXPECT_EQ(ResumeThread(t), 1u);
  // The worker must be gone before the handles and the critical section it uses are released.
  EXPECT_EQ(WaitForSingleObject(t, 10000), WAIT_OBJECT_0);
  CloseHandle(t);
  CloseHandle(b.stop);
  DeleteCriticalSection(&b.cs);
}

TEST(MessageEventsThreaded, AutoAndManualResetAndMultipleWaits) {
  // Made auto-reset and already set, so the first wait succeeds and takes the signal; the manual
  // one stays set until ResetEvent.
  HANDLE autoEv = CreateEvent(nullptr, FALSE, TRUE, nullptr);
  HANDLE manual = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  EXPECT_EQ(WaitForSingleObject(autoEv, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(autoEv, 0), (DWORD)WAIT_TIMEOUT);  // an auto-reset event is consumed
  SetEvent(manual);
  EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_OBJECT_0);
  HANDLE both[2] = {autoEv, manual};
  // Only the manual event is set, so the result is its index, 1.
  EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 0), WAIT_OBJECT_0 + 1);
  // Waiting for both times out. Once autoEv is set again, the same wait succeeds.
  EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, 0), (DWORD)WAIT_TIMEOUT);
  SetEvent(autoEv);
  EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, 0), WAIT_OBJECT_0);
  ResetEvent(manual);
  EXPECT_EQ(WaitForSingleObject(manual, 0), (DWORD)WAIT_TIMEOUT);
  EXPECT_TRUE(CloseHandle(manual));
  EXPECT_FALSE(CloseHandle(manual));
  // A closed handle gives WAIT_FAILED at once, which is different from a timeout.
  EXPECT_EQ(WaitForSingleObject(manual, 0), (DWORD)WAIT_FAILED);
  CloseHandle(autoEv);
}

}  // namespace
