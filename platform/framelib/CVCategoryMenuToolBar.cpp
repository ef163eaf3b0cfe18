/*
 * Makes a text button for each top-level group of a command menu, up to the id range's end, and
 * hands the selected group to the link bar. Setup fills m_groups in step with the button ids, so
 * an id less SVY_CATEGORY_FIRST_ID is the group's index. Clicks on category buttons go through
 * OnCommand to Select, which keeps the check marks, m_nSelected and the link bar in agreement.
 */
#include "framelib/CVCategoryMenuToolBar.h"

#include "framelib/CVLinkMenuToolBar.h"
#include "framelib/CVMenuObj.h"
#include "mfc/CArchive.h"

IMPLEMENT_SERIAL(CVCategoryMenuToolBar, CVMenuToolBar, 1)

BOOL CVCategoryMenuToolBar::Setup(CVMenuObj* pMenu) {
  if (!pMenu) return FALSE;
  // The name is copied before m_groups is cleared, because it is read through the old group; the
  // old menu must therefore still exist here. A name is used since a group's id may differ in the
  // new menu.
  CString before = GetSelectedName();
  RemoveAllButtons();
  m_nRightOnBar = 0;
  m_groups.clear();
  m_nSelected = 0;
  m_pMenu = pMenu;
  for (int i = 0; i < pMenu->GetCnt(); ++i) {
    const CVMenuObj* g = pMenu->GetData(i);
    if (g->GetKind() != VMENU_GROUP) continue;
    // The id counts the groups kept, not the menu entries: with groups at entries 0 and 2 and
    // another kind at 1, the second group gets 0x7F01.
    UINT id = SVY_CATEGORY_FIRST_ID + (UINT)m_groups.size();
    // The range has room for 256 groups; later ones get no button.
    if (id > SVY_CATEGORY_LAST_ID) break;
    m_groups.push_back(g);
    CMFCToolBarButton b(id, -1, g->GetCaption());
    b.m_bText = TRUE;
    b.m_bImage = FALSE;
    InsertButton(b);
  }
  AppendRightButtons();
  if (before.IsEmpty() || !SelectByName(before)) {
    if (!m_groups.empty()) Select(SVY_CATEGORY_FIRST_ID);
    else if (m_pLinkBar) m_pLinkBar->SetupGroup(nullptr);
  }
  AdjustLayout();
  return TRUE;
}

BOOL CVCategoryMenuToolBar::Select(UINT nID) {
  // An id past the last group is refused before m_groups is indexed: with three groups, 0x7F03
  // gives FALSE.
  if (nID < SVY_CATEGORY_FIRST_ID || nID - SVY_CATEGORY_FIRST_ID >= m_groups.size()) return FALSE;
  int index = CommandToIndex(nID);
  if (index < 0) return FALSE;
  for (int i = 0; i < GetCount(); ++i) {
    CMFCToolBarButton* b = GetButton(i);
    // Only ids in the category range are touched, so other buttons on the bar keep their check
    // state.
    if (b->m_nID >= SVY_CATEGORY_FIRST_ID && b->m_nID <= SVY_CATEGORY_LAST_ID)
      b->m_nStyle = i == index ? (b->m_nStyle | TBBS_CHECKED) : (b->m_nStyle & ~TBBS_CHECKED);
  }
  m_nSelected = nID;
  if (m_pLinkBar) m_pLinkBar->SetupGroup(m_groups[nID - SVY_CATEGORY_FIRST_ID]);
  if (GetSafeHwnd()) Invalidate();
  return TRUE;
}

BOOL CVCategoryMenuToolBar::SelectByName(LPCTSTR lpszName) {
  for (size_t i = 0; i < m_groups.size(); ++i)
    if (m_groups[i]->GetCaption() == (lpszName ? lpszName : "")) return Select(SVY_CATEGORY_FIRST_ID + (UINT)i);
  return FALSE;
}

CString CVCategoryMenuToolBar::GetSelectedName() const {
  if (m_nSelected < SVY_CATEGORY_FIRST_ID || m_nSelected - SVY_CATEGORY_FIRST_ID >= m_groups.size()) return CString();
  return m_groups[m_nSelected - SVY_CATEGORY_FIRST_ID]->GetCaption();
}

BOOL CVCategoryMenuToolBar::OnCommand(WPARAM wParam, LPARAM lParam) {
  UINT id = LOWORD(wParam);
  if (id >= SVY_CATEGORY_FIRST_ID && id <= SVY_CATEGORY_LAST_ID) {
    // The result is ignored: an id in the range counts as handled even when no group has it, and
    // does not go on to the base.
    Select(id);
    return TRUE;
  }
  return CVMenuToolBar::OnCommand(wParam, lParam);
}

BOOL CVCategoryMenuToolBar::ClickButton(int iIndex) {
  CMFCToolBarButton* b = GetButton(iIndex);
  if (b && b->IsVisible() && !(b->m_nStyle & TBBS_DISABLED) && b->m_nID >= SVY_CATEGORY_FIRST_ID &&
      b->m_nID <= SVY_CATEGORY_LAST_ID)
    return OnCommand(MAKEWPARAM(b->m_nID, BN_CLICKED), 0);
  return CVMenuToolBar::ClickButton(iIndex);
}

void CVCategoryMenuToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
  // The base goes first because its update may disable buttons; the loop then clears that flag on
  // the category buttons.
  CVMenuToolBar::OnUpdateCmdUI(pTarget, bDisableIfNoHndler);
  for (int i = 0; i < GetCount(); ++i) {
    CMFCToolBarButton* b = GetButton(i);
    if (b->m_nID >= SVY_CATEGORY_FIRST_ID && b->m_nID <= SVY_CATEGORY_LAST_ID) b->m_nStyle &= ~TBBS_DISABLED;
  }
}
