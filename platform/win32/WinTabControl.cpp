// The tab control: items with text, image and data in one row of tabs on top, or a column
// on the left or right (TCS_VERTICAL, TCS_RIGHT), as tabs or buttons, fixed width or
// sized to their texts, owner-drawn through the parent's WM_DRAWITEM. TCN_SELCHANGING
// and TCN_SELCHANGE come for the user's click only, never for TCM_SETCURSEL; a non-zero
// answer to TCN_SELCHANGING keeps the tab.
#include <algorithm>
#include <cstring>

#include "win32/CommCtrl.h"
#include "win32/ControlPaint.h"
#include "win32/Controls.h"
#include "win32/WindowObject.h"

namespace svy {
namespace {

// Keeps the items of a tab control, lays them out, paints them and turns clicks into
// notifications. No positions are stored: TabRect adds up the tab lengths on each call, and
// painting, hit testing and the simulated click all rely on it. Messages that change the look
// update TabState and invalidate the window. Calls into the parent or SetFocus can run foreign
// handlers, so the code checks afterwards that the window still exists before it goes on using its
// state.
constexpr int kTabCharWidth = 6;
constexpr int kTabPadding = 12;  // the space around a tab's text
constexpr int kTabHeight = 20;
constexpr int kTabImage = 16;
constexpr int kDefaultFixedWidth = 96;

struct Tab {
  std::string text;
  int image = -1;
  LPARAM param = 0;
};

// curSel is -1 or a valid index into tabs; inserting and deleting adjust it to follow the selected
// tab.
struct TabState : ControlState {
  std::vector<Tab> tabs;
  int curSel = -1;
  SIZE itemSize{0, 0};  // 0: sized to the text / the default
  int minWidth = -1;
  HIMAGELIST images = nullptr;
};

TabState* State(HWND h) {
  WindowObject* w = GetWindowObject(h);
  if (!w) return nullptr;
  if (!w->control) w->control = std::make_unique<TabState>();
  return dynamic_cast<TabState*>(w->control.get());
}

bool Vertical(const WindowObject* w) { return (w->style & TCS_VERTICAL) != 0; }

// The length of a tab along the row (its width on top, its height in a column).
int TabLength(const WindowObject* w, const TabState* st, const Tab& t) {
  int len;
  if (w->style & TCS_FIXEDWIDTH) len = st->itemSize.cx > 0 ? st->itemSize.cx : kDefaultFixedWidth;
  else len = (int)t.text.size() * kTabCharWidth + kTabPadding + (st->images && t.image >= 0 ? kTabImage + 3 : 0);
  // A negative minWidth means no minimum.
  int minimum = st->minWidth >= 0 ? st->minWidth : 0;
  return std::max(len, minimum);
}
int Thickness(const TabState* st) { return st->itemSize.cy > 0 ? st->itemSize.cy : kTabHeight; }

// The index must be valid. With tabs 42 and 54 long, the second spans 44 to 98, as the row starts
// at 2; as buttons they start at 0 with gaps of 3, giving 45 to 99.
RECT TabRect(HWND h, int i) {
  WindowObject* w = GetWindowObject(h);
  TabState* st = State(h);
  RECT c;
  GetClientRect(h, &c);
  int at = (w->style & TCS_BUTTONS) ? 0 : 2;
  for (int k = 0; k < i; ++k) at += TabLength(w, st, st->tabs[k]) + ((w->style & TCS_BUTTONS) ? 3 : 0);
  int len = TabLength(w, st, st->tabs[i]);
  int thick = Thickness(st);
  if (Vertical(w)) {
    int x = (w->style & TCS_RIGHT) ? c.right - thick : 0;
    return RECT{x, at, x + thick, at + len};
  }
  int y = (w->style & TCS_BOTTOM) ? c.bottom - thick : 0;
  return RECT{at, y, at + len, y + thick};
}

// Returns the parent's answer. Without a parent it is 0, which lets a selection change go ahead.
LRESULT Notify(HWND h, UINT code) {
  WindowObject* w = GetWindowObject(h);
  if (!w || !w->parent) return 0;
  NMHDR nm{h, w->id, code};
  return SendMessage(w->parent, WM_NOTIFY, w->id, (LPARAM)&nm);
}

int HitTest(HWND h, TCHITTESTINFO* hi) {
  TabState* st = State(h);
  hi->flags = TCHT_NOWHERE;
  for (int i = 0; i < (int)st->tabs.size(); ++i) {
    RECT r = TabRect(h, i);
    // Right and bottom edges are exclusive, so a point on the border of two adjoining tabs belongs
    // to just one.
    if (hi->pt.x >= r.left && hi->pt.x < r.right && hi->pt.y >= r.top && hi->pt.y < r.bottom) {
      hi->flags = TCHT_ONITEMLABEL;
      return i;
    }
  }
  return -1;
}

void Paint(HWND h) {
  WindowObject* w = GetWindowObject(h);
  TabState* st = State(h);
  PAINTSTRUCT ps;
  HDC dc = BeginPaintOf(h, &ps);
  for (int i = 0; i < (int)st->tabs.size(); ++i) {
    RECT r = TabRect(h, i);
    bool sel = i == st->curSel;
    if (w->style & TCS_OWNERDRAWFIXED) {
      // The item data is the tab's own param, so the parent can tell its item without asking back.
      DRAWITEMSTRUCT dis{ODT_TAB,
                         (UINT)w->id,
                         (UINT)i,
                         ODA_DRAWENTIRE,
                         sel ? (UINT)ODS_SELECTED : 0u,
                         h,
                         dc,
                         r,
                         (ULONG_PTR)st->tabs[i].param};
      SendMessage(w->parent, WM_DRAWITEM, w->id, (LPARAM)&dis);
      // The parent's handler may have destroyed the window, and w and st with it.
      if (!IsWindow(h)) return;
      continue;
    }
    COLORREF face = sel ? RGB(255, 255, 255) : RGB(192, 192, 192);
    if (st->images && st->tabs[i].image >= 0) {
      // the image at the tab's left, the text after it
      SIZE s = ListImageSize(st->images);
      // The empty cell comes first as the ground of the whole tab; drawn later, it would cover the
      // image.
      PaintCell(dc, r, "", RGB(0, 0, 0), face, RGB(128, 128, 128));
      // Centres the image across the tab's height: 16 pixels in a tab of 20 leave 2 above.
      PaintListImage(dc, st->images, st->tabs[i].image, r.left + 3, r.top + (r.bottom - r.top - s.cy) / 2, false);
      RECT t{r.left + kTabImage + 3, r.top, r.right, r.bottom};
      PaintCell(dc, t, st->tabs[i].text.c_str(), RGB(0, 0, 0), CLR_NONE, CLR_NONE);
      continue;
    }
    PaintCell(dc, r, st->tabs[i].text.c_str(), RGB(0, 0, 0), face, RGB(128, 128, 128));
  }
  EndPaintOf(h, &ps);
}

}  // namespace

LRESULT TabControlWndProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  TabState* st = State(h);
  WindowObject* w = GetWindowObject(h);
  if (!st || !w) return 0;
  // Only some messages carry a tab index in wp; for the others i and valid have no meaning.
  int i = (int)(LONG)wp;
  int n = (int)st->tabs.size();
  bool valid = i >= 0 && i < n;
  switch (msg) {
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case TCM_GETITEMCOUNT: return n;
    case TCM_INSERTITEMA: {
      auto* it = (const TCITEM*)lp;
      if (!it || i < 0) return -1;
      Tab t;
      if ((it->mask & TCIF_TEXT) && it->pszText) t.text = it->pszText;
      if (it->mask & TCIF_IMAGE) t.image = it->iImage;
      if (it->mask & TCIF_PARAM) t.param = it->lParam;
      // An index past the end appends, and the result tells the caller the position really used.
      int at = std::min(i, n);
      st->tabs.insert(st->tabs.begin() + at, t);
      // Keeps the same tab selected: with tab 1 selected, an insertion at 0 moves the selection to
      // 2.
      if (st->curSel >= at) ++st->curSel;
      // Whenever nothing is selected, an insertion selects the first tab, without a notification.
      if (st->curSel < 0) st->curSel = 0;
      InvalidateRect(h, nullptr, TRUE);
      return at;
    }
    case TCM_SETITEMA:
    case TCM_GETITEMA: {
      auto* it = (TCITEM*)lp;
      if (!it || !valid) return FALSE;
      Tab& t = st->tabs[i];
      if (msg == TCM_SETITEMA) {
        if (it->mask & TCIF_TEXT) t.text = it->pszText ? it->pszText : "";
        if (it->mask & TCIF_IMAGE) t.image = it->iImage;
        if (it->mask & TCIF_PARAM) t.param = it->lParam;
        InvalidateRect(h, nullptr, TRUE);
        return TRUE;
      }
      if ((it->mask & TCIF_TEXT) && it->pszText && it->cchTextMax > 0) {
        // cchTextMax includes the terminating zero: "Files" in a buffer of 4 comes back as "Fil".
        size_t k = std::min(t.text.size(), (size_t)it->cchTextMax - 1);
        std::memcpy(it->pszText, t.text.data(), k);
        it->pszText[k] = '\0';
      }
      if (it->mask & TCIF_IMAGE) it->iImage = t.image;
      if (it->mask & TCIF_PARAM) it->lParam = t.param;
      return TRUE;
    }
    case TCM_DELETEITEM:
      if (!valid) return FALSE;
      st->tabs.erase(st->tabs.begin() + i);
      // Deleting the selected tab leaves none selected; no neighbour takes over and the parent is
      // not told.
      if (st->curSel == i) st->curSel = -1;
      else if (st->curSel > i) --st->curSel;
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    case TCM_DELETEALLITEMS:
      st->tabs.clear();
      st->curSel = -1;
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    case TCM_GETCURSEL:
    case TCM_GETCURFOCUS: return st->curSel;
    case TCM_SETCURSEL: {
      // An invalid index leaves the selection alone, so -1 cannot be used to clear it.
      if (!valid) return -1;
      int old = st->curSel;
      st->curSel = i;
      InvalidateRect(h, nullptr, TRUE);
      return old;
    }
    case TCM_GETITEMRECT:
      if (!valid || !lp) return FALSE;
      *(RECT*)lp = TabRect(h, i);
      return TRUE;
    case TCM_HITTEST: return lp ? HitTest(h, (TCHITTESTINFO*)lp) : -1;
    case TCM_ADJUSTRECT: {
      // TRUE: the window rectangle for a display rectangle; FALSE: the display rectangle
      auto* r = (RECT*)lp;
      if (!r) return 0;
      // d turns the same steps around: 1 shrinks the rectangle to the display area, -1 grows it
      // back. With tabs on top and the default height, (0, 0, 200, 100) becomes (2, 22, 198, 98).
      int t = Thickness(st) + 2, d = wp ? -1 : 1;
      if (Vertical(w) && (w->style & TCS_RIGHT)) r->right -= d * t;
      else if (Vertical(w)) r->left += d * t;
      else if (w->style & TCS_BOTTOM) r->bottom -= d * t;
      else r->top += d * t;
      int edge = (w->style & TCS_BUTTONS) ? 0 : 2;
      r->left += d * edge;
      r->right -= d * edge;
      // The bottom edge is inset only with tabs on top; the other layouts keep it, apart from the
      // strip taken for tabs at the bottom.
      if (!Vertical(w) && !(w->style & TCS_BOTTOM)) r->bottom -= d * edge;
      return 0;
    }
    case TCM_SETITEMSIZE: {
      // The old height is reported as the one in effect, 20 if none was set, while an unset width
      // is reported as 0.
      LRESULT old = MAKELONG(st->itemSize.cx, Thickness(st));
      st->itemSize = SIZE{(short)LOWORD(lp), (short)HIWORD(lp)};
      InvalidateRect(h, nullptr, TRUE);
      return old;
    }
    case TCM_SETMINTABWIDTH: {
      int old = st->minWidth;
      st->minWidth = (int)(LONG)lp;
      InvalidateRect(h, nullptr, TRUE);
      return old;
    }
    case TCM_SETIMAGELIST: {
      HIMAGELIST old = st->images;
      st->images = (HIMAGELIST)lp;
      return (LRESULT)old;
    }
    case TCM_GETIMAGELIST: return (LRESULT)st->images;
    case WM_PAINT: Paint(h); return 0;
    case WM_LBUTTONDOWN: {
      if (!(w->style & TCS_FOCUSNEVER)) SetFocus(h);
      // SetFocus sends messages whose handlers may destroy the window.
      if (!IsWindow(h)) return 0;
      TCHITTESTINFO hi{};
      // The casts to short keep negative coordinates negative.
      hi.pt = POINT{(short)LOWORD(lp), (short)HIWORD(lp)};
      int k = HitTest(h, &hi);
      if (k >= 0 && k != st->curSel) {
        bool kept = Notify(h, TCN_SELCHANGING) != 0;
        // The parent may have removed tabs while it handled the notification, so the index is
        // checked again.
        if (!IsWindow(h) || k >= (int)st->tabs.size()) return 0;
        if (!kept) {
          // The selection changes before TCN_SELCHANGE, so a parent that asks for TCM_GETCURSEL in
          // its handler gets the new tab.
          st->curSel = k;
          InvalidateRect(h, nullptr, TRUE);
          Notify(h, TCN_SELCHANGE);
        }
      }
      // Sent for a click on any tab, including the selected one and one the parent refused to
      // switch to.
      if (IsWindow(h) && k >= 0) Notify(h, NM_CLICK);
      return 0;
    }
  }
  return DefWindowProc(h, msg, wp, lp);
}

// Plays a user's click on the middle of a tab through the normal mouse messages, so the parent
// gets the same notifications. True means the click was sent, not that the selection changed.
bool UserClickTab(HWND h, int index) {
  TabState* st = KindOf(h) == ControlKind::Tab ? State(h) : nullptr;
  if (!st || !IsWindowVisible(h) || !IsWindowEnabled(h) || index < 0 || index >= (int)st->tabs.size()) return false;
  RECT r = TabRect(h, index);
  POINT at{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  POINT s = at;
  // The cursor needs screen coordinates, while the mouse messages take client ones; hence the two
  // points.
  ClientToScreen(h, &s);
  SetCursorPos(s.x, s.y);
  SendMessage(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  if (IsWindow(h)) SendMessage(h, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  return true;
}

}  // namespace svy
