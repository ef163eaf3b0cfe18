// The launcher's group label: its text over a soft gradient of its background colour,
// and the drawing helpers that go with it.
#pragma once
#include "gdi/CGdiObject.h"
#include "mfc/CStatic.h"
#include "mfc/CTabCtrl.h"

class CDC;

// Each of red, green and blue moved by the offset, clamped to 0..255.
COLORREF ShiftColorBrightness(COLORREF cr, int nOffset);
// A gradient from colour 2 to colour 1, a light line under the top unless bNoHighlight,
// and a 3-D frame when bFrame.
void DrawGradientRect(CDC* pDC, const CRect& rect, COLORREF cr1, COLORREF cr2, BOOL bFrame, BOOL bNoHighlight,
                      BOOL bHorz);
// The label's text height for a font face: 16 for a "Meiryo" face, else 14.
int XSColorStaticFontHeight(LPCTSTR lpszFaceName);

class XSColorStatic : public CStatic {
  DECLARE_DYNAMIC(XSColorStatic)
 public:
  XSColorStatic();
  // 0xFFFFFFFF takes the system's button-text (button-face) colour; both repaint.
  void SetTextColor(COLORREF cr);
  void SetBkColor(COLORREF cr);
  COLORREF GetTextColor() const { return m_crText; }
  COLORREF GetBkColor() const { return m_crBack; }
  void Draw(CDC* pDC);

 protected:
  afx_msg void OnDestroy();
  afx_msg void OnPaint();
  COLORREF m_crText;
  COLORREF m_crBack;
  CBrush m_brBack;
  BOOL m_bGradient = TRUE;
  DECLARE_MESSAGE_MAP()
};

// The launcher's tab strip: its page area and its strip in two colours of its own.
class XSTabCtrl : public CTabCtrl {
  DECLARE_DYNAMIC(XSTabCtrl)
 public:
  XSTabCtrl() = default;
  void SetColors(COLORREF crPage, COLORREF crStrip) {
    m_crPage = crPage;
    m_crStrip = crStrip;
  }
  // The strip as high as the first tab (0 without tabs) and the page area below it.
  void GetAreas(CRect& strip, CRect& page);

 protected:
  void DrawItem(LPDRAWITEMSTRUCT) override {}
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  COLORREF m_crPage = 0xFFFFFF;
  COLORREF m_crStrip = 0xFFFFFF;
  DECLARE_MESSAGE_MAP()
};
