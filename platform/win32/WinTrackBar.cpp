// The trackbar: a range, a position, a line and a page size, tick marks (every position
// of a frequency, or set one by one) and a selected span. The user's moves tell the
// parent with WM_HSCROLL (WM_VSCROLL with TBS_VERT): the TB_* code, the position for the
// thumb's codes and the control, ending with TB_ENDTRACK; the trackbar moves itself.
// Setting it from code is silent.
#include <algorithm>
#include <set>

#include "win32/CommCtrl.h"
#include "win32/ControlPaint.h"
#include "win32/Controls.h"
#include "win32/WindowObject.h"

namespace svy {
namespace {

constexpr int kMargin = 8;  // between the control's ends and the channel's
constexpr int kThumb = 10;  // the thumb's width along the channel

// Every write to pos goes through Clamp, so it stays within min..max after each change of range or
// position. KeyMove, PixelOf and Ticks rely on this state alone and keep nothing of their own.
struct TrackBarState : ControlState {
  int min = 0, max = 100, pos = 0;
  int line = 1, page = 20;
  int freq = 1;
  std::set<int> tics;  // set one by one (TBM_SETTIC)
  int selStart = 0, selEnd = 0;
};

// The state is made on the first call for a window. The result is null when the window is gone or
// already holds another control's state, which the dynamic_cast detects.
TrackBarState* State(HWND h) {
  WindowObject* w = GetWindowObject(h);
  if (!w) return nullptr;
  if (!w->control) w->control = std::make_unique<TrackBarState>();
  return dynamic_cast<TrackBarState*>(w->control.get());
}

bool Vertical(HWND h) { return (GetWindowObject(h)->style & TBS_VERT) != 0; }
// std::clamp needs its low bound not above its high one, so a reversed range collapses onto min:
// with min 50 and max 10 every value becomes 50.
int Clamp(const TrackBarState* st, int v) { return std::clamp(v, st->min, std::max(st->min, st->max)); }

// The channel is a strip 4 pixels thick, centred across the control. A horizontal client area of
// 200 by 30 gives left 8, top 13, right 192, bottom 17.
RECT Channel(HWND h) {
  RECT c;
  GetClientRect(h, &c);
  if (Vertical(h)) {
    int x = (c.right - c.left) / 2;
    return RECT{x - 2, c.top + kMargin, x + 2, c.bottom - kMargin};
  }
  int y = (c.bottom - c.top) / 2;
  return RECT{c.left + kMargin, y - 2, c.right - kMargin, y + 2};
}

// The pixel of a position along the channel.
int PixelOf(HWND h, const TrackBarState* st, int pos) {
  RECT ch = Channel(h);
  bool vert = Vertical(h);
  int from = vert ? ch.top : ch.left, to = vert ? ch.bottom : ch.right;
  // An empty or reversed range has no scale to divide by, so every position then falls on the
  // channel's start.
  int span = st->max - st->min;
  // The product is taken in 64 bits, since a wide range times the channel's length can exceed an
  // int. With a channel from 8 to 192 and a range of 0..100, position 25 lands on 8 + 184 * 25 /
  // 100 = 54.
  return span > 0 ? from + (int)((long long)(to - from) * (pos - st->min) / span) : from;
}

RECT ThumbRect(HWND h, const TrackBarState* st) {
  RECT c;
  GetClientRect(h, &c);
  int at = PixelOf(h, st, st->pos);
  if (Vertical(h)) return RECT{c.left + 2, at - kThumb / 2, c.right - 2, at + kThumb / 2};
  // A horizontal thumb stops 8 pixels above the bottom, which leaves room for the ticks that Paint
  // draws in the last 5.
  return RECT{at - kThumb / 2, c.top + 2, at + kThumb / 2, c.bottom - 8};
}

// Every tick's position, the ends included.
std::vector<int> Ticks(const WindowObject* w, const TrackBarState* st) {
  // A set merges a tick that is both set singly and due by frequency, and keeps the ascending
  // order that TBM_GETTIC's index depends on.
  std::set<int> all = st->tics;
  if (w->style & TBS_NOTICKS) return {};
  all.insert(st->min);
  all.insert(st->max);
  // Range 0..10 with frequency 4 gives 0, 4, 8 and the end, 10. The loop also stops once the set
  // holds 4096 entries, so a huge range with a small frequency stays bounded.
  if ((w->style & TBS_AUTOTICKS) && st->freq > 0)
    for (int p = st->min; p <= st->max && all.size() < 4096; p += st->freq) all.insert(p);
  return std::vector<int>(all.begin(), all.end());
}

void Paint(HWND h, TrackBarState* st) {
  WindowObject* w = GetWindowObject(h);
  PAINTSTRUCT ps;
  HDC dc = BeginPaintOf(h, &ps);
  RECT c;
  GetClientRect(h, &c);
  PaintFill(dc, c, RGB(240, 240, 240));
  RECT ch = Channel(h);
  PaintFill(dc, ch, RGB(255, 255, 255));
  PaintEdge(dc, ch, false);
  bool vert = Vertical(h);
  for (int p : Ticks(w, st)) {
    int at = PixelOf(h, st, p);
    RECT t = vert ? RECT{c.right - 5, at, c.right - 2, at + 1} : RECT{at, c.bottom - 5, at + 1, c.bottom - 2};
    PaintFill(dc, t, RGB(0, 0, 0));
  }
  // The thumb is drawn last so that it covers the channel beneath it.
  if (!(w->style & TBS_NOTHUMB)) {
    RECT t = ThumbRect(h, st);
    PaintFill(dc, t, IsWindowEnabled(h) ? RGB(240, 240, 240) : RGB(200, 200, 200));
    PaintEdge(dc, t, true);
  }
  EndPaintOf(h, &ps);
}

void Tell(HWND h, UINT code, int pos) {
  WindowObject* w = GetWindowObject(h);
  if (!w || !w->parent) return;
  bool thumb = code == TB_THUMBTRACK || code == TB_THUMBPOSITION;
  // The high word carries a position only for the thumb's codes and has just 16 bits. For the
  // other codes it is 0, and the parent reads the position with TBM_GETPOS.
  SendMessage(w->parent, Vertical(h) ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, thumb ? (WORD)pos : 0), (LPARAM)h);
}

// A key's move: the new position and its code, or false for other keys.
bool KeyMove(const TrackBarState* st, WPARAM vk, int* pos, UINT* code) {
  // The position given back is not clamped, so the caller must do it: at 98 with a line of 5 and a
  // max of 100, VK_RIGHT gives 103.
  switch (vk) {
    case VK_LEFT:
    case VK_UP: *pos = st->pos - st->line, *code = TB_LINEUP; return true;
    case VK_RIGHT:
    case VK_DOWN: *pos = st->pos + st->line, *code = TB_LINEDOWN; return true;
    case VK_PRIOR: *pos = st->pos - st->page, *code = TB_PAGEUP; return true;
    case VK_NEXT: *pos = st->pos + st->page, *code = TB_PAGEDOWN; return true;
    case VK_HOME: *pos = st->min, *code = TB_TOP; return true;
    case VK_END: *pos = st->max, *code = TB_BOTTOM; return true;
  }
  return false;
}

}  // namespace

// Messages from code only change the state and, where they carry a redraw flag in wParam, repaint
// on request. Only the key messages here and UserSlide call Tell.
LRESULT TrackBarWndProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  TrackBarState* st = State(h);
  if (!st) return 0;
  auto changed = [&] { InvalidateRect(h, nullptr, TRUE); };
  switch (msg) {
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case TBM_GETPOS: return st->pos;
    case TBM_GETRANGEMIN: return st->min;
    case TBM_GETRANGEMAX: return st->max;
    case TBM_SETPOS:
      st->pos = Clamp(st, (int)lp);
      if (wp) changed();
      return 0;
    case TBM_SETRANGE:
      // The casts to short keep the sign of each packed half: a low word of 0xFFF6 becomes -10,
      // not 65526.
      st->min = (short)LOWORD(lp);
      st->max = (short)HIWORD(lp);
      st->pos = Clamp(st, st->pos);
      if (wp) changed();
      return 0;
    case TBM_SETRANGEMIN:
    case TBM_SETRANGEMAX:
      (msg == TBM_SETRANGEMIN ? st->min : st->max) = (int)lp;
      st->pos = Clamp(st, st->pos);
      if (wp) changed();
      return 0;
    case TBM_SETTIC:
      // The ends are refused because Ticks adds them by itself.
      if ((int)lp <= st->min || (int)lp >= st->max) return FALSE;
      st->tics.insert((int)lp);
      changed();
      return TRUE;
    case TBM_CLEARTICS:
      st->tics.clear();
      if (wp) changed();
      return 0;
    case TBM_SETTICFREQ:
      // A frequency of at least 1 keeps the loop in Ticks moving forward.
      st->freq = std::max(1, (int)wp);
      changed();
      return 0;
    case TBM_GETNUMTICS: return (LRESULT)Ticks(GetWindowObject(h), st).size();
    case TBM_GETTIC: {
      // the ticks between the ends, in order
      std::vector<int> all = Ticks(GetWindowObject(h), st);
      std::vector<int> inner;
      for (int p : all)
        if (p != st->min && p != st->max) inner.push_back(p);
      // The index counts from 0 and leaves out the ends: for ticks 0, 4, 8, 10, index 1 gives 8
      // and index 2 gives -1.
      return (int)wp >= 0 && (int)wp < (int)inner.size() ? inner[wp] : -1;
    }
    case TBM_GETTICPOS: {
      int p = (int)TrackBarWndProc(h, TBM_GETTIC, wp, 0);
      return p < 0 ? -1 : PixelOf(h, st, p);
    }
    case TBM_SETPAGESIZE: {
      int old = st->page;
      st->page = (int)lp;
      return old;
    }
    case TBM_GETPAGESIZE: return st->page;
    case TBM_SETLINESIZE: {
      int old = st->line;
      st->line = (int)lp;
      return old;
    }
    case TBM_GETLINESIZE: return st->line;
    case TBM_SETSEL:
      st->selStart = (short)LOWORD(lp);
      st->selEnd = (short)HIWORD(lp);
      if (wp) changed();
      return 0;
    case TBM_SETSELSTART: st->selStart = (int)lp; return 0;
    case TBM_SETSELEND: st->selEnd = (int)lp; return 0;
    case TBM_GETSELSTART: return st->selStart;
    case TBM_GETSELEND: return st->selEnd;
    case TBM_CLEARSEL:
      st->selStart = st->selEnd = 0;
      if (wp) changed();
      return 0;
    case TBM_GETTHUMBRECT:
      if (lp) *(RECT*)lp = ThumbRect(h, st);
      return 0;
    case TBM_GETCHANNELRECT:
      if (lp) *(RECT*)lp = Channel(h);
      return 0;
    case WM_KEYDOWN: {
      int pos;
      UINT code;
      if (!KeyMove(st, wp, &pos, &code)) break;
      // The new position is stored before the parent is told, so a handler that asks TBM_GETPOS
      // already sees it.
      st->pos = Clamp(st, pos);
      changed();
      Tell(h, code, st->pos);
      return 0;
    }
    case WM_KEYUP: {
      int pos;
      UINT code;
      if (KeyMove(st, wp, &pos, &code)) Tell(h, TB_ENDTRACK, st->pos);
      return 0;
    }
    case WM_PAINT: Paint(h, st); return 0;
  }
  return DefWindowProc(h, msg, wp, lp);
}

bool UserSlide(HWND h, int pos) {
  // The kind is checked before State is called, because State would give a trackbar's state to a
  // window that has none yet.
  TrackBarState* st = KindOf(h) == ControlKind::TrackBar ? State(h) : nullptr;
  if (!st || !IsWindowVisible(h) || !IsWindowEnabled(h)) return false;
  // the thumb is dragged: the cursor goes to it, each step tracks, the release ends it
  RECT t = ThumbRect(h, st);
  POINT s{(t.left + t.right) / 2, (t.top + t.bottom) / 2};
  ClientToScreen(h, &s);
  SetCursorPos(s.x, s.y);
  SetFocus(h);
  pos = Clamp(st, pos);
  int step = pos >= st->pos ? 1 : -1;
  // The position moves one unit at a time, so going from 3 to 6 sends TB_THUMBTRACK with 4, 5 and
  // 6. The state is fetched again on each pass because the parent's handler may destroy the
  // window.
  while (IsWindow(h) && (st = State(h)) && st->pos != pos) {
    st->pos = Clamp(st, st->pos + step);
    InvalidateRect(h, nullptr, TRUE);
    Tell(h, TB_THUMBTRACK, st->pos);
  }
  if (!IsWindow(h) || !(st = State(h))) return true;
  // A slide to the present position skips the loop but still sends this code and TB_ENDTRACK.
  Tell(h, TB_THUMBPOSITION, st->pos);
  if (IsWindow(h) && (st = State(h))) Tell(h, TB_ENDTRACK, st->pos);
  return true;
}

}  // namespace svy
