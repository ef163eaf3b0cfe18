#include "frame/CVSvyClassicBar.h"

#include "documents/SvyModule.h"
#include "frame/SvyBarState.h"

SVY_IMPLEMENT_SERIAL(CVSvyClassicBar, CVClassicToolBar, 1)

BOOL CVSvyClassicBar::Create(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders) {
  SetResourceHandle(GetSvyModuleInstance());
  return CVClassicToolBar::Create(pParentWnd, 4114, 4362, dwCtrlStyle, dwStyle, rcBorders);
}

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
