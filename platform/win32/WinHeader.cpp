// The header control: the row of column titles above a list view's report. Its items
// have a text, a width, a format (alignment, the sort arrow up or down) and data; with
// HDS_BUTTONS an item is pressed by the left button and a release over the same item
// tells the parent HDN_ITEMCLICK. Every change of an item, by the owner or the list,
// comes with HDN_ITEMCHANGING (a non-zero answer refuses it) and HDN_ITEMCHANGED.
#include <algorithm>
#include <cstring>

#include "win32/CommCtrl.h"
#include "win32/ControlPaint.h"
#include "win32/Controls.h"
#include "win32/WindowObject.h"

namespace svy {
namespace {

constexpr COLORREF kButtonFace = RGB(192, 192, 192);
constexpr COLORREF kButtonShadow = RGB(128, 128, 128);
constexpr COLORREF kText = RGB(0, 0, 0);
constexpr int kSortArrow = 8;  // the sort arrow's box, at the right of its item

struct HeaderItem {
  std::string text;
  int width = 0;
  int fmt = HDF_LEFT | HDF_STRING;
  LPARAM param = 0;
  int image = 0;
};

// Items stand in display order, so an index is also a position. pressed is such an index, or -1
// when no item is held, and must be shifted whenever items are inserted or removed before it.
struct HeaderState : ControlState {
  std::vector<HeaderItem> items;
  int pressed = -1;  // the item the left button went down on
};

// Creates the state on first use; null means the window is gone or holds the data of another kind
// of control.
HeaderState* State(HWND h) {
  WindowObject* w = GetWindowObject(h);
  if (!w) return nullptr;
  if (!w->control) w->control = std::make_unique<HeaderState>();
  return dynamic_cast<HeaderState*>(w->control.get());
}

// Returns the parent's answer. The message is sent synchronously, so the structure may live on the
// stack. Without a parent the answer is 0, which SetItem takes as consent.
LRESULT Notify(HWND h, UINT code, int item, HDITEM* what) {
  WindowObject* w = GetWindowObject(h);
  if (!w || !w->parent) return 0;
  NMHEADER nm{};
  nm.hdr = NMHDR{h, w->id, code};
  nm.iItem = item;
  nm.pitem = what;
  return SendMessage(w->parent, WM_NOTIFY, w->id, (LPARAM)&nm);
}

// Positions are not stored but summed from the widths before i: widths 50, 30 and 20 put item 2 at
// 80 to 100. i must be a valid index, which callers check.
RECT ItemRect(HWND h, const HeaderState* st, int i) {
  RECT c;
  GetClientRect(h, &c);
  int x = 0;
  for (int k = 0; k < i; ++k) x += st->items[k].width;
  return RECT{x, 0, x + st->items[i].width, c.bottom};
}

// Reads pt and fills in the item and flags. A point outside on two sides gets one flag, with above
// and below tested before left. The right edge belongs to the next item: with widths 50 and 30, x
// = 50 hits item 1. An item of width 0 cannot be hit.
int HitTest(HWND h, const HeaderState* st, HDHITTESTINFO* hi) {
  RECT c;
  GetClientRect(h, &c);
  hi->iItem = -1;
  hi->flags = HHT_NOWHERE;
  if (hi->pt.y < 0) hi->flags = HHT_ABOVE;
  else if (hi->pt.y >= c.bottom) hi->flags = HHT_BELOW;
  else if (hi->pt.x < 0) hi->flags = HHT_TOLEFT;
  if (hi->flags != HHT_NOWHERE) return -1;
  for (int i = 0; i < (int)st->items.size(); ++i) {
    RECT r = ItemRect(h, st, i);
    if (hi->pt.x >= r.left && hi->pt.x < r.right) {
      hi->iItem = i;
      hi->flags = HHT_ONHEADER;
      return i;
    }
  }
  hi->flags = HHT_TORIGHT;
  return -1;
}

// Copies the fields named in the mask and leaves the rest. The text-callback value is a marker,
// not a readable string, so it is stored as empty text, as null is. A negative width becomes 0,
// which keeps item positions from running backwards.
void Apply(HeaderItem& it, const HDITEM& in) {
  if (in.mask & HDI_TEXT) it.text = in.pszText && in.pszText != LPSTR_TEXTCALLBACK ? in.pszText : "";
  if (in.mask & HDI_WIDTH) it.width = std::max(0, in.cxy);
  if (in.mask & HDI_FORMAT) it.fmt = in.fmt;
  if (in.mask & HDI_LPARAM) it.param = in.lParam;
  if (in.mask & HDI_IMAGE) it.image = in.iImage;
}

// cchTextMax counts the terminator: a buffer of 4 receives "Nam" from "Name". The order reported
// is simply the item's index.
void Fill(const HeaderItem& it, int order, HDITEM* out) {
  if ((out->mask & HDI_TEXT) && out->pszText && out->cchTextMax > 0) {
    size_t n = std::min(it.text.size(), (size_t)out->cchTextMax - 1);
    std::memcpy(out->pszText, it.text.data(), n);
    out->pszText[n] = '\0';
  }
  if (out->mask & HDI_WIDTH) out->cxy = it.width;
  if (out->mask & HDI_FORMAT) out->fmt = it.fmt;
  if (out->mask & HDI_LPARAM) out->lParam = it.param;
  if (out->mask & HDI_IMAGE) out->iImage = it.image;
  if (out->mask & HDI_ORDER) out->iOrder = order;
}

BOOL SetItem(HWND h, int i, const HDITEM* in) {
  HeaderState* st = State(h);
  if (!st || !in || i < 0 || i >= (int)st->items.size()) return FALSE;
  HDITEM what = *in;
  if (Notify(h, HDN_ITEMCHANGING, i, &what) != 0) return FALSE;
  // The parent's handler may have deleted items or destroyed the window, so the state and the
  // index are checked again before the change is applied.
  st = State(h);
  if (!st || i >= (int)st->items.size()) return FALSE;
  Apply(st->items[i], *in);
  InvalidateRect(h, nullptr, TRUE);
  Notify(h, HDN_ITEMCHANGED, i, &what);
  return TRUE;
}

void Paint(HWND h, HeaderState* st) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaintOf(h, &ps);
  RECT c;
  GetClientRect(h, &c);
  PaintFill(dc, c, kButtonFace);
  for (int i = 0; i < (int)st->items.size(); ++i) {
    const HeaderItem& it = st->items[i];
    RECT r = ItemRect(h, st, i);
    bool sorted = (it.fmt & (HDF_SORTUP | HDF_SORTDOWN)) != 0;
    int just = it.fmt & HDF_JUSTIFYMASK;
    // PaintCell can draw a left-aligned title without an arrow itself. Other titles are passed to
    // it as empty text and drawn below, or they would appear twice.
    bool plain = just == HDF_LEFT && !sorted;
    PaintCell(dc, r, plain ? it.text.c_str() : "", kText, kButtonFace, kButtonShadow);
    if (i == st->pressed) PaintEdge(dc, r, false);
    if (!plain) {
      // Leaves space for the arrow: a sorted item from 0 to 100 has its label at 2 to 86 and its
      // arrow at 87 to 95.
      RECT label{r.left + 2, r.top, r.right - 2 - (sorted ? kSortArrow + 4 : 0), r.bottom};
      Align align = just == HDF_RIGHT ? Align::Right : just == HDF_CENTER ? Align::Centre : Align::Left;
      PaintText(dc, label, it.text.c_str(), kText, align);
    }
    // An item of 14 pixels or less has no room for the arrow and shows none.
    if (sorted && r.right - r.left > kSortArrow + 6) {
      int top = (r.top + r.bottom - kSortArrow) / 2;
      RECT a{r.right - kSortArrow - 5, top, r.right - 5, top + kSortArrow};
      PaintArrow(dc, a, (it.fmt & HDF_SORTUP) ? Arrow::Up : Arrow::Down, kButtonShadow);
    }
  }
  EndPaintOf(h, &ps);
}

}  // namespace

LRESULT HeaderWndProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  HeaderState* st = State(h);
  WindowObject* w = GetWindowObject(h);
  if (!st || !w) return 0;
  // An item index for the HDM_ messages; the mouse messages carry key flags in wp and do not use
  // it.
  int i = (int)(LONG)wp;
  switch (msg) {
    case HDM_GETITEMCOUNT: return (LRESULT)st->items.size();
    case HDM_INSERTITEMA: {
      auto* in = (const HDITEM*)lp;
      if (!in || i < 0) return -1;
      HeaderItem it;
      Apply(it, *in);
      // An index past the end appends. A pressed item at or after the new one moves up with its
      // index: pressed 1 and an insert at 1 make it 2.
      int at = std::min(i, (int)st->items.size());
      st->items.insert(st->items.begin() + at, it);
      if (st->pressed >= at) ++st->pressed;
      InvalidateRect(h, nullptr, TRUE);
      return at;
    }
    case HDM_DELETEITEM:
      if (i < 0 || i >= (int)st->items.size()) return FALSE;
      st->items.erase(st->items.begin() + i);
      // Deleting the held item cancels the press, so the later button release sends no click.
      if (st->pressed == i) st->pressed = -1;
      else if (st->pressed > i) --st->pressed;
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    case HDM_GETITEMA: {
      auto* out = (HDITEM*)lp;
      if (!out || i < 0 || i >= (int)st->items.size()) return FALSE;
      Fill(st->items[i], i, out);
      return TRUE;
    }
    case HDM_SETITEMA: return SetItem(h, i, (const HDITEM*)lp);
    case HDM_GETITEMRECT: {
      auto* r = (RECT*)lp;
      if (!r || i < 0 || i >= (int)st->items.size()) return FALSE;
      *r = ItemRect(h, st, i);
      return TRUE;
    }
    case HDM_HITTEST: {
      auto* hi = (HDHITTESTINFO*)lp;
      return hi ? HitTest(h, st, hi) : -1;
    }
    case WM_PAINT: Paint(h, st); return 0;
    case WM_LBUTTONDOWN:
    // The second press of a quick pair arrives as a double-click and must press the item as well,
    // or fast clicking would lose every other click.
    case WM_LBUTTONDBLCLK: {
      if (!(w->style & HDS_BUTTONS)) return 0;
      HDHITTESTINFO hi{};
      hi.pt = POINT{(short)LOWORD(lp), (short)HIWORD(lp)};
      st->pressed = HitTest(h, st, &hi);
      if (st->pressed >= 0) {
        SetCapture(h);
        InvalidateRect(h, nullptr, TRUE);
      }
      return 0;
    }
    case WM_LBUTTONUP: {
      int pressed = st->pressed;
      if (pressed < 0) return 0;
      // Cleared before the capture is released, because that brings WM_CAPTURECHANGED, which would
      // otherwise treat the press as cancelled. The local copy is kept for the comparison below.
      st->pressed = -1;
      if (GetCapture() == h) ReleaseCapture();
      InvalidateRect(h, nullptr, TRUE);
      HDHITTESTINFO hi{};
      // The capture also delivers releases outside the window, whose coordinates can be negative;
      // the casts to short keep the sign.
      hi.pt = POINT{(short)LOWORD(lp), (short)HIWORD(lp)};
      if (HitTest(h, st, &hi) == pressed) Notify(h, HDN_ITEMCLICK, pressed, nullptr);
      return 0;
    }
    case WM_CAPTURECHANGED:
      // Another window took the capture, so the release will not come here and the press is
      // dropped.
      if (st->pressed >= 0 && (HWND)lp != h) {
        st->pressed = -1;
        InvalidateRect(h, nullptr, TRUE);
      }
      return 0;
  }
  return DefWindowProc(h, msg, wp, lp);
}

// ---- the user's hand

bool UserClickHeaderItem(HWND h, int item) {
  HeaderState* st = IsClass(h, WC_HEADER) ? State(h) : nullptr;
  if (!st || item < 0 || item >= (int)st->items.size() || !IsWindowVisible(h) || !IsWindowEnabled(h)) return false;
  RECT r = ItemRect(h, st, item);
  // Aims 2 pixels inside the left edge, or at the middle of a narrower item: a width of 3 gives 1.
  POINT p{r.left + std::min(2, (int)(r.right - r.left) / 2), (r.top + r.bottom) / 2};
  POINT s = p;
  ClientToScreen(h, &s);
  SetCursorPos(s.x, s.y);
  SendMessage(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
  // The press may have led to the window being destroyed. The result true means the click was
  // sent, not that the parent was notified.
  if (IsWindow(h)) SendMessage(h, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
  return true;
}

// Describes just the items with a sort arrow, such as: column 1 "Size" sorted up. The number is
// the index among all items.
std::vector<std::string> HeaderItemLines(HWND h) {
  std::vector<std::string> out;
  HeaderState* st = IsClass(h, WC_HEADER) ? State(h) : nullptr;
  if (!st) return out;
  for (size_t i = 0; i < st->items.size(); ++i) {
    const HeaderItem& it = st->items[i];
    if (!(it.fmt & (HDF_SORTUP | HDF_SORTDOWN))) continue;
    out.push_back("column " + std::to_string(i) + " \"" + it.text + "\"" +
                  ((it.fmt & HDF_SORTUP) ? " sorted up" : " sorted down"));
  }
  return out;
}

}  // namespace svy
