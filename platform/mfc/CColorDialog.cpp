/*
 * Runs the colour dialog through svy::ShowColorDialog, carrying colour and flags in and the choice
 * back into m_cc.
 */
#include "mfc/CColorDialog.h"

#include "mfc/CWnd.h"
#include "win32/Responder.h"

IMPLEMENT_DYNAMIC(CColorDialog, CDialog)

CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd) : m_pOwner(pParentWnd) {
  m_cc.lStructSize = sizeof m_cc;
  m_cc.rgbResult = clrInit;
  // A nonzero colour switches CC_RGBINIT on by itself; black needs no flag, as DoModal starts from
  // 0 without it.
  m_cc.Flags = dwFlags | (clrInit ? CC_RGBINIT : 0);
  m_cc.lpCustColors = m_custom;
}

INT_PTR CColorDialog::DoModal() {
  svy::UiColorDialog d;
  CWnd* owner = m_pOwner ? m_pOwner : AfxGetMainWnd();
  d.owner = owner ? owner->GetSafeHwnd() : nullptr;
  // without CC_RGBINIT the dialog starts from black
  d.color = (m_cc.Flags & CC_RGBINIT) ? m_cc.rgbResult : 0;
  d.flags = m_cc.Flags;
  // On cancel rgbResult keeps its earlier value.
  if (!svy::ShowColorDialog(d)) return IDCANCEL;
  m_cc.rgbResult = d.color & 0x00FFFFFF;
  return IDOK;
}
