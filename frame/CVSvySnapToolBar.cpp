/*
 * Keeps the survey snap bar's state in a section of its own and, after the inherited reset, turns
 * command 33836 into a text-only drop-down.
 */
#include "frame/CVSvySnapToolBar.h"

#include "frame/SvyBarState.h"
#include "frame/SvyMenuButtons.h"

SVY_IMPLEMENT_SERIAL(CVSvySnapToolBar, CVSnapToolBar, 1)

BOOL CVSvySnapToolBar::LoadState(LPCTSTR lpszProfileName, int nIndex, UINT uiID) {
  return SvyLoadBarState(GetProfileSection(lpszProfileName, nIndex, uiID, "SvySnapToolBar"),
                         [&] { return CVSnapToolBar::LoadState(lpszProfileName, nIndex, uiID); });
}

BOOL CVSvySnapToolBar::SaveState(LPCTSTR lpszProfileName, int nIndex, UINT uiID) {
  return SvySaveBarState(GetProfileSection(lpszProfileName, nIndex, uiID, "SvySnapToolBar"),
                         [&] { return CVSnapToolBar::SaveState(lpszProfileName, nIndex, uiID); });
}

void CVSvySnapToolBar::OnReset() {
  CVSnapToolBar::OnReset();
  // A bar without this command stays as the inherited reset left it.
  if (CommandToIndex(33836) < 0) return;
  CSnapSubMenuButton b(33836, -1, "...");
  b.m_bImage = FALSE;  // the button shows only its text
  b.m_bText = TRUE;
  b.m_bDropDownMenu = 1;
  // The button is copied into the bar, so its flags must all be set by now.
  ReplaceButton(33836, b);
}
