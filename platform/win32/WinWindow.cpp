// Windows as entries of a registry: creation and destruction, geometry, visibility,
// enabled state, focus, capture, activation, text, and the default window procedure.
#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "win32/Mbcs.h"
#include "win32/MessageQueue.h"
#include "win32/WinSync.h"
#include "win32/WindowObject.h"

namespace svy {
namespace {

// Fixed metrics of the frame parts, the same on every run.
constexpr int kCaption = 23;
constexpr int kSizeFrame = 4;
constexpr int kFixedFrame = 3;
constexpr int kBorder = 1;
constexpr int kClientEdge = 2;
constexpr int kStaticEdge = 1;
constexpr int kScrollBar = 17;

const HWND kDesktop = (HWND)(uintptr_t)0x10010;

// The mutex is not recursive, and Find, TopLevelWindows and WindowThreadId take it themselves.
// Code that holds it must therefore not call them, nor send a message, since a handler may look up
// any window. The child lists live inside the window objects and are changed without it.
struct Registry {
  std::mutex mutex;
  // Owning pointers keep each object at a fixed address while the table grows, so a WindowObject*
  // from Find survives the creation of other windows.
  std::unordered_map<uintptr_t, std::unique_ptr<WindowObject>> windows;
  std::vector<HWND> topLevel;  // newest (top of z-order) first
  // Goes up by 4 for each window (0x10100, 0x10104, 0x10108) and is not wound back on destruction,
  // so a stale handle finds nothing instead of a newer window. The start lies above kDesktop,
  // which has no entry here and must be tested for before a lookup.
  uintptr_t nextHandle = 0x10100;
  // Keyed by ClassKey. Windows point straight at these entries, which is why a class in use cannot
  // be removed.
  std::unordered_map<std::string, std::unique_ptr<WindowClassInfo>> classes;
  ATOM nextAtom = 0xC000;
  std::vector<WindowGoneListener> gone;
  PaintDcBegin paintBegin = nullptr;
  PaintDcEnd paintEnd = nullptr;
  PaintObserver paintObserver = nullptr;
};
Registry& Reg() {
  static Registry* r = new Registry;  // lives to the end of the process, used from static teardown
  return *r;
}

// Folds only a to z to capitals, so "Button" and "BUTTON" share a key while bytes above 0x7F stay
// as they are. A null name gives the empty key.
std::string ClassKey(const char* name) {
  std::string k = name ? name : "";
  for (char& c : k)
    if (c >= 'a' && c <= 'z') c = char(c - 32);
  return k;
}

struct ThreadState {
  // Number of window procedures now running on this thread, one inside the other. Destroyed
  // windows may be freed only when it is back at zero.
  int depth = 0;
  // Windows already out of the registry whose memory must outlive the procedures still on the
  // stack.
  std::vector<std::unique_ptr<WindowObject>> graveyard;
  // Serves one creation on this thread, then is cleared.
  CreateHook hook;
  HWND focus = nullptr;
  HWND capture = nullptr;
  HWND active = nullptr;
};
ThreadState& TS() {
  thread_local ThreadState s;
  return s;
}

// The lock is gone by the time the pointer is returned. What keeps the object alive is the
// graveyard of the thread that destroys it, so use the pointer on the window's own thread, and
// look the handle up again after each Send, as a handler may have destroyed the window.
WindowObject* Find(HWND h) {
  Registry& r = Reg();
  std::lock_guard<std::mutex> lk(r.mutex);
  auto it = r.windows.find((uintptr_t)h);
  return it == r.windows.end() ? nullptr : it->second.get();
}

RECT ScreenRect(const WindowObject* w);
// Calls ScreenRect, which calls this for the parent, so the pair climbs the parent chain until it
// meets a window without a parent.
POINT ClientOrigin(const WindowObject* w) {
  RECT s = ScreenRect(w);
  RECT e = NonClientEdges(w->style, w->exStyle);
  return POINT{s.left + e.left, s.top + e.top};
}
// A child's rect is relative to its parent's client area, a top-level one's to the screen. With a
// parent at (100, 50) that has a caption and a sizing frame, the client origin is (104, 77), and a
// child at (10, 10) lands at (114, 87).
RECT ScreenRect(const WindowObject* w) {
  if (!w->parent) return w->rect;
  WindowObject* p = Find(w->parent);
  if (!p) return w->rect;
  POINT o = ClientOrigin(p);
  return RECT{w->rect.left + o.x, w->rect.top + o.y, w->rect.right + o.x, w->rect.bottom + o.y};
}
// Clamped at zero because the frame can be larger than the window: a minimized window 28 high with
// caption and sizing frame would give 28 - 27 - 4 = -3.
RECT ClientRectOf(const WindowObject* w) {
  RECT e = NonClientEdges(w->style, w->exStyle);
  int cx = (w->rect.right - w->rect.left) - e.left - e.right;
  int cy = (w->rect.bottom - w->rect.top) - e.top - e.bottom;
  return RECT{0, 0, std::max(cx, 0), std::max(cy, 0)};
}

// Takes the handle out of the one list that holds it, the parent's or the top-level one, chosen by
// w->parent. Call it before that field changes. The lock is taken only in the second branch, since
// Find needs it in the first.
void Unlink(WindowObject* w) {
  Registry& r = Reg();
  if (w->parent) {
    if (WindowObject* p = Find(w->parent)) {
      auto& c = p->children;
      c.erase(std::remove(c.begin(), c.end(), w->hwnd), c.end());
    }
  } else {
    std::lock_guard<std::mutex> lk(r.mutex);
    r.topLevel.erase(std::remove(r.topLevel.begin(), r.topLevel.end(), w->hwnd), r.topLevel.end());
  }
}

// Ends the life of the handle, not yet of the object. A procedure further up the stack may still
// hold the pointer, so the object is moved to the graveyard and freed there when no procedure is
// running.
void RemoveFromRegistry(HWND h) {
  Registry& r = Reg();
  std::unique_ptr<WindowObject> dead;
  {
    std::lock_guard<std::mutex> lk(r.mutex);
    auto it = r.windows.find((uintptr_t)h);
    if (it == r.windows.end()) return;
    dead = std::move(it->second);
    r.windows.erase(it);
  }
  ThreadState& ts = TS();
  // Focus, capture and activation must not go on naming a window that no longer resolves. No
  // messages are sent for this, as the window can no longer receive any.
  if (ts.focus == h) ts.focus = nullptr;
  if (ts.capture == h) ts.capture = nullptr;
  if (ts.active == h) ts.active = nullptr;
  ts.graveyard.push_back(std::move(dead));
  if (ts.depth == 0) ts.graveyard.clear();
  // The listeners run outside the lock and after the entry is gone, so a lookup of h inside them
  // gives null. They can use the handle only as a key for their own data.
  for (WindowGoneListener l : r.gone) l(h);
}

// Climbs from h towards the root. A window does not count as its own descendant, which is why
// callers compare for equality as well.
bool IsDescendant(HWND parent, HWND h) {
  for (WindowObject* w = Find(h); w && w->parent; w = Find(w->parent))
    if (w->parent == parent) return true;
  return false;
}

LRESULT CallProc(WindowObject* w, UINT msg, WPARAM wp, LPARAM lp) {
  // Procedure and handle are read before the call, and the scope keeps the object from being freed
  // until the call has returned, even if the window destroys itself in it.
  WNDPROC proc = w->proc;
  HWND h = w->hwnd;
  DispatchScope scope;
  return proc ? proc(h, msg, wp, lp) : DefWindowProc(h, msg, wp, lp);
}

LRESULT Send(HWND h, UINT msg, WPARAM wp = 0, LPARAM lp = 0) { return SendMessage(h, msg, wp, lp); }

// Reports the client size and the client corner, not the outer rectangle. For a child the corner
// is in the parent's client coordinates. The second lookup is needed because the WM_SIZE handler
// may destroy the window.
void SendSizeMove(HWND h) {
  WindowObject* w = Find(h);
  if (!w) return;
  RECT c = ClientRectOf(w);
  WPARAM kind = (w->style & WS_MINIMIZE) ? SIZE_MINIMIZED : (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED;
  Send(h, WM_SIZE, kind, MAKELPARAM(c.right, c.bottom));
  w = Find(h);
  if (!w) return;
  RECT e = NonClientEdges(w->style, w->exStyle);
  Send(h, WM_MOVE, 0, MAKELPARAM((short)(w->rect.left + e.left), (short)(w->rect.top + e.top)));
}

// First pass of destruction: WM_DESTROY goes to the parent before its children, while the whole
// tree still exists and can be queried. Setting the flag on each child makes a DestroyWindow call
// from a handler return at once instead of starting a second round.
void DestroyTree(HWND h) {
  WindowObject* w = Find(h);
  if (!w) return;
  Send(h, WM_DESTROY);
  for (HWND c : ChildrenOf(h))
    if (WindowObject* cw = Find(c); cw && !cw->destroying) {
      cw->destroying = true;
      DestroyTree(c);
    }
}
// Second pass, from the leaves up: the children are removed before their parent gets WM_NCDESTROY
// as its last message. Unlink must come before RemoveFromRegistry, which may free w on the spot
// when no procedure is running.
void NcDestroyTree(HWND h) {
  if (!Find(h)) return;
  for (HWND c : ChildrenOf(h)) NcDestroyTree(c);
  Send(h, WM_NCDESTROY);
  WindowObject* w = Find(h);
  if (!w) return;
  KillWindowTimers(h);
  Unlink(w);
  RemoveFromRegistry(h);
}

}  // namespace

WindowObject* GetWindowObject(HWND h) { return h ? Find(h) : nullptr; }

void SetCreateHook(CreateHook hook) { TS().hook = std::move(hook); }
void AddWindowGoneListener(WindowGoneListener listener) { Reg().gone.push_back(listener); }
void SetPaintObserver(PaintObserver observer) { Reg().paintObserver = observer; }

namespace {
ImagePainter g_imagePainter = nullptr;
}
void SetImagePainter(ImagePainter painter) { g_imagePainter = painter; }
// Does nothing until a painter has been installed, or when the device context or the image is
// null.
void PaintImage(HDC hdc, HANDLE image, UINT type, const RECT& where, bool centre, bool disabled) {
  if (g_imagePainter && hdc && image) g_imagePainter(hdc, image, type, where, centre, disabled);
}
namespace {
CellPainter g_cellPainter = nullptr;
}
void SetCellPainter(CellPainter painter) { g_cellPainter = painter; }
// Null text reaches the painter as an empty string, so a painter need not test for it.
void PaintCell(HDC hdc, const RECT& cell, const char* text, COLORREF fg, COLORREF back, COLORREF grid) {
  if (g_cellPainter && hdc) g_cellPainter(hdc, cell, text ? text : "", fg, back, grid);
}
void SetPaintDcProvider(PaintDcBegin begin, PaintDcEnd end) {
  Reg().paintBegin = begin;
  Reg().paintEnd = end;
}

// The frame bits choose one thickness, the widest first, and the edge styles add to it. WS_CAPTION
// is two bits, WS_BORDER and WS_DLGFRAME, hence the comparison with the full mask. A caption with
// WS_THICKFRAME, WS_VSCROLL and WS_EX_CLIENTEDGE gives an edge of 4 + 2 = 6, then top 6 + 23 = 29
// and right 6 + 17 = 23. With WS_CAPTION alone the edge is 3 and the top 26.
RECT NonClientEdges(DWORD style, DWORD exStyle) {
  int edge = 0;
  if (style & WS_THICKFRAME) edge = kSizeFrame;
  else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME)) edge = kFixedFrame;
  else if (style & WS_BORDER) edge = kBorder;
  if (exStyle & WS_EX_CLIENTEDGE) edge += kClientEdge;
  if (exStyle & WS_EX_STATICEDGE) edge += kStaticEdge;
  RECT r{edge, edge, edge, edge};
  if ((style & WS_CAPTION) == WS_CAPTION) r.top += kCaption;
  if (style & WS_VSCROLL) r.right += kScrollBar;
  if (style & WS_HSCROLL) r.bottom += kScrollBar;
  return r;
}

// Returns a copy, so callers can send messages or destroy windows while looping over it. Entries
// may die meanwhile and need a fresh Find. An unknown handle gives an empty list.
std::vector<HWND> ChildrenOf(HWND h) {
  WindowObject* w = Find(h);
  return w ? w->children : std::vector<HWND>{};
}
std::vector<HWND> TopLevelWindows() {
  Registry& r = Reg();
  std::lock_guard<std::mutex> lk(r.mutex);
  return r.topLevel;
}
bool IsClass(HWND h, const char* className) {
  WindowObject* w = Find(h);
  return w && w->cls && ClassKey(className) == ClassKey(w->cls->name.c_str());
}

// The first registration of a name wins and later ones are ignored, so repeated calls do no harm.
// The system mark makes UnregisterClass refuse the class.
void RegisterSystemClass(const char* name, WNDPROC proc, UINT style) {
  Registry& r = Reg();
  std::lock_guard<std::mutex> lk(r.mutex);
  std::string key = ClassKey(name);
  if (r.classes.count(key)) return;
  auto c = std::make_unique<WindowClassInfo>();
  c->name = name;
  c->proc = proc;
  c->style = style;
  c->atom = r.nextAtom++;
  c->system = true;
  r.classes[key] = std::move(c);
}

DispatchScope::DispatchScope() { ++TS().depth; }
DispatchScope::~DispatchScope() {
  ThreadState& ts = TS();
  // Only the outermost scope frees the destroyed windows. The list is moved to a local first, so
  // the shared one is already empty while the destructors run.
  if (--ts.depth == 0 && !ts.graveyard.empty()) {
    auto dead = std::move(ts.graveyard);  // a window's destructor never re-enters here with depth 0
    dead.clear();
  }
}

// Packs the control id into the low word and the code into the high word, each cut to 16 bits: id
// 5 with code 0x300 gives 0x03000005. A top-level window has no parent to tell and the call does
// nothing.
void NotifyParent(HWND hCtl, UINT code) {
  WindowObject* w = Find(hCtl);
  if (!w || !w->parent) return;
  SendMessage(w->parent, WM_COMMAND, MAKEWPARAM((WORD)w->id, (WORD)code), (LPARAM)hCtl);
}

}  // namespace svy

using namespace svy;

ATOM RegisterClass(const WNDCLASS* wc) {
  if (!wc || !wc->lpszClassName || !*wc->lpszClassName) return 0;
  // Comes before the lock, because RegisterSystemClass locks the same mutex. Having the system
  // names in place first also means that a program cannot take one of them.
  EnsureSystemClasses();
  Registry& r = Reg();
  std::lock_guard<std::mutex> lk(r.mutex);
  std::string key = ClassKey(wc->lpszClassName);
  // A name already in use, in any mix of ASCII case, is refused with 0, and the existing class
  // stays as it was.
  if (r.classes.count(key)) return 0;
  auto c = std::make_unique<WindowClassInfo>();
  c->name = wc->lpszClassName;
  c->style = wc->style;
  c->proc = wc->lpfnWndProc;
  c->hInstance = wc->hInstance;
  c->hCursor = wc->hCursor;
  c->hbrBackground = wc->hbrBackground;
  c->atom = r.nextAtom++;
  ATOM a = c->atom;
  r.classes[key] = std::move(c);
  return a;
}

// Fails for an unknown name, a system class, or a class that a window in the registry still uses,
// since windows keep a raw pointer to the entry.
BOOL UnregisterClass(LPCSTR name, HINSTANCE) {
  Registry& r = Reg();
  std::lock_guard<std::mutex> lk(r.mutex);
  auto it = r.classes.find(ClassKey(name));
  if (it == r.classes.end() || it->second->system) return FALSE;
  for (auto& [k, w] : r.windows)
    if (w->cls == it->second.get()) return FALSE;  // still in use
  r.classes.erase(it);
  return TRUE;
}

BOOL GetClassInfo(HINSTANCE, LPCSTR name, LPWNDCLASS wc) {
  EnsureSystemClasses();
  Registry& r = Reg();
  std::lock_guard<std::mutex> lk(r.mutex);
  auto it = r.classes.find(ClassKey(name));
  if (it == r.classes.end() || !wc) return FALSE;
  const WindowClassInfo& c = *it->second;
  *wc = WNDCLASS{};
  wc->style = c.style;
  wc->lpfnWndProc = c.proc;
  wc->hInstance = c.hInstance;
  wc->hCursor = c.hCursor;
  wc->hbrBackground = c.hbrBackground;
  // Points into the registry's own string, so it holds only as long as the class stays registered.
  wc->lpszClassName = c.name.c_str();
  return TRUE;
}

// Copies at most n - 1 characters and returns the length that was actually copied, so a short
// buffer gives a cut name and not an error.
int GetClassName(HWND h, LPSTR buf, int n) {
  WindowObject* w = Find(h);
  if (!w || !buf || n <= 0) return 0;
  lstrcpyn(buf, w->cls->name.c_str(), n);
  return lstrlen(buf);
}

// Checks class and parent, enters the window hidden in the registry, then sends the creation
// messages and shows it last. After each message the handle is looked up anew, as the handler may
// have destroyed the window. The result is null when that happened or when a handler refused.
HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int cx, int cy,
                    HWND parent, HMENU menu, HINSTANCE hInstance, LPVOID param) {
  EnsureSystemClasses();
  Registry& r = Reg();
  const WindowClassInfo* cls = nullptr;
  {
    std::lock_guard<std::mutex> lk(r.mutex);
    auto it = r.classes.find(ClassKey(className));
    if (it != r.classes.end()) cls = it->second.get();
  }
  if (!cls) return nullptr;
  // The desktop has no registry entry, so naming it as parent is treated the same as naming none.
  if (parent == kDesktop) parent = nullptr;
  // A child must have a living parent. Other windows may have none, but a handle that no longer
  // resolves is refused for them too.
  if ((style & WS_CHILD) && (!parent || !Find(parent))) return nullptr;
  if (!(style & WS_CHILD) && parent && !Find(parent)) return nullptr;

  auto w = std::make_unique<WindowObject>();
  w->threadId = GetCurrentThreadId();
  w->cls = cls;
  w->proc = cls->proc;
  w->hInstance = hInstance;
  w->exStyle = exStyle;
  bool visible = (style & WS_VISIBLE) != 0;
  // The visible bit is held back, so the window counts as hidden while it handles WM_NCCREATE and
  // WM_CREATE. It is set further down once creation has succeeded.
  w->style = style & ~WS_VISIBLE;
  if (!(style & (WS_CHILD | WS_POPUP))) w->style |= WS_CLIPSIBLINGS | WS_CAPTION;  // an overlapped window
  if (style & WS_CHILD) {
    w->parent = parent;
    // For a child the menu argument carries the control id instead of a menu.
    w->id = (UINT_PTR)menu;
  } else {
    w->menu = menu;
    // Climbs from the given window to its root: if a button inside a dialog is passed, the dialog
    // becomes the owner.
    HWND owner = parent;
    while (owner) {  // a top-level window is owned by a top-level window
      WindowObject* o = Find(owner);
      if (!o || !o->parent) break;
      owner = o->parent;
    }
    w->owner = owner;
  }
  // A default x replaces y as well, whatever was passed for it. The same holds below for cx and
  // cy, which become three quarters of the primary work area: 1920 by 1040 gives 1440 by 780.
  if (x == CW_USEDEFAULT) x = y = 32;
  if (cx == CW_USEDEFAULT) {
    MONITORINFO mi{sizeof(mi), {}, {}, 0};
    GetMonitorInfo(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &mi);
    cx = (mi.rcWork.right - mi.rcWork.left) * 3 / 4;
    cy = (mi.rcWork.bottom - mi.rcWork.top) * 3 / 4;
  }
  w->rect = RECT{x, y, x + std::max(cx, 0), y + std::max(cy, 0)};
  w->normalRect = w->rect;
  HWND h;
  {
    // Handle, entry and place in the top-level list are set under one lock, so no other thread
    // sees a half-entered window. The move leaves w empty, and the code below goes by the handle.
    std::lock_guard<std::mutex> lk(r.mutex);
    h = (HWND)r.nextHandle;
    r.nextHandle += 4;
    w->hwnd = h;
    r.windows[(uintptr_t)h] = std::move(w);
    if (!(style & WS_CHILD)) r.topLevel.insert(r.topLevel.begin(), h);
  }
  // A new child goes to the end of the list, the bottom of the z-order, while a new top-level
  // window goes to the front. Of two overlapping children, the one created first is therefore hit
  // first.
  if (style & WS_CHILD) Find(parent)->children.push_back(h);

  ThreadState& ts = TS();
  if (ts.hook) {
    // The hook is moved out and cleared before it runs, so windows created from inside it do not
    // set it off again. It sees the window before its first message does.
    CreateHook hook = std::move(ts.hook);
    ts.hook = nullptr;
    hook(h);
  }

  // The structure lists cy before cx and y before x. Its style is the caller's, with WS_VISIBLE
  // still in it, unlike the style stored in the window.
  CREATESTRUCT cs{param, hInstance, menu, parent, cy, cx, y, x, (LONG)style, windowName, className, exStyle};
  // Any one of these bits is enough, so a popup with a plain WS_BORDER gets the message as well.
  // It arrives before WM_NCCREATE, so a procedure must be able to handle it before its own data
  // has been set up.
  if (!(style & WS_CHILD) && (style & (WS_THICKFRAME | WS_CAPTION))) {
    MINMAXINFO mmi{};
    Send(h, WM_GETMINMAXINFO, 0, (LPARAM)&mmi);
  }
  // Zero from WM_NCCREATE cancels the creation, and so does -1 from WM_CREATE below. DefWindowProc
  // stores the title and returns TRUE here, so a procedure that handles the message alone must
  // return nonzero and gets no title stored.
  if (!Find(h) || !Send(h, WM_NCCREATE, 0, (LPARAM)&cs)) {
    if (Find(h)) DestroyWindow(h);
    return nullptr;
  }
  if (!Find(h) || Send(h, WM_CREATE, 0, (LPARAM)&cs) == -1) {
    if (Find(h)) DestroyWindow(h);
    return nullptr;
  }
  if (!Find(h)) return nullptr;
  // A top-level window is told by WM_SHOWWINDOW before the bit is set. A child just gets the bit.
  if (visible && !(style & WS_CHILD)) {
    Send(h, WM_SHOWWINDOW, TRUE, 0);
    if (WindowObject* o = Find(h)) o->style |= WS_VISIBLE;
  } else if (visible) {
    Find(h)->style |= WS_VISIBLE;
  }
  // The first WM_SIZE and WM_MOVE come after WM_CREATE, so child windows made there can be laid
  // out in the size handler.
  SendSizeMove(h);
  if (WindowObject* o = Find(h); o && visible) InvalidateRect(h, nullptr, TRUE);
  return Find(h) ? h : nullptr;
}

// Works only on the thread that created the window. A repeated call while destruction is under way
// returns TRUE and does nothing, which stops the recursion when a handler calls it again.
BOOL DestroyWindow(HWND h) {
  WindowObject* w = Find(h);
  if (!w || w->threadId != GetCurrentThreadId()) return FALSE;
  if (w->destroying) return TRUE;
  w->destroying = true;
  // owned windows go first, as they cannot outlive their owner
  for (HWND t : TopLevelWindows())
    if (WindowObject* o = Find(t); o && o->owner == h && !o->destroying) DestroyWindow(t);
  ThreadState& ts = TS();
  // Capture is given up while the tree is still whole, so the window that held it still receives
  // WM_CAPTURECHANGED. Focus is dropped without a message.
  if (ts.capture && (ts.capture == h || IsDescendant(h, ts.capture))) ReleaseCapture();
  if (ts.focus && (ts.focus == h || IsDescendant(h, ts.focus))) ts.focus = nullptr;
  // Looked up again, as the handlers of owned windows have run since. With the bit gone,
  // IsWindowVisible fails for the whole tree, and nothing in it is picked for painting during the
  // two passes below.
  if (WindowObject* o = Find(h)) o->style &= ~WS_VISIBLE;
  DestroyTree(h);
  NcDestroyTree(h);
  return TRUE;
}

BOOL IsWindow(HWND h) { return h == kDesktop || (h && Find(h) != nullptr); }

BOOL IsChild(HWND parent, HWND h) { return parent && h && IsDescendant(parent, h); }

// The window and all its ancestors must have the bit, so a child with WS_VISIBLE inside a hidden
// parent counts as not visible.
BOOL IsWindowVisible(HWND h) {
  if (h == kDesktop) return TRUE;
  WindowObject* w = Find(h);
  if (!w) return FALSE;
  for (; w; w = w->parent ? Find(w->parent) : nullptr)
    if (!(w->style & WS_VISIBLE)) return FALSE;
  return TRUE;
}

// Looks at the window's own bit only. A child of a disabled parent still counts as enabled.
BOOL IsWindowEnabled(HWND h) {
  WindowObject* w = Find(h);
  return w && !(w->style & WS_DISABLED);
}
BOOL IsIconic(HWND h) {
  WindowObject* w = Find(h);
  return w && (w->style & WS_MINIMIZE);
}
BOOL IsZoomed(HWND h) {
  WindowObject* w = Find(h);
  return w && (w->style & WS_MAXIMIZE);
}

// The result is whether the window was visible before, not whether the call worked. The actual
// change goes through SetWindowPos in each case, so the size, move and repaint handling stays in
// one place.
BOOL ShowWindow(HWND h, int cmd) {
  WindowObject* w = Find(h);
  if (!w) return FALSE;
  BOOL wasVisible = (w->style & WS_VISIBLE) != 0;
  UINT noMove = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
  switch (cmd) {
    case SW_HIDE:
      if (wasVisible) {
        Send(h, WM_SHOWWINDOW, FALSE, 0);
        SetWindowPos(h, nullptr, 0, 0, 0, 0, noMove | SWP_HIDEWINDOW);
        ThreadState& ts = TS();
        // Focus must not stay inside a hidden tree. It moves to the parent of the hidden window,
        // or to no window if that was a top-level one.
        if (ts.focus && (ts.focus == h || IsDescendant(h, ts.focus))) {
          WindowObject* o = Find(h);
          SetFocus(o && o->parent ? o->parent : nullptr);
        }
      }
      return wasVisible;
    case SW_MAXIMIZE: {
      // The normal rectangle is saved only from the normal state, so going from minimized to
      // maximized keeps the one to restore. The style bit is set before SetWindowPos, which would
      // otherwise record the maximized rectangle as the normal one.
      if (!(w->style & (WS_MAXIMIZE | WS_MINIMIZE))) w->normalRect = w->rect;
      w->style = (w->style & ~WS_MINIMIZE) | WS_MAXIMIZE;
      MONITORINFO mi{sizeof(mi), {}, {}, 0};
      GetMonitorInfo(MonitorFromWindow(h, MONITOR_DEFAULTTONEAREST), &mi);
      // A maximized child fills its parent's client area, a top-level window the work area of its
      // monitor.
      RECT a = w->parent ? ClientRectOf(Find(w->parent)) : mi.rcWork;
      if (!wasVisible) Send(h, WM_SHOWWINDOW, TRUE, 0);
      SetWindowPos(h, nullptr, a.left, a.top, a.right - a.left, a.bottom - a.top,
                   SWP_NOZORDER | SWP_SHOWWINDOW | SWP_FRAMECHANGED);
      return wasVisible;
    }
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
      if (!(w->style & (WS_MAXIMIZE | WS_MINIMIZE))) w->normalRect = w->rect;
      w->style = (w->style & ~WS_MAXIMIZE) | WS_MINIMIZE;
      if (!wasVisible) Send(h, WM_SHOWWINDOW, TRUE, 0);
      // A minimized window keeps its top left corner and shrinks to a fixed 160 by 28.
      // SWP_FRAMECHANGED makes WM_SIZE go out even if the size happens to be the same.
      SetWindowPos(h, nullptr, w->rect.left, w->rect.top, 160, 28, SWP_NOZORDER | SWP_SHOWWINDOW | SWP_FRAMECHANGED);
      return wasVisible;
    default: {
      // Only these two commands undo a maximized or minimized state. The others that arrive here
      // show the window as it is.
      bool restore = (cmd == SW_RESTORE || cmd == SW_SHOWNORMAL) && (w->style & (WS_MAXIMIZE | WS_MINIMIZE));
      if (!wasVisible) Send(h, WM_SHOWWINDOW, TRUE, 0);
      if (!Find(h)) return wasVisible;
      if (restore) {
        // Cleared before the move, so that SetWindowPos takes the restored rectangle as the normal
        // one again.
        w->style &= ~(WS_MAXIMIZE | WS_MINIMIZE);
        RECT n = w->normalRect;
        SetWindowPos(h, nullptr, n.left, n.top, n.right - n.left, n.bottom - n.top,
                     SWP_NOZORDER | SWP_SHOWWINDOW | SWP_FRAMECHANGED);
      } else {
        SetWindowPos(h, nullptr, 0, 0, 0, 0, noMove | SWP_SHOWWINDOW);
      }
      WindowObject* o = Find(h);
      // Activation is for enabled top-level windows, and the two commands that show without
      // activating are left out.
      if (o && !o->parent && cmd != SW_SHOWNA && cmd != SW_SHOWNOACTIVATE && !(o->style & WS_DISABLED))
        SetActiveWindow(h);
      return wasVisible;
    }
  }
}

// Returns whether the window was disabled before. A call that changes nothing sends no message:
// enabling an enabled window compares 0 with 0 and leaves early.
BOOL EnableWindow(HWND h, BOOL enable) {
  WindowObject* w = Find(h);
  if (!w) return FALSE;
  BOOL wasDisabled = (w->style & WS_DISABLED) != 0;
  if (wasDisabled == !enable) return wasDisabled;
  if (enable) {
    w->style &= ~WS_DISABLED;
  } else {
    w->style |= WS_DISABLED;
    ThreadState& ts = TS();
    // The focus leaves the window and everything below it, after the bit is set and before
    // WM_ENABLE, so handlers of the focus messages already find the window disabled.
    if (ts.focus && (ts.focus == h || IsDescendant(h, ts.focus))) SetFocus(nullptr);
    if (ts.capture == h) ReleaseCapture();
  }
  Send(h, WM_ENABLE, enable ? TRUE : FALSE, 0);
  InvalidateRect(h, nullptr, TRUE);
  return wasDisabled;
}

BOOL MoveWindow(HWND h, int x, int y, int cx, int cy, BOOL repaint) {
  return SetWindowPos(h, nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

// Runs in a fixed order: ask by WM_WINDOWPOSCHANGING, store the rectangle, reorder, change
// visibility, report by WM_WINDOWPOSCHANGED, invalidate. Sizes below zero become zero.
BOOL SetWindowPos(HWND h, HWND after, int x, int y, int cx, int cy, UINT flags) {
  WindowObject* w = Find(h);
  if (!w) return FALSE;
  WINDOWPOS wp{h, after, x, y, cx, cy, flags};
  // Values the caller left out are filled in from the current rectangle, so handlers see real
  // numbers. A handler may edit x, y, cx and cy, and the new rectangle is built from them. The
  // z-order and the visibility go by the caller's arguments.
  if (flags & SWP_NOMOVE) {
    wp.x = w->rect.left;
    wp.y = w->rect.top;
  }
  if (flags & SWP_NOSIZE) {
    wp.cx = w->rect.right - w->rect.left;
    wp.cy = w->rect.bottom - w->rect.top;
  }
  if (!(flags & SWP_NOSENDCHANGING)) Send(h, WM_WINDOWPOSCHANGING, 0, (LPARAM)&wp);
  if (!(w = Find(h))) return FALSE;
  RECT old = w->rect;
  RECT e0 = NonClientEdges(w->style, w->exStyle);
  w->rect = RECT{wp.x, wp.y, wp.x + std::max(wp.cx, 0), wp.y + std::max(wp.cy, 0)};
  // Every change in the normal state is remembered, so a later restore returns to the latest
  // normal place.
  if (!(w->style & (WS_MAXIMIZE | WS_MINIMIZE))) w->normalRect = w->rect;
  bool moved = old.left != w->rect.left || old.top != w->rect.top;
  bool sized = (old.right - old.left) != (w->rect.right - w->rect.left) ||
               (old.bottom - old.top) != (w->rect.bottom - w->rect.top) || (flags & SWP_FRAMECHANGED);
  RECT e1 = NonClientEdges(w->style, w->exStyle);
  if (std::memcmp(&e0, &e1, sizeof e0) != 0) sized = true;
  // The flags now tell what really changed, and DefWindowProc goes by them: a move to the same
  // spot gains SWP_NOMOVE and causes no WM_MOVE. SWP_FRAMECHANGED counts as a size change, unless
  // the caller passed SWP_NOSIZE too.
  if (!moved) wp.flags |= SWP_NOMOVE;
  if (!sized) wp.flags |= SWP_NOSIZE;
  if (!(flags & SWP_NOZORDER) && after != HWND_TOPMOST && after != HWND_NOTOPMOST) {
    std::vector<HWND>* list = nullptr;
    Registry& r = Reg();
    // Locked only for the top-level list, as Find in the other branch takes the same mutex. The
    // lock ends with this block, before the next message is sent.
    std::unique_lock<std::mutex> lk(r.mutex, std::defer_lock);
    if (w->parent) {
      list = &Find(w->parent)->children;
    } else {
      lk.lock();
      list = &r.topLevel;
    }
    auto it = std::find(list->begin(), list->end(), h);
    if (it != list->end()) {
      // Taken out before the search for the neighbour, as erasing would invalidate that position.
      // With the list A, B, C, placing A after C leaves B, C, then finds C and gives B, C, A. An
      // unknown neighbour puts the window on top.
      list->erase(it);
      if (after == HWND_TOP) {
        list->insert(list->begin(), h);
      } else if (after == HWND_BOTTOM) {
        list->push_back(h);
      } else {
        auto a = std::find(list->begin(), list->end(), after);
        list->insert(a == list->end() ? list->begin() : a + 1, h);
      }
    }
  }
  if (flags & SWP_SHOWWINDOW) w->style |= WS_VISIBLE;
  if (flags & SWP_HIDEWINDOW) w->style &= ~WS_VISIBLE;
  // WM_SIZE and WM_MOVE come from DefWindowProc in answer to this message, so a procedure that
  // keeps it to itself gets neither.
  Send(h, WM_WINDOWPOSCHANGED, 0, (LPARAM)&wp);
  // A plain move causes no repaint. Only a change of size or frame, or showing the window,
  // invalidates it.
  if (Find(h) && !(flags & SWP_NOREDRAW) && (sized || (flags & SWP_SHOWWINDOW))) InvalidateRect(h, nullptr, TRUE);
  return TRUE;
}

BOOL GetWindowRect(HWND h, LPRECT rc) {
  if (!rc) return FALSE;
  if (h == kDesktop) {
    MONITORINFO mi{sizeof(mi), {}, {}, 0};
    GetMonitorInfo(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &mi);
    *rc = mi.rcMonitor;
    return TRUE;
  }
  WindowObject* w = Find(h);
  if (!w) return FALSE;
  *rc = ScreenRect(w);
  return TRUE;
}

BOOL GetClientRect(HWND h, LPRECT rc) {
  if (!rc) return FALSE;
  if (h == kDesktop) {
    GetWindowRect(h, rc);
    return TRUE;
  }
  WindowObject* w = Find(h);
  if (!w) return FALSE;
  *rc = ClientRectOf(w);
  return TRUE;
}

// Turns a wanted client rectangle into the outer one. With caption and sizing frame, (0, 0, 200,
// 100) becomes (-4, -27, 204, 104). The menu argument is ignored, so no room is added for a menu
// bar.
BOOL AdjustWindowRectEx(LPRECT rc, DWORD style, BOOL, DWORD exStyle) {
  if (!rc) return FALSE;
  RECT e = NonClientEdges(style, exStyle);
  rc->left -= e.left;
  rc->top -= e.top;
  rc->right += e.right;
  rc->bottom += e.bottom;
  return TRUE;
}

BOOL ClientToScreen(HWND h, LPPOINT pt) {
  if (!pt) return FALSE;
  if (h == kDesktop) return TRUE;
  WindowObject* w = Find(h);
  if (!w) return FALSE;
  POINT o = ClientOrigin(w);
  pt->x += o.x;
  pt->y += o.y;
  return TRUE;
}

BOOL ScreenToClient(HWND h, LPPOINT pt) {
  if (!pt) return FALSE;
  if (h == kDesktop) return TRUE;
  WindowObject* w = Find(h);
  if (!w) return FALSE;
  POINT o = ClientOrigin(w);
  pt->x -= o.x;
  pt->y -= o.y;
  return TRUE;
}

// Null or the desktop stands for screen coordinates, with origin (0, 0). From a client origin of
// (104, 77) to one of (54, 27) the shift is (50, 50), so (1, 2) becomes (51, 52). The shift is
// also returned, packed into two 16-bit halves, even when no points are given.
int MapWindowPoints(HWND from, HWND to, LPPOINT pts, UINT n) {
  POINT a{0, 0}, b{0, 0};
  if (from && from != kDesktop) ClientToScreen(from, &a);
  if (to && to != kDesktop) ClientToScreen(to, &b);
  int dx = a.x - b.x, dy = a.y - b.y;
  for (UINT i = 0; i < n && pts; ++i) {
    pts[i].x += dx;
    pts[i].y += dy;
  }
  return MAKELONG((WORD)(short)dx, (WORD)(short)dy);
}

namespace {
// Left and top belong to the rectangle, right and bottom do not, so of two windows side by side
// just one claims the shared edge.
bool PtIn(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }
// The list runs from the top of the z-order down, so the first visible child under the point wins,
// and the search goes on inside it. Disabled windows are found like others.
HWND DeepestAt(HWND h, POINT screen) {
  for (HWND c : ChildrenOf(h)) {
    WindowObject* cw = Find(c);
    if (cw && (cw->style & WS_VISIBLE) && PtIn(ScreenRect(cw), screen)) return DeepestAt(c, screen);
  }
  return h;
}
}  // namespace

HWND WindowFromPoint(POINT pt) {
  for (HWND t : TopLevelWindows()) {
    WindowObject* w = Find(t);
    if (w && (w->style & WS_VISIBLE) && PtIn(ScreenRect(w), pt)) return DeepestAt(t, pt);
  }
  return nullptr;
}

// Takes client coordinates of the parent and looks at direct children only, hidden ones included.
// A point on no child gives the parent, a point outside its client area null.
HWND ChildWindowFromPoint(HWND parent, POINT pt) {
  WindowObject* p = Find(parent);
  if (!p) return nullptr;
  RECT c = ClientRectOf(p);
  if (!PtIn(c, pt)) return nullptr;
  for (HWND ch : p->children) {
    WindowObject* cw = Find(ch);
    if (cw && PtIn(cw->rect, pt)) return ch;
  }
  return parent;
}

// Text travels by message and not straight into the object, so a control can answer with its own
// text in its procedure.
BOOL SetWindowText(HWND h, LPCSTR s) {
  return IsWindow(h) ? (BOOL)SendMessage(h, WM_SETTEXT, 0, (LPARAM)(s ? s : "")) : FALSE;
}
int GetWindowText(HWND h, LPSTR buf, int n) {
  if (!buf || n <= 0) return 0;
  // Emptied first, so the caller has a valid string even if the procedure ignores the message.
  buf[0] = 0;
  return IsWindow(h) ? (int)SendMessage(h, WM_GETTEXT, n, (LPARAM)buf) : 0;
}
int GetWindowTextLength(HWND h) { return IsWindow(h) ? (int)SendMessage(h, WM_GETTEXTLENGTH, 0, 0) : 0; }

// Gives the owner for a popup but null for an overlapped window, even if that has an owner.
// GetWindow with GW_OWNER tells it in both cases.
HWND GetParent(HWND h) {
  WindowObject* w = Find(h);
  if (!w) return nullptr;
  if (w->style & WS_CHILD) return w->parent;
  return (w->style & WS_POPUP) ? w->owner : nullptr;
}

// Refuses to hang a window under itself or its own descendant, as the walks up the parent chain
// would then never end. The style bits and the rect numbers stay as they are, so the same position
// is now read relative to the new parent.
HWND SetParent(HWND h, HWND newParent) {
  WindowObject* w = Find(h);
  if (!w) return nullptr;
  if (newParent == kDesktop) newParent = nullptr;
  if (newParent && (!Find(newParent) || newParent == h || IsDescendant(h, newParent))) return nullptr;
  HWND old = w->parent ? w->parent : kDesktop;
  // Must come before the new parent is stored, as Unlink finds the old list through w->parent.
  Unlink(w);
  w->parent = newParent;
  if (newParent) {
    Find(newParent)->children.insert(Find(newParent)->children.begin(), h);
  } else {
    Registry& r = Reg();
    std::lock_guard<std::mutex> lk(r.mutex);
    r.topLevel.insert(r.topLevel.begin(), h);
  }
  return old;
}

// GA_PARENT gives the desktop for a top-level window. The other flags climb to the root, and
// GA_ROOTOWNER goes on along the chain of owners until one is missing or no longer exists.
HWND GetAncestor(HWND h, UINT flags) {
  WindowObject* w = Find(h);
  if (!w) return nullptr;
  if (flags == GA_PARENT) return w->parent ? w->parent : kDesktop;
  while (w->parent) w = Find(w->parent);
  if (flags == GA_ROOTOWNER)
    while (w->owner && Find(w->owner)) w = Find(w->owner);
  return w->hwnd;
}

HWND GetWindow(HWND h, UINT cmd) {
  WindowObject* w = Find(h);
  if (!w) return nullptr;
  if (cmd == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
  if (cmd == GW_OWNER) return w->owner;
  // Siblings are in z-order, so GW_HWNDNEXT means the one below and GW_HWNDPREV the one above.
  // Past either end the result is null.
  std::vector<HWND> sib = w->parent ? ChildrenOf(w->parent) : TopLevelWindows();
  auto it = std::find(sib.begin(), sib.end(), h);
  switch (cmd) {
    case GW_HWNDFIRST: return sib.empty() ? nullptr : sib.front();
    case GW_HWNDLAST: return sib.empty() ? nullptr : sib.back();
    case GW_HWNDNEXT: return (it == sib.end() || it + 1 == sib.end()) ? nullptr : *(it + 1);
    case GW_HWNDPREV: return (it == sib.end() || it == sib.begin()) ? nullptr : *(it - 1);
  }
  return nullptr;
}

HWND GetTopWindow(HWND h) {
  if (!h || h == kDesktop) {
    auto t = TopLevelWindows();
    return t.empty() ? nullptr : t.front();
  }
  return GetWindow(h, GW_CHILD);
}
HWND GetDesktopWindow() { return kDesktop; }

LONG_PTR GetWindowLongPtr(HWND h, int index) {
  WindowObject* w = Find(h);
  if (!w) return 0;
  switch (index) {
    case GWLP_WNDPROC: return (LONG_PTR)w->proc;
    case GWLP_HINSTANCE: return (LONG_PTR)w->hInstance;
    case GWLP_HWNDPARENT: return (LONG_PTR)(w->parent ? w->parent : w->owner);
    case GWLP_USERDATA: return w->userData;
    case GWLP_ID: return (LONG_PTR)w->id;
    // The cast to LONG extends the sign: a style with WS_POPUP, the top bit, comes back negative
    // in 64 bits. Cast the result to DWORD to get the bits.
    case GWL_STYLE: return (LONG_PTR)(LONG)w->style;
    case GWL_EXSTYLE: return (LONG_PTR)(LONG)w->exStyle;
    case DWLP_MSGRESULT: return w->dialog ? w->dialog->msgResult : 0;
    case DWLP_DLGPROC: return w->dialog ? (LONG_PTR)w->dialog->proc : 0;
    case DWLP_USER: return w->dialog ? w->dialog->user : 0;
  }
  return 0;
}

// Returns the earlier value. Zero can also mean a dead window, an unknown index, or an earlier
// value that was zero.
LONG_PTR SetWindowLongPtr(HWND h, int index, LONG_PTR value) {
  WindowObject* w = Find(h);
  if (!w) return 0;
  LONG_PTR old = GetWindowLongPtr(h, index);
  switch (index) {
    case GWLP_WNDPROC: w->proc = (WNDPROC)value; break;
    case GWLP_HINSTANCE: w->hInstance = (HINSTANCE)value; break;
    case GWLP_HWNDPARENT:
      // Sets the owner of a top-level window. For a window with a parent nothing changes;
      // SetParent does that.
      if (!w->parent) w->owner = (HWND)value;
      break;
    case GWLP_USERDATA: w->userData = value; break;
    case GWLP_ID: w->id = (UINT_PTR)value; break;
    case GWL_STYLE:
    case GWL_EXSTYLE: {
      DWORD& field = index == GWL_STYLE ? w->style : w->exStyle;
      STYLESTRUCT ss{field, (DWORD)value};
      // An unchanged style sends no message. A changed one alters the frame edges, and with them
      // the client rectangle, from the next query on, though no WM_SIZE is sent from here.
      if (ss.styleOld == ss.styleNew) break;
      field = ss.styleNew;
      // the window hears of it after the change, as a control must lay itself out anew
      Send(h, WM_STYLECHANGED, (WPARAM)(LONG)index, (LPARAM)&ss);
      break;
    }
    case DWLP_MSGRESULT:
      if (w->dialog) w->dialog->msgResult = value;
      break;
    case DWLP_DLGPROC:
      if (w->dialog) w->dialog->proc = (DLGPROC)value;
      break;
    case DWLP_USER:
      if (w->dialog) w->dialog->user = value;
      break;
    default: return 0;
  }
  return old;
}

LONG GetWindowLong(HWND h, int index) { return (LONG)GetWindowLongPtr(h, index); }
LONG SetWindowLong(HWND h, int index, LONG value) { return (LONG)SetWindowLongPtr(h, index, value); }

int GetDlgCtrlID(HWND h) {
  WindowObject* w = Find(h);
  return w && (w->style & WS_CHILD) ? (int)w->id : 0;
}

namespace {
// Visits a window before its children and works on copied lists, so the callback may destroy
// windows. A false from it ends the walk at every level.
bool EnumDescendants(HWND h, WNDENUMPROC fn, LPARAM lp) {
  for (HWND c : ChildrenOf(h)) {
    if (!Find(c)) continue;
    if (!fn(c, lp)) return false;
    if (!EnumDescendants(c, fn, lp)) return false;
  }
  return true;
}
// A null class or title matches anything. Class names ignore ASCII case, titles must be equal byte
// for byte.
bool TitleMatches(WindowObject* w, LPCSTR cls, LPCSTR title) {
  if (cls && !IS_INTRESOURCE(cls) && ClassKey(cls) != ClassKey(w->cls->name.c_str())) return false;
  if (title && w->text != title) return false;
  return true;
}
}  // namespace

BOOL EnumChildWindows(HWND parent, WNDENUMPROC fn, LPARAM lp) {
  if (!fn) return FALSE;
  EnumDescendants(parent, fn, lp);
  return TRUE;
}

BOOL EnumWindows(WNDENUMPROC fn, LPARAM lp) {
  if (!fn) return FALSE;
  for (HWND t : TopLevelWindows())
    if (Find(t) && !fn(t, lp)) break;
  return TRUE;
}

HWND FindWindow(LPCSTR cls, LPCSTR title) { return FindWindowEx(nullptr, nullptr, cls, title); }

HWND FindWindowEx(HWND parent, HWND after, LPCSTR cls, LPCSTR title) {
  // With no parent or the desktop the top-level windows are searched, otherwise only the direct
  // children.
  std::vector<HWND> list = (parent && parent != kDesktop) ? ChildrenOf(parent) : TopLevelWindows();
  auto it = list.begin();
  if (after) {
    // The search resumes behind this window, so passing the last result finds the next match. If
    // it is not in the list, nothing is found.
    it = std::find(list.begin(), list.end(), after);
    if (it != list.end()) ++it;
  }
  for (; it != list.end(); ++it)
    if (WindowObject* w = Find(*it); w && !w->destroying && TitleMatches(w, cls, title)) return *it;
  return nullptr;
}

DWORD GetWindowThreadProcessId(HWND h, LPDWORD pid) {
  if (pid) *pid = 1;
  return WindowThreadId(h);
}

BOOL SetProp(HWND h, LPCSTR name, HANDLE data) {
  WindowObject* w = Find(h);
  if (!w || !name) return FALSE;
  // A name that is really a small integer must not be read as a string, so it is stored as "#" and
  // its number: 12 becomes "#12". GetProp and RemoveProp build the same key.
  w->props[IS_INTRESOURCE(name) ? "#" + std::to_string((uintptr_t)name) : std::string(name)] = data;
  return TRUE;
}
HANDLE GetProp(HWND h, LPCSTR name) {
  WindowObject* w = Find(h);
  if (!w || !name) return nullptr;
  auto it = w->props.find(IS_INTRESOURCE(name) ? "#" + std::to_string((uintptr_t)name) : std::string(name));
  return it == w->props.end() ? nullptr : it->second;
}
HANDLE RemoveProp(HWND h, LPCSTR name) {
  HANDLE v = GetProp(h, name);
  if (WindowObject* w = Find(h); w && name)
    w->props.erase(IS_INTRESOURCE(name) ? "#" + std::to_string((uintptr_t)name) : std::string(name));
  return v;
}

// ---- focus, capture, activation

HWND SetFocus(HWND h) {
  ThreadState& ts = TS();
  // A window of another thread is refused, since focus is kept per thread. Null is accepted and
  // takes the focus away.
  if (h && (!Find(h) || Find(h)->threadId != GetCurrentThreadId())) return nullptr;
  HWND old = ts.focus;
  if (old == h) return old;
  // Stored before the messages go out, so GetFocus inside either handler already gives the new
  // window.
  ts.focus = h;
  if (old && Find(old)) Send(old, WM_KILLFOCUS, (WPARAM)h, 0);
  // The WM_KILLFOCUS handler may have destroyed h or moved the focus on. In the latter case the
  // inner call has sent its own messages, and one from here would be out of date.
  if (h && Find(h) && ts.focus == h) Send(h, WM_SETFOCUS, (WPARAM)old, 0);
  return old;
}
HWND GetFocus() {
  ThreadState& ts = TS();
  if (ts.focus && !Find(ts.focus)) ts.focus = nullptr;
  return ts.focus;
}

HWND SetCapture(HWND h) {
  ThreadState& ts = TS();
  HWND old = ts.capture;
  // Null does not release the capture here; ReleaseCapture does that.
  if (!h || !Find(h)) return old;
  ts.capture = h;
  if (old && old != h && Find(old)) Send(old, WM_CAPTURECHANGED, 0, (LPARAM)h);
  return old;
}
BOOL ReleaseCapture() {
  ThreadState& ts = TS();
  HWND old = ts.capture;
  // Cleared before the message, so the handler finds no capture and may set a new one.
  ts.capture = nullptr;
  if (old && Find(old)) Send(old, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}
HWND GetCapture() {
  ThreadState& ts = TS();
  if (ts.capture && !Find(ts.capture)) ts.capture = nullptr;
  return ts.capture;
}

HWND SetActiveWindow(HWND h) {
  ThreadState& ts = TS();
  // Activation belongs to the root window, so a child passes it on to its top-level ancestor. A
  // dead handle turns into null and leaves no window active.
  if (h) h = GetAncestor(h, GA_ROOT);
  HWND old = ts.active;
  if (old == h) return old;
  if (old && !Find(old)) old = nullptr;
  ts.active = h;
  if (old) Send(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), (LPARAM)h);
  if (h && Find(h)) {
    Registry& r = Reg();
    {
      // The lock covers only the move to the top of the list and must be gone before WM_ACTIVATE,
      // whose handler will look up windows. DefWindowProc then sets the focus in answer to that
      // message.
      std::lock_guard<std::mutex> lk(r.mutex);
      auto it = std::find(r.topLevel.begin(), r.topLevel.end(), h);
      if (it != r.topLevel.end()) {
        r.topLevel.erase(it);
        r.topLevel.insert(r.topLevel.begin(), h);
      }
    }
    Send(h, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), (LPARAM)old);
  }
  return old;
}
HWND GetActiveWindow() {
  ThreadState& ts = TS();
  if (ts.active && !Find(ts.active)) ts.active = nullptr;
  return ts.active;
}
HWND GetForegroundWindow() { return GetActiveWindow(); }
BOOL SetForegroundWindow(HWND h) {
  if (!Find(h)) return FALSE;
  SetActiveWindow(h);
  return TRUE;
}
BOOL BringWindowToTop(HWND h) { return SetWindowPos(h, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

// ---- painting

BOOL InvalidateRect(HWND h, const RECT* rc, BOOL erase) {
  WindowObject* w = Find(h);
  if (!w) return FALSE;
  RECT c = ClientRectOf(w);
  RECT add = rc ? *rc : c;
  add.left = std::max(add.left, c.left);
  add.top = std::max(add.top, c.top);
  add.right = std::min(add.right, c.right);
  add.bottom = std::min(add.bottom, c.bottom);
  // Counted even when the clipped area is empty. UpdateWindow compares this number to learn
  // whether a paint handler asked for more painting.
  ++w->invalidations;
  if (add.left >= add.right || add.top >= add.bottom) return TRUE;
  // Pending areas are kept as one bounding rectangle: (0, 0, 10, 10) and (50, 50, 60, 60) give (0,
  // 0, 60, 60). An erase request, once made, stays until the window is painted or validated.
  if (!w->updatePending) {
    w->update = add;
  } else {
    w->update.left = std::min(w->update.left, add.left);
    w->update.top = std::min(w->update.top, add.top);
    w->update.right = std::max(w->update.right, add.right);
    w->update.bottom = std::max(w->update.bottom, add.bottom);
  }
  w->updatePending = true;
  if (erase) w->erasePending = true;
  return TRUE;
}

BOOL ValidateRect(HWND h, const RECT* rc) {
  WindowObject* w = Find(h);
  if (!w) return FALSE;
  // One rectangle cannot have a piece cut out of it, so validating only a part leaves the update
  // area as it was.
  if (!rc || (rc->left <= w->update.left && rc->top <= w->update.top && rc->right >= w->update.right &&
              rc->bottom >= w->update.bottom)) {
    w->updatePending = false;
    w->erasePending = false;
  }
  return TRUE;
}

BOOL UpdateWindow(HWND h) {
  WindowObject* w = Find(h);
  if (!w) return FALSE;
  if (w->updatePending && IsWindowVisible(h)) {
    unsigned before = w->invalidations;
    Send(h, WM_PAINT);
    // A handler that paints without BeginPaint would leave the area pending, and the window would
    // be picked for painting again and again. It is cleared here, unless the handler itself
    // invalidated something, which shows in the counter.
    if ((w = Find(h)) && w->updatePending && w->invalidations == before) ValidateRect(h, nullptr);
  }
  return TRUE;
}

BOOL RedrawWindow(HWND h, const RECT* rc, HRGN, UINT flags) {
  if (!h) return FALSE;
  if (flags & RDW_INVALIDATE) InvalidateRect(h, rc, (flags & RDW_ERASE) != 0);
  if (flags & RDW_VALIDATE) ValidateRect(h, rc);
  if (flags & RDW_ALLCHILDREN)
    for (HWND c : ChildrenOf(h)) RedrawWindow(c, nullptr, nullptr, flags & ~RDW_UPDATENOW);
  // Runs after the invalidation of the children, so with RDW_UPDATENOW the window is painted first
  // and its direct children after it.
  if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) {
    UpdateWindow(h);
    if (flags & RDW_ALLCHILDREN)
      for (HWND c : ChildrenOf(h)) UpdateWindow(c);
  }
  return TRUE;
}

BOOL GetUpdateRect(HWND h, LPRECT rc, BOOL) {
  WindowObject* w = Find(h);
  if (!w) return FALSE;
  if (rc) *rc = w->updatePending ? w->update : RECT{0, 0, 0, 0};
  return w->updatePending;
}

HDC svy::BeginPaintOf(HWND h, PAINTSTRUCT* ps) {
  WindowObject* w = Find(h);
  if (!w || !ps) return nullptr;
  *ps = PAINTSTRUCT{};
  ps->rcPaint = w->updatePending ? w->update : RECT{0, 0, 0, 0};
  bool erase = w->erasePending;
  // Cleared before anything is drawn, so an invalidation during painting starts a new update
  // instead of being lost.
  w->updatePending = false;
  w->erasePending = false;
  w->inPaint = true;
  Registry& r = Reg();
  ps->hdc = r.paintBegin ? r.paintBegin(h, ps->rcPaint) : nullptr;
  // Zero from the handler means that the background was not erased, and fErase passes that on to
  // the painting code.
  if (erase) ps->fErase = Send(h, WM_ERASEBKGND, (WPARAM)ps->hdc, 0) ? FALSE : TRUE;
  return ps->hdc;
}

BOOL svy::EndPaintOf(HWND h, const PAINTSTRUCT* ps) {
  Registry& r = Reg();
  // The observer comes before the end call, while the device context can still be read.
  if (ps && ps->hdc && r.paintObserver) r.paintObserver(h, ps->hdc);
  if (ps && ps->hdc && r.paintEnd) r.paintEnd(h, ps->hdc);
  if (WindowObject* w = Find(h)) w->inPaint = false;
  return TRUE;
}

HWND svy::FindWindowToPaint(DWORD threadId, HWND filter) {
  std::vector<HWND> candidates;
  {
    Registry& r = Reg();
    std::lock_guard<std::mutex> lk(r.mutex);
    for (auto& [k, w] : r.windows)
      if (w->threadId == threadId && w->updatePending && (!filter || w->hwnd == filter)) candidates.push_back(w->hwnd);
  }
  // The hash table has no useful order. Handles grow with creation, so sorting makes the choice
  // repeatable, with the oldest window first. Visibility is tested only after the lock is
  // released, because it calls Find.
  std::sort(candidates.begin(), candidates.end());
  for (HWND h : candidates)
    if (IsWindowVisible(h)) return h;
  return nullptr;
}

// Reads the id under the lock and hands out no pointer, so it can be asked from a thread that does
// not own the window.
DWORD svy::WindowThreadId(HWND h) {
  Registry& r = Reg();
  std::lock_guard<std::mutex> lk(r.mutex);
  auto it = r.windows.find((uintptr_t)h);
  return it == r.windows.end() ? 0 : it->second->threadId;
}

// ---- the default window procedure

LRESULT DefWindowProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  WindowObject* w = Find(h);
  if (!w) return 0;
  switch (msg) {
    case WM_NCCREATE: {
      auto* cs = (CREATESTRUCT*)lp;
      if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) w->text = cs->lpszName;
      return TRUE;
    }
    case WM_SETTEXT: w->text = lp ? (const char*)lp : ""; return TRUE;
    case WM_GETTEXT: {
      char* buf = (char*)lp;
      int n = (int)wp;
      if (!buf || n <= 0) return 0;
      // cut at a character boundary so that no lead byte is left alone
      int len = 0;
      const std::string& t = w->text;
      while (len < (int)t.size()) {
        // A double-byte character is copied whole or not at all. With n = 4 and a text of one
        // single-byte and two double-byte characters, len goes 0, 1, 3, and then 3 + 2 exceeds 3,
        // so three bytes and the terminator are written.
        int cl = (_ismbblead((unsigned char)t[len]) && len + 1 < (int)t.size()) ? 2 : 1;
        if (len + cl > n - 1) break;
        len += cl;
      }
      std::memcpy(buf, t.data(), len);
      buf[len] = 0;
      return len;
    }
    // Counts bytes, not characters, so a double-byte character counts as two.
    case WM_GETTEXTLENGTH: return (LRESULT)w->text.size();
    case WM_SETFONT:
      w->font = (HFONT)wp;
      if (LOWORD(lp)) InvalidateRect(h, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return (LRESULT)w->font;
    case WM_SETREDRAW: w->redraw = wp != 0; return 0;
    case WM_CLOSE: DestroyWindow(h); return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // Begin and end without drawing still clear the update area and send WM_ERASEBKGND, so the
      // window does not stay pending.
      BeginPaintOf(h, &ps);
      EndPaintOf(h, &ps);
      return 0;
    }
    case WM_ERASEBKGND: return w->cls && w->cls->hbrBackground ? 1 : 0;
    case WM_WINDOWPOSCHANGED: {
      auto* wp2 = (WINDOWPOS*)lp;
      if (!wp2) return 0;
      WindowObject* o = Find(h);
      if (!o) return 0;
      // SetWindowPos has set these flags by what really changed. The window is looked up again
      // before WM_MOVE, as the WM_SIZE handler may have destroyed it.
      if (!(wp2->flags & SWP_NOSIZE)) {
        RECT c = ClientRectOf(o);
        WPARAM kind = (o->style & WS_MINIMIZE)   ? SIZE_MINIMIZED
                      : (o->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED
                                                 : SIZE_RESTORED;
        Send(h, WM_SIZE, kind, MAKELPARAM(c.right, c.bottom));
      }
      if ((o = Find(h)) && !(wp2->flags & SWP_NOMOVE)) {
        RECT e = NonClientEdges(o->style, o->exStyle);
        Send(h, WM_MOVE, 0, MAKELPARAM((short)(o->rect.left + e.left), (short)(o->rect.top + e.top)));
      }
      return 0;
    }
    case WM_ACTIVATE:
      if (LOWORD(wp) != WA_INACTIVE) {
        HWND f = GetFocus();
        // Focus already inside the window stays where it is, so only a window without it takes the
        // focus itself.
        if (!f || (f != h && !IsDescendant(h, f))) SetFocus(h);
      }
      return 0;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: return 0;
    case WM_RBUTTONUP: {
      // the released right button asks for the context menu, at the pointer on the screen
      POINT p{(short)LOWORD(lp), (short)HIWORD(lp)};
      ClientToScreen(h, &p);
      Send(h, WM_CONTEXTMENU, (WPARAM)h, MAKELPARAM(p.x, p.y));
      return 0;
    }
    case WM_CONTEXTMENU:
    case WM_MOUSEWHEEL:
    case WM_HELP:
      // a child passes what it does not use on to its parent
      if ((w->style & WS_CHILD) && w->parent) return Send(w->parent, msg, msg == WM_CONTEXTMENU ? (WPARAM)h : wp, lp);
      return 0;
    case WM_SETCURSOR:
      // The parent is asked first and its answer is returned. wParam is passed on unchanged, so it
      // still names the window the message began with.
      if ((w->style & WS_CHILD) && w->parent) return Send(w->parent, msg, wp, lp);
      return FALSE;
    case WM_NCHITTEST: {
      POINT p{(short)LOWORD(lp), (short)HIWORD(lp)};
      RECT s = ScreenRect(w);
      if (!PtIn(s, p)) return HTNOWHERE;
      POINT c = p;
      ScreenToClient(h, &c);
      RECT cr = ClientRectOf(w);
      // A point in the frame but not in the client area is on the caption if it lies above that
      // area. For a window at (100, 50) with caption and sizing frame, (110, 60) becomes client
      // (6, -17) and gives HTCAPTION.
      return PtIn(cr, c) ? HTCLIENT : (c.y < 0 && (w->style & WS_CAPTION) == WS_CAPTION ? HTCAPTION : HTBORDER);
    }
    case WM_SYSCOMMAND:
      // The low four bits of the command are used by the system itself and must be masked off
      // before comparing: 0xF063 is still SC_CLOSE, 0xF060.
      switch (wp & 0xFFF0) {
        case SC_CLOSE: return Send(h, WM_CLOSE);
        case SC_MAXIMIZE: ShowWindow(h, SW_MAXIMIZE); return 0;
        case SC_MINIMIZE: ShowWindow(h, SW_MINIMIZE); return 0;
        case SC_RESTORE: ShowWindow(h, SW_RESTORE); return 0;
      }
      return 0;
    case WM_NOTIFYFORMAT: return 1;   // NFR_ANSI
    case WM_MOUSEACTIVATE: return 1;  // MA_ACTIVATE
    case WM_IME_CHAR:
      // A double-byte character arrives as two WM_CHAR messages, lead byte first: 0x82A0 gives
      // 0x82 and then 0xA0.
      if (wp > 0xFF) Send(h, WM_CHAR, (wp >> 8) & 0xFF, lp);
      return Send(h, WM_CHAR, wp & 0xFF, lp);
  }
  return 0;
}

LRESULT CallWindowProc(WNDPROC proc, HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  // Counts as a running procedure, so a window destroyed inside the called one is not freed before
  // it returns.
  DispatchScope scope;
  return proc ? proc(h, msg, wp, lp) : DefWindowProc(h, msg, wp, lp);
}

namespace svy {
LRESULT CallWindowProcOf(HWND h, UINT msg, WPARAM wp, LPARAM lp);
}
// The direct call of a window's own procedure, used by SendMessage on the window's thread.
LRESULT svy::CallWindowProcOf(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  WindowObject* w = Find(h);
  return w ? CallProc(w, msg, wp, lp) : 0;
}
