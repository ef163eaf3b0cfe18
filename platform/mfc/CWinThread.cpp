/*
 * Starts threads, runs their message loops and ties each one to its CWinThread object through the
 * thread-local t_current. A started thread enters at ThreadEntry, which calls either a plain
 * procedure or InitInstance, Run and ExitInstance. Run alternates between OnIdle and PumpMessage;
 * a message passes PreTranslateMessage first and is translated and dispatched only if nothing took
 * it there. CreateThread must have stored the handle before the suspend, resume and priority calls
 * have a thread to act on.
 */
#include "mfc/CWinThread.h"

#include "mfc/CWinApp.h"
#include "mfc/CWnd.h"
#include "win32/Dialogs.h"

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinThread, CCmdTarget)
END_MESSAGE_MAP()

namespace {

thread_local CWinThread* t_current = nullptr;

// Thrown by AfxEndThread and caught in ThreadEntry, so the stack unwinds and the destructors of
// locals run before the thread ends. A catch-all handler in between that does not rethrow would
// keep the thread going.
struct EndThreadSignal {
  UINT code;
  BOOL deleteObject;
};

// Every message the pump takes goes first to the thread's PreTranslateMessage, as the
// class library's message loop does.
bool PreTranslateFilter(MSG* pMsg) {
  if (CWinThread* t = AfxGetThread()) return t->PreTranslateMessage(pMsg) != FALSE;
  return CWnd::WalkPreTranslateTree(nullptr, pMsg) != FALSE;
}
const bool g_filterInstalled = [] {
  svy::SetMessageFilter(&PreTranslateFilter);
  return true;
}();

}  // namespace

CWinThread* AfxGetThread() { return t_current; }

CWinThread::CWinThread() { (void)g_filterInstalled; }
CWinThread::CWinThread(AFX_THREADPROC pfn, LPVOID param) : m_pfnThreadProc(pfn), m_pThreadParams(param) {}

CWinThread::~CWinThread() {
  if (m_hThread) ::CloseHandle(m_hThread);
  if (t_current == this) t_current = nullptr;
}

void CWinThread::AttachToCurrentThread() {
  t_current = this;
  m_nThreadID = ::GetCurrentThreadId();
}

BOOL CWinThread::CreateThread(DWORD flags, UINT stack, LPSECURITY_ATTRIBUTES sa) {
  if (m_hThread) return FALSE;
  // the thread waits until its handle and id are stored here
  DWORD tid = 0;
  HANDLE h = ::CreateThread(sa, stack, &CWinThread::ThreadEntry, this, CREATE_SUSPENDED, &tid);
  if (!h) return FALSE;
  m_hThread = h;
  m_nThreadID = tid;
  if (!(flags & CREATE_SUSPENDED)) ::ResumeThread(h);
  return TRUE;
}

DWORD CWinThread::ThreadEntry(LPVOID p) {
  auto* self = static_cast<CWinThread*>(p);
  t_current = self;
  if (!self->m_pMainWnd)
    if (CWinApp* app = AfxGetApp()) self->m_pMainWnd = app->m_pMainWnd;
  UINT code;
  BOOL deleteObject = TRUE;
  try {
    if (self->m_pfnThreadProc) {
      code = self->m_pfnThreadProc(self->m_pThreadParams);
    } else if (!self->InitInstance()) {
      // A FALSE from InitInstance skips the loop, yet ExitInstance still runs and supplies the
      // exit code.
      code = (UINT)self->ExitInstance();
    } else {
      code = (UINT)self->Run();
    }
  } catch (const EndThreadSignal& e) {
    code = e.code;
    deleteObject = e.deleteObject;
  }
  t_current = nullptr;
  // an object that deletes itself goes before the thread ends; nothing may read it afterwards
  if (deleteObject && self->m_bAutoDelete) self->Delete();
  return code;
}

void AfxEndThread(UINT code, BOOL bDelete) { throw EndThreadSignal{code, bDelete}; }

DWORD CWinThread::SuspendThread() { return ::SuspendThread(m_hThread); }
DWORD CWinThread::ResumeThread() { return ::ResumeThread(m_hThread); }
int CWinThread::GetThreadPriority() { return ::GetThreadPriority(m_hThread); }
BOOL CWinThread::SetThreadPriority(int p) { return ::SetThreadPriority(m_hThread, p); }
BOOL CWinThread::PostThreadMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::PostThreadMessage(m_nThreadID, message, wParam, lParam);
}

BOOL CWinThread::InitInstance() { return FALSE; }
// When GetMessage returns 0 for WM_QUIT, m_msgCur still holds that message, and its wParam is the
// code given to PostQuitMessage.
int CWinThread::ExitInstance() { return (int)m_msgCur.wParam; }
void CWinThread::Delete() { delete this; }
CWnd* CWinThread::GetMainWnd() {
  if (m_pActiveWnd) return m_pActiveWnd;
  return m_pMainWnd;
}

BOOL CWinThread::IsIdleMessage(MSG* pMsg) {
  // a mouse move that changes nothing and the caret's blink are no reason for idle work
  return pMsg->message != WM_MOUSEMOVE && pMsg->message != WM_NCMOUSEMOVE && pMsg->message != WM_PAINT &&
         pMsg->message != 0x0118;
}

BOOL CWinThread::PumpMessage() {
  if (!::GetMessage(&m_msgCur, nullptr, 0, 0)) return FALSE;
  if (!PreTranslateMessage(&m_msgCur)) {
    ::TranslateMessage(&m_msgCur);
    ::DispatchMessage(&m_msgCur);
  }
  return TRUE;
}

BOOL AfxPumpMessage() {
  if (CWinThread* t = AfxGetThread()) return t->PumpMessage();
  MSG m;
  if (!::GetMessage(&m, nullptr, 0, 0)) return FALSE;
  if (!PreTranslateFilter(&m)) {
    ::TranslateMessage(&m);
    ::DispatchMessage(&m);
  }
  return TRUE;
}

// With the default OnIdle, an empty queue gives OnIdle(0), which returns TRUE, then OnIdle(1),
// which returns FALSE and clears idle. PumpMessage then blocks in GetMessage, and a message that
// passes IsIdleMessage starts the count again at 0.
int CWinThread::Run() {
  BOOL idle = TRUE;
  LONG idleCount = 0;
  for (;;) {
    while (idle && !::PeekMessage(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE))
      if (!OnIdle(idleCount++)) idle = FALSE;
    do {
      if (!PumpMessage()) return ExitInstance();
      if (IsIdleMessage(&m_msgCur)) {
        idle = TRUE;
        idleCount = 0;
      }
    } while (::PeekMessage(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE));
  }
}

BOOL CWinThread::DispatchThreadMessageEx(MSG* pMsg) {
  const AFX_MSGMAP_ENTRY* e = FindMessageEntry(pMsg->message);
  if (!e) return FALSE;
  AFX_MSGCALL call;
  call.message = pMsg->message;
  call.wParam = pMsg->wParam;
  call.lParam = pMsg->lParam;
  e->pfn(this, call);
  return TRUE;
}

// Returns TRUE when the message is used up. Messages without a window try the thread's own map
// first; the others walk from their window up towards the main window.
BOOL CWinThread::PreTranslateMessage(MSG* pMsg) {
  if (!pMsg->hwnd && DispatchThreadMessageEx(pMsg)) return TRUE;
  CWnd* main = AfxGetMainWnd();
  if (CWnd::WalkPreTranslateTree(main ? main->GetSafeHwnd() : nullptr, pMsg)) return TRUE;
  // a modeless window outside the main window still gets the main window's accelerators
  if (main && pMsg->hwnd) {
    HWND root = ::GetAncestor(pMsg->hwnd, GA_ROOT);
    if (root != main->GetSafeHwnd()) return main->PreTranslateMessage(pMsg);
  }
  return FALSE;
}

// Count 0 refreshes the command states and frees temporary wrappers, count 1 only frees them, and
// a negative count only refreshes. The FALSE from count 1 on lets the caller stop asking.
BOOL CWinThread::OnIdle(LONG lCount) {
  if (lCount <= 0) {
    CWnd* main = m_pMainWnd;
    if (main && main->m_hWnd && ::IsWindowVisible(main->m_hWnd)) {
      main->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
      main->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    }
  }
  if (lCount >= 0) CWnd::DeleteTempMap();
  return lCount < 1;
}

void AfxPumpWaitingMessages() {
  svy::PumpPending();
  if (CWinThread* t = AfxGetThread()) {
    for (LONG n = 0; t->OnIdle(n); ++n) {
    }
  } else {
    CWnd::DeleteTempMap();
  }
}

CWinThread* AfxBeginThread(AFX_THREADPROC pfn, LPVOID param, int priority, UINT stack, DWORD flags,
                           LPSECURITY_ATTRIBUTES sa) {
  auto* t = new CWinThread(pfn, param);
  // The thread is created suspended whatever the caller asked for, so that its priority is set
  // before it runs; the caller's own flag then decides whether it is resumed.
  if (!t->CreateThread(flags | CREATE_SUSPENDED, stack, sa)) {
    t->Delete();
    return nullptr;
  }
  t->SetThreadPriority(priority);
  if (!(flags & CREATE_SUSPENDED)) t->ResumeThread();
  // Once the thread runs with m_bAutoDelete set, it may finish and delete the object before the
  // caller reads this pointer. To keep the object, start suspended, clear m_bAutoDelete, then
  // resume.
  return t;
}

CWinThread* AfxBeginThread(CRuntimeClass* cls, int priority, UINT stack, DWORD flags, LPSECURITY_ATTRIBUTES sa) {
  if (!cls || !cls->IsDerivedFrom(RUNTIME_CLASS(CWinThread))) return nullptr;
  auto* t = static_cast<CWinThread*>(cls->CreateObject());
  if (!t) return nullptr;
  if (!t->CreateThread(flags | CREATE_SUSPENDED, stack, sa)) {
    t->Delete();
    return nullptr;
  }
  t->SetThreadPriority(priority);
  if (!(flags & CREATE_SUSPENDED)) t->ResumeThread();
  return t;
}
