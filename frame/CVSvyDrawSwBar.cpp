/*
 * Hosts a tab strip and two views in one dockable pane and shows one view at a time. OnCreate
 * makes the children, LayOut divides the client area between the strip and the views, and a
 * WM_DRAWSWBAR_SELTAB message reaches OnSelectTab, which swaps the visible view. The strip's
 * place, 0 for top, 1 for left and 2 for right, is read from the profile in the constructor,
 * steers LayOut and is written back when the window is destroyed. Layout and data updates test
 * each child's window first, because they can be called before all the children exist.
 */
#include "frame/CVSvyDrawSwBar.h"

#include "frame/PropDspTagDlg.h"
#include "frame/PropDspViewDlg.h"
#include "framelib/CVDocView.h"
#include "framelib/DrawSwCtrl.h"
#include "framelib/Tlk.h"
#include "gdi/CGdiObject.h"
#include "mfc/CMenu.h"
#include "mfc/CWinApp.h"
#include "win32/Mbcs.h"

IMPLEMENT_DYNAMIC(CVSvyDrawSwBar, CVBasePane)

BEGIN_MESSAGE_MAP(CVSvyDrawSwBar, CVBasePane)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_DESTROY()
ON_WM_CONTEXTMENU()
ON_MESSAGE(WM_DRAWSWBAR_SELTAB, &CVSvyDrawSwBar::OnSelTab)
ON_COMMAND_RANGE(CVSvyDrawSwBar::ID_TABS_TOP, CVSvyDrawSwBar::ID_TABS_LEFT, &CVSvyDrawSwBar::OnTabPos)
END_MESSAGE_MAP()

namespace {

// the same window and docking styles as the DM filter pane
constexpr DWORD kPaneStyle = 0x56002848;
// what the views leave free before the tab strip exists
constexpr int kTabsTop = 20;
constexpr int kTabsSide = 25;
constexpr int kNoMenuWidth = 50;

}  // namespace

CVSvyDrawSwBar::CVSvyDrawSwBar() {
  CWinApp* app = AfxGetApp();
  const int pos = app ? (int)app->GetProfileInt(DRAWSWBAR_SECTION, "TabPos", 0) : 0;
  // a user-edited place outside the three counts as on top
  m_nTabPos = pos >= 0 && pos <= 2 ? pos : 0;
}

CVSvyDrawSwBar::~CVSvyDrawSwBar() = default;

BOOL CVSvyDrawSwBar::CreateBar(CWnd* pFrame) {
  return Create(SJIS("表示フィルタ"), pFrame, CSize(320, 400), TRUE, kPaneID, kPaneStyle, AFX_CBRS_REGULAR_TABS,
                AFX_CBRS_FLOAT | AFX_CBRS_AUTOHIDE | AFX_CBRS_RESIZE | AFX_CBRS_CLOSE);
}

int CVSvyDrawSwBar::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CVBasePane::OnCreate(lpCreateStruct) == -1) return -1;
  const UINT place = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
  m_pViewDlg = std::make_unique<PropDspViewDlg>(this);
  // Returning -1 makes the creation of the pane itself fail, which CreateBar reports as FALSE.
  if (!m_pViewDlg->Create(1, 1)) return -1;
  m_pViewDlg->SetWindowPos(nullptr, 0, 0, 0, 0, place);
  m_pViewDlg->ShowWindow(SW_SHOW);
  m_pSwCtrl = std::make_unique<DrawSwCtrl>();
  if (!m_pSwCtrl->Create(this)) return -1;
  m_pSwCtrl->SetWindowPos(nullptr, 0, 0, 0, 0, place);
  // The switch control starts hidden to match m_nCurTab, which is 0 until a tab is chosen.
  m_pSwCtrl->ShowWindow(SW_HIDE);
  // The strip is given the stored place when it is made, so it comes up on the right side without
  // a later rebuild.
  m_pTagDlg = std::make_unique<PropDspTagDlg>(this, m_nTabPos);
  if (!m_pTagDlg->Create(1, 1)) return -1;
  m_pTagDlg->SetWindowPos(nullptr, 0, 0, 0, 0, place);
  m_pTagDlg->ShowWindow(SW_SHOW);
  if (CFont* font = TlkGetDefaultGUIFont()) SendMessage(WM_SETFONT, (WPARAM)font->GetSafeHandle(), 0);
  return 0;
}

void CVSvyDrawSwBar::OnDestroy() {
  if (CWinApp* app = AfxGetApp()) app->WriteProfileInt(DRAWSWBAR_SECTION, "TabPos", m_nTabPos);
  CVBasePane::OnDestroy();
}

void CVSvyDrawSwBar::OnSize(UINT nType, int cx, int cy) {
  CVBasePane::OnSize(nType, cx, cy);
  if (nType != SIZE_MINIMIZED) LayOut();
}

void CVSvyDrawSwBar::LayOut() {
  CRect r;
  // Only asks for the area the bars leave; the call at the end positions the bars themselves.
  RepositionBars(0xE800, 0xE8FF, 0, reposQuery, &r);
  m_rcChild = r;
  const bool strip = m_pTagDlg && m_pTagDlg->GetSafeHwnd();
  // The strip reports its own thickness once it has a window; until then the constants stand in
  // for it.
  const int t = strip ? m_pTagDlg->GetExtent() : (m_nTabPos == 0 ? kTabsTop : kTabsSide);
  CRect view = r, tabs = r;
  // The strip takes t pixels off one edge and the views get the rest. In an area 320 wide with t
  // at 25, a left strip covers 0 to 25 and the views 25 to 320; a right strip covers 295 to 320
  // and the views 0 to 295.
  if (m_nTabPos == 1) {
    view.left = r.left + t;
    tabs.right = r.left + t;
  } else if (m_nTabPos == 2) {
    view.right = r.right - t;
    tabs.left = r.right - t;
  } else {
    view.top = r.top + t;
    tabs.bottom = r.top + t;
  }
  const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
  // Both views get the same rectangle, the hidden one too, so changing tabs needs no new layout.
  if (m_pViewDlg && m_pViewDlg->GetSafeHwnd())
    m_pViewDlg->SetWindowPos(nullptr, view.left, view.top, view.Width(), view.Height(), flags);
  if (m_pSwCtrl && m_pSwCtrl->GetSafeHwnd())
    m_pSwCtrl->SetWindowPos(nullptr, view.left, view.top, view.Width(), view.Height(), flags);
  if (strip) m_pTagDlg->SetWindowPos(nullptr, tabs.left, tabs.top, tabs.Width(), tabs.Height(), flags);
  RepositionBars(0xE800, 0xE8FF, 0);
}

void CVSvyDrawSwBar::UpdateData() {
  if (m_pTagDlg && m_pTagDlg->GetSafeHwnd()) m_pTagDlg->UpdateTabIndex();
  if (m_pViewDlg && m_pViewDlg->GetSafeHwnd()) m_pViewDlg->UpdateData();
  if (m_pSwCtrl && m_pSwCtrl->GetSafeHwnd()) m_pSwCtrl->SetupData();
}

void CVSvyDrawSwBar::RemoveData() {
  if (m_pViewDlg && m_pViewDlg->GetSafeHwnd()) m_pViewDlg->RemoveData();
  if (m_pSwCtrl && m_pSwCtrl->GetSafeHwnd()) m_pSwCtrl->RemoveData();
}

LRESULT CVSvyDrawSwBar::OnSelTab(WPARAM, LPARAM lParam) {
  // Only the low byte of the parameter counts as the tab number.
  OnSelectTab((BYTE)lParam);
  return 0;
}

void CVSvyDrawSwBar::OnSelectTab(BYTE nTab) {
  m_nCurTab = nTab;
  const bool view = nTab == 0;
  // Tab 0 is the settings view, so tabs 1 to 3 become indexes 0 to 2. The table is chosen before
  // the control is shown, so the former one does not appear first.
  if (!view && m_pSwCtrl) m_pSwCtrl->SetIndex(nTab - 1);
  if (m_pViewDlg && m_pViewDlg->GetSafeHwnd()) m_pViewDlg->ShowWindow(view ? SW_SHOW : SW_HIDE);
  if (m_pSwCtrl && m_pSwCtrl->GetSafeHwnd()) m_pSwCtrl->ShowWindow(view ? SW_HIDE : SW_SHOW);
}

void CVSvyDrawSwBar::OnContextMenu(CWnd*, CPoint pos) { OnShowControlBarMenu(pos); }

BOOL CVSvyDrawSwBar::OnShowControlBarMenu(CPoint pt) {
  // Compares in screen coordinates, and a child without a window never matches.
  auto inside = [&](CWnd* w) {
    if (!w || !w->GetSafeHwnd()) return false;
    CRect rc;
    w->GetWindowRect(&rc);
    return rc.PtInRect(pt) != FALSE;
  };
  if (inside(m_pTagDlg.get())) {
    CMenu menu;
    if (!menu.CreatePopupMenu()) return TRUE;
    CRect wnd;
    GetWindowRect(&wnd);
    // In a pane 50 pixels wide or less the menu gets no entries.
    if (wnd.Width() > kNoMenuWidth) {
      menu.AppendMenu(MF_STRING | (m_nTabPos == 0 ? MF_CHECKED : 0), ID_TABS_TOP, SJIS("上側にタブを表示する"));
      menu.AppendMenu(MF_STRING | (m_nTabPos == 1 ? MF_CHECKED : 0), ID_TABS_LEFT, SJIS("左側にタブを表示する"));
      menu.AppendMenu(MF_STRING | (m_nTabPos == 2 ? MF_CHECKED : 0), ID_TABS_RIGHT, SJIS("右側にタブを表示する"));
    }
    // The chosen entry comes back to this window as a command, which the message map's id range
    // passes to OnTabPos.
    menu.TrackPopupMenu(TPM_RIGHTBUTTON, pt.x, pt.y, this);
    return TRUE;
  }
  // The test ignores visibility and both views share one rectangle, so a point over the switch
  // control also ends here, handled without a menu.
  if (inside(m_pViewDlg.get())) return TRUE;
  return FALSE;
}

void CVSvyDrawSwBar::OnTabPos(UINT nID) {
  // The ids run top, right, left while the places run top, left, right, so the place cannot be had
  // by subtracting: 511 gives 2 and 512 gives 1.
  const int pos = nID == ID_TABS_LEFT ? 1 : nID == ID_TABS_RIGHT ? 2 : 0;
  if (!m_pTagDlg || !m_pTagDlg->GetSafeHwnd()) return;
  // The strip is hidden while it is rebuilt and moved. The new place must be stored and the tabs
  // made before LayOut, which reads both the place and the strip's thickness.
  m_pTagDlg->ShowWindow(SW_HIDE);
  m_nTabPos = pos;
  m_pTagDlg->CreateTabs(pos);
  LayOut();
  m_pTagDlg->ShowWindow(SW_SHOW);
}

BOOL CVSvyDrawSwBar::PreTranslateMessage(MSG* pMsg) {
  CVDocView* view = TlkGetActiveView();
  if (view && pMsg->message == WM_MOUSEWHEEL) {
    CRect rc;
    GetWindowRect(&rc);
    // The macros keep the sign of the screen coordinates, so points on a monitor left of the main
    // one compare correctly. A wheel turn inside the pane goes on to the base class.
    if (!rc.PtInRect(CPoint(GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam)))) {
      view->PostMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
      return TRUE;
    }
  }
  if (view && pMsg->message == WM_KEYDOWN) {
    view->PostMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
    return TRUE;
  }
  return CVBasePane::PreTranslateMessage(pMsg);
}
