#include "frame/CVSvyBar.h"

IMPLEMENT_DYNAMIC(CVSvyBar, CWnd)

void CVSvyBar::SetNoNameImage(int nImage) {
  if (m_nNoNameImage == nImage) return;
  m_nNoNameImage = nImage;
  if (GetSafeHwnd()) Invalidate();
}
