/*
 * Paints gradients and tints existing pixels through the CDC the helper was given. Both operations
 * normalise their rectangle, stop if it is empty, and take their colours from MixColor, which
 * blends red, green and blue separately in integers. The gradient is laid down in bands one pixel
 * thick, while the highlight reads, blends and writes back single pixels.
 */
#include "gdi/CDrawingManager.h"

#include <algorithm>
#include <cstdlib>

namespace {
// A zero den gives a. The division drops the fraction: Mix(200, 255, 10, 100) is 200 + 550 / 100 =
// 205.
int Mix(int a, int b, int num, int den) { return den ? a + (b - a) * num / den : a; }
COLORREF MixColor(COLORREF a, COLORREF b, int num, int den) {
  return RGB(Mix(GetRValue(a), GetRValue(b), num, den), Mix(GetGValue(a), GetGValue(b), num, den),
             Mix(GetBValue(a), GetBValue(b), num, den));
}
}  // namespace

void CDrawingManager::FillGradient(CRect rect, COLORREF colorStart, COLORREF colorFinish, BOOL bHorz,
                                   int nStartFlatPercentage, int nEndFlatPercentage) {
  rect.NormalizeRect();
  int length = bHorz ? rect.Height() : rect.Width();
  if (length <= 0 || (bHorz ? rect.Width() : rect.Height()) <= 0) return;
  int startFlat = length * std::clamp(nStartFlatPercentage, 0, 100) / 100;
  int endFlat = length * std::clamp(nEndFlatPercentage, 0, 100) / 100;
  // At least 1, so the blend still has a divisor when the flat parts fill the length. With length
  // 100 and flats of 20% and 30% the ramp is 50: bands up to 20 keep the start colour and those
  // from 70 on have the finish colour.
  int ramp = std::max(1, length - startFlat - endFlat);
  for (int i = 0; i < length; ++i) {
    int at = std::clamp(i - startFlat, 0, ramp);
    COLORREF c = MixColor(colorStart, colorFinish, at, ramp);
    CRect band = bHorz ? CRect(rect.left, rect.bottom - i - 1, rect.right, rect.bottom - i)
                       : CRect(rect.left + i, rect.top, rect.left + i + 1, rect.bottom);
    m_dc.FillSolidRect(&band, c);
  }
}

BOOL CDrawingManager::HighlightRect(CRect rect, int nPercentage, COLORREF clrTransparent, int nTolerance,
                                    COLORREF clrBlend) {
  rect.NormalizeRect();
  if (rect.IsRectEmpty()) return FALSE;
  if (nPercentage == -1) nPercentage = 10;  // a faint highlight by default
  if (clrBlend == (COLORREF)-1) clrBlend = RGB(255, 255, 255);
  for (int y = rect.top; y < rect.bottom; ++y)
    for (int x = rect.left; x < rect.right; ++x) {
      COLORREF p = m_dc.GetPixel(x, y);
      // GetPixel gives CLR_INVALID where it cannot read, such as outside the clip, so there is no
      // colour to blend.
      if (p == CLR_INVALID) continue;
      if (clrTransparent != (COLORREF)-1 && std::abs(GetRValue(p) - GetRValue(clrTransparent)) <= nTolerance &&
          std::abs(GetGValue(p) - GetGValue(clrTransparent)) <= nTolerance &&
          std::abs(GetBValue(p) - GetBValue(clrTransparent)) <= nTolerance)
        continue;
      m_dc.SetPixel(x, y, MixColor(p, clrBlend, nPercentage, 100));
    }
  return TRUE;
}
