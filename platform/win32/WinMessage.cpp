// Message queues, one per thread: posted and sent messages, the pump functions, keyboard
// translation, registered messages and atoms.
#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <unordered_map>

#include "win32/Mbcs.h"
#include "win32/MessageQueue.h"
#include "win32/WinSync.h"
#include "win32/WindowObject.h"

namespace svy {
LRESULT CallWindowProcOf(HWND h, UINT msg, WPARAM wp, LPARAM lp);
}

using namespace svy;

namespace {

// Shared by the waiting sender and the receiving thread, and guarded by the queues' mutex. The
// shared_ptr keeps it alive for whichever side finishes last.
struct SendState {
  bool done = false;
  LRESULT result = 0;
};
struct SentMessage {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  std::shared_ptr<SendState> state;  // null for SendNotifyMessage: nobody waits
};
// What waits for one thread. WM_QUIT is a flag and not an entry, so PeekMessage can hold it back
// until no posted message fits.
struct ThreadQueue {
  std::deque<MSG> posted;
  std::deque<SentMessage> sent;
  bool quit = false;
  int quitCode = 0;
};

// One mutex and one condition variable serve the queues of all threads. Wakers therefore use
// notify_all: notify_one might wake a thread that has nothing to do.
struct Queues {
  std::mutex mutex;
  std::condition_variable cv;
  std::unordered_map<DWORD, ThreadQueue> byThread;
};
Queues& Q() {
  static Queues* q = new Queues;
  return *q;
}

// Taken from the last posted message that PeekMessage returned; quit, paint and timer messages
// leave it alone.
thread_local DWORD t_lastMessageTime = 0;
thread_local POINT t_lastMessagePos{};
// How many messages from other threads this thread is handling now, nested ones included.
// InSendMessage reads it, so a send within one thread does not count there.
thread_local int t_inSend = 0;
// The message DispatchMessage delivers now, and how many SendMessage calls of this thread
// were running when it began (a send inside it is not the dispatched message).
thread_local const MSG* t_dispatching = nullptr;
thread_local int t_dispatchSends = 0;
thread_local int t_sameThreadSends = 0;

// The pair 0, 0 lets everything through; otherwise both ends belong to the range.
bool InFilter(UINT msg, UINT lo, UINT hi) { return (lo == 0 && hi == 0) || (msg >= lo && msg <= hi); }

bool Post(DWORD tid, HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  // Time and cursor position are those of the posting, not of the later reading.
  MSG m{h, msg, wp, lp, GetTickCount(), {}};
  GetCursorPos(&m.pt);
  {
    Queues& q = Q();
    std::lock_guard<std::mutex> lk(q.mutex);
    q.byThread[tid].posted.push_back(m);
  }
  // The lock is released before the wake-ups and the check point, so whatever they run can take it
  // again.
  Q().cv.notify_all();
  WakeWaiters();
  ThreadCheckPoint();
  return true;
}

}  // namespace

bool svy::ThreadQueueHasMessages(DWORD tid) {
  Queues& q = Q();
  std::lock_guard<std::mutex> lk(q.mutex);
  // Uses find and not [], so asking about a thread does not create a queue for it.
  auto it = q.byThread.find(tid);
  return it != q.byThread.end() && (!it->second.posted.empty() || !it->second.sent.empty() || it->second.quit);
}

// Runs the messages that other threads sent to this one. It takes them one at a time and looks the
// queue up afresh, because a handler may pump messages and empty the queue itself.
void svy::ProcessSentMessages() {
  DWORD tid = GetCurrentThreadId();
  for (;;) {
    SentMessage m;
    {
      Queues& q = Q();
      std::lock_guard<std::mutex> lk(q.mutex);
      auto it = q.byThread.find(tid);
      if (it == q.byThread.end() || it->second.sent.empty()) return;
      m = it->second.sent.front();
      // The lock ends with this block. The window procedure must run without it, since it may send
      // or post and the mutex is not recursive.
      it->second.sent.pop_front();
    }
    LRESULT r = 0;
    if (IsWindow(m.hwnd)) {
      ++t_inSend;
      r = CallWindowProcOf(m.hwnd, m.message, m.wParam, m.lParam);
      --t_inSend;
    }
    // The sender is answered even when its window is gone, with 0; otherwise it would wait for
    // ever.
    if (m.state) {
      {
        std::lock_guard<std::mutex> lk(Q().mutex);
        m.state->done = true;
        m.state->result = r;
      }
      Q().cv.notify_all();
    }
  }
}

// Within one thread this is a plain call of the window procedure. Across threads the message is
// queued and the caller blocks until ProcessSentMessages over there has set the result.
LRESULT SendMessage(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  DWORD tid = WindowThreadId(h);
  // A window without a thread gives 0; the desktop window gets the default handling.
  if (!tid) return h == GetDesktopWindow() ? DefWindowProc(h, msg, wp, lp) : 0;
  if (tid == GetCurrentThreadId()) {
    // Counted so that IsDispatchedFromQueue can tell a send made inside a handler from the message
    // being dispatched.
    ++t_sameThreadSends;
    LRESULT r = CallWindowProcOf(h, msg, wp, lp);
    --t_sameThreadSends;
    return r;
  }
  // another thread's window: it runs there, when that thread next looks at its queue
  ThreadCheckPoint();
  auto state = std::make_shared<SendState>();
  Queues& q = Q();
  std::unique_lock<std::mutex> lk(q.mutex);
  q.byThread[tid].sent.push_back(SentMessage{h, msg, wp, lp, state});
  lk.unlock();
  q.cv.notify_all();
  WakeWaiters();
  lk.lock();
  // The test of done covers an answer that came before the wait began, as well as wake-ups meant
  // for other threads.
  q.cv.wait(lk, [&] { return state->done; });
  return state->result;
}

// Like SendMessage but without waiting across threads: the null state tells the receiver that
// there is no one to answer.
BOOL SendNotifyMessage(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  DWORD tid = WindowThreadId(h);
  if (!tid) return FALSE;
  if (tid == GetCurrentThreadId()) {
    CallWindowProcOf(h, msg, wp, lp);
    return TRUE;
  }
  {
    Queues& q = Q();
    std::lock_guard<std::mutex> lk(q.mutex);
    q.byThread[tid].sent.push_back(SentMessage{h, msg, wp, lp, nullptr});
  }
  Q().cv.notify_all();
  WakeWaiters();
  ThreadCheckPoint();
  return TRUE;
}

BOOL PostMessage(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  // Without a window it becomes a message of the calling thread, and PeekMessage returns it with a
  // null hwnd.
  if (!h) return PostThreadMessage(GetCurrentThreadId(), msg, wp, lp);
  if (h == HWND_BROADCAST) {
    // Each top-level window gets its own copy in its own thread's queue. The result is TRUE even
    // if there are none.
    for (HWND t : TopLevelWindows())
      if (DWORD tid = WindowThreadId(t)) Post(tid, t, msg, wp, lp);
    return TRUE;
  }
  DWORD tid = WindowThreadId(h);
  if (!tid) return FALSE;
  return Post(tid, h, msg, wp, lp);
}

BOOL PostThreadMessage(DWORD tid, UINT msg, WPARAM wp, LPARAM lp) {
  if (!tid) return FALSE;
  return Post(tid, nullptr, msg, wp, lp);
}

// Sets the flag and returns at once. A second call before the quit is read replaces the exit code.
void PostQuitMessage(int code) {
  {
    Queues& q = Q();
    std::lock_guard<std::mutex> lk(q.mutex);
    ThreadQueue& tq = q.byThread[GetCurrentThreadId()];
    tq.quit = true;
    tq.quitCode = code;
  }
  Q().cv.notify_all();
  WakeWaiters();
}

// Looks in a fixed order: sent messages are run, then come posted ones, quit, paint and timers.
// Paint and timers thus wait until the queue has nothing that fits.
BOOL PeekMessage(LPMSG out, HWND h, UINT lo, UINT hi, UINT remove) {
  ProcessSentMessages();
  DWORD tid = GetCurrentThreadId();
  bool take = (remove & PM_REMOVE) != 0;
  {
    Queues& q = Q();
    std::lock_guard<std::mutex> lk(q.mutex);
    ThreadQueue& tq = q.byThread[tid];
    for (auto it = tq.posted.begin(); it != tq.posted.end();) {
      // WindowThreadId runs under the queue lock here, so it must not come back for that lock.
      // Thread messages have a null hwnd and are kept.
      if (it->hwnd && WindowThreadId(it->hwnd) != tid) {
        it = tq.posted.erase(it);  // its window is gone: the message goes with it
        continue;
      }
      // The handle -1 asks for thread messages alone, null for everything.
      bool forWindow = !h || (h == (HWND)-1 ? it->hwnd == nullptr : it->hwnd == h);
      if (forWindow && InFilter(it->message, lo, hi)) {
        if (out) *out = *it;
        t_lastMessageTime = it->time;
        t_lastMessagePos = it->pt;
        if (take) tq.posted.erase(it);
        return TRUE;
      }
      ++it;
    }
    // Quit ignores the window and the message range. Without PM_REMOVE the flag stays set and is
    // reported again.
    if (tq.quit) {
      if (out) *out = MSG{nullptr, WM_QUIT, (WPARAM)tq.quitCode, 0, GetTickCount(), {}};
      if (take) tq.quit = false;
      return TRUE;
    }
  }
  // A paint message is not stored anywhere: it comes back on each call until the window no longer
  // needs painting.
  if (h != (HWND)-1 && InFilter(WM_PAINT, lo, hi)) {
    if (HWND p = FindWindowToPaint(tid, h)) {
      if (out) *out = MSG{p, WM_PAINT, 0, 0, GetTickCount(), {}};
      return TRUE;
    }
  }
  if (InFilter(WM_TIMER, lo, hi)) {
    MSG m{};
    if (TakeDueTimer(tid, h == (HWND)-1 ? nullptr : h, take, &m)) {
      if (out) *out = m;
      return TRUE;
    }
  }
  return FALSE;
}

// Blocks until a message fits and returns FALSE for WM_QUIT, which ends the usual pump loop.
BOOL GetMessage(LPMSG out, HWND h, UINT lo, UINT hi) {
  MSG m{};
  for (;;) {
    if (PeekMessage(&m, h, lo, hi, PM_REMOVE)) {
      if (out) *out = m;
      return m.message != WM_QUIT;
    }
    Queues& q = Q();
    std::unique_lock<std::mutex> lk(q.mutex);
    DWORD tid = GetCurrentThreadId();
    // A sent message ends the wait too. The next PeekMessage runs it, and the loop goes on if
    // nothing is left to return.
    q.cv.wait(lk, [&] {
      ThreadQueue& tq = q.byThread[tid];
      return !tq.posted.empty() || !tq.sent.empty() || tq.quit;
    });
  }
}

BOOL WaitMessage() {
  DWORD tid = GetCurrentThreadId();
  Queues& q = Q();
  std::unique_lock<std::mutex> lk(q.mutex);
  q.cv.wait(lk, [&] {
    ThreadQueue& tq = q.byThread[tid];
    return !tq.posted.empty() || !tq.sent.empty() || tq.quit;
  });
  return TRUE;
}

// Reports what is waiting without taking it. The same bits fill both words: a posted message and a
// due timer, both asked for, give 0x00180018.
DWORD GetQueueStatus(UINT flags) {
  DWORD tid = GetCurrentThreadId();
  DWORD st = 0;
  {
    Queues& q = Q();
    std::lock_guard<std::mutex> lk(q.mutex);
    ThreadQueue& tq = q.byThread[tid];
    if (!tq.posted.empty()) st |= QS_POSTMESSAGE;
    if (!tq.sent.empty()) st |= QS_SENDMESSAGE;
  }
  if (FindWindowToPaint(tid, nullptr)) st |= QS_PAINT;
  if (TakeDueTimer(tid, nullptr, false, nullptr)) st |= QS_TIMER;
  st &= flags;
  return MAKELONG(st, st);
}

BOOL InSendMessage() { return t_inSend > 0; }
DWORD GetMessageTime() { return t_lastMessageTime; }
// The casts through short keep negative positions: x = -5 is stored as 0xFFFB, and a signed read
// of the word gives -5 again.
DWORD GetMessagePos() { return MAKELONG((WORD)(short)t_lastMessagePos.x, (WORD)(short)t_lastMessagePos.y); }
// The user's hand moves the cursor before it clicks: the click's handlers read its point.
void svy::NoteMessagePos(POINT pt) { t_lastMessagePos = pt; }

namespace {
// The character a key gives on a Japanese keyboard, 0 for keys that give none.
int KeyChar(UINT vk, bool shift, bool ctrl, bool caps) {
  if (ctrl) {
    // Ctrl+A gives 1 and Ctrl+Z 26.
    if (vk >= 'A' && vk <= 'Z') return int(vk - 'A' + 1);
    return 0;
  }
  // Shift and Caps Lock cancel each other out. Adding 32 turns 'A' (65) into 'a' (97).
  if (vk >= 'A' && vk <= 'Z') return (shift != caps) ? int(vk) : int(vk + 32);
  if (vk >= '0' && vk <= '9') {
    if (!shift) return int(vk);
    static const char kShifted[] = "\0!\"#$%&'()";  // shift+0 gives nothing on this keyboard
    // The digit is the index: Shift+1 gives '!', Shift+2 the double quote.
    return (unsigned char)kShifted[vk - '0'];
  }
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return int('0' + (vk - VK_NUMPAD0));
  struct K {
    UINT vk;
    char plain, shifted;
  };
  static const K kKeys[] = {
      {VK_SPACE, ' ', ' '},    {VK_RETURN, '\r', '\r'}, {VK_BACK, '\b', '\b'}, {VK_TAB, '\t', '\t'},
      {VK_ESCAPE, 0x1B, 0x1B}, {VK_MULTIPLY, '*', '*'}, {VK_ADD, '+', '+'},    {VK_SUBTRACT, '-', '-'},
      {VK_DECIMAL, '.', '.'},  {VK_DIVIDE, '/', '/'},   {0xBA, ':', '*'},      {0xBB, ';', '+'},
      {0xBC, ',', '<'},        {0xBD, '-', '='},        {0xBE, '.', '>'},      {0xBF, '/', '?'},
      {0xC0, '@', '`'},        {0xDB, '[', '{'},        {0xDC, '\\', '|'},     {0xDD, ']', '}'},
      {0xDE, '^', '~'},        {0xE2, '\\', '_'},
  };
  for (const K& k : kKeys)
    if (k.vk == vk) return (unsigned char)(shift ? k.shifted : k.plain);
  return 0;
}
}  // namespace

// Turns a key press into a character message for the same window. A key that gives no character
// still returns TRUE; other messages return FALSE.
BOOL TranslateMessage(const MSG* m) {
  if (!m || (m->message != WM_KEYDOWN && m->message != WM_SYSKEYDOWN)) return FALSE;
  bool shift = GetKeyState(VK_SHIFT) < 0;
  bool ctrl = GetKeyState(VK_CONTROL) < 0;
  bool caps = (GetKeyState(VK_CAPITAL) & 1) != 0;
  int ch = KeyChar((UINT)m->wParam, shift, ctrl, caps);
  if (!ch) return TRUE;
  UINT charMsg = m->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
  DWORD tid = GetCurrentThreadId();
  {
    // the character comes next, before anything posted meanwhile
    Queues& q = Q();
    std::lock_guard<std::mutex> lk(q.mutex);
    // Needs no wake-up, as the calling thread reads this queue itself. The key's time, position
    // and lParam pass on to the character.
    q.byThread[tid].posted.push_front(MSG{m->hwnd, charMsg, (WPARAM)ch, m->lParam, m->time, m->pt});
  }
  return TRUE;
}

LRESULT DispatchMessage(const MSG* m) {
  if (!m) return 0;
  // A timer with a procedure calls it directly, so it works without a window too.
  if (m->message == WM_TIMER && m->lParam) {
    auto proc = (TIMERPROC)m->lParam;
    proc(m->hwnd, WM_TIMER, (UINT_PTR)m->wParam, GetTickCount());
    return 0;
  }
  // A window that was destroyed after the message was read, or that belongs to another thread,
  // gets nothing.
  if (!m->hwnd || WindowThreadId(m->hwnd) != GetCurrentThreadId()) return 0;
  if (m->message == WM_PAINT) {
    WindowObject* w = GetWindowObject(m->hwnd);
    // If the count has changed after the handler, something was invalidated meanwhile, and that
    // request must survive. The window is looked up again because the handler may have destroyed
    // it.
    unsigned before = w ? w->invalidations : 0;
    LRESULT r = CallWindowProcOf(m->hwnd, m->message, m->wParam, m->lParam);
    // a paint handler that validates nothing would be asked again and again
    if ((w = GetWindowObject(m->hwnd)) && w->updatePending && w->invalidations == before)
      ValidateRect(m->hwnd, nullptr);
    return r;
  }
  // A handler may run its own message loop, so the outer message is saved here and put back
  // afterwards.
  const MSG* outer = t_dispatching;
  const int outerSends = t_dispatchSends;
  t_dispatching = m;
  t_dispatchSends = t_sameThreadSends + t_inSend;
  LRESULT r = CallWindowProcOf(m->hwnd, m->message, m->wParam, m->lParam);
  t_dispatching = outer;
  t_dispatchSends = outerSends;
  return r;
}

// True while the handler of exactly this dispatched message runs. A dispatch begun at count 0 no
// longer matches inside a SendMessage, where the count is 1, even if the sent message has the same
// values.
bool svy::IsDispatchedFromQueue(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  const MSG* m = t_dispatching;
  return m && t_dispatchSends == t_sameThreadSends + t_inSend && m->hwnd == h && m->message == msg && m->wParam == wp &&
         m->lParam == lp;
}

// ---- registered messages and atoms

namespace {
struct AtomTable {
  std::mutex mutex;
  std::map<std::string, std::pair<ATOM, int>> byName;  // upper-cased name -> atom, references
  std::map<ATOM, std::string> names;
  ATOM next = 0xC000;

  // The upper-cased form under which names are compared; Add, Lookup and Delete must build it the
  // same way.
  static std::string Key(const char* s) {
    std::string k = s;
    svy::MbcsMakeUpper(k);
    return k;
  }
  // Numbers given as a pointer value or as "#123" are atoms by themselves and use no table entry.
  static bool IntegerAtom(LPCSTR s, ATOM* out) {
    if (IS_INTRESOURCE(s)) {
      *out = (ATOM)(uintptr_t)s;
      return true;
    }
    if (s[0] != '#') return false;
    unsigned long v = 0;
    for (const char* p = s + 1; *p; ++p) {
      if (*p < '0' || *p > '9') return false;
      v = v * 10 + unsigned(*p - '0');
      // Stopping here also keeps v small enough not to overflow. "#49152" is 0xC000, so it is
      // treated as an ordinary name.
      if (v >= 0xC000) return false;
    }
    *out = (ATOM)v;
    return true;
  }
  ATOM Add(LPCSTR s) {
    if (!s) return 0;
    ATOM a;
    if (IntegerAtom(s, &a)) return a;
    if (!*s || std::strlen(s) > 255) return 0;
    std::lock_guard<std::mutex> lk(mutex);
    auto it = byName.find(Key(s));
    if (it != byName.end()) {
      // A name added twice keeps its atom and must be deleted twice.
      ++it->second.second;
      return it->second.first;
    }
    // next has 16 bits and wraps from 0xFFFF to 0, which ends the supply. Numbers of deleted atoms
    // are not used again.
    if (next == 0) return 0;  // the table is full
    a = next++;
    byName[Key(s)] = {a, 1};
    // Keeps the spelling of the first Add, and Name gives that one back.
    names[a] = s;
    return a;
  }
  ATOM Lookup(LPCSTR s) {
    if (!s) return 0;
    ATOM a;
    if (IntegerAtom(s, &a)) return a;
    std::lock_guard<std::mutex> lk(mutex);
    auto it = byName.find(Key(s));
    return it == byName.end() ? 0 : it->second.first;
  }
  // Returns 0 on success and the atom itself when it is not in the table. Number atoms have
  // nothing to release.
  ATOM Delete(ATOM a) {
    if (a < 0xC000) return 0;
    std::lock_guard<std::mutex> lk(mutex);
    auto n = names.find(a);
    if (n == names.end()) return a;
    auto it = byName.find(Key(n->second.c_str()));
    if (--it->second.second <= 0) {
      byName.erase(it);
      names.erase(n);
    }
    return 0;
  }
  // Returns the length copied, which is less than the name's when the buffer is short. Number
  // atoms come back as "#123".
  UINT Name(ATOM a, LPSTR buf, int size) {
    if (!buf || size <= 0) return 0;
    std::string s;
    if (a < 0xC000) {
      if (!a) return 0;
      s = "#" + std::to_string(a);
    } else {
      std::lock_guard<std::mutex> lk(mutex);
      auto n = names.find(a);
      if (n == names.end()) return 0;
      s = n->second;
    }
    lstrcpyn(buf, s.c_str(), size);
    return (UINT)lstrlen(buf);
  }
};
AtomTable& GlobalAtoms() {
  static AtomTable* t = new AtomTable;
  return *t;
}
// A table apart from the global one, so the same number can stand for different names in the two.
AtomTable& LocalAtoms() {
  static AtomTable* t = new AtomTable;
  return *t;
}
struct MessageNames {
  std::mutex mutex;
  std::map<std::string, UINT> ids;
  UINT next = 0xC000;
};
MessageNames& RegisteredMessages() {
  static MessageNames* m = new MessageNames;
  return *m;
}
}  // namespace

// The same name, whatever its case, gives the same number for the life of the process. An empty
// name, or one that comes after 0xFFFF has been given out, returns 0.
UINT RegisterWindowMessage(LPCSTR name) {
  if (!name || !*name) return 0;
  MessageNames& m = RegisteredMessages();
  std::string key = name;
  svy::MbcsMakeUpper(key);
  std::lock_guard<std::mutex> lk(m.mutex);
  auto it = m.ids.find(key);
  if (it != m.ids.end()) return it->second;
  if (m.next > 0xFFFF) return 0;
  UINT id = m.next++;
  m.ids[key] = id;
  return id;
}

ATOM GlobalAddAtom(LPCSTR s) { return GlobalAtoms().Add(s); }
ATOM GlobalFindAtom(LPCSTR s) { return GlobalAtoms().Lookup(s); }
ATOM GlobalDeleteAtom(ATOM a) { return GlobalAtoms().Delete(a); }
UINT GlobalGetAtomName(ATOM a, LPSTR buf, int n) { return GlobalAtoms().Name(a, buf, n); }
ATOM AddAtom(LPCSTR s) { return LocalAtoms().Add(s); }
ATOM FindAtom(LPCSTR s) { return LocalAtoms().Lookup(s); }
ATOM DeleteAtom(ATOM a) { return LocalAtoms().Delete(a); }
UINT GetAtomName(ATOM a, LPSTR buf, int n) { return LocalAtoms().Name(a, buf, n); }
