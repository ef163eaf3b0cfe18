/*
 * Runs a dockable pane with a tool bar at the top, a part list in the middle and a status bar at
 * the bottom. The constructor makes the three child objects, Create gives them windows and the
 * destructor frees them. Part data and database events are passed straight to the list, which is
 * also offered each command before the pane itself. Picking clears the list's selection and posts
 * the host's pick command, while a board update selects the rows of the parts on the document's
 * board.
 */
#include "frame/CVSvyKktBar.h"

#include <map>
#include <unordered_map>

#include "frame/CVSvyKktListCtrl.h"
#include "frame/CVSvyKktToolBar.h"
#include "framelib/CVApp.h"
#include "framelib/CVDocView.h"
#include "framelib/CVDocument.h"
#include "framelib/Tlk.h"
#include "framelib/VDocBoard_PartAddr.h"
#include "gdi/CDC.h"
#include "mfc/CCmdUI.h"
#include "mfc/CControlBar.h"
#include "mfc/CStatusBar.h"
#include "mfc/CWaitCursor.h"
#include "partdb/CPartList.h"
#include "win32/Mbcs.h"

BEGIN_MESSAGE_MAP(CVSvyKktBar, CVBasePane)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_PAINT()
ON_COMMAND(CVSvyKktBar::ID_PICK, &CVSvyKktBar::OnSvykktbarKkPick)
ON_UPDATE_COMMAND_UI(CVSvyKktBar::ID_PICK, &CVSvyKktBar::OnUpdateSvykktbarKkPick)
ON_MESSAGE(VMSG_DOCBOARDUPDATE, &CVSvyKktBar::OnVmsgDocBoardUpdate)
END_MESSAGE_MAP()

namespace {

// visible child clipping siblings and children, at the top with a bottom border, floating in
// a multi-pane frame, hidden in place
constexpr DWORD kPaneStyle = 0x56002848;
constexpr DWORD kStatusStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM;
constexpr DWORD kListStyle = WS_CHILD | WS_VISIBLE | LVS_REPORT;

// The document a message names, while it is still open: the word parameter was taken
// when the message was posted.
CVDocument* OpenDocument(WPARAM wParam) {
  auto* doc = reinterpret_cast<CVDocument*>(wParam);
  CVApp* app = TlkGetApp();
  return doc && app && app->IsDocumentOpen(doc) ? doc : nullptr;
}

}  // namespace

CVSvyKktBar::CVSvyKktBar()
    : m_pToolBar(new CVSvyKktToolBar), m_pStatusBar(new CStatusBar), m_pListCtrl(new CVSvyKktListCtrl) {}

CVSvyKktBar::~CVSvyKktBar() {
  // The pointers are set to null because other methods test them before use.
  delete m_pToolBar;
  m_pToolBar = nullptr;
  delete m_pStatusBar;
  m_pStatusBar = nullptr;
  delete m_pListCtrl;
  m_pListCtrl = nullptr;
}

BOOL CVSvyKktBar::Create(CWnd* pFrame) {
  if (!CDockablePane::Create(SJIS("画地一覧"), pFrame, CSize(100, 200), TRUE, kPaneID, kPaneStyle,
                             AFX_CBRS_REGULAR_TABS,
                             AFX_CBRS_FLOAT | AFX_CBRS_AUTOHIDE | AFX_CBRS_RESIZE | AFX_CBRS_CLOSE))
    return FALSE;
  // A failure from here on returns at once and leaves the children to the destructor.
  if (!m_pToolBar->Create(this)) return FALSE;
  // the bar's commands and their updates come here, not to the frame
  m_pToolBar->SetOwner(this);
  m_pToolBar->SetRouteCommandsViaFrame(FALSE);
  if (!m_pStatusBar->Create(this, kStatusStyle, AFX_IDW_STATUS_BAR)) return FALSE;
  if (!m_pListCtrl->Create(kListStyle, CRect(0, 0, 0, 0), this, kListID)) return FALSE;
  // Size messages that arrive before all three children have windows are ignored by
  // LayoutChildren, so the first layout is done here.
  LayoutChildren();
  return TRUE;
}

void CVSvyKktBar::OnPartDbEvent(tagPARTDB_EVT_TYPE type, tagPARTDB_EVT_MODE mode, unsigned long record,
                                PARTDB_BLKTYPE block, unsigned short n) {
  if (m_pListCtrl) m_pListCtrl->OnPartDbEvent(type, mode, (DWORD)record, block, n);
}

void CVSvyKktBar::SetPartSysData(TrelkSysData* pData) {
  m_pPartSysData = pData;
  if (m_pListCtrl) m_pListCtrl->SetPartSysData(pData);
}

BOOL CVSvyKktBar::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // The list gets the first chance. What it leaves goes straight to CCmdTarget, which finds the
  // pick handlers in this class's message map without the base panes' own routing.
  if (m_pListCtrl && m_pListCtrl->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CVSvyKktBar::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_MOUSEWHEEL) {
    CRect rc;
    GetWindowRect(&rc);
    // The wheel position and the window rectangle are both in screen coordinates. The macros keep
    // the sign, which matters on a monitor to the left of the main one.
    CPoint pt(GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam));
    if (!rc.PtInRect(pt))
      if (CVDocView* view = TlkGetActiveView()) {
        // Wheel messages follow the focus, not the pointer. When the pointer is outside the pane
        // the message is posted to the active view, and TRUE stops it from scrolling the list as
        // well.
        view->PostMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
        return TRUE;
      }
  }
  return CDockablePane::PreTranslateMessage(pMsg);
}

void CVSvyKktBar::LayoutChildren() {
  if (!m_pToolBar || !m_pListCtrl || !m_pStatusBar) return;
  if (!m_pToolBar->GetSafeHwnd() || !m_pListCtrl->GetSafeHwnd() || !m_pStatusBar->GetSafeHwnd()) return;
  CRect r;
  GetClientRect(&r);
  const int w = r.Width();
  // The tool bar's height depends on the width it is given, so it is worked out before the list is
  // placed.
  CSize t = m_pToolBar->CalcDynamicLayout(w, LM_HORZ);
  CSize s = m_pStatusBar->CalcFixedLayout(TRUE, TRUE);
  const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
  m_pToolBar->SetWindowPos(nullptr, r.left, r.top, w, t.cy, flags);
  // The list takes what is left, with a margin of one pixel. In a client area of 200 by 300 with a
  // tool bar of 26 and a status bar of 20 it starts at (1, 27), is 198 by 252 and ends one pixel
  // above the status bar.
  m_pListCtrl->SetWindowPos(nullptr, r.left + 1, r.top + t.cy + 1, w - 2, r.Height() - s.cy - t.cy - 2, flags);
  m_pStatusBar->SetWindowPos(nullptr, r.left, r.bottom - s.cy, w, s.cy, flags);
  for (CWnd* child : {(CWnd*)m_pToolBar, (CWnd*)m_pListCtrl, (CWnd*)m_pStatusBar}) child->Invalidate(TRUE);
}

int CVSvyKktBar::OnCreate(LPCREATESTRUCT lpCreateStruct) { return CVBasePane::OnCreate(lpCreateStruct) == -1 ? -1 : 0; }

void CVSvyKktBar::OnSize(UINT nType, int cx, int cy) {
  CVBasePane::OnSize(nType, cx, cy);
  // A minimised pane has no useful client area, so the children keep their places.
  if (nType != SIZE_MINIMIZED) LayoutChildren();
}

void CVSvyKktBar::OnPaint() {
  CPaintDC dc(this);
  DrawPane(&dc);
}

void CVSvyKktBar::OnSvykktbarKkPick() {
  if (!TlkGetActiveDocument()) return;
  if (m_pListCtrl)
    for (int i = 0, n = m_pListCtrl->GetItemCount(); i < n; ++i)
      m_pListCtrl->SetItemState(i, 0, LVIS_SELECTED | LVIS_FOCUSED);
  // Posted, so the pick starts after this handler has returned.
  if (CWnd* main = TlkGetMainWnd()) main->PostMessage(WM_COMMAND, ID_HOST_PICK, 0);
}

void CVSvyKktBar::OnUpdateSvykktbarKkPick(CCmdUI* pCmdUI) {
  pCmdUI->Enable(TlkGetActiveDocument() != nullptr && m_pListCtrl != nullptr);
}

LRESULT CVSvyKktBar::OnVmsgDocBoardUpdate(WPARAM wParam, LPARAM) {
  CWaitCursor wait;
  CVDocument* doc = OpenDocument(wParam);
  if (!m_pListCtrl || !doc) return 0;
  std::map<DWORD, int> onBoard;  // part -> times listed
  for (int i = 0, n = doc->GetBoardCnt(VDOCBOARD_PARTADDR); i < n; ++i) {
    auto* addr = dynamic_cast<VDocBoard_PartAddr*>(doc->GetBoard(VDOCBOARD_PARTADDR, i));
    ULONG part = 0;
    if (addr && addr->GetAddr(part)) ++onBoard[(DWORD)part];
  }
  // each part's first row, found once rather than by a scan per part
  std::unordered_map<DWORD, int> rowOf;
  // emplace does not overwrite, so a part shown in rows 2 and 5 stays at row 2.
  for (int row = 0, n = m_pListCtrl->GetRowCount(); row < n; ++row) rowOf.emplace(m_pListCtrl->GetItemPartNo(row), row);
  CPartList* parts = m_pListCtrl->GetPartList();
  // This return has to come before EnumDataStat, because an enumeration once begun must reach
  // EnumDataEnd.
  if (!parts) return 0;
  const WORD blk = m_pListCtrl->GetGrpBlkNo();
  const int count = parts->EnumDataStat(PARTDB_BLK_GROUP, blk);
  for (int i = 0; i < count; ++i) {
    const DWORD part = parts->EnumData(PARTDB_BLK_GROUP, blk, i);
    auto listed = onBoard.find(part);
    auto row = rowOf.find(part);
    // A row is selected only if its part is in the group block, on the board and in the list.
    if (listed == onBoard.end() || row == rowOf.end()) continue;
    // Rows are only added to the selection; those already selected stay so.
    m_pListCtrl->SetItemState(row->second, LVIS_SELECTED, LVIS_SELECTED);
  }
  // Closes the enumeration begun above; the loop has no return that could pass it by.
  parts->EnumDataEnd(PARTDB_BLK_GROUP, blk);
  return 0;
}
