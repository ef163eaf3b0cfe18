// What a user sees of a control, as lines of text for the host's scripts.
#include <cstdio>

#include "win32/CommCtrl.h"
#include "win32/Controls.h"

namespace svy {
namespace {

// Quotes inside the text are not escaped.
std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// The shown items of a tree: the children of expanded items only.
void TreeLines(HWND h, HTREEITEM item, int depth, HTREEITEM selected, std::vector<std::string>* out) {
  // Walks the siblings of one level and recurses for children, so the lines come out in the order
  // a user reads them; a null item gives no lines.
  for (; item; item = (HTREEITEM)SendMessage(h, TVM_GETNEXTITEM, TVGN_NEXT, (LPARAM)item)) {
    // Zeroed, so an item whose text is not filled in prints as "".
    char text[kListTextMax]{};
    TVITEM it{};
    it.mask = TVIF_TEXT | TVIF_STATE | TVIF_HANDLE | TVIF_CHILDREN;
    it.hItem = item;
    it.stateMask = 0xFFFF;
    it.pszText = text;
    it.cchTextMax = sizeof text;
    SendMessage(h, TVM_GETITEMA, 0, (LPARAM)&it);
    // Asked for even when the item is collapsed, because the marker below depends on it.
    HTREEITEM child = (HTREEITEM)SendMessage(h, TVM_GETNEXTITEM, TVGN_CHILD, (LPARAM)item);
    bool expanded = (it.state & TVIS_EXPANDED) != 0;
    std::string line(depth * 2, ' ');
    // The condition is `child || it.cChildren` as a whole: an item that only claims children, with
    // none inserted yet, gets a marker too. Four blanks keep the texts of one level aligned. An
    // expanded item "A" at depth 1 with state image 2 reads `  [-] "A" state 2`.
    line += child || it.cChildren ? (expanded ? "[-] " : "[+] ") : "    ";
    line += Quoted(text);
    // The state image number sits in bits 12 to 15, so 0x2000 gives 2. Zero means no state image
    // and is left out.
    if (UINT image = (it.state & TVIS_STATEIMAGEMASK) >> 12) line += " state " + std::to_string(image);
    if (item == selected) line += " selected";
    out->push_back(line);
    // `child` may be null for an expanded item without children; the loop then ends at once.
    if (expanded) TreeLines(h, child, depth + 1, selected, out);
  }
}

}  // namespace

std::vector<std::string> ControlStateLines(HWND h) {
  std::vector<std::string> out;
  switch (KindOf(h)) {
    case ControlKind::TreeView: {
      HTREEITEM root = (HTREEITEM)SendMessage(h, TVM_GETNEXTITEM, TVGN_ROOT, 0);
      // The caret item is the tree's selected item.
      HTREEITEM sel = (HTREEITEM)SendMessage(h, TVM_GETNEXTITEM, TVGN_CARET, 0);
      TreeLines(h, root, 0, sel, &out);
      break;
    }
    case ControlKind::Tab: {
      int n = (int)SendMessage(h, TCM_GETITEMCOUNT, 0, 0);
      int sel = (int)SendMessage(h, TCM_GETCURSEL, 0, 0);
      for (int i = 0; i < n; ++i) {
        char text[kListTextMax]{};
        TCITEM it{};
        it.mask = TCIF_TEXT;
        it.pszText = text;
        it.cchTextMax = sizeof text;
        SendMessage(h, TCM_GETITEMA, i, (LPARAM)&it);
        // Without a selection TCM_GETCURSEL answers -1, which equals no index, so no tab is
        // marked.
        out.push_back("tab " + std::to_string(i) + " " + Quoted(text) + (i == sel ? " selected" : ""));
      }
      break;
    }
    case ControlKind::StatusBar: {
      std::vector<std::string> texts = StatusBarTexts(h);
      for (size_t i = 0; i < texts.size(); ++i) out.push_back("pane " + std::to_string(i) + " " + Quoted(texts[i]));
      break;
    }
    case ControlKind::ToolBar:
      // Enabled or disabled is stated for each button, but checked and hidden only when they hold:
      // "button 101 disabled hidden".
      for (const ToolBarButtonState& b : ToolBarButtons(h))
        out.push_back("button " + std::to_string(b.command) + (b.enabled ? " enabled" : " disabled") +
                      (b.checked ? " checked" : "") + (b.visible ? "" : " hidden"));
      break;
    case ControlKind::TrackBar:
      // Position, then the ends of the range, as in "pos 3 of 0..10"; scroll bars and up-downs use
      // the same form.
      out.push_back("pos " + std::to_string((int)SendMessage(h, TBM_GETPOS, 0, 0)) + " of " +
                    std::to_string((int)SendMessage(h, TBM_GETRANGEMIN, 0, 0)) + ".." +
                    std::to_string((int)SendMessage(h, TBM_GETRANGEMAX, 0, 0)));
      break;
    case ControlKind::ScrollBar: {
      // The first field is the structure's own size, which must be set before the call; SIF_ALL
      // asks for range, page and position together.
      SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
      GetScrollInfo(h, SB_CTL, &si);
      out.push_back("pos " + std::to_string(si.nPos) + " of " + std::to_string(si.nMin) + ".." +
                    std::to_string(si.nMax));
      break;
    }
    case ControlKind::UpDown: {
      int lo = 0, hi = 0;
      // The 32-bit message returns both ends through the pointers, so ranges beyond 16 bits are
      // not cut.
      SendMessage(h, UDM_GETRANGE32, (WPARAM)&lo, (LPARAM)&hi);
      out.push_back("pos " + std::to_string((int)SendMessage(h, UDM_GETPOS32, 0, 0)) + " of " + std::to_string(lo) +
                    ".." + std::to_string(hi));
      break;
    }
    case ControlKind::DateTime: {
      SYSTEMTIME st{};
      // A picker without a chosen date leaves nothing to print from `st`, so it gets a line of its
      // own.
      if (SendMessage(h, DTM_GETSYSTEMTIME, 0, (LPARAM)&st) != GDT_VALID) {
        out.push_back("date none");
        break;
      }
      char buf[64];
      // Zero-padded to fixed widths, as in "date 2024-03-05T07:08:09".
      std::snprintf(buf, sizeof buf, "date %04u-%02u-%02uT%02u:%02u:%02u", st.wYear, st.wMonth, st.wDay, st.wHour,
                    st.wMinute, st.wSecond);
      out.push_back(buf);
      break;
    }
    // Other kinds give no lines.
    default: break;
  }
  return out;
}

}  // namespace svy
