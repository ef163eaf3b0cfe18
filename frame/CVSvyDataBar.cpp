#include "frame/CVSvyDataBar.h"

#include "documents/SvyModule.h"
#include "frame/SvyBarState.h"

SVY_IMPLEMENT_SERIAL(CVSvyDataBar, CVClassicToolBar, 1)

CVSvyDataBar::CVSvyDataBar() { SetResourceHandle(GetSvyModuleInstance()); }

BOOL CVSvyDataBar::Create(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders) {
  return CVClassicToolBar::Create(pParentWnd, 4116, 4364, dwCtrlStyle, dwStyle, rcBorders);
}
