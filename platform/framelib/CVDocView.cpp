/*
 * Shows one page of a document and keeps the matrix that ties model coordinates to window pixels.
 * The shown area is held in m_dispArea; DispAll, Zoom and ZoomArea change it through SetDispArea,
 * and SetDisp then has to run to turn it into m_mtrx and m_dScale. DrawTo serves the screen and
 * PNG files alike with that matrix, and the coordinate conversions use the same one. Mouse
 * messages go on to the document, except the wheel, which zooms here.
 */
#include "framelib/CVDocView.h"

#include <cmath>
#include <memory>

#include "dem/DEM.h"
#include "dem/DEMPAGE.h"
#include "dem/DEMROOT.h"
#include "framelib/CVDocument.h"
#include "gdi/CDC.h"
#include "gdi/GdiDevice.h"
#include "win32/OsPath.h"

IMPLEMENT_DYNCREATE(CVDocView, CView)

BEGIN_MESSAGE_MAP(CVDocView, CView)
ON_WM_SIZE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONDOWN()
ON_WM_RBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

CVDocView::CVDocView() : m_dispArea(0.0, 0.0, 1000.0, 1000.0) {}

CVDocView::~CVDocView() = default;

CVDocument* CVDocView::GetDocument() const { return dynamic_cast<CVDocument*>(m_pDocument); }

BOOL CVDocView::ChangePage(WORD wPage) {
  CVDocument* doc = GetDocument();
  DEM* dem = doc ? doc->GetDem() : nullptr;
  // The page object serves only to prove that the page exists; m_wPage stays as it was when it
  // does not.
  std::unique_ptr<DEMPAGE> page(dem ? dem->CreatePageObjFromOrder(wPage) : nullptr);
  if (!page) return FALSE;
  m_wPage = wPage;
  DispAll();
  return TRUE;
}

// Keeps width and height above zero, since SetDisp divides by both. It does not renew the matrix.
void CVDocView::SetDispArea(const RECTX& rect) {
  RECTX r = rect;
  r.Sort();
  // an area of no size shows a millimetre around its point
  if (r.Width() <= 0) r.Enlarge(0.5, 0);
  if (r.Height() <= 0) r.Enlarge(0, 0.5);
  m_dispArea = r;
}

void CVDocView::DispAll() {
  CVDocument* doc = GetDocument();
  RECTX r;
  // Without a paper size the former area stays, and only the matrix is worked out again.
  if (doc && doc->GetRealPaperArea(m_wPage, r)) SetDispArea(r);
  SetDisp(TRUE);
}

void CVDocView::Zoom(double dFactor) {
  // Written as a negated test so that a NaN factor is refused along with zero and negative ones.
  if (!(dFactor > 0)) return;
  PT c = m_dispArea.CenterPt();
  double hw = m_dispArea.Width() * 0.5 / dFactor, hh = m_dispArea.Height() * 0.5 / dFactor;
  SetDispArea(RECTX(c.x - hw, c.y - hh, c.x + hw, c.y + hh));
  SetDisp(TRUE);
}

void CVDocView::ZoomArea(double x1, double y1, double x2, double y2, BOOL bRedraw) {
  RECTX r(x1, y1, x2, y2);
  r.Sort();
  if (!(r.Width() > 0) || !(r.Height() > 0)) return;
  SetDispArea(r);
  SetDisp(bRedraw);
}

BOOL CVDocView::GetDrawRect(CRect& rect) const {
  if (!GetSafeHwnd()) return FALSE;
  GetClientRect(&rect);
  return TRUE;
}

void CVDocView::SetDisp(BOOL bRedraw) {
  CRect rc;
  if (!GetDrawRect(rc) || rc.Width() <= 0 || rc.Height() <= 0) rc = CRect(0, 0, 800, 600);
  double sx = rc.Width() / m_dispArea.Width(), sy = rc.Height() / m_dispArea.Height();
  // The smaller ratio lets the whole area fit. An area of 1000 by 1000 in a client of 800 by 600
  // gives 0.8 and 0.6, so the scale is 0.6 and model point (0, 0) lands on pixel (100, 600).
  m_dScale = std::min(sx, sy);
  // the area's centre on the client's centre, y turned down
  PT c = m_dispArea.CenterPt();
  MTRX m;
  m.Move(-c.x, -c.y);
  m.Scale(m_dScale, -m_dScale);
  m.Move(rc.left + rc.Width() * 0.5, rc.top + rc.Height() * 0.5);
  m_mtrx = m;
  if (bRedraw) ReDraw();
}

PT CVDocView::WindowToModel(CPoint pt) const {
  PT p((double)pt.x, (double)pt.y, PT_NONE);
  return GetInvMtrx().XY(p);
}

CPoint CVDocView::ModelToWindow(const PT& pt) const {
  PT p = m_mtrx.XY(pt);
  return CPoint((int)std::lround(p.x), (int)std::lround(p.y));
}

BOOL CVDocView::GetGridData(DEM_GRIDDATA& grid) const {
  if (!m_bGrid) return FALSE;
  grid = m_grid;
  return TRUE;
}

void CVDocView::ReDraw() {
  if (!GetSafeHwnd()) return;
  Invalidate(TRUE);
  UpdateWindow();
}

void CVDocView::DrawTo(CDC* pDC) {
  CVDocument* doc = GetDocument();
  if (!doc || !pDC) return;
  CRect rc;
  if (!GetDrawRect(rc)) rc = CRect(0, 0, 800, 600);
  // Model and sub-data come first, then the document's additions, then the observers, so later
  // ones draw over earlier ones.
  doc->DrawData(pDC, m_wPage, rc, m_mtrx, 0);
  doc->DrawDocExt(pDC, this);
  doc->NotifyPaintObservers(this, pDC);
}

void CVDocView::OnDraw(CDC* pDC) { DrawTo(pDC); }

BOOL CVDocView::DrawToPng(const char* pszPath) {
  if (!pszPath || !*pszPath) return FALSE;
  CRect rc;
  if (!GetDrawRect(rc) || rc.Width() <= 0 || rc.Height() <= 0) rc = CRect(0, 0, 800, 600);
  HDC hdc = svy::CreateRasterDC(rc.Width(), rc.Height());
  if (!hdc) return FALSE;
  CDC dc;
  dc.Attach(hdc);
  DrawTo(&dc);
  // The image has to be saved before DeleteDC does away with the device context it was drawn in.
  BOOL ok = svy::SavePng(hdc, svy::ToOsPath(pszPath)) ? TRUE : FALSE;
  dc.DeleteDC();
  return ok;
}

BOOL CVDocView::CreateSnapshot(const char* pszPath) {
  CString path = pszPath ? CString(pszPath) : CString();
  if (path.IsEmpty()) {
    CVDocument* doc = GetDocument();
    if (!doc) return FALSE;
    path.Format("%s\\Snapshot%u.png", (const char*)doc->GetTempPathA(), ++m_nSnapshot);
  }
  return DrawToPng(path);
}

void CVDocView::OnInitialUpdate() {
  CVDocument* doc = GetDocument();
  if (doc && doc->GetDem()) {
    DEMROOT root(doc->GetDem());
    m_grid = root.GetGridData();
    m_bGrid = m_grid.bSw ? TRUE : FALSE;
  }
  DispAll();
}

void CVDocView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) {
  CView::OnActivateView(bActivate, pActivateView, pDeactiveView);
  CVDocument* doc = GetDocument();
  if (doc) doc->OnActivate(bActivate, this, 0);
}

void CVDocView::OnSize(UINT nType, int cx, int cy) {
  CView::OnSize(nType, cx, cy);
  // The area stays and only its scale and centring follow the new size.
  SetDisp(FALSE);
}

void CVDocView::Mouse(UINT nMsg, UINT nFlags, CPoint point) {
  if (CVDocument* doc = GetDocument()) doc->RouteMouseMsg(this, nMsg, nFlags, point);
}

void CVDocView::OnLButtonDown(UINT nFlags, CPoint point) { Mouse(WM_LBUTTONDOWN, nFlags, point); }
void CVDocView::OnLButtonUp(UINT nFlags, CPoint point) { Mouse(WM_LBUTTONUP, nFlags, point); }
void CVDocView::OnLButtonDblClk(UINT nFlags, CPoint point) { Mouse(WM_LBUTTONDBLCLK, nFlags, point); }
void CVDocView::OnRButtonDown(UINT nFlags, CPoint point) { Mouse(WM_RBUTTONDOWN, nFlags, point); }
void CVDocView::OnRButtonUp(UINT nFlags, CPoint point) { Mouse(WM_RBUTTONUP, nFlags, point); }
void CVDocView::OnMouseMove(UINT nFlags, CPoint point) { Mouse(WM_MOUSEMOVE, nFlags, point); }

// The two factors are reciprocal (1.25 x 0.8 = 1), so a notch forward and one back restore the
// area.
BOOL CVDocView::OnMouseWheel(UINT, short zDelta, CPoint) {
  // a notch enlarges or reduces by a quarter
  if (zDelta) Zoom(zDelta > 0 ? 1.25 : 0.8);
  return TRUE;
}
