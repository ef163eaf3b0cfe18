// The dialog manager: dialogs from templates, the default dialog procedure, keyboard
// navigation, the dialog item functions and the modal loop of DialogBoxParam.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "win32/Controls.h"
#include "win32/Dialogs.h"
#include "win32/Mbcs.h"
#include "win32/Responder.h"
#include "win32/WindowObject.h"

namespace svy {
namespace {

// Builds dialogs from templates and runs them. Creation hands the dialog procedure to DefDlgProc
// at WM_NCCREATE, makes the controls and then sends WM_INITDIALOG; from then on DefDlgProc offers
// each message to the procedure before its own handling. A modal dialog runs turns of PumpPending,
// which passes input through the filter and IsDialogMessage, until EndDialog marks the state as
// ended. The per-window DialogState carries the procedure, default button, last focus and result
// between these parts.
struct DialogCreateParams {
  DLGPROC proc;
  LPARAM initParam;
  UINT templateId;
};

MessageFilter g_filter = nullptr;
DialogFontProvider g_fontProvider = nullptr;

// Null for a dead window and for one that is not a dialog.
DialogState* StateOf(HWND h) {
  WindowObject* w = GetWindowObject(h);
  return w ? w->dialog.get() : nullptr;
}

// Looks only at the control's own style bits, so it also works while the dialog itself is still
// hidden.
bool Navigable(HWND c) {
  WindowObject* w = GetWindowObject(c);
  return w && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED);
}

HWND FirstTabStop(HWND dlg) {
  for (HWND c : ChildrenOf(dlg)) {
    WindowObject* w = GetWindowObject(c);
    if (w && (w->style & WS_TABSTOP) && Navigable(c)) return c;
  }
  return nullptr;
}

// The direct child of the dialog that holds a window (the combo box of its edit).
HWND DialogChildOf(HWND dlg, HWND h) {
  // Climbs the parents until one sits directly under the dialog. A window outside it, or the
  // dialog itself, ends in null.
  while (h) {
    WindowObject* w = GetWindowObject(h);
    if (!w) return nullptr;
    if (w->parent == dlg) return h;
    h = w->parent;
  }
  return nullptr;
}

HWND ButtonOf(HWND dlg, int id) {
  HWND b = GetDlgItem(dlg, id);
  return b;
}

// The command goes out even when no such control exists, with a null handle, so Escape works in a
// dialog without a Cancel button. A disabled button only beeps.
void Press(HWND dlg, int id) {
  HWND b = ButtonOf(dlg, id);
  if (b && !IsWindowEnabled(b)) {
    MessageBeep(0);
    return;
  }
  SendMessage(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)b);
}

int DefaultId(HWND dlg) {
  LRESULT r = SendMessage(dlg, DM_GETDEFID, 0, 0);
  // The high word tells whether the dialog named a default at all; without one, IDOK is used.
  return HIWORD(r) == DC_HASDEFID ? LOWORD(r) : IDOK;
}

}  // namespace

void SetMessageFilter(MessageFilter f) { g_filter = f; }
void SetDialogFontProvider(DialogFontProvider p) { g_fontProvider = p; }
MessageFilter GetMessageFilter() { return g_filter; }

// Handles what is queued and returns without waiting. With a null dialog it is a plain message
// pump behind the filter.
void PumpPending(HWND dialog) {
  MSG m;
  // a bound, in case a handler posts to itself on every message
  for (int guard = 0; guard < 1000000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++guard) {
    if (m.message == WM_QUIT) {
      PostQuitMessage((int)m.wParam);  // a modal loop leaves the quit for the outer loop
      return;
    }
    // The filter comes first and can swallow a message before the dialog's keyboard handling sees
    // it.
    if (g_filter && g_filter(&m)) continue;
    if (dialog && IsWindow(dialog) && IsDialogMessage(dialog, &m)) continue;
    TranslateMessage(&m);
    DispatchMessage(&m);
  }
}

bool DialogEnded(HWND h) {
  DialogState* d = StateOf(h);
  // A destroyed dialog counts as ended, so a loop that waits on it stops.
  return !d || d->ended;
}
INT_PTR DialogResult(HWND h) {
  DialogState* d = StateOf(h);
  return d ? d->result : -1;
}
void SetDialogModal(HWND h, bool modal) {
  if (DialogState* d = StateOf(h)) d->modal = modal;
}

void DialogSetFocus(HWND c) {
  if (!c) return;
  // Edit-like controls ask for their text to be selected when they are reached by keyboard.
  if (SendMessage(c, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessage(c, EM_SETSEL, 0, -1);
  SetFocus(c);
}

const DialogTemplate* FindDialogTemplate(HINSTANCE h, LPCSTR name) {
  ResourceSet* rs = ModuleResources(h);
  UINT id = ResourceId(name);
  return rs && id ? rs->FindDialog(id) : nullptr;
}

// The caller gets the dialog, or null if creation failed or the dialog was destroyed along the
// way. Each step that can run handlers is followed by a test that the dialog still exists.
HWND CreateDialogFromTemplate(HINSTANCE hInst, const DialogTemplate& t, HWND owner, DLGPROC proc, LPARAM param) {
  EnsureSystemClasses();
  RECT rc{0, 0, DluToPixelX(t.cx), DluToPixelY(t.cy)};
  // Created hidden, so that controls and WM_INITDIALOG are done before anything shows; ShowWindow
  // at the end makes up for it.
  DWORD style = t.style & ~WS_VISIBLE;
  // The template gives the client size, so the frame and caption are added to get the window size.
  AdjustWindowRectEx(&rc, style, FALSE, t.exStyle);
  int w = rc.right - rc.left, h = rc.bottom - rc.top;
  int x = DluToPixelX(t.x), y = DluToPixelY(t.y);
  if (style & DS_CENTER) {
    MONITORINFO mi{sizeof(mi), {}, {}, 0};
    HMONITOR mon = owner ? MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST)
                         : MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    GetMonitorInfo(mon, &mi);
    // Half of the space left over: a work area from 0 to 1920 and a width of 400 give x = 760.
    x = mi.rcWork.left + (mi.rcWork.right - mi.rcWork.left - w) / 2;
    y = mi.rcWork.top + (mi.rcWork.bottom - mi.rcWork.top - h) / 2;
  } else if (!(style & DS_ABSALIGN) && owner && !(style & WS_CHILD)) {
    POINT o{x, y};
    ClientToScreen(owner, &o);
    x = o.x;
    y = o.y;
  }
  // Lives on the stack: it is read at WM_NCCREATE, while CreateWindowEx is still running.
  DialogCreateParams cp{proc, param, t.id};
  const char* cls = t.className.empty() ? "#32770" : t.className.c_str();
  HWND dlg = CreateWindowEx(t.exStyle, cls, t.caption.c_str(), style, x, y, w, h, owner, nullptr, hInst, &cp);
  if (!dlg) return nullptr;
  WindowObject* dw = GetWindowObject(dlg);
  if (dw && !dw->dialog) {
    // a dialog of its own window class: the dialog state comes with it all the same
    dw->dialog = std::make_unique<DialogState>();
    dw->dialog->proc = proc;
    dw->dialog->initParam = param;
    dw->dialog->templateId = t.id;
  }
  HFONT font = nullptr;
  if ((t.style & DS_SETFONT) && g_fontProvider && !t.faceName.empty()) font = g_fontProvider(t.faceName, t.pointSize);
  if (font) SendMessage(dlg, WM_SETFONT, (WPARAM)font, 0);
  for (const DialogItemTemplate& it : t.items) {
    // The far edges are converted as sums, not the widths, so items that touch in dialog units
    // still touch after rounding.
    RECT r{DluToPixelX(it.x), DluToPixelY(it.y), DluToPixelX(it.x + it.cx), DluToPixelY(it.y + it.cy)};
    DWORD cs = it.style | WS_CHILD;
    HWND c = CreateWindowEx(it.exStyle, it.className.c_str(), it.text.c_str(), cs, r.left, r.top, r.right - r.left,
                            r.bottom - r.top, dlg, (HMENU)(UINT_PTR)(WORD)it.id, hInst, nullptr);
    if (!IsWindow(dlg)) return nullptr;
    if (!c) {
      // With DS_NOFAILCREATE a control that cannot be made is skipped; otherwise the whole dialog
      // is given up.
      if (t.style & DS_NOFAILCREATE) continue;
      DestroyWindow(dlg);
      return nullptr;
    }
    SendMessage(c, WM_SETFONT, (WPARAM)font, 0);
    // the dialog's default push button is the one its template marks
    if (KindOf(c) == ControlKind::PushButton && (cs & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
      if (DialogState* ds = StateOf(dlg)) ds->defId = it.id;
  }
  if (!IsWindow(dlg)) return nullptr;
  HWND first = FirstTabStop(dlg);
  LRESULT r = SendMessage(dlg, WM_INITDIALOG, (WPARAM)first, param);
  if (!IsWindow(dlg)) return nullptr;
  // A nonzero answer leaves the focus to the dialog manager; zero means the procedure has set it.
  if (r) {
    HWND f = FirstTabStop(dlg);  // OnInitDialog may have hidden or disabled the first one
    if (f) DialogSetFocus(f);
  }
  if (t.style & WS_VISIBLE) ShowWindow(dlg, SW_SHOWNORMAL);
  return IsWindow(dlg) ? dlg : nullptr;
}

}  // namespace svy

using namespace svy;

// The procedure sees each message first, and its nonzero answer ends the handling. The defaults
// below apply only to what it declines.
LRESULT DefDlgProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  WindowObject* w = GetWindowObject(h);
  if (!w) return 0;
  if (msg == WM_NCCREATE && !w->dialog) {
    auto* cs = (CREATESTRUCT*)lp;
    auto* cp = cs ? (DialogCreateParams*)cs->lpCreateParams : nullptr;
    w->dialog = std::make_unique<DialogState>();
    if (cp) {
      w->dialog->proc = cp->proc;
      w->dialog->initParam = cp->initParam;
      w->dialog->templateId = cp->templateId;
    }
  }
  DialogState* ds = w->dialog.get();
  if (ds && ds->proc) {
    // Cleared for each message, so that a procedure that sets no result does not return that of an
    // earlier message.
    ds->msgResult = 0;
    INT_PTR r = ds->proc(h, msg, wp, lp);
    // The procedure may have destroyed the dialog, so window and state are looked up again before
    // use.
    if (!(w = GetWindowObject(h))) return r;
    ds = w->dialog.get();
    if (msg == WM_INITDIALOG) return r;  // FALSE: the procedure set the focus itself
    if (r) {
      switch (msg) {
        case WM_INITDIALOG:
        // For the colour messages the return value is itself the brush, so it is passed on in
        // place of msgResult.
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC: return r;
      }
      return ds ? ds->msgResult : 0;
    }
  }
  switch (msg) {
    case WM_INITDIALOG: return TRUE;
    case WM_CLOSE: Press(h, IDCANCEL); return 0;
    case WM_COMMAND: return 0;
    case DM_GETDEFID: return ds ? MAKELONG(ds->defId, DC_HASDEFID) : 0;
    case DM_SETDEFID: {
      if (!ds) return FALSE;
      HWND old = GetDlgItem(h, ds->defId);
      // The old default button loses its look before the new one gains it, so naming the same
      // button again leaves it marked as default.
      if (old && KindOf(old) == ControlKind::PushButton) SendMessage(old, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
      ds->defId = (int)wp;
      HWND nw = GetDlgItem(h, (int)wp);
      if (nw && KindOf(nw) == ControlKind::PushButton) SendMessage(nw, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
      return TRUE;
    }
    case WM_NEXTDLGCTL: {
      HWND to;
      // A nonzero low word of lp means wp is the control to go to; otherwise wp is the direction,
      // nonzero for backwards.
      if (LOWORD(lp)) to = (HWND)wp;
      else to = GetNextDlgTabItem(h, DialogChildOf(h, GetFocus()), wp != 0);
      if (to) DialogSetFocus(to);
      return 0;
    }
    case WM_ACTIVATE:
      if (!ds) return 0;
      if (LOWORD(wp) == WA_INACTIVE) {
        HWND f = GetFocus();
        // Remembered only if the focus is inside the dialog, so an outside window does not replace
        // the last good one.
        if (f && IsChild(h, f)) ds->lastFocus = f;
      } else {
        HWND f = ds->lastFocus;
        // the first activation keeps a focus the dialog set while it opened
        if (!f && IsChild(h, GetFocus())) return 0;
        if (!f || !IsWindow(f) || !IsChild(h, f)) f = FirstTabStop(h);
        if (f) SetFocus(f);
      }
      return 0;
    case WM_SETFOCUS: {
      HWND f = ds ? ds->lastFocus : nullptr;
      // The dialog does not keep the focus itself: it goes to the last focused control, or to the
      // first tab stop if that one is gone.
      if (!f || !IsWindow(f) || !IsChild(h, f)) f = FirstTabStop(h);
      if (f) SetFocus(f);
      return 0;
    }
    case WM_ERASEBKGND: return TRUE;
    case WM_NCDESTROY: return DefWindowProc(h, msg, wp, lp);
  }
  return DefWindowProc(h, msg, wp, lp);
}

// Only marks the dialog and stores the result. A modal window is destroyed later by its loop, so
// the procedure can go on using it after the call.
BOOL EndDialog(HWND h, INT_PTR result) {
  DialogState* ds = StateOf(h);
  if (!ds) return FALSE;
  ds->ended = true;
  ds->result = result;
  if (!ds->modal) ShowWindow(h, SW_HIDE);  // a modeless dialog only disappears
  return TRUE;
}

HWND CreateDialogParam(HINSTANCE hInst, LPCSTR name, HWND owner, DLGPROC proc, LPARAM param) {
  const DialogTemplate* t = FindDialogTemplate(hInst, name);
  return t ? CreateDialogFromTemplate(hInst, *t, owner, proc, param) : nullptr;
}

INT_PTR DialogBoxParam(HINSTANCE hInst, LPCSTR name, HWND owner, DLGPROC proc, LPARAM param) {
  const DialogTemplate* t = FindDialogTemplate(hInst, name);
  if (!t) return -1;
  return svy::DialogBoxFromTemplate(hInst, *t, owner, proc, param);
}

INT_PTR svy::DialogBoxFromTemplate(HINSTANCE hInst, const DialogTemplate& tmpl, HWND owner, DLGPROC proc,
                                   LPARAM param) {
  const DialogTemplate* t = &tmpl;
  HWND root = owner ? GetAncestor(owner, GA_ROOT) : nullptr;
  // Only an owner that was enabled is enabled again. In nested dialogs one disabled by an outer
  // dialog stays so when the inner one closes.
  bool reenable = root && IsWindowEnabled(root);
  DialogTemplate hidden = *t;
  hidden.style &= ~WS_VISIBLE;  // shown by the loop, once the dialog is ready
  HWND dlg = CreateDialogFromTemplate(hInst, hidden, owner, proc, param);
  if (!dlg) return -1;
  SetDialogModal(dlg, true);
  if (reenable) EnableWindow(root, FALSE);
  // Runs what is already posted before showing, so a dialog that ends itself at once never
  // appears.
  PumpPending(dlg);
  if (IsWindow(dlg) && !DialogEnded(dlg)) ShowWindow(dlg, SW_SHOWNORMAL);
  RunModalTurns(dlg, [dlg] { PumpPending(dlg); });
  // A dialog destroyed without EndDialog counts as cancelled.
  INT_PTR r = IsWindow(dlg) ? DialogResult(dlg) : IDCANCEL;
  RecordDialogResult(dlg, (int)r);
  // The owner is enabled before the dialog goes, as a disabled window could not take over the
  // activation.
  if (reenable && IsWindow(root)) EnableWindow(root, TRUE);
  if (IsWindow(dlg)) DestroyWindow(dlg);
  if (reenable && IsWindow(root)) SetActiveWindow(root);
  return r;
}

HWND GetDlgItem(HWND dlg, int id) {
  for (HWND c : ChildrenOf(dlg)) {
    WindowObject* w = GetWindowObject(c);
    // Only direct children are searched, and ids are compared as 16 bits, so -1 finds a control
    // with id 65535. The first match wins.
    if (w && (int)(WORD)w->id == (int)(WORD)id) return c;
  }
  return nullptr;
}

BOOL SetDlgItemText(HWND dlg, int id, LPCSTR s) {
  HWND c = GetDlgItem(dlg, id);
  return c ? SetWindowText(c, s) : FALSE;
}

UINT GetDlgItemText(HWND dlg, int id, LPSTR buf, int n) {
  HWND c = GetDlgItem(dlg, id);
  if (!c) {
    if (buf && n > 0) buf[0] = 0;
    return 0;
  }
  return (UINT)GetWindowText(c, buf, n);
}

BOOL SetDlgItemInt(HWND dlg, int id, UINT v, BOOL isSigned) {
  char buf[16];
  if (isSigned) std::snprintf(buf, sizeof buf, "%d", (int)v);
  else std::snprintf(buf, sizeof buf, "%u", v);
  return SetDlgItemText(dlg, id, buf);
}

// Reads a decimal number with blanks around it; any other character makes it fail. Failure gives
// 0, so only ok tells it from a real zero.
UINT GetDlgItemInt(HWND dlg, int id, BOOL* ok, BOOL isSigned) {
  if (ok) *ok = FALSE;
  HWND c = GetDlgItem(dlg, id);
  if (!c) return 0;
  char buf[64];
  GetWindowText(c, buf, sizeof buf);
  const char* p = buf;
  while (*p == ' ') ++p;
  bool neg = false;
  if (isSigned && *p == '-') {
    neg = true;
    ++p;
  }
  if (*p < '0' || *p > '9') return 0;
  unsigned long long v = 0;
  while (*p >= '0' && *p <= '9') {
    v = v * 10 + unsigned(*p++ - '0');
    // Tested at every digit, so a long row of digits cannot overflow v.
    if (v > 0xFFFFFFFFull) return 0;
  }
  while (*p == ' ') ++p;
  if (*p) return 0;
  // The negative range reaches one further: 2147483648 is accepted only with a minus sign.
  if (isSigned && (neg ? v > 0x80000000ull : v > 0x7FFFFFFFull)) return 0;
  if (ok) *ok = TRUE;
  return neg ? (UINT)(-(long long)v) : (UINT)v;
}

BOOL CheckDlgButton(HWND dlg, int id, UINT check) {
  HWND c = GetDlgItem(dlg, id);
  if (!c) return FALSE;
  SendMessage(c, BM_SETCHECK, check, 0);
  return TRUE;
}

UINT IsDlgButtonChecked(HWND dlg, int id) {
  HWND c = GetDlgItem(dlg, id);
  return c ? (UINT)SendMessage(c, BM_GETCHECK, 0, 0) : 0;
}

// Ids with no control are skipped. If check lies outside the range, every button in it is cleared.
BOOL CheckRadioButton(HWND dlg, int first, int last, int check) {
  for (int id = first; id <= last; ++id)
    if (HWND c = GetDlgItem(dlg, id)) SendMessage(c, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
  return TRUE;
}

LRESULT SendDlgItemMessage(HWND dlg, int id, UINT msg, WPARAM wp, LPARAM lp) {
  HWND c = GetDlgItem(dlg, id);
  return c ? SendMessage(c, msg, wp, lp) : 0;
}

HWND GetNextDlgTabItem(HWND dlg, HWND ctl, BOOL prev) {
  std::vector<HWND> stops;
  for (HWND c : ChildrenOf(dlg)) {
    WindowObject* w = GetWindowObject(c);
    if (w && (w->style & WS_TABSTOP) && Navigable(c)) stops.push_back(c);
  }
  if (stops.empty()) return nullptr;
  if (!ctl) return prev ? stops.back() : stops.front();
  // Walks all children and not just the tab stops, so that ctl need not be a tab stop itself.
  std::vector<HWND> all = ChildrenOf(dlg);
  auto at = std::find(all.begin(), all.end(), ctl);
  if (at == all.end()) return stops.front();
  size_t n = all.size(), i = size_t(at - all.begin());
  for (size_t k = 1; k <= n; ++k) {
    // Adding n before subtracting keeps the unsigned index from going below zero: with 5 children,
    // one step back from 0 gives 4.
    HWND c = all[prev ? (i + n - k) % n : (i + k) % n];
    if (std::find(stops.begin(), stops.end(), c) != stops.end()) return c;
  }
  return ctl;
}

HWND GetNextDlgGroupItem(HWND dlg, HWND ctl, BOOL prev) {
  std::vector<HWND> all = ChildrenOf(dlg);
  auto at = std::find(all.begin(), all.end(), ctl);
  if (at == all.end()) return nullptr;
  size_t i = size_t(at - all.begin());
  // the group: from the item with WS_GROUP at or before ctl to the next WS_GROUP
  size_t first = i;
  while (first > 0 && !(GetWindowObject(all[first]) && (GetWindowObject(all[first])->style & WS_GROUP))) --first;
  size_t last = i + 1;
  while (last < all.size() && !(GetWindowObject(all[last]) && (GetWindowObject(all[last])->style & WS_GROUP))) ++last;
  size_t n = last - first;
  for (size_t k = 1; k <= n; ++k) {
    // Wraps within the group: for children 2 to 4, one step back from 2 gives (0 + 3 - 1) % 3 = 2,
    // so child 4. The last step is ctl itself.
    size_t j = first + (prev ? (i - first + n - k) % n : (i - first + k) % n);
    if (Navigable(all[j])) return all[j];
  }
  return ctl;
}

BOOL MapDialogRect(HWND, LPRECT rc) {
  if (!rc) return FALSE;
  rc->left = DluToPixelX(rc->left);
  rc->right = DluToPixelX(rc->right);
  rc->top = DluToPixelY(rc->top);
  rc->bottom = DluToPixelY(rc->bottom);
  return TRUE;
}

LONG GetDialogBaseUnits() { return MAKELONG(kDialogBaseUnitX, kDialogBaseUnitY); }

// TRUE means the message has been dealt with, dispatching included, so the caller must not
// dispatch it again. FALSE is given only for messages that do not belong to this dialog.
BOOL IsDialogMessage(HWND dlg, LPMSG m) {
  if (!m || !dlg || !IsWindow(dlg)) return FALSE;
  if (m->hwnd != dlg && !IsChild(dlg, m->hwnd)) return FALSE;
  if (m->message == WM_KEYDOWN) {
    HWND f = GetFocus();
    // The focused control says which keys it wants; those leave the switch and are dispatched to
    // it like other messages.
    LRESULT code = f ? SendMessage(f, WM_GETDLGCODE, m->wParam, (LPARAM)m) : 0;
    switch (m->wParam) {
      case VK_TAB:
        if (code & (DLGC_WANTTAB | DLGC_WANTALLKEYS)) break;
        SendMessage(dlg, WM_NEXTDLGCTL, GetKeyState(VK_SHIFT) < 0 ? 1 : 0, 0);
        return TRUE;
      case VK_RETURN: {
        if (code & DLGC_WANTALLKEYS) break;
        HWND fc = f ? DialogChildOf(dlg, f) : nullptr;
        // Enter presses a focused push button, and from any other control the default one.
        int id = (fc && KindOf(fc) == ControlKind::PushButton) ? GetDlgCtrlID(fc) : DefaultId(dlg);
        Press(dlg, id);
        return TRUE;
      }
      case VK_ESCAPE:
        if (code & DLGC_WANTALLKEYS) break;
        Press(dlg, IDCANCEL);
        return TRUE;
      case VK_LEFT:
      case VK_RIGHT:
      case VK_UP:
      case VK_DOWN: {
        if (code & (DLGC_WANTARROWS | DLGC_WANTALLKEYS)) break;
        // The focus may be in a window inside a control, such as a combo box's edit, while groups
        // consist of direct children.
        HWND fc = f ? DialogChildOf(dlg, f) : nullptr;
        if (!fc) break;
        HWND to = GetNextDlgGroupItem(dlg, fc, m->wParam == VK_LEFT || m->wParam == VK_UP);
        if (to && to != fc) {
          DialogSetFocus(to);
          WindowObject* tw = GetWindowObject(to);
          // An arrow key also chooses the automatic radio button it reaches, by way of a click, so
          // the group is updated and the parent notified.
          if (tw && KindOf(to) == ControlKind::RadioButton && (tw->style & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
            SendMessage(to, BM_CLICK, 0, 0);
        }
        return TRUE;
      }
    }
  }
  TranslateMessage(m);
  DispatchMessage(m);
  return TRUE;
}
