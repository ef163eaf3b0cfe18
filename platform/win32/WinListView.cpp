// The list view control: report and icon views, columns, items with texts or text
// callbacks, owner data (the owner keeps the items, the list only their states), and
// the notifications Windows gives: LVN_ITEMCHANGING/ITEMCHANGED for every state change
// (the user's click and LVM_SETITEMSTATE alike), LVN_GETDISPINFO for each callback text
// it needs, LVN_DELETEALLITEMS before LVN_DELETEITEM, NM_CLICK/NM_DBLCLK/NM_RCLICK and
// the custom-draw stages in their order, each only when the answer before asked for it.
#include <algorithm>
#include <cstring>
#include <map>
#include <utility>

#include "win32/CommCtrl.h"
#include "win32/ControlPaint.h"
#include "win32/Controls.h"
#include "win32/LabelEdit.h"
#include "win32/Mbcs.h"
#include "win32/WindowObject.h"

namespace svy {
namespace {

// Implements the list view as a window procedure over a ListViewState attached to the window.
// Items live in rows, or with LVS_OWNERDATA only as a count and a sparse map of states, and
// helpers such as Count, StateOf and ParamOf hide that difference. State changes by message or by
// the user pass through ChangeState, texts through CellText, and geometry through ItemRect, which
// painting and hit testing share. Notifications are sent synchronously, so the owner can delete
// items or the whole window inside one; code that goes on afterwards has to check the window and
// index again.
constexpr int kIconLabel = 16;  // the label's height under an icon
// The timer id for a label edit that waits until the double-click time has passed.
constexpr UINT_PTR kEditTimer = 0x4C45;
constexpr int kSmallIcon = 16;
constexpr COLORREF kWindow = RGB(255, 255, 255);
constexpr COLORREF kWindowText = RGB(0, 0, 0);
constexpr COLORREF kHighlight = RGB(0, 0, 128);
constexpr COLORREF kHighlightText = RGB(255, 255, 255);
constexpr COLORREF kGrid = RGB(192, 192, 192);

// With callback set, text is empty and CellText asks the owner for it.
struct Cell {
  std::string text;
  bool callback = false;
};
// cells may be shorter than the column list; a missing cell reads as empty text, and SetCellText
// grows the vector when needed.
struct Row {
  std::vector<Cell> cells;  // [0] the item's own text, then the sub-items
  UINT state = 0;
  LPARAM param = 0;
  int image = 0;
};
struct Column {
  std::string text;
  int width = 60;
  int fmt = LVCFMT_LEFT;
};

struct ListViewState : ControlState {
  std::vector<Column> columns;
  std::vector<Row> rows;
  int ownerCount = 0;               // with owner data
  std::map<int, UINT> ownerStates;  // with owner data: the states that are not 0
  DWORD exStyle = 0;
  // Indexed directly by the LVSIL_* value, which LVM_SETIMAGELIST limits to 0..2.
  HIMAGELIST images[3]{};
  // The first row shown. Report view scrolls by it; icon view does not use it.
  int top = 0;
  // The fixed end of a shift selection, or -1 before any item was chosen. Inserting or deleting a
  // single item shifts it.
  int anchor = -1;
  // Set by the left button-down and consumed by the button-up, which sends NM_CLICK with the hit
  // and keys stored below, not with the position of the release.
  bool clickPending = false;
  LVHITTESTINFO click{};
  UINT clickKeys = 0;
  SIZE spacing{75, 70};
  HWND header = nullptr;  // the column header, a child window
  int editItem = -1;      // a click on this selected item's label edits it once no double click follows
  HWND tip = nullptr;     // the info tips' tool tip, made on the first hover with LVS_EX_INFOTIP
  int tipItem = -1;       // the item whose tool the tip has
  char tipText[INFOTIPSIZE] = {};
};

ListViewState* State(HWND h) {
  WindowObject* w = GetWindowObject(h);
  if (!w) return nullptr;
  if (!w->control) w->control = std::make_unique<ListViewState>();
  return dynamic_cast<ListViewState*>(w->control.get());
}

bool OwnerData(const WindowObject* w) { return (w->style & LVS_OWNERDATA) != 0; }
bool Report(const WindowObject* w) { return (w->style & LVS_TYPEMASK) == LVS_REPORT; }
// Everything that loops over items asks here, so the same loops serve stored rows and owner data.
int Count(const WindowObject* w, const ListViewState* st) {
  return OwnerData(w) ? st->ownerCount : (int)st->rows.size();
}
bool Valid(const WindowObject* w, const ListViewState* st, int i) { return i >= 0 && i < Count(w, st); }

UINT StateOf(const WindowObject* w, const ListViewState* st, int i) {
  if (!Valid(w, st, i)) return 0;
  if (!OwnerData(w)) return st->rows[i].state;
  auto it = st->ownerStates.find(i);
  // An item missing from the map has state 0, which keeps a huge owner-data list cheap while
  // little is selected.
  return it == st->ownerStates.end() ? 0 : it->second;
}
// With owner data no lParam is stored, and for an index outside the list there is none: both give
// 0.
LPARAM ParamOf(const WindowObject* w, const ListViewState* st, int i) {
  return !OwnerData(w) && Valid(w, st, i) ? st->rows[i].param : 0;
}

// Fills the common header and sends WM_NOTIFY to the parent, returning its answer. A window
// without a parent gets 0, which the callers here read as no objection and no special request.
LRESULT Notify(HWND h, NMHDR* hdr, UINT code) {
  WindowObject* w = GetWindowObject(h);
  if (!w || !w->parent) return 0;
  hdr->hwndFrom = h;
  hdr->idFrom = w->id;
  hdr->code = code;
  return SendMessage(w->parent, WM_NOTIFY, w->id, (LPARAM)hdr);
}

// One item's state change with its LVN_ITEMCHANGING (a non-zero answer refuses it) and
// LVN_ITEMCHANGED; a single-selection list drops the other selection first, and only
// one item has the focus.
bool ChangeState(HWND h, int i, UINT state, UINT mask) {
  WindowObject* w = GetWindowObject(h);
  ListViewState* st = State(h);
  if (!w || !st || !Valid(w, st, i)) return false;
  UINT old = StateOf(w, st, i);
  // Only the bits in mask change. With LVIS_FOCUSED 1 and LVIS_SELECTED 2, an old state of 3 with
  // state 0 and mask 2 becomes 1.
  UINT now = (old & ~mask) | (state & mask);
  // An unchanged state counts as success and sends nothing, so repeating a selection is silent.
  if (now == old) return true;
  NMLISTVIEW nm{};
  nm.iItem = i;
  nm.uNewState = now;
  nm.uOldState = old;
  nm.uChanged = LVIF_STATE;
  nm.lParam = ParamOf(w, st, i);
  int n = Count(w, st);
  bool select = (now & LVIS_SELECTED) && !(old & LVIS_SELECTED) && (w->style & LVS_SINGLESEL);
  bool focus = (now & LVIS_FOCUSED) && !(old & LVIS_FOCUSED);
  for (int k = 0; k < n && (select || focus); ++k) {
    if (k == i) continue;
    UINT drop = (select ? LVIS_SELECTED : 0) | (focus ? LVIS_FOCUSED : 0);
    // The nested call only clears bits, so it never looks for others to drop and goes one level
    // deep. Each dropped item gets its own pair of notifications.
    if (StateOf(w, st, k) & drop) ChangeState(h, k, 0, drop);
  }
  // IsWindow must come first: w and st belong to the window, and Valid would read them after it is
  // gone. The same order holds in the later checks of this kind.
  if (!IsWindow(h) || !Valid(w, st, i)) return false;
  if (Notify(h, &nm.hdr, LVN_ITEMCHANGING) != 0) return false;
  // Asked again because the handler of LVN_ITEMCHANGING may have removed the item or destroyed the
  // list.
  if (!IsWindow(h) || !Valid(w, st, i)) return false;
  if (OwnerData(w)) {
    // A state of 0 is erased and not stored, which keeps the rule that the map holds non-zero
    // states only.
    if (now) st->ownerStates[i] = now;
    else st->ownerStates.erase(i);
  } else {
    st->rows[i].state = now;
  }
  InvalidateRect(h, nullptr, TRUE);
  // The owner had a pointer to this structure during LVN_ITEMCHANGING, so both states are set
  // afresh for the second notification.
  nm.uOldState = old;
  nm.uNewState = now;
  Notify(h, &nm.hdr, LVN_ITEMCHANGED);
  return true;
}

// Index -1 means every item. Count is asked in each round, as a handler may shorten the list while
// the loop runs.
void SetStateAll(HWND h, int i, UINT state, UINT mask) {
  WindowObject* w = GetWindowObject(h);
  ListViewState* st = State(h);
  if (i != -1) {
    ChangeState(h, i, state, mask);
    return;
  }
  for (int k = 0; w && st && k < Count(w, st); ++k) ChangeState(h, k, state, mask);
}

// A cell's text: stored, or asked of the owner with LVN_GETDISPINFO into a buffer of
// kListTextMax; LVIF_DI_SETITEM in the answer keeps it so it is asked once.
std::string CellText(HWND h, int i, int sub) {
  WindowObject* w = GetWindowObject(h);
  ListViewState* st = State(h);
  if (!w || !st || !Valid(w, st, i) || sub < 0) return {};
  if (!OwnerData(w)) {
    // This reference stays inside its block: the notification below may let the owner add or
    // delete rows, which would leave it dangling.
    Row& r = st->rows[i];
    if (sub >= (int)r.cells.size()) return {};
    if (!r.cells[sub].callback) return r.cells[sub].text;
  }
  char buf[kListTextMax] = {};
  NMLVDISPINFO di{};
  di.item.mask = LVIF_TEXT;
  di.item.iItem = i;
  di.item.iSubItem = sub;
  di.item.pszText = buf;
  di.item.cchTextMax = kListTextMax;
  di.item.lParam = ParamOf(w, st, i);
  Notify(h, &di.hdr, LVN_GETDISPINFO);
  std::string text;
  // The owner either fills buf or points pszText at its own string, so the pointer is read back.
  // LPSTR_TEXTCALLBACK is a marker value and must not be dereferenced.
  if (di.item.pszText && di.item.pszText != LPSTR_TEXTCALLBACK) {
    const char* p = di.item.pszText;
    // strnlen bounds the read, so at most kListTextMax - 1 bytes are taken from the owner's
    // string.
    text.assign(p, strnlen(p, kListTextMax - 1));
  }
  // The owner's answer may be kept only if the row still exists after the notification; owner-data
  // lists have no cell to keep it in.
  if (IsWindow(h) && !OwnerData(w) && Valid(w, st, i) && (di.item.mask & LVIF_DI_SETITEM)) {
    Row& r = st->rows[i];
    if (sub < (int)r.cells.size()) r.cells[sub] = Cell{text, false};
  }
  return text;
}

// Grows the row so that cell sub exists; cells added in between are empty and not callbacks. A
// null text stores an empty string.
void SetCellText(Row& r, int sub, LPCSTR text) {
  if (sub >= (int)r.cells.size()) r.cells.resize(sub + 1);
  if (text == LPSTR_TEXTCALLBACK) r.cells[sub] = Cell{{}, true};
  else r.cells[sub] = Cell{text ? text : "", false};
}

// 0 in views without a header, so row positions can add it without asking for the view.
int HeaderHeight(const WindowObject* w) {
  return Report(w) && !(w->style & LVS_NOCOLUMNHEADER) ? kListHeaderHeight : 0;
}
int RowsWidth(const ListViewState* st) {
  int x = 0;
  for (auto& c : st->columns) x += c.width;
  return x;
}
int ColumnLeft(const ListViewState* st, int col) {
  int x = 0;
  for (int c = 0; c < col && c < (int)st->columns.size(); ++c) x += st->columns[c].width;
  return x;
}
int IconColumns(HWND h, const ListViewState* st) {
  RECT c;
  GetClientRect(h, &c);
  // At least one column even in a very narrow window, because ItemRect divides by this count.
  return std::max(1, (int)(c.right / std::max(1, (int)st->spacing.cx)));
}

// The rectangles of an item, in client coordinates (LVIR_*).
RECT ItemRect(HWND h, int i, int code) {
  // Report, list and small-icon views all use the row layout; only LVS_ICON goes on to the grid
  // below.
  WindowObject* w = GetWindowObject(h);
  ListViewState* st = State(h);
  if (Report(w) || (w->style & LVS_TYPEMASK) != LVS_ICON) {
    // Rows above the scroll position get a y less than the header height, possibly negative.
    int y = HeaderHeight(w) + (i - st->top) * kListRowHeight;
    RECT r{0, y, RowsWidth(st), y + kListRowHeight};
    // Without small images the icon rectangle has no width, so a hit test can never land on the
    // icon and the label starts at 0.
    int icon = st->images[LVSIL_SMALL] ? kSmallIcon : 0;
    int first = st->columns.empty() ? r.right : st->columns[0].width;
    if (code == LVIR_ICON) r.right = icon;
    if (code == LVIR_LABEL) r = RECT{icon, y, first, y + kListRowHeight};
    // Without full-row select the selection covers the first column alone.
    if (code == LVIR_SELECTBOUNDS && !(st->exStyle & LVS_EX_FULLROWSELECT)) r.right = first;
    return r;
  }
  int cols = IconColumns(h, st);
  // Items fill the grid row by row. In a client width of 300 with 75 by 70 spacing there are 4
  // columns, so item 5 has x = 75 and y = 70, its icon spans x 96 to 128, and its label y 104 to
  // 120.
  int x = (i % cols) * st->spacing.cx, y = (i / cols) * st->spacing.cy;
  RECT r{x, y, x + st->spacing.cx, y + 32 + kIconLabel + 4};
  if (code == LVIR_ICON) r = RECT{x + (st->spacing.cx - 32) / 2, y, x + (st->spacing.cx + 32) / 2, y + 32};
  if (code == LVIR_LABEL) r = RECT{x, y + 34, x + st->spacing.cx, y + 34 + kIconLabel};
  return r;
}
// The full row's height cut to one column. Sub-item 0 cannot use the row bounds as they stand,
// because LVIR_BOUNDS spans all columns.
RECT SubItemRect(HWND h, int i, int sub) {
  ListViewState* st = State(h);
  RECT r = ItemRect(h, i, LVIR_BOUNDS);
  if (sub > 0 && sub < (int)st->columns.size()) {
    r.left = ColumnLeft(st, sub);
    r.right = r.left + st->columns[sub].width;
  } else if (!st->columns.empty()) {
    r.right = st->columns[0].width;
  }
  return r;
}

// Right and bottom are exclusive, so a point on the border of two neighbouring rectangles belongs
// to one of them.
bool Inside(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

void HitTest(HWND h, LVHITTESTINFO* hi) {
  WindowObject* w = GetWindowObject(h);
  ListViewState* st = State(h);
  hi->iItem = -1;
  hi->iSubItem = 0;
  hi->flags = LVHT_NOWHERE;
  int n = Count(w, st);
  RECT c;
  GetClientRect(h, &c);
  if (Report(w)) {
    int y = hi->pt.y - HeaderHeight(w);
    // Tested before the division, as a small negative y divided by the row height would round to 0
    // and hit the top row.
    if (y < 0) {
      hi->flags = LVHT_ABOVE;
      return;
    }
    int i = st->top + y / kListRowHeight;
    if (i >= n) {
      hi->flags = LVHT_BELOW;
      return;
    }
    if (hi->pt.x >= RowsWidth(st)) {
      hi->flags = LVHT_TORIGHT;
      return;
    }
    // Searches from the right, so the first column whose left edge is not beyond x is the one
    // under the point. With widths 60 and 40, x = 70 finds column 1.
    for (int s = (int)st->columns.size() - 1; s >= 0; --s)
      if (hi->pt.x >= ColumnLeft(st, s)) {
        hi->iSubItem = s;
        break;
      }
    hi->iItem = i;
    bool icon = Inside(ItemRect(h, i, LVIR_ICON), hi->pt);
    hi->flags = icon ? LVHT_ONITEMICON : LVHT_ONITEMLABEL;
    return;
  }
  // Outside report view the icon and the label are tested separately; the gap between them counts
  // as nowhere.
  for (int i = 0; i < n; ++i) {
    if (Inside(ItemRect(h, i, LVIR_ICON), hi->pt)) {
      hi->iItem = i;
      hi->flags = LVHT_ONITEMICON;
      return;
    }
    if (Inside(ItemRect(h, i, LVIR_LABEL), hi->pt)) {
      hi->iItem = i;
      hi->flags = LVHT_ONITEMLABEL;
      return;
    }
  }
}

int CountPerPage(HWND h) {
  WindowObject* w = GetWindowObject(h);
  RECT c;
  GetClientRect(h, &c);
  if (!Report(w)) return Count(w, State(h));
  // Counts whole rows only, and may be 0 in a low window; callers that page or scroll raise it to
  // 1.
  return std::max(0, (int)((c.bottom - HeaderHeight(w)) / kListRowHeight));
}

void EnsureVisible(HWND h, int i) {
  WindowObject* w = GetWindowObject(h);
  ListViewState* st = State(h);
  if (!Report(w) || !Valid(w, st, i)) return;
  int page = std::max(1, CountPerPage(h));
  // Scrolls as little as possible: an item above becomes the first row, one below the last. With
  // 10 rows a page and top 0, item 12 gives top 3.
  if (i < st->top) st->top = i;
  if (i >= st->top + page) st->top = i - page + 1;
  InvalidateRect(h, nullptr, TRUE);
}

// The same structure goes through all stages of a paint, so colours the owner writes into it are
// seen by the caller afterwards.
LRESULT CustomDraw(HWND h, NMLVCUSTOMDRAW& cd, DWORD stage) {
  cd.nmcd.dwDrawStage = stage;
  return Notify(h, &cd.nmcd.hdr, NM_CUSTOMDRAW);
}

// The item's picture from the list's small images (report and list views) or its large
// ones (icon view); an owner-data or callback image is asked of the owner.
void PaintItemImage(HWND h, HDC dc, int i) {
  WindowObject* w = GetWindowObject(h);
  ListViewState* st = State(h);
  bool icons = !Report(w) && (w->style & LVS_TYPEMASK) == LVS_ICON;
  HIMAGELIST images = st->images[icons ? LVSIL_NORMAL : LVSIL_SMALL];
  if (!images) return;
  // Owner-data lists store no image index, so the picture is always asked of the owner.
  int image = OwnerData(w) ? I_IMAGECALLBACK : st->rows[i].image;
  if (image == I_IMAGECALLBACK) {
    // Zero-initialised, so an owner that does not answer gives image 0.
    NMLVDISPINFO di{};
    di.hdr = NMHDR{h, w->id, LVN_GETDISPINFOA};
    di.item.mask = LVIF_IMAGE;
    di.item.iItem = i;
    SendMessage(w->parent, WM_NOTIFY, w->id, (LPARAM)&di);
    if (!IsWindow(h)) return;
    image = di.item.iImage;
  }
  RECT r = ItemRect(h, i, LVIR_ICON);
  SIZE s = ListImageSize(images);
  // Centred in the icon rectangle: a 16-wide picture in a 32-wide place starts 8 pixels in.
  PaintListImage(dc, images, image, r.left + (r.right - r.left - s.cx) / 2, r.top + (r.bottom - r.top - s.cy) / 2,
                 false);
}

// A cell; the first one of a report or list row with small images keeps their place
// at its left for the item's picture.
void PaintItemCell(HWND h, HDC dc, const RECT& r, int col, int i, const std::string& text, COLORREF fg, COLORREF bg,
                   COLORREF grid) {
  WindowObject* w = GetWindowObject(h);
  ListViewState* st = State(h);
  bool icons = !Report(w) && (w->style & LVS_TYPEMASK) == LVS_ICON;
  // Other columns, icon view and lists without small images need no room for a picture, so the
  // text gets the whole rectangle.
  if (col != 0 || icons || !st->images[LVSIL_SMALL]) {
    PaintCell(dc, r, text.c_str(), fg, bg, grid);
    if (col == 0) PaintItemImage(h, dc, i);
    return;
  }
  // The whole cell is painted first without text, so background and grid also lie under the
  // picture; the label then adds just its text, with CLR_NONE for the other two.
  PaintCell(dc, r, "", fg, bg, grid);
  RECT label{r.left + kSmallIcon, r.top, r.right, r.bottom};
  PaintCell(dc, label, text.c_str(), fg, CLR_NONE, CLR_NONE);
  PaintItemImage(h, dc, i);
}

void PaintRow(HWND h, HDC dc, NMLVCUSTOMDRAW& cd, int i) {
  WindowObject* w = GetWindowObject(h);
  ListViewState* st = State(h);
  UINT state = StateOf(w, st, i);
  // A selected row is highlighted only while the list has the focus, unless LVS_SHOWSELALWAYS is
  // set.
  bool shown = (state & LVIS_SELECTED) && (GetFocus() == h || (w->style & LVS_SHOWSELALWAYS));
  // An owner-drawn report row is left wholly to the parent: it gets WM_DRAWITEM and none of the
  // custom-draw stages.
  if ((w->style & LVS_OWNERDRAWFIXED) && Report(w)) {
    DRAWITEMSTRUCT dis{ODT_LISTVIEW,
                       (UINT)w->id,
                       (UINT)i,
                       ODA_DRAWENTIRE,
                       shown ? (UINT)ODS_SELECTED : 0u,
                       h,
                       dc,
                       ItemRect(h, i, LVIR_BOUNDS),
                       (ULONG_PTR)ParamOf(w, st, i)};
    if (state & LVIS_FOCUSED) dis.itemState |= ODS_FOCUS;
    SendMessage(w->parent, WM_DRAWITEM, w->id, (LPARAM)&dis);
    return;
  }
  cd.nmcd.dwItemSpec = (DWORD_PTR)i;
  cd.nmcd.uItemState = (shown ? CDIS_SELECTED : 0) | ((state & LVIS_FOCUSED) ? CDIS_FOCUS : 0);
  cd.nmcd.lItemlParam = ParamOf(w, st, i);
  cd.nmcd.rc = ItemRect(h, i, LVIR_BOUNDS);
  cd.iSubItem = 0;
  // Default colours are set before the item stage, so that the owner sees them and may replace
  // them; they are also reset here for each row, and nothing carries over from the row before.
  cd.clrText = shown ? kHighlightText : kWindowText;
  cd.clrTextBk = shown ? kHighlight : kWindow;
  LRESULT item = CustomDraw(h, cd, CDDS_ITEMPREPAINT);
  if (!IsWindow(h)) return;
  if (!(item & CDRF_SKIPDEFAULT)) {
    // The owner's row colours are kept aside, because each sub-item stage may overwrite those in
    // cd, and the next column has to start from the row's again.
    COLORREF fg = cd.clrText, bg = cd.clrTextBk;
    COLORREF grid = (st->exStyle & LVS_EX_GRIDLINES) && Report(w) ? kGrid : CLR_NONE;
    int cols = Report(w) ? std::max(1, (int)st->columns.size()) : 1;
    for (int c = 0; c < cols; ++c) {
      // without full-row select only the first column shows the selection
      bool plain = shown && c > 0 && !(st->exStyle & LVS_EX_FULLROWSELECT);
      // Only the default highlight colours are taken back for the other columns; a colour the
      // owner chose for the row stays in every column.
      cd.clrText = plain && fg == kHighlightText ? kWindowText : fg;
      cd.clrTextBk = plain && bg == kHighlight ? kWindow : bg;
      cd.iSubItem = c;
      cd.nmcd.rc = Report(w) ? SubItemRect(h, i, c) : ItemRect(h, i, LVIR_LABEL);
      LRESULT sub = CDRF_DODEFAULT;
      // Without a request for sub-item stages, sub stays at the default and the cell is simply
      // drawn.
      if (item & CDRF_NOTIFYSUBITEMDRAW) sub = CustomDraw(h, cd, CDDS_ITEMPREPAINT | CDDS_SUBITEM);
      if (!IsWindow(h)) return;
      // Skipping the default drawing of a cell also skips CellText, so the owner is not asked for
      // that text.
      if (!(sub & CDRF_SKIPDEFAULT)) {
        std::string text = CellText(h, i, c);
        // CLR_DEFAULT from the owner stands for the normal window colours, not for the highlight.
        COLORREF back = cd.clrTextBk == CLR_DEFAULT ? kWindow : cd.clrTextBk;
        COLORREF text_colour = cd.clrText == CLR_DEFAULT ? kWindowText : cd.clrText;
        PaintItemCell(h, dc, cd.nmcd.rc, c, i, text, text_colour, back, grid);
      }
      if (sub & CDRF_NOTIFYPOSTPAINT) CustomDraw(h, cd, CDDS_ITEMPOSTPAINT | CDDS_SUBITEM);
      if (!IsWindow(h)) return;
    }
    // The item's post-paint stage sees the row colours again, not those of the last column.
    cd.clrText = fg;
    cd.clrTextBk = bg;
  }
  cd.iSubItem = 0;
  cd.nmcd.rc = ItemRect(h, i, LVIR_BOUNDS);
  // Sent when the item stage asked for it, even if that stage also skipped the default drawing.
  if (item & CDRF_NOTIFYPOSTPAINT) CustomDraw(h, cd, CDDS_ITEMPOSTPAINT);
}

void Paint(HWND h) {
  WindowObject* w = GetWindowObject(h);
  ListViewState* st = State(h);
  PAINTSTRUCT ps;
  HDC dc = BeginPaintOf(h, &ps);
  RECT client;
  GetClientRect(h, &client);
  // The whole client area is cleared before the first stage, so an owner that draws in
  // CDDS_PREPAINT draws on top of the background.
  PaintCell(dc, client, "", kWindowText, kWindow, CLR_NONE);
  NMLVCUSTOMDRAW cd{};
  cd.nmcd.hdc = dc;
  cd.nmcd.rc = client;
  cd.clrText = kWindowText;
  cd.clrTextBk = kWindow;
  LRESULT pre = CustomDraw(h, cd, CDDS_PREPAINT);
  if (!IsWindow(h)) return;
  if (!(pre & CDRF_SKIPDEFAULT)) {
    int n = Count(w, st);
    int first = Report(w) ? st->top : 0;
    // One row more than fits is painted, for the partly visible row at the bottom.
    int last = Report(w) ? std::min(n, first + CountPerPage(h) + 1) : n;
    for (int i = first; i < last && IsWindow(h); ++i) {
      if (pre & CDRF_NOTIFYITEMDRAW) {
        PaintRow(h, dc, cd, i);
      } else {
        // The copy is used for owner-drawn rows; PaintRow returns for them before it would send
        // any custom-draw stage, so an owner that did not ask for item stages still gets none.
        NMLVCUSTOMDRAW quiet = cd;
        // rows are painted without item stages: paint them as the default answer would
        WindowObject* wo = GetWindowObject(h);
        // The window object is looked up again for each row, since fetching a cell's text calls
        // the owner.
        if (!wo) break;
        UINT state = StateOf(wo, st, i);
        bool shown = (state & LVIS_SELECTED) && (GetFocus() == h || (wo->style & LVS_SHOWSELALWAYS));
        COLORREF grid = (st->exStyle & LVS_EX_GRIDLINES) && Report(wo) ? kGrid : CLR_NONE;
        if ((wo->style & LVS_OWNERDRAWFIXED) && Report(wo)) {
          PaintRow(h, dc, quiet, i);
          continue;
        }
        int cols = Report(wo) ? std::max(1, (int)st->columns.size()) : 1;
        for (int c = 0; c < cols; ++c) {
          // The same rule as in PaintRow: the first column shows the selection, the others only
          // with full-row select.
          bool sel = shown && (c == 0 || (st->exStyle & LVS_EX_FULLROWSELECT));
          RECT r = Report(wo) ? SubItemRect(h, i, c) : ItemRect(h, i, LVIR_LABEL);
          std::string text = CellText(h, i, c);
          PaintItemCell(h, dc, r, c, i, text, sel ? kHighlightText : kWindowText, sel ? kHighlight : kWindow, grid);
        }
      }
    }
  }
  // Rows painted with item stages left their own rectangle in cd, so the client rectangle is put
  // back for the final stage.
  cd.nmcd.rc = client;
  if (IsWindow(h) && (pre & CDRF_NOTIFYPOSTPAINT)) CustomDraw(h, cd, CDDS_POSTPAINT);
  EndPaintOf(h, &ps);
}

// The user's selection by a click or a key: with ctrl the item toggles, with shift the
// range from the anchor is selected, otherwise the item alone.
void UserSelect(HWND h, int i, UINT keys) {
  WindowObject* w = GetWindowObject(h);
  ListViewState* st = State(h);
  int n = Count(w, st);
  bool single = (w->style & LVS_SINGLESEL) != 0;
  // A click on empty space clears the selection but leaves the focused item focused; with ctrl or
  // shift held it changes nothing.
  if (i < 0) {
    if (!(keys & (MK_CONTROL | MK_SHIFT)))
      for (int k = 0; k < n && IsWindow(h); ++k) ChangeState(h, k, 0, LVIS_SELECTED);
    return;
  }
  // A single-selection list ignores ctrl and shift and takes the plain path at the end.
  if ((keys & MK_CONTROL) && !single) {
    // One call both flips the selection and gives the focus. The clicked item becomes the anchor
    // even when it was just deselected.
    ChangeState(h, i, (StateOf(w, st, i) ^ LVIS_SELECTED) | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    st->anchor = i;
    return;
  }
  if ((keys & MK_SHIFT) && !single && st->anchor >= 0) {
    // The anchor stays put, so successive shift clicks pivot on it: with anchor 2, a click on 5
    // selects 2 to 5, and one on 0 then selects 0 to 2.
    int a = std::min(st->anchor, i), b = std::max(st->anchor, i);
    for (int k = 0; k < n && IsWindow(h); ++k)
      if (k < a || k > b) ChangeState(h, k, 0, LVIS_SELECTED);
    for (int k = a; k <= b && IsWindow(h); ++k) ChangeState(h, k, LVIS_SELECTED, LVIS_SELECTED);
    // The focus goes to the clicked end after the range is selected; keyboard movement continues
    // from there.
    if (IsWindow(h)) ChangeState(h, i, LVIS_FOCUSED, LVIS_FOCUSED);
    return;
  }
  // The others are cleared before the new item is selected, so the owner hears of the deselections
  // first.
  for (int k = 0; k < n && IsWindow(h); ++k)
    if (k != i) ChangeState(h, k, 0, LVIS_SELECTED | LVIS_FOCUSED);
  if (IsWindow(h)) ChangeState(h, i, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  st->anchor = i;
}

UINT KeyFlags(UINT keys) { return ((keys & MK_CONTROL) ? LVKF_CONTROL : 0) | ((keys & MK_SHIFT) ? LVKF_SHIFT : 0); }
// Sends a click notification with the point, the column and the modifier keys. A click on empty
// space is reported too, with item -1 and an lParam of 0.
void Activate(HWND h, UINT code, const LVHITTESTINFO& hi, UINT keys) {
  WindowObject* w = GetWindowObject(h);
  ListViewState* st = State(h);
  NMITEMACTIVATE nm{};
  nm.iItem = hi.iItem;
  nm.iSubItem = hi.iSubItem;
  nm.ptAction = hi.pt;
  nm.uKeyFlags = KeyFlags(keys);
  nm.lParam = ParamOf(w, st, hi.iItem);
  Notify(h, &nm.hdr, code);
}

// Tells the owner first and empties the list afterwards, so during the notifications the rows can
// still be queried. LVN_DELETEITEM carries each row's lParam, where an owner can release what it
// points to.
void DeleteAll(HWND h) {
  WindowObject* w = GetWindowObject(h);
  ListViewState* st = State(h);
  NMLISTVIEW nm{};
  nm.iItem = -1;
  // an answer of TRUE asks for no LVN_DELETEITEM
  bool quiet = Notify(h, &nm.hdr, LVN_DELETEALLITEMS) != 0;
  if (!IsWindow(h)) return;
  // Owner-data lists have no stored rows to announce, so they send LVN_DELETEALLITEMS alone.
  if (!quiet && !OwnerData(w)) {
    for (int i = 0; i < (int)st->rows.size(); ++i) {
      NMLISTVIEW d{};
      d.iItem = i;
      d.lParam = st->rows[i].param;
      Notify(h, &d.hdr, LVN_DELETEITEM);
      if (!IsWindow(h)) return;
    }
  }
  st->rows.clear();
  st->ownerCount = 0;
  st->ownerStates.clear();
  // Scroll position and anchor go back to their start values, as an index from the old content
  // would point past the end.
  st->top = 0;
  st->anchor = -1;
  InvalidateRect(h, nullptr, TRUE);
}

// Returns the index where the item really landed, which differs from the asked one in a sorted
// list. Owner-data lists refuse with -1, as their items come from LVM_SETITEMCOUNT.
int InsertItem(HWND h, const LVITEM* it) {
  WindowObject* w = GetWindowObject(h);
  ListViewState* st = State(h);
  if (!it || OwnerData(w)) return -1;
  Row r;
  r.cells.resize(std::max<size_t>(1, st->columns.size()));
  if (it->mask & LVIF_TEXT) SetCellText(r, 0, it->pszText);
  if (it->mask & LVIF_PARAM) r.param = it->lParam;
  if (it->mask & LVIF_IMAGE) r.image = it->iImage;
  // The initial state is stored directly: a new item sends LVN_INSERTITEM and no state-change
  // notifications.
  if (it->mask & LVIF_STATE) r.state = it->state & it->stateMask;
  int n = (int)st->rows.size();
  // A position outside the list is pulled in, so a large iItem appends: 999 in a list of 3 gives
  // 3.
  int at = std::clamp(it->iItem, 0, n);
  // A callback text is not known yet, so such an item keeps the asked position even in a sorted
  // list.
  if ((w->style & (LVS_SORTASCENDING | LVS_SORTDESCENDING)) && !r.cells[0].callback) {
    bool down = (w->style & LVS_SORTDESCENDING) != 0;
    at = 0;
    while (at < n) {
      int c = ListCompare(st->rows[at].cells[0].text, r.cells[0].text);
      // Stops at the first row that must come after the new one; equal texts are passed over, so
      // duplicates keep their insertion order in both directions.
      if (down ? c < 0 : c > 0) break;
      ++at;
    }
  }
  st->rows.insert(st->rows.begin() + at, r);
  // The anchor follows its item when the new row goes in at or before it.
  if (st->anchor >= at) ++st->anchor;
  InvalidateRect(h, nullptr, TRUE);
  NMLISTVIEW nm{};
  nm.iItem = at;
  nm.lParam = r.param;
  // Sent after the row is in place, so the owner can already query the item at this index.
  Notify(h, &nm.hdr, LVN_INSERTITEM);
  return at;
}

BOOL SetItem(HWND h, const LVITEM* it) {
  WindowObject* w = GetWindowObject(h);
  ListViewState* st = State(h);
  if (!it || !Valid(w, st, it->iItem)) return FALSE;
  // With owner data, text, lParam and image are not stored; of the fields in mask only the state
  // takes effect.
  if (!OwnerData(w)) {
    Row& r = st->rows[it->iItem];
    if (it->mask & LVIF_TEXT) SetCellText(r, it->iSubItem, it->pszText);
    // lParam and image belong to the item as a whole, so they are ignored for sub-items; the state
    // below follows the same rule.
    if (it->iSubItem == 0) {
      if (it->mask & LVIF_PARAM) r.param = it->lParam;
      if (it->mask & LVIF_IMAGE) r.image = it->iImage;
    }
  }
  // The state goes through ChangeState, so the owner is notified and may refuse it; the call still
  // returns TRUE then.
  if ((it->mask & LVIF_STATE) && it->iSubItem == 0) ChangeState(h, it->iItem, it->state, it->stateMask);
  InvalidateRect(h, nullptr, TRUE);
  return TRUE;
}

// A short buffer takes whole characters only: a lead byte never ends it.
LRESULT CopyText(const std::string& s, LPSTR out, int max) {
  if (!out || max <= 0) return 0;
  lstrcpyn(out, s.c_str(), max);
  return lstrlen(out);
}

BOOL GetItem(HWND h, LVITEM* it) {
  WindowObject* w = GetWindowObject(h);
  ListViewState* st = State(h);
  if (!it || !Valid(w, st, it->iItem)) return FALSE;
  // The text comes first because fetching it may call the owner. The item is checked again
  // afterwards, before state, lParam and image are read.
  if (it->mask & LVIF_TEXT) CopyText(CellText(h, it->iItem, it->iSubItem), it->pszText, it->cchTextMax);
  if (!IsWindow(h) || !Valid(w, st, it->iItem)) return FALSE;
  if (it->mask & LVIF_STATE) it->state = StateOf(w, st, it->iItem) & it->stateMask;
  if (it->mask & LVIF_PARAM) it->lParam = ParamOf(w, st, it->iItem);
  if (it->mask & LVIF_IMAGE) it->iImage = OwnerData(w) ? 0 : st->rows[it->iItem].image;
  return TRUE;
}

// Searches upwards behind start, so -1 begins at item 0, and returns -1 when none matches. An item
// must have all the wanted bits; with neither LVNI_FOCUSED nor LVNI_SELECTED given, the next item
// always matches.
int NextItem(HWND h, int start, UINT flags) {
  WindowObject* w = GetWindowObject(h);
  ListViewState* st = State(h);
  UINT want = flags & (LVNI_FOCUSED | LVNI_SELECTED);
  for (int i = std::max(0, start + 1); i < Count(w, st); ++i)
    if ((StateOf(w, st, i) & want) == want) return i;
  return -1;
}

// The header window: shown in report view without LVS_NOCOLUMNHEADER, across the top of
// the client area; its items are buttons unless LVS_NOSORTHEADER.
void LayOutHeader(HWND h) {
  WindowObject* w = GetWindowObject(h);
  ListViewState* st = State(h);
  if (!w || !st || !IsWindow(st->header)) return;
  RECT c;
  GetClientRect(h, &c);
  bool shown = HeaderHeight(w) > 0;
  LONG style = GetWindowLong(st->header, GWL_STYLE);
  LONG want = (w->style & LVS_NOSORTHEADER) ? style & ~HDS_BUTTONS : style | HDS_BUTTONS;
  // The style is written only when the button bit really changes, which spares the header needless
  // style messages.
  if (want != style) SetWindowLong(st->header, GWL_STYLE, want);
  SetWindowPos(st->header, nullptr, 0, 0, c.right, kListHeaderHeight,
               SWP_NOZORDER | SWP_NOACTIVATE | (shown ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

void CreateHeader(HWND h) {
  WindowObject* w = GetWindowObject(h);
  ListViewState* st = State(h);
  if (!w || !st || IsWindow(st->header)) return;
  st->header = CreateWindowEx(0, WC_HEADER, "", WS_CHILD | HDS_HORZ, 0, 0, 0, 0, h, nullptr, w->hInstance, nullptr);
  // Creating a child window sends messages, so the state is fetched again before it is used.
  st = State(h);
  if (!st || !IsWindow(st->header)) return;
  // Columns that were added before the header existed are handed over now; later ones come through
  // PushColumn.
  for (int c = 0; c < (int)st->columns.size(); ++c) {
    HDITEM hd{};
    hd.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
    hd.pszText = const_cast<char*>(st->columns[c].text.c_str());
    hd.cxy = st->columns[c].width;
    hd.fmt = HDF_STRING | (st->columns[c].fmt & HDF_JUSTIFYMASK);
    SendMessage(st->header, HDM_INSERTITEMA, c, (LPARAM)&hd);
  }
  LayOutHeader(h);
}

// A column's text, width and alignment handed to its header item (the item keeps its
// other format bits, such as the sort arrow).
void PushColumn(HWND h, int c, bool insert) {
  // Without a header, or for an index outside the columns, nothing is sent; the column data in st
  // stays the source from which CreateHeader fills a new header.
  ListViewState* st = State(h);
  if (!st || !IsWindow(st->header) || c < 0 || c >= (int)st->columns.size()) return;
  HDITEM old{};
  old.mask = HDI_FORMAT;
  // Reads the present format first so that bits other than the alignment survive; a new item has
  // none and starts from 0.
  if (!insert) SendMessage(st->header, HDM_GETITEMA, c, (LPARAM)&old);
  // A copy, because a change notice from the header may come back to HeaderNotify during the send,
  // and that assigns the column's text.
  std::string text = st->columns[c].text;
  HDITEM hd{};
  hd.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
  hd.pszText = text.data();
  hd.cxy = st->columns[c].width;
  hd.fmt = (old.fmt & ~HDF_JUSTIFYMASK) | HDF_STRING | (st->columns[c].fmt & HDF_JUSTIFYMASK);
  SendMessage(st->header, insert ? HDM_INSERTITEMA : HDM_SETITEMA, c, (LPARAM)&hd);
}

// What the header tells its list: a click on an item is a click on the column; an item
// changed by its own owner changes the column.
LRESULT HeaderNotify(HWND h, const NMHEADER* nm) {
  ListViewState* st = State(h);
  WindowObject* w = GetWindowObject(h);
  // The sender is checked before anything else, since the fields behind the NMHDR have the
  // NMHEADER layout only when the header sent them.
  if (!st || !w || !nm || nm->hdr.hwndFrom != st->header) return 0;
  if (nm->hdr.code == HDN_ITEMCLICK) {
    if (w->style & LVS_NOSORTHEADER) return 0;
    NMLISTVIEW lv{};
    // A column click concerns no item, so iItem is -1 and the column number goes into iSubItem.
    lv.iItem = -1;
    lv.iSubItem = nm->iItem;
    Notify(h, &lv.hdr, LVN_COLUMNCLICK);
    return 0;
  }
  if (nm->hdr.code == HDN_ITEMCHANGED && nm->iItem >= 0 && nm->iItem < (int)st->columns.size()) {
    char text[kListTextMax]{};
    HDITEM hd{};
    hd.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
    hd.pszText = text;
    hd.cchTextMax = sizeof text;
    // Reads the changed item back into the column. Nothing is pushed to the header from here, so
    // the two cannot notify each other in a circle.
    if (!SendMessage(st->header, HDM_GETITEMA, nm->iItem, (LPARAM)&hd)) return 0;
    Column& col = st->columns[nm->iItem];
    col.text = text;
    col.width = hd.cxy;
    // Only the alignment is taken over; the column keeps its other format bits.
    col.fmt = (col.fmt & ~LVCFMT_JUSTIFYMASK) | (hd.fmt & HDF_JUSTIFYMASK);
    InvalidateRect(h, nullptr, TRUE);
  }
  return 0;
}

// Info tips (LVS_EX_INFOTIP): the item under the cursor is the one tool of the list's tool
// tip, with a callback text that the owner gives on LVN_GETINFOTIP once the tip's delay
// has passed.
void RelayToInfoTip(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  WindowObject* w = GetWindowObject(h);
  ListViewState* st = State(h);
  if (!w || !st || !(st->exStyle & LVS_EX_INFOTIP)) return;
  // The tool tip is made on the first relayed message and again if it was destroyed; tipItem is
  // then reset, as the new tip has no tool yet.
  if (!IsWindow(st->tip)) {
    st->tip = CreateWindowEx(WS_EX_TOPMOST, TOOLTIPS_CLASS, "", WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, 0, 0, 0, 0, h,
                             nullptr, w->hInstance, nullptr);
    st = State(h);
    if (!st || !IsWindow(st->tip)) return;
    st->tipItem = -1;
  }
  LVHITTESTINFO hi{};
  hi.pt = POINT{(short)LOWORD(lp), (short)HIWORD(lp)};
  HitTest(h, &hi);
  int item = (hi.flags & LVHT_ONITEM) ? hi.iItem : -1;
  // The tool is exchanged only when the cursor reaches another item, so movement within one item
  // does not disturb the tip's delay.
  if (item != st->tipItem) {
    TOOLINFO ti{};
    ti.cbSize = sizeof ti;
    ti.hwnd = h;
    if (st->tipItem >= 0) {
      ti.uId = (UINT_PTR)st->tipItem + 1;
      SendMessage(st->tip, TTM_DELTOOLA, 0, (LPARAM)&ti);
    }
    st->tipItem = item;
    if (item >= 0) {
      // The tool id is the index plus 1, which keeps 0 out of use: item 4 has id 5, and
      // InfoTipText subtracts the 1 again.
      ti.uId = (UINT_PTR)item + 1;
      ti.rect = ItemRect(h, item, LVIR_BOUNDS);
      ti.lpszText = LPSTR_TEXTCALLBACK;
      SendMessage(st->tip, TTM_ADDTOOLA, 0, (LPARAM)&ti);
    }
  }
  // Every message is relayed, also when the tool did not change, because the tip runs its timing
  // from them.
  MSG m{h, msg, wp, lp, 0, {}};
  SendMessage(st->tip, TTM_RELAYEVENT, 0, (LPARAM)&m);
}

// The tip asks for its text: the owner's info tip for the item, cut to INFOTIPSIZE.
LRESULT InfoTipText(HWND h, NMTTDISPINFO* di) {
  WindowObject* w = GetWindowObject(h);
  ListViewState* st = State(h);
  int item = (int)di->hdr.idFrom - 1;
  // Null until a text is known, so an item that has gone away since leaves the tip without text.
  di->lpszText = nullptr;
  if (!w || !st || !Valid(w, st, item)) return 0;
  st->tipText[0] = '\0';
  NMLVGETINFOTIP it{};
  it.dwFlags = LVGIT_UNFOLDED;
  // The buffer is part of the list's state, not a local, since the tip reads the pointer after
  // this function has returned.
  it.pszText = st->tipText;
  it.cchTextMax = INFOTIPSIZE;
  it.iItem = item;
  it.lParam = ParamOf(w, st, item);
  Notify(h, &it.hdr, LVN_GETINFOTIP);
  st = State(h);
  if (!st) return 0;
  // the owner may hand out a buffer of its own
  if (it.pszText && it.pszText != st->tipText) {
    size_t n = strnlen(it.pszText, INFOTIPSIZE - 1);
    // memmove, because the owner's pointer may lie within tipText itself, where the two ranges
    // would overlap.
    std::memmove(st->tipText, it.pszText, n);
    st->tipText[n] = '\0';
  }
  st->tipText[INFOTIPSIZE - 1] = '\0';
  di->lpszText = st->tipText;
  return 0;
}

// The label of an item edited in place: LVN_BEGINLABELEDIT may refuse it; at the end
// LVN_ENDLABELEDIT has the new text (null when cancelled) and an answer of TRUE keeps it.
HWND EditLabel(HWND h, int i) {
  WindowObject* w = GetWindowObject(h);
  ListViewState* st = State(h);
  EndLabelEdit(h, true);
  if (!w || !st || !Valid(w, st, i)) return nullptr;
  std::string text = CellText(h, i, 0);
  NMLVDISPINFO di{};
  di.item.mask = LVIF_TEXT | LVIF_PARAM;
  di.item.iItem = i;
  di.item.pszText = text.data();
  di.item.lParam = ParamOf(w, st, i);
  if (Notify(h, &di.hdr, LVN_BEGINLABELEDITA) != 0 || !IsWindow(h) || !Valid(w, st, i)) return nullptr;
  // Scrolling must come before ItemRect, whose result depends on the top row; otherwise the edit
  // would open at the old place.
  EnsureVisible(h, i);
  RECT r = ItemRect(h, i, LVIR_LABEL);
  // The callback captures only the handle and the index and looks the state up afresh, because the
  // list may have changed or gone by the time the edit ends.
  return BeginLabelEdit(h, r, text, [h, i](const std::string* now) {
    WindowObject* wo = GetWindowObject(h);
    ListViewState* s = State(h);
    if (!wo || !s || !Valid(wo, s, i)) return;
    std::string t = now ? *now : std::string();
    NMLVDISPINFO end{};
    end.item.mask = LVIF_TEXT | LVIF_PARAM;
    end.item.iItem = i;
    end.item.pszText = now ? t.data() : nullptr;
    end.item.cchTextMax = (int)t.size() + 1;
    end.item.lParam = ParamOf(wo, s, i);
    bool keep = Notify(h, &end.hdr, LVN_ENDLABELEDITA) != 0;
    s = State(h);
    // With owner data nothing is stored: the owner keeps the new text itself when it handles the
    // notification.
    if (keep && now && s && IsWindow(h) && !OwnerData(wo) && Valid(wo, s, i)) {
      SetCellText(s->rows[i], 0, t.c_str());
      InvalidateRect(h, nullptr, TRUE);
    }
  });
}

}  // namespace

// Dispatches the control's messages. i is wParam read as a signed number, so -1 can mean "all
// items" or "before the first" in the messages that allow it.
LRESULT ListViewWndProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  ListViewState* st = State(h);
  WindowObject* w = GetWindowObject(h);
  if (!st || !w) return 0;
  int i = (int)(LONG)wp;
  switch (msg) {
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case LVM_GETITEMCOUNT: return Count(w, st);
    case LVM_SETITEMCOUNT:
      if (!OwnerData(w)) {
        // For a list with stored rows the count is only a hint to reserve memory; the number of
        // items does not change.
        st->rows.reserve(std::max(0, i));
        return TRUE;
      }
      st->ownerCount = std::max(0, i);
      // States at or beyond the new count are dropped: shrinking from 10 to 4 forgets those of
      // items 4 to 9, so they do not come back when the list grows again.
      st->ownerStates.erase(st->ownerStates.lower_bound(st->ownerCount), st->ownerStates.end());
      st->top = std::min(st->top, std::max(0, st->ownerCount - 1));
      if (!(lp & LVSICF_NOINVALIDATEALL)) InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    case LVM_INSERTCOLUMNA: {
      auto* c = (const LVCOLUMN*)lp;
      if (!c || i < 0) return -1;
      Column col;
      if (c->mask & LVCF_TEXT) col.text = c->pszText ? c->pszText : "";
      if (c->mask & LVCF_WIDTH) col.width = c->cx;
      if (c->mask & LVCF_FMT) col.fmt = c->fmt;
      int at = std::min(i, (int)st->columns.size());
      // The column has to be in the list before PushColumn runs, which reads it by index.
      st->columns.insert(st->columns.begin() + at, col);
      // Cells move along with their columns. Cell 0 is the item's own text and is never shifted,
      // and rows too short to reach the column stay as they are.
      for (auto& r : st->rows)
        if (at > 0 && at <= (int)r.cells.size()) r.cells.insert(r.cells.begin() + at, Cell{});
      PushColumn(h, at, true);
      InvalidateRect(h, nullptr, TRUE);
      return at;
    }
    case LVM_SETCOLUMNA:
    case LVM_GETCOLUMNA: {
      auto* c = (LVCOLUMN*)lp;
      if (!c || i < 0 || i >= (int)st->columns.size()) return FALSE;
      Column& col = st->columns[i];
      if (msg == LVM_SETCOLUMNA) {
        if (c->mask & LVCF_TEXT) col.text = c->pszText ? c->pszText : "";
        if (c->mask & LVCF_WIDTH) col.width = c->cx;
        if (c->mask & LVCF_FMT) col.fmt = c->fmt;
        PushColumn(h, i, false);
        InvalidateRect(h, nullptr, TRUE);
      } else {
        if (c->mask & LVCF_TEXT) CopyText(col.text, c->pszText, c->cchTextMax);
        if (c->mask & LVCF_WIDTH) c->cx = col.width;
        if (c->mask & LVCF_FMT) c->fmt = col.fmt;
        if (c->mask & LVCF_SUBITEM) c->iSubItem = i;
      }
      return TRUE;
    }
    case LVM_DELETECOLUMN:
      if (i < 0 || i >= (int)st->columns.size()) return FALSE;
      st->columns.erase(st->columns.begin() + i);
      // The matching cells go with the column, except cell 0, which stays as the item's text.
      for (auto& r : st->rows)
        if (i > 0 && i < (int)r.cells.size()) r.cells.erase(r.cells.begin() + i);
      if (IsWindow(st->header)) SendMessage(st->header, HDM_DELETEITEM, i, 0);
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    case LVM_GETCOLUMNWIDTH: return i >= 0 && i < (int)st->columns.size() ? st->columns[i].width : 0;
    case LVM_SETCOLUMNWIDTH:
      if (i < 0 || i >= (int)st->columns.size()) return FALSE;
      // The width is a signed 16-bit value; negative ones become 0.
      st->columns[i].width = std::max(0, (int)(short)LOWORD(lp));
      PushColumn(h, i, false);
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    case LVM_EDITLABELA: return (LRESULT)EditLabel(h, i);
    case LVM_GETEDITCONTROL: return (LRESULT)LabelEditOf(h);
    case LVM_CANCELEDITLABEL: EndLabelEdit(h, true); return 0;
    case LVM_GETHEADER: return (LRESULT)(IsWindow(st->header) ? st->header : nullptr);
    case LVM_INSERTITEMA: return InsertItem(h, (const LVITEM*)lp);
    case LVM_SETITEMA: return SetItem(h, (const LVITEM*)lp);
    case LVM_GETITEMA: return GetItem(h, (LVITEM*)lp);
    case LVM_SETITEMTEXTA: {
      auto* it = (const LVITEM*)lp;
      if (!it || !Valid(w, st, i) || OwnerData(w)) return FALSE;
      SetCellText(st->rows[i], it->iSubItem, it->pszText);
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    }
    case LVM_GETITEMTEXTA: {
      auto* it = (LVITEM*)lp;
      if (!it || !Valid(w, st, i)) return 0;
      return CopyText(CellText(h, i, it->iSubItem), it->pszText, it->cchTextMax);
    }
    case LVM_SETITEMSTATE: {
      auto* it = (const LVITEM*)lp;
      // -1 is let through for SetStateAll; any other index has to exist.
      if (!it || (i != -1 && !Valid(w, st, i))) return FALSE;
      SetStateAll(h, i, it->state, it->stateMask);
      return TRUE;
    }
    case LVM_GETITEMSTATE: return StateOf(w, st, i) & (UINT)lp;
    case LVM_GETNEXTITEM: return NextItem(h, i, (UINT)lp);
    case LVM_GETSELECTEDCOUNT: {
      int n = 0;
      // Count and StateOf work for both kinds of list, so the selected items are counted alike
      // with stored rows and owner data.
      for (int k = 0; k < Count(w, st); ++k) n += (StateOf(w, st, k) & LVIS_SELECTED) ? 1 : 0;
      return n;
    }
    case LVM_DELETEITEM: {
      if (!Valid(w, st, i)) return FALSE;
      if (OwnerData(w)) {
        // the owner drops its item on the notification; the states behind it move up
        NMLISTVIEW nm{};
        nm.iItem = i;
        Notify(h, &nm.hdr, LVN_DELETEITEM);
        // The owner may have lowered the count in its handler, so the index is checked again
        // before the states are moved.
        if (!IsWindow(h) || !Valid(w, st, i)) return FALSE;
        std::map<int, UINT> moved;
        // Rebuilds the map with the keys behind the item lowered by one: states at 2, 5 and 7
        // become 2 and 6 when item 5 is deleted.
        for (auto [k, v] : st->ownerStates)
          if (k != i) moved[k > i ? k - 1 : k] = v;
        st->ownerStates.swap(moved);
        --st->ownerCount;
        if (st->anchor >= i) --st->anchor;
        st->top = std::min(st->top, std::max(0, st->ownerCount - 1));
        InvalidateRect(h, nullptr, TRUE);
        return TRUE;
      }
      NMLISTVIEW nm{};
      nm.iItem = i;
      nm.lParam = st->rows[i].param;
      Notify(h, &nm.hdr, LVN_DELETEITEM);
      // A handler that deleted the row itself leaves nothing to erase here, if the index is no
      // longer valid.
      if (!IsWindow(h) || !Valid(w, st, i)) return FALSE;
      st->rows.erase(st->rows.begin() + i);
      if (st->anchor >= i) --st->anchor;
      // Keeps the scroll position on an existing row after the last one is removed, or at 0 when
      // the list is empty.
      st->top = std::min(st->top, std::max(0, (int)st->rows.size() - 1));
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    }
    case LVM_DELETEALLITEMS: DeleteAll(h); return TRUE;
    case LVM_GETITEMRECT: {
      auto* r = (RECT*)lp;
      // The caller passes the wanted LVIR_* code in r->left, which is read before the rectangle is
      // overwritten.
      if (!r || !Valid(w, st, i)) return FALSE;
      *r = ItemRect(h, i, r->left);
      return TRUE;
    }
    case LVM_GETSUBITEMRECT: {
      auto* r = (RECT*)lp;
      if (!r || !Valid(w, st, i)) return FALSE;
      // The input is packed into the rectangle: top holds the sub-item, left the LVIR_* code, and
      // the code counts only for sub-item 0.
      int sub = r->top;
      if (sub < 0 || (sub > 0 && sub >= (int)st->columns.size())) return FALSE;
      *r = sub == 0 ? ItemRect(h, i, r->left) : SubItemRect(h, i, sub);
      return TRUE;
    }
    case LVM_HITTEST:
    case LVM_SUBITEMHITTEST: {
      auto* hi = (LVHITTESTINFO*)lp;
      if (!hi) return -1;
      HitTest(h, hi);
      // Both messages share one test; plain LVM_HITTEST reports no column.
      if (msg == LVM_HITTEST) hi->iSubItem = 0;
      return hi->iItem;
    }
    case LVM_ENSUREVISIBLE: EnsureVisible(h, i); return Valid(w, st, i);
    case LVM_GETTOPINDEX: return Report(w) ? st->top : 0;
    case LVM_GETCOUNTPERPAGE: return CountPerPage(h);
    case LVM_REDRAWITEMS: InvalidateRect(h, nullptr, TRUE); return TRUE;
    case LVM_ARRANGE: InvalidateRect(h, nullptr, TRUE); return TRUE;
    case LVM_SETICONSPACING: {
      LRESULT old = MAKELONG(st->spacing.cx, st->spacing.cy);
      int cx = (short)LOWORD(lp), cy = (short)HIWORD(lp);
      // A value of 0 or below restores the default of 75 by 70 for that direction. The old spacing
      // is returned packed into one value.
      st->spacing = SIZE{cx > 0 ? cx : 75, cy > 0 ? cy : 70};
      InvalidateRect(h, nullptr, TRUE);
      return old;
    }
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
      DWORD old = st->exStyle;
      // A mask of 0 means that all bits are replaced; otherwise bits outside the mask keep their
      // value.
      DWORD mask = wp ? (DWORD)wp : 0xFFFFFFFFu;
      st->exStyle = (old & ~mask) | ((DWORD)lp & mask);
      InvalidateRect(h, nullptr, TRUE);
      return old;
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE: return st->exStyle;
    case LVM_SETIMAGELIST: {
      if (i < 0 || i > 2) return 0;
      HIMAGELIST old = st->images[i];
      st->images[i] = (HIMAGELIST)lp;
      InvalidateRect(h, nullptr, TRUE);
      return (LRESULT)old;
    }
    case LVM_GETIMAGELIST: return i >= 0 && i <= 2 ? (LRESULT)st->images[i] : 0;
    case LVM_SORTITEMS: {
      auto cmp = (PFNLVCOMPARE)lp;
      if (!cmp || OwnerData(w)) return FALSE;
      LPARAM data = (LPARAM)wp;
      // Stable, so rows the owner's function calls equal keep their order. The function gets the
      // rows' lParam values, not their indices, and has to be consistent, as the standard sort
      // requires.
      std::stable_sort(st->rows.begin(), st->rows.end(),
                       [&](const Row& a, const Row& b) { return cmp(a.param, b.param, data) < 0; });
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    }
    case WM_CREATE: CreateHeader(h); return 0;
    case WM_SIZE:
    case WM_STYLECHANGED: LayOutHeader(h); return 0;
    case WM_NOTIFY: {
      auto* nm = (NMHDR*)lp;
      // The tip's request is picked out by its window first; everything else goes to HeaderNotify,
      // which ignores senders other than the header.
      if (nm && nm->hwndFrom && nm->hwndFrom == st->tip && nm->code == TTN_GETDISPINFOA)
        return InfoTipText(h, (NMTTDISPINFO*)lp);
      return HeaderNotify(h, (const NMHEADER*)lp);
    }
    case WM_MOUSEMOVE: RelayToInfoTip(h, msg, wp, lp); return 0;
    case WM_PAINT: Paint(h); return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: InvalidateRect(h, nullptr, TRUE); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN: {
      // An existing tip sees the button press as well; a click alone does not create one.
      if (IsWindow(st->tip)) RelayToInfoTip(h, msg, wp, lp);
      if (!IsWindow(h)) return 0;
      SetFocus(h);
      // Setting the focus notifies other windows, so the list may already be gone here.
      if (!IsWindow(h)) return 0;
      LVHITTESTINFO hi{};
      hi.pt = POINT{(short)LOWORD(lp), (short)HIWORD(lp)};
      HitTest(h, &hi);
      if (hi.flags == LVHT_ABOVE && HeaderHeight(w)) return 0;  // the header's, which lies over it
      UINT keys = (UINT)wp;
      // A new press cancels a label edit that was still waiting, so a double click does not open
      // the editor.
      KillTimer(h, kEditTimer);
      // a second click on the label of the one selected item edits it (LVS_EDITLABELS)
      st->editItem =
          msg == WM_LBUTTONDOWN && (w->style & LVS_EDITLABELS) && !(keys & (MK_CONTROL | MK_SHIFT)) && hi.iItem >= 0 &&
                  (hi.flags & LVHT_ONITEMLABEL) &&
                  (StateOf(w, st, hi.iItem) & (LVIS_SELECTED | LVIS_FOCUSED)) == (LVIS_SELECTED | LVIS_FOCUSED)
              ? hi.iItem
              : -1;
      if (msg == WM_RBUTTONDOWN) {
        // A right click on an unselected item selects it alone; on a selected one it keeps the
        // whole selection, so a menu can act on all of it.
        if (hi.iItem >= 0 && !(StateOf(w, st, hi.iItem) & LVIS_SELECTED)) UserSelect(h, hi.iItem, 0);
        if (!IsWindow(h)) return 0;
        Activate(h, NM_RCLICK, hi, keys);
        return 0;
      }
      if (msg == WM_LBUTTONDBLCLK) {
        // The button-up after a double click must not send another NM_CLICK.
        st->clickPending = false;
        Activate(h, NM_DBLCLK, hi, keys);
        return 0;
      }
      // Selection comes on the press and NM_CLICK on the release, so the owner's click handler
      // finds the new selection in place.
      UserSelect(h, hi.iItem, keys);
      if (!IsWindow(h)) return 0;
      st->clickPending = true;
      st->click = hi;
      st->clickKeys = keys;
      return 0;
    }
    case WM_LBUTTONUP:
      if (st->clickPending) {
        // Cleared before the notification, so a message loop run by the owner's handler cannot
        // send the click twice.
        st->clickPending = false;
        Activate(h, NM_CLICK, st->click, st->clickKeys);
        // The edit waits for the double-click time, 500 ms here. The state is read again because
        // the click handler may have destroyed the list.
        if (IsWindow(h) && (st = State(h)) && st->editItem >= 0) SetTimer(h, kEditTimer, GetDoubleClickTime(), nullptr);
      }
      return 0;
    case WM_TIMER:
      // Timers with another id are passed on to the default procedure.
      if (wp != kEditTimer) break;
      KillTimer(h, kEditTimer);
      // The pending item is reset to -1 before EditLabel runs, so one click opens at most one
      // edit.
      if (st->editItem >= 0) EditLabel(h, std::exchange(st->editItem, -1));
      return 0;
    case WM_KEYDOWN: {
      NMLVKEYDOWN kd{};
      kd.wVKey = (WORD)wp;
      // The owner gets every key, also in an empty list, and before the list moves; the count is
      // read afterwards since the handler may delete items.
      Notify(h, &kd.hdr, LVN_KEYDOWN);
      if (!IsWindow(h)) return 0;
      int n = Count(w, st);
      if (n == 0) return 0;
      // -1 when no item has the focus. Up, Down and Home then lead to item 0, and Page Down with a
      // page of 10 leads to item 9.
      int from = NextItem(h, -1, LVNI_FOCUSED);
      int to = from;
      int page = std::max(1, CountPerPage(h));
      switch (wp) {
        case VK_UP: to = std::max(0, from - 1); break;
        case VK_DOWN: to = std::min(n - 1, from + 1); break;
        case VK_HOME: to = 0; break;
        case VK_END: to = n - 1; break;
        case VK_PRIOR: to = std::max(0, from - page); break;
        case VK_NEXT: to = std::min(n - 1, from + page); break;
        default: return 0;
      }
      // GetKeyState is negative while the key is held. Shift extends the selection from the anchor
      // to the new item, just as a shift click does.
      UINT keys = (GetKeyState(VK_SHIFT) < 0 ? MK_SHIFT : 0);
      UserSelect(h, to, keys);
      if (IsWindow(h)) EnsureVisible(h, to);
      return 0;
    }
    case WM_VSCROLL: {
      int n = Count(w, st);
      int page = std::max(1, CountPerPage(h));
      int top = st->top;
      switch (LOWORD(wp)) {
        case SB_LINEUP: --top; break;
        case SB_LINEDOWN: ++top; break;
        case SB_PAGEUP: top -= page; break;
        case SB_PAGEDOWN: top += page; break;
        case SB_THUMBPOSITION:
        // The position is the signed 16-bit high word of wParam, so these two codes cannot reach
        // rows beyond 32767.
        case SB_THUMBTRACK: top = (short)HIWORD(wp); break;
        case SB_TOP: top = 0; break;
        case SB_BOTTOM: top = n; break;
        case SB_ENDSCROLL: {
          NMHDR nm{};
          Notify(h, &nm, LVN_ENDSCROLL);
          return 0;
        }
      }
      // One clamp serves all cases: SB_BOTTOM asks for n and gets the last full page. With 50
      // items and 12 a page that is 38, and a list shorter than a page stays at 0.
      st->top = std::clamp(top, 0, std::max(0, n - page));
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    }
    case WM_DESTROY:
      EndLabelEdit(h, true);
      if (IsWindow(st->tip)) DestroyWindow(st->tip);
      st->tip = nullptr;
      // the items go with the window, and the owner hears of it as of any deletion
      if (Count(w, st) > 0) DeleteAll(h);
      return 0;
  }
  return DefWindowProc(h, msg, wp, lp);
}

// ---- the user's hand

namespace {
// Stands for what a user could click: a list view that is both visible and enabled.
bool Usable(HWND h) { return KindOf(h) == ControlKind::ListView && IsWindowVisible(h) && IsWindowEnabled(h); }
// A click at a point of the control: the cursor moves there first, as the owner may ask
// where it is.
void MoveCursorTo(HWND h, POINT at) {
  POINT s = at;
  ClientToScreen(h, &s);
  // SetCursorPos limits the point to the monitors' area and notes it as the message position,
  // where an owner's handler may look for it.
  SetCursorPos(s.x, s.y);
}
}  // namespace

// Plays a user's click through the window's own mouse messages, so selection and notifications
// follow the same path as real input. Returns false when the click is not possible: the window is
// not usable, or the row or column does not exist.
bool UserClickListViewItem(HWND h, int row, int col, UINT keys, ListClick how) {
  WindowObject* w = GetWindowObject(h);
  ListViewState* st = State(h);
  if (!Usable(h) || !w || !st || !Valid(w, st, row)) return false;
  if (Report(w) && (col < 0 || (col > 0 && col >= (int)st->columns.size()))) return false;
  // The row is scrolled into view before its rectangle is taken, as the click point depends on the
  // top row.
  EnsureVisible(h, row);
  RECT r = Report(w) ? SubItemRect(h, row, col) : ItemRect(h, row, LVIR_LABEL);
  // Just inside the left edge and halfway down the cell, so HitTest finds this row and column if
  // the column is wider than 2 pixels.
  POINT p{r.left + 2, (r.top + r.bottom) / 2};
  MoveCursorTo(h, p);
  LPARAM at = MAKELPARAM(p.x, p.y);
  if (how == ListClick::Right) {
    SendMessage(h, WM_RBUTTONDOWN, MK_RBUTTON | keys, at);
    if (IsWindow(h)) SendMessage(h, WM_RBUTTONUP, keys, at);
    return true;
  }
  // Button and modifier bits go into wParam, where the list's handler reads ctrl and shift.
  SendMessage(h, WM_LBUTTONDOWN, MK_LBUTTON | keys, at);
  if (IsWindow(h)) SendMessage(h, WM_LBUTTONUP, keys, at);
  // A double click is the full sequence: press, release, double-click press, release. The owner
  // thus sees NM_CLICK before NM_DBLCLK, and the window is checked each time.
  if (how == ListClick::Double && IsWindow(h)) {
    SendMessage(h, WM_LBUTTONDBLCLK, MK_LBUTTON | keys, at);
    if (IsWindow(h)) SendMessage(h, WM_LBUTTONUP, keys, at);
  }
  return true;
}

// Clicks the header's item and not the list; HeaderNotify then turns the header's HDN_ITEMCLICK
// into LVN_COLUMNCLICK. Without HDS_BUTTONS, as under LVS_NOSORTHEADER, the items are no buttons
// and the answer is false.
bool UserClickListHeader(HWND h, int col) {
  WindowObject* w = GetWindowObject(h);
  ListViewState* st = State(h);
  if (!Usable(h) || !w || !st || !HeaderHeight(w) || col < 0 || col >= (int)st->columns.size()) return false;
  if (!IsWindow(st->header) || !(GetWindowLong(st->header, GWL_STYLE) & HDS_BUTTONS)) return false;
  return UserClickHeaderItem(st->header, col);
}

// Reads the texts through CellText, so callback and owner-data cells send LVN_GETDISPINFO to the
// owner. A list without columns still gives one text per item.
std::vector<std::vector<std::string>> ListViewRows(HWND h) {
  std::vector<std::vector<std::string>> out;
  WindowObject* w = GetWindowObject(h);
  ListViewState* st = State(h);
  if (KindOf(h) != ControlKind::ListView || !w || !st) return out;
  int cols = std::max(1, (int)st->columns.size());
  for (int i = 0; i < Count(w, st) && IsWindow(h); ++i) {
    std::vector<std::string> row;
    for (int c = 0; c < cols; ++c) row.push_back(CellText(h, i, c));
    out.push_back(row);
  }
  return out;
}

std::vector<std::string> ListViewColumns(HWND h) {
  std::vector<std::string> out;
  // The kind is tested before State, which would otherwise attach a list view state to a window
  // that has no control state yet.
  ListViewState* st = KindOf(h) == ControlKind::ListView ? State(h) : nullptr;
  if (st)
    for (auto& c : st->columns) out.push_back(c.text);
  return out;
}

}  // namespace svy
