#include "frame/CZaSelSearch.h"

#include "frame/CNoGenerator.h"
#include "frame/CZaSelThread.h"
#include "win32/KernelObject.h"
#include "win32/WinSync.h"
#include "win32/WinUser.h"

CZaSelSearch::CZaSelSearch()
    : m_hStop(::CreateEvent(nullptr, FALSE, FALSE, nullptr)), m_hDone(::CreateEvent(nullptr, FALSE, FALSE, nullptr)) {}

CZaSelSearch::~CZaSelSearch() {
  Stop();
  ::CloseHandle(m_hStop);
  ::CloseHandle(m_hDone);
}

BOOL CZaSelSearch::Start(HWND target, CSvyZaDB* db, CNoGenerator* generator, const CString& name) {
  if (m_hThread) {
    delete generator;
    return FALSE;
  }
  auto* t = static_cast<CZaSelThread*>(
      AfxBeginThread(RUNTIME_CLASS(CZaSelThread), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED));
  HANDLE mine = nullptr;
  if (!t || !::DuplicateHandle(nullptr, t->m_hThread, nullptr, &mine, 0, FALSE, DUPLICATE_SAME_ACCESS)) {
    delete generator;
    if (t) {
      t->m_hTarget = nullptr;  // runs straight out and deletes itself
      t->ResumeThread();
    }
    return FALSE;
  }
  ::ResetEvent(m_hStop);
  ::ResetEvent(m_hDone);
  m_hSlots = ::CreateSemaphore(nullptr, ZASEL_MAXINFLIGHT, ZASEL_MAXINFLIGHT, nullptr);
  m_handled = 0;
  m_paused = FALSE;
  m_hTarget = target;
  t->m_hTarget = target;
  t->m_pDB = db;
  t->m_hStop = m_hStop;
  t->m_hDone = m_hDone;
  t->m_pGenerator = generator;
  t->m_strName = name;
  t->m_hSlots = m_hSlots;
  m_hThread = mine;
  // from here on the object is the worker's: only our handle is used
  t->ResumeThread();
  return TRUE;
}

void CZaSelSearch::Pause() {
  if (!m_hThread || m_paused) return;
  m_paused = TRUE;
  ::SuspendThread(m_hThread);
}

void CZaSelSearch::Resume() {
  if (!m_hThread || !m_paused) return;
  m_paused = FALSE;
  ::ResumeThread(m_hThread);
}

void CZaSelSearch::Stop() {
  if (!m_hThread) return;
  Resume();
  // the worker either sees the stop or has already ended by itself; either way done comes
  ::SetEvent(m_hStop);
  ::WaitForSingleObject(m_hDone, INFINITE);
  ::WaitForSingleObject(m_hThread, INFINITE);
  // an unconsumed stop must not reach the next search
  ::ResetEvent(m_hStop);
  HANDLE thread = m_hThread;
  m_hThread = nullptr;
  ::CloseHandle(thread);
  // the hits sent before the end: handled now, so that none is lost or left pending
  MSG msg;
  while (::PeekMessage(&msg, m_hTarget, WM_ZASEL_SEARCH, WM_ZASEL_SEARCH, PM_REMOVE)) {
  }
  while (::PeekMessage(&msg, m_hTarget, WM_ZASEL_SLOTS, WM_ZASEL_SLOTS, PM_REMOVE)) {
  }
  if (m_hSlots) ::CloseHandle(m_hSlots);
  m_hSlots = nullptr;
  m_handled = 0;
}

void CZaSelSearch::HitHandled() {
  if (!m_hSlots) return;
  if (m_handled++ == 0) ::PostMessage(m_hTarget, WM_ZASEL_SLOTS, 0, 0);
}

void CZaSelSearch::ReturnSlots() {
  if (m_hSlots && m_handled > 0) ::ReleaseSemaphore(m_hSlots, m_handled, nullptr);
  m_handled = 0;
}
