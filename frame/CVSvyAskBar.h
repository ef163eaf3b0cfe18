// The inquiry bar ("チェック計算"): the check calculations of the survey system. Its
// buttons come from this module's tool-bar resource 4357; a reset labels three of them.
#pragma once
#include "framelib/CVStdToolBar.h"

class CVSvyAskBar : public CVStdToolBar {
  DECLARE_SERIAL(CVSvyAskBar)

 public:
  CVSvyAskBar() = default;
  ~CVSvyAskBar() override = default;

  // State section "VSvyAskBar" (frame/SvyBarState.h).
  BOOL LoadState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;
  BOOL SaveState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;
  // Labels the distance and the two area buttons; their text flags stay as they are.
  void OnReset() override;
  BOOL IsCustomizable() const override { return FALSE; }
  BOOL IsDuplicatable() const override { return TRUE; }
};

// Gives the first button of a command a text (and, with bTextFlag, shows the text beside
// the image); FALSE when the bar lacks the command.
BOOL SvySetButtonLabel(CMFCToolBar* pBar, UINT nID, LPCTSTR lpszText, BOOL bTextFlag);
