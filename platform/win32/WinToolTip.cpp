// The tool tip control: tools over rectangles of a window or over whole windows, each
// with a text, a string resource or a callback. The mouse messages relayed to it
// (TTM_RELAYEVENT) tell it which tool the cursor rests on; once the cursor has rested
// there for the initial delay on the host's clock, the tip asks for a callback tool's
// text (TTN_GETDISPINFO to the tool's window, never earlier), shows it beside the
// cursor and hides it again after the auto-pop delay, on a click or when the cursor
// leaves the tool.
#include <algorithm>
#include <cstring>

#include "win32/CommCtrl.h"
#include "win32/ControlPaint.h"
#include "win32/Controls.h"
#include "win32/WindowObject.h"

namespace svy {
namespace {

constexpr UINT_PTR kShowTimer = 1;
constexpr UINT_PTR kPopTimer = 2;
constexpr UINT_PTR kLeaveTimer = 3;  // looks whether the cursor has left the tool
constexpr UINT kLeaveCheck = 100;
constexpr int kTipCharWidth = 6;
constexpr int kTipHeight = 18;
// A balloon (TTS_BALLOON) hangs from a stem whose point is the cursor's: the stem's point
// lies kStemX from the balloon's left, kStem above its body.
constexpr int kStem = 10;
constexpr int kStemX = 14;

struct Tool {
  UINT flags = 0;
  HWND hwnd = nullptr;
  UINT_PTR id = 0;
  RECT rect{};
  HINSTANCE hinst = nullptr;
  bool callback = false;
  std::string text;         // the text, or empty for a callback tool or a resource
  UINT_PTR resourceId = 0;  // a string resource of hinst, when not 0
  LPARAM param = 0;
};

struct ToolTipState : ControlState {
  std::vector<Tool> tools;
  int hover = -1;          // the tool under the cursor
  int shown = -1;          // the tool whose tip is shown
  bool dismissed = false;  // a click hid the tip of the hovered tool until the cursor leaves it
  bool active = true;
  DWORD initial = 500, reshow = 100, autopop = 5000;
  int maxWidth = -1;
  COLORREF back = RGB(255, 255, 225), fore = RGB(0, 0, 0);
};

ToolTipState* State(HWND h) {
  WindowObject* w = GetWindowObject(h);
  if (!w) return nullptr;
  if (!w->control) w->control = std::make_unique<ToolTipState>();
  return dynamic_cast<ToolTipState*>(w->control.get());
}

int FindTool(const ToolTipState* st, const TOOLINFO* ti) {
  if (!ti) return -1;
  for (int i = 0; i < (int)st->tools.size(); ++i)
    if (st->tools[i].hwnd == ti->hwnd && st->tools[i].id == ti->uId) return i;
  return -1;
}

void SetText(Tool& t, LPSTR text, HINSTANCE hinst) {
  t.callback = text == LPSTR_TEXTCALLBACK;
  t.resourceId = 0;
  t.text.clear();
  if (t.callback || !text) return;
  if (IS_INTRESOURCE(text)) {
    t.resourceId = (UINT_PTR)text;
    t.hinst = hinst;
  } else {
    t.text = text;
  }
}

std::string LoadText(HINSTANCE hinst, UINT_PTR id) {
  char buf[1024];
  int n = LoadString(hinst, (UINT)id, buf, sizeof buf);
  return n > 0 ? std::string(buf, n) : std::string();
}

void FillInfo(const Tool& t, TOOLINFO* ti, char* textBuffer) {
  ti->uFlags = t.flags;
  ti->hwnd = t.hwnd;
  ti->uId = t.id;
  ti->rect = t.rect;
  ti->hinst = t.hinst;
  if (ti->cbSize >= TTTOOLINFOA_V2_SIZE) ti->lParam = t.param;
  if (t.callback) ti->lpszText = LPSTR_TEXTCALLBACK;
  else if (t.resourceId) ti->lpszText = MAKEINTRESOURCE(t.resourceId);
  else if (textBuffer) {
    // the caller's buffer, which Windows takes to hold 80 characters
    size_t k = std::min<size_t>(t.text.size(), 79);
    std::memcpy(textBuffer, t.text.data(), k);
    textBuffer[k] = '\0';
  }
}

// Whether a relayed mouse message lies on a tool: a window tool takes every message of
// its window, a rectangle tool those of its window inside the rectangle.
bool Hits(const Tool& t, HWND h, POINT pt) {
  if (t.flags & TTF_IDISHWND) return (HWND)t.id == h && IsWindowVisible(h);
  return t.hwnd == h && pt.x >= t.rect.left && pt.x < t.rect.right && pt.y >= t.rect.top && pt.y < t.rect.bottom;
}

// Whether the cursor still lies on the tool (the tip looks for itself, as the messages
// of the window the cursor moved to are not relayed to it).
bool CursorOn(const Tool& t) {
  POINT at;
  GetCursorPos(&at);
  RECT r;
  if (t.flags & TTF_IDISHWND) {
    if (!GetWindowRect((HWND)t.id, &r)) return false;
  } else {
    if (!IsWindow(t.hwnd)) return false;
    r = t.rect;
    MapWindowPoints(t.hwnd, nullptr, (POINT*)&r, 2);
  }
  return at.x >= r.left && at.x < r.right && at.y >= r.top && at.y < r.bottom;
}

LRESULT NotifyTool(HWND tip, const Tool& t, UINT code, NMHDR* nm) {
  nm->hwndFrom = tip;
  nm->idFrom = t.id;
  nm->code = code;
  return IsWindow(t.hwnd) ? SendMessage(t.hwnd, WM_NOTIFY, t.id, (LPARAM)nm) : 0;
}

void Hide(HWND h, ToolTipState* st) {
  KillTimer(h, kPopTimer);
  if (st->shown < 0) return;
  int i = st->shown;
  st->shown = -1;
  ShowWindow(h, SW_HIDE);
  if (i < (int)st->tools.size()) {
    NMHDR nm{};
    NotifyTool(h, st->tools[i], TTN_POP, &nm);
  }
}

// The text a tool shows now: its own, its string resource, or the owner's answer.
std::string TextOf(HWND h, ToolTipState* st, int i) {
  Tool t = st->tools[i];
  if (!t.callback) return t.resourceId ? LoadText(t.hinst, t.resourceId) : t.text;
  NMTTDISPINFO di{};
  di.lpszText = di.szText;
  di.hinst = nullptr;
  di.uFlags = t.flags;
  di.lParam = t.param;
  NotifyTool(h, t, TTN_GETDISPINFOA, &di.hdr);
  std::string text;
  if (di.lpszText && IS_INTRESOURCE(di.lpszText)) {
    if ((UINT_PTR)di.lpszText) text = LoadText(di.hinst, (UINT_PTR)di.lpszText);
  } else if (di.lpszText == di.szText) {
    text.assign(di.szText, strnlen(di.szText, sizeof di.szText));
  } else if (di.lpszText && di.lpszText != LPSTR_TEXTCALLBACK) {
    text = di.lpszText;
  }
  // the owner may keep its answer, so that it is asked only once
  ToolTipState* now = State(h);
  if (now && (di.uFlags & TTF_DI_SETITEM) && i < (int)now->tools.size() && now->tools[i].id == t.id) {
    now->tools[i].callback = false;
    now->tools[i].text = text;
  }
  return text;
}

// A tip shows while its tool's window belongs to the active window, or always.
bool MayShow(HWND h, const Tool& t) {
  WindowObject* w = GetWindowObject(h);
  if (w->style & TTS_ALWAYSTIP) return true;
  HWND active = GetActiveWindow();
  HWND tool = (t.flags & TTF_IDISHWND) ? (HWND)t.id : t.hwnd;
  return active && GetAncestor(tool, GA_ROOT) == GetAncestor(active, GA_ROOT);
}

void Show(HWND h, ToolTipState* st) {
  int i = st->hover;
  if (i < 0 || i >= (int)st->tools.size() || !st->active || st->dismissed) return;
  if (!MayShow(h, st->tools[i])) return;
  std::string text = TextOf(h, st, i);
  st = State(h);
  if (!st || st->hover != i || text.empty()) return;
  WindowObject* w = GetWindowObject(h);
  if (!(w->style & TTS_NOPREFIX)) text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
  SetWindowText(h, text.c_str());
  int width = (int)text.size() * kTipCharWidth + 8;
  if (st->maxWidth > 0) width = std::min(width, st->maxWidth);
  POINT at;
  GetCursorPos(&at);
  st->shown = i;
  NMHDR nm{};
  // a non-zero answer says the owner placed the tip itself
  const bool balloon = (w->style & TTS_BALLOON) != 0;
  if (!NotifyTool(h, st->tools[i], TTN_SHOW, &nm) && IsWindow(h)) {
    if (balloon)
      SetWindowPos(h, HWND_TOPMOST, at.x - kStemX, at.y, std::max(width + 8, 2 * kStemX), kTipHeight + 4 + kStem,
                   SWP_NOACTIVATE);
    else SetWindowPos(h, HWND_TOPMOST, at.x, at.y + 20, width, kTipHeight, SWP_NOACTIVATE);
  }
  if (!IsWindow(h)) return;
  ShowWindow(h, SW_SHOWNOACTIVATE);
  SetTimer(h, kPopTimer, st->autopop, nullptr);
}

void Relay(HWND h, ToolTipState* st, const MSG* m) {
  POINT pt{(short)LOWORD(m->lParam), (short)HIWORD(m->lParam)};
  int hit = -1;
  for (int i = 0; i < (int)st->tools.size() && hit < 0; ++i)
    if (Hits(st->tools[i], m->hwnd, pt)) hit = i;
  switch (m->message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
      KillTimer(h, kShowTimer);
      Hide(h, st);
      st->hover = hit;
      st->dismissed = hit >= 0;
      return;
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
      if (hit == st->hover) return;
      {
        bool wasShown = st->shown >= 0;
        KillTimer(h, kShowTimer);
        Hide(h, st);
        st->hover = hit;
        st->dismissed = false;
        if (hit >= 0) {
          SetTimer(h, kShowTimer, wasShown ? st->reshow : st->initial, nullptr);
          SetTimer(h, kLeaveTimer, kLeaveCheck, nullptr);
        }
      }
      return;
    default: return;
  }
}

void SetDelay(ToolTipState* st, WPARAM which, int ms) {
  switch (which) {
    case TTDT_AUTOMATIC:
      st->initial = ms < 0 ? 500 : ms;
      st->reshow = st->initial / 5;
      st->autopop = st->initial * 10;
      break;
    case TTDT_RESHOW: st->reshow = ms < 0 ? st->initial / 5 : ms; break;
    case TTDT_AUTOPOP: st->autopop = ms < 0 ? st->initial * 10 : ms; break;
    case TTDT_INITIAL: st->initial = ms < 0 ? 500 : ms; break;
  }
}

void Paint(HWND h, ToolTipState* st) {
  WindowObject* w = GetWindowObject(h);
  PAINTSTRUCT ps;
  HDC dc = BeginPaintOf(h, &ps);
  RECT c;
  GetClientRect(h, &c);
  if (w->style & TTS_BALLOON) {
    // the body under its stem, the stem outlined as the body is
    RECT body{c.left, c.top + kStem, c.right, c.bottom};
    PaintCell(dc, body, "", st->fore, st->back, RGB(0, 0, 0));
    PaintText(dc, RECT{body.left + 4, body.top, body.right - 4, body.bottom}, w->text.c_str(), st->fore);
    PaintArrow(dc, RECT{kStemX - 6, c.top, kStemX + 6, c.top + kStem + 1}, Arrow::Up, RGB(0, 0, 0));
    PaintArrow(dc, RECT{kStemX - 4, c.top + 2, kStemX + 4, c.top + kStem + 2}, Arrow::Up, st->back);
  } else {
    PaintCell(dc, RECT{c.left + 1, c.top + 1, c.right, c.bottom}, w->text.c_str(), st->fore, st->back, RGB(0, 0, 0));
  }
  EndPaintOf(h, &ps);
}

}  // namespace

LRESULT ToolTipWndProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  ToolTipState* st = State(h);
  if (!st) return 0;
  auto* ti = (TOOLINFO*)lp;
  switch (msg) {
    case WM_NCHITTEST: return HTTRANSPARENT;
    case TTM_ADDTOOLA: {
      if (!ti || ti->cbSize < TTTOOLINFOA_V1_SIZE || FindTool(st, ti) >= 0) return FALSE;
      Tool t;
      t.flags = ti->uFlags;
      t.hwnd = ti->hwnd;
      t.id = ti->uId;
      t.rect = ti->rect;
      t.hinst = ti->hinst;
      if (ti->cbSize >= TTTOOLINFOA_V2_SIZE) t.param = ti->lParam;
      SetText(t, ti->lpszText, ti->hinst);
      st->tools.push_back(t);
      return TRUE;
    }
    case TTM_DELTOOLA: {
      int i = FindTool(st, ti);
      if (i < 0) return 0;
      if (st->shown == i) Hide(h, st);
      if (st->hover == i) {
        KillTimer(h, kShowTimer);
        st->hover = -1;
      }
      st->tools.erase(st->tools.begin() + i);
      if (st->hover > i) --st->hover;
      if (st->shown > i) --st->shown;
      return 0;
    }
    case TTM_NEWTOOLRECTA: {
      int i = FindTool(st, ti);
      if (i >= 0) st->tools[i].rect = ti->rect;
      return 0;
    }
    case TTM_UPDATETIPTEXTA: {
      int i = FindTool(st, ti);
      if (i < 0) return 0;
      SetText(st->tools[i], ti->lpszText, ti->hinst);
      if (st->shown == i) {
        std::string text = TextOf(h, st, i);
        SetWindowText(h, text.c_str());
        InvalidateRect(h, nullptr, TRUE);
      }
      return 0;
    }
    case TTM_GETTOOLINFOA:
    case TTM_SETTOOLINFOA: {
      int i = FindTool(st, ti);
      if (i < 0) return FALSE;
      if (msg == TTM_GETTOOLINFOA) {
        FillInfo(st->tools[i], ti,
                 ti->lpszText != LPSTR_TEXTCALLBACK && !IS_INTRESOURCE(ti->lpszText) ? ti->lpszText : nullptr);
        return TRUE;
      }
      Tool& t = st->tools[i];
      t.flags = ti->uFlags;
      t.rect = ti->rect;
      t.hinst = ti->hinst;
      if (ti->cbSize >= TTTOOLINFOA_V2_SIZE) t.param = ti->lParam;
      SetText(t, ti->lpszText, ti->hinst);
      return TRUE;
    }
    case TTM_GETTEXTA: {
      int i = FindTool(st, ti);
      if (i < 0 || !ti->lpszText) return 0;
      const Tool& t = st->tools[i];
      std::string text = t.resourceId ? LoadText(t.hinst, t.resourceId) : t.text;
      size_t k = std::min<size_t>(text.size(), 79);
      std::memcpy(ti->lpszText, text.data(), k);
      ti->lpszText[k] = '\0';
      return 0;
    }
    case TTM_GETTOOLCOUNT: return (LRESULT)st->tools.size();
    case TTM_ENUMTOOLSA:
      if (!ti || wp >= st->tools.size()) return FALSE;
      FillInfo(st->tools[wp], ti, nullptr);
      return TRUE;
    case TTM_GETCURRENTTOOLA:
      if (st->shown < 0) return FALSE;
      if (ti) FillInfo(st->tools[st->shown], ti, nullptr);
      return TRUE;
    case TTM_HITTESTA: {
      auto* hi = (TTHITTESTINFO*)lp;
      if (!hi) return FALSE;
      for (const Tool& t : st->tools)
        if (Hits(t, hi->hwnd, hi->pt)) {
          hi->ti.cbSize = sizeof(TOOLINFO);
          FillInfo(t, &hi->ti, nullptr);
          return TRUE;
        }
      return FALSE;
    }
    case TTM_RELAYEVENT:
      if (lp) Relay(h, st, (const MSG*)lp);
      return 0;
    case TTM_ACTIVATE:
      st->active = wp != 0;
      if (!st->active) {
        KillTimer(h, kShowTimer);
        Hide(h, st);
      }
      return 0;
    case TTM_SETDELAYTIME: SetDelay(st, wp, (short)LOWORD(lp)); return 0;
    case TTM_GETDELAYTIME:
      switch (wp) {
        case TTDT_RESHOW: return st->reshow;
        case TTDT_AUTOPOP: return st->autopop;
        default: return st->initial;
      }
    case TTM_SETMAXTIPWIDTH: {
      int old = st->maxWidth;
      st->maxWidth = (int)lp;
      return old;
    }
    case TTM_GETMAXTIPWIDTH: return st->maxWidth;
    case TTM_SETTIPBKCOLOR: st->back = (COLORREF)wp; return 0;
    case TTM_SETTIPTEXTCOLOR: st->fore = (COLORREF)wp; return 0;
    case TTM_GETTIPBKCOLOR: return st->back;
    case TTM_GETTIPTEXTCOLOR: return st->fore;
    case TTM_POP:
      KillTimer(h, kShowTimer);
      Hide(h, st);
      return 0;
    case TTM_UPDATE:
      if (st->shown >= 0) InvalidateRect(h, nullptr, TRUE);
      return 0;
    case WM_TIMER:
      KillTimer(h, wp);
      if (wp == kShowTimer) Show(h, st);
      else if (wp == kLeaveTimer) {
        if (st->hover >= 0 && st->hover < (int)st->tools.size() && CursorOn(st->tools[st->hover])) {
          SetTimer(h, kLeaveTimer, kLeaveCheck, nullptr);
        } else {
          KillTimer(h, kShowTimer);
          Hide(h, st);
          st->hover = -1;
          st->dismissed = false;
        }
      } else if (wp == kPopTimer) {
        Hide(h, st);
        st->dismissed = true;  // shown once per visit of the tool
      }
      return 0;
    case WM_PAINT: Paint(h, st); return 0;
  }
  return DefWindowProc(h, msg, wp, lp);
}

std::string ShownToolTip() {
  for (HWND h : TopLevelWindows())
    if (IsClass(h, TOOLTIPS_CLASS) && IsWindowVisible(h)) {
      if (ToolTipState* st = State(h); st && st->shown >= 0) return GetWindowObject(h)->text;
    }
  return std::string();
}

}  // namespace svy
