// The class library's synchronisation objects: events, critical sections, mutexes, and
// the locks that take them (CSingleLock, CMultiLock).
#pragma once
#include "mfc/CObject.h"
#include "win32/WinSync.h"

// Owns the handle in m_hObject and closes it on destruction. Derived classes create the handle and
// say how to release it; the default Lock waits on it.
class CSyncObject : public CObject {
  DECLARE_DYNAMIC(CSyncObject)
 public:
  explicit CSyncObject(LPCTSTR pstrName = nullptr);
  ~CSyncObject() override;
  // Lends the handle for direct API calls; it must not be closed by the caller.
  operator HANDLE() const { return m_hObject; }
  virtual BOOL Lock(DWORD dwTimeout = INFINITE);
  virtual BOOL Unlock() = 0;
  // Releasing by count means something only to a semaphore, which overrides this; here it does
  // nothing and answers TRUE.
  virtual BOOL Unlock(LONG lCount, LPLONG lpPrevCount = nullptr) {
    (void)lCount;
    (void)lpPrevCount;
    return TRUE;
  }
  HANDLE m_hObject = nullptr;
};

// By default the event resets itself once a wait succeeds. Unlock does nothing, so ending a lock
// on an event does not signal it; SetEvent does.
class CEvent : public CSyncObject {
  DECLARE_DYNAMIC(CEvent)
 public:
  explicit CEvent(BOOL bInitiallyOwn = FALSE, BOOL bManualReset = FALSE, LPCTSTR lpszName = nullptr,
                  LPSECURITY_ATTRIBUTES lpsaAttribute = nullptr);
  // The leading :: reaches the system function; without it the method would name itself.
  BOOL SetEvent() { return ::SetEvent(m_hObject); }
  BOOL PulseEvent() { return ::PulseEvent(m_hObject); }
  BOOL ResetEvent() { return ::ResetEvent(m_hObject); }
  BOOL Unlock() override { return TRUE; }
};

// Must be released by the thread that took it, or ReleaseMutex fails.
class CMutex : public CSyncObject {
  DECLARE_DYNAMIC(CMutex)
 public:
  explicit CMutex(BOOL bInitiallyOwn = FALSE, LPCTSTR lpszName = nullptr,
                  LPSECURITY_ATTRIBUTES lpsaAttribute = nullptr);
  BOOL Unlock() override { return ::ReleaseMutex(m_hObject); }
};

// Lock takes one from the count and waits at zero: with an initial count of 2, the third Lock
// waits until someone releases. The defaults let in one holder.
class CSemaphore : public CSyncObject {
  DECLARE_DYNAMIC(CSemaphore)
 public:
  explicit CSemaphore(LONG lInitialCount = 1, LONG lMaxCount = 1, LPCTSTR pstrName = nullptr,
                      LPSECURITY_ATTRIBUTES lpsaAttributes = nullptr);
  BOOL Unlock() override { return Unlock(1, nullptr); }
  // A release that would exceed the maximum fails and leaves the count unchanged.
  BOOL Unlock(LONG lCount, LPLONG lprevCount = nullptr) override {
    return ::ReleaseSemaphore(m_hObject, lCount, lprevCount);
  }
};

// Recursive for its owner, as Windows' critical sections are; a thread that holds it is
// never paused by a suspension.
class CCriticalSection : public CSyncObject {
  DECLARE_DYNAMIC(CCriticalSection)
 public:
  CCriticalSection();
  ~CCriticalSection() override;
  operator CRITICAL_SECTION*() { return &m_sect; }
  // Chosen for a call without arguments on this type; through a CSyncObject pointer the virtual
  // overload with the timeout runs instead.
  BOOL Lock() {
    ::EnterCriticalSection(&m_sect);
    return TRUE;
  }
  BOOL Lock(DWORD dwTimeout) override;
  BOOL Unlock() override {
    ::LeaveCriticalSection(&m_sect);
    return TRUE;
  }
  // Set up by the constructor and deleted by the destructor; it must stay at one address in
  // between.
  CRITICAL_SECTION m_sect;
};

// Holds one object for a scope: the destructor releases it if this lock still has it. It cannot be
// copied, so no two locks release the same acquisition.
class CSingleLock {
 public:
  explicit CSingleLock(CSyncObject* pObject, BOOL bInitialLock = FALSE);
  ~CSingleLock() { Unlock(); }
  CSingleLock(const CSingleLock&) = delete;
  CSingleLock& operator=(const CSingleLock&) = delete;
  BOOL Lock(DWORD dwTimeOut = INFINITE);
  BOOL Unlock();
  BOOL Unlock(LONG lCount, LPLONG lPrevCount = nullptr);
  BOOL IsLocked() const { return m_bAcquired; }

 protected:
  CSyncObject* m_pObject;
  // The handle as it was at construction; null for a critical section.
  HANDLE m_hObject;
  BOOL m_bAcquired = FALSE;
};

// Waits on several objects at once through their handles, so they need kernel handles; a
// CCriticalSection has none.
class CMultiLock {
 public:
  CMultiLock(CSyncObject* ppObjects[], DWORD dwCount, BOOL bInitialLock = FALSE);
  ~CMultiLock();
  CMultiLock(const CMultiLock&) = delete;
  CMultiLock& operator=(const CMultiLock&) = delete;
  // WAIT_OBJECT_0 + i for the object that came, as WaitForMultipleObjects answers.
  DWORD Lock(DWORD dwTimeOut = INFINITE, BOOL bWaitForAll = TRUE, DWORD dwWakeMask = 0);
  BOOL Unlock();
  BOOL IsLocked(DWORD dwItem) const;

 protected:
  CSyncObject** m_ppObjectArray;
  HANDLE m_hPreallocated[8];
  HANDLE* m_pHandleArray;
  BOOL m_bPreallocated[8];
  // Member array or heap block, always chosen together with m_pHandleArray; the destructor tests
  // only that pointer before it frees both.
  BOOL* m_bLockedArray;
  DWORD m_dwCount;
};
