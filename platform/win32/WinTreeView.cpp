// The tree view control: items with text, images, state image and data; expansion,
// walks, selection and hit tests; TVN_SELCHANGING/SELCHANGED (for SelectItem as for a
// click), TVN_ITEMEXPANDING/ITEMEXPANDED, TVN_DELETEITEM once for every item deleted,
// NM_CLICK/NM_DBLCLK/NM_RCLICK. It works hidden as shown.
#include <algorithm>
#include <cstring>
#include <map>

#include "win32/CommCtrl.h"
#include "win32/ControlPaint.h"
#include "win32/LabelEdit.h"
#include "win32/Controls.h"
#include "win32/WindowObject.h"

namespace svy {
namespace {

constexpr int kTreeIcon = 16;
constexpr int kCharWidth = 6;  // the label's width per byte, as the dialog font's cells

// Nodes refer to each other by id. The order of children is the order on screen, and state holds
// the TVIS_ bits, with the state image's index in bits 12 to 15.
struct Node {
  int parent = 0;
  std::vector<int> children;
  std::string text;
  UINT state = 0;
  int image = 0, selectedImage = 0;
  LPARAM param = 0;
};

// Ids come from next, which only counts up, so the handle of a deleted item does not come to mean
// a newer one. A caret of 0 means no selection. The map keeps references to a node valid while
// other nodes are added or erased.
struct TreeState : ControlState {
  std::map<int, Node> nodes;  // 0 is the invisible root
  int next = 1;
  int caret = 0;
  int top = 0;  // the first visible row
  int itemHeight = 16;
  int indent = 19;
  HIMAGELIST images[3]{};
  bool clickPending = false;
  // The root must exist from the start: lookups with at(0) would throw without it, and Delete
  // never erases it.
  TreeState() { nodes[0] = Node{}; }
};

TreeState* State(HWND h) {
  WindowObject* w = GetWindowObject(h);
  if (!w) return nullptr;
  if (!w->control) w->control = std::make_unique<TreeState>();
  return dynamic_cast<TreeState*>(w->control.get());
}

HTREEITEM Handle(int id) { return id ? (HTREEITEM)(ULONG_PTR)id : nullptr; }
// Null and TVI_ROOT give 0, the root, while a handle that names no item gives -1. Callers must
// tell the two apart, since many use the id with at(), which throws for an unknown one.
int Id(const TreeState* st, HTREEITEM h) {
  if (!h || h == TVI_ROOT) return 0;
  ULONG_PTR v = (ULONG_PTR)h;
  // Checked before the cast to int, which would otherwise cut a 64-bit value down to some item's
  // id.
  if (v > 0x7FFFFFFF) return -1;
  return st->nodes.count((int)v) && v ? (int)v : -1;
}

LRESULT Notify(HWND h, NMHDR* hdr, UINT code) {
  WindowObject* w = GetWindowObject(h);
  // Without a parent the answer is 0, which the callers take as consent, so the tree works
  // unattended. With one, the handler runs inside this call and may delete items or the window
  // itself, so callers check both again afterwards.
  if (!w || !w->parent) return 0;
  hdr->hwndFrom = h;
  hdr->idFrom = w->id;
  hdr->code = code;
  return SendMessage(w->parent, WM_NOTIFY, w->id, (LPARAM)hdr);
}

TVITEM ItemOf(const TreeState* st, int id) {
  TVITEM it{};
  // Id 0 gives an item of zeros, which is how a selection change reports that there was, or will
  // be, no selection.
  if (id <= 0) return it;
  const Node& n = st->nodes.at(id);
  it.mask = TVIF_HANDLE | TVIF_PARAM | TVIF_STATE;
  it.hItem = Handle(id);
  it.state = n.state;
  it.lParam = n.param;
  return it;
}

// A top-level item has depth 0, as the root is not counted.
int Depth(const TreeState* st, int id) {
  int d = 0;
  while (id && (id = st->nodes.at(id).parent)) ++d;
  return d;
}

// A walk in depth-first order that enters only expanded items. If A is open with children B and C,
// and D follows A, the result is A, B, C, D. An item's index in this list is its row number for
// drawing, hit tests and scrolling.
void Visible(const TreeState* st, int id, std::vector<int>& out) {
  for (int c : st->nodes.at(id).children) {
    out.push_back(c);
    if (st->nodes.at(c).state & TVIS_EXPANDED) Visible(st, c, out);
  }
}
std::vector<int> VisibleRows(const TreeState* st) {
  std::vector<int> v;
  Visible(st, 0, v);
  return v;
}

// The parts of a row, left to right: indent, button, state icon, icon, label.
struct RowParts {
  RECT row, button, stateIcon, icon, label;
};
// The row must be the id's index in VisibleRows; it is not checked here. Painting, hit tests,
// label edits and simulated clicks all take their rectangles from here, so they agree on where
// things are.
RowParts Parts(HWND h, int id, int row) {
  WindowObject* w = GetWindowObject(h);
  TreeState* st = State(h);
  RowParts p{};
  RECT c;
  GetClientRect(h, &c);
  // Rows above the scroll position get a negative y: with top 2 and height 16, row 5 starts at 48
  // and row 1 at -16.
  int y = (row - st->top) * st->itemHeight;
  p.row = RECT{0, y, c.right, y + st->itemHeight};
  int level = Depth(st, id) + ((w->style & TVS_LINESATROOT) ? 1 : 0);
  int x = level * st->indent;
  // Without TVS_LINESATROOT a top-level item has x 0, so its button column runs from -19 to 0 at
  // the default indent. Callers test button.left >= 0 to treat such a button as absent.
  p.button = RECT{x - st->indent, y, x, y + st->itemHeight};
  const Node& n = st->nodes.at(id);
  // Index 0 means no state image; a state of 0x2000 gives index 2.
  int stateImage = (n.state & TVIS_STATEIMAGEMASK) >> 12;
  if (st->images[TVSIL_STATE] && stateImage) {
    p.stateIcon = RECT{x, y, x + kTreeIcon, y + st->itemHeight};
    x += kTreeIcon;
  } else {
    // A part that is not there gets zero width, so Inside never matches it and Paint skips it.
    p.stateIcon = RECT{x, y, x, y};
  }
  if (st->images[TVSIL_NORMAL]) {
    p.icon = RECT{x, y, x + kTreeIcon, y + st->itemHeight};
    x += kTreeIcon + 2;
  } else {
    p.icon = RECT{x, y, x, y};
  }
  // The width is counted from bytes, not measured: "Root" gives 4 * 6 + 4 = 28 pixels.
  p.label = RECT{x, y, x + (int)n.text.size() * kCharWidth + 4, y + st->itemHeight};
  return p;
}

// Right and bottom edges are excluded, so a point on the border of two adjoining parts belongs to
// just one.
bool Inside(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

void HitTest(HWND h, TVHITTESTINFO* hi) {
  TreeState* st = State(h);
  WindowObject* w = GetWindowObject(h);
  hi->hItem = nullptr;
  hi->flags = TVHT_NOWHERE;
  std::vector<int> rows = VisibleRows(st);
  // This must come before the division, which rounds towards zero: a y of -5 would otherwise hit
  // the top row.
  if (hi->pt.y < 0) return;
  // With top 3 and height 16, a y of 40 falls on row 3 + 2 = 5.
  int r = st->top + hi->pt.y / std::max(1, st->itemHeight);
  if (r < 0 || r >= (int)rows.size()) return;
  int id = rows[r];
  RowParts p = Parts(h, id, r);
  hi->hItem = Handle(id);
  // An item without children has no button even when the style asks for them, so a click there
  // counts as one on the indent.
  bool hasButton = (w->style & TVS_HASBUTTONS) && !st->nodes.at(id).children.empty() && p.button.left >= 0;
  if (Inside(p.label, hi->pt)) hi->flags = TVHT_ONITEMLABEL;
  else if (Inside(p.icon, hi->pt)) hi->flags = TVHT_ONITEMICON;
  else if (Inside(p.stateIcon, hi->pt)) hi->flags = TVHT_ONITEMSTATEICON;
  else if (hasButton && Inside(p.button, hi->pt)) hi->flags = TVHT_ONITEMBUTTON;
  else if (hi->pt.x >= p.label.right) hi->flags = TVHT_ONITEMRIGHT;
  else hi->flags = TVHT_ONITEMINDENT;
}

// The result is true only if the item really opened or closed. The left key depends on this: false
// sends it on to the parent item.
bool Expand(HWND h, int id, UINT code) {
  TreeState* st = State(h);
  if (id <= 0) return false;
  Node& n = st->nodes.at(id);
  bool open = (n.state & TVIS_EXPANDED) != 0;
  bool want = code == TVE_TOGGLE ? !open : code == TVE_EXPAND;
  // Asking for the state the item already has ends here, before any notification.
  if ((code & 3) == 0 || want == open) return false;
  NMTREEVIEW nm{};
  nm.action = want ? TVE_EXPAND : TVE_COLLAPSE;
  nm.itemNew = ItemOf(st, id);
  // A nonzero answer from the parent forbids the change, and nothing has been altered yet at this
  // point.
  if (Notify(h, &nm.hdr, TVN_ITEMEXPANDING) != 0) return false;
  // The handler may have destroyed the window or deleted the item, so the node is looked up again
  // before it is changed.
  if (!IsWindow(h) || !st->nodes.count(id)) return false;
  Node& m = st->nodes.at(id);
  m.state = want ? (m.state | TVIS_EXPANDED) : (m.state & ~TVIS_EXPANDED);
  // a caret hidden in a collapsed branch moves up to the branch
  if (!want)
    for (int c = st->caret; c; c = st->nodes.at(c).parent)
      if (st->nodes.at(c).parent == id) {
        // Reached when the caret lies at any depth below the item. With D in C in B and B
        // collapsing, c goes from D to C, whose parent is B. The item itself as caret does not
        // match and stays selected.
        st->nodes.at(st->caret).state &= ~TVIS_SELECTED;
        st->caret = id;
        m.state |= TVIS_SELECTED;
        break;
      }
  InvalidateRect(h, nullptr, TRUE);
  // The item is copied afresh so that TVN_ITEMEXPANDED carries the new state bits; the copy made
  // for TVN_ITEMEXPANDING holds the old ones.
  nm.itemNew = ItemOf(st, id);
  Notify(h, &nm.hdr, TVN_ITEMEXPANDED);
  return true;
}

// An id of 0 clears the selection. Selecting the present caret succeeds without notifying, and a
// negative id fails.
bool Select(HWND h, int id, UINT action) {
  TreeState* st = State(h);
  if (id < 0 || id == st->caret) return id >= 0;
  NMTREEVIEW nm{};
  nm.action = action;
  nm.itemOld = ItemOf(st, st->caret);
  nm.itemNew = ItemOf(st, id);
  if (Notify(h, &nm.hdr, TVN_SELCHANGING) != 0) return false;
  if (!IsWindow(h) || (id && !st->nodes.count(id))) return false;
  // The caret is read again here because the TVN_SELCHANGING handler may have deleted the old item
  // or moved the selection.
  if (st->caret && st->nodes.count(st->caret)) st->nodes.at(st->caret).state &= ~TVIS_SELECTED;
  st->caret = id;
  // the new selection is shown: its parents open
  for (int p = id ? st->nodes.at(id).parent : 0; p; p = st->nodes.at(p).parent) st->nodes.at(p).state |= TVIS_EXPANDED;
  if (id) st->nodes.at(id).state |= TVIS_SELECTED;
  InvalidateRect(h, nullptr, TRUE);
  // The old item was copied while still selected, so its flag is cleared in the copy. It isn't
  // copied again, since it may have been deleted meanwhile and ItemOf would throw.
  nm.itemOld.state &= ~TVIS_SELECTED;
  nm.itemNew = ItemOf(st, id);
  Notify(h, &nm.hdr, TVN_SELCHANGED);
  return true;
}

// Children go first, so the parent hears of a whole branch from its leaves up to the item. Id 0
// empties the tree and keeps the root.
void Delete(HWND h, int id) {
  TreeState* st = State(h);
  if (!st->nodes.count(id)) return;
  // A copy is needed because each recursive call erases its id from the original list.
  std::vector<int> kids = st->nodes.at(id).children;
  for (int c : kids) {
    Delete(h, c);
    // The tree's state belongs to the window, so nothing of it may be touched once a handler has
    // destroyed that.
    if (!IsWindow(h)) return;
  }
  if (id == 0) return;
  NMTREEVIEW nm{};
  nm.itemOld = ItemOf(st, id);
  Notify(h, &nm.hdr, TVN_DELETEITEM);
  if (!IsWindow(h) || !st->nodes.count(id)) return;
  auto& sib = st->nodes.at(st->nodes.at(id).parent).children;
  // The id leaves its parent's list before the node is erased; a leftover id there would make the
  // next walk throw in at().
  sib.erase(std::remove(sib.begin(), sib.end(), id), sib.end());
  st->nodes.erase(id);
  // A deleted caret leaves no selection, and since ids in a branch are deleted one by one, this
  // also catches a caret deep inside it.
  if (st->caret == id) st->caret = 0;
  InvalidateRect(h, nullptr, TRUE);
}

// Gives the new id, or 0 when there is no structure or the parent handle is unknown.
int Insert(HWND h, const TVINSERTSTRUCT* is) {
  TreeState* st = State(h);
  if (!is) return 0;
  int parent = Id(st, is->hParent);
  if (parent < 0) return 0;
  Node n;
  n.parent = parent;
  const TVITEM& it = is->item;
  if ((it.mask & TVIF_TEXT) && it.pszText && it.pszText != LPSTR_TEXTCALLBACK) n.text = it.pszText;
  if (it.mask & TVIF_IMAGE) n.image = it.iImage;
  if (it.mask & TVIF_SELECTEDIMAGE) n.selectedImage = it.iSelectedImage;
  if (it.mask & TVIF_PARAM) n.param = it.lParam;
  // The selected bit is dropped because Select sets it together with caret; an item inserted with
  // it would look selected without being the caret.
  if (it.mask & TVIF_STATE) n.state = it.state & it.stateMask & ~TVIS_SELECTED;
  int id = st->next++;
  auto& sib = st->nodes.at(parent).children;
  // The end is the default, used for TVI_LAST and also when the item to insert after isn't a child
  // of this parent.
  auto at = sib.end();
  if (is->hInsertAfter == TVI_FIRST) {
    at = sib.begin();
  } else if (is->hInsertAfter == TVI_SORT) {
    // The new item goes before the first sibling that compares greater, so it follows its equals.
    // This gives a sorted list only if the siblings are already in order.
    at = std::find_if(sib.begin(), sib.end(), [&](int s) { return ListCompare(st->nodes.at(s).text, n.text) > 0; });
  } else if (is->hInsertAfter != TVI_LAST) {
    int after = Id(st, is->hInsertAfter);
    auto f = std::find(sib.begin(), sib.end(), after);
    if (f != sib.end()) at = f + 1;
  }
  sib.insert(at, id);
  st->nodes[id] = n;
  InvalidateRect(h, nullptr, TRUE);
  return id;
}

// Every walk answers 0 when there is nothing in that direction, which Handle turns into a null
// handle. The id must be valid, as Id returns it.
int NextItem(TreeState* st, int id, UINT code) {
  auto sibling = [&](int d) {
    if (id <= 0) return 0;
    auto& sib = st->nodes.at(st->nodes.at(id).parent).children;
    auto f = std::find(sib.begin(), sib.end(), id);
    // Adding d to the item's own index gives its neighbour; an index before the first or past the
    // last sibling gives 0.
    int k = (int)(f - sib.begin()) + d;
    return k >= 0 && k < (int)sib.size() ? sib[k] : 0;
  };
  std::vector<int> rows;
  switch (code) {
    case TVGN_ROOT: return st->nodes.at(0).children.empty() ? 0 : st->nodes.at(0).children.front();
    case TVGN_NEXT: return sibling(1);
    case TVGN_PREVIOUS: return sibling(-1);
    case TVGN_PARENT: return id > 0 ? st->nodes.at(id).parent : 0;
    case TVGN_CHILD: return id >= 0 && !st->nodes.at(id).children.empty() ? st->nodes.at(id).children.front() : 0;
    case TVGN_CARET: return st->caret;
    case TVGN_FIRSTVISIBLE: rows = VisibleRows(st); return st->top < (int)rows.size() ? rows[st->top] : 0;
    case TVGN_NEXTVISIBLE:
    case TVGN_PREVIOUSVISIBLE: {
      rows = VisibleRows(st);
      auto f = std::find(rows.begin(), rows.end(), id);
      // An item inside a collapsed branch has no row, and neither does the root, so there is no
      // next or previous one to give.
      if (f == rows.end()) return 0;
      int k = (int)(f - rows.begin()) + (code == TVGN_NEXTVISIBLE ? 1 : -1);
      return k >= 0 && k < (int)rows.size() ? rows[k] : 0;
    }
  }
  return 0;
}

// Dotted lines (TVS_HASLINES) join each item to its parent's line and its siblings: a
// vertical line through the button column of every level whose item has a sibling below,
// and a horizontal one from the item's button column to the item.
void PaintLines(HWND h, HDC dc, int id, const RowParts& p) {
  WindowObject* w = GetWindowObject(h);
  TreeState* st = State(h);
  constexpr COLORREF kLine = RGB(128, 128, 128);
  auto dots = [&](int x0, int y0, int x1, int y1) {
    // The step is 0 on the axis that doesn't change and 2 on the other, which leaves a gap after
    // every dot: from x 3 to 9 the dots fall on 3, 5, 7 and 9.
    for (int x = x0, y = y0; x <= x1 && y <= y1; x += x0 == x1 ? 0 : 2, y += y0 == y1 ? 0 : 2) {
      PaintFill(dc, RECT{x, y, x + 1, y + 1}, kLine);
      // For a single point both steps are 0, and the loop would not end without this.
      if (x0 == x1 && y0 == y1) break;
    }
  };
  auto hasNext = [&](int n) {
    const std::vector<int>& sib = st->nodes.at(st->nodes.at(n).parent).children;
    return !sib.empty() && sib.back() != n;
  };
  bool atRoot = (w->style & TVS_LINESATROOT) != 0;
  int mid = (p.row.top + p.row.bottom) / 2;
  if (p.button.left >= 0) {
    int cx = (p.button.left + p.button.right) / 2;
    bool first = st->nodes.at(0).children.front() == id;
    int top = first && Depth(st, id) == 0 ? mid : p.row.top;  // the very first root starts at its middle
    // With a sibling below, the line runs to the row's bottom to meet the next row's. The last
    // sibling's line stops at the middle and forms a corner with the horizontal one.
    dots(cx, top, cx, hasNext(id) ? p.row.bottom - 1 : mid);
    dots(cx, mid, p.button.right - 1, mid);
  }
  // the lines of the ancestors that go on below this row
  int level = Depth(st, id) + (atRoot ? 1 : 0);
  // The walk goes up one level per ancestor. For an item at depth 2 with TVS_LINESATROOT and
  // indent 19, level starts at 3; the parent's column then starts at 19 and the grandparent's at
  // 0, the same places as their own buttons. An ancestor that is a last child draws nothing.
  for (int a = st->nodes.at(id).parent; a; a = st->nodes.at(a).parent) {
    --level;
    int x = (level - 1) * st->indent;
    if (x < 0 || !hasNext(a)) continue;
    int cx = x + st->indent / 2;
    dots(cx, p.row.top, cx, p.row.bottom - 1);
  }
}

// An item's label edited in place, as the list view's (TVN_BEGINLABELEDIT may refuse it,
// an answer of TRUE to TVN_ENDLABELEDIT keeps the new text).
HWND EditLabel(HWND h, int id) {
  // An edit still open is ended first, with the value that TVM_ENDEDITLABELNOW's nonzero wParam
  // gives. The state is fetched only after that.
  EndLabelEdit(h, true);
  TreeState* st = State(h);
  if (!st || id <= 0 || !st->nodes.count(id)) return nullptr;
  // This opens the item's ancestors and scrolls to it, so that it has a row to place the edit box
  // on.
  SendMessage(h, TVM_ENSUREVISIBLE, 0, (LPARAM)Handle(id));
  st = State(h);
  if (!st || !st->nodes.count(id)) return nullptr;
  // The text is copied so that the pointer given to the parent doesn't point into the node, which
  // a handler could change or delete.
  std::string text = st->nodes.at(id).text;
  NMTVDISPINFO di{};
  di.item = ItemOf(st, id);
  di.item.mask |= TVIF_TEXT;
  di.item.pszText = text.data();
  if (Notify(h, &di.hdr, TVN_BEGINLABELEDITA) != 0 || !IsWindow(h)) return nullptr;
  st = State(h);
  if (!st || !st->nodes.count(id)) return nullptr;
  std::vector<int> rows = VisibleRows(st);
  int row = (int)(std::find(rows.begin(), rows.end(), id) - rows.begin());
  RECT r = Parts(h, id, row).label;
  // A short or empty label still gets a box at least 60 pixels wide to type in.
  r.right = std::max(r.right, r.left + 60);
  // The callback keeps only the window and the id, not the state or a node, because either may be
  // gone by the time the edit ends. It looks both up again, before and after asking the parent.
  return BeginLabelEdit(h, r, text, [h, id](const std::string* now) {
    TreeState* s = State(h);
    if (!s || !s->nodes.count(id)) return;
    std::string t = now ? *now : std::string();
    NMTVDISPINFO end{};
    end.item = ItemOf(s, id);
    end.item.mask |= TVIF_TEXT;
    // A null text tells the parent that the edit was cancelled; in that case the label stays as it
    // was, whatever the answer.
    end.item.pszText = now ? t.data() : nullptr;
    end.item.cchTextMax = (int)t.size() + 1;
    bool keep = Notify(h, &end.hdr, TVN_ENDLABELEDITA) != 0;
    s = State(h);
    if (keep && now && s && s->nodes.count(id)) {
      s->nodes.at(id).text = t;
      InvalidateRect(h, nullptr, TRUE);
    }
  });
}

// Only rows from top down to the client area's lower edge are drawn. Lines come before buttons, so
// a button's box covers the line that runs through its column.
void Paint(HWND h) {
  TreeState* st = State(h);
  PAINTSTRUCT ps;
  HDC dc = BeginPaintOf(h, &ps);
  RECT c;
  GetClientRect(h, &c);
  PaintCell(dc, c, "", 0, RGB(255, 255, 255), CLR_NONE);
  std::vector<int> rows = VisibleRows(st);
  for (int r = st->top; r < (int)rows.size(); ++r) {
    RowParts p = Parts(h, rows[r], r);
    if (p.row.top >= c.bottom) break;
    const Node& n = st->nodes.at(rows[r]);
    bool sel = (n.state & TVIS_SELECTED) != 0;
    if (GetWindowObject(h)->style & TVS_HASLINES) PaintLines(h, dc, rows[r], p);
    if (!n.children.empty() && (GetWindowObject(h)->style & TVS_HASBUTTONS) && p.button.left >= 0)
      PaintCell(dc, RECT{p.button.left + 4, p.button.top + 3, p.button.left + 13, p.button.top + 12},
                (n.state & TVIS_EXPANDED) ? "-" : "+", 0, RGB(255, 255, 255), RGB(128, 128, 128));
    // the state image (a check box), then the item's own image, centred in the row
    auto picture = [&](HIMAGELIST images, int index, const RECT& r) {
      SIZE s = ListImageSize(images);
      // A picture 12 pixels high in a row of 16 starts 2 pixels below the row's top.
      PaintListImage(dc, images, index, r.left, r.top + (r.bottom - r.top - s.cy) / 2, false);
    };
    if (int stateImage = (n.state & TVIS_STATEIMAGEMASK) >> 12; stateImage && p.stateIcon.right > p.stateIcon.left)
      picture(st->images[TVSIL_STATE], stateImage, p.stateIcon);
    if (p.icon.right > p.icon.left) picture(st->images[TVSIL_NORMAL], sel ? n.selectedImage : n.image, p.icon);
    PaintCell(dc, p.label, n.text.c_str(), sel ? RGB(255, 255, 255) : 0, sel ? RGB(0, 0, 128) : CLR_NONE, CLR_NONE);
  }
  EndPaintOf(h, &ps);
}

}  // namespace

// Handles from outside are turned into ids by Id before anything uses them. The mouse and keys
// change the tree through the same Select and Expand as the messages, so the parent gets the same
// notifications and may refuse in the same way.
LRESULT TreeViewWndProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  TreeState* st = State(h);
  WindowObject* w = GetWindowObject(h);
  if (!st || !w) return 0;
  switch (msg) {
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case TVM_INSERTITEMA: return (LRESULT)Handle(Insert(h, (const TVINSERTSTRUCT*)lp));
    case TVM_DELETEITEM: {
      int id = Id(st, (HTREEITEM)lp);
      if (id < 0) return FALSE;
      // A null handle or TVI_ROOT arrives here as 0 and deletes all items.
      Delete(h, id);
      return TRUE;
    }
    // The invisible root is in the map but isn't counted.
    case TVM_GETCOUNT: return (LRESULT)st->nodes.size() - 1;
    case TVM_EXPAND: {
      int id = Id(st, (HTREEITEM)lp);
      return id > 0 && Expand(h, id, (UINT)wp);
    }
    case TVM_GETNEXTITEM: {
      int id = Id(st, (HTREEITEM)lp);
      if (id < 0) return 0;
      return (LRESULT)Handle(NextItem(st, id, (UINT)wp));
    }
    case TVM_SELECTITEM: {
      int id = Id(st, (HTREEITEM)lp);
      if (wp != TVGN_CARET) return id >= 0;
      return Select(h, std::max(id, 0), TVC_UNKNOWN);
    }
    case TVM_GETITEMA:
    case TVM_SETITEMA: {
      auto* it = (TVITEM*)lp;
      int id = it ? Id(st, it->hItem) : -1;
      if (id <= 0) return FALSE;
      Node& n = st->nodes.at(id);
      if (msg == TVM_GETITEMA) {
        if ((it->mask & TVIF_TEXT) && it->pszText && it->cchTextMax > 0) {
          // One place is kept for the closing zero: a buffer of 4 gets "Roo" from "Root".
          size_t k = std::min(n.text.size(), (size_t)it->cchTextMax - 1);
          std::memcpy(it->pszText, n.text.data(), k);
          it->pszText[k] = '\0';
        }
        if (it->mask & TVIF_STATE) it->state = n.state & it->stateMask;
        if (it->mask & TVIF_PARAM) it->lParam = n.param;
        if (it->mask & TVIF_IMAGE) it->iImage = n.image;
        if (it->mask & TVIF_SELECTEDIMAGE) it->iSelectedImage = n.selectedImage;
        if (it->mask & TVIF_CHILDREN) it->cChildren = n.children.empty() ? 0 : 1;
        return TRUE;
      }
      if ((it->mask & TVIF_TEXT) && it->pszText != LPSTR_TEXTCALLBACK) n.text = it->pszText ? it->pszText : "";
      if (it->mask & TVIF_STATE) {
        // Selection and expansion are left out, because changing them here would skip the caret's
        // update and the notifications of Select and Expand.
        UINT mask = it->stateMask & ~(TVIS_SELECTED | TVIS_EXPANDED);
        // Only the bits in the mask change: state 0x1020 with mask 0xF000 and new bits 0x2000
        // becomes 0x2020.
        n.state = (n.state & ~mask) | (it->state & mask);
      }
      if (it->mask & TVIF_PARAM) n.param = it->lParam;
      if (it->mask & TVIF_IMAGE) n.image = it->iImage;
      if (it->mask & TVIF_SELECTEDIMAGE) n.selectedImage = it->iSelectedImage;
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    }
    case TVM_GETITEMSTATE: {
      int id = Id(st, (HTREEITEM)wp);
      return id > 0 ? st->nodes.at(id).state & (UINT)lp : 0;
    }
    case TVM_GETITEMRECT: {
      auto* r = (RECT*)lp;
      if (!r) return FALSE;
      // The caller passes the handle in the first bytes of the rectangle, so it has to be read
      // before the result is written over it.
      int id = Id(st, *(HTREEITEM*)r);
      std::vector<int> rows = VisibleRows(st);
      auto f = std::find(rows.begin(), rows.end(), id);
      // An item in a collapsed branch has no rectangle. Rows scrolled out of view still have one,
      // lying outside the client area.
      if (id <= 0 || f == rows.end()) return FALSE;
      RowParts p = Parts(h, id, (int)(f - rows.begin()));
      *r = wp ? p.label : p.row;
      return TRUE;
    }
    case TVM_HITTEST: {
      auto* hi = (TVHITTESTINFO*)lp;
      if (!hi) return 0;
      HitTest(h, hi);
      return (LRESULT)hi->hItem;
    }
    case TVM_EDITLABELA: return (LRESULT)EditLabel(h, Id(st, (HTREEITEM)lp));
    case TVM_GETEDITCONTROL: return (LRESULT)LabelEditOf(h);
    case TVM_ENDEDITLABELNOW: EndLabelEdit(h, wp != 0); return TRUE;
    case TVM_ENSUREVISIBLE: {
      int id = Id(st, (HTREEITEM)lp);
      if (id <= 0) return FALSE;
      // The ancestors must be open before the rows are listed, otherwise the item would have no
      // row to scroll to.
      for (int p = st->nodes.at(id).parent; p; p = st->nodes.at(p).parent) st->nodes.at(p).state |= TVIS_EXPANDED;
      std::vector<int> rows = VisibleRows(st);
      int r = (int)(std::find(rows.begin(), rows.end(), id) - rows.begin());
      RECT c;
      GetClientRect(h, &c);
      // Only rows that fit whole are counted, and at least 1, so that a very low window can still
      // scroll.
      int page = std::max(1, (int)(c.bottom / std::max(1, st->itemHeight)));
      if (r < st->top) st->top = r;
      // The item becomes the last row of the page: with 10 rows showing from 0, row 14 moves top
      // to 5, and rows 5 to 14 are seen.
      if (r >= st->top + page) st->top = r - page + 1;
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    }
    case TVM_SETITEMHEIGHT: {
      int old = st->itemHeight;
      int cy = (short)LOWORD(wp);
      // A height of zero or less restores the default of 16.
      st->itemHeight = cy > 0 ? cy : 16;
      InvalidateRect(h, nullptr, TRUE);
      return old;
    }
    case TVM_GETITEMHEIGHT: return st->itemHeight;
    case TVM_GETINDENT: return st->indent;
    case TVM_SETINDENT:
      st->indent = std::max(1, (int)wp);
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    case TVM_SETIMAGELIST: {
      if (wp > 2) return 0;
      HIMAGELIST old = st->images[wp];
      // The tree keeps just the handle and gives the previous one back; it destroys neither list.
      st->images[wp] = (HIMAGELIST)lp;
      InvalidateRect(h, nullptr, TRUE);
      return (LRESULT)old;
    }
    case TVM_GETIMAGELIST: return wp <= 2 ? (LRESULT)st->images[wp] : 0;
    case WM_PAINT: Paint(h); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN: {
      SetFocus(h);
      // Changing the focus runs other windows' handlers, which may destroy this one.
      if (!IsWindow(h)) return 0;
      TVHITTESTINFO hi{};
      // The casts to short keep coordinates left of or above the client area negative.
      hi.pt = POINT{(short)LOWORD(lp), (short)HIWORD(lp)};
      HitTest(h, &hi);
      NMHDR nm{};
      if (msg == WM_RBUTTONDOWN) {
        // An answer of 0 to NM_RCLICK lets the context menu message follow. That one carries
        // screen coordinates, hence the conversion.
        if (!Notify(h, &nm, NM_RCLICK) && IsWindow(h)) {
          POINT s = hi.pt;
          ClientToScreen(h, &s);
          SendMessage(h, WM_CONTEXTMENU, (WPARAM)h, MAKELPARAM(s.x, s.y));
        }
        return 0;
      }
      int id = Id(st, hi.hItem);
      if (msg == WM_LBUTTONDBLCLK) {
        // Cleared so that the release after a double click doesn't send another NM_CLICK.
        st->clickPending = false;
        if (!Notify(h, &nm, NM_DBLCLK) && IsWindow(h) && id > 0 && (hi.flags & (TVHT_ONITEMLABEL | TVHT_ONITEMICON)))
          Expand(h, id, TVE_TOGGLE);
        return 0;
      }
      // A click on the button opens or closes the item without selecting it; one on the label or
      // icon selects it.
      if (hi.flags == TVHT_ONITEMBUTTON) Expand(h, id, TVE_TOGGLE);
      else if (id > 0 && (hi.flags & (TVHT_ONITEMLABEL | TVHT_ONITEMICON))) Select(h, id, TVC_BYMOUSE);
      if (IsWindow(h)) st->clickPending = true;
      return 0;
    }
    case WM_LBUTTONUP:
      if (st->clickPending) {
        // The flag is cleared before the parent is told, since the state may be gone when Notify
        // returns. NM_CLICK is thus sent once per press, on its release.
        st->clickPending = false;
        NMHDR nm{};
        Notify(h, &nm, NM_CLICK);
      }
      return 0;
    case WM_KEYDOWN: {
      int to = 0;
      switch (wp) {
        case VK_UP: to = NextItem(st, st->caret, TVGN_PREVIOUSVISIBLE); break;
        // Without a caret there is no row to go on from, so the first press selects the first
        // top-level item.
        case VK_DOWN: to = st->caret ? NextItem(st, st->caret, TVGN_NEXTVISIBLE) : NextItem(st, 0, TVGN_ROOT); break;
        case VK_LEFT:
          // The left key closes an open item; on one that is closed it goes to the parent item
          // instead.
          if (st->caret && !Expand(h, st->caret, TVE_COLLAPSE)) to = NextItem(st, st->caret, TVGN_PARENT);
          break;
        case VK_RIGHT:
          if (st->caret) Expand(h, st->caret, TVE_EXPAND);
          break;
        default: return 0;
      }
      if (to > 0 && IsWindow(h)) Select(h, to, TVC_BYKEYBOARD);
      return 0;
    }
    case WM_DESTROY:
      EndLabelEdit(h, true);
      // Emptying the tree here sends TVN_DELETEITEM for the items still left, so that the parent
      // can release the data it attached to them.
      Delete(h, 0);
      return 0;
  }
  return DefWindowProc(h, msg, wp, lp);
}

// Clicks by sending the window the mouse messages a user would cause, so handlers and
// notifications run as usual. It gives false, without clicking, if the path or the part to click
// isn't there.
bool UserClickTreeItem(HWND h, const std::string& path, TreeSpot spot, ListClick how) {
  TreeState* st = KindOf(h) == ControlKind::TreeView ? State(h) : nullptr;
  if (!st || !IsWindowVisible(h) || !IsWindowEnabled(h)) return false;
  // the path: the texts from the root, joined by "/"
  int id = 0;
  size_t from = 0;
  while (from <= path.size()) {
    size_t slash = path.find('/', from);
    std::string part = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
    auto& kids = st->nodes.at(id).children;
    // Among siblings with the same text the first one is taken. Collapsed items are searched too,
    // since the walk follows children, not rows.
    auto f = std::find_if(kids.begin(), kids.end(), [&](int c) { return st->nodes.at(c).text == part; });
    if (f == kids.end()) return false;
    id = *f;
    if (slash == std::string::npos) break;
    from = slash + 1;
  }
  if (id <= 0) return false;
  SendMessage(h, TVM_ENSUREVISIBLE, 0, (LPARAM)Handle(id));
  std::vector<int> rows = VisibleRows(st);
  int r = (int)(std::find(rows.begin(), rows.end(), id) - rows.begin());
  RowParts p = Parts(h, id, r);
  const RECT& box = spot == TreeSpot::Button ? p.button : spot == TreeSpot::StateIcon ? p.stateIcon : p.label;
  // A part with zero width, such as a missing state icon, or one starting left of the client area
  // can't be clicked.
  if (box.right <= box.left || box.left < 0) return false;
  POINT at{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
  POINT s = at;
  ClientToScreen(h, &s);
  SetCursorPos(s.x, s.y);
  // The mouse messages carry client coordinates; the screen ones served only to place the cursor.
  LPARAM lp = MAKELPARAM(at.x, at.y);
  if (how == ListClick::Right) {
    SendMessage(h, WM_RBUTTONDOWN, MK_RBUTTON, lp);
    if (IsWindow(h)) SendMessage(h, WM_RBUTTONUP, 0, lp);
    return true;
  }
  SendMessage(h, WM_LBUTTONDOWN, MK_LBUTTON, lp);
  if (IsWindow(h)) SendMessage(h, WM_LBUTTONUP, 0, lp);
  // A double click is the whole sequence of press, release, double press and release, so the
  // parent gets NM_CLICK and then NM_DBLCLK. The window is checked before each step, as any
  // handler may close it.
  if (how == ListClick::Double && IsWindow(h)) {
    SendMessage(h, WM_LBUTTONDBLCLK, MK_LBUTTON, lp);
    if (IsWindow(h)) SendMessage(h, WM_LBUTTONUP, 0, lp);
  }
  return true;
}

}  // namespace svy
