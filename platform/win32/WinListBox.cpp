// The list box control: single, multiple and extended selection, sorted or not, with
// item data; LBN_SELCHANGE and LBN_DBLCLK only for what the user does (with LBS_NOTIFY),
// never for LB_SETCURSEL or LB_SETSEL.
#include <algorithm>

#include "win32/Controls.h"
#include "win32/WindowObject.h"

namespace svy {
namespace {

// Implements the list box as a window procedure over a ListState that hangs on the window object
// and is made on first use. Messages from the program change the items and selection directly,
// while mouse and keyboard input goes through UserSelect, which also tells the parent.
// Single-selection lists keep their choice in curSel; multiple and extended ones use the flag on
// each item. UserClickListItem plays a user's click by sending the same mouse messages to the
// window.
constexpr int kItemHeight = 15;

struct Item {
  std::string text;
  ULONG_PTR data = 0;
  bool selected = false;
};

struct ListState : ControlState {
  std::vector<Item> items;
  int curSel = -1;  // single selection
  int caret = 0;
  int anchor = 0;
  int top = 0;
  int itemHeight = kItemHeight;
};

// Returns null for a dead window, or for one whose control state is of another type, because the
// dynamic_cast then fails.
ListState* State(HWND h) {
  WindowObject* w = GetWindowObject(h);
  if (!w) return nullptr;
  if (!w->control) w->control = std::make_unique<ListState>();
  return dynamic_cast<ListState*>(w->control.get());
}

bool Multi(WindowObject* w) { return (w->style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }
// Without strings (owner-drawn and no LBS_HASSTRINGS) the LPARAM of an added item is its data, not
// a text pointer.
bool HasStrings(WindowObject* w) {
  return !(w->style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) || (w->style & LBS_HASSTRINGS);
}
std::vector<std::string> Texts(const ListState* st) {
  std::vector<std::string> t;
  for (auto& i : st->items) t.push_back(i.text);
  return t;
}

// Returns the index where the item landed, or LB_ERR when the asked position is outside 0..n; -1
// appends. A sorted insert ignores the asked position.
int Insert(WindowObject* w, ListState* st, int at, LPARAM lp, bool sorted) {
  Item it;
  if (HasStrings(w)) it.text = lp ? (const char*)lp : "";
  else it.data = (ULONG_PTR)lp;
  int n = (int)st->items.size();
  if (sorted && HasStrings(w)) {
    // The scan passes over equal texts, so a new duplicate lands behind the older ones: adding "b"
    // to a, b, c gives index 2.
    at = 0;
    while (at < n && ListCompare(st->items[at].text, it.text) <= 0) ++at;
  } else if (at == -1) {
    at = n;
  } else if (at < 0 || at > n) {
    return LB_ERR;
  }
  st->items.insert(st->items.begin() + at, it);
  // Items at or behind the new one moved down by one, so the selection and caret follow their
  // item. A curSel of -1 is below any index and stays.
  if (st->curSel >= at) ++st->curSel;
  if (st->caret >= at && n > 0) ++st->caret;
  return at;
}

// The path for user input. MULTIPLESEL toggles the item, EXTENDEDSEL makes it the sole selection
// and the new anchor, and a single-selection list just moves curSel. An index outside the list,
// such as a click below the last row, does nothing.
void UserSelect(HWND h, int i) {
  WindowObject* w = GetWindowObject(h);
  ListState* st = State(h);
  if (!w || !st || i < 0 || i >= (int)st->items.size() || (w->style & LBS_NOSEL)) return;
  if (w->style & LBS_MULTIPLESEL) {
    st->items[i].selected = !st->items[i].selected;
  } else if (w->style & LBS_EXTENDEDSEL) {
    for (auto& it : st->items) it.selected = false;
    st->items[i].selected = true;
    st->anchor = i;
  } else {
    st->curSel = i;
  }
  st->caret = i;
  InvalidateRect(h, nullptr, TRUE);
  // Sent last, when the state is complete: the parent may query or change the list from its
  // handler.
  if (w->style & LBS_NOTIFY) NotifyParent(h, LBN_SELCHANGE);
}

}  // namespace

LRESULT ListBoxWndProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  ListState* st = State(h);
  WindowObject* w = GetWindowObject(h);
  if (!st || !w) return 0;
  int n = (int)st->items.size();
  int i = (int)(LONG)wp;
  // Computed once for the messages whose wParam is an item index; LB_SETSEL has its index in
  // lParam and checks it separately.
  bool valid = i >= 0 && i < n;
  switch (msg) {
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case LB_ADDSTRING: {
      int r = Insert(w, st, -1, lp, (w->style & LBS_SORT) != 0);
      InvalidateRect(h, nullptr, TRUE);
      return r;
    }
    case LB_INSERTSTRING: {
      int r = Insert(w, st, i, lp, false);
      InvalidateRect(h, nullptr, TRUE);
      return r;
    }
    case LB_DELETESTRING:
      if (!valid) return LB_ERR;
      st->items.erase(st->items.begin() + i);
      // Deleting the selected item leaves no selection, while a selection behind it moves up: with
      // curSel 4, deleting 2 gives 3.
      if (st->curSel == i) st->curSel = -1;
      else if (st->curSel > i) --st->curSel;
      if (st->caret > i) --st->caret;
      InvalidateRect(h, nullptr, TRUE);
      return (LRESULT)st->items.size();
    case LB_RESETCONTENT:
      st->items.clear();
      st->curSel = -1;
      st->caret = st->anchor = st->top = 0;
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    case LB_GETCOUNT: return n;
    case LB_SETCURSEL:
      if (Multi(w)) return LB_ERR;
      // Any index outside the list, including -1, clears the selection and still answers LB_ERR.
      st->curSel = valid ? i : -1;
      if (valid) st->caret = i;
      InvalidateRect(h, nullptr, TRUE);
      return valid ? i : LB_ERR;
    case LB_GETCURSEL:
      // Lists with multiple selection have no curSel, so the answer is the caret item.
      if (Multi(w)) return n ? st->caret : LB_ERR;
      return st->curSel;
    case LB_GETSEL: {
      int k = (int)(LONG)wp;
      if (k < 0 || k >= n) return LB_ERR;
      return Multi(w) ? (st->items[k].selected ? 1 : 0) : (st->curSel == k ? 1 : 0);
    }
    case LB_SETSEL: {
      if (!Multi(w)) return LB_ERR;
      // Here the index is in lParam and wParam says on or off; -1 applies to every item and leaves
      // the caret where it is.
      int k = (int)(LONG)lp;
      if (k == -1) {
        for (auto& it : st->items) it.selected = wp != 0;
      } else {
        if (k < 0 || k >= n) return LB_ERR;
        st->items[k].selected = wp != 0;
        st->caret = k;
      }
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    }
    case LB_GETSELCOUNT: {
      if (!Multi(w)) return LB_ERR;
      return std::count_if(st->items.begin(), st->items.end(), [](const Item& it) { return it.selected; });
    }
    case LB_GETSELITEMS: {
      if (!Multi(w)) return LB_ERR;
      int* out = (int*)lp;
      int k = 0;
      // Stops at the caller's capacity in wParam. A null buffer still counts, up to that same
      // limit.
      for (int j = 0; j < n && k < (int)wp; ++j)
        if (st->items[j].selected) {
          if (out) out[k] = j;
          ++k;
        }
      return k;
    }
    case LB_GETTEXT:
      if (!valid || !lp) return LB_ERR;
      return CopyItem(st->items[i].text, st->items[i].data, HasStrings(w), lp);
    case LB_GETTEXTLEN:
      if (!valid) return LB_ERR;
      return ItemLength(st->items[i].text, HasStrings(w));
    case LB_SETITEMDATA:
      // -1 sets the same data on every item.
      if (i == -1) {
        for (auto& it : st->items) it.data = (ULONG_PTR)lp;
        return 0;
      }
      if (!valid) return LB_ERR;
      st->items[i].data = (ULONG_PTR)lp;
      return 0;
    case LB_GETITEMDATA:
      if (!valid) return LB_ERR;
      return (LRESULT)st->items[i].data;
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT: return FindItem(Texts(st), i, (const char*)lp, msg == LB_FINDSTRINGEXACT);
    case LB_SELECTSTRING: {
      int k = FindItem(Texts(st), i, (const char*)lp, false);
      if (k < 0) return LB_ERR;
      if (Multi(w)) {
        st->items[k].selected = true;
      } else {
        st->curSel = k;
      }
      // Selecting by text moves the caret too, but sends the parent no LBN_SELCHANGE, as this is
      // the program's doing.
      st->caret = k;
      InvalidateRect(h, nullptr, TRUE);
      return k;
    }
    case LB_GETTOPINDEX: return st->top;
    case LB_SETTOPINDEX:
      // Index 0 is accepted on an empty list, so resetting the scroll position needs no special
      // case.
      if (!valid && !(i == 0 && n == 0)) return LB_ERR;
      st->top = i;
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    case LB_GETCARETINDEX: return st->caret;
    case LB_SETCARETINDEX:
      if (!valid) return LB_ERR;
      st->caret = i;
      return 0;
    case LB_GETANCHORINDEX: return st->anchor;
    case LB_SETANCHORINDEX:
      if (!valid) return LB_ERR;
      st->anchor = i;
      return 0;
    case LB_GETITEMHEIGHT: return st->itemHeight;
    case LB_SETITEMHEIGHT:
      if (LOWORD(lp) == 0 || LOWORD(lp) > 255) return LB_ERR;
      st->itemHeight = LOWORD(lp);
      return 0;
    case LB_GETITEMRECT: {
      if (!valid && !(i == 0 && n == 0)) return LB_ERR;
      RECT c;
      GetClientRect(h, &c);
      RECT* r = (RECT*)lp;
      // Rows are counted from the top index: with top 2 and height 15, item 3 spans 15 to 30.
      // Items above the top get negative coordinates.
      if (r) *r = RECT{0, (i - st->top) * st->itemHeight, c.right, (i - st->top + 1) * st->itemHeight};
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      SetFocus(h);
      int k = st->top + (short)HIWORD(lp) / std::max(1, st->itemHeight);
      if (msg == WM_LBUTTONDBLCLK) {
        // A double click only notifies; the selection was already made by the button-down that
        // came before it.
        if ((w->style & LBS_NOTIFY) && k >= 0 && k < n) NotifyParent(h, LBN_DBLCLK);
      } else {
        UserSelect(h, k);
      }
      return 0;
    }
    case WM_KEYDOWN: {
      if (n == 0) return 0;
      // Multiple selection navigates from the caret, single selection from curSel, with 0 standing
      // in when nothing is selected.
      int from = Multi(w) ? st->caret : (st->curSel < 0 ? 0 : st->curSel);
      int to = from;
      switch (wp) {
        case VK_UP: to = std::max(0, from - 1); break;
        // With nothing selected in a single-selection list, Down picks item 0 rather than item 1.
        case VK_DOWN: to = std::min(n - 1, st->curSel < 0 && !Multi(w) ? 0 : from + 1); break;
        case VK_HOME: to = 0; break;
        case VK_END: to = n - 1; break;
        case VK_PRIOR: to = std::max(0, from - 10); break;
        case VK_NEXT: to = std::min(n - 1, from + 10); break;
        case VK_SPACE:
          if (w->style & LBS_MULTIPLESEL) UserSelect(h, st->caret);
          return 0;
        default: return 0;
      }
      // In a MULTIPLESEL list the arrows move just the caret; the selection changes with the space
      // key.
      if (w->style & LBS_MULTIPLESEL) {
        st->caret = to;
        InvalidateRect(h, nullptr, TRUE);
        return 0;
      }
      UserSelect(h, to);
      return 0;
    }
    case WM_SETFOCUS: NotifyParent(h, LBN_SETFOCUS); return 0;
    case WM_KILLFOCUS: NotifyParent(h, LBN_KILLFOCUS); return 0;
  }
  return DefWindowProc(h, msg, wp, lp);
}

bool UserClickListItem(HWND h, int index, bool doubleClick) {
  WindowObject* w = GetWindowObject(h);
  ListState* st = State(h);
  if (KindOf(h) != ControlKind::ListBox || !w || !st || !IsWindowVisible(h) || !IsWindowEnabled(h)) return false;
  if (index < 0 || index >= (int)st->items.size()) return false;
  // the user scrolls the item into view first
  RECT c;
  GetClientRect(h, &c);
  // Counts whole rows and at least one: a client height of 100 with rows of 15 shows 6.
  int visible = std::max(1, (int)(c.bottom / std::max(1, st->itemHeight)));
  if (index < st->top || index >= st->top + visible) st->top = index;
  // The middle of the row, so that the division in the button handler yields the same index. Index
  // 5 with top 3 and height 15 gives y = 37, and 37 / 15 + 3 is 5 again.
  LPARAM at = MAKELPARAM(2, (index - st->top) * st->itemHeight + st->itemHeight / 2);
  SendMessage(h, WM_LBUTTONDOWN, MK_LBUTTON, at);
  // The parent may destroy the list in answer to any message, so the window is checked before each
  // further one.
  if (IsWindow(h)) SendMessage(h, WM_LBUTTONUP, 0, at);
  if (doubleClick && IsWindow(h)) {
    SendMessage(h, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    if (IsWindow(h)) SendMessage(h, WM_LBUTTONUP, 0, at);
  }
  return true;
}

}  // namespace svy
