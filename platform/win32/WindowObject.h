// The inside of our window system: what a window handle stands for, shared by the
// window, message, control and dialog code of platform/win32 (and by nothing outside it
// but the class library's window classes and the responder).
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "win32/WinUser.h"

namespace svy {

// State that a control class keeps per window (an edit's text limit, a list's items).
struct ControlState {
  virtual ~ControlState() = default;
};

// A dialog box's own state, kept beside its window.
struct DialogState {
  DLGPROC proc = nullptr;
  LPARAM initParam = 0;
  LONG_PTR msgResult = 0;
  LONG_PTR user = 0;
  UINT templateId = 0;  // the template's id, 0 when made from an in-memory template
  int defId = IDOK;     // the default push button
  bool modal = false;
  bool ended = false;
  INT_PTR result = 0;
  HWND lastFocus = nullptr;  // the control that had the focus when the dialog lost it
};

struct WindowClassInfo {
  std::string name;
  UINT style = 0;
  WNDPROC proc = nullptr;
  HINSTANCE hInstance = nullptr;
  HCURSOR hCursor = nullptr;
  HBRUSH hbrBackground = nullptr;
  ATOM atom = 0;
  bool system = false;  // one of the window system's own classes (Button, Edit, ...)
};

struct WindowObject {
  HWND hwnd = nullptr;
  DWORD threadId = 0;  // the thread whose queue receives the window's posted messages
  const WindowClassInfo* cls = nullptr;
  WNDPROC proc = nullptr;
  HINSTANCE hInstance = nullptr;
  std::string text;
  DWORD style = 0;
  DWORD exStyle = 0;
  UINT_PTR id = 0;
  HMENU menu = nullptr;
  RECT rect{};  // the window rectangle: in the parent's client coordinates, on the screen when top-level
  HWND parent = nullptr;
  HWND owner = nullptr;
  std::vector<HWND> children;  // in z-order, the top one (and first in tab order) first
  HFONT font = nullptr;
  LONG_PTR userData = 0;
  std::map<std::string, HANDLE> props;
  RECT normalRect{};  // the restored rectangle while minimised or maximised
  RECT update{};
  unsigned invalidations = 0;  // counts invalidations, so a paint that validates nothing is noticed
  bool updatePending = false;
  bool erasePending = false;
  bool inPaint = false;
  bool redraw = true;
  bool destroying = false;
  std::unique_ptr<ControlState> control;
  std::unique_ptr<DialogState> dialog;
};

// The live window of a handle, or null for a handle that was never a window or whose
// window is gone. Only the window's own thread may use the object.
WindowObject* GetWindowObject(HWND hWnd);
template <class T>
T* GetControlState(HWND hWnd) {
  WindowObject* w = GetWindowObject(hWnd);
  return w ? dynamic_cast<T*>(w->control.get()) : nullptr;
}

// The class library attaches its window object before the first message arrives: the
// hook runs once, on the next window this thread creates.
using CreateHook = std::function<void(HWND)>;
void SetCreateHook(CreateHook hook);
// Told when a window is finally gone (after WM_NCDESTROY), to drop what refers to it: the
// class library's window objects and the drawing layer's paint records each add one.
using WindowGoneListener = void (*)(HWND);
void AddWindowGoneListener(WindowGoneListener listener);

// The non-client edges that a style gives a window (frame, caption, client edge, scroll bars).
RECT NonClientEdges(DWORD style, DWORD exStyle);
// Dialog units to pixels with the fixed base units of the dialog font.
constexpr int kDialogBaseUnitX = 6;
constexpr int kDialogBaseUnitY = 12;
inline int DluToPixelX(int x) { return x * kDialogBaseUnitX / 4; }
inline int DluToPixelY(int y) { return y * kDialogBaseUnitY / 8; }

// The children of a window in z-order (a copy, safe against changes while walking).
std::vector<HWND> ChildrenOf(HWND hWnd);
// Every live top-level window, in creation order.
std::vector<HWND> TopLevelWindows();
// Case-insensitive class-name test.
bool IsClass(HWND hWnd, const char* className);

// Built-in control classes register themselves through these; called once at start-up.
void RegisterSystemClass(const char* name, WNDPROC proc, UINT style = 0);
void EnsureSystemClasses();

// Nested message handling on a thread: while > 0, windows destroyed meanwhile are kept
// until the outermost handler returns, so that code still on the stack can finish.
struct DispatchScope {
  DispatchScope();
  ~DispatchScope();
};

// Notifies the parent of a control with WM_COMMAND (id, code, control).
void NotifyParent(HWND hCtl, UINT code);

}  // namespace svy
