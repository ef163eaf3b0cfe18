/*
 * Gives a tool bar large buttons from its own locked image list, with raised edges and two-part
 * tips. The constructor sets default sizes; Setup sets them again from the virtual getters before
 * it loads the resource, so a derived bar's sizes take effect there. Drawing and tips let the base
 * work first and then add to its result.
 */
#include "framelib/CVClassicToolBar.h"

#include "gdi/CDC.h"
#include "mfc/CArchive.h"

IMPLEMENT_SERIAL(CVClassicToolBar, CVBaseToolBar, 1)

CVClassicToolBar::CVClassicToolBar() {
  m_bLocked = TRUE;
  m_bTextLabels = TRUE;
  // The sizes are written out because a virtual call in a constructor would not reach a derived
  // class; they give a button of 56 x 56.
  CSize img = CSize(48, 48), off = CSize(8, 8);
  SetLockedSizes(CSize(img.cx + off.cx, img.cy + off.cy), img);
}

CVClassicToolBar::~CVClassicToolBar() = default;

BOOL CVClassicToolBar::Setup(UINT nResID) {
  CSize img = GetButtonImageSize(), off = GetButtonImageOffsetSize();
  SetLockedSizes(CSize(img.cx + off.cx, img.cy + off.cy), img);
  m_ImagesLocked.SetTransparentColor(GetTransparentColor());
  return LoadToolBar(nResID, 0, 0, TRUE);
}

void CVClassicToolBar::DrawPane(CDC* pDC) {
  CVBaseToolBar::DrawPane(pDC);
  if (!m_bRaisedButtons) return;
  for (int i = 0; i < GetCount(); ++i) {
    const CMFCToolBarButton* b = GetButton(i);
    if (!b->IsVisible() || b->IsSeparator()) continue;
    // A checked or pressed button swaps the two edge colours, which makes it look sunken.
    BOOL down = (b->m_nStyle & (TBBS_CHECKED | TBBS_PRESSED)) != 0;
    pDC->Draw3dRect(&b->Rect(), GetSysColor(down ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT),
                    GetSysColor(down ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW));
  }
}

void CVClassicToolBar::GetButtonTip(int iIndex, CString& strTip, CString& strDescr) const {
  CVBaseToolBar::GetButtonTip(iIndex, strTip, strDescr);
  const CMFCToolBarButton* b = GetButton(iIndex);
  if (!m_bTitledTips) {
    strDescr.Empty();
  } else if (b && !b->m_strText.IsEmpty()) {
    // the button's text is the title; the command's tip, else its status text, describes it
    if (strTip != b->m_strText) strDescr = strTip;
    // The tip is overwritten only after it has been saved as the description; when it equals the
    // text, the base's description stays.
    strTip = b->m_strText;
  }
}
