/*
 * Paints a checkered grid of map tiles and a credit banner, and answers whether a point hits the
 * banner. Draw joins the paper and view matrices into one, inverts it to find the real extent of
 * the view, picks a tile size and paints the tiles. It keeps their paper extent for GetRect and
 * logs each call. Drawing and hit tests share the same banner rectangles, so they agree as long as
 * the draw rectangle starts at 0,0 and spans the client area. Two counts are kept in an ini file.
 */
#include "framelib/CDrawMap.h"

#include <algorithm>
#include <cmath>

#include "dem/DemDrawData.h"
#include "suite/TrelkIni.h"
#include "framelib/CVDocView.h"
#include "gdi/CDC.h"
#include "win32/Mbcs.h"
#include "win32/Profile.h"

namespace {

const int kBannerW = 150, kBannerH = 20, kBannerMargin = 4;
const int kMaxTiles = 1600;  // a view zoomed far out draws no more than this

// 1, 2 or 5 times a power of ten, at least `minimum`.
double TileSide(double minimum) {
  // For a minimum of 12.8, p is 10; 10 is too small, so the result is 20. The minimum must be
  // above zero for the logarithm.
  double p = std::pow(10.0, std::floor(std::log10(minimum)));
  for (double f : {1.0, 2.0, 5.0, 10.0})
    if (f * p >= minimum) return f * p;
  // Reached only if rounding leaves even ten times p just short of the minimum.
  return 10 * p;
}

bool InRect(const RECT& r, const PT* pt) {
  // The right and bottom edges are outside, as usual for a RECT; a null point hits nothing.
  return pt && pt->x >= r.left && pt->x < r.right && pt->y >= r.top && pt->y < r.bottom;
}

bool ClientSize(CVDocView* view, int& cx, int& cy) {
  if (!view || !view->GetSafeHwnd()) return false;
  CRect rc;
  view->GetClientRect(&rc);
  cx = rc.Width(), cy = rc.Height();
  return cx > 0 && cy > 0;
}

}  // namespace

RECT CDrawMap::BannerRect(int cx, int cy) {
  // A client area of 800 by 600 gives left 646, top 576, right 796, bottom 596.
  return RECT{cx - kBannerMargin - kBannerW, cy - kBannerMargin - kBannerH, cx - kBannerMargin, cy - kBannerMargin};
}

RECT CDrawMap::BannerTemSwRect(int cx, int cy) {
  RECT r = BannerRect(cx, cy);
  r.right = r.left + kBannerH;
  return r;
}

void CDrawMap::Draw(int nKind, DemDrawData* pDD, const MTRX& area, unsigned char zkei, int nLayers, int nFlag,
                    unsigned long option) {
  CALL call{nKind, area, zkei, nLayers, nFlag, option, 0};
  // Without draw data nothing is painted, but the call is still logged, with no tiles.
  CDC* dc = pDD ? pDD->GetDC() : nullptr;
  const RECTX view = pDD ? pDD->GetDrawRect() : RECTX();
  const MTRX toDevice = area * (pDD ? pDD->GetViewMtrx() : MTRX());
  const bool shown = !(option & DRAWMAP_OPT_NOGSI);
  // the tiles lie under the drawing (kind 0); the quick drawing after the document (kind 1)
  // puts only the banner over it
  if (dc && shown && nKind == 0 && !(option & DRAWMAP_OPT_TEMHIDE) && toDevice.IsRegular() && view.Width() > 0 &&
      view.Height() > 0) {
    // the real extent of the view
    const MTRX toReal = ~toDevice;
    // All four corners are mapped because under a rotated view two opposite corners would not
    // bound the area.
    RECTX real = RECTX::Empty();
    for (PT p : {PT(view.x1, view.y1), PT(view.x2, view.y1), PT(view.x2, view.y2), PT(view.x1, view.y2)})
      real |= toReal.XY(p);
    const double pixelsPerMetre = toDevice.D(1.0);
    // At 0.5 pixels per metre, 64 pixels need 128 m, so the side becomes 200 m. The inner limit
    // prevents a division by zero, and the outer one keeps the minimum positive.
    const double side = TileSide(std::max(64.0 / std::max(pixelsPerMetre, 1e-12), 1e-6));
    // Indices count from the real origin, so tiles stay fixed to the ground while the view
    // scrolls.
    const double i1 = std::floor(real.x1 / side), i2 = std::ceil(real.x2 / side);
    const double j1 = std::floor(real.y1 / side), j2 = std::ceil(real.y2 / side);
    // Above the limit no tile is drawn at all, and the extent kept from an earlier drawing stays.
    if (std::isfinite(i1) && std::isfinite(j1) && (i2 - i1) * (j2 - j1) <= kMaxTiles) {
      const bool photo = (option & DRAWMAP_OPT_PHOTO) != 0;
      const COLORREF shade[2] = {photo ? RGB(196, 212, 184) : RGB(240, 236, 224),
                                 photo ? RGB(182, 200, 170) : RGB(230, 226, 212)};
      CPen thin(PS_SOLID, 1, photo ? RGB(160, 178, 150) : RGB(204, 198, 186));
      CPen heavy(PS_SOLID, 2, RGB(120, 128, 150));
      CPen* oldPen = dc->SelectObject(&thin);
      RECTX paper = RECTX::Empty();
      for (double i = i1; i < i2; ++i)
        for (double j = j1; j < j2; ++j) {
          POINT pts[4];
          int k = 0;
          for (PT c : {PT(i * side, j * side), PT((i + 1) * side, j * side), PT((i + 1) * side, (j + 1) * side),
                       PT(i * side, (j + 1) * side)}) {
            PT d = toDevice.XY(c);
            // Neighbouring tiles round the same corner points, so no gaps open between them.
            pts[k++] = POINT{(LONG)std::lround(d.x), (LONG)std::lround(d.y)};
            paper |= area.XY(c);
          }
          // The parity of i + j makes the checker pattern, and it holds for negative indices too:
          // -3 gives 1 and -2 gives 0.
          CBrush fill(shade[((long long)(i + j)) & 1]);
          CBrush* oldBrush = dc->SelectObject(&fill);
          // Only the column index counts, so whole columns such as -5, 0 and 5 get the heavy pen.
          const bool fifth = (option & DRAWMAP_OPT_VECTOR) && std::fmod(std::fabs(i), 5.0) == 0;
          dc->SelectObject(fifth ? &heavy : &thin);
          dc->Polygon(pts, 4);
          // The brush goes out of scope with this pass, so it must not stay selected.
          dc->SelectObject(oldBrush);
          ++call.nTiles;
        }
      dc->SelectObject(oldPen);
      m_rects[zkei] = paper;
    }
  }
  // Comes after the tiles so that it lies on top. It is drawn even while they are hidden, so the
  // switch stays in reach.
  if (dc && shown) DrawBanner(dc, view, (option & DRAWMAP_OPT_TEMHIDE) != 0);
  m_calls.push_back(call);
}

void CDrawMap::DrawBanner(CDC* pDC, const RECTX& drawRect, BOOL bHidden) const {
  const int cx = (int)drawRect.x2, cy = (int)drawRect.y2;
  RECT banner = BannerRect(cx, cy), sw = BannerTemSwRect(cx, cy);
  CPen frame(PS_SOLID, 1, RGB(96, 96, 96));
  CBrush back(RGB(255, 255, 255));
  CPen* oldPen = pDC->SelectObject(&frame);
  CBrush* oldBrush = pDC->SelectObject(&back);
  pDC->Rectangle(&banner);
  CBrush swBack(bHidden ? RGB(200, 60, 60) : RGB(220, 220, 220));
  pDC->SelectObject(&swBack);
  pDC->Rectangle(&sw);
  // The old brush and pen go back before the local ones are destroyed at the end of the method.
  pDC->SelectObject(oldBrush);
  pDC->SelectObject(oldPen);
  const int mode = pDC->SetBkMode(TRANSPARENT);
  const COLORREF old = pDC->SetTextColor(RGB(32, 32, 32));
  CString swText = bHidden ? SJIS("表") : SJIS("隠");
  pDC->DrawText(swText, &sw, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  RECT text = banner;
  text.left = sw.right + 4;
  CString credit = SJIS("地理院タイル");
  pDC->DrawText(credit, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  pDC->SetTextColor(old);
  pDC->SetBkMode(mode);
}

int CDrawMap::IsBannerTemSw(CVDocView* pView, const PT* pt) const {
  int cx = 0, cy = 0;
  // ClientSize has to run first, as it fills cx and cy. The switch lies inside the banner, so
  // IsBannerClick is also 1 here; a caller telling them apart tests the switch first.
  return ClientSize(pView, cx, cy) && InRect(BannerTemSwRect(cx, cy), pt) ? 1 : 0;
}

int CDrawMap::IsBannerClick(CVDocView* pView, const PT* pt) const {
  int cx = 0, cy = 0;
  return ClientSize(pView, cx, cy) && InRect(BannerRect(cx, cy), pt) ? 1 : 0;
}

BOOL CDrawMap::GetRect(unsigned char zkei, RECTX& rect) const {
  auto it = m_rects.find(zkei);
  if (it == m_rects.end() || it->second.IsEmpty()) return FALSE;
  rect = it->second;
  return TRUE;
}

namespace {
// Indexed by the kind numbers of GetKindTbl, so a new kind needs an entry in both.
const char* const kKindNames[] = {"標準地図", "淡色地図", "白地図", "写真", "陰影起伏図"};
}  // namespace

const std::vector<int>& CDrawMap::GetKindTbl() const {
  static const std::vector<int> kinds = {0, 1, 2, 3, 4};
  return kinds;
}

CString CDrawMap::GetKindName(int nKind) const {
  if (nKind < 0 || nKind >= (int)(sizeof kKindNames / sizeof kKindNames[0])) return CString();
  return CString(svy::Utf8ToCp932(kKindNames[nKind]).c_str());
}

int CDrawMap::GetDrawLevel(const MTRX& m) const {
  const double perMetre = m.D(1.0);
  int level = 0;
  // Each threshold reached adds a level: 0.5 device units per metre passes 0.01 and 0.1, giving
  // level 2.
  for (double step : {0.01, 0.1, 1.0, 10.0})
    if (perMetre >= step) ++level;
  return level;
}

BOOL CDrawMap::WriteDrawSw(const char* pszFolder) const {
  if (!pszFolder || !*pszFolder) return FALSE;
  CString path = CString(pszFolder) + "\\DrawMapSw.ini";
  CString v;
  v.Format("%d", m_nDivCnt);
  // If the first count fails the second is not tried, so TRUE means both were written.
  if (!WritePrivateProfileString("DrawMapSw", "DivCnt", v, path)) return FALSE;
  v.Format("%d", m_nGrpCnt);
  return WritePrivateProfileString("DrawMapSw", "GrpCnt", v, path);
}

BOOL CDrawMap::Read() {
  if (!TrelkIni::HasBinder()) return FALSE;
  const CString folder = TrelkIni().GetBinderPath();
  if (folder.IsEmpty()) return FALSE;
  const CString path = folder + "\\DrawMapSw.ini";
  // -1 stands for a missing key (a count is never negative)
  const int div = (int)GetPrivateProfileInt("DrawMapSw", "DivCnt", -1, path);
  const int grp = (int)GetPrivateProfileInt("DrawMapSw", "GrpCnt", -1, path);
  // Both keys missing leaves the counts alone. If just one is missing it becomes 0: DivCnt 3
  // without GrpCnt gives 3 and 0.
  if (div == -1 && grp == -1) return FALSE;
  m_nDivCnt = div < 0 ? 0 : div;
  m_nGrpCnt = grp < 0 ? 0 : grp;
  return TRUE;
}
