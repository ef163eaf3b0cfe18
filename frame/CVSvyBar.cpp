#include "frame/CVSvyBar.h"

#include "frame/SvyBarState.h"

SVY_IMPLEMENT_SERIAL(CVSvyBar, CVStdToolBar, 1)

void CVSvyBar::SetNoNameImage(int nImage) {
  if (m_nNoNameImage == nImage) return;
  m_nNoNameImage = nImage;
  if (GetSafeHwnd()) Invalidate();
}
