/*
 * Runs a group's command grid as a window in two forms, told apart by the caption style. The
 * constructor reads the group's records and sizes the grid, Create picks the drop position, and
 * OnInitDialog restores the floating form or takes the mouse capture. Moves and sizes flow back
 * into the group through StorePlacement; menu edits change the group first and then rebuild the
 * window from it with Refresh. OnExitSizeMove and SnapAfterMove turn m_bFloatLayout off while they
 * place the window, so that OnSize does not re-flow it. The object deletes itself with its window.
 */
#include "launcher/WinsCmdToolWnd.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "framelib/CVApp.h"
#include "framelib/CVDocView.h"
#include "framelib/CVDocument.h"
#include "framelib/Tlk.h"
#include "framelib/VCmdInf.h"
#include "framelib/VCmdManager.h"
#include "gdi/CDC.h"
#include "launcher/CVSvyWinsCadDlg.h"
#include "launcher/CWinsCadCmdGroup.h"
#include "launcher/LaunchCommand.h"
#include "launcher/CVSvyWinsCadBar.h"
#include "launcher/XGrpButton.h"
#include "framelib/SvyMenuBox.h"
#include "frame/CVSvyFrameWnd.h"
#include "mfc/CMenu.h"
#include "win32/Mbcs.h"
#include "mfc/CToolTipCtrl.h"
#include "suite/TrelkIni.h"
#include "suite/VfxUtil.h"
#include "win32/CommCtrl.h"
#include "win32/HostClock.h"
#include "win32/WinUser.h"

IMPLEMENT_DYNAMIC(WinsCmdToolWnd, CDialog)

namespace {

// The context menu's commands.
constexpr UINT kIdDelete = 520;
// The message map sends kIdDelete + 1 to kIdAddLast to OnAddByCategory, so an adding item's number
// has to lie in that range.
constexpr UINT kIdAddLast = 534;
constexpr UINT kIdAddEmpty = 538;
constexpr UINT kIdGroup = 539;

// The adding items: command, text, category of the host's commands.
struct AddItem {
  UINT nID;
  const char* pszText;  // UTF-8
  DWORD dwCategory;
};
// Listed in menu order, not by number; the entry with number 0 becomes a separator.
const AddItem kAddItems[] = {
    {521, "追加-CAD編集", 200021},
    {522, "追加-測量図編集", 200022},
    {526, "追加-縦横断図編集", 110115},
    {528, "追加-DM編集", 110117},
    {0, nullptr, 0},
    {523, "追加-測量計算", 110111},
    {524, "追加-基準点", 110112},
    {525, "追加-縦横断測量", 110114},
    {527, "追加-ＧＰＳ測量", 110116},
    {529, "追加-地籍測量", 110118},
    {530, "追加-建物登記", 110119},
    {531, "追加-水準測量", 110120},
    {532, "追加-文書作成", 110121},
    {533, "追加-都市部官民", 110122},
    {534, "追加-ＵＴＬ", 110113},
};

}  // namespace

BEGIN_MESSAGE_MAP(WinsCmdToolWnd, CDialog)
ON_WM_EXITSIZEMOVE()
ON_WM_GETMINMAXINFO()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_MOVE()
ON_WM_KILLFOCUS()
ON_WM_NCLBUTTONDBLCLK()
ON_WM_LBUTTONDBLCLK()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_CONTEXTMENU()
ON_COMMAND_RANGE(kIdDelete + 1, kIdAddLast, &WinsCmdToolWnd::OnAddByCategory)
ON_COMMAND(kIdDelete, &WinsCmdToolWnd::OnDeleteSlot)
ON_COMMAND(kIdAddEmpty, &WinsCmdToolWnd::OnAddEmpty)
ON_COMMAND(kIdGroup, &WinsCmdToolWnd::OnGroupSettings)
ON_MESSAGE(WM_SVYMENUBOX_CMDSELECT, &WinsCmdToolWnd::OnCmdSelected)
END_MESSAGE_MAP()

namespace {

// The column (or row) of a coordinate: a coordinate on a cell's far edge still belongs
// to that cell.
int CellOf(int v, int cell) {
  // With cells of 56, 56 gives 0, 57 gives (57 + 55) / 56 - 1 = 1, and 112 still gives 1. Negative
  // coordinates, as over the caption, count as the first cell.
  if (cell <= 0 || v <= cell) return 0;
  return (v + cell - 1) / cell - 1;
}

}  // namespace

// The commands are loaded here, before any window exists, because Create needs the grid's width to
// place the drop-down left of its button.
WinsCmdToolWnd::WinsCmdToolWnd(XGrpButton* pOwner) : CDialog(XGrpButton::kToolWndTemplate), m_pOwner(pOwner) {
  LoadCommands();
}

// The owner is told only while its button still has a window; ForgetOwner clears the pointer when
// the button goes first.
WinsCmdToolWnd::~WinsCmdToolWnd() {
  if (m_hWnd && CWnd::GetCapture() == this) ::ReleaseCapture();
  if (m_pOwner && m_pOwner->GetSafeHwnd()) m_pOwner->OnToolWndClosed();
}

CWinsCadCmdGroup* WinsCmdToolWnd::Group() const { return m_pOwner ? m_pOwner->GetCmdGroup() : nullptr; }

// Keeps m_aCmd parallel to the group's records, with null for an empty slot, so one index serves
// both. Without a command manager the list stays empty. Fewer than five records set the column
// count to their number (at least 1); otherwise the present count stands.
void WinsCmdToolWnd::LoadCommands() {
  m_aCmd.clear();
  CWinsCadCmdGroup* group = Group();
  if (!group) return;
  m_szImage = m_pOwner->GetImageSize();
  const int n = group->GetRecCount();
  CVApp* app = TlkGetApp();
  VCmdManager* mgr = app ? app->GetCmdManager(4, true) : nullptr;
  if (mgr && n > 0) {
    for (int i = 0; i < n; ++i) {
      const DWORD id = group->GetRec(i)->m_dwID;
      m_aCmd.push_back(id ? mgr->GetInf(id) : nullptr);
    }
  }
  if (n < 5) m_nCols = n > 0 ? n : 1;
  Layout();
}

void WinsCmdToolWnd::Layout() {
  // With no commands the last size stays, so the window does not shrink to nothing.
  if (m_nCols <= 0 || m_aCmd.empty()) return;
  const int n = (int)m_aCmd.size();
  // Rounded up: 12 slots in 5 columns make (12 + 4) / 5 = 3 rows, the last one partly filled.
  m_nRows = (n + m_nCols - 1) / m_nCols;
  const CSize cell = GetCellSize();
  m_szGrid = CSize(m_nCols * cell.cx, m_nRows * cell.cy);
}

// What the floating form adds around the grid. LayoutFloating, OnGetMinMaxInfo and OnExitSizeMove
// all use it, so the size limits and the sizes set agree.
CSize WinsCmdToolWnd::FrameSize() const {
  return CSize(2 * ::GetSystemMetrics(SM_CXSIZEFRAME) + 8,
               ::GetSystemMetrics(SM_CYSMCAPTION) + 2 * ::GetSystemMetrics(SM_CYSIZEFRAME) + 8);
}

// Changes pt only when the grid placed there has to move. A grid larger than the work area is left
// where it is, since no move could fit it.
void WinsCmdToolWnd::KeepInWorkArea(CPoint& pt) const {
  const CRect rc(pt, m_szGrid);
  CRect work;
  if (!VfxGetWorkArea(&rc, &work, 2) || rc.Width() > work.Width() || rc.Height() > work.Height()) return;
  CRect moved = rc;
  if (VfxClipRectToMonitorWorkArea(&moved) && moved != rc) pt = moved.TopLeft();
}

// Turns the window into the floating form or lays a floating one out again. Adding the caption
// makes HasCaption true, which is what StorePlacement records and what keeps OnKillFocus from
// closing the window. When a drop-down floats, the size change made here reaches StorePlacement
// through OnSize, and so the group.
void WinsCmdToolWnd::LayoutFloating(int x, int y, int nColumns) {
  ModifyStyle(0, WS_CAPTION | WS_SYSMENU | WS_THICKFRAME);
  // A stored column count of 0 or past the slots is taken into range.
  const int most = std::max(1, (int)m_aCmd.size());
  m_nCols = std::clamp(nColumns, 1, most);
  Layout();
  CPoint pt(x, y);
  KeepInWorkArea(pt);
  const CSize frame = FrameSize();
  SetWindowPos(nullptr, pt.x, pt.y, m_szGrid.cx + frame.cx, m_szGrid.cy + frame.cy,
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  // Set last, so that the sizing of a window that was not yet floating does not re-flow its
  // columns in OnSize.
  m_bFloatLayout = TRUE;
}

// The position is worked out before the base call because OnInitDialog runs inside it and uses
// m_ptPos. In a work area from 0 to 1920, a button ending at 60 opens the grid at x = 60, while
// one starting at 1860 opens a grid 280 wide at 1580.
BOOL WinsCmdToolWnd::Create(UINT nIDTemplate, CWnd* pParentWnd) {
  if (pParentWnd && pParentWnd->GetSafeHwnd()) {
    CRect btn;
    pParentWnd->GetWindowRect(&btn);
    CRect work;
    if (VfxGetWorkArea(pParentWnd->GetSafeHwnd(), &work, 2)) {
      // Towards the middle of the screen.
      m_ptPos.x = work.left + work.Width() / 2 > btn.right ? btn.right : btn.left - m_szGrid.cx;
      m_ptPos.y = btn.top + btn.Height() / 2;
    }
  }
  return CDialog::Create(nIDTemplate, pParentWnd);
}

BOOL WinsCmdToolWnd::OnInitDialog() {
  CDialog::OnInitDialog();
  MakeTips();
  CWinsCadCmdGroup* group = Group();
  if (group) SetWindowText(group->m_strName);
  if (group && group->m_dwFloat) {
    LayoutFloating(group->m_nLeft, group->m_nTop, (int)group->m_dwColumns);
  } else {
    KeepInWorkArea(m_ptPos);
    SetWindowPos(nullptr, m_ptPos.x, m_ptPos.y, m_szGrid.cx, m_szGrid.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    // The capture brings presses outside the window here too, where OnLButtonDown decides whether
    // to float or to close. It also marks the drop-down form for the mouse handlers.
    SetCapture();
    m_dwOpenTime = (DWORD)svy::HostClockNow();
  }
  // Until now StorePlacement did nothing, so the moves and sizes of the set-up could not overwrite
  // the stored placement.
  m_bInit = TRUE;
  return TRUE;
}

void WinsCmdToolWnd::StorePlacement() {
  CWinsCadCmdGroup* group = Group();
  if (!m_bInit || !group || !m_hWnd) return;
  CRect rc;
  GetWindowRect(&rc);
  group->m_nLeft = rc.left;
  group->m_nTop = rc.top;
  group->m_dwFloat = HasCaption() ? 1 : 0;
  group->m_dwColumns = (DWORD)m_nCols;
}

// The result can lie past the last slot: 12 slots in 5 columns leave cells 12 to 14 without a
// record. OnLButtonUp and OnDeleteSlot therefore compare it with the record count. With cells of
// 56 and 5 columns, the point (60, 60) is row 1, column 1, slot 6.
int WinsCmdToolWnd::HitTest(CPoint pt) const {
  CRect rc;
  GetWindowRect(&rc);
  ScreenToClient(&rc);
  if (!rc.PtInRect(pt)) return -1;
  const CSize cell = GetCellSize();
  return CellOf(pt.y, cell.cy) * m_nCols + CellOf(pt.x, cell.cx);
}

CRect WinsCmdToolWnd::CellRect(int nIndex) const {
  const CSize cell = GetCellSize();
  const int row = nIndex / std::max(1, m_nCols), col = nIndex % std::max(1, m_nCols);
  return CRect(CPoint(col * cell.cx, row * cell.cy), cell);
}

void WinsCmdToolWnd::OnPaint() {
  CPaintDC dc(this);
  PaintCells(&dc);
}

void WinsCmdToolWnd::PaintCells(CDC* pDC) const {
  CDC& dc = *pDC;
  const CString folder = TrelkIni().GetTrelkPath(TRELKPATH_BITMAP);
  // Goes over the whole grid, not just the slots, so the spare cells of the last row get their
  // edge too.
  for (int i = 0; i < m_nRows * m_nCols; ++i) {
    CRect rc = CellRect(i);
    dc.DrawEdge(&rc, EDGE_RAISED, BF_RECT);
    if (i < (int)m_aCmd.size() && m_aCmd[i]) {
      dc.DrawEdge(&rc, EDGE_RAISED, BF_RECT);
      const CString name = m_aCmd[i]->GetImageFileName();
      if (!name.IsEmpty()) {
        // The icon is loaded from its file at each paint and belongs to this code, so it is
        // destroyed after drawing. A missing or unreadable file leaves the cell with its edge
        // alone.
        HICON icon =
            (HICON)::LoadImage(nullptr, folder + "\\" + name, IMAGE_ICON, m_szImage.cx, m_szImage.cy, LR_LOADFROMFILE);
        if (icon) {
          ::DrawIconEx(dc.m_hDC, rc.left + kIconInset, rc.top + kIconInset, icon, m_szImage.cx, m_szImage.cy, 0,
                       nullptr, DI_NORMAL);
          ::DestroyIcon(icon);
        }
      }
    }
    if (i == m_nSelSlot) dc.DrawEdge(&rc, EDGE_SUNKEN, BF_RECT);
  }
}

void WinsCmdToolWnd::FloatFromDropDown() {
  // m_ptPos is the drop position already moved into the work area by OnInitDialog. Five columns
  // are a wish; LayoutFloating cuts them to the number of slots.
  LayoutFloating(m_ptPos.x, m_ptPos.y, 5);
  ::ReleaseCapture();
}

void WinsCmdToolWnd::OnLButtonUp(UINT nFlags, CPoint point) {
  CDialog::OnLButtonUp(nFlags, point);
  const int slot = HitTest(point);
  CWinsCadCmdGroup* group = Group();
  if (slot < 0 || !group || slot >= group->GetRecCount()) return;
  const DWORD id = group->GetRec(slot)->m_dwID;
  if (id == 0) return;
  // Taken before the launch, so that whatever the launch does to the capture cannot change whether
  // the window closes.
  const bool dropDown = CWnd::GetCapture() == this;
  LaunchCommand(id);
  // The command was only posted, so it runs after the drop-down has gone. The object is deleted in
  // this call and no member may be used after it.
  if (dropDown) DestroyWindow();
}

// While the drop-down holds the capture, a press on the owner button floats it or is swallowed, a
// press elsewhere closes it, and one inside waits for OnLButtonUp to launch.
void WinsCmdToolWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  CDialog::OnLButtonDown(nFlags, point);
  if (CWnd::GetCapture() != this) return;
  CPoint screen = point;
  ClientToScreen(&screen);
  if (m_pOwner && m_pOwner->GetSafeHwnd()) {
    CRect btn;
    m_pOwner->GetWindowRect(&btn);
    if (btn.PtInRect(screen)) {
      // The button's first press went to another window, so the second arrives here as a plain
      // press and the time has to tell a double click. The unsigned difference survives a wrap of
      // the clock: opened at 0xFFFFFFF0 and pressed at 0x10 gives 32.
      if ((DWORD)svy::HostClockNow() - m_dwOpenTime < kFloatClickMs) FloatFromDropDown();
      return;
    }
  }
  CRect rc;
  GetWindowRect(&rc);
  if (rc.PtInRect(screen)) return;
  // A press elsewhere is pressed again for the window under the cursor, and the drop-down
  // gives way to it.
  ::mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
  // Moving the focus to the button makes OnKillFocus destroy this captionless window, so nothing
  // may follow this call.
  if (m_pOwner && m_pOwner->GetSafeHwnd()) m_pOwner->SetFocus();
}

void WinsCmdToolWnd::OnLButtonDblClk(UINT nFlags, CPoint point) {
  if (CWnd::GetCapture() == this && m_pOwner) FloatFromDropDown();
  CDialog::OnLButtonDblClk(nFlags, point);
}

void WinsCmdToolWnd::OnMouseMove(UINT nFlags, CPoint point) {
  m_nSelSlot = -1;
  CDialog::OnMouseMove(nFlags, point);
}

void WinsCmdToolWnd::OnKillFocus(CWnd* pNewWnd) {
  // Without a caption this is still the drop-down. The return matters: after DestroyWindow the
  // object no longer exists, and the base call would use it.
  if (!HasCaption()) {
    DestroyWindow();
    return;
  }
  CDialog::OnKillFocus(pNewWnd);
}

void WinsCmdToolWnd::OnNcLButtonDblClk(UINT nHitTest, CPoint point) {
  if (nHitTest == HTCAPTION) {
    // Cleared before the window goes, so that the next OnInitDialog opens the group as a
    // drop-down. The message is kept from the base class, whose default for a caption double click
    // is to maximize.
    if (CWinsCadCmdGroup* group = Group()) group->m_dwFloat = 0;
    DestroyWindow();
    return;
  }
  CDialog::OnNcLButtonDblClk(nHitTest, point);
}

// The close box of the floating form ends here. The base version would only end a modal dialog,
// and this window is modeless, so it is destroyed directly.
void WinsCmdToolWnd::OnCancel() {
  if (CWinsCadCmdGroup* group = Group()) group->m_dwFloat = 0;
  DestroyWindow();
}

void WinsCmdToolWnd::OnMove(int x, int y) {
  CDialog::OnMove(x, y);
  StorePlacement();
}

// Re-flows the grid while the user drags the frame: a client width of 300 with cells of 56 gives 5
// columns. A width for less than one column or for more columns than slots keeps the present
// count. The placement is stored last, so the group gets the new columns.
void WinsCmdToolWnd::OnSize(UINT nType, int cx, int cy) {
  CDialog::OnSize(nType, cx, cy);
  if (m_bFloatLayout) {
    const int cols = cx / std::max(1, GetCellSize().cx);
    m_bResized = TRUE;
    if (cols != m_nCols && cols >= 1 && cols <= (int)m_aCmd.size()) {
      m_nCols = cols;
      Layout();
      Invalidate(TRUE);
    }
    MoveTips();
  }
  StorePlacement();
}

// The width may range from one cell to all slots in a single row. Both limits have the same
// height, that of the present grid, so only the width can be dragged and the rows follow from it.
void WinsCmdToolWnd::OnGetMinMaxInfo(MINMAXINFO* lpMMI) {
  CDialog::OnGetMinMaxInfo(lpMMI);
  Layout();
  const CSize frame = FrameSize();
  const CSize cell = GetCellSize();
  lpMMI->ptMinTrackSize = CPoint(cell.cx + frame.cx, m_szGrid.cy + frame.cy);
  lpMMI->ptMaxTrackSize = CPoint((int)m_aCmd.size() * cell.cx + frame.cx, m_szGrid.cy + frame.cy);
}

// After a resize the frame is fitted to whole cells, dropping the spare width that OnSize left. A
// plain move, with no size change seen, tries to snap instead.
void WinsCmdToolWnd::OnExitSizeMove() {
  if (m_hWnd && m_bFloatLayout && m_bResized) {
    m_bResized = FALSE;
    CRect rc;
    GetWindowRect(&rc);
    const CSize frame = FrameSize();
    // Off during the fitting; otherwise OnSize would set m_bResized again and the next plain move
    // would be taken for a resize.
    m_bFloatLayout = FALSE;
    SetWindowPos(nullptr, rc.left, rc.top, m_szGrid.cx + frame.cx, m_szGrid.cy + frame.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    m_bFloatLayout = TRUE;
  } else if (m_hWnd && m_bFloatLayout) {
    SnapAfterMove();
  }
  if (m_hWnd) Invalidate(TRUE);
}

namespace {

// Top-left, top-right, bottom-right, bottom-left.
std::array<CPoint, 4> Corners(const CRect& rc) {
  return {CPoint(rc.left, rc.top), CPoint(rc.right, rc.top), CPoint(rc.right, rc.bottom), CPoint(rc.left, rc.bottom)};
}

// The distance is rounded before the test: 39.4 becomes 39 and snaps, 39.5 becomes 40 and does
// not.
bool Near(CPoint a, CPoint b) {
  const double d = std::hypot(double(a.x - b.x), double(a.y - b.y));
  return std::lround(d) < WinsCmdToolWnd::kSnapDistance;
}

}  // namespace

// Moves the window whole or not at all: a target that starts below 1 or runs past the primary
// screen's full-screen area is refused, not trimmed. SnapAfterMove goes on to its second pass when
// the first is refused.
bool WinsCmdToolWnd::MoveTo(CPoint topLeft) {
  CRect rc;
  GetWindowRect(&rc);
  if (topLeft.x < 1 || topLeft.y < 1 || topLeft.x + rc.Width() > ::GetSystemMetrics(SM_CXFULLSCREEN) ||
      topLeft.y + rc.Height() > ::GetSystemMetrics(SM_CYFULLSCREEN))
    return false;
  SetWindowPos(nullptr, topLeft.x, topLeft.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  return true;
}

void WinsCmdToolWnd::SnapAfterMove() {
  if (!HasCaption()) return;
  // Each way out below has to turn this on again, or OnSize would stop re-flowing the columns.
  m_bFloatLayout = FALSE;
  CRect me;
  GetWindowRect(&me);
  const std::array<CPoint, 4> mine = Corners(me);
  std::vector<CRect> others;
  // Null when the button's parent is not the palette dialog; the list of tool windows then stays
  // empty and only the document's views can attract.
  auto* dlg = m_pOwner ? dynamic_cast<CVSvyWinsCadDlg*>(m_pOwner->GetParent()) : nullptr;
  for (int i = 0; dlg && i < CVSvyWinsCadDlg::kGroupButtons; ++i) {
    XGrpButton* b = dlg->GetGrpButton(i);
    WinsCmdToolWnd* w = b && b != m_pOwner ? b->GetToolWnd() : nullptr;
    if (!w || !w->GetSafeHwnd() || !w->IsWindowVisible()) continue;
    CRect rc;
    w->GetWindowRect(&rc);
    others.push_back(rc);
  }
  // Beside another tool window: the first of its corners near any of ours.
  bool found = false, moved = false;
  for (const CRect& rc : others) {
    const std::array<CPoint, 4> theirs = Corners(rc);
    for (int o = 0; o < 4 && !found; ++o)
      for (int m = 0; m < 4 && !found; ++m)
        if (Near(theirs[o], mine[m])) {
          found = true;
          // Any corner may meet any other, which puts windows side by side. Our top-left at (302,
          // 105) near their top-right at (300, 100) moves us by (-2, -5).
          moved = MoveTo(me.TopLeft() + (theirs[o] - mine[m]));
        }
    // Only the first pair found is tried, even if MoveTo refused it.
    if (found) break;
  }
  if (moved) {
    m_bFloatLayout = TRUE;
    return;
  }
  // Into a corner of a tool window or of a document view (inside its scroll bars).
  if (CVDocument* doc = TlkGetActiveDocument()) {
    // The views are added behind the tool windows, so in the next pass a tool window wins over a
    // view.
    POSITION pos = doc->GetFirstViewPosition();
    while (pos) {
      auto* view = dynamic_cast<CVDocView*>(doc->GetNextView(pos));
      if (!view || !view->GetSafeHwnd()) continue;
      CRect rc;
      view->GetWindowRect(&rc);
      rc.right -= ::GetSystemMetrics(SM_CXVSCROLL);
      rc.bottom -= ::GetSystemMetrics(SM_CYHSCROLL);
      others.push_back(rc);
    }
  }
  // Here a corner meets only its own kind, top-left to top-left and so on, which lays the window
  // inside the other rectangle. One match is tried and its result is final.
  for (const CRect& rc : others) {
    const std::array<CPoint, 4> theirs = Corners(rc);
    int c = 0;
    while (c < 4 && !Near(theirs[c], mine[c])) ++c;
    if (c == 4) continue;
    MoveTo(me.TopLeft() + (theirs[c] - mine[c]));
    break;
  }
  m_bFloatLayout = TRUE;
}

// Objects of this class have to come from new. Any DestroyWindow call on them ends here, so
// callers inside the class return right after it.
void WinsCmdToolWnd::PostNcDestroy() { delete this; }

// Builds the tips for the present layout in a new control. If it cannot be created there are no
// tips, and MoveTips and PreTranslateMessage both allow for the null pointer.
void WinsCmdToolWnd::MakeTips() {
  m_pToolTip.reset();
  auto tip = std::make_unique<CToolTipCtrl>();
  if (!tip->Create(this, TTS_ALWAYSTIP)) return;
  tip->SetDelayTime(TTDT_RESHOW, 100);
  tip->SetDelayTime(TTDT_INITIAL, 100);
  for (int i = 0; i < m_nRows * m_nCols && i < (int)m_aCmd.size(); ++i) {
    if (!m_aCmd[i]) continue;
    const CRect rc = CellRect(i);
    // The tool's number is the slot plus 1; MoveTips finds the tool by the same sum.
    tip->AddTool(this, m_aCmd[i]->GetProName(), &rc, (UINT_PTR)i + 1);
  }
  m_pToolTip = std::move(tip);
}

void WinsCmdToolWnd::MoveTips() {
  if (!m_pToolTip) return;
  for (int i = 0; i < (int)m_aCmd.size(); ++i) {
    if (!m_aCmd[i]) continue;
    const CRect rc = CellRect(i);
    m_pToolTip->SetToolRect(this, (UINT_PTR)i + 1, &rc);
  }
}

// Sends input that is not meant for the grid to where the user expects it. The wheel goes to the
// active view unless a dialog of this window is open, and key presses go to the main window and
// are swallowed here even when there is none. Mouse messages are shown to the tip control and then
// handled as usual.
BOOL WinsCmdToolWnd::PreTranslateMessage(MSG* pMsg) {
  switch (pMsg->message) {
    case WM_MOUSEWHEEL:
      if (!m_bDlgOpen) {
        if (CVDocView* view = TlkGetActiveView()) {
          view->PostMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
          return TRUE;
        }
      }
      break;
    case WM_KEYDOWN:
      // Keys typed here belong to the main window.
      if (CWnd* main = TlkGetMainWnd()) {
        main->SetForegroundWindow();
        main->PostMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
      }
      return TRUE;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
      if (m_pToolTip && m_pToolTip->GetSafeHwnd()) m_pToolTip->RelayEvent(pMsg);
      break;
  }
  return CDialog::PreTranslateMessage(pMsg);
}

void WinsCmdToolWnd::OnContextMenu(CWnd*, CPoint pos) {
  CWinsCadCmdGroup* group = Group();
  if (!group || !group->m_dwFloat) return;
  CPoint pt = pos;
  ScreenToClient(&pt);
  // The menu's choice comes back as a separate WM_COMMAND, so the slot is kept in this member for
  // the handlers; painting also shows it sunken.
  m_nSelSlot = HitTest(pt);
  if (m_nSelSlot < 0) return;
  Invalidate(TRUE);
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  menu.AppendMenu(MF_STRING, kIdGroup, SJIS("グループ設定"));
  menu.AppendMenu(MF_SEPARATOR);
  for (const AddItem& it : kAddItems) {
    if (!it.nID) menu.AppendMenu(MF_SEPARATOR);
    else menu.AppendMenu(MF_STRING, it.nID, svy::Utf8ToCp932(it.pszText).c_str());
  }
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING, kIdAddEmpty, SJIS("追加-空欄"));
  menu.AppendMenu(MF_SEPARATOR);
  menu.AppendMenu(MF_STRING, kIdDelete, SJIS("削除"));
  menu.TrackPopupMenu(TPM_RIGHTBUTTON, pos.x, pos.y, this);
}

void WinsCmdToolWnd::OnAddByCategory(UINT nID) {
  // Refresh lays the window out from the group's stored place and columns, so they are brought up
  // to date before the edit.
  StorePlacement();
  if (m_nSelSlot < 0) return;
  DWORD category = 0;
  for (const AddItem& it : kAddItems)
    if (it.nID == nID) category = it.dwCategory;
  m_dwPicked = 0;
  m_bDlgOpen = TRUE;
  Invalidate(TRUE);
  CRect rc;
  GetWindowRect(&rc);
  rc.InflateRect(10, 10);
  // The dialog writes its choice to m_dwPicked, and OnCmdSelected inserts it when the dialog's
  // message arrives.
  SvyMenuBox_CmdSelectDlg(this, &rc, &m_dwPicked, category);
  m_bDlgOpen = FALSE;
  if (m_hWnd) Invalidate(TRUE);
  m_nSelSlot = -1;
}

LRESULT WinsCmdToolWnd::OnCmdSelected(WPARAM, LPARAM) {
  InsertAt(m_nSelSlot, m_dwPicked);
  // Steps on so that further picks follow in order: two picks starting at slot 2 land in 2 and 3.
  ++m_nSelSlot;
  Invalidate(TRUE);
  CWinsCadCmdGroup* group = Group();
  // A single record means the group has just got its first command, so the button's picture is
  // brought up to date.
  if (group && group->GetRecCount() == 1 && m_pOwner) {
    m_pOwner->UpdateBitmap();
    m_pOwner->Invalidate(TRUE);
  }
  return 0;
}

void WinsCmdToolWnd::OnAddEmpty() {
  StorePlacement();
  if (m_nSelSlot >= 0) InsertAt(m_nSelSlot, 0);
  m_nSelSlot = -1;
}

void WinsCmdToolWnd::OnDeleteSlot() {
  StorePlacement();
  CWinsCadCmdGroup* group = Group();
  // The count is checked because the menu can also be opened on a spare cell of the last row,
  // which has no record to delete.
  if (m_nSelSlot >= 0 && group && group->m_dwFloat && m_nSelSlot < group->GetRecCount()) {
    group->DeleteRec(m_nSelSlot);
    Refresh();
  }
  m_nSelSlot = -1;
}

// Edits the group, not the window; Refresh then shows the result. A command the manager does not
// know is dropped, while number 0 skips the lookup and goes in with an empty name.
void WinsCmdToolWnd::InsertAt(int nSlot, DWORD dwCmd) {
  CWinsCadCmdGroup* group = Group();
  if (!group || nSlot < 0) return;
  // A negative key state means Ctrl is down at the moment of inserting. Only the local slot moves,
  // not the caller's.
  if (::GetKeyState(VK_CONTROL) < 0) ++nSlot;
  CString name;
  if (dwCmd != 0) {
    CVApp* app = TlkGetApp();
    if (VCmdManager* mgr = app ? app->GetCmdManager(4, true) : nullptr) {
      VCmdInf* inf = mgr->GetInf(dwCmd);
      if (!inf) return;
      name = inf->GetProName();
    }
  }
  if (!group->m_dwFloat) return;
  group->InsertRec(nSlot, dwCmd, name);
  Refresh();
}

// The order counts: LayoutFloating limits the columns by the newly loaded slots, and MakeTips
// takes its rectangles from the finished layout.
void WinsCmdToolWnd::Refresh() {
  CWinsCadCmdGroup* group = Group();
  if (!group || !group->m_dwFloat || !m_hWnd) return;
  LoadCommands();
  LayoutFloating(group->m_nLeft, group->m_nTop, (int)group->m_dwColumns);
  MakeTips();
  Invalidate(TRUE);
}

void WinsCmdToolWnd::OnGroupSettings() {
  CWinsCadCmdGroup* group = Group();
  if (!group) return;
  m_bDlgOpen = TRUE;
  CRect rc;
  GetWindowRect(&rc);
  rc.InflateRect(10, 10);
  // The dialog works on copies, so the group changes only when it reports success.
  CString name = group->m_strName, bitmap = group->m_strBitmap;
  if (SvyMenuBox_GrupDlg(this, &rc, name, bitmap)) {
    group->m_strName = name;
    group->m_strBitmap = bitmap;
    if (m_pOwner) {
      m_pOwner->UpdateBitmap();
      m_pOwner->Invalidate(TRUE);
    }
    if (m_hWnd) SetWindowText(name);
    auto* frame = dynamic_cast<CVSvyFrameWnd*>(TlkGetMainWnd());
    // The bar's tips are refreshed as well, since the group's name may have changed; without the
    // expected main frame or bar this is skipped.
    if (CVSvyWinsCadBar* pane = frame ? frame->PSvyWinsCadBar() : nullptr) pane->UpdateToolTip();
  }
  m_bDlgOpen = FALSE;
}
