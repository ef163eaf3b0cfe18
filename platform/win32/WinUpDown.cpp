// The up-down control: a range and a position. A user's press tells the parent first with
// UDN_DELTAPOS (a non-zero answer cancels it), then moves the position and sends the
// parent WM_VSCROLL (WM_HSCROLL with UDS_HORZ) with SB_THUMBPOSITION and the control,
// ending with SB_ENDSCROLL. Setting the position from code is silent.
#include <algorithm>
#include <cstdio>

#include "win32/CommCtrl.h"
#include "win32/ControlPaint.h"
#include "win32/Controls.h"
#include "win32/WindowObject.h"

namespace svy {
namespace {

struct UpDownState : ControlState {
  int lower = 100, upper = 0;  // Windows' default range runs backwards
  int pos = 0;
  HWND buddy = nullptr;
};

UpDownState* State(HWND h) {
  WindowObject* w = GetWindowObject(h);
  if (!w) return nullptr;
  if (!w->control) w->control = std::make_unique<UpDownState>();
  return dynamic_cast<UpDownState*>(w->control.get());
}

int Clamp(const UpDownState* st, int v) {
  return std::clamp(v, std::min(st->lower, st->upper), std::max(st->lower, st->upper));
}

void ShowInBuddy(HWND h, const UpDownState* st) {
  WindowObject* w = GetWindowObject(h);
  if (!st->buddy || !(w->style & UDS_SETBUDDYINT)) return;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%d", st->pos);
  SetWindowText(st->buddy, buf);
}

// The two arrow buttons, side by side with UDS_HORZ, else one above the other.
void Paint(HWND h) {
  WindowObject* w = GetWindowObject(h);
  PAINTSTRUCT ps;
  HDC dc = BeginPaintOf(h, &ps);
  RECT c;
  GetClientRect(h, &c);
  bool horz = (w->style & UDS_HORZ) != 0;
  RECT first = c, second = c;
  if (horz) first.right = second.left = (c.left + c.right) / 2;
  else first.bottom = second.top = (c.top + c.bottom) / 2;
  COLORREF ink = IsWindowEnabled(h) ? RGB(0, 0, 0) : RGB(160, 160, 160);
  for (const RECT& r : {first, second}) {
    PaintFill(dc, r, RGB(240, 240, 240));
    PaintEdge(dc, r, true);
  }
  PaintArrow(dc, first, horz ? Arrow::Left : Arrow::Up, ink);
  PaintArrow(dc, second, horz ? Arrow::Right : Arrow::Down, ink);
  EndPaintOf(h, &ps);
}

}  // namespace

LRESULT UpDownWndProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  UpDownState* st = State(h);
  WindowObject* w = GetWindowObject(h);
  if (!st || !w) return 0;
  switch (msg) {
    case UDM_SETRANGE32:
      st->lower = (int)(LONG)wp;
      st->upper = (int)(LONG)lp;
      st->pos = Clamp(st, st->pos);
      return 0;
    case UDM_GETRANGE32:
      if (wp) *(int*)wp = st->lower;
      if (lp) *(int*)lp = st->upper;
      return 0;
    case UDM_SETPOS32: {
      int old = st->pos;
      st->pos = Clamp(st, (int)(LONG)lp);
      ShowInBuddy(h, st);
      return old;
    }
    case UDM_GETPOS32:
      if (lp) *(BOOL*)lp = FALSE;
      return st->pos;
    case UDM_SETBUDDY: {
      HWND old = st->buddy;
      st->buddy = (HWND)wp;
      return (LRESULT)old;
    }
    case UDM_GETBUDDY: return (LRESULT)st->buddy;
    case WM_PAINT: Paint(h); return 0;
  }
  return DefWindowProc(h, msg, wp, lp);
}

bool UserSpin(HWND h, bool up, int times) {
  UpDownState* st = KindOf(h) == ControlKind::UpDown ? State(h) : nullptr;
  if (!st || !IsWindowVisible(h) || !IsWindowEnabled(h)) return false;
  WindowObject* w = GetWindowObject(h);
  UINT scroll = (w->style & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL;
  // "up" moves toward the upper end of the range, whichever way it runs
  int step = (st->upper >= st->lower) == up ? 1 : -1;
  for (int k = 0; k < times && IsWindow(h); ++k) {
    NMUPDOWN nm{};
    nm.hdr = NMHDR{h, w->id, UDN_DELTAPOS};
    nm.iPos = st->pos;
    nm.iDelta = step;
    if (SendMessage(w->parent, WM_NOTIFY, w->id, (LPARAM)&nm) != 0 || !IsWindow(h)) continue;
    int next = st->pos + nm.iDelta;
    if (w->style & UDS_WRAP) {
      int lo = std::min(st->lower, st->upper), hi = std::max(st->lower, st->upper);
      if (next > hi) next = lo;
      if (next < lo) next = hi;
    }
    st->pos = Clamp(st, next);
    ShowInBuddy(h, st);
    SendMessage(w->parent, scroll, MAKEWPARAM(SB_THUMBPOSITION, (WORD)st->pos), (LPARAM)h);
  }
  if (IsWindow(h)) SendMessage(w->parent, scroll, MAKEWPARAM(SB_ENDSCROLL, (WORD)st->pos), (LPARAM)h);
  return true;
}

}  // namespace svy
