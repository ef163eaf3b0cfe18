/*
 * Paints survey drawings and heights as a tilted paper plane with a raised surface. Render drives
 * it: it loads the heights, measures the drawings, fits both into the rectangle, then paints
 * plane, surface, drawings and caption in that order. Each step leaves its result in members that
 * the next one reads, so the order matters. OnPaint and SavePng both go through Render, and
 * GetTinData hands out the surface that the last Render built.
 */
#include "framelib/CV3DViewFrame.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>

#include "dem/DemDrawData.h"
#include "gdi/CDC.h"
#include "gdi/GdiDevice.h"
#include "geometry/ARC3.h"
#include "geometry/CRCL.h"
#include "geometry/Clothoid.h"
#include "geometry/LN.h"
#include "geometry/POLY.h"
#include "suite/CVElevation.h"
#include "suite/GENESTR.h"

IMPLEMENT_DYNAMIC(CV3DViewFrame, CWnd)

BEGIN_MESSAGE_MAP(CV3DViewFrame, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

const char kViewClass[] = "V3DViewFrame";
const double kTurn = -M_PI / 6;  // seen from the south-east
const double kDepth = 0.5;       // the paper plane's depth, shortened
const int kMargin = 12;
const COLORREF kSky = RGB(224, 234, 244);
const COLORREF kPlane = RGB(160, 160, 160);

void RegisterViewClass() {
  static bool done = false;
  if (done) return;
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = kViewClass;
  RegisterClass(&wc);
  done = true;
}

// A drawing that only measures: the paper extent of every figure the callback draws.
class MeasureDrawData : public DemDrawData {
 public:
  explicit MeasureDrawData(CDC* dc) : DemDrawData(dc, nullptr, nullptr, 0, MTRX(), 0x2000) {}
  RECTX extent = RECTX::Empty();

  void DrawPt(const PT& p, BYTE, double, double) override { Add(p); }
  void DrawLine(const LN& ln) override { Add(ln.sp), Add(ln.ep); }
  // Two opposite corners of the bounding square are enough: centre (10, 5) with radius 2 adds (8,
  // 3) and (12, 7).
  void DrawCrcl(const CRCL& c) override { Add(PT(c.cp.x - c.r, c.cp.y - c.r)), Add(PT(c.cp.x + c.r, c.cp.y + c.r)); }
  void DrawArc(const ARC3& a) override {
    RECTX r = a.GetRect();
    Add(PT(r.x1, r.y1)), Add(PT(r.x2, r.y2));
  }
  void DrawClothoid(const Clothoid& c) override { Add(c.Sp()), Add(c.Ep()); }
  void DrawPolyline(const POLY& poly) override { AddPoly(poly); }
  void DrawPolygon(const POLY& poly) override { AddPoly(poly); }
  void DrawStr(const GENESTR& s) override { Add(s.GetPt()); }
  void DrawRgnPaint(HRGN, COLORREF, double) override {}

 private:
  void Add(const PT& p) {
    // Figures may come with a draw matrix of their own, so points are mapped before they count;
    // one non-finite coordinate would spoil the whole extent.
    PT q = GetDrawMtrx().XY(p);
    if (std::isfinite(q.x) && std::isfinite(q.y)) extent |= q;
  }
  void AddPoly(const POLY& poly) {
    for (int i = 0; i < poly.GetNum(); ++i) Add(poly[i]);
  }
};

// Low ground green, high ground brown.
COLORREF HeightColor(double t) {
  // Each channel is mixed separately; t = 0.5 gives RGB(136, 148, 76).
  t = std::clamp(t, 0.0, 1.0);
  auto mix = [t](int a, int b) { return (int)std::lround(a + (b - a) * t); };
  return RGB(mix(96, 176), mix(168, 128), mix(80, 72));
}

}  // namespace

CV3DViewFrame::CV3DViewFrame() = default;

CV3DViewFrame::~CV3DViewFrame() {
  if (GetSafeHwnd()) DestroyWindow();
}

BOOL CV3DViewFrame::CreateView(CWnd* pParent, const RECT& rect, V3DVIEW_SETSW_PROC setsw, V3DVIEW_GETSW_PROC getsw,
                               V3DVIEW_DRAWEX_PROC drawex, V3DVIEW_GETPNG_PROC getpng, V3DVIEW_ANYPTR_PROC anyptr) {
  m_setsw = setsw;
  m_getsw = getsw;
  m_drawex = drawex;
  m_getpng = getpng;
  m_anyptr = anyptr;
  RegisterViewClass();
  return CWnd::Create(kViewClass, "", WS_CHILD | WS_VISIBLE, rect, pParent, 0);
}

int CV3DViewFrame::GetTinData(void* pPoints, void* pTriangles) {
  // On a return of 0 the caller's vectors are left untouched, not emptied.
  if (!pPoints || !pTriangles || m_triangles.empty()) return 0;
  *static_cast<std::vector<PT>*>(pPoints) = m_corners;
  *static_cast<std::vector<int>*>(pTriangles) = m_triangles;
  return (int)(m_triangles.size() / 3);
}

void CV3DViewFrame::SetSw(unsigned char which, unsigned char value) {
  // The host gets the new value before the repaint is requested, because Render asks for the
  // switches again through Getsw.
  if (m_setsw) m_setsw(which, value);
  if (GetSafeHwnd()) Invalidate(FALSE);
}

// Drops the stored surface and extent without asking for a repaint; GetTinData returns 0 until a
// Render builds a surface again.
void CV3DViewFrame::ResetView() {
  ++m_nReset;
  m_corners.clear();
  m_triangles.clear();
  m_extent = RECTX::Empty();
}

void CV3DViewFrame::UpdateView() { ++m_nUpdate; }

void CV3DViewFrame::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  Render(&dc, rc);
}

// The corners sorted about their middle make a fan of triangles; a corner at the middle
// itself is the fan's centre, otherwise the centre takes the mean height.
void CV3DViewFrame::LoadSurface() {
  m_corners.clear();
  m_triangles.clear();
  if (!m_getpng || !m_getsw || !m_getsw(V3DVIEW_SW_MAP)) return;
  std::vector<CVElevation*> els;
  // The callback hands over ownership of the elevations: each one is deleted in the loop below,
  // including those skipped for a non-finite value.
  m_getpng(0, &els);
  std::vector<PT> pts;
  for (CVElevation* e : els) {
    if (e && std::isfinite(e->pos.x) && std::isfinite(e->pos.y) && std::isfinite(e->z))
      pts.emplace_back(e->pos.x, e->pos.y, e->z);
    delete e;
  }
  if (pts.size() < 3) return;
  PT mid(0, 0, 0);
  for (const PT& p : pts) mid.x += p.x, mid.y += p.y, mid.z += p.z;
  mid.x /= (double)pts.size(), mid.y /= (double)pts.size(), mid.z /= (double)pts.size();
  const double eps = 1e-9;
  auto centre = std::find_if(pts.begin(), pts.end(),
                             [&](const PT& p) { return std::fabs(p.x - mid.x) < eps && std::fabs(p.y - mid.y) < eps; });
  // The point at the middle is taken out of the ring, because its angle about itself means nothing
  // and it would repeat corner 0.
  if (centre != pts.end()) {
    mid.z = centre->z;
    pts.erase(centre);
  }
  std::sort(pts.begin(), pts.end(), [&](const PT& a, const PT& b) {
    return std::atan2(a.y - mid.y, a.x - mid.x) < std::atan2(b.y - mid.y, b.x - mid.x);
  });
  // Corner 0 is the fan's centre and the ring follows from index 1; the triangle indices below
  // rely on this layout.
  m_corners.push_back(mid);
  m_corners.insert(m_corners.end(), pts.begin(), pts.end());
  const int n = (int)pts.size();
  for (int i = 0; i < n; ++i) {
    m_triangles.push_back(0);
    m_triangles.push_back(1 + i);
    // The modulo closes the ring: four ring corners give the triangles (0,1,2), (0,2,3), (0,3,4)
    // and (0,4,1).
    m_triangles.push_back(1 + (i + 1) % n);
  }
}

// Runs the host's draw callback against a recorder that collects extents, so with the survey
// switch on the callback is called twice in a Render that has something to show.
RECTX CV3DViewFrame::MeasureDrawings() {
  if (!m_drawex || !m_getsw || !m_getsw(V3DVIEW_SW_SVY)) return RECTX::Empty();
  CDC dc;
  dc.Attach(svy::CreateRasterDC(1, 1));
  MeasureDrawData dd(&dc);
  // in the 3D view the draw rectangle is the paper shown: here all of it
  dd.SetDrawRect(RECTX(-1e15, -1e15, 1e15, 1e15));
  dd.SetClipRect(RECTX(-DEMDRAW_NOCLIP, -DEMDRAW_NOCLIP, DEMDRAW_NOCLIP, DEMDRAW_NOCLIP));
  m_drawex(&dd);
  return dd.extent;
}

void CV3DViewFrame::FitView(const RECT& rect) {
  m_view.Init();
  // The lower limit of 1 keeps the scale positive when the window is smaller than its two margins.
  const double w = std::max<double>(1, rect.right - rect.left - 2 * kMargin);
  const double h = std::max<double>(1, rect.bottom - rect.top - 2 * kMargin);
  RECTX ext = m_extent;
  if (ext.IsEmpty()) ext = RECTX(0, 0, 1, 1);
  double zMin = 0, zMax = 0;
  if (!m_corners.empty()) {
    zMin = zMax = m_corners[0].z;
    for (const PT& p : m_corners) zMin = std::min(zMin, p.z), zMax = std::max(zMax, p.z);
  }
  m_zBase = zMin;
  // the plane, turned and shortened, around its middle
  MTRX turn;
  // The extent's middle goes to the origin first, so that turning and shortening happen around it.
  // A 100 by 100 extent becomes about 136.6 wide and 68.3 high.
  turn.Move(-ext.CenterPt().x, -ext.CenterPt().y).Turn(kTurn).Scale(1, kDepth);
  RECTX turned = RECTX::Empty();
  for (PT p : {PT(ext.x1, ext.y1), PT(ext.x2, ext.y1), PT(ext.x2, ext.y2), PT(ext.x1, ext.y2)}) turned |= turn.XY(p);
  const bool relief = zMax > zMin;
  // With relief, the plane may use at most three quarters of the height. If h is 400 and the plane
  // takes 300, heights from 10 to 30 share the other 100 pixels, which makes 5 pixels per metre.
  // When the width limits the scale, more is left for the relief.
  const double plane = relief ? h * 0.75 : h;
  const double s = std::min(w / std::max(turned.Width(), 1e-9), plane / std::max(turned.Height(), 1e-9));
  m_zPixels = relief ? (h - turned.Height() * s) / (zMax - zMin) : 0;
  // device y runs down; the lifted surface takes the top of the window
  m_view = turn;
  // the plane's nearest edge on the bottom margin, its middle on the window's
  m_view.Scale(s, -s).Move(rect.left + kMargin + w / 2 - turned.CenterPt().x * s,
                           rect.bottom - kMargin + turned.y1 * s);
}

POINT CV3DViewFrame::Project(const PT& p) const {
  PT q = m_view.XY(PT(p.x, p.y));
  // Device y runs down, so the lift is subtracted. With base 10 and 5 pixels per metre, height 15
  // moves a point up 25 pixels; a non-finite height leaves it on the plane.
  const double lift = (std::isfinite(p.z) ? p.z - m_zBase : 0) * m_zPixels;
  return POINT{(LONG)std::lround(q.x), (LONG)std::lround(q.y - lift)};
}

void CV3DViewFrame::DrawSurface(CDC* pDC) const {
  if (m_triangles.empty()) return;
  double zMin = m_corners[0].z, zMax = zMin;
  for (const PT& p : m_corners) zMin = std::min(zMin, p.z), zMax = std::max(zMax, p.z);
  // far triangles first, so that the near ones cover them
  std::vector<int> order(m_triangles.size() / 3);
  std::iota(order.begin(), order.end(), 0);
  // Sums the corners' device y without their lift, so a high peak doesn't count as farther away. A
  // smaller sum is higher in the window and thus farther off.
  auto depth = [&](int t) {
    double y = 0;
    for (int k = 0; k < 3; ++k) y += m_view.XY(m_corners[(size_t)m_triangles[(size_t)(3 * t + k)]]).y;
    return y;
  };
  std::sort(order.begin(), order.end(), [&](int a, int b) { return depth(a) < depth(b); });
  CPen edge(PS_SOLID, 1, RGB(64, 96, 64));
  CPen* oldPen = pDC->SelectObject(&edge);
  for (int t : order) {
    POINT pts[3];
    double z = 0;
    for (int k = 0; k < 3; ++k) {
      const PT& c = m_corners[(size_t)m_triangles[(size_t)(3 * t + k)]];
      pts[k] = Project(c);
      z += c.z / 3;
    }
    // A level surface takes the low-ground colour, which also avoids dividing by a zero height
    // range.
    CBrush fill(HeightColor(zMax > zMin ? (z - zMin) / (zMax - zMin) : 0));
    CBrush* oldBrush = pDC->SelectObject(&fill);
    pDC->Polygon(pts, 3);
    // The brush is deselected in every pass, because it is destroyed at the end of the pass.
    pDC->SelectObject(oldBrush);
  }
  pDC->SelectObject(oldPen);
}

// the coordinate system the view shows, when it was told one
void CV3DViewFrame::DrawCaption(CDC* pDC, const RECT& rect) const {
  if (!m_bZkei) return;
  CString caption;
  caption.Format(SJIS("平面直角座標系 %d"), (int)m_bZkei);
  int mode = pDC->SetBkMode(TRANSPARENT);
  COLORREF old = pDC->SetTextColor(RGB(32, 32, 32));
  pDC->TextOut(rect.left + 4, rect.top + 4, caption);
  pDC->SetTextColor(old);
  pDC->SetBkMode(mode);
}

void CV3DViewFrame::Render(CDC* pDC, const RECT& rect) {
  if (!pDC) return;
  ++m_nRender;
  pDC->FillSolidRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, kSky);
  m_bZkei = 0;
  // A failed request may already have written the byte, so it is set back to 0, which means no
  // caption.
  if (m_anyptr && !m_anyptr(V3DVIEW_REQ_ZKEI, &m_bZkei)) m_bZkei = 0;
  LoadSurface();
  m_extent = MeasureDrawings();
  // Heights count towards the extent too, so a surface reaching beyond the drawings, or shown
  // without them, still fits the window.
  for (const PT& p : m_corners) m_extent |= PT(p.x, p.y);
  // With neither drawings nor heights there is nothing to fit; sky and caption are all that is
  // painted.
  if (m_extent.IsEmpty()) {
    DrawCaption(pDC, rect);
    return;
  }
  FitView(rect);

  // the paper plane at the surface's lowest height
  POINT plane[4];
  int i = 0;
  for (PT p : {PT(m_extent.x1, m_extent.y1), PT(m_extent.x2, m_extent.y1), PT(m_extent.x2, m_extent.y2),
               PT(m_extent.x1, m_extent.y2)})
    plane[i++] = Project(PT(p.x, p.y, m_zBase));
  CPen planePen(PS_SOLID, 1, kPlane);
  CPen* oldPen = pDC->SelectObject(&planePen);
  CBrush ground(RGB(244, 244, 236));
  CBrush* oldBrush = pDC->SelectObject(&ground);
  pDC->Polygon(plane, 4);
  pDC->SelectObject(oldBrush);
  pDC->SelectObject(oldPen);

  // The surface covers the plane, and the drawings come after it so that they stay visible. They
  // are mapped by m_view alone, without any lift.
  DrawSurface(pDC);
  if (m_drawex && m_getsw && m_getsw(V3DVIEW_SW_SVY)) {
    DemDrawData dd(pDC, nullptr, nullptr, 0, m_view, 0x2000);
    RECTX shown = m_extent;
    // The rectangle grows by 1% of its longer side, so figures right on the edge aren't left out;
    // a 200 by 100 extent gains 2 units.
    dd.SetDrawRect(shown.Enlarge(std::max(shown.Width(), shown.Height()) * 0.01));
    dd.SetClipRect(RECTX(rect.left, rect.top, rect.right, rect.bottom));
    m_drawex(&dd);
  }
  DrawCaption(pDC, rect);
}

BOOL CV3DViewFrame::SavePng(const std::string& utf8Path, int width, int height) {
  if (width <= 0 || height <= 0) return FALSE;
  CDC dc;
  dc.Attach(svy::CreateRasterDC(width, height, kSky));
  RECT rc{0, 0, width, height};
  // This is a full Render: it calls the host's callbacks and replaces the stored surface, extent
  // and view matrix with those for the image size.
  Render(&dc, rc);
  return svy::SavePng(dc.GetSafeHdc(), utf8Path) ? TRUE : FALSE;
}
