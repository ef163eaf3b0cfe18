/*
 * Keeps a grid of text cells, draws it, and lets the user scroll, select and edit it, asking the
 * parent through WM_NOTIFY along the way. A merged range acts as one cell, its item, named by the
 * top-left corner; focus, editing and drawing work on items. Clicks and arrow keys lead to
 * MoveFocusTo, which sets selection, focus and scroll position together. BeginEdit opens a child
 * edit or list box, and EndEdit or ChooseListItem destroys it before the parent is asked to accept
 * the result. ClampScroll keeps the first scrolled row and column in range after the shape
 * changes.
 */
#include "suite/CBcxGridCtrl.h"

#include <algorithm>
#include <cstring>
#include <set>

#include <strings.h>

#include "gdi/CDC.h"
#include "gdi/CGdiObject.h"
#include "gdi/WinGdi.h"
#include "win32/Responder.h"

IMPLEMENT_DYNAMIC(CBcxGridCtrl, CWnd)

BEGIN_MESSAGE_MAP(CBcxGridCtrl, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_KEYDOWN()
ON_WM_CHAR()
ON_WM_VSCROLL()
ON_WM_HSCROLL()
ON_WM_SIZE()
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_WM_DESTROY()
ON_MESSAGE(WM_GETDLGCODE, &CBcxGridCtrl::OnGetDlgCodeMsg)
ON_MESSAGE(WM_SETFONT, &CBcxGridCtrl::OnSetFontMsg)
ON_MESSAGE(WM_GETFONT, &CBcxGridCtrl::OnGetFontMsg)
END_MESSAGE_MAP()

namespace {

// FromGridHandle takes over a window only when its class name matches one of these, whatever the
// letter case.
const char* const kClassNames[] = {"BcxGridCtrl", "BcxGridView"};
// OnCommand tells the editor's notifications from the list's by these control IDs, so the two must
// differ.
constexpr UINT kEditId = 1001, kListId = 1002;
// The limit is 16,777,216 cells. SetRowCount and SetColumnCount each check it against the other
// dimension.
constexpr int kMaxCells = 1 << 24;  // rows x columns the grid takes

bool IsGridClass(HWND h) {
  char name[64] = {};
  ::GetClassName(h, name, sizeof name);
  for (const char* c : kClassNames)
    if (strcasecmp(name, c) == 0) return true;
  return false;
}

// What the user sees of a grid: every shown row's cell texts, the focus and the selection.
void LookAtGrid(HWND h, svy::UiControl& c) {
  // only a grid that code has taken over: looking must not take one from a dialog that
  // subclasses it later
  CBcxGridCtrl* g = dynamic_cast<CBcxGridCtrl*>(CWnd::FromHandlePermanent(h));
  if (!g) return;
  for (int r = 0; r < g->GetRowCount(); ++r) {
    if (g->GetRowHeight(r) <= 0) continue;
    std::vector<std::string> row;
    for (int col = 0; col < g->GetColumnCount(); ++col)
      if (g->GetColumnWidth(col) > 0) {
        // A cell covered by a merge gives an empty string, so the texts after it keep their
        // places: with columns 1 and 2 merged, column 1 has the text and column 2 is "". Hidden
        // rows and columns are left out altogether, so a position here is not a column number once
        // one is hidden.
        CBgvCell item = g->CellToItem(CBgvCell(r, col));
        row.push_back(item == CBgvCell(r, col) ? g->GetDisplayText(r, col).str() : std::string());
      }
    c.rows.push_back(std::move(row));
  }
  CBgvCell f = g->GetFocusCell();
  c.curSel = f.row;
  std::string s = "focus " + std::to_string(f.row) + "," + std::to_string(f.col) + " selection";
  for (int i = 0; i < g->GetSelectedRangeCount(TRUE); ++i) {
    CBgvRange r = g->GetSelectedRange(i, TRUE);
    s += " " + std::to_string(r.minRow) + "," + std::to_string(r.minCol) + "-" + std::to_string(r.maxRow) + "," +
         std::to_string(r.maxCol);
  }
  if (g->GetInPlaceEdit()) s += " editing";
  if (g->GetDropDownListBox()) s += " list";
  c.state = s;
}

// Registration is part of static initialization, so a window of either class can be made by name
// before code constructs a CBcxGridCtrl.
const bool g_registered = CBcxGridCtrl::RegisterClasses();

}  // namespace

// Both classes use DefWindowProc, so a window made by name has no grid behaviour until a
// CBcxGridCtrl subclasses it. CS_DBLCLKS is needed for OnLButtonDblClk to be called at all. The
// static flag lets Create call this again at no cost.
BOOL CBcxGridCtrl::RegisterClasses() {
  static bool done = false;
  if (done) return TRUE;
  done = true;
  for (const char* n : kClassNames) {
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = ::DefWindowProc;
    wc.lpszClassName = n;
    ::RegisterClass(&wc);
    svy::SetControlLook(n, &LookAtGrid);
  }
  return TRUE;
}

// System colours are read once, at construction; afterwards an entry changes through SetColor.
CBcxGridCtrl::CBcxGridCtrl() {
  (void)g_registered;
  m_colors[BGVC_BACK] = GetSysColor(COLOR_WINDOW);
  m_colors[BGVC_TEXT] = GetSysColor(COLOR_WINDOWTEXT);
  m_colors[BGVC_FIXEDBACK] = GetSysColor(COLOR_BTNFACE);
  m_colors[BGVC_FIXEDTEXT] = GetSysColor(COLOR_BTNTEXT);
  m_colors[BGVC_LINE] = RGB(192, 192, 192);
  m_colors[BGVC_SELBACK] = GetSysColor(COLOR_HIGHLIGHT);
  m_colors[BGVC_SELTEXT] = GetSysColor(COLOR_HIGHLIGHTTEXT);
  m_colors[BGVC_SELBACK_NOFOCUS] = GetSysColor(COLOR_BTNFACE);
  m_colors[BGVC_FOCUSFRAME] = RGB(0, 0, 0);
  m_colors[BGVC_WINDOW] = GetSysColor(COLOR_APPWORKSPACE);
  m_colors[BGVC_EMPTYBACK] = GetSysColor(COLOR_WINDOW);
  m_colors[BGVC_FIXEDLINE] = GetSysColor(COLOR_BTNSHADOW);
  m_colors[BGVC_SORTMARK] = GetSysColor(COLOR_BTNSHADOW);
  m_colors[BGVC_FIXEDFRAME] = GetSysColor(COLOR_BTNSHADOW);
}

CBcxGridCtrl::~CBcxGridCtrl() = default;

BOOL CBcxGridCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  RegisterClasses();
  return CWnd::Create("BcxGridCtrl", "", dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

// Returns the object already attached to the window, or null when that object is of another type.
// Otherwise it makes one that owns itself: m_bAutoDelete has PostNcDestroy delete it along with
// the window, so the caller must not delete it.
CBcxGridCtrl* CBcxGridCtrl::FromGridHandle(HWND h) {
  if (!h || !::IsWindow(h)) return nullptr;
  if (CWnd* w = CWnd::FromHandlePermanent(h)) return dynamic_cast<CBcxGridCtrl*>(w);
  if (!IsGridClass(h)) return nullptr;
  auto* g = new CBcxGridCtrl;
  g->m_bAutoDelete = true;
  if (!g->SubclassWindow(h)) {
    delete g;
    return nullptr;
  }
  // A WM_SETFONT sent before the takeover never reached this object, so the parent's font is used.
  // If the parent reports none, FontForDrawing falls back to the stock GUI font.
  g->m_hFont = (HFONT)::SendMessage(::GetParent(h), WM_GETFONT, 0, 0);
  return g;
}

// This runs after the window's last message, so deleting here is possible. Objects without
// m_bAutoDelete belong to whoever made them.
void CBcxGridCtrl::PostNcDestroy() {
  if (m_bAutoDelete) delete this;
}

// An open editor is dropped without storing its text. reset() clears the pointer before it
// destroys the control, so a focus notification sent meanwhile finds no editor in OnCommand.
void CBcxGridCtrl::OnDestroy() {
  m_pEdit.reset();
  m_pList.reset();
  CWnd::OnDestroy();
}

// ---- shape

BOOL CBcxGridCtrl::SetRowCount(int n) {
  // The product is taken in 64 bits, and no columns count as one. With 4 columns, 4,194,304 rows
  // are accepted and one more is refused.
  if (n < 0 || (long long)n * std::max<size_t>(m_cols.size(), 1) > kMaxCells) return FALSE;
  // The edit is cancelled rather than stored, since its cell may be among those about to go.
  if (m_pEdit || m_pList) EndEdit(FALSE);
  int old = GetRowCount();
  m_rowHeights.resize((size_t)n, m_nDefHeight);
  // Only added rows are asked about, and only once a window exists. The parent answers with a
  // non-zero result and the height in param; a negative height is ignored and the default stays.
  for (int r = old; r < n && m_bAskRowHeight && m_hWnd; ++r) {
    NMBGVITEM it{};
    it.row = r;
    it.param = m_nDefHeight;
    if (NotifyItem(BGVN_ROWHEIGHT, r, -1, &it) && it.param >= 0) m_rowHeights[(size_t)r] = it.param;
  }
  if (n < old) {
    // Going from 10 rows to 5 removes the texts of rows 5 to 9. A merge reaching into them is
    // dropped whole, so a merge of rows 3 to 6 leaves rows 3 and 4 unmerged.
    for (auto it = m_texts.begin(); it != m_texts.end();) it = it->first.first >= n ? m_texts.erase(it) : std::next(it);
    m_merges.erase(std::remove_if(m_merges.begin(), m_merges.end(), [n](const CBgvRange& r) { return r.maxRow >= n; }),
                   m_merges.end());
    // Selected ranges are cut instead of dropped: rows 3 to 6 become 3 to 4 when 5 rows remain.
    // With no rows left both ends become -1 and the range is erased.
    for (auto& s : m_sel) s.maxRow = std::min(s.maxRow, n - 1), s.minRow = std::min(s.minRow, n - 1);
    m_sel.erase(
        std::remove_if(m_sel.begin(), m_sel.end(), [](const CBgvRange& r) { return !r.Normalized().IsValid(); }),
        m_sel.end());
    if (m_focus.row >= n) m_focus = CBgvCell();
  }
  // The fixed count must be lowered before ClampScroll, which uses it as the lower bound of the
  // scroll position.
  m_nFixedRows = std::min(m_nFixedRows, n);
  ClampScroll();
  if (m_hWnd) Invalidate();
  return TRUE;
}

// Works as SetRowCount does, but losing columns clears the whole selection, and the sort mark goes
// if its column is removed. Added columns start with the defaults of Column.
BOOL CBcxGridCtrl::SetColumnCount(int n) {
  if (n < 0 || (long long)n * std::max<size_t>(m_rowHeights.size(), 1) > kMaxCells) return FALSE;
  if (m_pEdit || m_pList) EndEdit(FALSE);
  int old = GetColumnCount();
  m_cols.resize((size_t)n);
  if (n < old) {
    for (auto it = m_texts.begin(); it != m_texts.end();)
      it = it->first.second >= n ? m_texts.erase(it) : std::next(it);
    m_merges.erase(std::remove_if(m_merges.begin(), m_merges.end(), [n](const CBgvRange& r) { return r.maxCol >= n; }),
                   m_merges.end());
    m_sel.clear();
    if (m_focus.col >= n) m_focus = CBgvCell();
    if (m_nSortCol >= n) m_nSortCol = -1;
  }
  m_nFixedCols = std::min(m_nFixedCols, n);
  ClampScroll();
  if (m_hWnd) Invalidate();
  return TRUE;
}

// More fixed rows (columns) than the grid has make it that large, so that a grid set up from
// nothing may take its fixed counts before its size.
BOOL CBcxGridCtrl::SetFixedRowCount(int n) {
  if (n < 0 || (n > GetRowCount() && !SetRowCount(n))) return FALSE;
  m_nFixedRows = n;
  // m_nTopRow is a row number of the whole grid, not an offset into the scrolled part, so it may
  // not lie below the fixed count.
  m_nTopRow = std::max(m_nTopRow, n);
  ClampScroll();
  if (m_hWnd) Invalidate();
  return TRUE;
}

BOOL CBcxGridCtrl::SetFixedColumnCount(int n) {
  if (n < 0 || (n > GetColumnCount() && !SetColumnCount(n))) return FALSE;
  m_nFixedCols = n;
  m_nLeftCol = std::max(m_nLeftCol, n);
  ClampScroll();
  if (m_hWnd) Invalidate();
  return TRUE;
}

BOOL CBcxGridCtrl::DeleteAllColumns() { return SetColumnCount(0); }

// A position outside the grid appends the column. Columns are moved from the right end so that
// none is overwritten before it is copied. Inserting at 1 takes the text of (0,2) to (0,3) and
// that of (0,1) to (0,2), while (0,0) stays. The title needs a fixed row to go into; without one
// it is ignored.
BOOL CBcxGridCtrl::InsertColumn(int nCol, LPCTSTR lpszTitle, DWORD dwAttr, int nWidth) {
  if (nCol < 0 || nCol > GetColumnCount()) nCol = GetColumnCount();
  if (!SetColumnCount(GetColumnCount() + 1)) return FALSE;
  // the columns right of the new one move by one, with their texts
  for (int c = GetColumnCount() - 1; c > nCol; --c) m_cols[(size_t)c] = m_cols[(size_t)c - 1];
  std::map<std::pair<int, int>, CString> moved;
  for (auto& [k, v] : m_texts) moved[{k.first, k.second >= nCol ? k.second + 1 : k.second}] = v;
  m_texts.swap(moved);
  m_cols[(size_t)nCol] = Column{dwAttr, 0xFFFFFFFF, std::max(nWidth, 0)};
  if (lpszTitle && m_nFixedRows > 0) SetItemText(0, nCol, lpszTitle);
  return TRUE;
}

// ---- columns and rows

DWORD CBcxGridCtrl::GetColumnAttr(int c) const { return c >= 0 && c < GetColumnCount() ? m_cols[(size_t)c].attr : 0; }
BOOL CBcxGridCtrl::SetColumnAttr(int c, DWORD a) {
  if (c < 0 || c >= GetColumnCount()) return FALSE;
  m_cols[(size_t)c].attr = a;
  if (m_hWnd) Invalidate();
  return TRUE;
}
// 0xFFFFFFFF means the column has no colour of its own, and DrawGrid then uses BGVC_TEXT.
COLORREF CBcxGridCtrl::GetColumnForeColor(int c) const {
  return c >= 0 && c < GetColumnCount() ? m_cols[(size_t)c].fore : 0xFFFFFFFF;
}
BOOL CBcxGridCtrl::SetColumnForeColor(int c, COLORREF cr) {
  if (c < 0 || c >= GetColumnCount()) return FALSE;
  m_cols[(size_t)c].fore = cr;
  if (m_hWnd) Invalidate();
  return TRUE;
}
int CBcxGridCtrl::GetColumnWidth(int c) const { return c >= 0 && c < GetColumnCount() ? m_cols[(size_t)c].width : 0; }
// A width of 0 hides the column: keyboard moves and searches skip it and its cells cannot be
// edited, but its texts stay.
BOOL CBcxGridCtrl::SetColumnWidth(int c, int w) {
  if (c < 0 || c >= GetColumnCount()) return FALSE;
  m_cols[(size_t)c].width = std::clamp(w, 0, 32767);
  ClampScroll();
  if (m_hWnd) Invalidate();
  return TRUE;
}
int CBcxGridCtrl::GetRowHeight(int r) const { return r >= 0 && r < GetRowCount() ? m_rowHeights[(size_t)r] : 0; }
BOOL CBcxGridCtrl::SetRowHeight(int r, int h) {
  if (r < 0 || r >= GetRowCount()) return FALSE;
  m_rowHeights[(size_t)r] = std::clamp(h, 0, 32767);
  ClampScroll();
  if (m_hWnd) Invalidate();
  return TRUE;
}
// Every row gets the new height, so heights set earlier with SetRowHeight, or given by the parent,
// are lost. The minimum of 1 means this call cannot hide rows.
void CBcxGridCtrl::SetDefCellHeight(int h) {
  m_nDefHeight = std::clamp(h, 1, 32767);
  std::fill(m_rowHeights.begin(), m_rowHeights.end(), m_nDefHeight);
  if (m_hWnd) Invalidate();
}
COLORREF CBcxGridCtrl::GetColor(int i) const { return i >= 0 && i < BGVC_COUNT ? m_colors[i] : 0; }
void CBcxGridCtrl::SetColor(int i, COLORREF cr) {
  if (i < 0 || i >= BGVC_COUNT) return;
  m_colors[i] = cr;
  if (m_hWnd) Invalidate();
}

// Fits the window's height to whole rows, counted from row 0 whatever the scroll position. With
// rows of 20 and a client height of 110, five rows fit and the client becomes 100 high. The frame
// is added back because SetWindowPos takes the outer size. Nothing happens when not even the first
// row fits.
void CBcxGridCtrl::AdjustWindowSize() {
  if (!m_hWnd) return;
  CRect w, c;
  GetWindowRect(&w);
  GetClientRect(&c);
  int frame = w.Height() - c.Height();
  int total = 0;
  for (int h : m_rowHeights) total += h;
  int rows = 0, height = 0;
  // whole rows only: cut the client height down to the last row that fits
  for (int r = 0; r < GetRowCount(); ++r) {
    if (height + m_rowHeights[(size_t)r] > c.Height()) break;
    height += m_rowHeights[(size_t)r];
    ++rows;
  }
  if (total < c.Height()) height = total;
  if (height <= 0 || height == c.Height()) return;
  SetWindowPos(nullptr, 0, 0, w.Width(), height + frame, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---- texts

CString CBcxGridCtrl::GetItemText(int r, int c) const {
  // Only cells with text have an entry; a missing one reads as empty.
  auto it = m_texts.find({r, c});
  return it == m_texts.end() ? CString() : it->second;
}

// An empty or null text erases the entry, which keeps the map down to cells that have text. The
// parent is not told of the change.
BOOL CBcxGridCtrl::SetItemText(int r, int c, LPCTSTR t) {
  if (!IsValid(r, c)) return FALSE;
  if (!t || !*t) m_texts.erase({r, c});
  else m_texts[{r, c}] = t;
  if (m_hWnd) Invalidate(FALSE);
  return TRUE;
}

// Gives the text the user sees. The stored text and the column's alignment are filled in first,
// and the parent may replace them in its BGVN_GETDISPINFO handler; the handler's return value is
// ignored. Calling this for the same cell from inside that handler would ask the parent again,
// without end unless it guards against it.
CString CBcxGridCtrl::GetDisplayText(int r, int c, UINT* pFormat, COLORREF* pColor) {
  DWORD attr = GetColumnAttr(c);
  NMBGVITEM it{};
  it.mask = BGVIF_TEXT | BGVIF_FORMAT | BGVIF_COLOR;
  it.format = (attr & BGVCA_RIGHT) ? BGVF_RIGHT : (attr & BGVCA_CENTER) ? BGVF_CENTER : BGVF_LEFT;
  if (attr & BGVCA_ELLIPSIS) it.format |= BGVF_ELLIPSIS;
  it.strText = GetItemText(r, c);
  it.color = 0xFFFFFFFF;
  it.bkColor = 0xFFFFFFFF;
  it.image = -1;
  if (IsCellSelected(r, c)) it.state |= BGVIS_SELECTED;
  if (m_focus == CBgvCell(r, c)) it.state |= BGVIS_FOCUSED;
  if (IsFixed(r, c)) it.state |= BGVIS_FIXED;
  NotifyItem(BGVN_GETDISPINFO, r, c, &it);
  if (pFormat) *pFormat = it.format;
  if (pColor) *pColor = it.color;
  return it.strText;
}

// ---- cells

BOOL CBcxGridCtrl::IsValid(int r, int c) const { return r >= 0 && c >= 0 && r < GetRowCount() && c < GetColumnCount(); }

BOOL CBcxGridCtrl::IsCellVisible(int r, int c) const {
  return IsValid(r, c) && GetRowHeight(r) > 0 && GetColumnWidth(c) > 0;
}

// The parent has the last word: a non-zero answer to BGVN_ISEMPTYROW makes the cell read-only. The
// cheap tests come first, so it is asked only about shown data cells in a column that takes edits.
BOOL CBcxGridCtrl::IsEditable(const CBgvCell& cell) {
  if (!IsValid(cell) || IsFixed(cell.row, cell.col) || !IsCellVisible(cell.row, cell.col)) return FALSE;
  DWORD a = GetColumnAttr(cell.col);
  if ((a & BGVCA_READONLY) || !(a & (BGVCA_EDIT | BGVCA_LIST))) return FALSE;
  NMBGVITEM it{};
  return NotifyItem(BGVN_ISEMPTYROW, cell.row, cell.col, &it) == 0;
}

BOOL CBcxGridCtrl::MergeCells(const CBgvRange& range) {
  CBgvRange r = range.Normalized();
  if (!r.IsValid() || !IsValid(r.maxRow, r.maxCol)) return FALSE;
  // fixed and data cells do not mix, and merges never overlap
  if (IsFixed(r.minRow, r.minCol) != IsFixed(r.maxRow, r.maxCol)) return FALSE;
  // Refusing overlaps means a cell lies in at most one merge, so CellToRange may stop at the first
  // match.
  for (const CBgvRange& m : m_merges)
    if (m.Intersects(r)) return FALSE;
  // A single cell counts as success but is not stored. The texts of covered cells stay in m_texts
  // and show again after UnMergeCells.
  if (r.RowCount() * r.ColCount() > 1) m_merges.push_back(r);
  if (m_hWnd) Invalidate();
  return TRUE;
}

BOOL CBcxGridCtrl::UnMergeCells(const CBgvCell& cell) {
  for (auto it = m_merges.begin(); it != m_merges.end(); ++it)
    if (it->InRange(cell)) {
      m_merges.erase(it);
      if (m_hWnd) Invalidate();
      return TRUE;
    }
  return FALSE;
}

CBgvRange CBcxGridCtrl::CellToRange(const CBgvCell& cell) const {
  if (!IsValid(cell)) return CBgvRange();
  for (const CBgvRange& m : m_merges)
    if (m.InRange(cell)) return m;
  return CBgvRange(cell);
}

// With (1,1) to (2,3) merged, cell (2,2) gives (1,1). A cell outside a merge gives itself, and one
// outside the grid gives an invalid cell.
CBgvCell CBcxGridCtrl::CellToItem(const CBgvCell& cell) const {
  CBgvRange r = CellToRange(cell);
  return r.IsValid() ? r.TopLeft() : CBgvCell();
}

namespace {
// Accepts a shown data cell that is not covered by a merge. IsEditable comes last because it sends
// a message to the parent.
bool Found(CBcxGridCtrl* g, int r, int c, UINT flags) {
  if (!g->IsCellVisible(r, c) || g->IsFixed(r, c)) return false;
  if (g->CellToItem(CBgvCell(r, c)) != CBgvCell(r, c)) return false;
  return !(flags & BGVFI_EDITABLE) || g->IsEditable(CBgvCell(r, c));
}
}  // namespace

CBgvCell CBcxGridCtrl::FindFirstItem(UINT nFlags) {
  for (int r = m_nFixedRows; r < GetRowCount(); ++r)
    for (int c = m_nFixedCols; c < GetColumnCount(); ++c)
      if (Found(this, r, c, nFlags)) return CBgvCell(r, c);
  return CBgvCell();
}

// Searches to the right of the given cell. Without BGVFI_WRAP it stops at the end of the row; with
// it the search goes on through the rows below, but does not start over at the top. FindPrevItem
// mirrors this towards the first data cell.
CBgvCell CBcxGridCtrl::FindNextItem(const CBgvCell& from, UINT nFlags) {
  if (!IsValid(from)) return CBgvCell();
  int r = from.row, c = from.col + 1;
  while (r < GetRowCount()) {
    for (; c < GetColumnCount(); ++c)
      if (Found(this, r, c, nFlags)) return CBgvCell(r, c);
    if (!(nFlags & BGVFI_WRAP)) break;
    ++r;
    c = m_nFixedCols;
  }
  return CBgvCell();
}

CBgvCell CBcxGridCtrl::FindPrevItem(const CBgvCell& from, UINT nFlags) {
  if (!IsValid(from)) return CBgvCell();
  int r = from.row, c = from.col - 1;
  while (r >= m_nFixedRows) {
    for (; c >= m_nFixedCols; --c)
      if (Found(this, r, c, nFlags)) return CBgvCell(r, c);
    if (!(nFlags & BGVFI_WRAP)) break;
    --r;
    c = GetColumnCount() - 1;
  }
  return CBgvCell();
}

// ---- selection and focus

CBgvRange CBcxGridCtrl::Widened(const CBgvRange& in) const {
  CBgvRange r = in.Normalized();
  if (!r.IsValid()) return CBgvRange();
  r.maxRow = std::min(r.maxRow, GetRowCount() - 1);
  r.maxCol = std::min(r.maxCol, GetColumnCount() - 1);
  if (!r.IsValid()) return CBgvRange();
  // Growing by one merge can bring in another that was already passed over, so the list is gone
  // through until nothing changes. For example, (1,1)-(1,2) grows over a merge of (1,2)-(2,2) to
  // rows 1 to 2, and only then touches a merge of (2,1)-(3,1), which takes it to row 3.
  for (bool grew = true; grew;) {
    grew = false;
    for (const CBgvRange& m : m_merges)
      if (m.Intersects(r) && !r.Contains(m)) {
        r |= m;
        grew = true;
      }
  }
  return r;
}

int CBcxGridCtrl::GetSelectedRangeCount(BOOL bNormalize) const {
  if (!bNormalize) return (int)m_sel.size();
  int n = 0;
  // n is both the count and the index asked for, so it stops rising at the first missing range.
  // With three stored ranges, one inside another, it goes 1, 2, 2. The normalized list is never
  // longer than m_sel, so these passes are enough.
  for (int i = 0; i < (int)m_sel.size(); ++i) n += GetSelectedRange(n, TRUE).IsValid() ? 1 : 0;
  return n;
}

// The raw form returns a range as it was stored. The normalized form widens each range over merges
// and leaves out those lying inside another, so the same cell added twice counts once; ranges that
// only partly overlap both stay. The list is rebuilt on each call, and an index past its end gives
// an invalid range.
CBgvRange CBcxGridCtrl::GetSelectedRange(int nIndex, BOOL bNormalize) const {
  if (!bNormalize) return nIndex >= 0 && nIndex < (int)m_sel.size() ? m_sel[(size_t)nIndex] : CBgvRange();
  std::vector<CBgvRange> out;
  for (const CBgvRange& s : m_sel) {
    CBgvRange w = Widened(s);
    if (!w.IsValid()) continue;
    bool inside = false;
    for (auto it = out.begin(); it != out.end();) {
      if (it->Contains(w)) {
        inside = true;
        break;
      }
      it = w.Contains(*it) ? out.erase(it) : std::next(it);
    }
    if (!inside) out.push_back(w);
  }
  return nIndex >= 0 && nIndex < (int)out.size() ? out[(size_t)nIndex] : CBgvRange();
}

// Sets the selection from code: focus and anchor stay where they are and BGVN_SELCHANGED is not
// sent.
void CBcxGridCtrl::SetSelectingRange(const CBgvRange& range) {
  m_sel.clear();
  if (range.Normalized().IsValid()) m_sel.push_back(range);
  if (m_hWnd) Invalidate(FALSE);
}

void CBcxGridCtrl::AddSelectedRange(const CBgvRange& range) {
  if (range.Normalized().IsValid()) m_sel.push_back(range);
  if (m_hWnd) Invalidate(FALSE);
}

void CBcxGridCtrl::ClearSelectedRanges() {
  m_sel.clear();
  if (m_hWnd) Invalidate(FALSE);
}

BOOL CBcxGridCtrl::IsCellSelected(int r, int c) const {
  for (const CBgvRange& s : m_sel)
    if (Widened(s).InRange(r, c)) return TRUE;
  return FALSE;
}

// An invalid cell clears the focus, while one beyond the grid's size is refused. m_focus is set
// before the parent is told, so its handler already reads the new cell. Setting the same cell
// again sends nothing. Selection and scroll position are left to MoveFocusTo.
BOOL CBcxGridCtrl::SetFocusCell(const CBgvCell& cell) {
  CBgvCell item = IsValid(cell) ? CellToItem(cell) : CBgvCell();
  if (cell.IsValid() && !item.IsValid()) return FALSE;
  if (item == m_focus) return TRUE;
  m_focus = item;
  if (m_hWnd) {
    Invalidate(FALSE);
    NMBGVITEM it{};
    NotifyItem(BGVN_FOCUSCHANGED, item.row, item.col, &it);
  }
  return TRUE;
}

// The range one click stands for in the current selection mode. In row mode, with one fixed column
// and six columns in all, cell (5,3) gives (5,1) to (5,5).
CBgvRange CBcxGridCtrl::UnitRange(const CBgvCell& cell) const {
  int lastRow = GetRowCount() - 1, lastCol = GetColumnCount() - 1;
  switch (m_nSelMode & 0x3) {
    case BGVSM_ROW:
    case BGVSM_FULLROW: return CBgvRange(cell.row, m_nFixedCols, cell.row, lastCol);
    case BGVSM_COLUMN: return CBgvRange(m_nFixedRows, cell.col, lastRow, cell.col);
    default: return CellToRange(cell);
  }
}

// Shift replaces the last range by one from the anchor to the new cell and leaves the anchor, so
// further Shift moves extend from the same place: anchor (2,2) and cell (4,3) select (2,2) to
// (4,3). Ctrl adds a range if the mode has BGVSM_MULTI. Otherwise the new cell replaces the whole
// selection and becomes the anchor.
void CBcxGridCtrl::MoveFocusTo(const CBgvCell& cell, UINT keys, bool notifySel) {
  CBgvCell item = CellToItem(cell);
  if (!item.IsValid()) return;
  std::vector<CBgvRange> before = m_sel;
  if ((keys & MK_SHIFT) && m_anchor.IsValid()) {
    CBgvRange r = UnitRange(m_anchor);
    r |= UnitRange(item);
    // the extended range keeps the anchor as its first corner
    if (m_sel.empty()) m_sel.push_back(r);
    else m_sel.back() = r;
  } else if ((keys & MK_CONTROL) && (m_nSelMode & BGVSM_MULTI)) {
    m_sel.push_back(UnitRange(item));
    m_anchor = item;
  } else {
    m_sel.assign(1, UnitRange(item));
    m_anchor = item;
  }
  SetFocusCell(item);
  EnsureVisible(item);
  Invalidate(FALSE);
  // Sizes are compared first so that std::equal does not read past the end of m_sel. The parent
  // hears of the change only after focus and scroll position are set.
  bool changed = before.size() != m_sel.size() || !std::equal(before.begin(), before.end(), m_sel.begin());
  if (changed && notifySel) {
    NMHDR h{};
    Notify(BGVN_SELCHANGED, &h);
  }
}

void CBcxGridCtrl::SetScrollBarMode(UINT nMode) {
  m_nScrollMode = nMode;
  if (!m_hWnd) return;
  // Only the "always" modes put a bar's style on here; for the others SetScrollInfo shows the bar
  // when the range needs it.
  DWORD add = ((nMode & BGVSB_HORZ_ALWAYS) ? WS_HSCROLL : 0) | ((nMode & BGVSB_VERT_ALWAYS) ? WS_VSCROLL : 0);
  ModifyStyle(WS_HSCROLL | WS_VSCROLL, add, SWP_FRAMECHANGED);
  UpdateScrollBars();
}

// Only places the mark; putting the rows in order is the parent's part, on BGVN_SORT. Fixed
// columns and those with BGVCA_NOSORT are refused, and -1 takes the mark away.
BOOL CBcxGridCtrl::SetSortColumn(int nCol) {
  if (nCol == -1) {
    m_nSortCol = -1;
    return TRUE;
  }
  if (nCol < m_nFixedCols || nCol >= GetColumnCount() || (GetColumnAttr(nCol) & BGVCA_NOSORT)) return FALSE;
  m_nSortCol = nCol;
  if (m_hWnd) Invalidate(FALSE);
  return TRUE;
}

// ---- geometry

int CBcxGridCtrl::ColumnX(int col) const {
  // Fixed columns start at 0 and the scrolled ones follow them from m_nLeftCol on. Columns
  // scrolled off get a position further left: with widths of 50, one fixed column and m_nLeftCol
  // 3, column 4 is at 100 and column 1 at -50.
  int x = 0;
  for (int c = 0; c < std::min(col, m_nFixedCols); ++c) x += GetColumnWidth(c);
  if (col < m_nFixedCols) return x;
  if (col >= m_nLeftCol)
    for (int c = m_nLeftCol; c < col; ++c) x += GetColumnWidth(c);
  else
    for (int c = col; c < m_nLeftCol; ++c) x -= GetColumnWidth(c);
  return x;
}

int CBcxGridCtrl::RowY(int row) const {
  int y = 0;
  for (int r = 0; r < std::min(row, m_nFixedRows); ++r) y += GetRowHeight(r);
  if (row < m_nFixedRows) return y;
  if (row >= m_nTopRow)
    for (int r = m_nTopRow; r < row; ++r) y += GetRowHeight(r);
  else
    for (int r = row; r < m_nTopRow; ++r) y -= GetRowHeight(r);
  return y;
}

// The rectangle covers the cell's whole merge and is not cut to the client area, so it may lie
// partly or wholly outside the window.
BOOL CBcxGridCtrl::GetCellRect(const CBgvCell& cell, LPRECT rc) {
  CBgvRange r = CellToRange(cell);
  if (!r.IsValid() || !rc) return FALSE;
  int x = ColumnX(r.minCol), y = RowY(r.minRow), w = 0, h = 0;
  for (int c = r.minCol; c <= r.maxCol; ++c) w += GetColumnWidth(c);
  for (int rr = r.minRow; rr <= r.maxRow; ++rr) h += GetRowHeight(rr);
  *rc = RECT{x, y, x + w, y + h};
  return TRUE;
}

CBgvCell CBcxGridCtrl::HitTest(POINT pt) {
  if (pt.x < 0 || pt.y < 0) return CBgvCell();
  int row = -1, col = -1;
  for (int y = 0, r = 0; r < GetRowCount(); ++r) {
    // After the fixed rows the walk jumps to the first scrolled row, just as the rows are drawn.
    // With heights of 20, one fixed row and m_nTopRow 5, y = 25 hits row 5. The result is the cell
    // itself, not the item of its merge.
    if (r == m_nFixedRows) r = std::max(r, m_nTopRow);
    if (r >= GetRowCount()) break;
    int h = GetRowHeight(r);
    if (pt.y >= y && pt.y < y + h) {
      row = r;
      break;
    }
    y += h;
  }
  for (int x = 0, c = 0; c < GetColumnCount(); ++c) {
    if (c == m_nFixedCols) c = std::max(c, m_nLeftCol);
    if (c >= GetColumnCount()) break;
    int w = GetColumnWidth(c);
    if (pt.x >= x && pt.x < x + w) {
      col = c;
      break;
    }
    x += w;
  }
  return row >= 0 && col >= 0 ? CBgvCell(row, col) : CBgvCell();
}

// The search starts one step away from the given column, so passing m_nFixedCols - 1 with step 1
// finds the first shown data column, and GetColumnCount() with step -1 the last. -1 means there is
// none.
int CBcxGridCtrl::NextShownCol(int col, int step) const {
  for (int c = col + step; c >= m_nFixedCols && c < GetColumnCount(); c += step)
    if (GetColumnWidth(c) > 0) return c;
  return -1;
}

int CBcxGridCtrl::NextShownRow(int row, int step) const {
  for (int r = row + step; r >= m_nFixedRows && r < GetRowCount(); r += step)
    if (GetRowHeight(r) > 0) return r;
  return -1;
}

// Without a window only the row and column bounds can be applied; the limit by size needs the
// client area.
void CBcxGridCtrl::ClampScroll() {
  m_nTopRow = std::clamp(m_nTopRow, m_nFixedRows, std::max(m_nFixedRows, GetRowCount() - 1));
  m_nLeftCol = std::clamp(m_nLeftCol, m_nFixedCols, std::max(m_nFixedCols, GetColumnCount() - 1));
  if (!m_hWnd) return;
  CRect c;
  GetClientRect(&c);
  // no scrolling past the point where the last row (column) reaches the bottom (right) edge
  int fixedH = 0, fixedW = 0;
  for (int r = 0; r < m_nFixedRows; ++r) fixedH += GetRowHeight(r);
  for (int col = 0; col < m_nFixedCols; ++col) fixedW += GetColumnWidth(col);
  int room = c.Height() - fixedH, maxTop = GetRowCount() - 1;
  // Rows are added up from the last one until they no longer fit. With rows 0 to 9 of height 20,
  // one fixed and a client height of 100, rows 6 to 9 fill the room of 80, so m_nTopRow can be 6
  // at most.
  for (int sum = 0; maxTop >= m_nFixedRows; --maxTop) {
    sum += GetRowHeight(maxTop);
    if (sum > room) {
      ++maxTop;
      break;
    }
  }
  // Needed at both ends: when every row fits, the loop ends below the fixed count, and when the
  // last row alone is too tall, it ends past the last row.
  maxTop = std::clamp(maxTop, m_nFixedRows, std::max(m_nFixedRows, GetRowCount() - 1));
  m_nTopRow = std::min(m_nTopRow, maxTop);
  room = c.Width() - fixedW;
  int maxLeft = GetColumnCount() - 1;
  for (int sum = 0; maxLeft >= m_nFixedCols; --maxLeft) {
    sum += GetColumnWidth(maxLeft);
    if (sum > room) {
      ++maxLeft;
      break;
    }
  }
  maxLeft = std::clamp(maxLeft, m_nFixedCols, std::max(m_nFixedCols, GetColumnCount() - 1));
  m_nLeftCol = std::min(m_nLeftCol, maxLeft);
  UpdateScrollBars();
}

// The window's own bars show the scrolled rows and columns (the fixed ones never scroll): the
// range is every scrolled row or column, the page what fits, the position the first shown.
void CBcxGridCtrl::UpdateScrollBars() {
  if (!m_hWnd) return;
  CRect c;
  GetClientRect(&c);
  auto set = [&](int bar, int count, int fixed, int first, int page) {
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    // In the "always" modes SIF_DISABLENOSCROLL greys the bar when there is nothing to scroll,
    // where Windows would otherwise hide it.
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS |
               ((m_nScrollMode & (bar == SB_VERT ? BGVSB_VERT_ALWAYS : BGVSB_HORZ_ALWAYS)) ? SIF_DISABLENOSCROLL : 0);
    si.nMin = 0;
    si.nMax = std::max(0, count - fixed - 1);
    si.nPage = (UINT)std::max(1, page);
    si.nPos = std::max(0, first - fixed);
    ::SetScrollInfo(m_hWnd, bar, &si, TRUE);
  };
  if (m_nScrollMode & (BGVSB_VERT | BGVSB_VERT_ALWAYS)) {
    // The page is reckoned with the default row height: a client height of 200, rows of 20 and one
    // fixed row give 9.
    const int page = c.Height() / std::max(1, m_nDefHeight) - m_nFixedRows;
    set(SB_VERT, GetRowCount(), m_nFixedRows, m_nTopRow, page);
  }
  if (m_nScrollMode & (BGVSB_HORZ | BGVSB_HORZ_ALWAYS)) {
    int room = c.Width(), shown = 0;
    for (int i = 0; i < m_nFixedCols && i < GetColumnCount(); ++i) room -= GetColumnWidth(i);
    for (int i = m_nLeftCol; i < GetColumnCount() && room >= GetColumnWidth(i); ++i, ++shown) room -= GetColumnWidth(i);
    set(SB_HORZ, GetColumnCount(), m_nFixedCols, m_nLeftCol, shown);
  }
}

void CBcxGridCtrl::EnsureVisible(const CBgvCell& cell) {
  CBgvRange r = CellToRange(cell);
  if (!r.IsValid() || !m_hWnd) return;
  CRect c;
  GetClientRect(&c);
  int fixedH = 0, fixedW = 0;
  for (int i = 0; i < m_nFixedRows; ++i) fixedH += GetRowHeight(i);
  for (int i = 0; i < m_nFixedCols; ++i) fixedW += GetColumnWidth(i);
  // the first row (column) from which the range's last one still fits, walked back from it
  if (r.minRow >= m_nFixedRows) {
    if (r.minRow < m_nTopRow) {
      m_nTopRow = r.minRow;
    } else {
      // With rows of 20, room for 80 and m_nTopRow 1, row 7 is reached by walking back over 7, 6,
      // 5 and 4, so the top becomes 4. A range already in view lets the walk reach m_nTopRow, and
      // nothing moves.
      int top = r.maxRow + 1, sum = 0;  // r.maxRow + 1: not even that one fits
      for (int i = r.maxRow; i >= m_nTopRow; --i) {
        sum += GetRowHeight(i);
        if (sum > c.Height() - fixedH) break;
        top = i;
      }
      // The limit of r.minRow shows the first row of a range that is taller than the room.
      if (top > m_nTopRow) m_nTopRow = std::min(top, r.minRow);
    }
  }
  if (r.minCol >= m_nFixedCols) {
    if (r.minCol < m_nLeftCol) {
      m_nLeftCol = r.minCol;
    } else {
      int left = r.maxCol + 1, sum = 0;  // r.maxCol + 1: not even that one fits
      for (int i = r.maxCol; i >= m_nLeftCol; --i) {
        sum += GetColumnWidth(i);
        if (sum > c.Width() - fixedW) break;
        left = i;
      }
      if (left > m_nLeftCol) m_nLeftCol = std::min(left, r.minCol);
    }
  }
  UpdateScrollBars();
  Invalidate(FALSE);
}

// Widening first keeps merges whole, so the rectangles of the two corner cells span everything to
// be redrawn.
void CBcxGridCtrl::RedrawRange(const CBgvRange& range) {
  if (!m_hWnd) return;
  CBgvRange r = Widened(range);
  if (!r.IsValid()) return;
  CRect a, b;
  GetCellRect(r.TopLeft(), &a);
  GetCellRect(CBgvCell(r.maxRow, r.maxCol), &b);
  CRect u(a.left, a.top, b.right, b.bottom);
  InvalidateRect(&u, FALSE);
}

// ---- notifications

LRESULT CBcxGridCtrl::Notify(UINT code, NMHDR* hdr) {
  // Without a window or a parent the answer is 0, the same as from a parent that does not handle
  // the code, so callers read 0 as "go on as usual". SendMessage returns only after the handler
  // has run, and what it wrote into the structure can be used at once.
  if (!m_hWnd) return 0;
  hdr->hwndFrom = m_hWnd;
  hdr->idFrom = (UINT_PTR)GetDlgCtrlID();
  hdr->code = code;
  HWND parent = ::GetParent(m_hWnd);
  return parent ? ::SendMessage(parent, WM_NOTIFY, hdr->idFrom, (LPARAM)hdr) : 0;
}

LRESULT CBcxGridCtrl::NotifyItem(UINT code, int row, int col, NMBGVITEM* item) {
  // A caller that passes no item gets a local one, and what the parent writes into it is lost.
  NMBGVITEM local{};
  NMBGVITEM* it = item ? item : &local;
  it->row = row;
  it->col = col;
  return Notify(code, &it->hdr);
}

void CBcxGridCtrl::NotifyCell(UINT code, const CBgvCell& cell, UINT keys, POINT pt) {
  NMBGVCELL n{};
  n.row = cell.row;
  n.col = cell.col;
  n.keys = keys;
  n.pt = pt;
  Notify(code, &n.hdr);
}

// ---- editing

BOOL CBcxGridCtrl::BeginEdit(const CBgvCell& cell, LPCTSTR lpszFirst) {
  CBgvCell item = CellToItem(cell);
  if (!m_hWnd || !IsEditable(item)) return FALSE;
  // The new cell has passed its test by now, so a refused call leaves an edit that is already open
  // alone.
  if (m_pEdit || m_pList) EndEdit(TRUE);
  NMBGVITEM it{};
  it.strText = GetItemText(item.row, item.col);
  // A non-zero answer refuses the edit before focus, scroll position or m_editCell change.
  if (NotifyItem(BGVN_BEGINEDIT, item.row, item.col, &it)) return FALSE;
  SetFocusCell(item);
  // Scrolling must come before GetCellRect, or the control would be placed where the cell used to
  // be.
  EnsureVisible(item);
  CRect rc;
  GetCellRect(item, &rc);
  m_editCell = item;
  // The edit starts from the text shown, including one supplied by the parent, rather than from
  // the stored text.
  CString now = GetDisplayText(item.row, item.col);
  HFONT font = FontForDrawing();
  // A column with both BGVCA_LIST and BGVCA_EDIT gets the list. The parent fills m_listItems
  // through the pointer and may set sel; if it leaves -1, the first item equal to the shown text
  // is marked.
  if (GetColumnAttr(item.col) & BGVCA_LIST) {
    m_listItems.RemoveAll();
    NMBGVLIST l{};
    l.row = item.row;
    l.col = item.col;
    l.items = &m_listItems;
    l.sel = -1;
    Notify(BGVN_LISTFILL, &l.hdr);
    int sel = l.sel;
    for (INT_PTR i = 0; i < m_listItems.GetSize() && sel < 0; ++i)
      if (m_listItems[i] == now) sel = (int)i;
    // The height allows 1 to 8 items of 16 pixels plus 2: three items make 50, an empty list 18,
    // and twenty items 130.
    int shown = std::clamp((int)m_listItems.GetSize(), 1, 8);
    CRect lr(rc.left, rc.bottom, std::max(rc.right, rc.left + 80), rc.bottom + shown * 16 + 2);
    m_pList = std::make_unique<CListBox>();
    // The style leaves out LBS_SORT because ChooseListItem uses the list box's index directly in
    // m_listItems. LBS_NOTIFY is needed for the selection messages OnCommand waits for.
    if (!m_pList->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, lr, this, kListId)) {
      m_pList.reset();
      m_editCell = CBgvCell();
      return FALSE;
    }
    if (font) m_pList->SendMessage(WM_SETFONT, (WPARAM)font, FALSE);
    for (INT_PTR i = 0; i < m_listItems.GetSize(); ++i) m_pList->AddString(m_listItems[i]);
    // LB_SETCURSEL sends no LBN_SELCHANGE, so marking the present item does not close the list.
    m_pList->SetCurSel(sel);
    m_pList->SetFocus();
    return TRUE;
  }
  m_pEdit = std::make_unique<CEdit>();
  if (!m_pEdit->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, rc, this, kEditId)) {
    m_pEdit.reset();
    m_editCell = CBgvCell();
    return FALSE;
  }
  if (font) m_pEdit->SendMessage(WM_SETFONT, (WPARAM)font, FALSE);
  m_pEdit->SetWindowText(lpszFirst ? lpszFirst : (LPCTSTR)now);
  m_pEdit->SetFocus();
  // When typing opened the editor, the caret goes after the typed character so that typing
  // continues. Otherwise all the text is selected and the next character replaces it.
  if (lpszFirst) {
    int n = (int)strlen(lpszFirst);
    m_pEdit->SetSel(n, n);
  } else {
    m_pEdit->SetSel(0, -1);
  }
  return TRUE;
}

// Returns FALSE when nothing is open or an edit is already being ended. A list is passed on to
// ChooseListItem, with its marked item for a commit and -1 for a cancel; nKey has no effect there.
BOOL CBcxGridCtrl::EndEdit(BOOL bCommit, UINT nKey) {
  if (m_bEnding || (!m_pEdit && !m_pList)) return FALSE;
  if (m_pList) return ChooseListItem(bCommit && m_pList->GetSafeHwnd() ? m_pList->GetCurSel() : -1);
  m_bEnding = true;
  CBgvCell cell = m_editCell;
  CString text;
  m_pEdit->GetWindowText(text);
  bool hadFocus = ::GetFocus() == m_pEdit->GetSafeHwnd();
  // Destroying a focused editor sends EN_KILLFOCUS. With m_pEdit already emptied and m_bEnding
  // set, OnCommand does not end the same edit twice.
  std::unique_ptr<CEdit> edit = std::move(m_pEdit);
  m_editCell = CBgvCell();
  if (edit->GetSafeHwnd()) edit->DestroyWindow();
  edit.reset();
  if (hadFocus && m_hWnd) SetFocus();
  if (bCommit && IsValid(cell)) {
    NMBGVITEM it{};
    it.strText = text;
    // The parent may change the text before it is stored, or refuse it with a non-zero answer,
    // which leaves the cell as it was.
    if (NotifyItem(BGVN_ENDEDIT, cell.row, cell.col, &it) == 0) SetItemText(cell.row, cell.col, it.strText);
  }
  m_bEnding = false;
  if (nKey && m_hWnd) {
    NMBGVITEM it{};
    it.key = nKey;
    NotifyItem(BGVN_EDITKEY, cell.row, cell.col, &it);
    // Tab and Enter go to the next editable cell, or back with Shift, without opening its editor.
    // The keys passed on are 0, so Shift+Tab does not extend the selection. Escape is only
    // reported to the parent.
    if (m_hWnd && (nKey == VK_TAB || nKey == VK_RETURN) && IsValid(cell)) {
      bool back = GetKeyState(VK_SHIFT) < 0;
      CBgvCell next =
          back ? FindPrevItem(cell, BGVFI_EDITABLE | BGVFI_WRAP) : FindNextItem(cell, BGVFI_EDITABLE | BGVFI_WRAP);
      if (next.IsValid()) MoveFocusTo(next, 0);
    }
  }
  if (m_hWnd) Invalidate(FALSE);
  return TRUE;
}

// Closes the list and stores the item; -1 closes it without a choice. The parent gets
// BGVN_LISTCLOSE either way, with sel -1 for no choice, and a non-zero answer keeps the text from
// being stored. An index past the end counts as no choice.
BOOL CBcxGridCtrl::ChooseListItem(int nIndex) {
  if (!m_pList || m_bEnding) return FALSE;
  m_bEnding = true;
  CBgvCell cell = m_editCell;
  if (nIndex >= m_listItems.GetSize()) nIndex = -1;
  bool hadFocus = ::GetFocus() == m_pList->GetSafeHwnd();
  std::unique_ptr<CListBox> list = std::move(m_pList);
  m_editCell = CBgvCell();
  if (list->GetSafeHwnd()) list->DestroyWindow();
  list.reset();
  if (hadFocus && m_hWnd) SetFocus();
  NMBGVLIST l{};
  l.row = cell.row;
  l.col = cell.col;
  l.items = &m_listItems;
  l.sel = nIndex;
  if (Notify(BGVN_LISTCLOSE, &l.hdr) == 0 && nIndex >= 0 && IsValid(cell))
    SetItemText(cell.row, cell.col, m_listItems[nIndex]);
  m_bEnding = false;
  if (m_hWnd) Invalidate(FALSE);
  return TRUE;
}

BOOL CBcxGridCtrl::OnCommand(WPARAM wParam, LPARAM lParam) {
  // the user went elsewhere while editing: the text is taken as it stands
  if (m_pEdit && LOWORD(wParam) == kEditId && HIWORD(wParam) == EN_KILLFOCUS && !m_bEnding) {
    EndEdit(TRUE);
    return TRUE;
  }
  // Unlike the editor, a list that loses the focus is closed without taking its marked item.
  if (m_pList && LOWORD(wParam) == kListId && HIWORD(wParam) == LBN_KILLFOCUS && !m_bEnding) {
    ChooseListItem(-1);
    return TRUE;
  }
  if (m_pList && LOWORD(wParam) == kListId && (HIWORD(wParam) == LBN_SELCHANGE || HIWORD(wParam) == LBN_DBLCLK)) {
    ChooseListItem(m_pList->GetCurSel());
    return TRUE;
  }
  return CWnd::OnCommand(wParam, lParam);
}

// Catches the keys before dialog handling could use Tab to change controls or Enter to press the
// default button. Escape ends the edit with bCommit FALSE; Tab and Enter commit and pass the key
// to EndEdit, which moves the focus cell.
BOOL CBcxGridCtrl::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN) {
    bool inEdit = m_pEdit && pMsg->hwnd == m_pEdit->GetSafeHwnd();
    bool inList = m_pList && pMsg->hwnd == m_pList->GetSafeHwnd();
    UINT vk = (UINT)pMsg->wParam;
    if ((inEdit || inList) && (vk == VK_RETURN || vk == VK_TAB || vk == VK_ESCAPE)) {
      if (inList) ChooseListItem(vk == VK_ESCAPE ? -1 : m_pList->GetCurSel());
      else EndEdit(vk != VK_ESCAPE, vk);
      return TRUE;
    }
  }
  return CWnd::PreTranslateMessage(pMsg);
}

// ---- input

LRESULT CBcxGridCtrl::OnGetDlgCodeMsg(WPARAM, LPARAM) { return DLGC_WANTARROWS | DLGC_WANTCHARS; }

// The handle is kept, not copied, so the font must outlive its use by the grid. lParam tells
// whether to redraw at once.
LRESULT CBcxGridCtrl::OnSetFontMsg(WPARAM wParam, LPARAM lParam) {
  m_hFont = (HFONT)wParam;
  if (lParam && m_hWnd) Invalidate();
  return 0;
}

LRESULT CBcxGridCtrl::OnGetFontMsg(WPARAM, LPARAM) { return (LRESULT)m_hFont; }

void CBcxGridCtrl::OnSetFocus(CWnd* pOldWnd) {
  CWnd::OnSetFocus(pOldWnd);
  m_bHasFocus = true;
  Invalidate(FALSE);
}

void CBcxGridCtrl::OnKillFocus(CWnd* pNewWnd) {
  CWnd::OnKillFocus(pNewWnd);
  m_bHasFocus = false;
  Invalidate(FALSE);
}

void CBcxGridCtrl::OnLButtonDown(UINT nFlags, CPoint point) {
  // Ending the edit first settles the old cell's text before this click moves the focus or sorts.
  if (m_pEdit || m_pList) EndEdit(TRUE);
  if (::GetFocus() != m_hWnd) SetFocus();
  CBgvCell cell = HitTest(point);
  if (!cell.IsValid()) return;
  UINT keys = nFlags & (MK_CONTROL | MK_SHIFT);
  bool titleRow = cell.row < m_nFixedRows, numberCol = cell.col < m_nFixedCols;
  if (titleRow && !numberCol) {
    if (m_nFixedRowClick == BGVFC_SORT) {
      NMBGVSORT s{};
      s.col = cell.col;
      // A click on the marked column turns the order round; another column starts ascending. The
      // new direction is recorded only if the parent does not refuse and the column can be sorted.
      s.ascending = cell.col == m_nSortCol ? !m_bSortAscending : TRUE;
      if (Notify(BGVN_SORT, &s.hdr) == 0 && m_hWnd && SetSortColumn(cell.col)) m_bSortAscending = s.ascending;
    } else if (m_nFixedRowClick == BGVFC_SELECT && GetRowCount() > m_nFixedRows) {
      // Selects the data rows of the column and leaves the focus cell and the anchor unchanged.
      m_sel.assign(1, CBgvRange(m_nFixedRows, cell.col, GetRowCount() - 1, cell.col));
      Invalidate(FALSE);
      NMHDR h{};
      Notify(BGVN_SELCHANGED, &h);
    }
  } else if (numberCol && !titleRow) {
    // A click on a row's fixed cell goes to its first shown data cell; in row mode that selects
    // the row.
    int c = NextShownCol(m_nFixedCols - 1, 1);
    if (c >= 0) MoveFocusTo(CBgvCell(cell.row, c), keys);
  } else if (!titleRow && !numberCol) {
    MoveFocusTo(cell, keys);
  }
  // Sent after the effects of the click, and for fixed cells too. It names the cell hit, even one
  // covered by a merge.
  if (m_hWnd) NotifyCell(BGVN_CLICK, cell, keys, point);
}

void CBcxGridCtrl::OnLButtonDblClk(UINT nFlags, CPoint point) {
  CBgvCell cell = HitTest(point);
  if (!cell.IsValid()) return;
  // The parent is told before the editor opens. The first press of the double click arrived as
  // WM_LBUTTONDOWN and has already moved the focus.
  NotifyCell(BGVN_DBLCLICK, cell, nFlags & (MK_CONTROL | MK_SHIFT), point);
  if (m_hWnd && !IsFixed(cell.row, cell.col)) BeginEdit(cell);
}

void CBcxGridCtrl::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // Control characters such as Tab (0x09) and Enter (0x0D) go to the base class. A printable one
  // opens the editor with that character in place of the old text; list columns do not open by
  // typing.
  if (nChar >= 0x20 && nChar != 0x7F && !m_pEdit && !m_pList && m_focus.IsValid() &&
      !(GetColumnAttr(m_focus.col) & BGVCA_LIST)) {
    char first[2] = {(char)nChar, 0};
    if (BeginEdit(m_focus, first)) return;
  }
  CWnd::OnChar(nChar, nRepCnt, nFlags);
}

void CBcxGridCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
  // Ctrl is left out of the keys handed on, so moving with it held does not add ranges.
  UINT keys = shift ? MK_SHIFT : 0;
  CBgvCell f = m_focus.IsValid() ? m_focus : FindFirstItem(0);
  if (!f.IsValid()) return CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
  // Moves start from the edges of the merge, or the focus would stay inside it: with columns 2 to
  // 4 merged, Right looks from column 5 on and Left from column 1 back.
  CBgvRange fr = CellToRange(f);
  CRect client;
  GetClientRect(&client);
  int page = std::max(1, client.Height() / std::max(1, m_nDefHeight) - m_nFixedRows);
  CBgvCell to;
  switch (nChar) {
    case VK_LEFT: to = CBgvCell(f.row, NextShownCol(fr.minCol, -1)); break;
    case VK_RIGHT: to = CBgvCell(f.row, NextShownCol(fr.maxCol, 1)); break;
    case VK_UP: to = CBgvCell(NextShownRow(fr.minRow, -1), f.col); break;
    case VK_DOWN: to = CBgvCell(NextShownRow(fr.maxRow, 1), f.col); break;
    case VK_PRIOR:
    case VK_NEXT: {
      int r = f.row;
      // Steps over shown rows one at a time, so hidden rows do not shorten the page and the move
      // stops at the last shown row.
      for (int i = 0; i < page; ++i) {
        int n = NextShownRow(r, nChar == VK_NEXT ? 1 : -1);
        if (n < 0) break;
        r = n;
      }
      to = CBgvCell(r, f.col);
      break;
    }
    case VK_HOME: to = ctrl ? FindFirstItem(0) : CBgvCell(f.row, NextShownCol(m_nFixedCols - 1, 1)); break;
    case VK_END:
      to = ctrl ? CBgvCell(NextShownRow(GetRowCount(), -1), NextShownCol(GetColumnCount(), -1))
                : CBgvCell(f.row, NextShownCol(GetColumnCount(), -1));
      break;
    case VK_F2:
    case VK_RETURN: BeginEdit(f); return;
    default: CWnd::OnKeyDown(nChar, nRepCnt, nFlags); return;
  }
  // NextShownRow and NextShownCol give -1 at the grid's edge, which makes the target invalid, and
  // the focus stays.
  if (IsValid(to)) MoveFocusTo(to, keys);
}

void CBcxGridCtrl::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
  // The editor is a child window placed at fixed coordinates and would not follow its cell, so it
  // is closed and its text taken first.
  if (m_pEdit || m_pList) EndEdit(TRUE);
  CRect c;
  GetClientRect(&c);
  int page = std::max(1, c.Height() / std::max(1, m_nDefHeight) - m_nFixedRows);
  int top = m_nTopRow;
  switch (nSBCode) {
    case SB_LINEUP: top = std::max(m_nFixedRows, NextShownRow(top, -1)); break;
    case SB_LINEDOWN: {
      int n = NextShownRow(top, 1);
      if (n >= 0) top = n;
      break;
    }
    case SB_PAGEUP: top -= page; break;
    case SB_PAGEDOWN: top += page; break;
    case SB_THUMBPOSITION:
    // The bar counts from the first scrolled row, as UpdateScrollBars sets it: with 2 fixed rows,
    // position 5 is row 7.
    case SB_THUMBTRACK: top = m_nFixedRows + (int)nPos; break;
    case SB_TOP: top = m_nFixedRows; break;
    // Deliberately past the end, as page steps may be too; ClampScroll brings the value back to
    // the last allowed top row.
    case SB_BOTTOM: top = GetRowCount(); break;
    default: return;
  }
  m_nTopRow = top;
  ClampScroll();
  Invalidate(FALSE);
}

void CBcxGridCtrl::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
  if (m_pEdit || m_pList) EndEdit(TRUE);
  int left = m_nLeftCol;
  switch (nSBCode) {
    case SB_LINELEFT: left = std::max(m_nFixedCols, NextShownCol(left, -1)); break;
    case SB_LINERIGHT: {
      int n = NextShownCol(left, 1);
      if (n >= 0) left = n;
      break;
    }
    // A page sideways is four columns, whatever their widths.
    case SB_PAGELEFT: left -= 4; break;
    case SB_PAGERIGHT: left += 4; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: left = m_nFixedCols + (int)nPos; break;
    case SB_LEFT: left = m_nFixedCols; break;
    case SB_RIGHT: left = GetColumnCount(); break;
    default: return;
  }
  m_nLeftCol = left;
  ClampScroll();
  Invalidate(FALSE);
}

void CBcxGridCtrl::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  if (m_pEdit || m_pList) EndEdit(TRUE);
  // A larger window may have room for more rows or columns, which lowers the furthest scroll
  // position.
  ClampScroll();
}

// ---- drawing

HFONT CBcxGridCtrl::FontForDrawing() const { return m_hFont ? m_hFont : (HFONT)GetStockObject(DEFAULT_GUI_FONT); }

// DrawGrid fills the whole client area itself, so erasing before it would only add flicker.
BOOL CBcxGridCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

void CBcxGridCtrl::OnPaint() {
  CPaintDC dc(this);
  DrawGrid(&dc);
}

void CBcxGridCtrl::DrawGrid(CDC* pDC) {
  CRect client;
  GetClientRect(&client);
  pDC->FillSolidRect(&client, m_colors[BGVC_WINDOW]);
  CFont* oldFont = pDC->SelectObject(CFont::FromHandle(FontForDrawing()));
  int oldMode = pDC->SetBkMode(TRANSPARENT);
  NMHDR look{};
  bool raised = Notify(BGVN_FIXEDLOOK, &look) != 0;
  // While the editor has the focus the grid itself does not, yet the selection should keep its
  // focused colours.
  bool focused = m_bHasFocus || (m_pEdit && ::GetFocus() == m_pEdit->GetSafeHwnd());
  // Holds the items already drawn. A merge is met once for each of its cells in view but painted a
  // single time, even when its top-left cell is scrolled off.
  std::set<std::pair<int, int>> drawn;
  CPen line(PS_SOLID, 1, m_colors[BGVC_LINE]), fixedLine(PS_SOLID, 1, m_colors[BGVC_FIXEDLINE]);
  // the scrolled part first, then the fixed rows and columns over it
  auto drawCell = [&](int r, int c) {
    CBgvRange range = CellToRange(CBgvCell(r, c));
    CBgvCell item = range.TopLeft();
    if (!drawn.insert({item.row, item.col}).second) return;
    CRect rc;
    GetCellRect(item, &rc);
    if (rc.right <= 0 || rc.bottom <= 0 || rc.left >= client.right || rc.top >= client.bottom || rc.IsRectEmpty())
      return;
    bool fixed = IsFixed(item.row, item.col);
    // Fixed cells are never shown as selected, and without the focus the selection shows only if
    // m_bShowSelAlways is set.
    bool sel = !fixed && IsCellSelected(item.row, item.col) && (focused || m_bShowSelAlways);
    UINT state = (sel ? BGVIS_SELECTED : 0) | (item == m_focus ? BGVIS_FOCUSED : 0) | (fixed ? BGVIS_FIXED : 0);
    NMBGVDRAW d{};
    d.hdc = pDC->GetSafeHdc();
    d.rect = rc;
    d.row = item.row;
    d.col = item.col;
    d.state = state;
    if (Notify(BGVN_DRAWCELL, &d.hdr)) return;  // the owner drew it
    COLORREF back = fixed ? m_colors[BGVC_FIXEDBACK]
                    : sel ? (focused ? m_colors[BGVC_SELBACK] : m_colors[BGVC_SELBACK_NOFOCUS])
                          : m_colors[BGVC_BACK];
    UINT format = 0;
    COLORREF fore = 0xFFFFFFFF;
    CString text = GetDisplayText(item.row, item.col, &format, &fore);
    // Either value means the parent gave no colour. The column's colour comes next, then the
    // grid's; fixed cells skip the column's. A selected cell in a focused grid overrides them all.
    if (fore == 0xFFFFFFFF || fore == 0xFF000000) fore = fixed ? 0xFFFFFFFF : GetColumnForeColor(item.col);
    if (fore == 0xFFFFFFFF) fore = fixed ? m_colors[BGVC_FIXEDTEXT] : m_colors[BGVC_TEXT];
    if (sel && focused) fore = m_colors[BGVC_SELTEXT];
    pDC->FillSolidRect(&rc, back);
    if (fixed && raised) pDC->Draw3dRect(&rc, RGB(255, 255, 255), m_colors[BGVC_FIXEDFRAME]);
    CPen* old = pDC->SelectObject(fixed ? &fixedLine : &line);
    // Only the bottom and right edges are drawn, so neighbours do not double their lines. LineTo
    // leaves out its end point, hence rc.top - 1 to reach the top pixel.
    pDC->MoveTo(rc.left, rc.bottom - 1);
    pDC->LineTo(rc.right - 1, rc.bottom - 1);
    pDC->LineTo(rc.right - 1, rc.top - 1);
    pDC->SelectObject(old);
    // A data column without BGVCA_TEXT gets its background and lines but no text.
    if ((GetColumnAttr(item.col) & BGVCA_TEXT) || fixed) {
      CRect tr = rc;
      tr.DeflateRect(3, 1);
      UINT dt = DT_SINGLELINE | DT_NOPREFIX | ((format & BGVF_TOP) ? DT_TOP : DT_VCENTER);
      dt |= (format & BGVF_RIGHT) ? DT_RIGHT : (format & BGVF_CENTER) ? DT_CENTER : DT_LEFT;
      if (format & BGVF_ELLIPSIS) dt |= DT_END_ELLIPSIS;
      pDC->SetTextColor(fore);
      pDC->DrawText(text, &tr, dt);
    }
    if (fixed && item.row < m_nFixedRows && item.col == m_nSortCol) {
      // the sort mark: a small triangle at the right, up for ascending
      int cx = rc.right - 9, cy = (rc.top + rc.bottom) / 2;
      POINT tri[3] = {{cx - 4, cy + (m_bSortAscending ? 2 : -2)},
                      {cx + 4, cy + (m_bSortAscending ? 2 : -2)},
                      {cx, cy + (m_bSortAscending ? -2 : 2)}};
      CBrush mark(m_colors[BGVC_SORTMARK]);
      CPen none(PS_NULL, 0, RGB(0, 0, 0));
      CBrush* ob = pDC->SelectObject(&mark);
      CPen* op = pDC->SelectObject(&none);
      pDC->Polygon(tri, 3);
      pDC->SelectObject(ob);
      pDC->SelectObject(op);
    }
  };
  auto rowsToDraw = [&](bool fixedPart) {
    std::vector<int> rows;
    if (fixedPart)
      for (int r = 0; r < m_nFixedRows; ++r) rows.push_back(r);
    else
      for (int r = m_nTopRow; r < GetRowCount() && RowY(r) < client.bottom; ++r) rows.push_back(r);
    return rows;
  };
  auto colsToDraw = [&](bool fixedPart) {
    std::vector<int> cols;
    if (fixedPart)
      for (int c = 0; c < m_nFixedCols; ++c) cols.push_back(c);
    else
      for (int c = m_nLeftCol; c < GetColumnCount() && ColumnX(c) < client.right; ++c) cols.push_back(c);
    return cols;
  };
  // Goes through data cells, fixed columns, fixed rows and last the corner, so the fixed parts
  // cover a merge that reaches under them.
  for (bool fr : {false, true})
    for (bool fc : {false, true})
      for (int r : rowsToDraw(fr))
        for (int c : colsToDraw(fc))
          if (IsCellVisible(r, c)) drawCell(r, c);
  // the frame of the selection or the focus cell
  CPen frame(PS_SOLID, 2, m_colors[BGVC_FOCUSFRAME]);
  CPen* oldPen = pDC->SelectObject(&frame);
  // Without the empty brush, Rectangle would fill the range and cover the cells just drawn.
  CBrush* oldBrush = (CBrush*)pDC->SelectStockObject(NULL_BRUSH);
  auto frameRange = [&](const CBgvRange& r) {
    CRect a, b;
    if (!GetCellRect(r.TopLeft(), &a) || !GetCellRect(CBgvCell(r.maxRow, r.maxCol), &b)) return;
    pDC->Rectangle(a.left + 1, a.top + 1, b.right, b.bottom);
  };
  if (m_nSelFrameMode == BGVSF_FOCUS && m_focus.IsValid() && (focused || m_bShowSelAlways))
    frameRange(CellToRange(m_focus));
  if (m_nSelFrameMode == BGVSF_RANGE && (focused || m_bShowSelAlways))
    for (int i = 0; i < GetSelectedRangeCount(TRUE); ++i) frameRange(GetSelectedRange(i, TRUE));
  // The old objects go back before the local pens are destroyed, since GDI does not delete a pen
  // still selected into a device context.
  pDC->SelectObject(oldBrush);
  pDC->SelectObject(oldPen);
  pDC->SetBkMode(oldMode);
  pDC->SelectObject(oldFont);
}
