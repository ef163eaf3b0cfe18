/*
 * Runs an in-place text editor as a child edit window over a control's label. BeginLabelEdit
 * creates the window, routes its messages through LabelEditProc and records the callback; Enter,
 * Escape, loss of focus or EndLabelEdit lead to Finish, which reports the text and destroys the
 * window.
 */
#include "win32/LabelEdit.h"

#include <map>
#include <vector>

#include "win32/Controls.h"

namespace svy {
namespace {

struct Editor {
  HWND ctl = nullptr;
  LabelEditEnd onEnd;
};
// One editor per control at most, on the user-interface thread.
std::map<HWND, Editor>& Editors() {
  static auto* m = new std::map<HWND, Editor>;
  return *m;
}

// Calls onEnd with the text, or with null on cancel. Destroying the window can bring WM_KILLFOCUS
// back here; the entry is gone by then, so onEnd runs once.
void Finish(HWND edit, bool cancel) {
  auto it = Editors().find(edit);
  if (it == Editors().end()) return;
  Editor e = std::move(it->second);
  Editors().erase(it);  // before the control hears of it: its answer may end it again
  int n = GetWindowTextLength(edit);
  std::vector<char> buf((size_t)n + 1, '\0');
  GetWindowText(edit, buf.data(), n + 1);
  std::string text(buf.data());
  if (e.onEnd) e.onEnd(cancel ? nullptr : &text);
  if (IsWindow(edit)) DestroyWindow(edit);
}

LRESULT LabelEditProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_GETDLGCODE: return DLGC_WANTALLKEYS | EditWndProc(h, msg, wp, lp);
    case WM_KEYDOWN:
      if (wp == VK_RETURN || wp == VK_ESCAPE) {
        Finish(h, wp == VK_ESCAPE);
        return 0;
      }
      break;
    case WM_CHAR:
      if (wp == '\r' || wp == 27) return 0;
      break;
    case WM_KILLFOCUS: {
      LRESULT r = EditWndProc(h, msg, wp, lp);
      Finish(h, false);
      return r;
    }
    // A window destroyed from elsewhere, such as with its parent, drops its entry without calling
    // onEnd.
    case WM_DESTROY: Editors().erase(h); break;
  }
  return EditWndProc(h, msg, wp, lp);
}

}  // namespace

HWND LabelEditOf(HWND ctl) {
  for (auto& [edit, e] : Editors())
    if (e.ctl == ctl) return edit;
  return nullptr;
}

void EndLabelEdit(HWND ctl, bool cancel) {
  if (HWND edit = LabelEditOf(ctl)) Finish(edit, cancel);
}

HWND BeginLabelEdit(HWND ctl, const RECT& rc, const std::string& text, LabelEditEnd onEnd) {
  // An edit still open on this control is accepted, not cancelled.
  EndLabelEdit(ctl, false);
  HWND edit = CreateWindowEx(0, "Edit", text.c_str(), WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, rc.left,
                             rc.top, rc.right - rc.left, rc.bottom - rc.top, ctl, nullptr, nullptr, nullptr);
  if (!edit) return nullptr;
  SendMessage(edit, WM_SETFONT, SendMessage(ctl, WM_GETFONT, 0, 0), FALSE);
  SetWindowLongPtr(edit, GWLP_WNDPROC, (LONG_PTR)&LabelEditProc);
  Editors()[edit] = Editor{ctl, std::move(onEnd)};
  SetFocus(edit);
  SendMessage(edit, EM_SETSEL, 0, -1);
  return edit;
}

}  // namespace svy
