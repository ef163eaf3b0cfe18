/*
 * Carries the drop-down switch through copies and lets it decide whether a click opens the menu.
 */
#include "framelib/CVToolBarMenuButton.h"

#include "mfc/CArchive.h"

IMPLEMENT_SERIAL(CVToolBarMenuButton, CMFCToolBarMenuButton, 1)

void CVToolBarMenuButton::CopyFrom(const CMFCToolBarButton& src) {
  CMFCToolBarMenuButton::CopyFrom(src);
  // A source of another class has no switch, so this button keeps its own.
  if (const auto* m = dynamic_cast<const CVToolBarMenuButton*>(&src)) m_bDropDownMenu = m->m_bDropDownMenu;
}

BOOL CVToolBarMenuButton::OnClick(CWnd* pWnd, BOOL) { return m_bDropDownMenu ? OpenPopupMenu(pWnd) : FALSE; }
