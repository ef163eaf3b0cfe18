/*
 * Implements the window side of a pane: creation, showing, stored layout, painting and giving up
 * its place in a parent. While a docking manager holds the pane, showing and saving go through
 * that manager; without one the pane shows its own window and takes a strip when the parent lays
 * out its children. Loading just parks the values read, and they take effect once somebody fetches
 * them with TakeLoadedState. Destruction first detaches the pane from the manager and may end by
 * deleting the object.
 */
#include "framelib/CBasePane.h"

#include "framelib/FrameLog.h"

#include <algorithm>

#include "framelib/CDockingManager.h"
#include "framelib/CDockingPanesRow.h"
#include "framelib/CFrameWnd.h"
#include "framelib/CPaneFrameWnd.h"
#include "framelib/CTabbedPane.h"
#include "framelib/PaneState.h"
#include "gdi/CDC.h"
#include "mfc/CSettingsStore.h"

IMPLEMENT_DYNAMIC(CBasePane, CWnd)

BEGIN_MESSAGE_MAP(CBasePane, CWnd)
ON_WM_PAINT()
ON_MESSAGE(WM_PRINTCLIENT, &CBasePane::OnPrintClient)
ON_WM_DESTROY()
ON_MESSAGE(WM_SIZEPARENT, &CBasePane::OnSizeParent)
END_MESSAGE_MAP()

namespace {
const char kPaneClass[] = "SvyPane";

void RegisterPaneClass() {
  // The class needs registering once per process, before the first window is created from it;
  // later calls return at once.
  static bool done = false;
  if (done) return;
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = kPaneClass;
  RegisterClass(&wc);
  done = true;
}
}  // namespace

CBasePane::CBasePane() = default;

CBasePane::~CBasePane() = default;

BOOL CBasePane::CreatePane(LPCTSTR lpszCaption, CWnd* pParentWnd, const RECT& rect, UINT nID, DWORD dwStyle) {
  RegisterPaneClass();
  // the gripper is the bar's to draw, not a window frame
  if (dwStyle & CBRS_GRIPPER) m_bHasGripper = TRUE;
  dwStyle &= ~(CBRS_GRIPPER | WS_VISIBLE);
  return CWnd::CreateEx(0, kPaneClass, lpszCaption ? lpszCaption : "", dwStyle, rect.left, rect.top,
                        rect.right - rect.left, rect.bottom - rect.top,
                        pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr, (HMENU)(UINT_PTR)nID, nullptr);
}

BOOL CBasePane::IsVisible() const {
  if (!GetSafeHwnd()) return FALSE;
  // The order of the tests matters. In a tab group the tab decides, and in an auto-hide bar the
  // button does, whatever the window's own WS_VISIBLE says. For other panes the style counts, and
  // a floating one also needs its mini frame visible.
  if (m_pTabbedPane) {
    const CMFCBaseTabCtrl* strip = m_pTabbedPane->GetUnderlyingWindow();
    return strip->IsTabVisible(strip->GetTabFromHwnd(GetSafeHwnd()));
  }
  if (m_bAutoHide) return m_bAutoHideShown;
  if (!(GetStyle() & WS_VISIBLE)) return FALSE;
  return !m_pMiniFrame || (m_pMiniFrame->GetStyle() & WS_VISIBLE);
}

void CBasePane::ShowPane(BOOL bShow, BOOL bDelay, BOOL bActivate) {
  if (!GetSafeHwnd()) return;
  LogShow(LoggingFrameOf(this), "pane-show", this, {bShow, bDelay, bActivate});
  if (m_pDockManager) {
    m_pDockManager->ShowPane(this, bShow, bDelay, bActivate);
    return;
  }
  ShowWindow(bShow ? (bActivate ? SW_SHOW : SW_SHOWNOACTIVATE) : SW_HIDE);
  // With a delay the parent keeps its present layout, so the caller has to bring about a new one
  // later. Otherwise a WM_SIZE sent to a parent frame makes it lay out again at once.
  if (bDelay) return;
  if (CWnd* parent = GetParent())
    if (CFrameWnd* frame = dynamic_cast<CFrameWnd*>(parent)) frame->SendMessage(WM_SIZE, 0, 0);
}

CDockingPanesRow* CBasePane::GetPaneRow() const { return m_pTabbedPane ? m_pTabbedPane->m_pDockRow : m_pDockRow; }

CString CBasePane::MakeProfileSection(LPCTSTR lpszProfileName, int nIndex, UINT uiID, LPCTSTR lpszKey) {
  CString s;
  s.Format("%s%s-%d-%u", lpszProfileName ? lpszProfileName : "", lpszKey ? lpszKey : "", nIndex, uiID);
  return s;
}

namespace {
CString BaseSection(const CBasePane* p, LPCTSTR lpszProfileName, int nIndex, UINT uiID) {
  // The default id stands for the pane's own control id, and a negative index counts as 0. Profile
  // "Main", index -1 and control id 120 give "MainPane-0-120".
  if (uiID == (UINT)-1) uiID = (UINT)p->GetDlgCtrlID();
  return CBasePane::MakeProfileSection(lpszProfileName, nIndex < 0 ? 0 : nIndex, uiID, "Pane");
}
}  // namespace

BOOL CBasePane::LoadState(LPCTSTR lpszProfileName, int nIndex, UINT uiID) {
  CSettingsStoreSP sp;
  CSettingsStore& store = sp.Create(FALSE, TRUE);
  if (!store.Open(BaseSection(this, lpszProfileName, nIndex, uiID))) return FALSE;
  // Read into a local first, so a failed read or a foreign id leaves values loaded earlier
  // untouched.
  PaneState s;
  s.nID = GetDlgCtrlID();
  if (!ReadPaneState(store, s)) return FALSE;
  // a section copied from another pane's id is not this pane's layout
  if (s.nID != GetDlgCtrlID()) return FALSE;
  m_loaded = s;
  m_bLoaded = TRUE;
  return TRUE;
}

BOOL CBasePane::SaveState(LPCTSTR lpszProfileName, int nIndex, UINT uiID) {
  if (!m_pDockManager || !GetSafeHwnd()) return TRUE;  // nothing placed to keep
  svy::RegistryBatch batch;                            // the section's values in one write
  CSettingsStoreSP sp;
  CSettingsStore& store = sp.Create(FALSE, FALSE);
  if (!store.CreateKey(BaseSection(this, lpszProfileName, nIndex, uiID))) return FALSE;
  BOOL ok = WritePaneState(store, m_pDockManager->GetPaneState(this));
  store.Close();
  // A failed write skips the commit, so TRUE from here means that the values were written and the
  // batch went through.
  return ok && batch.Commit() == ERROR_SUCCESS;
}

BOOL CBasePane::TakeLoadedState(PaneState& state) {
  if (!m_bLoaded) return FALSE;
  state = m_loaded;
  // Clearing the flag makes the state good for one fetch; a second call answers FALSE until
  // LoadState succeeds again.
  m_bLoaded = FALSE;
  return TRUE;
}

void CBasePane::DrawCaption(CDC* pDC, const RECT& rc, BOOL bClose, BOOL bPin) {
  CRect cap(rc.left, rc.top, rc.right, rc.top + AFX_PANE_CAPTION_HEIGHT);
  pDC->FillSolidRect(&cap, RGB(191, 205, 219));
  pDC->SetBkMode(TRANSPARENT);
  CString text;
  GetWindowText(text);
  CRect t = cap;
  // The 40 pixels on the right keep the text clear of both buttons. In a caption ending at 200 the
  // text stops at 160, the cross starts at 186 and the pin at 170, or at 186 when there is no
  // cross.
  t.DeflateRect(4, 0, 40, 0);
  pDC->DrawText(text, &t, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
  CPen pen(PS_SOLID, 1, RGB(64, 64, 64));
  CPen* old = pDC->SelectObject(&pen);
  int x = cap.right - 14, y = cap.top + 5;
  if (bClose) {  // a cross
    pDC->MoveTo(x, y);
    // LineTo leaves out its end pixel, so this stroke covers x to x + 7, and the other one, ending
    // at x - 1, covers the same columns.
    pDC->LineTo(x + 8, y + 8);
    pDC->MoveTo(x + 7, y);
    pDC->LineTo(x - 1, y + 8);
    x -= 16;
  }
  if (bPin) {  // a pin standing upright while docked
    pDC->MoveTo(x + 4, y);
    pDC->LineTo(x + 4, y + 9);
    pDC->MoveTo(x + 1, y + 5);
    pDC->LineTo(x + 8, y + 5);
  }
  // The old pen must be back in the device context before the local pen is destroyed at the end of
  // the scope.
  pDC->SelectObject(old);
}

void CBasePane::DrawPane(CDC* pDC) {
  CRect rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
  if (m_dwAlignment != 0) DrawGripper(pDC, rc);
}

void CBasePane::DrawGripper(CDC* pDC, const CRect& rc) {
  if (!m_bHasGripper) return;
  // a gripper of two dotted lines at the row's start
  BOOL horz = (m_dwAlignment & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) == 0;
  // The lines lie 3 and 6 pixels in from the start, with a dot on every second pixel and a margin
  // of 3 at both ends. A bar too short for the margins gets no dots.
  for (int i = 0; i < 2; ++i)
    for (int k = 3; k < (horz ? rc.Height() : rc.Width()) - 3; k += 2) {
      int a = 3 + 3 * i;
      if (horz) pDC->SetPixel(a, k, RGB(128, 128, 128));
      else pDC->SetPixel(k, a, RGB(128, 128, 128));
    }
}

void CBasePane::OnPaint() {
  CPaintDC dc(this);
  DrawPane(&dc);
}

LRESULT CBasePane::OnPrintClient(WPARAM wParam, LPARAM) {
  if (CDC* dc = CDC::FromHandle((HDC)wParam)) DrawPane(dc);
  return 0;
}

void CBasePane::OnDestroy() {
  // Done while the window still exists, so that the manager lets go of the pane before the object
  // can be deleted in PostNcDestroy.
  if (m_pDockManager) m_pDockManager->RemovePane(this);
  CWnd::OnDestroy();
}

LRESULT CBasePane::OnSizeParent(WPARAM, LPARAM lParam) {
  auto* layout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
  // Panes held by a docking manager are placed by it and must not take space here a second time;
  // hidden ones take none.
  if (!layout || m_pDockManager || !(GetStyle() & WS_VISIBLE)) return 0;
  // A side set on the pane wins over the one in its window style. With neither, the pane takes no
  // strip.
  DWORD want = m_dwAlignment ? m_dwAlignment : (GetStyle() & CBRS_ALIGN_ANY);
  RECT& r = layout->rect;
  RECT strip = r;
  int n = m_nDockSize;
  if (want & CBRS_ALIGN_TOP) {
    // The strip is cut to the space left. With 150 pixels left and a dock size of 200 it gets 150,
    // and the panes asked later find nothing on that axis. The other sides clamp likewise.
    strip.bottom = std::min<LONG>(r.top + n, r.bottom);
    r.top = strip.bottom;
    layout->sizeTotal.cy += strip.bottom - strip.top;
  } else if (want & CBRS_ALIGN_BOTTOM) {
    strip.top = std::max<LONG>(r.bottom - n, r.top);
    r.bottom = strip.top;
    layout->sizeTotal.cy += strip.bottom - strip.top;
  } else if (want & CBRS_ALIGN_LEFT) {
    strip.right = std::min<LONG>(r.left + n, r.right);
    r.left = strip.right;
    layout->sizeTotal.cx += strip.right - strip.left;
  } else if (want & CBRS_ALIGN_RIGHT) {
    strip.left = std::max<LONG>(r.right - n, r.left);
    r.right = strip.left;
    layout->sizeTotal.cx += strip.right - strip.left;
  } else {
    return 0;
  }
  // Without a deferred-position handle the parent is just measuring: the rectangle has shrunk as
  // usual, but the window stays where it is.
  if (layout->hDWP) MoveWindow(strip.left, strip.top, strip.right - strip.left, strip.bottom - strip.top, FALSE);
  return 0;
}

void CBasePane::PostNcDestroy() {
  // The object is gone after this, so nothing may touch a member afterwards. It suits panes made
  // with new; one owned elsewhere must leave the flag FALSE.
  if (m_bAutoDestroy) delete this;
}
