// The static control: a label, frame or picture; with SS_NOTIFY it reports clicks.
#include "win32/Controls.h"
#include "win32/WindowObject.h"

namespace svy {
namespace {
// Runs the window procedure of a static control and imitates a user's click on one. State keeps an
// image and an icon per window, made on the first message; the STM_ messages swap them and
// WM_PAINT draws from them. The SS_NOTIFY style decides both whether the mouse can hit the control
// and whether the parent hears of clicks and enabling.
struct StaticState : ControlState {
  HANDLE image = nullptr;
  HICON icon = nullptr;
};
// Creates the state on first use; the cast gives null if the window already carries another
// control's state.
StaticState* State(HWND h) {
  WindowObject* w = GetWindowObject(h);
  if (!w) return nullptr;
  if (!w->control) w->control = std::make_unique<StaticState>();
  return dynamic_cast<StaticState*>(w->control.get());
}
}  // namespace

LRESULT StaticWndProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  StaticState* st = State(h);
  WindowObject* w = GetWindowObject(h);
  if (!st || !w) return 0;
  bool notify = (w->style & SS_NOTIFY) != 0;
  switch (msg) {
    // HTTRANSPARENT lets the mouse fall through to what lies beneath, so a plain label never takes
    // a click.
    case WM_NCHITTEST: return notify ? HTCLIENT : HTTRANSPARENT;
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_LBUTTONUP:
      if (notify) NotifyParent(h, STN_CLICKED);
      return 0;
    case WM_LBUTTONDBLCLK:
      if (notify) NotifyParent(h, STN_DBLCLK);
      return 0;
    case WM_ENABLE:
      if (notify) NotifyParent(h, wp ? STN_ENABLE : STN_DISABLE);
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    case STM_SETICON: {
      HICON old = st->icon;
      st->icon = (HICON)wp;
      InvalidateRect(h, nullptr, TRUE);
      // The previous handle goes back to the caller; nothing is freed here.
      return (LRESULT)old;
    }
    case STM_GETICON: return (LRESULT)st->icon;
    case STM_SETIMAGE: {
      HANDLE old = st->image;
      st->image = (HANDLE)lp;
      InvalidateRect(h, nullptr, TRUE);
      return (LRESULT)old;
    }
    case STM_GETIMAGE: return (LRESULT)st->image;
    case WM_SETTEXT: {
      LRESULT r = DefWindowProc(h, msg, wp, lp);
      InvalidateRect(h, nullptr, TRUE);
      return r;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaintOf(h, &ps);
      if ((w->style & SS_TYPEMASK) == SS_OWNERDRAW && w->parent) {
        // The struct can live on the stack because SendMessage returns only after the parent has
        // drawn.
        DRAWITEMSTRUCT dis{ODT_STATIC, (UINT)w->id, 0, ODA_DRAWENTIRE, 0, h, dc, {}, 0};
        GetClientRect(h, &dis.rcItem);
        SendMessage(w->parent, WM_DRAWITEM, w->id, (LPARAM)&dis);
      } else if ((w->style & SS_TYPEMASK) == SS_ICON || (w->style & SS_TYPEMASK) == SS_BITMAP) {
        bool icon = (w->style & SS_TYPEMASK) == SS_ICON;
        // An SS_ICON control prefers the icon from STM_SETICON and falls back to the image from
        // STM_SETIMAGE; SS_BITMAP uses the image alone.
        HANDLE image = icon && st->icon ? (HANDLE)st->icon : st->image;
        RECT rc;
        GetClientRect(h, &rc);
        if (image) PaintImage(dc, image, icon ? 1u : 0u, rc, (w->style & SS_CENTERIMAGE) != 0, !IsWindowEnabled(h));
      }
      EndPaintOf(h, &ps);
      return 0;
    }
  }
  return DefWindowProc(h, msg, wp, lp);
}

}  // namespace svy

namespace svy {

bool UserClickStatic(HWND h) {
  WindowObject* w = KindOf(h) == ControlKind::Static ? GetWindowObject(h) : nullptr;
  if (!w || !(w->style & SS_NOTIFY) || !IsWindowVisible(h) || !IsWindowEnabled(h)) return false;
  RECT c;
  GetClientRect(h, &c);
  POINT p{c.right / 2, c.bottom / 2};
  POINT s = p;
  ClientToScreen(h, &s);
  SetCursorPos(s.x, s.y);
  SendMessage(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
  // A handler of the first message may have destroyed the window. The click is reported on button
  // up, so this second message is what reaches the parent.
  if (IsWindow(h)) SendMessage(h, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
  return true;
}

}  // namespace svy
