// Kernel handles, events, mutexes, semaphores, threads and the wait functions.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "win32/MessageQueue.h"
#include "win32/WinSync.h"

using namespace svy;

namespace {

// Implements kernel handles, waitable objects, threads and critical sections on the C++ standard
// library. A handle is a key into one table of shared objects, so an object outlives its handle
// while a call or thread still uses it. Waitable state changes under WaitMutex, followed by a
// wake-up of all waiters, and Wait tests the objects again after each one. Suspension is
// cooperative: SuspendThread raises a count, and the thread itself stops in ThreadCheckPoint
// unless its count of held locks is above zero.
struct HandleTable {
  std::mutex mutex;
  std::unordered_map<uintptr_t, std::shared_ptr<KernelObject>> objects;
  // Values go up in steps of four (0x4000, 0x4004, 0x4008) and are not handed out again after a
  // close, so a stale handle finds nothing instead of a newer object.
  uintptr_t next = 0x4000;
};
HandleTable& Handles() {
  // Never freed, so detached threads can still use the table while the process runs its static
  // destructors.
  static HandleTable* t = new HandleTable;
  return *t;
}

// Every waitable object changes state under this one lock, and every change wakes all
// waiters: simple, and waits on several objects at once come for free.
std::mutex& WaitMutex() {
  static std::mutex* m = new std::mutex;
  return *m;
}
std::condition_variable& WaitCv() {
  static std::condition_variable* c = new std::condition_variable;
  return *c;
}

// A manual-reset event stays signaled for all waiters; an automatic one is reset by the first wait
// that acquires it.
class Event : public KernelObject {
 public:
  Event(bool manual, bool signaled) : manual_(manual), signaled_(signaled) {}
  bool IsWaitable() const override { return true; }
  bool IsSignaled(DWORD) const override { return signaled_; }
  void Acquire(DWORD) override {
    if (!manual_) signaled_ = false;
  }
  bool manual_;
  bool signaled_;
};

// Free when owner_ is 0. The owner also sees it as signaled and may take it again: two waits bring
// count_ to 2, and it takes two releases to free it.
class Mutex : public KernelObject {
 public:
  bool IsWaitable() const override { return true; }
  bool IsSignaled(DWORD tid) const override { return owner_ == 0 || owner_ == tid; }
  void Acquire(DWORD tid) override {
    owner_ = tid;
    ++count_;
  }
  DWORD owner_ = 0;
  int count_ = 0;
};

// count_ stays between 0 and max_: Acquire runs only after IsSignaled under the same lock, and
// ReleaseSemaphore checks the upper end.
class Semaphore : public KernelObject {
 public:
  Semaphore(LONG count, LONG max) : count_(count), max_(max) {}
  bool IsWaitable() const override { return true; }
  bool IsSignaled(DWORD) const override { return count_ > 0; }
  void Acquire(DWORD) override { --count_; }
  LONG count_;
  LONG max_;
};

// Ids start well above 0, which stands for "no owner" in Mutex and "not yet assigned" in
// t_threadId.
std::atomic<DWORD> g_nextThreadId{1000};
std::atomic<int> g_running{0};

// Signaled for good once the thread has ended. Apart from id_, which is set before the object is
// shared, the fields are guarded by WaitMutex.
class ThreadObject : public KernelObject {
 public:
  bool IsWaitable() const override { return true; }
  bool IsSignaled(DWORD) const override { return ended_; }
  DWORD id_ = 0;
  bool ended_ = false;
  DWORD exitCode_ = STILL_ACTIVE;
  int suspendCount_ = 0;
  bool paused_ = false;  // standing at a check point
  int priority_ = THREAD_PRIORITY_NORMAL;
};

thread_local DWORD t_threadId = 0;
// Stays null in a thread not started by CreateThread until SelfObject adopts it; until then check
// points ignore that thread.
thread_local ThreadObject* t_self = nullptr;
// The thread's own object: the one CreateThread made, or one adopted for a thread we did
// not start (the user-interface thread) when it asks for a handle to itself.
thread_local std::shared_ptr<ThreadObject> t_selfObject;
// Counts mutexes and critical sections held by this thread, with repeated entries counted each
// time.
thread_local int t_locksHeld = 0;

const HANDLE kCurrentThreadPseudo = (HANDLE)(LONG_PTR)-2;

std::shared_ptr<ThreadObject> SelfObject() {
  if (!t_selfObject) {
    t_selfObject = std::make_shared<ThreadObject>();
    t_selfObject->id_ = GetCurrentThreadId();
    t_self = t_selfObject.get();
  }
  return t_selfObject;
}

// Lets the thread functions take the pseudo handle, which has no entry in the table.
std::shared_ptr<ThreadObject> ThreadOf(HANDLE h) {
  if (h == kCurrentThreadPseudo) return SelfObject();
  return LookupHandleAs<ThreadObject>(h);
}

}  // namespace

// ---- handles

HANDLE svy::InsertHandle(std::shared_ptr<KernelObject> object) {
  if (!object) return nullptr;
  HandleTable& t = Handles();
  std::lock_guard<std::mutex> lk(t.mutex);
  uintptr_t v = t.next;
  t.next += 4;
  t.objects[v] = std::move(object);
  return (HANDLE)v;
}

// The returned reference keeps the object alive even if another thread closes the handle
// meanwhile.
std::shared_ptr<KernelObject> svy::LookupHandle(HANDLE h) {
  HandleTable& t = Handles();
  std::lock_guard<std::mutex> lk(t.mutex);
  auto it = t.objects.find((uintptr_t)h);
  return it == t.objects.end() ? nullptr : it->second;
}

BOOL CloseHandle(HANDLE h) {
  // Declared before the lock guard and so destroyed after it: a destructor that runs here finds
  // the table unlocked.
  std::shared_ptr<KernelObject> dead;  // released outside the table's lock
  HandleTable& t = Handles();
  std::lock_guard<std::mutex> lk(t.mutex);
  auto it = t.objects.find((uintptr_t)h);
  if (it == t.objects.end()) return FALSE;
  dead = std::move(it->second);
  t.objects.erase(it);
  return TRUE;
}

// The new handle is a second entry for the same object, and each must be closed. For the pseudo
// handle this yields a real one that other threads can use.
BOOL DuplicateHandle(HANDLE, HANDLE src, HANDLE, HANDLE* out, DWORD, BOOL, DWORD options) {
  if (!out) return FALSE;
  std::shared_ptr<KernelObject> o;
  if (src == kCurrentThreadPseudo) {
    o = SelfObject();
  } else {
    o = LookupHandle(src);
  }
  if (!o) return FALSE;
  *out = InsertHandle(o);
  if (options & DUPLICATE_CLOSE_SOURCE) CloseHandle(src);
  return TRUE;
}

// ---- events, mutexes, semaphores

HANDLE CreateEvent(LPSECURITY_ATTRIBUTES, BOOL manual, BOOL initial, LPCSTR) {
  return InsertHandle(std::make_shared<Event>(manual != FALSE, initial != FALSE));
}

namespace {
// Sets the event for op 1 and resets it for op 0. The flag changes under the lock, so a waiter
// cannot test the old value and then miss the wake-up.
BOOL WithEvent(HANDLE h, int op) {
  auto e = LookupHandleAs<Event>(h);
  if (!e) return FALSE;
  {
    std::lock_guard<std::mutex> lk(WaitMutex());
    if (op == 0) e->signaled_ = false;
    if (op == 1) e->signaled_ = true;
  }
  if (op != 0) WaitCv().notify_all();
  return TRUE;
}
}  // namespace

BOOL SetEvent(HANDLE h) { return WithEvent(h, 1); }
BOOL ResetEvent(HANDLE h) { return WithEvent(h, 0); }
BOOL PulseEvent(HANDLE h) {
  // no waiter is woken for certain by a pulse on Windows either; leave the event reset
  return WithEvent(h, 0);
}

HANDLE CreateMutex(LPSECURITY_ATTRIBUTES, BOOL initialOwner, LPCSTR) {
  auto m = std::make_shared<Mutex>();
  if (initialOwner) {
    // No lock is needed yet, as no other thread can reach the mutex before it has a handle.
    m->owner_ = GetCurrentThreadId();
    m->count_ = 1;
    // Ownership from creation counts like one gained by waiting, so ReleaseMutex finds a matching
    // entry.
    NoteLockTaken();
  }
  return InsertHandle(m);
}

BOOL ReleaseMutex(HANDLE h) {
  auto m = LookupHandleAs<Mutex>(h);
  if (!m) return FALSE;
  {
    std::lock_guard<std::mutex> lk(WaitMutex());
    // Only the owner may release.
    if (m->owner_ != GetCurrentThreadId() || m->count_ <= 0) return FALSE;
    if (--m->count_ == 0) m->owner_ = 0;
  }
  NoteLockReleased();
  WaitCv().notify_all();
  return TRUE;
}

HANDLE CreateSemaphore(LPSECURITY_ATTRIBUTES, LONG initial, LONG max, LPCSTR) {
  if (max <= 0 || initial < 0 || initial > max) return nullptr;
  return InsertHandle(std::make_shared<Semaphore>(initial, max));
}

BOOL ReleaseSemaphore(HANDLE h, LONG n, LPLONG prev) {
  auto s = LookupHandleAs<Semaphore>(h);
  if (!s || n <= 0) return FALSE;
  {
    std::lock_guard<std::mutex> lk(WaitMutex());
    // All or nothing: with a count of 4 and a maximum of 5, releasing 2 fails and leaves 4.
    if (s->count_ + n > s->max_) return FALSE;
    if (prev) *prev = s->count_;
    s->count_ += n;
  }
  WaitCv().notify_all();
  return TRUE;
}

// ---- waits

namespace {
// Core of all the wait functions. It returns the index of the lowest signaled object, or
// WAIT_OBJECT_0 when all were asked for, and WAIT_OBJECT_0 + n for a waiting message if messages
// is set. With n = 0 only a message or the timeout ends it.
DWORD Wait(DWORD n, const HANDLE* handles, bool all, DWORD ms, bool messages) {
  if (n > MAXIMUM_WAIT_OBJECTS || (n > 0 && !handles)) return WAIT_FAILED;
  std::vector<std::shared_ptr<KernelObject>> objs;
  for (DWORD i = 0; i < n; ++i) {
    // The pseudo handle is refused: a thread waiting for its own end would never wake.
    auto o = handles[i] == kCurrentThreadPseudo ? nullptr : LookupHandle(handles[i]);
    if (!o || !o->IsWaitable()) return WAIT_FAILED;
    objs.push_back(std::move(o));
  }
  // Must come before WaitMutex is taken, because the check point locks the same non-recursive
  // mutex.
  ThreadCheckPoint();
  DWORD tid = GetCurrentThreadId();
  // A fixed point in time, so wake-ups for unrelated objects do not lengthen the wait. It is not
  // used for INFINITE.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms == INFINITE ? 0 : ms);
  std::unique_lock<std::mutex> lk(WaitMutex());
  for (;;) {
    if (all && n > 0) {
      bool ok = true;
      for (auto& o : objs) ok = ok && o->IsSignaled(tid);
      if (ok) {
        // Nothing is acquired until every object is signaled, so a thread that keeps waiting holds
        // none of them halfway.
        for (auto& o : objs) o->Acquire(tid);
        break;
      }
    } else {
      for (DWORD i = 0; i < n; ++i)
        if (objs[i]->IsSignaled(tid)) {
          objs[i]->Acquire(tid);
          lk.unlock();
          if (dynamic_cast<Mutex*>(objs[i].get())) NoteLockTaken();
          return WAIT_OBJECT_0 + i;
        }
    }
    // Objects come first: a message is reported only if the wait could not be met by the handles.
    if (messages && ThreadQueueHasMessages(tid)) return WAIT_OBJECT_0 + n;
    // Reached after one full test, which makes a zero timeout a poll. An expired wait also ends
    // here, once its last look has failed.
    if (ms == 0) return WAIT_TIMEOUT;
    if (ms == INFINITE) {
      WaitCv().wait(lk);
    } else if (WaitCv().wait_until(lk, deadline) == std::cv_status::timeout) {
      // one last look, as a change may have come with the timeout
      if (std::chrono::steady_clock::now() >= deadline) ms = 0;
    }
  }
  lk.unlock();
  for (auto& o : objs)
    if (dynamic_cast<Mutex*>(o.get())) NoteLockTaken();
  return WAIT_OBJECT_0;
}
}  // namespace

// For changes made outside this file's objects, such as a new message. Taking the lock for a
// moment makes sure a waiter that has just tested is already asleep and gets the notification.
void svy::WakeWaiters() {
  { std::lock_guard<std::mutex> lk(WaitMutex()); }
  WaitCv().notify_all();
}

DWORD WaitForSingleObject(HANDLE h, DWORD ms) { return Wait(1, &h, false, ms, false); }
DWORD WaitForMultipleObjects(DWORD n, const HANDLE* hs, BOOL all, DWORD ms) {
  return Wait(n, hs, all != FALSE, ms, false);
}
DWORD MsgWaitForMultipleObjects(DWORD n, const HANDLE* hs, BOOL all, DWORD ms, DWORD) {
  return Wait(n, hs, all != FALSE, ms, true);
}

// ---- threads

DWORD GetCurrentThreadId() {
  // Threads not started by CreateThread get their id on the first call.
  if (!t_threadId) t_threadId = g_nextThreadId.fetch_add(1);
  return t_threadId;
}
HANDLE GetCurrentThread() { return kCurrentThreadPseudo; }

HANDLE CreateThread(LPSECURITY_ATTRIBUTES, size_t, LPTHREAD_START_ROUTINE fn, LPVOID param, DWORD flags,
                    LPDWORD tidOut) {
  if (!fn) return nullptr;
  auto obj = std::make_shared<ThreadObject>();
  // The id is drawn by the creator, so it can be returned before the thread runs; the thread then
  // adopts it.
  obj->id_ = g_nextThreadId.fetch_add(1);
  obj->suspendCount_ = (flags & CREATE_SUSPENDED) ? 1 : 0;
  HANDLE h = InsertHandle(obj);
  if (tidOut) *tidOut = obj->id_;
  ++g_running;
  try {
    // The captured reference keeps the object alive after the caller has closed the handle.
    std::thread([obj, fn, param] {
      t_threadId = obj->id_;
      t_selfObject = obj;
      t_self = obj.get();
      ThreadCheckPoint();  // a thread made suspended starts only when resumed
      DWORD code = fn(param);
      {
        // Exit code and end are set together, so whoever sees the thread ended also reads its
        // final code.
        std::lock_guard<std::mutex> lk(WaitMutex());
        obj->exitCode_ = code;
        obj->ended_ = true;
        --g_running;
      }
      WaitCv().notify_all();
      t_self = nullptr;
      t_selfObject.reset();
    }).detach();
  } catch (...) {
    // The thread could not be started: the count and the handle are taken back.
    --g_running;
    CloseHandle(h);
    return nullptr;
  }
  return h;
}

// Returns the previous count without waiting for the thread to stop; ThreadIsPaused does that.
// Calls add up, and each needs its own ResumeThread.
DWORD SuspendThread(HANDLE h) {
  auto t = ThreadOf(h);
  if (!t) return (DWORD)-1;
  std::lock_guard<std::mutex> lk(WaitMutex());
  if (t->ended_) return (DWORD)-1;
  return (DWORD)t->suspendCount_++;
}

// Also returns the count from before: at 2 the first call returns 2 and the thread stays
// suspended, the second returns 1 and lets it go.
DWORD ResumeThread(HANDLE h) {
  auto t = ThreadOf(h);
  if (!t) return (DWORD)-1;
  DWORD prev;
  {
    std::lock_guard<std::mutex> lk(WaitMutex());
    prev = (DWORD)t->suspendCount_;
    if (t->suspendCount_ > 0) --t->suspendCount_;
  }
  WaitCv().notify_all();
  return prev;
}

// Gives STILL_ACTIVE until the thread has ended.
BOOL GetExitCodeThread(HANDLE h, LPDWORD code) {
  auto t = ThreadOf(h);
  if (!t || !code) return FALSE;
  std::lock_guard<std::mutex> lk(WaitMutex());
  *code = t->exitCode_;
  return TRUE;
}

BOOL SetThreadPriority(HANDLE h, int p) {
  auto t = ThreadOf(h);
  if (!t) return FALSE;
  std::lock_guard<std::mutex> lk(WaitMutex());
  t->priority_ = p;
  return TRUE;
}

int GetThreadPriority(HANDLE h) {
  auto t = ThreadOf(h);
  if (!t) return THREAD_PRIORITY_ERROR_RETURN;
  std::lock_guard<std::mutex> lk(WaitMutex());
  return t->priority_;
}

DWORD GetThreadId(HANDLE h) {
  auto t = ThreadOf(h);
  return t ? t->id_ : 0;
}

void svy::ThreadCheckPoint() {
  if (!t_self || t_locksHeld > 0) return;
  std::unique_lock<std::mutex> lk(WaitMutex());
  if (t_self->suspendCount_ <= 0) return;
  t_self->paused_ = true;
  // Wakes ThreadIsPaused, which waits for paused_ on the same condition variable.
  WaitCv().notify_all();
  // The wait gives up WaitMutex, so other threads go on working and can resume this one.
  WaitCv().wait(lk, [] { return t_self->suspendCount_ <= 0; });
  t_self->paused_ = false;
}

bool svy::ThreadIsPaused(HANDLE h, DWORD ms) {
  auto t = ThreadOf(h);
  if (!t) return false;
  std::unique_lock<std::mutex> lk(WaitMutex());
  // The end of the thread also stops the wait, but then the answer is false.
  return WaitCv().wait_for(lk, std::chrono::milliseconds(ms), [&] { return t->paused_ || t->ended_; }) && t->paused_;
}

void svy::NoteLockTaken() { ++t_locksHeld; }
void svy::NoteLockReleased() {
  if (t_locksHeld > 0) --t_locksHeld;
}
int svy::RunningThreadCount() { return g_running.load(); }

// ---- critical sections

void InitializeCriticalSection(LPCRITICAL_SECTION cs) {
  // Recursive, so the owner can enter again; it must leave as many times.
  if (cs) cs->impl = new std::recursive_mutex;
}
void DeleteCriticalSection(LPCRITICAL_SECTION cs) {
  if (!cs) return;
  delete static_cast<std::recursive_mutex*>(cs->impl);
  cs->impl = nullptr;
}
void EnterCriticalSection(LPCRITICAL_SECTION cs) {
  // Without an initialised section this returns without locking anything.
  if (!cs || !cs->impl) return;
  static_cast<std::recursive_mutex*>(cs->impl)->lock();
  // Counted only once the lock is held, so a thread still blocked in lock() does not count it.
  NoteLockTaken();
}
BOOL TryEnterCriticalSection(LPCRITICAL_SECTION cs) {
  if (!cs || !cs->impl) return FALSE;
  if (!static_cast<std::recursive_mutex*>(cs->impl)->try_lock()) return FALSE;
  NoteLockTaken();
  return TRUE;
}
void LeaveCriticalSection(LPCRITICAL_SECTION cs) {
  if (!cs || !cs->impl) return;
  NoteLockReleased();
  static_cast<std::recursive_mutex*>(cs->impl)->unlock();
}

// Increment and decrement return the new value, while the exchange functions return the old one.
LONG InterlockedIncrement(LONG volatile* p) { return __atomic_add_fetch(p, 1, __ATOMIC_SEQ_CST); }
LONG InterlockedDecrement(LONG volatile* p) { return __atomic_sub_fetch(p, 1, __ATOMIC_SEQ_CST); }
LONG InterlockedExchange(LONG volatile* p, LONG v) { return __atomic_exchange_n(p, v, __ATOMIC_SEQ_CST); }
LONG InterlockedCompareExchange(LONG volatile* p, LONG x, LONG cmp) {
  // On failure the builtin writes the current value into cmp, so cmp is the old value either way.
  // With cmp 5 and x 9, a 5 becomes 9 and 5 is returned; a 7 stays and 7 is returned.
  __atomic_compare_exchange_n(p, &cmp, x, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
  return cmp;
}
