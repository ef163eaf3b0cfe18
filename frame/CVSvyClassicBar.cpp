#include "frame/CVSvyClassicBar.h"

IMPLEMENT_DYNAMIC(CVSvyClassicBar, CVClassicToolBar)

void CVSvyClassicBar::SetNoNameImage(int nImage) {
  if (m_nNoNameImage == nImage) return;
  m_nNoNameImage = nImage;
  if (GetSafeHwnd()) Invalidate();
}

void CVSvyClassicBar::SetPartZoomOnOffImage(int bOn) {
  if (m_bPartZoom == bOn) return;
  m_bPartZoom = bOn;
  ++m_nPartZoomRedraw;
  if (GetSafeHwnd()) Invalidate();
}
