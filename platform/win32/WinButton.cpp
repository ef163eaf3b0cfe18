// The button control: push buttons, check boxes, radio buttons and group boxes.
#include "win32/Controls.h"
#include "win32/WindowObject.h"

namespace svy {
namespace {

// Implements the button window class as one message procedure over a small state record hung on
// the window. The kind of button is read from the style bits at each use, so the same record
// serves every kind. Mouse, space key and BM_CLICK input all end in Clicked, which changes the
// check through BM_SETCHECK and then tells the parent BN_CLICKED. Handlers run inside these calls
// may destroy the window, so state is fetched again or the handle tested before further use.
struct ButtonState : ControlState {
  int check = BST_UNCHECKED;
  bool pushed = false;
  bool focus = false;
  HANDLE image = nullptr;
  UINT imageType = 0;  // IMAGE_BITMAP or IMAGE_ICON
};

// Creates the state on first use, so no message has to come first. Gives null for a dead window
// and for one whose control state belongs to another class.
ButtonState* State(HWND h) {
  WindowObject* w = GetWindowObject(h);
  if (!w) return nullptr;
  if (!w->control) w->control = std::make_unique<ButtonState>();
  return dynamic_cast<ButtonState*>(w->control.get());
}

UINT TypeOf(WindowObject* w) { return w->style & BS_TYPEMASK; }
bool IsCheckType(UINT t) { return t == BS_CHECKBOX || t == BS_AUTOCHECKBOX || t == BS_3STATE || t == BS_AUTO3STATE; }
bool IsRadioType(UINT t) { return t == BS_RADIOBUTTON || t == BS_AUTORADIOBUTTON; }

// The radio group of a button: from the nearest sibling at or before it with WS_GROUP up
// to the next one with WS_GROUP.
std::vector<HWND> GroupOf(HWND h) {
  WindowObject* w = GetWindowObject(h);
  std::vector<HWND> out;
  if (!w || !w->parent) return out;
  std::vector<HWND> sib = ChildrenOf(w->parent);
  size_t i = 0;
  while (i < sib.size() && sib[i] != h) ++i;
  if (i == sib.size()) return out;
  size_t first = i;
  // Walks back until a WS_GROUP sibling or the first child. With WS_GROUP on children 0 and 3, a
  // button at 4 gives the group that starts at 3.
  while (first > 0) {
    WindowObject* s = GetWindowObject(sib[first]);
    if (s && (s->style & WS_GROUP)) break;
    --first;
  }
  for (size_t k = first; k < sib.size(); ++k) {
    WindowObject* s = GetWindowObject(sib[k]);
    if (k > first && s && (s->style & WS_GROUP)) break;
    out.push_back(sib[k]);
  }
  return out;
}

// Automatic kinds change their own check before the parent hears of the click, so a BN_CLICKED
// handler reads the new value. Other kinds only notify.
void Clicked(HWND h) {
  WindowObject* w = GetWindowObject(h);
  ButtonState* st = State(h);
  if (!w || !st) return;
  switch (TypeOf(w)) {
    case BS_AUTOCHECKBOX: SendMessage(h, BM_SETCHECK, st->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0); break;
    // Cycles unchecked, checked, indeterminate: 0 to 1, 1 to 2, 2 back to 0.
    case BS_AUTO3STATE: SendMessage(h, BM_SETCHECK, (st->check + 1) % 3, 0); break;
    case BS_AUTORADIOBUTTON:
      // The other automatic radio buttons are cleared first, so the group does not show two
      // checked ones in between.
      for (HWND o : GroupOf(h)) {
        WindowObject* ow = GetWindowObject(o);
        if (o != h && ow && KindOf(o) == ControlKind::RadioButton && (ow->style & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
          SendMessage(o, BM_SETCHECK, BST_UNCHECKED, 0);
      }
      SendMessage(h, BM_SETCHECK, BST_CHECKED, 0);
      break;
  }
  if (IsWindow(h)) NotifyParent(h, BN_CLICKED);
}

}  // namespace

LRESULT ButtonWndProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  ButtonState* st = State(h);
  WindowObject* w = GetWindowObject(h);
  if (!st || !w) return 0;
  UINT type = TypeOf(w);
  switch (msg) {
    case WM_GETDLGCODE:
      if (type == BS_GROUPBOX) return DLGC_STATIC;
      if (IsRadioType(type)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
      if (IsCheckType(type)) return DLGC_BUTTON;
      return DLGC_BUTTON | (type == BS_DEFPUSHBUTTON ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
    // Kinds that hold no check answer 0 whatever the state says.
    case BM_GETCHECK: return (IsCheckType(type) || IsRadioType(type)) ? st->check : 0;
    case BM_SETCHECK: {
      if (!IsCheckType(type) && !IsRadioType(type)) return 0;
      int v = (int)wp;
      // Two-state kinds turn indeterminate into checked; any value outside 0 to 2 becomes
      // unchecked.
      if (v == BST_INDETERMINATE && type != BS_3STATE && type != BS_AUTO3STATE) v = BST_CHECKED;
      if (v < 0 || v > 2) v = BST_UNCHECKED;
      if (st->check != v) {
        st->check = v;
        InvalidateRect(h, nullptr, TRUE);
      }
      if (type == BS_AUTORADIOBUTTON) {
        // a checked automatic radio button is the tab stop of its group
        if (v == BST_CHECKED) w->style |= WS_TABSTOP;
      }
      return 0;
    }
    case BM_GETSTATE: return (st->check & 3) | (st->pushed ? BST_PUSHED : 0) | (st->focus ? BST_FOCUS : 0);
    case BM_SETSTATE:
      if (st->pushed != (wp != 0)) {
        st->pushed = wp != 0;
        InvalidateRect(h, nullptr, TRUE);
      }
      return 0;
    case BM_SETSTYLE:
      // The high word holds the general WS_ bits such as visible and disabled, so only the low
      // word, with the button's own bits, is replaced.
      w->style = (w->style & 0xFFFF0000) | LOWORD(wp);
      if (lp) InvalidateRect(h, nullptr, TRUE);
      return 0;
    case BM_CLICK:
      if (!IsWindowVisible(h) || !IsWindowEnabled(h) || type == BS_GROUPBOX) return 0;
      // Plays a press and release at point 0,0, which lies inside any client area that is not
      // empty, so the click takes the same path as the mouse.
      SendMessage(h, WM_LBUTTONDOWN, MK_LBUTTON, 0);
      if (IsWindow(h)) SendMessage(h, WM_LBUTTONUP, 0, 0);
      return 0;
    case BM_SETIMAGE: {
      HANDLE old = st->image;
      st->image = (HANDLE)lp;
      st->imageType = (UINT)wp;
      InvalidateRect(h, nullptr, TRUE);
      return (LRESULT)old;
    }
    case BM_GETIMAGE: return (LRESULT)st->image;
    case WM_LBUTTONDBLCLK:
      if (IsRadioType(type) || type == BS_OWNERDRAW || (w->style & BS_NOTIFY)) {
        NotifyParent(h, BN_DOUBLECLICKED);
        return 0;
      }
      // For the remaining kinds the second press of a quick pair counts as an ordinary press.
      [[fallthrough]];
    case WM_LBUTTONDOWN:
      if (type == BS_GROUPBOX) return 0;
      SetFocus(h);
      // SetFocus runs focus handlers that may destroy the window, hence the second lookup.
      if ((st = State(h))) {
        st->pushed = true;
        SetCapture(h);
        InvalidateRect(h, nullptr, TRUE);
      }
      return 0;
    case WM_LBUTTONUP: {
      if (!st->pushed) return 0;
      // Cleared before the capture is released, so a WM_CAPTURECHANGED finds no press left to
      // cancel.
      st->pushed = false;
      if (GetCapture() == h) ReleaseCapture();
      RECT rc;
      GetClientRect(h, &rc);
      // Under capture the pointer may be left of or above the button, so the words are read as
      // signed: 0xFFFB is -5. A release outside the client area cancels the click.
      POINT p{(short)LOWORD(lp), (short)HIWORD(lp)};
      if (p.x >= rc.left && p.x < rc.right && p.y >= rc.top && p.y < rc.bottom) Clicked(h);
      return 0;
    }
    case WM_KEYDOWN:
      if (wp == VK_SPACE && type != BS_GROUPBOX) st->pushed = true;
      return 0;
    case WM_KEYUP:
      if (wp == VK_SPACE && st->pushed) {
        st->pushed = false;
        Clicked(h);
      }
      return 0;
    case WM_CHAR: return 0;
    case WM_SETFOCUS:
      st->focus = true;
      if (w->style & BS_NOTIFY) NotifyParent(h, BN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      st->focus = false;
      // Losing the focus drops a press under way, so a later space key release does not click.
      st->pushed = false;
      if (w->style & BS_NOTIFY) NotifyParent(h, BN_KILLFOCUS);
      return 0;
    case WM_CAPTURECHANGED:
      if ((HWND)lp != h) st->pushed = false;
      return 0;
    case WM_ENABLE: InvalidateRect(h, nullptr, TRUE); return 0;
    case WM_SETTEXT: {
      LRESULT r = DefWindowProc(h, msg, wp, lp);
      InvalidateRect(h, nullptr, TRUE);
      return r;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaintOf(h, &ps);
      if (type == BS_OWNERDRAW && w->parent) {
        UINT state =
            (st->pushed ? ODS_SELECTED : 0) | (IsWindowEnabled(h) ? 0 : ODS_DISABLED) | (st->focus ? ODS_FOCUS : 0);
        DRAWITEMSTRUCT dis{ODT_BUTTON, (UINT)w->id, 0, ODA_DRAWENTIRE, state, h, dc, {}, 0};
        GetClientRect(h, &dis.rcItem);
        SendMessage(w->parent, WM_DRAWITEM, w->id, (LPARAM)&dis);
      } else if (st->image && (w->style & (BS_ICON | BS_BITMAP))) {
        RECT rc;
        GetClientRect(h, &rc);
        // A pressed button shows its image one pixel further right and down.
        if (st->pushed) {
          ++rc.left;
          ++rc.top;
          ++rc.right;
          ++rc.bottom;
        }
        PaintImage(dc, st->image, st->imageType, rc, true, !IsWindowEnabled(h));
      }
      EndPaintOf(h, &ps);
      return 0;
    }
  }
  return DefWindowProc(h, msg, wp, lp);
}

// True means the click was sent, not that the check changed. Hidden or disabled buttons and group
// boxes are refused, as a user could not click them.
bool UserClickButton(HWND h) {
  ControlKind k = KindOf(h);
  if (k != ControlKind::PushButton && k != ControlKind::CheckBox && k != ControlKind::RadioButton) return false;
  if (!IsWindowVisible(h) || !IsWindowEnabled(h)) return false;
  SendMessage(h, BM_CLICK, 0, 0);
  return true;
}

}  // namespace svy
