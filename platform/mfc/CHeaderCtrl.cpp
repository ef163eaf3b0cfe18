/*
 * Creates the header window from the WC_HEADER class, without a caption.
 */
#include "mfc/CHeaderCtrl.h"

IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)

BOOL CHeaderCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT nID) {
  return CWnd::Create(WC_HEADER, nullptr, style, rect, parent, nID);
}
