/*
 * Turns a script line about a grid, a dialog's size or its help into an action to run later.
 * GridAction checks and converts the words at once, then returns a closure that looks up the
 * control only when it runs, so the dialog need not be open while the line is parsed. PrintRows
 * goes the other way and turns a control's rows into text.
 */
#include "svyhost/ScriptGrid.h"

#include <cstdlib>

#include "suite/BcxGridHand.h"
#include "suite/CBcxGridCtrl.h"

namespace svyhost {
namespace {

// Base 0 lets the prefix choose the radix: 16, 0x10 and 020 all give 16. A leftover character
// makes the word malformed, so 12a is refused, and *out is written only on success.
bool Num(const std::string& s, long* out) {
  if (s.empty()) return false;
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 0);
  if (*end) return false;
  *out = v;
  return true;
}

// A shown control of that id below the window, searched depth first.
HWND ShownDescendant(HWND parent, long id) {
  for (HWND c = ::GetWindow(parent, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
    // Passing over a hidden window passes over what lies below it too.
    if (!::IsWindowVisible(c)) continue;
    if (::GetDlgCtrlID(c) == (int)id) return c;
    if (HWND d = ShownDescendant(c, id)) return d;
  }
  return nullptr;
}

// The dialog's control, or a shown one of a dialog the window hosts (a pane's dialog).
HWND Control(svy::UserHand& h, long id) {
  if (!h.IsOpen()) return nullptr;
  // The direct lookup comes first and does not ask whether the control is visible; the search of
  // shown descendants runs only when it fails.
  if (HWND c = ::GetDlgItem(h.Dialog(), (int)id)) return c;
  return ShownDescendant(h.Dialog(), id);
}

}  // namespace

// Keep this list in step with the branches of GridAction, which returns an empty function for a
// verb it does not know.
bool IsGridVerb(const std::string& v) {
  return v == "cell" || v == "cell-edit" || v == "cell-choose" || v == "grid-shape" || v == "help" || v == "resize";
}

// *usage is filled before the words are checked, so a caller that gets an empty function has the
// text to show. The closures capture by value because the locals are gone, and the arguments may
// be, when they run. cp must run parallel to args: cell-edit takes its text from cp[3].
std::function<bool(svy::UserHand&)> GridAction(const std::string& verb, const std::vector<std::string>& args,
                                               const std::vector<std::string>& cp, std::string* usage) {
  long id = 0, row = 0, col = 0;
  if (verb == "cell") {
    *usage = "cell ID ROW COL [ctrl|shift|double|right]";
    if (args.size() < 3 || !Num(args[0], &id) || !Num(args[1], &row) || !Num(args[2], &col)) return {};
    UINT keys = 0;
    svy::ListClick how = svy::ListClick::Single;
    // Options may come in any order: ctrl and shift add up, while of double and right the last one
    // wins.
    for (size_t k = 3; k < args.size(); ++k) {
      if (args[k] == "ctrl") keys |= MK_CONTROL;
      else if (args[k] == "shift") keys |= MK_SHIFT;
      else if (args[k] == "double") how = svy::ListClick::Double;
      else if (args[k] == "right") how = svy::ListClick::Right;
      else return {};
    }
    return [=](svy::UserHand& h) {
      bool ok = svy::UserClickGridCell(Control(h, id), (int)row, (int)col, keys, how);
      h.Pump();
      return ok;
    };
  }
  if (verb == "cell-edit") {
    *usage = "cell-edit ID ROW COL TEXT [tab|enter|escape]";
    if (args.size() < 4 || args.size() > 5 || !Num(args[0], &id) || !Num(args[1], &row) || !Num(args[2], &col))
      return {};
    UINT key = VK_RETURN;
    if (args.size() == 5) {
      if (args[4] == "tab") key = VK_TAB;
      else if (args[4] == "escape") key = VK_ESCAPE;
      else if (args[4] != "enter") return {};
    }
    std::string text = cp[3];
    // One enclosing pair of quotes is dropped. The size test keeps a lone quote, which is both
    // front and back, from being taken for a pair.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    return [=](svy::UserHand& h) {
      bool ok = svy::UserEditGridCell(Control(h, id), (int)row, (int)col, text, key);
      h.Pump();
      return ok;
    };
  }
  if (verb == "cell-choose") {
    long index = 0;
    *usage = "cell-choose ID ROW COL INDEX";
    if (args.size() != 4 || !Num(args[0], &id) || !Num(args[1], &row) || !Num(args[2], &col) || !Num(args[3], &index))
      return {};
    return [=](svy::UserHand& h) {
      bool ok = svy::UserChooseGridItem(Control(h, id), (int)row, (int)col, (int)index);
      h.Pump();
      return ok;
    };
  }
  if (verb == "grid-shape") {
    // a grid of a template that no dialog code sets up: rows, columns, the fixed ones, editable
    long rows = 0, cols = 0, fr = 1, fc = 1;
    *usage = "grid-shape ID ROWS COLS [FIXEDROWS FIXEDCOLS]";
    // Three or five words pass, four do not: the fixed counts come as a pair, or both stay 1.
    if ((args.size() != 3 && args.size() != 5) || !Num(args[0], &id) || !Num(args[1], &rows) || !Num(args[2], &cols) ||
        (args.size() == 5 && (!Num(args[3], &fr) || !Num(args[4], &fc))))
      return {};
    return [=](svy::UserHand& h) {
      CBcxGridCtrl* g = CBcxGridCtrl::FromGridHandle(Control(h, id));
      // The calls run in this order and stop at the first failure, which leaves the earlier
      // changes in the grid.
      if (!g || !g->SetColumnCount((int)cols) || !g->SetRowCount((int)rows) || !g->SetFixedRowCount((int)fr) ||
          !g->SetFixedColumnCount((int)fc))
        return false;
      // With 4 columns of which 1 is fixed, columns 1, 2 and 3 become editable text; the loop
      // leaves column 0 alone.
      for (int c = (int)fc; c < (int)cols; ++c) g->SetColumnAttr(c, BGVCA_TEXT | BGVCA_EDIT);
      return true;
    };
  }
  if (verb == "help") {
    *usage = "help ID";
    if (args.size() != 1 || !Num(args[0], &id)) return {};
    return [=](svy::UserHand& h) {
      HWND c = Control(h, id);
      // Checked before sending, so an id that is not found fails the line without a WM_HELP.
      if (!c) return false;
      // the caption's help button, then a click on the control
      HELPINFO hi{sizeof hi, HELPINFO_WINDOW, (int)id, (HANDLE)c, 0, {}};
      ::SendMessage(h.Dialog(), WM_HELP, 0, (LPARAM)&hi);
      h.Pump();
      return true;
    };
  }
  if (verb == "resize") {
    long w = 0, hgt = 0;
    *usage = "resize W H";
    if (args.size() != 2 || !Num(args[0], &w) || !Num(args[1], &hgt) || w <= 0 || hgt <= 0) return {};
    return [=](svy::UserHand& h) { return h.Resize((int)w, (int)hgt); };
  }
  return {};
}

// Control 5 with no state and one row of a and b gives "  5 rows 1", then a line with "a" "b"
// indented by four spaces. With no rows only the head line is written.
std::string PrintRows(const svy::UiControl& c, std::string (*utf8)(const std::string&)) {
  std::string s = "  " + std::to_string(c.id) + " rows " + std::to_string(c.rows.size());
  if (!c.state.empty()) s += " " + c.state;
  s += "\n";
  for (const auto& row : c.rows) {
    s += "   ";
    for (const auto& cell : row) s += " \"" + utf8(cell) + "\"";
    s += "\n";
  }
  return s;
}

}  // namespace svyhost
