#include "frame/CVSvyDbBar.h"

#include "documents/SvyModule.h"
#include "frame/SvyBarState.h"

SVY_IMPLEMENT_SERIAL(CVSvyDbBar, CVClassicToolBar, 1)

CVSvyDbBar::CVSvyDbBar() { SetResourceHandle(GetSvyModuleInstance()); }

BOOL CVSvyDbBar::Create(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders) {
  return CVClassicToolBar::Create(pParentWnd, 4115, 4363, dwCtrlStyle, dwStyle, rcBorders);
}
