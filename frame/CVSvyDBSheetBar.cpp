/*
 * Labels a bar's four buttons on reset and wraps the base class's loading and saving of state in
 * shared helpers. Both directions must build the same section name, or a saved state would not be
 * found again.
 */
#include "frame/CVSvyDBSheetBar.h"

#include "frame/CVSvyAskBar.h"
#include "frame/SvyBarState.h"
#include "win32/Mbcs.h"

SVY_IMPLEMENT_SERIAL(CVSvyDBSheetBar, CVStdToolBar, 1)

BOOL CVSvyDBSheetBar::LoadState(LPCTSTR lpszProfileName, int nIndex, UINT uiID) {
  return SvyLoadBarState(GetProfileSection(lpszProfileName, nIndex, uiID, "VSvyDBSheetBar"),
                         [&] { return CVStdToolBar::LoadState(lpszProfileName, nIndex, uiID); });
}

BOOL CVSvyDBSheetBar::SaveState(LPCTSTR lpszProfileName, int nIndex, UINT uiID) {
  return SvySaveBarState(GetProfileSection(lpszProfileName, nIndex, uiID, "VSvyDBSheetBar"),
                         [&] { return CVStdToolBar::SaveState(lpszProfileName, nIndex, uiID); });
}

void CVSvyDBSheetBar::OnReset() {
  // Each button is named by its command id, so these calls need not follow the bar's order.
  SvySetButtonLabel(this, 33542, SJIS("座標DBシート"), TRUE);
  SvySetButtonLabel(this, 33543, SJIS("野帳DBシート"), TRUE);
  SvySetButtonLabel(this, 33545, SJIS("画地属性DBシート"), TRUE);
  SvySetButtonLabel(this, 33544, SJIS("画地一覧"), TRUE);
}
