#include "frame/CVSvyBar.h"

IMPLEMENT_DYNAMIC(CVSvyBar, CVStdToolBar)

void CVSvyBar::SetNoNameImage(int nImage) {
  if (m_nNoNameImage == nImage) return;
  m_nNoNameImage = nImage;
  if (GetSafeHwnd()) Invalidate();
}
