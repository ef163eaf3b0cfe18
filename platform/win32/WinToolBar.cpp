// The tool bar: a row of buttons and separators, each button with its command, its image
// of the bar's image list, its state (enabled, checked, pressed, hidden) and its style
// (push or check). A click on an enabled button sends the parent WM_COMMAND with the
// button's command and the bar; a check button changes its state first.
#include <algorithm>

#include "win32/CommCtrl.h"
#include "win32/ControlPaint.h"
#include "win32/Controls.h"
#include "win32/WindowObject.h"

namespace svy {
namespace {

// Keeps the bar's items in the window's control state and answers the TB_ messages from them.
// ItemRect lays the items out in one row from the left, and painting, hit testing and simulated
// clicks all use it, so they agree on where a button is. Messages name a button either by position
// or by command, the latter resolved through Index. A click spans two messages: the press records
// the button and takes the capture, the release decides whether the command is sent.
constexpr int kTop = 2;  // the bar's space above its buttons
constexpr int kSeparator = 8;

struct ToolBarState : ControlState {
  std::vector<TBBUTTON> buttons;
  SIZE button{23, 22};
  SIZE bitmap{16, 15};
  HIMAGELIST images = nullptr;
  HWND tips = nullptr;
  // Position of the button held by the mouse, or -1. It is separate from TBSTATE_PRESSED, which
  // TB_PRESSBUTTON can set without a mouse press.
  int pressed = -1;
  DWORD exStyle = 0;
};

ToolBarState* State(HWND h) {
  WindowObject* w = GetWindowObject(h);
  if (!w) return nullptr;
  // The state is made on first use. If the window already holds another control's state, the cast
  // below gives null, which callers must check.
  if (!w->control) w->control = std::make_unique<ToolBarState>();
  return dynamic_cast<ToolBarState*>(w->control.get());
}

// Separators are skipped, so their idCommand never hides a button's. With duplicate commands the
// first button wins; -1 means none.
int Index(const ToolBarState* st, WPARAM id) {
  for (int i = 0; i < (int)st->buttons.size(); ++i)
    if (!(st->buttons[i].fsStyle & TBSTYLE_SEP) && st->buttons[i].idCommand == (int)id) return i;
  return -1;
}

int Width(const ToolBarState* st, const TBBUTTON& b) {
  if (b.fsState & TBSTATE_HIDDEN) return 0;
  // For a separator iBitmap is a width in pixels, not an image index.
  if (b.fsStyle & TBSTYLE_SEP) return b.iBitmap > 0 ? b.iBitmap : kSeparator;
  return st->button.cx;
}

RECT ItemRect(const ToolBarState* st, int i) {
  int x = 0;
  // Hidden items add nothing, so later ones close up. With the default size, a button, a separator
  // with iBitmap 0 and a button put the last one at 23 + 8 = 31, reaching to 54.
  for (int k = 0; k < i; ++k) x += Width(st, st->buttons[k]);
  return RECT{x, kTop, x + Width(st, st->buttons[i]), kTop + st->button.cy};
}

// A button gives its position, a separator at i gives -i - 1, and a miss gives -1 minus the item
// count. With three items, a separator at 1 gives -2 and a miss -4, so callers need only test for
// a negative result. A hidden item has an empty rectangle and is never hit.
int HitTest(const ToolBarState* st, POINT p) {
  for (int i = 0; i < (int)st->buttons.size(); ++i) {
    RECT r = ItemRect(st, i);
    if (p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom)
      return (st->buttons[i].fsStyle & TBSTYLE_SEP) ? -i - 1 : i;
  }
  return -1 - (int)st->buttons.size();
}

// Sets or clears state bits of the button with the command; FALSE without one.
LRESULT SetBits(HWND h, ToolBarState* st, WPARAM id, BYTE bits, bool on) {
  int i = Index(st, id);
  if (i < 0) return FALSE;
  BYTE& s = st->buttons[i].fsState;
  BYTE old = s;
  s = on ? BYTE(s | bits) : BYTE(s & ~bits);
  // Repaints only on a real change, though TRUE is returned whenever the button exists.
  if (s != old) InvalidateRect(h, nullptr, TRUE);
  return TRUE;
}

void Paint(HWND h, ToolBarState* st) {
  WindowObject* w = GetWindowObject(h);
  PAINTSTRUCT ps;
  HDC dc = BeginPaintOf(h, &ps);
  RECT c;
  GetClientRect(h, &c);
  PaintFill(dc, c, RGB(240, 240, 240));
  SIZE img = ListImageSize(st->images);
  for (int i = 0; i < (int)st->buttons.size(); ++i) {
    const TBBUTTON& b = st->buttons[i];
    if ((b.fsStyle & TBSTYLE_SEP) || (b.fsState & TBSTATE_HIDDEN)) continue;
    RECT r = ItemRect(st, i);
    bool down = (b.fsState & (TBSTATE_CHECKED | TBSTATE_PRESSED)) != 0;
    if (down) {
      PaintFill(dc, r, RGB(255, 255, 255));
      PaintEdge(dc, r, false);
    } else if (!(w->style & TBSTYLE_FLAT)) {
      PaintEdge(dc, r, true);
    }
    // Centres the image and shifts it one pixel when down: a 16 wide image in a 23 wide button at
    // 0 starts at 3, or at 4 when checked or pressed.
    int x = r.left + (r.right - r.left - img.cx) / 2 + (down ? 1 : 0);
    int y = r.top + (r.bottom - r.top - img.cy) / 2 + (down ? 1 : 0);
    PaintListImage(dc, st->images, b.iBitmap, x, y, !(b.fsState & TBSTATE_ENABLED));
  }
  EndPaintOf(h, &ps);
}

}  // namespace

LRESULT ToolBarWndProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  ToolBarState* st = State(h);
  WindowObject* w = GetWindowObject(h);
  if (!st || !w) return 0;
  int n = (int)st->buttons.size();
  switch (msg) {
    case TB_BUTTONSTRUCTSIZE:
    case TB_AUTOSIZE: return 0;
    case TB_ADDBUTTONSA:
    case TB_INSERTBUTTONA: {
      auto* b = (const TBBUTTON*)lp;
      int count = msg == TB_ADDBUTTONSA ? (int)wp : 1;
      if (!b || count < 0) return FALSE;
      // Adding appends wp buttons, while inserting places one before position wp; a position past
      // the end appends, so 10 in a bar of 3 becomes 3.
      int at = msg == TB_ADDBUTTONSA ? n : std::clamp((int)wp, 0, n);
      st->buttons.insert(st->buttons.begin() + at, b, b + count);
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    }
    case TB_DELETEBUTTON:
      if ((int)wp < 0 || (int)wp >= n) return FALSE;
      st->buttons.erase(st->buttons.begin() + (int)wp);
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    case TB_BUTTONCOUNT: return n;
    case TB_GETBUTTON:
      if ((int)wp < 0 || (int)wp >= n || !lp) return FALSE;
      *(TBBUTTON*)lp = st->buttons[wp];
      return TRUE;
    case TB_COMMANDTOINDEX: return Index(st, wp);
    case TB_SETCMDID:
      if ((int)wp < 0 || (int)wp >= n) return FALSE;
      st->buttons[wp].idCommand = (int)lp;
      return TRUE;
    case TB_GETITEMRECT:
      if ((int)wp < 0 || (int)wp >= n || !lp) return FALSE;
      *(RECT*)lp = ItemRect(st, (int)wp);
      return TRUE;
    case TB_HITTEST: return lp ? HitTest(st, *(const POINT*)lp) : -1;
    case TB_SETBUTTONSIZE:
      // At least one pixel each way, so a visible button never gets an empty rectangle.
      st->button = SIZE{std::max<int>(1, LOWORD(lp)), std::max<int>(1, HIWORD(lp))};
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    case TB_GETBUTTONSIZE: return MAKELONG(st->button.cx, st->button.cy);
    case TB_SETBITMAPSIZE: st->bitmap = SIZE{LOWORD(lp), HIWORD(lp)}; return TRUE;
    case TB_SETIMAGELIST: {
      HIMAGELIST old = st->images;
      st->images = (HIMAGELIST)lp;
      InvalidateRect(h, nullptr, TRUE);
      return (LRESULT)old;
    }
    case TB_GETIMAGELIST: return (LRESULT)st->images;
    case TB_SETTOOLTIPS: st->tips = (HWND)wp; return 0;
    case TB_GETTOOLTIPS: return (LRESULT)st->tips;
    case TB_ENABLEBUTTON: return SetBits(h, st, wp, TBSTATE_ENABLED, LOWORD(lp) != 0);
    case TB_CHECKBUTTON: return SetBits(h, st, wp, TBSTATE_CHECKED, LOWORD(lp) != 0);
    case TB_PRESSBUTTON: return SetBits(h, st, wp, TBSTATE_PRESSED, LOWORD(lp) != 0);
    case TB_HIDEBUTTON: return SetBits(h, st, wp, TBSTATE_HIDDEN, LOWORD(lp) != 0);
    case TB_INDETERMINATE: return SetBits(h, st, wp, TBSTATE_INDETERMINATE, LOWORD(lp) != 0);
    case TB_ISBUTTONENABLED: {
      int i = Index(st, wp);
      return i >= 0 && (st->buttons[i].fsState & TBSTATE_ENABLED);
    }
    case TB_ISBUTTONCHECKED: {
      int i = Index(st, wp);
      return i >= 0 && (st->buttons[i].fsState & TBSTATE_CHECKED);
    }
    case TB_SETSTATE: {
      int i = Index(st, wp);
      if (i < 0) return FALSE;
      // Replaces the whole state byte, unlike SetBits, so bits absent from lp are cleared.
      st->buttons[i].fsState = (BYTE)LOWORD(lp);
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    }
    case TB_GETSTATE: {
      int i = Index(st, wp);
      // -1 marks an unknown command, since 0 is a valid state.
      return i < 0 ? -1 : st->buttons[i].fsState;
    }
    case TB_SETSTYLE:
      // Only the low half is replaced; the high half holds general window styles such as
      // WS_VISIBLE.
      w->style = (w->style & 0xFFFF0000) | (DWORD)(lp & 0xFFFF);
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    case TB_GETSTYLE: return w->style & 0xFFFF;
    case TB_SETEXTENDEDSTYLE: {
      DWORD old = st->exStyle;
      st->exStyle = (DWORD)lp;
      return old;
    }
    case TB_GETEXTENDEDSTYLE: return st->exStyle;
    case TB_GETROWS: return 1;
    case WM_LBUTTONDOWN: {
      int i = HitTest(st, POINT{(short)LOWORD(lp), (short)HIWORD(lp)});
      if (i < 0 || !(st->buttons[i].fsState & TBSTATE_ENABLED)) return 0;
      st->pressed = i;
      st->buttons[i].fsState |= TBSTATE_PRESSED;
      // With the capture, the release reaches the bar even when the cursor has left it.
      SetCapture(h);
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    }
    case WM_LBUTTONUP: {
      int i = st->pressed;
      if (i < 0) return 0;
      // Cleared before the capture is released and the parent is called, so a message arriving
      // meanwhile finds no press in progress.
      st->pressed = -1;
      if (GetCapture() == h) ReleaseCapture();
      // Buttons may have been deleted since the press.
      if (i >= n) return 0;
      TBBUTTON& b = st->buttons[i];
      b.fsState &= ~TBSTATE_PRESSED;
      InvalidateRect(h, nullptr, TRUE);
      // Only a release over the same, still enabled button counts as a click. The casts to short
      // keep coordinates negative when the captured mouse is left of or above the bar.
      if (HitTest(st, POINT{(short)LOWORD(lp), (short)HIWORD(lp)}) != i || !(b.fsState & TBSTATE_ENABLED)) return 0;
      if (b.fsStyle & TBSTYLE_CHECK) b.fsState ^= TBSTATE_CHECKED;
      // Sent after the check state has changed, so the parent reads the new one. It comes last
      // because the handler may delete buttons or destroy the bar, after which b and st must not
      // be used.
      SendMessage(GetParent(h), WM_COMMAND, MAKEWPARAM(b.idCommand, BN_CLICKED), (LPARAM)h);
      return 0;
    }
    case WM_PAINT: Paint(h, st); return 0;
  }
  return DefWindowProc(h, msg, wp, lp);
}

bool UserClickToolBarButton(HWND h, UINT command) {
  // The kind is tested first because State would attach a tool bar state to a window that has
  // none.
  ToolBarState* st = KindOf(h) == ControlKind::ToolBar ? State(h) : nullptr;
  if (!st || !IsWindowVisible(h) || !IsWindowEnabled(h)) return false;
  int i = Index(st, command);
  if (i < 0 || (st->buttons[i].fsState & TBSTATE_HIDDEN) || !(st->buttons[i].fsState & TBSTATE_ENABLED)) return false;
  RECT r = ItemRect(st, i);
  POINT at{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  POINT s = at;
  ClientToScreen(h, &s);
  // The cursor takes screen coordinates while the messages below take client ones, hence the two
  // points.
  SetCursorPos(s.x, s.y);
  SendMessage(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  // Handling the press may have destroyed the window.
  if (IsWindow(h)) SendMessage(h, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  return true;
}

// Separators are left out, so positions here can differ from those in the bar. Hidden buttons stay
// in, with their last field false.
std::vector<ToolBarButtonState> ToolBarButtons(HWND h) {
  std::vector<ToolBarButtonState> out;
  ToolBarState* st = KindOf(h) == ControlKind::ToolBar ? State(h) : nullptr;
  if (!st) return out;
  for (const TBBUTTON& b : st->buttons) {
    if (b.fsStyle & TBSTYLE_SEP) continue;
    out.push_back({(UINT)b.idCommand, (b.fsState & TBSTATE_ENABLED) != 0, (b.fsState & TBSTATE_CHECKED) != 0,
                   (b.fsState & TBSTATE_HIDDEN) == 0});
  }
  return out;
}

}  // namespace svy
