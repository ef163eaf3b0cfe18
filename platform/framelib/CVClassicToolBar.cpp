#include "framelib/CVClassicToolBar.h"

#include "framelib/CTooltipManager.h"
#include "gdi/CDC.h"
#include "mfc/CArchive.h"

IMPLEMENT_SERIAL(CVClassicToolBar, CVBaseToolBar, 1)

CVClassicToolBar::CVClassicToolBar() {
  m_bLocked = TRUE;
  m_bTextLabels = TRUE;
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
    BOOL down = (b->m_nStyle & (TBBS_CHECKED | TBBS_PRESSED)) != 0;
    pDC->Draw3dRect(&b->Rect(), GetSysColor(down ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT),
                    GetSysColor(down ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW));
  }
}

INT_PTR CVClassicToolBar::OnToolHitTest(CPoint point, SVY_TOOLHIT* pTI) const {
  INT_PTR hit = CVBaseToolBar::OnToolHitTest(point, pTI);
  if (hit < 0 || !pTI) return hit;
  const CMFCToolBarButton* b = GetButton(const_cast<CVClassicToolBar*>(this)->HitTest(point));
  if (m_bTitledTips && b && !b->m_strText.IsEmpty()) {
    // the button's text is the title; the command's tip, else its status text, describes it
    CString descr = pTI->strTitle != b->m_strText ? pTI->strTitle : pTI->strDescr;
    CTooltipManager::SetTooltipText(pTI, nullptr, AFX_TOOLTIP_TYPE_TOOLBAR, b->m_strText, descr);
  } else if (!m_bTitledTips) {
    CTooltipManager::SetTooltipText(pTI, nullptr, AFX_TOOLTIP_TYPE_TOOLBAR, pTI->strTitle, nullptr);
  }
  return hit;
}
