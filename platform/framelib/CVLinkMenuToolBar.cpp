/*
 * Rebuilds the bar from one menu group: the old buttons go, commands and sub-groups become buttons
 * in the group's order, then the right-hand buttons are appended again and the layout is adjusted.
 * A null group skips the middle step.
 */
#include "framelib/CVLinkMenuToolBar.h"

#include "framelib/CVMenuObj.h"
#include "framelib/CVToolBarMenuButton.h"
#include "mfc/CArchive.h"

IMPLEMENT_SERIAL(CVLinkMenuToolBar, CVMenuToolBar, 1)

void CVLinkMenuToolBar::SetupGroup(const CVMenuObj* pGroup) {
  RemoveAllButtons();
  m_nRightOnBar = 0;
  for (int i = 0; pGroup && i < pGroup->GetCnt(); ++i) {
    const CVMenuObj* item = pGroup->GetData(i);
    if (item->GetKind() == VMENU_COMMAND) {
      CMFCToolBarButton b(item->GetCmdID(), GetDefaultImage(item->GetCmdID()), item->GetCaption());
      b.m_bText = TRUE;
      InsertButton(b);
    } else if (item->GetKind() == VMENU_SUBGROUP) {
      HMENU h = ::CreatePopupMenu();
      for (int k = 0; k < item->GetCnt(); ++k)
        ::AppendMenu(h, MF_STRING, item->GetData(k)->GetCmdID(), item->GetData(k)->GetCaption());
      // a sub-group has no command of its own: the whole button opens its list
      CVToolBarMenuButton b(item->GetCnt() ? item->GetData(0)->GetCmdID() : 0, h, -1, item->GetCaption());
      ::DestroyMenu(h);
      b.m_bText = TRUE;
      b.m_bDropDownMenu = TRUE;
      // The button borrows its first command's id: commands 501 and 502 give 501. An empty
      // sub-group has id 0 and gets no button.
      if (b.m_nID) InsertButton(b);
    }
  }
  AppendRightButtons();
  AdjustLayout();
}
