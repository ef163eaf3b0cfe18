/*
 * Stores the bar's state under a section of its own and labels three command buttons on a reset.
 * Loading and saving hand the section name to the shared state helpers, together with the base
 * tool bar's call as a callback.
 */
#include "frame/CVSvyAskBar.h"

#include "frame/SvyBarState.h"
#include "win32/Mbcs.h"

SVY_IMPLEMENT_SERIAL(CVSvyAskBar, CVStdToolBar, 1)

BOOL SvySetButtonLabel(CMFCToolBar* pBar, UINT nID, LPCTSTR lpszText, BOOL bTextFlag) {
  // A negative index means the bar lacks the command; then, as with a null button, nothing is
  // changed.
  int i = pBar->CommandToIndex(nID);
  CMFCToolBarButton* b = i < 0 ? nullptr : pBar->GetButton(i);
  if (!b) return FALSE;
  if (bTextFlag) b->m_bText = TRUE;
  b->m_strText = lpszText;
  return TRUE;
}

BOOL CVSvyAskBar::LoadState(LPCTSTR lpszProfileName, int nIndex, UINT uiID) {
  return SvyLoadBarState(GetProfileSection(lpszProfileName, nIndex, uiID, "VSvyAskBar"),
                         [&] { return CVStdToolBar::LoadState(lpszProfileName, nIndex, uiID); });
}

BOOL CVSvyAskBar::SaveState(LPCTSTR lpszProfileName, int nIndex, UINT uiID) {
  return SvySaveBarState(GetProfileSection(lpszProfileName, nIndex, uiID, "VSvyAskBar"),
                         [&] { return CVStdToolBar::SaveState(lpszProfileName, nIndex, uiID); });
}

void CVSvyAskBar::OnReset() {
  SvySetButtonLabel(this, 33737, SJIS("距離・角度"), FALSE);
  SvySetButtonLabel(this, 33743, SJIS("面積[画地]"), FALSE);
  SvySetButtonLabel(this, 33744, SJIS("面積[境界]"), FALSE);
}
