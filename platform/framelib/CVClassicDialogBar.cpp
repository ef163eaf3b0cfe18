/*
 * Gives the dialog bar a raised edge and lets m_bFitDialog hold its first size.
 */
#include "framelib/CVClassicDialogBar.h"

#include "gdi/CDC.h"
#include "mfc/CArchive.h"

IMPLEMENT_SERIAL(CVClassicDialogBar, CVDialogBar, 1)

void CVClassicDialogBar::RecalcSize() {
  // With m_bFitDialog 0 the first call still goes through; later ones neither move the dialog nor
  // resize the bar.
  if (!m_bFitDialog && m_bSized) return;
  m_bSized = TRUE;
  CVDialogBar::RecalcSize();
}

void CVClassicDialogBar::DrawPane(CDC* pDC) {
  CVDialogBar::DrawPane(pDC);
  CRect rc;
  GetClientRect(&rc);
  pDC->Draw3dRect(&rc, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
}
