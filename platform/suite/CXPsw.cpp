/*
 * Shows a paper area in a child view, framed by a tool bar and a status strip that the parent
 * window paints itself. A button click reaches RunCommand, which changes the shown area m_now,
 * installs a mouse command in m_own, or passes the id to the caller's procedure. Mouse messages of
 * the view go through OnViewMouse to m_own if it is set, else to m_stay. Painting and mouse
 * conversion both derive their matrix afresh from m_now, so the two agree after any change of
 * area. Zooming, panning and centring call PushArea before they change m_now, which gives the
 * previous-area command something to return to.
 */
#include "suite/CXPsw.h"

#include <algorithm>
#include <cmath>

#include "gdi/CDC.h"
#include "gdi/CGdiObject.h"
#include "gdi/WinGdi.h"
#include "mfc/CCmdUI.h"
#include "mfc/CMenu.h"
#include "win32/Mbcs.h"

IMPLEMENT_DYNAMIC(CXPswView, CWnd)
IMPLEMENT_DYNAMIC(CXPsw, CWnd)

BEGIN_MESSAGE_MAP(CXPswView, CWnd)
ON_WM_PAINT()
ON_MESSAGE(WM_PRINTCLIENT, &CXPswView::OnPrintClient)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_MOUSEMOVE()
ON_WM_RBUTTONUP()
ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CXPsw, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_PAINT()
ON_MESSAGE(WM_PRINTCLIENT, &CXPsw::OnPrintClient)
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

const char* const CXPsw::kClassName = "XPsw";

namespace {

const char kViewClass[] = "XPswView";
// The least width and height, in paper units, that SetPAreaNow accepts; it keeps the divisors in
// GetViewMtrx away from zero.
const double kMinArea = 1e-6;

struct OwnCommand {
  UINT id;
  const char* tip;  // "status\ntip", UTF-8
};
// AddButton converts these tips to CP932 before storing them. DrawPalette also uses the table to
// decide which ids have a stroke picture.
const OwnCommand kOwn[] = {
    {XPSW_CMD_WHOLE, "全体表示\n全体表示"},
    {XPSW_CMD_ZOOMIN2, "2倍拡大\n2倍拡大"},
    {XPSW_CMD_ZOOMOUT2, "1/2縮小\n1/2縮小"},
    {XPSW_CMD_WINDOW, "範囲拡大\n範囲拡大"},
    {XPSW_CMD_PAN, "移動\n移動"},
    {XPSW_CMD_ZOOMIN, "拡大\n拡大"},
    {XPSW_CMD_ZOOMOUT, "縮小\n縮小"},
    {XPSW_CMD_PREV, "前画面\n前画面"},
    {XPSW_CMD_PAPER, "用紙表示\n用紙表示"},
    {XPSW_CMD_GRID, "グリッド表示\nグリッド表示"},
    {XPSW_CMD_REDRAW, "再表示\n再表示"},
    {XPSW_CMD_CENTER, "用紙中心\n用紙中心"},
};

// The class is there as soon as the library is loaded, for templates that hold a palette.
const bool kClassRegistered = (CXPsw::RegisterClass(), true);

// Null means that the id is the caller's command, or a separator's 0.
const OwnCommand* FindOwn(UINT id) {
  for (const OwnCommand& c : kOwn)
    if (c.id == id) return &c;
  return nullptr;
}

// "Zoom\nZoom in" gives "Zoom" for the status and "Zoom in" for the tip; a text without a line
// break serves as both. The byte search suits CP932, whose trail bytes never equal a line feed.
CString TipPart(const CString& tip, bool status) {
  const int nl = tip.Find('\n');
  if (nl < 0) return tip;
  return status ? tip.Left(nl) : tip.Mid(nl + 1);
}

// The zoom to a dragged rectangle.
class WindowCmd : public CXPswCmd {
 public:
  using CXPswCmd::CXPswCmd;
  UINT GetCmdID() const override { return XPSW_CMD_WINDOW; }
  void OnLButtonDown(UINT, CPoint pt, const PT&) override {
    m_from = m_to = pt;
    m_down = true;
  }
  void OnMouseMove(UINT, CPoint pt, const PT&) override {
    // The command gets mouse moves from the moment it is installed, so those before the button
    // goes down must be ignored.
    if (!m_down) return;
    m_to = pt;
    GetPsw()->GetView()->Invalidate(FALSE);
  }
  void OnLButtonUp(UINT, CPoint pt, const PT&) override {
    if (!m_down) return;
    m_down = false;
    CXPsw* psw = GetPsw();
    // Both sides must exceed two pixels: a drag of 40 by 2 counts as a click and leaves the area
    // alone, one of 3 by 3 zooms. Either way the command ends.
    if (std::abs(pt.x - m_from.x) > 2 && std::abs(pt.y - m_from.y) > 2) {
      // Both corners are converted while the old area still holds, because ViewToPaper depends on
      // it. Paper y runs upwards and view y downwards, hence the sorting by min and max.
      const PT a = psw->ViewToPaper(m_from), b = psw->ViewToPaper(pt);
      psw->PushArea();
      psw->SetPAreaNow(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y), TRUE);
    }
    // This moves the running object into m_ended, so it outlives the call and is freed only after
    // the handler has returned to OnViewMouse.
    psw->EndCommand();
  }
  void DrawOver(CDC* pDC) override {
    if (!m_down) return;
    CPen pen(PS_DOT, 1, GetPsw()->GetView()->GetMarkingColor());
    CPen* old = pDC->SelectObject(&pen);
    pDC->SelectStockObject(NULL_BRUSH);
    // GDI leaves out the right and bottom edges of a rectangle; the added 1 brings the frame under
    // the mouse position.
    pDC->Rectangle(std::min(m_from.x, m_to.x), std::min(m_from.y, m_to.y), std::max(m_from.x, m_to.x) + 1,
                   std::max(m_from.y, m_to.y) + 1);
    // The pen must be out of the device context before its destructor deletes it.
    pDC->SelectObject(old);
  }

 private:
  CPoint m_from, m_to;
  bool m_down = false;
};

// The drawing dragged with the mouse.
class PanCmd : public CXPswCmd {
 public:
  using CXPswCmd::CXPswCmd;
  UINT GetCmdID() const override { return XPSW_CMD_PAN; }
  void OnLButtonDown(UINT, CPoint, const PT& paper) override {
    // The grabbed point is kept in paper co-ordinates, not pixels, so it stays valid while the
    // area moves under it.
    m_from = paper;
    m_down = true;
    // Pushed once per drag, not per move, so a single previous-area command undoes the whole pan.
    GetPsw()->PushArea();
  }
  void OnMouseMove(UINT, CPoint pt, const PT&) override {
    if (m_down) Move(pt);
  }
  void OnLButtonUp(UINT, CPoint pt, const PT&) override {
    if (!m_down) return;
    Move(pt);
    m_down = false;
    GetPsw()->EndCommand();
  }

 private:
  // Shifts the area until the grabbed paper point lies under the mouse again. With x from -5 to
  // 105 and 50 grabbed, a mouse now over 60 gives dx = -10 and an area from -15 to 95, where the
  // same pixel shows 50. The next move measures from that new area, so m_from never needs
  // updating.
  void Move(CPoint pt) {
    CXPsw* psw = GetPsw();
    const PT at = psw->ViewToPaper(pt);
    double x1, y1, x2, y2;
    psw->GetPAreaNow(x1, y1, x2, y2);
    const double dx = m_from.x - at.x, dy = m_from.y - at.y;
    psw->SetPAreaNow(x1 + dx, y1 + dy, x2 + dx, y2 + dy, TRUE);
  }
  PT m_from;
  bool m_down = false;
};

// The library's own picture of a command: a few strokes in the button.
void DrawOwnPicture(CDC* dc, UINT id, const CRect& r) {
  const int cx = r.CenterPoint().x, cy = r.CenterPoint().y;
  CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
  CPen* old = dc->SelectObject(&pen);
  dc->SelectStockObject(NULL_BRUSH);
  // The horizontal stroke belongs to both signs: alone it reads as minus, and the upright one
  // makes it a plus.
  auto glass = [&](bool plus) {
    dc->Ellipse(cx - 6, cy - 6, cx + 3, cy + 3);
    dc->MoveTo(cx + 2, cy + 2);
    dc->LineTo(cx + 7, cy + 7);
    dc->MoveTo(cx - 4, cy - 2);
    dc->LineTo(cx + 2, cy - 2);
    if (plus) {
      dc->MoveTo(cx - 2, cy - 5);
      dc->LineTo(cx - 2, cy + 2);
    }
  };
  switch (id) {
    case XPSW_CMD_WHOLE: dc->Rectangle(cx - 7, cy - 5, cx + 7, cy + 6); break;
    case XPSW_CMD_ZOOMIN2:
    case XPSW_CMD_ZOOMIN: glass(true); break;
    case XPSW_CMD_ZOOMOUT2:
    case XPSW_CMD_ZOOMOUT: glass(false); break;
    case XPSW_CMD_WINDOW:
      dc->Rectangle(cx - 7, cy - 6, cx + 4, cy + 3);
      dc->MoveTo(cx + 2, cy + 1);
      dc->LineTo(cx + 7, cy + 7);
      break;
    case XPSW_CMD_PAN:
      dc->MoveTo(cx - 7, cy);
      // LineTo does not draw its end point, so ending at cx + 8 makes the stroke reach cx + 7 and
      // keeps it symmetrical.
      dc->LineTo(cx + 8, cy);
      dc->MoveTo(cx, cy - 7);
      dc->LineTo(cx, cy + 8);
      break;
    case XPSW_CMD_PREV:
      dc->MoveTo(cx + 6, cy);
      dc->LineTo(cx - 6, cy);
      dc->LineTo(cx - 2, cy - 4);
      dc->MoveTo(cx - 6, cy);
      dc->LineTo(cx - 2, cy + 4);
      break;
    case XPSW_CMD_PAPER: dc->Rectangle(cx - 5, cy - 7, cx + 6, cy + 8); break;
    case XPSW_CMD_GRID:
      for (int d = -6; d <= 6; d += 4) {
        dc->MoveTo(cx + d, cy - 7);
        dc->LineTo(cx + d, cy + 8);
        dc->MoveTo(cx - 7, cy + d);
        dc->LineTo(cx + 8, cy + d);
      }
      break;
    // GDI draws the arc counter-clockwise by default: from just above the right-hand side over the
    // top, left and bottom, leaving a small gap at the right.
    case XPSW_CMD_REDRAW: dc->Arc(cx - 6, cy - 6, cx + 7, cy + 7, cx + 6, cy - 2, cx + 6, cy + 2); break;
    case XPSW_CMD_CENTER:
      dc->Rectangle(cx - 7, cy - 6, cx + 8, cy + 7);
      dc->MoveTo(cx - 2, cy);
      dc->LineTo(cx + 3, cy);
      dc->MoveTo(cx, cy - 2);
      dc->LineTo(cx, cy + 3);
      break;
    // An id added to kOwn needs its own case above, since DrawPalette takes such a button as drawn
    // and does not fall back to the tip's first character.
    default: break;
  }
  dc->SelectObject(old);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The view

BOOL CXPswView::Create(CXPsw* pPsw) {
  // Set before the window exists, so that handlers called during creation already find the
  // palette.
  m_pPsw = pPsw;
  WNDCLASS wc{};
  if (!::GetClassInfo(nullptr, kViewClass, &wc)) {
    // Without this style Windows sends a second button-down in place of WM_LBUTTONDBLCLK.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = ::DefWindowProc;
    wc.lpszClassName = kViewClass;
    ::RegisterClass(&wc);
  }
  // Created with no size; Layout gives the view its place afterwards.
  return CWnd::CreateEx(0, kViewClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 0, 0, pPsw->GetSafeHwnd(),
                        nullptr, nullptr);
}

// Paints from back to front: background, paper, grid, the caller's drawing, then the current
// command's overlay. OnPaint and both print handlers come through here, so screen and print stay
// alike.
void CXPswView::DrawView(CDC* pDC) {
  CRect rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(&rc, m_bk);
  if (!m_pPsw) return;
  const MTRX v = m_pPsw->GetViewMtrx();
  const RECTX paper = m_pPsw->GetPaperRect();
  // Paper y runs upwards, so the top left corner on the screen is x1 with y2.
  const PT a = v.XY(PT(paper.x1, paper.y2, PT_NONE)), b = v.XY(PT(paper.x2, paper.y1, PT_NONE));
  const CRect pr((int)std::lround(a.x), (int)std::lround(a.y), (int)std::lround(b.x), (int)std::lround(b.y));
  if (m_paperVisible) {
    pDC->FillSolidRect(&pr, m_paper);
    pDC->Draw3dRect(&pr, m_monitor, m_monitor);
  }
  if (m_gridVisible && m_gridX > 0 && m_gridY > 0) {
    // grid points over the paper, left out when they would lie closer than four pixels
    const double sx = v.D(m_gridX), sy = v.D(m_gridY);
    // A grid step of 10 at 0.5 pixels per unit lies 5 pixels apart and is drawn; at 0.3 it would
    // be 3 and is skipped. This also bounds the number of points set below.
    if (sx >= 4 && sy >= 4) {
      const COLORREF dot =
          RGB((GetRValue(m_paper) + GetRValue(m_monitor)) / 2, (GetGValue(m_paper) + GetGValue(m_monitor)) / 2,
              (GetBValue(m_paper) + GetBValue(m_monitor)) / 2);
      // The small tolerance keeps the last column when repeated adding overshoots the edge by a
      // rounding error: 0 to 100 in steps of 10 gives 11 columns.
      for (double x = paper.x1; x <= paper.x2 + 1e-9; x += m_gridX)
        for (double y = paper.y1; y <= paper.y2 + 1e-9; y += m_gridY) {
          const PT p = v.XY(PT(x, y, PT_NONE));
          pDC->SetPixel((int)std::lround(p.x), (int)std::lround(p.y), dot);
        }
    }
  }
  if (m_pPsw->m_paint) {
    // The caller's procedure may leave other pens, modes or origins behind; restoring them lets
    // DrawOver work in plain view pixels.
    const int saved = pDC->SaveDC();
    m_pPsw->m_paint(m_pPsw, pDC, rc.left, rc.top, rc.right, rc.bottom);
    pDC->RestoreDC(saved);
  }
  if (CXPswCmd* cmd = m_pPsw->GetCurrentCmd()) cmd->DrawOver(pDC);
}

void CXPswView::OnPaint() {
  CPaintDC dc(this);
  DrawView(&dc);
}

LRESULT CXPswView::OnPrintClient(WPARAM wParam, LPARAM) {
  if (CDC* dc = CDC::FromHandle((HDC)wParam)) DrawView(dc);
  return 0;
}

void CXPswView::OnLButtonDown(UINT f, CPoint p) {
  // With the capture the view still gets the moves and the button-up when a drag leaves its
  // rectangle.
  SetCapture();
  if (m_pPsw) m_pPsw->OnViewMouse(WM_LBUTTONDOWN, f, p);
}
void CXPswView::OnLButtonUp(UINT f, CPoint p) {
  if (GetCapture() == this) ReleaseCapture();
  if (m_pPsw) m_pPsw->OnViewMouse(WM_LBUTTONUP, f, p);
}
void CXPswView::OnLButtonDblClk(UINT f, CPoint p) {
  if (m_pPsw) m_pPsw->OnViewMouse(WM_LBUTTONDBLCLK, f, p);
}
void CXPswView::OnMouseMove(UINT f, CPoint p) {
  if (m_pPsw) m_pPsw->OnViewMouse(WM_MOUSEMOVE, f, p);
}
void CXPswView::OnRButtonUp(UINT, CPoint p) {
  if (m_pPsw) m_pPsw->OnViewContextMenu(p);
}
// Only the sign of zDelta counts. The factors are reciprocal, so one step in and one out restore
// the size: a width of 100 becomes 80, then 100. Each step is pushed separately.
BOOL CXPswView::OnMouseWheel(UINT, short zDelta, CPoint) {
  if (m_pPsw && zDelta) {
    m_pPsw->PushArea();
    m_pPsw->Zoom(zDelta > 0 ? 1.25 : 0.8);
  }
  return TRUE;
}

// ---------------------------------------------------------------------------------------------
// The palette

CXPsw::CXPsw() = default;

CXPsw::~CXPsw() {
  // Done while the view object still exists; m_view frees it only after this body has run.
  if (m_view && m_view->GetSafeHwnd()) m_view->DestroyWindow();
}

void CXPsw::RegisterClass() {
  WNDCLASS wc{};
  if (::GetClassInfo(nullptr, kClassName, &wc)) return;
  // The class itself has only default behaviour; a control made from a template becomes a palette
  // once SubclassDlgItem attaches an object to it.
  wc.lpfnWndProc = ::DefWindowProc;
  wc.lpszClassName = kClassName;
  ::RegisterClass(&wc);
}

BOOL CXPsw::Create(DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID) {
  RegisterClass();
  return CWnd::CreateEx(0, kClassName, "", dwStyle | WS_CHILD | WS_CLIPCHILDREN, rect.left, rect.top,
                        rect.right - rect.left, rect.bottom - rect.top, pParent ? pParent->GetSafeHwnd() : nullptr,
                        (HMENU)(UINT_PTR)nID, nullptr);
}

BOOL CXPsw::SubclassDlgItem(UINT nID, CWnd* pParent) {
  if (!CWnd::SubclassDlgItem(nID, pParent)) return FALSE;
  // A template's control was created before this object was attached, so OnCreate has not run for
  // it and the view must be made here.
  SetupChildren();
  return TRUE;
}

int CXPsw::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  SetupChildren();
  return 0;
}

void CXPsw::SetupChildren() {
  // Creation and subclassing both lead here; the guard keeps a second call from replacing a live
  // view.
  if (m_view) return;
  m_view = std::make_unique<CXPswView>();
  m_view->Create(this);
  Layout();
}

// Gives the view what the visible strips leave. A client height of 300 loses 24 at the top and 18
// at the bottom, so the view runs from 24 to 282. Size messages that arrive before the view exists
// are ignored.
void CXPsw::Layout() {
  if (!m_view || !m_view->GetSafeHwnd()) return;
  CRect rc;
  GetClientRect(&rc);
  if (m_toolVisible) rc.top += kToolBarHeight;
  if (m_statusVisible) rc.bottom -= kStatusHeight;
  // A palette lower than its strips gets a view of zero height, not a negative one.
  if (rc.bottom < rc.top) rc.bottom = rc.top;
  m_view->MoveWindow(&rc);
  Invalidate(FALSE);
}

void CXPsw::OnSize(UINT, int, int) { Layout(); }

void CXPsw::AddButton(UINT id, LPCSTR bitmap, LPCSTR tip) {
  Button b;
  b.id = id;
  // Separators keep empty strings. A caller's command without a tip also ends up with an empty
  // one, as FindOwn knows only the library's ids.
  if (id) {
    b.bitmap = bitmap ? bitmap : "";
    if (tip) b.tip = tip;
    else if (const OwnCommand* own = FindOwn(id)) b.tip = svy::Utf8ToCp932(own->tip).c_str();
  }
  m_buttons.push_back(b);
  if (GetSafeHwnd()) Invalidate(FALSE);
}

// Painting and hit testing both use this, so they cannot disagree. For button, separator, button
// the first spans x 2 to 24 and the last starts at 25 + 7 = 32. Separators and indexes out of
// range give an empty rectangle.
CRect CXPsw::GetButtonRect(int index) const {
  int x = 2;
  for (int i = 0; i < (int)m_buttons.size(); i++) {
    const int w = m_buttons[(size_t)i].id ? kButtonSize : 6;
    if (i == index) {
      if (!m_buttons[(size_t)i].id) return CRect();
      return CRect(x, 1, x + w, 1 + kButtonSize);
    }
    x += w + 1;
  }
  return CRect();
}

const CXPsw::Button* CXPsw::FindButton(UINT id) const {
  for (const Button& b : m_buttons)
    if (b.id == id) return &b;
  return nullptr;
}

CString CXPsw::GetButtonTip(UINT id) const {
  const Button* b = FindButton(id);
  return b ? TipPart(b->tip, false) : CString();
}

void CXPsw::BuildMenuFromToolBar(CMenu* pMenu) const {
  if (!pMenu) return;
  for (const Button& b : m_buttons) {
    if (!b.id) {
      // A separator is dropped while the menu is still empty, so none stands at its top.
      if (pMenu->GetMenuItemCount() > 0) pMenu->AppendMenu(MF_SEPARATOR);
      continue;
    }
    // The states are those of the last UpdateButtons; OnViewContextMenu refreshes them before a
    // command fills its menu.
    UINT flags = MF_STRING;
    if (!b.enabled) flags |= MF_GRAYED;
    if (b.checked) flags |= MF_CHECKED;
    pMenu->AppendMenu(flags, b.id, TipPart(b.tip, true));
  }
}

// Takes ownership and deletes the former resident command, so the pointer must come from new.
void CXPsw::SetStayCmd(CXPswCmd* pCmd) { m_stay.reset(pCmd); }

CXPswCmd* CXPsw::GetCurrentCmd() const { return m_own ? m_own.get() : m_stay.get(); }

void CXPsw::EndCommand() {
  // the command may be the caller: it goes once the message that ended it has been handled
  if (m_own) m_ended = std::move(m_own);
  if (m_view && m_view->GetSafeHwnd()) m_view->Invalidate(FALSE);
}

void CXPsw::SetStatusBarVisible(BOOL b) {
  m_statusVisible = b;
  Layout();
}
void CXPsw::SetXYMonitorVisible(BOOL b) {
  m_xyVisible = b;
  if (!b) m_status.Empty();
  Invalidate(FALSE);
}
void CXPsw::SetToolBarVisible(BOOL b) {
  m_toolVisible = b;
  Layout();
}

void CXPsw::GetPAreaNow(double& x1, double& y1, double& x2, double& y2) const {
  x1 = m_now.x1, y1 = m_now.y1, x2 = m_now.x2, y2 = m_now.y2;
}

// A twentieth on each side: paper from 0 to 100 gives -5 to 105, which is also the initial m_now.
void CXPsw::GetPAreaMax(double& x1, double& y1, double& x2, double& y2) const {
  const double mx = m_paper.Width() / 20, my = m_paper.Height() / 20;
  x1 = m_paper.x1 - mx, y1 = m_paper.y1 - my, x2 = m_paper.x2 + mx, y2 = m_paper.y2 + my;
}

// Corners may come in any order. A rejected area leaves m_now as it was and repaints nothing.
void CXPsw::SetPAreaNow(double x1, double y1, double x2, double y2, BOOL bRedraw) {
  RECTX r(x1, y1, x2, y2);
  r.Sort();
  // Needed besides the size test, since comparisons with NaN are false and would let it through.
  if (!std::isfinite(r.x1) || !std::isfinite(r.y1) || !std::isfinite(r.x2) || !std::isfinite(r.y2)) return;
  if (r.Width() < kMinArea || r.Height() < kMinArea) return;
  m_now = r;
  if (bRedraw && m_view && m_view->GetSafeHwnd()) m_view->Invalidate(FALSE);
}

// Unlike SetPAreaNow, this widens a degenerate rectangle instead of refusing it: x from 10 to 10
// becomes 10 to 11. The shown area m_now is left alone, so a caller that wants the new paper in
// view must set it too.
void CXPsw::SetUPMtrxPRect(const MTRX& m, double x1, double y1, double x2, double y2, BOOL bRedraw) {
  RECTX r(x1, y1, x2, y2);
  r.Sort();
  if (!std::isfinite(r.x1) || !std::isfinite(r.y1) || !std::isfinite(r.x2) || !std::isfinite(r.y2)) return;
  if (r.Width() < kMinArea) r.x2 = r.x1 + 1.0;
  if (r.Height() < kMinArea) r.y2 = r.y1 + 1.0;
  // Only stored here: GetViewMtrx does not include it, and a paint procedure fetches it through
  // GetUPMtrx.
  m_up = m;
  m_paper = r;
  // The remembered areas belong to the former paper.
  m_history.clear();
  if (bRedraw && m_view && m_view->GetSafeHwnd()) m_view->Invalidate(FALSE);
}

// A view of 220 by 330 pixels and an area of 110 by 110 give s = min(2, 3) = 2. The area's centre
// (50, 50) lands on (110, 165) and its corner (105, 105) on (220, 55); the spare height shows more
// of the surroundings.
MTRX CXPsw::GetViewMtrx() const {
  // Stands in until the view has a window, so the matrix can still be inverted.
  CRect rc(0, 0, 1, 1);
  if (m_view && m_view->GetSafeHwnd()) m_view->GetClientRect(&rc);
  const double w = std::max(1, rc.Width()), h = std::max(1, rc.Height());
  const double s = std::min(w / m_now.Width(), h / m_now.Height());
  const PT c = m_now.CenterPt();
  MTRX m;
  // The area's centre goes to the origin first, so scaling and the flip of y happen about it, and
  // then to the middle of the view.
  m.Move(-c.x, -c.y).Scale(s, -s).Move(w / 2, h / 2);
  return m;
}

PT CXPsw::ViewToPaper(CPoint pt) const { return (~GetViewMtrx()).XY(PT(pt.x, pt.y, PT_NONE)); }

void CXPsw::PushArea() {
  m_history.push_back(m_now);
  // At most 32 areas are kept; the oldest goes first.
  if (m_history.size() > 32) m_history.erase(m_history.begin());
}

// Factor 2 turns -5 to 105 into 22.5 to 77.5 about the same centre. The history is left to the
// caller, and SetPAreaNow refuses a result that has become too small.
void CXPsw::Zoom(double factor) {
  const PT c = m_now.CenterPt();
  const double hw = m_now.Width() / factor / 2, hh = m_now.Height() / factor / 2;
  SetPAreaNow(c.x - hw, c.y - hh, c.x + hw, c.y + hh, TRUE);
}

void CXPsw::UpdateButtons() {
  for (Button& b : m_buttons) {
    if (!b.id) continue;
    // The library's own marks come first, so that the update procedure below can override them.
    b.checked = (b.id == XPSW_CMD_PAPER && m_view && m_view->IsPaperVisible()) ||
                (b.id == XPSW_CMD_GRID && m_view && m_view->IsGridVisible()) || (m_own && m_own->GetCmdID() == b.id);
    if (!m_update) continue;
    CTestCmdUI ui;
    ui.m_nID = b.id;
    m_update(this, &ui);
    b.enabled = ui.m_bEnabled;
    // A negative m_nCheck leaves the mark set above in force.
    if (ui.m_nCheck >= 0) b.checked = ui.m_nCheck != 0;
  }
}

// The states are refreshed first, so the caller's latest answer decides whether a disabled button
// blocks the command. An id without a button runs as well. Cases that return have had the view
// repainted by SetPAreaNow; those that break repaint both windows, as a button's mark may have
// changed.
void CXPsw::RunCommand(UINT id) {
  UpdateButtons();
  const Button* b = FindButton(id);
  if (b && !b->enabled) return;
  double x1, y1, x2, y2;
  switch (id) {
    case XPSW_CMD_WHOLE:
      PushArea();
      GetPAreaMax(x1, y1, x2, y2);
      SetPAreaNow(x1, y1, x2, y2, TRUE);
      return;
    case XPSW_CMD_ZOOMIN2: PushArea(), Zoom(2.0); return;
    case XPSW_CMD_ZOOMOUT2: PushArea(), Zoom(0.5); return;
    // 4/3 and 3/4 are reciprocal, so zooming in and then out restores the size.
    case XPSW_CMD_ZOOMIN: PushArea(), Zoom(4.0 / 3.0); return;
    case XPSW_CMD_ZOOMOUT: PushArea(), Zoom(0.75); return;
    // Assigning m_own frees a command still running straight away, without passing through
    // m_ended.
    case XPSW_CMD_WINDOW: m_own = std::make_unique<WindowCmd>(this); break;
    case XPSW_CMD_PAN: m_own = std::make_unique<PanCmd>(this); break;
    case XPSW_CMD_PREV:
      if (!m_history.empty()) {
        // Copied before pop_back destroys the element. The area being left is not pushed, so
        // repeated calls walk further back.
        const RECTX r = m_history.back();
        m_history.pop_back();
        SetPAreaNow(r.x1, r.y1, r.x2, r.y2, TRUE);
      }
      return;
    case XPSW_CMD_PAPER:
      if (m_view) m_view->SetPaperVisible(!m_view->IsPaperVisible());
      break;
    case XPSW_CMD_GRID:
      if (m_view) m_view->SetGridVisible(!m_view->IsGridVisible());
      break;
    case XPSW_CMD_REDRAW: break;
    case XPSW_CMD_CENTER: {
      PushArea();
      const PT c(m_paper.CenterPt()), n(m_now.CenterPt());
      // Shifts the area without resizing it: with the paper's centre at 50, an area from 0 to 40
      // moves to 30 to 70.
      SetPAreaNow(m_now.x1 + c.x - n.x, m_now.y1 + c.y - n.y, m_now.x2 + c.x - n.x, m_now.y2 + c.y - n.y, TRUE);
      return;
    }
    default:
      if (m_command) m_command(this, id);
      return;
  }
  if (m_view && m_view->GetSafeHwnd()) m_view->Invalidate(FALSE);
  Invalidate(FALSE);
}

void CXPsw::ShowXY(const PT& paper) {
  if (!m_xyVisible) return;
  m_status.Format("X=%.3f Y=%.3f", paper.x, paper.y);
  if (m_statusVisible) Invalidate(FALSE);
}

void CXPsw::OnViewMouse(UINT msg, UINT nFlags, CPoint pt) {
  // Converted before the handler runs, so the command gets the position in the area that was shown
  // when the message arrived.
  const PT paper = ViewToPaper(pt);
  if (msg == WM_MOUSEMOVE) ShowXY(paper);
  // The raw pointer stays valid through the handler even if it calls EndCommand, because m_ended
  // then holds the object.
  CXPswCmd* cmd = GetCurrentCmd();
  if (!cmd) return;
  switch (msg) {
    case WM_LBUTTONDOWN: cmd->OnLButtonDown(nFlags, pt, paper); break;
    case WM_LBUTTONUP: cmd->OnLButtonUp(nFlags, pt, paper); break;
    case WM_LBUTTONDBLCLK: cmd->OnLButtonDblClk(nFlags, pt, paper); break;
    case WM_MOUSEMOVE: cmd->OnMouseMove(nFlags, pt, paper); break;
    default: break;
  }
  // a command that ended itself inside its handler is freed now that it has returned
  m_ended.reset();
}

void CXPsw::OnViewContextMenu(CPoint pt) {
  CXPswCmd* cmd = GetCurrentCmd();
  if (!cmd) return;
  UpdateButtons();
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  cmd->BuildContextMenu(&menu);
  if (menu.GetMenuItemCount() <= 0) return;
  CPoint screen = pt;
  m_view->ClientToScreen(&screen);
  // TPM_RETURNCMD makes the call return the chosen id, or 0 when the menu is dismissed, so the
  // choice goes through RunCommand just like a button click.
  const UINT id =
      (UINT)menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, screen.x, screen.y, this, nullptr);
  if (id) RunCommand(id);
}

void CXPsw::DrawPalette(CDC* pDC) {
  CRect rc;
  GetClientRect(&rc);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  if (m_toolVisible) {
    UpdateButtons();
    pDC->FillSolidRect(0, 0, rc.Width(), kToolBarHeight, face);
    for (int i = 0; i < (int)m_buttons.size(); i++) {
      const Button& b = m_buttons[(size_t)i];
      if (!b.id) continue;
      const CRect r = GetButtonRect(i);
      if (b.checked) {
        pDC->FillSolidRect(&r, RGB(255, 255, 255));
        pDC->Draw3dRect(&r, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
      }
      bool drawn = false;
      if (!b.bitmap.IsEmpty() && !m_bitmapDir.empty()) {
        const std::string path = m_bitmapDir + "\\" + (const char*)b.bitmap;
        // The file is read at each painting and its handle freed below; if loading fails, drawn
        // stays false and the fallbacks take over.
        if (HBITMAP h = (HBITMAP)LoadImage(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE)) {
          BITMAP bm{};
          ::GetObject(h, sizeof bm, &bm);
          CDC mem;
          mem.CreateCompatibleDC(pDC);
          HGDIOBJ old = ::SelectObject(mem.GetSafeHdc(), h);
          // Scaled to the button less three pixels a side, so a 22 pixel button shows 16 by 16
          // whatever the bitmap's size.
          pDC->StretchBlt(r.left + 3, r.top + 3, r.Width() - 6, r.Height() - 6, &mem, 0, 0, bm.bmWidth, bm.bmHeight,
                          SRCCOPY);
          ::SelectObject(mem.GetSafeHdc(), old);
          ::DeleteObject(h);
          drawn = true;
        }
      }
      if (!drawn && FindOwn(b.id)) {
        DrawOwnPicture(pDC, b.id, r);
        drawn = true;
      }
      if (!drawn) {
        // no picture: the first character of the tip
        const CString tip = TipPart(b.tip, false);
        CRect t = r;
        pDC->SetBkMode(TRANSPARENT);
        // A double-byte character needs both its bytes; cutting after the lead byte would leave
        // half a character.
        const int n = tip.IsEmpty() ? 0 : (_ismbblead((BYTE)tip[0]) && tip.GetLength() > 1 ? 2 : 1);
        pDC->DrawText(tip.Left(n), &t, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
      }
      // Every second pixel of every second row takes the face colour: 11 by 11 of the button's 22
      // by 22, a quarter of them.
      if (!b.enabled) {
        // greyed: the picture washed over with the face colour
        for (int y = r.top; y < r.bottom; y += 2)
          for (int x = r.left + (y & 1); x < r.right; x += 2) pDC->SetPixel(x, y, face);
      }
    }
  }
  if (m_statusVisible) {
    const CRect s(0, rc.bottom - kStatusHeight, rc.Width(), rc.bottom);
    pDC->FillSolidRect(&s, face);
    pDC->Draw3dRect(&s, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    pDC->SetBkMode(TRANSPARENT);
    pDC->TextOut(4, s.top + 2, m_status);
  }
}

void CXPsw::OnPaint() {
  CPaintDC dc(this);
  DrawPalette(&dc);
}

LRESULT CXPsw::OnPrintClient(WPARAM wParam, LPARAM) {
  if (CDC* dc = CDC::FromHandle((HDC)wParam)) {
    DrawPalette(dc);
    // the view is a child: printed at its place
    if (m_view && m_view->GetSafeHwnd() && (m_view->GetStyle() & WS_VISIBLE)) {
      CRect v;
      m_view->GetWindowRect(&v);
      ScreenToClient(&v);
      const int saved = dc->SaveDC();
      // DrawView paints from (0, 0), so the origin moves to the view's corner. The clip set after
      // it is in the view's own co-ordinates and keeps the caller's drawing off the strips.
      dc->SetViewportOrg(v.left, v.top);
      dc->IntersectClipRect(0, 0, v.Width(), v.Height());
      m_view->DrawView(dc);
      dc->RestoreDC(saved);
    }
  }
  return 0;
}

void CXPsw::OnLButtonDown(UINT, CPoint point) {
  if (!m_toolVisible || point.y >= kToolBarHeight) return;
  for (int i = 0; i < (int)m_buttons.size(); i++)
    if (m_buttons[(size_t)i].id && GetButtonRect(i).PtInRect(point)) {
      RunCommand(m_buttons[(size_t)i].id);
      // Leaves the loop at once, since the command procedure may have added buttons.
      return;
    }
}

void CXPsw::OnMouseMove(UINT, CPoint point) {
  // the fly-by text of the button under the mouse
  CString text;
  if (m_toolVisible && point.y < kToolBarHeight)
    for (int i = 0; i < (int)m_buttons.size(); i++)
      if (m_buttons[(size_t)i].id && GetButtonRect(i).PtInRect(point)) text = TipPart(m_buttons[(size_t)i].tip, true);
  // Repaints only on a change. Off the buttons the text is empty, which also clears co-ordinates
  // left from the view.
  if (text != m_status) {
    m_status = text;
    if (m_statusVisible) Invalidate(FALSE);
  }
}
