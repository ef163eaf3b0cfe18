/*
 * Shows the active document's layers, colours or pen widths as rows with check boxes, and switches
 * their drawing flag. SetupData gathers the numbers of the records to show in m_rows; painting and
 * toggling turn a row into a record through that list, so it must be filled again when the table
 * or the model changes. A click or the space key ends in ToggleRow, which edits the model's own
 * flag byte and has the document's views redraw.
 */
#include "framelib/DrawSwCtrl.h"

#include <algorithm>

#include "dem/DEM.h"
#include "dem/DemAttr.h"
#include "framelib/CVDocument.h"
#include "framelib/Tlk.h"
#include "gdi/CDC.h"

IMPLEMENT_DYNAMIC(DrawSwCtrl, CWnd)

BEGIN_MESSAGE_MAP(DrawSwCtrl, CWnd)
ON_WM_PAINT()
ON_MESSAGE(WM_PRINTCLIENT, &DrawSwCtrl::OnPrintClient)
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEWHEEL()
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

namespace {
const char kClass[] = "SvyDrawSwCtrl";
const int kBox = 11;
const int kSwatch = 24;

void RegisterDrawSwClass() {
  static bool done = false;
  if (done) return;
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = kClass;
  RegisterClass(&wc);
  done = true;
}
}  // namespace

DrawSwCtrl::DrawSwCtrl() = default;

DrawSwCtrl::~DrawSwCtrl() = default;

BOOL DrawSwCtrl::Create(CWnd* pParent) {
  RegisterDrawSwClass();
  return CWnd::CreateEx(WS_EX_CLIENTEDGE, kClass, "", WS_CHILD | WS_TABSTOP | WS_CLIPSIBLINGS, 0, 0, 0, 0,
                        pParent ? pParent->GetSafeHwnd() : nullptr, nullptr, nullptr);
}

void DrawSwCtrl::SetIndex(int index) {
  // Asking for the table already shown changes nothing, so the scroll position and the current row
  // survive.
  if (index < INDEX_LAYER || index > INDEX_WIDTH || index == m_index) return;
  m_index = index;
  m_top = 0;
  m_cur = -1;
  // Without a model the index is just remembered, and the next SetupData uses it.
  if (m_pDem) SetupData();
}

void DrawSwCtrl::SetupData() {
  CVDocument* doc = TlkGetActiveDocument();
  DEM* dem = doc ? doc->GetDem() : nullptr;
  if (!dem) {
    RemoveData();
    return;
  }
  // Another model starts from the top; the same one keeps its scroll position as far as the new
  // row count allows.
  if (dem != m_pDem) m_top = 0;
  m_pDem = dem;
  m_rows.clear();
  const DemAttr& a = dem->Attr();
  // Rows hold record numbers, not positions: if record 1 of 0 to 3 is hidden, m_rows is 0, 2, 3
  // and row 1 means record 2.
  auto take = [&](const auto& table) {
    for (size_t i = 0; i < table.size(); i++)
      if (!(table[i].bFlag & DEMATTR_HIDE)) m_rows.push_back((int)i);
  };
  if (m_index == INDEX_LAYER) take(a.Layer());
  else if (m_index == INDEX_COLOR) take(a.Color());
  else take(a.PenWidth());
  // The inner max keeps the upper bound at 0 for an empty table, as clamp needs a range that is
  // not reversed. With no rows the next line sets m_cur to -1, which means no current row.
  m_top = std::clamp(m_top, 0, std::max(0, GetRowCount() - 1));
  m_cur = std::min(m_cur, GetRowCount() - 1);
  if (GetSafeHwnd()) Invalidate(FALSE);
}

void DrawSwCtrl::RemoveData() {
  m_pDem = nullptr;
  m_rows.clear();
  m_top = 0;
  m_cur = -1;
  if (GetSafeHwnd()) Invalidate(FALSE);
}

// The pointer leads into the model's own table, so writing through it changes the model. It is
// null for a bad row, and for a record number past the end of a table that has shrunk since the
// rows were filled.
BYTE* DrawSwCtrl::Flag(int row) const {
  if (!m_pDem || row < 0 || row >= GetRowCount()) return nullptr;
  DemAttr& a = m_pDem->Attr();
  const size_t no = (size_t)m_rows[(size_t)row];
  if (m_index == INDEX_LAYER) return no < a.Layer().size() ? &a.Layer()[no].bFlag : nullptr;
  if (m_index == INDEX_COLOR) return no < a.Color().size() ? &a.Color()[no].bFlag : nullptr;
  return no < a.PenWidth().size() ? &a.PenWidth()[no].bFlag : nullptr;
}

CString DrawSwCtrl::GetRowText(int row) const {
  CString s;
  if (!m_pDem || row < 0 || row >= GetRowCount()) return s;
  const DemAttr& a = m_pDem->Attr();
  const int no = m_rows[(size_t)row];
  if (m_index == INDEX_LAYER) {
    const DEMATTR_LAYER& l = a.Layer()[(size_t)no];
    s.Format("%d: %s", no, (const char*)(a.Record().bLayerByLabel ? l.strLabel : l.strName));
  } else if (m_index == INDEX_COLOR) {
    s.Format("%d", no);
  } else {
    s.Format("%d: %s", no, (const char*)a.PenWidth()[(size_t)no].strName);
  }
  return s;
}

BOOL DrawSwCtrl::GetCheck(int row) const {
  const BYTE* f = Flag(row);
  // The bit means "not drawn", so the box is ticked when the bit is clear.
  return f && !(*f & DEMATTR_NODRAW);
}

BOOL DrawSwCtrl::ToggleRow(int row) {
  // the model may have gone with its document since the rows were filled
  CVDocument* doc = m_pDem ? TlkSrchDocFromDem(m_pDem) : nullptr;
  // This test has to come before Flag, which follows m_pDem into the model.
  if (!doc) {
    RemoveData();
    return FALSE;
  }
  BYTE* f = Flag(row);
  if (!f) return FALSE;
  *f ^= DEMATTR_NODRAW;
  m_cur = row;
  doc->SetModifiedFlag(TRUE);
  doc->UpdateAllViews(nullptr);
  if (GetSafeHwnd()) Invalidate(FALSE);
  return TRUE;
}

int DrawSwCtrl::VisibleRows() const {
  CRect rc;
  GetClientRect(&rc);
  // Only whole rows count: a height of 100 gives 100 / 18 = 5. The minimum of 1 keeps the
  // scrolling sums usable in a very low window.
  return std::max(1, rc.Height() / kRowHeight);
}

void DrawSwCtrl::SetTopRow(int row) {
  // With 20 rows and 5 visible the top row is at most 15; when everything fits it is 0.
  const int top = std::clamp(row, 0, std::max(0, GetRowCount() - VisibleRows()));
  if (top == m_top) return;
  m_top = top;
  Invalidate(FALSE);
}

int DrawSwCtrl::HitTest(CPoint pt) const {
  CRect rc;
  GetClientRect(&rc);
  if (!rc.PtInRect(pt)) return -1;
  // With m_top at 3, a click at y = 40 gives 3 + 40 / 18 = row 5.
  const int row = m_top + pt.y / kRowHeight;
  return row < GetRowCount() ? row : -1;
}

void DrawSwCtrl::DrawCtrl(CDC* pDC) {
  CRect rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(&rc, GetSysColor(COLOR_WINDOW));
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
  const DemAttr* a = m_pDem ? &m_pDem->Attr() : nullptr;
  // The loop ends when y passes the bottom edge, so a partly visible last row is drawn too.
  // Without a model only the background is painted.
  for (int row = m_top, y = 0; a && row < GetRowCount() && y < rc.bottom; row++, y += kRowHeight) {
    if (row == m_cur) pDC->FillSolidRect(0, y, rc.Width(), kRowHeight, RGB(220, 232, 248));
    const int by = y + (kRowHeight - kBox) / 2;
    pDC->FillSolidRect(4, by, kBox, kBox, RGB(255, 255, 255));
    pDC->Draw3dRect(4, by, kBox, kBox, RGB(96, 96, 96), RGB(96, 96, 96));
    if (GetCheck(row)) {
      // the tick: two strokes inside the box
      pDC->MoveTo(6, by + 5);
      pDC->LineTo(8, by + 8);
      pDC->LineTo(13, by + 2);
    }
    int x = 4 + kBox + 6;
    if (m_index == INDEX_COLOR) {
      const COLORREF c = a->GetColor(m_rows[(size_t)row]);
      pDC->FillSolidRect(x, y + 3, kSwatch, kRowHeight - 6, c);
      pDC->Draw3dRect(x, y + 3, kSwatch, kRowHeight - 6, RGB(0, 0, 0), RGB(0, 0, 0));
      x += kSwatch + 6;
    }
    const CString t = GetRowText(row);
    pDC->TextOut(x, y + 2, t);
  }
}

void DrawSwCtrl::OnPaint() {
  CPaintDC dc(this);
  DrawCtrl(&dc);
}

LRESULT DrawSwCtrl::OnPrintClient(WPARAM wParam, LPARAM) {
  if (CDC* dc = CDC::FromHandle((HDC)wParam)) DrawCtrl(dc);
  return 0;
}

void DrawSwCtrl::OnLButtonDown(UINT, CPoint point) {
  SetFocus();
  const int row = HitTest(point);
  if (row >= 0) ToggleRow(row);
}

BOOL DrawSwCtrl::OnMouseWheel(UINT, short zDelta, CPoint) {
  // One wheel notch moves three rows, upwards for a positive delta. The division comes first and
  // truncates, so a delta smaller than a notch does not scroll.
  SetTopRow(m_top - zDelta / WHEEL_DELTA * 3);
  return TRUE;
}

void DrawSwCtrl::OnKeyDown(UINT nChar, UINT, UINT) {
  const int n = GetRowCount();
  if (!n) return;
  // While no row is current the keys count from row 0, so the space key then toggles the first
  // row.
  int cur = m_cur < 0 ? 0 : m_cur;
  switch (nChar) {
    case VK_UP: cur = std::max(0, cur - 1); break;
    case VK_DOWN: cur = std::min(n - 1, cur + 1); break;
    case VK_SPACE: ToggleRow(cur); return;
    default: return;
  }
  m_cur = cur;
  // Scrolls just far enough to keep the current row in sight: with 5 rows visible from row 2,
  // moving to row 7 makes row 3 the top.
  if (cur < m_top) SetTopRow(cur);
  else if (cur >= m_top + VisibleRows()) SetTopRow(cur - VisibleRows() + 1);
  Invalidate(FALSE);
}
