// The date-time picker: one date and time (or none, with DTS_SHOWNONE), shown as a
// short date or as a time. The user's pick from the calendar tells the parent with
// DTN_DROPDOWN, DTN_DATETIMECHANGE and DTN_CLOSEUP (an up-down picker only with the
// change); setting the time from code is silent.
#include <cstdio>
#include <ctime>

#include "win32/CommCtrl.h"
#include "win32/ControlPaint.h"
#include "win32/Controls.h"
#include "win32/WindowObject.h"

namespace svy {
namespace {

// Implements the date-time picker: a stored SYSTEMTIME with a flag for "no date", an optional
// range, and drawing of the field with its button. Code sets the value through DTM_SETSYSTEMTIME,
// which stays silent, while UserSetDateTime plays the user's pick and sends the notifications.
// Both paths validate the value, work out the weekday anew and mirror the shown text into the
// window text.
struct DateTimeState : ControlState {
  SYSTEMTIME time{};
  bool none = false;
  SYSTEMTIME range[2]{};
  DWORD rangeFlags = 0;  // GDTR_MIN, GDTR_MAX
  std::string format;
};

SYSTEMTIME Now() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  SYSTEMTIME s{};
  // tm counts years from 1900 and months from 0, so 124 and 0 stand for January 2024.
  s.wYear = WORD(tm.tm_year + 1900);
  s.wMonth = WORD(tm.tm_mon + 1);
  s.wDay = WORD(tm.tm_mday);
  s.wDayOfWeek = WORD(tm.tm_wday);
  s.wHour = WORD(tm.tm_hour);
  s.wMinute = WORD(tm.tm_min);
  s.wSecond = WORD(tm.tm_sec);
  return s;
}

DateTimeState* State(HWND h) {
  WindowObject* w = GetWindowObject(h);
  if (!w) return nullptr;
  // A new picker starts at the current local time, not at an empty date.
  if (!w->control) {
    auto st = std::make_unique<DateTimeState>();
    st->time = Now();
    w->control = std::move(st);
  }
  return dynamic_cast<DateTimeState*>(w->control.get());
}

bool Leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
// The month must be 1 to 12, as it indexes the table; Valid tests it before calling.
int DaysIn(int y, int m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && Leap(y) ? 29 : kDays[m - 1];
}

// The years are those SYSTEMTIME allows. Weekday and milliseconds are not looked at; callers
// compute the weekday afterwards.
bool Valid(const SYSTEMTIME& s) {
  return s.wYear >= 1601 && s.wYear <= 30827 && s.wMonth >= 1 && s.wMonth <= 12 && s.wDay >= 1 &&
         s.wDay <= DaysIn(s.wYear, s.wMonth) && s.wHour < 24 && s.wMinute < 60 && s.wSecond < 60;
}

// A number for ordering only: each factor exceeds the largest value of its field, so later times
// give larger keys. Differences are not seconds: from 29 February to 1 March 2024 the day part
// grows by 4, not 1.
long long Key(const SYSTEMTIME& s) {
  return ((((s.wYear * 13LL + s.wMonth) * 32 + s.wDay) * 24 + s.wHour) * 60 + s.wMinute) * 60 + s.wSecond;
}

// Sunday 0, by Zeller's rule.
WORD DayOfWeek(const SYSTEMTIME& s) {
  int y = s.wYear, m = s.wMonth, d = s.wDay;
  // January and February count as months 13 and 14 of the year before. For 1 January 2024, m is
  // 13, y is 2023 and h comes to 2, which gives 1, Monday.
  if (m < 3) m += 12, --y;
  int k = y % 100, j = y / 100;
  int h = (d + 13 * (m + 1) / 5 + k + k / 4 + j / 4 + 5 * j) % 7;  // 0 Saturday
  return WORD((h + 6) % 7);
}

std::string Text(HWND h, const DateTimeState* st) {
  if (st->none) return std::string();
  char buf[32];
  const SYSTEMTIME& t = st->time;
  // DTS_TIMEFORMAT spans more than one bit and shares one with DTS_UPDOWN, so the whole mask must
  // match.
  if ((GetWindowObject(h)->style & DTS_TIMEFORMAT) == DTS_TIMEFORMAT)
    std::snprintf(buf, sizeof buf, "%u:%02u:%02u", t.wHour, t.wMinute, t.wSecond);
  else std::snprintf(buf, sizeof buf, "%04u/%02u/%02u", t.wYear, t.wMonth, t.wDay);
  return buf;
}

void Paint(HWND h, DateTimeState* st) {
  WindowObject* w = GetWindowObject(h);
  PAINTSTRUCT ps;
  HDC dc = BeginPaintOf(h, &ps);
  RECT c;
  GetClientRect(h, &c);
  PaintFill(dc, c, IsWindowEnabled(h) ? RGB(255, 255, 255) : RGB(240, 240, 240));
  PaintEdge(dc, c, false);
  // The button is square inside the two-pixel margin: a field 24 high gets one 20 wide.
  int button = c.bottom - c.top - 4;
  RECT text{c.left + 4, c.top, c.right - button - 4, c.bottom};
  PaintText(dc, text, Text(h, st).c_str(), IsWindowEnabled(h) ? RGB(0, 0, 0) : RGB(128, 128, 128));
  RECT b{c.right - 2 - button, c.top + 2, c.right - 2, c.bottom - 2};
  PaintFill(dc, b, RGB(240, 240, 240));
  PaintEdge(dc, b, true);
  if (w->style & DTS_UPDOWN) {
    RECT up = b, down = b;
    up.bottom = down.top = (b.top + b.bottom) / 2;
    PaintArrow(dc, up, Arrow::Up, RGB(0, 0, 0));
    PaintArrow(dc, down, Arrow::Down, RGB(0, 0, 0));
  } else {
    PaintArrow(dc, b, Arrow::Down, RGB(0, 0, 0));
  }
  EndPaintOf(h, &ps);
}

// Sent synchronously with a record on the stack, so the parent may use it only during the call.
// Its handler may destroy the picker, so callers must check before going on.
LRESULT Notify(HWND h, UINT code, const DateTimeState* st) {
  WindowObject* w = GetWindowObject(h);
  if (!w || !w->parent) return 0;
  NMDATETIMECHANGE nm{};
  nm.nmhdr = NMHDR{h, w->id, code};
  nm.dwFlags = st->none ? GDT_NONE : GDT_VALID;
  nm.st = st->time;
  return SendMessage(w->parent, WM_NOTIFY, w->id, (LPARAM)&nm);
}

}  // namespace

LRESULT DateTimeWndProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  DateTimeState* st = State(h);
  WindowObject* w = GetWindowObject(h);
  if (!st || !w) return 0;
  switch (msg) {
    case DTM_GETSYSTEMTIME:
      if (st->none) return GDT_NONE;
      if (!lp) return GDT_ERROR;
      *(SYSTEMTIME*)lp = st->time;
      return GDT_VALID;
    case DTM_SETSYSTEMTIME: {
      if (wp == GDT_NONE) {
        // Only a picker with DTS_SHOWNONE can be without a date; others keep their value and
        // answer FALSE.
        if (!(w->style & DTS_SHOWNONE)) return FALSE;
        st->none = true;
      } else {
        if (!lp) return FALSE;
        SYSTEMTIME t = *(const SYSTEMTIME*)lp;
        if (!Valid(t)) return FALSE;
        // The caller's weekday is ignored and derived from the date.
        t.wDayOfWeek = DayOfWeek(t);
        st->time = t;
        st->none = false;
      }
      SetWindowText(h, Text(h, st).c_str());
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    }
    case DTM_GETRANGE:
      if (lp) {
        ((SYSTEMTIME*)lp)[0] = st->range[0];
        ((SYSTEMTIME*)lp)[1] = st->range[1];
      }
      return st->rangeFlags;
    case DTM_SETRANGE:
      if (!lp) return FALSE;
      // Both limits are stored, but only those flagged here are applied. The caller passes an
      // array of two even for a single limit.
      st->rangeFlags = (DWORD)wp & (GDTR_MIN | GDTR_MAX);
      st->range[0] = ((const SYSTEMTIME*)lp)[0];
      st->range[1] = ((const SYSTEMTIME*)lp)[1];
      return TRUE;
    case DTM_SETFORMATA:
      st->format = lp ? (const char*)lp : "";
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    case WM_PAINT: Paint(h, st); return 0;
  }
  return DefWindowProc(h, msg, wp, lp);
}

// False means the pick was refused before anything changed. True also covers a pick equal to the
// old value and a window destroyed by a handler on the way.
bool UserSetDateTime(HWND h, const SYSTEMTIME& date, bool keepTime) {
  DateTimeState* st = KindOf(h) == ControlKind::DateTime ? State(h) : nullptr;
  if (!st || !IsWindowVisible(h) || !IsWindowEnabled(h)) return false;
  SYSTEMTIME when = date;
  if (keepTime) {
    // a day picked from the calendar keeps the time of day
    when.wHour = st->time.wHour;
    when.wMinute = st->time.wMinute;
    when.wSecond = st->time.wSecond;
  }
  if (!Valid(when)) return false;
  // Both limits are inclusive and compare the time of day too, after keepTime has filled it in.
  if ((st->rangeFlags & GDTR_MIN) && Key(when) < Key(st->range[0])) return false;
  if ((st->rangeFlags & GDTR_MAX) && Key(when) > Key(st->range[1])) return false;
  WindowObject* w = GetWindowObject(h);
  // Up-down and time pickers have no calendar, so they skip the drop-down and close-up notices.
  bool calendar = !(w->style & DTS_UPDOWN) && (w->style & DTS_TIMEFORMAT) != DTS_TIMEFORMAT;
  SetFocus(h);
  // Focus and drop-down handlers may destroy the window, so the state is fetched again after each.
  if (!IsWindow(h) || !(st = State(h))) return true;
  if (calendar) Notify(h, DTN_DROPDOWN, st);
  if (!IsWindow(h) || !(st = State(h))) return true;
  SYSTEMTIME t = when;
  t.wDayOfWeek = DayOfWeek(t);
  // Worked out before the new time overwrites the old one. Going from no date to any date counts
  // as a change, even with the same time stored.
  bool changed = st->none || Key(t) != Key(st->time);
  st->time = t;
  st->none = false;
  SetWindowText(h, Text(h, st).c_str());
  InvalidateRect(h, nullptr, TRUE);
  if (changed) Notify(h, DTN_DATETIMECHANGE, st);
  if (calendar && IsWindow(h) && (st = State(h))) Notify(h, DTN_CLOSEUP, st);
  return true;
}

}  // namespace svy
