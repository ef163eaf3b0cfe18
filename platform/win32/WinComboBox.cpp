// The combo box control: a simple, drop-down or drop-down-list box. The simple and
// drop-down kinds own an edit control (id 1001), as Windows' do. CBN_SELCHANGE comes only
// when the user chooses, never for CB_SETCURSEL or CB_SELECTSTRING.
#include <algorithm>

#include "win32/Controls.h"
#include "win32/WindowObject.h"

namespace svy {
namespace {

// Implements the combo box class: a list of items, a selection and a dropped flag, plus a child
// edit in the simple and drop-down kinds. Select is the common way to change the selection and is
// silent; the keyboard paths and UserSelectComboItem add CBN_SELCHANGE themselves. The edit
// reports back through WM_COMMAND, and a flag tells the box's own text changes from the user's.
// Since the parent's handlers run inside the notifications, state is looked up again where the
// window may have gone.
constexpr int kEditId = 1001;

struct Item {
  std::string text;
  ULONG_PTR data = 0;
};

struct ComboState : ControlState {
  std::vector<Item> items;
  int curSel = -1;
  bool dropped = false;
  bool settingText = false;  // the box changes its own edit: that is no user edit
  int itemHeight = 15;
  int top = 0;
  HWND edit = nullptr;
};

// Makes the state on first use; null for a dead window or one that holds another control's state.
ComboState* State(HWND h) {
  WindowObject* w = GetWindowObject(h);
  if (!w) return nullptr;
  if (!w->control) w->control = std::make_unique<ComboState>();
  return dynamic_cast<ComboState*>(w->control.get());
}

// The low two style bits hold the kind as a number, not as separate flags, so they must be
// compared as a whole.
UINT Kind(WindowObject* w) { return w->style & 3; }
// Only an owner-drawn box without CBS_HASSTRINGS keeps bare data values in place of texts.
bool HasStrings(WindowObject* w) {
  return !(w->style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) || (w->style & CBS_HASSTRINGS);
}
std::vector<std::string> Texts(const ComboState* st) {
  std::vector<std::string> t;
  for (auto& i : st->items) t.push_back(i.text);
  return t;
}

void SetEditText(ComboState* st, const std::string& s) {
  if (!st->edit || !IsWindow(st->edit)) return;
  // The edit sends EN_UPDATE and EN_CHANGE while SetWindowText is still running. The flag keeps
  // WM_COMMAND from clearing the selection and reporting an edit by the user.
  st->settingText = true;
  SetWindowText(st->edit, s.c_str());
  st->settingText = false;
}

// The index must be -1, for no selection, or a valid item: it is not checked here. The parent is
// not told.
void Select(HWND h, ComboState* st, int i) {
  st->curSel = i;
  SetEditText(st, i >= 0 ? st->items[i].text : std::string());
  InvalidateRect(h, nullptr, TRUE);
}

void Drop(HWND h, bool open) {
  ComboState* st = State(h);
  WindowObject* w = GetWindowObject(h);
  // Nothing is sent when the list is already in the wanted state, so open and close notices come
  // in pairs. A simple box has no list to drop.
  if (!st || !w || Kind(w) == CBS_SIMPLE || st->dropped == open) return;
  if (open) {
    // Told before the flag is set, so that the parent can fill the list first; its handler may
    // also destroy the box.
    NotifyParent(h, CBN_DROPDOWN);
    if ((st = State(h))) st->dropped = true;
  } else {
    // Cleared before the notice, so a close asked for from within the handler does nothing more.
    st->dropped = false;
    NotifyParent(h, CBN_CLOSEUP);
  }
}

}  // namespace

LRESULT ComboBoxWndProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  ComboState* st = State(h);
  WindowObject* w = GetWindowObject(h);
  if (!st || !w) return 0;
  int n = (int)st->items.size();
  // Read as signed, because callers pass -1 to mean no item, the end of the list or a search from
  // the start.
  int i = (int)(LONG)wp;
  bool valid = i >= 0 && i < n;
  switch (msg) {
    case WM_CREATE:
      if (Kind(w) != CBS_DROPDOWNLIST) {
        RECT c;
        GetClientRect(h, &c);
        DWORD es = WS_CHILD | WS_VISIBLE | ES_LEFT;
        if (w->style & CBS_AUTOHSCROLL) es |= ES_AUTOHSCROLL;
        if (w->style & CBS_UPPERCASE) es |= ES_UPPERCASE;
        if (w->style & CBS_LOWERCASE) es |= ES_LOWERCASE;
        HWND e = CreateWindowEx(0, "Edit", "", es, 0, 0, c.right, std::min<LONG>(c.bottom, 20), h,
                                (HMENU)(UINT_PTR)kEditId, w->hInstance, nullptr);
        // Creating the child can run other code, so the state is fetched again before the handle
        // is kept.
        if ((st = State(h))) st->edit = e;
      }
      return 0;
    case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_WANTARROWS;
    case WM_SETTEXT:
      if (Kind(w) == CBS_DROPDOWNLIST) {
        // A drop-down list can show only its own items, so setting the text means choosing the
        // item that matches in full, without regard to case.
        int k = FindItem(Texts(st), -1, lp ? (const char*)lp : "", true);
        if (k < 0) return CB_ERR;
        Select(h, st, k);
        return TRUE;
      }
      SetEditText(st, lp ? (const char*)lp : "");
      return TRUE;
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: {
      std::string t;
      if (Kind(w) == CBS_DROPDOWNLIST) {
        if (st->curSel >= 0) t = st->items[st->curSel].text;
      } else if (st->edit) {
        int len = GetWindowTextLength(st->edit);
        std::vector<char> buf(len + 1);
        GetWindowText(st->edit, buf.data(), len + 1);
        t = buf.data();
      }
      if (msg == WM_GETTEXTLENGTH) return (LRESULT)t.size();
      // The text lives in the item or the edit, so it is copied into the window before
      // DefWindowProc answers.
      w->text = t;
      return DefWindowProc(h, msg, wp, lp);
    }
    case WM_COMMAND:
      if ((HWND)lp == st->edit && st->edit) {
        switch (HIWORD(wp)) {
          case EN_CHANGE:
            if (!st->settingText) {
              st->curSel = -1;  // what the user types is not an item of the list
              NotifyParent(h, CBN_EDITCHANGE);
            }
            return 0;
          case EN_UPDATE:
            if (!st->settingText) NotifyParent(h, CBN_EDITUPDATE);
            return 0;
          case EN_SETFOCUS: NotifyParent(h, CBN_SETFOCUS); return 0;
          case EN_KILLFOCUS:
            Drop(h, false);
            NotifyParent(h, CBN_KILLFOCUS);
            return 0;
        }
      }
      return 0;
    case CB_ADDSTRING:
    case CB_INSERTSTRING: {
      Item it;
      if (HasStrings(w)) it.text = lp ? (const char*)lp : "";
      else it.data = (ULONG_PTR)lp;
      int at;
      if (msg == CB_ADDSTRING && (w->style & CBS_SORT) && HasStrings(w)) {
        // Stops at the first greater item, so equal texts keep the order in which they were added:
        // adding "b" to a, b, c gives position 2.
        at = 0;
        while (at < n && ListCompare(st->items[at].text, it.text) <= 0) ++at;
      } else if (msg == CB_ADDSTRING || i == -1) {
        at = n;
      } else if (i < 0 || i > n) {
        return CB_ERR;
      } else {
        at = i;
      }
      st->items.insert(st->items.begin() + at, it);
      // Keeps the same item selected: with item 2 selected, an insertion at 1 moves the selection
      // to 3. No selection, -1, stays as it is.
      if (st->curSel >= at) ++st->curSel;
      return at;
    }
    case CB_DELETESTRING:
      if (!valid) return CB_ERR;
      st->items.erase(st->items.begin() + i);
      // Deleting the selected item leaves none selected; deleting an earlier one shifts the index
      // down by one.
      if (st->curSel == i) st->curSel = -1;
      else if (st->curSel > i) --st->curSel;
      InvalidateRect(h, nullptr, TRUE);
      return (LRESULT)st->items.size();
    case CB_RESETCONTENT:
      st->items.clear();
      st->top = 0;
      Select(h, st, -1);
      return CB_OKAY;
    case CB_GETCOUNT: return n;
    case CB_GETCURSEL: return st->curSel;
    // An invalid index clears the selection and gives CB_ERR, so passing -1 to clear it also
    // returns CB_ERR.
    case CB_SETCURSEL: Select(h, st, valid ? i : -1); return valid ? i : CB_ERR;
    case CB_SELECTSTRING: {
      // Matches the start of the text, searching from the item after wp and wrapping round, so
      // item wp itself is tried last.
      int k = FindItem(Texts(st), i, (const char*)lp, false);
      if (k < 0) return CB_ERR;
      Select(h, st, k);
      return k;
    }
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT: return FindItem(Texts(st), i, (const char*)lp, msg == CB_FINDSTRINGEXACT);
    case CB_GETLBTEXT:
      if (!valid || !lp) return CB_ERR;
      // The caller's buffer must have room for the text and its terminator, or for one data value.
      return CopyItem(st->items[i].text, st->items[i].data, HasStrings(w), lp);
    case CB_GETLBTEXTLEN:
      if (!valid) return CB_ERR;
      return ItemLength(st->items[i].text, HasStrings(w));
    case CB_SETITEMDATA:
      if (!valid) return CB_ERR;
      st->items[i].data = (ULONG_PTR)lp;
      return 0;
    case CB_GETITEMDATA:
      if (!valid) return CB_ERR;
      return (LRESULT)st->items[i].data;
    case CB_SHOWDROPDOWN: Drop(h, wp != 0); return TRUE;
    case CB_GETDROPPEDSTATE: return st->dropped ? TRUE : FALSE;
    case CB_GETDROPPEDCONTROLRECT: {
      RECT* r = (RECT*)lp;
      if (!r) return CB_ERR;
      GetWindowRect(h, r);
      // The rectangle is the box extended by at most 30 rows: 4 items of height 15 add 62 pixels.
      r->bottom += std::min(n, 30) * st->itemHeight + 2;
      return CB_OKAY;
    }
    case CB_LIMITTEXT:
      if (!st->edit) return CB_ERR;
      SendMessage(st->edit, EM_LIMITTEXT, wp, 0);
      return TRUE;
    case CB_SETEDITSEL:
      if (!st->edit) return CB_ERR;
      // Each half is widened as signed, so that 0xFFFF reaches the edit as -1.
      SendMessage(st->edit, EM_SETSEL, (WPARAM)(short)LOWORD(lp), (LPARAM)(short)HIWORD(lp));
      return TRUE;
    case CB_GETEDITSEL:
      if (!st->edit) return CB_ERR;
      return SendMessage(st->edit, EM_GETSEL, wp, lp);
    case CB_GETITEMHEIGHT: return st->itemHeight;
    case CB_SETITEMHEIGHT:
      if (LOWORD(lp) == 0 || LOWORD(lp) > 255) return CB_ERR;
      st->itemHeight = LOWORD(lp);
      return 0;
    case CB_GETTOPINDEX: return st->top;
    case CB_SETTOPINDEX:
      if (!valid) return CB_ERR;
      st->top = i;
      return 0;
    case WM_SETFOCUS:
      if (st->edit && IsWindow(st->edit)) {
        SetFocus(st->edit);
        return 0;
      }
      NotifyParent(h, CBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      // Focus that moves into the box's own edit has not left the box, so the list stays and the
      // parent hears nothing.
      if (st->edit && (HWND)wp == st->edit) return 0;
      Drop(h, false);
      NotifyParent(h, CBN_KILLFOCUS);
      return 0;
    case WM_LBUTTONDOWN:
      SetFocus(h);
      if ((st = State(h))) Drop(h, !st->dropped);
      return 0;
    case WM_KEYDOWN: {
      if (wp == VK_F4) {
        Drop(h, !st->dropped);
        return 0;
      }
      if (st->dropped && (wp == VK_RETURN || wp == VK_ESCAPE)) {
        // The parent learns whether the choice was accepted before the list closes.
        NotifyParent(h, wp == VK_RETURN ? CBN_SELENDOK : CBN_SELENDCANCEL);
        Drop(h, false);
        return 0;
      }
      if (n == 0) return 0;
      int to = st->curSel;
      switch (wp) {
        // From no selection, -1, both Up and Down arrive at item 0. At either end the index stays
        // put and nothing is sent.
        case VK_UP: to = std::max(0, st->curSel - 1); break;
        case VK_DOWN: to = std::min(n - 1, st->curSel + 1); break;
        case VK_HOME: to = 0; break;
        case VK_END: to = n - 1; break;
        default: return 0;
      }
      if (to == st->curSel) return 0;
      Select(h, st, to);
      NotifyParent(h, CBN_SELCHANGE);
      return 0;
    }
    case WM_CHAR: {
      if (Kind(w) != CBS_DROPDOWNLIST) return 0;
      char s[2] = {(char)wp, 0};
      // The search starts after the selection, so repeating a letter steps through its items: with
      // Ada, Ann and Bob, "a" goes from Ada to Ann and then back to Ada.
      int k = FindItem(Texts(st), st->curSel, s, false);
      if (k >= 0 && k != st->curSel) {
        Select(h, st, k);
        NotifyParent(h, CBN_SELCHANGE);
      }
      return 0;
    }
    case WM_ENABLE:
      if (st->edit) EnableWindow(st->edit, wp != 0);
      InvalidateRect(h, nullptr, TRUE);
      return 0;
  }
  return DefWindowProc(h, msg, wp, lp);
}

// Plays a user's choice: focus, drop, select, CBN_SELCHANGE, CBN_SELENDOK, close. False means the
// choice was refused beforehand; if a handler destroys the box midway the result is still true.
bool UserSelectComboItem(HWND h, int index) {
  ComboState* st = State(h);
  if (KindOf(h) != ControlKind::ComboBox || !st || !IsWindowVisible(h) || !IsWindowEnabled(h)) return false;
  if (index < 0 || index >= (int)st->items.size()) return false;
  // Focus in the box's edit already counts as focus in the box.
  if (GetFocus() != h && GetFocus() != st->edit) SetFocus(h);
  Drop(h, true);
  if (!(st = State(h))) return true;
  Select(h, st, index);
  NotifyParent(h, CBN_SELCHANGE);
  if (IsWindow(h)) NotifyParent(h, CBN_SELENDOK);
  if (IsWindow(h)) Drop(h, false);
  return true;
}

}  // namespace svy
