// The class library's threads: the user-interface thread (the application) and workers
// started with AfxBeginThread, each with its message loop, idle work and the routing of
// PreTranslateMessage through the windows a message is for.
#pragma once
#include "mfc/CCmdTarget.h"
#include "win32/WinSync.h"
#include "win32/WinUser.h"

class CWnd;

typedef UINT (*AFX_THREADPROC)(LPVOID);

class CWinThread : public CCmdTarget {
  DECLARE_DYNAMIC(CWinThread)
 public:
  CWinThread();
  CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam);
  ~CWinThread() override;

  // Starts the thread; with CREATE_SUSPENDED it waits for ResumeThread.
  BOOL CreateThread(DWORD dwCreateFlags = 0, UINT nStackSize = 0, LPSECURITY_ATTRIBUTES lpSecurityAttrs = nullptr);
  // Suspending is cooperative: the thread pauses at its next check point (a wait, a Sleep,
  // a message it posts), never while it holds a lock.
  DWORD SuspendThread();
  DWORD ResumeThread();
  int GetThreadPriority();
  BOOL SetThreadPriority(int nPriority);
  BOOL PostThreadMessage(UINT message, WPARAM wParam, LPARAM lParam);
  operator HANDLE() const { return m_hThread; }

  virtual BOOL InitInstance();
  virtual int Run();
  virtual BOOL PreTranslateMessage(MSG* pMsg);
  virtual BOOL PumpMessage();
  virtual BOOL OnIdle(LONG lCount);
  virtual BOOL IsIdleMessage(MSG* pMsg);
  virtual int ExitInstance();
  virtual void Delete();
  virtual CWnd* GetMainWnd();

  CWnd* m_pMainWnd = nullptr;
  CWnd* m_pActiveWnd = nullptr;
  BOOL m_bAutoDelete = TRUE;
  HANDLE m_hThread = nullptr;
  DWORD m_nThreadID = 0;
  AFX_THREADPROC m_pfnThreadProc = nullptr;
  LPVOID m_pThreadParams = nullptr;
  MSG m_msgCur{};

 protected:
  // Makes this object the thread object of the calling thread (the application's is the
  // user-interface thread's).
  void AttachToCurrentThread();
  // A message posted to the thread itself (no window): its ON_THREAD_MESSAGE handler.
  BOOL DispatchThreadMessageEx(MSG* pMsg);
  DECLARE_MESSAGE_MAP()

 private:
  static DWORD ThreadEntry(LPVOID p);
};

CWinThread* AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam, int nPriority = THREAD_PRIORITY_NORMAL,
                           UINT nStackSize = 0, DWORD dwCreateFlags = 0,
                           LPSECURITY_ATTRIBUTES lpSecurityAttrs = nullptr);
CWinThread* AfxBeginThread(CRuntimeClass* pThreadClass, int nPriority = THREAD_PRIORITY_NORMAL, UINT nStackSize = 0,
                           DWORD dwCreateFlags = 0, LPSECURITY_ATTRIBUTES lpSecurityAttrs = nullptr);
// Ends the calling thread (of AfxBeginThread) at once, with its exit code.
[[noreturn]] void AfxEndThread(UINT nExitCode, BOOL bDelete = TRUE);
// The thread object of the calling thread; null on a thread the class library did not start.
CWinThread* AfxGetThread();
BOOL AfxPumpMessage();
// Handles every message waiting for this thread, then does the idle work once: the host's
// and the tests' pump.
void AfxPumpWaitingMessages();
