/*
 * Edits numbering rules in a grid whose first column is drawn as a tree. BuildTree fills a tree
 * control with ITEM records, BuildRows flattens its expanded part into m_items, and the grid asks
 * for texts and drawing from there, so grid row r is m_items[r - 1]. Typed values pass through
 * OnEndEdit, list choices through OnListClose, into the rule the ITEM points to, which belongs to
 * m_pCopy. OnOK assigns that copy to the caller's manager. Whatever changes the expanded state has
 * to call BuildRows afterwards, or rows and items no longer match.
 */
#include "frame/CNoNameDlg.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "datamodel/SvyNoNameMgr.h"
#include "datamodel/TrelkSvySysData.h"
#include "framelib/CVApp.h"
#include "framelib/CVDocument.h"
#include "framelib/Tlk.h"
#include "framelib/VCmdManager.h"
#include "gdi/CDC.h"
#include "gdi/CGdiObject.h"
#include "gdi/WinGdi.h"
#include "mfc/CDataExchange.h"
#include "partdb/CPartDB.h"
#include "win32/Mbcs.h"
#include "zadb/CSvyZaDB.h"

IMPLEMENT_DYNAMIC(CNoNameDlg, CVfxDialog)

BEGIN_MESSAGE_MAP(CNoNameDlg, CVfxDialog)
ON_NOTIFY(BGVN_GETDISPINFO, CNoNameDlg::IDC_GRID, &CNoNameDlg::OnGetDispInfo)
ON_NOTIFY(BGVN_ISEMPTYROW, CNoNameDlg::IDC_GRID, &CNoNameDlg::OnIsEmptyRow)
ON_NOTIFY(BGVN_DRAWCELL, CNoNameDlg::IDC_GRID, &CNoNameDlg::OnDrawCell)
ON_NOTIFY(BGVN_BEGINEDIT, CNoNameDlg::IDC_GRID, &CNoNameDlg::OnBeginEdit)
ON_NOTIFY(BGVN_ENDEDIT, CNoNameDlg::IDC_GRID, &CNoNameDlg::OnEndEdit)
ON_NOTIFY(BGVN_LISTFILL, CNoNameDlg::IDC_GRID, &CNoNameDlg::OnListFill)
ON_NOTIFY(BGVN_LISTCLOSE, CNoNameDlg::IDC_GRID, &CNoNameDlg::OnListClose)
ON_NOTIFY(BGVN_CLICK, CNoNameDlg::IDC_GRID, &CNoNameDlg::OnClick)
ON_NOTIFY(BGVN_DBLCLICK, CNoNameDlg::IDC_GRID, &CNoNameDlg::OnDblClick)
ON_NOTIFY(BGVN_FOCUSCHANGED, CNoNameDlg::IDC_GRID, &CNoNameDlg::OnSelChanged)
ON_NOTIFY(BGVN_SELCHANGED, CNoNameDlg::IDC_GRID, &CNoNameDlg::OnSelChanged)
ON_NOTIFY(TVN_DELETEITEM, CNoNameDlg::IDC_TREE, &CNoNameDlg::OnTreeDeleteItem)
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// The characters a name may not hold, as the refusal lists them.
const char kBadNameChars[] = "*?/_#";
const int kIconWidth = 16;
const int kBoxSize = 9;
const COLORREF kLineColor = RGB(0x80, 0x80, 0x80);

// How often a macro stands in a text ('&' is never a trail byte, so a byte search is safe).
int CountMacro(const CString& text, const char* macro) {
  // The search goes on behind each hit, so "&N-&N" holds "&N" twice. The macro must not be empty:
  // the step would be 0 and the loop would not end.
  int n = 0;
  for (const char* p = text.GetString(); (p = std::strstr(p, macro)) != nullptr; p += std::strlen(macro)) ++n;
  return n;
}

// Searches by whole characters, because in Shift-JIS '_' (0x5F) can also be the second byte of a
// double-byte character and a byte search would refuse such a name. The other four lie below 0x40,
// where no second byte falls.
BOOL HoldsBadChar(const CString& text) {
  for (const char* c = kBadNameChars; *c; ++c)
    if (_mbschr((const unsigned char*)text.GetString(), (unsigned char)*c)) return TRUE;
  return FALSE;
}

}  // namespace

CNoNameDlg::CNoNameDlg(SvyNoNameMgr* pMgr, CWnd* pParent)
    : CVfxDialog(IDD, pParent),
      m_pMgr(pMgr),
      m_pCopy(pMgr ? new SvyNoNameMgr(*pMgr) : nullptr),
      m_pSysData(pMgr ? pMgr->GetOwner() : nullptr) {}

// The item records go with the tree's items (OnDestroy).
CNoNameDlg::~CNoNameDlg() { delete m_pCopy; }

// The index is the value stored in m_wIdMode. StoreModeText compares typed text with these
// strings, so a new wording also changes what is accepted.
const char* CNoNameDlg::ModeText(int nMode) {
  switch (nMode) {
    case 0: return SJIS("共通条件に従う");
    case 1: return SJIS("Ｎｏ入力");
    case 2: return SJIS("名称入力");
    case 3: return SJIS("Ｎｏ名称入力");
  }
  return "";
}

// 0 passes here, since only the upper bound is tested; StoreNumber refuses it. ulNo is written
// only on success.
BOOL CNoNameDlg::ParseNumber(const CString& text, ULONG& ulNo) {
  CString t = text;
  t.Trim();
  // Ten digits reach 9,999,999,999 at most, which fits the 64-bit value below, so nothing
  // overflows before the limit is tested. Leading zeros count: "0000000012" is read as 12, one
  // more zero is refused.
  if (t.IsEmpty() || t.GetLength() > 10) return FALSE;
  for (int i = 0; i < t.GetLength(); ++i)
    if (!std::isdigit((unsigned char)t[i])) return FALSE;
  unsigned long long v = std::strtoull(t.GetString(), nullptr, 10);
  if (v > SvyNoNameMgr::kNoLimit) return FALSE;
  ulNo = (ULONG)v;
  return TRUE;
}

void CNoNameDlg::DoDataExchange(CDataExchange* pDX) {
  CVfxDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_GRID, m_grid);
  DDX_Control(pDX, IDC_TREE, m_tree);
}

BOOL CNoNameDlg::OnInitDialog() {
  CVfxDialog::OnInitDialog();
  if (m_pSysData)
    if (CVApp* app = TlkGetApp()) m_pCmdMng = app->GetCmdManager(m_pSysData->GetSysNo(), false);
  const char* const kTitles[4] = {SJIS("種別"), SJIS("Ｎｏ"), SJIS("名称"), SJIS("入力ﾓｰﾄﾞ")};
  static const DWORD kAttrs[4] = {BGVCA_TEXT | BGVCA_READONLY | BGVCA_NOSORT, BGVCA_TEXT | BGVCA_EDIT | BGVCA_NOSORT,
                                  BGVCA_TEXT | BGVCA_EDIT | BGVCA_NOSORT, BGVCA_TEXT | BGVCA_LIST | BGVCA_NOSORT};
  m_grid.DeleteAllColumns();
  for (int c = 0; c < 4; ++c) m_grid.InsertColumn(c, kTitles[c], kAttrs[c], kColumnWidths[c]);
  m_grid.SetFixedColumnCount(0);
  m_grid.SetFixedRowCount(1);
  BuildTree();
  BuildRows();
  // the grid as wide as its columns, the dialog 10 pixels beyond it
  int width = 0;
  for (int w : kColumnWidths) width += w;
  CRect grid;
  m_grid.GetWindowRect(&grid);
  ScreenToClient(&grid);
  // Adds what the grid's window has beyond its client area, such as its border: columns of 570 and
  // a border of 4 in all make 574.
  width += grid.Width() - [&] {
    CRect c;
    m_grid.GetClientRect(&c);
    return c.Width();
  }();
  m_grid.SetWindowPos(nullptr, 0, 0, width, grid.Height(), SWP_NOMOVE | SWP_NOZORDER);
  m_grid.GetWindowRect(&grid);
  CRect me;
  GetWindowRect(&me);
  if (grid.right + 10 > me.right)
    SetWindowPos(nullptr, 0, 0, grid.right + 10 - me.left, me.Height(), SWP_NOMOVE | SWP_NOZORDER);
  return TRUE;
}

// Adds a tree item with its ITEM record; a null hParent puts it at the top level. From SetItemData
// on the record belongs to the tree item and is freed in OnTreeDeleteItem. A failed insertion
// makes no record, so none is left without an owner.
HTREEITEM CNoNameDlg::AddItem(const CString& text, WORD wKind, SvyNoNameInfo* pInfo, HTREEITEM hParent, DWORD dwIcon) {
  HTREEITEM h = m_tree.InsertItem(text, hParent ? hParent : TVI_ROOT);
  if (!h) return nullptr;
  auto* item = new ITEM;
  item->wKind = wKind;
  item->pInfo = pInfo;
  item->hItem = h;
  item->dwIcon = dwIcon;
  m_tree.SetItemData(h, (DWORD_PTR)item);
  return h;
}

void CNoNameDlg::BuildTree() {
  if (!m_pCopy) return;
  HTREEITEM zahyo = AddItem(SJIS("【座標】"), KIND_HEADING, nullptr, nullptr, 0xFFFFFFFF);
  for (int i = 0; i < m_pCopy->GetZhyInfoCnt(); ++i)
    AddItem(SvyNoNameMgr::GetZhyString(i), KIND_ZAHYO, m_pCopy->GetZhyInfomation(i), zahyo, 0xFFFFFFFF);
  HTREEITEM part = AddItem(SJIS("【パート】"), KIND_HEADING, nullptr, nullptr, 0xFFFFFFFF);
  HTREEITEM group = nullptr;  // the group row added last
  CString previous;
  bool first = true;
  const int n = m_pSysData ? m_pSysData->GetDBCnt() : 0;
  for (int i = 0; i < n; ++i) {
    TRELK_PRGINFO info;
    if (!m_pSysData->EnumPrgInfo(i, info)) continue;
    // Compares with the entry before only, so the programs of a group have to follow one another:
    // A, A, B gives two group rows, A, B, A three. The flag lets the opening entry through even if
    // its group name is empty and so equals the blank previous one.
    if (first || info.strGroup != previous) {
      // a "TOP" group shows no row: its programs join the row before
      SvyGrpNoNameInfo* g = m_pCopy->FindGrpInfo(info.strGroup);
      if (info.strGroup.Left(3) != "TOP" && g) {
        CString text;
        text.Format(SJIS("[%sグループ]"), info.strGroup.GetString());
        group = AddItem(text, KIND_GROUP, g, part, 0xFFFFFFFF);
      }
      previous = info.strGroup;
      first = false;
    }
    // the program list gives no icons: the rows keep the icon's place empty
    if (SvyPrgNoNameInfo* p = m_pCopy->FindPrgInfo(info.wPrgNo))
      AddItem(info.strName, KIND_PROGRAM, p, group, 0xFFFFFFFF);
  }
  m_tree.Expand(zahyo, TVE_EXPAND);
  m_tree.Expand(part, TVE_EXPAND);
}

CNoNameDlg::ITEM* CNoNameDlg::ItemOf(HTREEITEM h) const { return h ? (ITEM*)m_tree.GetItemData(h) : nullptr; }

// Null for the title row, a negative row and a row past the end; the notification handlers test
// for it before they use the item.
CNoNameDlg::ITEM* CNoNameDlg::RowItem(int nRow) const {
  int i = nRow - 1;  // below the title row
  return i >= 0 && i < (int)m_items.size() ? m_items[i] : nullptr;
}

const CNoNameDlg::ITEM* CNoNameDlg::GetRowItem(int nIndex) const {
  return nIndex >= 0 && nIndex < (int)m_items.size() ? m_items[nIndex] : nullptr;
}

CString CNoNameDlg::GetItemText(const ITEM* pItem) const {
  return pItem ? m_tree.GetItemText(pItem->hItem) : CString();
}

// Counts the parents up to the top: 0 for a heading, 1 for a coordinate or group, 2 for a program
// below its group.
int CNoNameDlg::GetItemLevel(const ITEM* pItem) const {
  int level = 0;
  if (pItem)
    for (HTREEITEM h = m_tree.GetParentItem(pItem->hItem); h; h = m_tree.GetParentItem(h)) ++level;
  return level;
}

BOOL CNoNameDlg::HasChildren(const ITEM* pItem) const { return pItem && m_tree.ItemHasChildren(pItem->hItem); }

BOOL CNoNameDlg::IsExpanded(const ITEM* pItem) const {
  return pItem && (m_tree.GetItemState(pItem->hItem, TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
}

void CNoNameDlg::BuildRows() {
  // Taken before m_items is emptied, since RowItem looks there. The item is kept rather than the
  // row number, which shifts when something above it opens or closes.
  const ITEM* focused = RowItem(m_grid.GetFocusCell().row);
  const int focusCol = m_grid.GetFocusCell().col;
  m_items.clear();
  // depth first, the children of expanded items only
  std::vector<HTREEITEM> stack;
  for (HTREEITEM h = m_tree.GetRootItem(); h; h = m_tree.GetNextSiblingItem(h)) stack.insert(stack.begin(), h);
  while (!stack.empty()) {
    HTREEITEM h = stack.back();
    stack.pop_back();
    ITEM* item = ItemOf(h);
    if (!item) continue;
    m_items.push_back(item);
    if (!IsExpanded(item)) continue;
    std::vector<HTREEITEM> children;
    for (HTREEITEM c = m_tree.GetChildItem(h); c; c = m_tree.GetNextSiblingItem(c)) children.push_back(c);
    // Pushed last child first, so that the first child is taken next: an open A with A1 and A2,
    // followed by B, comes out as A, A1, A2, B.
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
  }
  m_grid.SetRowCount((int)m_items.size() + 1);
  // An item hidden by a collapse finds no match here, and the focus is then not set.
  for (size_t i = 0; i < m_items.size(); ++i)
    if (m_items[i] == focused) {
      m_grid.SetFocusCell(CBgvCell((int)i + 1, focusCol >= 0 ? focusCol : 0));
      break;
    }
  if (m_grid.GetSafeHwnd()) m_grid.Invalidate();
}

void CNoNameDlg::ExpandItem(const ITEM* pItem, UINT nCode, BOOL bAll) {
  if (!HasChildren(pItem)) return;
  m_tree.Expand(pItem->hItem, nCode);
  // Walks down with a list of items still to visit and leaves out those without children. nCode
  // goes to each item unchanged, so TVE_TOGGLE would flip each by its own state.
  if (bAll) {
    std::vector<HTREEITEM> todo{pItem->hItem};
    while (!todo.empty()) {
      HTREEITEM h = todo.back();
      todo.pop_back();
      for (HTREEITEM c = m_tree.GetChildItem(h); c; c = m_tree.GetNextSiblingItem(c))
        if (m_tree.ItemHasChildren(c)) {
          m_tree.Expand(c, nCode);
          todo.push_back(c);
        }
    }
  }
  BuildRows();
}

// OnDrawCell draws by these rectangles, and OnClick and OnDblClick test the mouse against them, so
// what is seen and what reacts stay together. FALSE when the row has no item or the grid gives no
// cell rectangle; the three are then not set.
BOOL CNoNameDlg::GetItemParts(int nRow, CRect& box, CRect& icon, CRect& text) {
  ITEM* item = RowItem(nRow);
  CRect cell;
  if (!item || !m_grid.GetCellRect(CBgvCell(nRow, 0), &cell)) return FALSE;
  // each level takes one slot of the icon's width and 3 pixels: the box in the item's own
  // slot, then its icon and its text
  const int slot = kIconWidth + 3;
  // With a slot of 19 and a cell starting at 0, an item at level 1 has x = 19, its box from 24 to
  // 33, its icon from 38 to 54 and its text from 57.
  const int x = cell.left + GetItemLevel(item) * slot;
  const int midY = (cell.top + cell.bottom) / 2;
  box.SetRect(x + (slot - kBoxSize) / 2, midY - kBoxSize / 2, x + (slot - kBoxSize) / 2 + kBoxSize,
              midY - kBoxSize / 2 + kBoxSize);
  icon.SetRect(x + slot, midY - kIconWidth / 2, x + slot + kIconWidth, midY - kIconWidth / 2 + kIconWidth);
  int textWidth = 0;
  {
    // Measured in the font OnDrawCell writes with, so that the rectangle fits the drawn label.
    CClientDC dc(&m_grid);
    CFont* old = dc.SelectObject(m_grid.GetFont());
    textWidth = dc.GetTextExtent(GetItemText(item)).cx;
    dc.SelectObject(old);
  }
  text.SetRect(icon.right + 3, cell.top, icon.right + 3 + textWidth, cell.bottom);
  return TRUE;
}

void CNoNameDlg::OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult) {
  auto* it = reinterpret_cast<NMBGVITEM*>(pNMHDR);
  *pResult = 0;
  ITEM* item = RowItem(it->row);
  if (!item) return;
  if (it->col == 0) {
    it->strText = GetItemText(item);
    return;
  }
  if (item->wKind == KIND_HEADING || !item->pInfo) {
    it->strText.Empty();
    return;
  }
  switch (it->col) {
    case 1: it->strText.Format("%lu", (unsigned long)item->pInfo->m_ulNextNo); break;
    case 2: it->strText = item->pInfo->m_strMacro; break;
    case 3: it->strText = ModeText(item->pInfo->m_wIdMode); break;
  }
}

void CNoNameDlg::OnIsEmptyRow(NMHDR* pNMHDR, LRESULT* pResult) {
  ITEM* item = RowItem(reinterpret_cast<NMBGVITEM*>(pNMHDR)->row);
  *pResult = !item || item->wKind == KIND_HEADING;
}

// Draws only column 0 of rows that have an item. The result becomes 1 at the very end, so it stays
// 0 on each early return.
void CNoNameDlg::OnDrawCell(NMHDR* pNMHDR, LRESULT* pResult) {
  auto* d = reinterpret_cast<NMBGVDRAW*>(pNMHDR);
  *pResult = 0;
  ITEM* item = RowItem(d->row);
  if (d->col != 0 || !item) return;
  CDC* dc = CDC::FromHandle(d->hdc);
  CRect cell(d->rect);
  const bool selected = (d->state & BGVIS_SELECTED) != 0;
  const bool focusGrid = ::GetFocus() == m_grid.GetSafeHwnd();
  COLORREF back = !selected   ? GetSysColor(COLOR_WINDOW)
                  : focusGrid ? GetSysColor(COLOR_HIGHLIGHT)
                              : GetSysColor(COLOR_BTNFACE);
  dc->FillSolidRect(&cell, back);
  CRect box, icon, text;
  if (!GetItemParts(d->row, box, icon, text)) return;
  // the dotted lines to the parent and on to the next sibling, every second pixel
  const int slot = kIconWidth + 3;
  const int midY = (cell.top + cell.bottom) / 2;
  const int midX = box.CenterPoint().x;
  auto dotsH = [&](int x0, int x1, int y) {
    for (int x = x0; x < x1; x += 2) dc->SetPixel(x, y, kLineColor);
  };
  auto dotsV = [&](int x, int y0, int y1) {
    for (int y = y0; y < y1; y += 2) dc->SetPixel(x, y, kLineColor);
  };
  dotsH(midX, icon.left, midY);
  HTREEITEM h = item->hItem;
  // Upwards the line reaches the cell's edge if there is a parent or an earlier sibling to meet,
  // downwards if a later sibling follows. The very first item's line starts at the middle, a last
  // child's ends there.
  dotsV(midX, m_tree.GetParentItem(h) || m_tree.GetPrevSiblingItem(h) ? cell.top : midY,
        m_tree.GetNextSiblingItem(h) ? cell.bottom : midY);
  // the ancestors' lines go on where they have siblings below
  int x = midX - slot;
  // x moves one slot left with each level: for an item at level 2 the first pass tests its parent
  // in the slot of level 1, the second the heading in the slot of level 0.
  for (HTREEITEM a = m_tree.GetParentItem(h); a; a = m_tree.GetParentItem(a), x -= slot)
    if (m_tree.GetNextSiblingItem(a)) dotsV(x, cell.top, cell.bottom);
  if (HasChildren(item)) {
    dc->FillSolidRect(&box, RGB(255, 255, 255));
    CPen frame(PS_SOLID, 1, kLineColor);
    CPen* old = dc->SelectObject(&frame);
    dc->MoveTo(box.left, box.top);
    dc->LineTo(box.right - 1, box.top);
    dc->LineTo(box.right - 1, box.bottom - 1);
    dc->LineTo(box.left, box.bottom - 1);
    dc->LineTo(box.left, box.top);
    CPen black(PS_SOLID, 1, RGB(0, 0, 0));
    dc->SelectObject(&black);
    const CPoint c = box.CenterPoint();
    dc->MoveTo(box.left + 2, c.y);
    dc->LineTo(box.right - 2, c.y);
    if (!IsExpanded(item)) {
      dc->MoveTo(c.x, box.top + 2);
      dc->LineTo(c.x, box.bottom - 2);
    }
    // Both pens are destroyed at the end of this block, so neither may still be selected then.
    dc->SelectObject(old);
  }
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(selected && focusGrid ? GetSysColor(COLOR_HIGHLIGHTTEXT) : GetSysColor(COLOR_WINDOWTEXT));
  CFont* oldFont = dc->SelectObject(m_grid.GetFont());
  const CString label = GetItemText(item);
  const CSize extent = dc->GetTextExtent(label);
  dc->TextOut(text.left, midY - extent.cy / 2, label);
  dc->SelectObject(oldFont);
  if (d->state & BGVIS_FOCUSED) dc->DrawFocusRect(&cell);
  *pResult = 1;
}

void CNoNameDlg::OnBeginEdit(NMHDR* pNMHDR, LRESULT* pResult) {
  auto* it = reinterpret_cast<NMBGVITEM*>(pNMHDR);
  ITEM* item = RowItem(it->row);
  *pResult = !item || item->wKind == KIND_HEADING || it->col == 0;
}

void CNoNameDlg::OnEndEdit(NMHDR* pNMHDR, LRESULT* pResult) {
  auto* it = reinterpret_cast<NMBGVITEM*>(pNMHDR);
  *pResult = 1;  // the rules hold the values; the grid keeps no texts of its own
  ITEM* item = RowItem(it->row);
  if (!item || item->wKind == KIND_HEADING || !item->pInfo) return;
  // The Store methods either take the value or leave the rule as it was. The redraw follows in
  // both cases and makes the grid ask for the text again, so a refused entry gives way to the old
  // value.
  if (it->col == 1) StoreNumber(item, it->strText);
  else if (it->col == 2) StoreName(item, it->strText);
  else if (it->col == 3) StoreModeText(item, it->strText);
  RedrawRow(it->row);
}

void CNoNameDlg::OnListFill(NMHDR* pNMHDR, LRESULT* pResult) {
  auto* l = reinterpret_cast<NMBGVLIST*>(pNMHDR);
  *pResult = 0;
  ITEM* item = RowItem(l->row);
  if (!item || !item->pInfo || !l->items) return;
  // The position in the list equals the mode, which lets OnListClose store the selection as it is.
  for (int m = 0; m < 4; ++m) {
    CString s;
    s.Format("%d:%s", m, ModeText(m));
    l->items->Add(s);
  }
  l->sel = item->pInfo->m_wIdMode <= 3 ? (int)item->pInfo->m_wIdMode : -1;
}

void CNoNameDlg::OnListClose(NMHDR* pNMHDR, LRESULT* pResult) {
  auto* l = reinterpret_cast<NMBGVLIST*>(pNMHDR);
  *pResult = 1;
  ITEM* item = RowItem(l->row);
  if (!item || !item->pInfo || l->sel < 0 || l->sel > 3) return;
  item->pInfo->m_wIdMode = (WORD)l->sel;
  RedrawRow(l->row);
}

void CNoNameDlg::OnClick(NMHDR* pNMHDR, LRESULT* pResult) {
  auto* c = reinterpret_cast<NMBGVCELL*>(pNMHDR);
  *pResult = 0;
  CRect box, icon, text;
  if (c->col != 0 || !HasChildren(RowItem(c->row)) || !GetItemParts(c->row, box, icon, text)) return;
  if (box.PtInRect(c->pt)) ExpandItem(RowItem(c->row), TVE_TOGGLE);
}

void CNoNameDlg::OnDblClick(NMHDR* pNMHDR, LRESULT* pResult) {
  auto* c = reinterpret_cast<NMBGVCELL*>(pNMHDR);
  *pResult = 0;
  CRect box, icon, text;
  if (c->col != 0 || !HasChildren(RowItem(c->row)) || !GetItemParts(c->row, box, icon, text)) return;
  // The box is left out, since the first click of the pair has already toggled it and a second
  // toggle would undo that.
  if (icon.PtInRect(c->pt) || text.PtInRect(c->pt)) ExpandItem(RowItem(c->row), TVE_TOGGLE);
}

void CNoNameDlg::OnSelChanged(NMHDR*, LRESULT* pResult) {
  *pResult = 0;
  m_grid.SetSelFrameMode(m_grid.GetFocusCell().col == 0 ? BGVSF_NONE : BGVSF_RANGE);
}

// The tree reports each item it removes, with the item data set in AddItem in itemOld.lParam.
// Pointers in m_items to the record are dead afterwards.
void CNoNameDlg::OnTreeDeleteItem(NMHDR* pNMHDR, LRESULT* pResult) {
  auto* tv = reinterpret_cast<NMTREEVIEW*>(pNMHDR);
  delete reinterpret_cast<ITEM*>(tv->itemOld.lParam);
  *pResult = 0;
}

void CNoNameDlg::OnDestroy() {
  // The rows go first, as deleting the tree's items frees the records they point to. The tree is
  // emptied here and not in the destructor because both windows still exist, so its notifications
  // still reach OnTreeDeleteItem.
  m_items.clear();
  if (m_tree.GetSafeHwnd()) m_tree.DeleteAllItems();
  CVfxDialog::OnDestroy();
}

// Works on the focused row whatever its column. Left on a closed item and right on an open one
// return FALSE, so those keys go on to the grid.
BOOL CNoNameDlg::OnTreeKey(UINT nKey) {
  ITEM* item = RowItem(m_grid.GetFocusCell().row);
  if (!HasChildren(item)) return FALSE;
  const BOOL expanded = IsExpanded(item);
  switch (nKey) {
    case VK_LEFT:
      if (!expanded) return FALSE;
      ExpandItem(item, TVE_COLLAPSE);
      return TRUE;
    case VK_RIGHT:
      if (expanded) return FALSE;
      ExpandItem(item, TVE_EXPAND);
      return TRUE;
    case VK_MULTIPLY: ExpandItem(item, TVE_EXPAND, TRUE); return TRUE;
    case VK_ADD: ExpandItem(item, TVE_EXPAND); return TRUE;
    case VK_SUBTRACT: ExpandItem(item, TVE_COLLAPSE); return TRUE;
  }
  return FALSE;
}

BOOL CNoNameDlg::PreTranslateMessage(MSG* pMsg) {
  // Runs before the message is dispatched, so a key used here does not reach the grid as well.
  // Keys meant for another window are not touched.
  if (pMsg->message == WM_KEYDOWN && pMsg->hwnd == m_grid.GetSafeHwnd() && OnTreeKey((UINT)pMsg->wParam)) return TRUE;
  return CVfxDialog::PreTranslateMessage(pMsg);
}

void CNoNameDlg::Refuse(const CString& text) { MessageBox(text, nullptr, MB_OK | MB_ICONEXCLAMATION); }

BOOL CNoNameDlg::StoreNumber(ITEM* pItem, const CString& typed) {
  ULONG no = 0;
  const bool zahyo = pItem->wKind == KIND_ZAHYO;
  CString msg;
  if (!ParseNumber(typed, no) || no == 0) {
    // what is no whole number in range is refused like 0
    CString shown = typed;
    shown.Trim();
    // A 0 typed as "000" is shown as "0"; text that is no valid number is shown as typed, without
    // the blanks around it.
    if (ParseNumber(typed, no)) shown.Format("%lu", (unsigned long)no);
    msg.Format(zahyo ? SJIS("座標Noに[%s] は指定できません。") : SJIS("パートNoに[%s] は指定できません。"),
               shown.GetString());
    Refuse(msg);
    return FALSE;
  }
  // The number is looked up where the rule applies: a coordinate in the coordinate database, a
  // program in its own part database, a group in the databases of those members that have no rule
  // of their own.
  if (zahyo) {
    CSvyZaDB db(m_pSysData ? m_pSysData->GetZaDBHandle() : nullptr);
    if (db.SearchNo(no, SVYZA_NOADDR) != SVYZA_NOADDR) {
      msg.Format(SJIS("座標No[%lu] は既に使用されています。"), (unsigned long)no);
      Refuse(msg);
      return FALSE;
    }
  } else if (pItem->wKind == KIND_PROGRAM) {
    auto* prg = static_cast<SvyPrgNoNameInfo*>(pItem->pInfo);
    CPartDB db(m_pSysData ? m_pSysData->GetPartDBHandle() : nullptr, prg->m_wPrgNo);
    if (db.IsOpen() && db.SearchCode(no) != PARTDB_NOREC) {
      msg.Format(SJIS("プログラム[%s]のパートNo[%lu] は既に使用されています。"), GetItemText(pItem).GetString(),
                 (unsigned long)no);
      Refuse(msg);
      return FALSE;
    }
  } else if (pItem->wKind == KIND_GROUP) {
    auto* grp = static_cast<SvyGrpNoNameInfo*>(pItem->pInfo);
    for (INT_PTR i = 0; i < grp->m_prgNos.GetSize(); ++i) {
      const WORD prg = grp->m_prgNos[i];
      if (m_pCopy->FindPrgInfo(prg)) continue;  // numbered by its own rule
      CPartDB db(m_pSysData ? m_pSysData->GetPartDBHandle() : nullptr, prg);
      if (db.IsOpen() && db.SearchCode(no) != PARTDB_NOREC) {
        msg.Format(SJIS("パートNo[%lu] は既に使用されています。"), (unsigned long)no);
        Refuse(msg);
        return FALSE;
      }
    }
  }
  pItem->pInfo->m_ulNextNo = no;
  return TRUE;
}

BOOL CNoNameDlg::StoreName(ITEM* pItem, const CString& text) {
  CString msg;
  if (HoldsBadChar(text)) {
    msg.Format(SJIS("名称には次の文字は使えません。\n\n%s"), kBadNameChars);
    Refuse(msg);
    return FALSE;
  }
  const char* prgMacro = SvyNoNameMgr::GetPrgMacroString();
  const char* noMacro = SvyNoNameMgr::GetNoMacroString();
  if (pItem->wKind == KIND_ZAHYO) {
    if (CountMacro(text, prgMacro) > 0) {
      msg.Format(SJIS("座標の名称にマクロ\"%s\"は使えません。"), prgMacro);
      Refuse(msg);
      return FALSE;
    }
  } else {
    // Each macro may stand once: "&P-&N" passes, "&N&N" is refused.
    for (const char* macro : {prgMacro, noMacro})
      if (CountMacro(text, macro) > 1) {
        msg.Format(SJIS("マクロ\"%s\"が複数指定されています。"), macro);
        Refuse(msg);
        return FALSE;
      }
  }
  pItem->pInfo->m_strMacro = text;
  return TRUE;
}

BOOL CNoNameDlg::StoreModeText(ITEM* pItem, const CString& text) {
  for (int m = 0; m < 4; ++m)
    if (text == ModeText(m)) {
      pItem->pInfo->m_wIdMode = (WORD)m;
      return TRUE;
    }
  ULONG v = 0;
  CString t = text;
  t.Trim();
  bool digits = !t.IsEmpty();
  for (int i = 0; i < t.GetLength(); ++i) digits = digits && std::isdigit((unsigned char)t[i]);
  // The digit is converted last, when the tests before it have made sure that exactly one is
  // there. " 2 " gives 2; "7", "02" and an empty text return FALSE and leave the mode alone.
  if (!digits || t.GetLength() > 1 || (v = (ULONG)(t[0] - '0')) > 3) return FALSE;
  pItem->pInfo->m_wIdMode = (WORD)v;
  return TRUE;
}

void CNoNameDlg::RedrawRow(int nRow) {
  if (m_grid.GetSafeHwnd()) m_grid.RedrawRange(CBgvRange(nRow, 0, nRow, 3));
}

void CNoNameDlg::OnOK() {
  // Comes before the hand-over, so that a value still being typed can pass through OnEndEdit into
  // the copy.
  m_grid.EndEdit(TRUE);
  // Assigns into the existing manager, so pointers held to it elsewhere stay valid.
  if (m_pMgr && m_pCopy) *m_pMgr = *m_pCopy;
  if (CVApp* app = TlkGetApp())
    if (CVDocument* doc = app->GetCurPartDocument()) doc->SetModifiedFlag(TRUE);
  EndDialog(IDOK);
}
