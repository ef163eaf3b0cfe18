// The extended-control library's coloured static: its text in a colour of its own over a
// solid background of its own, aligned as the static's style says.
#pragma once
#include "gdi/CGdiObject.h"
#include "mfc/CStatic.h"

class SColorStatic : public CStatic {
  DECLARE_DYNAMIC(SColorStatic)
 public:
  SColorStatic();
  // 0xFFFFFFFF takes the system's button-text (button-face) colour; both repaint.
  void SetTextColor(COLORREF cr);
  void SetBkColor(COLORREF cr);
  COLORREF GetTextColor() const { return m_crText; }
  COLORREF GetBkColor() const { return m_crBack; }
  // Draws the control as its paint does (also into another device context).
  void Draw(CDC* pDC);

 protected:
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg LRESULT OnSetTextMsg(WPARAM wParam, LPARAM lParam);
  COLORREF m_crText, m_crBack;
  DECLARE_MESSAGE_MAP()
};
