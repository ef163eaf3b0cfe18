#include "frame/CVSvyBar.h"

IMPLEMENT_DYNAMIC(CVSvyBar, CBasePane)

void CVSvyBar::SetNoNameImage(int nImage) {
  if (m_nNoNameImage == nImage) return;
  m_nNoNameImage = nImage;
  if (GetSafeHwnd()) Invalidate();
}
