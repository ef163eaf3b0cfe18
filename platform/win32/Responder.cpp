// The responder, the user's hand on a dialog, and the record of what was shown.
#include "win32/Responder.h"

#include "win32/CommCtrl.h"

#include <algorithm>
#include <chrono>
#include <mutex>

#include "win32/Dialogs.h"
#include "win32/HostClock.h"
#include "win32/InputState.h"
#include "win32/Mbcs.h"
#include "win32/WinSync.h"
#include "win32/WindowObject.h"

namespace svy {
namespace {

// A responder that never ends a dialog would hold the user forever: after this many
// turns the dialog is cancelled.
constexpr int kMaxTurns = 1000;

// Not owned and not locked, unlike the log below. While it is null the boxes take their default
// answers and dialogs are cancelled.
Responder* g_responder = nullptr;

// `openDialogs` pairs a dialog's window with the index of its entry in `shown`, so that the result
// can be filled in when the dialog ends. The mutex guards both vectors.
struct Log {
  std::mutex mutex;
  std::vector<UiShown> shown;
  std::vector<std::pair<HWND, size_t>> openDialogs;
};
// Allocated once and never deleted, so the log can still be used while other static objects are
// being destroyed.
Log& L() {
  static Log* l = new Log;
  return *l;
}

// The index returned stays right as long as entries are only appended; ClearShownLog is what makes
// it stale, and it drops the open dialogs for that reason.
size_t Record(UiShown s) {
  Log& l = L();
  std::lock_guard<std::mutex> lk(l.mutex);
  l.shown.push_back(std::move(s));
  return l.shown.size() - 1;
}

// Depth first, each item before its children, with the path in front: an item "File" holding
// "Open" and a separator gives "File", "File>Open" and "File>-".
void Flatten(const std::vector<UiMenuItem>& items, std::vector<std::string>* out, const std::string& prefix) {
  for (const auto& it : items) {
    if (it.separator) {
      out->push_back(prefix + "-");
      continue;
    }
    out->push_back(prefix + it.text);
    Flatten(it.children, out, prefix + it.text + ">");
  }
}

// Only an enabled leaf counts. An item with children cannot be chosen itself, and a grey one hides
// its whole subtree, so an enabled item under a grey popup is refused as well.
bool Choosable(const std::vector<UiMenuItem>& items, UINT id) {
  for (const auto& it : items) {
    if (!it.separator && !it.grayed && it.children.empty() && it.id == id) return true;
    if (!it.grayed && Choosable(it.children, id)) return true;
  }
  return false;
}

// A box is modal to its owner: the owner cannot be used while it is up, and the focus
// comes back to where it was.
struct ModalToOwner {
  // The owner passed in may be a control, so its top-level window is the one disabled. `disabled`
  // is set only if that window was enabled before: a box nested in another one for the same owner
  // must not enable it again when it closes.
  explicit ModalToOwner(HWND owner) {
    root = owner ? GetAncestor(owner, GA_ROOT) : nullptr;
    focus = GetFocus();
    disabled = root && IsWindowEnabled(root);
    if (disabled) EnableWindow(root, FALSE);
  }
  // The owner is enabled before the focus is handed back: if the focus was on the owner itself,
  // the IsWindowEnabled test would fail in the other order. Both windows are tested again because
  // the responder may have destroyed them in the meantime.
  ~ModalToOwner() {
    if (disabled && IsWindow(root)) EnableWindow(root, TRUE);
    if (focus && IsWindow(focus) && IsWindowEnabled(focus)) SetFocus(focus);
  }
  HWND root, focus;
  bool disabled;
};

}  // namespace

const UiControl* UiDialog::Find(int id) const {
  for (const auto& c : controls)
    if (c.id == id) return &c;
  return nullptr;
}

// The order matters: MessageBoxDefaultButton uses the position in this list. MB_OK and unknown
// types both give the single OK button.
std::vector<int> MessageBoxButtons(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    case MB_CANCELTRYCONTINUE: return {IDCANCEL, IDTRYAGAIN, IDCONTINUE};
    default: return {IDOK};
  }
}

const char* MessageBoxButtonText(int id) {
  switch (id) {
    case IDOK: return "OK";
    case IDCANCEL: return SJIS("キャンセル");
    case IDABORT: return SJIS("中止(&A)");
    case IDRETRY: return SJIS("再試行(&R)");
    case IDIGNORE: return SJIS("無視(&I)");
    case IDYES: return SJIS("はい(&Y)");
    case IDNO: return SJIS("いいえ(&N)");
    case IDTRYAGAIN: return SJIS("再実行(&T)");
    case IDCONTINUE: return SJIS("続行(&C)");
    case IDHELP: return SJIS("ヘルプ");
  }
  return "";
}

int MessageBoxDefaultButton(UINT type) {
  std::vector<int> b = MessageBoxButtons(type);
  // The default-button bits become a zero-based index: MB_YESNO with MB_DEFBUTTON2 (0x100) gives
  // 1, which is IDNO. An index past the end, such as MB_DEFBUTTON3 on a plain OK box, falls back
  // to the first button.
  size_t i = (type & MB_DEFMASK) >> 8;
  return i < b.size() ? b[i] : b.front();
}

// The answers of a responder that overrides nothing. False here means there is nothing more to do
// in the dialog, upon which RunModalTurns cancels it.
bool Responder::OnDialog(const UiDialog&, UserHand&) { return false; }
int Responder::OnMessageBox(const UiMessageBox& box) { return box.defaultButton; }
UINT Responder::OnPopupMenu(const UiPopupMenu&) { return 0; }
bool Responder::OnColorDialog(UiColorDialog&) { return false; }
bool Responder::OnFileDialog(UiFileDialog&) { return false; }

void SetResponder(Responder* r) { g_responder = r; }
Responder* GetResponder() { return g_responder; }

// Returns a copy made under the lock, so the caller can walk it while more boxes are recorded.
std::vector<UiShown> ShownLog() {
  Log& l = L();
  std::lock_guard<std::mutex> lk(l.mutex);
  return l.shown;
}
void ClearShownLog() {
  Log& l = L();
  std::lock_guard<std::mutex> lk(l.mutex);
  l.shown.clear();
  // The stored indexes would point at wrong entries once `shown` is refilled. A dialog that is
  // open across the clear therefore gets no result recorded.
  l.openDialogs.clear();
}

namespace {
std::mutex g_lookMutex;
std::vector<std::pair<std::string, ControlLook>>& Looks() {
  static auto* looks = new std::vector<std::pair<std::string, ControlLook>>;
  return *looks;
}
}  // namespace

// Class names are compared without regard to case, and a second call for a class replaces its
// look, so the table holds at most one entry for each.
void SetControlLook(const char* className, ControlLook look) {
  std::lock_guard<std::mutex> lk(g_lookMutex);
  for (auto& l : Looks())
    if (MbcsCompareNoCase(l.first, className) == 0) {
      l.second = look;
      return;
    }
  Looks().emplace_back(className, look);
}

UiControl LookAtControl(HWND h) {
  UiControl c;
  WindowObject* w = GetWindowObject(h);
  // A handle without a window object gives a default UiControl, whose `hwnd` was not filled in.
  if (!w) return c;
  c.hwnd = h;
  c.id = GetDlgCtrlID(h);
  c.className = w->cls ? w->cls->name : std::string();
  c.kind = KindOf(h);
  c.style = w->style;
  c.visible = IsWindowVisible(h) != FALSE;
  c.enabled = IsWindowEnabled(h) != FALSE;
  HWND f = GetFocus();
  // The focus may sit in a child window, such as the edit field inside a combo box; that counts as
  // focus on the control.
  c.focused = f == h || IsChild(h, f);
  int len = GetWindowTextLength(h);
  // One more byte for the terminating null, which also keeps the buffer non-empty for a control
  // without text.
  std::vector<char> buf(len + 1);
  GetWindowText(h, buf.data(), len + 1);
  c.text = buf.data();
  switch (c.kind) {
    case ControlKind::CheckBox:
    case ControlKind::RadioButton: c.check = (int)SendMessage(h, BM_GETCHECK, 0, 0); break;
    case ControlKind::ComboBox:
      c.items = ControlItems(h);
      c.curSel = (int)SendMessage(h, CB_GETCURSEL, 0, 0);
      break;
    case ControlKind::ListBox:
      c.items = ControlItems(h);
      // LB_GETCURSEL has no single selection to report for a multiple-selection list, so `curSel`
      // keeps its default there.
      if (!(c.style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL))) c.curSel = (int)SendMessage(h, LB_GETCURSEL, 0, 0);
      break;
    case ControlKind::ListView:
      c.rows = ListViewRows(h);
      // Starting at -1 searches from the first row; the result is the first selected row, or -1 if
      // none is.
      c.curSel = (int)SendMessage(h, LVM_GETNEXTITEM, (WPARAM)-1, LVNI_SELECTED);
      break;
    default: {
      ControlLook look = nullptr;
      {
        // Only the pointer is fetched under the lock. The look runs after it is released, so it
        // may itself call SetControlLook without a deadlock.
        std::lock_guard<std::mutex> lk(g_lookMutex);
        for (auto& l : Looks())
          if (MbcsCompareNoCase(l.first, c.className) == 0) look = l.second;
      }
      if (look) look(h, c);
      else c.lines = ControlStateLines(h);
      break;
    }
  }
  return c;
}

UiDialog LookAtDialog(HWND h) {
  UiDialog d;
  WindowObject* w = GetWindowObject(h);
  if (!w) return d;
  d.hwnd = h;
  // A window that is not a dialog can be looked at too; it reports template 0.
  d.templateId = w->dialog ? w->dialog->templateId : 0;
  d.caption = w->text;
  for (HWND c : ChildrenOf(h)) d.controls.push_back(LookAtControl(c));
  return d;
}

// ---- the hand

UserHand::UserHand(HWND dialog, std::function<void()> pump) : dialog_(dialog), pump_(std::move(pump)) {}

bool UserHand::IsOpen() const {
  // a dialog is open until it is ended; any other window while it lives
  WindowObject* w = GetWindowObject(dialog_);
  return w && !(w->dialog && w->dialog->ended);
}
UiDialog UserHand::Look() const { return LookAtDialog(dialog_); }
// The actions below pump before they return, so that messages they caused are handled and the next
// Look sees the effect. Their result is taken before pumping, since that may end the dialog.
void UserHand::Pump() const {
  if (pump_) pump_();
  else PumpPending(dialog_);
}
namespace {
// The first shown window of the id below `parent`, breadth first: a control inside a pane's
// dialog of a main window, where no direct child has the id.
HWND FindShownDescendant(HWND parent, int id) {
  std::vector<HWND> level{parent};
  while (!level.empty()) {
    std::vector<HWND> next;
    for (HWND p : level)
      for (HWND c = GetWindow(p, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        // The visibility test passes over a window of the same id in a hidden pane; its search
        // goes on with the later siblings and the next level.
        if (GetDlgCtrlID(c) == id && IsWindowVisible(c)) return c;
        next.push_back(c);
      }
    level.swap(next);
  }
  return nullptr;
}
}  // namespace

HWND UserHand::Control(int id) const {
  if (!IsOpen()) return nullptr;
  // A direct child wins even if it is hidden; only the deeper search asks for a shown window.
  if (HWND h = GetDlgItem(dialog_, id)) return h;
  return FindShownDescendant(dialog_, id);
}

bool UserHand::SetText(int id, const std::string& text) {
  bool ok = UserReplaceText(Control(id), text);
  Pump();
  return ok;
}
bool UserHand::Type(int id, const std::string& text) {
  bool ok = UserTypeText(Control(id), text);
  Pump();
  return ok;
}
bool UserHand::Click(int id) {
  bool ok = UserClickButton(Control(id));
  Pump();
  return ok;
}
bool UserHand::Check(int id, bool checked) {
  HWND h = Control(id);
  ControlKind k = KindOf(h);
  if (k != ControlKind::CheckBox && k != ControlKind::RadioButton) return false;
  // A three-state box goes from unchecked to checked to indeterminate, so reaching "checked" from
  // indeterminate takes two clicks and the third pass sees it. Indeterminate counts as not
  // checked. The handle is tested each time because a click may destroy the control.
  for (int i = 0; i < 3 && IsWindow(h); ++i) {
    int now = (int)SendMessage(h, BM_GETCHECK, 0, 0);
    if ((now == BST_CHECKED) == checked) return true;
    if (k == ControlKind::RadioButton && !checked) return false;  // a radio button is not unchecked by a click
    if (!Click(id)) return false;
  }
  return IsWindow(h) && (SendMessage(h, BM_GETCHECK, 0, 0) == BST_CHECKED) == checked;
}
bool UserHand::Select(int id, int index) {
  HWND h = Control(id);
  // Whatever is not a combo box is treated as a list; the last argument tells a single click from
  // the double click that DoubleClick makes.
  bool ok = KindOf(h) == ControlKind::ComboBox ? UserSelectComboItem(h, index) : UserClickListItem(h, index, false);
  Pump();
  return ok;
}
bool UserHand::Select(int id, const std::string& itemText) {
  HWND h = Control(id);
  std::vector<std::string> items = ControlItems(h);
  // The text must match exactly, and the first of equal items is taken: "B" in A, B, B selects
  // index 1.
  auto it = std::find(items.begin(), items.end(), itemText);
  if (it == items.end()) return false;
  return Select(id, (int)(it - items.begin()));
}
bool UserHand::RightClick(int id, const POINT* at) {
  // Id 0 means the dialog itself.
  HWND h = id ? Control(id) : dialog_;
  if (!IsWindow(h) || !IsWindowVisible(h) || !IsWindowEnabled(h)) return false;
  RECT rc;
  GetClientRect(h, &rc);
  // `at` is in client coordinates; without it the middle is used, (100, 50) for a client area of
  // 200 by 100.
  POINT p = at ? *at : POINT{rc.right / 2, rc.bottom / 2};
  POINT screen = p;
  ClientToScreen(h, &screen);
  // The cursor is moved before the messages are sent, since a handler may ask for its position to
  // place a menu.
  SetCursorPos(screen.x, screen.y);
  LPARAM lp = MAKELPARAM(p.x, p.y);
  SendMessage(h, WM_RBUTTONDOWN, MK_RBUTTON, lp);
  // The handler of the button-down message may have destroyed the window.
  if (IsWindow(h)) SendMessage(h, WM_RBUTTONUP, 0, lp);
  Pump();
  return true;
}

bool UserHand::DoubleClick(int id, int index) {
  HWND h = Control(id);
  bool ok = UserClickListItem(h, index, true);
  Pump();
  return ok;
}
bool UserHand::ClickCell(int id, int row, int col, UINT keys, ListClick how) {
  bool ok = UserClickListViewItem(Control(id), row, col, keys, how);
  Pump();
  return ok;
}
bool UserHand::ClickHeader(int id, int col) {
  bool ok = UserClickListHeader(Control(id), col);
  Pump();
  return ok;
}
bool UserHand::ClickTab(int id, int index) {
  bool ok = UserClickTab(Control(id), index);
  Pump();
  return ok;
}
bool UserHand::Spin(int id, bool up, int times) {
  bool ok = UserSpin(Control(id), up, times);
  Pump();
  return ok;
}
bool UserHand::Slide(int id, int pos) {
  bool ok = UserSlide(Control(id), pos);
  Pump();
  return ok;
}
bool UserHand::Scroll(int id, UINT code, int pos) {
  bool ok = UserScroll(Control(id), code, pos);
  Pump();
  return ok;
}
bool UserHand::SetDate(int id, const SYSTEMTIME& when, bool keepTime) {
  bool ok = UserSetDateTime(Control(id), when, keepTime);
  Pump();
  return ok;
}
bool UserHand::ClickToolBar(int id, UINT command) {
  bool ok = UserClickToolBarButton(Control(id), command);
  Pump();
  return ok;
}
bool UserHand::Hover(int id, const POINT* at) {
  bool ok = UserHover(id ? Control(id) : dialog_, at);
  Pump();
  return ok;
}
bool UserHand::ClickTreeItem(int id, const std::string& path, TreeSpot spot, ListClick how) {
  bool ok = UserClickTreeItem(Control(id), path, spot, how);
  Pump();
  return ok;
}
bool UserHand::Key(int vk, bool shift, bool ctrl) {
  if (!IsOpen()) return false;
  HWND target = GetFocus();
  // Without a focus inside this dialog the key goes to the dialog itself, not to some other
  // window.
  if (!target || (target != dialog_ && !IsChild(dialog_, target))) target = dialog_;
  // The key state is set before the message is posted and the modifiers are released only after
  // the last pump, so a handler that asks for Shift or Ctrl during either message finds them down.
  if (shift) SetKeyDown(VK_SHIFT, true);
  if (ctrl) SetKeyDown(VK_CONTROL, true);
  SetKeyDown(vk, true);
  PostMessage(target, WM_KEYDOWN, vk, 1);
  Pump();
  SetKeyDown(vk, false);
  // Bits 30 and 31 say that the key was down and is being released; the low word is a repeat count
  // of 1. The first pump may have destroyed the target.
  if (IsWindow(target)) PostMessage(target, WM_KEYUP, vk, (LPARAM)0xC0000001);
  Pump();
  if (ctrl) SetKeyDown(VK_CONTROL, false);
  if (shift) SetKeyDown(VK_SHIFT, false);
  // True says that the key was pressed, not that the dialog did anything with it or is still open.
  return true;
}
bool UserHand::Focus(int id) {
  HWND h = Control(id);
  if (!h || !IsWindowVisible(h) || !IsWindowEnabled(h)) return false;
  DialogSetFocus(h);
  Pump();
  return true;
}
bool UserHand::Resize(int width, int height) {
  // Only a window with a sizing frame can be resized by the user.
  if (!IsOpen() || !(GetWindowLong(dialog_, GWL_STYLE) & WS_THICKFRAME)) return false;
  MINMAXINFO mmi{};
  mmi.ptMinTrackSize = POINT{1, 1};
  mmi.ptMaxTrackSize = POINT{32767, 32767};
  SendMessage(dialog_, WM_GETMINMAXINFO, 0, (LPARAM)&mmi);
  // The window may have changed the limits in its answer. The upper bound is raised to the lower
  // one if need be, as std::clamp requires: with minimum 300 and maximum 200, a width of 100
  // becomes 300.
  width = std::clamp<int>(width, mmi.ptMinTrackSize.x, std::max(mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x));
  height = std::clamp<int>(height, mmi.ptMinTrackSize.y, std::max(mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y));
  SetWindowPos(dialog_, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  Pump();
  return true;
}

bool UserHand::Close() {
  if (!IsOpen()) return false;
  PostMessage(dialog_, WM_SYSCOMMAND, SC_CLOSE, 0);
  Pump();
  // The close was only asked for; the dialog may refuse it, so a caller that needs to know tests
  // IsOpen.
  return true;
}
// Moves the host clock on; WaitUntil is the one that waits in real time.
void UserHand::Wait(DWORD ms) {
  AdvanceHostClock(ms);
  Pump();
}
bool UserHand::WaitUntil(const std::function<bool()>& done, DWORD realMs) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(realMs);
  for (;;) {
    Pump();
    // Tested after pumping and before the deadline, so the condition is checked at least once even
    // with `realMs` 0.
    if (done()) return true;
    auto now = std::chrono::steady_clock::now();
    if (now >= deadline) return false;
    DWORD left = (DWORD)std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
    // Sleeps until a message arrives, but at most 50 ms, so that a condition changed without any
    // message is noticed too. With 120 ms left and no messages the waits are about 50, 50 and 20.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, std::min<DWORD>(left, 50), QS_ALLINPUT);
  }
}

// ---- modal turns

void RunModalTurns(HWND dlg, const std::function<void()>& pump, const std::function<bool()>& endedFn) {
  // A caller's own test replaces the usual one entirely, which is that the window is gone or the
  // dialog ended.
  auto ended = [&] { return endedFn ? endedFn() : (!IsWindow(dlg) || DialogEnded(dlg)); };
  bool recorded = false;
  int turns = 0;
  while (!ended()) {
    pump();
    // Pumping may already end the dialog; one that ends in the first pump is never recorded.
    if (ended()) break;
    UiDialog look = LookAtDialog(dlg);
    if (!recorded) {
      UiShown s;
      s.kind = UiShown::Dialog;
      s.caption = look.caption;
      s.type = look.templateId;
      s.dialog = look;
      // Stays -1 until RecordDialogResult finds the entry through `openDialogs`.
      s.result = -1;
      size_t i = Record(std::move(s));
      // Taken only after Record has returned: Record locks the same mutex, which is not recursive.
      std::lock_guard<std::mutex> lk(L().mutex);
      L().openDialogs.push_back({dlg, i});
      recorded = true;
    }
    Responder* r = GetResponder();
    UserHand hand(dlg, pump);
    // Turns 1 to 1000 reach the responder; at 1001 the dialog is cancelled as if the responder had
    // returned false. The same happens when there is no responder.
    bool more = r && ++turns <= kMaxTurns && r->OnDialog(look, hand);
    if (ended()) break;
    if (!more) {
      // the user has nothing more to do here: Esc, as a user leaves a dialog
      hand.Key(VK_ESCAPE);
      // Each step is stronger than the one before and is tried only while the dialog is still
      // open: Esc, the close command, a click on Cancel, and last EndDialog.
      if (!ended()) hand.Close();
      if (!ended()) {
        // a dialog that refuses even that would hold the user for ever
        SendMessage(dlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        pump();
      }
      if (!ended()) EndDialog(dlg, IDCANCEL);
      // A caller's own test may still say no after EndDialog; leaving here keeps the loop from
      // running for ever.
      if (!ended()) break;
    }
  }
}

void RecordDialogResult(HWND dlg, int result) {
  Log& l = L();
  std::lock_guard<std::mutex> lk(l.mutex);
  // Searched from the newest entry, so if a window handle occurs twice the latest dialog gets the
  // result.
  for (auto it = l.openDialogs.rbegin(); it != l.openDialogs.rend(); ++it)
    if (it->first == dlg) {
      if (it->second < l.shown.size()) l.shown[it->second].result = result;
      // erase needs a forward iterator, and the base of the next reverse iterator is the one that
      // points at this same element. The loop iterators are invalid afterwards, hence the
      // immediate return.
      l.openDialogs.erase(std::next(it).base());
      return;
    }
}

// ---- boxes, menus, common dialogs

int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type) {
  UiMessageBox box;
  // An owner that no longer exists is treated as none, so ModalToOwner disables nothing.
  box.owner = owner && IsWindow(owner) ? owner : nullptr;
  box.text = text ? text : "";
  box.caption = caption ? caption : SJIS("エラー");
  box.type = type;
  box.buttons = MessageBoxButtons(type);
  box.defaultButton = MessageBoxDefaultButton(type);
  int answer = box.defaultButton;
  {
    ModalToOwner modal(box.owner);
    if (Responder* r = GetResponder()) answer = r->OnMessageBox(box);
  }
  // A button that the box does not have cannot be pressed: IDCANCEL on a Yes/No box becomes its
  // default button.
  if (std::find(box.buttons.begin(), box.buttons.end(), answer) == box.buttons.end()) answer = box.defaultButton;
  UiShown s;
  s.kind = UiShown::MessageBox;
  s.caption = box.caption;
  s.text = box.text;
  s.type = type;
  for (int b : box.buttons) s.buttons.push_back(MessageBoxButtonText(b));
  s.result = answer;
  // Recorded after the answer, so a box that the responder opens while answering comes before this
  // one in the log. A dialog is recorded at its first turn instead, ahead of the boxes shown
  // during its turns.
  Record(std::move(s));
  return answer;
}

UINT ShowPopupMenu(const UiPopupMenu& menu) {
  UINT cmd = 0;
  {
    // No owner is disabled for a menu; this only brings the focus back.
    ModalToOwner modal(nullptr);
    if (Responder* r = GetResponder()) cmd = r->OnPopupMenu(menu);
  }
  if (cmd && !Choosable(menu.items, cmd)) cmd = 0;  // a grey or missing item cannot be chosen
  UiShown s;
  s.kind = UiShown::PopupMenu;
  s.type = menu.flags;
  s.menu = menu.items;
  Flatten(menu.items, &s.buttons, "");
  s.result = (int)cmd;
  Record(std::move(s));
  return cmd;
}

bool ShowColorDialog(UiColorDialog& d) {
  // The responder works on a copy, so a cancelled dialog leaves the caller's data as it was,
  // whatever the responder changed. ShowFileDialog does the same.
  UiColorDialog work = d;
  bool ok = false;
  {
    ModalToOwner modal(d.owner);
    if (Responder* r = GetResponder()) ok = r->OnColorDialog(work);
  }
  if (ok) d = work;
  UiShown s;
  s.kind = UiShown::ColorDialog;
  s.result = ok ? IDOK : IDCANCEL;
  // The chosen colour, or the caller's unchanged one after a cancel.
  s.type = d.color;
  Record(std::move(s));
  return ok;
}

bool ShowFileDialog(UiFileDialog& d) {
  UiFileDialog work = d;
  bool ok = false;
  {
    ModalToOwner modal(d.owner);
    if (Responder* r = GetResponder()) ok = r->OnFileDialog(work);
  }
  if (ok) d = work;
  UiShown s;
  s.kind = UiShown::FileDialog;
  s.caption = d.title;
  // Read from `d` after the copy back, so it is the chosen name only if the dialog was accepted.
  s.text = d.fileName;
  s.result = ok ? IDOK : IDCANCEL;
  Record(std::move(s));
  return ok;
}

void ShowHelpText(HWND owner, int ctrlId, const std::string& text) {
  UiShown s;
  s.kind = UiShown::Help;
  s.caption = owner ? LookAtDialog(owner).caption : std::string();
  s.text = text;
  // For help entries `type` carries the id of the control.
  s.type = (UINT)ctrlId;
  Record(std::move(s));
}

}  // namespace svy

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  return svy::ShowMessageBox(owner, text, caption, type);
}
