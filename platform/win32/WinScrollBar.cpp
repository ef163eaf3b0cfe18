// The scroll bar: a range, a page and a position, as a control of its own (SB_CTL) or
// as a window's own bars. A user's press tells the parent with WM_HSCROLL or WM_VSCROLL
// (the code, the position for the thumb, the control) and ends with SB_ENDSCROLL; the
// bar does not move itself: the parent sets the new position. Setting it from code is
// silent.
#include <algorithm>
#include <map>
#include <mutex>

#include "win32/ControlPaint.h"
#include "win32/Controls.h"
#include "win32/WindowObject.h"

namespace svy {
namespace {

constexpr int kArrow = 16;  // the arrow buttons at both ends
constexpr int kMinThumb = 8;

// One bar's values. The setters keep max at or above min and pos between min and MaxPos, on which
// the thumb's arithmetic relies.
struct Bar {
  int min = 0, max = 100;
  UINT page = 0;
  int pos = 0;
  // Where the last drag of the thumb stood; pos stays as it is until the parent sets it.
  int trackPos = 0;
  bool disabled = false;
};

struct ScrollBarState : ControlState {
  Bar bar;
};

// A window's own bars (SB_HORZ, SB_VERT), kept beside it until it goes.
struct OwnBars {
  std::mutex mutex;
  std::map<std::pair<HWND, int>, Bar> bars;
};
OwnBars& O() {
  static OwnBars* o = new OwnBars;
  return *o;
}
// Runs when a window goes, so that its bars do not stay in the map.
void ForgetBars(HWND h) {
  std::lock_guard<std::mutex> lk(O().mutex);
  O().bars.erase({h, SB_HORZ});
  O().bars.erase({h, SB_VERT});
}

// Makes the state on first use, and gives null if the window's control holds another kind. Calls
// from outside the window procedure check KindOf first, so that no other window is given a scroll
// bar's state.
ScrollBarState* State(HWND h) {
  WindowObject* w = GetWindowObject(h);
  if (!w) return nullptr;
  if (!w->control) w->control = std::make_unique<ScrollBarState>();
  return dynamic_cast<ScrollBarState*>(w->control.get());
}

// The last position still shows a full page: 0 to 100 with a page of 10 ends at 91. Without a page
// it is max.
int MaxPos(const Bar& b) { return b.page ? std::max(b.min, b.max - (int)b.page + 1) : b.max; }
void Clamp(Bar& b) { b.pos = std::clamp(b.pos, b.min, std::max(b.min, MaxPos(b))); }

// The order matters: the page is limited by the new range and the position by both. A page of 500
// on 0 to 100 becomes 101. Even a new range alone may move the position.
void Apply(Bar& b, const SCROLLINFO& si) {
  if (si.fMask & SIF_RANGE) {
    b.min = si.nMin;
    b.max = std::max(si.nMin, si.nMax);
  }
  if (si.fMask & SIF_PAGE) b.page = std::min<UINT>(si.nPage, (UINT)(b.max - b.min + 1));
  if (si.fMask & SIF_POS) b.pos = si.nPos;
  Clamp(b);
}

// Writes just the fields that the mask asks for and leaves the others as the caller had them.
void Fill(const Bar& b, SCROLLINFO* si) {
  if (si->fMask & SIF_RANGE) {
    si->nMin = b.min;
    si->nMax = b.max;
  }
  if (si->fMask & SIF_PAGE) si->nPage = b.page;
  if (si->fMask & SIF_POS) si->nPos = b.pos;
  if (si->fMask & SIF_TRACKPOS) si->nTrackPos = b.trackPos;
}

// The window must exist, as its object is used without a test.
bool Vertical(HWND h) { return (GetWindowObject(h)->style & SBS_VERT) != 0; }

// The thumb along the bar, between the two arrows.
RECT ThumbRect(HWND h, const Bar& b) {
  RECT c;
  GetClientRect(h, &c);
  bool vert = Vertical(h);
  int length = (vert ? c.bottom : c.right) - 2 * kArrow;
  int span = b.max - b.min + 1;
  // The thumb's share of the track is the page's share of the range. A bar 232 long has a track of
  // 200; with 0 to 100 and a page of 10 the thumb is 200 * 10 / 101 = 19.
  int thumb = b.page ? std::max(kMinThumb, (int)((long long)length * b.page / span)) : kArrow;
  thumb = std::min(thumb, std::max(0, length));
  int travel = MaxPos(b) - b.min;
  // At the last position the thumb meets the far arrow: with those numbers, position 91 gives 16 +
  // 181 = 197, and the thumb ends at 216.
  int at = kArrow + (travel > 0 ? (int)((long long)(length - thumb) * (b.pos - b.min) / travel) : 0);
  return vert ? RECT{0, at, c.right, at + thumb} : RECT{at, 0, at + thumb, c.bottom};
}

void Paint(HWND h, const Bar& b) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaintOf(h, &ps);
  RECT c;
  GetClientRect(h, &c);
  bool vert = Vertical(h);
  PaintFill(dc, c, RGB(224, 224, 224));
  RECT first = vert ? RECT{0, 0, c.right, kArrow} : RECT{0, 0, kArrow, c.bottom};
  RECT last = vert ? RECT{0, c.bottom - kArrow, c.right, c.bottom} : RECT{c.right - kArrow, 0, c.right, c.bottom};
  COLORREF ink = b.disabled ? RGB(160, 160, 160) : RGB(0, 0, 0);
  for (const RECT& r : {first, last}) {
    PaintFill(dc, r, RGB(240, 240, 240));
    PaintEdge(dc, r, true);
  }
  PaintArrow(dc, first, vert ? Arrow::Up : Arrow::Left, ink);
  PaintArrow(dc, last, vert ? Arrow::Down : Arrow::Right, ink);
  // A disabled bar, or one whose range has a single position, shows no thumb.
  if (!b.disabled && b.max > b.min) {
    RECT t = ThumbRect(h, b);
    PaintFill(dc, t, RGB(240, 240, 240));
    PaintEdge(dc, t, true);
  }
  EndPaintOf(h, &ps);
}

// Both pairs of arrow keys work on either kind of bar. -1 marks a key that the bar does not use.
UINT KeyCode(WPARAM vk) {
  switch (vk) {
    case VK_UP:
    case VK_LEFT: return SB_LINEUP;
    case VK_DOWN:
    case VK_RIGHT: return SB_LINEDOWN;
    case VK_PRIOR: return SB_PAGEUP;
    case VK_NEXT: return SB_PAGEDOWN;
    case VK_HOME: return SB_TOP;
    case VK_END: return SB_BOTTOM;
  }
  return (UINT)-1;
}

// The parent's handler may destroy the bar, so callers must not use its state afterwards without
// looking again.
void Tell(HWND h, UINT code, int pos) {
  WindowObject* w = GetWindowObject(h);
  if (!w || !w->parent) return;
  UINT msg = (w->style & SBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
  // The message has room for 16 bits of the position: 70000 arrives as 4464. The full value of a
  // drag can be read with SIF_TRACKPOS.
  SendMessage(w->parent, msg, MAKEWPARAM(code, (WORD)pos), (LPARAM)h);
}

// Registers ForgetBars while the program's static objects are set up; the value itself is just a
// carrier for the call.
const bool g_listening = (AddWindowGoneListener(&ForgetBars), true);

}  // namespace

LRESULT ScrollBarWndProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  ScrollBarState* st = State(h);
  if (!st) return 0;
  Bar& b = st->bar;
  switch (msg) {
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    // Returns the position before the change; the new one is clamped into the range.
    case SBM_SETPOS: {
      int old = b.pos;
      b.pos = (int)wp;
      Clamp(b);
      if (lp) InvalidateRect(h, nullptr, TRUE);
      return old;
    }
    case SBM_GETPOS: return b.pos;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
      int old = b.pos;
      b.min = (int)wp;
      b.max = std::max((int)wp, (int)lp);
      Clamp(b);
      InvalidateRect(h, nullptr, TRUE);
      return old;
    }
    case SBM_GETRANGE:
      if (wp) *(int*)wp = b.min;
      if (lp) *(int*)lp = b.max;
      return 0;
    case SBM_ENABLE_ARROWS:
      // Other values, those for a single arrow included, leave the bar enabled.
      b.disabled = wp == ESB_DISABLE_BOTH;
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    case SBM_SETSCROLLINFO:
      if (!lp) return b.pos;
      Apply(b, *(const SCROLLINFO*)lp);
      if (wp) InvalidateRect(h, nullptr, TRUE);
      // This is the position after clamping, which may differ from the one asked for.
      return b.pos;
    case SBM_GETSCROLLINFO:
      if (!lp) return FALSE;
      Fill(b, (SCROLLINFO*)lp);
      return TRUE;
    case WM_KEYDOWN: {
      UINT code = KeyCode(wp);
      if (code != (UINT)-1) Tell(h, code, b.pos);
      return 0;
    }
    case WM_KEYUP:
      if (KeyCode(wp) != (UINT)-1) Tell(h, SB_ENDSCROLL, b.pos);
      return 0;
    case WM_PAINT: Paint(h, b); return 0;
  }
  return DefWindowProc(h, msg, wp, lp);
}

// Plays a user's action on a bar control; false if the user could not do it because the bar is
// hidden or disabled. pos counts for the two thumb codes alone.
bool UserScroll(HWND h, UINT code, int pos) {
  ScrollBarState* st = KindOf(h) == ControlKind::ScrollBar ? State(h) : nullptr;
  if (!st || !IsWindowVisible(h) || !IsWindowEnabled(h) || st->bar.disabled || code > SB_ENDSCROLL) return false;
  Bar& b = st->bar;
  if (code == SB_THUMBTRACK || code == SB_THUMBPOSITION) {
    // a drag of the thumb: its track positions, then where it was let go
    pos = std::clamp(pos, b.min, std::max(b.min, MaxPos(b)));
    // Set before the parent is told, so that its handler can already ask for the track position.
    b.trackPos = pos;
    Tell(h, SB_THUMBTRACK, pos);
    if (IsWindow(h)) Tell(h, SB_THUMBPOSITION, pos);
  } else if (code != SB_ENDSCROLL) {
    Tell(h, code, b.pos);
  }
  // The parent may have destroyed the bar meanwhile, so b can be dead here and the state is
  // fetched again.
  if (IsWindow(h) && (st = State(h))) Tell(h, SB_ENDSCROLL, st->bar.pos);
  return true;
}

}  // namespace svy

namespace {
// The bar of a window and code: the control's own, or the window's kept beside it.
template <class F>
auto WithBar(HWND h, int nBar, F f) {
  if (nBar == SB_CTL) {
    svy::ScrollBarState* st = svy::KindOf(h) == svy::ControlKind::ScrollBar ? svy::State(h) : nullptr;
    static svy::Bar none;
    // Reset on each call, so a window that is no scroll bar reads as the defaults: position 0,
    // range 0 to 100.
    none = svy::Bar{};
    return f(st ? st->bar : none, st != nullptr);
  }
  // f runs under this lock, so it must neither send messages nor call back into WithBar.
  std::lock_guard<std::mutex> lk(svy::O().mutex);
  bool ok = IsWindow(h) && (nBar == SB_HORZ || nBar == SB_VERT);
  // The first use of a window's bar creates it with the defaults. When ok is false, f gets an
  // entry that belongs to no window and must not write to it.
  return f(svy::O().bars[{ok ? h : nullptr, nBar}], ok);
}
void Redraw(HWND h, int nBar, BOOL redraw) {
  // Repaints the control alone; a change to a window's own bars invalidates nothing here.
  if (redraw && nBar == SB_CTL) InvalidateRect(h, nullptr, TRUE);
}
}  // namespace

// Returns the position that results: asking for 95 on 0 to 100 with a page of 10 gives 91.
int SetScrollInfo(HWND h, int nBar, LPCSCROLLINFO si, BOOL redraw) {
  if (!si) return 0;
  int pos = WithBar(h, nBar, [&](svy::Bar& b, bool ok) {
    if (ok) svy::Apply(b, *si);
    return b.pos;
  });
  Redraw(h, nBar, redraw);
  return pos;
}

BOOL GetScrollInfo(HWND h, int nBar, LPSCROLLINFO si) {
  if (!si) return FALSE;
  return WithBar(h, nBar, [&](svy::Bar& b, bool ok) {
    if (ok) svy::Fill(b, si);
    return (BOOL)ok;
  });
}

// Returns the position before the change, unlike SetScrollInfo.
int SetScrollPos(HWND h, int nBar, int nPos, BOOL redraw) {
  int old = WithBar(h, nBar, [&](svy::Bar& b, bool ok) {
    int was = b.pos;
    if (ok) {
      b.pos = nPos;
      svy::Clamp(b);
    }
    return was;
  });
  Redraw(h, nBar, redraw);
  return old;
}

int GetScrollPos(HWND h, int nBar) {
  return WithBar(h, nBar, [&](svy::Bar& b, bool) { return b.pos; });
}

// An nMax below nMin gives a range of the single value nMin, and the position is pulled into the
// new range.
BOOL SetScrollRange(HWND h, int nBar, int nMin, int nMax, BOOL redraw) {
  BOOL ok = WithBar(h, nBar, [&](svy::Bar& b, bool ok) {
    if (ok) {
      b.min = nMin;
      b.max = std::max(nMin, nMax);
      svy::Clamp(b);
    }
    return (BOOL)ok;
  });
  Redraw(h, nBar, redraw);
  return ok;
}

// Fills the outputs even when it returns FALSE, then with the default range.
BOOL GetScrollRange(HWND h, int nBar, LPINT lpMin, LPINT lpMax) {
  return WithBar(h, nBar, [&](svy::Bar& b, bool ok) {
    if (lpMin) *lpMin = b.min;
    if (lpMax) *lpMax = b.max;
    return (BOOL)ok;
  });
}

BOOL EnableScrollBar(HWND h, UINT wSBflags, UINT wArrows) {
  return WithBar(h, (int)wSBflags, [&](svy::Bar& b, bool ok) {
    if (ok) b.disabled = wArrows == ESB_DISABLE_BOTH;
    return (BOOL)ok;
  });
}
