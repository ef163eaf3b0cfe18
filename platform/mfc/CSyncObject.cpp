/*
 * Creates the system objects behind events, mutexes and semaphores, and takes and frees them
 * through two lock classes. A constructor stores the handle in m_hObject, the base Lock waits on
 * it and the base destructor closes it; the critical section works without a handle. Both locks
 * record what they hold and release only that, so the objects they point to must outlive them.
 */
#include "mfc/CSyncObject.h"

IMPLEMENT_DYNAMIC(CSyncObject, CObject)
IMPLEMENT_DYNAMIC(CEvent, CSyncObject)
IMPLEMENT_DYNAMIC(CMutex, CSyncObject)
IMPLEMENT_DYNAMIC(CSemaphore, CSyncObject)
IMPLEMENT_DYNAMIC(CCriticalSection, CSyncObject)

CSyncObject::CSyncObject(LPCTSTR) {}
CSyncObject::~CSyncObject() {
  if (m_hObject) ::CloseHandle(m_hObject);
}
// Only WAIT_OBJECT_0 counts as taken; a timeout or a failed wait gives FALSE.
BOOL CSyncObject::Lock(DWORD dwTimeout) { return ::WaitForSingleObject(m_hObject, dwTimeout) == WAIT_OBJECT_0; }

CEvent::CEvent(BOOL bInitiallyOwn, BOOL bManualReset, LPCTSTR name, LPSECURITY_ATTRIBUTES sa) : CSyncObject(name) {
  // CreateEvent takes the reset mode before the initial state, the reverse of this constructor;
  // for an event bInitiallyOwn means signalled from the start.
  m_hObject = ::CreateEvent(sa, bManualReset, bInitiallyOwn, name);
}

CMutex::CMutex(BOOL bInitiallyOwn, LPCTSTR name, LPSECURITY_ATTRIBUTES sa) : CSyncObject(name) {
  m_hObject = ::CreateMutex(sa, bInitiallyOwn, name);
}

CSemaphore::CSemaphore(LONG initial, LONG max, LPCTSTR name, LPSECURITY_ATTRIBUTES sa) : CSyncObject(name) {
  m_hObject = ::CreateSemaphore(sa, initial, max, name);
}

CCriticalSection::CCriticalSection() : CSyncObject(nullptr) { ::InitializeCriticalSection(&m_sect); }
CCriticalSection::~CCriticalSection() { ::DeleteCriticalSection(&m_sect); }
BOOL CCriticalSection::Lock(DWORD dwTimeout) {
  // The call without an argument picks the overload that enters the section, so this does not
  // recurse.
  if (dwTimeout == INFINITE) return Lock();
  // a critical section has no timeout on Windows either: try, then wait in full
  if (::TryEnterCriticalSection(&m_sect)) return TRUE;
  return Lock();
}

CSingleLock::CSingleLock(CSyncObject* pObject, BOOL bInitialLock)
    : m_pObject(pObject), m_hObject(pObject ? pObject->m_hObject : nullptr) {
  if (bInitialLock) Lock();
}

BOOL CSingleLock::Lock(DWORD dwTimeOut) {
  // A second Lock while held answers TRUE without taking the object again, so one Unlock is
  // enough.
  if (!m_pObject || m_bAcquired) return m_bAcquired;
  m_bAcquired = m_pObject->Lock(dwTimeOut);
  return m_bAcquired;
}

BOOL CSingleLock::Unlock() {
  // The mark is cleared only if the object reports success; with nothing held the answer is TRUE.
  if (m_bAcquired && m_pObject) m_bAcquired = !m_pObject->Unlock();
  return !m_bAcquired;
}

BOOL CSingleLock::Unlock(LONG lCount, LPLONG lPrevCount) {
  if (m_bAcquired && m_pObject) m_bAcquired = !m_pObject->Unlock(lCount, lPrevCount);
  return !m_bAcquired;
}

// Keeps the caller's array by pointer, so the array as well as its objects must outlive the lock.
// Up to 8 objects use the member arrays, more use the heap.
CMultiLock::CMultiLock(CSyncObject* objects[], DWORD count, BOOL bInitialLock)
    : m_ppObjectArray(objects), m_dwCount(count) {
  if (count <= 8) {
    m_pHandleArray = m_hPreallocated;
    m_bLockedArray = m_bPreallocated;
  } else {
    m_pHandleArray = new HANDLE[count];
    m_bLockedArray = new BOOL[count];
  }
  for (DWORD i = 0; i < count; ++i) {
    m_pHandleArray[i] = objects[i] ? objects[i]->m_hObject : nullptr;
    m_bLockedArray[i] = FALSE;
  }
  if (bInitialLock) Lock();
}

CMultiLock::~CMultiLock() {
  // Must come before the arrays are freed, since it reads the locked marks.
  Unlock();
  if (m_pHandleArray != m_hPreallocated) {
    delete[] m_pHandleArray;
    delete[] m_bLockedArray;
  }
}

DWORD CMultiLock::Lock(DWORD dwTimeOut, BOOL bWaitForAll, DWORD dwWakeMask) {
  DWORD r = dwWakeMask ? ::MsgWaitForMultipleObjects(m_dwCount, m_pHandleArray, bWaitForAll, dwTimeOut, dwWakeMask)
                       : ::WaitForMultipleObjects(m_dwCount, m_pHandleArray, bWaitForAll, dwTimeOut);
  // With three objects, results 0 to 2 mark a lock. A result of 3, which reports a waiting message
  // when a wake mask is given, and a timeout mark nothing.
  if (r < WAIT_OBJECT_0 + m_dwCount) {
    if (bWaitForAll) {
      for (DWORD i = 0; i < m_dwCount; ++i) m_bLockedArray[i] = TRUE;
    } else {
      m_bLockedArray[r - WAIT_OBJECT_0] = TRUE;
    }
  }
  return r;
}

// Goes on after a failed release, leaving that object's mark set; the return value is TRUE
// regardless, so IsLocked tells what is still held.
BOOL CMultiLock::Unlock() {
  for (DWORD i = 0; i < m_dwCount; ++i)
    if (m_bLockedArray[i] && m_ppObjectArray[i]) m_bLockedArray[i] = !m_ppObjectArray[i]->Unlock();
  return TRUE;
}

BOOL CMultiLock::IsLocked(DWORD i) const { return i < m_dwCount && m_bLockedArray[i]; }
