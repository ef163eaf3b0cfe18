/*
 * Checks how messages from worker threads reach a window of the test's thread, and how the lock
 * classes guard shared data. Workers either post to the window or use SendNotifyMessage, and
 * CProgressWnd stores what arrives. Its handler runs on the thread that created the window, while
 * that thread pumps or peeks, so the stored list needs no lock. Threads are created suspended so
 * that their fields can be filled in before ResumeThread. In each message, wParam 2 is one step
 * with its index and wParam 1 marks the regular end.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "DialogTestSupport.h"

namespace {

const UINT WM_SEARCH = WM_USER + 100;

class CProgressWnd : public CWnd {
 public:
  std::vector<std::pair<WPARAM, LPARAM>> got;
  afx_msg LRESULT OnSearch(WPARAM wp, LPARAM lp) {
    got.push_back({wp, lp});
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CProgressWnd, CWnd)
ON_MESSAGE(WM_SEARCH, &CProgressWnd::OnSearch)
END_MESSAGE_MAP()

// A worker as the point search has it: made suspended, fed, resumed, stopped by an event,
// and gone (deleting itself) when its Run returns.
class CSearchThread : public CWinThread {
  // Needed so that AfxBeginThread can create the object from its RUNTIME_CLASS.
  DECLARE_DYNCREATE(CSearchThread)
 public:
  // The fields down to count are read by the worker without a lock, so set them before the thread
  // is resumed.
  HWND target = nullptr;
  HANDLE stop = nullptr;
  HANDLE done = nullptr;
  int count = 0;
  // Atomic because the destructor runs on the worker while the test reads the count from its own
  // thread.
  static std::atomic<int> alive;
  CSearchThread() { ++alive; }
  ~CSearchThread() override { --alive; }
  BOOL InitInstance() override { return TRUE; }
  // Polls the stop event with a zero timeout before each message. A stopped run sends no closing
  // message, and a run without a target returns at once without signalling done.
  int Run() override {
    if (!target) return -1;
    bool stopped = false;
    for (int i = 0; i < count; ++i) {
      if (WaitForSingleObject(stop, 0) == WAIT_OBJECT_0) {
        stopped = true;
        break;
      }
      ::SendNotifyMessage(target, WM_SEARCH, 2, i);
      Sleep(0);
    }
    if (!stopped) ::SendNotifyMessage(target, WM_SEARCH, 1, 0);
    // Signalled while the object still exists, so done alone does not mean that the thread has
    // ended or been deleted.
    SetEvent(done);
    return 0;
  }
};
std::atomic<int> CSearchThread::alive{0};
IMPLEMENT_DYNCREATE(CSearchThread, CWinThread)

class MessageThreaded : public dlgtest::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "progress", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  }
  void TearDown() override {
    wnd.DestroyWindow();
    WindowTest::TearDown();
  }
  CProgressWnd wnd;
};

// Posts 300 numbered steps and one end message, 301 in all.
UINT PostProgress(LPVOID p) {
  HWND h = (HWND)p;
  for (int i = 0; i < 300; ++i) ::PostMessage(h, WM_SEARCH, 2, i);
  ::PostMessage(h, WM_SEARCH, 1, 0);
  return 0;
}

TEST_F(MessageThreaded, AWorkersPostedProgressArrivesInOrder) {
  CWinThread* t = AfxBeginThread(&PostProgress, wnd.m_hWnd, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
  ASSERT_TRUE(t);
  // Otherwise the object would delete itself at thread end and m_hThread could not be read; in
  // return the test has to delete it.
  t->m_bAutoDelete = FALSE;  // kept, so that its handle can be waited on
  // ResumeThread returns the previous suspend count, 1 for a thread created suspended.
  EXPECT_EQ(t->ResumeThread(), 1u);
  ASSERT_EQ(WaitForSingleObject(t->m_hThread, 10000), WAIT_OBJECT_0);
  delete t;
  AfxPumpWaitingMessages();
  ASSERT_EQ(wnd.got.size(), 301u);
  for (int i = 0; i < 300; ++i) EXPECT_EQ(wnd.got[i], (std::pair<WPARAM, LPARAM>{2, i}));
  EXPECT_EQ(wnd.got.back(), (std::pair<WPARAM, LPARAM>{1, 0}));
}

TEST_F(MessageThreaded, ASuspendedWorkerIsFedResumedStoppedAndDeletesItself) {
  HANDLE stop = CreateEvent(nullptr, FALSE, FALSE, nullptr);
  HANDLE done = CreateEvent(nullptr, FALSE, FALSE, nullptr);
  auto* t = (CSearchThread*)AfxBeginThread(RUNTIME_CLASS(CSearchThread), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
  ASSERT_TRUE(t);
  t->target = wnd.m_hWnd;
  t->stop = stop;
  t->done = done;
  // Large enough that the stop should come first. A run that got to the end would add a (1, 0)
  // entry and fail the loop below.
  t->count = 1000000;
  HANDLE mine = nullptr;  // our own handle: the object may be gone when we next look
  ASSERT_TRUE(DuplicateHandle(nullptr, t->m_hThread, nullptr, &mine, 0, FALSE, DUPLICATE_SAME_ACCESS));
  t->ResumeThread();
  // let some hits arrive, pause, then stop it while paused: it is resumed first
  while (wnd.got.size() < 20) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
    AfxPumpWaitingMessages();
  }
  // A previous count of 0 shows that the worker was running and not already suspended.
  EXPECT_EQ(SuspendThread(mine), 0u);
  ResumeThread(mine);
  SetEvent(stop);
  ASSERT_EQ(WaitForSingleObject(done, 10000), WAIT_OBJECT_0);
  // Waits for the thread itself, since the object is deleted after done is set; only then can
  // alive be expected to be 0.
  ASSERT_EQ(WaitForSingleObject(mine, 10000), WAIT_OBJECT_0);
  CloseHandle(mine);
  AfxPumpWaitingMessages();
  EXPECT_EQ(CSearchThread::alive.load(), 0);
  ASSERT_GE(wnd.got.size(), 20u);
  for (size_t i = 0; i < wnd.got.size(); ++i) EXPECT_EQ(wnd.got[i], (std::pair<WPARAM, LPARAM>{2, (LPARAM)i}));
  CloseHandle(stop);
  CloseHandle(done);
}

TEST_F(MessageThreaded, AWorkersSentNotificationsComeWithTheNextPeek) {
  HANDLE stop = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  HANDLE done = CreateEvent(nullptr, FALSE, FALSE, nullptr);
  auto* t = (CSearchThread*)AfxBeginThread(RUNTIME_CLASS(CSearchThread), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
  t->target = wnd.m_hWnd;
  t->stop = stop;
  t->done = done;
  t->count = 50;
  t->ResumeThread();
  // This wait does not pump, yet the worker finishes, because SendNotifyMessage to another
  // thread's window returns without waiting for the handler.
  ASSERT_EQ(WaitForSingleObject(done, 10000), WAIT_OBJECT_0);
  // the search messages the thread sent are handled by peeking, none stays behind
  MSG m;
  while (PeekMessage(&m, wnd.m_hWnd, WM_SEARCH, WM_SEARCH, PM_REMOVE)) DispatchMessage(&m);
  // 50 steps plus the end message. PeekMessage itself runs handlers for sent messages, so they
  // need not pass through DispatchMessage.
  ASSERT_EQ(wnd.got.size(), 51u);
  EXPECT_EQ(wnd.got.back().first, 1u);
  while (CSearchThread::alive.load() != 0) Sleep(1);
  CloseHandle(stop);
  CloseHandle(done);
}

TEST_F(MessageThreaded, LocksOfTheClassLibrary) {
  CCriticalSection cs;
  // Starts unsignalled with manual reset, which holds the worker back until SetEvent just before
  // the test's own loop.
  CEvent go(FALSE, TRUE);
  int shared = 0;
  struct Args {
    CCriticalSection* cs;
    CEvent* go;
    int* shared;
  } args{&cs, &go, &shared};
  CWinThread* t = AfxBeginThread(
      [](LPVOID p) -> UINT {
        auto* a = (Args*)p;
        CSingleLock wait(a->go, TRUE);
        for (int i = 0; i < 1000; ++i) {
          // Taken and released in each round, so the two threads can alternate; the increment is
          // not atomic by itself.
          CSingleLock lock(a->cs, TRUE);
          ++*a->shared;
        }
        return 0;
      },
      &args, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
  t->m_bAutoDelete = FALSE;
  t->ResumeThread();
  go.SetEvent();
  for (int i = 0; i < 1000; ++i) {
    CSingleLock lock(&cs, TRUE);
    EXPECT_TRUE(lock.IsLocked());
    ++shared;
  }
  // The worker uses locals of this function through args, so it must have ended before they go out
  // of scope.
  ASSERT_EQ(WaitForSingleObject(t->m_hThread, 10000), WAIT_OBJECT_0);
  delete t;
  EXPECT_EQ(shared, 2000);
}

}  // namespace
