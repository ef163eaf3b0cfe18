// The built-in window classes and what the controls share.
#include <cstring>
#include <mutex>

#include "win32/Controls.h"
#include "win32/Mbcs.h"
#include "win32/WindowObject.h"

namespace svy {

// Registers the built-in window classes and holds the helpers that the controls share. The class
// names registered here are the ones KindOf maps back to a ControlKind, so the two lists have to
// agree. The rest serves lists of items: comparing, searching, reading them out through messages,
// and copying one to a caller.
void EnsureSystemClasses() {
  static std::once_flag once;
  // Later calls do nothing, so code that makes windows can call this each time, and threads that
  // arrive together wait for the first to finish.
  std::call_once(once, [] {
    RegisterSystemClass("Static", StaticWndProc);
    RegisterSystemClass("Button", ButtonWndProc, CS_DBLCLKS);
    RegisterSystemClass("Edit", EditWndProc, CS_DBLCLKS);
    RegisterSystemClass("ComboBox", ComboBoxWndProc, CS_DBLCLKS);
    RegisterSystemClass("ListBox", ListBoxWndProc, CS_DBLCLKS);
    RegisterSystemClass("SysListView32", ListViewWndProc, CS_DBLCLKS);
    RegisterSystemClass("SysHeader32", HeaderWndProc, CS_DBLCLKS);
    RegisterSystemClass("SysTreeView32", TreeViewWndProc, CS_DBLCLKS);
    RegisterSystemClass("SysTabControl32", TabControlWndProc, CS_DBLCLKS);
    RegisterSystemClass("msctls_updown32", UpDownWndProc);
    RegisterSystemClass("tooltips_class32", ToolTipWndProc, CS_SAVEBITS);
    RegisterSystemClass("msctls_statusbar32", StatusBarWndProc);
    RegisterSystemClass("ToolbarWindow32", ToolBarWndProc, CS_DBLCLKS);
    RegisterSystemClass("msctls_trackbar32", TrackBarWndProc);
    RegisterSystemClass("ScrollBar", ScrollBarWndProc, CS_DBLCLKS);
    RegisterSystemClass("SysDateTimePick32", DateTimeWndProc, CS_DBLCLKS);
    RegisterSystemClass("#32770", DefDlgProc, CS_DBLCLKS | CS_SAVEBITS);
  });
}

// Only classes marked as system count: an application class that happens to be called "Button" is
// Other. Names are compared with their case.
ControlKind KindOf(HWND h) {
  WindowObject* w = GetWindowObject(h);
  if (!w || !w->cls || !w->cls->system) return ControlKind::Other;
  const std::string& n = w->cls->name;
  if (n == "Static") return ControlKind::Static;
  if (n == "Edit") return ControlKind::Edit;
  if (n == "ComboBox") return ControlKind::ComboBox;
  if (n == "ListBox") return ControlKind::ListBox;
  if (n == "SysListView32") return ControlKind::ListView;
  if (n == "SysTreeView32") return ControlKind::TreeView;
  if (n == "SysTabControl32") return ControlKind::Tab;
  if (n == "msctls_updown32") return ControlKind::UpDown;
  if (n == "tooltips_class32") return ControlKind::ToolTip;
  if (n == "msctls_statusbar32") return ControlKind::StatusBar;
  if (n == "ToolbarWindow32") return ControlKind::ToolBar;
  if (n == "msctls_trackbar32") return ControlKind::TrackBar;
  if (n == "ScrollBar") return ControlKind::ScrollBar;
  if (n == "SysDateTimePick32") return ControlKind::DateTime;
  if (n == "Button") {
    // One class covers four kinds, told apart by style, so the answer can change after
    // BM_SETSTYLE. Owner-drawn buttons fall under push buttons.
    switch (w->style & BS_TYPEMASK) {
      case BS_CHECKBOX:
      case BS_AUTOCHECKBOX:
      case BS_3STATE:
      case BS_AUTO3STATE: return ControlKind::CheckBox;
      case BS_RADIOBUTTON:
      case BS_AUTORADIOBUTTON: return ControlKind::RadioButton;
      case BS_GROUPBOX: return ControlKind::GroupBox;
      default: return ControlKind::PushButton;
    }
  }
  return ControlKind::Other;
}

int ListCompare(const std::string& a, const std::string& b) { return MbcsCompareNoCase(a, b); }

// Gives the index of a match or -1, which is also the value of CB_ERR. An empty list or a null
// text finds nothing.
int FindItem(const std::vector<std::string>& items, int after, const char* s, bool exact) {
  int n = (int)items.size();
  if (n == 0 || !s) return -1;
  std::string key = s;
  // An index out of range starts at the top. With 3 items, after 0 tries 1, 2, 0, and after 2
  // starts at 3, which the remainder turns into 0.
  int start = (after < -1 || after >= n) ? 0 : after + 1;
  for (int k = 0; k < n; ++k) {
    int i = (start + k) % n;
    const std::string& t = items[i];
    if (exact) {
      if (MbcsCompareNoCase(t, key) == 0) return i;
    } else if (t.size() >= key.size() && MbcsCompareNoCase(t.substr(0, key.size()), key) == 0) {
      return i;
    }
  }
  return -1;
}

std::vector<std::string> ControlItems(HWND h) {
  std::vector<std::string> out;
  ControlKind k = KindOf(h);
  if (k != ControlKind::ComboBox && k != ControlKind::ListBox) return out;
  bool combo = k == ControlKind::ComboBox;
  int n = (int)SendMessage(h, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0);
  for (int i = 0; i < n; ++i) {
    int len = (int)SendMessage(h, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, i, 0);
    // A negative length, which means an error, becomes an empty entry, so positions in the result
    // still match the item indexes.
    std::string s(len > 0 ? len : 0, '\0');
    if (len > 0) {
      // One more than the length, for the terminator that is copied along.
      std::vector<char> buf(len + 1);
      SendMessage(h, combo ? CB_GETLBTEXT : LB_GETTEXT, i, (LPARAM)buf.data());
      s.assign(buf.data());
    }
    out.push_back(s);
  }
  return out;
}

// The target's size is not known here, so callers size it with ItemLength plus one for texts.
// "abc" writes 4 bytes and returns 3.
LRESULT CopyItem(const std::string& text, ULONG_PTR data, bool hasStrings, LPARAM lp) {
  if (hasStrings) {
    std::memcpy((char*)lp, text.c_str(), text.size() + 1);
    return (LRESULT)text.size();
  }
  // Copied as bytes, since the caller's buffer need not be aligned for a ULONG_PTR.
  std::memcpy((void*)lp, &data, sizeof(ULONG_PTR));
  return sizeof(ULONG_PTR);
}

LRESULT ItemLength(const std::string& text, bool hasStrings) {
  return hasStrings ? (LRESULT)text.size() : (LRESULT)sizeof(ULONG_PTR);
}

}  // namespace svy
